#pragma once
// Engine internal: the audio state of one runtime (its sources, the mixers in a
// transition, the listener's volume), advanced by a hook at the start of every frame.
// Made at first use in a runtime; forgotten once that runtime is gone.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
class AudioMixer;
class AudioSource;
class Runtime;
}  // namespace engine

namespace engine::detail {

class AudioSystem {
public:
    // The system of the current runtime.
    static AudioSystem& Current();
    // The system of the current runtime when there is one and it has made it; else null.
    static AudioSystem* Find();

    void AddSource(AudioSource* source);
    void RemoveSource(AudioSource* source);
    void AddTransition(const std::shared_ptr<AudioMixer>& mixer);
    // The sources that play or may play (the output mixes them).
    const std::vector<AudioSource*>& sources() const { return m_Sources; }

    float listenerVolume = 1.0f;

private:
    friend struct SystemSlot;
    explicit AudioSystem(Runtime& rt) : m_Runtime(rt) {}
    void Advance();

    Runtime& m_Runtime;
    std::vector<AudioSource*> m_Sources;
    std::vector<std::weak_ptr<AudioMixer>> m_Mixers;
};

}  // namespace engine::detail
