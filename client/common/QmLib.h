#pragma once
// Generic utilities in their own namespace, apart from the client's Util:
// components on scene objects, conversions, random numbers, clock readings,
// MD5 digests, files and the network state.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/template/PersistentEvent.h"
#include "engine/ui/EventTrigger.h"

namespace engine {
class TypeInfo;
}

namespace QmLib {

class Util {
public:
    // --- scene objects and components (nothing for an absent object) ---

    // Destroys every T the object carries, then adds a new one: the object ends
    // with exactly one fresh T.
    template <class T>
    static T* AddComponent(engine::GameObject* go) {
        if (!engine::IsValid(go)) return nullptr;
        std::vector<T*> old;
        go->GetComponents<T>(old);
        for (T* c : old) engine::Destroy(c);  // leaves the object at once
        return go->AddComponent<T>();
    }
    template <class T>
    static T* AddComponent(engine::Transform* t) {
        return engine::IsValid(t) ? AddComponent<T>(t->gameObject()) : nullptr;
    }
    // The T of the child at the path, or nothing.
    template <class T>
    static T* GetComponent(const engine::Component* c, std::string_view path) {
        return engine::IsValid(c) ? GetComponent<T>(c->gameObject(), path) : nullptr;
    }
    template <class T>
    static T* GetComponent(engine::GameObject* go, std::string_view path) {
        engine::GameObject* child = GetChild(go, path);
        return child ? child->GetComponent<T>() : nullptr;
    }
    // The child at the path, or nothing.
    static engine::GameObject* GetChild(engine::GameObject* go, std::string_view path);
    static engine::GameObject* GetChild(engine::Transform* t, std::string_view path);
    // The object at the path below the object's parent (a sibling), or nothing;
    // nothing for a root object.
    static engine::GameObject* GetPeer(engine::GameObject* go, std::string_view path);
    static engine::GameObject* GetPeer(engine::Transform* t, std::string_view path);
    // Destroys every child, from the last to the first.
    static void ClearChild(engine::Transform* t);
    // Appends an entry of that kind to the object's event trigger (added when
    // missing) and gives its callback list.
    static engine::PersistentEvent<engine::BaseEventData*>* AddTriggerEvent(engine::GameObject* go,
                                                                            engine::EventTriggerType type);

    // --- conversions and numbers ---

    // Any value: nothing, a boolean, a whole number, a number or a text.
    using Value = std::variant<std::monostate, bool, int64_t, double, std::string>;
    // The general conversion: nothing is 0, booleans 1 or 0, numbers rounded to
    // the nearest whole number (halves to even), texts parsed as whole numbers.
    // A text that is no number, or a value out of range, logs an error and gives 0.
    static int32_t ToInt(const Value& value);
    static int64_t ToLong(const Value& value);
    // The value as a float with 2 decimals (halves to even); texts parsed as numbers.
    static float ToFloat(const Value& value);
    // [min, max) for integers, [min, max] for floats (the engine's random source).
    static int32_t GetRandom(int32_t min, int32_t max);
    static float GetRandomf(float min, float max);
    // The registered description of the class of that name, or nothing.
    static const engine::TypeInfo* GetType(std::string_view className);

    // --- clock (the device clock) ---

    static int64_t GetTimeTotalMilliseconds();
    static double GetTimeTotalSeconds();
    static uint32_t UnixTimeStamp();

    // --- digests and files ---

    // 32 lower-case hexadecimal digits of the MD5 of the text's bytes.
    static std::string GetMD5(std::string_view text);
    // The same of a file's bytes. A file that cannot be read logs
    // "md5file() fail, error:" and the cause, and gives an empty text.
    static std::string GetMD5File(const std::string& path);
    // The whole file as text; empty (logged) when it cannot be read.
    static std::string GetFileText(const std::string& path);
    // Objects and assets here go when their last owner lets go of them, so there
    // is nothing left over to collect; kept for the callers that ask.
    static void ClearMemory();

    // --- network state (the engine's reachability) ---

    static bool IsNetAvailable();
    static bool IsWifi();
};

}  // namespace QmLib
