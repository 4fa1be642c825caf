/*
 * Shows one card, cardData, which the drawing methods and the level-up requests all read. Init
 * finds the children, fills the service slots and draws. Holding an exp cell only changes the
 * preview; the release, a tap or the confirm button sends items, and Refresh draws the result when
 * eER_CardRefresh arrives. Exp values are running totals, so progress within a level is the card's
 * exp minus the total at which that level starts. m_OriLv and m_OriExp keep the last settled
 * state, from which SetLevelUp measures a gain to animate.
 */
#include "client/common/Shows.h"
#include "client/ui/cards/CardDetailUI.h"

#include <cmath>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/player/BuffDB.h"
#include "client/store/player/CardData.h"
#include "client/tables/BuffQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/cards/CardCells.h"
#include "client/ui/cards/CardEventUI.h"
#include "client/ui/cards/WindowCardDiscuss.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/shops/ItemmallUI.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/gestures/SlideActionDetect.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using EUI = UIName::EUI;

namespace {
// The exp total at which a level starts for a rarity. Without the level table it is 0, so
// CheckExpCanUse answers false and the cells add nothing.
int32_t ExpAt(int32_t level, EZyRareType rare) {
    const LevelQueryTable* t = QueryDB::Level();
    return t ? t->GetDataExpByIDRare(level, rare) : 0;
}
int32_t LvOf(EZyRareType rare, int32_t exp) {
    const LevelQueryTable* t = QueryDB::Level();
    return t ? t->GetCardLv(rare, exp) : 0;
}
std::string Joined(int64_t a, int64_t b) { return engine::Format("{0}/{1}", a, b); }
constexpr engine::Color kBlue{0.25f, 0.45f, 0.95f, 1};
}  // namespace

// The slots are static and outlive the screen, so they are emptied with it.
CardDetailUI::~CardDetailUI() {
    CardDetailExpService::CheckExpCanUse.Clear();
    CardDetailExpService::UpdateExpPreview.Clear();
    CardDetailService::TakeStarUp.Clear();
    CardDetailService::TakeEvolve.Clear();
}

void CardDetailUI::OnPreLoad(IAsyncRequestLoad*) {}

bool CardDetailUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("CardDetailUI.Init");
    // Comes first, because SetDetailTab and SetData work on the children found here.
    GetChilds();
    SetDetailTab(EZyDetailType::eDT_LevelUp);
    SetMenuShow(false, false, true, false);
    // Callbacks hold a Ref and test it before use, so one that runs after the screen is gone does
    // nothing.
    engine::Ref<CardDetailUI> self(this);
    CardDetailExpService::CheckExpCanUse.Fill([self] { return self && self->CheckExpCanUse(); });
    CardDetailExpService::UpdateExpPreview.Fill([self] { if (self) self->UpdateExpPreview(); });
    // The level-up notice reads the rise of the card shown, then marks it shown.
    CardDetailService::TakeStarUp.Fill([self](std::array<int32_t, 4>& from, std::array<int32_t, 4>& to) {
        ::CardData* card = self ? self->cardData : nullptr;
        if (!card) return false;
        for (int32_t k = 1; k <= 4; ++k) {
            // Attribute keys run from 1 to 4 and array places from 0 to 3. Both sets are read
            // before the loop below overwrites the old values; copied earlier, every rise would be
            // 0.
            const int32_t* a = card->OldBaseAttr.Find(static_cast<EBaseAttrDataType>(k));
            const int32_t* b = card->BaseAttr.Find(static_cast<EBaseAttrDataType>(k));
            from[static_cast<size_t>(k - 1)] = a ? *a : 0;
            to[static_cast<size_t>(k - 1)] = b ? *b : 0;
        }
        for (const auto& [key, value] : card->BaseAttr) card->OldBaseAttr.Set(key, value);
        card->OldStar = card->Star;
        return true;
    });
    CardDetailService::TakeEvolve.Fill([self](int32_t& evolveID) {
        ::CardData* card = self ? self->cardData : nullptr;
        if (!card) return false;
        evolveID = card->data ? card->data->m_EvolveID : 0;
        // Cleared as the id is handed over, so the same evolution is not announced again.
        card->ShowEvolve = false;
        return true;
    });
    SetData();
    return true;
}

