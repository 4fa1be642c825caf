#pragma once
// The Android bridge of the platform layer: Java classes called by name with
// plain arguments, as a game engine's Android player offers them. On this
// machine there is no Java runtime: the classes the client calls are stand-ins
// defined in C++ (AndroidClasses.cpp) that record every call, so tests read
// what reached "Java". Process-wide, like the VM; main thread.
//
//   engine::android::AndroidJavaClass cls("com.tessora.plugin.CrashHandler");
//   if (!cls.CallStatic("includeFile", {"error_log", path})) log(cls.error());
//
// A class missing from the runtime (or listed in the device setting
// "android.missingClasses", comma-separated) makes the handle invalid with an
// error text; calls on an invalid handle or of unknown methods fail the same way.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::android {

struct JavaObject;
using JavaRef = std::shared_ptr<JavaObject>;
// A Java value: null, a primitive, a string or an object.
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JavaRef>;

struct JavaObject {
    std::string className;  // dotted: "java.lang.Exception"
    std::map<std::string, JavaValue, std::less<>> fields;
    std::vector<JavaValue> elements;  // arrays
};

// Reads a text argument (a string or a java.lang.String object); empty otherwise.
std::string JavaText(const JavaValue& v);
// The journal's text of a value: texts as they are, numbers in decimal, "null", objects by class.
std::string JavaValueText(const JavaValue& v);

struct JavaMethod {
    std::string signature;  // JNI descriptor, "(Ljava/lang/String;)V"; checked by JNI lookups
    // self is null for static methods; a false return with `error` set fails the call.
    std::function<bool(JavaObject* self, std::vector<JavaValue>& args, JavaValue& result, std::string& error)> body;
};

struct JavaClassDef {
    std::string name;  // dotted
    std::vector<JavaMethod> constructors;
    std::map<std::string, JavaMethod, std::less<>> staticMethods;
    std::map<std::string, JavaMethod, std::less<>> methods;
    std::map<std::string, JavaValue, std::less<>> staticFields;
    std::string superClass;  // dotted; instance methods are looked up there too
};

// One call that reached a Java class (constructors are named "<init>").
struct JavaCall {
    std::string className;
    std::string method;
    std::vector<std::string> args;
};

class AndroidRuntime {
public:
    // "a.b.C" or "a/b/C"; null when the runtime has no such class.
    static const JavaClassDef* FindClass(std::string_view name);
    static void DefineClass(JavaClassDef def);
    static std::string DottedName(std::string_view name);
    // True when `cls` is `base` or derives from it.
    static bool IsA(std::string_view cls, std::string_view base);

    static const JavaMethod* FindMethod(const JavaClassDef& cls, std::string_view name, bool isStatic);
    static bool Invoke(const JavaClassDef& cls, const JavaMethod& m, std::string_view name, JavaObject* self,
                       std::vector<JavaValue>& args, JavaValue& result, std::string& error);
    static JavaRef Construct(const JavaClassDef& cls, std::vector<JavaValue>& args, std::string_view signature,
                             std::string& error);

    // The calls recorded since the last Reset.
    static std::vector<JavaCall> Calls();
    static std::vector<JavaCall> CallsOf(std::string_view className);
    static void Record(JavaCall call);
    // Forgets the recorded calls and every stand-in's state (the stand-in classes stay).
    static void Reset();
};

// A handle to a Java object.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    // Constructs an object of the class with the arguments.
    AndroidJavaObject(std::string_view className, std::initializer_list<JavaValue> args);
    explicit AndroidJavaObject(JavaRef object);

    bool valid() const { return m_Object != nullptr; }
    const std::string& error() const { return m_Error; }
    const JavaRef& object() const { return m_Object; }

    bool Call(std::string_view method, std::initializer_list<JavaValue> args = {}, JavaValue* result = nullptr);

protected:
    JavaRef m_Object;
    std::string m_Error;
};

// A handle to a Java class: static calls and fields.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string_view className);

    bool valid() const { return m_Class != nullptr; }
    const std::string& error() const { return m_Error; }
    const JavaClassDef* definition() const { return m_Class; }

    bool CallStatic(std::string_view method, std::initializer_list<JavaValue> args = {}, JavaValue* result = nullptr);
    bool GetStatic(std::string_view field, JavaValue& out);

private:
    const JavaClassDef* m_Class = nullptr;
    std::string m_Error;
};

// The engine's player class and its static field with the current activity.
constexpr const char* kPlayerClass = "com.zy.engine.ZyPlayer";
// The current activity through the player class; an invalid handle off Android.
AndroidJavaObject CurrentActivity();

}  // namespace engine::android
