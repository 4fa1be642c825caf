#pragma once
// The chat and call scenes on the packed sample world: the packed scenes and
// scripts run by the real runner in real scenes, taps through the input queue on
// the engine's test clock, requests recorded by a real Lua state and the phone
// flow's updates through its real handler.
#include "tests/client/ui/framework/FrameworkTest.h"

#include <lua.hpp>

#include <string>
#include <vector>

#include "client/boot/BootTypes.h"
#include "client/boot/SceneLoader.h"
#include "client/net/NativeBridge.h"
#include "client/script/ScriptTypes.h"
#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/social/LineDB.h"
#include "client/store/social/RecordDB.h"
#include "client/store/social/UpdatePhoneData.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/story/call/PhoneSystemUI.h"
#include "client/ui/story/chat/LineChatBox.h"
#include "client/ui/story/chat/LineSystemUI.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "engine/core/Scene.h"

namespace phonetest {

using S = std::vector<std::string>;

constexpr const char* kRecorder = R"lua(
Calls = {}
local function Record(name, ...)
    local parts = {}
    for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
    Calls[#Calls + 1] = name .. "(" .. table.concat(parts, ",") .. ")"
end
for _, name in ipairs({ "UILineReply", "UIFinishLine", "UIFinishRecord", "UIRemoveRedPoint" }) do
    _G[name] = function(...) Record(name, ...) end
end
)lua";

class PhoneSceneTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::Screen::SetResolution(720, 1280);
        RegisterBootTypes();
        RegisterScriptTypes();
        RegisterDialogTypes();
        RegisterChatTypes();
        engine::GameObject::Find("Boot")->AddComponent<SceneLoader>();
        SceneLoader::m_IsSceneLoading = false;
        m_QueryDB->AddComponent<DB>();
        CharData* p = DB::Char()->GetCharData();
        p->SetSurName("星野");
        p->SetGivenName("光");
        L = luaL_newstate();
        luaL_openlibs(L);
        ASSERT_EQ(luaL_dostring(L, kRecorder), 0);
        NativeBridge::luaState = L;
    }
    void TearDown() override {
        NativeBridge::luaState = nullptr;
        if (L) lua_close(L);
        SceneLoader::m_IsSceneLoading = false;
        FrameworkTest::TearDown();
    }

    // The requests since the last call, as "UILineReply(3,102,1)".
    S TakeCalls() {
        S out;
        lua_getglobal(L, "Calls");
        for (int i = 1;; ++i) {
            lua_rawgeti(L, -1, i);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            out.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        luaL_dostring(L, "Calls = {}");
        return out;
    }
    static bool InScene(const char* name) {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s && s->name() == name;
    }
    // A chat the player holds, as flow 26 writes it.
    LineDataPtr Hold(int32_t id, bool finished, std::vector<SelectGroup> answers = {}, bool isNew = false) {
        LineDB::UpsertLineArg arg;
        arg.ID = id;
        arg.IsPost = true;
        arg.GetTime = 100 + id;
        arg.IsFinish = finished;
        arg.SelectGroup = std::move(answers);
        arg.IsNew = isNew;
        DB::Line()->UpsertLine(arg);
        return DB::Line()->GetLineByID(id);
    }
    // One chat update of flow 26 (operation 0) through its handler, with a Lua table.
    void ChatUpdate(int32_t id) {
        const std::string chunk =
            "PhoneInfo = {{LineID = " + std::to_string(id) + ", IsPost = true, GetTime = 200, IsFinish = false}}";
        ASSERT_EQ(luaL_dostring(L, chunk.c_str()), 0);
        lua_settop(L, 0);
        lua_pushinteger(L, 26);
        lua_pushinteger(L, 0);
        ZyNetwork::UpdatePhoneData::OnUpdatePhoneData(L);
        lua_settop(L, 0);
    }
    // The chat scene loaded on a held chat, its script running.
    LineSystemUI* OpenChat(const LineDataPtr& line) {
        DB::Line()->m_nowReadingLine = line;
        SceneLoader::LoadScene("LineSystem");
        EXPECT_TRUE(Until([] {
            LineSystemUI* ui = LineSystemUI::lineSys.get();
            return ui && ui->state && ui->state->currentState;
        })) << "the chat scene and its script";
        return LineSystemUI::lineSys.get();
    }
    template <class T>
    static std::string Current(T* ui) {
        StateMachine::State* s = ui && ui->state ? ui->state->currentState.get() : nullptr;
        return s ? s->id : std::string();
    }
    // The bubbles' texts in order ("[Texture]..." kept as the bubble holds it).
    static S Bubbles(LineSystemUI* ui) {
        S out;
        for (auto& go : ui->m_chatList)
            if (LineChatBox* box = go ? go->GetComponent<LineChatBox>() : nullptr) out.push_back(box->m_dialogData);
        return out;
    }

    lua_State* L = nullptr;
};

}  // namespace phonetest
