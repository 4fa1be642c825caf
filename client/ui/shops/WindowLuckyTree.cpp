/*
 * Runs the lucky tree event with its board, its reward window and its rule window. The opener sets
 * m_Data before Init; CheckNowPage then picks the page, SetData rebuilds the tree list, pool and
 * board from the stores, and SetInfo draws the texts and buttons. Buying only sends a request. A
 * Refresh code later starts Performance, whose timer or skip button leads to PerformanceEnd and
 * GetReward, and closing the reward window with OK returns to the info view. m_State selects the
 * view, while m_NowTree, m_TotalTimes and m_NowPrice, set while drawing, are what BuyLuckyTree
 * checks.
 */
#include "client/ui/shops/WindowLuckyTree.h"

#include <algorithm>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {
using EUI = UIName::EUI;
constexpr float kPerformSeconds = 1.5f;
// Performance starts the timer under this key and PerformanceEnd cancels it by the same key, so
// both must use this constant.
constexpr const char* kPerformEnd = "PerformanceEnd";

void Toast(ETextIndex id) { MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(id)); }
}  // namespace

// --- board cell ---

LuckyTreeReward::LuckyTreeReward(engine::GameObject* cell) : m_Cell(cell) {
    m_Special = UIElement::Find(cell, "special");
    m_Got = UIElement::Find(cell, "got");
    m_Picture.Find(cell, "view/icon", "view/mask", "rarity", "frame");
    m_Amount = UIElement::Get<engine::UIText>(cell, "txt_amount");
}

void LuckyTreeReward::SetData(const GachaInfoData* entry, bool isGet) {
    ZY_HOTFIX("LuckyTreeReward.SetData", isGet);
    // The cell keeps its own copy of the entry, so it does not depend on the window's m_Gachas,
    // which each SetData replaces. A null entry clears the copy and hides the cell.
    m_Data = entry ? std::make_unique<GachaInfoData>(*entry) : nullptr;
    m_IsGet = isGet;
    if (!m_Data) {
        UIElement::Show(m_Cell, false);
        return;
    }
    UIElement::Show(m_Cell, true);
    UIElement::Show(m_Special, m_Data->m_ExclusiveID == 1);
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* item = items ? items->GetDataByID(static_cast<int32_t>(m_Data->m_GoodsID)) : nullptr;
    if (!item || !m_Picture.Fill(IALoader, *item)) return;
    ShopCommon::SetText(m_Amount.get(), std::to_string(m_Data->m_DropAmount));
    UIElement::Show(m_Got, m_IsGet);
}

// --- tree window ---

int32_t WindowLuckyTree::GetPrice(const LuckyTreeQueryData& tree, int32_t bought) {
    // Prices rise by position in the list, and the last one repeats once the list runs out. With
    // prices 10, 20, 30, the first purchase (bought 0) costs 10, the third 30 and the sixth 30 as
    // well. An empty list gives 0, and a negative count is read as 0.
    if (tree.m_Price.empty()) return 0;
    if (bought < 0) bought = 0;
    return static_cast<size_t>(bought) < tree.m_Price.size() ? tree.m_Price[static_cast<size_t>(bought)] : tree.m_Price.back();
}

ETextIndex WindowLuckyTree::GetBuyBtnText(ELuckyTreeType type, bool open, bool complete) {
    // Completion is tested before the open state, because a finished cycle tree offers a reset and
    // a finished end tree shows its end text whether or not it is open. Other types fall through
    // to the get or not-open text even when complete.
    if (type == ELuckyTreeType::eLT_Cycle && complete) return ETextIndex::eTI_11703_Refresh;
    if (type == ELuckyTreeType::eLT_End && complete) return ETextIndex::eTI_11704_End;
    return open ? ETextIndex::eTI_11702_Get : ETextIndex::eTI_11701_NotOpen;
}

