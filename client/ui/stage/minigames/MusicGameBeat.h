#pragma once
// One beat of the rhythm game on the track: a copy of the beat template that
// travels left by the song clock from its spawn to its hit time, is judged by
// a tap against its own hit time, and is missed (one Fail) once it is more than
// 0.1 s late. It reports to the open rhythm screen "ui_mainstage_music".
#include <array>
#include <memory>

#include "client/ui/stage/minigames/MusicGameRules.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Collider2D;
class GameObject;
class Image;
class RectTransform;
class Tween;
}  // namespace engine

class MusicGameBeat {
public:
    MusicGameBeat(engine::GameObject* beat, float generateTime, float liveTime, float moveDistance);

    // Moves the beat to song position t, or misses it.
    void Update(float t);
    // The judgement a tap would get now, against the position of the last update.
    EMusicScoreType GetScoreType() const;
    // A judged tap: animation, report, tweens or removal; the beat is done.
    void OnClick();
    float GetProgress() const;
    void DestorySelf();
    bool IsDestory() const;
    float HitTime() const { return m_GenerateTime + m_LiveTime; }
    // Whether its collider's bounds overlap another's (play does not ask).
    bool Intersects(const engine::Collider2D* other) const;

    engine::Ref<engine::GameObject> m_Beat;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<engine::Collider2D> m_Collider2D;
    engine::Ref<engine::Animation> m_Animation;
    engine::Ref<engine::Tween> m_Tweener01, m_Tweener02;
    std::array<engine::Ref<engine::Image>, 7> m_Colors;
    engine::Ref<engine::GameObject> m_Click;
    engine::Vector3 m_InitPos;
    float m_GenerateTime = 0;
    float m_LiveTime = 0;
    float m_MoveDistance = 0;
    float m_NowTime = 0;
    bool IsPressed = false;
    bool IsActive = true;
    bool IsNovice = false;

private:
    // The tween's end may come after the list dropped this beat: it checks this first.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
