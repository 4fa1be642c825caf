#pragma once
// Audio mixers: a tree of groups that sources are routed to, snapshots of the
// groups' volumes with timed transitions between them, and exposed parameters.
//
//   auto mixer = engine::AudioMixer::Create("Zy1Mixer");              // with its group "Master"
//   auto ui = mixer->AddGroup("UI");                                   // under "Master"
//   mixer->ExposeParameter("masterVolume", mixer->masterGroup());
//   auto snap = mixer->AddSnapshot("UI");                              // the groups' volumes as they stand
//   snap->SetGroupVolume(ui, 0.5f);
//   mixer->FindSnapshot("UI")->TransitionTo(1.5f);                     // over 1.5 s of frames
//   mixer->SetFloat("masterVolume", 0.8f);                             // held until ClearFloat
//
// Group volumes are linear gains (1 = unchanged, 0 = silent). A transition moves
// every group linearly from the value it has when the transition starts to the
// snapshot's value, advanced once per frame at the start of the frame (scaled
// time, or unscaled with AudioMixerUpdateMode::UnscaledTime); 0 s or less applies
// at once. An exposed parameter set with SetFloat overrides its group's value and
// is not moved by snapshots until ClearFloat.
//
// Mixers are shared assets; a group or snapshot handle keeps its mixer alive.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

enum class AudioMixerUpdateMode { Normal = 0, UnscaledTime = 1 };

class AudioMixerGroup : public Object {
public:
    const std::string& name() const { return m_Name; }
    // "Master/Music/Voice"
    const std::string& path() const { return m_Path; }
    std::shared_ptr<AudioMixer> audioMixer() const;
    AudioMixerGroup* parent() const { return m_Parent; }
    // The group's own gain as it stands (override, else the snapshot-driven value).
    float volume() const;
    // The product of this group's gain and its ancestors'.
    float chainVolume() const;

private:
    friend class AudioMixer;
    friend class AudioMixerSnapshot;
    AudioMixerGroup() = default;
    AudioMixer* m_Mixer = nullptr;
    AudioMixerGroup* m_Parent = nullptr;
    size_t m_Index = 0;
    std::string m_Name, m_Path;
};

class AudioMixerSnapshot : public Object {
public:
    const std::string& name() const { return m_Name; }
    std::shared_ptr<AudioMixer> audioMixer() const;
    // Starts the mixer's transition to this snapshot over `timeToReach` seconds.
    void TransitionTo(float timeToReach);
    void SetGroupVolume(const std::shared_ptr<AudioMixerGroup>& group, float volume);
    float GroupVolume(const std::shared_ptr<AudioMixerGroup>& group) const;

private:
    friend class AudioMixer;
    AudioMixerSnapshot() = default;
    AudioMixer* m_Mixer = nullptr;
    std::string m_Name;
    std::vector<float> m_Values;  // per group index
};

class AudioMixer : public Object, public std::enable_shared_from_this<AudioMixer> {
    struct Key {};

public:
    explicit AudioMixer(Key, std::string name);
    ~AudioMixer() override;

    // A mixer with one group, "Master", and no snapshot.
    static std::shared_ptr<AudioMixer> Create(std::string name);
    // A mixer described by JSON (the form mixer assets are stored in):
    //   {"groups": [{"name": "UI", "parent": "Master", "volume": 1}, ...],      // "Master" is implicit
    //    "snapshots": [{"name": "Global", "volumes": {"Master": 1, "UI": 0.5}}, ...],  // the first is current
    //    "exposed": {"masterVolume": "Master"},
    //    "updateMode": "Normal" | "UnscaledTime"}
    // Null, with an error logged, when the text is malformed or names an unknown group.
    static std::shared_ptr<AudioMixer> FromJson(std::string name, std::string_view text);
    static const std::string& StaticClassName();

    const std::string& name() const { return m_Name; }
    AudioMixerUpdateMode updateMode() const { return m_UpdateMode; }
    void SetUpdateMode(AudioMixerUpdateMode mode) { m_UpdateMode = mode; }

    std::shared_ptr<AudioMixerGroup> masterGroup();
    // Adds a group under `parent` (the master group when null); null when the parent
    // belongs to another mixer. Names may repeat, as they may in an editor.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent = nullptr);
    // Groups whose path is `subPath` or lies below it, in creation order; every group for "".
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath);
    size_t groupCount() const { return m_Groups.size(); }

    // A snapshot holding the groups' snapshot-driven volumes as they stand. The first
    // snapshot added becomes the current one.
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string name);
    // Exact name; null when none.
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name);
    // The snapshot last transitioned to (or the first one); null before any exists.
    std::shared_ptr<AudioMixerSnapshot> currentSnapshot();
    bool isTransitioning() const { return m_Transition.active; }

    // Exposes the volume of `group` under `name` (a later call with the same name rebinds it).
    bool ExposeParameter(std::string name, const std::shared_ptr<AudioMixerGroup>& group);
    // False (and nothing set) when no parameter of that name is exposed.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    bool ClearFloat(std::string_view name);

    // Engine internal: one frame of the running transition; false when it ended.
    bool EngineAdvance(double scaledDt, double unscaledDt);

private:
    friend class AudioMixerGroup;
    friend class AudioMixerSnapshot;
    struct GroupState {
        std::unique_ptr<AudioMixerGroup> group;
        float value = 1.0f;                 // driven by snapshots
        std::optional<float> override;      // set through an exposed parameter
    };
    struct Exposed {
        std::string name;
        size_t group;
    };
    struct Transition {
        bool active = false;
        double duration = 0, elapsed = 0;
        std::vector<float> from;
        AudioMixerSnapshot* target = nullptr;
    };
    void StartTransition(AudioMixerSnapshot* target, float timeToReach);
    void Apply(AudioMixerSnapshot* target, double t);
    const Exposed* FindExposed(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> Share(T* p) {
        return std::shared_ptr<T>(shared_from_this(), p);
    }

    std::string m_Name;
    AudioMixerUpdateMode m_UpdateMode = AudioMixerUpdateMode::Normal;
    std::vector<GroupState> m_Groups;  // [0] is "Master"
    std::vector<std::unique_ptr<AudioMixerSnapshot>> m_Snapshots;
    std::vector<Exposed> m_Exposed;
    AudioMixerSnapshot* m_Current = nullptr;
    Transition m_Transition;
};

}  // namespace engine
