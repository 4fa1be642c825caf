/*
 * Runs the crash handler, crash reporter, battery and permission components against a simulated
 * Android runtime and compares what that runtime recorded with what should have been sent. A test
 * sets device settings first, adds the component to a game object, and runs a frame so that its
 * start-up code executes. It then reads back Java calls, recorded exceptions or log text. The call
 * list and m_Log are shared by everything in a test, so one that cares only about later events
 * clears them halfway. The parsing tests call static functions and need no component.
 */
#include <gtest/gtest.h>

#include "client/net/sdk/QmBatteryLevelPlugin.h"
#include "client/net/sdk/QmCrashHandlePlugin.h"
#include "client/net/sdk/QmCrashlytics.h"
#include "client/net/sdk/QmPermissionPlugin.h"
#include "engine/android/AndroidClasses.h"
#include "engine/android/AndroidJNI.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceSettings.h"
#include "tests/client/net/sdk/SdkTestSupport.h"

namespace {

using namespace engine::android;
using S = std::vector<std::string>;

constexpr const char* kCrashHandler = "com.tessora.plugin.CrashHandler";

class PluginsTest : public SdkTest {
protected:
    // Flattens each recorded Java call into one row, the method name first and its arguments after
    // it, so a whole sequence can be compared with a literal. A call of setGLInfo with one
    // argument becomes {"setGLInfo", "GLES 3.2 test"}.
    static std::vector<S> CrashHandlerCalls() {
        std::vector<S> out;
        for (auto& c : AndroidRuntime::CallsOf(kCrashHandler)) {
            S line{c.method};
            line.insert(line.end(), c.args.begin(), c.args.end());
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(PluginsTest, TheCrashHandlerStartsOnAndroidAndIncludesFilesOnlyOnceStarted) {
    // Must be set before the frame runs, because start-up passes this value on through setGLInfo.
    engine::DeviceSettings::Set("graphicsDeviceVersion", "GLES 3.2 test");
    auto* boot = engine::GameObject::Create("Boot");
    boot->AddComponent<QmCrashHandlePlugin>();
    // The instance is available as soon as the component is added, a frame earlier than the
    // handler accepts files.
    EXPECT_EQ(QmCrashHandlePlugin::Instance(), boot->GetComponent<QmCrashHandlePlugin>());
    QmCrashHandlePlugin::IncludeFile("error_log", "/data/game/error_log.txt");  // before it started: forgotten
    Frames(1);
    EXPECT_TRUE(m_Log->Contains("QmCrashHandlePlugin Android Enable!"));
    QmCrashHandlePlugin::IncludeFile("error_log", "/data/game/error_log.txt");
    // Comparing the complete list also proves that the early IncludeFile left no row and that init
    // comes before setGLInfo.
    EXPECT_EQ(CrashHandlerCalls(), (std::vector<S>{{"init", "android.app.Activity"},
                                                   {"setGLInfo", "GLES 3.2 test"},
                                                   {"includeFile", "error_log", "/data/game/error_log.txt"}}));
}

TEST_F(PluginsTest, TheCrashHandlerIsDisabledWhenItsClassIsMissingOrOffAndroid) {
    // Makes the Java class lookup fail, and the text of that failure must follow the "Disable!"
    // message in the log.
    engine::DeviceSettings::Set("android.missingClasses", kCrashHandler);
    engine::GameObject::Create("Boot")->AddComponent<QmCrashHandlePlugin>();
    Frames(1);
    EXPECT_TRUE(m_Log->Contains("QmCrashHandlePlugin Android Disable!\n java.lang.ClassNotFoundException: " +
                                std::string(kCrashHandler)));
    // After a failed start the component must leave the Java class alone, so even an exception,
    // which would normally be forwarded, adds no call.
    engine::Debug::LogException("boom");
    EXPECT_TRUE(CrashHandlerCalls().empty());
}

TEST_F(PluginsTest, OnlyExceptionsAndAssertionsReachTheCrashHandler) {
    engine::GameObject::Create("Boot")->AddComponent<QmCrashHandlePlugin>();
    Frames(1);
    // Drops the start-up calls and messages, so that calls[0] below is the first report and not
    // init.
    AndroidRuntime::Reset();
    m_Log->Clear();
    engine::Debug::Log("plain");
    engine::Debug::LogWarning("warned");
    engine::Debug::LogError("an error");
    // This OpenGL assertion is noticed but not forwarded, unlike the ordinary one after it. That
    // is why three callback lines appear in the log but only two Java calls.
    engine::Debug::LogAssertion("OPENGL NATIVE PLUG-IN ERROR: GL_INVALID_ENUM: enum argument out of range");
    engine::Debug::LogAssertion("assert failed");
    engine::Debug::LogException("NullReferenceException: x");
    const auto calls = CrashHandlerCalls();
    // Stops the test here on a wrong size, since the lines below index both rows.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0][0], "exceptionCrash");
    // Column 1 is the kind of report and column 3 the message. Column 2 is left unchecked for
    // logged messages.
    EXPECT_EQ(calls[0][1], "ExceptionLog");
    EXPECT_EQ(calls[0][3], "assert failed");
    EXPECT_EQ(calls[1][3], "NullReferenceException: x");
    EXPECT_EQ(m_Log->Count("QmCrashHandlePlugin LogCallback"), 3u);  // the ignored assertion is still noticed

    // A failure nothing caught is reported as unhandled.
    QmCrashHandlePlugin::ExceptionHandler(nullptr, std::make_exception_ptr(std::runtime_error("fatal")));
    // A null sender is accepted. The what() text of the exception becomes the message, and the
    // kind differs from the "ExceptionLog" used for logged ones.
    EXPECT_EQ(CrashHandlerCalls().back(), (S{"exceptionCrash", "UnhandledException", "", "fatal"}));
}

TEST_F(PluginsTest, MessagePartsSplitAtTheFirstColon) {
    struct Case {
        std::string message, name, reason;
    };
    // Both halves are trimmed after the split: "  Type :  a: b " gives "Type" and "a: b", with the
    // second colon kept. Without a colon the name falls back to "Exception" and the whole text is
    // the reason, while a trailing colon leaves the reason empty.
    for (const Case& c : std::vector<Case>{
             {"IndexOutOfRangeException: Index was outside", "IndexOutOfRangeException", "Index was outside"},
             {"  Type :  a: b ", "Type", "a: b"},
             {"no colon here", "Exception", "no colon here"},
             {"Trailing:", "Trailing", ""}}) {
        EXPECT_EQ(QmCrashlytics::getMessageParts(c.message), (S{c.name, c.reason})) << c.message;
    }
}

TEST_F(PluginsTest, StackTracesParseWithOrWithoutFileInformation) {
    using Frame = QmCrashlytics::Frame;
    // Two frames with a path and line number, then a line that fits no frame. The last one is
    // skipped without spoiling the two before it.
    const std::string withFiles =
        "CardUI.Refresh (System.Int32 id) (at Assets/Scripts/UI/CardUI.cs:42)\n"
        "UIManager.OnRefresh (UI+ERefresh code) (at Assets/Scripts/UIManager.cs:7)\n"
        "not a frame";
    auto frames = QmCrashlytics::ParseStackTraceString(withFiles);
    ASSERT_EQ(frames.size(), 2u);
    // Only the last part of the path is kept, and the line number stays text at this stage.
    EXPECT_EQ(frames[0], (Frame{{"class", "CardUI"}, {"method", "Refresh"}, {"file", "CardUI.cs"}, {"line", "42"}}));
    EXPECT_EQ(frames[1].at("class"), "UIManager");
    EXPECT_EQ(frames[1].at("line"), "7");

    // Without file information the class name is repeated as the file and the line is "0". The
    // split is at the last dot, so "Game.Boot.Run" gives class "Game.Boot" and method "Run".
    frames = QmCrashlytics::ParseStackTraceString("Game.Boot.Run ()\nGame.Main ()");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], (Frame{{"class", "Game.Boot"}, {"method", "Run"}, {"file", "Game.Boot"}, {"line", "0"}}));

    // The second line has the same shape as the frames accepted above, yet nothing is returned: a
    // native first line discards the whole trace.
    EXPECT_TRUE(QmCrashlytics::ParseStackTraceString("./zy1(+0x1234) [0x55]\nCardUI.Refresh ()").empty());
    EXPECT_TRUE(QmCrashlytics::ParseStackTraceString("").empty());

    // The "<filename unknown>" placeholder counts as having no file, so the class name replaces it
    // and the line becomes "0" instead of "12".
    auto unknown =
        QmCrashlytics::ParseFrameString(QmCrashlytics::FrameRegexWithFileInfo, "A.B () (at /x/<filename unknown>:12)");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->at("file"), "A");
    EXPECT_EQ(unknown->at("line"), "0");
}

TEST_F(PluginsTest, LoggedExceptionsAreRecordedWithTheCrashReportingService) {
    engine::GameObject::Create("Boot")->AddComponent<QmCrashlytics>();
    // Taken after the component was added, so references it may hold itself do not disturb the
    // comparison.
    const size_t refsBefore = AndroidJNI::LocalRefCount();
    QmCrashlytics::RecordCustomException(
        "KeyNotFoundException", "The key was missing",
        "DB.Get (System.Int32 id) (at Assets/DB.cs:10)\nShop.Open () (at Assets/Shop.cs:3)");
    const auto recorded = FirebaseRecordedExceptions();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].className, "java.lang.Exception");
    EXPECT_EQ(recorded[0].message, "KeyNotFoundException : The key was missing");
    ASSERT_EQ(recorded[0].stackTrace.size(), 2u);
    EXPECT_EQ(recorded[0].stackTrace[0].className, "DB");
    EXPECT_EQ(recorded[0].stackTrace[0].methodName, "Get");
    // The text "10" from the trace has become a number by the time the Java stack element is
    // built.
    EXPECT_EQ(recorded[0].stackTrace[0].lineNumber, 10);
    EXPECT_EQ(recorded[0].stackTrace[1].fileName, "Shop.cs");
    EXPECT_EQ(AndroidJNI::LocalRefCount(), refsBefore);  // every local reference released
    // The reporter's own list of references must be emptied too, or later reports would work with
    // released ones.
    EXPECT_TRUE(QmCrashlytics::references.empty());

    // Through the engine log: exceptions only, with the debug-log lines first.
    engine::Debug::LogError("not an exception");
    engine::Debug::LogException("FormatException: bad input");
    const auto after = FirebaseRecordedExceptions();
    // One more than before, so LogError recorded nothing. The message was split at its colon and
    // joined again with " : ".
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].message, "FormatException : bad input");
    const auto debug = AndroidDebugLog();
    ASSERT_GE(debug.size(), 2u);
    // The recording line is second from the end because one more debug line follows it for the
    // same exception.
    EXPECT_EQ(debug[debug.size() - 2], "D/QmCrashlytics: Recording exception: FormatException: bad input");
    EXPECT_EQ(AndroidJNI::LocalRefCount(), refsBefore);
}

