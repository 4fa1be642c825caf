#include "client/net/AndroidObb.h"

#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"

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
