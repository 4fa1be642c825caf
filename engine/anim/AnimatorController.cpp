/*
 * Builds animator controllers, by code through the Add methods or from JSON text through FromJson.
 * Names are hashed once, and lookups compare those hashes and give an index, or -1 when nothing
 * matches. FromJson reads parameters first, then embedded clips, then each layer's states and
 * after them its transitions, because each step looks up what the earlier ones stored. States,
 * conditions and transitions hold plain indices into the parameter and state lists, so entries
 * must not be removed or reordered once something refers to them. A failed load returns null and
 * drops the partly built controller.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <zlib.h>

namespace engine {

// CRC-32 of the name's bytes, so case counts. The 32 bits are kept and only reread as signed: a
// checksum of 0x80000000 or above comes out as a negative hash, which is still valid. Only
// FindState and FindParameter results use -1 for "none".
int32_t AnimatorHash(std::string_view name) {
    const uLong crc = ::crc32(0L, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
    return static_cast<int32_t>(static_cast<uint32_t>(crc));
}

const std::string& AnimatorController::StaticClassName() {
    static const std::string n = "AnimatorController";
    return n;
}

// Accepts the hash of the short name or of "Layer.State"; the first state that matches either one
// wins.
int AnimatorControllerLayer::FindState(int32_t hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int32_t hash) const {
    for (size_t i = 0; i < m_Parameters.size(); ++i)
        if (m_Parameters[i].nameHash == hash) return static_cast<int>(i);
    return -1;
}

// Returns the new parameter's index. It does not check for duplicates; with two of the same name
// FindParameter would find only the first, which is why FromJson checks before calling.
int AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.nameHash = AnimatorHash(name);
    p.name = std::move(name);
    p.type = type;
    m_Parameters.push_back(std::move(p));
    return static_cast<int>(m_Parameters.size()) - 1;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string name) {
    m_Layers.push_back(AnimatorControllerLayer{});
    m_Layers.back().name = std::move(name);
    return m_Layers.back();
}

// A layer index out of range, negative ones included, makes at() throw std::out_of_range. The clip
// may be null for a state that animates nothing.
AnimatorState& AnimatorController::AddState(int layer, std::string name, std::shared_ptr<AnimationClip> clip) {
    AnimatorControllerLayer& l = m_Layers.at(static_cast<size_t>(layer));
    AnimatorState s;
    s.nameHash = AnimatorHash(name);
    // Both hashes are taken before the name is moved from below. State "Idle" in "Base Layer"
    // hashes "Base Layer.Idle" here, so the layer must have its final name before states are
    // added.
    s.fullPathHash = AnimatorHash(l.name + "." + name);
    s.name = std::move(name);
    // The clip list holds each clip once, compared by pointer, however many states play it. This
    // has to come before the move into the state, which empties `clip`.
    if (clip && std::find(m_Clips.begin(), m_Clips.end(), clip) == m_Clips.end()) m_Clips.push_back(clip);
    s.clip = std::move(clip);
    l.states.push_back(std::move(s));
    return l.states.back();
}

namespace {

using nlohmann::json;

// Exact, case-sensitive match; on false `out` is left untouched, so the caller must not read it.
bool ParseType(const std::string& s, AnimatorControllerParameterType& out) {
    using T = AnimatorControllerParameterType;
    if (s == "Float") out = T::Float;
    else if (s == "Int") out = T::Int;
    else if (s == "Bool") out = T::Bool;
    else if (s == "Trigger") out = T::Trigger;
    else return false;
    return true;
}

bool ParseMode(const std::string& s, AnimatorConditionMode& out) {
    using M = AnimatorConditionMode;
    if (s == "If") out = M::If;
    else if (s == "IfNot") out = M::IfNot;
    else if (s == "Greater") out = M::Greater;
    else if (s == "Less") out = M::Less;
    else if (s == "Equals") out = M::Equals;
    else if (s == "NotEqual") out = M::NotEqual;
    else return false;
    return true;
}

// More lenient than json::value: a key with a non-numeric value gives the fallback, where value()
// would throw and so refuse the whole controller.
float Number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string name, std::string_view text,
                                                                 const AssetResolver* resolver, std::string* error) {
    // Every refusal goes through here, so the message gets the controller's name; `error` may be
    // null. It reads `name` by reference, so `name` must not be moved from while loading.
    auto fail = [&](const std::string& what) -> std::shared_ptr<AnimatorController> {
        if (error) *error = "controller " + name + ": " + what;
        return nullptr;
    };
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and fails the next check.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_object()) return fail("not a JSON object");
    // A field of the wrong JSON type ("type": 3 and the like) is a refused controller.
    try {
        auto c = std::make_shared<AnimatorController>(name);

        if (auto it = j.find("parameters"); it != j.end()) {
            if (!it->is_array()) return fail("\"parameters\" is a list");
            for (auto& p : *it) {
                if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) return fail("a parameter has a name");
                AnimatorControllerParameterType type;
                if (!ParseType(p.value("type", std::string("Float")), type)) return fail("unknown parameter type");
                const std::string pname = p["name"].get<std::string>();
                // The comparison is by hash, so two different names with the same CRC are refused
                // too; later lookups could not tell them apart.
                if (c->FindParameter(AnimatorHash(pname)) >= 0) return fail("parameter " + pname + " named twice");
                auto& param = c->m_Parameters[static_cast<size_t>(c->AddParameter(pname, type))];
                if (auto d = p.find("default"); d != p.end()) {
                    // A boolean default sets only the bool. A number sets all three fields
                    // whatever the type: 2.6 gives float 2.6, int 3 (rounded, not cut off) and
                    // bool true. Other JSON types are ignored.
                    if (d->is_boolean()) param.defaultBool = d->get<bool>();
                    else if (d->is_number()) {
                        param.defaultFloat = d->get<float>();
                        param.defaultInt = static_cast<int32_t>(std::lround(d->get<double>()));
                        param.defaultBool = d->get<double>() != 0;
                    }
                }
            }
        }

        std::vector<std::shared_ptr<AnimationClip>> embedded;
        if (auto it = j.find("clips"); it != j.end()) {
            if (!it->is_array()) return fail("\"clips\" is a list");
            for (auto& cj : *it) {
                std::string err;
                // The clip parser takes text, so the element is written out as JSON again. An
                // entry that is not an object is passed on with an empty name.
                auto clip = AnimationClip::FromJson(cj.is_object() ? cj.value("name", std::string()) : std::string(), cj.dump(),
                                                    resolver, &err);
                if (!clip) return fail(err);
                if (clip->name().empty()) return fail("an embedded clip has a name");
                embedded.push_back(std::move(clip));
            }
        }
        // A reference with a colon goes only to the resolver, split at the first colon: "a:b:c"
        // asks for "a" and "b:c". Without a colon only the embedded clips are searched, and the
        // first of that name wins. Null means not found, also when there is no resolver.
        auto findClip = [&](const std::string& ref) -> std::shared_ptr<AnimationClip> {
            if (auto colon = ref.find(':'); colon != std::string::npos) {
                if (!resolver || !*resolver) return nullptr;
                return AssetCast<AnimationClip>((*resolver)(std::string_view(ref).substr(0, colon),
                                                            std::string_view(ref).substr(colon + 1)));
            }
            for (auto& e : embedded)
                if (e->name() == ref) return e;
            return nullptr;
        };

        auto layers = j.find("layers");
        if (layers == j.end() || !layers->is_array() || layers->empty()) return fail("a controller has layers");
        for (auto& lj : *layers) {
            if (!lj.is_object()) return fail("a layer is an object");
            // Taken before AddLayer, so it is the index of the layer about to be added.
            const int li = static_cast<int>(c->m_Layers.size());
            AnimatorControllerLayer& layer = c->AddLayer(lj.value("name", li == 0 ? std::string("Base Layer") : "Layer " + std::to_string(li)));
            // The base layer ignores "weight" and gets 1; a further layer without one starts at 0
            // and adds nothing to the pose until it is raised.
            layer.defaultWeight = li == 0 ? 1.0f : Number(lj, "weight", 0);
            auto states = lj.find("states");
            if (states == lj.end() || !states->is_array() || states->empty()) return fail("layer " + layer.name + " has no states");
            for (auto& sj : *states) {
                if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string()) return fail("a state has a name");
                const std::string sname = sj["name"].get<std::string>();
                if (c->m_Layers[static_cast<size_t>(li)].FindState(AnimatorHash(sname)) >= 0)
                    return fail("state " + sname + " named twice");
                std::shared_ptr<AnimationClip> clip;
                // A missing, empty or non-string "clip" makes a state without a clip; only a named
                // clip that cannot be found is an error.
                if (auto cl = sj.find("clip"); cl != sj.end() && cl->is_string() && !cl->get<std::string>().empty()) {
                    clip = findClip(cl->get<std::string>());
                    if (!clip) return fail("state " + sname + ": clip " + cl->get<std::string>() + " not found");
                }
                AnimatorState& st = c->AddState(li, sname, std::move(clip));
                st.speed = Number(sj, "speed", 1);
                st.tagHash = AnimatorHash(sj.value("tag", std::string()));
                if (auto sp = sj.value("speedParameter", std::string()); !sp.empty()) {
                    // Stored as an index and restricted to Float parameters, so the parameter must
                    // be declared in this same controller.
                    st.speedParameter = c->FindParameter(AnimatorHash(sp));
                    if (st.speedParameter < 0 || c->m_Parameters[static_cast<size_t>(st.speedParameter)].type != AnimatorControllerParameterType::Float)
                        return fail("state " + sname + ": speed parameter " + sp + " is not a float parameter");
                }
            }
            // From here on all states of the layer exist, so the default state and transitions may
            // name states in any order of the list.
            AnimatorControllerLayer& l = c->m_Layers[static_cast<size_t>(li)];
            if (auto d = lj.value("defaultState", std::string()); !d.empty()) {
                l.defaultState = l.FindState(AnimatorHash(d));
                if (l.defaultState < 0) return fail("layer " + l.name + ": default state " + d + " not found");
            }
            // Fills `t` and returns an error text, empty on success. It is shared by both
            // transition lists; "from" is left to the caller, since any-state transitions have
            // none.
            auto parseTransition = [&](const json& tj, AnimatorTransition& t) -> std::string {
                if (!tj.is_object()) return "a transition is an object";
                t.destination = l.FindState(AnimatorHash(tj.value("to", std::string())));
                if (t.destination < 0) return "a transition goes to a state of its layer";
                t.hasExitTime = tj.value("hasExitTime", false);
                t.exitTime = Number(tj, "exitTime", 0.75f);
                // A negative duration becomes 0.
                t.duration = std::max(0.0f, Number(tj, "duration", 0.25f));
                t.fixedDuration = tj.value("fixedDuration", false);
                t.offset = Number(tj, "offset", 0);
                t.canTransitionToSelf = tj.value("canTransitionToSelf", true);
                if (auto cs = tj.find("conditions"); cs != tj.end()) {
                    if (!cs->is_array()) return "\"conditions\" is a list";
                    for (auto& cj : *cs) {
                        AnimatorCondition cond;
                        if (!cj.is_object() || !ParseMode(cj.value("mode", std::string("If")), cond.mode))
                            return "unknown condition mode";
                        const std::string p = cj.value("parameter", std::string());
                        // Conditions refer to parameters by index, and one unknown name refuses
                        // the whole controller instead of leaving a condition that can't be
                        // tested.
                        cond.parameter = c->FindParameter(AnimatorHash(p));
                        if (cond.parameter < 0) return "condition parameter " + p + " not found";
                        cond.threshold = Number(cj, "threshold", 0);
                        t.conditions.push_back(cond);
                    }
                }
                // Without an exit time and conditions a transition would fire every frame.
                if (!t.hasExitTime && t.conditions.empty()) return "a transition needs an exit time or a condition";
                return {};
            };
            if (auto ts = lj.find("transitions"); ts != lj.end()) {
                if (!ts->is_array()) return fail("\"transitions\" is a list");
                for (auto& tj : *ts) {
                    AnimatorTransition t;
                    if (auto e = parseTransition(tj, t); !e.empty()) return fail("layer " + l.name + ": " + e);
                    const int from = l.FindState(AnimatorHash(tj.value("from", std::string())));
                    if (from < 0) return fail("layer " + l.name + ": a transition comes from a state of its layer");
                    // Appended in file order, which matters because the animator checks a state's
                    // transitions in order.
                    l.states[static_cast<size_t>(from)].transitions.push_back(std::move(t));
                }
            }
            if (auto ts = lj.find("anyStateTransitions"); ts != lj.end()) {
                if (!ts->is_array()) return fail("\"anyStateTransitions\" is a list");
                for (auto& tj : *ts) {
                    AnimatorTransition t;
                    if (auto e = parseTransition(tj, t); !e.empty()) return fail("layer " + l.name + ": " + e);
                    l.anyStateTransitions.push_back(std::move(t));
                }
            }
        }
        // Embedded clips no state plays still belong to the controller.
        for (auto& e : embedded)
            if (std::find(c->m_Clips.begin(), c->m_Clips.end(), e) == c->m_Clips.end()) c->m_Clips.push_back(e);
        return c;
    } catch (const json::exception& e) {
        // Reached for fields read with value() or get() that hold the wrong type, such as a text
        // "hasExitTime". Only JSON exceptions are turned into a refusal; others pass on to the
        // caller.
        return fail(std::string("a field has the wrong type: ") + e.what());
    }
}

}  // namespace engine
