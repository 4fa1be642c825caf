/*
 * Pages through recharge milestones, showing for each the reward, the progress towards it and a
 * claim button. Init takes the current recharge group from ItemmallDB, and SetRechargeData
 * regroups its rows into pages in m_Datas, one per experience goal in ascending order. SetData
 * draws the page at m_NowPage, and paging, swiping and the reward refresh code come back to it.
 * The reward type of a page's first row decides whether the card, the item list or the exchange
 * list is visible. Claims go out as requests, and the page changes when the refresh arrives.
 */
#include "client/ui/shops/WindowRechargeReward.h"

#include <algorithm>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/RechargeShopUI.h"
#include "client/ui/widgets/gestures/SlideActionDetect.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

// Only looks up the cell's parts. The owner assigns IALoader and m_Data afterwards and then calls
// SetData to draw.
WindowRechargeItem::WindowRechargeItem(engine::GameObject* item) : m_Item(item) {
    m_Icon = UIElement::Get<engine::Image>(item, "icon");
    m_Frame = UIElement::Get<engine::Image>(item, "frame");
    m_Amount = UIElement::Get<engine::UIText>(item, "txt_amount");
    m_Name = UIElement::Get<engine::UIText>(item, "txt_name");
    m_Info = UIElement::Get<engine::UIText>(item, "txt_info");
}

// Draws one reward, or hides the cell when it has no data or its item is not in the table. Handing
// a cell null data is therefore how the window clears surplus cells.
void WindowRechargeItem::SetData() {
    ZY_HOTFIX("WindowRechargeItem.SetData");
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* row =
        m_Data && items ? items->GetDataByID(static_cast<int32_t>(m_Data->m_nItem_id)) : nullptr;
    if (!row) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    ShopCommon::LoadIcon(IALoader, m_Icon.get(), row->m_Icon);
    ShopCommon::SetText(m_Amount.get(), engine::Format("{0}", m_Data->m_nItem_amount));
    ShopCommon::SetText(m_Name.get(), row->m_Name);
    ShopCommon::SetText(m_Info.get(), row->m_Info);
    // Ordinary items take their frame from their own quality. Cards and card clips skip this
    // branch, since their frame follows the rarity of the card they refer to.
    if (row->m_Type != EZyItemType::eIT_CardClip && row->m_Type != EZyItemType::eIT_Card) {
        UIElement::Show(m_Frame, true);
        ShopCommon::LoadIcon(IALoader, m_Frame.get(), Util::GetRarityFrameImg(row->m_Quality));
        return;
    }
    const CardQueryTable* cards = QueryDB::Card();
    // For these two types m_Value1 is used as the card ID. If that card is not in the table the
    // frame is hidden, so a reused cell does not keep the frame of its previous item.
    const ZyCardQueryRow* card = cards ? cards->GetDataByID(row->m_Value1) : nullptr;
    UIElement::Show(m_Frame, card != nullptr);
    if (card) ShopCommon::LoadIcon(IALoader, m_Frame.get(), Util::GetRarityFrameImg(card->m_RareType));
}

void WindowRechargeReward::GetChilds() {
    ZY_HOTFIX("WindowRechargeReward.GetChilds");
    FindChilds();
}

