#pragma once
// The wish screen ui_wish: three banner pages side by side (previous, current,
// next offer), the draw handlers behind the middle page's buttons, the page
// switch and the refreshes that redraw the pages and start the result show.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "engine/core/Routine.h"

class SShelvesInfoData;
#include "client/ui/wish/WishPage.h"
namespace engine {
class Tween;
}

class WishUI : public MainMenu {
public:
    ~WishUI() override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void GetChilds();
    void SetData(bool isTweening);
    void BuyOne(std::shared_ptr<SShelvesInfoData> offer);
    void BuyTen(std::shared_ptr<SShelvesInfoData> offer);
    void ServerBuyOne(int32_t choice);
    void ServerBuyTen(int32_t choice, bool hasChoice = true);
    void GachaOne(const SShelvesInfoData& offer, int32_t choice);
    void ChangePage(int32_t offset);
    void PrevPage();
    void NextPage();
    void SetPage(uint32_t goodsID);
    // Hides the arrows for the slide: both arrow tweens back to their start, then
    // the switch tween played; its end shows them again (ButtonSwitchEnd).
    void ButtonSwitch();
    void ButtonSwitchEnd();
    // Each arrow tween enabled, set forward, moved to its start and disabled.
    void ResetTweener();
    int32_t GetGachaDiscountPrice(const SShelvesInfoData& offer) const;
    static void BuyGold();
    static void BuyGems(int32_t price);

    std::unique_ptr<WishPage> m_WishPages[3];
    std::vector<std::shared_ptr<SShelvesInfoData>> m_Datas;
    int32_t m_CurrentPage = 0;
    // Set when the stage result opens the screen for its tutorial.
    bool m_IsShowNovice = false;

private:
    std::shared_ptr<SShelvesInfoData> Current() const;
    // Cap check: false (toast 4008) when fewer than `need` draws are left.
    bool CapAllows(const SShelvesInfoData& offer, int32_t need) const;
    void ProposeTicket();
    void ConfirmDraw(const SShelvesInfoData& offer, int32_t choice, int32_t price, bool ten);
    void OpenCurrencyChoice(const std::shared_ptr<SShelvesInfoData>& offer, int32_t type);
    static void CloseShow();
    engine::Routine PageSwitch();
    engine::RoutineHandle m_BannerRoutine, m_SwitchRoutine;
    void ShowArrows();
    engine::Ref<engine::GameObject> m_PrevButton, m_NextButton;
    engine::Ref<engine::Tween> m_TweenerButtonSwitch, m_TweenerButtonSwitchEnd;
    bool m_Found = false;
};
