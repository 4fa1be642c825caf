#pragma once
// The rhythm mini-game "ui_mainstage_music": beats of the stage's beat map travel
// left along a track to the song and are tapped as they reach the target. The
// song clock follows the screen's own music source; taps are judged against each
// beat's hit time; the total (with a combo factor) goes to the performance
// screen as it changes and at the end. The first time, a three-hint tutorial
// plays the map "musicgame_000" before the stage's own map.
//
//   The performance: UIManager::LoadUI(ui_mainstage_music, false, ...), then
//   MiniGameService::SetMusicInputs (BaseScore, EndPerformance), then SetUI.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/stage/IMainStagePerformanceUI.h"
#include "client/ui/stage/minigames/MusicGameBeat.h"
#include "client/ui/stage/minigames/MusicGameRules.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ImmediateGUI.h"

class BeatNodes;
struct BaseNode;
class MainStagePerformanceUI;
class StageRecordData;
class SystemLockState;
class ZyMainMapQueryRow;
namespace ZyUI {
class WindowNoviceTeaching;
}
namespace engine {
class Animator;
class AudioSource;
class CanvasScaler;
class DataAsset;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Tween;
}  // namespace engine

class MainStageMusicUI : public MainMenu, public ISpecialEventUI, public engine::IGUIHandler {
public:
    static constexpr float NICE_RANGE_SECOND = MusicGameRules::NICE_RANGE_SECOND;
    static constexpr float NORMAL_RANGE_SECOND = MusicGameRules::NORMAL_RANGE_SECOND;
    static constexpr float EARLY_FAIL_RANGE_SECOND = MusicGameRules::EARLY_FAIL_RANGE_SECOND;
    static constexpr const char* NoviceMap = "musicgame_000";