TEST_F(PluginsTest, OnlyTheFirstCrashReporterStays) {
    auto* first = engine::GameObject::Create("Boot")->AddComponent<QmCrashlytics>();
    Frames(1);
    EXPECT_TRUE(m_Log->Contains("Registering exception handlers"));
    EXPECT_TRUE(m_Log->Contains("Initialize Firebase"));
    auto* other = engine::GameObject::Create("Other");
    other->AddComponent<QmCrashlytics>();
    // The whole second object is gone at once, without waiting for a frame, and the static
    // instance still points to the first component.
    EXPECT_FALSE(engine::IsValid(other));
    EXPECT_EQ(QmCrashlytics::instance, first);
    // If the rejected component still listened to the log, this exception would be recorded twice.
    engine::Debug::LogException("Once: only");
    EXPECT_EQ(FirebaseRecordedExceptions().size(), 1u);
}

TEST_F(PluginsTest, TheBatteryDisplayShowsTheLevelAndReleasesItsObject) {
    engine::DeviceSettings::Set("battery.level", "0.57");
    engine::DeviceSettings::Set("battery.charging", "1");
    auto* go = engine::GameObject::Create("Frame");
    auto* battery = go->AddComponent<QmBatteryLevelPlugin>();
    std::string shown;
    // Captures a local by reference, so the component must not report after this test body has
    // ended.
    battery->BatteryText = [&](const std::string& t) { shown = t; };
    Frames(1);
    battery->UpdateBatteryLevel();
    // The fraction 0.57 is shown as a whole percentage, whereas SetBatteryLevel below takes text
    // that is already a percentage and adds the sign.
    EXPECT_EQ(shown, "57%");
    battery->SetBatteryLevel("80");
    EXPECT_EQ(shown, "80%");
    EXPECT_TRUE(battery->IsBatteryCharging());
    // Destruction is completed by the following frame, and the Java object's onDestroy has to be
    // its last recorded call.
    engine::Destroy(go);
    Frames(1);
    const auto calls = AndroidRuntime::CallsOf("com.tessora.plugin.Battery");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().method, "<init>");
    EXPECT_EQ(calls.front().args, S{"android.app.Activity"});
    EXPECT_EQ(calls.back().method, "onDestroy");
}

