// The home page's panels: player bar, feature and bottom buttons, dots, daily
// energy, cat treasure, discount packages, the event slots' choice and the
// checks of each fill.
#include <algorithm>

#include "client/common/Shows.h"
#include "client/assets/ResourceLoader.h"
#include "client/boot/SceneLoader.h"
#include "client/common/Util.h"
#include "client/common/UtilEnums.h"
#include "client/net/SendData.h"
#include "client/net/sdk/QmSDKCall.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/core/GlobalPlayerSetting.h"
#include "client/store/core/MiscDB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ItemmallData.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/social/NewVoiceDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StageDB.h"
#include "client/store/player/CharData.h"
#include "client/store/social/CatDB.h"
#include "client/tables/AvatarFrameQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/home/BannerLoop.h"
#include "client/ui/framework/home/HomeServices.h"
#include "client/ui/shops/ItemmallMenuItem.h"
#include "client/ui/framework/home/MainMenuActivityItem.h"
#include "client/ui/framework/home/MainMenuDailyDialogGift.h"
#include "client/ui/framework/home/MainMenuShelveItem.h"
#include "engine/core/DateTime.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using EUI = UIName::EUI;


namespace {

// The route result the story map would announce is dropped before the map opens.
void ClearHintWayData() {
    if (DB::IsValid() && DB::Stage()) DB::Stage()->m_HintWayData.reset();
}
// The position is the button's identity: ClickMidButtons switches on it and FindHomePageMain hands
// out the dots by it. A name moved here changes what its button opens. The first four lie under
// Left, the other five under Right.
constexpr const char* kMidNames[9] = {"btn_Ring", "btn_Wish", "btn_Phone", "btn_Outside", "btn_CityCat",
                                      "btn_Stroke", "btn_RedCarpet", "btn_CharacterNote", "btn_Album"};
// The order must match the cases of ClickBotButtons and the constants in MainMenu.cpp: Story is 2,
// Return 5 and Return_Small 6.
constexpr const char* kBotNames[7] = {"Calendar", "Notebook", "Story", "Mall", "Menu", "Return", "Return_Small"};
// Two hours in seconds, 7200.
constexpr int32_t kDailyEnergyWindow = 2 * 3600;

int32_t Param(EParamIndex index) {
    int32_t v = 0;
    // A missing table and a failed read both give 0, so callers can't tell them from a stored 0.
    if (const ParameterQueryTable* p = QueryDB::Param(); !p || !p->GetIntValue(index, v)) v = 0;
    return v;
}
bool Locked(int32_t lockID) { return DB::IsValid() && DB::Char() && DB::Char()->GetSystemLockData().IsLock(lockID); }
// Without a server time this is 0, which makes OnSale refuse an entry with a positive start time.
int32_t Now() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }
bool OnSale(const SShelvesInfoData& g, int64_t now) {
    // Two zeros mean no sale period, so the entry is on sale at any time. Otherwise both ends are
    // excluded: from 100 to 200, the times 101 to 199 count.
    if (g.m_nSellTimeBegin == 0 && g.m_nSellTimeEnd == 0) return true;
    return now > static_cast<int64_t>(g.m_nSellTimeBegin) && now < static_cast<int64_t>(g.m_nSellTimeEnd);
}
engine::GameObject* Obj(const engine::Ref<engine::Button>& b) { return b ? b->gameObject() : nullptr; }
// A player's name in a rich text: its angle brackets can form no tag.
std::string EscapeRichText(const std::string& text) {
    // Each bracket becomes its full-width form, so "<b>" reads as "＜b＞" and is shown as typed.
    // Going byte by byte suits UTF-8, where these two ASCII bytes never occur inside a longer
    // character.
    std::string out;
    for (char ch : text) {
        if (ch == '<') out += "＜";
        else if (ch == '>') out += "＞";
        else out += ch;
    }
    return out;
}
// A button that was not found gives a null dot, without a search below a null object.
engine::GameObject* Hints(engine::GameObject* go) { return go ? UIElement::Find(go, "Hints") : nullptr; }
}  // namespace

void MainMenu::GetChilds() {
    ZY_HOTFIX("MainMenu.GetChilds");
    engine::GameObject* root = gameObject();
    m_RoomBackGroundImg = UIElement::Get<engine::Image>(root, "bg/bg_card");
    m_RoomBackGroundCardImg = UIElement::Get<engine::Image>(root, "bg/bg_card/card");
    m_ImgPos = UIElement::Get<engine::RectTransform>(root, "bg/bg_card/card");
    m_HomepageMain = UIElement::Find(root, "Homepage_main");
    m_HomepageBottom = UIElement::Find(root, "Homepage_bottom");
    m_PlayerList = UIElement::Find(root, "PlayerList");
    m_PlayerNameLv = UIElement::Find(root, "PlayerList/PlayerNameLv");
    m_Back = UIElement::Find(root, "PlayerList/Back");
    // The handler captures this unguarded, which holds because the button is a child of this
    // screen's own object. The same goes for the other button handlers added in the Find methods.
    if (auto* back = UIElement::Get<engine::Button>(root, "PlayerList/Back")) back->onClick.AddListener([this] { TopBackClick(); });
    m_HomepageBottomRaycaster = UIElement::Get<engine::GraphicRaycaster>(root, "Homepage_bottom");
    m_PlayerListRaycaster = UIElement::Get<engine::GraphicRaycaster>(root, "PlayerList");
    FindHomePageMain();
    FindHomePageBottom();
    FindPlayerList();
    for (const char* path : {"bg", "PlayerList", "Homepage_main", "Homepage_bottom"}) Util::SetScreenSize(path, transform());
    // Comes after the three Find calls but needs none of their results; it looks up its own root.
    // Assigning to the unique_ptr destroys an earlier gift object.
    m_DailyDialogGift = std::make_unique<ZyUI::MainMenuDailyDialogGift>(
        UIElement::Get<engine::Transform>(root, "Homepage_main/DailyDialogGift"), IALoader);
}