void CardDetailUI::GetChilds() {
    engine::GameObject* root = gameObject();
    engine::Ref<CardDetailUI> self(this);
    m_Bg = UIElement::Get<engine::Image>(root, "bg/card/img_bg");
    m_CardGroup = UIElement::Find(root, "bg/card");
    m_Card = UIElement::Get<engine::Image>(root, "bg/card/img_card");
    m_CardRect = UIElement::Get<engine::RectTransform>(root, "bg/card/img_card");
    m_Frame = UIElement::Get<engine::Image>(root, "bg/frame");
    m_Name = UIElement::Get<engine::UIText>(root, "bg/txt_name");
    for (int32_t i = 0; i < TOTAL_STAR_AMOUNT; ++i)
        m_Stars[static_cast<size_t>(i)] = UIElement::Get<engine::Toggle>(root, engine::Format("bg/stars/star{0}", i));
    if (auto* b = UIElement::Get<engine::Button>(root, "bg/btn_prev"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->SetPage(-1); });
    if (auto* b = UIElement::Get<engine::Button>(root, "bg/btn_next"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->SetPage(1); });
    // The same object carries a swipe detector, which changes the card, and a button, whose tap
    // calls LookCard.
    if (auto* swipe = UIElement::Get<SlideActionDetect>(root, "bg/slide")) {
        swipe->m_EventSlideLeftEnd = [self] { if (self) self->SetPage(-1); };
        swipe->m_EventSlideRightEnd = [self] { if (self) self->SetPage(1); };
    }
    if (auto* b = UIElement::Get<engine::Button>(root, "bg/slide"))
        b->onClick.AddListener([self] { if (self) self->LookCard(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "bg/btn_event"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->OpenEventDetail(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "bg/btn_discuss"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->OpenDiscuss(); });
    static constexpr const char* kTabs[] = {"bot/tabs/level", "bot/tabs/star", "bot/tabs/evolve"};
    static constexpr const char* kAreas[] = {"bot/level", "bot/star", "bot/evolve"};
    for (int32_t i = 0; i < 3; ++i) {
        m_Tabs[static_cast<size_t>(i)] = UIElement::Get<engine::Toggle>(root, kTabs[i]);
        m_Areas[static_cast<size_t>(i)] = UIElement::Find(root, kAreas[i]);
        // Tab values start at 1, so both path lists must keep the order of EZyDetailType.
        const auto type = static_cast<EZyDetailType>(i + 1);
        if (engine::Toggle* t = m_Tabs[static_cast<size_t>(i)].get())
            t->onValueChanged.AddListener([self, type](bool on) { if (self) self->SetDetailTab(on, type); });
    }
    static constexpr const char* kAttrs[] = {"attr1_charm", "attr2_sing", "attr3_dance", "attr4_acting"};
    for (size_t i = 0; i < 4; ++i)
        m_Attrs[i] = UIElement::Get<engine::UIText>(root, engine::Format("bot/level/attrs/{0}", kAttrs[i]));
    m_Coop = UIElement::Get<engine::UIText>(root, "bot/level/txt_coop");
    m_ExpBar = UIElement::Get<engine::Slider>(root, "bot/level/bar");
    m_ExpFill = UIElement::Get<engine::RawImage>(root, "bot/level/bar/fill");
    // The same offset ComputePreview yields for a card partway through a level with nothing
    // pending: 0.5 - 1 = -0.5.
    if (engine::RawImage* fill = m_ExpFill.get()) fill->SetUvRect(engine::Rect(-0.5f, 0, 1, 1));
    m_LvText = UIElement::Get<engine::UIText>(root, "bot/level/txt_lv");
    m_ExpText = UIElement::Get<engine::UIText>(root, "bot/level/txt_exp");
    // SetLevelUp pairs cells with item ids by position, so the children must be numbered from 1
    // without a gap.
    for (int32_t i = 1; i <= TOTAL_LEVEL_UP_ITEM_AMOUNT; ++i)
        if (engine::GameObject* go = UIElement::Find(root, engine::Format("bot/level/item{0}", i)))
            m_ExpItems.push_back(std::make_unique<LevelUpExpItem>(go));
    if (auto* b = UIElement::Get<engine::Button>(root, "bot/level/btn_confirm"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->LevelUp(); });
    m_ConfirmGlow = UIElement::Find(root, "bot/level/btn_confirm/glow");
    m_E0013 = UIElement::Find(root, "bg/e0013");
    m_E0015 = UIElement::Find(root, "e0015");
    m_E0016 = UIElement::Find(root, "e0016");
    GetGrowthChilds();
    Util::SetScreenSize("bg", root->transform());
    Util::SetScreenSize("bot", root->transform());
}

void CardDetailUI::SetMenuState() {
    ZY_HOTFIX("CardDetailUI.SetMenuState");
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

// Switches the effect off first, since activating an object that is already active changes
// nothing.
void CardDetailUI::Replay(engine::GameObject* effect) {
    if (!effect) return;
    effect->SetActive(false);
    effect->SetActive(true);
}

void CardDetailUI::SetData() {
    ZY_HOTFIX("CardDetailUI.SetData");
    if (!cardData) return;
    SetBaseInfo();
    SetLevelUp(false);
    SetStarUp();
    SetEvolve();
}

void CardDetailUI::SetBaseInfo() {
    const ::CardData* card = cardData;
    const ZyCardQueryRow* row = card ? card->data : nullptr;
    if (!row) return;
    ShopCommon::SetText(m_Name.get(), ShopCommon::CardTitle(*row));
    // Both flags are needed: an evolved card with IsShowEvolve off keeps its first picture.
    const bool evolved = card->IsEvolve && card->IsShowEvolve;
    ShopCommon::LoadIcon(IALoader, m_Card.get(), engine::Format("{0}_0", evolved ? row->m_Lv2Icon : row->m_Lv1Icon));
    Shows::CardArt(m_Card.get(), row);
    ShopCommon::LoadIcon(IALoader, m_Frame.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type3)));
    ShopCommon::LoadIcon(IALoader, m_Bg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type1, card));
    if (engine::RectTransform* rt = m_CardRect.get()) {
        // These cards fill the anchor area with zero offsets. For the others the offsets differ by
        // 720 across and 0 down, which makes the picture 720 wider than its anchors and places it
        // 150 lower.
        const bool fill = row->m_RareType == EZyRareType::eRT_SR || row->m_RareType == EZyRareType::eRT_SSR || row->m_CharTypeNum == 98;
        rt->SetOffsetMax(fill ? engine::Vector2(0, 0) : engine::Vector2(360, -150));
        rt->SetOffsetMin(fill ? engine::Vector2(0, 0) : engine::Vector2(-360, -150));
        rt->SetAnchoredPosition(fill ? engine::Vector2(0, 0) : engine::Vector2(0, -150));
    }
    // MaxStar decides how many stars are visible, Star how many are lit: 5 and 3 give five stars,
    // three of them on.
    for (int32_t i = 0; i < TOTAL_STAR_AMOUNT; ++i) {
        engine::Toggle* t = m_Stars[static_cast<size_t>(i)].get();
        if (!t) continue;
        UIElement::Show(t, i < card->MaxStar);
        t->SetIsOnWithoutNotify(i < card->Star);
    }
}

