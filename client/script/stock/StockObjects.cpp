/*
 * Creates, destroys, renames, searches for and reconfigures scene objects and their components on
 * behalf of script nodes. A node typically resolves its object when it acts, reads its parameters
 * through Read and passes results on through Write; with no object it returns and leaves its
 * outputs alone. Helpers at the top share the cloning, placing and searching. Component, message
 * and property nodes reach their targets by name through run-time type information. The last
 * function ties the classes and their parameter fields to node names.
 */
#include "client/script/stock/StockObjects.h"

#include <cstdint>
#include <limits>

#include "client/script/EngineTools.h"
#include "client/script/NodeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/template/Clone.h"
#include "engine/template/Template.h"
#include "engine/template/TypeRegistry.h"

namespace StateMachine::Action {
namespace {

// A copy of a scene object or of a template asset, at the root.
engine::GameObject* CloneOf(const ObjectValue& original) {
    // A template asset is tried first; a value that holds neither a template nor a scene object
    // gives null, which callers treat as nothing made.
    if (auto tpl = original.AssetAs<engine::Template>()) return tpl->Instantiate(nullptr, tpl->name() + "(Clone)");
    engine::GameObject* go = original.gameObject();
    return go ? engine::Instantiate(go, nullptr, go->name() + "(Clone)") : nullptr;
}

// Shared by both instantiate nodes. Returns null if nothing could be cloned, and the callers then
// leave their store parameter as it was.
engine::GameObject* Place(const ObjectValue& original, const std::shared_ptr<ObjectParameter>& target,
                          const std::shared_ptr<Vector3Parameter>& position,
                          const std::shared_ptr<Vector3Parameter>& rotation) {
    engine::GameObject* clone = CloneOf(original);
    if (!clone) return nullptr;
    // Starts from the given position, which a target object then overrides. With position (1,0,0)
    // and a target at (5,0,0) the copy lands at (5,0,0); a target parameter that holds no object
    // leaves (1,0,0) in force.
    engine::Vector3 at = Read(position);
    if (target && !target->isNone)
        if (engine::GameObject* t = target->Value().gameObject()) at = t->transform()->position();
    // The copy is switched on even if its original is inactive, so a disabled scene object can
    // serve as the pattern.
    clone->SetActive(true);
    clone->transform()->SetPosition(at);
    // Replaces the rotation the copy got from its original instead of adding to it.
    clone->transform()->SetRotation(engine::Quaternion::Euler(Read(rotation)));
    return clone;
}

// Depth first, the object itself first.
engine::GameObject* FindIn(engine::GameObject* go, const std::string& name, bool includeInactive) {
    // An inactive object is passed over but its children are still visited; they fail the same
    // test, since activity is judged through the whole hierarchy.
    if (go->name() == name && (includeInactive || go->activeInHierarchy())) return go;
    for (size_t i = 0; i < go->childCount(); ++i)
        if (engine::GameObject* hit = FindIn(go->GetChild(i), name, includeInactive)) return hit;
    return nullptr;
}

// Linear search over the running objects for the nearest active one that passes the test, leaving
// out the asking object itself. Gives null if none qualifies.
template <class Pred>
engine::GameObject* Closest(engine::GameObject* self, Pred pred) {
    const engine::Vector3 p = self->transform()->position();
    engine::GameObject* best = nullptr;
    float bestD = std::numeric_limits<float>::infinity();
    engine::Runtime::Current().ForEachObject([&](engine::GameObject* go) {
        if (go != self && go->activeInHierarchy() && pred(go)) {
            // Squared distances order the same way as real ones and avoid a square root: 3 and 4
            // units compare as 9 and 16.
            const float d = (go->transform()->position() - p).sqrMagnitude();
            // The strict comparison lets the first object visited win a tie, so the result then
            // depends on the order of the walk.
            if (d < bestD) {
                bestD = d;
                best = go;
            }
        }
        // True keeps the walk going. The whole set must be seen here, whereas the name and tag
        // searches return false at their first hit.
        return true;
    });
    return best;
}

engine::Component* ComponentOf(engine::GameObject* go, const std::string& type) { return FindComponentByName(go, type); }

}  // namespace

// Entry runs the Begin check and nothing more, so DoAction is not called from here. A refusal
// clears enabled, which switches the action off.
void FrameAction::OnEnter() {
    if (!Begin()) enabled = false;
}

// DoAction dereferences original without testing it, so a node without one must be refused here.
bool Instantiate::Begin() { return IsGiven(original); }
void Instantiate::DoAction() {
    if (engine::GameObject* c = Place(original->Value(), target, position, rotation)) Write(store, ObjectValue(c));
}

void InstantiateRandom::DoAction() {
    const ObjectValue& pick = originals[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(originals.size())))];
    if (engine::GameObject* c = Place(pick, target, position, rotation)) Write(store, ObjectValue(c));
}