void MainMenu::FindHomePageMain() {
    ZY_HOTFIX("MainMenu.FindHomePageMain");
    engine::GameObject* root = gameObject();
    // Cleared so that a repeated run starts again at index 0 and the positions still match
    // kMidNames.
    m_MidButtons.clear();
    for (int32_t i = 0; i < 9; ++i) {
        // For example, 3 gives "Homepage_main/Left/btn_Outside" and 4 gives
        // "Homepage_main/Right/btn_CityCat".
        std::string path = std::string(i < 4 ? "Homepage_main/Left/" : "Homepage_main/Right/") + kMidNames[i];
        auto* b = UIElement::Get<engine::Button>(root, path);
        // A button that is not found is stored as null and not left out. That keeps later buttons
        // at their index and the list at nine entries, which the fixed indices below rely on.
        m_MidButtons.emplace_back(b);
        if (b) b->onClick.AddListener([this, i] { ClickMidButtons(i); });
    }
    m_BtnDailyEnergyObj = UIElement::Find(root, "Homepage_main/Top/btn_DailyEnergy");
    m_BtnDailyEnergy = UIElement::Get<engine::Button>(root, "Homepage_main/Top/btn_DailyEnergy/btn");
    m_EnergyTime = UIElement::Get<engine::UIText>(root, "Homepage_main/Top/btn_DailyEnergy/btn/text");
    if (m_BtnDailyEnergy) m_BtnDailyEnergy->onClick.AddListener([this] { FreeEnergyBtnClick(); });
    // Hidden until UpdateDailyEnergy finds an open window whose energy has not been taken.
    UIElement::Show(m_BtnDailyEnergyObj, false);
    if ((m_BtnCatTreasure = UIElement::Get<engine::Button>(root, "Homepage_main/Top/btn_CatTreasure"))) {
        m_BtnCatTreasure->onClick.AddListener([this] { RewardAllCatTreasure(); });
        UIElement::Show(m_BtnCatTreasure, false);
    }
    m_Banner = UIElement::Get<ZyUI::BannerLoopTableViewController>(root, "Homepage_main/banner/banner/scroll_banner");
    m_MainMenuActivityItem01 = std::make_unique<ZyUI::MainMenuActivityItem>(UIElement::Find(root, "Homepage_main/activity/event01"), IALoader);
    m_MainMenuActivityItem02 = std::make_unique<ZyUI::MainMenuActivityItem>(UIElement::Find(root, "Homepage_main/activity/event02"), IALoader);
    m_MainMenuShelveItem = std::make_unique<ZyUI::MainMenuShelveItem>(UIElement::Find(root, "Homepage_main/activity/shelves01"), IALoader);
    m_CompanyHint = Hints(UIElement::Find(root, "PlayerList/PlayerNameLv/btn_CharacterSystem"));
    // The object names and the features differ here: btn_Ring opens ui_wish and carries the wish
    // dot, while btn_Wish opens ui_card and carries the card dot. Follow the index into
    // ClickMidButtons and not the name.
    m_WishHint = Hints(Obj(m_MidButtons[0]));
    m_CardHint = Hints(Obj(m_MidButtons[1]));
    m_PhoneHint = Hints(Obj(m_MidButtons[2]));
    m_OutDoorHint = Hints(Obj(m_MidButtons[3]));
    m_CatHint = Hints(Obj(m_MidButtons[4]));
    m_ShowHint = Hints(Obj(m_MidButtons[5]));
    m_StarHint = Hints(Obj(m_MidButtons[6]));
    m_DateHint = Hints(Obj(m_MidButtons[7]));
    m_GrowHint = Hints(Obj(m_MidButtons[8]));
    m_ItemMallItems.clear();
    m_ItemMallItem = UIElement::Find(root, "Homepage_main/DiscountPackages");
    UIElement::Show(m_ItemMallItem, false);
    for (int32_t i = 1; i <= 4; ++i) {
        // The object names count from 1 and the list from 0, so btn_DiscountPackage01 is entry 0
        // and btn_DiscountPackage04 entry 3. SetItemmallData fills them from the front.
        engine::GameObject* go = UIElement::Find(root, engine::Format("Homepage_main/DiscountPackages/btn_DiscountPackage0{0}", i));
        m_ItemMallItems.push_back(std::make_unique<::ItemmallMenuItem>(go));
        m_ItemMallItems.back()->IALoader = IALoader;
        UIElement::Show(go, false);
    }
}

void MainMenu::FindHomePageBottom() {
    ZY_HOTFIX("MainMenu.FindHomePageBottom");
    m_BotButtons.clear();
    for (int32_t i = 0; i < 7; ++i) {
        auto* b = UIElement::Get<engine::Button>(gameObject(), std::string("Homepage_bottom/") + kBotNames[i]);
        // Null entries are kept here too, because SetMenuState reaches the Story and return
        // buttons by fixed index and tests each for null.
        m_BotButtons.emplace_back(b);
        if (b) b->onClick.AddListener([this, i] { ClickBotButtons(i); });
    }
    // Only the first four bottom buttons carry dots; Menu and the two return buttons have none.
    m_CalendarHint = Hints(Obj(m_BotButtons[0]));
    m_NotebookHint = Hints(Obj(m_BotButtons[1]));
    m_StoryHint = Hints(Obj(m_BotButtons[2]));
    m_MallHint = Hints(Obj(m_BotButtons[3]));
}

