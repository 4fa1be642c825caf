#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

namespace engine::detail {

// One system per live runtime. A runtime's death is seen through its frame hook:
// the hook's connection reads disconnected once the runtime's events are gone.
struct SystemSlot {
    Runtime* runtime;
    Connection hook;
    std::unique_ptr<AudioSystem> system;
};

namespace {
std::vector<SystemSlot>& Slots() {
    static std::vector<SystemSlot> slots;
    return slots;
}
}  // namespace

AudioSystem* AudioSystem::Find() {
    if (!Runtime::HasCurrent()) return nullptr;
    Runtime* rt = &Runtime::Current();
    for (auto& s : Slots())
        if (s.runtime == rt && s.hook.Connected()) return s.system.get();
    return nullptr;
}

AudioSystem& AudioSystem::Current() {
    Runtime& rt = Runtime::Current();
    auto& slots = Slots();
    std::erase_if(slots, [](const SystemSlot& s) { return !s.hook.Connected(); });
    for (auto& s : slots)
        if (s.runtime == &rt) return *s.system;
    std::unique_ptr<AudioSystem> sys(new AudioSystem(rt));
    AudioSystem* raw = sys.get();
    raw->m_Sources.reserve(64);
    SystemSlot slot{&rt, rt.AddFrameHook(FramePhase::Input, [raw] { raw->Advance(); }), std::move(sys)};
    slots.push_back(std::move(slot));
    return *raw;
}

void AudioSystem::AddSource(AudioSource* source) {
    source->m_System = this;
    source->m_SystemSlot = m_Sources.size();
    m_Sources.push_back(source);
}

void AudioSystem::RemoveSource(AudioSource* source) {
    const size_t i = source->m_SystemSlot;
    if (i >= m_Sources.size() || m_Sources[i] != source) return;
    m_Sources[i] = m_Sources.back();
    m_Sources[i]->m_SystemSlot = i;
    m_Sources.pop_back();
    source->m_System = nullptr;
}

void AudioSystem::AddTransition(const std::shared_ptr<AudioMixer>& mixer) {
    for (auto& w : m_Mixers)
        if (w.lock() == mixer) return;
    m_Mixers.push_back(mixer);
}

// The start of a frame: the clock has moved; nothing else of the frame has run.
void AudioSystem::Advance() {
    const auto& c = m_Runtime.clock();
    if (!m_Mixers.empty()) {
        std::erase_if(m_Mixers, [&](const std::weak_ptr<AudioMixer>& w) {
            auto m = w.lock();
            return !m || !m->EngineAdvance(c.deltaTime, c.unscaledDeltaTime);
        });
    }
    // Advancing calls no game code, so the list cannot change during the pass.
    for (AudioSource* s : m_Sources) s->EngineAdvance(c.unscaledDeltaTime);
}

}  // namespace engine::detail