void WindowRechargeReward::FindChilds() {
    ZY_HOTFIX("WindowRechargeReward.FindChilds");
    engine::GameObject* root = gameObject();
    m_Bar = UIElement::Get<engine::Slider>(root, "window/bar");
    m_BarText = UIElement::Get<engine::UIText>(root, "window/bar/txt_bar");
    m_ProgressText = UIElement::Get<engine::UIText>(root, "window/bar/txt_progress");
    m_HintText = UIElement::Get<engine::UIText>(root, "window/txt_hint");
    m_CardArea = UIElement::Find(root, "window/card");
    m_Card1 = UIElement::Get<engine::Image>(root, "window/card/card1/img");
    m_Card1Bg = UIElement::Get<engine::Image>(root, "window/card/card1");
    m_Card2 = UIElement::Get<engine::Image>(root, "window/card/card2/img");
    m_Card2Bg = UIElement::Get<engine::Image>(root, "window/card/card2");
    m_CardName = UIElement::Get<engine::UIText>(root, "window/card/txt_name");
    m_CardRarity = UIElement::Get<engine::Image>(root, "window/card/rarity");
    m_CardLimit = UIElement::Find(root, "window/card/limit");
    m_ItemList = UIElement::Find(root, "window/items");
    m_ItemCells.SetTemplate(UIElement::Find(root, "window/items/viewport/content/item00"));
    m_ExchangeArea = UIElement::Find(root, "window/exchange");
    m_ExchangeCells.SetTemplate(UIElement::Find(root, "window/exchange/list/viewport/content/item00"));
    m_BtnPre = UIElement::Find(root, "window/btn_pre");
    m_BtnNext = UIElement::Find(root, "window/btn_next");
    m_BtnGet = UIElement::Get<engine::Button>(root, "window/btn_get");
    m_BtnGetText = UIElement::Get<engine::UIText>(root, "window/btn_get/text");
    engine::Ref<WindowRechargeReward> self(this);
    auto bind = [root](const char* path, std::function<void()> f) {
        if (auto* b = UIElement::Get<engine::Button>(root, path)) b->onClick.AddListener(std::move(f));
    };
    bind("window/btn_pre", [self] { if (self) self->PrePage(); });
    bind("window/btn_next", [self] { if (self) self->NextPage(); });
    bind("window/btn_get", [self] { if (self) self->GetReward(); });
    bind("window/exchange/btn_shop", [self] { if (self) self->GoShop(); });
    bind("window/btn_close", [self] { if (self) self->CloseBtnClick(); });
    // Swiping is optional and is bound only if the window has the component. A swipe to the left
    // goes forward, and both directions run through the same bounds checks as the buttons.
    if (auto* slide = GetComponent<SlideActionDetect>()) {
        slide->m_EventSlideLeftEnd = [self] { if (self) self->NextPage(); };
        slide->m_EventSlideRightEnd = [self] { if (self) self->PrePage(); };
    }
}

// A missing activity record is logged but does not stop the window, because drawing the pages
// reads m_Datas and the mall store and not m_Data. The pages have to be built before SetData,
// which draws nothing while the list is empty.
void WindowRechargeReward::Init() {
    ZY_HOTFIX("WindowRechargeReward.Init");
    if (!m_Data) engine::Debug::LogError("WindowRechargeShop_Init No recommend activity data!!");
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    std::vector<const std::vector<RechargeInfoData>*> milestones;
    if (mall && mall->GetRechargeGroup(mall->RechargeGroupID, milestones)) SetRechargeData(milestones);
    SetData();
}

void WindowRechargeReward::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("WindowRechargeReward.Refresh", code);
    switch (code) {
        case ERefresh::eER_RechargeReward: SetData(); break;
        default: break;
    }
}

// Merges the milestone lists into pages by m_nExp, so rows with the same goal share a page even
// when they come from different lists. Rows with goals 500, 100 and 500 become a page for 100 with
// one row and a page for 500 with two.
void WindowRechargeReward::SetRechargeData(const std::vector<const std::vector<RechargeInfoData>*>& milestones) {
    ZY_HOTFIX("WindowRechargeReward.SetRechargeData");
    for (const auto* rows : milestones) {
        if (!rows) continue;
        for (const RechargeInfoData& row : *rows) {
            auto page = std::find_if(m_Datas.begin(), m_Datas.end(),
                                     [&](const WindowRechargeRewardData& d) { return d.m_Exp == row.m_nExp; });
            if (page == m_Datas.end()) m_Datas.push_back({row.m_nExp, {row}});
            else page->m_RechargeInfoDatas.push_back(row);
        }
    }
    // Sorted after grouping, so page order follows the goal whatever order the lists had; PrePage
    // and NextPage then step to the lower and higher goal.
    std::stable_sort(m_Datas.begin(), m_Datas.end(),
                     [](const WindowRechargeRewardData& a, const WindowRechargeRewardData& b) { return a.m_Exp < b.m_Exp; });
}

