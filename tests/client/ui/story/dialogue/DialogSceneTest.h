/*
 * Drives the real dialogue scene from a test and lets the test read back what the scene asked of
 * the script side. Set-up registers the script types, adds the loader and store components, and
 * hands NativeBridge a Lua state whose request functions only log their calls. OpenScene then
 * loads the scene and brings it past the prologue, Tap, Advance and Type feed it input, and
 * TakeCalls drains the log. A derived fixture changes the resolution or DB's IsFirst after this
 * SetUp and before OpenScene.
 */
#pragma once
// The dialogue scene's test fixture: the packed scene and its script on the test clock, taps
// through the input queue, and the requests its script functions record in a real Lua state.
#include "tests/client/ui/framework/FrameworkTest.h"

#include <lua.hpp>

#include "client/boot/BootTypes.h"
#include "client/boot/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/ui/Slider.h"
#include "engine/video/VideoPlayer.h"
#include "client/common/Util.h"
#include "client/net/NativeBridge.h"
#include "client/net/NetServices.h"
#include "client/script/ScriptTypes.h"
#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/script/nodes/DialogConditions.h"
#include "client/store/core/DB.h"
#include "client/tables/DialogQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SelectQueryTable.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "client/ui/story/dialogue/DialogServices.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "client/ui/story/dialogue/ZyDialogSystemChar.h"
#include "engine/core/Runtime.h"
#include "engine/render/FrameRenderer.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Input.h"

namespace dialogtest {

using namespace fwtest;
using S = std::vector<std::string>;
namespace sm = StateMachine;

// Each listed global becomes a closure that appends one text entry to Calls, so UICreateCharacter
// with 蘇 and 曉晴 is logged as "UICreateCharacter(蘇,曉晴)". Counting with select("#") keeps nil
// arguments, which print as "nil"; the extra parentheses cut select's result to one value.
constexpr const char* kRecorder = R"lua(
Calls = {}
local function Record(name, ...)
    local parts = {}
    for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
    Calls[#Calls + 1] = name .. "(" .. table.concat(parts, ",") .. ")"
end
for _, name in ipairs({ "UICreateCharacter", "UICompleteDialogStage", "UICompleteActivityDialogStage",
                        "UIDialogStageSelect", "UILogStoryQuit", "UIFinishNormalOutDoor", "UIFinishSpecialOutDoor",
                        "UIEnterSpecialOutDoor", "UIUnlockSpecialOutDoor", "UIPetFirstTimeEnter",
                        "UIPetFirstTimeEnterChange" }) do
    _G[name] = function(...) Record(name, ...) end
end
)lua";

class DialogSceneTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::Screen::SetResolution(720, 1280);
        engine::FrameRenderer::Reset();
        RegisterBootTypes();  // the main scene's controller
        RegisterScriptTypes();
        RegisterDialogTypes();
        engine::GameObject::Find("Boot")->AddComponent<SceneLoader>();
        // A static flag outlives a test, so it is cleared here and again in TearDown; otherwise a
        // load cut short would leak into the next test.
        SceneLoader::m_IsSceneLoading = false;
        m_QueryDB->AddComponent<DB>();
        DB::instance()->IsFirst = true;
        L = luaL_newstate();
        luaL_openlibs(L);
        // A failure here leaves SetUp before the bridge gets the state; TearDown still runs and
        // closes it.
        ASSERT_EQ(luaL_dostring(L, kRecorder), 0);
        NativeBridge::luaState = L;
    }
    void TearDown() override {
        // The bridge only borrows the state, so its pointer is cleared before lua_close; the other
        // order would leave it dangling.
        NativeBridge::luaState = nullptr;
        if (L) lua_close(L);
        SceneLoader::m_IsSceneLoading = false;
        engine::FrameRenderer::Reset();
        FrameworkTest::TearDown();
    }

    // Returns the calls logged since the last take, oldest first, and empties the log, so a second
    // take with nothing in between gives an empty list.
    S TakeCalls() {
        S out;
        lua_getglobal(L, "Calls");
        // Lua arrays start at 1, and the first nil marks the end.
        for (int i = 1;; ++i) {
            lua_rawgeti(L, -1, i);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            // The text is copied before the pop, because Lua may collect the string once it is off
            // the stack.
            out.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        // Record looks Calls up by its global name on every call, so later entries land in this
        // new table.
        luaL_dostring(L, "Calls = {}");
        return out;
    }
    static bool InScene(const char* name) {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s && s->name() == name;
    }
    static CharData* Player() { return DB::Char()->GetCharData(); }
    // With ZY_SHOTS set, the frame as drawn goes to that folder (to look at by hand).
    static void Shot(const char* name) {
        if (const char* dir = std::getenv("ZY_SHOTS")) {
            EXPECT_TRUE(engine::ScreenCapture::CaptureScreenshot(std::string(dir) + "/" + name + ".png"));
        }
    }

    // The packed scene loaded as the login loads it, its script running.
    DialogSystemUI* OpenScene() {
        // The load finishes over later frames, so the wait below fetches dialogSys afresh on each
        // check.
        SceneLoader::LoadScene("DialogScene");
        EXPECT_TRUE(Until([] {
            DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
            return ui && ui->state && ui->state->currentState;
        })) << "the scene and its script";
        // The first story opens with the prologue video: these tests start after it.
        DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
        // Ends on whichever comes first, the prologue playing or the script leaving "start"; a
        // timeout is not a failure here.
        if (ui) (void)Until([ui] { return ui->IsProloguePlaying || Current(ui) != "start"; });
        if (ui && ui->IsProloguePlaying) {
            ui->SkipPrologueOK();
            Frames(1);
        }
        // Null when the scene never came up, so callers assert on it before use.
        return ui;
    }
    static std::string Current(DialogSystemUI* ui) {
        sm::State* s = ui && ui->state ? ui->state->currentState.get() : nullptr;
        return s ? s->id : std::string();
    }
    static std::string Shown(DialogSystemUI* ui) { return ui->m_NowContent ? ui->m_NowContent->text() : std::string(); }
    void Tap(DialogSystemUI* ui) {
        // Real time moves just past the cool-down, so two taps in a row both count.
        engine::Runtime::Current().AdvanceRealTime(DialogSystemUI::kTapCoolDown + 0.05);
        Click(UIElement::Find(ui->gameObject(), "tap"));
    }
    // A tap that completes the line, a tap that advances, and the frame that moves the script.
    void Advance(DialogSystemUI* ui) {
        // When m_waiting is already set the line is complete, and a single tap advances.
        if (!ui->m_waiting) Tap(ui);
        Frames(1);
        Tap(ui);
        Frames(1);
    }
    void Type(engine::InputField* field, const std::string& text) {
        // The click gives the field focus first, so the queued text goes to it on the next frame.
        Click(field->gameObject());
        engine::Input::QueueText(text);
        Frames(1);
    }

    // Owned by the fixture: created in SetUp, closed in TearDown.
    lua_State* L = nullptr;
};

}  // namespace dialogtest
