/*
 * Runs a window with two pages, chosen by m_PageType: 0 shows an expert with its level-up button,
 * any other value shows a character with the two route scores and the three items that raise them.
 * The page type and the expert or character data must be in place before Init, because Init draws
 * straight from them through SetData. Level-ups and item uses go out as requests through SendData,
 * and the new numbers are drawn when Refresh is called with the matching code. While an item is
 * held down, its uses are only counted in m_WayItemAmount and previewed; the release turns the
 * count into a single request.
 */
#include "client/ui/social/WindowFans.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/CharStateQueryTable.h"
#include "client/tables/ExpertQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/social/GiftUI.h"
#include "client/ui/social/SocialServices.h"
#include "client/ui/widgets/components/TagItem.h"
#include "client/ui/widgets/gestures/PressGestures.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace {

// A child missing from the layout gives a null button, which is skipped, so the rest of the window
// still binds.
void Bind(engine::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}

void Toast(const std::string& text) { MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, text); }

// A missing table or row yields an empty string, so the label is blanked instead of keeping the
// text of the previous expert.
std::string TextOf(int32_t id) {
    const TextQueryTable* t = QueryDB::Text();
    const TextQueryRow* row = t ? t->GetDataByID(id) : nullptr;
    return row ? row->m_txt : std::string();
}

// Gold price of the step up from this level, read from the row of the current level, not the next;
// 0 when there is no row.
int32_t ExpertGold(int32_t lv) {
    const LevelQueryTable* t = QueryDB::Level();
    const ZyLevelQueryRow* row = t ? t->GetDataByID(lv) : nullptr;
    return row ? row->m_ExpertGold : 0;
}

constexpr const char* kItemPaths[3] = {"window/man/way/items/item01", "window/man/way/items/item02", "window/man/way/items/item03"};

}  // namespace

namespace FanView {

// Reuses the tags of earlier calls and clones the template only when the row needs more than
// exist, so the pool grows but never shrinks. Without a template the existing tags are still
// filled and the surplus entries are dropped.
void DrawTags(std::vector<std::unique_ptr<TagItem>>& tags, engine::GameObject* templateTag, const ZyExpertQueryRow& row) {
    // Each pair fills one half and leaves the other 0. Two abilities a, b and one personality p
    // become (a,0), (b,0), (0,p), so abilities come first.
    std::vector<std::pair<int32_t, int32_t>> slots;  // ability, personality
    for (EZyAbilityType a : row.GetAbilitys()) slots.emplace_back(static_cast<int32_t>(a), 0);
    for (EZyPersonalityType p : row.GetPersonalitys()) slots.emplace_back(0, static_cast<int32_t>(p));
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i >= tags.size()) {
            engine::GameObject* go = templateTag ? Util::NewElement(templateTag) : nullptr;
            if (!go) break;
            tags.push_back(std::make_unique<TagItem>(go));
        }
        tags[i]->abilityType = slots[i].first;
        tags[i]->personalityType = slots[i].second;
        tags[i]->SetData();
    }
    // Tags left over from an expert with more entries are reset to 0,0. With four tags in the pool
    // and three slots, the fourth is cleared here; without this it would keep the previous
    // expert's value.
    for (size_t i = slots.size(); i < tags.size(); ++i) {
        tags[i]->abilityType = 0;
        tags[i]->personalityType = 0;
        tags[i]->SetData();
    }
    if (templateTag) templateTag->SetActive(false);
}

