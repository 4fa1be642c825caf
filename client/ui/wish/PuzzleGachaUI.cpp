/*
 * Runs a puzzle draw screen with four pages, numbered 0 to 3: the picture grid, the reward list,
 * the draw result and the exchange shop. m_NowPage and m_NowSelect hold the position, and SetData
 * redraws everything from them. A draw passes the checks in BuyOne or BuyTen, usually a
 * confirmation, then ServerBuyOne or ServerBuyTen, and leaves as a request. The answer comes back
 * through Refresh, which starts Performance; ShowItems uncovers the pieces and switches to the
 * result page. SetMainData has to run before any draw, because it fills m_ShelveData and m_Pool.
 */
#include "client/ui/wish/PuzzleGachaUI.h"

#include <algorithm>
#include <string>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/PuzzleGachaDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/items/WelfareOfferData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/widgets/gestures/SlideActionDetect.h"
#include "client/ui/wish/WindowWishSelectCurrency.h"
#include "client/ui/wish/WishRules.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {
// Gives 0 while the system store is not available, so callers always get a number to count with.
int32_t Now() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }
bool IsGold(ECurrencyType c) { return c == ECurrencyType::eCI_Gold; }
void PayGold() { Util::PayGuide(EPayGuide::ePG_Gold, 0); }
}  // namespace

void PuzzleGachaUI::GetChilds() {
    // SetData and SetShopData call this again on every redraw. Without the early return, each
    // redraw would add another set of button listeners and ten more result cells.
    if (m_Found) return;
    m_Found = true;
    using engine::Image;
    using engine::UIText;
    engine::GameObject* root = gameObject();
    // The position in this array is the page number used in m_NowPage, so the order has to match
    // the switch in SetData.
    const char* pages[4] = {"screen/main", "screen/list", "screen/result", "screen/shop"};
    for (int i = 0; i < 4; ++i) m_Pages[i] = UIElement::Find(root, pages[i]);
    m_Title = UIElement::Get<UIText>(root, "screen/title/txt_title");
    m_Info = UIElement::Get<UIText>(root, "screen/main/info/txt_info");
    m_MainImg = UIElement::Get<Image>(root, "screen/main/picture");
    for (int i = 0; i < kGridSize; ++i) {
        // Grid nodes are numbered from 01, so index 0 looks for "01" and index 9 for "10".
        const std::string path = engine::Format("screen/main/picture/grid/{0:d2}", i + 1);
        m_MainItems[i] = std::make_unique<PuzzleGachaItem>(UIElement::Find(root, path));
    }
    m_PriceGroup = UIElement::Find(root, "screen/main/btn_one/price");
    m_BuyOnePrice = UIElement::Get<UIText>(root, "screen/main/btn_one/price/txt_price");
    m_BuyOneIcon = UIElement::Get<Image>(root, "screen/main/btn_one/price/icon");
    m_FreeGroup = UIElement::Find(root, "screen/main/btn_one/free");
    m_FreeCount = UIElement::Get<UIText>(root, "screen/main/btn_one/free/txt_free");
    m_CoolDown = UIElement::Get<UIText>(root, "screen/main/btn_one/txt_cd");
    m_BuyOneGlow = UIElement::Find(root, "screen/main/btn_one/glow");
    m_BuyTenPrice = UIElement::Get<UIText>(root, "screen/main/btn_ten/price/txt_price");
    m_BuyTenIcon = UIElement::Get<Image>(root, "screen/main/btn_ten/price/icon");
    m_BuyTenGlow = UIElement::Find(root, "screen/main/btn_ten/glow");
    m_SureSR = UIElement::Find(root, "screen/main/btn_ten/tag_sr");
    m_DiscountTag = UIElement::Find(root, "screen/main/btn_ten/tag_discount");
    m_ListCount = UIElement::Get<UIText>(root, "screen/main/btn_list/txt_count");
    m_CannotBuy = UIElement::Find(root, "screen/main/cover");
    m_ShowOverlay = UIElement::Find(root, "screen/show");
    m_SingleGroup = UIElement::Find(root, "screen/result/single");
    m_TenGroup = UIElement::Find(root, "screen/result/ten");
    m_RewardItem = std::make_unique<PuzzleRewardItem>(UIElement::Find(root, "screen/result/single/cell"), IALoader);
    for (int i = 0; i < 10; ++i)
        m_RewardItems.push_back(std::make_unique<PuzzleRewardItem>(
            UIElement::Find(root, engine::Format("screen/result/ten/cell{0:d2}", i + 1)), IALoader));
    m_RewardListItems.SetTemplate(UIElement::Find(root, "screen/list/view/viewport/content/row"));
    m_Currency = UIElement::Get<UIText>(root, "screen/title/currency/txt_num");
    m_CurrencyImg = UIElement::Get<Image>(root, "screen/title/currency/icon");
    m_ShopItems.SetTemplate(UIElement::Find(root, "screen/shop/view/viewport/content/item"));
    m_PrevArrow = UIElement::Find(root, "screen/btn_prev");
    m_NextArrow = UIElement::Find(root, "screen/btn_next");
    m_ReturnBtn = UIElement::Find(root, "screen/btn_return");
    // Besides covering the screen, this overlay acts as the "show is running" flag tested by
    // NextData and PreData.
    UIElement::Show(m_ShowOverlay, false);

    engine::Ref<PuzzleGachaUI> self(this);
    // The member function pointer is captured by value because the lambda outlives this helper.
    // The Ref is tested on each click, so a click that finds it empty does nothing.
    auto bind = [&](const char* path, void (PuzzleGachaUI::*fn)()) {
        if (auto* b = UIElement::Get<engine::Button>(root, path))
            b->onClick.AddListener([self, fn] { if (self) (self.get()->*fn)(); });
    };
    bind("screen/btn_next", &PuzzleGachaUI::NextData);
    bind("screen/btn_prev", &PuzzleGachaUI::PreData);
    bind("screen/btn_return", &PuzzleGachaUI::ReturnPage);
    bind("screen/main/btn_one", &PuzzleGachaUI::BuyOne);
    bind("screen/main/btn_ten", &PuzzleGachaUI::BuyTen);
    bind("screen/main/btn_list", &PuzzleGachaUI::OpenLimited);
    bind("screen/main/btn_shop", &PuzzleGachaUI::OpenShop);
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/btn_back")) {
        b->onClick.AddListener([self] { if (self) self->BackBtnClick(); });
        UIElement::Show(b, false);
    }
    if (auto* swipe = UIElement::Get<SlideActionDetect>(root, "screen")) {
        // The slide handlers share the methods of the arrow buttons, so the same page and range
        // limits apply to both.
        swipe->m_EventSlideLeftEnd = [self] { if (self) self->NextData(); };
        swipe->m_EventSlideRightEnd = [self] { if (self) self->PreData(); };
    }
    Util::SetScreenSize("screen", transform());
}

