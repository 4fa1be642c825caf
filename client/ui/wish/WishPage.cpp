/*
 * Drives one page of the wish screen: its banner, prices, free draw, counters, button hints and
 * slide animations. SetData takes an offer and refreshes all of these, ending with the animation
 * reset, and the smaller update methods read the same m_Data afterwards. The page index decides
 * the resting place: 0 waits on the left, 2 on the right, and other values stand in the middle.
 * NextImage and ChangeImage pass the m_ChangeImage flag between them to cycle the banner, and the
 * buy buttons only forward the offer to the OnBuyOne and OnBuyTen callbacks.
 */
#include "client/ui/wish/WishPage.h"

#include <set>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/GachaCounterDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ItemmallUI.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/wish/WishInfoUI.h"
#include "client/ui/wish/WishRules.h"
#include "client/ui/wish/WishServices.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {
// Server time, or 0 when the system store is not there.
int32_t Now() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }

// Reset: enable, forward, time 0, disable (the object at its start pose).
void ResetTween(engine::Tween* t) {
    if (!t) return;
    t->SetEnabled(true);
    t->SetDirection(engine::Tween::Direction::Forward);
    t->SetNormalizedTime(0);
    t->Sample(0, false);
    t->SetEnabled(false);
}
// Restarts from the beginning even if the tween is already running. It has to enable the tween as
// well, since ResetTween leaves it disabled.
void PlayTween(engine::Tween* t) {
    if (!t) return;
    t->SetDirection(engine::Tween::Direction::Forward);
    t->ResetToBeginning();
    t->SetEnabled(true);
    t->PlayForward();
}
}  // namespace

