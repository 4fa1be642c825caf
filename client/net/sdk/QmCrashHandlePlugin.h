#pragma once
// The crash handler: hands the client's exceptions and assertions, and files
// to attach, to the maker's Android class "com.tessora.plugin.CrashHandler".
// Added to the boot object by the boot component; lives for the whole run.
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/android/AndroidJava.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

class QmCrashHandlePlugin : public engine::Behaviour {
public:
    static inline QmCrashHandlePlugin* mSingleton = nullptr;
    static QmCrashHandlePlugin* Instance() { return mSingleton; }

    // Held for each whole log callback; a callback may log again on its thread.
    std::unique_ptr<std::recursive_mutex> mLogLock;
    // The Android class, set once the component has started on Android.
    std::optional<engine::android::AndroidJavaClass> CrashHandlePlugin;

    void LogCallback(const std::string& message, const std::string& stackTrace, engine::LogType type);
    // The runtime's unhandled-exception report (a failure nothing caught).
    static void ExceptionHandler(const void* sender, std::exception_ptr eventData);
    static void ExceptionCrash(const std::string& kind, const std::string& stackTrace, const std::string& message);
    // Does nothing before the component has started: the call is not remembered.
    static void IncludeFile(const std::string& tag, const std::string& path);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection m_LogConnection;
};
