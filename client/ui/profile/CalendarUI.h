#pragma once
// The calendar screen ui_calendar: four pages on four toggles, the daily missions
// with today's activity points and their five rewards, the weekly reward records
// with the week's points, the recommended events with their launcher
// (CalendarRecommend.cpp) and the monthly sign-in with its automatic sequence
// (CalendarSignin.cpp). Claims go to the server; the screen redraws on its
// refresh codes (0 all, 1 and 68 the dots, 65 missions, 66 sign-in, 67 events).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/store/player/MissionDB.h"
#include "client/tables/MissionQueryTable.h"
#include "client/tables/MissionRewardQueryTable.h"
#include "client/tables/TableEnums.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/Routine.h"

class ILoadAdapter;
class RecommendActivityQueryData;
class SigninQueryRow;
namespace engine {
class Animator;
class Button;
class Image;
class ScrollRect;
class Slider;
class Toggle;
class ToggleGroup;
class Tween;
class UIText;
}  // namespace engine

class MissionElement {
public:
    explicit MissionElement(engine::GameObject* item);
    void SetData(const MissionQueryRow* row, int32_t index);
    void GoPage();
    void GetReward();
    // The action's go-to and its lock check (the mission copy of the task family).
    bool CheckSystemUnlock(EMissionActionType action) const;

    engine::Ref<engine::GameObject> m_Item;
    const MissionQueryRow* m_Data = nullptr;
    engine::Ref<engine::UIText> m_Title, m_ActivityTxt, m_CoinTxt, m_ExpTxt, m_ProcessTxt;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::GameObject> m_Go, m_Get, m_HaveGet;
};

class MissionPoint {
public:
    explicit MissionPoint(engine::GameObject* item);
    void SetData(const MissionRewardQueryRow* row);
    void GetReward();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Button> m_BtnGetReward;
    const MissionRewardQueryRow* m_Data = nullptr;
    ILoadAdapter* IALoader = nullptr;
    engine::Ref<engine::UIText> m_NeedValue, m_GetValue;
    engine::Ref<engine::Image> m_GetType;
    engine::Ref<engine::GameObject> m_GetRewardHint, m_ReceivedReward;
};

// A weekly record's row, fed its record by the screen.
class MissionRewardElement : public ScrollViewCell {
public:
    void Init(engine::GameObject* item) override;
    void SetView() override { SetData(m_Data); }
    void SetData(const MissionRewardRecord* record);
    // Fewer than 16 text units stay; 16 or more become the first 16 and "...".
    static std::string SetRewardName(const std::string& text);

    engine::Ref<engine::GameObject> m_Item;
    const MissionRewardRecord* m_Data = nullptr;
    ILoadAdapter* IALoader = nullptr;
    engine::Ref<engine::UIText> m_Date, m_Content;
    engine::Ref<engine::Image> m_Type;
};

// A recommended event's banner, fed its event by the screen.
class RecommendActivityItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* item) override;
    void SetView() override { SetData(); }
    void SetData();
    void SetHint();
    void ClickActivity();
    static bool CheckSystemUnlock(ERecommendActivityType type);

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Button> m_Btn;
    int32_t m_ActivityID = 0;
    std::shared_ptr<RecommendActivityQueryData> m_Data;
    engine::Ref<engine::Image> m_Img;
    engine::Ref<engine::GameObject> m_Hint;
    ILoadAdapter* IALoader = nullptr;
};

class SigninDayItem {
public:
    SigninDayItem(engine::GameObject* item, ILoadAdapter* loader);
    void SetData(const SigninQueryRow* row);
    void ClickDay();
    void Signin();
    // The cell's part of the sequence: the effect, 0.1 s, the clip, the toast.
    engine::Routine SetEffect(engine::Ref<engine::GameObject> alive);
    std::string RewardName() const;

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Button> m_Btn;
    const SigninQueryRow* m_Data = nullptr;
    ILoadAdapter* IALoader = nullptr;
    engine::Ref<engine::UIText> m_Day, m_ItemName, m_ItemNum, m_VipTxt;
    engine::Ref<engine::GameObject> m_AfterSignin, m_Complete, m_Vip, m_Effect;
    engine::Ref<engine::Image> m_Img;
    engine::Ref<engine::Animator> m_Animator;
};