// Card and card-clip items take the frame of the card that m_Value1 points to, not of their own
// quality; if that card has no row the frame is hidden. Other items use m_Quality.
void DrawItemFrame(ILoadAdapter* loader, engine::Image* frame, const ZyItemQueryRow& row) {
    if (!frame) return;
    if (row.m_Type == EZyItemType::eIT_CardClip || row.m_Type == EZyItemType::eIT_Card) {
        const CardQueryTable* cards = QueryDB::Card();
        const ZyCardQueryRow* card = cards ? cards->GetDataByID(row.m_Value1) : nullptr;
        frame->gameObject()->SetActive(card != nullptr);
        if (card) ShopCommon::LoadIcon(loader, frame, Util::GetRarityFrameImg(card->m_RareType));
        return;
    }
    // Switched on again because an earlier draw of the same image may have hidden it for a card
    // without a row.
    frame->gameObject()->SetActive(true);
    ShopCommon::LoadIcon(loader, frame, Util::GetRarityFrameImg(row.m_Quality));
}

}  // namespace FanView

void WindowFans::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Bg = UIElement::Get<engine::Image>(root, "window/bg");
    m_FanPart = UIElement::Find(root, "window/fan");
    m_FanAvatar = UIElement::Get<engine::Image>(root, "window/fan/avatar");
    m_FanName = UIElement::Get<engine::UIText>(root, "window/fan/txt_name");
    m_FanLv = UIElement::Get<engine::UIText>(root, "window/fan/txt_lv");
    m_FanInfo = UIElement::Get<engine::UIText>(root, "window/fan/txt_info");
    m_FanDesc = UIElement::Get<engine::UIText>(root, "window/fan/txt_desc");
    m_FanAttr = UIElement::Get<engine::Image>(root, "window/fan/attr");
    m_FanValue = UIElement::Get<engine::UIText>(root, "window/fan/txt_value");
    m_FanCost = UIElement::Get<engine::UIText>(root, "window/fan/btn_lvup/txt_cost");
    m_FanTop = UIElement::Get<engine::Image>(root, "window/fan/top");
    m_TagTemplate = UIElement::Find(root, "window/fan/tags/tag00");
    m_ManPart = UIElement::Find(root, "window/man");
    m_ManAvatar = UIElement::Get<engine::Image>(root, "window/man/avatar");
    m_ManName = UIElement::Get<engine::UIText>(root, "window/man/txt_name");
    m_ManJob = UIElement::Get<engine::UIText>(root, "window/man/txt_job");
    m_IntroLabel = UIElement::Find(root, "window/man/txt_info");
    m_ManContent = UIElement::Get<engine::UIText>(root, "window/man/txt_content");
    m_ChangeCost = UIElement::Get<engine::UIText>(root, "window/man/txt_cost");
    m_ManTop = UIElement::Get<engine::Image>(root, "window/man/top");
    m_FavorFill = UIElement::Get<engine::Image>(root, "window/man/favor/heart/fill");
    m_FavorExp = UIElement::Get<engine::UIText>(root, "window/man/favor/txt_exp");
    m_FavorLv = UIElement::Get<engine::UIText>(root, "window/man/favor/heart/txt_lv");
    m_WayBlock = UIElement::Find(root, "window/man/way");
    for (int32_t n = 0; n < 2; ++n) {
        m_WaySlider[n] = UIElement::Get<engine::Slider>(root, engine::Format("window/man/way/way{0}/slider", n + 1));
        m_WayValue[n] = UIElement::Get<engine::UIText>(root, engine::Format("window/man/way/way{0}/txt_value", n + 1));
    }
    m_BtnChange = UIElement::Get<engine::Button>(root, "window/man/btn_change");
    m_BtnStoryRoad = UIElement::Get<engine::Button>(root, "window/man/btn_storyroad");
    m_BtnGift = UIElement::Get<engine::Button>(root, "window/man/btn_gift");
    // The callbacks capture this reference by value and test it before use, since a click or a
    // message box answer may arrive when the window is already gone.
    engine::Ref<WindowFans> self(this);
    Bind(UIElement::Get<engine::Button>(root, "window/fan/btn_lvup"), [self] { if (self) self->LvUpExpert(); });
    Bind(m_BtnChange.get(), [self] { if (self) self->ChangeChar(); });
    Bind(m_BtnStoryRoad.get(), [self] { if (self) self->OpenStoryRoad(); });
    Bind(m_BtnGift.get(), [self] { if (self) self->OpenGiftUI(); });
    Bind(UIElement::Get<engine::Button>(root, "window/btn_close"), [self] { if (self) self->CloseBtnClick(); });
    // SetWayItemPointerEvent: a tap, the repeated calls of a press and its release per item.
    for (int32_t k = 0; k < 3; ++k) {
        m_WayIcon[k] = UIElement::Get<engine::Image>(root, std::string(kItemPaths[k]) + "/icon");
        m_WayFrame[k] = UIElement::Get<engine::Image>(root, std::string(kItemPaths[k]) + "/frame");
        m_WayCount[k] = UIElement::Get<engine::UIText>(root, std::string(kItemPaths[k]) + "/txt_num");
        if (auto* lp = UIElement::Get<LongPress>(root, kItemPaths[k])) {
            m_Presses.push_back(lp->AddClick([self, k](const engine::PointerEventData&) { if (self) self->OnWayItemClick(k); }));
            m_Presses.push_back(lp->AddLongPress([self, k](const engine::PointerEventData&) { if (self) self->OnWayItemLongPress(k); }));
            m_Presses.push_back(lp->AddLongPressEnd([self, k](const engine::PointerEventData&) { if (self) self->OnWayItemLongPressEnd(k); }));
        }
    }
    UIElement::Show(m_FanPart, true);
    UIElement::Show(m_ManPart, false);
    UIElement::Show(m_BtnStoryRoad, true);
    UIElement::Show(m_BtnGift, false);  // nothing shows it again
}

