/*
 * Shows the draw offers of the card-gacha shelf and turns taps into draw requests. SetData copies
 * the open offers into m_Datas and fills three page slots around m_CurrentPage, the index that
 * paging, arrows and draws share. A tap on the middle page goes through BuyOne or BuyTen, which
 * check cap and price, then to a confirm box or currency window, and ServerBuyOne or ServerBuyTen
 * check once more before sending. The refresh that follows new gacha items opens the result show.
 * A page change moves the index first, plays the slide and redraws when PageSwitch ends.
 */
#include "client/ui/wish/WishUI.h"

#include <algorithm>
#include <limits>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/gestures/SlideActionDetect.h"
#include "client/ui/wish/WindowWishSelectCurrency.h"
#include "client/ui/wish/WishPage.h"
#include "client/ui/wish/WishPerformanceUI.h"
#include "client/ui/wish/WishRules.h"
#include "client/ui/wish/WishServices.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"

namespace {
// Server time, or 0 while the stores are not up. With 0, an offer whose begin time is above 0
// counts as not yet open.
int32_t Now() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }
bool IsGold(ECurrencyType c) { return c == ECurrencyType::eCI_Gold; }
}  // namespace

WishUI::~WishUI() {
    // Leaving the screen makes the same hint call as BuyTen. It is skipped when the stores are
    // already gone.
    if (DB::IsValid()) WishRedPointService::SetWishBuyTenHintSeen.Call();
}

// Looks up the children and wires the callbacks once. SetData calls it too, so a Refresh that
// comes before Init still finds the pages. Without the m_Found guard the listeners would be added
// again, and one arrow tap would turn two pages.
void WishUI::GetChilds() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    const char* paths[3] = {"screen/previous_page", "screen/current_page", "screen/next_page"};
    for (int i = 0; i < 3; ++i) m_WishPages[i] = std::make_unique<WishPage>(UIElement::Find(root, paths[i]), IALoader, i);
    engine::Ref<WishUI> self(this);
    // Only the middle slot gets buy handlers, because it holds the current offer; the side slots
    // are there to slide in.
    m_WishPages[1]->OnBuyOne = [self](std::shared_ptr<SShelvesInfoData> o) { if (self) self->BuyOne(std::move(o)); };
    m_WishPages[1]->OnBuyTen = [self](std::shared_ptr<SShelvesInfoData> o) { if (self) self->BuyTen(std::move(o)); };
    m_TweenerButtonSwitch = UIElement::Get<engine::Tween>(root, "screen/tweener_button_switch");
    m_TweenerButtonSwitchEnd = UIElement::Get<engine::Tween>(root, "screen/tweener_button_switch_end");
    if (engine::Tween* t = m_TweenerButtonSwitch.get())
        t->onForwardEnd.AddListener([self] { if (self) self->ButtonSwitchEnd(); });
    m_PrevButton = UIElement::Find(root, "screen/arrows/btn_prev");
    m_NextButton = UIElement::Find(root, "screen/arrows/btn_next");
    if (auto* b = m_PrevButton ? m_PrevButton->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener([self] { if (self) self->PrevPage(); });
    if (auto* b = m_NextButton ? m_NextButton->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener([self] { if (self) self->NextPage(); });
    if (auto* swipe = UIElement::Get<SlideActionDetect>(root, "screen")) {
        // A swipe to the left moves on to the next offer, in line with the slide in ChangePage,
        // where the middle page leaves to the left.
        swipe->m_EventSlideLeftEnd = [self] { if (self) self->NextPage(); };
        swipe->m_EventSlideRightEnd = [self] { if (self) self->PrevPage(); };
    }
    Util::SetScreenSize("screen", transform());
}

bool WishUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("WishUI.Init");
    SetMenuShow(false, true, true, false);
    GetChilds();
    SetData(false);
    return true;
}