bool PuzzleGachaUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("PuzzleGachaUI.Init");
    SetMenuShow(false, false, true, false);
    GetChilds();
    SetData();
    return true;
}

void PuzzleGachaUI::SetMenuState() {
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

void PuzzleGachaUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("PuzzleGachaUI.Refresh", code);
    switch (code) {
        // This code announces draw results, so it starts the uncovering show instead of a plain
        // redraw.
        case ERefresh::eER_UpdateGachaItem: Performance(); break;
        case ERefresh::eER_UpdateGachaFreeCDTime: UpdateFreeCDTime(); break;
        case ERefresh::eER_Shop:
        case ERefresh::eER_Shop_Refresh:
        // A currency change goes to SetShopData because that also rewrites the coin display in the
        // title, whichever page is open.
        case ERefresh::eER_UpdateCurrency: SetShopData(); break;
        default: break;
    }
}

void PuzzleGachaUI::SetCommon() {
    m_Datas.clear();
    const StageDB* stage = DB::IsValid() ? DB::Stage() : nullptr;
    int32_t way = stage ? stage->WayType() : 0;
    // Way 0 has no list of its own here and is treated as way 1.
    if (way == 0) way = 1;
    const PuzzleGachaDB* puzzles = DB::IsValid() ? DB::PuzzleGacha() : nullptr;
    const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    if (auto* rows = puzzles ? puzzles->GetPuzzleGachaQuery(way) : nullptr) {
        for (const auto& row : *rows) {
            std::shared_ptr<SShelvesInfoData> goods;
            // A puzzle is listed only if its shelf goods exist and are marked as on sale (m_nSell
            // equal to 1). The arrows and the selection therefore count only puzzles that can be
            // drawn from.
            if (row && mall && mall->GetShelvesItemFromID(static_cast<uint32_t>(row->m_ShelveID), goods) && goods &&
                goods->m_nSell == 1)
                m_Datas.push_back(row);
        }
    }
    // Has to come before the clamp: with no rows the upper bound would be -1, below the lower
    // bound 0, which std::clamp does not allow.
    if (m_Datas.empty()) return;
    // The selection is kept across redraws; a shorter list moves it to its last row.
    m_NowSelect = std::clamp(m_NowSelect, 0, static_cast<int32_t>(m_Datas.size()) - 1);
    m_Data = m_Datas[static_cast<size_t>(m_NowSelect)];
    ShopCommon::SetText(m_Title.get(), m_Data->m_Title);
    ShopCommon::SetText(m_Info.get(), m_Data->m_Info);
    ShopCommon::LoadIcon(IALoader, m_MainImg.get(), m_Data->m_Icon);
}

