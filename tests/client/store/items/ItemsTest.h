#pragma once
// The world the item stores' tests run in: the packed sample tables in the
// registry, the store root on its "QueryDB" object as the boot makes it, the
// screen manager from its built-in template with a probe screen that records
// each refresh code and payload, and a Lua state that the bridge takes as its
// own, with flows run through the real dispatcher.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/store/core/DB.h"
#include "client/store/core/LocalCache.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/UpdateGiftData.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "client/ui/stage/StageTypes.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/template/Template.h"
#include "engine/ui/Graphic.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace itemstest {

// One refresh as a screen got it, with what its payload carried.
struct RefreshRecord {
    int32_t code = 0;
    std::vector<std::pair<int32_t, int32_t>> items;  // (item id, amount) of an ItemUpdateData
    std::vector<int32_t> uids;
    bool gift = false;  // a GiftDataResult
    int32_t selectChar = 0, giftItem = 0;
};

// A full screen that records the refreshes it gets.
class RefreshProbe : public MainMenu {
public:
    static inline std::vector<RefreshRecord>* ms_Record = nullptr;
    bool Init(IAsyncRequestLoad*) override { return true; }
    void Refresh(ERefresh code, IRefreshData* data) override {
        if (!ms_Record) return;
        RefreshRecord r;
        r.code = static_cast<int32_t>(code);
        if (auto* items = dynamic_cast<ItemUpdateData*>(data))
            for (auto& e : items->Items()) {
                r.items.emplace_back(e->ItemID(), e->Amount);
                r.uids.push_back(e->UID);
            }
        if (auto* gift = dynamic_cast<GiftDataResult*>(data)) {
            r.gift = true;
            r.selectChar = gift->SelectChar;
            r.giftItem = gift->ItemID;
        }
        ms_Record->push_back(std::move(r));
    }
    void SetMenuState() override {}
    void UpdateData() override {}
    void InitLock() override {}
    void UpdateLock() override {}
    void OnTop() override {}
    void OnLeaveTop() override {}
    void LockUIActions() override {}
    void ReleaseUIActions() override {}
};

class ItemsTest : public zytest::EngineTest {
protected:
    struct Host : engine::Behaviour {};

    void SetUp() override {
        EngineTest::SetUp();
        zytest::CopyPackedDevice();
        RegisterFrameworkTypes();
        RegisterStageTypes();  // the performance screen's template names its class
        RefreshProbe::ms_Record = &m_Refreshes;
        engine::GameObject* boot = engine::GameObject::Create("Boot");
        engine::DontDestroyOnLoad(boot);
        m_Host = boot->AddComponent<Host>();
        boot->AddComponent<AssetBundleManager>();
        ResourceLoader::Init(m_Host);
        ResourceLoader::LoadTable();
        m_QueryDB = engine::GameObject::Create("QueryDB");
        engine::DontDestroyOnLoad(m_QueryDB.get());
        ASSERT_TRUE(m_QueryDB->AddComponent<QueryDB>()->InitDB(ResourceLoader::Adapter()));
        m_QueryDB->AddComponent<DB>();
        DB::instance()->ReInitInstance();
        m_QueryDB->SetActive(false);
        auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
        ASSERT_TRUE(tpl);
        m_Manager = tpl->Instantiate(nullptr, "UIManager")->GetComponent<UIManager>();
        ASSERT_TRUE(m_Manager);
        m_L = luaL_newstate();
        luaL_openlibs(m_L);
        NativeBridge::luaState = m_L;
    }
    void TearDown() override {
        RefreshProbe::ms_Record = nullptr;
        if (NativeBridge::luaState == m_L) NativeBridge::luaState = nullptr;
        if (m_L) lua_close(m_L);
        LoadingRoll::CloseWaitLoading();
        ConnectingRoll::CloseWaitLoading();
        if (m_Manager) engine::DestroyImmediate(m_Manager->gameObject());
        if (m_QueryDB) engine::DestroyImmediate(m_QueryDB.get());
        DB::RestoreStoreSlots();
        zytest::EndLoader();
        EngineTest::TearDown();
    }

    // Frames until the predicate holds (bundle reads are real file reads).
    bool Until(const std::function<bool()>& pred, int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    // Loads and stacks a probe screen under that name.
    void Push(UIName::EUI eui) {
        UIManager::LoadUI<RefreshProbe>(eui, true);
        ASSERT_TRUE(Until([&] { return UIManager::IsTopUI(eui); })) << UIName::GetUIName(eui);
    }

    // Runs a chunk (the scripts setting the flow's table), then the flow through
    // the dispatcher with its operation at stack position 2; the handler must
    // leave the stack empty.
    void Flow(int32_t flow, int32_t op, const std::string& chunk) {
        ASSERT_EQ(luaL_dostring(m_L, chunk.c_str()), 0) << lua_tostring(m_L, -1);
        lua_settop(m_L, 0);
        lua_pushinteger(m_L, flow);
        lua_pushinteger(m_L, op);
        ReceiveData::UpdateData(flow, m_L);
        EXPECT_EQ(lua_gettop(m_L), 0) << "flow " << flow << " op " << op << " left the stack";
        lua_settop(m_L, 0);
    }
    // The codes the probe screens got, in order, and forgets them.
    std::vector<int32_t> TakeCodes() {
        std::vector<int32_t> codes;
        for (auto& r : m_Refreshes) codes.push_back(r.code);
        m_Refreshes.clear();
        return codes;
    }

    // The toasts shown or waiting, in order.
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        if (auto* w = dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(UIName::EUI::window_screenhint)))
            for (auto& h : w->m_Hints)
                if (h->m_Txt) texts.push_back(h->m_Txt->text());
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
            for (auto& p : h->m_SystemMessageQueue) texts.push_back(p.Content);
        return texts;
    }

    static ItemDB& Items() { return *DB::Item(); }

    std::vector<RefreshRecord> m_Refreshes;
    Host* m_Host = nullptr;
    UIManager* m_Manager = nullptr;
    engine::Ref<engine::GameObject> m_QueryDB;
    lua_State* m_L = nullptr;
};

}  // namespace itemstest