void WindowFans::Init() {
    ZY_HOTFIX("WindowFans.Init");
    // The order sets the meaning of the index k used throughout: item 0 raises way 1, item 1
    // raises way 2 and item 2 raises both. The parameter numbers do not ascend, so sorting them
    // would swap the first two items.
    const EParamIndex params[3] = {EParamIndex::e104_Way1Item, EParamIndex::e103_Way2Item, EParamIndex::e109_Way3Item};
    const ParameterQueryTable* p = QueryDB::Param();
    const ItemQueryTable* items = QueryDB::Item();
    for (int32_t k = 0; k < 3; ++k) {
        int32_t id = 0;
        // An unreadable parameter becomes id 0, which means no item. Held then returns 0, so
        // neither a tap nor a long press can lead to a request for that slot.
        if (!p || !p->GetIntValue(params[k], id)) id = 0;
        m_WayItemID[k] = id;
        m_WayItemQueryRow[k] = id != 0 && items ? items->GetDataByID(id) : nullptr;
    }
    SetData();
    if (m_StateData) RemoveMainCharacterRedPoint();
}

void WindowFans::RemoveMainCharacterRedPoint() {
    if (m_StateData) SendData::RemoveRedPoint(ERedPointType::eRPT_MainCharacter, m_StateData->m_CharType);
}

// n counts from 1, while item indexes count from 0, hence the calls with k + 1. Any n other than 1
// reads way 2, and without a store the score is 0.
int32_t WindowFans::Way(int32_t n) const {
    CharDB* db = DB::IsValid() ? DB::Char() : nullptr;
    return db ? db->GetRoadBytType(n == 1 ? ZyType::EEndWayType::EEW_Way1 : ZyType::EEndWayType::EEW_Way2) : 0;
}

// Amount in the store, not reduced by pending uses; callers subtract or compare m_WayItemAmount
// themselves.
int32_t WindowFans::Held(int32_t k) const {
    if (m_WayItemID[k] == 0 || !DB::IsValid() || !DB::Item()) return 0;
    ItemDB::ItemPtr item = DB::Item()->GetItem(m_WayItemID[k]);
    return item ? item->Amount : 0;
}