void MainMenu::FindPlayerList() {
    ZY_HOTFIX("MainMenu.FindPlayerList");
    engine::GameObject* root = gameObject();
    m_PlayerAvatar = UIElement::Get<engine::Image>(root, "PlayerList/PlayerNameLv/Avatar/AvatarMask/card");
    m_PlayerAvatarBG = UIElement::Get<engine::Image>(root, "PlayerList/PlayerNameLv/Avatar/AvatarMask/card_bg");
    m_PlayerAvatarFrameImage = UIElement::Get<engine::Image>(root, "PlayerList/PlayerNameLv/Avatar/AvatarFrame");
    m_PlayerName = UIElement::Get<engine::UIText>(root, "PlayerList/PlayerNameLv/Name");
    m_PlayerLv = UIElement::Get<engine::UIText>(root, "PlayerList/PlayerNameLv/Friend_bg/Level");
    // Opens ui_company through OpenWindowAvatar. The dot on this button, m_CompanyHint, is found
    // in FindHomePageMain and not here.
    m_BtnPlayerData = UIElement::Get<engine::Button>(root, "PlayerList/PlayerNameLv/btn_CharacterSystem");
    m_PlayeEnergy = UIElement::Get<engine::UIText>(root, "PlayerList/Currency/Energy_number");
    m_PlayerMoney = UIElement::Get<engine::UIText>(root, "PlayerList/Currency/Money_number");
    m_PlayerDiamond = UIElement::Get<engine::UIText>(root, "PlayerList/Currency/Diamond_number");
    m_BtnGetEnergy = UIElement::Get<engine::Button>(root, "PlayerList/Currency/btn_addEnergy");
    m_BtnGetMoney = UIElement::Get<engine::Button>(root, "PlayerList/Currency/btn_addMoney");
    m_BtnGetDiamond = UIElement::Get<engine::Button>(root, "PlayerList/Currency/btn_addDiamond");
    if (m_BtnGetEnergy) m_BtnGetEnergy->onClick.AddListener([this] { GetHP(); });
    if (m_BtnGetMoney) m_BtnGetMoney->onClick.AddListener([this] { GetGold(); });
    // Diamonds go straight to the purchase guide. Energy and gold first pick a shop entry and ask
    // for confirmation.
    if (m_BtnGetDiamond) m_BtnGetDiamond->onClick.AddListener([] { Util::GuideBuyGem(); });
    if (m_BtnPlayerData) m_BtnPlayerData->onClick.AddListener([this] { OpenWindowAvatar(); });
}

// Refills the whole page from the stores and can be called again at any time after GetChilds.
// SetFirstState may open the map, so it runs before SetPopUp, which stays quiet unless ui_menu is
// on top. InitLock sits between them because it also applies the frame flags again.
void MainMenu::SetData() {
    ZY_HOTFIX("MainMenu.SetData");
    CountdownManager::Sync(ZyType::ECountDownType::eCDT_DailyEnergy, 0, nullptr);
    UpdateDailyEnergy();
    SetPlayerListData();
    SetHomePageMainData();
    SetFirstState();
    InitLock();
    SetHint();
    SetPopUp();
}

void MainMenu::SetPlayerListData() {
    ZY_HOTFIX("MainMenu.SetPlayerListData");
    // Without character data the bar keeps what it last showed.
    if (!DB::IsValid() || !DB::Char() || !DB::Char()->GetCharData()) {
        engine::Debug::LogError("SetPlayerListData failed! DB is invalid!");
        return;
    }
    const CharData& c = *DB::Char()->GetCharData();
    const CardQueryTable* cards = QueryDB::Card();
    auto load = [this](const std::string& name, const engine::Ref<engine::Image>& img) {
        ZyUI::LoadRecordIcon(IALoader, name, img.get(), false);
    };
    // Icon 0 or an icon without a table row leaves both avatar images as they are.
    if (const ZyCardQueryRow* row = c.Icon() != 0 && cards ? cards->GetDataByID(c.Icon()) : nullptr) {
        load(Util::GetCardBackGround(EBackgroundFromType::eBF_Type4, row), m_PlayerAvatarBG);
        // The small avatar picture is the card's icon name with "_3" added, taken from the second
        // icon once the card has evolved: "abc" becomes "abc_3".
        load((c.IsIconEvolve ? row->m_Lv2Icon : row->m_Lv1Icon) + "_3", m_PlayerAvatar);
    }
    Shows::Person(m_PlayerAvatar.get(), Shows::Self());
    Shows::Name(m_PlayerName.get(), Shows::Self());
    Shows::Count(m_PlayerMoney.get(), Shows::CurrencyKey(ECurrencyType::eCI_Gold));
    // The key joins currencies 2 and 3, the same two that BuyHPOrGold measures against the diamond
    // total.
    Shows::Count(m_PlayerDiamond.get(), "currency:2+3");
    const AvatarFrameQueryTable* frames = QueryDB::AvatarFrame();
    const AvatarFrameQueryRow* frame = frames ? frames->GetDataByID(c.AvatarFrame()) : nullptr;
    // A frame id without a row falls back to row 999; if that is missing too, the frame image is
    // left alone.
    if (!frame && frames) frame = frames->GetDataByID(999);
    if (frame) load(frame->m_FileName, m_PlayerAvatarFrameImage);
    if (m_PlayerLv) m_PlayerLv->SetText(engine::Format("Lv.{0}", c.LV()));
    if (m_PlayerName) m_PlayerName->SetText(c.Name());
    if (m_PlayerMoney) m_PlayerMoney->SetText(std::to_string(c.Gold()));
    if (m_PlayerDiamond) m_PlayerDiamond->SetText(std::to_string(c.Diamond()));
    // Shows held and maximum keys, for example 35/120.
    if (m_PlayeEnergy) m_PlayeEnergy->SetText(engine::Format("{0}/{1}", c.MainKey().Keys(), c.MainKey().MaxKeys()));
    const ZyCardQueryRow* room = c.RoomIcon() != 0 && cards ? cards->GetDataByID(c.RoomIcon()) : nullptr;
    if (!m_RoomBackGroundImg) return;
    if (!room) {
        // The card picture is a child of this object, so switching the object off hides the
        // background and the card together.
        m_RoomBackGroundImg->gameObject()->SetActive(false);
        return;
    }
    m_RoomBackGroundImg->gameObject()->SetActive(true);
    Shows::CardArt(m_RoomBackGroundCardImg.get(), room);
    // Cards above rarity 3, and those with character type 98, get a background of their own and a
    // card filling the area. Rarity 3 with another type takes the other branch.
    if (static_cast<int32_t>(room->m_RareType) > 3 || room->m_CharTypeNum == 98) {
        m_RoomBackGroundImg->SetEnabled(true);
        load(Util::GetCardBackGround(EBackgroundFromType::eBF_Type1, room), m_RoomBackGroundImg);
        load(c.RoomIconIsEvolve() ? room->m_Lv2Icon : room->m_Lv1Icon, m_RoomBackGroundCardImg);
        if (m_ImgPos) {
            // With both offsets at zero the edges of the card lie on its anchors. All three values
            // are set in each branch, because the layout of the previous card would otherwise
            // remain.
            m_ImgPos->SetOffsetMax({0, 0});
            m_ImgPos->SetOffsetMin({0, 0});
            m_ImgPos->SetAnchoredPosition({0, 0});
        }
    } else {
        // Only the image component is switched off. The object has to stay active, or the card
        // below it would vanish as well.
        m_RoomBackGroundImg->SetEnabled(false);
        // This branch uses the first icon without looking at the evolved flag.
        load(room->m_Lv1Icon, m_RoomBackGroundCardImg);
        if (m_ImgPos) {
            // The offsets differ by 720 across and by 0 in height, so the card is 720 wider than
            // its anchor area, keeps that area's height and sits 150 lower.
            m_ImgPos->SetOffsetMax({360, -150});
            m_ImgPos->SetOffsetMin({-360, -150});
            m_ImgPos->SetAnchoredPosition({0, -150});
        }
    }
}