void PuzzleGachaUI::SetData() {
    ZY_HOTFIX("PuzzleGachaUI.SetData");
    GetChilds();
    // Goes first because the pages below read the m_Data it selects, and the arrows need the size
    // of the list it rebuilds.
    SetCommon();
    SetCoins();
    for (int i = 0; i < 4; ++i) UIElement::Show(m_Pages[i], m_NowPage == i);
    const int32_t n = static_cast<int32_t>(m_Datas.size());
    UIElement::Show(m_ReturnBtn, m_NowPage != 0);
    // The result page shows neither arrow, as its results belong to one puzzle. Elsewhere, with
    // three puzzles and the last selected, 2 + 1 < 3 fails and the next arrow disappears.
    UIElement::Show(m_NextArrow, m_NowPage != 2 && m_NowSelect + 1 < n);
    UIElement::Show(m_PrevArrow, m_NowPage != 2 && m_NowSelect >= 1);
    switch (m_NowPage) {
        case 0: SetMainData(); break;
        case 1: SetRewardListData(); break;
        case 2: SetRewardData(); break;
        case 3: SetShopData(); break;
        default: break;
    }
}

bool PuzzleGachaUI::CheckCharType() const {
    const StageDB* stage = DB::IsValid() ? DB::Stage() : nullptr;
    if (!stage || !m_Data) return false;
    const int32_t way = stage->m_WayType;
    // The player's way has to be one of Boy1 to Boy4 and also equal the puzzle's own character; a
    // match outside that range does not count.
    return way >= static_cast<int32_t>(EStageWayType::eSWT_Boy1) && way <= static_cast<int32_t>(EStageWayType::eSWT_Boy4) &&
           way == m_Data->m_CharType;
}

bool PuzzleGachaUI::CheckWayType() const {
    const StageDB* stage = DB::IsValid() ? DB::Stage() : nullptr;
    if (!stage || !m_Data) return false;
    const int32_t row = m_Data->m_WayType;
    // A puzzle of way type 1 is open to end types 0, 1 and 2. Type 2 needs end type 1, and type 3
    // needs end type 2; any other end type opens nothing.
    switch (stage->m_WayEndType) {
        case 0: return row == 1;
        case 1: return row == 1 || row == 2;
        case 2: return row == 1 || row == 3;
        default: return false;
    }
}

void PuzzleGachaUI::SetListCount() {
    // The reward list's label counts the pieces owned of the whole pool.
    const auto owned = std::count_if(m_Pool.begin(), m_Pool.end(), [this](const GachaInfoData& p) { return CheckRewardListGet(p); });
    ShopCommon::SetText(m_ListCount.get(), engine::Format("{0}/{1}", static_cast<int32_t>(owned), static_cast<int32_t>(m_Pool.size())));
}

void PuzzleGachaUI::SetShownCount() {
    int32_t owned = 0;
    for (size_t i = 0; i < m_Pool.size(); ++i) {
        // Cells in the grid are counted by their own flag, which ShowItems raises one by one;
        // pieces beyond the grid come from the store. If the store already holds seven and two of
        // them are still covered, the label reads five, then six, then seven.
        const bool got = i < static_cast<size_t>(kGridSize) ? m_MainItems[i] && m_MainItems[i]->m_IsGet : CheckRewardListGet(m_Pool[i]);
        owned += got ? 1 : 0;
    }
    ShopCommon::SetText(m_ListCount.get(), engine::Format("{0}/{1}", owned, static_cast<int32_t>(m_Pool.size())));
}

// Both route checks have to pass. The result drives the cover in SetMainData and also stops BuyOne
// and BuyTen.
bool PuzzleGachaUI::Gated() const { return !(CheckCharType() && CheckWayType()); }

