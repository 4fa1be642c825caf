#pragma once
// The home screen over the packed sample world: the real ui_menu template with its
// MainMenu, the real stores of the store root, the sample tables, and a Lua state
// that records the requests the screen sends. The registration points of later
// subsystems are filled by the tests that need them and emptied afterwards.
#include <lua.hpp>

#include <string>
#include <vector>

#include "client/net/NativeBridge.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "client/ui/framework/home/HomeServices.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Selectable.h"
#include "client/ui/profile/ProfileTypes.h"
#include "tests/client/ui/framework/FrameworkTest.h"

namespace hometest {

class HomeScreenTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        RegisterProfileTypes();  // the profile screen's template names its type
        engine::LocalTime::SetUtcOffsetSeconds(8 * 3600);
        m_QueryDB->AddComponent<DB>();
        DB::instance()->ReInitInstance();
        m_QueryDB->SetActive(false);
        for (auto& s : DB::Char()->GetSystemLockData().LockList()) s.m_isLock = false;
        // The opening video was seen: the story map opened here does not start it.
        int32_t opening = 0;
        if (QueryDB::Param() && QueryDB::Param()->GetIntValue(EParamIndex::e10_OpSystemID, opening))
            if (SystemLockState* s = DB::Char()->GetSystemLockData().Find(opening)) s->m_isExecute = true;
        SetLocalNow(10, 0, 0);
        m_L = luaL_newstate();
        luaL_openlibs(m_L);
        NativeBridge::luaState = m_L;
        // Every request the screen may send, recorded by name with its arguments.
        static const char* recorder = R"lua(
            Sent = {}
            for _, n in ipairs({"UIQueryConcertTour", "UISettleOnlineTime", "UIUpdatePVPPlayerData",
                                "UIRewardDailyDialogGift", "UIAutoSignToday", "UILogSystemUse",
                                "UICheckAllDataVersion", "UICheckItemmallSoldOutRefresh", "UIChangeBindState",
                                "UINewVoiceReplyInvite", "UIUpdateRecommend", "UIRewardAllTreasure", "UIBuyItemmall"}) do
                _G[n] = function(...)
                    local parts = {}
                    for i, v in ipairs({...}) do parts[i] = tostring(v) end
                    Sent[#Sent + 1] = n .. "(" .. table.concat(parts, ",") .. ")"
                end
            end)lua";
        ASSERT_EQ(luaL_dostring(m_L, recorder), 0);
    }
    void TearDown() override {
        for (auto* slot : {&HomeRedPointService::SeeCalenderRecommend}) slot->Clear();
        HomeRedPointService::IsMainMenuHint.Clear();
        HomeRedPointService::IsActivityHint.Clear();
        HomeDailyDialogGiftService::GetDailyDialogGiftData.Clear();
        HomeScreenService::SetScreenData.Clear();
        HomeScreenService::SetWindowData.Clear();
        NativeBridge::luaState = nullptr;
        lua_close(m_L);
        engine::LocalTime::SetUtcOffsetSeconds(0);
        FrameworkTest::TearDown();
    }

    // The real home screen, stacked and on top.
    MainMenu* Home() {
        if (!UIManager::IsExistUI(UIName::EUI::ui_menu)) {
            UIManager::LoadUI<MainMenu>(UIName::EUI::ui_menu, true);
            EXPECT_TRUE(Until([] { return UIManager::IsTopUI(UIName::EUI::ui_menu); }));
        }
        return UIManager::GetUI<MainMenu>(UIName::EUI::ui_menu);
    }
    static void SetLock(int32_t id, bool locked) {
        if (SystemLockState* s = DB::Char()->GetSystemLockData().Find(id)) s->m_isLock = locked;
    }
    // The server clock at that local time of 2026-12-19 (the device 8 h ahead of UTC).
    static void SetLocalNow(int hour, int minute, int second, int day = 19) {
        DB::System()->SetSyncServerTime(static_cast<int32_t>(
            engine::LocalTime::ToUnix(engine::DateTime{2026, 12, day, hour, minute, second})));
    }
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        lua_getglobal(m_L, "Sent");
        for (int i = 1; i <= static_cast<int>(lua_objlen(m_L, -1)); ++i) {
            lua_rawgeti(m_L, -1, i);
            out.push_back(lua_tostring(m_L, -1));
            lua_pop(m_L, 1);
        }
        lua_settop(m_L, 0);
        return out;
    }
    void ClearSent() { ASSERT_EQ(luaL_dostring(m_L, "Sent = {}"), 0); }
    // Toast lines shown or waiting, oldest first.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        if (auto* w = dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(UIName::EUI::window_screenhint)))
            for (auto& h : w->m_Hints) out.push_back(h->m_Txt->text());
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
            for (auto& p : h->m_SystemMessageQueue) out.push_back(p.Content);
        return out;
    }
    // The screens and windows asked for since the log was last cleared: stacked or
    // open now, or whose load failed with the framework's logged error; in name order.
    std::string Opened() {
        std::string out;
        for (int32_t i = 1; i < UIName::Count; ++i) {
            const std::string name(UIName::GetUIName(i));
            if (name.empty() || name == "window_screenhint") continue;
            if (UIManager::IsExistUI(name) || UIManager::IsExistWindowUI(name) ||
                m_Log->Contains("LoadUI " + name + ":") || m_Log->Contains("LoadWindowUI " + name + ":") ||
                (m_Log->Contains("error:" + name) && !m_Log->Contains("error:" + name + "_")))
                out += out.empty() ? name : "," + name;
        }
        return out;
    }
    // Every window closed and the home screen alone on the stack again.
    void BackHome() {
        for (auto& w : std::vector<engine::Ref<WindowUI>>(UIManager::main->m_WindowUI))
            if (w && w->gameObject()->name() != "window_screenhint") UIManager::OnDestroyWindowUI(w->gameObject());
        MainMenu::HomeBtnClick();
        Frames(2);
    }
    static bool Active(MainMenu* home, const char* path) {
        engine::GameObject* go = home->gameObject()->FindChild(path);
        return go && go->activeSelf();
    }

    lua_State* m_L = nullptr;
};

}  // namespace hometest
