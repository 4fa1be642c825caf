#pragma once
// What the desktop host adds to watch the main road (it logs the scenes itself):
// a log line for each full screen that comes to the top and for each pop-up
// window that opens ("zy1: screen ui_menu", "zy1: window window_check"), and,
// a line each time the music the sound manager plays changes ("zy1: music bgm001",
// "zy1: music paused bgm001", "zy1: music none"), and,
// with auto-login, a tap on the download-size prompt's button when the patcher asks,
// and one tap on the login screen once its server list is shown, as a player would
// tap, so a run with nobody at the screen goes from the login to the main scene by itself.
//
//   MainRoad road(true);   // for as long as it lives, on the current runtime
//
// The tap is a real pointer click at the screen's centre (what a tap on the
// title picture does). A later login scene, after a return to login, is tapped
// again.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

class MainRoad {
public:
    explicit MainRoad(bool autoLogin);
    ~MainRoad();
    MainRoad(const MainRoad&) = delete;
    MainRoad& operator=(const MainRoad&) = delete;

    bool autoLogin() const { return m_AutoLogin; }
    int taps() const { return m_Taps; }

private:
    void OnFrame();

    bool m_AutoLogin = false;
    bool m_Tapped = false;  // the current login scene has had its tap
    uint64_t m_PromptTapFrame = 0;  // the frame of the last tap on the download prompt
    int m_Taps = 0;
    std::string m_Screen;   // the top full screen last logged
    int m_Windows = 0;      // open pop-up windows last seen
    std::string m_Music;    // the music last logged
    engine::Connection m_SceneLoaded;
    engine::Connection m_Frame;
};