void PuzzleGachaUI::SetMainData() {
    ZY_HOTFIX("PuzzleGachaUI.SetMainData");
    if (!m_Data) {
        engine::Debug::LogError("SetMainData cant find data null");
        return;
    }
    UIElement::Show(m_CannotBuy, Gated());
    const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    std::shared_ptr<SShelvesInfoData> goods;
    if (!mall || !mall->GetShelvesItemFromID(static_cast<uint32_t>(m_Data->m_ShelveID), goods) || !goods) {
        engine::Debug::LogError("SetMainData cant find shelveitem id:" + std::to_string(m_Data->m_ShelveID));
        return;
    }
    // The buying, price and hint methods all read this pointer, so it is set before any of them is
    // called below.
    m_ShelveData = goods;
    // The grid cells keep pointers into m_Pool, and refilling it invalidates them. The loop below
    // has to point every cell again in the same call, before anything else reads them.
    m_Pool.clear();
    mall->GetGachaItemTypeDataList(goods->m_kGoods_Type_Value[0], m_Pool);
    for (int i = 0; i < kGridSize; ++i) {
        PuzzleGachaItem& cell = *m_MainItems[i];
        // A pool smaller than the grid leaves the remaining cells with null, and SetData then
        // hides them.
        cell.m_Data = static_cast<size_t>(i) < m_Pool.size() ? &m_Pool[static_cast<size_t>(i)] : nullptr;
        cell.m_IsGet = cell.m_Data && CheckRewardListGet(*cell.m_Data);
        cell.SetData();
    }
    SetListCount();
    UpdateFreeCDTime();
    UpdateDiscount();
    UIElement::Show(m_SureSR, goods->m_nTipTextType == EShelvesGoodsTipType::eGTT_SR);
    UIElement::Show(m_DiscountTag, goods->m_nTipTextType == EShelvesGoodsTipType::eGTT_GachaDiscount);
    // An end of -1 starts no countdown. Otherwise the seconds left are passed on: an end of 1000
    // at time 940 gives 60, and an end already past gives 0 instead of a negative number.
    const int32_t end = WishRules::FreeCoolDownEnd(*goods);
    // The countdown counts whole seconds left, never the end time itself.
    if (end != -1) CountdownManager::Sync(ZyType::ECountDownType::eCDT_FreeGachaCD, std::max(0, end - Now()), nullptr);
    SetHint();
}

void PuzzleGachaUI::EnableElement(bool showPrice, bool showFree, bool showCoolDown) {
    UIElement::Show(m_PriceGroup, showPrice);
    UIElement::Show(m_FreeGroup, showFree);
    UIElement::Show(m_CoolDown, showCoolDown);
}

void PuzzleGachaUI::UpdateFreeCDTime() {
    ZY_HOTFIX("PuzzleGachaUI.UpdateFreeCDTime");
    if (!m_ShelveData) return;
    // One call decides which parts of the single-draw button appear: price, free label or
    // cool-down time. Texts are written only for a part about to matter, and EnableElement then
    // switches all three together so that no old part stays visible.
    const WishRules::FreeDraw draw = WishRules::FreeDrawAt(*m_ShelveData, Now());
    if (draw.coolDown) ShopCommon::SetText(m_CoolDown.get(), WishRules::GetTimeString(draw.left));
    if (draw.freeAgain) ShopCommon::SetText(m_FreeCount.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_4002_FreeTime), "1", "1"));
    EnableElement(draw.price, draw.free, draw.coolDown);
}

int32_t PuzzleGachaUI::GetGachaDiscountPrice() const {
    return m_ShelveData ? WishRules::GetGachaDiscountPrice(*m_ShelveData) : 100;
}

void PuzzleGachaUI::UpdateDiscount() {
    if (!m_ShelveData) return;
    WishRules::ShowDrawPrices(IALoader, *m_ShelveData, m_BuyOnePrice.get(), m_BuyOneIcon.get(), m_BuyTenPrice.get(), m_BuyTenIcon.get());
}

void PuzzleGachaUI::SetHint() {
    // Both glows are switched off first, so a missing shelf leaves neither of them lit.
    UIElement::Show(m_BuyOneGlow, false);
    UIElement::Show(m_BuyTenGlow, false);
    if (!m_ShelveData) return;
    const SShelvesInfoData& d = *m_ShelveData;
    const auto& unit = d.m_nGoods_PriceUnit;
    bool one = WishRules::CanPay(unit[0], WishRules::OneDrawPrice(d, 0));
    bool ten = WishRules::CanPay(unit[0], WishRules::TenDrawPrice(d, 0));
    // With two currencies it is enough that either one covers the price; they are not added
    // together.
    if (WishRules::HasTwoCurrencies(d)) {
        one = one || WishRules::CanPay(unit[1], WishRules::OneDrawPrice(d, 1));
        ten = ten || WishRules::CanPay(unit[1], WishRules::TenDrawPrice(d, 1));
    }
    UIElement::Show(m_BuyOneGlow, one);
    UIElement::Show(m_BuyTenGlow, ten);
}

bool PuzzleGachaUI::CapAllows(int32_t need) const {
    const int32_t bought = WishRules::Purchases(*m_ShelveData);
    // Refuses when fewer than `need` purchases remain. With a cap of 100 and a need of 10, 90
    // bought gives 10 <= 9 and passes, while 91 gives 9 <= 9 and is refused. A count of -1 skips
    // the test. The shelf is used without a null check, so callers have to test it first.
    if (bought != -1 && WishRules::Cap(*m_ShelveData) - bought <= need - 1) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_4008_Limit));
        return false;
    }
    return true;
}

