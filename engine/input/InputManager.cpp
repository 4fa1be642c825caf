/*
 * Turns key state into named axes and buttons for scripts. One AxisSystem serves a runtime: a
 * frame hook moves its smoothed values once per frame, and the Input calls at the end of the file
 * reach it through Axes(), which moves the values first if a script asks before the hook has run.
 * Key names are resolved to key codes when axes are set, so the per-frame work compares no
 * strings. Axis sets come from DefaultAxes or from a JSON asset that InputSettings::FromJson
 * accepts whole or not at all. Pause requests are queued here too and reported from the same hook,
 * after the values have moved.
 */
#include "engine/input/InputManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "engine/assets/AssetFactory.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Changes only ASCII letters, whatever the locale; other bytes, such as those of UTF-8 text, pass
// through as they are.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Built on the first call and kept. The names are stored in lower case, so a lookup has to lower
// its text first, as KeyFromName does.
const std::map<std::string, KeyCode, std::less<>>& KeyNames() {
    static const std::map<std::string, KeyCode, std::less<>> names = [] {
        std::map<std::string, KeyCode, std::less<>> m = {
            {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},
            {"return", KeyCode::Return},       {"escape", KeyCode::Escape},
            {"space", KeyCode::Space},         {"delete", KeyCode::Delete},
            {"enter", KeyCode::KeypadEnter},   {"up", KeyCode::UpArrow},
            {"down", KeyCode::DownArrow},      {"right", KeyCode::RightArrow},
            {"left", KeyCode::LeftArrow},      {"insert", KeyCode::Insert},
            {"home", KeyCode::Home},           {"end", KeyCode::End},
            {"page up", KeyCode::PageUp},      {"page down", KeyCode::PageDown},
            {"right shift", KeyCode::RightShift}, {"left shift", KeyCode::LeftShift},
            {"right ctrl", KeyCode::RightControl}, {"left ctrl", KeyCode::LeftControl},
            {"right alt", KeyCode::RightAlt},  {"left alt", KeyCode::LeftAlt},
            {"mouse 0", KeyCode::Mouse0},      {"mouse 1", KeyCode::Mouse1},
            {"mouse 2", KeyCode::Mouse2},
        };
        // The three loops count up from A, Alpha0 and F1, so they need those KeyCode values to be
        // consecutive: "c" becomes A + 2 and "7" becomes Alpha0 + 7.
        for (int i = 0; i < 26; ++i)
            m[std::string(1, static_cast<char>('a' + i))] = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
        for (int i = 0; i < 10; ++i)
            m[std::string(1, static_cast<char>('0' + i))] = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i);
        // Function keys are named from 1 but counted from 0: i = 11 gives "f12", which is F1 + 11.
        for (int i = 0; i < 12; ++i)
            m["f" + std::to_string(i + 1)] = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i);
        return m;
    }();
    return names;
}

// The axes of one runtime and their values, moved once per frame after input dispatch.
class AxisSystem {
public:
    explicit AxisSystem(Runtime& rt) : m_Runtime(&rt) {
        // The hook keeps the values moving in frames where no script reads an axis; without it a
        // value would miss the time of those frames.
        m_Hook = rt.AddFrameHook(FramePhase::Async, [this] {
            Update();
            ApplyPauses();
        });
        Set(InputManager::DefaultAxes());
    }
    bool Alive() const { return m_Hook.Connected(); }

