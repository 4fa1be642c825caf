/*
 * Draws the season pass window from table rows in WelfareDB and player records in FundDB, and
 * sends the player's claims and purchases. Init gathers the pass row, its paid and free reward
 * tracks and its missions, and draws only when they are found; Refresh later redraws just the
 * pages a code concerns. m_Index picks the paid track on show, and SetRewardPageData copies that
 * track into m_PaidFundQueryRows, which the level blocks, the price lookup and the scroll position
 * then read. Up and Down therefore only change m_Index and redraw. Claim buttons send requests and
 * leave the redraw to Refresh.
 */
#include "client/ui/shops/WindowPass.h"

#include <algorithm>
#include <limits>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/FundDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareOfferData.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/CurrencyGoods.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/shops/ItemmallUI.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace {
using EUI = UIName::EUI;
// Path prefixes of the three pages under the window root; At joins one of them to a child path, so
// a moved page needs a change in one place.
constexpr const char* kReward = "window/pages/reward/";
constexpr const char* kMission = "window/pages/mission/";
constexpr const char* kShop = "window/pages/shop/";
std::string At(const char* page, const char* path) { return std::string(page) + path; }
}  // namespace

// Turns total experience into a level and the progress inside that level. With thresholds 100, 300
// and 600, an experience of 40 gives level 0 and 40/100, 350 gives level 2 and 50/300, and 700
// gives level 3 and a full 300/300. An empty track gives zeros throughout.
WindowPass::LevelProgress WindowPass::GetLevelProgress(const std::vector<std::shared_ptr<FundQueryData>>& rows, int32_t exp) {
    LevelProgress out;
    if (rows.empty()) return out;
    // Counts reached thresholds instead of stopping at the first one missed. The indexing below
    // takes row level - 1 as the last one reached, so the rows must be in ascending order of
    // m_Unlock.
    for (const auto& row : rows)
        if (exp >= row->m_Unlock) ++out.level;
    const auto n = static_cast<int32_t>(rows.size());
    // Below the first threshold there is no earlier row to subtract, so the raw experience is
    // shown against that threshold.
    if (out.level == 0) {
        out.progress = exp;
        out.maximum = rows.front()->m_Unlock;
    } else if (out.level == n) {
        // A one-row track at its top shows its own threshold over itself.
        const int32_t before = n >= 2 ? rows[static_cast<size_t>(n - 2)]->m_Unlock : 0;
        // At the top both numbers are the width of the last step, so the bar stays full however
        // far the experience runs past it. The subtraction is done unsigned because signed
        // overflow would be undefined behaviour.
        out.progress = out.maximum = static_cast<int32_t>(static_cast<uint32_t>(rows.back()->m_Unlock) - static_cast<uint32_t>(before));
    } else {
        // Between two thresholds both numbers are measured from the one last reached: at 350 with
        // steps at 300 and 600, progress is 350 - 300 = 50 and maximum is 600 - 300 = 300.
        const int32_t at = rows[static_cast<size_t>(out.level - 1)]->m_Unlock;
        out.progress = static_cast<int32_t>(static_cast<uint32_t>(exp) - static_cast<uint32_t>(at));
        out.maximum = static_cast<int32_t>(static_cast<uint32_t>(rows[static_cast<size_t>(out.level)]->m_Unlock) - static_cast<uint32_t>(at));
    }
    return out;
}