TEST_F(PluginsTest, TheBatteryDisplayIsInertOffAndroid) {
    // The platform has to change before the component is created, so that its start-up already
    // sees it.
    engine::Application::SetPlatform("Windows");
    auto* battery = engine::GameObject::Create("Frame")->AddComponent<QmBatteryLevelPlugin>();
    std::string shown = "unchanged";
    battery->BatteryText = [&](const std::string& t) { shown = t; };
    Frames(1);
    battery->UpdateBatteryLevel();
    // The marker text survives, which shows the callback was not invoked at all, rather than
    // invoked with an empty text.
    EXPECT_EQ(shown, "unchanged");
    EXPECT_FALSE(battery->IsBatteryCharging());
    battery->SetBatteryLevel("5");  // on any platform
    EXPECT_EQ(shown, "5%");
    EXPECT_TRUE(AndroidRuntime::Calls().empty());
}

TEST_F(PluginsTest, ThePermissionReceiverRecordsTheAnswer) {
    // The flag is static and outlives the component, so a value left by another test would break
    // the first check.
    QmPermissionPlugin::mIsOK = false;
    auto* p = engine::GameObject::Create("Permission")->AddComponent<QmPermissionPlugin>();
    Frames(1);
    EXPECT_TRUE(m_Log->Contains("QmPermissionPlugin: Start"));
    EXPECT_FALSE(QmPermissionPlugin::IsOK());
    p->RecvMsg("granted");
    EXPECT_TRUE(QmPermissionPlugin::IsOK());
    EXPECT_TRUE(m_Log->Contains("QmPermissionPlugin: RecvMsg: granted"));
}

}  // namespace