void WindowFans::DrawWays(int32_t way1, int32_t way2) {
    // Scores are capped at the limit for display only, so a preview that overshoots shows a full
    // bar. With a limit of 200, a score of 50 gives 0.25 and a score of 230 gives 1.
    const int32_t ways[2] = {std::min(way1, kWayLimit), std::min(way2, kWayLimit)};
    for (int32_t n = 0; n < 2; ++n) {
        // The cast comes before the division; in integers each score below the limit would give 0.
        // Setting the value without notifying keeps the redraw from firing the slider's change
        // event.
        if (engine::Slider* s = m_WaySlider[n].get()) s->SetValueWithoutNotify(static_cast<float>(ways[n]) / kWayLimit);
        ShopCommon::SetText(m_WayValue[n].get(), std::to_string(ways[n]));
    }
}

// Full redraw of the current page, used by Init and by the refresh codes for player data and way
// scores. Each page hides the other before checking its data, so missing data leaves the right
// page visible but not filled.
void WindowFans::SetData() {
    ZY_HOTFIX("WindowFans.SetData", m_PageType);
    if (m_PageType == 0) {
        UIElement::Show(m_FanPart, true);
        UIElement::Show(m_ManPart, false);
        if (!m_ExpertData || !m_ExpertData->data) return;
        const ZyExpertQueryRow& row = *m_ExpertData->data;
        ShopCommon::LoadIcon(IALoader, m_FanAvatar.get(), row.m_Icon);
        ShopCommon::SetText(m_FanName.get(), row.m_Name);
        ShopCommon::SetText(m_FanInfo.get(), TextOf(row.m_CharacterInfo));
        ShopCommon::SetText(m_FanDesc.get(), TextOf(row.m_CharacterInfo1));
        ShopCommon::LoadIcon(IALoader, m_FanAttr.get(), Util::GetBaseAttrDataTypeSmallIcon(row.m_MainType));
        ShopCommon::LoadIcon(IALoader, m_FanTop.get(), row.m_BGIcon);
        UpdateExpertData();
        return;
    }
    // A full redraw drops the pending uses of the first two items, so a release directly after it
    // finds a count of 0 and sends nothing.
    m_WayItemAmount[0] = 0;
    m_WayItemAmount[1] = 0;  // item 3 keeps its pending count
    UIElement::Show(m_ManPart, true);
    UIElement::Show(m_FanPart, false);
    if (!m_StateData) return;
    const CharStateQueryRow& st = *m_StateData;
    ShopCommon::LoadIcon(IALoader, m_Bg.get(), st.m_BackGround);
    ShopCommon::LoadIcon(IALoader, m_ManAvatar.get(), st.m_Avatar);
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* name = chars ? chars->GetDataByID(st.m_NameID) : nullptr;
    ShopCommon::SetText(m_ManName.get(), name ? name->m_Name : std::string());
    ShopCommon::SetText(m_ManJob.get(), st.m_Job);
    UIElement::Show(m_IntroLabel, false);
    ShopCommon::SetText(m_ManContent.get(), st.m_Content);
    ShopCommon::SetText(m_ChangeCost.get(), "");
    ShopCommon::LoadIcon(IALoader, m_ManTop.get(), st.m_Photo);
    if (CharDB* db = DB::IsValid() ? DB::Char() : nullptr) {
        if (m_FavorFill) m_FavorFill->SetFillAmount(db->GetRelationExpPerByTypeID(ECharType::ECT_Man, st.m_CharType));
        ShopCommon::SetText(m_FavorExp.get(), db->GetRelationExpByTypeID(ECharType::ECT_Man, st.m_CharType));
        ShopCommon::SetText(m_FavorLv.get(), std::to_string(db->GetRelationLvByTypeID(ECharType::ECT_Man, st.m_CharType)));
    }
    const int32_t route = DB::IsValid() && DB::Stage() ? DB::Stage()->WayType() : 0;
    // Scores, items and the buttons for changing character and story road belong to the character
    // of the current route. For others they are hidden and the drawing stops below. Without a
    // stage store the route counts as 0.
    const bool onRoute = st.m_CharType == route;
    UIElement::Show(m_WayBlock, onRoute);
    UIElement::Show(m_BtnChange, onRoute);
    UIElement::Show(m_BtnStoryRoad, onRoute);
    if (!onRoute) return;
    DrawWays(Way(1), Way(2));
    for (int32_t k = 0; k < 3; ++k) {
        ShopCommon::SetText(m_WayCount[k].get(), std::to_string(Held(k)));
        const ZyItemQueryRow* row = m_WayItemQueryRow[k];
        if (!row) continue;  // the template's icon and frame stay
        ShopCommon::LoadIcon(IALoader, m_WayIcon[k].get(), row->m_Icon);
        FanView::DrawItemFrame(IALoader, m_WayFrame[k].get(), *row);
    }
}