void WindowPass::GetChilds() {
    ZY_HOTFIX("WindowPass.GetChilds");
    // Runs once per window. A second pass would add the click and scroll listeners again, and one
    // click would then act twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_Title = UIElement::Get<engine::UIText>(root, "window/banner/txt_title");
    m_Time = UIElement::Get<engine::UIText>(root, "window/banner/txt_time");
    m_Content = UIElement::Get<engine::UIText>(root, "window/banner/txt_content");
    m_Banner = UIElement::Get<engine::Image>(root, "window/banner");
    m_Preview = UIElement::Find(root, "window/banner/btn_preview");
    m_VIP = UIElement::Find(root, At(kReward, "vip"));
    m_VVIP = UIElement::Find(root, At(kReward, "vvip"));
    m_BtnUp = UIElement::Find(root, At(kReward, "btn_up"));
    m_BtnDown = UIElement::Find(root, At(kReward, "btn_down"));
    m_BtnBuy = UIElement::Get<engine::Button>(root, At(kReward, "btn_buy"));
    m_CanBuy = UIElement::Find(root, At(kReward, "btn_buy/can_buy"));
    m_Bought = UIElement::Find(root, At(kReward, "btn_buy/bought"));
    m_BuyIcon = UIElement::Get<engine::Image>(root, At(kReward, "btn_buy/can_buy/icon"));
    m_BuyText = UIElement::Get<engine::UIText>(root, At(kReward, "btn_buy/can_buy/text"));
    m_RewardLv = UIElement::Get<engine::UIText>(root, At(kReward, "lv/txt_lv"));
    m_RewardProgress = UIElement::Get<engine::UIText>(root, At(kReward, "lv/txt_progress"));
    m_RewardBar = UIElement::Get<engine::Slider>(root, At(kReward, "lv/bar"));
    m_BtnGetAllReward = UIElement::Get<engine::Button>(root, At(kReward, "btn_getall"));
    m_RewardScroll = UIElement::Get<engine::ScrollRect>(root, At(kReward, "list"));
    m_RewardContent = UIElement::Get<engine::RectTransform>(root, At(kReward, "list/viewport/content"));
    m_Left = UIElement::Find(root, At(kReward, "list/btn_left"));
    m_Right = UIElement::Find(root, At(kReward, "list/btn_right"));
    m_MissionLv = UIElement::Get<engine::UIText>(root, At(kMission, "lv/txt_lv"));
    m_MissionProgress = UIElement::Get<engine::UIText>(root, At(kMission, "lv/txt_progress"));
    m_MissionBar = UIElement::Get<engine::Slider>(root, At(kMission, "lv/bar"));
    m_BtnGetAllMission = UIElement::Get<engine::Button>(root, At(kMission, "btn_getall"));
    m_CoinIcon = UIElement::Get<engine::Image>(root, At(kShop, "coin/icon"));
    m_Coin = UIElement::Get<engine::UIText>(root, At(kShop, "coin/txt"));
    // The row00, mission00 and goods00 objects serve as the patterns from which the three cell
    // lists grow, so they must be set before a page is drawn.
    m_PassRewardItems.SetTemplate(UIElement::Find(root, At(kReward, "list/viewport/content/row00")));
    m_PassMissionItems.SetTemplate(UIElement::Find(root, At(kMission, "list/viewport/content/mission00")));
    m_PassShopItems.SetTemplate(UIElement::Find(root, At(kShop, "list/viewport/content/goods00")));
    // The listeners hold a Ref to the window and test it before each call, so a late click does
    // not go through a raw pointer.
    engine::Ref<WindowPass> self(this);
    // A path without a button is skipped, so a layout that lacks one of these buttons still binds
    // the others.
    auto bind = [&](const std::string& path, void (WindowPass::*fn)()) {
        if (auto* b = UIElement::Get<engine::Button>(root, path))
            b->onClick.AddListener([self, fn] { if (self) (self.get()->*fn)(); });
    };
    bind("window/banner/btn_preview", &WindowPass::PreviewCard);
    bind(At(kReward, "btn_up"), &WindowPass::Up);
    bind(At(kReward, "btn_down"), &WindowPass::Down);
    bind(At(kReward, "btn_buy"), &WindowPass::GetPass);
    bind(At(kReward, "btn_addexp"), &WindowPass::GoItemmall);
    bind(At(kMission, "btn_addexp"), &WindowPass::GoItemmall);
    bind(At(kReward, "btn_getall"), &WindowPass::GetAllReward);
    bind(At(kMission, "btn_getall"), &WindowPass::GetAllMission);
    bind("window/btn_close", &WindowPass::CloseBtnClick);
    // Scrolling the reward list updates the left and right arrows; the two null arguments stand
    // where this sideways list has no hint objects to pass.
    if (engine::ScrollRect* s = m_RewardScroll.get())
        s->onValueChanged.AddListener([self](engine::Vector2 position) {
            if (self)
                Util::ScrollRectHint(self->m_RewardScroll.get(), position, nullptr, nullptr, self->m_Left.get(), self->m_Right.get());
        });
    Util::SetScreenSize("window", transform());
}