void MainMenu::SetHomePageMainData() {
    ZY_HOTFIX("MainMenu.SetHomePageMainData");
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    // Looks up the third lock entry of the cat feature. Without a table or a row the feature
    // counts as unlocked.
    const SystemUnlockQueryRow* row = table ? table->GetSystemUnlocksByTypeID(ESystemLockType::eSUT_Cat, 3) : nullptr;
    const bool locked = row && Locked(row->m_Id);
    if (m_BtnCatTreasure)
        UIElement::Show(m_BtnCatTreasure, !locked && DB::IsValid() && DB::Cat() && DB::Cat()->HasRewardTreasure());
    SetItemmallData();
    SetActivityData();
    if (m_DailyDialogGift) m_DailyDialogGift->SetData();
}

void MainMenu::OnUpdateCatTreasure() {
    ZY_HOTFIX("MainMenu.OnUpdateCatTreasure");
    if (m_BtnCatTreasure) UIElement::Show(m_BtnCatTreasure, DB::IsValid() && DB::Cat() && DB::Cat()->HasRewardTreasure());
}

// Only sends the request. The button stays until a Refresh with code 86 calls OnUpdateCatTreasure,
// which asks the cat store again.
void MainMenu::RewardAllCatTreasure() { SendData::RewardAllTreasure(); }

void MainMenu::SetActivityData() {
    ZY_HOTFIX("MainMenu.SetActivityData");
    std::vector<std::shared_ptr<RecommendActivityQueryData>> list;
    if (DB::IsValid() && DB::Welfare() && DB::Activity()) {
        for (int32_t id : DB::Activity()->GetShowActivities(false)) {
            auto r = DB::Welfare()->GetRecommendActivityData(id);
            // An activity without a menu icon has nothing to show in a slot and is left out.
            if (r && !r->m_IconMenu.empty()) list.push_back(std::move(r));
        }
    }
    // Orders by m_MainMenuShelves, then by m_Sort, both ascending. The stable sort keeps ties in
    // the order GetShowActivities gave them.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a->m_MainMenuShelves != b->m_MainMenuShelves) return a->m_MainMenuShelves < b->m_MainMenuShelves;
        return a->m_Sort < b->m_Sort;
    });
    std::shared_ptr<RecommendActivityQueryData> first, second;
    if (!list.empty()) {
        // The first slot takes the front entry whatever its shelf value. It is then removed so
        // that the second slot can't show the same activity.
        first = list.front();
        list.erase(list.begin());
    }
    // The second slot takes only an entry with shelf value 1. With (shelf, sort) pairs (1,5),
    // (0,9) and (1,2), the sorted list is (0,9), (1,2), (1,5): the first slot gets (0,9) and the
    // second (1,2).
    for (auto& r : list)
        if (r->m_MainMenuShelves == 1) {
            second = r;
            break;
        }
    if (m_MainMenuActivityItem01) {
        // Null is passed on as well, so a slot lets go of an activity that is no longer listed.
        m_MainMenuActivityItem01->m_Data = first;
        m_MainMenuActivityItem01->SetData();
    }
    if (m_MainMenuActivityItem02) {
        m_MainMenuActivityItem02->m_Data = second;
        m_MainMenuActivityItem02->SetData();
    }
    // The shelf gets a product only when the second slot is empty. With two entries of shelf value
    // 0 the second slot stays empty and a product may appear.
    SetShelvesData(second == nullptr);
}

void MainMenu::SetShelvesData(bool secondSlotEmpty) {
    ZY_HOTFIX("MainMenu.SetShelvesData", secondSlotEmpty);
    std::shared_ptr<SShelvesInfoData> shown;
    ItemmallDB::GoodsList goods;
    // GetTypeShelvesItems is asked only when the slot is free. If not, shown stays null and
    // SetData clears the shelf.
    if (secondSlotEmpty && DB::IsValid() && DB::Itemmall() &&
        DB::Itemmall()->GetTypeShelvesItems(EShelvesGoodsClass::eSHC_EVOL, goods)) {
        const int64_t now = Now();
        for (auto& g : goods) {
            if (!g || !DB::Itemmall()->CheckCanBuy(g.get()) || !OnSale(*g, now) || g->m_kMainMenuIcon.empty()) continue;
            // Of the products that pass, the lowest goods id wins: of 310 and 205, 205 is shown
            // whatever the list order.
            if (!shown || g->m_nGoods_id < shown->m_nGoods_id) shown = g;
        }
    }
    if (m_MainMenuShelveItem) m_MainMenuShelveItem->SetData(shown);
}