// Redraws just what a level-up changes: cost, level, value and tags. m_ExpertData is a copy, so it
// is first replaced by the store's current entry for the same ID; if the store has none, the old
// copy is drawn.
void WindowFans::UpdateExpertData() {
    ZY_HOTFIX("WindowFans.UpdateExpertData");
    if (!m_ExpertData) return;
    if (DB::IsValid() && DB::Card())
        if (const ExpertData* fresh = DB::Card()->GetExpertdByID(m_ExpertData->ID)) m_ExpertData = *fresh;
    ShopCommon::SetText(m_FanCost.get(), std::to_string(ExpertGold(m_ExpertData->Lv)));
    ShopCommon::SetText(m_FanLv.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), m_ExpertData->Lv));
    ShopCommon::SetText(m_FanValue.get(), std::to_string(m_ExpertData->Value));
    if (m_ExpertData->data) FanView::DrawTags(m_TagItems, m_TagTemplate.get(), *m_ExpertData->data);
}

void WindowFans::LvUpExpert() {
    ZY_HOTFIX("WindowFans.LvUpExpert");
    if (!m_ExpertData) return;
    // The cap falls back to 50 when the table or the parameter cannot be read. An expert at
    // exactly the cap is refused, so with 50 the last request goes out at level 49.
    int32_t cap = 50;
    if (const ParameterQueryTable* p = QueryDB::Param())
        if (!p->GetIntValue(EParamIndex::e14_FansMaxLv, cap)) cap = 50;
    if (m_ExpertData->Lv >= cap) {
        Toast(Util::GetTextIndex(ETextIndex::eTI_7114_FansMaxLv));
        return;
    }
    CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    // Too little gold and a missing player both end in the pay guide. The level is not raised
    // here; the label changes when the expert refresh code reaches UpdateExpertData.
    if (player && player->CheckCurrency(ECurrencyType::eCI_Gold, ExpertGold(m_ExpertData->Lv)))
        SendData::ExpertLvUp(m_ExpertData->ID);
    else
        Util::PayGuide(EPayGuide::ePG_Gold, 0);
}

// Asks whether one more use fits on top of those already pending. With 3 held, 2 pending passes (3
// >= 3) and 3 pending fails (3 >= 4). The 64-bit sum keeps the + 1 from overflowing.
bool WindowFans::CheckWayItemCanUse(int32_t k) const { return int64_t{Held(k)} >= int64_t{m_WayItemAmount[k]} + 1; }

void WindowFans::UseWayItem(int32_t k, int32_t amount) { SendData::UseWayItem(m_WayItemID[k], amount); }