    // Replaces all axes and starts their values at 0. m_Axes, m_Keys and m_Values share one index,
    // so they are refilled together. m_Frame stays as it was: when the frame's update has already
    // run, the new axes first move in the next frame.
    void Set(std::vector<InputAxis> axes) {
        m_Axes = std::move(axes);
        m_Keys.clear();
        // An empty or unknown name becomes KeyCode::None, which Raw and Button pass over.
        for (const InputAxis& a : m_Axes)
            m_Keys.push_back({InputManager::KeyFromName(a.negativeButton), InputManager::KeyFromName(a.positiveButton),
                              InputManager::KeyFromName(a.altNegativeButton),
                              InputManager::KeyFromName(a.altPositiveButton)});
        m_Values.assign(m_Axes.size(), 0.0f);
        m_AtRest = true;
        // Only a falling value (a gravity of at least 0) stays at 0 with no key held.
        m_Settles = std::all_of(m_Axes.begin(), m_Axes.end(), [](const InputAxis& a) { return a.gravity >= 0; });
        // Mouse buttons are looked up in the pointers and not in the held keys, so AnyHeld has to
        // look there once an axis uses one; otherwise the early return in Update would miss a
        // click.
        m_ReadsPointers = std::any_of(m_Keys.begin(), m_Keys.end(), [](const Keys& k) {
            return IsMouse(k.neg) || IsMouse(k.pos) || IsMouse(k.altNeg) || IsMouse(k.altPos);
        });
    }
    const std::vector<InputAxis>& axes() const { return m_Axes; }

    // The frame's values, once per frame whoever asks first.
    void Update() {
        const uint64_t frame = m_Runtime->clock().frameCount;
        // A second call in the same frame must not move the values again, or an axis would speed
        // up with the number of scripts that read it.
        if (frame == m_Frame) return;
        m_Frame = frame;
        const float dt = static_cast<float>(m_Runtime->clock().unscaledDeltaTime);
        // Every value at 0 and no key held: nothing moves, so no key is read.
        if (m_AtRest && m_Settles && dt >= 0 && !AnyHeld()) return;
        bool rest = true;
        for (size_t i = 0; i < m_Axes.size(); ++i) {
            const InputAxis& a = m_Axes[i];
            const float target = Raw(i);
            float& v = m_Values[i];
            // With sensitivity 3 and a frame of 0.02 s, a held key moves the value from 0 to 0.06,
            // and it takes a third of a second to reach 1. With snap, a value of -0.5 and a target
            // of 1 have a negative product, so the value drops to 0 first and ends this frame at
            // 0.06 instead of -0.44.
            if (target != 0) {
                if (a.snap && v * target < 0) v = 0;
                v = Mathf::MoveTowards(v, target, a.sensitivity * dt);
            } else {
                v = Mathf::MoveTowards(v, 0, a.gravity * dt);
            }
            rest = rest && v == 0;
        }
        m_AtRest = rest;
    }

    bool Has(std::string_view name) const {
        return std::any_of(m_Axes.begin(), m_Axes.end(), [&](const InputAxis& a) { return a.name == name; });
    }

    // Smoothed reads apply the dead zone; raw reads skip it and give -1, 0 or 1 straight from the
    // keys. Inversion applies to both. Among axes of one name the largest magnitude wins with its
    // sign kept: -0.4 beats 0.3, and on a tie the earlier axis stays.
    float Axis(std::string_view name, bool raw) {
        Update();
        // After a reset the axis reads 0 for the rest of that frame, raw reads included, even
        // while a key is down.
        if (Reset()) return 0;
        float best = 0;
        for (size_t i = 0; i < m_Axes.size(); ++i) {
            if (m_Axes[i].name != name) continue;
            float v = raw ? Raw(i) : m_Values[i];
            if (!raw && std::fabs(v) < m_Axes[i].dead) v = 0;
            if (m_Axes[i].invert) v = -v;
            if (std::fabs(v) > std::fabs(best)) best = v;
        }
        return best;
    }

    enum class Edge { Held, Down, Up };
    // Looks at the positive keys only, and reads the key state directly, so sensitivity and the
    // dead zone play no part. The keys are tested one by one: letting go of one while the other
    // stays down makes both Up and Held true in that frame.
    bool Button(std::string_view name, Edge edge) {
        if (Reset()) return false;
        for (size_t i = 0; i < m_Axes.size(); ++i) {
            if (m_Axes[i].name != name) continue;
            for (KeyCode k : {m_Keys[i].pos, m_Keys[i].altPos}) {
                if (k == KeyCode::None) continue;
                const bool on = edge == Edge::Held ? Input::GetKey(k) : edge == Edge::Down ? Input::GetKeyDown(k)
                                                                                             : Input::GetKeyUp(k);
                if (on) return true;
            }
        }
        return false;
    }