// Points into the card screen's own object, so use it at once and do not store it. Null when that
// screen is not there, and SetPage then does nothing.
const CardDB::CardFilter* CardDetailUI::GetCardFilter() const {
    auto* card = UIManager::GetUI<CardUI>(EUI::ui_card);
    return card ? &card->m_CardFilter : nullptr;
}

// Steps through the cards that pass the card screen's filter, wrapping at both ends: in a list of
// 5, +1 from index 4 gives 0 and -1 from index 0 gives 4.
void CardDetailUI::SetPage(int32_t addNum) {
    ZY_HOTFIX("CardDetailUI.SetPage", addNum);
    const CardDB::CardFilter* filter = GetCardFilter();
    if (!filter || !cardData || !DB::IsValid() || !DB::Card()) return;
    const CardDB::CardList list = DB::Card()->GetAllCardsAfterFilter(*filter, 0);
    const int32_t count = static_cast<int32_t>(list.size());
    if (count == 0) return;
    int32_t i = -1;
    for (int32_t k = 0; k < count; ++k)
        if (list[static_cast<size_t>(k)]->ID == cardData->ID) i = k;
    // Modulo of a sum that may be negative once more: a step of -1 from -1.
    const int32_t next = ((i + addNum + count) % count + count) % count;
    cardData = DB::Card()->GetCardByID(list[static_cast<size_t>(next)]->ID);
    // 0 means no preview yet, which keeps the first preview of the new card from being compared
    // with the previous card's level and playing the level effect.
    LastLv = 0;
    Reset();
    SetData();
}

