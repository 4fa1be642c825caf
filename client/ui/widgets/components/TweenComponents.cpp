/*
 * Runs a list of tweens as a timed sequence, driven by scheduled calls or by a caller's own clock.
 * Play resets the tweens and schedules one GenTweener call per entry, and each call enables the
 * tween at m_nowIndex. UpdateTweenList is a separate path: it compares the times itself and leaves
 * m_nowIndex alone.
 */
#include "client/ui/widgets/components/TweenComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/tween/Tween.h"

void TweenControler::Awake() {
    ZY_HOTFIX("TweenControler.Awake");
    StopTweenList();
}

void TweenControler::StopTweenList() {
    ZY_HOTFIX("TweenControler.StopTweenList");
    for (auto& entry : m_TweenerList) {
        engine::Tween* tween = entry.m_Tweener.get();
        if (!tween) continue;
        tween->SetEnabled(true);
        tween->SetDirection(engine::Tween::Direction::Forward);
        tween->ResetToBeginning();
        // A step of zero time applies the start values without moving the tween on, and has to
        // come before the tween is disabled.
        tween->Step(0);
        tween->SetEnabled(false);
    }
}

void TweenControler::Play() {
    ZY_HOTFIX("TweenControler.Play");
    // Calls left from an earlier Play would also advance m_nowIndex, so they are cancelled before
    // it returns to 0.
    CancelInvoke("GenTweener");
    m_nowIndex = 0;
    for (auto& entry : m_TweenerList) {
        engine::Tween* tween = entry.m_Tweener.get();
        if (!tween) continue;
        tween->SetEnabled(false);
        tween->ResetToBeginning();
    }
    engine::Ref<TweenControler> self(this);
    // The calls carry no entry of their own. With times 0.5 and 0.2, the call at 0.2 starts the
    // first tween and the one at 0.5 the second.
    for (const auto& entry : m_TweenerList)
        Invoke("GenTweener", entry.m_TimeSec, [self] {
            if (self) self->GenTweener();
        });
}

void TweenControler::GenTweener() {
    ZY_HOTFIX("TweenControler.GenTweener");
    if (m_nowIndex < 0 || m_nowIndex >= static_cast<int>(m_TweenerList.size())) return;
    engine::Tween* tween = m_TweenerList[static_cast<size_t>(m_nowIndex)].m_Tweener.get();
    if (!tween) return;
    tween->SetEnabled(true);
    ++m_nowIndex;
}

void TweenControler::UpdateTweenList(float allTime, float deltaTime) {
    ZY_HOTFIX("TweenControler.UpdateTweenList", allTime, deltaTime);
    for (auto& entry : m_TweenerList) {
        engine::Tween* tween = entry.m_Tweener.get();
        if (!tween) continue;
        // With times 0, 0.2 and 0.5, an allTime of 0.3 enables the first two. A tween enabled here
        // also takes this call's deltaTime in the next line.
        if (!tween->enabled() && entry.m_TimeSec <= allTime) tween->SetEnabled(true);
        if (tween->enabled()) tween->Step(deltaTime);
    }
}

void TweenControler::SetTimeSecsField(std::vector<float> times) {
    // The list only grows, so times and tweens can be set in either order without losing the other
    // half. Three times followed by two tweens leave the third entry with an empty tween.
    if (m_TweenerList.size() < times.size()) m_TweenerList.resize(times.size());
    for (size_t i = 0; i < times.size(); ++i) m_TweenerList[i].m_TimeSec = times[i];
}

std::vector<float> TweenControler::TimeSecsField() const {
    std::vector<float> out;
    out.reserve(m_TweenerList.size());
    for (const auto& e : m_TweenerList) out.push_back(e.m_TimeSec);
    return out;
}

void TweenControler::SetTweenersField(std::vector<engine::Ref<engine::Tween>> tweens) {
    if (m_TweenerList.size() < tweens.size()) m_TweenerList.resize(tweens.size());
    for (size_t i = 0; i < tweens.size(); ++i) m_TweenerList[i].m_Tweener = tweens[i];
}

std::vector<engine::Ref<engine::Tween>> TweenControler::TweenersField() const {
    std::vector<engine::Ref<engine::Tween>> out;
    out.reserve(m_TweenerList.size());
    for (const auto& e : m_TweenerList) out.push_back(e.m_Tweener);
    return out;
}

void QmTweener::Awake() {
    ZY_HOTFIX("QmTweener.Awake");
    // A tween already set is kept; the lookup is only the fallback.
    if (!m_Tweener) m_Tweener = GetComponent<engine::Tween>();
}

void QmTweener::OnDisable() {
    ZY_HOTFIX("QmTweener.OnDisable");
    if (engine::Tween* tween = m_Tweener.get()) tween->Step(1.0f);
}