// Loads the static rows before the first draw. m_Data has to be assigned beforehand, since its
// m_TypeValue selects the pass. Each lookup that fails returns early, so SetData runs only with a
// pass row, a chosen paid track, a free track and missions in hand.
void WindowPass::Init() {
    ZY_HOTFIX("WindowPass.Init");
    if (!m_Data || !DB::IsValid() || !DB::Welfare()) return;
    WelfareDB* welfare = DB::Welfare();
    m_PassQueryRow = welfare->GetPassData(m_Data->m_TypeValue);
    if (!m_PassQueryRow) return;
    // Cleared first so that a repeated Init does not append the same tracks again.
    m_PaidFundQueryRowGroup.clear();
    for (int32_t group : m_PassQueryRow->m_PaidFundGroup) {
        auto* rows = welfare->GetFundDataByGroup(group);
        // A missing track ends Init instead of being skipped. This keeps position i here in step
        // with position i of m_PaidFundGroup, which CanGetFundReward relies on when it pairs rows
        // with records.
        if (!rows || rows->empty()) return;
        m_PaidFundQueryRowGroup.push_back(*rows);
    }
    if (m_Index >= 0 && static_cast<size_t>(m_Index) < m_PaidFundQueryRowGroup.size())
        m_PaidFundQueryRows = m_PaidFundQueryRowGroup[static_cast<size_t>(m_Index)];
    if (m_PaidFundQueryRows.empty()) return;
    auto* free = welfare->GetFundDataByGroup(m_PassQueryRow->m_FreeFundGroup);
    if (!free || free->empty()) return;
    m_FreeFundQueryRows = *free;
    auto* missions = welfare->GetBookmarkDataByGroup(m_PassQueryRow->m_BookmarkGroup);
    if (!missions || missions->empty()) return;
    m_BookmarkActivityQueryNumberingMap = *missions;
    SetData();
    // Comes after SetData because the position depends on how many reward cells exist. The refresh
    // codes do not come through here, so a redraw leaves the player's scroll position alone.
    SetRewardPagePosition();
}

// A mall change can affect price, purchase state and coin goods, so it redraws everything. Fund
// and bookmark changes touch one page, while a pass update touches two because both show the level
// block.
void WindowPass::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("WindowPass.Refresh", code);
    switch (code) {
        case ERefresh::eER_Itemmall: SetData(); break;
        case ERefresh::eER_UpdateFund: SetRewardPageData(); break;
        case ERefresh::eER_UpdatePass:
            SetRewardPageData();
            SetMissionPageData();
            break;
        case ERefresh::eER_UpdateBookmark: SetMissionPageData(); break;
        default: break;
    }
}

void WindowPass::SetData() {
    ZY_HOTFIX("WindowPass.SetData");
    if (!m_Data) return;
    // A preview card of 0 means there is none; PreviewCard makes the same test.
    UIElement::Show(m_Preview, m_Data->m_PreivewCard != 0);
    ShopCommon::SetText(m_Title.get(), m_Data->m_Title);
    ShopCommon::SetText(m_Time.get(), m_Data->m_Time);
    ShopCommon::SetText(m_Content.get(), m_Data->m_Content);
    if (!m_Data->m_BackgroundImg.empty()) ShopCommon::LoadIcon(IALoader, m_Banner.get(), m_Data->m_BackgroundImg);
    // The reward page goes first because it sets m_PaidFundQueryRows from m_Index, and the mission
    // page computes its level block from those rows.
    SetRewardPageData();
    SetMissionPageData();
    SetShopPageData();
}

