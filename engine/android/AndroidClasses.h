#pragma once
// The Java classes of the Android stand-in runtime: the platform's own
// (java.lang, android.util.Log, the player class and its activity, whose
// getIntent().getDataString() is the device setting "android.intent.data", the
// launch URL, or null without it; the application context with its package name,
// package information ("versionCode") and expansion-file folder "getObbDir", from
// the device settings "android.package_name", "android.version_code" and
// "android.obb_dir") and the
// maker's plug-in classes the client calls:
//   "com.tessora.plugin.CrashHandler"   statics init, setGLInfo, exceptionCrash, includeFile,
//                                       testCrash, log_GameStart, setRedirectInfo (recorded)
//   "com.tessora.plugin.Battery"        constructed with the activity; GetBatteryPct (device
//                                       setting "battery.level", 0..1, default 1),
//                                       IsBatteryCharging ("battery.charging"), onDestroy
//   "com.tessora.sdk.ibridge.Firebase"  static recordException(Throwable): kept below
// Every call lands in AndroidRuntime::Calls().
#include <string>
#include <vector>

#include "engine/android/AndroidJava.h"

namespace engine::android {

struct RecordedFrame {
    std::string className, methodName, fileName;
    int lineNumber = 0;
};

// An exception handed to the crash-reporting service.
struct RecordedException {
    std::string className;  // the Java class of the exception
    std::string message;
    std::vector<RecordedFrame> stackTrace;
};

std::vector<RecordedException> FirebaseRecordedExceptions();
// Lines of the Android debug log, "D/{tag}: {text}".
std::vector<std::string> AndroidDebugLog();

// Used by the runtime.
std::vector<JavaClassDef> StandInClassDefinitions();
void ResetStandInState();

}  // namespace engine::android