void CardDetailUI::Reset() {
    SetDetailTab(EZyDetailType::eDT_LevelUp);
    for (auto& cell : m_ExpItems) cell->m_UseNum = 0;
}

// Sets the toggles without notifying, so their listeners do not run a second switch.
void CardDetailUI::SetDetailTab(EZyDetailType type) {
    for (size_t i = 0; i < 3; ++i) {
        const bool on = static_cast<int32_t>(type) == static_cast<int32_t>(i) + 1;
        if (engine::Toggle* t = m_Tabs[i].get()) t->SetIsOnWithoutNotify(on);
        UIElement::Show(m_Areas[i], on);
    }
}

// Ignores the tab being switched off; handling it would bring that tab's area back.
void CardDetailUI::SetDetailTab(bool isOn, EZyDetailType type) {
    if (!isOn) return;
    for (size_t i = 0; i < 3; ++i) UIElement::Show(m_Areas[i], static_cast<int32_t>(type) == static_cast<int32_t>(i) + 1);
}

void CardDetailUI::OpenEventDetail() {
    ZY_HOTFIX("CardDetailUI.OpenEventDetail");
    if (!cardData) return;
    // Keeps the id rather than the card pointer, and looks the card up again once the event screen
    // has loaded.
    const int32_t id = cardData->ID;
    UIManager::LoadUI<CardEventUI>(EUI::ui_card_event, false, [id](CardEventUI* ui) {
        ui->SetCardData(DB::IsValid() && DB::Card() ? DB::Card()->GetCardByID(id) : nullptr);
        UIManager::SetUI(ui);
    });
}

void CardDetailUI::OpenDiscuss() {
    ZY_HOTFIX("CardDetailUI.OpenDiscuss");
    if (cardData) WindowCardDiscuss::Open(cardData->data);
}

// The group's sibling index is the only record of the mode. At index 0 it moves last and the menu
// hides; at any other index it moves back to first and the menu returns. Placing another child
// before it would upset this test.
void CardDetailUI::LookCard() {
    engine::GameObject* group = m_CardGroup.get();
    if (!group) return;
    engine::Transform* t = group->transform();
    auto* menu = UIManager::GetUI<MainMenu>(EUI::ui_menu);
    if (t->GetSiblingIndex() != 0) {
        t->SetAsFirstSibling();
        if (menu) menu->ResumeHideMenu();
    } else {
        t->SetAsLastSibling();
        if (menu) menu->TempHideMenu();
    }
}

// --- level tab ---

void CardDetailUI::SetAttrInfo(const std::array<int32_t, 4>& values) {
    for (size_t i = 0; i < 4; ++i) ShopCommon::SetText(m_Attrs[i].get(), std::to_string(values[i]));
}

void CardDetailUI::SetLevelTexts(int32_t lv, const std::string& exp, float bar) {
    if (!cardData) return;
    ShopCommon::SetText(m_LvText.get(), Joined(lv, cardData->MaxLv));
    ShopCommon::SetText(m_ExpText.get(), exp);
    if (engine::Slider* s = m_ExpBar.get()) s->SetValue(bar);
}

// Puts the maximum text in place of the exp numbers and empties the bar.
void CardDetailUI::LevelMax() {
    SetLevelTexts(cardData ? cardData->Lv : 0, UIText(ETextIndex::eTI_215_Max), 0);
}

std::array<int32_t, 3> CardDetailUI::ExpItemIDs() {
    std::array<int32_t, 3> ids{};
    static constexpr EParamIndex kParams[] = {EParamIndex::e305_ExpItem01, EParamIndex::e306_ExpItem02, EParamIndex::e307_ExpItem03};
    if (const ParameterQueryTable* params = QueryDB::Param())
        for (size_t i = 0; i < 3; ++i) params->GetIntValue(kParams[i], ids[i]);
    return ids;
}

