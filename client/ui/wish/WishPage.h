#pragma once
// One banner page of the wish screen: an offer's banners, the one- and ten-draw
// buttons with prices, the free draw and its cool-down, the discount, the cap,
// the owned share of the pool, the pity counter and the ticket area. The draw
// buttons raise OnBuyOne and OnBuyTen; only the middle page has subscribers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class ILoadAdapter;
class SShelvesInfoData;
namespace engine {
class Button;
class Image;
class Tween;
class UIText;
}  // namespace engine

class WishPage {
public:
    using GachaEventHandler = std::function<void(std::shared_ptr<SShelvesInfoData>)>;

    WishPage(engine::GameObject* pageObject, ILoadAdapter* loader, int32_t pageIndex);

    void SetData(std::shared_ptr<SShelvesInfoData> offer, bool isTweening);
    void UpdateFreeCDTime();
    void UpdateDiscount();
    void UpdateCounter();
    void SetHint();
    int32_t GetGachaDiscountPrice() const;
    void EnableElement(bool showPrice, bool showFree, bool showCoolDown);

    engine::Routine NextImage();
    void ChangeImage();
    void ResetImage();

    void ResetTweener(bool isTweening);
    void MiddleToRight(bool isTweening);
    void RightToMiddle(bool isTweening);
    void MiddleToLeft(bool isTweening);
    void LeftToMiddle(bool isTweening);
    void ButtonFadeIn();
    void ButtonFadeOut();
    void DisableButtons();
    void EnableButtons();

    void BuyOne();
    void BuyTen();
    void OpenLimited();
    void OpenLimitedUp();
    void OpenShop();
    void BuyTicket();

    int32_t m_PageIndex = 0;
    std::shared_ptr<SShelvesInfoData> m_Data;
    ILoadAdapter* m_IALoader = nullptr;
    int32_t m_TotalImagePage = 0;
    int32_t m_CurrentImagePage = 0;
    float m_GachaCircleTime = 0;
    bool m_ChangeImage = false;
    int32_t m_RemainingTimes = 0;
    GachaEventHandler OnBuyOne, OnBuyTen;

    engine::Ref<engine::GameObject> m_Page;
    engine::Ref<engine::Image> m_Banner, m_ChangeBanner;
    engine::Ref<engine::Tween> m_CrossFade;
    // middle to right, right to middle, middle to left, left to middle, buttons in, buttons out
    engine::Ref<engine::Tween> m_Tweens[6];
    engine::Ref<engine::Button> m_BtnBuyOne, m_BtnBuyTen, m_BtnLimited, m_BtnShop, m_BtnLimitedUp, m_BtnTicketAdd;
    engine::Ref<engine::GameObject> m_BuyOneGlow, m_BuyOneHint, m_PriceGroup, m_FreeGroup, m_BuyTenGlow, m_BuyTenHint,
        m_SureSR, m_DiscountTag, m_CounterGroup, m_TicketArea;
    engine::Ref<engine::UIText> m_BuyOnePrice, m_FreeCount, m_CoolDown, m_BuyTenPrice, m_Collection, m_Count, m_Pity,
        m_TicketName, m_TicketNum, m_DrawsLeft;
    engine::Ref<engine::Image> m_BuyOneIcon, m_BuyTenIcon, m_TicketIcon;
};
