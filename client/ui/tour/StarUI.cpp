/*
 * Draws the arena hub screen and turns its taps into requests or other windows. Init finds the
 * widgets, paints what the local stores already hold and then sends a request; Refresh later
 * repaints the whole screen, only the opponents or only the cool-down, depending on its code. The
 * opponent cells are plain objects inside the screen, filled from the offered list in PVPDB. A tap
 * on a cell without challenges left and a tap on the buy button both end in OfferStarTimes, where
 * StarArenaRules decides between a toast and a message box, and a confirmed box leads to
 * BuyStarTimes.
 */
#include "client/ui/tour/StarUI.h"

#include <algorithm>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/TeamDB.h"
#include "client/tables/AllAttrQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/PVPQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/tour/StarArenaRules.h"
#include "client/ui/tour/StarRankUI.h"
#include "client/ui/tour/TeamSetting.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

// Null while the stores are not valid, so callers test the result before each use.
ZyDB::PVPDB* Arena() { return DB::IsValid() ? DB::PVP() : nullptr; }

// A missing table and a missing entry both read as 0, so a caller cannot tell them from a
// parameter that is really 0.
int32_t Param(EParamIndex index) {
    int32_t v = 0;
    const ParameterQueryTable* p = QueryDB::Param();
    if (!p || !p->GetIntValue(index, v)) return 0;
    return v;
}

const ZyCardQueryRow* CardRow(int32_t id) {
    const CardQueryTable* cards = QueryDB::Card();
    return cards ? cards->GetDataByID(id) : nullptr;
}

// Avatar, its background and frame of a player: the icon card's picture "_3".
void DrawAvatar(ILoadAdapter* loader, engine::Image* avatar, engine::Image* bg, engine::Image* frame, int32_t icon,
                bool evolved, int32_t frameID) {
    // Without a card row the picture and background are left untouched; the frame depends only on
    // frameID and is loaded either way.
    if (const ZyCardQueryRow* row = CardRow(icon)) {
        ShopCommon::LoadIcon(loader, avatar, TeamSetting::AvatarPicture(icon, evolved));
        ShopCommon::LoadIcon(loader, bg, Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, row));
    }
    ShopCommon::LoadIcon(loader, frame, TeamSetting::AvatarFrame(frameID));
}

std::string LvText(int32_t lv) { return engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), lv); }

// Ties a button to a member function. The listener holds a Ref and tests it at click time, so a
// click does nothing once the Ref is empty. AddListener adds to what is there: a second call for
// the same button would run the method twice per click, which m_Found in GetChilds prevents.
template <class T>
void Bind(engine::Button* b, T* self, void (T::*f)()) {
    if (!b) return;
    engine::Ref<T> ref(self);
    b->onClick.AddListener([ref, f] { if (ref) (ref.get()->*f)(); });
}

}  // namespace

// The challenge button sits on the cell itself, while the detail button is a child. Without a cell
// the Refs stay empty and no listener is added.
void EnemySlot::Bind(StarUI* owner, engine::GameObject* cell) {
    m_Owner = owner;
    m_Go = cell;
    if (!cell) return;
    m_Avatar = UIElement::Get<engine::Image>(cell, "avatar");
    m_AvatarFrame = UIElement::Get<engine::Image>(cell, "frame");
    m_AvatarBG = UIElement::Get<engine::Image>(cell, "avatar_bg");
    m_Name = UIElement::Get<engine::UIText>(cell, "name");
    m_Rank = UIElement::Get<engine::UIText>(cell, "rank");
    m_Lv = UIElement::Get<engine::UIText>(cell, "lv");
    m_Btn = cell->GetComponent<engine::Button>();
    m_DetailBtn = UIElement::Get<engine::Button>(cell, "detail_btn");
    // The lambdas capture the slot's raw address and use this Ref to the screen as their guard.
    // That holds because the slot is an element of the screen's fixed array; in a vector that
    // grows, the address could go stale while the Ref still tests true.
    engine::Ref<StarUI> ref(owner);
    EnemySlot* self = this;  // the slots live in the screen and die with it
    if (m_Btn) m_Btn->onClick.AddListener([ref, self] { if (ref) self->GoPVP(); });
    if (m_DetailBtn) m_DetailBtn->onClick.AddListener([ref, self] { if (ref) self->OpenDetail(); });
}