    // Setting the values to 0 is not enough, since raw reads take the keys directly; the stored
    // frame number is what silences those and the buttons. Keys still held count again from the
    // next frame.
    void ResetAxes() {
        std::fill(m_Values.begin(), m_Values.end(), 0.0f);
        m_AtRest = true;
        m_ResetFrame = m_Runtime->clock().frameCount;
    }

    // Logs once per name and kind, not every frame a script asks.
    void WarnOnce(const std::string& message) {
        // insert reports true only for a text not yet in the set, which keeps its entries as long
        // as this object lives.
        if (m_Warned.insert(message).second) Debug::LogError(message);
    }

    Vector3 acceleration;
    // Requests in the order they came, true for pause and false for resume.
    std::vector<bool> pauses;

private:
    struct Keys {
        KeyCode neg, pos, altNeg, altPos;
    };
    // A range test, so Mouse0 to Mouse2 must stay consecutive in KeyCode.
    static bool IsMouse(KeyCode k) { return k >= KeyCode::Mouse0 && k <= KeyCode::Mouse2; }
    bool Reset() const { return m_ResetFrame == m_Runtime->clock().frameCount; }
    // Whether any key or, where an axis reads them, any pointer is held.
    bool AnyHeld() const {
        const UISystem::InputState& in = UISystem::Get().input();
        if (!in.held.empty()) return true;
        if (m_ReadsPointers)
            for (const UISystem::PointerState& p : in.pointers)
                if (p.pressed) return true;
        return false;
    }
    // Opposite keys cancel out: "left" with "d" gives 1 - 1 = 0. The main and the alternate key of
    // one side held together still count as 1.
    float Raw(size_t i) const {
        auto held = [](KeyCode k) { return k != KeyCode::None && Input::GetKey(k); };
        const Keys& k = m_Keys[i];
        return (held(k.pos) || held(k.altPos) ? 1.0f : 0.0f) - (held(k.neg) || held(k.altNeg) ? 1.0f : 0.0f);
    }
    void ApplyPauses() {
        if (pauses.empty()) return;
        // The list is taken out before anything is reported, so a request queued during a report
        // lands in the fresh list and waits for the next run of the hook instead of changing the
        // list being walked.
        std::vector<bool> now;
        now.swap(pauses);
        for (bool paused : now) {
            if (paused) {
                // Focus goes before the pause and comes back after it, so the two branches mirror
                // each other.
                m_Runtime->ReportFocus(false);
                m_Runtime->ReportPause(true);
            } else {
                m_Runtime->ReportPause(false);
                m_Runtime->ReportFocus(true);
            }
        }
    }

    Runtime* m_Runtime;
    Connection m_Hook;
    std::vector<InputAxis> m_Axes;
    std::vector<Keys> m_Keys;
    std::vector<float> m_Values;
    bool m_AtRest = true;           // every value is 0
    bool m_Settles = true;          // every axis falls back towards 0
    bool m_ReadsPointers = false;   // an axis has a mouse button for a key
    // No frame has this number yet, so the first Update runs even in frame 0, and Reset is false
    // until ResetAxes is called.
    uint64_t m_Frame = std::numeric_limits<uint64_t>::max();
    uint64_t m_ResetFrame = std::numeric_limits<uint64_t>::max();
    std::set<std::string> m_Warned;
};

AxisSystem& Axes() { return RuntimeSystem<AxisSystem>::Get(); }