void MainMenu::SetItemmallData() {
    ZY_HOTFIX("MainMenu.SetItemmallData");
    ItemmallDB::GoodsList goods;
    // When the store is absent or the lookup fails, the packages stay as they were.
    if (!DB::IsValid() || !DB::Itemmall() || !DB::Itemmall()->GetTypeShelvesItems(EShelvesGoodsClass::eSHC_OnSale, goods))
        return;
    // Null entries must go before the sort, because its comparison reads through both pointers.
    goods.erase(std::remove(goods.begin(), goods.end(), nullptr), goods.end());
    std::stable_sort(goods.begin(), goods.end(), [](const auto& a, const auto& b) {
        const bool ca = a->m_nPackageCondition != EWelfarePackageType::eWPT_None;
        const bool cb = b->m_nPackageCondition != EWelfarePackageType::eWPT_None;
        // Packages with a condition come before those without one; within each group the lower
        // goods index comes first.
        if (ca != cb) return ca;
        return a->m_nGoods_index < b->m_nGoods_index;
    });
    const int64_t now = Now();
    size_t filled = 0;
    for (auto& g : goods) {
        // Stops at the number of items built or at four, whichever is smaller. filled counts only
        // accepted packages, so a rejected one leaves no gap between the buttons.
        if (filled >= m_ItemMallItems.size() || filled >= 4) break;
        if (g->m_nSell != 1 || !OnSale(*g, now) || !DB::Itemmall()->CheckCanBuy(g.get())) continue;
        ::ItemmallMenuItem& item = *m_ItemMallItems[filled++];
        item.m_Data = g;
        item.IALoader = IALoader;
        item.SetData();
    }
    UIElement::Show(m_ItemMallItem, filled > 0);
    // The unused items get null data and a SetData call, so a package from the last fill does not
    // linger. With two packages, items 2 and 3 are cleared.
    for (size_t i = filled; i < m_ItemMallItems.size(); ++i) {
        m_ItemMallItems[i]->m_Data = nullptr;
        m_ItemMallItems[i]->SetData();
    }
}

void MainMenu::OnUpdateLimitPackage() {
    ZY_HOTFIX("MainMenu.OnUpdateLimitPackage");
    bool ended = false;
    // Update must stand on the left of the ||. With ended first, the items after the first ended
    // one would be skipped.
    for (auto& item : m_ItemMallItems) ended = item->Update() || ended;  // each item's own update
    // Refilled after the loop, so the items do not change while they are walked, and once however
    // many have ended.
    if (ended) SetItemmallData();
}

void MainMenu::SetHint() {
    ZY_HOTFIX("MainMenu.SetHint");
    // The dots remember nothing here: each call asks the service again, so SetHint can be repeated
    // whenever something may have changed.
    auto dot = [](const engine::Ref<engine::GameObject>& go, EMainMenuHint h) {
        UIElement::Show(go, HomeRedPointService::IsMainMenuHint.Call(false, h));
    };
    dot(m_CompanyHint, EMainMenuHint::Company);
    dot(m_WishHint, EMainMenuHint::Wish);
    dot(m_CardHint, EMainMenuHint::Card);
    dot(m_PhoneHint, EMainMenuHint::Phone);
    dot(m_GrowHint, EMainMenuHint::Achievement);
    dot(m_CatHint, EMainMenuHint::Cat);
    dot(m_ShowHint, EMainMenuHint::Show);
    dot(m_StarHint, EMainMenuHint::Star);
    dot(m_DateHint, EMainMenuHint::Date);
    dot(m_OutDoorHint, EMainMenuHint::OutDoor);
    dot(m_CalendarHint, EMainMenuHint::Calendar);
    dot(m_NotebookHint, EMainMenuHint::Vemo);
    dot(m_MallHint, EMainMenuHint::Itemmall);
    dot(m_StoryHint, EMainMenuHint::DailyStage);
    // The event slots judge their own dots from the activity they hold, so in SetData this follows
    // SetActivityData.
    if (m_MainMenuActivityItem01) m_MainMenuActivityItem01->SetHint();
    if (m_MainMenuActivityItem02) m_MainMenuActivityItem02->SetHint();
}

void MainMenu::UpdateDailyEnergy() {
    ZY_HOTFIX("MainMenu.UpdateDailyEnergy");
    if (!m_BtnDailyEnergyObj) return;
    const int32_t now = Now();
    const engine::DateTime local = Util::ConvertUnixTimeStamp(now);
    // The windows are worked out again only when the day of the month changes. m_NowDay starts at
    // 0, which is no day, so the first call fills them.
    if (local.day != m_NowDay) {
        // Each window ends two hours after its start by time arithmetic, so a start
        // after 21:59 ends on the next day instead of failing to parse.
        auto start = [&](EParamIndex p) {
            // The parameter holds the time as one number: 1830 splits into hour 18 and minute 30,
            // which are padded to two digits and joined to the current date.
            const int32_t hhmm = Param(p);
            const std::string text = engine::Format("{0:0000}{1:00}{2:00}{3:00}{4:00}", local.year, local.month,
                                                    local.day, hhmm / 100, hhmm % 100);
            return static_cast<int32_t>(Util::GetUnixTimeStamp(text));
        };
        m_Time1StartTimeStamp = start(EParamIndex::e803_DailyEnergyTime1);
        m_Time1EndTimeStamp = m_Time1StartTimeStamp + kDailyEnergyWindow;
        m_Time2StartTimeStamp = start(EParamIndex::e804_DailyEnergyTime2);
        m_Time2EndTimeStamp = m_Time2StartTimeStamp + kDailyEnergyWindow;
        m_NowDay = local.day;
    }
    const int32_t last = DB::IsValid() && DB::Char() && DB::Char()->GetCharData() ? DB::Char()->GetCharData()->LastTimeGotFreeAP() : 0;
    // The start belongs to the window and the end does not: with a start of 1000 the end is 8200,
    // so 8199 is inside and 8200 is outside.
    auto in = [](int32_t t, int32_t b, int32_t e) { return t >= b && t < e; };
    int32_t deadline = 0;
    bool show = false;
    if (in(now, m_Time1StartTimeStamp, m_Time1EndTimeStamp)) {
        // The energy counts as taken only if the last pick-up lies in this same window, so taking
        // it in the first window does not hide the button in the second.
        show = !in(last, m_Time1StartTimeStamp, m_Time1EndTimeStamp);
        deadline = m_Time1EndTimeStamp;
    } else if (in(now, m_Time2StartTimeStamp, m_Time2EndTimeStamp)) {
        show = !in(last, m_Time2StartTimeStamp, m_Time2EndTimeStamp);
        deadline = m_Time2EndTimeStamp;
    }
    m_BtnDailyEnergyObj->SetActive(show);
    // The countdown text is worked out only for a visible button, since deadline is still 0
    // outside both windows.
    if (!show || !m_EnergyTime) return;
    int32_t s = deadline - now;
    if (s < 1) s = 0;
    // Splits the remaining seconds into hours, minutes and seconds: 3725 gives 1, 2 and 5.
    m_EnergyTime->SetText(engine::Format(UIText(ETextIndex::eTI_1_TimeDayHourMin), s / 3600, (s % 3600) / 60, s % 60));
}