void WishUI::SetMenuState() {
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

// Most codes lead to a full redraw through SetData. The free-time and counter codes touch only the
// middle page, so its banner routine is not restarted for them.
void WishUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("WishUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_BackRefresh:
        case ERefresh::eER_PlayerDataUpdate:
        case ERefresh::eER_UpdateCurrency:
        case ERefresh::eER_Itemmall: SetData(false); break;
        case ERefresh::eER_UpdateGachaItem:
            SetData(false);
            // The show is loaded only when none is up, which is why the draw methods call
            // CloseShow before they send a request.
            if (!UIManager::IsExistUI(UIName::EUI::ui_wish_performance))
                UIManager::LoadUI<WishPerformanceUI>(UIName::EUI::ui_wish_performance, true);
            break;
        case ERefresh::eER_UpdateGachaFreeCDTime:
            if (m_WishPages[1]) m_WishPages[1]->UpdateFreeCDTime();
            break;
        case ERefresh::eER_UpdateGachaCounter:
            if (m_WishPages[1]) {
                m_WishPages[1]->UpdateCounter();
                m_WishPages[1]->UpdateDiscount();
            }
            break;
        default: break;
    }
}

// Rebuilds m_Datas from the shelf, then draws the slots around m_CurrentPage. With three offers
// and page 0, slot 0 is only reset, slot 1 takes offer 0 and slot 2 takes offer 1. If the index
// lies outside the new list, as with no open offer, the slots stay as drawn.
void WishUI::SetData(bool isTweening) {
    ZY_HOTFIX("WishUI.SetData", isTweening);
    GetChilds();
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    std::vector<std::shared_ptr<SShelvesInfoData>> goods;
    // A store without a wish shelf leaves the banners and the pages as they were.
    if (!mall || !mall->GetShelvesItems(EShelvesGoodsClass::eSHC_CardGacha, 1, goods)) return;
    m_Datas.clear();
    const int64_t now = Now();
    for (const auto& g : goods) {
        // Dropping null entries here lets SetPage and the draw methods use the list's pointers
        // without a test.
        if (!g || g->m_nSell == 0) continue;
        // Both times at 0 mean no time limit. Otherwise both ends count as open: with begin 100
        // and end 200, the offer shows at 100 and at 200 but not at 201.
        const bool open = (g->m_nSellTimeBegin == 0 && g->m_nSellTimeEnd == 0) ||
                          (g->m_nSellTimeBegin <= now && now <= g->m_nSellTimeEnd);
        if (open) m_Datas.push_back(g);
    }
    const int32_t n = static_cast<int32_t>(m_Datas.size());
    if (m_CurrentPage < 0 || m_CurrentPage >= n) return;
    if (m_CurrentPage > 0)
        m_WishPages[0]->SetData(m_Datas[static_cast<size_t>(m_CurrentPage - 1)], isTweening);
    else
        m_WishPages[0]->ResetTweener(isTweening);
    // The old banner routine must stop before a new one starts, or two of them would advance the
    // images of the same page.
    StopRoutine(m_BannerRoutine);
    m_WishPages[1]->SetData(m_Datas[static_cast<size_t>(m_CurrentPage)], isTweening);
    m_BannerRoutine = StartRoutine(m_WishPages[1]->NextImage());
    if (m_CurrentPage < n - 1)
        m_WishPages[2]->SetData(m_Datas[static_cast<size_t>(m_CurrentPage + 1)], isTweening);
    else
        m_WishPages[2]->ResetTweener(isTweening);
    ShowArrows();
}

// With three offers, page 0 shows only the next arrow, page 1 shows both and page 2 only the
// previous one. A single offer shows neither.
void WishUI::ShowArrows() {
    const int32_t n = static_cast<int32_t>(m_Datas.size());
    UIElement::Show(m_PrevButton, m_CurrentPage > 0);
    UIElement::Show(m_NextButton, m_CurrentPage < n - 1);
    ResetTweener();
}

void WishUI::ResetTweener() {
    ZY_HOTFIX("WishUI.ResetTweener");
    for (engine::Tween* t : {m_TweenerButtonSwitch.get(), m_TweenerButtonSwitchEnd.get()}) {
        if (!t) continue;
        t->SetEnabled(true);
        t->SetDirection(engine::Tween::Direction::Forward);
        t->ResetToBeginning();
        t->SetEnabled(false);
    }
}