// A missing axis and one at rest both read 0; the logged error is what tells them apart.
bool KnownAxis(std::string_view name, const char* kind) {
    AxisSystem& s = Axes();
    if (s.Has(name)) return true;
    s.WarnOnce(std::string("Input ") + kind + " " + std::string(name) + " is not set up");
    return false;
}

KeyCode NamedKey(std::string_view name) {
    const KeyCode k = InputManager::KeyFromName(name);
    if (k == KeyCode::None) Axes().WarnOnce("Input Key named: " + std::string(name) + " is unknown");
    return k;
}

}  // namespace

// --- settings --------------------------------------------------------------------

const std::string& InputSettings::StaticClassName() {
    static const std::string n = "InputSettings";
    return n;
}

// The first bad entry refuses the whole text, so no half-read settings get out. A field that is
// left out keeps the default of InputAxis; a field of the wrong type is an error. Unknown fields
// are ignored.
std::shared_ptr<InputSettings> InputSettings::FromJson(std::string name, std::string_view json) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<InputSettings> {
        Debug::LogError("InputSettings '" + name + "': " + why);
        return nullptr;
    };
    // The last false turns exceptions off: malformed text gives a discarded value, which the next
    // test catches.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("axes") || !doc["axes"].is_array())
        return fail("not a settings object with an \"axes\" list");
    auto out = std::make_shared<InputSettings>(name);
    for (const auto& e : doc["axes"]) {
        if (!e.is_object()) return fail("an axis is not an object");
        InputAxis a;
        // The three readers return true for an absent key and leave the field alone; false means
        // the value is there but unusable.
        auto text = [&](const char* key, std::string& field) -> bool {
            if (!e.contains(key)) return true;
            if (!e[key].is_string()) return false;
            field = e[key].get<std::string>();
            return true;
        };
        auto number = [&](const char* key, float& field) -> bool {
            if (!e.contains(key)) return true;
            if (!e[key].is_number()) return false;
            field = e[key].get<float>();
            // Refuses numbers too large for a float as well as negative ones. A negative gravity
            // would drive a value away from 0, and Update could then no longer skip idle frames.
            return std::isfinite(field) && field >= 0;
        };
        auto flag = [&](const char* key, bool& field) -> bool {
            if (!e.contains(key)) return true;
            if (!e[key].is_boolean()) return false;
            field = e[key].get<bool>();
            return true;
        };
        // An absent name passes the reader, so the empty test is what refuses it. The name is read
        // first because the later errors quote it.
        if (!text("name", a.name) || a.name.empty()) return fail("an axis has no name");
        for (auto [key, field] : {std::pair{"negativeButton", &a.negativeButton}, {"positiveButton", &a.positiveButton},
                                  {"altNegativeButton", &a.altNegativeButton},
                                  {"altPositiveButton", &a.altPositiveButton}}) {
            if (!text(key, *field)) return fail("axis " + a.name + ": " + key + " is not a text");
            // An empty button means no key on that side and is fine; a misspelt one is refused
            // here rather than staying dead in play.
            if (!field->empty() && InputManager::KeyFromName(*field) == KeyCode::None)
                return fail("axis " + a.name + ": no key is named \"" + *field + "\"");
        }
        if (!number("gravity", a.gravity) || !number("dead", a.dead) || !number("sensitivity", a.sensitivity))
            return fail("axis " + a.name + ": gravity, dead and sensitivity are numbers of at least 0");
        if (!flag("snap", a.snap) || !flag("invert", a.invert))
            return fail("axis " + a.name + ": snap and invert are true or false");
        out->axes.push_back(std::move(a));
    }
    return out;
}

