/*
 * Builds clips from JSON, keeps their curves and events in order, and picks the events a step of
 * play time passes. FromJson checks each part and adds it through the setters that code can also
 * call at run time; for most bad parts it refuses the whole clip with a message. SetCurve and
 * SetSpriteCurve stretch the length to the last key and raise the version, by which
 * AnimationBindings notices that its table is out of date. CollectEvents depends on the time order
 * that AddEvent and SetEvents keep.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/Texture.h"

namespace engine {

const std::string& AnimationClip::StaticClassName() {
    static const std::string n = "AnimationClip";
    return n;
}

// The first parameter that is set wins, in the order string, float, int: float 1.5 with int 7
// passes 1.5. A float of 0 counts as not set, so with no string and float 0 the int is passed,
// even if it's 0 too.
CallArg AnimationEvent::argument() const {
    if (!stringParameter.empty()) return stringParameter;
    if (floatParameter != 0) return floatParameter;
    return intParameter;
}

namespace {

using nlohmann::json;

// Names must match exactly, case included; on failure out keeps its value.
bool ParseWrapMode(const json& j, WrapMode& out) {
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if (s == "Default") out = WrapMode::Default;
    else if (s == "Once") out = WrapMode::Once;
    else if (s == "Loop") out = WrapMode::Loop;
    else if (s == "PingPong") out = WrapMode::PingPong;
    else if (s == "ClampForever") out = WrapMode::ClampForever;
    else return false;
    return true;
}

// [t, v] keys get the slopes of their segments, so the curve is linear between them.
bool ParseKeys(const json& keys, AnimationCurve& out, std::string& error) {
    // A curve without "keys" arrives here as null and is refused as well.
    if (!keys.is_array() || keys.empty()) {
        error = "a curve needs keys";
        return false;
    }
    std::vector<Keyframe> k;
    std::vector<bool> explicitTangents;
    for (auto& e : keys) {
        if (!e.is_array() || (e.size() != 2 && e.size() != 4)) {
            error = "a key is [time, value] or [time, value, inTangent, outTangent]";
            return false;
        }
        for (auto& n : e)
            if (!n.is_number()) {
                error = "key values are numbers";
                return false;
            }
        Keyframe f;
        f.time = e[0].get<float>();
        f.value = e[1].get<float>();
        // A number too large for a float can arrive as infinity, which would spoil the slopes and
        // the clip length.
        if (!std::isfinite(f.time) || !std::isfinite(f.value)) {
            error = "key times and values are finite";
            return false;
        }
        if (e.size() == 4) {
            f.inTangent = e[2].get<float>();
            f.outTangent = e[3].get<float>();
        }
        k.push_back(f);
        explicitTangents.push_back(e.size() == 4);
    }
    // Equal times are allowed and make a jump in the curve.
    for (size_t i = 1; i < k.size(); ++i)
        if (k[i].time < k[i - 1].time) {
            error = "keys are in time order";
            return false;
        }
    // Slopes need both neighbours, so this runs once all keys are read and known to be in order.
    // For the keys [0, 0], [1, 2], [3, 2] the middle one gets inTangent 2 and outTangent 0. Keys
    // that came with tangents keep them.
    for (size_t i = 0; i < k.size(); ++i) {
        if (explicitTangents[i]) continue;
        auto slope = [&](size_t a, size_t b) {
            const float dt = k[b].time - k[a].time;
            // Two keys at one time have no slope; 0 avoids the division by zero.
            return dt > 0 ? (k[b].value - k[a].value) / dt : 0.0f;
        };
        k[i].inTangent = i > 0 ? slope(i - 1, i) : 0;
        k[i].outTangent = i + 1 < k.size() ? slope(i, i + 1) : 0;
    }
    out.SetKeys(std::move(k));
    return true;
}

}  // namespace

// Returns null on failure and writes the reason to error if the caller gave one. The name passed
// in is used in messages, and for the clip when the JSON has no "name".
std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string name, std::string_view text,
                                                       const AssetResolver* resolver, std::string* error) {
    std::string err;
    auto fail = [&](std::string what) -> std::shared_ptr<AnimationClip> {
        if (error) *error = "clip " + name + ": " + what;
        return nullptr;
    };
    // With exceptions switched off, broken text gives a discarded value, which is no object and
    // fails the next check.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_object()) return fail("not a JSON object");
    // A field of the wrong JSON type ("loop": "yes" and the like) is a refused clip.
    try {
        auto clip = std::make_shared<AnimationClip>(j.value("name", name));
        // A frame rate that isn't a positive number is ignored and the default stays, unlike most
        // other bad fields, which refuse the clip.
        if (auto it = j.find("frameRate"); it != j.end() && it->is_number() && it->get<float>() > 0)
            clip->m_FrameRate = it->get<float>();
        if (auto it = j.find("wrapMode"); it != j.end() && !ParseWrapMode(*it, clip->m_WrapMode))
            return fail("unknown wrap mode");
        // Read after "wrapMode", so "loop": true wins over it.
        if (j.value("loop", false)) clip->m_WrapMode = WrapMode::Loop;
        if (auto it = j.find("curves"); it != j.end()) {
            if (!it->is_array()) return fail("\"curves\" is a list");
            for (auto& c : *it) {
                if (!c.is_object()) return fail("a curve is an object");
                CurveBinding b{c.value("path", std::string()), c.value("type", std::string()),
                               c.value("property", std::string())};
                if (b.type.empty() || b.property.empty()) return fail("a curve names its type and property");
                if (b.property == "m_Sprite") {
                    std::vector<std::pair<float, std::shared_ptr<Sprite>>> keys;
                    auto s = c.find("sprites");
                    if (s == c.end() || !s->is_array()) return fail("a sprite curve has \"sprites\"");
                    for (auto& e : *s) {
                        if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_string())
                            return fail("a sprite key is [time, \"sprite:name\"]");
                        std::string ref = e[1].get<std::string>();
                        std::shared_ptr<Sprite> sprite;
                        // An empty reference is a valid key that shows no sprite; one with a name
                        // must resolve, or the clip is refused.
                        if (!ref.empty()) {
                            auto colon = ref.find(':');
                            // The part before the colon is the asset kind: "sprite:star" asks for
                            // kind "sprite" and name "star", and plain "star" asks for the same.
                            std::string_view kind = colon == std::string::npos ? "sprite" : std::string_view(ref).substr(0, colon);
                            std::string_view n = colon == std::string::npos ? std::string_view(ref) : std::string_view(ref).substr(colon + 1);
                            if (resolver && *resolver) sprite = AssetCast<Sprite>((*resolver)(kind, n));
                            if (!sprite) return fail("sprite " + ref + " not found");
                        }
                        keys.emplace_back(e[0].get<float>(), std::move(sprite));
                    }
                    // The order matters twice: SetSpriteCurve takes the last key as the end, and
                    // sampling stops at the first key later than the time. Stable sorting keeps
                    // the file's order for equal times.
                    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
                    clip->SetSpriteCurve(std::move(b), std::move(keys));
                    continue;
                }
                AnimationCurve curve;
                if (!ParseKeys(c.value("keys", json()), curve, err)) return fail(err);
                clip->SetCurve(std::move(b), std::move(curve));
            }
        }
        if (auto it = j.find("events"); it != j.end()) {
            if (!it->is_array()) return fail("\"events\" is a list");
            for (auto& e : *it) {
                if (!e.is_object() || !e.contains("time") || !e["time"].is_number())
                    return fail("an event has a time");
                AnimationEvent ev;
                ev.time = e["time"].get<float>();
                ev.functionName = e.value("functionName", std::string());
                ev.stringParameter = e.value("stringParameter", std::string());
                if (auto n = e.find("intParameter"); n != e.end()) {
                    // Unsigned values are compared as unsigned first, since a huge one could turn
                    // negative when read as int64_t. 2147483647 passes, 2147483648 doesn't, and
                    // neither does 7.0, which is no JSON integer.
                    const bool fits = n->is_number_unsigned() ? n->get<uint64_t>() <= uint64_t(INT32_MAX)
                                      : n->is_number_integer()
                                          ? n->get<int64_t>() >= INT32_MIN && n->get<int64_t>() <= INT32_MAX
                                          : false;
                    if (!fits) return fail("an event's intParameter is a 32-bit integer");
                    ev.intParameter = static_cast<int32_t>(n->get<int64_t>());
                }
                ev.floatParameter = e.value("floatParameter", 0.0f);
                if (ev.functionName.empty() || !std::isfinite(ev.time)) return fail("an event names its function");
                clip->AddEvent(std::move(ev));
            }
        }
        // Comes after the curves, so an explicit length replaces the one grown from the keys and
        // may be shorter. The negated comparison refuses NaN too.
        if (auto it = j.find("length"); it != j.end()) {
            if (!it->is_number() || !(it->get<float>() >= 0)) return fail("\"length\" is a number of seconds");
            clip->m_Length = it->get<float>();
        }
        return clip;
    } catch (const json::exception& e) {
        return fail(std::string("a field has the wrong type: ") + e.what());
    }
}

void AnimationClip::SetCurve(CurveBinding binding, AnimationCurve curve) {
    // The length only grows here: replacing a curve with a shorter one leaves it as it was.
    if (!curve.keys().empty()) m_Length = std::max(m_Length, curve.keys().back().time);
    // Makes AnimationBindings::IsStale true for a table that holds this clip, so that it's rebuilt
    // at the next Bind.
    ++m_Version;
    for (auto& c : m_Curves)
        if (c.binding == binding) {
            c.curve = std::move(curve);
            c.sprites.clear();
            return;
        }
    m_Curves.push_back(ClipCurve{std::move(binding), std::move(curve), {}});
}

void AnimationClip::SetSpriteCurve(CurveBinding binding, std::vector<std::pair<float, std::shared_ptr<Sprite>>> keys) {
    // Takes the last key as the latest, so the keys must come in time order.
    if (!keys.empty()) m_Length = std::max(m_Length, keys.back().first);
    ++m_Version;
    for (auto& c : m_Curves)
        if (c.binding == binding) {
            c.sprites = std::move(keys);
            return;
        }
    m_Curves.push_back(ClipCurve{std::move(binding), AnimationCurve(std::vector<Keyframe>{}), std::move(keys)});
}

void AnimationClip::AddEvent(AnimationEvent e) {
    // upper_bound places the event behind those of the same time, so they fire in the order they
    // were added. Neither length nor version changes, as the bindings hold no events.
    auto at = std::upper_bound(m_Events.begin(), m_Events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    m_Events.insert(at, std::move(e));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    m_Events = std::move(events);
}

namespace detail {

// Takes unwrapped play times and appends the events in (from, to]. Leaving out from means that
// steps which follow one another don't fire an event twice; includeFrom adds it for the first step
// after a start or a jump.
void CollectEvents(const AnimationClip& clip, bool looping, bool pingPong, double from, double to, bool includeFrom,
                   std::vector<AnimationEvent>& out, int maxPasses) {
    const auto& events = clip.events();
    if (events.empty() || to < from) return;
    const double len = clip.length();
    auto passed = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
    if ((!looping && !pingPong) || len <= 0) {
        // Play time stops at the end: events past it never come.
        const double lo = std::min(from, len), hi = std::min(to, len);
        // With length 1, a step from 0.9 to 1.3 covers 0.9 to 1, while 1.3 to 1.6 shrinks to
        // nothing and returns here. A fresh start that hasn't moved still gets the events at its
        // start time.
        if (hi == lo && !(includeFrom && from <= len)) return;
        for (auto& e : events) {
            const double t = e.time;
            if ((t > lo || (includeFrom && t == lo)) && t <= hi) out.push_back(e);
        }
        return;
    }
    // Numbers the passes the step touches. With length 1, a step from 0.75 to 2.25 covers passes 0
    // to 2; an event at 0.5 falls on 0.5, 1.5 and 2.5, of which 1.5 alone is in range.
    const double first = std::floor(from / len);
    const double last = std::floor(to / len);
    int passes = 0;
    // maxPasses bounds the work when a step is many times longer than the clip; events of later
    // passes are dropped.
    for (double k = first; k <= last && passes < maxPasses; k += 1, ++passes) {
        // Odd passes of a ping-pong run from the end to the start.
        const bool backward = pingPong && std::fmod(k, 2.0) != 0;
        const double base = k * len;
        if (!backward) {
            for (auto& e : events)
                if (passed(base + e.time)) out.push_back(e);
        } else {
            // Walked in reverse to keep play order. With length 2, an event at 0.5 is met in pass
            // 1 at 2 + (2 - 0.5) = 3.5.
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (passed(base + (len - it->time))) out.push_back(*it);
        }
    }
}

}  // namespace detail

}  // namespace engine
