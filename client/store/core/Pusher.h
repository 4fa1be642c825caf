#pragma once
// Local notifications through the SDK: two daily free-energy reminders, one
// when the stage energy (the main key) is full again, and three daily
// greetings from the male lead of the current story route. Times are of the
// device clock (local time), texts of the push text table. Created by the first
// world login (Init) and kept across scene loads.
#include <cstdint>
#include <string>

#include "client/boot/ComponentSingleton.h"

class Pusher : public ComponentSingleton<Pusher> {
public:
    enum class EPushContentType : int32_t {
        ePCT_None = 0,
        ePCT_1_GetFreeEnergy1 = 1,
        ePCT_2_GetFreeEnergy2 = 2,
        ePCT_3_MainKeyFull = 3,
        // Greetings: route x 100 + 1..10 morning, + 11..20 afternoon, + 21..30 night
        // (routes 1, 3 and 4: ePCT_101_Actor1_GoodMorning .. ePCT_430_Actor4_GoodNight).
        ePCT_101_Actor1_GoodMorning = 101,
        ePCT_111_Actor1_GoodAfternoon = 111,
        ePCT_121_Actor1_GoodNight = 121,
        ePCT_301_Actor3_GoodMorning = 301,
        ePCT_311_Actor3_GoodAfternoon = 311,
        ePCT_321_Actor3_GoodNight = 321,
        ePCT_401_Actor4_GoodMorning = 401,
        ePCT_411_Actor4_GoodAfternoon = 411,
        ePCT_421_Actor4_GoodNight = 421,
        ePCT_430_Actor4_GoodNight = 430,
    };

    struct GreetingPushArg {
        int32_t GoodMorning = 0;
        int32_t GoodAfternoon = 0;
        int32_t GoodNight = 0;
    };

    // Clears every pending notification, switches notifications on when they
    // are off, then schedules them all.
    void Init();
    void PushFreeEnergy(EPushContentType type);
    void PushKeyFull();
    void PushActorGreeting();

    // On the singleton when it exists; nothing before.
    static void FreeEnergy(EPushContentType type);
    static void UpdateKeyFull();
    static void UpdateActorGreeting();

    // The three greeting ids of a route; false for a route without greetings (0, 2, 5).
    bool GetGreetingPush(int32_t wayType, GreetingPushArg& arg);
    // One daily greeting: today when hour:minute is still ahead of now, else tomorrow.
    void SetGreetingPush(int32_t pushID, int32_t hour, int32_t minute);
    // Uniform from first to last, both included.
    int32_t RandomGet(int32_t first, int32_t last);

    static void API_LocalPushAdd(int32_t pushID, const std::string& title, const std::string& content,
                                 const std::string& date, const std::string& hour, const std::string& minute, bool daily);
    static void API_LocalPushClear(int32_t pushID);
    static void API_LocalPushClearAll();
    static bool API_IsPushEnable();
    static void API_EnablePush();

    int32_t m_WayType = 0;
    GreetingPushArg m_GreetingPushArg;

protected:
    void OnInitialize() override;

private:
    // The push text row's title and content, or the built-in ones.
    static void Texts(int32_t pushID, std::string& title, std::string& content);
    static void Add(int32_t pushID, int64_t unixSeconds, int32_t hour, int32_t minute, bool daily);
};
