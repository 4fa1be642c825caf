#pragma once
// What the client reads of the Android platform at start-up: the current activity,
// the launch URL it was started with, and the facts of the store's expansion file
// that the patcher unpacks on a first run. Every handle is released after use; each
// operation gives an empty text when the platform has no answer.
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

    // The activity's application context ("getApplicationContext").
    static engine::android::AndroidJavaObject GetConetxt();
    // The package's "versionCode" (package manager, package information of this
    // package with flags 0), in decimal.
    static std::string GetApplicationBuildVersion();
    static std::string GetPackageName();
    // The folder Android gives the application for expansion files ("getObbDir"),
    // as its canonical path.
    static std::string GetObbFolderPath();
    // "main.{versionCode}.{package}.obb" and the fallback "main.1.{package}.obb".
    static std::string GetObbFileName();
    static std::string GetFixObbFileName();
};