void WindowLuckyTree::GetChilds() {
    ZY_HOTFIX("WindowLuckyTree.GetChilds");
    // A second call must do nothing: it would append another set of cells to m_Rewards and add a
    // second listener to each button, so one tap would act twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    // The cells are named from 01 upwards, so i starts at 1, while m_Rewards is indexed from 0:
    // item01 becomes m_Rewards[0].
    for (size_t i = 1; i <= kCells; ++i)
        m_Rewards.push_back(std::make_unique<LuckyTreeReward>(UIElement::Find(root, engine::Format("window/items/item{0:00}", i))));
    m_BoardAnimator = UIElement::Get<engine::Animator>(root, "window/items");
    m_Title = UIElement::Get<engine::UIText>(root, "window/info/banner/txt_title");
    m_Time = UIElement::Get<engine::UIText>(root, "window/info/banner/txt_time");
    m_Content = UIElement::Get<engine::UIText>(root, "window/info/banner/txt_content");
    m_GiftGold = UIElement::Get<engine::UIText>(root, "window/info/banner/txt_giftgold");
    m_Rule = UIElement::Find(root, "window/info/banner/btn_rule");
    m_TreeName = UIElement::Get<engine::UIText>(root, "window/info/txt_name");
    m_PriceGroup = UIElement::Find(root, "window/info/price");
    m_Price = UIElement::Get<engine::UIText>(root, "window/info/price/text");
    m_PriceIcon = UIElement::Get<engine::Image>(root, "window/info/price/icon");
    m_BuyText = UIElement::Get<engine::UIText>(root, "window/info/btn_buy/text");
    m_Times = UIElement::Get<engine::UIText>(root, "window/info/txt_times");
    m_Idle = UIElement::Find(root, "window/idle");
    m_Perform = UIElement::Find(root, "window/perform");
    m_PerformAnimator = UIElement::Get<engine::Animator>(root, "window/perform");
    m_Skip = UIElement::Find(root, "window/btn_skip");
    m_Next = UIElement::Find(root, "window/btn_next");
    m_Pre = UIElement::Find(root, "window/btn_pre");
    m_Preview = UIElement::Find(root, "window/btn_preview");
    engine::Ref<WindowLuckyTree> self(this);
    // Everything is captured by reference here, which is fine because bind is used only inside
    // this method. The listener outlives it and therefore takes copies of self and fn.
    auto bind = [&](const char* path, void (WindowLuckyTree::*fn)()) {
        if (auto* b = UIElement::Get<engine::Button>(root, path))
            b->onClick.AddListener([self, fn] { if (self) (self.get()->*fn)(); });
    };
    bind("window/info/btn_buy", &WindowLuckyTree::BuyLuckyTree);
    bind("window/btn_next", &WindowLuckyTree::NextPage);
    bind("window/btn_pre", &WindowLuckyTree::PrePage);
    bind("window/btn_preview", &WindowLuckyTree::PreviewCard);
    bind("window/btn_skip", &WindowLuckyTree::PerformanceEnd);
    bind("window/btn_close", &WindowLuckyTree::CloseBtnClick);
    if (m_Rule) {
        bind("window/info/banner/btn_rule", &WindowLuckyTree::OnRuleClick);
        UIElement::Show(m_Rule, true);
    }
}

void WindowLuckyTree::Init() {
    ZY_HOTFIX("WindowLuckyTree.Init");
    CheckNowPage();
    SetData();
}

void WindowLuckyTree::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("WindowLuckyTree.Refresh", code);
    // The update code redraws with the new store data and tells the player, while the perform code
    // starts the animation and leaves the redraw to PerformanceEnd.
    if (code == ERefresh::eER_UpdateLuckyTree) {
        SetData();
        Toast(ETextIndex::eTI_11711_Refresh);
    } else if (code == ERefresh::eER_PerformLuckyTree) {
        Performance();
    }
}

// Without the data or the store the state is 1, so only trees whose m_State is 1 or less count as
// open.
int32_t WindowLuckyTree::TreeState() const {
    return m_Data && m_NowTree && DB::IsValid() && DB::Welfare() ? DB::Welfare()->GetLuckyTreeState(m_Data->ID(), m_NowTree->m_GroupId) : 1;
}

int32_t WindowLuckyTree::WonCount() const {
    return m_Data && m_NowTree && DB::IsValid() && DB::Welfare() ? DB::Welfare()->GetLuckyTreeGetRewardCount(m_Data->ID(), m_NowTree->ID()) : 0;
}

