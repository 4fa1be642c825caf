#pragma once
// One timer per countdown kind, advanced once per second of real time by the
// whole seconds that passed (the fraction is dropped, not carried), kinds 1 to
// 25 in ascending order, each by its own updater: key regeneration, cool-downs
// written back to their store, absolute server times, refresh pulses.
//
//   CountdownManager::Sync(ZyType::ECountDownType::eCDT_DailyDialogGift, 9, [] { ... });
//   CountdownManager::RemoveSync(ZyType::ECountDownType::eCDT_DailyDialogGift);
//
// The timers belong to the process: they need no component, may be armed
// before it exists, and a return to login leaves them running (their updaters
// then act on the new stores). The ticking is done by the component the boot
// object carries. Main thread only.
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/core/Component.h"

namespace ZyType {
enum class ECountDownType : int32_t {
    eCDT_None = 0,
    eCDT_MainKey = 1,
    eCDT_DateKey = 2,
    eCDT_PVPKey = 3,
    eCDT_Entertainment = 4,
    eCDT_PartItem = 5,
    eCDT_GachaRemainTime = 6,
    eCDT_FreeGachaCD = 7,
    eCDT_RecommendCD = 8,
    eCDT_CatTravel = 9,
    eCDT_TourConcertDispatch = 10,
    eCDT_Training = 11,
    eCDT_NewVoiceRoom = 12,
    eCDT_StarMatchCD = 13,
    eCDT_ComplexActivity = 14,
    eCDT_DailyEnergy = 15,
    eCDT_EntertainmentRefresh = 16,
    eCDT_CatTreasure = 17,
    eCDT_LimitPackage = 18,
    eCDT_PlotActivityRecommend = 19,
    eCDT_OnlineReward = 20,
    eCDT_CrossDay = 21,
    eCDT_DailyReset = 22,
    eCDT_DailyDialogGift = 23,
    eCDT_MainMenuShelve = 24,
    eCDT_Ad = 25,
    eCDT_Max = 26,
};
}  // namespace ZyType

// Equality and hash of the timer map: the kind's integer value.
struct EnumCountDownTypeComparer {
    size_t operator()(ZyType::ECountDownType t) const { return static_cast<size_t>(static_cast<int32_t>(t)); }
    bool operator()(ZyType::ECountDownType a, ZyType::ECountDownType b) const {
        return static_cast<int32_t>(a) == static_cast<int32_t>(b);
    }
};

class CountdownManager : public engine::Behaviour {
public:
    using ECountDownType = ZyType::ECountDownType;

    class CountdownTime {
    public:
        CountdownTime(ECountDownType cdType, double remainTime, std::function<void()> callback)
            : m_CDType(cdType), m_RemainTime(remainTime), Callback(std::move(callback)) {}
        ECountDownType CDType() const { return m_CDType; }
        void SetCDType(ECountDownType t) { m_CDType = t; }
        double RemainTime() const { return m_RemainTime; }
        void SetRemainTime(double t) { m_RemainTime = t; }

        ECountDownType m_CDType;
        double m_RemainTime;
        std::function<void()> Callback;  // may be empty
    };

    // Kind 0 is ignored. Arms the kind, or replaces an armed kind's remaining
    // time and callback (an empty callback replaces a set one).
    static void Sync(ECountDownType cdType, double remainTime, std::function<void()> callback);
    static void RemoveSync(ECountDownType cdType);
    // The kind's timer, or nothing when it is not armed. Valid until the kind is disarmed.
    static CountdownTime* GetTimer(ECountDownType cdType);

    // Seconds per regenerated key: the recover-time parameters (minutes) times 60;
    // a missing or unreadable parameter reads as 0.
    static float GetMainKeyRecoverTime();
    static float GetDateKeyRecoverTime();

    // Keys gained over n seconds with period P and R seconds left to the next key;
    // R becomes the seconds left after them. P must be positive.
    static int32_t KeyUpdate(float n, float P, float& R);

    // One pass over the kinds with n whole seconds (what a tick runs).
    static void CountDown(int32_t n);

    // Every timer disarmed (a test's fresh process).
    static void ClearAll();

    // Real time since start-up at the last tick.
    float m_PreviousTime = 0;

protected:
    void Start() override;
    void Update() override;

private:
    using TimerMap = std::unordered_map<ECountDownType, CountdownTime, EnumCountDownTypeComparer, EnumCountDownTypeComparer>;
    static TimerMap& m_TimerDict();

    static void Run(ECountDownType kind, int32_t n);
    static void UpdateKey(ECountDownType kind, int32_t n);
    static void UpdateEntertainment(int32_t n);
    static void UpdatePartItem(int32_t n);
    static void UpdateGacha(ECountDownType kind, double* (*field)());
    static void UpdateCoolDown(ECountDownType kind, int32_t n, double* (*field)(), int32_t refresh);
    static void UpdateCatTravel();
    static void UpdateTourConcertDispatch();
    static void UpdateEntertainmentRefresh();
    static void UpdateLimitPackage();
    static void UpdateOnlineReward(int32_t n);
    static void UpdateCrossDay(int32_t n);
    static void UpdateCommon(ECountDownType kind, int32_t n);
    static void UpdateMainMenuShelve(int32_t n);
};
