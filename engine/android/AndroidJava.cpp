/*
 * Keeps a process-wide table of Java classes written in C++ and a journal of the calls made to
 * them. The handle classes find a class by name, pick a method from its tables and go through
 * Invoke, which journals the call before running the body. Construction takes the same route under
 * the name "<init>". The table and the journal share one lock, which is released before a body
 * runs. Failures come back as false or null with a Java-style error text; nothing here throws to
 * report them.
 */
#include "engine/android/AndroidJava.h"

#include <mutex>

#include "engine/android/AndroidClasses.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/Runtime.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"

namespace engine::android {
namespace {

struct Vm {
    std::recursive_mutex mutex;  // a stand-in may call back into the runtime
    std::map<std::string, JavaClassDef, std::less<>> classes;
    std::vector<JavaCall> calls;
};

Vm& TheVm() {
    static Vm* vm = [] {
        auto* v = new Vm();  // lives until the process ends, like the VM
        // Names are stored as given here, without the conversion DefineClass does, so they must
        // already be dotted. This runs while the static is being initialised, so building the
        // definitions must not call back into TheVm.
        for (auto& def : StandInClassDefinitions()) v->classes.insert_or_assign(def.name, std::move(def));
        return v;
    }();
    return *vm;
}

// The setting is read on every lookup, so a change takes effect at once. With "a.B, c.D" the parts
// are trimmed and "c.D" matches; an entry written "c/D" would not, since the name compared is
// already dotted.
bool IsListedMissing(std::string_view dotted) {
    const std::string list = DeviceSettings::Get("android.missingClasses");
    if (list.empty()) return false;
    for (const auto& part : Text::Split(list, ','))
        if (Text::Trim(part) == dotted) return true;
    return false;
}

}  // namespace

std::string JavaText(const JavaValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    // The second test skips a null reference, which the variant can hold as well as monostate.
    if (auto* o = std::get_if<JavaRef>(&v); o && *o && (*o)->className == "java.lang.String") {
        auto it = (*o)->fields.find("value");
        if (it != (*o)->fields.end())
            if (auto* s2 = std::get_if<std::string>(&it->second)) return *s2;
    }
    return {};
}

std::string JavaValueText(const JavaValue& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return ToText(f); }
        std::string operator()(double d) const { return ToText(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const JavaRef& o) const {
            if (!o) return "null";
            // Only strings show their content; an object of another class shows just its class
            // name, so the journal does not tell two instances apart.
            if (o->className == "java.lang.String") return JavaText(o);
            return o->className;
        }
    };
    return std::visit(Visitor{}, v);
}

// Turns "java/lang/Exception" into "java.lang.Exception"; a name that is already dotted passes
// unchanged.
std::string AndroidRuntime::DottedName(std::string_view name) { return Text::Replace(name, "/", "."); }

const JavaClassDef* AndroidRuntime::FindClass(std::string_view name) {
    const std::string dotted = DottedName(name);
    if (IsListedMissing(dotted)) return nullptr;
    Vm& vm = TheVm();
    std::lock_guard lock(vm.mutex);
    auto it = vm.classes.find(dotted);
    // The address stays good after the lock is released, because map nodes do not move and classes
    // are not removed.
    return it == vm.classes.end() ? nullptr : &it->second;
}

void AndroidRuntime::DefineClass(JavaClassDef def) {
    Vm& vm = TheVm();
    std::lock_guard lock(vm.mutex);
    def.name = DottedName(def.name);
    // Replaces an existing class of the same name in place. Pointers to the definition then see
    // the new content, but method pointers taken from the old tables must not be used again.
    vm.classes.insert_or_assign(def.name, std::move(def));
}

bool AndroidRuntime::IsA(std::string_view cls, std::string_view base) {
    std::string name = DottedName(cls);
    const std::string want = DottedName(base);
    // The limit of 16 names ends the walk if superclasses form a loop. The name is compared before
    // it is looked up, so a class equals itself even when it is not defined.
    for (int depth = 0; depth < 16 && !name.empty(); ++depth) {
        if (name == want) return true;
        const JavaClassDef* def = FindClass(name);
        if (!def) return false;
        name = def->superClass;
    }
    return false;
}

const JavaMethod* AndroidRuntime::FindMethod(const JavaClassDef& cls, std::string_view name, bool isStatic) {
    const JavaClassDef* def = &cls;
    for (int depth = 0; depth < 16 && def; ++depth) {
        const auto& table = isStatic ? def->staticMethods : def->methods;
        if (auto it = table.find(name); it != table.end()) return &it->second;
        // Static methods are searched in the given class only; the climb to the superclass is for
        // instance methods.
        if (isStatic || def->superClass.empty()) return nullptr;
        def = FindClass(def->superClass);
    }
    return nullptr;
}

bool AndroidRuntime::Invoke(const JavaClassDef& cls, const JavaMethod& m, std::string_view name, JavaObject* self,
                            std::vector<JavaValue>& args, JavaValue& result, std::string& error) {
    JavaCall call{cls.name, std::string(name), {}};
    call.args.reserve(args.size());
    // Arguments are turned to text before the body runs, since the body may change the list.
    for (auto& a : args) call.args.push_back(JavaValueText(a));
    // Recorded first, so a call whose body fails is in the journal too. The class name is that of
    // cls, even when the method was inherited from a superclass.
    Record(std::move(call));
    result = std::monostate{};
    // A method without a body is a plain recorder: it succeeds with a null result.
    if (!m.body) return true;
    return m.body(self, args, result, error);
}