void MainMenu::FreeEnergyBtnClick() {
    ZY_HOTFIX("MainMenu.FreeEnergyBtnClick");
    engine::Ref<MainMenu> self(this);
    UIManager::LoadWindowUI<WindowUI>(EUI::window_dailyenergy, [self](WindowUI* w) {
        // The window arrives through a callback, perhaps after this screen has gone. self is
        // tested at that time, and without a live screen the window is not initialised.
        if (self) w->Init();
    });
}

void MainMenu::ClickMidButtons(int32_t index) {
    ZY_HOTFIX("MainMenu.ClickMidButtons", index);
    // A refused reaction drops the tap before anything is opened or logged.
    if (!UIBtnReaction()) return;
    // -1 means that no use is logged. Buttons 0 and 2 leave it so, as does the cat button when it
    // starts the dialog scene.
    int32_t log = -1;
    switch (index) {
        case 0: UIManager::LoadUI(EUI::ui_wish, true); break;
        case 1:
            // A card screen that already exists is set to its team page before LoadUI brings it
            // up; a new one needs no such step here.
            if (ZyUI::UI* card = UIManager::GetUI(UIName::GetUIName(EUI::ui_card))) HomeScreenService::CardUI_SetTeamPage.Call(card);
            UIManager::LoadUI(EUI::ui_card, true);
            log = 4;
            break;
        case 2: UIManager::LoadUI(EUI::ui_phone, true); break;
        case 3:
            UIManager::LoadUI(EUI::ui_outdoor, true);
            log = 13;
            break;
        case 4:
            // The flag reads the other way round from its name: true opens the cat screen, false
            // plays the introduction dialog first.
            if (DB::IsValid() && DB::Cat() && DB::Cat()->PlayerPetData().m_FirstTime) {
                UIManager::LoadUI(EUI::ui_cat, true);
                log = 5;
            } else if (DB::IsValid() && DB::Misc()) {
                // The event is stored before the scene load starts, so that it is in place when
                // the dialog scene comes up.
                DB::Misc()->SetDialogEvent(ZyDB::EDialogPlayType::eDPT_Cat, "novicecat_01");
                SceneLoader::LoadSceneAsync("DialogScene", false);
            }
            break;
        case 5:
            UIManager::LoadUI(EUI::ui_show, true);
            log = 11;
            break;
        case 6:
            UIManager::LoadUI(EUI::ui_star, true);
            log = 6;
            break;
        case 7: {
            engine::Ref<MainMenu> self(this);
            UIManager::LoadWindowUI<WindowUI>(EUI::window_date, [self](WindowUI* w) {
                if (self) w->Init();
            });
            log = 10;
            break;
        }
        case 8:
            UIManager::LoadUI(EUI::ui_achievement, true);
            log = 12;
            break;
        default: break;
    }
    if (log >= 0) SendData::LogSystemUse(log);
}

void MainMenu::ClickBotButtons(int32_t index) {
    ZY_HOTFIX("MainMenu.ClickBotButtons", index);
    switch (index) {
        case 0:
            UIManager::LoadUI<ZyUI::UI>(EUI::ui_calendar, false, [](ZyUI::UI* ui) {
                // Screens that need a setting are loaded with false and a callback: the page is
                // set first, and only then does SetUI hand the screen over. The map and the tour
                // concert follow the same order.
                HomeScreenService::CalendarUI_SetPage.Call(ui, 0);
                UIManager::SetUI(ui);
            });
            SendData::LogSystemUse(2);
            SendData::CheckAllDataVersion();
            break;
        case 1: UIManager::LoadUI(EUI::ui_notebook, true); break;
        case 2:
            // On the map itself the Story button closes the map, without the special check;
            // elsewhere it opens the map at the newest stage.
            if (UIManager::IsTopUI(EUI::ui_map)) {
                BackBtnClick();
            } else {
                // Cleared before the load, so that the map does not open with an old route result.
                ClearHintWayData();
                UIManager::LoadUI<ZyUI::UI>(EUI::ui_map, false, [](ZyUI::UI* ui) {
                    HomeScreenService::MapUI_SetNewest.Call(ui);
                    UIManager::SetUI(ui);
                });
            }
            break;
        case 3:
            UIManager::LoadUI(EUI::ui_itemmall, true);
            SendData::CheckItemmallSoldOutRefresh();
            break;
        case 4: {
            engine::Ref<MainMenu> self(this);
            UIManager::LoadWindowUI<WindowUI>(EUI::window_option, [self](WindowUI* w) {
                if (self) w->Init();
            });
            break;
        }
        // Both return buttons go all the way home, not one screen back.
        case 5:
        case 6: HomeBtnClick(); break;
        default: break;
    }
}

void MainMenu::OpenWindowAvatar() { UIManager::LoadUI(EUI::ui_company, true); }

namespace {
// The amount of the entry's first gacha-group-1 element, 0 without one.
int32_t BuyAmount(const SShelvesInfoData& g) {
    const ItemmallDB::GachaList* list = nullptr;
    // Reads through DB::Itemmall() unchecked, so the shop store must exist. PayEntry, which
    // supplies the entries used here, returns null without it.
    if (!DB::Itemmall()->GetGachaGroupDataList(g.GetGoodsTypeValue(), 1, list) || !list || list->empty()) return 0;
    return static_cast<int32_t>(list->front().m_DropAmount);
}
std::shared_ptr<SShelvesInfoData> PayEntry(uint32_t value, EItemmallBuyType buy) {
    ItemmallDB::GoodsList goods;
    if (!DB::IsValid() || !DB::Itemmall() || !DB::Itemmall()->GetShelvesItems(EShelvesGoodsClass::eSHC_Pay, value, goods))
        return nullptr;
    // The comparison below reads through the pointers, so null entries go first.
    goods.erase(std::remove(goods.begin(), goods.end(), nullptr), goods.end());
    // Must come before the index calculation: with an empty list, size() - 1 would wrap round to a
    // huge number.
    if (goods.empty()) return nullptr;
    std::stable_sort(goods.begin(), goods.end(), [](const auto& a, const auto& b) { return a->m_nGoods_index < b->m_nGoods_index; });
    // A negative count is raised to 0 first, since the cast would turn it into a very large index.
    const size_t times = static_cast<size_t>(std::max(0, DB::Itemmall()->GetPayBuyTimes(buy)));
    // Each purchase moves one step along the price list, and the last entry serves all later ones.
    // With three entries, 0 purchases pick index 0, 2 pick index 2 and 5 still pick index 2.
    return goods[std::min(times, goods.size() - 1)];
}
}  // namespace

