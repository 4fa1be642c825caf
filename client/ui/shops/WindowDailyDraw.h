#pragma once
// The daily draw window window_daily_draw for one event record of type 24
// (today's prizes, six dyes that only change the confirmation's wording, the
// draw and the prize drawn, a share panel whose buttons do nothing), the daily
// energy window window_dailyenergy and the code-entry window window_exchange.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/items/GachaRecords.h"
#include "client/store/items/WelfareQueryData.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/widgets/lists/ScrollView.h"

class RecommendActivityQueryData;
namespace engine {
class Button;
class Image;
class InputField;
class Tween;
class UIText;
}  // namespace engine

class WindowDailyDrawItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;

    ILoadAdapter* IALoader = nullptr;
    const GachaInfoData* m_Data = nullptr;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::UIText> m_Name, m_Amount;
};

class WindowDailyDraw : public WindowUI {
public:
    // The day of the event at `now` (device-local times): the ceiling of the
    // days since 05:00 of the begin date, in single precision.
    static int32_t GetDay(int64_t beginUnix, int64_t nowUnix);

    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void ClickWindowOutSide() override;

    void SetData();
    void Reset();
    void GetDailyDraw(int32_t dye);
    void OnGetDailyDraw();
    void EnterShare();
    // Draws left today: the day row's allowance minus the record's draws.
    int32_t LeftTimes() const;

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    std::shared_ptr<DailyDrawQueryData> m_DailyDrawQueryData;
    std::vector<GachaInfoData> m_GachaInfoDatas;
    bool m_IsSharing = false;

    engine::Ref<engine::GameObject> m_RewardPanel, m_DyePanel, m_NormalPanel, m_SharePanel, m_Again, m_Share, m_DrawCount;
    engine::Ref<engine::Image> m_RewardIcon;
    engine::Ref<engine::UIText> m_RewardName, m_RewardAmount, m_DrawCountText, m_Message, m_Title, m_Date, m_Content, m_Left;
    engine::Ref<ScrollView> m_List;
    engine::Ref<engine::Tween> m_EnterShare, m_LeaveShare;

private:
    engine::Connection m_EnterStart, m_LeaveEnd;
};

class WindowDailyEnergy : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void FreeEnergyBtnClick();

    engine::Ref<engine::UIText> m_Amount, m_BtnText;
    engine::Ref<engine::Button> m_Btn;
    engine::Ref<engine::GameObject> m_Backgrounds[3];
};

class WindowExchange : public WindowUI {
public:
    void Init() override;
    void SendExchange();

    engine::Ref<engine::InputField> m_Input;
    engine::Ref<engine::Button> m_BtnOK;
};