WishPage::WishPage(engine::GameObject* page, ILoadAdapter* loader, int32_t pageIndex)
    : m_PageIndex(pageIndex), m_IALoader(loader), m_Page(page) {
    using engine::Button;
    using engine::GameObject;
    using engine::Image;
    using engine::UIText;
    m_Banner = UIElement::Get<Image>(page, "banner");
    m_ChangeBanner = UIElement::Get<Image>(page, "banner/change");
    m_CrossFade = UIElement::Get<engine::Tween>(page, "banner/change");
    if (page) {
        // The order of the tween components on the page fixes their roles: 0 middle to right, 1
        // right to middle, 2 middle to left, 3 left to middle. Slots 4 and 5 are the fade in and
        // fade out found on "buttons". Reordering the components would play the wrong movement; a
        // missing one leaves its slot null, which the tween helpers skip.
        std::vector<engine::Tween*> slides;
        page->GetComponents<engine::Tween>(slides);
        for (size_t i = 0; i < 4 && i < slides.size(); ++i) m_Tweens[i] = slides[i];
        std::vector<engine::Tween*> fades;
        if (GameObject* buttons = UIElement::Find(page, "buttons")) buttons->GetComponents<engine::Tween>(fades);
        for (size_t i = 0; i < 2 && i < fades.size(); ++i) m_Tweens[4 + i] = fades[i];
    }
    m_BtnBuyOne = UIElement::Get<Button>(page, "buttons/btn_one");
    m_BuyOneGlow = UIElement::Find(page, "buttons/btn_one/glow");
    m_BuyOneHint = UIElement::Find(page, "buttons/btn_one/hint");
    m_PriceGroup = UIElement::Find(page, "buttons/btn_one/price");
    m_BuyOnePrice = UIElement::Get<UIText>(page, "buttons/btn_one/price/txt_price");
    m_BuyOneIcon = UIElement::Get<Image>(page, "buttons/btn_one/price/icon");
    m_FreeGroup = UIElement::Find(page, "buttons/btn_one/free");
    m_FreeCount = UIElement::Get<UIText>(page, "buttons/btn_one/free/txt_free");
    m_CoolDown = UIElement::Get<UIText>(page, "buttons/btn_one/txt_cd");
    m_BtnBuyTen = UIElement::Get<Button>(page, "buttons/btn_ten");
    m_BuyTenGlow = UIElement::Find(page, "buttons/btn_ten/glow");
    m_BuyTenHint = UIElement::Find(page, "buttons/btn_ten/hint");
    m_BuyTenPrice = UIElement::Get<UIText>(page, "buttons/btn_ten/price/txt_price");
    m_BuyTenIcon = UIElement::Get<Image>(page, "buttons/btn_ten/price/icon");
    m_SureSR = UIElement::Find(page, "buttons/btn_ten/tag_sr");
    m_DiscountTag = UIElement::Find(page, "buttons/btn_ten/tag_discount");
    m_BtnLimited = UIElement::Get<Button>(page, "buttons/btn_limited");
    m_Collection = UIElement::Get<UIText>(page, "buttons/btn_limited/txt_owned");
    m_BtnShop = UIElement::Get<Button>(page, "buttons/btn_shop");
    m_BtnLimitedUp = UIElement::Get<Button>(page, "buttons/btn_limitup");
    m_CounterGroup = UIElement::Find(page, "counter");
    m_Count = UIElement::Get<UIText>(page, "counter/txt_count");
    m_Pity = UIElement::Get<UIText>(page, "counter/txt_pity");
    m_TicketArea = UIElement::Find(page, "ticket");
    m_TicketName = UIElement::Get<UIText>(page, "ticket/txt_name");
    m_TicketNum = UIElement::Get<UIText>(page, "ticket/txt_num");
    m_TicketIcon = UIElement::Get<Image>(page, "ticket/icon");
    m_BtnTicketAdd = UIElement::Get<Button>(page, "buttons/btn_add");
    m_DrawsLeft = UIElement::Get<UIText>(page, "txt_left");

    // Slots 1 and 3 are the slides that end in the middle, so the buttons fade in only once the
    // page has arrived. These listeners and the ones below capture the raw this pointer, so the
    // page must outlive its widgets' events.
    if (engine::Tween* t = m_Tweens[1].get()) t->onForwardEnd.AddListener([this] { ButtonFadeIn(); });
    if (engine::Tween* t = m_Tweens[3].get()) t->onForwardEnd.AddListener([this] { ButtonFadeIn(); });
    if (engine::Tween* t = m_CrossFade.get()) {
        t->onForwardEnd.AddListener([this] { ChangeImage(); });
        // Kept off until NextImage plays it, so the cross-fade does not start by itself.
        t->SetEnabled(false);
    }
    UIElement::Show(m_BuyOneHint, false);
    auto bind = [this](engine::Button* b, void (WishPage::*fn)()) {
        if (b) b->onClick.AddListener([this, fn] { (this->*fn)(); });
    };
    bind(m_BtnBuyOne.get(), &WishPage::BuyOne);
    bind(m_BtnBuyTen.get(), &WishPage::BuyTen);
    bind(m_BtnLimited.get(), &WishPage::OpenLimited);
    bind(m_BtnShop.get(), &WishPage::OpenShop);
    bind(m_BtnLimitedUp.get(), &WishPage::OpenLimitedUp);
    bind(m_BtnTicketAdd.get(), &WishPage::BuyTicket);
}