// Finds the shelf goods that sell the shown paid track, using the shelf number of the track's
// first row. True means that goods is non-null and also that the DB and its mall store are there,
// which SetRewardPageData counts on.
bool WindowPass::TrackGoods(std::shared_ptr<SShelvesInfoData>& goods) const {
    if (m_PaidFundQueryRows.empty() || !DB::IsValid() || !DB::Itemmall()) return false;
    return DB::Itemmall()->GetShelveDataByGroupAndCountry(static_cast<uint32_t>(m_PaidFundQueryRows.front()->m_ShelveId), goods) &&
           goods;
}

// Shared by the reward and mission pages so that both show the same level. Without a pass record
// the experience counts as 0.
void WindowPass::SetLevelBlock(engine::UIText* lv, engine::UIText* progress, engine::Slider* bar) {
    const FundDB* funds = DB::IsValid() ? DB::Fund() : nullptr;
    const PassData* pass = funds && m_Data && m_PassQueryRow ? funds->GetPassData(m_Data->ID(), m_PassQueryRow->ID()) : nullptr;
    const LevelProgress level = GetLevelProgress(m_PaidFundQueryRows, pass ? pass->m_Exp : 0);
    ShopCommon::SetText(lv, Util::GetTextIndex(ETextIndex::eTI_11754_MemberLv) + std::to_string(level.level));
    ShopCommon::SetText(progress, engine::Format("{0}/{1}", level.progress, level.maximum));
    // A maximum of 0, as an empty track gives, would divide by zero, so the bar is set empty
    // instead.
    if (bar) bar->SetValue(level.maximum != 0 ? static_cast<float>(level.progress) / static_cast<float>(level.maximum) : 0.0f);
}

