#include "engine/android/AndroidJNI.h"

#include <deque>
#include <map>
#include <mutex>

#include "engine/text/Format.h"

namespace engine::android {

// What a method id points at. cls is the class the lookup was made on, which may be a subclass of
// the one declaring the method.
struct JniMethodInfo {
    const JavaClassDef* cls = nullptr;
    const JavaMethod* method = nullptr;
    std::string name;
    std::string signature;
    bool isStatic = false;
};

namespace {

struct Env {
    std::recursive_mutex mutex;  // a crash report may come from any logging thread
    std::map<JavaObject*, JavaRef> locals;
    // A deque, because push_back leaves existing elements in place; a growing vector would move
    // them and leave handed-out ids dangling.
    std::deque<JniMethodInfo> methods;  // ids stay valid for the process
    std::string pending;
};

Env& TheEnv() {
    static Env* e = new Env();
    return *e;
}

// Entries are keyed by object address, so an object added twice still has one entry, and a single
// DeleteLocalRef drops it.
jobject AddLocal(JavaRef ref) {
    if (!ref) return nullptr;
    JavaObject* raw = ref.get();
    TheEnv().locals[raw] = std::move(ref);
    return raw;
}

// The pointer is only compared with the keys, not dereferenced, so a reference that is no longer
// in the table resolves to null.
JavaRef Resolve(jobject o) {
    if (!o) return nullptr;
    auto& locals = TheEnv().locals;
    auto it = locals.find(o);
    return it == locals.end() ? nullptr : it->second;
}

void Throw(std::string text) {
    Env& e = TheEnv();
    // The first failure is kept until ExceptionClear; later ones are dropped so that they cannot
    // hide it.
    if (e.pending.empty()) e.pending = std::move(text);
}

// Looks the class up again by its stored name, so a class listed as missing after the reference
// was made gives null here.
const JavaClassDef* ClassOf(jobject cls) {
    JavaRef r = Resolve(cls);
    if (!r || r->className != "java.lang.Class") return nullptr;
    return AndroidRuntime::FindClass(JavaText(r->fields["name"]));
}

// Texts made by NewStringUTF reach the body as java.lang.String objects, not std::string; JavaText
// reads both forms.
std::vector<JavaValue> Convert(std::initializer_list<jvalue> args) {
    std::vector<JavaValue> out;
    out.reserve(args.size());
    for (auto& a : args) {
        if (auto* i = std::get_if<int32_t>(&a))
            out.emplace_back(*i);
        else
            out.emplace_back(Resolve(std::get<jobject>(a)));
    }
    return out;
}

jmethodID Lookup(jobject clsRef, const char* name, const char* signature, bool isStatic) {
    const JavaClassDef* cls = ClassOf(clsRef);
    const std::string n = name ? name : "";
    const std::string sig = signature ? signature : "";
    if (!cls) {
        Throw("java.lang.NullPointerException: no class");
        return nullptr;
    }
    const JavaMethod* m = nullptr;
    if (!isStatic && n == "<init>") {
        for (auto& c : cls->constructors)
            if (c.signature == sig) m = &c;
    } else {
        m = AndroidRuntime::FindMethod(*cls, n, isStatic);
        // FindMethod goes by name alone and stops at the nearest class, so a subclass method hides
        // a base method of the same name even if only the base one has the wanted descriptor.
        if (m && m->signature != sig) m = nullptr;
    }
    if (!m) {
        Throw(Format("java.lang.NoSuchMethodError: {0} {1}{2} in {3}", isStatic ? "static" : "method", n, sig,
                     cls->name));
        return nullptr;
    }
    Env& e = TheEnv();
    e.methods.push_back(JniMethodInfo{cls, m, n, sig, isStatic});
    return &e.methods.back();
}

}  // namespace

jobject AndroidJNI::FindClass(const char* name) {
    std::lock_guard lock(TheEnv().mutex);
    const JavaClassDef* cls = AndroidRuntime::FindClass(name ? name : "");
    if (!cls) {
        Throw(std::string("java.lang.NoClassDefFoundError: ") + (name ? name : ""));
        return nullptr;
    }
    auto ref = std::make_shared<JavaObject>();
    ref->className = "java.lang.Class";
    ref->fields["name"] = cls->name;
    return AddLocal(std::move(ref));
}

jmethodID AndroidJNI::GetMethodID(jobject cls, const char* name, const char* signature) {
    std::lock_guard lock(TheEnv().mutex);
    return Lookup(cls, name, signature, false);
}

jmethodID AndroidJNI::GetStaticMethodID(jobject cls, const char* name, const char* signature) {
    std::lock_guard lock(TheEnv().mutex);
    return Lookup(cls, name, signature, true);
}

jobject AndroidJNI::NewStringUTF(const char* text) {
    std::lock_guard lock(TheEnv().mutex);
    // Null text gives a null reference without a pending exception.
    if (!text) return nullptr;
    auto ref = std::make_shared<JavaObject>();
    ref->className = "java.lang.String";
    ref->fields["value"] = std::string(text);
    return AddLocal(std::move(ref));
}

jobject AndroidJNI::NewObject(jobject cls, jmethodID ctor, std::initializer_list<jvalue> args) {
    std::lock_guard lock(TheEnv().mutex);
    const JavaClassDef* def = ClassOf(cls);
    // Comparing addresses is enough, because the runtime keeps one definition per class name.
    if (!def || !ctor || ctor->isStatic || ctor->name != "<init>" || ctor->cls != def) {
        Throw("java.lang.IllegalArgumentException: bad constructor");
        return nullptr;
    }
    std::vector<JavaValue> list = Convert(args);
    std::string error;
    JavaRef obj = AndroidRuntime::Construct(*def, list, ctor->signature, error);
    if (!obj) {
        Throw(error);
        return nullptr;
    }
    return AddLocal(std::move(obj));
}

jobject AndroidJNI::NewObjectArray(int length, jobject elementClass, jobject initial) {
    std::lock_guard lock(TheEnv().mutex);
    const JavaClassDef* def = ClassOf(elementClass);
    if (!def || length < 0) {
        Throw("java.lang.IllegalArgumentException: bad array");
        return nullptr;
    }
    auto arr = std::make_shared<JavaObject>();
    // For java.lang.String this gives "[Ljava.lang.String;", with dots kept inside the descriptor
    // form.
    arr->className = "[L" + def->name + ";";
    // The slots all share the one initial object. The array holds its own references, so the
    // caller may delete the local one afterwards.
    arr->elements.assign(static_cast<size_t>(length), JavaValue(Resolve(initial)));
    return AddLocal(std::move(arr));
}

void AndroidJNI::SetObjectArrayElement(jobject array, int index, jobject value) {
    std::lock_guard lock(TheEnv().mutex);
    JavaRef arr = Resolve(array);
    // The negative test comes before the cast, which would turn -1 into a huge size. An object
    // without elements fails for every index.
    if (!arr || index < 0 || static_cast<size_t>(index) >= arr->elements.size()) {
        Throw("java.lang.ArrayIndexOutOfBoundsException");
        return;
    }
    arr->elements[static_cast<size_t>(index)] = Resolve(value);
}

void AndroidJNI::CallVoidMethod(jobject object, jmethodID method, std::initializer_list<jvalue> args) {
    std::lock_guard lock(TheEnv().mutex);
    // This shared reference keeps the receiver alive even if the body deletes the caller's local
    // reference.
    JavaRef self = Resolve(object);
    if (!self || !method || method->isStatic || method->name == "<init>" ||
        !AndroidRuntime::IsA(self->className, method->cls->name)) {
        Throw("java.lang.IllegalArgumentException: bad method call");
        return;
    }
    std::vector<JavaValue> list = Convert(args);
    JavaValue result;
    std::string error;
    if (!AndroidRuntime::Invoke(*method->cls, *method->method, method->name, self.get(), list, result, error))
        Throw(error);
}

void AndroidJNI::CallStaticVoidMethod(jobject cls, jmethodID method, std::initializer_list<jvalue> args) {
    std::lock_guard lock(TheEnv().mutex);
    const JavaClassDef* def = ClassOf(cls);
    if (!def || !method || !method->isStatic || method->cls != def) {
        Throw("java.lang.IllegalArgumentException: bad static call");
        return;
    }
    std::vector<JavaValue> list = Convert(args);
    JavaValue result;
    std::string error;
    if (!AndroidRuntime::Invoke(*def, *method->method, method->name, nullptr, list, result, error)) Throw(error);
}

void AndroidJNI::DeleteLocalRef(jobject object) {
    std::lock_guard lock(TheEnv().mutex);
    // Drops only the table's share; an object also held by an array lives on.
    if (object) TheEnv().locals.erase(object);
}

size_t AndroidJNI::LocalRefCount() {
    std::lock_guard lock(TheEnv().mutex);
    return TheEnv().locals.size();
}
bool AndroidJNI::ExceptionCheck() {
    std::lock_guard lock(TheEnv().mutex);
    return !TheEnv().pending.empty();
}
std::string AndroidJNI::PendingException() {
    std::lock_guard lock(TheEnv().mutex);
    return TheEnv().pending;
}
void AndroidJNI::ExceptionClear() {
    std::lock_guard lock(TheEnv().mutex);
    TheEnv().pending.clear();
}

}  // namespace engine::android