// Loads the banner first, then everything that depends on the pool, and resets the tweens last. A
// null offer is stored but leaves the display unchanged.
void WishPage::SetData(std::shared_ptr<SShelvesInfoData> offer, bool isTweening) {
    ZY_HOTFIX("WishPage.SetData", m_PageIndex, isTweening);
    m_Data = std::move(offer);
    if (!m_Data) return;
    const SShelvesInfoData& d = *m_Data;
    // Counts the names that are not empty, yet images are later picked by index below this count,
    // so the filled names must come first: "a", "b", "" gives 2 and uses indexes 0 and 1.
    m_TotalImagePage = 0;
    for (const auto& name : d.m_kImage)
        if (!name.empty()) ++m_TotalImagePage;
    m_GachaCircleTime = 0;
    if (const ParameterQueryTable* params = QueryDB::Param()) params->GetFloatValue(EParamIndex::e651_GachaCircleTime, m_GachaCircleTime);
    m_CurrentImagePage = 0;
    ShopCommon::LoadIcon(m_IALoader, m_Banner.get(), d.m_kImage[0]);
    // m_CurrentImagePage is the index of the picture waiting on m_ChangeBanner, not the one on
    // show. With two or more images the second is loaded there in advance; with a single image
    // both layers get the same one.
    if (m_TotalImagePage >= 2) {
        m_CurrentImagePage = 1;
        ShopCommon::LoadIcon(m_IALoader, m_ChangeBanner.get(), d.m_kImage[1]);
    } else if (m_TotalImagePage == 1) {
        ShopCommon::LoadIcon(m_IALoader, m_ChangeBanner.get(), d.m_kImage[0]);
    }

    const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    const uint32_t pool = d.GetGoodsTypeValue();
    const ItemmallDB::GachaList* entries = nullptr;
    // Without pool entries the method stops here, with only the banner state updated.
    if (!mall || !mall->GetGachaGroupDataList(pool, 1, entries) || !entries) return;

    bool rateUp = false;
    // The set counts a card once even if the pool lists it several times. Entries whose items have
    // m_Value1 7, 7 and 9, with only card 7 owned, show 1/2.
    std::set<int32_t> distinct;
    const ItemQueryTable* items = QueryDB::Item();
    for (const auto& e : *entries) {
        if (e.m_ExclusiveID == 1) rateUp = true;
        if (const ZyItemQueryRow* row = items ? items->GetDataByID(static_cast<int32_t>(e.m_GoodsID)) : nullptr)
            distinct.insert(row->m_Value1);
    }
    UIElement::Show(m_BtnLimitedUp, rateUp);
    int32_t owned = 0;
    const CardDB* cards = DB::Card();
    for (int32_t id : distinct)
        if (cards && cards->GetCardByID(id)) ++owned;
    ShopCommon::SetText(m_Collection.get(), engine::Format("{0}/{1}", owned, static_cast<int32_t>(distinct.size())));

    // The ticket display is filled only for an offer with more than one price unit, and it shows
    // the first of them. The currency id is also the index into the player's balances; without
    // player data or with an id out of range the number is 0.
    if (d.m_nGoods_PriceUnit.size() > 1) {
        const CurrencyQueryTable* currencies = QueryDB::Currency();
        if (const CurrencyQueryRow* row =
                currencies ? currencies->GetDataByID(static_cast<int32_t>(d.m_nGoods_PriceUnit[0])) : nullptr) {
            ShopCommon::SetText(m_TicketName.get(), ShopCommon::CurrencyName(d.m_nGoods_PriceUnit[0]));
            const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
            const int32_t c = static_cast<int32_t>(d.m_nGoods_PriceUnit[0]);
            ShopCommon::SetText(m_TicketNum.get(),
                                engine::Format("{0}", player && c >= 0 && c < static_cast<int32_t>(player->Currency.size())
                                                          ? player->Currency[static_cast<size_t>(c)]
                                                          : 0));
            ShopCommon::LoadIcon(m_IALoader, m_TicketIcon.get(), row->m_CurrencyIcon);
            Shows::Item(m_TicketIcon.get(), Shows::CurrencyKey(row->ID()));
        }
    }
    UpdateFreeCDTime();
    UpdateDiscount();
    UIElement::Show(m_SureSR, d.m_nTipTextType == EShelvesGoodsTipType::eGTT_SR);
    UIElement::Show(m_DiscountTag, d.m_nTipTextType == EShelvesGoodsTipType::eGTT_GachaDiscount);
    UpdateCounter();

    const int32_t cap = WishRules::Cap(d);
    int32_t purchases = WishRules::Purchases(d);
    // -1 stands for no purchase record and counts as none. With a cap of 10, -1 leaves 10 draws
    // and 3 purchases leave 7.
    if (purchases == -1) purchases = 0;
    m_RemainingTimes = cap - purchases;
    // The countdown is kept per type and not per page, so only the page with index 1 sets it. An
    // end of 1000 at time 940 gives 60 seconds, a past end gives 0, and an end of -1 leaves the
    // countdown alone.
    if (m_PageIndex == 1) {
        const int32_t end = WishRules::FreeCoolDownEnd(d);
        // The countdown counts whole seconds left, never the end time itself.
        if (end != -1) CountdownManager::Sync(ZyType::ECountDownType::eCDT_FreeGachaCD, std::max(0, end - Now()), nullptr);
    }
    ShopCommon::SetText(m_DrawsLeft.get(),
                        engine::Format(Util::GetTextIndex(ETextIndex::eTI_4001_WishTime), m_RemainingTimes, cap));
    // The add button appears as soon as one of the price units is eCI_CardPay, whatever its
    // position.
    bool cardPay = false;
    for (ECurrencyType c : d.m_nGoods_PriceUnit) cardPay = cardPay || c == ECurrencyType::eCI_CardPay;
    UIElement::Show(m_BtnTicketAdd, cardPay);
    SetHint();
    // Brings the cross-fade back to its start pose, so that a fade cut short by the new offer does
    // not leave the waiting picture half visible.
    ResetImage();
    ResetTweener(isTweening);
}