// Gives null for an index outside the list. That includes a window without pages, where index 0 is
// not below a size of 0.
const std::vector<RechargeInfoData>* WindowRechargeReward::GetPageData() const {
    if (m_NowPage < 0 || m_NowPage >= static_cast<int32_t>(m_Datas.size())) return nullptr;
    return &m_Datas[static_cast<size_t>(m_NowPage)].m_RechargeInfoDatas;
}

// Redraws the current page completely, from its reward area down to the button state, so it can be
// called after a page change as well as after a claim result.
void WindowRechargeReward::SetData() {
    ZY_HOTFIX("WindowRechargeReward.SetData");
    const std::vector<RechargeInfoData>* rows = GetPageData();
    if (!rows || rows->empty()) return;
    const RechargeInfoData& first = rows->front();
    // Hidden first because only the card branch may show it; otherwise it would stay visible when
    // moving on from a limited card.
    UIElement::Show(m_CardLimit, false);
    // The item and exchange pages are filled the same way and differ only in which cell list they
    // use.
    auto fill = [this, rows](ShopCommon::ClonedCells<WindowRechargeItem>& cells) {
        for (size_t i = 0; i < rows->size(); ++i) {
            WindowRechargeItem* cell =
                cells.At(i, [](engine::GameObject* go) { return std::make_unique<WindowRechargeItem>(go); });
            if (!cell) return;
            cell->IALoader = IALoader;
            // The cell points straight into the page's vector in m_Datas. Adding rows or sorting
            // pages can move those rows, so the cells must be filled again before they are next
            // drawn.
            cell->m_Data = &(*rows)[i];
            cell->SetData();
        }
        // When a page with five rewards is followed by one with two, the cells at index 2 to 4 are
        // given null data, which makes them hide themselves.
        for (size_t i = rows->size(); i < cells.size(); ++i) {
            cells[i]->m_Data = nullptr;
            cells[i]->SetData();
        }
        UIElement::Show(cells.Template(), false);
    };
    // The first row speaks for the whole page, so rows sharing a goal are expected to share a
    // reward type. A card page also shows only the first row's card.
    switch (first.m_nReward_type) {
        case ERechargeRewardType::eRRT_Card: {
            const CardQueryTable* cards = QueryDB::Card();
            if (const ZyCardQueryRow* card = cards ? cards->GetDataByID(static_cast<int32_t>(first.m_nCard_id)) : nullptr) {
                ShopCommon::LoadIcon(IALoader, m_Card1.get(), card->m_Lv1Icon + "_6");
                Shows::CardArt(m_Card1.get(), card);
                ShopCommon::LoadIcon(IALoader, m_Card2.get(), card->m_Lv2Icon + "_6");
                Shows::CardArt(m_Card2.get(), card);
                const std::string bg = Util::GetCardBackGround(EBackgroundFromType::eBF_Type5, card);
                ShopCommon::LoadIcon(IALoader, m_Card1Bg.get(), bg);
                ShopCommon::LoadIcon(IALoader, m_Card2Bg.get(), bg);
                ShopCommon::LoadIcon(IALoader, m_CardRarity.get(),
                                     std::string(card->GetRareFrameImgName(ERareFromType::eRF_Type3)));
                std::string title;
                if (ShopCommon::CardTitle(card->m_Id, title)) ShopCommon::SetText(m_CardName.get(), title);
            }
            UIElement::Show(m_CardLimit, first.m_nLimit == 1);
            break;
        }
        case ERechargeRewardType::eRRT_Item: fill(m_ItemCells); break;
        case ERechargeRewardType::eRRT_Exchange: fill(m_ExchangeCells); break;
        default: break;
    }
    // At most one of the three areas is visible, and a reward type outside these three hides them
    // all.
    UIElement::Show(m_CardArea, first.m_nReward_type == ERechargeRewardType::eRRT_Card);
    UIElement::Show(m_ItemList, first.m_nReward_type == ERechargeRewardType::eRRT_Item);
    UIElement::Show(m_ExchangeArea, first.m_nReward_type == ERechargeRewardType::eRRT_Exchange);
    // The arrows vanish at the ends of the list, and a single page shows neither.
    UIElement::Show(m_BtnPre, m_NowPage > 0);
    UIElement::Show(m_BtnNext, m_NowPage < static_cast<int32_t>(m_Datas.size()) - 1);

    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    // Held in 64 bits so that need - exp below cannot overflow. Without the mall store the
    // experience counts as 0.
    const int64_t exp = mall ? mall->RechargeExp : 0;
    const int64_t need = static_cast<int32_t>(first.m_nExp);  // the threshold is a signed number
    bool untaken = false;
    for (const RechargeInfoData& row : *rows) {
        const RechargeResultData* state = mall ? mall->GetRchargeResultData(row.m_nGoods_id) : nullptr;
        // One row without a result record, or with one not yet collected, is enough to keep the
        // page claimable. It counts as taken only when the goal is reached and the rewards of its
        // rows have been collected.
        if (!state || !state->m_IsGet) untaken = true;
    }
    // At or past the goal the page says the goal is reached; its button says whether the rewards wait or were taken.
    const bool reached = exp >= need, taken = reached && !untaken;
    // With a goal of 500 and an experience of 320 the text names the missing 180, the count reads
    // 320/500 and the bar stands at 0.64.
    ShopCommon::SetText(m_ProgressText.get(), !reached ? engine::Format(Util::GetTextIndex(ETextIndex::eTI_10581_RechargeToReward), need - exp)
                                                       : Util::GetTextIndex(ETextIndex::eTI_10583_CanGetReward));
    ShopCommon::SetText(m_HintText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_10582_ScoreReward), need));
    // The count stops at its goal: a reached page reads need/need.
    ShopCommon::SetText(m_BarText.get(), engine::Format("{0}/{1}", reached ? need : exp, need));
    // A goal of 0 would divide by zero and is shown as a full bar.
    if (engine::Slider* bar = m_Bar.get()) bar->SetValueWithoutNotify(need != 0 ? static_cast<float>(exp) / static_cast<float>(need) : 1.0f);
    ShopCommon::SetText(m_BtnGetText.get(),
                        Util::GetTextIndex(taken ? ETextIndex::eTI_10868_HasGetReward : ETextIndex::eTI_10864_GetReward));
    ShopCommon::SetInteractable(m_BtnGet.get(), reached && untaken);
    // A reached page is shown as such, claimable or claimed.
    Shows::Reached(m_BarText.get(), reached);
}