// Draws the level page, either at once or by starting the exp animation. The direct path also
// settles m_OriLv and m_OriExp; the animated path leaves them until the routine ends.
void CardDetailUI::SetLevelUp(bool aniAddExp) {
    ::CardData* card = cardData;
    if (!card) return;
    const int32_t gain = card->Exp - m_OriExp;
    if (gain > 0 && aniAddExp) {
        // If the routine is already running, it reads this new total and carries on. The total
        // still counts from the same m_OriExp, so exp already animated is not lost.
        m_TotalDiffExp = gain;
        if (!m_AniRoutine.IsRunning()) m_AniRoutine = StartRoutine(AniAddExp());
    } else {
        std::array<int32_t, 4> attrs{};
        for (int32_t k = 1; k <= 4; ++k)
            if (const int32_t* v = card->BaseAttr.Find(static_cast<EBaseAttrDataType>(k))) attrs[static_cast<size_t>(k - 1)] = *v;
        SetAttrInfo(attrs);
        m_OriLv = card->Lv;
        m_OriExp = card->Exp;
        if (card->Lv < card->MaxLv) {
            const EZyRareType rare = card->GetRareType();
            // With exp 150 and levels starting at 100 and 300, the text is "50/200" and the bar
            // 0.25.
            const int32_t b = ExpAt(card->Lv, rare), c = ExpAt(card->Lv + 1, rare);
            SetLevelTexts(card->Lv, Joined(card->Exp - b, c - b), c > b ? static_cast<float>(card->Exp - b) / static_cast<float>(c - b) : 0);
        } else {
            LevelMax();
        }
    }
    std::string coop = "No Buff";
    if (const BuffQueryTable* buffs = QueryDB::Buff(); buffs && card->data)
        if (const BuffQueryRow* row = buffs->GetDataByID(card->data->m_Cooperation)) coop = row->m_Description;
    ShopCommon::SetText(m_Coop.get(), UIText(ETextIndex::eTI_2096_CoopertationBuff) + coop);
    const std::array<int32_t, 3> ids = ExpItemIDs();
    const ItemQueryTable* items = QueryDB::Item();
    for (size_t i = 0; i < m_ExpItems.size() && i < ids.size(); ++i) {
        // The fields must be set before cell.SetData, which draws from them and clears the pending
        // count; each redraw of the page thus drops an unsent choice.
        LevelUpExpItem& cell = *m_ExpItems[i];
        cell.IALoader = IALoader;
        cell.m_ItemData = DB::IsValid() && DB::Item() ? DB::Item()->GetItem(ids[i]) : nullptr;
        cell.m_Data = items ? items->GetDataByID(ids[i]) : nullptr;
        cell.m_CardData = card;
        cell.SetData();
    }
    // Only the answer matters here, for the glow; the plan is discarded.
    ItemCountMap plan;
    UIElement::ShowGlowReady(m_ConfirmGlow, TryCardLevelUp(plan));
}

// Takes the item kinds in order until the gap is closed. buff is a percentage: at 120 an item
// worth 100 gives 120 exp, so a gap of 250 needs ceil(2.08) = 3. With 5 held, 3 are taken and 360
// closes it; with 2 held, both are taken and the next kind is tried. On false, items may hold a
// partial plan, which must not be sent.
bool CardDetailUI::PlanLevelUp(int32_t gap, int32_t buff, const std::vector<ExpItemOffer>& offers, ItemCountMap& items) {
    int64_t sum = 0;
    for (const ExpItemOffer& o : offers) {
        if (o.held <= 0 || sum >= gap) continue;
        const int32_t per = static_cast<int32_t>(static_cast<int64_t>(buff) * o.value1 / 100);
        // A kind worth nothing cannot close the gap (and must not divide by zero).
        if (per <= 0) continue;
        int32_t n = static_cast<int32_t>(std::ceil(static_cast<float>(gap) / static_cast<float>(per)));
        if (o.held < n) n = o.held;
        sum += static_cast<int64_t>(per) * n;
        items.Set(o.id, n);
    }
    return sum >= gap;
}