// A tap uses one item at once, without the pending count. It compares the present score with the
// limit, not the score after the item's points, so a way just below the limit still accepts an
// item.
void WindowFans::OnWayItemClick(int32_t k) {
    ZY_HOTFIX("WindowFans.OnWayItemClick", k);
    if (k < 0 || k > 2) return;
    const bool usable = CheckWayItemCanUse(k);
    if (!usable) {
        if (const ZyItemQueryRow* row = m_WayItemQueryRow[k])
            Toast(engine::Format(Util::GetTextIndex(ETextIndex::eTI_2011_HasNoItem), row->m_Name));
        return;
    }
    const std::string atMax = engine::Format(Util::GetTextIndex(ETextIndex::eTI_2012_ActorWayScoreIsMax), kWayLimit);
    if (k < 2) {
        if (Way(k + 1) < kWayLimit)
            UseWayItem(k, 1);
        else
            Toast(atMax);
        return;
    }
    // The third item raises both ways, so it has three cases: both below the limit sends at once,
    // one below asks first because half the effect would be lost, and none below only shows the
    // message.
    const bool below1 = Way(1) < kWayLimit, below2 = Way(2) < kWayLimit;
    if (below1 && below2) {
        UseWayItem(2, 1);
    } else if (below1 || below2) {
        engine::Ref<WindowFans> self(this);
        Util::CheckMessageBox(ETextIndex::eTI_0_None, ETextIndex::eTI_2014_CheckIfStillUseItem,
                              MessageBoxAction([self](const std::any&) { if (self) self->UseWayItem(2, 1); }));
    } else {
        Toast(atMax);
    }
}

// Called repeatedly while the press lasts; each call adds at most one pending use and sends
// nothing. It stops silently when the items run out or the limit is reached.
void WindowFans::OnWayItemLongPress(int32_t k) {
    ZY_HOTFIX("WindowFans.OnWayItemLongPress", k);
    if (k < 0 || k > 2 || !m_WayItemQueryRow[k] || !CheckWayItemCanUse(k)) return;
    // 64 bits: a large pending count times the points cannot wrap.
    const int64_t gain = int64_t{m_WayItemAmount[k]} * m_WayItemQueryRow[k]->m_Value2;
    // The gain covers the uses counted so far, not the one about to be added, so the last one may
    // pass the limit. With a limit of 100, a score of 50 and 30 points per item, the checks see
    // 50, 80 and 110, and two uses are counted. For the third item, room in one way is enough.
    const bool room = k < 2 ? Way(k + 1) + gain < kWayLimit : Way(1) + gain < kWayLimit || Way(2) + gain < kWayLimit;
    if (!room) return;
    ++m_WayItemAmount[k];
    UpdatePreview();
}

// Sends the whole pending count as one request, clears it and redraws the preview from the store's
// values. A count of 0, as after a press that found no room, sends nothing.
void WindowFans::OnWayItemLongPressEnd(int32_t k) {
    ZY_HOTFIX("WindowFans.OnWayItemLongPressEnd", k);
    if (k < 0 || k > 2) return;
    const int32_t p = m_WayItemAmount[k];
    if (p <= 0) return;
    if (k < 2) {
        UseWayItem(k, p);
        m_WayItemAmount[k] = 0;
        UpdatePreview();
        return;
    }
    const int64_t gain = int64_t{p} * (m_WayItemQueryRow[2] ? m_WayItemQueryRow[2]->m_Value2 : 0);
    // Asks only if points would be lost in either way; landing exactly on the limit does not ask.
    // With a limit of 100, ways at 90 and 40 and a gain of 20, way 1 would reach 110 and the
    // question appears; from 80 it would not.
    if (Way(1) + gain > kWayLimit || Way(2) + gain > kWayLimit) {
        engine::Ref<WindowFans> self(this);
        Util::CheckMessageBox(ETextIndex::eTI_0_None, ETextIndex::eTI_2014_CheckIfStillUseItem,
                              MessageBoxAction([self, p](const std::any&) {
                                  // The count p was captured at release, so the answer sends that
                                  // amount even if the pending count has changed since. Both
                                  // answers clear the count and redraw; until then it stays
                                  // pending.
                                  if (!self) return;
                                  self->UseWayItem(2, p);
                                  self->m_WayItemAmount[2] = 0;
                                  self->UpdatePreview();
                              }),
                              MessageBoxAction([self](const std::any&) {
                                  if (!self) return;
                                  self->m_WayItemAmount[2] = 0;
                                  self->UpdatePreview();
                              }));
        return;
    }
    UseWayItem(2, p);
    m_WayItemAmount[2] = 0;
    UpdatePreview();
}

