#pragma once
// The show activity's full screen: rank, reputation, today's show coins, and by
// the player's show state a search button, the cool-down, or three offers. Search,
// refresh and enter go to the server; the answers come back as refresh codes.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/player/ShowData.h"
#include "client/ui/framework/MainMenu.h"

class ILoadAdapter;
class WindowUI;
namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class UIText;
}  // namespace engine

// One drop cell of an offer.
class ShowUIItem {
public:
    explicit ShowUIItem(engine::GameObject* item);
    void SetData(ILoadAdapter* loader);

    engine::Ref<engine::GameObject> m_Item;
    int32_t m_ItemID = 0;
    int32_t Amount = 0;
    engine::Ref<engine::Image> m_Icon, m_Frame;
    engine::Ref<engine::UIText> m_AmountText;
};

// One offer panel.
class ShowUIStage {
public:
    explicit ShowUIStage(engine::GameObject* item);
    void SetData(ILoadAdapter* loader);
    // The go button: the stacked show screen's OpenStage with this panel's offer.
    void OpenStage();

    engine::Ref<engine::GameObject> m_Item;
    std::shared_ptr<ShowData> m_Data;
    engine::Ref<engine::Image> m_Difficulty, m_StagePicture, m_CoinIcon, m_PassIcon, m_PassFrame;
    engine::Ref<engine::UIText> m_Name, m_Reputation, m_ExpText, m_CoinText, m_PassText;
    engine::Ref<engine::Button> m_StageButton;
    engine::Ref<engine::GameObject> m_Clear;
    std::vector<std::unique_ptr<ShowUIItem>> m_DropItems;
};

class ShowUI : public MainMenu {
public:
    void OnPreLoad(IAsyncRequestLoad*) override {}
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void OnDestroy() override;

    void GetChilds();
    void SetData();
    void SetReputation();
    void UpdateCDTime();
    void UpdateRefreshCDTime();
    void ShowSearchComponents();

    void TouchStart();
    void RefreshBtn();
    void StorePage();
    void OpenTeamPage();
    void OnCharImgClick();
    void OpenStage(const std::shared_ptr<ShowData>& data);
    void GoStage(const std::shared_ptr<ShowData>& data);
    void EnterGame(int32_t stageID);
    void OnEnterShow();

    // The show rank capped at parameter 121.
    int32_t GetShowRank() const;

    engine::Ref<engine::Button> m_ShopBtn, m_RefreshBtn, m_SearchBtn, m_ReputationBtn, m_RankBtn;
    engine::Ref<engine::UIText> m_RefreshText, m_CDTimeText, m_ReputationText, m_ExpText, m_RankName, m_RankNum, m_CoinText;
    engine::Ref<engine::GameObject> m_TouchHint, m_CDGroup, m_StageGroup;
    engine::Ref<engine::Slider> m_ExpSlider;
    engine::Ref<engine::Image> m_RankImage;
    std::vector<std::unique_ptr<ShowUIStage>> m_ShowUIStages;
    // The tutorial (ShowUINovice.cpp): at each redraw while it is pending and no
    // hint window is open, the hint window opens and step 1 starts.
    void CheckNoviceTeaching();
    void FirstHint();
    void SecondHint();
    // The tutorial's lock row (its m_systemID); its state is looked up in the live list.
    int32_t m_SystemLockState = 0;
    engine::Ref<WindowUI> m_WindowNoviceTeaching;

private:
    bool m_Found = false;
    bool m_HintOpening = false;
};