// Plans for the next level only: with exp 150 and the next level at 300, the gap is 150. A card at
// its cap gives false and an empty plan. Without buff data the percentage is 100, which leaves
// item values unchanged.
bool CardDetailUI::TryCardLevelUp(ItemCountMap& items) const {
    items = ItemCountMap{};
    const ::CardData* card = cardData;
    if (!card || card->Lv >= card->MaxLv) return false;
    const EZyRareType rare = card->GetRareType();
    const int32_t gap = ExpAt(LvOf(rare, card->Exp) + 1, rare) - card->Exp;
    const int32_t buff = DB::IsValid() && DB::Buff() ? DB::Buff()->GetRewardBuff(EBuffProject::eBP_CardExp, card->ID, 0) : 100;
    std::vector<ExpItemOffer> offers;
    const ItemQueryTable* table = QueryDB::Item();
    for (int32_t id : ExpItemIDs()) {
        const ZyItemQueryRow* row = table ? table->GetDataByID(id) : nullptr;
        auto held = DB::IsValid() && DB::Item() ? DB::Item()->GetItem(id) : nullptr;
        offers.push_back({id, held && row ? held->Amount : 0, row ? row->m_Value1 : 0});
    }
    return PlanLevelUp(gap, buff, offers, items);
}

int64_t CardDetailUI::PendingExp() const {
    std::vector<const LevelUpExpItem*> cells;
    for (const auto& c : m_ExpItems)
        if (c->m_ItemData) cells.push_back(c.get());
    return LevelUpExpItem::PendingExp(cells);
}

// Asked before an item is added, so the last one may pass the cap: with a cap at 1000 and 990
// reached, an item of 50 is still accepted, and the next is refused at 1040.
bool CardDetailUI::CheckExpCanUse() const {
    const ::CardData* card = cardData;
    if (!card) return false;
    return card->Exp + PendingExp() < ExpAt(card->MaxLv, card->GetRareType());
}

// Works out the display from its arguments and the level table, without touching the screen. With
// exp 150, 50 pending and levels starting at 100 and 300, it yields "100/200" and a bar of 0.5.
CardDetailUI::Preview CardDetailUI::ComputePreview(const CardData& card, int64_t pending) {
    Preview p;
    const EZyRareType rare = card.GetRareType();
    int64_t a = card.Exp + pending;
    p.level = LvOf(rare, static_cast<int32_t>(std::min<int64_t>(a, INT32_MAX)));
    const int32_t rawLevel = p.level;
    if (rawLevel > card.MaxLv) {
        a = ExpAt(card.MaxLv, rare);
        p.level = card.MaxLv;
    }
    // shown, need and bar keep their defaults here; the caller must test max first.
    if (p.level >= card.MaxLv) {
        p.max = true;
        return p;
    }
    const int32_t b = ExpAt(p.level, rare), c = ExpAt(p.level + 1, rare);
    p.shown = static_cast<int32_t>(a - b);
    p.need = c - b;
    p.bar = c > b ? static_cast<float>(a - b) / static_cast<float>(c - b) : 0;
    // Shifts the fill texture by the share of the bar the card already owned: 50 of 100 gives 0.5
    // - 0.5 = 0. If the pending exp reaches a new level, none of that bar was owned and the shift
    // stays 0.5.
    p.uvX = (b >= a || card.Exp < b) ? 0.5f : 0.5f - static_cast<float>(card.Exp - b) / static_cast<float>(a - b);
    return p;
}

void CardDetailUI::UpdateExpPreview() {
    ZY_HOTFIX("CardDetailUI.UpdateExpPreview");
    const ::CardData* card = cardData;
    if (!card) return;
    // The raw level (before the cap) decides the level effect.
    const int32_t raw = LvOf(card->GetRareType(), static_cast<int32_t>(std::min<int64_t>(card->Exp + PendingExp(), INT32_MAX)));
    // Plays only on a rise between two previews, such as from 4 to 5, not on the first one.
    if (LastLv != 0 && raw > LastLv) Replay(m_E0016.get());
    LastLv = raw;
    const Preview p = ComputePreview(*card, PendingExp());
    if (p.max) {
        SetLevelTexts(p.level, "Max", 0);
    } else {
        if (engine::RawImage* fill = m_ExpFill.get()) fill->SetUvRect(engine::Rect(p.uvX, 0, 1, 1));
        SetLevelTexts(p.level, Joined(p.shown, p.need), p.bar);
    }
    if (engine::UIText* t = m_LvText.get()) t->SetColor(kBlue);
    if (engine::UIText* t = m_ExpText.get()) t->SetColor(kBlue);
}

