#pragma once
// The home screen ui_menu and the concrete base of every other full screen.
//
// As the base: the abstract operations of ZyUI::UI given once (lock set-up, input
// lock, the device back key), the frame flags pushed to the home screen when a
// screen becomes the top, and the navigation every screen inherits (back, home,
// the answer to a stage entry). As the home screen: the persistent frame (main
// group, bottom menu, currency bar, name and level bar) shown over the top
// screen by that screen's flags, and the home page's panels, event slots,
// shelf, daily dialog gift and banner (MainMenuPanels.cpp, home/).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/framework/UI.h"
#include "engine/core/Ref.h"

class Locker;
class IGameState;
class ItemmallMenuItem;
class NewVoiceInvitePlayerData;
class SShelvesInfoData;
class StageCompleteData;
namespace engine {
class Button;
class GameObject;
class GraphicRaycaster;
class Image;
class RectTransform;
class UIText;
}  // namespace engine
namespace ZyUI {
class BannerLoopTableViewController;
class MainMenuActivityItem;
class MainMenuDailyDialogGift;
class MainMenuShelveItem;
}  // namespace ZyUI

class MainMenu : public ZyUI::UI {
public:
    MainMenu();
    ~MainMenu() override;

    // --- slot operations ---
    void OnBackKey() override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override;
    void InitLock() override;
    void UpdateLock() override;
    void LockUIActions() override;
    void ReleaseUIActions() override;

    // --- the persistent frame (on the home screen) ---
    void SetMenuState(bool bgShow, bool botMenuShow, bool currencyShow, bool nameLvShow);
    void RecordMenuState(bool bgShow, bool botMenuShow, bool currencyShow, bool nameLvShow);
    // The screen manager hides the persistent frame with the top screen, and restores it.
    virtual void TempHideMenu();
    virtual void ResumeHideMenu();
    void RecordMenuShow(bool bgShow, bool botMenuShow, bool currencyShow, bool nameLvShow);
    void SetUIActions(bool on);

    // --- inherited by every full screen ---
    void BackBtnClick(bool checkSpecial);
    void BackBtnClick();
    bool CheckSpecialUI();
    void TopBackClick();
    static void HomeBtnClick();
    static void CallOtherUI();
    void ShowMenu();
    void OnReceiveStage();
    void AutoRefreshCooperation();
    Locker* GetLocker() const { return m_Locker.get(); }

    // --- the home page (MainMenuPanels.cpp) ---
    void GetChilds();
    void SetData();
    void FindHomePageMain();
    void FindHomePageBottom();
    void FindPlayerList();
    void SetPlayerListData();
    void SetHomePageMainData();
    void SetHint();
    void SetPopUp();
    void CheckAutoSignInToday();
    // Whether the day's sign-in is still to be shown: the calendar open and today's page not seen.
    static bool IsSignInDue();
    void CheckStageUnlockPackage();
    int32_t GetFirstPackage(int32_t stageID);
    void SetFirstState();
    void CheckBindState();
    void UpdateDailyEnergy();
    void FreeEnergyBtnClick();
    void OnUpdateCatTreasure();
    void RewardAllCatTreasure();
    void SetItemmallData();
    void OnUpdateLimitPackage();
    void ClickMidButtons(int32_t index);
    void ClickBotButtons(int32_t index);
    void GetHP();
    void GetGold();
    void BuyHPOrGold(const std::shared_ptr<SShelvesInfoData>& goods);
    void OpenWindowAvatar();
    void OnEnterTourConcert();
    void OnEnterNewVoiceRoom();
    void OnInvitePlayer(const NewVoiceInvitePlayerData& data);
    // Event slots and shelf (home/MainMenuActivityItem.cpp).
    void SetActivityData();
    void SetShelvesData(bool secondSlotEmpty);

    // --- fields ---
    engine::Ref<engine::Image> m_RoomBackGroundImg;
    engine::Ref<engine::Image> m_RoomBackGroundCardImg;
    engine::Ref<engine::RectTransform> m_ImgPos;
    engine::Ref<engine::GameObject> m_HomepageMain;
    engine::Ref<engine::GameObject> m_HomepageBottom;
    engine::Ref<engine::GameObject> m_PlayerList;
    engine::Ref<engine::GameObject> m_PlayerNameLv;
    engine::Ref<engine::GameObject> m_Back;
    engine::Ref<engine::GraphicRaycaster> m_HomepageBottomRaycaster;
    engine::Ref<engine::GraphicRaycaster> m_PlayerListRaycaster;
    engine::Ref<engine::Image> m_PlayerAvatar, m_PlayerAvatarBG, m_PlayerAvatarFrameImage;
    engine::Ref<engine::UIText> m_PlayerName, m_PlayerLv, m_PlayeEnergy, m_PlayerMoney, m_PlayerDiamond;
    engine::Ref<engine::Button> m_BtnGetEnergy, m_BtnGetMoney, m_BtnGetDiamond, m_BtnPlayerData;
    std::vector<engine::Ref<engine::Button>> m_MidButtons;
    engine::Ref<ZyUI::BannerLoopTableViewController> m_Banner;
    std::unique_ptr<ZyUI::MainMenuActivityItem> m_MainMenuActivityItem01, m_MainMenuActivityItem02;
    std::unique_ptr<ZyUI::MainMenuShelveItem> m_MainMenuShelveItem;
    engine::Ref<engine::GameObject> m_CompanyHint, m_CatHint, m_ShowHint, m_StarHint, m_PhoneHint, m_CardHint,
        m_WishHint, m_GrowHint, m_DateHint, m_OutDoorHint, m_CalendarHint, m_NotebookHint, m_MallHint, m_StoryHint;
    std::vector<std::unique_ptr<::ItemmallMenuItem>> m_ItemMallItems;
    engine::Ref<engine::GameObject> m_ItemMallItem;
    engine::Ref<engine::GameObject> m_BtnDailyEnergyObj;
    engine::Ref<engine::Button> m_BtnDailyEnergy;
    engine::Ref<engine::Button> m_BtnCatTreasure;
    std::unique_ptr<ZyUI::MainMenuDailyDialogGift> m_DailyDialogGift;
    engine::Ref<engine::UIText> m_EnergyTime;
    int32_t m_NowDay = 0;
    int32_t m_Time1StartTimeStamp = 0, m_Time1EndTimeStamp = 0, m_Time2StartTimeStamp = 0, m_Time2EndTimeStamp = 0;
    std::vector<engine::Ref<engine::Button>> m_BotButtons;
    bool m_isTempHide = false;
    bool m_oriHomepageMainShow = false, m_oriHomepageBottomShow = false, m_oriPlayerListShow = false,
         m_oriNameLvShow = false;
    std::array<bool, 4> m_menuState{};
    std::unique_ptr<Locker> m_Locker;
    IGameState* GameState = nullptr;

protected:
    void Awake() override;

private:
    bool IsHome() const;
};

namespace ZyUI {
using ::MainMenu;
}  // namespace ZyUI
