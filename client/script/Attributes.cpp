/*
 * Keeps the attributes attached to asset classes and their fields in one process-wide store,
 * answers questions about them, and lists or finds the members of reflected types.
 * Attributes::OnClass and OnField fill the store and raise its generation, which makes cached
 * results stale; the next query rebuilds the entry it needs. Most field queries go through
 * OnFieldFirst, which takes the first attribute of one exact type, and fall back to a fixed answer
 * when there is none. Some queries go further: they read type and member names out of a node's
 * fields and resolve them through ReflectionUtility. The store takes no lock, so registration and
 * queries must not overlap between threads.
 */
#include "client/script/Attributes.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace StateMachine {

namespace {
// The keys are addresses, so classes and fields must stay where they are for as long as they are
// looked up. Map nodes do not move on insertion, so references into the entries survive later
// additions to the maps.
struct Store {
    std::map<const engine::AssetClass*, AttributeList> classes;
    std::map<const engine::AssetField*, AttributeList> fields;
    // Starts at 1 because a new cache entry is created with generation 0 and must count as stale
    // on its first use.
    uint64_t generation = 1;
    // Caches of the utility: per class with its bases, and label with tooltip per field.
    std::map<const engine::AssetClass*, std::pair<uint64_t, AttributeList>> inherited;
    std::map<const engine::AssetField*, std::pair<uint64_t, std::pair<std::string, std::string>>> content;
};
Store& S() {
    // Built on first use, so a registration that runs during static initialization finds the store
    // ready.
    static Store s;
    return s;
}

// Compares the exact type, so an attribute of a class derived from A is not a match. Null entries
// are skipped, and with several matches the earliest in the list wins.
template <class A>
const A* First(const AttributeList& list) {
    for (auto& a : list)
        if (const auto* p = a.get(); p && typeid(*p) == typeid(A)) return static_cast<const A*>(p);
    return nullptr;
}
template <class A>
const A* OnFieldFirst(const engine::AssetField* field) {
    return field ? First<A>(CustomAttributeUtility::GetCustomAttributes(field)) : nullptr;
}
const AttributeList& None() {
    // The getters return references, so they need an empty list that outlives the call.
    static const AttributeList none;
    return none;
}
}  // namespace

void Attributes::OnClass(const engine::AssetClass& cls, std::shared_ptr<const Attribute> attribute) {
    // Appending keeps the order of registration, and that order decides which of two attributes of
    // the same type First returns.
    S().classes[&cls].push_back(std::move(attribute));
    ++S().generation;
}

void Attributes::OnField(const engine::AssetClass& cls, std::string_view field, std::shared_ptr<const Attribute> attribute) {
    const engine::AssetField* f = cls.FindField(field);
    // An unknown name is reported and the attribute dropped; the generation stays as it is, since
    // nothing was stored.
    if (!f) {
        engine::Debug::LogAssertion(engine::Format("Attributes: {0} has no field {1}", cls.name(), field));
        return;
    }
    S().fields[f].push_back(std::move(attribute));
    ++S().generation;
}

// --- reading -------------------------------------------------------------------

const AttributeList& CustomAttributeUtility::GetCustomAttributes(const engine::AssetClass* cls) {
    if (!cls) return None();
    auto& entry = S().inherited[cls];
    // Rebuilds only if something was registered since the entry was filled. The rebuild happens in
    // place, so a list reference kept by a caller changes its contents, and iterators into it
    // become invalid, at the first query after a registration.
    if (entry.first != S().generation) {
        entry.second.clear();
        // Walks from the class up to its root, so a class's own attributes stand before inherited
        // ones. If a class and its base both carry an InfoAttribute, First finds that of the
        // class.
        for (const engine::AssetClass* c = cls; c; c = c->base())
            if (auto it = S().classes.find(c); it != S().classes.end())
                entry.second.insert(entry.second.end(), it->second.begin(), it->second.end());
        entry.first = S().generation;
    }
    return entry.second;
}

const AttributeList& CustomAttributeUtility::GetCustomAttributes(const engine::AssetField* field) {
    // Uses find rather than operator[], so asking about a field without attributes adds no entry.
    // A null field also ends at the empty list, because OnField never stores a null key.
    auto it = S().fields.find(field);
    return it == S().fields.end() ? None() : it->second;
}