// Draws the state as if the pending uses were already spent, without touching the store. It must
// run after each change of a pending count, or the bars and item numbers go stale.
void WindowFans::UpdatePreview() {
    auto gain = [this](int32_t k) -> int64_t {
        return m_WayItemQueryRow[k] ? int64_t{m_WayItemQueryRow[k]->m_Value2} * m_WayItemAmount[k] : 0;
    };
    // The third item's gain goes into both sums. With 10 points for items 1 and 2, 5 for item 3
    // and pending counts 2, 0 and 1, way 1 rises by 25 and way 2 by 5.
    const int64_t way1 = Way(1) + gain(0) + gain(2);
    const int64_t way2 = Way(2) + gain(1) + gain(2);
    for (int32_t k = 0; k < 3; ++k)
        if (m_WayItemQueryRow[k]) ShopCommon::SetText(m_WayCount[k].get(), std::to_string(Held(k) - m_WayItemAmount[k]));
    // The cap is applied in 64 bits before the narrowing cast, so a large sum cannot wrap into a
    // negative score.
    DrawWays(static_cast<int32_t>(std::min<int64_t>(way1, kWayLimit)), static_cast<int32_t>(std::min<int64_t>(way2, kWayLimit)));
}

void WindowFans::ChangeChar() {
    ZY_HOTFIX("WindowFans.ChangeChar");
    // The route choice stays open over this window; code 26 then closes this one.
    UIManager::LoadWindowUI<WindowUI>(UIName::EUI::window_selectchar, [](WindowUI* w) {
        SocialScreenService::SetSelectCharType.Call(w, 1);
        w->Init();
    });
}

void WindowFans::OpenStoryRoad() {
    ZY_HOTFIX("WindowFans.OpenStoryRoad");
    if (!m_StateData) return;
    // Copied out because this window closes below; the load callback then needs only the number
    // and not the window.
    const int32_t actor = m_StateData->m_CharType;
    UIManager::LoadUI<ZyUI::UI>(UIName::EUI::ui_storyroad, false, [actor](ZyUI::UI* ui) {
        if (!ui) return;
        SocialScreenService::SetStoryRoadChar.Call(ui, actor);
        UIManager::SetUI(ui);
    });
    CloseBtnClick();
}

void WindowFans::OpenGiftUI() {
    ZY_HOTFIX("WindowFans.OpenGiftUI");
    if (!m_StateData) return;
    const int32_t actor = m_StateData->m_CharType;
    UIManager::LoadUI<GiftUI>(UIName::EUI::ui_gift, false, [actor](GiftUI* ui) {
        if (!ui) return;
        // The character is set before SetUI, so the gift screen already has it when it is put in
        // place.
        ui->m_NowSelectChar = actor;
        UIManager::SetUI(ui);
    });
    CloseBtnClick();
}

// Player data and way scores redraw everything, which also drops pending uses of the first two
// items. The expert code matters only on the expert page, where the lighter update is enough.
void WindowFans::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("WindowFans.Refresh", code);
    switch (code) {
        case ERefresh::eER_PlayerDataUpdate:
        case ERefresh::eER_WayScore: SetData(); break;
        case ERefresh::eER_Expert:
            if (m_PageType == 0) UpdateExpertData();
            break;
        // Reached after the main character was changed; ChangeChar leaves this window open, so it
        // is closed here.
        case ERefresh::eER_FansMainActor: DestroyWindow(); break;
        default: break;
    }
}