void MainMenu::GetHP() {
    ZY_HOTFIX("MainMenu.GetHP");
    // The value 1 selects energy entries and comes back as m_nGoods_Class_Value in BuyHPOrGold;
    // gold uses 2.
    auto g = PayEntry(1, EItemmallBuyType::eIB_HP);
    if (!g) return;
    // The confirm action keeps the shared pointer, so the entry bought is the one whose price was
    // shown, even if the store's list changes while the box is open.
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          Util::GetTextIndexFormat(ETextIndex::eTI_1531_BuyHp, g->m_nPrice, BuyAmount(*g)),
                          MessageBoxAction(this, [this, g](const std::any&) { BuyHPOrGold(g); }));
}

void MainMenu::GetGold() {
    ZY_HOTFIX("MainMenu.GetGold");
    auto g = PayEntry(2, EItemmallBuyType::eIB_Gold);
    if (!g) return;
    const CurrencyQueryTable* currency = QueryDB::Currency();
    // The row is only tested for presence; without currency 1 in the table no box opens.
    if (!currency || !currency->GetDataByID(1)) return;
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          Util::GetTextIndexFormat(ETextIndex::eTI_1532_BuyGold, g->m_nPrice, BuyAmount(*g)),
                          MessageBoxAction(this, [this, g](const std::any&) { BuyHPOrGold(g); }));
}

void MainMenu::BuyHPOrGold(const std::shared_ptr<SShelvesInfoData>& goods) {
    ZY_HOTFIX("MainMenu.BuyHPOrGold", goods.get());
    // Checked again because this runs on confirmation, some time after the entry was picked.
    if (!goods || !DB::IsValid() || !DB::Char() || !DB::Char()->GetCharData()) return;
    const CharData& c = *DB::Char()->GetCharData();
    const int32_t n = BuyAmount(*goods);
    const ECurrencyType unit = goods->m_nGoods_PriceUnit[0];
    const int32_t price = static_cast<int32_t>(goods->m_nPrice);
    const uint32_t id = goods->m_nGoods_id;
    // Captures only the id by value, so the action can run later without the goods entry. It buys
    // exactly one.
    MessageBoxAction buy([id](const std::any&) { SendData::ItemmallPurchase(static_cast<int32_t>(id), 1); });
    // With enough currency, the purchase goes through the check for the maximum of what it adds,
    // energy for class 1 and gold for class 2, with n as the added amount. Other classes are
    // bought at once.
    if (c.CheckCurrency(unit, price)) {
        if (goods->m_nGoods_Class_Value == 1) Util::CheckAPReachMaxNum(EKeyType::eKT_MainKey, n, buy, true);
        else if (goods->m_nGoods_Class_Value == 2) Util::CheckCurrencyReachMaxNum(ECurrencyType::eCI_Gold, n, buy, true);
        else buy({});
        return;
    }
    const int32_t u = static_cast<int32_t>(unit);
    // Too little of currency 1 leads to the gold guide. For 2 and 3 the gem guide gets the
    // shortfall: a price of 50 with 20 diamonds passes 30. Other units do nothing.
    if (u == 1) Util::PayGuide(EPayGuide::ePG_Gold, 0);
    else if (u == 2 || u == 3) Util::PayGuide(EPayGuide::ePG_Gem, price - c.Diamond());
}

void MainMenu::SetFirstState() {
    ZY_HOTFIX("MainMenu.SetFirstState");
    const int32_t feature = Param(EParamIndex::e04_UnlockSystemLockMapID);
    if (!DB::IsValid()) return;
    // The usual case stays on the home page and only marks lock entry 1 as executed if it is not
    // yet. A first run or a locked map feature goes on to open the map.
    if (!DB::instance()->IsFirst && !Locked(feature)) {
        if (DB::Char() && !DB::Char()->GetSystemLockData().IsExecute(1)) {
            if (SystemLockState* s = DB::Char()->GetSystemLockData().Find(1)) s->m_isExecute = true;
        }
        return;
    }
    // Cleared before the load, so the next SetData does not open the map again for the first run.
    // While the feature stays locked, the test above still leads here.
    DB::instance()->IsFirst = false;
    ClearHintWayData();
    UIManager::LoadUI<ZyUI::UI>(EUI::ui_map, false, [](ZyUI::UI* ui) {
        HomeScreenService::MapUI_SetNewest.Call(ui);
        UIManager::SetUI(ui);
    });
}

void MainMenu::SetPopUp() {
    ZY_HOTFIX("MainMenu.SetPopUp");
    // Pop-ups belong to the home screen on top. If another screen covers it, nothing is lost: a
    // later Refresh with code 0, 1 or 6 tries again.
    if (!UIManager::IsTopUI(EUI::ui_menu)) return;
    CheckAutoSignInToday();
    CheckStageUnlockPackage();
    // Comes last, after the package check has had its chance to add a message.
    MessageCenter::MenuNotify();
}

void MainMenu::CheckAutoSignInToday() {
    ZY_HOTFIX("MainMenu.CheckAutoSignInToday");
    if (IsSignInDue()) SendData::AutoSignToday();
}

bool MainMenu::IsSignInDue() {
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    if (const auto* rows = table ? table->GetSystemUnlocksByType(ESystemLockType::eSUT_Calendar) : nullptr) {
        // One locked calendar entry is enough to hold back the sign-in, except entry 90002, which
        // is not counted. Without a table or rows, nothing holds it back.
        for (const SystemUnlockQueryRow* r : *rows)
            if (r->m_Id != 90002 && Locked(r->m_Id)) return false;
    }
    return DB::IsValid() && DB::Char() && DB::Char()->GetCharData() && !DB::Char()->GetCharData()->IsShowSignInHint();
}

