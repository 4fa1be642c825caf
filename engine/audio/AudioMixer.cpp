/*
 * Keeps a tree of volume groups and drives their gains from snapshots, at once or linearly over
 * time. A group's index in the mixer's list is also its index in each snapshot's values and in a
 * running transition's start values, so these lists must grow together. Handles to groups and
 * snapshots share the mixer's reference count, so a shared_ptr must own the mixer. Snapshot-driven
 * values and overrides are stored apart: a transition runs on beneath an override, which wins when
 * a gain is read. A timed transition is registered with the audio system and moves one
 * EngineAdvance call at a time.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/text/Format.h"

namespace engine {

namespace {
// NaN fails both ordering tests, so it needs its own check; it and negatives become silence. There
// is no upper limit: 1.5 stays 1.5.
float Gain(float v) { return (std::isnan(v) || v < 0) ? 0.0f : v; }
}  // namespace

// --- groups and snapshots ----------------------------------------------------

std::shared_ptr<AudioMixer> AudioMixerGroup::audioMixer() const { return m_Mixer->shared_from_this(); }

float AudioMixerGroup::volume() const {
    // Looked up by index because m_Groups may move its elements as it grows. Groups are appended
    // and not removed, so an index stays good.
    const auto& g = m_Mixer->m_Groups[m_Index];
    return g.override ? *g.override : g.value;
}

float AudioMixerGroup::chainVolume() const {
    float v = 1.0f;
    // Ends after the master group, whose parent is null. Gains of 0.8 on Master, 0.5 on a child
    // and 1 on a grandchild give 0.4 for the grandchild.
    for (const AudioMixerGroup* g = this; g; g = g->m_Parent) v *= g->volume();
    return v;
}

std::shared_ptr<AudioMixer> AudioMixerSnapshot::audioMixer() const { return m_Mixer->shared_from_this(); }

void AudioMixerSnapshot::TransitionTo(float timeToReach) { m_Mixer->StartTransition(this, timeToReach); }

void AudioMixerSnapshot::SetGroupVolume(const std::shared_ptr<AudioMixerGroup>& group, float volume) {
    if (!group || group->m_Mixer != m_Mixer) {
        Debug::LogError(Format("AudioMixerSnapshot '{0}': the group is not of this mixer", m_Name));
        return;
    }
    // Changes the stored value only. The group's gain follows when the snapshot is next applied,
    // which includes the next step of a transition already heading to it.
    m_Values[group->m_Index] = Gain(volume);
}

// A null or foreign group also gives 0, so the result alone does not tell it from a silent group.
float AudioMixerSnapshot::GroupVolume(const std::shared_ptr<AudioMixerGroup>& group) const {
    return (group && group->m_Mixer == m_Mixer) ? m_Values[group->m_Index] : 0.0f;
}

// --- the mixer ---------------------------------------------------------------

AudioMixer::AudioMixer(Key, std::string name) : m_Name(std::move(name)) {
    // Plain new, because the private constructor is open to this class as a friend but not to
    // make_unique.
    auto master = std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup);
    master->m_Mixer = this;
    master->m_Name = master->m_Path = "Master";
    // Slot 0 matches the group's default index; masterGroup and a null parent in AddGroup rely on
    // it. No handle can be made here, as shared_from_this does not work yet in a constructor.
    m_Groups.push_back(GroupState{std::move(master), 1.0f, std::nullopt});
}

AudioMixer::~AudioMixer() = default;

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    // The constructor is public so that make_shared can reach it, and its private Key type points
    // callers here.
    return std::make_shared<AudioMixer>(Key{}, std::move(name));
}

const std::string& AudioMixer::StaticClassName() {
    static const std::string name = "AudioMixer";
    return name;
}

// The handle points to the group but counts references to the mixer, so a group is freed with its
// mixer and not on its own.
std::shared_ptr<AudioMixerGroup> AudioMixer::masterGroup() { return Share(m_Groups[0].group.get()); }

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent) {
    AudioMixerGroup* p = parent ? parent.get() : m_Groups[0].group.get();
    if (p->m_Mixer != this) {
        Debug::LogError(Format("AudioMixer '{0}': the parent of group '{1}' is of another mixer", m_Name, name));
        return nullptr;
    }
    auto g = std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup);
    g->m_Mixer = this;
    g->m_Parent = p;
    // Taken before the push below, so it is the slot the new group will fill: 1 for the first
    // group after Master.
    g->m_Index = m_Groups.size();
    g->m_Path = p->m_Path + "/" + name;
    // Moved last, since the path above still reads the name.
    g->m_Name = std::move(name);
    AudioMixerGroup* raw = g.get();
    m_Groups.push_back(GroupState{std::move(g), 1.0f, std::nullopt});
    // Without these two steps Apply would read past the end of the shorter lists. The 1 equals the
    // new group's own value, so a transition now running leaves it at 1 unless the snapshot is
    // changed.
    for (auto& s : m_Snapshots) s->m_Values.push_back(1.0f);
    if (m_Transition.active) m_Transition.from.push_back(1.0f);
    return Share(raw);
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (auto& g : m_Groups) {
        const std::string& path = g.group->m_Path;
        // The test for a slash keeps to whole path parts: "Master/UI" takes "Master/UI/Click" but
        // not "Master/UIFx".
        const bool match = subPath.empty() || path == subPath ||
                           (path.size() > subPath.size() && path.starts_with(subPath) && path[subPath.size()] == '/');
        if (match) out.push_back(Share(g.group.get()));
    }
    return out;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(std::string name) {
    auto s = std::unique_ptr<AudioMixerSnapshot>(new AudioMixerSnapshot);
    s->m_Mixer = this;
    s->m_Name = std::move(name);
    s->m_Values.reserve(m_Groups.size());
    // Takes the value beneath any override, so a parameter held just now does not leak into the
    // snapshot. During a transition this is the value in between.
    for (auto& g : m_Groups) s->m_Values.push_back(g.value);
    AudioMixerSnapshot* raw = s.get();
    m_Snapshots.push_back(std::move(s));
    // Nothing needs applying: the new snapshot equals the groups' values.
    if (!m_Current) m_Current = raw;
    return Share(raw);
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) {
    // Names are not checked for repeats; the first one added wins.
    for (auto& s : m_Snapshots)
        if (s->m_Name == name) return Share(s.get());
    return nullptr;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::currentSnapshot() { return m_Current ? Share(m_Current) : nullptr; }

bool AudioMixer::ExposeParameter(std::string name, const std::shared_ptr<AudioMixerGroup>& group) {
    if (!group || group->m_Mixer != this) {
        Debug::LogError(Format("AudioMixer '{0}': parameter '{1}' names a group of another mixer", m_Name, name));
        return false;
    }
    // Rebinding in place keeps names unique, so FindExposed has one match at most.
    for (auto& e : m_Exposed) {
        if (e.name == name) {
            e.group = group->m_Index;
            return true;
        }
    }
    m_Exposed.push_back(Exposed{std::move(name), group->m_Index});
    return true;
}

// The pointer goes into m_Exposed and holds only until another parameter is added.
const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
    for (auto& e : m_Exposed)
        if (e.name == name) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    // The override belongs to the group, so two parameters bound to one group share it and the
    // last call wins.
    m_Groups[e->group].override = Gain(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    const auto& g = m_Groups[e->group];
    value = g.override ? *g.override : g.value;
    return true;
}

// The gain drops back to the snapshot-driven value, which may have moved meanwhile. True even when
// no override was set.
bool AudioMixer::ClearFloat(std::string_view name) {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    m_Groups[e->group].override.reset();
    return true;
}

void AudioMixer::StartTransition(AudioMixerSnapshot* target, float timeToReach) {
    // Set before the transition runs, so currentSnapshot names the target from the start.
    m_Current = target;
    detail::AudioSystem* sys = Runtime::HasCurrent() ? &detail::AudioSystem::Current() : nullptr;
    // Written as a negation so that NaN also applies at once. Without an audio system nothing
    // would advance a timed transition, so that case jumps too.
    if (!(timeToReach > 0) || !sys) {
        m_Transition.active = false;
        Apply(target, 1.0);
        return;
    }
    m_Transition.active = true;
    m_Transition.duration = timeToReach;
    m_Transition.elapsed = 0;
    m_Transition.target = target;
    m_Transition.from.resize(m_Groups.size());
    // Starting from the values as they stand lets a transition begun in the middle of another go
    // on without a jump.
    for (size_t i = 0; i < m_Groups.size(); ++i) m_Transition.from[i] = m_Groups[i].value;
    sys->AddTransition(shared_from_this());
}

void AudioMixer::Apply(AudioMixerSnapshot* target, double t) {
    for (size_t i = 0; i < m_Groups.size(); ++i) {
        const float to = target->m_Values[i];
        // At the end the target is copied, which leaves no rounding error and does not touch the
        // start values; the immediate path needs that, as they may be empty.
        if (t >= 1.0) {
            m_Groups[i].value = to;
        } else {
            const float from = m_Transition.from[i];
            // From 1 to 0.5 at t = 0.25 gives 0.875.
            m_Groups[i].value = static_cast<float>(from + (to - from) * t);
        }
    }
}

bool AudioMixer::EngineAdvance(double scaledDt, double unscaledDt) {
    // An immediate change may have ended the transition since the last frame.
    if (!m_Transition.active) return false;
    m_Transition.elapsed += m_UpdateMode == AudioMixerUpdateMode::UnscaledTime ? unscaledDt : scaledDt;
    // StartTransition lets only durations above 0 through, so the division is sound; the cap stops
    // a long frame from overshooting.
    const double t = std::min(1.0, m_Transition.elapsed / m_Transition.duration);
    Apply(m_Transition.target, t);
    if (t >= 1.0) m_Transition.active = false;
    return m_Transition.active;
}

// --- the stored form -----------------------------------------------------------

std::shared_ptr<AudioMixer> AudioMixer::FromJson(std::string name, std::string_view text) {
    using nlohmann::json;
    // Gives back a null pointer for the caller to return; a half-built mixer is freed with its
    // last reference.
    auto fail = [&](std::string_view why) {
        Debug::LogError(Format("AudioMixer '{0}': {1}", name, why));
        return nullptr;
    };
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    auto mixer = Create(name);
    // Searches by name, not path, and the first match wins. Only groups added so far are found, so
    // a parent must be listed before its children.
    auto findGroup = [&](const std::string& n) -> std::shared_ptr<AudioMixerGroup> {
        for (auto& g : mixer->m_Groups)
            if (g.group->m_Name == n) return mixer->Share(g.group.get());
        return nullptr;
    };
    auto number = [](const json& v, float& out) {
        if (!v.is_number()) return false;
        out = v.get<float>();
        return true;
    };
    if (auto it = doc.find("groups"); it != doc.end()) {
        if (!it->is_array()) return fail("\"groups\" is not a list");
        for (auto& g : *it) {
            if (!g.is_object() || !g.contains("name") || !g["name"].is_string())
                return fail("a group without a name");
            std::string parentName = "Master";
            if (g.contains("parent")) {
                if (!g["parent"].is_string()) return fail("a group parent that is not a name");
                parentName = g["parent"].get<std::string>();
            }
            auto parent = findGroup(parentName);
            if (!parent) return fail(Format("unknown parent group '{0}'", parentName));
            auto group = mixer->AddGroup(g["name"].get<std::string>(), parent);
            if (g.contains("volume")) {
                float v;
                if (!number(g["volume"], v)) return fail("a group volume that is not a number");
                // Set before any snapshot is read: AddSnapshot copies these values, so a group
                // that a snapshot does not list keeps the volume given here.
                mixer->m_Groups[group->m_Index].value = Gain(v);
            }
        }
    }
    if (auto it = doc.find("snapshots"); it != doc.end()) {
        if (!it->is_array()) return fail("\"snapshots\" is not a list");
        for (auto& s : *it) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
                return fail("a snapshot without a name");
            auto snap = mixer->AddSnapshot(s["name"].get<std::string>());
            if (s.contains("volumes")) {
                if (!s["volumes"].is_object()) return fail("snapshot volumes are not an object");
                for (auto& [groupName, value] : s["volumes"].items()) {
                    auto group = findGroup(groupName);
                    if (!group) return fail(Format("snapshot '{0}' names an unknown group '{1}'", snap->name(), groupName));
                    float v;
                    if (!number(value, v)) return fail("a snapshot volume that is not a number");
                    snap->SetGroupVolume(group, v);
                }
            }
        }
    }
    if (auto it = doc.find("exposed"); it != doc.end()) {
        if (!it->is_object()) return fail("\"exposed\" is not an object");
        for (auto& [param, groupName] : it->items()) {
            if (!groupName.is_string()) return fail(Format("exposed parameter '{0}' does not name a group", param));
            auto group = findGroup(groupName.get<std::string>());
            if (!group) return fail(Format("exposed parameter '{0}' names an unknown group", param));
            mixer->ExposeParameter(param, group);
        }
    }
    // Without the key the mode stays Normal; a value that is not a string matches neither name and
    // fails.
    if (auto it = doc.find("updateMode"); it != doc.end()) {
        if (*it == "Normal") {
            mixer->m_UpdateMode = AudioMixerUpdateMode::Normal;
        } else if (*it == "UnscaledTime") {
            mixer->m_UpdateMode = AudioMixerUpdateMode::UnscaledTime;
        } else {
            return fail("unknown update mode");
        }
    }
    // The current snapshot's volumes are the starting state.
    if (mixer->m_Current) mixer->Apply(mixer->m_Current, 1.0);
    return mixer;
}

}  // namespace engine
