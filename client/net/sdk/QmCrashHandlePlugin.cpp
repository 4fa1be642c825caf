/*
 * Forwards failures to the Java crash class from two sources: the engine's log listener, which
 * passes exceptions and assertions, and the process's terminate handler. Both end in
 * ExceptionCrash, which reaches the Java class through mSingleton. Awake sets up the sources, but
 * only a Start that succeeds on Android fills CrashHandlePlugin; until then reports are dropped,
 * not queued. OnDestroy disconnects the log, while the terminate handler stays installed.
 */
#include "client/net/sdk/QmCrashHandlePlugin.h"

#include "engine/core/Application.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"

namespace {

constexpr const char* kCrashHandlerClass = "com.tessora.plugin.CrashHandler";
constexpr const char* kIgnoredAssertion = "OPENGL NATIVE PLUG-IN ERROR: GL_INVALID_ENUM: enum argument out of range";

std::terminate_handler g_PreviousTerminate = nullptr;

// The desktop runtime's "unhandled exception": one that reaches std::terminate.
[[noreturn]] void OnTerminate() {
    // current_exception is null when terminate was called without an exception in flight; nothing
    // is reported then.
    if (std::exception_ptr e = std::current_exception()) QmCrashHandlePlugin::ExceptionHandler(nullptr, e);
    if (g_PreviousTerminate) g_PreviousTerminate();
    std::abort();
}

}  // namespace

void QmCrashHandlePlugin::Awake() {
    ZY_HOTFIX("QmCrashHandlePlugin.Awake");
    mSingleton = this;
    if (gameObject() && !gameObject()->parent()) engine::DontDestroyOnLoad(gameObject());
    // Made before the listener is added, because LogCallback locks it at once.
    mLogLock = std::make_unique<std::recursive_mutex>();
    m_LogConnection =
        engine::Debug::AddListener([this](const std::string& message, const std::string& stackTrace,
                                          engine::LogType type) { LogCallback(message, stackTrace, type); });
    static bool terminateHooked = false;
    // Hooking twice would store OnTerminate as its own predecessor, and it would then call itself
    // without end.
    if (!terminateHooked) {
        terminateHooked = true;
        g_PreviousTerminate = std::set_terminate(&OnTerminate);
    }
}

void QmCrashHandlePlugin::Start() {
    ZY_HOTFIX("QmCrashHandlePlugin.Start");
    if (engine::Application::platform() != "Android") return;
    engine::android::AndroidJavaClass cls(kCrashHandlerClass);
    std::string failure;
    if (!cls.valid()) {
        failure = cls.error();
    } else {
        engine::android::AndroidJavaObject activity = engine::android::CurrentActivity();
        if (!activity.valid()) {
            failure = activity.error();
        } else if (!cls.CallStatic("init", {activity.object()}) ||
                   !cls.CallStatic("setGLInfo", {engine::SystemInfo::graphicsDeviceVersion()})) {
            failure = cls.error();
        }
    }
    if (!failure.empty()) {
        engine::Debug::Log("QmCrashHandlePlugin Android Disable!\n " + failure);
        return;
    }
    // Set last, so a failed init or setGLInfo leaves the optional empty and later reports stop
    // there.
    CrashHandlePlugin.emplace(std::move(cls));
    engine::Debug::Log("QmCrashHandlePlugin Android Enable!");
}

void QmCrashHandlePlugin::OnDestroy() {
    ZY_HOTFIX("QmCrashHandlePlugin.OnDestroy");
    m_LogConnection.Disconnect();
    // A newer instance may have taken the pointer in its Awake; it is then left alone.
    if (mSingleton == this) mSingleton = nullptr;
}

void QmCrashHandlePlugin::LogCallback(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    ZY_HOTFIX("QmCrashHandlePlugin.LogCallback", message, stackTrace, type);
    std::lock_guard lock(*mLogLock);
    if (type != engine::LogType::Exception && type != engine::LogType::Assert) return;
    // If this line comes back through the listener, the recursive lock lets the same thread in and
    // the type test above ends it there.
    engine::Debug::Log("QmCrashHandlePlugin LogCallback");
    if (message == kIgnoredAssertion) return;
    ExceptionCrash("ExceptionLog", stackTrace, message);
}

void QmCrashHandlePlugin::ExceptionHandler(const void* sender, std::exception_ptr eventData) {
    ZY_HOTFIX_S("QmCrashHandlePlugin.ExceptionHandler", sender);
    if (!mSingleton) return;
    std::string message = "unknown exception";
    try {
        // Rethrowing is the way to reach the object behind an exception_ptr; a null pointer or a
        // type outside std::exception keeps the default message.
        if (eventData) std::rethrow_exception(eventData);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    ExceptionCrash("UnhandledException", "", message);  // a C++ exception carries no stack trace
}

void QmCrashHandlePlugin::ExceptionCrash(const std::string& kind, const std::string& stackTrace,
                                         const std::string& message) {
    ZY_HOTFIX_S("QmCrashHandlePlugin.ExceptionCrash", kind, stackTrace, message);
    if (!mSingleton || !mSingleton->CrashHandlePlugin) return;
    mSingleton->CrashHandlePlugin->CallStatic("exceptionCrash", {kind, stackTrace, message});
}

void QmCrashHandlePlugin::IncludeFile(const std::string& tag, const std::string& path) {
    ZY_HOTFIX_S("QmCrashHandlePlugin.IncludeFile", tag, path);
    if (!mSingleton || !mSingleton->CrashHandlePlugin) return;
    mSingleton->CrashHandlePlugin->CallStatic("includeFile", {tag, path});
}