void Destroy::DoAction() {
    if (engine::GameObject* go = Obj()) engine::Destroy(go, Read(delay));
}

void DestroyChildren::DoAction() {
    engine::GameObject* go = Obj();
    if (!go) return;
    // The children are gathered before any is destroyed, so the index loop does not depend on what
    // destroying does to the child list.
    std::vector<engine::GameObject*> children;
    for (size_t i = 0; i < go->childCount(); ++i) children.push_back(go->GetChild(i));
    for (engine::GameObject* c : children) engine::Destroy(c);
}

void DontDestroyOnLoad::DoAction() {
    if (engine::GameObject* go = Obj()) engine::DontDestroyOnLoad(go);
}
void SetActive::DoAction() {
    if (engine::GameObject* go = Obj()) go->SetActive(Read(value));
}
void SetName::DoAction() {
    if (engine::GameObject* go = Obj()) go->SetName(Read(_name));
}
void SetTag::DoAction() {
    if (engine::GameObject* go = Obj()) go->SetTag(Read(tag));
}
void SetLayer::DoAction() {
    if (engine::GameObject* go = Obj()) go->SetLayer(Read(layer));
}

void GetInstanceID::DoAction() {
    engine::GameObject* go = Obj();
    if (!go) return;
    // The address is unique among live objects; folded into 31 bits.
    const auto bits = reinterpret_cast<std::uintptr_t>(go);
    // Folding mixes the higher bits into the lower ones, and the mask keeps the result
    // non-negative as an int32. For an address of 0x80000010 the shift gives 1, the exclusive-or
    // 0x80000011, and the mask leaves 0x11, or 17.
    Write(store, static_cast<int32_t>((bits ^ (bits >> 31)) & 0x7fffffff));
}

void GetChildCount::DoAction() {
    if (engine::GameObject* go = Obj()) Write(store, static_cast<int32_t>(go->childCount()));
}

// Looks through active objects first and falls back to inactive ones, so an active match wins even
// if an inactive one of that name comes earlier in the walk.
void Find::DoAction() {
    const std::string name = Read(_name);
    engine::GameObject* found = nullptr;
    engine::Runtime::Current().ForEachObject([&](engine::GameObject* go) {
        if (go->activeInHierarchy() && go->name() == name) found = go;
        return found == nullptr;
    });
    // The second pass drops the activity test. It runs only after a failed first pass, so a hit
    // there is an inactive object.
    if (!found && Read(includeInactive))
        engine::Runtime::Current().ForEachObject([&](engine::GameObject* go) {
            if (go->name() == name) found = go;
            return found == nullptr;
        });
    // Written even when nothing was found, so a result from an earlier run does not linger in the
    // parameter.
    Write(store, ObjectValue(found));
}

void FindChild::DoAction() {
    if (engine::GameObject* go = Obj()) Write(store, ObjectValue(FindIn(go, Read(_name), includeInactive)));
}

// The tag is read once, before the walk, and compared exactly. An empty result is stored too,
// which clears an older one.
void FindClosest::DoAction() {
    const std::string t = Read(tag);
    if (engine::GameObject* go = Obj())
        Write(store, ObjectValue(Closest(go, [&](engine::GameObject* o) { return o->tag() == t; })));
}

void FindClosestByName::DoAction() {
    const std::string n = Read(_name);
    if (engine::GameObject* go = Obj())
        Write(store, ObjectValue(Closest(go, [&](engine::GameObject* o) { return o->name() == n; })));
}

