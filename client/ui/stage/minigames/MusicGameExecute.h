#pragma once
// A self-contained rhythm game as a scene component: it plays the beat map set
// on it with its own pause and continue buttons and plain text read-outs, and a
// line for every beat of the grid. It reports nothing to the rest of the client;
// nothing in the client creates it (a scene that holds it runs it).
//
//   auto* game = root->AddComponent<MusicGameExecute>();   // or a template's root
//   game->m_GameData = map;                                 // before its first frame
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class BeatNodes;
struct BaseNode;
namespace engine {
class AudioSource;
class CanvasScaler;
class GameObject;
class RectTransform;
class UIText;
class Collider2D;
class Animation;
}  // namespace engine

class MusicGameExecute;

// One beat of the component: no tweens, colours, marker or freeze.
class EMusicGameBeat {
public:
    EMusicGameBeat(engine::GameObject* beat, int32_t beatPos, float generateTime, float liveTime, float moveDistance);
    void Update(float t);
    float HitTime() const { return m_GenerateTime + m_LiveTime; }
    // The tap's score, with the screen's bounds; the beat is then gone.
    void OnClick();
    bool IsDestory() const { return !m_Beat; }
    bool Intersects(const engine::Collider2D* other) const;

    engine::Ref<engine::GameObject> m_Beat;
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<engine::Collider2D> m_Collider2D;
    engine::Ref<engine::Animation> m_Animation;
    engine::Ref<engine::UIText> m_ID;
    engine::Vector3 m_InitPos;
    float m_GenerateTime = 0, m_LiveTime = 0, m_MoveDistance = 0, m_NowTime = 0;
    bool IsPressed = false;
    bool IsActive = true;
};

// A line of the beat grid, travelling like a beat.
class MusicGameLine {
public:
    MusicGameLine(engine::GameObject* line, int32_t kind, int32_t number, float generateTime, float liveTime, float moveDistance);
    void Update(float t);

    engine::Ref<engine::GameObject> m_Line, m_Line01, m_Line02;
    engine::Ref<engine::UIText> m_Text;
    engine::Ref<engine::RectTransform> m_RectTransform;
    float m_MoveDistance = 0, m_LiveTime = 0, mGenerateTime = 0;
    engine::Vector3 m_InitPos;
};

class MusicGameExecute : public engine::Behaviour {
public:
    // Numbered apart from the rhythm screen's kinds.
    enum class EMusicScoreType : int32_t { eMS_Fail = 0, eMS_Normal = 1, eMS_Nice = 2, eMS_None = 3 };
    static constexpr float NICE_RANGE_SECOND = 0.05f;
    static constexpr float NORMAL_RANGE_SECOND = 0.1f;
    static constexpr float EARLY_FAIL_RANGE_SECOND = 0.125f;

    // The stored instance, else the first one in the loaded scenes; none logs an error.
    static MusicGameExecute* Instance();

    void PauseGame();
    void ContinueGame();
    void StartGame();
    void GetPoint(EMusicScoreType kind);
    void SetCombo(int32_t combo);
    void TouchAreaPointerDown();

    // Settings.
    std::shared_ptr<BeatNodes> m_GameData;
    engine::Ref<engine::AudioSource> HitEffectSource;
    float m_BaseScore = 10;

    engine::Ref<engine::AudioSource> m_Audio;
    engine::Ref<engine::CanvasScaler> m_CanvasScaler;
    engine::Ref<engine::GameObject> m_Track, m_BaseBeat, m_Line, m_StartCountdown, m_PauseBtn, m_ContinueBtn, m_TouchArea;
    engine::Ref<engine::RectTransform> m_StartPos, m_EndPos;
    std::vector<engine::Ref<engine::GameObject>> m_StartCountdownTime;
    engine::Ref<engine::UIText> m_ComboTxt, m_ClickState, m_TotalScoreTxt, m_Time;
    float m_HeightScale = 1, m_YRange = 50, m_MoveDistance = 0;
    bool m_IsPause = false;
    std::vector<std::unique_ptr<EMusicGameBeat>> m_Beats;
    std::vector<std::unique_ptr<MusicGameLine>> m_Lines;
    std::vector<int32_t> m_BeatLocs, m_LineLocs;
    float SecPerBeat = 0;
    int32_t m_Combo = 0;
    int32_t m_TotalScore = 0;
    float m_SongPosiotion = 0;

    static inline MusicGameExecute* m_instance = nullptr;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GetChilds();
    engine::Routine CountDown();
    std::vector<const BaseNode*> m_Due;
};