// `choice` is the index of the currency in the shelf's price units. The price serves only for the
// text of the box; on a yes, ServerBuyOne or ServerBuyTen works the price out again from the
// shelf.
void PuzzleGachaUI::Confirm(int32_t choice, int32_t price, bool ten) {
    engine::Ref<PuzzleGachaUI> self(this);
    Util::CheckMessageBox(ETextIndex::eTI_0_None,
                          WishRules::ConfirmText(m_ShelveData->m_nGoods_PriceUnit[static_cast<size_t>(choice)], price),
                          MessageBoxAction([self, choice, ten](const std::any&) {
                              if (!self) return;
                              if (ten)
                                  self->ServerBuyTen(choice);
                              else
                                  self->ServerBuyOne(choice);
                          }));
}

void PuzzleGachaUI::OpenCurrencyChoice(int32_t type) {
    // The type tells the chooser which draw it serves: BuyOne passes 0 and BuyTen passes 1.
    WindowWishSelectCurrency::OpenFor(this, m_ShelveData, type);
}

void PuzzleGachaUI::BuyOne() {
    ZY_HOTFIX("PuzzleGachaUI.BuyOne");
    if (!UIBtnReaction() || !m_ShelveData) return;
    // CheckRewardGet compares against these temporary records to tell repeated pieces from new
    // ones, so those of an earlier draw are dropped before a new one begins.
    if (PuzzleGachaDB* puzzles = DB::IsValid() ? DB::PuzzleGacha() : nullptr) puzzles->ClearTempPuzzleGacha();
    if (Gated()) {
        // The cover should have taken the touch; the server decides in the end.
        engine::Debug::LogWarning("PuzzleGachaUI: the player's route does not reach puzzle gacha " +
                                  std::to_string(m_Data ? m_Data->m_ID : 0));
        return;
    }
    if (!CapAllows(1)) return;
    const SShelvesInfoData& d = *m_ShelveData;
    const auto& unit = d.m_nGoods_PriceUnit;
    // Index of the currency to pay with. It stays 0 for a shelf with one currency and becomes 1
    // when the first of two cannot cover the price.
    int32_t k = 0;
    if (!WishRules::HasTwoCurrencies(d)) {
        // A free draw skips the confirmation box, since there is no price to agree to.
        if (WishRules::FreeReady(d)) {
            ServerBuyOne(0);
            return;
        }
    } else {
        if (WishRules::FreeReady(d)) {
            // With two currencies, the free draw is sent under the second one, index 1.
            ServerBuyOne(1);
            return;
        }
        // The chooser opens as soon as the first currency suffices. If it does not, only the
        // second is left, and the plain confirmation below is enough.
        if (WishRules::CanPay(unit[0], WishRules::OneDrawPrice(d, 0))) {
            OpenCurrencyChoice(0);
            return;
        }
        k = 1;
    }
    // If the price cannot be paid, only gold leads to the purchase guide; with any other currency
    // the click ends here without a message.
    if (WishRules::CanPay(unit[static_cast<size_t>(k)], WishRules::OneDrawPrice(d, k)))
        Confirm(k, WishRules::OneDrawPrice(d, k), false);
    else if (IsGold(unit[static_cast<size_t>(k)]))
        PayGold();
}

void PuzzleGachaUI::BuyTen() {
    ZY_HOTFIX("PuzzleGachaUI.BuyTen");
    if (!UIBtnReaction()) return;
    if (PuzzleGachaDB* puzzles = DB::IsValid() ? DB::PuzzleGacha() : nullptr) puzzles->ClearTempPuzzleGacha();
    if (!m_ShelveData) return;
    if (Gated()) {
        engine::Debug::LogWarning("PuzzleGachaUI: the player's route does not reach puzzle gacha " +
                                  std::to_string(m_Data ? m_Data->m_ID : 0));
        return;
    }
    // All ten draws have to fit under the cap; a ten-draw is not shortened to what remains.
    if (!CapAllows(10)) return;
    const SShelvesInfoData& d = *m_ShelveData;
    const auto& unit = d.m_nGoods_PriceUnit;
    int32_t k = 0;
    if (!WishRules::HasTwoCurrencies(d)) {
        // Unlike BuyOne there is no free branch, so a shelf with one currency needs the full
        // ten-draw price.
        if (!WishRules::CanPay(unit[0], WishRules::TenDrawPrice(d, 0))) {
            if (IsGold(unit[0])) PayGold();
            return;
        }
    } else {
        if (WishRules::CanPay(unit[0], WishRules::TenDrawPrice(d, 0))) {
            OpenCurrencyChoice(1);
            return;
        }
        if (!WishRules::CanPay(unit[1], WishRules::TenDrawPrice(d, 1))) {
            if (IsGold(unit[1])) PayGold();
            return;
        }
        k = 1;
    }
    // Reached only when currency k has been found to cover the price, so the box never offers a
    // draw that would fail the same test at this moment.
    Confirm(k, WishRules::TenDrawPrice(d, k), true);
}

