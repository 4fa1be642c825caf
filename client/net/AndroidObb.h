#pragma once
// What the client reads of the Android platform at start-up: the current activity
// and the launch URL it was started with. Every handle is released after use.
// (The expansion-file facts of the patcher join these operations with the patcher.)
#include <string>

#include "engine/android/AndroidJava.h"

class AndroidObb {
public:
    // The current activity, from the static "currentActivity" of the engine's player
    // class; an invalid handle off Android.
    static engine::android::AndroidJavaObject GetActivity();
    // The data text of the activity's launching intent ("getIntent", then
    // "getDataString"), that is the launch URL; empty without an activity, an
    // intent or data.
    static std::string GetUrlSchemaParam();
};