int32_t MainMenu::GetFirstPackage(int32_t stageID) {
    const MainMapQueryTable* map = QueryDB::MainMap();
    const ZyMainMapQueryRow* row = map ? map->GetDataByID(stageID) : nullptr;
    // 0 stands for an unknown stage as well as for a stage without a package; the caller skips
    // both.
    return row ? row->m_FirstPackage : 0;
}

void MainMenu::CheckStageUnlockPackage() {
    ZY_HOTFIX("MainMenu.CheckStageUnlockPackage");
    if (!DB::IsValid() || !DB::Itemmall()) return;
    const StageDB* stages = DB::Stage();
    if (!stages) return;
    for (const auto& [stage, record] : stages->m_StageCompleteData) {
        // Only completed stages can offer their package; a null record counts as not completed.
        if (!record || !record->IsComplete()) continue;
        const int32_t id = GetFirstPackage(stage);
        if (id == 0) continue;
        ItemmallDB::GoodsPtr goods;
        if (!DB::Itemmall()->GetShelvesItemFromID(static_cast<uint32_t>(id), goods) || !goods) continue;
        // The settings decide whether this package is still to be announced, given whether it can
        // be bought now. If not, the walk goes on to the next stage.
        if (GlobalPlayerSetting::instance()->IsFirstPackageHint(static_cast<int32_t>(goods->m_nGoods_id),
                                                                DB::Itemmall()->CheckCanBuy(goods.get()))) {
            FirstPackageMessagePacket packet;
            packet.ShelvesInfoData = goods;
            MessageCenter::AddMessage(EMessageType::eMT_FirstPackage, packet);
            // Leaves after one message, so several completed stages do not fill the queue in a
            // single call.
            return;
        }
    }
}

void MainMenu::CheckBindState() {
    ZY_HOTFIX("MainMenu.CheckBindState");
    if (!DB::IsValid() || !DB::Char() || !DB::Char()->GetCharData()) return;
    CharData* c = DB::Char()->GetCharData();
    const int32_t state = QmSDKCall::API_GetLoginState();
    // An unchanged state ends here, so the frequent calls from Refresh do not send the same state
    // again and again.
    if (state == c->BindState()) return;
    // Stored locally before sending, so the next check already finds both states equal.
    c->SetBindState(state);
    SendData::ChangeBindState(state);
}

void MainMenu::OnEnterTourConcert() {
    ZY_HOTFIX("MainMenu.OnEnterTourConcert");
    UIManager::LoadUI<ZyUI::UI>(EUI::ui_tourconcert, false, [](ZyUI::UI* ui) {
        HomeScreenService::TourConcertUI_SetKey.Call(ui);
        UIManager::SetUI(ui);
    });
}

void MainMenu::OnEnterNewVoiceRoom() {
    ZY_HOTFIX("MainMenu.OnEnterNewVoiceRoom");
    if (!UIManager::main) return;
    // The voice screens are marked and deleted before the room is loaded, so the new room screen
    // is not among those removed.
    UIManager::main->SetNewVoiceUIPreDelete();
    UIManager::main->ExecutePreDeleteUI();
    UIManager::LoadUI(EUI::ui_newvoice_room, true);
}

void MainMenu::OnInvitePlayer(const NewVoiceInvitePlayerData& data) {
    ZY_HOTFIX("MainMenu.OnInvitePlayer", &data);
    // Stays empty when a lookup on the way to the stage name fails; the invitation is then still
    // shown, without the name.
    std::string stageName;
    auto record = DB::IsValid() && DB::Welfare() ? DB::Welfare()->GetRecommendActivityData(data.RecommendID) : nullptr;
    const MainMapQueryTable* map = QueryDB::MainMap();
    if (record && map) {
        // The path runs from the activity's type value to the voice group, from there by
        // difficulty to the stage row, and from its name id to the text.
        if (const auto* group = map->GetNewVoiceGroupByID(record->m_TypeValue)) {
            // Find returns a pointer to a stored pointer, so both levels are tested before the row
            // is read.
            if (const auto* row = group->Find(static_cast<ENewVoiceDifficulty>(data.Difficulty)); row && *row) {
                const StageTextQueryTable* texts = QueryDB::StageText();
                if (const auto* t = texts ? texts->GetDataByID((*row)->m_StageNameID) : nullptr) stageName = t->m_Content;
            }
        }
    }
    // Copied out because data is only a reference for this call, while the answers below run after
    // the player has chosen.
    const int32_t owner = data.OwnerID;
    // Outside the Zy1Game scene or during a stage performance no box is shown. The invitation is
    // declined at once, so the inviter still gets an answer.
    if (!engine::SceneManager::GetActiveScene() || engine::SceneManager::GetActiveScene()->name() != "Zy1Game" || (UIManager::main && UIManager::main->IsInStagePerformanceUI())) {
        SendData::NewVoiceReplyInvite(owner, false);
        return;
    }
    std::string word;
    // Difficulties 1 to 5 map to the texts 9001 to 9005, so 3 reads text 9003. Other values leave
    // the word empty.
    if (data.Difficulty >= 1 && data.Difficulty <= 5) word = UIText(static_cast<ETextIndex>(9000 + data.Difficulty));
    // Only the name is typed by a player, so only the name is escaped; stage name and difficulty
    // come from the game's own texts.
    const std::string content = engine::Format(UIText(ETextIndex::eTI_9205_ReplyInvite), EscapeRichText(data.Name), stageName, word);
    // Both buttons send a reply, true or false. The actions hold just the owner id, so they do not
    // depend on this screen still being there.
    Util::CheckMessageBox(ETextIndex::eTI_9204_ReplyInviteTitle, content,
                          MessageBoxAction([owner](const std::any&) { SendData::NewVoiceReplyInvite(owner, true); }),
                          MessageBoxAction([owner](const std::any&) { SendData::NewVoiceReplyInvite(owner, false); }));
}
