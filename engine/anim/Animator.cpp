/*
 * Drives one game object from an animator controller: parameters choose transitions between
 * states, states advance through clips, and the blended result is written to the object. Setting
 * the controller builds parallel run-time arrays (parameter values, layers, clip slots) that the
 * rest indexes with the controller's own indices. An update steps the layers first, which moves
 * state times and queues clip events, then writes the pose, sends the events, applies target
 * matching and calls the pass handlers. Play and an instant cross-fade write the pose at once,
 * while a timed fade only records its target and is moved on by later updates.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/template/TypeRegistry.h"
#include "engine/text/Format.h"

namespace engine {

namespace {
constexpr int kMaxStepsPerFrame = 16;  // transitions walked in one frame and layer
// Gives animationClips() an object that outlives the call, since it returns a reference even when
// there is no controller.
const std::vector<std::shared_ptr<AnimationClip>> kNoClips;

const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "Float";
        case AnimatorControllerParameterType::Int: return "Int";
        case AnimatorControllerParameterType::Bool: return "Bool";
        case AnimatorControllerParameterType::Trigger: return "Trigger";
    }
    return "?";
}
}  // namespace

// Matches either the hash of the full path or that of the short name, so callers may pass
// whichever form they have.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int32_t h = AnimatorHash(name);
    return h == fullPathHash || h == shortNameHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return AnimatorHash(tag) == tagHash; }

// --- controller ----------------------------------------------------------------------------

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    // Everything indexed by the old controller is dropped before the new one is read, because
    // parameter, layer and slot numbers have no meaning across controllers. A null controller
    // leaves these arrays empty, which the range checks elsewhere rely on.
    m_Controller = std::move(controller);
    m_Values.clear();
    m_Layers.clear();
    m_ClipSlots.clear();
    m_LayerSlotStart.clear();
    m_Bindings.Clear();
    if (!m_Controller) return;
    for (auto& p : m_Controller->parameters()) {
        // Values are pushed in the order of the controller's parameters, so one index serves both
        // m_Values and parameters(). FindParam hands out such indices without checking them
        // against m_Values.
        Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset even if the controller gives it a true default; otherwise it
        // would take a transition before anyone had set it.
        v.b = p.type == AnimatorControllerParameterType::Trigger ? false : p.defaultBool;
        m_Values.push_back(v);
    }
    for (auto& l : m_Controller->layers()) {
        Layer rt;
        // A layer without states gets -1, for which StateOf returns null and StepLayer does
        // nothing.
        rt.state = l.states.empty() ? -1 : l.defaultState;
        rt.entered = true;
        // The first layer is the base and has full weight whatever its default says; m_Layers is
        // empty only while that layer is being built.
        rt.weight = m_Layers.empty() ? 1.0f : l.defaultWeight;
        m_Layers.push_back(rt);
        // The slots of all layers lie in one flat array, in state order. With layers of 3 and 2
        // states the starts are 0 and 3, so state 1 of layer 1 is found at 3 + 1 = 4. Pose()
        // relies on this layout.
        m_LayerSlotStart.push_back(m_ClipSlots.size());
        for (auto& s : l.states) m_ClipSlots.push_back(m_Bindings.AddClip(s.clip));
    }
}

const std::vector<std::shared_ptr<AnimationClip>>& Animator::animationClips() const {
    return m_Controller ? m_Controller->animationClips() : kNoClips;
}

// Returns null for an index out of range, including the -1 that stands for "no state" or "no
// transition", so callers can pass those straight in. The pointer refers into the controller's own
// state list and must not be kept across a change of that list.
const AnimatorState* Animator::StateOf(int layer, int state) const {
    if (!m_Controller || layer < 0 || static_cast<size_t>(layer) >= m_Controller->layers().size()) return nullptr;
    const auto& states = m_Controller->layers()[static_cast<size_t>(layer)].states;
    if (state < 0 || static_cast<size_t>(state) >= states.size()) return nullptr;
    return &states[static_cast<size_t>(state)];
}

// --- parameters ----------------------------------------------------------------------------

int Animator::FindParam(int32_t hash, std::string_view pname, AnimatorControllerParameterType type) const {
    // Looks the parameter up by hash and checks its type; a failure logs a warning and gives -1.
    // The name only serves the message, and the hash is shown in its place when the caller had no
    // name.
    const std::string shown = pname.empty() ? std::to_string(hash) : std::string(pname);
    if (!m_Controller) {
        Debug::LogWarning(Format("Animator {0}: parameter {1} without a controller", name(), shown));
        return -1;
    }
    const int i = m_Controller->FindParameter(hash);
    if (i < 0) {
        Debug::LogWarning(Format("Animator {0}: parameter {1} does not exist", name(), shown));
        return -1;
    }
    const auto actual = m_Controller->parameters()[static_cast<size_t>(i)].type;
    // Triggers read as bools.
    if (actual != type && !(type == kBool && actual == kTrigger)) {
        Debug::LogWarning(Format("Animator {0}: parameter {1} is a {2}, not a {3}", name(),
                                 m_Controller->parameters()[static_cast<size_t>(i)].name, TypeName(actual), TypeName(type)));
        return -1;
    }
    return i;
}

// A failed lookup yields a shared default value instead of an error. The reference otherwise
// points into m_Values, so it lasts only until the controller is set again.
const Animator::Value& Animator::ReadValue(int32_t hash, std::string_view pname, AnimatorControllerParameterType type) const {
    static const Value none;
    const int i = FindParam(hash, pname, type);
    return i < 0 ? none : m_Values[static_cast<size_t>(i)];
}

void Animator::WriteValue(int32_t hash, std::string_view pname, AnimatorControllerParameterType type, float f, int32_t iv,
                          bool b) {
    const int i = FindParam(hash, pname, type);
    if (i < 0) return;
    Value& v = m_Values[static_cast<size_t>(i)];
    if (type == kFloat) {
        v.f = f;
        // A direct write ends any damping under way; a leftover velocity would push the next
        // damped SetFloat off its course.
        v.velocity = 0;
    } else if (type == kInt) {
        v.i = iv;
    } else {
        v.b = b;
    }
}

void Animator::SetFloat(std::string_view pname, float target, float dampTime, float deltaTime) {
    const int i = FindParam(StringToHash(pname), pname, kFloat);
    if (i < 0) return;
    Value& v = m_Values[static_cast<size_t>(i)];
    if (!(dampTime > 0) || !(deltaTime > 0)) {
        v.f = target;
        v.velocity = 0;
        return;
    }
    // Critically damped spring (the usual smooth-damp step).
    const float omega = 2.0f / dampTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = v.f - target;
    const float temp = (v.velocity + omega * change) * deltaTime;
    v.velocity = (v.velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has passed the target from either side, or when the value was already
    // there and did not rise above it. Snapping and clearing the velocity keeps the value from
    // swinging around the target.
    if ((target - v.f > 0) == (out > target)) {
        out = target;
        v.velocity = 0;
    }
    v.f = out;
}

// --- layers --------------------------------------------------------------------------------

std::string Animator::GetLayerName(int layer) const {
    if (!m_Controller || layer < 0 || static_cast<size_t>(layer) >= m_Controller->layers().size()) return {};
    return m_Controller->layers()[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (!m_Controller) return -1;
    const auto& layers = m_Controller->layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= m_Layers.size()) return 0;
    return m_Layers[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is refused along with indices out of range, because Pose() applies the base layer at
    // full weight anyway.
    if (layer <= 0 || static_cast<size_t>(layer) >= m_Layers.size()) return;
    m_Layers[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// --- states --------------------------------------------------------------------------------

float Animator::StateSpeed(const AnimatorState& s) const {
    // The parameter multiplies the state's own speed: speed 2 with a parameter of 0.5 runs at 1.
    // The result may be zero or negative, which ExitWait and AdvanceState handle.
    float v = s.speed;
    if (s.speedParameter >= 0 && static_cast<size_t>(s.speedParameter) < m_Values.size())
        v *= m_Values[static_cast<size_t>(s.speedParameter)].f;
    return v;
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, double time) const {
    AnimatorStateInfo info;
    const AnimatorState* s = StateOf(layer, state);
    if (!s) return info;
    info.fullPathHash = s->fullPathHash;
    info.shortNameHash = s->nameHash;
    info.tagHash = s->tagHash;
    info.length = s->length();
    // The time is not wrapped, so the whole part counts finished passes: 2.5 seconds into a
    // looping state of 1 second gives 2.5, not 0.5.
    info.normalizedTime = static_cast<float>(time / info.length);
    info.speed = s->speed;
    info.speedMultiplier = s->speedParameter >= 0 ? m_Values[static_cast<size_t>(s->speedParameter)].f : 1.0f;
    info.loop = s->loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= m_Layers.size()) return {};
    const Layer& l = m_Layers[static_cast<size_t>(layer)];
    return InfoOf(layer, l.state, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= m_Layers.size()) return {};
    const Layer& l = m_Layers[static_cast<size_t>(layer)];
    return l.next < 0 ? AnimatorStateInfo{} : InfoOf(layer, l.next, l.nextTime);
}

// A target index of 0 or more in next is the sole mark of a running transition; progress and
// duration mean something only while it is set.
bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && static_cast<size_t>(layer) < m_Layers.size() && m_Layers[static_cast<size_t>(layer)].next >= 0;
}

float Animator::GetTransitionProgress(int layer) const {
    return IsInTransition(layer) ? static_cast<float>(m_Layers[static_cast<size_t>(layer)].progress) : 0.0f;
}

bool Animator::HasState(int layer, int32_t stateHash) const {
    if (!m_Controller || layer < 0 || static_cast<size_t>(layer) >= m_Controller->layers().size()) return false;
    return m_Controller->layers()[static_cast<size_t>(layer)].FindState(stateHash) >= 0;
}

// A negative layer searches the layers in order and takes the first that has the state; a given
// layer must have the state itself. Failure is logged under the caller's operation name and
// returns -1, so callers past this check can use both the layer and the state without testing
// again.
int Animator::LayerFor(int32_t stateHash, int layer, const char* op, std::string_view stateName) const {
    if (!m_Controller) {
        Debug::LogWarning(Format("Animator {0}: {1} without a controller", name(), op));
        return -1;
    }
    const auto& layers = m_Controller->layers();
    if (layer < 0) {
        for (size_t i = 0; i < layers.size(); ++i)
            if (layers[i].FindState(stateHash) >= 0) return static_cast<int>(i);
    } else if (static_cast<size_t>(layer) < layers.size() && layers[static_cast<size_t>(layer)].FindState(stateHash) >= 0) {
        return layer;
    }
    Debug::LogWarning(Format("Animator {0}: {1}: state {2} could not be found", name(), op,
                             stateName.empty() ? std::to_string(stateHash) : std::string(stateName)));
    return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayState(StringToHash(stateName), layer, normalizedTime, stateName);
}

void Animator::Play(int32_t stateHash, int layer, float normalizedTime) { PlayState(stateHash, layer, normalizedTime, {}); }

void Animator::PlayState(int32_t stateHash, int layer, float normalizedTime, std::string_view stateName) {
    const int li = LayerFor(stateHash, layer, "Play", stateName);
    if (li < 0) return;
    Layer& l = m_Layers[static_cast<size_t>(li)];
    const int s = m_Controller->layers()[static_cast<size_t>(li)].FindState(stateHash);
    const AnimatorState* st = StateOf(li, s);
    // Negative infinity means "no start time given": a state already playing keeps its time, and
    // another state starts at 0.
    const bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
    if (!(keep && s == l.state)) {
        l.time = keep ? 0.0 : static_cast<double>(normalizedTime) * st->length();
        // Marks a fresh entry so that the next advance also collects events lying exactly on the
        // start time. A state that keeps its time is not marked, or those events could fire twice.
        l.entered = true;
    }
    l.state = s;
    // Playing a state drops any transition under way, even when the state itself stays the same.
    l.next = -1;
    l.progress = 0;
    // The object shows the new state at once instead of waiting for the next update.
    Pose();
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float normalizedTimeOffset) {
    CrossFadeState(StringToHash(stateName), normalizedDuration, layer, normalizedTimeOffset, stateName);
}

void Animator::CrossFade(int32_t stateHash, float normalizedDuration, int layer, float normalizedTimeOffset) {
    CrossFadeState(stateHash, normalizedDuration, layer, normalizedTimeOffset, {});
}

void Animator::CrossFadeState(int32_t stateHash, float normalizedDuration, int layer, float normalizedTimeOffset,
                              std::string_view stateName) {
    const int li = LayerFor(stateHash, layer, "CrossFade", stateName);
    if (li < 0) return;
    Layer& l = m_Layers[static_cast<size_t>(li)];
    const AnimatorState* from = StateOf(li, l.state);
    // The duration is a share of the current state's length: 0.25 from a 2 second state fades for
    // 0.5 seconds. With no current state the result is 0, and the target is simply played.
    const double seconds = std::max(0.0f, normalizedDuration) * (from ? from->length() : 0.0f);
    const int s = m_Controller->layers()[static_cast<size_t>(li)].FindState(stateHash);
    const float offset = std::isinf(normalizedTimeOffset) ? 0.0f : normalizedTimeOffset;
    if (seconds <= 0) {
        // A zero duration must not reach the fields below, since StepLayer divides by the
        // duration.
        PlayState(stateHash, li, offset, stateName);
        return;
    }
    // This also replaces a transition already running: its target is dropped and the new fade
    // starts from the current state at progress 0.
    l.next = s;
    l.nextTime = offset * StateOf(li, s)->length();
    l.nextEntered = true;
    l.duration = seconds;
    l.progress = 0;
}

// Turns seconds into the normalised units CrossFadeState expects, which turns them back. With a
// 1.5 second source, 0.3 seconds becomes 0.2 and then 0.3 again. The offset is divided by the
// length of the target state, not of the source.
void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float fixedTimeOffset) {
    const int32_t hash = StringToHash(stateName);
    const int li = LayerFor(hash, layer, "CrossFadeInFixedTime", stateName);
    if (li < 0) return;
    const AnimatorState* from = StateOf(li, m_Layers[static_cast<size_t>(li)].state);
    const float len = from ? from->length() : 1.0f;
    const float to = StateOf(li, m_Controller->layers()[static_cast<size_t>(li)].FindState(hash))->length();
    CrossFadeState(hash, seconds / len, li, fixedTimeOffset / to, stateName);
}

// --- stepping ------------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold, so a transition without conditions passes. An index without a
    // value fails the whole transition, which is why StartTransition can use the indices
    // unchecked.
    for (const AnimatorCondition& c : t.conditions) {
        if (c.parameter < 0 || static_cast<size_t>(c.parameter) >= m_Values.size()) return false;
        const Value& v = m_Values[static_cast<size_t>(c.parameter)];
        const auto type = m_Controller->parameters()[static_cast<size_t>(c.parameter)].type;
        const float n = type == AnimatorControllerParameterType::Float ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = n > c.threshold; break;
            case AnimatorConditionMode::Less: ok = n < c.threshold; break;
            // Equality is tested on integers with the threshold rounded to the nearest one, so
            // float values play no part in it.
            case AnimatorConditionMode::Equals: ok = v.i == static_cast<int32_t>(std::lround(c.threshold)); break;
            case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int32_t>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Seconds of frame time until the transition's exit time; 0 without one.
// Exit times below 1 on a looping state come round once a loop; the others hold
// from the moment the normalised time reaches them.
double Animator::ExitWait(int layer, const AnimatorTransition& t) const {
    if (!t.hasExitTime) return 0;
    const Layer& l = m_Layers[static_cast<size_t>(layer)];
    const AnimatorState* s = StateOf(layer, l.state);
    if (!s) return 0;
    const double len = s->length();
    const double n = l.time / len;
    double target = t.exitTime;
    if (s->loop() && t.exitTime < 1) {
        // Finds the next time the exit point comes round. For an exit time of 0.75, a state at 2.3
        // waits for 2.75, while one at 2.8 waits for 3.75. Standing exactly on the point counts
        // only if the state was just entered; otherwise that point has already been passed.
        target = std::floor(n) + t.exitTime;
        if (target < n || (target == n && !l.entered)) target += 1;
    } else if (n >= target) {
        return 0;
    }
    const double speed = StateSpeed(*s);
    // A state that stands still or runs backwards does not reach its exit time. StepLayer picks
    // only waits below infinity, so such a transition is not chosen.
    if (!(speed > 0)) return std::numeric_limits<double>::infinity();
    // State time runs at the state's speed; the wait is in frame time.
    return (target - n) * len / speed;
}

void Animator::StartTransition(int layer, const AnimatorTransition& t) {
    Layer& l = m_Layers[static_cast<size_t>(layer)];
    // Triggers named in the conditions are used up by the transition, so one setting does not
    // carry over into a second transition. This happens before the fade starts, so a trigger set
    // again during the fade survives.
    for (const AnimatorCondition& c : t.conditions)
        if (m_Controller->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorControllerParameterType::Trigger)
            m_Values[static_cast<size_t>(c.parameter)].b = false;
    const AnimatorState* from = StateOf(layer, l.state);
    const AnimatorState* to = StateOf(layer, t.destination);
    // The duration is in seconds when fixed, else a share of the source state's length: 0.25 of a
    // 2 second state is 0.5 seconds.
    const double seconds = t.fixedDuration ? t.duration : t.duration * (from ? from->length() : 0.0f);
    const double start = static_cast<double>(t.offset) * to->length();
    // An instant change replaces the state and leaves next at -1, so StepLayer can look at the new
    // state's own transitions within the same frame.
    if (seconds <= 0) {
        l.state = t.destination;
        l.time = start;
        l.entered = true;
        l.next = -1;
        return;
    }
    l.next = t.destination;
    l.nextTime = start;
    l.nextEntered = true;
    l.duration = seconds;
    l.progress = 0;
}

// Maps the running state time to a place in the clip without changing it. In a looping state of
// length 1, 2.5 gives 0.5 and -0.25 gives 0.75, because fmod keeps the sign; other states hold at
// their first or last moment.
float Animator::ClipTime(const AnimatorState& s, double time) const {
    const double len = s.length();
    if (s.loop()) {
        double t = std::fmod(time, len);
        if (t < 0) t += len;
        return static_cast<float>(t);
    }
    return static_cast<float>(std::clamp(time, 0.0, len));
}

// Moves one state on and queues the events it passes in m_Fired; nothing is sent here. The time
// may grow beyond the length even for a state that does not loop, which lets exit times above 1 be
// reached.
void Animator::AdvanceState(int layer, int state, double& time, bool& entered, double seconds) {
    const AnimatorState* s = StateOf(layer, state);
    if (!s) return;
    const double from = time;
    time += seconds * StateSpeed(*s);
    if (!s->loop() && time < 0) time = 0;
    // Running backwards collects no events. A state just entered is checked even when no time
    // passes, so that events at its start are not lost when entered is cleared below.
    if (s->clip && (time > from || (entered && time == from)))
        detail::CollectEvents(*s->clip, s->loop(), false, from, time, entered, m_Fired);
    entered = false;
}

// Splits the frame's time at the points where transitions begin and end, so a long frame passes
// through the same states as several short ones would. Each turn of the loop either uses up the
// remaining time and returns, or takes one transition or finishes one.
void Animator::StepLayer(int li, double seconds) {
    Layer& l = m_Layers[static_cast<size_t>(li)];
    const AnimatorControllerLayer& layer = m_Controller->layers()[static_cast<size_t>(li)];
    double left = seconds;
    for (int step = 0; step < kMaxStepsPerFrame && l.state >= 0; ++step) {
        if (l.next < 0) {
            const AnimatorTransition* chosen = nullptr;
            double wait = std::numeric_limits<double>::infinity();
            auto consider = [&](const AnimatorTransition& t, bool anyState) {
                // Without this check an any-state transition whose conditions stay true would keep
                // restarting the state it leads to.
                if (anyState && !t.canTransitionToSelf && t.destination == l.state) return;
                if (!ConditionsHold(t)) return;
                const double w = ExitWait(li, t);
                // The transition due first wins. On equal waits the earlier one stays, so
                // any-state transitions go before the state's own, and otherwise the list order
                // decides.
                if (w < wait) {
                    wait = w;
                    chosen = &t;
                }
            };
            for (auto& t : layer.anyStateTransitions) consider(t, true);
            for (auto& t : layer.states[static_cast<size_t>(l.state)].transitions) consider(t, false);
            if (!chosen || wait > left) {
                AdvanceState(li, l.state, l.time, l.entered, left);
                return;
            }
            // The state runs up to the exit time exactly before the transition starts. With 0.1
            // seconds left and a wait of 0.04, the remaining 0.06 go to what follows.
            AdvanceState(li, l.state, l.time, l.entered, wait);
            left -= wait;
            StartTransition(li, *chosen);
            continue;
        }
        // While a fade runs no other transition is considered. With a duration of 0.4 at progress
        // 0.5, 0.2 seconds remain; a step of 0.3 finishes the fade and leaves 0.1 for the new
        // state.
        const double remaining = (1.0 - l.progress) * l.duration;
        const double run = std::min(left, remaining);
        AdvanceState(li, l.state, l.time, l.entered, run);
        AdvanceState(li, l.next, l.nextTime, l.nextEntered, run);
        left -= run;
        // Set to exactly 1 at the end, since adding fractions could stop just short of it and keep
        // the fade open.
        l.progress = run >= remaining ? 1.0 : l.progress + run / l.duration;
        if (l.progress < 1.0) return;
        l.state = l.next;
        // The target keeps the time it gained during the fade, so its clip goes on without a jump.
        l.time = l.nextTime;
        l.entered = l.nextEntered;
        l.next = -1;
        l.progress = 0;
    }
    // Too many transitions in one frame (states that hand over at once): the rest waits.
}

void Animator::EnsureBound() {
    if (m_Bindings.IsBound() && !m_Bindings.IsStale()) return;
    m_Bindings.Bind(gameObject());
}

void Animator::Rebind() {
    if (!m_Controller) return;
    m_Bindings.Bind(gameObject());
}

void Animator::Pose() {
    if (!m_Controller || !gameObject()) return;
    EnsureBound();
    // Layers are accumulated in order between BeginPose and ApplyPose, each enclosed by its own
    // BeginLayer and EndLayer.
    m_Bindings.BeginPose(true);
    for (size_t li = 0; li < m_Layers.size(); ++li) {
        const Layer& l = m_Layers[li];
        const size_t start = m_LayerSlotStart[li];
        m_Bindings.BeginLayer();
        // The two states share the layer's weight: at progress 0.25 the current one gets 0.75 and
        // the next 0.25. Without a transition the current state gets all of it, and the second
        // lookup finds null.
        const float w = l.next >= 0 ? static_cast<float>(l.progress) : 0.0f;
        if (const AnimatorState* s = StateOf(static_cast<int>(li), l.state))
            m_Bindings.Accumulate(m_ClipSlots[start + static_cast<size_t>(l.state)], ClipTime(*s, l.time), 1.0f - w);
        if (const AnimatorState* n = StateOf(static_cast<int>(li), l.next))
            m_Bindings.Accumulate(m_ClipSlots[start + static_cast<size_t>(l.next)], ClipTime(*n, l.nextTime), w);
        m_Bindings.EndLayer(li == 0 ? 1.0f : l.weight);
    }
    m_Bindings.ApplyPose();
}

void Animator::FireEvents() {
    if (m_Fired.empty()) return;
    // Holds a reference to this component while handlers run, as they can do anything to the
    // object. When sending reports false, the method returns without touching its members again.
    Ref<Behaviour> self(this);
    // Handlers may step this animator again: fire from a list of our own.
    std::vector<AnimationEvent> fired;
    fired.swap(m_Fired);
    for (const AnimationEvent& e : fired)
        if (!detail::SendAnimationEvent(gameObject(), e, self, m_Receivers)) return;
    // If handlers left new events in m_Fired the swap is skipped, as it would throw them away.
    if (m_Fired.empty()) {
        fired.clear();
        m_Fired.swap(fired);  // keeps the capacity for the next frame
    }
}

void Animator::Update(float deltaTime) {
    if (!m_Controller) return;
    // Playing backwards is not supported: a negative speed holds the animator.
    const double dt = std::max(0.0, static_cast<double>(deltaTime) * m_Speed);
    for (size_t li = 0; li < m_Layers.size(); ++li) StepLayer(static_cast<int>(li), dt);
    // The pose comes before the events so that handlers see the object as it is in this frame.
    // Matching follows, so that curves on the root do not overwrite the matched position.
    Pose();
    FireEvents();
    StepMatch();
    RunPasses();
}

void Animator::MatchTarget(Vector3 position, Quaternion rotation, AvatarTarget, Vector3 positionWeight,
                           float rotationWeight, float startNormalizedTime, float targetNormalizedTime) {
    m_Match.active = true;
    // The starting position and rotation are not taken here but when the state time reaches the
    // start, as the object may move until then.
    m_Match.started = false;
    m_Match.position = position;
    m_Match.rotation = rotation;
    m_Match.positionWeight = positionWeight;
    m_Match.rotationWeight = Mathf::Clamp01(rotationWeight);
    m_Match.start = startNormalizedTime;
    // The end is held at or after the start, so the span in StepMatch cannot be negative.
    m_Match.end = std::max(targetNormalizedTime, startNormalizedTime);
}

void Animator::InterruptMatchTarget(bool completeMatch) {
    if (!m_Match.active) return;
    if (completeMatch) {
        // A match that had not begun has no starting point yet, and ApplyMatch needs one for axes
        // with a weight below 1.
        if (!m_Match.started) {
            m_Match.fromPosition = transform()->position();
            m_Match.fromRotation = transform()->rotation();
        }
        ApplyMatch(1);
    }
    m_Match.active = false;
}

// Blends from the captured start rather than from the present position, so repeated calls do not
// build up. An axis going from 0 to 10 with weight 0.5 is at 2.5 for t = 0.5 and ends at 5.
void Animator::ApplyMatch(float t) {
    const Vector3 a = m_Match.fromPosition, b = m_Match.position, w = m_Match.positionWeight;
    const Vector3 p{a.x + (b.x - a.x) * Mathf::Clamp01(w.x) * t, a.y + (b.y - a.y) * Mathf::Clamp01(w.y) * t,
                    a.z + (b.z - a.z) * Mathf::Clamp01(w.z) * t};
    transform()->SetPosition(p);
    const float k = m_Match.rotationWeight * t;
    const Quaternion q0 = m_Match.fromRotation, q1 = m_Match.rotation;
    const float dot = q0.x * q1.x + q0.y * q1.y + q0.z * q1.z + q0.w * q1.w;
    // A rotation and its negated quaternion are the same turn; flipping the sign when the dot
    // product is negative takes the shorter way round.
    const float s = dot < 0 ? -1.0f : 1.0f;
    Quaternion q{q0.x + (s * q1.x - q0.x) * k, q0.y + (s * q1.y - q0.y) * k, q0.z + (s * q1.z - q0.z) * k,
                 q0.w + (s * q1.w - q0.w) * k};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Mixing the components linearly shortens the quaternion, so it is brought back to unit
    // length; a zero result has no direction and leaves the rotation alone.
    if (n > 0) transform()->SetRotation({q.x / n, q.y / n, q.z / n, q.w / n});
}

void Animator::StepMatch() {
    if (!m_Match.active || m_Layers.empty()) return;
    const float nt = GetCurrentAnimatorStateInfo(0).normalizedTime;
    if (nt < m_Match.start) return;
    if (!m_Match.started) {
        m_Match.started = true;
        m_Match.fromPosition = transform()->position();
        m_Match.fromRotation = transform()->rotation();
    }
    const float span = m_Match.end - m_Match.start;
    // For a window from 0.2 to 0.6, a state time of 0.4 gives 0.5. An empty window completes the
    // match as soon as its start is reached.
    const float t = span > 0 ? Mathf::Clamp01((nt - m_Match.start) / span) : 1.0f;
    ApplyMatch(t);
    if (t >= 1) m_Match.active = false;
}

void Animator::RunPasses() {
    // The handlers are gathered before any is called, so a handler that adds components does not
    // disturb the walk over the list.
    std::vector<IAnimatorPassHandler*> handlers;
    for (auto& c : gameObject()->components())
        if (auto* h = dynamic_cast<IAnimatorPassHandler*>(c.get())) handlers.push_back(h);
    // Counts before the early return below, so recording ends on time without handlers too. A
    // count of 0 at the start means no limit.
    if (m_RecorderMode == AnimatorRecorderMode::Record && m_RecordFrames > 0 && --m_RecordFrames == 0) StopRecording();
    if (handlers.empty()) return;
    // Handlers get at least one layer pass even when there are no layers, and the move call comes
    // after all layer passes.
    const int layers = std::max(1, layerCount());
    for (int l = 0; l < layers; ++l)
        for (IAnimatorPassHandler* h : handlers) h->OnAnimatorIK(l);
    for (IAnimatorPassHandler* h : handlers) h->OnAnimatorMove();
}

void Animator::StartRecording(int frameCount) {
    m_RecorderMode = AnimatorRecorderMode::Record;
    m_RecordFrames = std::max(0, frameCount);
    m_RecorderStart = Time::time();
    // A negative stop time means no finished recording, so StartPlayback does nothing until
    // StopRecording has set it.
    m_RecorderStop = -1;
}

void Animator::StopRecording() {
    if (m_RecorderMode != AnimatorRecorderMode::Record) return;
    m_RecorderMode = AnimatorRecorderMode::Offline;
    m_RecorderStop = Time::time();
}

void Animator::StartPlayback() {
    if (m_RecorderStop >= 0) m_RecorderMode = AnimatorRecorderMode::Playback;
}

void Animator::StopPlayback() {
    if (m_RecorderMode == AnimatorRecorderMode::Playback) m_RecorderMode = AnimatorRecorderMode::Offline;
}

void Animator::Awake() {
    // Writes the starting pose without moving time or queuing events; those at the start of a
    // state wait for the first update.
    if (m_Controller) Pose();
}

void Animator::Update() {
    Update(m_UpdateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