// Stops at the first tree whose rewards are not all won. If three trees of 10 rewards have 10, 4
// and 0 won, m_NowPage becomes 1; if all are finished, it stays on the last one.
void WindowLuckyTree::CheckNowPage() {
    ZY_HOTFIX("WindowLuckyTree.CheckNowPage");
    if (!m_Data || !DB::IsValid() || !DB::Welfare() || !DB::Itemmall()) return;
    auto* trees = DB::Welfare()->GetLuckyTreeDataByGroup(m_Data->m_TypeValue);
    if (!trees) return;
    for (size_t i = 0; i < trees->size(); ++i) {
        m_NowPage = static_cast<int32_t>(i);
        const LuckyTreeQueryData& tree = *(*trees)[i];
        const int32_t won = DB::Welfare()->GetLuckyTreeGetRewardCount(m_Data->ID(), tree.ID());
        if (won < DB::Itemmall()->GetGachaGroupSize(static_cast<uint32_t>(tree.m_RewardGachaID), 1)) break;
    }
}

void WindowLuckyTree::SetData() {
    ZY_HOTFIX("WindowLuckyTree.SetData");
    if (!m_Data || !DB::IsValid() || !DB::Welfare() || !DB::Itemmall()) return;
    WelfareDB* welfare = DB::Welfare();
    auto* trees = welfare->GetLuckyTreeDataByGroup(m_Data->m_TypeValue);
    if (!trees || trees->empty()) return;
    // The store's own list, sorted in place as the other readers of the group see it.
    std::stable_sort(trees->begin(), trees->end(), [](const auto& a, const auto& b) { return a->m_State < b->m_State; });
    // Paging works on this copy in ascending m_State order, so m_NowPage is a position in the
    // sorted list and not a tree ID.
    m_Datas = *trees;
    if (m_NowPage < 0 || static_cast<size_t>(m_NowPage) >= m_Datas.size()) return;
    m_NowTree = m_Datas[static_cast<size_t>(m_NowPage)];
    const ItemmallDB::GachaList* pool = nullptr;
    if (!DB::Itemmall()->GetGachaGroupDataList(static_cast<uint32_t>(m_NowTree->m_RewardGachaID), 1, pool) || !pool || pool->empty())
        return;
    m_Gachas = *pool;
    m_TotalTimes = 0;
    size_t cell = 0;
    for (const GachaInfoData& entry : m_Gachas) {
        // Entries above the highest allowed index are skipped without using up a cell, so the
        // board has no gaps. m_TotalTimes counts only the entries drawn: 12 entries with 2 skipped
        // give 10.
        if (entry.m_Index > MAX_GACHA_ITEM_AMOUNT) continue;
        if (cell >= m_Rewards.size()) break;
        LuckyTreeReward* r = m_Rewards[cell++].get();
        // The loader must be handed over before the cell's SetData, which loads the picture with
        // it.
        r->IALoader = IALoader;
        r->SetData(&entry, welfare->IsLuckyTreeGetRewards(m_Data->ID(), m_NowTree->ID(), static_cast<int32_t>(entry.m_Index)));
        ++m_TotalTimes;
    }
    for (; cell < m_Rewards.size(); ++cell) m_Rewards[cell]->SetData(nullptr, false);
    UIElement::Show(m_Preview, m_Data->m_PreivewCard != 0);
    // SetInfo comes last because it compares the won count with the m_TotalTimes just counted and
    // reads the new m_NowTree.
    SetInfo();
}