// Has no fallback to inactive objects, unlike Find; a tagged but inactive object counts as not
// found.
void FindWithTag::DoAction() {
    const std::string t = Read(tag);
    engine::GameObject* found = nullptr;
    engine::Runtime::Current().ForEachObject([&](engine::GameObject* go) {
        if (go->activeInHierarchy() && go->tag() == t) found = go;
        return found == nullptr;
    });
    Write(store, ObjectValue(found));
}

// Rejects an empty class name on entry and reports it under the node's script name, so the log
// shows which kind of action was turned off.
bool AddComponent::BeginObject() {
    if (!Read(className).empty()) return true;
    engine::Debug::LogError(std::string("Could not execute ") + std::string(Nodes::ScriptName(*this)) +
                            ", because the className parameter is empty. Action disabled!");
    return false;
}

void AddComponent::DoAction() {
    engine::GameObject* go = Obj();
    const std::string name = Read(className);
    if (!go) return;
    // A component that is already there is handed back instead of adding a second one, so entering
    // the state again does not pile up duplicates.
    if (engine::Component* have = ComponentOf(go, name)) {
        Write(store, ObjectValue(have));
        return;
    }
    // Unknown class names end here without a message, and store keeps its former value.
    const engine::TypeInfo* type = EngineTools::GetType(name).component;
    if (!type) return;
    if (engine::Component* added = type->Create(go)) Write(store, ObjectValue(added));
}

void GetComponent::DoAction() {
    if (engine::GameObject* go = Obj()) Write(store, ObjectValue(ComponentOf(go, Read(className))));
}

void GetComponentInChildren::DoAction() {
    engine::GameObject* go = Obj();
    if (!go) return;
    const std::string name = Read(className);
    engine::Component* found = nullptr;
    // Objects still to visit, with the next one in front. The starting object is included, so its
    // own component is found before those of its children.
    std::vector<engine::GameObject*> todo{go};
    while (!found && !todo.empty()) {
        engine::GameObject* o = todo.front();
        todo.erase(todo.begin());
        // Dropping an inactive object drops its whole branch, as its children are not active in
        // the hierarchy either.
        if (!o->activeInHierarchy()) continue;
        found = ComponentOf(o, name);
        // Children go to the front in their own order, which makes the walk depth first. If A has
        // children B and C, and B has child D, the list runs A, then B C, then D C, then C.
        for (size_t i = 0; i < o->childCount(); ++i) todo.insert(todo.begin() + static_cast<long>(i), o->GetChild(i));
    }
    Write(store, ObjectValue(found));
}

void Enabled::DoAction() {
    engine::GameObject* go = Obj();
    if (!go) return;
    // Only a Behaviour can be switched on or off. A missing component or one of another kind gives
    // a null cast and is ignored.
    if (auto* b = dynamic_cast<engine::Behaviour*>(ComponentOf(go, Read(className)))) b->SetEnabled(Read(value));
}

void SendMessage::DoAction() {
    engine::GameObject* go = Obj();
    if (!go) return;
    const std::string method = Read(methodName);
    // Stays default-constructed when no parameter type is chosen or when the object parameter
    // holds no object.
    engine::CallArg arg;
    switch (parameterType) {
        case MessageParameterType::Int: arg = Read(intParameter); break;
        case MessageParameterType::Float: arg = Read(floatParameter); break;
        case MessageParameterType::String: arg = Read(stringParameter); break;
        case MessageParameterType::Object:
            // A registered method takes no object argument: the name of the object goes.
            if (engine::GameObject* o = GameObjectOf(objectParameter)) arg = o->name();
            break;
        case MessageParameterType::None: break;
    }
    // Collected first: a receiver may create or destroy objects.
    std::vector<std::pair<engine::Ref<engine::Component>, const engine::MethodInfo*>> calls;
    // Used as a stack, with the next object at the back. Without broadcasting it never holds more
    // than the starting object.
    std::vector<engine::GameObject*> todo{go};
    while (!todo.empty()) {
        engine::GameObject* o = todo.back();
        todo.pop_back();
        for (auto& c : o->components())
            if (const engine::TypeInfo* t = engine::TypeRegistry::TypeOf(c.get()))
                if (const engine::MethodInfo* m = t->FindMethod(method)) calls.emplace_back(c.get(), m);
        // Pushed from last to first so that they are popped in child order: for children 0, 1 and
        // 2, child 0 is on top.
        if (Broadcast())
            for (size_t i = o->childCount(); i-- > 0;) todo.push_back(o->GetChild(i));
    }
    // Only RequireReceiver makes a missing receiver an error; otherwise the message vanishes
    // quietly.
    if (calls.empty() && options == SendMessageOptions::RequireReceiver)
        engine::Debug::LogError("SendMessage " + method + " has no receiver on " + go->name());
    // Each reference is looked up again just before its call, because an earlier receiver may have
    // destroyed this component; a null one is skipped.
    for (auto& [c, m] : calls)
        if (engine::Component* live = c.get()) m->invoke(*live, arg);
}