std::string CustomAttributeUtility::GetTooltip(const AttributeList& attributes) {
    const auto* t = First<TooltipAttribute>(attributes);
    return t ? t->text : std::string();
}
std::string CustomAttributeUtility::GetTooltip(const engine::AssetClass* cls) { return GetTooltip(GetCustomAttributes(cls)); }
std::string CustomAttributeUtility::GetTooltip(const engine::AssetObject& object) { return GetTooltip(object.assetClass()); }
std::string CustomAttributeUtility::GetTooltip(const engine::AssetField* field) {
    return GetTooltip(GetCustomAttributes(field));
}

// Builds a readable label by putting a space before each capital after the first character.
// "maxSpeed" becomes "MaxSpeed" and then "Max Speed". Neighbouring capitals are split too:
// "GUIText" gives "G U I Text".
std::string CustomAttributeUtility::LabelFromName(std::string_view name) {
    const std::string first = EngineTools::UppercaseFirst(std::string(name));
    std::string out;
    out.reserve(first.size() + 4);
    for (size_t i = 0; i < first.size(); ++i) {
        const char c = first[i];
        if (i > 0 && c >= 'A' && c <= 'Z') {
            // An underscore directly before a capital is replaced by the space: "Move_Speed" gives
            // "Move Speed". Before a small letter it stays.
            if (!out.empty() && out.back() == '_') out.pop_back();
            out += ' ';
        }
        out += c;
    }
    return out;
}

std::string CustomAttributeUtility::GetInspectorLabel(const engine::AssetField* field) {
    if (!field) return {};
    const auto* l = OnFieldFirst<InspectorLabelAttribute>(field);
    // An attribute with an empty label counts as having none, and the label is derived from the
    // field's name.
    return l && !l->label.empty() ? l->label : LabelFromName(field->name);
}

// Returns label and tooltip, cached for each field until the next registration. The reference
// stays valid, but its texts are rewritten when the entry is rebuilt. A null field gets an entry
// with two empty texts.
const std::pair<std::string, std::string>& CustomAttributeUtility::GetInspectorGUIContent(const engine::AssetField* field) {
    auto& entry = S().content[field];
    if (entry.first != S().generation) {
        entry.second = {GetInspectorLabel(field), GetTooltip(field)};
        entry.first = S().generation;
    }
    return entry.second;
}

EngineTools::Type CustomAttributeUtility::GetObjectType(const engine::AssetField* field) {
    const auto* o = OnFieldFirst<ObjectTypeAttribute>(field);
    return o ? o->type : EngineTools::Type{};
}

const AnyValue* CustomAttributeUtility::GetDefaultValue(const engine::AssetField* field) {
    const auto* d = OnFieldFirst<DefaultValueAttribute>(field);
    // Points into the registered attribute, which the store keeps alive through its shared
    // pointer; nothing here removes one. Null means that no default was declared, which differs
    // from a declared empty value.
    return d ? &d->value : nullptr;
}

const std::string* CustomAttributeUtility::GetGroup(const engine::AssetField* field) {
    const auto* g = OnFieldFirst<GroupAttribute>(field);
    return g ? &g->DefaultValue() : nullptr;
}

const RequiredFieldAttribute* CustomAttributeUtility::GetRequiredFieldAttribute(const AttributeList& attributes) {
    return First<RequiredFieldAttribute>(attributes);
}

// A field without the attribute counts as Required, so being optional has to be declared.
// IsFieldRequired therefore answers true for a plain field, and for a null one.
DefaultReference CustomAttributeUtility::GetDefaultReference(const engine::AssetField* field) {
    const auto* r = OnFieldFirst<RequiredFieldAttribute>(field);
    return r ? r->defaultReference : DefaultReference::Required;
}

bool CustomAttributeUtility::IsFieldRequired(const engine::AssetField* field) {
    return GetDefaultReference(field) == DefaultReference::Required;
}

bool CustomAttributeUtility::IsConstantValueAllowed(const engine::AssetField* field) {
    const auto* r = OnFieldFirst<RequiredFieldAttribute>(field);
    // Without the attribute a constant is allowed; only an attribute that says otherwise forbids
    // it. The bound constant below follows the same rule.
    return !r || r->allowConstant;
}

bool CustomAttributeUtility::IsBindedConstantValueAllowed(const engine::AssetField* field) {
    const auto* r = OnFieldFirst<RequiredFieldAttribute>(field);
    return !r || r->allowBindedConstant;
}

bool CustomAttributeUtility::HideFieldInInspector(const engine::AssetField* field) {
    return OnFieldFirst<HideInInspectorAttribute>(field) != nullptr;
}