// Stops at the first page instead of wrapping round to the last.
void WindowRechargeReward::PrePage() {
    ZY_HOTFIX("WindowRechargeReward.PrePage");
    if (m_NowPage - 1 < 0) return;
    --m_NowPage;
    SetData();
}

void WindowRechargeReward::NextPage() {
    ZY_HOTFIX("WindowRechargeReward.NextPage");
    // The size is cast to signed before 1 is taken off. For an empty list the limit is then -1 and
    // the method returns, whereas an unsigned size would wrap to a huge number and let the page
    // index run on.
    if (m_NowPage + 1 > static_cast<int32_t>(m_Datas.size()) - 1) return;
    ++m_NowPage;
    SetData();
}

// Sends one request per row, since a page can join several goods and each is claimed by its own
// goods ID and reward group. SetData enables the button only for a reached page with something
// left to collect.
void WindowRechargeReward::GetReward() {
    ZY_HOTFIX("WindowRechargeReward.GetReward");
    const std::vector<RechargeInfoData>* rows = GetPageData();
    if (!rows) return;
    for (const RechargeInfoData& row : *rows)
        SendData::GetRechargeReward(static_cast<int32_t>(row.m_nGoods_id), static_cast<int32_t>(row.m_nReward_group));
}

void WindowRechargeReward::GoShop() {
    ZY_HOTFIX("WindowRechargeReward.GoShop");
    const std::vector<RechargeInfoData>* rows = GetPageData();
    if (!rows || rows->empty()) return;
    const uint32_t shopID = rows->front().m_nShop_id;
    // The shop ID comes from the page's first row and is captured by value, so the callback needs
    // neither this window nor its rows. It is set before SetUI so that the shop opens with its ID
    // in place.
    UIManager::LoadUI<RechargeShopUI>(UIName::EUI::ui_recharge_shop, false, [shopID](RechargeShopUI* ui) {
        ui->SetShopID(shopID);
        UIManager::SetUI(ui);
    });
}