// The dead zone and inversion are not set, so they keep the defaults of InputAxis. A speed of 1000
// per second covers the way from 0 to 1 in a millisecond, which makes Fire1, Submit and Cancel act
// as switches.
std::vector<InputAxis> InputManager::DefaultAxes() {
    auto keys = [](const char* name, const char* neg, const char* pos, const char* altNeg, const char* altPos,
                   float gravity, float sensitivity, bool snap) {
        InputAxis a;
        a.name = name;
        a.negativeButton = neg;
        a.positiveButton = pos;
        a.altNegativeButton = altNeg;
        a.altPositiveButton = altPos;
        a.gravity = gravity;
        a.sensitivity = sensitivity;
        a.snap = snap;
        return a;
    };
    return {keys("Horizontal", "left", "right", "a", "d", 3, 3, true),
            keys("Vertical", "down", "up", "s", "w", 3, 3, true),
            keys("Fire1", "", "left ctrl", "", "mouse 0", 1000, 1000, false),
            keys("Submit", "", "return", "", "enter", 1000, 1000, false),
            keys("Cancel", "", "escape", "", "", 1000, 1000, false)};
}

// Refers to the system's own list, whose elements SetAxes replaces; copy it to keep it longer.
const std::vector<InputAxis>& InputManager::axes() { return Axes().axes(); }
void InputManager::SetAxes(std::vector<InputAxis> axes) { Axes().Set(std::move(axes)); }

// Case does not matter but spacing does: "Left Ctrl" is found, "leftctrl" is not.
KeyCode InputManager::KeyFromName(std::string_view name) {
    const auto& names = KeyNames();
    auto it = names.find(Lower(name));
    return it == names.end() ? KeyCode::None : it->second;
}

// Walks the table by value, so it costs more than KeyFromName. The name comes back in lower case
// and can be given to KeyFromName again.
std::string InputManager::NameOfKey(KeyCode key) {
    for (const auto& [name, k] : KeyNames())
        if (k == key) return name;
    return {};
}

void RegisterInputTypes() {
    if (AssetFactory::Has(InputSettings::StaticClassName())) return;
    // The parser gets a view of the asset's bytes, which need no closing zero. Text that FromJson
    // refuses comes out as a null asset.
    AssetFactory::Register(InputSettings::StaticClassName(), [](const AssetSource& s) -> AssetPtr {
        return InputSettings::FromJson(std::string(s.name),
                                       std::string_view(reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size()));
    });
}

// --- the Input calls that read axes, names, the device -----------------------------------

float Input::GetAxis(std::string_view axisName) {
    return KnownAxis(axisName, "Axis") ? Axes().Axis(axisName, false) : 0.0f;
}
float Input::GetAxisRaw(std::string_view axisName) {
    return KnownAxis(axisName, "Axis") ? Axes().Axis(axisName, true) : 0.0f;
}
bool Input::GetButton(std::string_view name) {
    return KnownAxis(name, "Button") && Axes().Button(name, AxisSystem::Edge::Held);
}
bool Input::GetButtonDown(std::string_view name) {
    return KnownAxis(name, "Button") && Axes().Button(name, AxisSystem::Edge::Down);
}
bool Input::GetButtonUp(std::string_view name) {
    return KnownAxis(name, "Button") && Axes().Button(name, AxisSystem::Edge::Up);
}
// The overloads that take a name resolve it and hand over to those that take a KeyCode. An unknown
// name reads as not pressed.
bool Input::GetKey(std::string_view keyName) {
    const KeyCode k = NamedKey(keyName);
    return k != KeyCode::None && GetKey(k);
}
bool Input::GetKeyDown(std::string_view keyName) {
    const KeyCode k = NamedKey(keyName);
    return k != KeyCode::None && GetKeyDown(k);
}
bool Input::GetKeyUp(std::string_view keyName) {
    const KeyCode k = NamedKey(keyName);
    return k != KeyCode::None && GetKeyUp(k);
}
void Input::ResetInputAxes() { Axes().ResetAxes(); }
Vector3 Input::acceleration() { return Axes().acceleration; }
void Input::SetAcceleration(Vector3 a) { Axes().acceleration = a; }
// Nothing is reported at the time of the call; ApplyPauses does that when the frame hook next
// runs.
void Input::QueueApplicationPause(bool paused) { Axes().pauses.push_back(paused); }

}  // namespace engine
