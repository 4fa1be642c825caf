#pragma once
// What `--device open=NAME` adds to a run: once the home screen is up and the
// after-login data has arrived, the named shop screen or window opens on the
// world's data, as the home screen's buttons and event entries would open it
// ("zy1: open window_itemmall"). On a game day's first run the day's sign-in page
// comes over the home screen first: it is closed by its back button once its stamp
// has shown, and the open follows. open=home opens nothing more: the settled home
// screen itself. NAME is a screen or window name, optionally
// with a tab or goods after a colon: ui_itemmall:2 (the love tab),
// window_itemmall:1101 (that goods). ui_star_performance[:ID] challenges an offered
// arena opponent (the first by default) and newvoice_room asks the sample world to
// put the player in a room. An unknown name is logged once. Names() is every name it
// takes (SampleOpenNames.cpp); `zy1 --open-list` prints their Forms().
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "client/ui/framework/UIName.h"
#include "engine/core/Event.h"

class SampleOpen {
public:
    explicit SampleOpen(std::string what);
    ~SampleOpen();
    SampleOpen(const SampleOpen&) = delete;
    SampleOpen& operator=(const SampleOpen&) = delete;

    // Opens it now; false for a name it does not know or data the world lacks.
    static bool Open(const std::string& what);

    // A name `open=` takes: its opener (given the whole NAME[:ARG...]) and the forms a look
    // at every screen opens, as the args after the colon ("" the bare name, ",1" it and NAME:1).
    struct Name {
        const char* name;
        bool (*open)(const std::string& what);
        const char* forms;
    };
    static std::span<const Name> Names();
    // Every form of every name, "NAME" or "NAME:ARG", in the table's order.
    static std::vector<std::string> Forms();
    struct Parsed {
        std::string name;
        int32_t arg = -1;  // the first number after the colon, -1 without one
    };
    static Parsed Parse(const std::string& what);

    // Runs `then` once, at the first frame the screen is on top and nothing loads.
    static void WhenTopUI(UIName::EUI screen, std::function<void()> then);

    // The home screen's shops, events, profile, cards, story map and common windows (SampleOpen.cpp).
    static bool OpenHome(const std::string& what);
    // The route screens (SampleOpenRoute.cpp): ui_storyroad[:LEAD], window_selectchar[:1],
    // window_selectend[:1], window_mindtest[:EVENT].
    static bool OpenRoute(const std::string& name, int32_t arg);
    // The event screens and windows (SampleOpenEvents.cpp): the story event's on its route
    // (ARG, 1 by default), the complex and score boards on target ARG.
    static bool OpenEvent(const std::string& name, int32_t arg);
    // The tour concert screens (SampleOpenTour.cpp) on the sample world's tour: the hub,
    // the stage window, team screen and playback of stage position ARG (the open stage by
    // default) and the result (ARG 1 a win).
    static bool OpenTour(const std::string& name, int32_t arg);
    // The new voice screens (SampleOpenNewVoice.cpp) on the sample world's event: the
    // entry at difficulty ARG, a room entered at ARG with its invitation and team
    // screens, and its playback once the player is ready.
    static bool OpenNewVoice(const std::string& name, int32_t arg);
    // The phone's scenes and pop-ups (SampleOpenPhone.cpp): LineSystem[:CHAT], PhoneSystem[:RECORD],
    // window_line[:CHAT], window_phone[:RECORD], window_out_door[:OUTING], ui_phone[:TAB],
    // window_live_change, window_live[:CHANNEL].
    static bool OpenPhone(const std::string& name, int32_t arg);
    // The live channel scene (SampleOpenLive.cpp): LiveScene[:CHANNEL] enters the channel through the world;
    // window_live[:CHANNEL] opens the scene's gift window over it.
    static bool OpenLive(const std::string& name, int32_t arg);
    // The dating and outing screens (SampleOpenDate.cpp): ui_date[:LEAD], window_date, ui_outdoor[:PLACE].
    static bool OpenDate(const std::string& name, int32_t arg);

    // Whether the open was tried, and whether it opened.
    bool done() const { return m_Done; }
    bool opened() const { return m_Opened; }

private:
    void OnFrame();

    std::string m_What;
    int m_HomeFrames = 0;    // frames the home screen has been on top
    int m_SignInFrames = 0;  // frames the day's sign-in page has been on top
    bool m_SignInClosed = false;
    bool m_Done = false;
    bool m_Opened = false;
    engine::Connection m_Frame;
};
