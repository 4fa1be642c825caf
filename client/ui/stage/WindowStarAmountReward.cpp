/*
 * Shows the star thresholds of a chapter with their rewards, and asks the server for the ones that
 * are reached and not yet claimed. The small helpers at the top answer how many stars a row's
 * chapter has and whether its reward was taken, reading the stage store on each call, so the
 * window keeps no copy of that state. The opener sets the page type and its rows first, then Init
 * fills the page; a star refresh fills it again. GetReward sends the requests and closes the
 * window without touching the store. The story map's gift cell works out its own three states and
 * opens the window on its row.
 */
#include "client/ui/stage/WindowStarAmountReward.h"

#include <algorithm>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StarAmountQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

using EUI = UIName::EUI;

namespace {
// Null until the store is valid. The helpers below then report 0 stars and nothing claimed instead
// of failing.
const StageDB* Stages() { return DB::IsValid() ? DB::Stage() : nullptr; }
// The star record is looked up by class, type, chapter and the row's own threshold. Without a
// record the count is 0.
int32_t ChapterStars(const StarAmountQueryRow& row) {
    const StageDB* s = Stages();
    const ChapterStarData* c = s ? s->GetChapterStar(static_cast<int32_t>(row.m_Class), static_cast<int32_t>(row.m_Type),
                                                     row.m_Chapter, row.m_StateStar)
                                 : nullptr;
    return c ? c->m_StarAmount : 0;
}
// Claims are kept by row ID, so two thresholds of one chapter are claimed independently.
bool Claimed(const StarAmountQueryRow& row) {
    const StageDB* s = Stages();
    return s && s->m_RewardStarSet.contains(row.m_ID);
}
// With a threshold of 10 and 12 stars the row is claimable until its ID enters m_RewardStarSet;
// with 9 stars it is not.
bool Claimable(const StarAmountQueryRow& row) { return ChapterStars(row) >= row.m_StateStar && !Claimed(row); }
}  // namespace

// The children are looked up once here and kept, so SetData can run repeatedly on the same cell
// with different rows.
WindowStarAmountItem::WindowStarAmountItem(engine::GameObject* item) : m_Item(item) {
    m_Icon = UIElement::Get<engine::Image>(item, "img/mask/img");
    m_Name = UIElement::Get<engine::UIText>(item, "img/item_name");
    m_Amount = UIElement::Get<engine::UIText>(item, "img/item_number");
    m_Need = UIElement::Get<engine::UIText>(item, "need/txt");
    m_GetReward = UIElement::Find(item, "img/mask/get");
    m_FrameRarityImage = UIElement::Get<engine::Image>(item, "rarity_frame");
    m_Fade = item ? item->GetComponent<engine::CanvasGroup>() : nullptr;
}

void WindowStarAmountItem::SetData(ILoadAdapter* loader) {
    ZY_HOTFIX("WindowStarAmountItem.SetData");
    // A cell without a row hides itself. The window relies on this to blank the cells it has no
    // threshold for.
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    const ItemQueryTable* items = QueryDB::Item();
    // m_RewardVar1 is the item ID of the reward and m_RewardVar2, shown below, its amount.
    const ZyItemQueryRow* item = items ? items->GetDataByID(m_Data->m_RewardVar1) : nullptr;
    if (item) {
        ShopCommon::SetText(m_Name.get(), item->m_Name);
        ShopCommon::LoadIcon(loader, m_Icon.get(), item->m_Icon);
        Shows::Item(m_Icon.get(), Shows::ItemKey(item->m_Id));
    }
    ShopCommon::SetText(m_Amount.get(), std::to_string(m_Data->m_RewardVar2));
    ShopCommon::SetText(m_Need.get(), std::to_string(m_Data->m_StateStar));
    UIElement::Show(m_GetReward, Claimed(*m_Data));
    // Reached thresholds stand out from the ones the button cannot give yet.
    if (engine::CanvasGroup* fade = m_Fade.get()) fade->SetAlpha(ChapterStars(*m_Data) >= m_Data->m_StateStar ? 1.0f : 0.4f);
    if (!item) return;
    std::string frame;
    // Cards and card clips take their frame from the rarity of the card that m_Value1 names; other
    // items use their own quality.
    if (item->m_Type == EZyItemType::eIT_CardClip || item->m_Type == EZyItemType::eIT_Card) {
        const CardQueryTable* cards = QueryDB::Card();
        const ZyCardQueryRow* card = cards ? cards->GetDataByID(item->m_Value1) : nullptr;
        if (!card) {
            UIElement::Show(m_FrameRarityImage, false);
            return;
        }
        frame = Util::GetRarityFrameImg(card->m_RareType);
    } else {
        UIElement::Show(m_FrameRarityImage, true);
        frame = Util::GetRarityFrameImg(item->m_Quality);
    }
    ShopCommon::LoadIcon(loader, m_FrameRarityImage.get(), frame);
}