void PuzzleGachaUI::ServerBuyOne(int32_t choice) {
    ZY_HOTFIX("PuzzleGachaUI.ServerBuyOne", choice);
    // `choice` indexes the price units, and only 0 and 1 are accepted. It may come from a box or
    // chooser answered later, so it is tested before use.
    if (!m_ShelveData || choice < 0 || choice > 1) return;
    const SShelvesInfoData& d = *m_ShelveData;
    const ECurrencyType c = d.m_nGoods_PriceUnit[static_cast<size_t>(choice)];
    // Tested again because the balance or the free draw may have changed since the button was
    // pressed.
    if (WishRules::FreeReady(d) || WishRules::CanPay(c, WishRules::OneDrawPrice(d, choice)))
        GachaOne(choice);
    else if (IsGold(c))
        PayGold();
}

void PuzzleGachaUI::GachaOne(int32_t choice) {
    if (!m_ShelveData || !m_Data) return;
    // Old results are dropped before the request goes out, so the result page cannot draw them as
    // if they belonged to this draw.
    m_GachaResultDatas.reset();
    SendData::BuyPuzzleGachaOne(m_Data->m_ID, static_cast<int32_t>(m_ShelveData->m_nGoods_id), choice);
}

void PuzzleGachaUI::ServerBuyTen(int32_t choice, bool hasChoice) {
    ZY_HOTFIX("PuzzleGachaUI.ServerBuyTen", choice);
    if (!m_ShelveData || !m_Data) return;
    // Without a choice the request always carries currency 0, and the payment test below is
    // skipped.
    if (!hasChoice) choice = 0;
    if (choice < 0 || choice > 1) return;
    const SShelvesInfoData& d = *m_ShelveData;
    if (hasChoice) {
        const ECurrencyType c = d.m_nGoods_PriceUnit[static_cast<size_t>(choice)];
        if (!WishRules::CanPay(c, WishRules::TenDrawPrice(d, choice))) {
            if (IsGold(c)) PayGold();
            return;
        }
    }
    m_GachaResultDatas.reset();
    SendData::BuyPuzzleGachaTen(m_Data->m_ID, static_cast<int32_t>(d.m_nGoods_id), choice);
}

void PuzzleGachaUI::Performance() {
    ZY_HOTFIX("PuzzleGachaUI.Performance");
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    m_GachaResultDatas = mall ? mall->GetGachaResultItems() : nullptr;
    // A refresh without results starts no show and leaves the current page as it is.
    if (!m_GachaResultDatas || m_GachaResultDatas->empty()) return;
    // Shown before the routine starts: while it is active, NextData and PreData refuse to change
    // the puzzle, so the cells keep matching the results being played.
    UIElement::Show(m_ShowOverlay, true);
    StartRoutine(ShowItems());
}

engine::Routine PuzzleGachaUI::Wait(float seconds) {
    float total = 0;
    // The loop body runs first, so even a wait of 0 takes one frame. It ends on the first frame
    // where the total exceeds the limit: at 0.2 seconds a frame, a wait of 0.5 takes three frames.
    do {
        co_await engine::NextFrame{};
        total += engine::Time::deltaTime();
    } while (total <= seconds);
}

engine::Routine PuzzleGachaUI::ShowItems() {
    // Leaves a second under the overlay before the first piece is uncovered.
    co_await Wait(1.0f);
    // A copy: a new draw may replace the results while the show runs.
    const std::vector<GachaResultData> results = m_GachaResultDatas ? *m_GachaResultDatas : std::vector<GachaResultData>{};
    // Results are played in the order received and matched to grid cells by item and amount
    // together, since one item may appear in several amounts. A result with no matching cell
    // passes without any wait.
    for (const GachaResultData& r : results) {
        for (int i = 0; i < kGridSize; ++i) {
            PuzzleGachaItem& cell = *m_MainItems[i];
            if (!cell.m_Data || static_cast<int32_t>(cell.m_Data->m_GoodsID) != r.m_ItemId ||
                static_cast<int32_t>(cell.m_Data->m_DropAmount) != r.m_Amount)
                continue;
            // The effect plays over the covered piece for half a second, and the cover goes when
            // it ends.
            cell.ShowEffect(true);
            co_await Wait(0.5f);
            cell.ShowEffect(false);
            cell.HideCover();
            // The label follows the tiles as they are uncovered, not the store that already holds them all.
            if (!cell.m_IsGet) {
                // The flag goes up before the count, because SetShownCount reads the flags. A
                // piece that was already owned leaves the label unchanged.
                cell.m_IsGet = true;
                SetShownCount();
            }
        }
    }
    UIElement::Show(m_ShowOverlay, false);
    SetListCount();
    // The page number changes before SetData, which then draws the results through SetRewardData.
    m_NowPage = 2;
    SetData();
}

