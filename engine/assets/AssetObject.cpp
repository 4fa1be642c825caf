/*
 * Keeps a registry of asset classes and their fields, and uses it to create, clone and destroy
 * asset objects and to read field values from JSON. Classes are found by name or by C++ type, and
 * each links to its base, so bases must be registered before the classes derived from them. A
 * generation counter, raised by each new class or field, tells the cached field lists when to
 * rebuild. Cloning walks those lists, creating all the objects first, then copying their fields,
 * and waking them last.
 */
#include "engine/assets/AssetObject.h"

#include <deque>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace engine {

namespace {
struct Registry {
    std::deque<AssetClass> classes;  // stable addresses
    std::map<std::string, AssetClass*, std::less<>> byName;
    std::map<std::type_index, AssetClass*> byType;
    uint64_t generation = 1;
};
Registry& Reg() {
    static Registry r;
    return r;
}
const std::string& UnregisteredName() {
    static const std::string n = "AssetObject";
    return n;
}
}  // namespace

// --- registry ----------------------------------------------------------------

AssetClass& AssetClasses::Add(std::string name, std::type_index type, std::function<AssetObjectPtr()> make) {
    // Registering a name again returns the existing class and ignores the new type and factory. If
    // the type differs, that is logged, and the new type does not become findable through Of.
    auto& r = Reg();
    if (auto it = r.byName.find(name); it != r.byName.end()) {
        if (it->second->type() != type)
            Debug::LogAssertion(Format("AssetClasses: class name {0} is registered twice", name));
        return *it->second;
    }
    r.classes.emplace_back(name, type, std::move(make));
    AssetClass* c = &r.classes.back();
    r.byName.emplace(std::move(name), c);
    // emplace keeps an existing entry, so a type registered under two names is still found as the
    // first one.
    r.byType.emplace(type, c);
    ++r.generation;
    return *c;
}