void WindowLuckyTree::SetInfo() {
    ZY_HOTFIX("WindowLuckyTree.SetInfo");
    // While the animation runs, only the visible groups are switched. Returning here keeps the
    // price, the count and the page arrows unchanged until PerformanceEnd draws them again.
    if (m_State == ELuckyTreeState::eLTP_Perform) {
        UIElement::Show(m_Idle, false);
        UIElement::Show(m_Perform, true);
        UIElement::Show(m_Skip, true);
        return;
    }
    UIElement::Show(m_Idle, m_State == ELuckyTreeState::eLTP_Info);
    UIElement::Show(m_Perform, m_State == ELuckyTreeState::eLTP_Detail);
    UIElement::Show(m_Skip, m_State == ELuckyTreeState::eLTP_Detail);
    if (!m_Data || !m_NowTree) return;
    ShopCommon::SetText(m_Title.get(), m_Data->m_Title);
    ShopCommon::SetText(m_Time.get(), m_Data->m_Time);
    ShopCommon::SetText(m_Content.get(), m_Data->m_Content);
    ShopCommon::SetText(m_TreeName.get(), m_NowTree->m_Name);
    const int32_t bought = WonCount();
    const bool open = TreeState() >= m_NowTree->m_State;
    const bool complete = bought >= m_TotalTimes;
    // Only a completed cycle tree hides the price, since its button then resets the tree instead
    // of buying. The price depends on the won count, so it is worked out again on each draw.
    const bool priced = !complete || m_NowTree->m_Type != ELuckyTreeType::eLT_Cycle;
    UIElement::Show(m_PriceGroup, priced);
    if (priced) {
        m_NowPrice = GetPrice(*m_NowTree, bought);
        ShopCommon::SetText(m_Price.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_11707_BuyLuckyTree), m_NowPrice));
        const CurrencyQueryTable* currencies = QueryDB::Currency();
        if (const CurrencyQueryRow* row = currencies ? currencies->GetDataByID(m_NowTree->m_Currency) : nullptr) {
            ShopCommon::LoadIcon(IALoader, m_PriceIcon.get(), row->m_CurrencyIcon);
            Shows::Item(m_PriceIcon.get(), Shows::CurrencyKey(row->ID()));
        }
    }
    ShopCommon::SetText(m_BuyText.get(), Util::GetTextIndex(GetBuyBtnText(m_NowTree->m_Type, open, complete)));
    ShopCommon::SetText(m_Times.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_11708_HaveGetTimes), bought, m_TotalTimes));
    if (m_GiftGold) {
        UIElement::Show(m_GiftGold, m_NowTree->m_GiftGold != 0);
        // The gift is the current price times the tree's factor: price 20 and factor 3 show 60.
        // Multiplying as unsigned makes an oversized product wrap, where signed overflow would be
        // undefined.
        if (m_NowTree->m_GiftGold != 0)
            ShopCommon::SetText(m_GiftGold.get(),
                                engine::Format(Util::GetTextIndex(ETextIndex::eTI_11713_GiftGold),
                                               static_cast<int32_t>(static_cast<uint32_t>(m_NowPrice) * static_cast<uint32_t>(m_NowTree->m_GiftGold))));
    }
    // Adding 1 to the page, not subtracting 1 from the size, keeps the test right for an empty
    // list, whose unsigned size would wrap to a huge number.
    UIElement::Show(m_Next, static_cast<size_t>(m_NowPage) + 1 < m_Datas.size());
    UIElement::Show(m_Pre, m_NowPage > 0);
}

void WindowLuckyTree::SetState() {
    ZY_HOTFIX("WindowLuckyTree.SetState");
    m_State = ELuckyTreeState::eLTP_Info;
    SetData();
}

void WindowLuckyTree::BackInfo() {
    ZY_HOTFIX("WindowLuckyTree.BackInfo");
    m_State = ELuckyTreeState::eLTP_Info;
    SetData();
}

void WindowLuckyTree::NextPage() {
    ZY_HOTFIX("WindowLuckyTree.NextPage");
    if (static_cast<size_t>(m_NowPage) + 1 >= m_Datas.size()) return;
    ++m_NowPage;
    SetData();
}

void WindowLuckyTree::PrePage() {
    ZY_HOTFIX("WindowLuckyTree.PrePage");
    if (m_NowPage - 1 < 0) return;
    --m_NowPage;
    SetData();
}

// Opens the get-card window on a card record made up here with only the ID and the new flag set;
// nothing is granted. SetData hides the button when the event has no preview card.
void WindowLuckyTree::PreviewCard() {
    ZY_HOTFIX("WindowLuckyTree.PreviewCard");
    if (!m_Data) return;
    auto card = std::make_shared<CardUpdateData>();
    card->ID = m_Data->m_PreivewCard;
    card->IsNew = false;
    Util::OpenWindowGetCard(card, MessageBoxAction(), false);
}

void WindowLuckyTree::OnRuleClick() {
    ZY_HOTFIX("WindowLuckyTree.OnRuleClick");
    // The tree is copied into the callback, so the rule window shows the tree that was current at
    // the tap, even if the player turns the page before it has loaded.
    auto tree = m_NowTree;
    UIManager::LoadWindowUI<WindowLuckyTreeRule>(EUI::window_luckytree_rule, [tree](WindowLuckyTreeRule* w) {
        w->m_Data = tree;
        w->Init();
    });
}