int32_t WishPage::GetGachaDiscountPrice() const { return m_Data ? WishRules::GetGachaDiscountPrice(*m_Data) : 100; }

void WishPage::UpdateDiscount() {
    ZY_HOTFIX("WishPage.UpdateDiscount");
    if (!m_Data) return;
    WishRules::ShowDrawPrices(m_IALoader, *m_Data, m_BuyOnePrice.get(), m_BuyOneIcon.get(), m_BuyTenPrice.get(), m_BuyTenIcon.get());
}

void WishPage::EnableElement(bool showPrice, bool showFree, bool showCoolDown) {
    UIElement::Show(m_PriceGroup, showPrice);
    UIElement::Show(m_FreeGroup, showFree);
    UIElement::Show(m_CoolDown, showCoolDown);
}

// Takes the state from WishRules::FreeDrawAt at the current server time and changes nothing but
// the display, so it can be called repeatedly as time passes. Each text is written only in the
// state that needs it.
void WishPage::UpdateFreeCDTime() {
    ZY_HOTFIX("WishPage.UpdateFreeCDTime");
    if (!m_Data) return;
    const WishRules::FreeDraw draw = WishRules::FreeDrawAt(*m_Data, Now());
    if (draw.coolDown) ShopCommon::SetText(m_CoolDown.get(), WishRules::GetTimeString(draw.left));
    if (draw.freeAgain) ShopCommon::SetText(m_FreeCount.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_4002_FreeTime), "1", "1"));
    EnableElement(draw.price, draw.free, draw.coolDown);
}

void WishPage::UpdateCounter() {
    ZY_HOTFIX("WishPage.UpdateCounter");
    if (!m_Data) return;
    const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    // A size of 0, which also results from a missing store, means the offer has no counter, and
    // the group is hidden. With a size of 100 and 30 counted draws, one text receives 30 and the
    // other 100.
    const uint32_t size = mall ? mall->GetAccumulateTimes(m_Data->m_nGoods_id) : 0;
    if (size < 1) {
        UIElement::Show(m_CounterGroup, false);
        return;
    }
    const GachaCounterDB* counters = DB::GachaCounter();
    const int32_t times = counters ? counters->GetGachaCounterTimes(static_cast<int32_t>(m_Data->m_nGoods_id)) : 0;
    ShopCommon::SetText(m_Count.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_4014_HaveBuy), times));
    ShopCommon::SetText(m_Pity.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_4013_BuyToSSR), size));
    UIElement::Show(m_CounterGroup, true);
}