bool PuzzleGachaUI::CheckRewardListGet(const GachaInfoData& piece) const {
    const PuzzleGachaDB* puzzles = DB::IsValid() ? DB::PuzzleGacha() : nullptr;
    if (!puzzles || !m_Data) return false;
    // Ownership is recorded per puzzle and piece index, not per item, so the same item in another
    // puzzle does not count.
    const PuzzleGachaGetData* record = puzzles->GetPuzzleGacha(m_Data->m_ID, static_cast<int32_t>(piece.m_Index));
    return record && record->m_Amount > 0;
}

bool PuzzleGachaUI::CheckRewardGet(const GachaResultData& result, int32_t& index, int32_t& rarity) const {
    // Both outputs are reset first, so every early return leaves index -1 and rarity 0 for the
    // caller to recognise.
    index = -1;
    rarity = 0;
    if (!m_Data || !m_ShelveData) return false;
    const GachaInfoData* entry = nullptr;
    // Uses the pool filled by SetMainData and takes the first entry with the same item and amount;
    // its index leads to the ownership records.
    for (const GachaInfoData& e : m_Pool)
        if (static_cast<int32_t>(e.m_GoodsID) == result.m_ItemId && static_cast<int32_t>(e.m_DropAmount) == result.m_Amount) {
            entry = &e;
            break;
        }
    if (!entry) return false;
    index = static_cast<int32_t>(entry->m_Index);
    rarity = static_cast<int32_t>(entry->m_ExclusiveID);
    const PuzzleGachaDB* puzzles = DB::IsValid() ? DB::PuzzleGacha() : nullptr;
    if (!puzzles) return false;
    const PuzzleGachaGetData* before = puzzles->GetTempPuzzleGacha(m_Data->m_ID, index);
    const PuzzleGachaGetData* now = puzzles->GetPuzzleGacha(m_Data->m_ID, index);
    // True means the piece was owned before this draw and has now increased, for example from 1 to
    // 2. A piece without a temporary record is new and gives false, even though it is owned now.
    return before && now && now->m_Amount - before->m_Amount > 0;
}

void PuzzleGachaUI::SetRewardData() {
    ZY_HOTFIX("PuzzleGachaUI.SetRewardData");
    if (!m_GachaResultDatas) return;
    const auto& results = *m_GachaResultDatas;
    // Exactly one result uses the large cell and more than one uses the group of ten; an empty
    // list hides both.
    UIElement::Show(m_TenGroup, results.size() > 1);
    UIElement::Show(m_SingleGroup, results.size() == 1);
    int32_t index = -1, rarity = 0;
    if (results.size() == 1) {
        m_RewardItem->m_Data = std::make_unique<GachaResultData>(results[0]);
        // Has to run before the next line, because this call is what fills `rarity`.
        m_RewardItem->m_IsGet = CheckRewardGet(results[0], index, rarity);
        m_RewardItem->m_Rarity = rarity;
        m_RewardItem->SetData();
        return;
    }
    // Holds the piece indices already shown as new in this batch, which the stored records alone
    // cannot tell apart.
    std::vector<int32_t> shown;
    for (size_t i = 0; i < m_RewardItems.size(); ++i) {
        PuzzleRewardItem& cell = *m_RewardItems[i];
        // Cells beyond the number of results are emptied, so nothing of an earlier, longer draw
        // stays visible.
        if (i >= results.size()) {
            cell.m_Data.reset();
            cell.SetData();
            continue;
        }
        const bool got = CheckRewardGet(results[i], index, rarity);
        const bool repeated = std::find(shown.begin(), shown.end(), index) != shown.end();
        cell.m_Data = std::make_unique<GachaResultData>(results[i]);
        // If a new piece comes twice in one draw, the first cell shows the piece and enters it in
        // `shown`; the second finds it there and shows the compensation. A result that matches no
        // pool entry is shown as compensation too.
        cell.m_IsGet = got || index == -1 || repeated;
        if (!cell.m_IsGet) shown.push_back(index);
        cell.m_Rarity = rarity;
        cell.SetData();
    }
}