JavaRef AndroidRuntime::Construct(const JavaClassDef& cls, std::vector<JavaValue>& args, std::string_view signature,
                                  std::string& error) {
    const JavaMethod* ctor = nullptr;
    for (auto& c : cls.constructors) {
        // An empty signature accepts the first constructor in the list; the arguments are not used
        // to choose between several.
        if (!signature.empty() && c.signature != signature) continue;
        ctor = &c;
        break;
    }
    if (!ctor) {
        error = Format("java.lang.NoSuchMethodError: no constructor {0} in class {1}",
                       signature.empty() ? std::string_view("()") : signature, cls.name);
        return nullptr;
    }
    auto object = std::make_shared<JavaObject>();
    object->className = cls.name;
    JavaValue ignored;
    // The class name is set by now, so the body can rely on it. If the body fails, the half-built
    // object is released here.
    if (!Invoke(cls, *ctor, "<init>", object.get(), args, ignored, error)) return nullptr;
    return object;
}

std::vector<JavaCall> AndroidRuntime::Calls() {
    Vm& vm = TheVm();
    std::lock_guard lock(vm.mutex);
    return vm.calls;
}

std::vector<JavaCall> AndroidRuntime::CallsOf(std::string_view className) {
    const std::string dotted = DottedName(className);
    std::vector<JavaCall> out;
    // Calls returns a copy, so the filtering runs without the lock.
    for (auto& c : Calls())
        if (c.className == dotted) out.push_back(c);
    return out;
}

void AndroidRuntime::Record(JavaCall call) {
    Vm& vm = TheVm();
    std::lock_guard lock(vm.mutex);
    vm.calls.push_back(std::move(call));
}

void AndroidRuntime::Reset() {
    {
        Vm& vm = TheVm();
        std::lock_guard lock(vm.mutex);
        vm.calls.clear();
    }
    // Called after the block above has released the lock. The class table is untouched, so
    // existing class handles keep working.
    ResetStandInState();
}

// --- handles ---------------------------------------------------------------

AndroidJavaObject::AndroidJavaObject(std::string_view className, std::initializer_list<JavaValue> args) {
    const JavaClassDef* cls = AndroidRuntime::FindClass(className);
    if (!cls) {
        m_Error = "java.lang.ClassNotFoundException: " + AndroidRuntime::DottedName(className);
        return;
    }
    std::vector<JavaValue> list(args);
    // No signature is passed, so Construct takes the first constructor. On failure the object
    // stays null and m_Error says why.
    m_Object = AndroidRuntime::Construct(*cls, list, {}, m_Error);
}

AndroidJavaObject::AndroidJavaObject(JavaRef object) : m_Object(std::move(object)) {
    if (!m_Object) m_Error = "java.lang.NullPointerException";
}

bool AndroidJavaObject::Call(std::string_view method, std::initializer_list<JavaValue> args, JavaValue* result) {
    if (!m_Object) {
        // A default-made handle has no error yet; one that failed earlier keeps its original, more
        // telling text.
        if (m_Error.empty()) m_Error = "java.lang.NullPointerException";
        return false;
    }
    // Looked up by name on each call, so a class that has since been listed as missing fails here
    // as an unknown method.
    const JavaClassDef* cls = AndroidRuntime::FindClass(m_Object->className);
    const JavaMethod* m = cls ? AndroidRuntime::FindMethod(*cls, method, false) : nullptr;
    if (!m) {
        m_Error = Format("java.lang.NoSuchMethodError: no method {0} in class {1}", method, m_Object->className);
        return false;
    }
    std::vector<JavaValue> list(args);
    JavaValue r;
    if (!AndroidRuntime::Invoke(*cls, *m, method, m_Object.get(), list, r, m_Error)) return false;
    // Written only on success. m_Error is not cleared at this point, so error() is meaningful
    // after a false return, not after a true one.
    if (result) *result = std::move(r);
    return true;
}

AndroidJavaClass::AndroidJavaClass(std::string_view className) {
    m_Class = AndroidRuntime::FindClass(className);
    if (!m_Class) m_Error = "java.lang.ClassNotFoundException: " + AndroidRuntime::DottedName(className);
}

bool AndroidJavaClass::CallStatic(std::string_view method, std::initializer_list<JavaValue> args, JavaValue* result) {
    // The error text from the constructor is still in place and explains the failure.
    if (!m_Class) return false;
    const JavaMethod* m = AndroidRuntime::FindMethod(*m_Class, method, true);
    if (!m) {
        m_Error = Format("java.lang.NoSuchMethodError: no static method {0} in class {1}", method, m_Class->name);
        return false;
    }
    std::vector<JavaValue> list(args);
    JavaValue r;
    if (!AndroidRuntime::Invoke(*m_Class, *m, method, nullptr, list, r, m_Error)) return false;
    if (result) *result = std::move(r);
    return true;
}

bool AndroidJavaClass::GetStatic(std::string_view field, JavaValue& out) {
    if (!m_Class) return false;
    auto it = m_Class->staticFields.find(field);
    if (it == m_Class->staticFields.end()) {
        m_Error = Format("java.lang.NoSuchFieldError: no static field {0} in class {1}", field, m_Class->name);
        return false;
    }
    // Copies the value, but a copied object reference still points at the same shared object.
    out = it->second;
    return true;
}

AndroidJavaObject CurrentActivity() {
    // This exit leaves an invalid handle with an empty error; a Call on it fills in the null
    // pointer text.
    if (Application::platform() != "Android") return AndroidJavaObject();
    AndroidJavaClass player(kPlayerClass);
    JavaValue activity;
    if (!player.GetStatic("currentActivity", activity)) return AndroidJavaObject();
    auto* ref = std::get_if<JavaRef>(&activity);
    // A field that holds something other than an object becomes a null reference, which the
    // constructor turns into an invalid handle with an error.
    return AndroidJavaObject(ref ? *ref : nullptr);
}

}  // namespace engine::android
