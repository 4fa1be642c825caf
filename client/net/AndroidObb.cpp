/*
 * Reads facts about the installed application by calling Java methods by name, each step handing
 * its object to the next. The activity is the root; the application context comes from it, and the
 * package name, version and expansion folder come from the context. A failed step gives an invalid
 * handle, which CallObject and CallText take and answer with an empty result, so a chain needs no
 * checks between its steps. No method here keeps a result: each query starts again at the
 * activity.
 */
#include "client/net/AndroidObb.h"

#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using engine::android::AndroidJavaObject;
using engine::android::JavaRef;
using engine::android::JavaValue;

AndroidJavaObject AndroidObb::GetActivity() {
    ZY_HOTFIX_SR("AndroidObb.GetActivity");
    return engine::android::CurrentActivity();
}

std::string AndroidObb::GetUrlSchemaParam() {
    ZY_HOTFIX_SR("AndroidObb.GetUrlSchemaParam");
    AndroidJavaObject activity = GetActivity();
    // No activity is the normal case off Android and returns without a log line; a Java call that
    // fails is logged.
    if (!activity.valid()) return {};
    JavaValue intentValue;
    if (!activity.Call("getIntent", {}, &intentValue)) {
        engine::Debug::LogError("GetUrlSchemaParam: " + activity.error());
        return {};
    }
    const JavaRef* intentRef = std::get_if<JavaRef>(&intentValue);
    if (!intentRef || !*intentRef) return {};
    AndroidJavaObject intent(*intentRef);
    JavaValue data;
    if (!intent.Call("getDataString", {}, &data)) {
        engine::Debug::LogError("GetUrlSchemaParam: " + intent.error());
        return {};
    }
    return engine::android::JavaText(data);
}

namespace {
// Calls a method without arguments that answers an object; an invalid handle otherwise.
AndroidJavaObject CallObject(AndroidJavaObject& target, const char* method, std::initializer_list<JavaValue> args = {}) {
    if (!target.valid()) return {};
    JavaValue value;
    if (!target.Call(method, args, &value)) {
        engine::Debug::LogError(std::string("AndroidObb: ") + method + ": " + target.error());
        return {};
    }
    // Two things are ruled out: an answer that is no object, for which get_if gives null, and an
    // object reference that is itself null.
    const JavaRef* ref = std::get_if<JavaRef>(&value);
    return ref && *ref ? AndroidJavaObject(*ref) : AndroidJavaObject();
}

std::string CallText(AndroidJavaObject& target, const char* method) {
    if (!target.valid()) return {};
    JavaValue value;
    if (!target.Call(method, {}, &value)) {
        engine::Debug::LogError(std::string("AndroidObb: ") + method + ": " + target.error());
        return {};
    }
    return engine::android::JavaText(value);
}
}  // namespace

AndroidJavaObject AndroidObb::GetConetxt() {
    ZY_HOTFIX_SR("AndroidObb.GetConetxt");
    AndroidJavaObject activity = GetActivity();
    return CallObject(activity, "getApplicationContext");
}

std::string AndroidObb::GetApplicationBuildVersion() {
    ZY_HOTFIX_SR("AndroidObb.GetApplicationBuildVersion");
    AndroidJavaObject context = GetConetxt();
    AndroidJavaObject manager = CallObject(context, "getPackageManager");
    // The zero is typed int32_t to match the Java signature, which takes a text and an int.
    AndroidJavaObject info = CallObject(manager, "getPackageInfo", {GetPackageName(), int32_t{0}});
    if (!info.valid()) return {};
    // The version is a field of the Java object and not a method, so it is looked up in the
    // handle's field map; info must be valid before object() is followed.
    auto it = info.object()->fields.find("versionCode");
    if (it == info.object()->fields.end()) return {};
    return engine::android::JavaValueText(it->second);
}

std::string AndroidObb::GetPackageName() {
    ZY_HOTFIX_SR("AndroidObb.GetPackageName");
    AndroidJavaObject context = GetConetxt();
    return CallText(context, "getPackageName");
}

std::string AndroidObb::GetObbFolderPath() {
    ZY_HOTFIX_SR("AndroidObb.GetObbFolderPath");
    AndroidJavaObject context = GetConetxt();
    AndroidJavaObject folder = CallObject(context, "getObbDir");
    return CallText(folder, "getCanonicalPath");
}

std::string AndroidObb::GetObbFileName() {
    ZY_HOTFIX_SR("AndroidObb.GetObbFileName");
    // With version 42 and package com.example.app this gives main.42.com.example.app.obb.
    return engine::Format("main.{0}.{1}.obb", GetApplicationBuildVersion(), GetPackageName());
}

std::string AndroidObb::GetFixObbFileName() {
    ZY_HOTFIX_SR("AndroidObb.GetFixObbFileName");
    return engine::Format("main.1.{0}.obb", GetPackageName());
}
