#pragma once
// The boot against the sample world: the packed device data in the persistent
// folder, the real sample servers (login, world and the patch server with zy-pack's
// patch tree) on free ports of 127.0.0.1, the built-in connection setup pointed at
// them, and the first scene "Zy1Start" as the build ships it. Every static the boot
// touches is put back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/boot/BootTypes.h"
#include "client/common/CustomEngineLog.h"
#include "client/boot/SceneLoader.h"
#include "client/audio/SoundTypes.h"
#include "client/boot/StartScene.h"
#include "client/boot/WindowPatch.h"
#include "client/boot/Zy1Start.h"
#include "client/net/Lualoader.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SetupText.h"
#include "client/net/sdk/QmSDKCallBackServices.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/login/LoginTypes.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Scene.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/support/BootWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace boottest {

class BootTest : public zytest::EngineTest {
protected:
    // `serverArgs`: more options of the sample servers (a patch file's faults, say).
    explicit BootTest(const std::string& serverArgs = "")
        : m_Server("--patch-dir " + zytest::PackedServerDir() + " " + serverArgs) {}

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        zytest::CopyPackedDevice();
        m_World.Enter(m_Server);
    }

    void TearDown() override {
        EngineTest::TearDown();  // the runtime goes first: the boot object's components end with it
        m_World.Leave();
        ReceiveData::ms_MigrationEnd = false;
    }

    // Loads the first scene and runs frames until pred holds (bounded in real time:
    // the boot waits on the servers and on file reads).
    bool Boot(const std::function<bool()>& pred, double timeout = 30) {
        engine::SceneManager::LoadScene("Zy1Start");
        return m_Rt->Until(pred, timeout);
    }
    static bool InScene(const char* name) {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s && s->name() == name;
    }
    static Zy1Start* BootComponent() { return engine::FindObjectOfType<Zy1Start>(); }
    // The process ends and the client starts again on the same device files.
    void Restart() {
        m_Rt.reset();
        m_World.Leave();
        ReceiveData::ms_MigrationEnd = false;
        engine::hotpatch::Registry::Clear();
        m_Rt = std::make_unique<zytest::TestRuntime>(m_Dir / "persistent");
        m_World.Enter(m_Server);
    }

    zytest::ZyServerProcess m_Server;
    zytest::BootWorld m_World;
};

}  // namespace boottest
