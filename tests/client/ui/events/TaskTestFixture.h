/*
 * Gives tests of the event and task screens a fixture and makers for the rows those screens read.
 * SetUp prepares the home screen and swaps the task requests for recorders, so a test begins with
 * an empty request list. Event, Bookmark and Step only fill and return new objects; putting them
 * in a store is left to the caller. An event then goes to OpenScreen, and Shown tells which parts
 * of the screen are switched on.
 */
#pragma once
// The home screen over the packed sample world (HomeScreenTest) with the task
// screens registered, an event record and task rows of its own in the welfare
// store, and the task requests recorded beside the home screen's.
#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "client/common/Util.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/ui/events/TaskTypes.h"
#include "client/ui/shops/ShopTypes.h"
#include "client/ui/social/SocialTypes.h"
#include "client/ui/wish/WishTypes.h"
#include "tests/client/ui/framework/HomeScreenTest.h"

namespace tasktest {

class TaskTest : public hometest::HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        // Screen templates name their classes, so these are registered before anything is loaded
        // from them.
        RegisterShopTypes();
        RegisterTaskTypes();
        RegisterSocialTypes();
        RegisterWishTypes();
        // Each global becomes a function that appends its call as text to Sent: UIRewardStep(5,
        // true) is kept as "UIRewardStep(5,true)". ipairs stops at the first nil, so arguments
        // from a nil onward are not recorded.
        static const char* more = R"lua(
            for _, n in ipairs({"UIRewardBookmark", "UIRewardStep", "UISignin", "UIGetMissionReward",
                                "UIGetAllDailyMissionReward", "UIGetMissionActivityReward", "UICheckRewardBuff"}) do
                _G[n] = function(...)
                    local parts = {}
                    for i, v in ipairs({...}) do parts[i] = tostring(v) end
                    Sent[#Sent + 1] = n .. "(" .. table.concat(parts, ",") .. ")"
                end
            end)lua";
        ASSERT_EQ(luaL_dostring(m_L, more), 0);
        Home();
        ClearSent();  // the home screen's own requests
    }
    // The group is stored in m_TypeValue, whereas bookmarks and steps keep theirs in m_Group.
    static std::shared_ptr<RecommendActivityQueryData> Event(int32_t id, ERecommendActivityType type, int32_t group) {
        auto r = std::make_shared<RecommendActivityQueryData>();
        r->m_ID = id;
        r->m_Type = type;
        r->m_TypeValue = group;
        r->m_Title = "測試活動";
        r->m_Time = "期間";
        r->m_Content = "說明";
        return r;
    }
    // The page name comes from the numbering and the title from the id: id 7 with numbering 3
    // gives "第3頁" and "任務7".
    static std::shared_ptr<BookmarkQueryData> Bookmark(int32_t id, int32_t group, int32_t numbering, int32_t kind,
                                                       int32_t v1 = 0, int32_t v2 = 0, int32_t v3 = 0) {
        auto b = std::make_shared<BookmarkQueryData>();
        b->m_ID = id;
        b->m_Group = group;
        b->m_Numbering = numbering;
        b->m_BookmarkName = "第" + std::to_string(numbering) + "頁";
        b->m_Title = "任務" + std::to_string(id);
        b->m_Condition = static_cast<EBookmarkCondition>(kind);
        b->m_Variable1 = v1;
        b->m_Variable2 = v2;
        b->m_Variable3 = v3;
        return b;
    }
    // Of the variables only the third is set; the others keep the row's defaults.
    static std::shared_ptr<StepQueryData> Step(int32_t id, int32_t group, int32_t step, int32_t kind, int32_t v3 = 0) {
        auto s = std::make_shared<StepQueryData>();
        s->m_ID = id;
        s->m_Group = group;
        s->m_Step = step;
        s->m_Condition = static_cast<EStepActivityCondition>(kind);
        s->m_Variable3 = v3;
        return s;
    }
    // Loads the screen with the record in m_Data and pushes it; the screen or null.
    template <class S>
    S* OpenScreen(UIName::EUI eui, const std::shared_ptr<RecommendActivityQueryData>& record) {
        bool done = false;
        UIManager::LoadUI<S>(eui, false, [&done, record](S* ui) {
            // Set before the push, so that whatever the push calls on the screen already finds its
            // record.
            ui->m_Data = record;
            UIManager::SetUI(ui);
            done = true;
        });
        // Waiting for done as well keeps a screen of this kind that was already on top from ending
        // the wait early. A time-out raises no failure here.
        Until([&] { return done && UIManager::IsTopUI(eui); });
        Frames(1);
        return UIManager::GetUI<S>(eui);
    }
    // Looks at the object's own switch only: one switched on under a hidden parent still counts as
    // shown, and a null reference does not.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    template <class C>
    static bool Shown(const engine::Ref<C>& c) {
        return c && c->gameObject()->activeSelf();
    }
};

}  // namespace tasktest