// The data is stored before the null test, so a slot that loses its opponent also forgets the old
// one and GoPVP has nothing to challenge.
void EnemySlot::SetData(const ZyDB::PvPRankingDataPtr& data, ILoadAdapter* loader) {
    m_Data = data;
    IALoader = loader;
    UIElement::Show(m_Go.get(), data != nullptr);
    if (!data) return;
    DrawAvatar(loader, m_Avatar.get(), m_AvatarBG.get(), m_AvatarFrame.get(), data->m_PlayerIcon, data->m_IsIconEvolve,
               data->m_AvatarFrame);
    ShopCommon::SetText(m_Lv.get(), LvText(data->m_PlayerLevel));
    ShopCommon::SetText(m_Name.get(), data->m_Name);
    Shows::Person(m_Avatar.get(), Shows::Player(data->m_Name));
    Shows::Name(m_Name.get(), Shows::Player(data->m_Name));
    ShopCommon::SetText(m_Rank.get(), std::to_string(data->m_Ranking));
}

// With challenges left, the opponent's id is sent at once. With none left, the tap turns into the
// purchase offer.
void EnemySlot::GoPVP() {
    ZY_HOTFIX("EnemySlot.GoPVP");
    ZyDB::PVPDB* arena = Arena();
    if (!arena || !m_Data) return;
    if (arena->ChallengeTimes() > 0) {
        SendData::PVPSelect(m_Data->m_ID);
        return;
    }
    // False leaves out the test for a full count, which is pointless here as the count was just
    // found to be zero or less.
    if (m_Owner) m_Owner->OfferStarTimes(false);
}

void EnemySlot::OpenDetail() {
    ZY_HOTFIX("EnemySlot.OpenDetail");
    OpenStarRankWindow(m_Data);
}

void AttrElement::Bind(engine::GameObject* cell) {
    if (!cell) return;
    m_Img = UIElement::Get<engine::Image>(cell, "icon");
    m_Txt = UIElement::Get<engine::UIText>(cell, "text");
}

// m_Type has to be set first, as StarUI::SetData does. The same number picks the icon as an enum
// value and the name as a key in the attribute table.
void AttrElement::SetData(ILoadAdapter* loader) {
    ShopCommon::LoadIcon(loader, m_Img.get(), Util::GetBaseAttrDataTypeIcon2(static_cast<EBaseAttrDataType>(m_Type)));
    const AllAttrQueryTable* attrs = QueryDB::AllAttr();
    if (attrs) ShopCommon::SetText(m_Txt.get(), attrs->GetAttrTxtByTypeID(EAllAttrType::eAA_BaseAttrDataType, m_Type));
}

// The order matters: SetData writes through the Refs that GetChilds fills. The request goes out
// last, after the stored values have been painted.
bool StarUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("StarUI.Init");
    GetChilds();
    SetMenuShow(false, true, true, false);
    SetData();
    SendData::UpdatePVPPlayerData();
    return true;
}

