/*
 * Exercises the engine's Android bridge at two levels: the class wrapper, which finds classes and
 * methods by name and keeps an error text, and the JNI-style calls, which take handles and exact
 * descriptors. What a call did is read back from records such as the debug log and the recorded
 * exceptions. These and the pending exception are reached through static calls, so the fixture
 * resets them before each test.
 */
#include <gtest/gtest.h>

#include "engine/android/AndroidClasses.h"
#include "engine/android/AndroidJNI.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceSettings.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine::android;

class AndroidBridgeTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        zytest::EngineTest::SetUp();
        AndroidRuntime::Reset();
        AndroidJNI::ExceptionClear();
    }
};

TEST_F(AndroidBridgeTest, ClassesAndMethodsAreFoundByNameAndCallsRecorded) {
    AndroidJavaClass log("android.util.Log");
    ASSERT_TRUE(log.valid());
    EXPECT_TRUE(log.CallStatic("d", {std::string("tag"), std::string("text")}));
    EXPECT_EQ(AndroidDebugLog(), std::vector<std::string>{"D/tag: text"});
    // The lookup goes by the arguments as well as the name: one string where the log call above
    // took two finds no method.
    EXPECT_FALSE(log.CallStatic("e", {std::string("tag")}));
    EXPECT_NE(log.error().find("NoSuchMethodError"), std::string::npos);

    AndroidJavaClass missing("com.example.Nothing");
    EXPECT_FALSE(missing.valid());
    EXPECT_EQ(missing.error(), "java.lang.ClassNotFoundException: com.example.Nothing");
    engine::DeviceSettings::Set("android.missingClasses", "com.tessora.plugin.Battery");
    EXPECT_FALSE(AndroidJavaClass("com/tessora/plugin/Battery").valid());
    EXPECT_TRUE(AndroidJavaClass("com.tessora.plugin.CrashHandler").valid());
}

TEST_F(AndroidBridgeTest, CurrentActivityComesFromThePlayerClassOnAndroidOnly) {
    EXPECT_TRUE(CurrentActivity().valid());
    engine::Application::SetPlatform("Windows");
    EXPECT_FALSE(CurrentActivity().valid());
}

TEST_F(AndroidBridgeTest, JniLookupsNeedTheExactDescriptorAndLocalReferencesAreCounted) {
    const size_t before = AndroidJNI::LocalRefCount();
    jobject cls = AndroidJNI::FindClass("java/lang/Exception");
    ASSERT_NE(cls, nullptr);
    // The descriptor must match a constructor exactly; one taking Object is not accepted in place
    // of the String one. The failed lookup leaves an exception pending, which has to be cleared
    // before the calls that follow.
    EXPECT_EQ(AndroidJNI::GetMethodID(cls, "<init>", "(Ljava/lang/Object;)V"), nullptr);
    EXPECT_TRUE(AndroidJNI::ExceptionCheck());
    AndroidJNI::ExceptionClear();
    jmethodID ctor = AndroidJNI::GetMethodID(cls, "<init>", "(Ljava/lang/String;)V");
    ASSERT_NE(ctor, nullptr);
    jobject msg = AndroidJNI::NewStringUTF("boom");
    jobject ex = AndroidJNI::NewObject(cls, ctor, {msg});
    ASSERT_NE(ex, nullptr);
    // The three are the class, the message and the exception object; method IDs are not references
    // and do not count.
    EXPECT_EQ(AndroidJNI::LocalRefCount(), before + 3);
    jobject firebase = AndroidJNI::FindClass("com/tessora/sdk/ibridge/Firebase");
    jmethodID record = AndroidJNI::GetStaticMethodID(firebase, "recordException", "(Ljava/lang/Throwable;)V");
    AndroidJNI::CallStaticVoidMethod(firebase, record, {ex});
    EXPECT_FALSE(AndroidJNI::ExceptionCheck());
    ASSERT_EQ(FirebaseRecordedExceptions().size(), 1u);
    EXPECT_EQ(FirebaseRecordedExceptions()[0].message, "boom");
    // The second class handle made a fourth reference, so all four go before the count is back
    // where it began.
    for (jobject r : {cls, msg, ex, firebase}) AndroidJNI::DeleteLocalRef(r);
    EXPECT_EQ(AndroidJNI::LocalRefCount(), before);
}

}  // namespace