// Must run before SetData, which fills the cells and button found here. The old date cells are
// dropped first, so a second call does not double them.
void WindowStarAmountReward::GetChilds() {
    ZY_HOTFIX("WindowStarAmountReward.GetChilds");
    engine::GameObject* root = gameObject();
    m_Date = UIElement::Find(root, "window/date");
    m_Map = UIElement::Find(root, "window/map");
    m_DateItems.clear();
    // Looks for item01 to item03. A cell the layout lacks is skipped, so m_DateItems can be
    // shorter than three.
    for (int i = 1; i <= 3; ++i)
        if (engine::GameObject* go = UIElement::Find(root, engine::Format("window/date/items/item0{0}", i)))
            m_DateItems.push_back(std::make_unique<WindowStarAmountItem>(go));
    if (engine::GameObject* go = UIElement::Find(root, "window/map/items/item01"))
        m_MapItem = std::make_unique<WindowStarAmountItem>(go);
    m_MapAmount = UIElement::Get<engine::UIText>(root, "window/map/txt");
    m_Btn = UIElement::Get<engine::Button>(root, "window/btn_ok");
    m_BtnText = UIElement::Get<engine::UIText>(root, "window/btn_ok/text");
    // The listeners hold a Ref and test it, because the button may fire when the window is already
    // gone.
    engine::Ref<WindowStarAmountReward> self(this);
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([self] { if (self) self->GetReward(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close"))
        b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowStarAmountReward::Init() {
    ZY_HOTFIX("WindowStarAmountReward.Init");
    SetData();
}

// Star changes are the one refresh that matters here; other codes leave the page as it is.
void WindowStarAmountReward::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("WindowStarAmountReward.Refresh", code);
    if (code == ERefresh::eER_StarAMount) SetData();
}

void WindowStarAmountReward::SetData() {
    ZY_HOTFIX("WindowStarAmountReward.SetData");
    if (m_PageType == EWindowStarAmountPageType::eWSP_Date) {
        UIElement::Show(m_Map, false);
        UIElement::Show(m_Date, true);
        bool claimable = false;
        // One claimable row is enough to light the button, since GetReward claims the whole page
        // in one press.
        for (const StarAmountQueryRow* row : m_DateDatas)
            if (row && Claimable(*row)) claimable = true;
        ShopCommon::SetInteractable(m_Btn.get(), claimable);
        // The chapter's stars beside the thresholds, so the lit button reads true.
        int32_t have = 0;
        // A row without a star record counts 0, so the largest value is taken: counts of 0, 12 and
        // 12 show 12.
        for (const StarAmountQueryRow* row : m_DateDatas)
            if (row) have = std::max(have, ChapterStars(*row));
        ShopCommon::SetText(UIElement::Get<engine::UIText>(gameObject(), "window/date/now/txt"), std::to_string(have));
        ShopCommon::SetText(m_BtnText.get(), Util::GetTextIndex(claimable ? ETextIndex::eTI_8203_GetStarAmountReward
                                                                          : ETextIndex::eTI_8204_NotComplete));
        // Walks the cells, not the rows: with two rows and three cells the third gets null and
        // hides. The pointer must be set before SetData, which reads it.
        for (size_t i = 0; i < m_DateItems.size(); ++i) {
            m_DateItems[i]->m_Data = i < m_DateDatas.size() ? m_DateDatas[i] : nullptr;
            m_DateItems[i]->SetData(IALoader);
        }
        return;
    }
    if (m_PageType != EWindowStarAmountPageType::eWSP_Map) return;
    UIElement::Show(m_Map, true);
    UIElement::Show(m_Date, false);
    ShopCommon::SetText(m_MapAmount.get(), std::to_string(m_MapData ? m_MapData->m_StateStar : 0));
    if (m_MapItem) {
        m_MapItem->m_Data = m_MapData;
        m_MapItem->SetData(IALoader);
    }
    // Without a row there is nothing to claim, so the button goes away and the lines below may
    // dereference m_MapData.
    if (!m_MapData) {
        UIElement::Show(m_Btn, false);
        return;
    }
    const bool reached = ChapterStars(*m_MapData) >= m_MapData->m_StateStar;
    ShopCommon::SetInteractable(m_Btn.get(), reached);
    ShopCommon::SetText(m_BtnText.get(), Util::GetTextIndex(reached ? ETextIndex::eTI_8203_GetStarAmountReward
                                                                    : ETextIndex::eTI_8204_NotComplete));
    // Reached decides whether the button can be pressed, claimed whether it is there at all. A
    // claimed threshold shows just its cell.
    UIElement::Show(m_Btn, !Claimed(*m_MapData));
}

// Sends one request for each threshold by row ID and closes at once, without waiting for an
// answer.
void WindowStarAmountReward::GetReward() {
    ZY_HOTFIX("WindowStarAmountReward.GetReward");
    if (m_PageType == EWindowStarAmountPageType::eWSP_Date) {
        if (m_DateDatas.empty()) return;
        // Claimable is tested again per row, because the button is lit as soon as one row
        // qualifies. With 12 stars and thresholds 10, 20 and 30, just the first is sent.
        for (const StarAmountQueryRow* row : m_DateDatas)
            if (row && Claimable(*row)) SendData::RewardChapterStar(row->m_ID);
        CloseBtnClick();
        return;
    }
    if (m_PageType == EWindowStarAmountPageType::eWSP_Map) {
        // Whether the threshold is reached is not tested here; SetData expresses that through the
        // button's interactable state.
        if (!m_MapData || Claimed(*m_MapData)) return;
        SendData::RewardChapterStar(m_MapData->m_ID);
        CloseBtnClick();
        return;
    }
    CloseBtnClick();
}

// The click listener captures this cell by address, so the cell must stay in place for as long as
// its button can be clicked.
StarAmountRewardItem::StarAmountRewardItem(engine::GameObject* item) : m_Item(item) {
    m_Hint = UIElement::Find(item, "hint");
    m_Finish = UIElement::Find(item, "finish");
    m_NoFinish = UIElement::Find(item, "nofinish");
    m_Text = UIElement::Get<engine::UIText>(item, "text");
    if (auto* b = item ? item->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener([this] {
            // The row is read at click time, so it is the one from the latest SetData. The load
            // callback gets its own copy of the pointer and does not need the cell any more.
            const StarAmountQueryRow* row = m_Row;
            UIManager::LoadWindowUI<WindowStarAmountReward>(EUI::window_staramount_reward, [row](WindowStarAmountReward* w) {
                w->m_PageType = EWindowStarAmountPageType::eWSP_Map;
                w->m_MapData = row;
                // Init comes after the page type and row are set, because it draws from both.
                w->Init();
            });
        });
}

// m_Data and m_StarAmount must be set before the call; together they select the threshold row and
// the star record.
void StarAmountRewardItem::SetData() {
    ZY_HOTFIX("StarAmountRewardItem.SetData");
    const StageDB* s = Stages();
    const ChapterStarData* c = nullptr;
    if (m_Data) {
        const StarAmountQueryTable* t = QueryDB::StarAmount();
        m_Row = t ? t->GetStarAmountRow(m_Data->m_Class, m_Data->m_Type, m_Data->m_Chapter, m_StarAmount) : nullptr;
        c = s ? s->GetChapterStar(static_cast<int32_t>(m_Data->m_Class), static_cast<int32_t>(m_Data->m_Type),
                                  m_Data->m_Chapter, m_StarAmount)
              : nullptr;
    }
    ShopCommon::SetText(m_Text.get(), std::to_string(m_StarAmount));
    // Reached needs the chapter's star record: without one nothing is reached.
    const bool reached = c && c->m_StarAmount >= m_StarAmount;
    const bool claimed = m_Row && s && s->m_RewardStarSet.contains(m_Row->m_ID);
    // Exactly one of the three marks shows. With a threshold of 15, 14 stars give nofinish, 15
    // unclaimed give hint, and 15 claimed give finish.
    UIElement::Show(m_Hint, reached && !claimed);
    UIElement::Show(m_Finish, reached && claimed);
    UIElement::Show(m_NoFinish, !reached);
}