// Uses the same four flags as Init, so a change to the menu bar of this screen has to be made in
// both places.
void StarUI::SetMenuState() {
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

// SetData also redraws the opponents and the cool-down, so the two narrower cases serve changes
// that touch just one of those parts. Codes not listed here leave the screen as it is.
void StarUI::Refresh(ERefresh code, IRefreshData*) {
    switch (code) {
        case ERefresh::eER_BackRefresh:
            SetData();
            MessageCenter::Notify(EMessageType::eMT_CrossDay, true);
            break;
        case ERefresh::eER_TeamRefresh:
        case ERefresh::eER_Star: SetData(); break;
        case ERefresh::eER_StarChallenge: SetEnemyData(); break;
        case ERefresh::eER_UpdateStarMatchCD: OnCoolDownRefresh(); break;
        default: break;
    }
}

void StarUI::GetChilds() {
    // The listeners below must be added only once. The flag is set before the lookups, so a child
    // that is not found is not searched for again either.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_Avatar = UIElement::Get<engine::Image>(root, "screen/player/avatar");
    m_AvatarBG = UIElement::Get<engine::Image>(root, "screen/player/avatar_bg");
    m_AvatarFrame = UIElement::Get<engine::Image>(root, "screen/player/frame");
    m_Lv = UIElement::Get<engine::UIText>(root, "screen/player/lv");
    m_Name = UIElement::Get<engine::UIText>(root, "screen/player/name");
    m_Rank = UIElement::Get<engine::UIText>(root, "screen/player/rank");
    // The child names count from 1, the array from 0: attr1 goes to m_AttrTexts[0] and attr4 to
    // m_AttrTexts[3].
    for (size_t k = 0; k < 4; ++k)
        m_AttrTexts[k] = UIElement::Get<engine::UIText>(root, "screen/player/attrs/attr" + std::to_string(k + 1) + "/value");
    m_ShopBtn = UIElement::Get<engine::Button>(root, "screen/menu/shop_btn");
    m_HistoryBtn = UIElement::Get<engine::Button>(root, "screen/menu/history_btn");
    m_RankBtn = UIElement::Get<engine::Button>(root, "screen/menu/rank_btn");
    m_TeamBtn = UIElement::Get<engine::Button>(root, "screen/menu/team_btn");
    m_ThemeChar = UIElement::Get<engine::Image>(root, "screen/theme/char");
    m_ThemeIcon = UIElement::Get<engine::Image>(root, "screen/theme/title");
    m_ThemeName = UIElement::Get<engine::UIText>(root, "screen/theme/name");
    m_AttrElements[0].Bind(UIElement::Find(root, "screen/theme/attr_a"));
    m_AttrElements[1].Bind(UIElement::Find(root, "screen/theme/attr_b"));
    // Unlike the attribute texts, the opponent cells are named from 0: enemy0 to enemy2.
    for (size_t i = 0; i < m_EnemySlots.size(); ++i)
        m_EnemySlots[i].Bind(this, UIElement::Find(root, "screen/enemies/enemy" + std::to_string(i)));
    m_BuyBtn = UIElement::Get<engine::Button>(root, "screen/challenge/buy_btn");
    m_Times = UIElement::Get<engine::UIText>(root, "screen/challenge/times");
    m_ChangeBtn = UIElement::Get<engine::Button>(root, "screen/challenge/change_btn");
    // The label and the cool-down text share the change button; OnCoolDownRefresh shows one of
    // them at a time.
    m_ChangeLabel = UIElement::Find(root, "screen/challenge/change_btn/label");
    m_ChangeCD = UIElement::Get<engine::UIText>(root, "screen/challenge/change_btn/cd");
    Bind(m_ShopBtn.get(), this, &StarUI::OpenStore);
    Bind(m_HistoryBtn.get(), this, &StarUI::OpenHistory);
    Bind(m_RankBtn.get(), this, &StarUI::OpenLeaderboard);
    Bind(m_TeamBtn.get(), this, &StarUI::OpenTeam);
    Bind(m_BuyBtn.get(), this, &StarUI::GetStarTimes);
    Bind(m_ChangeBtn.get(), this, &StarUI::RefreshEnemy);
    Util::SetScreenSize("screen", transform());
}

int32_t StarUI::GetTeamValue(int32_t attr) {
    TeamDB* teams = DB::IsValid() ? DB::Team() : nullptr;
    // Team 5 is the arena team. A missing store or team counts as 0, so the shown sum falls back
    // to the player's base value.
    const TeamData* team = teams ? teams->GetTeamData(5) : nullptr;
    return team ? team->GetTeamAttr(static_cast<EBaseAttrDataType>(attr)) : 0;
}

// Repaints the whole screen from the stores. Without the arena or character store it returns
// before touching a widget, so the former contents stay.
void StarUI::SetData() {
    ZY_HOTFIX("StarUI.SetData");
    ZyDB::PVPDB* arena = Arena();
    CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
    if (!arena || !chars) return;
    // Only the player's own avatar, level and name need the character data; the rank, attributes
    // and theme below are drawn without it.
    if (const CharData* me = chars->GetCharData()) {
        DrawAvatar(IALoader, m_Avatar.get(), m_AvatarBG.get(), m_AvatarFrame.get(), me->Icon(), me->IsIconEvolve,
                   me->AvatarFrame());
        ShopCommon::SetText(m_Lv.get(), LvText(me->LV()));
        ShopCommon::SetText(m_Name.get(), me->Name());
        Shows::Person(m_Avatar.get(), Shows::Self());
        Shows::Name(m_Name.get(), Shows::Self());
    }
    ShopCommon::SetText(m_Rank.get(), std::to_string(arena->OwnRankingData().m_Ranking));
    // Attribute types run from 1 to 4 and the text array from 0 to 3, hence the k - 1 below.
    for (int32_t k = 1; k <= 4; ++k) {
        const int32_t* base = chars->DisplayData().m_BaseAttr.Find(static_cast<EBaseAttrDataType>(k));
        // A missing base value counts as 0: base 120 and team 30 show 150, no base and team 30
        // show 30. The addition is done unsigned because signed overflow is undefined in C++; this
        // way a sum that is too large wraps.
        const int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(base ? *base : 0) +
                                                 static_cast<uint32_t>(GetTeamValue(k)));
        ShopCommon::SetText(m_AttrTexts[static_cast<size_t>(k - 1)].get(), std::to_string(sum));
    }
    const PVPQueryTable* table = QueryDB::PVP();
    // When the current stage has no row, the theme's pictures, attributes and name keep what they
    // showed before.
    if (const PVPQueryRow* row = table ? table->GetDataByID(arena->m_NowPVP) : nullptr) {
        // The avatar number is padded to four digits, so 7 gives the picture name "card0007_0".
        ShopCommon::LoadIcon(IALoader, m_ThemeChar.get(), engine::Format("card{0:0000}_0", row->m_Avatar));
        ShopCommon::LoadIcon(IALoader, m_ThemeIcon.get(), row->m_Title);
        // Both start at attribute type 1, the same default as AttrElement::m_Type, and are then
        // passed to GetMax2Attr to be filled.
        int32_t first = 1, second = 1;
        row->GetMax2Attr(first, second);
        m_AttrElements[0].m_Type = first;
        m_AttrElements[1].m_Type = second;
        for (AttrElement& e : m_AttrElements) e.SetData(IALoader);
        const CharQueryTable* charTable = QueryDB::Char();
        const ZyCharQueryRow* lead = charTable ? charTable->GetDataByGroupID(ECharType::ECT_Man, row->m_CharID) : nullptr;
        // An unknown character clears the name, so the name of an earlier theme does not stay
        // beside the new picture.
        ShopCommon::SetText(m_ThemeName.get(), lead ? lead->m_Name : std::string());
    }
    SetEnemyData();
    ShopCommon::SetText(m_Times.get(),
                        StarArenaRules::ChallengeText(arena->ChallengeTimes(), Param(EParamIndex::e141_StarMaxTime)));
    // The cool-down is handed to the countdown manager before the text is drawn. Later repaints of
    // that text come through the eER_UpdateStarMatchCD case of Refresh.
    CountdownManager::Sync(ZyType::ECountDownType::eCDT_StarMatchCD, arena->PVPMatchCoolDownTime(), {});
    OnCoolDownRefresh();
}

