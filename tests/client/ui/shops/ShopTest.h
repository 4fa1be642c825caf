/*
 * Builds the fixture that the shop screen tests derive from. A test fills the stores through
 * Player, Goods, Add and Sold, opens a window or screen, acts on it, and reads the outcome back
 * through Requests, BoxText and Toasts. The Lua stubs take the place of the network side: each
 * call becomes one comma-joined string in the global Requests table, so tests compare plain
 * strings. Opening and closing take frames, so the helpers poll with Until or step Frames before
 * they look.
 */
#pragma once
// The shop screens over the packed sample world: the framework's tables and
// screen manager, the store root, the shop types, a home screen, and a Lua state
// whose request functions record what the client asks for. Goods, records and
// balances go into the real stores; the server clock is fixed at kNow.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "client/net/NativeBridge.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CharDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "client/ui/shops/ShopTypes.h"
#include "tests/client/ui/framework/FrameworkTest.h"

namespace shoptest {

using EUI = UIName::EUI;
inline constexpr int32_t kNow = 1800000000;

class ShopTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        RegisterShopTypes();
        // The store component is added before DB::instance() is used, and the clock is set only
        // after the re-initialisation, so the tests' times are all relative to kNow.
        m_QueryDB->AddComponent<DB>();
        DB::instance()->ReInitInstance();
        m_QueryDB->SetActive(false);
        DB::System()->SetSyncServerTime(kNow);
        Push(EUI::ui_menu);
        m_L = luaL_newstate();
        luaL_openlibs(m_L);
        // Client code reaches Lua through this pointer, so the stubs below must be defined in the
        // same state. A call of UIGetFundReward with 6001 and 7111 is kept as
        // "UIGetFundReward,6001,7111".
        NativeBridge::luaState = m_L;
        ASSERT_EQ(luaL_dostring(m_L, R"(
            Requests = {}
            for _, name in ipairs({ "UIBuyItemmall", "UIStorePurchase", "UIGetRechargeReward", "UIGetFundReward",
                                    "UIPrivilegeExperience" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
    }
    void TearDown() override {
        // Cleared before the state is closed, so nothing run by the base teardown can reach a
        // closed Lua state.
        NativeBridge::luaState = nullptr;
        lua_close(m_L);
        FrameworkTest::TearDown();
    }

    static CharData& Player() { return *DB::Char()->GetCharData(); }
    static ItemmallDB& Mall() { return *DB::Itemmall(); }
    // A goods on a shelf; the caller sets what its case needs.
    static std::shared_ptr<SShelvesInfoData> Goods(uint32_t id, EShelvesGoodsType type, ECurrencyType currency, uint32_t price,
                                                   EShelvesGoodsClass cls = EShelvesGoodsClass::eSHC_EVOL, uint32_t value = 1) {
        auto g = std::make_shared<SShelvesInfoData>();
        g->m_nGoods_id = id;
        g->m_kGoodsName = "商品" + std::to_string(id);
        g->m_nGoods_Class = cls;
        g->m_nGoods_Class_Value = value;
        g->m_nGoods_Type = type;
        g->m_nGoods_PriceUnit = {currency, ECurrencyType::eCI_None};
        g->m_nPrice = price;
        g->m_nSell = 1;
        return g;
    }
    static void Add(const std::shared_ptr<SShelvesInfoData>& g) { Mall().AddShelveData(g); }
    // Records that the goods were bought the given number of times. The reset lies a day (86400
    // seconds) after kNow, so the record is still current at the fixture's clock.
    static void Sold(uint32_t id, uint32_t times) {
        auto r = std::make_shared<SShelvesSoldOutData>();
        r->m_nId = id;
        r->m_nPurchasesTimes = times;
        r->m_nPurchasesResetTime = kNow + 86400;
        Mall().SetShelvesSoldData(r);
    }
    // The requests the scripts were asked for since the last look.
    std::vector<std::string> Requests() {
        std::vector<std::string> out;
        lua_getglobal(m_L, "Requests");
        for (int i = 1; i <= static_cast<int>(lua_objlen(m_L, -1)); ++i) {
            lua_rawgeti(m_L, -1, i);
            out.push_back(lua_tostring(m_L, -1));
            lua_pop(m_L, 1);
        }
        // Empties the stack, then the table, so reading consumes the requests. A test may call
        // Requests() and ignore the result to drop what opening a screen has asked.
        lua_settop(m_L, 0);
        luaL_dostring(m_L, "Requests = {}");
        return out;
    }
    // The message box once it has opened; nothing when none opens.
    WindowCheck* Box() {
        auto box = [] { return dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check)); };
        // The window is looked up again on each poll because it is null until loaded. The result
        // of Until is ignored: when no box opens, the lookup below may return null, which BoxText
        // turns into "(no box)".
        Until([&] { return box() && box()->IsOpened(); }, 30);
        return box();
    }
    std::string BoxText() {
        WindowCheck* w = Box();
        return w && w->m_TxtContentMid ? w->m_TxtContentMid->text() : std::string("(no box)");
    }
    void CloseBox() {
        if (WindowCheck* w = Box()) UIManager::OnDestroyWindowUI(w->gameObject());
        Frames(1);
    }
    // The toasts shown or waiting, in order.
    std::vector<std::string> Toasts() {
        // Reading does not clear anything, so a toast seen by one call can appear again in the
        // next.
        Frames(2);
        std::vector<std::string> texts;
        if (auto* w = dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(EUI::window_screenhint)))
            for (auto& h : w->m_Hints)
                if (h->m_Txt) texts.push_back(h->m_Txt->text());
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
            for (auto& p : h->m_SystemMessageQueue) texts.push_back(p.Content);
        return texts;
    }
    template <class W>
    W* OpenWindow(EUI eui, std::function<void(W*)> fill) {
        // A failure here is recorded but does not stop the test, and the returned pointer may be
        // null; callers assert it before use.
        EXPECT_TRUE(UIManager::LoadWindowUI<W>(eui, std::move(fill)));
        EXPECT_TRUE(Until([&] { return UIManager::IsExistWindowUI(eui); })) << UIName::GetUIName(eui);
        return dynamic_cast<W*>(UIManager::GetWindowUI(eui));
    }
    template <class S>
    S* OpenScreen(EUI eui, std::function<void(S*)> fill) {
        // The caller's fill runs before SetUI, so the screen already has its data when it becomes
        // the top one.
        UIManager::LoadUI<S>(eui, false, [fill](S* s) {
            if (fill) fill(s);
            UIManager::SetUI(s);
        });
        EXPECT_TRUE(Until([&] { return UIManager::IsTopUI(eui); })) << UIName::GetUIName(eui);
        return UIManager::GetUI<S>(eui);
    }
    static std::string TextAt(engine::GameObject* root, const char* path) {
        auto* t = UIElement::Get<engine::UIText>(root, path);
        return t ? t->text() : std::string("(none)");
    }
    static bool Shown(engine::GameObject* root, const char* path) {
        engine::GameObject* go = UIElement::Find(root, path);
        return go && go->activeSelf();
    }

    lua_State* m_L = nullptr;
};

}  // namespace shoptest