const AssetClass* AssetClasses::Find(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

// Matches the exact type only: an unregistered subclass of a registered class gives null.
const AssetClass* AssetClasses::Of(std::type_index type) {
    auto& r = Reg();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

uint64_t AssetClasses::Generation() { return Reg().generation; }

void asset_detail::LogBaseMissing(const std::string& className) {
    Debug::LogAssertion(Format("AssetClasses: the base of {0} is not registered (register bases first)", className));
}

// --- classes -----------------------------------------------------------------

bool AssetClass::IsA(const AssetClass* other) const {
    if (!other) return false;
    // The walk starts at the class itself, so a class counts as its own kind.
    for (const AssetClass* c = this; c; c = c->m_Base)
        if (c == other) return true;
    return false;
}

AssetObjectPtr AssetClass::NewInstance() const {
    // A class without a factory cannot be instantiated. When there is one, it must return an
    // object, because the result is used unchecked.
    if (!m_Make) return nullptr;
    AssetObjectPtr obj = m_Make();
    // Set before Awake can run, so the object knows its class without a lookup by type.
    // NewInstance leaves waking to the caller: Create does it at once, Instantiate only after the
    // fields are copied.
    obj->m_Class = this;
    return obj;
}

AssetObjectPtr AssetClass::Create() const {
    AssetObjectPtr obj = NewInstance();
    if (obj) obj->EngineAwake();
    return obj;
}

void AssetClass::AddField(AssetField f) {
    // Only this class's own fields are compared. Reusing the name of a base field is allowed and
    // hides that field.
    for (auto& e : m_Fields)
        if (e.name == f.name) {
            Debug::LogAssertion(Format("AssetClasses: field {0}.{1} is registered twice", m_Name, f.name));
            return;
        }
    m_Fields.push_back(std::move(f));
    // Cached lists hold pointers to fields, and derived classes list this class's fields too, so
    // one shared counter makes all of them stale.
    ++Reg().generation;
}

const AssetField* AssetClass::FindField(std::string_view name) const {
    // Searches from the derived class towards the base, so the most derived field of a name is
    // found.
    for (const AssetClass* c = this; c; c = c->m_Base)
        for (auto& f : c->m_Fields)
            if (f.name == name) return &f;
    return nullptr;
}

// Lists base fields first. With a and b in the base and b and c in the derived class, the result
// is the base's a, then the derived b and c. The returned reference is to the cache, whose
// contents change on the next call after a registration.
const std::vector<const AssetField*>& AssetClass::AllFields() const {
    const uint64_t gen = AssetClasses::Generation();
    if (m_AllGeneration == gen) return m_All;
    std::vector<const AssetClass*> chain;
    for (const AssetClass* c = this; c; c = c->m_Base) chain.push_back(c);
    m_All.clear();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->m_Fields)
            if (FindField(f.name) == &f) m_All.push_back(&f);  // a derived field of the same name wins
    m_AllGeneration = gen;
    return m_All;
}

// Looked up at each call, so the referenced class may be registered after the field; until then
// this gives null.
const AssetClass* AssetField::ObjectClass() const { return AssetClasses::Of(objectType); }

// --- objects -----------------------------------------------------------------

AssetObject::~AssetObject() = default;

const AssetClass* AssetObject::assetClass() const {
    // A failed lookup is not kept, so an object made before its class was registered finds it
    // later. Inside a constructor typeid gives the class under construction, so a call from there
    // could store a base class.
    if (!m_Class) m_Class = AssetClasses::Of(typeid(*this));
    return m_Class;
}

const std::string& AssetObject::ClassName() const {
    const AssetClass* c = assetClass();
    return c ? c->name() : UnregisteredName();
}

void AssetObject::EngineAwake() {
    if (m_Awoken) return;
    // Set before the call, so Awake runs once even if it leads back here.
    m_Awoken = true;
    Awake();
}

void AssetObject::DestroyImmediate(AssetObject* object) {
    // A destroyed object is skipped, so OnDestroy is not run again by a second call. The memory is
    // not freed here.
    if (!object || !object->IsAlive()) return;
    object->DestroyAsset();  // dead first: what OnDestroy reaches sees it gone
    object->OnDestroy();
}

AssetObjectPtr AssetObject::Instantiate(const AssetObject* original, bool deep) {
    if (!original || !original->IsAlive()) {
        Debug::LogError("Instantiate: the asset object to clone is null or destroyed");
        return nullptr;
    }
    const AssetClass* cls = original->assetClass();
    if (!cls || cls->IsAbstract()) {
        Debug::LogError(Format("Instantiate: {0} is not a registered asset class", original->ClassName()));
        return nullptr;
    }
    // The map leads from each original to its clone; order keeps the same pairs in the sequence
    // they were found, for the passes below.
    AssetCloneMap map;
    std::vector<std::pair<const AssetObject*, AssetObjectPtr>> order;
    // Every object of the clone, pre-order: the original, then (deep) its live
    // owned sub-objects, each once.
    std::function<void(const AssetObject&)> collect = [&](const AssetObject& o) {
        AssetObjectPtr c = o.assetClass()->NewInstance();
        // Recorded before the sub-objects are visited: if A owns B and B owns A, the walk finds A
        // in the map and stops.
        map.Add(&o, c);
        order.emplace_back(&o, c);
        if (!deep) return;
        for (const AssetField* f : o.assetClass()->AllFields()) {
            if (!f->forEach) continue;
            f->forEach(o, [&](const AssetObjectPtr& sub) {
                // Dead sub-objects get no clone, and one reached by two fields is cloned once.
                // forEach must not pass null pointers, as sub is used unchecked.
                if (!sub->IsAlive() || map.Find(sub.get())) return;
                const AssetClass* sc = sub->assetClass();
                if (!sc || sc->IsAbstract()) {
                    Debug::LogWarning(Format("Instantiate: sub-object {0} of {1} is not registered; the clone shares it",
                                             sub->name(), o.name()));
                    return;
                }
                collect(*sub);
            });
        }
    };
    collect(*original);
    // Copying waits until the map is complete, so a field can refer to an object that was found
    // later in the walk. A shallow clone passes no map.
    for (auto& [from, to] : order) {
        for (const AssetField* f : from->assetClass()->AllFields()) f->copy(*from, *to, deep ? &map : nullptr);
        to->hideFlags = from->hideFlags;
        // Only the top object is renamed: "Card" becomes "Card(Clone)", while its sub-objects keep
        // their names.
        to->SetName(from == original ? from->name() + "(Clone)" : from->name());
    }
    // Awake runs when every clone has its fields, so it can use the other clones as well as its
    // own data.
    for (auto& entry : order) entry.second->EngineAwake();
    return order.front().second;
}

// --- JSON values -------------------------------------------------------------

namespace asset_detail {

namespace {
// Reads an array of min to max numbers. Elements not given keep what the caller put in out, which
// must have room for max. A failure can leave out partly written, so callers pass a local array
// and assign their result only on success.
bool Floats(const nlohmann::json& j, float* out, size_t min, size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace

bool ReadJson(const nlohmann::json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

// Numbers are not rounded or clamped to fit: 3.0 parses as a float and is refused, and so is
// 2147483648, one above the largest int32.
bool ReadJson(const nlohmann::json& j, int32_t& out) {
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(INT32_MAX)) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    return false;
}

bool ReadJson(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}

bool ReadJson(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

bool ReadJson(const nlohmann::json& j, Color& out) {
    // Alpha may be left out: [1, 0, 0] gives an opaque red.
    float v[4] = {1, 1, 1, 1};
    if (!Floats(j, v, 3, 4)) return false;
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}

bool ReadJson(const nlohmann::json& j, Vector2& out) {
    float v[2] = {};
    if (!Floats(j, v, 2, 2)) return false;
    out = Vector2(v[0], v[1]);
    return true;
}

bool ReadJson(const nlohmann::json& j, Vector3& out) {
    float v[3] = {};
    // Two numbers are enough: [3, 4] gives (3, 4, 0).
    if (!Floats(j, v, 2, 3)) return false;
    out = Vector3(v[0], v[1], v[2]);
    return true;
}

bool ReadJson(const nlohmann::json& j, Rect& out) {
    float v[4] = {};
    if (!Floats(j, v, 4, 4)) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool ReadJson(const nlohmann::json& j, AnimationCurve& out) {
    if (!j.is_array()) return false;
    // Keys are gathered aside, so one bad key leaves the old curve untouched. A key needs its
    // first two numbers; the other two default to 0.
    std::vector<Keyframe> keys;
    keys.reserve(j.size());
    for (auto& k : j) {
        float v[4] = {};
        if (!Floats(k, v, 2, 4)) return false;
        keys.push_back(Keyframe{v[0], v[1], v[2], v[3]});
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

bool ReadJson(const nlohmann::json& j, std::vector<std::string>& out) {
    if (!j.is_array()) return false;
    std::vector<std::string> v;
    v.reserve(j.size());
    for (auto& e : j) {
        if (!e.is_string()) return false;
        v.push_back(e.get<std::string>());
    }
    // Replaces the old list rather than appending, so an empty array clears it.
    out = std::move(v);
    return true;
}

}  // namespace asset_detail
}  // namespace engine