void PuzzleGachaUI::SetRewardListData() {
    ZY_HOTFIX("PuzzleGachaUI.SetRewardListData");
    // A pool of its own, because it gets sorted below: reordering m_Pool would put other pieces
    // behind the pointers held by the grid cells.
    std::vector<GachaInfoData> pool;
    const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    std::shared_ptr<SShelvesInfoData> goods;
    if (m_Data && mall && mall->GetShelvesItemFromID(static_cast<uint32_t>(m_Data->m_ShelveID), goods) && goods)
        mall->GetGachaItemTypeDataList(goods->m_kGoods_Type_Value[0], pool);
    std::stable_sort(pool.begin(), pool.end(), [](const GachaInfoData& a, const GachaInfoData& b) {
        // Highest grade first, and within a grade the highest index first: grade and index pairs
        // (0,9), (2,1), (2,5) come out as (2,5), (2,1), (0,9).
        if (a.m_ExclusiveID != b.m_ExclusiveID) return a.m_ExclusiveID > b.m_ExclusiveID;
        return a.m_Index > b.m_Index;
    });
    ILoadAdapter* loader = IALoader;
    auto make = [loader](engine::GameObject* go) { return std::make_unique<PuzzleRewardList>(go, loader); };
    for (size_t i = 0; i < pool.size(); ++i) {
        PuzzleRewardList* row = m_RewardListItems.At(i, make);
        if (!row) break;
        // The row gets its own copy, since the local pool is gone when this method returns.
        row->m_Data = std::make_unique<GachaInfoData>(pool[i]);
        row->m_IsGet = CheckRewardListGet(pool[i]);
        row->SetData();
    }
    // Rows left from a longer list are emptied and hidden but kept, ready for the next puzzle that
    // needs them.
    for (size_t i = pool.size(); i < m_RewardListItems.size(); ++i) {
        m_RewardListItems[i]->m_Data.reset();
        m_RewardListItems[i]->SetData();
    }
}

void PuzzleGachaUI::SetCoins() {
    engine::UIText* text = m_Currency.get();
    engine::Image* icon = m_CurrencyImg.get();
    const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    const size_t c = static_cast<size_t>(ECurrencyType::eCI_PuzzleGacha);
    // The enum value is the index into the player's currency list. A list too short for it, or no
    // player at all, shows 0.
    ShopCommon::SetText(text, std::to_string(player && c < player->Currency.size() ? player->Currency[c] : 0));
    Shows::Count(text, Shows::CurrencyKey(ECurrencyType::eCI_PuzzleGacha));
    const CurrencyQueryTable* currencies = QueryDB::Currency();
    if (const CurrencyQueryRow* row = currencies ? currencies->GetDataByID(static_cast<int32_t>(c)) : nullptr) {
        ShopCommon::LoadIcon(IALoader, icon, row->m_CurrencyIcon);
        Shows::Item(icon, Shows::CurrencyKey(row->ID()));
    }
}

void PuzzleGachaUI::SetShopData() {
    ZY_HOTFIX("PuzzleGachaUI.SetShopData");
    GetChilds();
    SetCoins();
    const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    // Stays null when no puzzle is selected or the store is missing; n is then 0 and the loop at
    // the end hides every cell.
    const ItemmallDB::ShopList* goods = nullptr;
    if (m_Data && mall) mall->GetShopItems(EShopGoodsClass::eSGC_PuzzleGacha, static_cast<uint32_t>(m_Data->m_ShopID), goods);
    const size_t n = goods ? goods->size() : 0;
    ILoadAdapter* loader = IALoader;
    auto make = [loader](engine::GameObject* go) { return std::make_unique<PuzzleShopItem>(go, loader); };
    for (size_t i = 0; i < n; ++i) {
        PuzzleShopItem* cell = m_ShopItems.At(i, make);
        if (!cell) break;
        // Shares the store's object instead of copying it. The cell's confirmation compares this
        // pointer to notice that it has been given other goods meanwhile.
        cell->m_Data = (*goods)[i];
        cell->IALoader = loader;
        cell->SetData();
    }
    for (size_t i = n; i < m_ShopItems.size(); ++i) {
        m_ShopItems[i]->m_Data.reset();
        m_ShopItems[i]->SetData();
    }
}

void PuzzleGachaUI::NextData() {
    // Blocked on the result page and during the show, because ShowItems is then walking the cells
    // of the current puzzle.
    if (m_NowPage == 2 || (m_ShowOverlay && m_ShowOverlay->activeSelf())) return;
    // Stops at the last puzzle instead of wrapping round to the first.
    if (m_NowSelect + 1 < static_cast<int32_t>(m_Datas.size())) {
        ++m_NowSelect;
        SetData();
    }
}

void PuzzleGachaUI::PreData() {
    if (m_NowPage == 2 || (m_ShowOverlay && m_ShowOverlay->activeSelf())) return;
    // Stops at the first puzzle, so the selection never becomes negative.
    if (m_NowSelect >= 1) {
        --m_NowSelect;
        SetData();
    }
}

void PuzzleGachaUI::ReturnPage() {
    // The selected puzzle is kept. Going through SetData runs SetMainData again, which reads
    // ownership afresh, so pieces just drawn appear uncovered.
    m_NowPage = 0;
    SetData();
}
void PuzzleGachaUI::OpenLimited() {
    // The list is rebuilt and sorted on each opening, so its owned marks include the latest draw.
    m_NowPage = 1;
    SetData();
}
void PuzzleGachaUI::OpenShop() {
    // The shop page follows the selected puzzle too: its goods come from that puzzle's m_ShopID,
    // and the arrows remain usable here.
    m_NowPage = 3;
    SetData();
}