    ~MainStageMusicUI() override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    void OnBackKey() override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh, IRefreshData*) override {}
    void SetMenuState() override;

    // ISpecialEventUI
    std::string GetName() const override;
    void Pause() override;
    void Resume() override;
    void ResumeWithoutTime();

    void SetData();
    void InitGameSetting(const std::shared_ptr<BeatNodes>& map, int32_t charType);
    void ResetGame();
    void SetMusic();
    void TouchAreaPointerDown();
    void GetPoint(EMusicScoreType kind);
    void SetCombo(int32_t combo);
    void RecordCombo(int32_t combo);
    void SetEndCountDown(int32_t seconds);
    void SetEndCountDigit(engine::Image* image, int32_t digit, bool isUnits);
    void EndGame();
    void SetCanFlip() { m_CanFlip = true; }
    void CheckRabbit2();
    // The tutorial runs on this screen and has not ended.
    bool IsNoviceRunning() const { return m_ExecuteNovice && !m_IsNoviceCompleted; }
    void OnGUI() override;

    // Inputs from the performance.
    float BaseScore = 10;
    std::function<void()> EndPerformance;

    // Play.
    std::shared_ptr<BeatNodes> m_BeatNodes;
    float m_SecondsPerBeat = 0;
    float m_SongPosiotion = 0;
    bool m_IsStart = false;
    bool m_IsPause = false;
    std::vector<std::unique_ptr<MusicGameBeat>> m_Beats;
    std::vector<int32_t> m_BeatLocs;
    float m_YRange = 0;
    float m_MoveDistance = 0;
    float m_BaseScore = 0;
    int32_t m_ComboTimes = 0;
    std::vector<int32_t> m_ComboList;
    int32_t m_Nice = 0, m_Normal = 0, m_Fail = 0;
    int32_t m_TotalScore = 0;
    bool m_CanFlip = false;
    int32_t m_LastFlip = 0;
    int32_t m_FlipFrequency = 32;
    bool m_SetRabbit2 = false;
    float m_ClickEffectKeepTime = 0;
    float m_Fps = 0;
    int32_t m_Frames = 0;
    float lastInterval = 0;
    float updateInterval = 0.5f;

    // Screen state.
    bool m_IsStarCountDownEnd = false;
    bool m_StateBeforePause = false;
    StageRecordData* m_StageData = nullptr;
    const ZyMainMapQueryRow* m_Data = nullptr;
    engine::Ref<MainStagePerformanceUI> m_MainStagePerformanceUI;
    engine::RoutineHandle m_StartCountDown, m_ResumeCountDown;
    const SystemLockState* m_SystemLockState = nullptr;
    engine::Ref<ZyUI::WindowNoviceTeaching> m_WindowNoviceTeaching;
    bool m_ExecuteNovice = false;
    bool m_IsNoviceCompleted = false;
    // The music was started or unpaused by the game and has not been stopped or paused
    // by it since: a source that then stops played its clip to the end.
    bool m_MusicRunning = false;
    bool m_Ended = false;

    // Elements.
    engine::Ref<engine::AudioSource> m_Audio;
    engine::Ref<engine::CanvasScaler> m_CanvasScaler;
    engine::Ref<engine::GameObject> m_Track, m_TrackTarget, m_TrackLine, m_TrackEffect, m_Beat;
    engine::Ref<engine::RectTransform> m_StartPositionRectTransform, m_EndPositionRectTransform, m_ClickPosition;
    engine::Ref<engine::Image> m_HundredsImage, m_TensImage, m_DigitsImage;
    engine::Ref<engine::GameObject> m_StartCountdown;
    engine::Ref<engine::Animator> m_StartCountdownAnimator;
    engine::Ref<engine::GameObject> m_TouchArea;
    engine::Ref<engine::Image> m_ComboCardImage;
    engine::Ref<engine::Tween> m_ComboCardOpenTweener;
    engine::Ref<engine::GameObject> m_Combo;
    engine::Ref<engine::Image> m_ComboHundredsImage, m_ComboTensImage, m_ComboDigitsImage, m_ComboTextImage;
    engine::Ref<engine::Tween> m_ComboTweener;
    engine::Ref<engine::Image> m_ComboTenHundredsImage, m_ComboTenTensImage, m_ComboTenDigitsImage, m_ComboTenTextImage;
    engine::Ref<engine::Tween> m_ComboTenTweener;
    engine::Ref<engine::GameObject> m_Perfect, m_Good, m_Miss;
    std::array<engine::Ref<engine::GameObject>, 5> m_Characters;
    std::array<engine::Ref<engine::GameObject>, 2> m_Rabbits;
    std::array<engine::Ref<engine::SkeletonGraphic>, 2> m_RabbitSpines;
    engine::Ref<engine::SkeletonGraphic> m_CharacterSpine;
    engine::Ref<engine::GameObject> m_Star3Effect, m_End, m_ClickEffect;
    engine::Ref<engine::Tween> m_RabbitMoveTweener01, m_RabbitMoveTweener02, m_RabbitFlipTweener01, m_RabbitFlipTweener02;

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void FindChilds();
    void OnBeatMap(const std::shared_ptr<engine::DataAsset>& asset, int32_t charType);
    void RequestMap(const std::string& name, int32_t charType);
    void PlayMusic();
    void PauseMusic();
    void UnPauseMusic();
    void RabbitFlip(int32_t n);
    void Spawn(const BaseNode& node);
    void ShowLabel(engine::GameObject* label);
    static void Restart(engine::Tween* tween);

    engine::Routine TrackReveal();
    engine::Routine CountDown();
    engine::Routine StartCountDownRoutine();
    engine::Routine ResumeCountDownRoutine();
    engine::Routine DestroyLabel(engine::Ref<engine::GameObject> label);
    engine::Routine StartNoviceTeaching();
    engine::Routine FirstHint();
    engine::Routine SecondHint();
    engine::Routine ThirdHint();
    engine::Routine FadeMusic();
    engine::Routine EndSpecialEvent();

    bool m_Found = false;
    std::vector<const BaseNode*> m_Due;
    // What the counter and the read-out show now, so an unchanged frame loads and formats nothing.
    int32_t m_ShownSeconds = -1;
    std::string m_FpsText;  // the frame's due nodes, kept to spare allocations
};
