#pragma once
// One dispatch mission of a tour: its four target cards with their bonus, the team
// of up to three owned targets, the rewards with the team's bonus, and Go, collect,
// speed-up and give-up by the mission's state.
#include <array>
#include <memory>
#include <vector>

#include "client/store/social/TourConcertDB.h"
#include "client/ui/framework/MainMenu.h"

class DispatchQueryRow;
struct DropData;
class ZyCardQueryRow;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

class TourConcertDispatchCard {
public:
    explicit TourConcertDispatchCard(engine::GameObject* item);
    void SetData();
    void ClickSelf();
    void OpenGetWay();

    const ZyCardQueryRow* m_CardData = nullptr;  // the target's card row, owned or not
    ILoadAdapter* IALoader = nullptr;
    bool m_IsSelect = false;
    engine::Ref<engine::GameObject> m_Item, m_Select;
    engine::Ref<engine::UIText> m_Percent, m_CharName, m_CardName;
    engine::Ref<engine::Image> m_ImgCard, m_ImgBG;
    engine::Ref<engine::Button> m_NotGet, m_BtnSelect;
    std::vector<engine::Ref<engine::GameObject>> m_Stars;
};

class DispatchRewardItem {
public:
    explicit DispatchRewardItem(engine::GameObject* item);
    void SetData();

    ILoadAdapter* IALoader = nullptr;
    const DropData* m_Data = nullptr;
    int32_t m_ExtraPercent = 0;
    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Image> m_Icon, m_FrameRarityImage;
    engine::Ref<engine::UIText> m_Name, m_Amount;
};

class TourConcertDispatchUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void SetData();
    void SetCardData();
    void SetRewardData();
    void SetBtnState();
    void CheckTime();
    void UpdateCDTime();
    void ShowReward(IRefreshData* data);
    void SelectCard(int32_t cardID);
    void GoDispatch();
    void GetDispatch();
    void SpeedUpDispatch();
    void SpeedUpOK();
    void GiveUpDispatch();
    // The team's bonus percentage over its owned members.
    int32_t GetExtraPercent() const;

    ConcertKey m_ConcertKey;
    const DispatchQueryRow* m_DispatchData = nullptr;
    std::vector<int32_t> m_TeamTemp = std::vector<int32_t>(3, 0);

    engine::Ref<engine::UIText> m_Title, m_UseCard, m_GoTime, m_SpeedUpTime;
    std::array<std::unique_ptr<TourConcertDispatchCard>, 4> m_TourConcertDispatchCards;
    std::array<std::unique_ptr<DispatchRewardItem>, 3> m_DispatchRewardItems;
    engine::Ref<engine::Button> m_BtnGo, m_BtnGet, m_BtnSpeedUp, m_BtnGiveUp;
    engine::Ref<engine::GameObject> m_Executing;

private:
    DisPatchData* Record() const;
    bool m_Found = false;
};