// Switches all marks off first, so that a mark from an earlier offer or balance cannot remain,
// then lights those that apply. The one-draw button glows when a free draw is ready or when one of
// the offer's currencies can pay for it.
void WishPage::SetHint() {
    ZY_HOTFIX("WishPage.SetHint");
    UIElement::Show(m_BuyOneGlow, false);
    UIElement::Show(m_BuyTenGlow, false);
    UIElement::Show(m_BuyTenHint, false);
    if (!m_Data) return;
    const SShelvesInfoData& d = *m_Data;
    const bool free = WishRules::FreeReady(d);
    const ECurrencyType first = d.m_nGoods_PriceUnit[0];
    // The glow always comes on here, but the extra hint belongs to eCI_CardPay as first currency
    // and also needs the red-point service to agree.
    auto tenHint = [&] {
        UIElement::Show(m_BuyTenGlow, true);
        if (first == ECurrencyType::eCI_CardPay)
            UIElement::Show(m_BuyTenHint, WishRedPointService::IsWishBuyTenHint.Call(false));
    };
    if (!WishRules::HasTwoCurrencies(d)) {
        UIElement::Show(m_BuyOneGlow, free || WishRules::CanPay(first, WishRules::OneDrawPrice(d, 0)));
        if (WishRules::CanPay(first, WishRules::TenDrawPrice(d, 0))) tenHint();
        return;
    }
    const ECurrencyType second = d.m_nGoods_PriceUnit[1];
    UIElement::Show(m_BuyOneGlow, free || WishRules::CanPay(first, WishRules::OneDrawPrice(d, 0)) ||
                                      WishRules::CanPay(second, WishRules::OneDrawPrice(d, 1)));
    // The first currency has priority for the ten-draw. If only the second can pay, the button
    // glows without the hint, because tenHint judges the first currency alone.
    if (WishRules::CanPay(first, WishRules::TenDrawPrice(d, 0)))
        tenHint();
    else if (WishRules::CanPay(second, WishRules::TenDrawPrice(d, 1)))
        UIElement::Show(m_BuyTenGlow, true);
}

// Ends at once for fewer than two images. Setting the flag first lets the opening wait pass; after
// that each round waits m_GachaCircleTime, clears the flag, starts the fade and waits for
// ChangeImage to set it again. The pause thus starts after the fade: a time of 5 seconds and a
// fade of 1 give a new picture about every 6 seconds.
engine::Routine WishPage::NextImage() {
    if (m_TotalImagePage < 2) co_return;
    m_ChangeImage = true;
    co_await engine::WaitUntil([this] { return m_ChangeImage; });
    for (;;) {
        co_await engine::WaitForSeconds(m_GachaCircleTime);
        m_ChangeImage = false;
        PlayTween(m_CrossFade.get());
        co_await engine::WaitUntil([this] { return m_ChangeImage; });
    }
}

// Runs when the cross-fade ends. The finished picture must be copied to m_Banner before the next
// one is loaded into m_ChangeBanner, or the banner could take over the wrong sprite. With three
// images, picture 1 moves to the banner and 2 is loaded behind it, then 0 follows as (2 + 1) % 3.
void WishPage::ChangeImage() {
    if (m_Banner && m_ChangeBanner) m_Banner->SetSprite(m_ChangeBanner->sprite());
    if (m_Data && m_TotalImagePage >= 2) {
        m_CurrentImagePage = (m_CurrentImagePage + 1) % m_TotalImagePage;
        ShopCommon::LoadIcon(m_IALoader, m_ChangeBanner.get(), m_Data->m_kImage[static_cast<size_t>(m_CurrentImagePage)]);
    }
    ResetImage();
    // Set last, since it releases NextImage to begin the next round, which must find the fade
    // already reset.
    m_ChangeImage = true;
}

void WishPage::ResetImage() { ResetTween(m_CrossFade.get()); }

// Puts the page at the start pose of the slide it would play next: from the left for index 0, from
// the right for 2, and from the middle otherwise. The side pages also go to the start of the fade
// in. The middle page restores its buttons only when isTweening is false, so during a running
// transition they stay as they are.
void WishPage::ResetTweener(bool isTweening) {
    if (m_PageIndex == 0) {
        ResetTween(m_Tweens[3].get());
        ResetTween(m_Tweens[4].get());
    } else if (m_PageIndex == 2) {
        ResetTween(m_Tweens[1].get());
        ResetTween(m_Tweens[4].get());
    } else {
        ResetTween(m_Tweens[2].get());
        ResetTween(m_Tweens[0].get());
        if (!isTweening) {
            ResetTween(m_Tweens[5].get());
            EnableButtons();
        }
    }
}