void WindowPass::SetRewardPageData() {
    ZY_HOTFIX("WindowPass.SetRewardPageData");
    // The range check also covers a window whose tracks were not loaded, where the list is empty
    // and index 0 is already out of range.
    if (m_Index < 0 || static_cast<size_t>(m_Index) >= m_PaidFundQueryRowGroup.size()) return;
    m_PaidFundQueryRows = m_PaidFundQueryRowGroup[static_cast<size_t>(m_Index)];
    std::shared_ptr<SShelvesInfoData> goods;
    if (m_PaidFundQueryRows.empty() || !TrackGoods(goods)) return;
    const size_t tracks = m_PaidFundQueryRowGroup.size();
    // With one track only the vip mark shows, without arrows. With two, index 0 shows vip and the
    // up arrow, and index 1 shows vvip and the down arrow.
    const bool last = static_cast<size_t>(m_Index) + 1 == tracks;
    UIElement::Show(m_VIP, m_Index == 0);
    UIElement::Show(m_VVIP, tracks >= 2 && last);
    UIElement::Show(m_BtnUp, m_Index == 0 && tracks >= 2);
    UIElement::Show(m_BtnDown, tracks >= 2 && last);
    const bool canBuy = DB::Itemmall()->CheckCanBuy(goods.get());
    ShopCommon::SetInteractable(m_BtnBuy.get(), canBuy);
    UIElement::Show(m_CanBuy, canBuy);
    UIElement::Show(m_Bought, !canBuy);
    if (!canBuy) Util::SetTextIndex(m_Bought ? m_Bought->transform() : nullptr, ETextIndex::eTI_11753_Buy);
    const ECurrencyType unit = goods->m_nGoods_PriceUnit[0];
    // The currency icon and the number are written only for goods priced in a game currency that
    // are not gift packages; otherwise the button's icon and text are left untouched.
    if (unit != ECurrencyType::eCI_Cash && goods->m_nGoods_Type != EShelvesGoodsType::eEGT_GiftPackage) {
        const CurrencyQueryTable* currencies = QueryDB::Currency();
        if (const CurrencyQueryRow* row = currencies ? currencies->GetDataByID(static_cast<int32_t>(unit)) : nullptr) {
            ShopCommon::LoadIcon(IALoader, m_BuyIcon.get(), row->m_CurrencyIcon);
            Shows::Item(m_BuyIcon.get(), Shows::CurrencyKey(row->ID()));
        }
        UIElement::Show(m_BuyIcon, true);
        ShopCommon::SetText(m_BuyText.get(), std::to_string(goods->m_nPrice));
    }
    const FundDB* funds = DB::Fund();
    const FundData* paid = funds ? funds->GetFundData(m_Data->ID(), m_PaidFundQueryRows.front()->m_GroupId) : nullptr;
    const FundData* free = funds ? funds->GetFundData(m_Data->ID(), m_PassQueryRow->m_FreeFundGroup) : nullptr;
    // A player without a record gets a default one, so the cells can be handed a record in either
    // case.
    const FundData paidRecord = paid ? *paid : FundData();
    const FundData freeRecord = free ? *free : FundData();
    SetLevelBlock(m_RewardLv.get(), m_RewardProgress.get(), m_RewardBar.get());
    ShopCommon::SetInteractable(m_BtnGetAllReward.get(), CanGetFundReward());
    // The two tracks may differ in length and the list follows the longer one. With 30 paid and 25
    // free rows, cells 26 to 30 get a null free row.
    const size_t levels = std::max(m_FreeFundQueryRows.size(), m_PaidFundQueryRows.size());
    for (size_t i = 0; i < levels; ++i) {
        PassRewardItem* row = m_PassRewardItems.At(i, [](engine::GameObject* go) { return std::make_unique<PassRewardItem>(go); });
        if (!row) break;
        // The loader and the event record go in before SetData, which draws the cell.
        row->SetLoader(IALoader, m_Data);
        row->SetData(i < m_PaidFundQueryRows.size() ? m_PaidFundQueryRows[i] : nullptr,
                     i < m_FreeFundQueryRows.size() ? m_FreeFundQueryRows[i] : nullptr, paidRecord, freeRecord,
                     static_cast<int32_t>(i + 1));
    }
    // Cells left over from a longer track are given null rows and level 0. After a change from 30
    // levels to 20, these are the cells at index 20 to 29.
    for (size_t i = levels; i < m_PassRewardItems.size(); ++i)
        m_PassRewardItems[i]->SetData(nullptr, nullptr, paidRecord, freeRecord, 0);
}

// Moves the reward list sideways to the player's level, 160 units per level. At level 3 the
// content goes to -(480 + 256 - 334.5) = -401.5, and at level 0 to +78.5.
void WindowPass::SetRewardPagePosition() {
    ZY_HOTFIX("WindowPass.SetRewardPagePosition");
    if (!m_RewardContent) return;
    const FundDB* funds = DB::IsValid() ? DB::Fund() : nullptr;
    const PassData* pass = funds && m_Data && m_PassQueryRow ? funds->GetPassData(m_Data->ID(), m_PassQueryRow->ID()) : nullptr;
    const int32_t level = GetLevelProgress(m_PaidFundQueryRows, pass ? pass->m_Exp : 0).level;
    // Both sides are widened to signed 64 bits. At level 0 the left side is -1, which would become
    // a huge number in an unsigned comparison and fail the test.
    if (static_cast<int64_t>(level) - 1 < static_cast<int64_t>(m_PassRewardItems.size()))
        m_RewardContent->SetAnchoredPosition({-(static_cast<float>(level) * 160.0f + 256.0f - 334.5f), 0});
    else
        m_RewardContent->SetAnchoredPosition({0, 0});
}

