/*
 * Builds the world the phone tests run in. Setup extends the shop fixture with the boot and phone
 * types, a scene loader and Lua functions that write each call as text into the shared Requests
 * table. The helpers put chats, dots and the phone's lock straight into the client stores, so a
 * test fills these before opening the hub, or sends a refresh to make an open one read them again.
 * The loading flag is static and would leak between tests, so setup and teardown both clear it.
 */
#pragma once
// The phone hub over the packed sample world: the shop fixture's tables, stores,
// screen manager and home screen, the phone's classes, a Lua state that records the
// phone's requests, and the phone feature open (every feature starts locked).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/boot/BootTypes.h"
#include "client/boot/SceneLoader.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/ChannelDB.h"
#include "client/store/social/FBDB.h"
#include "client/store/social/LineDB.h"
#include "client/store/social/NewsDB.h"
#include "client/store/social/RecordDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/story/phone/ChannelItems.h"
#include "client/ui/story/phone/LiveWindows.h"
#include "client/ui/story/phone/PhoneCells.h"
#include "client/ui/story/phone/PhoneTypes.h"
#include "client/ui/story/phone/PhoneUI.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace phonehub {

using S = std::vector<std::string>;
using EUI = UIName::EUI;

class PhoneHubTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterBootTypes();
        RegisterPhoneTypes();
        engine::GameObject::Find("Boot")->AddComponent<SceneLoader>();
        SceneLoader::m_IsSceneLoading = false;
        // Each name becomes a function that joins its name and arguments with commas, so
        // UISeeNews(1) is kept as "UISeeNews,1". Counting with select("#") keeps nil arguments in
        // the text too.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIRemoveRedPoint", "UISeeNews", "UILikeNews", "UIFBPost", "UIFBReply",
                                    "UIEnterChannel", "UIUnlockChannel", "UILiveDonate" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
        SetPhoneLock(false);
        Player().SetSurName("星野");
        Player().SetGivenName("光");
    }
    void TearDown() override {
        SceneLoader::m_IsSceneLoading = false;
        ShopTest::TearDown();
    }
    // Changes the flag in place on the entries of the phone's system id. A missing row fails the
    // test but, as this is a helper, only leaves the helper.
    static void SetPhoneLock(bool locked) {
        const SystemUnlockQueryRow* row = QueryDB::SystemUnlcok()->GetSystemUnlockByRedPointSystem(ERedPointSystem::eRPS_7_Phone);
        ASSERT_TRUE(row);
        for (auto& s : DB::Char()->GetSystemLockData().LockList())
            if (s.m_systemID == row->ID()) s.m_isLock = locked;
    }
    static void Dots(ERedPointType type, std::set<int32_t> ids) {
        DB::RedPoint()->AddRedPoint(type, std::make_shared<std::set<int32_t>>(std::move(ids)));
    }
    // A chat the player holds, as the phone flow writes it.
    static void Hold(int32_t id) {
        LineDB::UpsertLineArg arg;
        arg.ID = id;
        arg.IsPost = true;
        // A higher id is a later chat: id 3 arrives at kNow - 997, id 1 at kNow - 999.
        arg.GetTime = shoptest::kNow - 1000 + id;
        DB::Line()->UpsertLine(arg);
    }
    PhoneUI* OpenHub() {
        UIManager::LoadUI<PhoneUI>(EUI::ui_phone, true);
        // Loading takes some frames, so this waits until the hub is on top. ASSERT cannot be used
        // in a function that returns a value.
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_phone); }));
        return UIManager::GetUI<PhoneUI>(EUI::ui_phone);
    }
    static void Tab(PhoneUI* hub, int32_t tab) { hub->m_BottomToggles[tab]->SetIsOn(true); }
    static std::string Text(const engine::Ref<engine::UIText>& t) { return t ? t->text() : "(none)"; }
    // Counts the parents too: an active element on a hidden page is not shown. A null reference
    // also gives false.
    template <class T>
    static bool Shown(const engine::Ref<T>& e) {
        if (!e) return false;
        if constexpr (std::is_same_v<T, engine::GameObject>) return e->activeInHierarchy();
        else return e->gameObject()->activeInHierarchy();
    }
    static std::string TextOf(ZyUI::UI* ui, const std::string& path) { return TextAt(ui->gameObject(), path.c_str()); }
};

}  // namespace phonehub