void WishUI::ButtonSwitch() {
    ZY_HOTFIX("WishUI.ButtonSwitch");
    ResetTweener();
    if (engine::Tween* t = m_TweenerButtonSwitch.get()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
}

// ChangePage has already moved m_CurrentPage, so the arrows fit the target page even before
// PageSwitch redraws. ShowArrows rewinds and disables both tweens, so the end tween has to be
// started after it.
void WishUI::ButtonSwitchEnd() {
    ZY_HOTFIX("WishUI.ButtonSwitchEnd");
    ShowArrows();
    if (engine::Tween* t = m_TweenerButtonSwitchEnd.get()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
}

// The offer at the page index, or null when the index is out of range. The ServerBuy methods read
// it at send time, so a draw goes to the page current then, not to an offer remembered by a
// dialog.
std::shared_ptr<SShelvesInfoData> WishUI::Current() const {
    if (m_CurrentPage < 0 || m_CurrentPage >= static_cast<int32_t>(m_Datas.size())) return nullptr;
    return m_Datas[static_cast<size_t>(m_CurrentPage)];
}

int32_t WishUI::GetGachaDiscountPrice(const SShelvesInfoData& offer) const { return WishRules::GetGachaDiscountPrice(offer); }

bool WishUI::CapAllows(const SShelvesInfoData& offer, int32_t need) const {
    const int32_t purchases = WishRules::Purchases(offer);
    // A purchase count of -1 skips the cap. Otherwise, with a cap of 100 and 95 bought, 5 are
    // left: ten draws fail because 5 <= 9, while one draw passes because 5 <= 0 is false.
    if (purchases != -1 && WishRules::Cap(offer) - purchases <= need - 1) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_4008_Limit));
        return false;
    }
    return true;
}

void WishUI::BuyGold() { Util::PayGuide(EPayGuide::ePG_Gold, 0); }
void WishUI::BuyGems(int32_t price) {
    const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    // The offer names what is missing: the price less the gems held.
    const int64_t shortfall = static_cast<int64_t>(price) - (player ? player->Diamond() : 0);
    Util::PayGuide(EPayGuide::ePG_Gem, static_cast<int32_t>(std::clamp<int64_t>(shortfall, 0, std::numeric_limits<int32_t>::max())));
}

// Offers one ticket when a single-currency draw can't be paid. The ticket's goods id comes from a
// parameter; if no shelf has it, a warning is logged and no box opens.
void WishUI::ProposeTicket() {
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    const ParameterQueryTable* params = QueryDB::Param();
    int32_t id = 0;
    if (!mall || !params) return;
    params->GetIntValue(EParamIndex::e653_GachaTicketShelves, id);
    std::shared_ptr<SShelvesInfoData> ticket;
    if (!mall->GetShelvesItemFromID(static_cast<uint32_t>(id), ticket) || !ticket) {
        engine::Debug::LogWarning(engine::Format("WishUI: no ticket offer, goods {0} of parameter 653 are on no shelf", id));
        return;
    }
    int64_t price = ticket->m_nPrice;
    const int64_t now = Now();
    // A sale end of 0 with a begin time set leaves the sale open-ended: begin 100 and end 0 is
    // open from 100 onwards. Both at 0 also count as open.
    const bool saleOpen = (ticket->m_nOnSaleTimeBegin == 0 && ticket->m_nOnSaleTimeEnd == 0) ||
                          (ticket->m_nOnSaleTimeBegin <= now && (now <= ticket->m_nOnSaleTimeEnd || ticket->m_nOnSaleTimeEnd == 0));
    if (ticket->m_nOnSale_Price[0] != 0 && saleOpen) price = ticket->m_nOnSale_Price[0];
    // The price is cut to the 32-bit range because BuyGems takes an int32_t.
    const int32_t p = static_cast<int32_t>(std::min<int64_t>(price, std::numeric_limits<int32_t>::max()));
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          engine::Format(Util::GetTextIndex(ETextIndex::eTI_4017_GachaTicketNotEnoughToBuy), p, ticket->m_kGoodsName),
                          MessageBoxAction([ticket, p](const std::any&) {
                              if (WishRules::CanPay(ticket->m_nGoods_PriceUnit[0], p))
                                  SendData::ItemmallPurchase(static_cast<int32_t>(ticket->m_nGoods_id), 1);
                              else
                                  BuyGems(p);
                          }));
}

// The box keeps only the choice and the draw size, not the offer, which is a reference that might
// not outlive this call. On confirmation the ServerBuy method takes the current offer and checks
// the price again.
void WishUI::ConfirmDraw(const SShelvesInfoData& offer, int32_t choice, int32_t price, bool ten) {
    engine::Ref<WishUI> self(this);
    Util::CheckMessageBox(ETextIndex::eTI_0_None, WishRules::ConfirmText(offer.m_nGoods_PriceUnit[static_cast<size_t>(choice)], price),
                          MessageBoxAction([self, choice, ten](const std::any&) {
                              if (!self) return;
                              if (ten)
                                  self->ServerBuyTen(choice);
                              else
                                  self->ServerBuyOne(choice);
                          }));
}