// Decides whether claim-all is enabled. It looks at the free track and at every loaded paid track,
// not just the one on show, because the claim request names the whole pass.
bool WindowPass::CanGetFundReward() const {
    ZY_HOTFIX_R("WindowPass.CanGetFundReward");
    const FundDB* funds = DB::IsValid() ? DB::Fund() : nullptr;
    if (!funds || !m_Data || !m_PassQueryRow) return false;
    const int32_t event = m_Data->ID();
    auto claimable = [&](const std::vector<std::shared_ptr<FundQueryData>>& rows, const FundData* record) {
        for (const auto& row : rows) {
            // A row counts when its group is bought and it carries rewards, and then when its
            // level is unlocked and its ID is not in the record's claimed list. With no record,
            // nothing has been claimed yet.
            if (!funds->IsBought(event, row->m_GroupId) || row->m_RewardItems.empty()) continue;
            if (funds->IsUnlock(event, row->ID()) && (!record || !record->m_RewardList.count(row->ID()))) return true;
        }
        return false;
    };
    if (claimable(m_FreeFundQueryRows, funds->GetFundData(event, m_PassQueryRow->m_FreeFundGroup))) return true;
    for (size_t i = 0; i < m_PaidFundQueryRowGroup.size() && i < m_PassQueryRow->m_PaidFundGroup.size(); ++i)
        if (claimable(m_PaidFundQueryRowGroup[i], funds->GetFundData(event, m_PassQueryRow->m_PaidFundGroup[i]))) return true;
    return false;
}

// Draws one cell per mission number, each holding that number's rows, and enables claim-all when
// at least one mission is complete and not yet collected.
void WindowPass::SetMissionPageData() {
    ZY_HOTFIX("WindowPass.SetMissionPageData");
    if (!m_Data || !DB::IsValid()) return;
    SetLevelBlock(m_MissionLv.get(), m_MissionProgress.get(), m_MissionBar.get());
    WelfareDB* welfare = DB::Welfare();
    bool any = false;
    for (const auto& [numbering, rows] : m_BookmarkActivityQueryNumberingMap)
        for (const auto& row : rows) {
            const WelfareData* p = welfare ? welfare->GetBookmarkData(m_Data->ID(), row->ID()) : nullptr;
            if (p && p->m_Complete && !p->m_HasGet) any = true;
        }
    ShopCommon::SetInteractable(m_BtnGetAllMission.get(), any);
    size_t i = 0;
    // The rows are bound by reference, so the pointer given to a cell leads to the window's own
    // map entry and not to a copy that ends with the loop step.
    for (const auto& [numbering, rows] : m_BookmarkActivityQueryNumberingMap) {
        PassMissionItem* cell = m_PassMissionItems.At(i++, [](engine::GameObject* go) { return std::make_unique<PassMissionItem>(go); });
        if (!cell) break;
        cell->m_Data = m_Data;
        cell->IALoader = IALoader;
        cell->SetData(&rows);
    }
    // Here i already stands past the last cell used, so the loop starts at the first surplus cell
    // and empties it and those after it.
    for (; i < m_PassMissionItems.size(); ++i) m_PassMissionItems[i]->SetData(nullptr);
}

void WindowPass::SetShopPageData() {
    ZY_HOTFIX("WindowPass.SetShopPageData");
    if (!m_PassQueryRow || !DB::IsValid()) return;
    const CurrencyQueryTable* currencies = QueryDB::Currency();
    if (const CurrencyQueryRow* row = currencies ? currencies->GetDataByID(static_cast<int32_t>(ECurrencyType::eCI_Coin13)) : nullptr) {
        ShopCommon::LoadIcon(IALoader, m_CoinIcon.get(), row->m_CurrencyIcon);
        Shows::Item(m_CoinIcon.get(), Shows::CurrencyKey(row->ID()));
    }
    const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
    // Without player data the balance reads 0.
    ShopCommon::SetText(m_Coin.get(), std::to_string(player ? player->Currency[13] : 0));
    Shows::Count(m_Coin.get(), Shows::CurrencyKey(ECurrencyType::eCI_Coin13));
    ItemmallDB::GoodsList goods;
    if (!DB::Itemmall() ||
        !DB::Itemmall()->GetShelvesItems(EShelvesGoodsClass::eSHC_Pass, static_cast<uint32_t>(m_PassQueryRow->m_GoodsClass), goods) ||
        goods.empty())
        return;
    // The stable sort keeps goods with an equal m_nGoods_index in the order the store returned
    // them, so they do not swap places between redraws.
    std::stable_sort(goods.begin(), goods.end(), [](const auto& a, const auto& b) { return a->m_nGoods_index < b->m_nGoods_index; });
    for (size_t i = 0; i < goods.size(); ++i) {
        PassShopItem* cell = m_PassShopItems.At(i, [](engine::GameObject* go) { return std::make_unique<PassShopItem>(go); });
        if (!cell) break;
        cell->IALoader = IALoader;
        cell->SetData(goods[i]);
    }
    for (size_t i = goods.size(); i < m_PassShopItems.size(); ++i) m_PassShopItems[i]->SetData(nullptr);
}