bool CustomAttributeUtility::IsComponentInfo(const engine::AssetField* field) {
    return OnFieldFirst<ComponentInfoAttribute>(field) != nullptr;
}

const ReflectionInfoAttribute* CustomAttributeUtility::GetReflectionInfoAttribute(const engine::AssetField* field) {
    return OnFieldFirst<ReflectionInfoAttribute>(field);
}
bool CustomAttributeUtility::IsReflectionInfo(const engine::AssetField* field) {
    return GetReflectionInfoAttribute(field) != nullptr;
}
ReflectionType CustomAttributeUtility::GetReflectionType(const engine::AssetField* field) {
    const auto* r = GetReflectionInfoAttribute(field);
    // Fields is the answer for a field without the attribute as well, so use IsReflectionInfo to
    // tell the two cases apart.
    return r ? r->reflectionType : ReflectionType::Fields;
}
bool CustomAttributeUtility::RequiresWrite(const engine::AssetField* field) {
    const auto* r = GetReflectionInfoAttribute(field);
    return r && r->requiresWrite;
}

const ReflectionReturnInfoAttribute* CustomAttributeUtility::GetReflectionReturnInfoAttribute(
    const engine::AssetField* field) {
    return OnFieldFirst<ReflectionReturnInfoAttribute>(field);
}
bool CustomAttributeUtility::IsReflectionReturnInfo(const engine::AssetField* field) {
    return GetReflectionReturnInfoAttribute(field) != nullptr;
}
EngineTools::Type CustomAttributeUtility::GetReflectionReturnType(const engine::AssetField* field) {
    const auto* r = GetReflectionReturnInfoAttribute(field);
    return r ? r->returnType : EngineTools::Type{};
}

namespace {
// The text in the node's field `name` (a plain text or a text parameter).
std::string TextOf(const engine::AssetObject& node, const std::string& name) {
    // A node without a class, a missing field and a field of another kind all give the empty text,
    // which TypeNamed turns into an empty type.
    const engine::AssetClass* cls = node.assetClass();
    const engine::AssetField* f = cls ? cls->FindField(name) : nullptr;
    if (!f) return {};
    // The direct text accessor comes first; only a field without one is examined as a parameter
    // object.
    if (f->text) return f->text(node);
    if (f->get)
        if (auto* p = dynamic_cast<StringParameter*>(f->get(node).get())) return p->Value();
    return {};
}
EngineTools::Type TypeNamed(const std::string& name) {
    // Stops here so that the second lookup is never made with the bare namespace prefix.
    if (name.empty()) return {};
    EngineTools::Type t = EngineTools::GetType(name);
    // A name that is not found as written is tried once more with the engine namespace in front,
    // so node fields may hold short names of engine types.
    if (!t) t = EngineTools::GetType(std::string(EngineTools::kEngineNamespace) + name);
    return t;
}
}  // namespace

// Works in two steps: the attribute names another field of the same node, and the text in that
// field names the type. With referenceField "target" and a node whose "target" holds "Light", the
// result is the type found for "Light". A gap at either step gives an empty type.
EngineTools::Type CustomAttributeUtility::GetReflectionReferenceFieldType(const engine::AssetField* field,
                                                                          const engine::AssetObject& node) {
    const auto* r = GetReflectionInfoAttribute(field);
    return r ? TypeNamed(TextOf(node, r->referenceField)) : EngineTools::Type{};
}

const engine::FieldInfo* CustomAttributeUtility::GetReferenceReturnFieldType(const engine::AssetField* field,
                                                                            const engine::AssetObject& node) {
    const auto* r = GetReflectionReturnInfoAttribute(field);
    if (!r) return nullptr;
    // The attribute names two fields of the node: one holds the type's name, the other the
    // member's name. The answer follows the node's current texts and is not cached.
    EngineTools::Type t = TypeNamed(TextOf(node, r->referenceComponent));
    const std::string member = TextOf(node, r->referenceField);
    // A type that was not found has no component, so both lookups then give null.
    if (const engine::FieldInfo* p = ReflectionUtility::GetProperty(t, member)) return p;
    return ReflectionUtility::GetField(t, member);
}

std::string CustomAttributeUtility::GetCategory(const engine::AssetClass* cls) {
    // The list includes the bases, so a class without its own InfoAttribute shows that of its
    // nearest base. An own attribute with an empty category still wins; the three texts are not
    // merged across classes. Description and URL work the same way.
    const auto* i = First<InfoAttribute>(GetCustomAttributes(cls));
    return i ? i->category : std::string();
}
std::string CustomAttributeUtility::GetDescription(const engine::AssetClass* cls) {
    const auto* i = First<InfoAttribute>(GetCustomAttributes(cls));
    return i ? i->description : std::string();
}
std::string CustomAttributeUtility::GetInfoUrl(const engine::AssetClass* cls) {
    const auto* i = First<InfoAttribute>(GetCustomAttributes(cls));
    return i ? i->url : std::string();
}

