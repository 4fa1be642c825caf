// Flow 64's refusal during the writing cool-down: the message box of the screen
// framework over the packed sample world, with the minutes left.
#include <lua.hpp>

#include "client/net/NativeBridge.h"
#include "client/store/player/UpdateCardMessageData.h"
#include "client/ui/framework/WindowCheck.h"
#include "tests/client/ui/framework/FrameworkTest.h"

namespace {

using EUI = UIName::EUI;

// Each case runs against a bare Lua state that the fixture makes itself and publishes through
// NativeBridge::luaState: it sets the CardMessageInfo global there, pushes the two integers, calls
// the handler and then reads the window that opens.
class CardMessageBoxTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Push(EUI::ui_menu);
        m_L = luaL_newstate();
        NativeBridge::luaState = m_L;
    }
    // The shared pointer is cleared before the state is closed, so nothing run by the base
    // teardown can reach a closed state.
    void TearDown() override {
        NativeBridge::luaState = nullptr;
        lua_close(m_L);
        FrameworkTest::TearDown();
    }
    // Polls until the window exists; on a timeout it records a failure and returns null, so
    // callers must check the result.
    WindowCheck* Box() {
        WindowCheck* w = nullptr;
        EXPECT_TRUE(Until([&] {
            w = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
            return w != nullptr;
        }));
        return w;
    }
    lua_State* m_L = nullptr;
};

TEST_F(CardMessageBoxTest, TheCoolDownShowsItsWholeMinutesLeft) {
    struct Case {
        int remain;
        const char* minutes;
    };
    // Seconds are cut down to whole minutes: 119 / 60 gives 1, and 59 gives 0.
    for (const Case& c : {Case{119, "1"}, Case{1800, "30"}, Case{59, "0"}}) {
        ASSERT_EQ(luaL_dostring(m_L, ("CardMessageInfo = {RemainCD = " + std::to_string(c.remain) + "}").c_str()), 0);
        fwtest::Calls().clear();
        lua_pushinteger(m_L, 64);
        lua_pushinteger(m_L, 3);
        UpdateCardMessageData::OnUpdateCardMessageData(m_L);
        EXPECT_EQ(lua_gettop(m_L), 0);
        WindowCheck* w = Box();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->m_TxtTitle->text(), "系統訊息");
        EXPECT_EQ(w->m_TxtContentMid->text(), std::string("留言冷卻中，") + c.minutes + "分鐘後才能再留言。");
        // No refresh goes with the box.
        for (const std::string& call : fwtest::CallsOf("ui_menu")) EXPECT_EQ(call.find("Refresh"), std::string::npos);
        // Without this the next round's Box() could find the old window.
        UIManager::OnDestroyWindowUI(w->gameObject());
        Frames(1);
    }
}

}  // namespace
