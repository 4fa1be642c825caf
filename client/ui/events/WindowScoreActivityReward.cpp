/*
 * Groups a score event's reward rows by threshold and draws one group at a time, with the player's
 * progress and the state of the claim button. Init builds the pages from the table, so m_Data and
 * m_ScoreTargetType have to be set before it runs; later redraws go through SetData, which reads
 * the player's records afresh for the page at m_Index. Paging moves m_Index and redraws, while a
 * claim only sends requests, and its effect shows at the next redraw. The pages hold row pointers
 * taken from the table, not copies, so the table's rows have to outlive them.
 */
#include "client/ui/events/WindowScoreActivityReward.h"

#include <algorithm>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/ActivityDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/ui/events/ActivityProgress.h"
#include "client/ui/events/EventCommon.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/widgets/gestures/SlideActionDetect.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace ScoreRewardRules {

// Gathers rows of equal m_Value1 into a page, wherever they stand in the input, then orders the
// pages. Reward rows with thresholds 300, 100, 300 first give {300, 300} and {100}, and after the
// sort {100} and {300, 300}. Rows inside a page keep their input order.
std::vector<std::vector<const ScoreActivityQueryRow*>> Pages(const std::vector<const ScoreActivityQueryRow*>& rows) {
    std::vector<std::vector<const ScoreActivityQueryRow*>> pages;
    for (const ScoreActivityQueryRow* row : rows) {
        // Rows with another condition must not become pages, as their m_Value1 would then be shown
        // as a reward threshold.
        if (row->m_Condition != EScoreConditionType::eSCT_FullGoal && row->m_Condition != EScoreConditionType::eSCT_Score) continue;
        auto page = std::find_if(pages.begin(), pages.end(), [row](const auto& p) { return p.front()->m_Value1 == row->m_Value1; });
        if (page != pages.end())
            page->push_back(row);
        else
            pages.push_back({row});
    }
    std::stable_sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a.front()->m_Value1 < b.front()->m_Value1; });
    return pages;
}

// Folds the records of a page's rows into one state. taken starts true and is cleared by a record
// that is not both claimable and claimed: with one record claimed and one still open, the result
// is claimable and not taken, which enables the button. Rows without a record are skipped, so a
// page with no records, or a missing DB, gives taken without claimable; callers have to test both.
Claim PageClaim(int32_t eventID, const std::vector<const ScoreActivityQueryRow*>& page) {
    Claim c;
    c.taken = true;
    if (!DB::IsValid()) return c;
    for (const ScoreActivityQueryRow* row : page) {
        const ActivityData* record = DB::Activity()->GetActivityData(eventID, row->m_ID);
        if (!record) continue;
        if (record->m_CanGet) c.claimable = true;
        if (!(record->m_CanGet && record->m_Get)) c.taken = false;
    }
    return c;
}

}  // namespace ScoreRewardRules

WindowScoreActivityRewardItem::WindowScoreActivityRewardItem(engine::GameObject* item, ILoadAdapter* loader)
    : m_Item(item), IALoader(loader) {
    m_Picture.Find(item, "icon", "mask", "rarity", "frame");
    m_Name = UIElement::Get<engine::UIText>(item, "name");
    m_Num = UIElement::Get<engine::UIText>(item, "num");
}

// A null item hides the cell; the window uses this to put away cells a shorter page does not need.
void WindowScoreActivityRewardItem::SetData(const ZyItemQueryRow* item, int32_t amount) {
    if (!item) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    if (!m_Picture.Fill(IALoader, *item)) return;
    EventCommon::SetText(m_Name.get(), item->m_Name);
    EventCommon::SetText(m_Num.get(), engine::Format("{0}", amount));
}

