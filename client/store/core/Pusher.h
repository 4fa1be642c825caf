#pragma once
// Local notifications through the SDK: two daily free-energy reminders, one
// when the stage energy (the main key) is full again, and three daily
// greetings from the male lead of the current story route. Times are of the
// device clock (local time), texts of the push text table. Created by the first
// world login (Init) and kept across scene loads.
#include <cstdint>
#include <string>

#include "client/common/ComponentSingleton.h"

class Pusher : public ComponentSingleton<Pusher> {
public:
    enum class EPushContentType : int32_t {
        ePCT_None = 0,
        ePCT_1_GetFreeEnergy1 = 1,
        ePCT_2_GetFreeEnergy2 = 2,
        ePCT_3_MainKeyFull = 3,
        // Greetings of the male leads 1, 3 and 4: route x 100 + 1..10 morning,
        // + 11..20 afternoon, + 21..30 night (none for lead 2 or the side character).
        ePCT_101_Actor1_GoodMorning = 101,
        ePCT_102_Actor1_GoodMorning = 102,
        ePCT_103_Actor1_GoodMorning = 103,
        ePCT_104_Actor1_GoodMorning = 104,
        ePCT_105_Actor1_GoodMorning = 105,
        ePCT_106_Actor1_GoodMorning = 106,
        ePCT_107_Actor1_GoodMorning = 107,
        ePCT_108_Actor1_GoodMorning = 108,
        ePCT_109_Actor1_GoodMorning = 109,
        ePCT_110_Actor1_GoodMorning = 110,
        ePCT_111_Actor1_GoodAfternoon = 111,
        ePCT_112_Actor1_GoodAfternoon = 112,
        ePCT_113_Actor1_GoodAfternoon = 113,
        ePCT_114_Actor1_GoodAfternoon = 114,
        ePCT_115_Actor1_GoodAfternoon = 115,
        ePCT_116_Actor1_GoodAfternoon = 116,
        ePCT_117_Actor1_GoodAfternoon = 117,
        ePCT_118_Actor1_GoodAfternoon = 118,
        ePCT_119_Actor1_GoodAfternoon = 119,
        ePCT_120_Actor1_GoodAfternoon = 120,
        ePCT_121_Actor1_GoodNight = 121,
        ePCT_122_Actor1_GoodNight = 122,
        ePCT_123_Actor1_GoodNight = 123,
        ePCT_124_Actor1_GoodNight = 124,
        ePCT_125_Actor1_GoodNight = 125,
        ePCT_126_Actor1_GoodNight = 126,
        ePCT_127_Actor1_GoodNight = 127,
        ePCT_128_Actor1_GoodNight = 128,
        ePCT_129_Actor1_GoodNight = 129,
        ePCT_130_Actor1_GoodNight = 130,
        ePCT_301_Actor3_GoodMorning = 301,
        ePCT_302_Actor3_GoodMorning = 302,
        ePCT_303_Actor3_GoodMorning = 303,
        ePCT_304_Actor3_GoodMorning = 304,
        ePCT_305_Actor3_GoodMorning = 305,
        ePCT_306_Actor3_GoodMorning = 306,
        ePCT_307_Actor3_GoodMorning = 307,
        ePCT_308_Actor3_GoodMorning = 308,
        ePCT_309_Actor3_GoodMorning = 309,
        ePCT_310_Actor3_GoodMorning = 310,
        ePCT_311_Actor3_GoodAfternoon = 311,
        ePCT_312_Actor3_GoodAfternoon = 312,
        ePCT_313_Actor3_GoodAfternoon = 313,
        ePCT_314_Actor3_GoodAfternoon = 314,
        ePCT_315_Actor3_GoodAfternoon = 315,
        ePCT_316_Actor3_GoodAfternoon = 316,
        ePCT_317_Actor3_GoodAfternoon = 317,
        ePCT_318_Actor3_GoodAfternoon = 318,
        ePCT_319_Actor3_GoodAfternoon = 319,
        ePCT_320_Actor3_GoodAfternoon = 320,
        ePCT_321_Actor3_GoodNight = 321,
        ePCT_322_Actor3_GoodNight = 322,
        ePCT_323_Actor3_GoodNight = 323,
        ePCT_324_Actor3_GoodNight = 324,
        ePCT_325_Actor3_GoodNight = 325,
        ePCT_326_Actor3_GoodNight = 326,
        ePCT_327_Actor3_GoodNight = 327,
        ePCT_328_Actor3_GoodNight = 328,
        ePCT_329_Actor3_GoodNight = 329,
        ePCT_330_Actor3_GoodNight = 330,
        ePCT_401_Actor4_GoodMorning = 401,
        ePCT_402_Actor4_GoodMorning = 402,
        ePCT_403_Actor4_GoodMorning = 403,
        ePCT_404_Actor4_GoodMorning = 404,
        ePCT_405_Actor4_GoodMorning = 405,
        ePCT_406_Actor4_GoodMorning = 406,
        ePCT_407_Actor4_GoodMorning = 407,
        ePCT_408_Actor4_GoodMorning = 408,
        ePCT_409_Actor4_GoodMorning = 409,
        ePCT_410_Actor4_GoodMorning = 410,
        ePCT_411_Actor4_GoodAfternoon = 411,
        ePCT_412_Actor4_GoodAfternoon = 412,
        ePCT_413_Actor4_GoodAfternoon = 413,
        ePCT_414_Actor4_GoodAfternoon = 414,
        ePCT_415_Actor4_GoodAfternoon = 415,
        ePCT_416_Actor4_GoodAfternoon = 416,
        ePCT_417_Actor4_GoodAfternoon = 417,
        ePCT_418_Actor4_GoodAfternoon = 418,
        ePCT_419_Actor4_GoodAfternoon = 419,
        ePCT_420_Actor4_GoodAfternoon = 420,
        ePCT_421_Actor4_GoodNight = 421,
        ePCT_422_Actor4_GoodNight = 422,
        ePCT_423_Actor4_GoodNight = 423,
        ePCT_424_Actor4_GoodNight = 424,
        ePCT_425_Actor4_GoodNight = 425,
        ePCT_426_Actor4_GoodNight = 426,
        ePCT_427_Actor4_GoodNight = 427,
        ePCT_428_Actor4_GoodNight = 428,
        ePCT_429_Actor4_GoodNight = 429,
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
