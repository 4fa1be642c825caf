#pragma once
// The Android runtime's native interface, over the stand-in runtime of
// AndroidJava.h: classes, method ids by name and JNI descriptor, local
// references, object arrays and calls. Descriptors must match the stand-in
// class exactly, as with a real VM. A failed step leaves a pending exception
// (ExceptionCheck) and gives null. Main thread.
//
//   jobject cls = AndroidJNI::FindClass("java/lang/Exception");
//   jmethodID ctor = AndroidJNI::GetMethodID(cls, "<init>", "(Ljava/lang/String;)V");
//   jobject text = AndroidJNI::NewStringUTF("boom");
//   jobject ex = AndroidJNI::NewObject(cls, ctor, {text});
//   AndroidJNI::DeleteLocalRef(text); ...
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

#include "engine/android/AndroidJava.h"

namespace engine::android {

using jobject = JavaObject*;  // a local reference; a class is an object of "java.lang.Class"
struct JniMethodInfo;
using jmethodID = const JniMethodInfo*;
using jvalue = std::variant<int32_t, jobject>;

class AndroidJNI {
public:
    static jobject FindClass(const char* name);
    static jmethodID GetMethodID(jobject cls, const char* name, const char* signature);  // "<init>": constructor
    static jmethodID GetStaticMethodID(jobject cls, const char* name, const char* signature);
    static jobject NewStringUTF(const char* text);
    static jobject NewObject(jobject cls, jmethodID ctor, std::initializer_list<jvalue> args);
    static jobject NewObjectArray(int length, jobject elementClass, jobject initial);
    static void SetObjectArrayElement(jobject array, int index, jobject value);
    static void CallVoidMethod(jobject object, jmethodID method, std::initializer_list<jvalue> args);
    static void CallStaticVoidMethod(jobject cls, jmethodID method, std::initializer_list<jvalue> args);
    static void DeleteLocalRef(jobject object);

    static size_t LocalRefCount();
    static bool ExceptionCheck();
    static std::string PendingException();
    static void ExceptionClear();
};

}  // namespace engine::android