// Uses the planned items at once, without asking; the numbers change when the refresh arrives. If
// the items cannot close the gap, a message box offers the way to the item mall.
void CardDetailUI::LevelUp() {
    ZY_HOTFIX("CardDetailUI.LevelUp");
    const ::CardData* card = cardData;
    if (!card) return;
    if (card->Lv >= card->MaxLv) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, UIText(ETextIndex::eTI_3035_ReachMaxLevel));
        return;
    }
    ItemCountMap items;
    if (TryCardLevelUp(items)) {
        Replay(m_E0016.get());
        SendData::UseExpItem(card->ID, items);
        return;
    }
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_3034_NotEnoughToItemmall, MessageBoxAction([](const std::any&) {
        UIManager::LoadUI<ItemmallUI>(EUI::ui_itemmall, false, [](ItemmallUI* ui) {
            ui->m_Page = ItemmallUI::EItemmallUIPageType::EIP_Love;
            UIManager::SetUI(ui);
        });
    }));
}

// Counts the exp up over several frames from the last settled state. It keeps the card it began
// with and stops when another is shown. At 0.05 s a frame, speed 1 and a gain of 600, each frame
// adds 30, so it takes 20 frames.
engine::Routine CardDetailUI::AniAddExp() {
    ::CardData* card = cardData;
    if (!card) co_return;
    const EZyRareType rare = card->GetRareType();
    int32_t lv = m_OriLv;
    int32_t need = ExpAt(lv + 1, rare) - ExpAt(lv, rare);
    float shown = static_cast<float>(m_OriExp - ExpAt(lv, rare));
    int64_t done = 0;
    while (cardData == card && done < m_TotalDiffExp) {
        // At least 1 a frame, so a gain below the frame rate still ends.
        const int32_t step = std::max(1, static_cast<int32_t>(engine::Time::deltaTime() * m_AniSpeed * static_cast<float>(m_TotalDiffExp)));
        done += step;
        shown += static_cast<float>(step);
        // Carries the rest into the next level: 150 of 200 plus a step of 60 makes 210, so the
        // level rises and 10 remain.
        if (shown >= static_cast<float>(need)) {
            ++lv;
            if (auto attrs = card->CalculateAttr(lv, card->Star, card->IsEvolve, &card->SublimateData)) {
                std::array<int32_t, 4> v{};
                for (int32_t k = 1; k <= 4; ++k)
                    if (const int32_t* x = attrs->Find(static_cast<EBaseAttrDataType>(k))) v[static_cast<size_t>(k - 1)] = *x;
                SetAttrInfo(v);
            }
            if (lv >= card->MaxLv) {
                LevelMax();
                break;
            }
            shown -= static_cast<float>(need);
            need = ExpAt(lv + 1, rare) - ExpAt(lv, rare);
        }
        SetLevelTexts(lv, engine::Format("{0}/{1}", static_cast<int64_t>(shown), need), need > 0 ? shown / static_cast<float>(need) : 0);
        co_await engine::NextFrame();
    }
    // Takes the real values instead of the animated ones, so the next gain is measured from the
    // true exp. After a change of card these are the new card's.
    if (cardData) {
        m_OriLv = cardData->Lv;
        m_OriExp = cardData->Exp;
    }
}

// Returning to the screen redraws it without animation. A card refresh repeats the steps of
// SetData but passes true to SetLevelUp, so that gained exp is animated.
void CardDetailUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("CardDetailUI.Refresh", code);
    if (code == ERefresh::eER_BackRefresh) {
        SetData();
    } else if (code == ERefresh::eER_CardRefresh && cardData) {
        SetBaseInfo();
        SetLevelUp(true);
        SetStarUp();
        SetEvolve();
        CheckWindowLvUp();
    }
}