// The reset comes before the play, because ResetTweener would otherwise stop the slide just
// started. The other three slides keep the same order. Leaving the middle fades the buttons out,
// unless isTweening is true.
void WishPage::MiddleToRight(bool isTweening) {
    ResetTweener(isTweening);
    PlayTween(m_Tweens[0].get());
    if (!isTweening) ButtonFadeOut();
}
// No fade in is started here; the onForwardEnd listener on this slide does it on arrival, as it
// does for LeftToMiddle.
void WishPage::RightToMiddle(bool isTweening) {
    ResetTweener(isTweening);
    PlayTween(m_Tweens[1].get());
}
void WishPage::MiddleToLeft(bool isTweening) {
    ResetTweener(isTweening);
    PlayTween(m_Tweens[2].get());
    if (!isTweening) ButtonFadeOut();
}
void WishPage::LeftToMiddle(bool isTweening) {
    ResetTweener(isTweening);
    PlayTween(m_Tweens[3].get());
}
void WishPage::ButtonFadeIn() { PlayTween(m_Tweens[4].get()); }
// The buttons are disabled at once and not at the end of the fade, so taps during it have no
// effect. ResetTweener enables them again on the middle page when isTweening is false.
void WishPage::ButtonFadeOut() {
    PlayTween(m_Tweens[5].get());
    DisableButtons();
}

void WishPage::DisableButtons() {
    for (engine::Button* b : {m_BtnBuyOne.get(), m_BtnBuyTen.get(), m_BtnLimited.get(), m_BtnShop.get(),
                              m_BtnLimitedUp.get(), m_BtnTicketAdd.get()})
        ShopCommon::SetInteractable(b, false);
}
void WishPage::EnableButtons() {
    for (engine::Button* b : {m_BtnBuyOne.get(), m_BtnBuyTen.get(), m_BtnLimited.get(), m_BtnShop.get(),
                              m_BtnLimitedUp.get(), m_BtnTicketAdd.get()})
        ShopCommon::SetInteractable(b, true);
}

// The offer is forwarded unchecked and is null until SetData has supplied one, so the callback
// must handle that; the same goes for BuyTen.
void WishPage::BuyOne() {
    ZY_HOTFIX("WishPage.BuyOne");
    if (OnBuyOne) OnBuyOne(m_Data);
}
void WishPage::BuyTen() {
    ZY_HOTFIX("WishPage.BuyTen");
    if (OnBuyTen) OnBuyTen(m_Data);
}

void WishPage::OpenLimited() {
    if (!m_Data) return;
    // The lambda holds its own share of the offer and not the page, so a load that finishes later
    // still opens the pool that was tapped. m_Data must be set before SetUI, as the screen builds
    // its list from it; OpenLimitedUp works the same way.
    auto offer = m_Data;
    UIManager::LoadUI<WishAllInfoUI>(UIName::EUI::ui_wish_allinfo, false, [offer](WishAllInfoUI* ui) {
        ui->m_Data = offer;
        UIManager::SetUI(ui);
    });
}
void WishPage::OpenLimitedUp() {
    if (!m_Data) return;
    auto offer = m_Data;
    UIManager::LoadUI<WishLimitInfoUI>(UIName::EUI::ui_wish_limitinfo, false, [offer](WishLimitInfoUI* ui) {
        ui->m_Data = offer;
        UIManager::SetUI(ui);
    });
}
void WishPage::OpenShop() { WishShopService::OpenWishShop.Call(); }
void WishPage::BuyTicket() {
    UIManager::LoadUI<ItemmallUI>(UIName::EUI::ui_itemmall, false, [](ItemmallUI* ui) {
        // The page is chosen before SetUI, so that the shop opens on it directly.
        ui->m_Page = ItemmallUI::EItemmallUIPageType::EIP_Love;
        UIManager::SetUI(ui);
    });
}
