#pragma once
// The SDK tests' fixture: an engine test with the SDK stand-in installed and
// reset, the Android stand-in reset and every callback registration point empty.
#include "client/net/sdk/QmSDKCallBackServices.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/GameObject.h"
#include "engine/core/NativeLibrary.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/support/TestSupport.h"

class SdkTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        zytest::EngineTest::SetUp();
        qmsdk::StandIn::Install();
        qmsdk::StandIn::Reset();
        engine::android::AndroidRuntime::Reset();
        QmSDKCallBackServices::ClearAll();
    }
    void TearDown() override {
        zytest::EngineTest::TearDown();
        qmsdk::StandIn::Reset();
        QmSDKCallBackServices::ClearAll();
        qmsdk::StandIn::Install();
    }
    static std::vector<std::string> Args(std::string_view entry) {
        auto calls = qmsdk::StandIn::CallsOf(entry);
        return calls.empty() ? std::vector<std::string>{"<not called>"} : calls.back().args;
    }
};