// Each slot gets the entry at its own index or null. With two opponents offered, slots 0 and 1 are
// drawn and slot 2 is hidden; entries past the third are not shown.
void StarUI::SetEnemyData() {
    ZyDB::PVPDB* arena = Arena();
    if (!arena) return;
    const auto& offered = arena->PvPRankingMatchData();
    for (size_t i = 0; i < m_EnemySlots.size(); ++i)
        m_EnemySlots[i].SetData(i < offered.size() ? offered[i] : nullptr, IALoader);
}

void StarUI::OnCoolDownRefresh() {
    ZyDB::PVPDB* arena = Arena();
    if (!arena) return;
    // An empty text stands for no running cool-down: the label is shown then, otherwise the time
    // takes its place. The text is written only when it will be seen.
    const std::string cd = StarArenaRules::CoolDownText(arena->PVPMatchCoolDownTime());
    UIElement::Show(m_ChangeLabel.get(), cd.empty());
    if (m_ChangeCD) UIElement::Show(m_ChangeCD->gameObject(), !cd.empty());
    if (!cd.empty()) ShopCommon::SetText(m_ChangeCD.get(), cd);
}

void StarUI::OpenStore() {
    ZY_HOTFIX("StarUI.OpenStore");
    // UIBtnReaction can refuse a tap, and then neither the window nor the request follows. The
    // other three window buttons start with the same test.
    if (!UIBtnReaction()) return;
    UIManager::LoadUI(UIName::EUI::ui_star_shop, true);
    SendData::CheckStoreRefresh(EShopGoodsClass::eSGC_Star);
}

void StarUI::OpenLeaderboard() {
    ZY_HOTFIX("StarUI.OpenLeaderboard");
    if (!UIBtnReaction()) return;
    UIManager::LoadUI(UIName::EUI::ui_star_rank, true);
    SendData::QueryLeaderboard();
}

void StarUI::OpenHistory() {
    ZY_HOTFIX("StarUI.OpenHistory");
    if (!UIBtnReaction()) return;
    UIManager::LoadUI(UIName::EUI::ui_star_history, true);
}

void StarUI::OpenTeam() {
    ZY_HOTFIX("StarUI.OpenTeam");
    if (!UIBtnReaction()) return;
    UIManager::LoadUI(UIName::EUI::ui_star_team, true);
}

// Changes nothing on the screen itself; new opponents appear when a later Refresh reaches
// SetEnemyData.
void StarUI::RefreshEnemy() {
    ZY_HOTFIX("StarUI.RefreshEnemy");
    SendData::PVPRefresh();
}

