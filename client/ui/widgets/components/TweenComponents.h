#pragma once
// Tweens of the tween package driven as a group.
//
//   TweenControler  plays a list of tweens as a timed sequence: at creation each shows its
//                   start; Play starts them in list order at their times (so each starts at
//                   its own time only when the list is in ascending time)
//   QmTweener       advances its tween by one second when disabled
//
//   {"type": "TweenControler", "fields": {"m_TimeSecs": [0, 0.2], "m_Tweeners": ["a", "b"]}}
//   ctl->Play();
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Tween;
}

struct TweentData {
    float m_TimeSec = 0;
    engine::Ref<engine::Tween> m_Tweener;
};

class TweenControler : public engine::UIBehaviour {
public:
    std::vector<TweentData>& TweenerList() { return m_TweenerList; }
    void SetTweenerList(std::vector<TweentData> list) { m_TweenerList = std::move(list); }

    // Every tween shown at its start, then disabled.
    void StopTweenList();
    void Play();
    // The start step: enables the tween at the index and moves on (not past the end or an empty entry).
    void GenTweener();
    // Drives the tweens by hand: enables those due by allTime, advances the enabled ones.
    void UpdateTweenList(float allTime, float deltaTime);

    std::vector<TweentData> m_TweenerList;
    int m_nowIndex = 0;

    // Template form of the list: the times and the tweens, entry by entry.
    void SetTimeSecsField(std::vector<float> times);
    std::vector<float> TimeSecsField() const;
    void SetTweenersField(std::vector<engine::Ref<engine::Tween>> tweens);
    std::vector<engine::Ref<engine::Tween>> TweenersField() const;

protected:
    void Awake() override;
};

class QmTweener : public engine::UIBehaviour {
public:
    // Its own object's tween when not set.
    engine::Ref<engine::Tween> m_Tweener;

protected:
    void Awake() override;
    void OnDisable() override;
};
