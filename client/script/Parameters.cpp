/*
 * Implements how script parameters follow their references. Resolve finds the target; integer,
 * float and text reads pass a depth along the chain, while the other kinds mostly look at what the
 * target itself stores. SetValue keeps the own value first and then writes through, either by the
 * target's SetValue or SetAny, which can carry on along the chain, or by StoreAny, which ends at
 * the target. Registration at the end gives the asset classes the field names that scripts use.
 */
#include "client/script/Parameters.h"

#include "client/script/GlobalParameterCollection.h"
#include "client/script/StateMachine.h"

namespace StateMachine {

namespace {
// Write-through depth of the current thread: a cycle of references stops.
thread_local int t_WriteDepth = 0;
// Counts nested SetValue calls on one thread. The constructor counts even a refused call and the
// destructor takes it back, so early returns keep the balance. With the limit of 32, the 33rd
// nested call gets ok = false: it has already stored its own value but passes nothing on.
struct WriteGuard {
    bool ok;
    WriteGuard() : ok(++t_WriteDepth <= NamedParameter::kMaxReferenceDepth) {}
    ~WriteGuard() { --t_WriteDepth; }
};
}  // namespace

void NamedParameter::Awake() { hideFlags = engine::HideFlags::HideInHierarchy; }

NamedParameter* NamedParameter::Resolve() const {
    if (isConstant) return nullptr;
    // The machine is asked first, so a shared parameter of the same name is reached only when the
    // machine has none. The result is a plain pointer without ownership, meant for use within the
    // calling access.
    if (StateMachine* m = stateMachine.get())
        if (NamedParameter* p = m->GetPrameter(reference)) return p;
    return GlobalParameterCollection::GetParameter(reference);
}

// --- int ---------------------------------------------------------------------

int32_t IntParameter::Read(int depth) const {
    NamedParameter* ref = Resolve();
    // The depth test ends cycles. If integer parameters A and B refer to each other, a read of A
    // climbs to depth 32, which is A again, and A's own value comes back.
    if (!ref || depth >= kMaxReferenceDepth) return value;
    // Starting from the own value gives the result a fallback when the conversion writes nothing.
    int32_t out = value;
    ToInt(ref->ReadAny(depth + 1), out);
    return out;
}

void IntParameter::SetValue(int32_t v) {
    value = v;
    WriteGuard guard;
    if (!guard.ok) return;
    NamedParameter* ref = Resolve();
    if (!ref) return;
    // A float target is written by its SetValue, so the write continues along that target's own
    // reference. Other targets get StoreAny, which changes that one parameter and refuses a type
    // it does not hold.
    if (auto* f = dynamic_cast<FloatParameter*>(ref)) f->SetValue(static_cast<float>(v));
    else ref->StoreAny(v);
}

bool IntParameter::SetAny(const AnyValue& v) {
    // The type must match exactly: unlike Read, this path converts nothing, so a float is refused
    // even when it is a whole number.
    auto* i = v.Get<int32_t>();
    if (!i) return false;
    SetValue(*i);
    return true;
}

bool IntParameter::StoreAny(const AnyValue& v) {
    auto* i = v.Get<int32_t>();
    if (!i) return false;
    value = *i;
    return true;
}

// --- float -------------------------------------------------------------------

float FloatParameter::Read(int depth) const {
    NamedParameter* ref = Resolve();
    if (!ref || depth >= kMaxReferenceDepth) return value;
    float out = value;
    ToFloat(ref->ReadAny(depth + 1), out);
    return out;
}

void FloatParameter::SetValue(float v) {
    value = v;
    WriteGuard guard;
    if (!guard.ok) return;
    NamedParameter* ref = Resolve();
    if (!ref) return;
    // Only the target gets the rounded number: after SetValue(2.5) this parameter's own value is
    // 2.5, while the integer target is given 2.
    if (auto* i = dynamic_cast<IntParameter*>(ref)) i->SetValue(RoundToEvenInt(v));
    else ref->StoreAny(v);
}

bool FloatParameter::SetAny(const AnyValue& v) {
    auto* f = v.Get<float>();
    if (!f) return false;
    SetValue(*f);
    return true;
}

bool FloatParameter::StoreAny(const AnyValue& v) {
    auto* f = v.Get<float>();
    if (!f) return false;
    value = *f;
    return true;
}

// --- bool --------------------------------------------------------------------

bool BoolParameter::Value() const {
    NamedParameter* ref = Resolve();
    if (!ref) return value;
    // Only the target's own stored value counts here, so its reference is not followed and two
    // parameters that refer to each other cannot recurse. The copy stays in a local because Get
    // hands out a pointer. A target of another kind falls through to the own value.
    AnyValue stored = ref->StoredAny();
    if (auto* b = stored.Get<bool>()) return *b;
    return value;
}

void BoolParameter::SetValue(bool v) {
    value = v;
    // StoreAny never writes further, so this needs no WriteGuard.
    if (NamedParameter* ref = Resolve()) ref->StoreAny(v);
}

bool BoolParameter::SetAny(const AnyValue& v) {
    auto* b = v.Get<bool>();
    if (!b) return false;
    SetValue(*b);
    return true;
}

bool BoolParameter::StoreAny(const AnyValue& v) {
    auto* b = v.Get<bool>();
    if (!b) return false;
    value = *b;
    return true;
}

// --- text --------------------------------------------------------------------

NamedParameter* StringParameter::ResolveInMachine() const {
    if (isConstant) return nullptr;
    // While the machine can be reached, each access refreshes ref_param, even to null when the
    // name is not found. Once the machine is gone, the last result is used instead. There is no
    // step to the shared collection, unlike Resolve.
    if (StateMachine* m = stateMachine.get()) ref_param = m->GetPrameter(reference);
    return ref_param.get();
}

std::string StringParameter::Read(int depth) const {
    NamedParameter* ref = ResolveInMachine();
    if (!ref || depth >= kMaxReferenceDepth) return value;
    return ToText(ref->ReadAny(depth + 1));
}

void StringParameter::SetValue(const std::string& v) {
    value = v;
    WriteGuard guard;
    if (!guard.ok) return;
    // SetAny on another text parameter leads back into SetValue, which is why the guard is needed.
    // A target that refuses text, such as an integer parameter, keeps its value although the own
    // value here has changed.
    if (NamedParameter* ref = ResolveInMachine()) ref->SetAny(AnyValue(v));
}

bool StringParameter::SetAny(const AnyValue& v) {
    auto* s = v.Get<std::string>();
    if (!s) return false;
    SetValue(*s);
    return true;
}

bool StringParameter::StoreAny(const AnyValue& v) {
    auto* s = v.Get<std::string>();
    if (!s) return false;
    value = *s;
    return true;
}

// --- colour ------------------------------------------------------------------

engine::Color ColorParameter::Value() const {
    NamedParameter* ref = Resolve();
    if (!ref) return value;
    AnyValue stored = ref->StoredAny();
    if (auto* c = stored.Get<engine::Color>()) return *c;
    return value;
}

void ColorParameter::SetValue(engine::Color v) {
    value = v;
    if (NamedParameter* ref = Resolve()) ref->StoreAny(v);
}

bool ColorParameter::SetAny(const AnyValue& v) {
    auto* c = v.Get<engine::Color>();
    if (!c) return false;
    SetValue(*c);
    return true;
}

bool ColorParameter::StoreAny(const AnyValue& v) {
    auto* c = v.Get<engine::Color>();
    if (!c) return false;
    value = *c;
    return true;
}

// --- object ------------------------------------------------------------------

ObjectValue ObjectParameter::Value() const {
    NamedParameter* ref = Resolve();
    if (!ref) return value;
    AnyValue stored = ref->StoredAny();
    if (auto* o = stored.Get<ObjectValue>()) return *o;
    return value;
}

void ObjectParameter::SetValue(ObjectValue v) {
    // The own value has to be copied first, because the next line moves v away.
    value = v;
    if (NamedParameter* ref = Resolve()) ref->StoreAny(AnyValue(std::move(v)));
}

bool ObjectParameter::SetAny(const AnyValue& v) {
    auto* o = v.Get<ObjectValue>();
    if (!o) return false;
    SetValue(*o);
    return true;
}

bool ObjectParameter::StoreAny(const AnyValue& v) {
    auto* o = v.Get<ObjectValue>();
    if (!o) return false;
    value = *o;
    return true;
}

// --- any value ---------------------------------------------------------------

void SystemObjectParameter::Awake() {
    NamedParameter::Awake();
    // Replaces the default of true; with it, Resolve would return null at once and the reference
    // would have no effect.
    isConstant = false;
}

AnyValue SystemObjectParameter::Value() const {
    NamedParameter* ref = Resolve();
    // With a target, its stored value is returned whatever its type, so there is no fallback to
    // the own value as in the typed kinds.
    return ref ? ref->StoredAny() : value;
}

void SystemObjectParameter::SetValue(AnyValue v) {
    value = v;
    if (NamedParameter* ref = Resolve()) ref->StoreAny(v);
}

bool SystemObjectParameter::SetAny(const AnyValue& v) {
    SetValue(v);
    return true;
}

bool SystemObjectParameter::StoreAny(const AnyValue& v) {
    value = v;
    return true;
}

// --- vectors -----------------------------------------------------------------

engine::Vector2 Vector2Parameter::Value() const {
    NamedParameter* ref = Resolve();
    if (!ref) return value;
    AnyValue stored = ref->StoredAny();
    if (auto* v2 = stored.Get<engine::Vector2>()) return *v2;
    // A three-part target is read without its z: (1, 2, 3) gives (1, 2).
    if (auto* v3 = stored.Get<engine::Vector3>()) return engine::Vector2(v3->x, v3->y);
    return value;
}

void Vector2Parameter::SetValue(engine::Vector2 v) {
    value = v;
    WriteGuard guard;
    if (!guard.ok) return;
    NamedParameter* ref = Resolve();
    // Both casts give null for a null target, so no separate check is needed. Writing (1, 2) over
    // a target of (5, 6, 7) makes it (1, 2, 0), as z is not preserved.
    if (auto* p2 = dynamic_cast<Vector2Parameter*>(ref)) p2->SetValue(v);
    else if (auto* p3 = dynamic_cast<Vector3Parameter*>(ref)) p3->SetValue(engine::Vector3(v.x, v.y, 0));
}

bool Vector2Parameter::SetAny(const AnyValue& v) {
    auto* x = v.Get<engine::Vector2>();
    if (!x) return false;
    SetValue(*x);
    return true;
}

bool Vector2Parameter::StoreAny(const AnyValue& v) {
    auto* x = v.Get<engine::Vector2>();
    if (!x) return false;
    value = *x;
    return true;
}

engine::Vector3 Vector3Parameter::Value() const {
    NamedParameter* ref = Resolve();
    if (!ref) return value;
    if (auto* p2 = dynamic_cast<Vector2Parameter*>(ref)) {
        // Value rather than StoredAny lets the two-part target apply its own reference before z is
        // filled with 0.
        engine::Vector2 v = p2->Value();
        return engine::Vector3(v.x, v.y, 0);
    }
    AnyValue stored = ref->StoredAny();
    if (auto* v3 = stored.Get<engine::Vector3>()) return *v3;
    return value;
}

void Vector3Parameter::SetValue(engine::Vector3 v) {
    value = v;
    WriteGuard guard;
    if (!guard.ok) return;
    NamedParameter* ref = Resolve();
    if (!ref) return;
    // A two-part target continues the write through its SetValue, which may lead back here when
    // the two refer to each other; the guard ends that loop. Another three-part target is only
    // stored into.
    if (auto* p2 = dynamic_cast<Vector2Parameter*>(ref)) p2->SetValue(engine::Vector2(v.x, v.y));
    else ref->StoreAny(v);
}

bool Vector3Parameter::SetAny(const AnyValue& v) {
    auto* x = v.Get<engine::Vector3>();
    if (!x) return false;
    SetValue(*x);
    return true;
}

bool Vector3Parameter::StoreAny(const AnyValue& v) {
    auto* x = v.Get<engine::Vector3>();
    if (!x) return false;
    value = *x;
    return true;
}

// --- list --------------------------------------------------------------------

void ListParameter::Awake() {
    NamedParameter::Awake();
    isConstant = false;
}

AnyListPtr ListParameter::Value() const {
    NamedParameter* ref = Resolve();
    if (auto* l = dynamic_cast<ListParameter*>(ref)) {
        // The new list is kept in the target, not here, so every later reader through that target
        // gets the same list. Callers receive the shared pointer itself, and what they add is seen
        // by its other holders.
        if (!l->value) l->value = std::make_shared<AnyList>();
        return l->value;
    }
    // Reached without a target or when the target is not a list parameter. The member is mutable
    // so that this const read can keep the list it makes.
    if (!value) value = std::make_shared<AnyList>();
    return value;
}

void ListParameter::SetValue(AnyListPtr v) {
    // The pointer is copied, not the list, so a list target ends up sharing one list with this
    // parameter.
    value = v;
    if (NamedParameter* ref = Resolve()) ref->StoreAny(AnyValue(std::move(v)));
}

bool ListParameter::SetAny(const AnyValue& v) {
    auto* l = v.Get<AnyListPtr>();
    if (!l) return false;
    SetValue(*l);
    return true;
}

bool ListParameter::StoreAny(const AnyValue& v) {
    auto* l = v.Get<AnyListPtr>();
    if (!l) return false;
    value = *l;
    return true;
}

// --- registration ------------------------------------------------------------

void RegisterParameterClasses() {
    using engine::AssetClasses;
    // The script reader looks up JSON keys by these names, so renaming one stops existing scripts
    // from loading that field. Base gives each kind the fields registered here.
    AssetClasses::Register<NamedParameter>("StateMachine.NamedParameter")
        .Field("isConstant", &NamedParameter::isConstant)
        .Field("reference", &NamedParameter::reference)
        .Field("group", &NamedParameter::group)
        .Field("parameterName", &NamedParameter::parameterName)
        .Field("stateMachine", &NamedParameter::stateMachine);
    AssetClasses::Register<IntParameter>("IntParameter").Base<NamedParameter>().Field("value", &IntParameter::value);
    AssetClasses::Register<FloatParameter>("FloatParameter").Base<NamedParameter>().Field("value", &FloatParameter::value);
    AssetClasses::Register<BoolParameter>("BoolParameter").Base<NamedParameter>().Field("value", &BoolParameter::value);
    AssetClasses::Register<StringParameter>("StringParameter").Base<NamedParameter>().Field("value", &StringParameter::value);
    AssetClasses::Register<ColorParameter>("ColorParameter").Base<NamedParameter>().Field("value", &ColorParameter::value);
    AssetClasses::Register<ObjectParameter>("ObjectParameter")
        .Base<NamedParameter>()
        .Field("fromSceneInstance", &ObjectParameter::fromSceneInstance)
        .Field("value", &ObjectParameter::value);
    // The any-value and list kinds store no value: a copy starts without one.
    AssetClasses::Register<SystemObjectParameter>("SystemObjectParameter").Base<NamedParameter>();
    AssetClasses::Register<Vector2Parameter>("Vector2Parameter").Base<NamedParameter>().Field("value", &Vector2Parameter::value);
    AssetClasses::Register<Vector3Parameter>("Vector3Parameter").Base<NamedParameter>().Field("value", &Vector3Parameter::value);
    AssetClasses::Register<ListParameter>("ListParameter").Base<NamedParameter>();
}

}  // namespace StateMachine