void GetProperty::DoAction() {
    engine::GameObject* go = Obj();
    const engine::TypeInfo* type = EngineTools::GetType(component).component;
    // Searches by the registered name of the type, not by the text typed into the node. A null
    // type or object gives a null target, which also guards the field lookup that follows.
    engine::Component* target = go && type ? ComponentOf(go, type->name()) : nullptr;
    const engine::FieldInfo* field = target ? type->FindField(property) : nullptr;
    // Fields that are unknown, unreadable or lists are left out, and none of the store parameters
    // is written.
    if (!field || !field->get || field->list) return;
    const AnyValue a = EngineTools::FromFieldValue(field->get(*target));
    // The kind of the field, not the parameters that are filled in, picks the one output to write.
    // A Float field goes to storeFloat even if just storeInt is set.
    switch (field->kind) {
        case engine::FieldKind::Int: Write(storeInt, a.As<int32_t>()); break;
        case engine::FieldKind::Float: Write(storeFloat, a.As<float>()); break;
        case engine::FieldKind::Bool: Write(storeBool, a.As<bool>()); break;
        case engine::FieldKind::String: Write(storeString, a.As<std::string>()); break;
        case engine::FieldKind::Color: Write(storeColor, a.As<engine::Color>()); break;
        case engine::FieldKind::Vector3: Write(storeVector3, a.As<engine::Vector3>()); break;
        case engine::FieldKind::ObjectRef:
        case engine::FieldKind::AssetRef: Write(storeObj, a.As<ObjectValue>()); break;
        // Kinds without an output of their own are passed on whole, still wrapped as AnyValue.
        default: Write(storeSystemObject, a); break;
    }
}

bool SetProperty::BeginObject() {
    // Empty names refuse the start. Names that are filled in but match nothing are accepted below,
    // and DoAction then does nothing.
    if (component.empty() || property.empty()) return false;
    const engine::TypeInfo* type = EngineTools::GetType(component).component;
    engine::Component* target = type ? ComponentOf(Obj(), type->name()) : nullptr;
    const engine::FieldInfo* field = target ? type->FindField(property) : nullptr;
    // Resolved once on entry and reused by each later run, so a component added afterwards is not
    // picked up until the state is entered again.
    m_Target = target;
    // A field without a setter is stored as null, which lets DoAction test for both cases in one
    // place.
    m_Field = field && field->set ? field : nullptr;
    return true;
}

