/*
 * Turns a wrap mode and a play mode into a tween style, and adds a listener for the one pair that
 * a style alone can't express: back and forth, stopping at the start. The listener's connection
 * lives in a helper component on the tween's object, where a later Apply finds it again.
 */
#include "client/ui/widgets/effects/EffectTweenModes.h"

#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace {

// Keeps the stops of the tweens on its object, one per tween, so that a reused
// tween never collects a second one.
class EffectTweenStops : public engine::Behaviour {
public:
    // The reference points into m_Stops, so it holds only until a call for a new tween makes the
    // vector grow. Tweens are compared by address and not dereferenced.
    engine::Connection& For(const engine::Tween* tween) {
        for (auto& [t, stop] : m_Stops)
            if (t == tween) return stop;
        m_Stops.emplace_back(tween, engine::Connection{});
        return m_Stops.back().second;
    }

private:
    std::vector<std::pair<const engine::Tween*, engine::Connection>> m_Stops;
};

}  // namespace

namespace EffectTweenModes {

engine::Tween::Style StyleOf(int32_t wrapMode, int32_t playMode) {
    const bool stopsAtEnd = playMode == 1 || playMode == 3;
    switch (wrapMode) {
        case 1: return stopsAtEnd ? engine::Tween::Style::Once : engine::Tween::Style::Loop;
        case 2: return stopsAtEnd ? engine::Tween::Style::Once : engine::Tween::Style::PingPong;
        default: return engine::Tween::Style::Once;
    }
}

void Apply(engine::Tween& tween, int32_t wrapMode, int32_t playMode) {
    const engine::Tween::Style style = StyleOf(wrapMode, playMode);
    tween.SetStyle(style);
    engine::GameObject* go = tween.gameObject();
    auto* stops = go->GetComponent<EffectTweenStops>();
    if (!stops) {
        // Without a helper there is no old stop to clear, so one is created only when a stop is
        // needed.
        if (style != engine::Tween::Style::PingPong || playMode != 2) return;
        stops = go->AddComponent<EffectTweenStops>();
    }
    engine::Connection& stop = stops->For(&tween);
    // Clearing comes before the test below, so a tween going from wrap 2, play 2 to wrap 1, play 0
    // loses its old stop too.
    stop = engine::Connection{};
    if (style != engine::Tween::Style::PingPong || playMode != 2) return;
    stop = tween.onReverseEnd.Add([t = engine::Ref<engine::Tween>(&tween)] {
        if (!t) return;
        // Sets the tween exactly on its start, wherever the last step left it, before disabling it
        // so that no new forward run begins.
        t->SetNormalizedTime(0);
        t->SetEnabled(false);
    });
}

}  // namespace EffectTweenModes
