/*
 * Keeps the process-wide table of component types with their fields and methods, and connects
 * persistent events to it. Types are found by name or by C++ type, and inherited members are found
 * by following base names through the table at each lookup. The event code turns listener specs
 * into calls on live components, copies such calls between object trees, and runs them. Calls hold
 * plain pointers to registered methods, so they rely on the registry's entries staying in place.
 */
#include "engine/template/TypeRegistry.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace engine {

namespace {
// Owns the TypeInfo objects; both maps point into the deque, whose elements don't move when more
// are added at the end.
struct Registry {
    std::deque<TypeInfo> types;  // stable addresses
    // The transparent comparator lets Find search with a string_view without building a string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};
Registry& Reg() {
    // Created on first use, so types can be registered during static initialization, whatever the
    // order of the source files.
    static Registry r;
    return r;
}
}  // namespace

// A name that is already taken gives back the existing entry and drops the new create and is
// functions. It logs only when the C++ type differs.
TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, std::function<Component*(GameObject*)> create,
                            std::function<bool(const Component*)> is) {
    auto& r = Reg();
    if (auto it = r.byName.find(name); it != r.byName.end()) {
        if (it->second->type() != type)
            Debug::LogAssertion(Format("TypeRegistry: type name {0} is registered twice", name));
        return *it->second;
    }
    r.types.emplace_back(name, type, std::move(create), std::move(is));
    TypeInfo* info = &r.types.back();
    r.byName.emplace(std::move(name), info);
    // emplace keeps an existing entry, so a C++ type registered under two names is found by type
    // under the first.
    r.byType.emplace(type, info);
    return *info;
}

const TypeInfo* TypeRegistry::Find(std::string_view typeName) {
    auto& r = Reg();
    auto it = r.byName.find(typeName);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindType(std::type_index type) {
    auto& r = Reg();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Component* c) {
    if (!c) return nullptr;
    // typeid reads the object's actual class and the match is exact: an unregistered subclass of a
    // registered type gives null.
    return FindType(typeid(*c));
}

// The first registration of a name wins. Base types aren't checked, so a derived type may reuse a
// base's field name and hide it.
void TypeInfo::AddField(FieldInfo f) {
    for (auto& e : m_Fields)
        if (e.name == f.name) {
            Debug::LogAssertion(Format("TypeRegistry: field {0}.{1} is registered twice", m_Name, f.name));
            return;
        }
    m_Fields.push_back(std::move(f));
}

void TypeInfo::AddMethod(MethodInfo m) {
    for (auto& e : m_Methods)
        if (e.name == m.name) {
            Debug::LogAssertion(Format("TypeRegistry: method {0}.{1} is registered twice", m_Name, m.name));
            return;
        }
    m_Methods.push_back(std::move(m));
}

// Searches this type and then its bases, so the most derived field wins. Bases are looked up by
// name at each call, which lets a base be registered after the types that name it; an unregistered
// base ends the search.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t;) {
        for (auto& f : t->m_Fields)
            if (f.name == name) return &f;
        if (t->m_Base.empty()) break;
        const TypeInfo* base = TypeRegistry::Find(t->m_Base);
        // A type that names itself as its base would otherwise be searched forever.
        if (base == t) break;
        t = base;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t;) {
        for (auto& m : t->m_Methods)
            if (m.name == name) return &m;
        if (t->m_Base.empty()) break;
        const TypeInfo* base = TypeRegistry::Find(t->m_Base);
        if (base == t) break;
        t = base;
    }
    return nullptr;
}

void TypeRegistry::ForEach(const std::function<void(const TypeInfo&)>& fn) {
    for (const TypeInfo& t : Reg().types) fn(t);
}