// Type 0 comes from BuyOne and type 1 from BuyTen.
void WishUI::OpenCurrencyChoice(const std::shared_ptr<SShelvesInfoData>& offer, int32_t type) {
    WindowWishSelectCurrency::OpenFor(this, offer, type);
}

// Picks the path for a single draw: cap first, then a free draw, then the price. Nothing is sent
// to the server from here except a free draw; a paid one goes through a box or the currency
// window.
void WishUI::BuyOne(std::shared_ptr<SShelvesInfoData> offer) {
    ZY_HOTFIX("WishUI.BuyOne");
    if (!UIBtnReaction()) return;
    if (!offer) offer = Current();
    if (!offer) return;
    const SShelvesInfoData& d = *offer;
    if (!CapAllows(d, 1)) return;
    const bool free = WishRules::FreeReady(d);
    if (!WishRules::HasTwoCurrencies(d)) {
        // A free draw costs nothing, so it skips the confirm box. An offer with one currency uses
        // index 0 for it.
        if (free) {
            ServerBuyOne(0);
        } else if (!WishRules::CanPay(d.m_nGoods_PriceUnit[0], WishRules::OneDrawPrice(d, 0))) {
            ProposeTicket();
        } else {
            ConfirmDraw(d, 0, WishRules::OneDrawPrice(d, 0), false);
        }
        return;
    }
    if (free) {
        ServerBuyOne(1);
    } else if (WishRules::CanPay(d.m_nGoods_PriceUnit[0], WishRules::OneDrawPrice(d, 0))) {
        // Being able to pay in the first currency is enough to open the choice; the second is not
        // tested here. If the first costs 1 ticket and none is held, but the second costs 300 and
        // 500 are held, the code reaches ConfirmDraw with choice 1.
        OpenCurrencyChoice(offer, 0);
    } else if (!WishRules::CanPay(d.m_nGoods_PriceUnit[1], WishRules::OneDrawPrice(d, 1))) {
        // Only a shortage of gold opens a purchase guide; for another currency the tap ends here.
        if (IsGold(d.m_nGoods_PriceUnit[1])) BuyGold();
    } else {
        ConfirmDraw(d, 1, WishRules::OneDrawPrice(d, 1), false);
    }
}

// Follows BuyOne without the free branch, so ten draws are priced even when a free single draw is
// ready. The cap must have room for all ten.
void WishUI::BuyTen(std::shared_ptr<SShelvesInfoData> offer) {
    ZY_HOTFIX("WishUI.BuyTen");
    if (!UIBtnReaction()) return;
    // The hint call comes before the checks, so a tap that the cap or the price turns down counts
    // too.
    WishRedPointService::SetWishBuyTenHintSeen.Call();
    if (!offer) offer = Current();
    if (!offer) return;
    const SShelvesInfoData& d = *offer;
    if (!CapAllows(d, 10)) return;
    if (!WishRules::HasTwoCurrencies(d)) {
        if (!WishRules::CanPay(d.m_nGoods_PriceUnit[0], WishRules::TenDrawPrice(d, 0)))
            ProposeTicket();
        else
            ConfirmDraw(d, 0, WishRules::TenDrawPrice(d, 0), true);
        return;
    }
    if (WishRules::CanPay(d.m_nGoods_PriceUnit[0], WishRules::TenDrawPrice(d, 0))) {
        OpenCurrencyChoice(offer, 1);
    } else if (!WishRules::CanPay(d.m_nGoods_PriceUnit[1], WishRules::TenDrawPrice(d, 1))) {
        if (IsGold(d.m_nGoods_PriceUnit[1])) BuyGold();
    } else {
        ConfirmDraw(d, 1, WishRules::TenDrawPrice(d, 1), true);
    }
}

// Last check before a single draw is sent, since balance or free time may have changed while a box
// was open. The choice indexes the two price slots, so values other than 0 and 1 are dropped. A
// ready free draw passes whatever the balance.
void WishUI::ServerBuyOne(int32_t choice) {
    ZY_HOTFIX("WishUI.ServerBuyOne", choice);
    auto offer = Current();
    if (!offer || choice < 0 || choice > 1) return;
    const SShelvesInfoData& d = *offer;
    const ECurrencyType c = d.m_nGoods_PriceUnit[static_cast<size_t>(choice)];
    if (WishRules::FreeReady(d) || WishRules::CanPay(c, WishRules::OneDrawPrice(d, choice)))
        GachaOne(d, choice);
    else if (IsGold(c))
        BuyGold();
}