void SetProperty::DoAction() {
    engine::Component* target = m_Target.get();
    const auto* field = static_cast<const engine::FieldInfo*>(m_Field);
    if (!target || !field) return;
    engine::FieldValue v;
    if (field->list) {
        engine::FieldList list;
        // Without a setList parameter the loop is skipped and the field receives an empty list.
        if (setList)
            for (const AnyValue& e : *setList->Value()) {
                // Integers are widened to int64_t and floats to double, the forms a field value
                // holds. A list of 3, 2.5f and "a" becomes int64 3, double 2.5 and the string "a".
                engine::FieldValue item;
                if (auto* i = e.Get<int32_t>()) item.value = static_cast<int64_t>(*i);
                else if (auto* f = e.Get<float>()) item.value = static_cast<double>(*f);
                else if (auto* s = e.Get<std::string>()) item.value = *s;
                else if (auto* b = e.Get<bool>()) item.value = *b;
                // Elements of another type are still added, with a default value, so the list
                // keeps its length and positions.
                list.push_back(std::move(item));
            }
        v.value = std::move(list);
    } else {
        switch (field->kind) {
            // The cast matches the same widening as for list items; the kind of the field decides
            // which set parameter is read, and the others are ignored.
            case engine::FieldKind::Int: v.value = static_cast<int64_t>(Read(setInt)); break;
            case engine::FieldKind::Float: v.value = static_cast<double>(Read(setFloat)); break;
            case engine::FieldKind::Bool: v.value = Read(setBool); break;
            case engine::FieldKind::String: v.value = Read(setString); break;
            case engine::FieldKind::Color: v.value = Read(setColor); break;
            case engine::FieldKind::Vector3: v.value = Read(setVector3); break;
            default: return;  // no set field of that kind
        }
    }
    field->set(*target, v);
}

void Parent::DoAction() {
    engine::GameObject* go = Obj();
    if (!go) return;
    // A target parameter without an object passes a null parent.
    go->SetParent(GameObjectOf(target), true);
}

// Base classes are registered with the fields they own, so a derived action lists only what it
// adds. A base from this group comes before the actions that name it, which new entries should
// keep to.
void RegisterStockObjectActions() {
    ZY_SCRIPT_NODE_BASE(FrameAction, StateAction, "StateMachine.Action.FrameAction");
    ZY_SCRIPT_NODE_BASE(SceneObjectAction, EveryFrameAction, "StateMachine.Action.SceneObjectAction", sceneObject);
    ZY_SCRIPT_NODE_BASE(SceneObjectOnceAction, OnceAction, "StateMachine.Action.SceneObjectOnceAction", sceneObject);
    ZY_SCRIPT_NODE_BASE(SceneObjectFrameAction, FrameAction, "StateMachine.Action.SceneObjectFrameAction", sceneObject);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Instantiate, "Instantiate", original, target, position, rotation, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, InstantiateRandom, "InstantiateRandom", target, position, rotation, store);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, Destroy, "Destroy", delay);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, DestroyChildren, "DestroyChildren");
    ZY_SCRIPT_ACTION_OF(SceneObjectOnceAction, DontDestroyOnLoad, "DontDestroyOnLoad");
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, SetActive, "SetActive", value);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, SetName, "SetName", _name);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, SetTag, "SetTag", tag);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, SetLayer, "SetLayer", layer);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, GetInstanceID, "GetInstanceID", store);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, GetChildCount, "GetChildCount", store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Find, "Find", _name, includeInactive, store);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, FindChild, "FindChild", _name, includeInactive, store);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, FindClosest, "FindClosest", tag, store);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, FindClosestByName, "FindClosestByName", _name, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, FindWithTag, "FindWithTag", tag, store);
    ZY_SCRIPT_ACTION_OF(SceneObjectOnceAction, AddComponent, "AddComponent", className, store);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, GetComponent, "GetComponent", className, store);
    // No fields are listed because className and store belong to GetComponent; BroadcastMessage
    // relies on SendMessage in the same way.
    ZY_SCRIPT_ACTION_OF(GetComponent, GetComponentInChildren, "GetComponentInChildren");
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, Enabled, "Enabled", className, value);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, SendMessage, "SendMessage", methodName, parameterType, intParameter,
                        floatParameter, stringParameter, objectParameter, options);
    ZY_SCRIPT_ACTION_OF(SendMessage, BroadcastMessage, "BroadcastMessage");
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, GetProperty, "GetProperty", component, property, storeInt, storeFloat,
                        storeString, storeBool, storeObj, storeColor, storeVector3, storeSystemObject);
    // m_Target and m_Field are left out since they are worked out on entry and are not parameters
    // of the node.
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, SetProperty, "SetProperty", component, property, setInt, setFloat,
                        setString, setBool, setColor, setVector3, setList);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, Parent, "Parent", target);
}

}  // namespace StateMachine::Action