void WindowScoreActivityReward::GetChilds() {
    engine::GameObject* root = gameObject();
    m_TipTxt = UIElement::Get<engine::UIText>(root, "window/tip");
    m_CardPanel = UIElement::Find(root, "window/card");
    m_CardName = UIElement::Get<engine::UIText>(root, "window/card/name");
    m_CardImg1 = UIElement::Get<engine::Image>(root, "window/card/before/img");
    m_CardRarity1 = UIElement::Get<engine::Image>(root, "window/card/before/rarity");
    m_CardImg2 = UIElement::Get<engine::Image>(root, "window/card/after/img");
    m_CardRarity2 = UIElement::Get<engine::Image>(root, "window/card/after/rarity");
    m_ItemPanel = UIElement::Find(root, "window/items");
    m_WindowScoreActivityRewardItem = UIElement::Find(root, "window/items/item00");
    // Serves only as the pattern that SetData clones, so it stays hidden; each clone is shown once
    // its own SetData gets an item.
    UIElement::Show(m_WindowScoreActivityRewardItem, false);
    m_ShortTxt = UIElement::Get<engine::UIText>(root, "window/short");
    m_Slider = UIElement::Get<engine::Slider>(root, "window/progress");
    m_ScoreTxt = UIElement::Get<engine::UIText>(root, "window/progress/txt");
    m_GetBtn = UIElement::Get<engine::Button>(root, "window/get_btn");
    m_BtnTxt = UIElement::Get<engine::UIText>(root, "window/get_btn/text");
    m_PrevBtn = UIElement::Get<engine::Button>(root, "window/prev_btn");
    m_NextBtn = UIElement::Get<engine::Button>(root, "window/next_btn");
    m_SlideActionDetect = UIElement::Get<SlideActionDetect>(root, "window");
    if (SlideActionDetect* swipe = m_SlideActionDetect.get()) {
        // The detector's present handlers are copied first and called before the page turns;
        // assigning without the copy would drop whatever was already attached to the swipe.
        auto left = swipe->m_EventSlideLeftEnd, right = swipe->m_EventSlideRightEnd;
        swipe->m_EventSlideLeftEnd = [left, this] { if (left) left(); NextPage(); };
        swipe->m_EventSlideRightEnd = [right, this] { if (right) right(); PrevPage(); };
    }
    if (engine::Button* b = m_GetBtn.get()) b->onClick.AddListener([this] { GetReward(); });
    if (engine::Button* b = m_PrevBtn.get()) b->onClick.AddListener([this] { PrevPage(); });
    if (engine::Button* b = m_NextBtn.get()) b->onClick.AddListener([this] { NextPage(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([this] { CloseBtnClick(); });
}

// Starts again from the lowest threshold. Without a table, event data or matching rows the page
// list stays empty, and SetData, the paging methods and GetReward then return early.
void WindowScoreActivityReward::Init() {
    m_ScoreRewardGroup.clear();
    m_Index = 0;
    const ScoreActivityQueryTable* table = QueryDB::ScoreActivity();
    const auto* rows = table && m_Data ? table->GetDataByGroupTargetType(m_Data->m_TypeValue, m_ScoreTargetType) : nullptr;
    if (rows) m_ScoreRewardGroup = ScoreRewardRules::Pages(*rows);
    SetData();
}

// The pages are not rebuilt here, so the player stays on the page being viewed.
void WindowScoreActivityReward::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_ScoreActivity) SetData();
}

void WindowScoreActivityReward::PrevPage() {
    const auto count = static_cast<int32_t>(m_ScoreRewardGroup.size());
    if (count == 0) return;
    // Adding count first keeps the left side from going negative, since -1 % 3 is -1 in C++. With
    // three pages, page 0 gives (0 + 3 - 1) % 3 = 2, the last page.
    m_Index = (m_Index + count - 1) % count;
    SetData();
}

void WindowScoreActivityReward::NextPage() {
    const auto count = static_cast<int32_t>(m_ScoreRewardGroup.size());
    if (count == 0) return;
    m_Index = (m_Index + 1) % count;
    SetData();
}

void WindowScoreActivityReward::SetData() {
    const auto count = static_cast<int32_t>(m_ScoreRewardGroup.size());
    // Past this check the page list is filled, and m_Index lies inside it because Init resets it
    // and the paging methods take the remainder by the page count.
    if (count == 0 || !m_Data || !DB::IsValid()) return;
    // On page 0 of 3 only the next button shows, on page 1 both, on page 2 only the previous one;
    // a single page shows neither.
    UIElement::Show(m_NextBtn, m_Index < count - 1 && count >= 2);
    UIElement::Show(m_PrevBtn, m_Index >= 1 && count >= 2);
    const auto& page = m_ScoreRewardGroup[static_cast<size_t>(m_Index)];
    const int32_t threshold = page.front()->m_Value1;
    const ScoreActivityQueryTable* table = QueryDB::ScoreActivity();
    // This row decides the wording of the tip and the shortfall: its reward type tells whether the
    // event counts score or an item, and for an item m_RewardValue1 is the id to look up. Without
    // the row, kind is eSRT_None and neither text is set.
    const ScoreActivityQueryRow* target = table->GetDataByGroupTargetTypeConditionProgram(
        m_Data->m_TypeValue, m_ScoreTargetType, static_cast<int32_t>(EScoreConditionProgram::eSCP_TargetStage));
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* scoreItem = target && items ? items->GetDataByID(target->m_RewardValue1) : nullptr;
    const EScoreRewardType kind = target ? target->m_RewardType : EScoreRewardType::eSRT_None;
    if (kind == EScoreRewardType::eSRT_ActivityScore)
        EventCommon::SetText(m_TipTxt.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_10853_ScoreToGetReward), threshold));
    else if (kind == EScoreRewardType::eSRT_ActivityItem && scoreItem)
        EventCommon::SetText(m_TipTxt.get(), Util::GetTextIndexFormat(ETextIndex::eTI_10855_ItemToGetReward, threshold, scoreItem->m_Name));
    // All rows of a page share the threshold, so the first row's record supplies the score for the
    // whole page; with no record the score counts as 0.
    const ActivityData* record = DB::Activity()->GetActivityData(m_Data->ID(), page.front()->m_ID);
    const int32_t score = record ? record->m_Num : 0;
    UIElement::Show(m_ShortTxt, score < threshold);
    if (score < threshold) {
        // A threshold of 500 and a score of 320 leave 180 to show.
        const int32_t shortfall = static_cast<int32_t>(static_cast<int64_t>(threshold) - score);
        if (kind == EScoreRewardType::eSRT_ActivityScore)
            EventCommon::SetText(m_ShortTxt.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_10861_MoreScoreGetReward), shortfall));
        else if (kind == EScoreRewardType::eSRT_ActivityItem)
            EventCommon::SetText(m_ShortTxt.get(), Util::GetTextIndexFormat(ETextIndex::eTI_10865_MoreItemGetReward, shortfall,
                                                                            scoreItem ? scoreItem->m_Name : std::string()));
    }
    if (engine::Slider* bar = m_Slider.get()) bar->SetValueWithoutNotify(ActivityProgress::Ratio(score, threshold));
    // The event's own score, as its ranking shows it, even past the page's goal.
    EventCommon::SetText(m_ScoreTxt.get(), engine::Format("{0}/{1}", score, threshold));
    const auto claim = ScoreRewardRules::PageClaim(m_Data->ID(), page);
    // Both flags are needed: a page without records has taken set but nothing claimable, and
    // testing taken alone would label it as already received.
    const bool done = claim.claimable && claim.taken;
    // Past its goal the score shows as reached only with the reward to take or taken.
    Shows::Reached(m_ScoreTxt.get(), claim.claimable);
    EventCommon::SetText(m_BtnTxt.get(), Util::GetTextIndex(done ? ETextIndex::eTI_10868_HasGetReward : ETextIndex::eTI_10864_GetReward));
    if (engine::Button* b = m_GetBtn.get()) b->SetInteractable(claim.claimable && !claim.taken);

    size_t used = 0;
    for (const ScoreActivityQueryRow* row : page) {
        const ZyItemQueryRow* item = items ? items->GetDataByID(row->m_RewardValue1) : nullptr;
        if (!item) {
            UIElement::Show(m_ItemPanel, false);
            UIElement::Show(m_CardPanel, false);
            break;
        }
        // A card takes the panel by itself, so the loop stops here and further rows of the page
        // are not drawn; GetReward still requests them all.
        if (item->m_Type == EZyItemType::eIT_Card) {
            UIElement::Show(m_ItemPanel, false);
            UIElement::Show(m_CardPanel, true);
            const CardQueryTable* cards = QueryDB::Card();
            if (const ZyCardQueryRow* card = cards ? cards->GetDataByID(item->m_Value1) : nullptr) {
                std::string title;
                ShopCommon::CardTitle(card->m_Id, title);
                EventCommon::SetText(m_CardName.get(), title);
                EventCommon::LoadIcon(IALoader, m_CardImg1.get(), card->m_Lv1Icon + "_6");
                Shows::CardArt(m_CardImg1.get(), card);
                EventCommon::LoadIcon(IALoader, m_CardImg2.get(), card->m_Lv2Icon + "_6");
                Shows::CardArt(m_CardImg2.get(), card);
                const std::string rarity = Util::GetCardRarityImage(card->m_RareType);
                EventCommon::LoadIcon(IALoader, m_CardRarity1.get(), rarity);
                EventCommon::LoadIcon(IALoader, m_CardRarity2.get(), rarity);
            }
            break;
        }
        UIElement::Show(m_ItemPanel, true);
        UIElement::Show(m_CardPanel, false);
        // Cells are kept between pages and cloned only when short: after a page of two items, a
        // page of three clones one more.
        if (used >= m_WindowScoreActivityRewardItems.size()) {
            engine::GameObject* go = ShopCommon::CloneCell(m_WindowScoreActivityRewardItem.get());
            if (!go) break;
            m_WindowScoreActivityRewardItems.push_back(std::make_unique<WindowScoreActivityRewardItem>(go, IALoader));
        }
        m_WindowScoreActivityRewardItems[used++]->SetData(item, row->m_RewardValue2);
    }
    // Cells past the page's row count are left over from a longer page: after five items, a page
    // of three hides cells 3 and 4.
    for (size_t i = page.size(); i < m_WindowScoreActivityRewardItems.size(); ++i)
        m_WindowScoreActivityRewardItems[i]->SetData(nullptr, 0);
}

// Sends one request per row, since each row of the page has its own id. The message follows as
// soon as the requests are handed over, not on a reply.
void WindowScoreActivityReward::GetReward() {
    if (m_ScoreRewardGroup.empty() || !m_Data) return;
    for (const ScoreActivityQueryRow* row : m_ScoreRewardGroup[static_cast<size_t>(m_Index)])
        SendData::GetScoreActivityReward(m_Data->ID(), row->m_ID);
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_10869_RewardHasSendToMail));
}
