/*
 * SetUp builds a running client in stages that lean on one another: registered types, the script
 * loader, tables and stores, the UI manager with its menu, then the connection and the login.
 * Incoming flows go to ReceiveData::UpdateData, and SetUp waits for flow counts and store contents
 * before it goes on. Tests then open screens through OpenShow and Box, and read the Lua table
 * ScriptCalls through CallTexts. TearDown destroys the objects and resets static state that would
 * otherwise reach the next test.
 */
#pragma once
// A fixture for the show screens against the sample world: the sample server, the
// packed scripts on the real network core with every flow through the client's
// dispatcher, the screen manager with the home screen, logged in until the
// after-login answers end; the script calls the client made are read back as text.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <functional>
#include <string>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/shops/ShopTypes.h"
#include "client/ui/show/ShowTypes.h"
#include "client/ui/show/ShowUI.h"
#include "engine/core/Transform.h"
#include "engine/template/Template.h"
#include "engine/ui/Graphic.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace zytest {

class ShowWorldTest : public NetTest {
protected:
    // A failed ASSERT leaves SetUp early; gtest then skips the test body but still runs TearDown,
    // which is why TearDown checks its pointers for null.
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        RegisterFrameworkTypes();
        RegisterShopTypes();
        RegisterShowTypes();
        // Set before the loader and the connection start, so no flow arrives without a handler.
        m_OnFlow = [](int32_t flow, lua_State* L) { ReceiveData::UpdateData(flow, L); };
        ASSERT_TRUE(StartLoader());
        m_QueryDB = engine::GameObject::Create("QueryDB");
        // The tables are read through the loader's adapter, so StartLoader has to come first.
        ASSERT_TRUE(m_QueryDB->AddComponent<QueryDB>()->InitDB(ResourceLoader::Adapter()));
        m_QueryDB->AddComponent<DB>();
        m_QueryDB->SetActive(false);
        auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
        ASSERT_TRUE(tpl);
        m_Manager = tpl->Instantiate(nullptr, "UIManager")->GetComponent<UIManager>();
        UIManager::LoadUI<MainMenu>(UIName::EUI::ui_menu, true);
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(UIName::EUI::ui_menu); }));
        // Both callbacks must be in place before the Mainentry component exists, because its
        // start-up is what leads to them.
        Mainentry::SetRedirectLoginServer([this] { NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_Server.loginPort(), 1); });
        Mainentry::SetNetworkInitComplete([] { SendData::GetServerList(); });
        engine::GameObject::Create("Boot")->AddComponent<Mainentry>();
        ASSERT_TRUE(Until([this] { return Count(6) > 0; })) << "no world-server list";
        Run("UISetWorldID(1)");
        // The account name is pasted into a single-quoted Lua string, so an override of Account
        // must not contain quotes or backslashes.
        Run("UserInfoQmSDK('" + Account() + "', 'token', 'device', 'Android') UILogin('QmLogin')");
        ASSERT_TRUE(Until([this] { return Count(63) > 0; })) << "the after-login answers did not end";
        // Waits for exactly two show entries in the store, so sample data with another number
        // would fail here.
        ASSERT_TRUE(Until([] { return DB::Char()->GetCharData()->m_ShowDatas.size() == 2; }));
    }
    void TearDown() override {
        LoadingRoll::CloseWaitLoading();
        ConnectingRoll::CloseWaitLoading();
        if (m_Manager) engine::DestroyImmediate(m_Manager->gameObject());
        NetTest::TearDown();
        if (m_QueryDB) engine::DestroyImmediate(m_QueryDB.get());
        DB::RestoreStoreSlots();
        CountdownManager::ClearAll();
        ReceiveData::ms_MigrationEnd = false;
        ReceiveData::ms_SelectServer = false;
    }
    virtual std::string Account() const { return "show-screens"; }
    bool Until(const std::function<bool()>& pred) { return m_Rt->Until(pred, 10); }
    // A negative op matches every op: with flows (63, 0) and (63, 2), Count(63) gives 2 and
    // Count(63, 2) gives 1.
    size_t Count(int32_t flow, int32_t op = -1) const {
        size_t n = 0;
        for (auto& f : m_Flows) n += f.flow == flow && (op < 0 || f.op == op);
        return n;
    }
    void ClearCalls() { Run("ScriptCalls = {}"); }
    // The script calls since the last ClearCalls, "text globals" each, joined by "|".
    std::string CallTexts() {
        // Lua joins the calls into one global string: text "A" with globals "x" followed by a bare
        // "B" gives "A x|B".
        Run("CallText = '' for i, c in ipairs(ScriptCalls or {}) do CallText = CallText .. (i > 1 and '|' or '') .. c.text .. "
            "(c.globals ~= '' and (' ' .. c.globals) or '') end");
        return Global("CallText");
    }
    // The first of them ("" when none).
    std::string FirstCall() {
        const std::string all = CallTexts();
        // With a single call there is no "|": find returns npos and substr keeps the whole string.
        return all.substr(0, all.find('|'));
    }
    ShowUI* OpenShow() {
        UIManager::LoadUI<ShowUI>(UIName::EUI::ui_show, true);
        if (!Until([] { return UIManager::IsTopUI(UIName::EUI::ui_show); })) return nullptr;
        return UIManager::GetUI<ShowUI>(UIName::EUI::ui_show);
    }
    // After a timeout the result is what the last poll saw: null, or a window that is still
    // opening.
    WindowCheck* Box() {
        WindowCheck* w = nullptr;
        Until([&] {
            w = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(UIName::EUI::window_check));
            return w && w->IsOpened();
        });
        return w;
    }
    static bool Active(const engine::GameObject* go) { return go && go->activeSelf(); }
    static std::string Text(const engine::UIText* t) { return t ? t->text() : std::string("<none>"); }

    // Constructed before SetUp and destroyed after TearDown, so it outlives the client that
    // connects to it.
    ZyServerProcess m_Server;
    engine::Ref<engine::GameObject> m_QueryDB;
    UIManager* m_Manager = nullptr;
};

}  // namespace zytest
