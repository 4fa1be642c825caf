#pragma once
// Fixture of the feature stores' flow tests: the store-core fixture (sample
// tables, the store root on "QueryDB", a Lua state the bridge takes as its own)
// with the real screen manager and its notice centre, and a home screen hooked
// as the top screen that records every refresh code the flows broadcast.
//
//   Lua("CatInfo = {{ID = 1, Name = 'Mimi'}}");
//   ZyNetwork::UpdateCatData::OnUpdateCatData(FlowStack(38, 2));
//   EXPECT_EQ(Codes(), std::vector<int32_t>{83});
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "engine/core/GameObject.h"
#include "tests/client/store/core/StoreTestSupport.h"

namespace storetest {

// A full screen that records the refresh codes it is told.
class RefreshProbe : public MainMenu {
public:
    std::vector<int32_t> codes;
    void Refresh(ERefresh code, IRefreshData*) override { codes.push_back(static_cast<int32_t>(code)); }
};

class StoreFlowTest : public StoreTest {
protected:
    // The sample sheets of the feature tables, by class, beside the core's.
    static std::map<std::string, std::string> FeatureSheets() {
        return {
            {"PetExteriorQueryTable", SampleSheet("C_PetExterior")},
            {"FurnitureQueryTable", SampleSheet("C_Furniture")},
            {"ARQueryTable", SampleSheet("C_AR")},
            {"OutDoorQueryTable", SampleSheet("C_OutDoor")},
        };
    }

    void SetUp() override {
        StoreTest::SetUp();
        LoadTables(FeatureSheets());
        CreateRoot();
        engine::GameObject* go = engine::GameObject::Create("UIManager");
        m_Manager = go->AddComponent<UIManager>();
        m_Home = engine::GameObject::Create("ui_menu")->AddComponent<RefreshProbe>();
        UIManager::HookPreemptTopUI(m_Home);
        m_Log->Clear();
    }
    void TearDown() override {
        NoviceTeachingUIService::Exists.Clear();
        NoviceTeachingUIService::IsPlaying.Clear();
        NoticeServices::WindowOutDoor_Open.Clear();
        for (engine::GameObject* go : m_Extra) engine::DestroyImmediate(go);
        if (m_Home) engine::DestroyImmediate(m_Home->gameObject());
        if (m_Manager) engine::DestroyImmediate(m_Manager->gameObject());
        StoreTest::TearDown();
    }

    // The refresh codes the screens were told since the last call.
    std::vector<int32_t> Codes() { return std::exchange(m_Home->codes, {}); }
    // A stacked screen of that kind (a play screen, say) under the hooked top.
    void Stack(UIName::EUI eui) {
        engine::GameObject* go = engine::GameObject::Create(std::string(UIName::GetUIName(eui)));
        m_Manager->m_UI.emplace_back(go->AddComponent<MainMenu>());
        m_Extra.push_back(go);
    }
    // Runs the chunk, then the handler on the stack of that flow and operation;
    // the handler must leave the stack empty.
    template <class Handler>
    void Flow(Handler handler, int32_t flow, int32_t op, const std::string& chunk) {
        Lua(chunk);
        handler(FlowStack(flow, op));
        EXPECT_EQ(lua_gettop(m_L), 0) << "flow " << flow << " op " << op;
    }
    // The queue of a notice handler.
    template <class H>
    H* Notices(EMessageType kind) {
        return MessageCenter::Handler<H>(kind);
    }

    UIManager* m_Manager = nullptr;
    RefreshProbe* m_Home = nullptr;
    std::vector<engine::GameObject*> m_Extra;
};

}  // namespace storetest