// --- member names ----------------------------------------------------------------

std::vector<std::string> ReflectionUtility::GetAllComponentNames() {
    std::vector<std::string> out;
    engine::TypeRegistry::ForEach([&](const engine::TypeInfo& t) { out.push_back(t.name()); });
    return out;
}

// Component types list their fields without the properties, asset types all their fields; an empty
// type gives an empty list.
std::vector<std::string> ReflectionUtility::GetFieldNames(const EngineTools::Type& type, bool,
                                                          const std::vector<EngineTools::Type>&) {
    std::vector<std::string> out;
    if (type.component) {
        for (const engine::FieldInfo* f : type.component->AllFields())
            if (!f->property) out.push_back(f->name);
    } else if (type.asset) {
        for (const engine::AssetField* f : type.asset->AllFields()) out.push_back(f->name);
    }
    return out;
}

// Only component types can contribute here; for an asset type the list is empty.
std::vector<std::string> ReflectionUtility::GetPropertyNames(const EngineTools::Type& type, bool, bool,
                                                             const std::vector<EngineTools::Type>&) {
    std::vector<std::string> out;
    if (type.component)
        for (const engine::FieldInfo* f : type.component->AllFields())
            if (f->property) out.push_back(f->name);
    return out;
}

std::vector<std::string> ReflectionUtility::GetPropertyAndFieldNames(const EngineTools::Type& type, bool includePrimitive,
                                                                     bool requiresWrite,
                                                                     const std::vector<EngineTools::Type>& filter) {
    // Properties come before fields, each group in the order its type reports it. For an asset
    // type only the field names remain.
    std::vector<std::string> out = GetPropertyNames(type, includePrimitive, requiresWrite, filter);
    for (auto& n : GetFieldNames(type, includePrimitive, filter)) out.push_back(std::move(n));
    return out;
}

std::vector<std::string> ReflectionUtility::GetMethodNames(const EngineTools::Type& type) {
    std::vector<std::string> out;
    if (type.component)
        for (const engine::MethodInfo* m : type.component->AllMethods())
            if (!m->takesArgument) out.push_back(m->name);
    return out;
}

// Covers component types only: an asset type gives an empty list here, although GetFieldNames does
// list its fields.
std::vector<const engine::FieldInfo*> ReflectionUtility::GetFields(const EngineTools::Type& type) {
    std::vector<const engine::FieldInfo*> out;
    if (type.component)
        for (const engine::FieldInfo* f : type.component->AllFields())
            if (!f->property) out.push_back(f);
    return out;
}

const engine::FieldInfo* ReflectionUtility::GetField(const EngineTools::Type& type, std::string_view name) {
    const engine::FieldInfo* f = type.component ? type.component->FindField(name) : nullptr;
    // Fields and properties share one lookup by name and the flag separates them, so for a given
    // name at most one of GetField and GetProperty gives a result.
    return f && !f->property ? f : nullptr;
}

const engine::FieldInfo* ReflectionUtility::GetProperty(const EngineTools::Type& type, std::string_view name) {
    const engine::FieldInfo* f = type.component ? type.component->FindField(name) : nullptr;
    return f && f->property ? f : nullptr;
}

// The relation is strict: a type is not a subclass of itself. Two asset types are compared through
// IsA, two component types by walking up the bases, and a mixed or empty pair gives false.
bool ReflectionUtility::IsSubclassOf(const EngineTools::Type& type, const EngineTools::Type& base) {
    if (type.asset && base.asset) return type.asset != base.asset && type.asset->IsA(base.asset);
    if (!type.component || !base.component || type.component == base.component) return false;
    const engine::TypeInfo* t = type.component;
    // Bases are linked by name and looked up one at a time. For C derived from B derived from A,
    // asking about C and A finds B first and A in the second round. The limit of 32 steps ends the
    // walk even if the names form a loop, and a base that is not registered ends it with false.
    for (int depth = 0; t && depth < 32; ++depth) {
        if (t->baseName().empty()) return false;
        t = engine::TypeRegistry::Find(t->baseName());
        if (t == base.component) return true;
    }
    return false;
}

}  // namespace StateMachine