void WishUI::ServerBuyTen(int32_t choice, bool hasChoice) {
    ZY_HOTFIX("WishUI.ServerBuyTen", choice);
    auto offer = Current();
    if (!offer) return;
    const SShelvesInfoData& d = *offer;
    // Without a choice the index becomes 0 and the price check below is skipped, so the request
    // goes straight out.
    if (!hasChoice) choice = 0;
    if (choice < 0 || choice > 1) return;
    if (hasChoice) {
        const ECurrencyType c = d.m_nGoods_PriceUnit[static_cast<size_t>(choice)];
        if (!WishRules::CanPay(c, WishRules::TenDrawPrice(d, choice))) {
            if (IsGold(c)) BuyGold();
            return;
        }
    }
    CloseShow();
    SendData::GachaTen(static_cast<int32_t>(d.m_nGoods_id), choice);
}

void WishUI::GachaOne(const SShelvesInfoData& offer, int32_t choice) {
    CloseShow();
    SendData::GachaOne(static_cast<int32_t>(offer.m_nGoods_id), choice);
}

void WishUI::CloseShow() {
    if (auto* show = UIManager::GetUI<WishPerformanceUI>(UIName::EUI::ui_wish_performance)) show->Exit();
}

// Moves by offset within the list. A target past either end only pins the index and plays nothing:
// with three offers, +1 from page 2 stays on 2. An empty list gives 0.
void WishUI::ChangePage(int32_t offset) {
    ZY_HOTFIX("WishUI.ChangePage", offset);
    const int32_t n = static_cast<int32_t>(m_Datas.size());
    const int32_t target = m_CurrentPage + offset;
    if (target < 0) {
        m_CurrentPage = 0;
        return;
    }
    if (target >= n) {
        m_CurrentPage = n > 0 ? n - 1 : 0;
        return;
    }
    // A switch still running ends now: its redraw happens at once.
    bool stopped = false;
    if (m_SwitchRoutine.IsRunning()) {
        StopRoutine(m_SwitchRoutine);
        m_SwitchRoutine = engine::RoutineHandle();
        stopped = true;
        // Has to run before m_CurrentPage changes. On a second tap from page 0 the index is
        // already 1, so this puts offer 1 in the middle slot before offer 2 slides in.
        SetData(true);
    }
    // From here on Current() gives the target offer, although the slide is still running.
    m_CurrentPage = target;
    ButtonSwitch();
    if (offset > 0) {
        m_WishPages[1]->MiddleToLeft(stopped);
        m_WishPages[2]->RightToMiddle(stopped);
    } else if (offset < 0) {
        m_WishPages[0]->LeftToMiddle(stopped);
        m_WishPages[1]->MiddleToRight(stopped);
    } else {
        // SetPage gives an offset of 0 for the page already current; there is no slide, so no
        // redraw is scheduled.
        return;
    }
    m_SwitchRoutine = StartRoutine(PageSwitch());
}

// Waits for the slide, then loads the slots around the new index, so that the middle slot with the
// buy handlers holds the current offer again.
engine::Routine WishUI::PageSwitch() {
    co_await engine::WaitForSeconds(1.1f);
    SetData(false);
}

void WishUI::PrevPage() {
    // Arrows and swipes do nothing while the tutorial plays. SetPage calls ChangePage directly and
    // is not held back by this.
    if (!NoviceTeachingUIService::IsPlaying.Call(false)) ChangePage(-1);
}
void WishUI::NextPage() {
    if (!NoviceTeachingUIService::IsPlaying.Call(false)) ChangePage(1);
}

// Turns a goods id into an offset: from page 1 to the offer at index 3 it is 2. It searches
// m_Datas, so SetData must have filled the list first; an unknown id leaves the page unchanged.
void WishUI::SetPage(uint32_t goodsID) {
    for (size_t i = 0; i < m_Datas.size(); ++i)
        if (m_Datas[i]->m_nGoods_id == goodsID) {
            ChangePage(static_cast<int32_t>(i) - m_CurrentPage);
            return;
        }
}