// Lists inherited methods first and each name once. With a base that has Open and Close and a
// derived type that has Close and Hide, the result is the base's Open, then the derived Close and
// Hide.
std::vector<const MethodInfo*> TypeInfo::AllMethods() const {
    std::vector<const TypeInfo*> chain;
    // Collects the chain from derived to base, stopping at a repeated type or after 32.
    for (const TypeInfo* t = this; t && chain.size() < 32;) {
        if (std::find(chain.begin(), chain.end(), t) != chain.end()) break;
        chain.push_back(t);
        t = t->m_Base.empty() ? nullptr : TypeRegistry::Find(t->m_Base);
    }
    std::vector<const MethodInfo*> out;
    // Walks the chain backwards to put bases first; the FindMethod comparison drops a base method
    // that a derived type hides.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& m : (*it)->m_Methods)
            if (FindMethod(m.name) == &m) out.push_back(&m);
    return out;
}

// Follows the same order and hiding rule as AllMethods, applied to fields.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t && chain.size() < 32;) {
        if (std::find(chain.begin(), chain.end(), t) != chain.end()) break;
        chain.push_back(t);
        t = t->m_Base.empty() ? nullptr : TypeRegistry::Find(t->m_Base);
    }
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->m_Fields)
            if (FindField(f.name) == &f) out.push_back(&f);
    return out;
}

namespace detail {
void CopyPersistentCalls(const PersistentEventBase& from, PersistentEventBase& to, const CloneMap& map) {
    // Clears the destination before reading the source, so the two must be different events.
    to.RemovePersistentCalls();
    for (const PersistentCall& call : from.persistentCalls()) {
        PersistentCall copy = call;
        if (Component* target = call.target.get()) {
            Component* mapped = map.Remap(target);
            // A target without a copy becomes null, but its call is still added. InvokePersistent
            // skips it, and the copy keeps the original's count and order.
            if (mapped != target) copy.target = Ref<Component>(mapped);
        }
        to.AddPersistentCall(std::move(copy));
    }
}

// Replaces the event's persistent calls with those that can be bound. A bad spec is logged and
// left out, so later ones move up: if the first of three fails, the second becomes call 0.
void BindListeners(PersistentEventBase& ev, const std::vector<ListenerSpec>& specs) {
    ev.RemovePersistentCalls();
    for (const auto& s : specs) {
        const TypeInfo* type = TypeRegistry::Find(s.type);
        if (!s.target || !type) {
            Debug::LogError(Format("Persistent listener {0}.{1}: no target of that type", s.type, s.method));
            continue;
        }
        // The method may come from a base of the named type. The target is the first component on
        // the object that matches the type, even if several do.
        const MethodInfo* method = type->FindMethod(s.method);
        Component* target = nullptr;
        for (auto& c : s.target->components())
            if (type->Is(c.get())) {
                target = c.get();
                break;
            }
        if (!method || !target) {
            Debug::LogError(Format("Persistent listener {0}.{1}: no such method or component on {2}", s.type,
                                   s.method, s.target->name()));
            continue;
        }
        ev.AddPersistentCall(PersistentCall{Ref<Component>(target), method, s.argument, s.dynamic});
    }
}
}  // namespace detail

std::string PersistentEventBase::GetPersistentMethodName(size_t index) const {
    return index < m_Calls.size() && m_Calls[index].method ? m_Calls[index].method->name : std::string();
}

Component* PersistentEventBase::GetPersistentTarget(size_t index) const {
    return index < m_Calls.size() ? m_Calls[index].target.get() : nullptr;
}

void PersistentEventBase::InvokePersistent(const CallArg& eventArg) const {
    // A listener may change this event's calls (a screen rebinding its button):
    // walk a copy of the count and re-check the index.
    size_t n = m_Calls.size();
    for (size_t i = 0; i < n && i < m_Calls.size(); ++i) {
        // Copied by value because the invoked method may clear or grow m_Calls, which would leave
        // a reference to the entry, and to its argument, dangling.
        const PersistentCall call = m_Calls[i];
        Component* target = call.target.get();
        if (!target || !call.method) continue;
        // A dynamic call passes on the event's own argument, which is empty unless the event has
        // exactly one parameter; other calls pass the stored one.
        call.method->invoke(*target, call.dynamic ? eventArg : call.argument);
    }
}

}  // namespace engine