// Collects the goods for extra challenges, lets StarArenaRules choose the outcome from plain
// counts, and opens a confirmation box only for the Offer kind. The purchase itself waits for the
// box's yes button.
void StarUI::OfferStarTimes(bool checkFull) {
    // The patch key is "StarUI.GetStarTimes", not this method's name, so a search for
    // OfferStarTimes does not find its patches.
    ZY_HOTFIX("StarUI.GetStarTimes", checkFull);
    ZyDB::PVPDB* arena = Arena();
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    if (!arena || !mall) return;
    ItemmallDB::GoodsList goods;
    mall->GetShelvesItems(EShelvesGoodsClass::eSHC_Pay, 3, goods);
    // Null entries go first: the comparison below dereferences both sides, and goods.size() must
    // count only goods that can be offered.
    std::erase(goods, nullptr);
    // The stable sort keeps goods with an equal index in the order the shelf gave them.
    std::stable_sort(goods.begin(), goods.end(), [](const auto& a, const auto& b) { return SShelvesInfoData::LessByIndex(*a, *b); });
    const int32_t daily = Param(EParamIndex::e161_StarDailyMaxTime);
    // m_Good in the result is an index into goods as sorted here, so the list must not be changed
    // or sorted again before it is used below.
    const StarArenaRules::PurchaseOffer offer = StarArenaRules::GetPurchaseOffer(
        checkFull, arena->ChallengeTimes(), Param(EParamIndex::e141_StarMaxTime), goods.size(), daily,
        mall->GetPayBuyTimes(EItemmallBuyType::eIB_StarTimes));
    using EKind = StarArenaRules::PurchaseOffer::EKind;
    // Only Offer goes on past the switch; the other kinds return, with a toast or silently.
    switch (offer.m_Kind) {
        case EKind::Nothing: return;
        case EKind::ToastFull:
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_4613_FullTime));
            return;
        case EKind::ToastDailyMax:
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                             engine::Format(Util::GetTextIndex(ETextIndex::eTI_4614_MaxCallengeTimes), daily));
            return;
        case EKind::Offer: break;
    }
    // The shared pointer keeps the item alive for the message box, which outlasts this call and
    // its local list.
    const std::shared_ptr<SShelvesInfoData> good = goods[offer.m_Good];
    const ItemmallDB::GachaList* gacha = nullptr;
    // The number of challenges named in the box is the drop amount of the first gacha entry.
    // Without an entry there is no number to show, so no box opens.
    if (!mall->GetGachaGroupDataList(good->GetGoodsTypeValue(), 1, gacha) || !gacha || gacha->empty()) return;
    CheckMessageArg arg;
    arg.BtnType = 1;
    arg.Title = ETextIndex::eTI_10201_System;
    arg.Content = engine::Format(Util::GetTextIndex(ETextIndex::eTI_4612_BuyStarTimes), good->m_nPrice, gacha->front().m_DropAmount);
    arg.ParamObj = good;
    // The box can be answered after the screen is gone, so the delegate holds a Ref and tests it
    // instead of using this.
    engine::Ref<StarUI> self(this);
    arg.OnYesDelegate = MessageBoxAction(this, [self](const std::any& p) {
        // The pointer form of any_cast gives null instead of throwing when the type differs.
        // ParamObj therefore has to hold exactly this shared_ptr type, or the yes button does
        // nothing.
        const auto* g = std::any_cast<std::shared_ptr<SShelvesInfoData>>(&p);
        if (self && g && *g) self->BuyStarTimes(*g);
    });
    Util::CheckMessageBox(arg);
}

// Runs after the yes button. The balance is checked at this point and not when the box opened, as
// it may have changed in between.
void StarUI::BuyStarTimes(const std::shared_ptr<SShelvesInfoData>& good) {
    ZY_HOTFIX("StarUI.BuyStarTimes");
    const CharData* me = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    if (!me || !good) return;
    // The first price unit alone decides which currency is checked.
    const ECurrencyType unit = good->m_nGoods_PriceUnit[0];
    const int32_t price = static_cast<int32_t>(good->m_nPrice);
    if (me->CheckCurrency(unit, price)) {
        SendData::ItemmallPurchase(static_cast<int32_t>(good->m_nGoods_id), 1);
        return;
    }
    // Only a lack of gems leads to the pay guide, which is given the missing amount: a price of
    // 100 with 30 diamonds held passes 70. A shortage of another currency ends here without a
    // message.
    if (unit == ECurrencyType::eCI_PayGem || unit == ECurrencyType::eCI_FreeGem)
        Util::PayGuide(EPayGuide::ePG_Gem, price - me->Diamond());
}