// The checks run from the tree's state to its rewards: a tree that is not open gets a message, one
// with rewards left is bought, and a completed one is reset or reported as finished, depending on
// its type.
void WindowLuckyTree::BuyLuckyTree() {
    ZY_HOTFIX("WindowLuckyTree.BuyLuckyTree");
    if (!UIBtnReaction() || !m_Data || !m_NowTree) return;
    if (TreeState() < m_NowTree->m_State) {
        Toast(ETextIndex::eTI_11705_NotFinish);
        return;
    }
    // The IDs are taken by value for the confirmation box, so confirming buys the tree that was
    // asked about even if the window has moved on or closed.
    const int32_t event = m_Data->ID(), tree = m_NowTree->ID();
    if (WonCount() < m_TotalTimes) {
        const ECurrencyType currency = static_cast<ECurrencyType>(m_NowTree->m_Currency);
        const std::string name = ShopCommon::CurrencyName(currency);
        const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
        // The balance is checked against m_NowPrice, the price last drawn by SetInfo, so the
        // player confirms the same amount that the window shows. No player data counts as not
        // enough.
        if (player && player->CheckCurrency(currency, m_NowPrice)) {
            Util::CheckMessageBox(ETextIndex::eTI_0_None,
                                  engine::Format(Util::GetTextIndex(ETextIndex::eTI_11712_SpendAndGacha), m_NowPrice, name),
                                  MessageBoxAction([event, tree](const std::any&) { SendData::BuyLuckyTree(event, tree); }));
        } else {
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                             engine::Format(Util::GetTextIndex(ETextIndex::eTI_4009_NotEnough), name));
        }
        return;
    }
    switch (m_NowTree->m_Type) {
        case ELuckyTreeType::eLT_Cycle: SendData::CycleResetLuckyTree(event, tree); break;
        case ELuckyTreeType::eLT_End: Toast(ETextIndex::eTI_11706_NoItem); break;
        default: Toast(ETextIndex::eTI_11710_Finish); break;
    }
}

void WindowLuckyTree::Performance() {
    ZY_HOTFIX("WindowLuckyTree.Performance");
    m_State = ELuckyTreeState::eLTP_Perform;
    // SetInfo has to follow the state change, as it reads m_State to bring up the perform group
    // and the skip button before the animations start.
    SetInfo();
    if (engine::Animator* a = m_PerformAnimator.get()) a->Play("window_luckytree", 0, 0);
    if (engine::Animator* a = m_BoardAnimator.get()) a->Play("window_luckytree_rewardrun", 0, 0);
    engine::Ref<WindowLuckyTree> self(this);
    Invoke(kPerformEnd, kPerformSeconds, [self] { if (self) self->PerformanceEnd(); });
}

// Reached from the timer or from the skip button. Cancelling the timer stops a skipped performance
// from ending a second time and opening the reward window again. SetData runs before GetReward,
// which searches the m_Gachas it has just refilled.
void WindowLuckyTree::PerformanceEnd() {
    ZY_HOTFIX("WindowLuckyTree.PerformanceEnd");
    m_State = ELuckyTreeState::eLTP_Detail;
    CancelInvoke(kPerformEnd);
    if (engine::Animator* a = m_PerformAnimator.get()) a->Play("window_luckytree", 0, 1);
    SetData();
    GetReward();
}

void WindowLuckyTree::GetReward() {
    ZY_HOTFIX("WindowLuckyTree.GetReward");
    if (!DB::IsValid() || !DB::Welfare()) return;
    // The result's index is 0 when there is no reward to show. Clip names count from 00, so index
    // 1 plays window_luckytree_reward00 and index 10 plays window_luckytree_reward09.
    const int32_t k = DB::Welfare()->LuckyTreeResult().m_Index;
    if (k == 0) return;
    if (engine::Animator* a = m_PerformAnimator.get()) a->Play(engine::Format("window_luckytree_reward{0:00}", k - 1), 0, 0);
    m_RewardItem.reset();
    for (const GachaInfoData& entry : m_Gachas)
        if (static_cast<int64_t>(entry.m_Index) == k) {
            // The won entry is copied out of m_Gachas, because a later SetData replaces that list
            // while the reward window may still be loading. The callback checks both the window
            // and the copy before using them.
            m_RewardItem = std::make_unique<GachaInfoData>(entry);
            break;
        }
    if (!m_RewardItem) return;
    engine::Ref<WindowLuckyTree> self(this);
    UIManager::LoadWindowUI<WindowLuckyTreeReward>(EUI::window_luckytree_reward, [self](WindowLuckyTreeReward* w) {
        if (!self || !self->m_RewardItem) return;
        w->m_Item = std::make_unique<GachaInfoData>(*self->m_RewardItem);
        w->Init();
    });
}

