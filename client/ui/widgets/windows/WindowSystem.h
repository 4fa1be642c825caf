#pragma once
// The settings window "window_system" (music and sound volumes, dialogue typing
// speed, the daily add-friend choice) and the home screen's options menu
// "window_option". Volumes preview while the window is open and are stored only
// on confirm; the add-friend toggle is stored at each switch.
#include <functional>
#include <string>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Toggle;
class UIText;
}  // namespace engine

class WindowSystem : public WindowUI {
public:
    // What the window asks of the sound manager and the dialogue scene; by
    // default AudioMgr and DialogSystemUI.dialogSys (tests put recorders in).
    struct Ports {
        std::function<bool()> IsValid;
        std::function<void(float)> SetAudioVolume;
        std::function<void(float)> SetSoundVolume;
        std::function<void(const std::string&)> PlayOneShot;
        std::function<bool()> IsDialogOpen;
        std::function<void()> UpdateDialogSpeed;
    };
    static Ports& ms_Ports();
    static void ResetPorts();

    static constexpr float kSlowest = 0.2f;
    static constexpr float kFastest = 0.005f;
    // The speed slider's value of a stored speed, and the reverse.
    static float SpeedToSlider(float seconds);
    static float SliderToSpeed(float value);

    void GetChilds() override;
    void Init() override;
    void ClickWindowOutSide() override;
    void SetData();
    void UpdateBGMValue(float value);
    void UpdateSoundValue(float value);
    void SoundEndDrag();
    // The confirm button.
    void UseSetting();
    void ChangeBGMVolume();
    void ChangeSoundVolume();
    void ChangeDialogSpeed();
    void UpdateExecuteScene();

    engine::Ref<engine::Slider> m_BGMSlider, m_SoundSlider, m_SpeedSlider;
    engine::Ref<engine::UIText> m_BGMNum, m_SoundNum;
    engine::Ref<engine::Toggle> m_FriendToggle;

private:
    static float Fraction(const engine::Slider* s);
    // The music volume of the slider, halved while a dialogue scene is open.
    void ApplyBGM();
    engine::Connection m_EndDrag;
};

class WindowOption : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void OpenNotice();
    void OpenExchange();
    void OpenSystem();
    void OpenAccount();
    void OpenRule();
    void OpenOP();
    void OpenWeb();
    void BackLogin();
    // Opens `url` in the SDK's web view only when it is an https address; false
    // (logged) for anything else.
    static bool OpenSecurePage(const std::string& url);
};