class CalendarUI : public MainMenu {
public:
    enum ECalendarPage : int32_t { eCP_Daily = 0, eCP_Weekly = 1, eCP_Recommend = 2, eCP_SignIn = 3 };
    // The sequence gives up waiting for the loading screen after this long (game seconds).
    static constexpr float kLoadingTimeout = 30.0f;
    static constexpr float kSigninRowHeight = 150.0f;

    CalendarUI();

    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData();
    void SetPage(bool isOn, int32_t page);
    void SetHint();
    void SetDailyData();
    void SetWeeklyData();
    std::vector<const MissionQueryRow*> SortDailyList() const;
    void OnGetAllDailyMission();
    float DailyFill(int32_t points) const;
    // Binds the steps to the five rewards in order when there are exactly five, else hides all five.
    static void BindPoints(std::array<std::unique_ptr<MissionPoint>, 5>& points,
                           const std::vector<const MissionRewardQueryRow*>* steps, ILoadAdapter* loader);
    float WeeklyFill(int32_t points) const;

    void SetRecommendPage();
    void SetRecommendScrollBtn();

    void SetSigninPage();
    void SetSigninScrollBtn();
    void OpenCardFull();
    void CloseCardFull();
    void ShowSignInHint();
    engine::Routine SignInHint();
    // The content's anchored height for a sign-in day: rows of five, 150 each.
    static float SigninScrollOf(int32_t day);
    // m_SignAgainCost of level row MonthAfterSignTimes + 1; 0 without that row.
    static int32_t ReSignPrice();

    ECalendarPage m_CalendarPage = eCP_Daily;
    engine::Ref<engine::ToggleGroup> m_ToggleGroup;
    std::array<engine::Ref<engine::Toggle>, 4> m_Toggles;
    engine::Ref<engine::GameObject> dailyHint, weeklyHint, recommendHint;

    std::vector<const MissionQueryRow*> m_DailyMissionQueryRows;
    ShopCommon::ClonedCells<MissionElement> m_DialyMissions;
    std::array<std::unique_ptr<MissionPoint>, 5> m_DialyPoints;
    engine::Ref<engine::Slider> m_DialyMissionSlider;
    engine::Ref<engine::UIText> m_TodayActivityPoint1;
    engine::Ref<engine::Button> m_GetAllBtn;

    std::vector<std::shared_ptr<MissionRewardRecord>> m_WeeklyRecords;  // the list's rows
    engine::Ref<ScrollView> m_WeeklyList;
    std::array<std::unique_ptr<MissionPoint>, 5> m_WeeklyPoints;
    engine::Ref<engine::Slider> m_WeeklyMissionSlider;
    engine::Ref<engine::UIText> m_TotalActivityPoint1;
    engine::Ref<engine::GameObject> m_NoData;

    std::map<int32_t, float> m_DailySliderFillAmount;
    std::vector<std::pair<int32_t, float>> m_WeeklySliderFillAmount;

    std::vector<int32_t> m_RecommendIDs;  // the list's rows: the events shown, in order
    engine::Ref<ScrollView> m_RecommendList;
    engine::Ref<engine::ScrollRect> m_ReccommendScroll;
    engine::Ref<engine::GameObject> m_ReccommendTop, m_ReccommendBot;

    ShopCommon::ClonedCells<SigninDayItem> m_SigninItems;
    engine::Ref<engine::RectTransform> m_SigninViewport;
    engine::Ref<engine::ScrollRect> m_SigninScroll;
    engine::Ref<engine::GameObject> m_SigninTop, m_SigninBot, m_SigninTopObj;
    engine::Ref<engine::Image> m_CardImg, m_CardBG, m_CardAttr, m_CardFrame;
    engine::Ref<engine::UIText> m_CardName, m_SinginDay;
    std::array<engine::Ref<engine::UIText>, 4> m_CardAttrs;
    engine::Ref<engine::Button> m_CardBtn;
    engine::Ref<engine::GameObject> m_CardFull;
    engine::Ref<engine::Image> m_CardFullBG, m_CardFullImg;
    engine::Ref<engine::Button> m_AutoSignInCover;
    engine::Ref<engine::Tween> m_TweenerSignin;
    // Why the last sequence ended early ("" when it ran to its end or has not run).
    std::string m_SignInStop;
    bool m_SignInRunning = false;

private:
    void GetChilds();
    bool m_Found = false;
};