// --- reward window ---

void WindowLuckyTreeReward::GetChilds() {
    ZY_HOTFIX("WindowLuckyTreeReward.GetChilds");
    engine::GameObject* root = gameObject();
    m_Icon = UIElement::Get<engine::Image>(root, "window/item/icon");
    m_Frame = UIElement::Get<engine::Image>(root, "window/item/frame");
    m_Name = UIElement::Get<engine::UIText>(root, "window/txt_name");
    m_Amount = UIElement::Get<engine::UIText>(root, "window/item/txt_amount");
    engine::Ref<WindowLuckyTreeReward> self(this);
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_ok"))
        b->onClick.AddListener([self] { if (self) self->OnOK(); });
}

void WindowLuckyTreeReward::Init() {
    ZY_HOTFIX("WindowLuckyTreeReward.Init");
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* item = m_Item && items ? items->GetDataByID(static_cast<int32_t>(m_Item->m_GoodsID)) : nullptr;
    if (!item) return;
    ShopCommon::LoadIcon(IALoader, m_Icon.get(), item->m_Icon);
    ShopCommon::SetText(m_Name.get(), item->m_Name);
    ShopCommon::SetText(m_Amount.get(), std::to_string(m_Item->m_DropAmount));
    // Ordinary items take their frame from the item's quality. Cards and card clips take it from
    // the rarity of the card named by m_Value1, and the frame is hidden if that card has no row.
    if (item->m_Type != EZyItemType::eIT_CardClip && item->m_Type != EZyItemType::eIT_Card) {
        UIElement::Show(m_Frame, true);
        ShopCommon::LoadIcon(IALoader, m_Frame.get(), Util::GetRarityFrameImg(item->m_Quality));
        return;
    }
    const CardQueryTable* cards = QueryDB::Card();
    const ZyCardQueryRow* card = cards ? cards->GetDataByID(item->m_Value1) : nullptr;
    UIElement::Show(m_Frame, card != nullptr);
    if (card) ShopCommon::LoadIcon(IALoader, m_Frame.get(), Util::GetRarityFrameImg(card->m_RareType));
}

void WindowLuckyTreeReward::Refresh(ERefresh, IRefreshData*) {}

void WindowLuckyTreeReward::OnOK() {
    ZY_HOTFIX("WindowLuckyTreeReward.OnOK");
    // The tree window is looked up by name and may already be closed, in which case the cast gives
    // null and only this window closes. Otherwise SetState leaves the detail view and redraws the
    // board.
    if (auto* tree = dynamic_cast<WindowLuckyTree*>(UIManager::GetWindowUI(EUI::window_luckytree))) tree->SetState();
    CloseBtnClick();
}

void WindowLuckyTreeReward::ClickWindowOutSide() {
    ZY_HOTFIX("WindowLuckyTreeReward.ClickWindowOutSide");
    // A tap outside must go through OnOK too; merely closing would leave the tree window in its
    // detail view.
    OnOK();
}

// --- rule window ---

void WindowLuckyTreeRule::GetChilds() {
    ZY_HOTFIX("WindowLuckyTreeRule.GetChilds");
    engine::GameObject* root = gameObject();
    m_Text = UIElement::Get<engine::UIText>(root, "window/scroll/txt_content");
    engine::Ref<WindowLuckyTreeRule> self(this);
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_ok"))
        b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowLuckyTreeRule::Init() {
    ZY_HOTFIX("WindowLuckyTreeRule.Init");
    // There is nothing to show when the rule button was tapped before a tree was chosen, so the
    // window closes itself again.
    if (!m_Data) {
        CloseBtnClick();
        return;
    }
    ShopCommon::SetText(m_Text.get(), m_Data->m_Rule);
}