// Jumps straight to the last paid track, so with three tracks it goes from index 0 to index 2. An
// empty list gives -1, which SetRewardPageData turns away by its range check.
void WindowPass::Up() {
    ZY_HOTFIX("WindowPass.Up");
    m_Index = static_cast<int32_t>(m_PaidFundQueryRowGroup.size()) - 1;
    SetData();
}

void WindowPass::Down() {
    ZY_HOTFIX("WindowPass.Down");
    m_Index = 0;
    SetData();
}

void WindowPass::GoItemmall() {
    ZY_HOTFIX("WindowPass.GoItemmall");
    // The page number is set before SetUI so that the mall opens with it. The callback captures
    // nothing and so does not depend on this window, which closes right after.
    UIManager::LoadUI<ItemmallUI>(EUI::ui_itemmall, false, [](ItemmallUI* mall) {
        mall->m_RecommendPage = 3;
        UIManager::SetUI(mall);
    });
    CloseBtnClick();
}

// Asks before buying, with the price and currency name in the question. Nothing is spent here: the
// confirm callback leads to BuyPass. Goods without a game currency row end the method with no
// question.
void WindowPass::GetPass() {
    ZY_HOTFIX("WindowPass.GetPass");
    std::shared_ptr<SShelvesInfoData> goods;
    if (m_PaidFundQueryRowGroup.empty() || !TrackGoods(goods)) return;
    const CurrencyQueryRow* row = ShopCommon::GameCurrencyRow(*goods);
    if (!row) return;
    engine::Ref<WindowPass> self(this);
    // The callback shares ownership of the goods, so the item bought is the one whose price was
    // shown, even if the player has switched tracks in between.
    Util::CheckMessageBox(ETextIndex::eTI_0_None,
                          engine::Format(Util::GetTextIndex(ETextIndex::eTI_11755_BuyPass), goods->m_nPrice, row->m_CurrencyTextID),
                          MessageBoxAction([self, goods](const std::any&) { if (self) self->BuyPass(goods); }));
}

void WindowPass::BuyPass(const std::shared_ptr<SShelvesInfoData>& goods) {
    ZY_HOTFIX("WindowPass.BuyPass");
    if (goods) ShopCommon::BuyWithCurrency(*goods);
}

// One request carries the event and pass IDs, with no list of levels or tracks. The page changes
// only when a later refresh code arrives.
void WindowPass::GetAllReward() {
    ZY_HOTFIX("WindowPass.GetAllReward");
    if (m_Data && m_PassQueryRow) SendData::GetPassFundReward(m_Data->ID(), m_PassQueryRow->ID());
}

void WindowPass::GetAllMission() {
    ZY_HOTFIX("WindowPass.GetAllMission");
    if (m_Data && m_PassQueryRow) SendData::RewardPassBookmark(m_Data->ID(), m_PassQueryRow->ID());
}

void WindowPass::PreviewCard() {
    ZY_HOTFIX("WindowPass.PreviewCard");
    if (!m_Data || m_Data->m_PreivewCard == 0) return;
    // Builds a card record with just the ID and IsNew false, so the card window gets a card to
    // show and no confirm action.
    auto card = std::make_shared<CardUpdateData>();
    card->ID = m_Data->m_PreivewCard;
    card->IsNew = false;
    Util::OpenWindowGetCard(card, MessageBoxAction(), false);
}
