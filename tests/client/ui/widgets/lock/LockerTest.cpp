// The feature-lock gate on the real home screen and its sample unlock rows: row 21
// hides "btn_CityCat", rows 22 and 25 disable "btn_RedCarpet" (22 with the hint
// effect of a newly opened feature), row 24 only records the name bar.
#include "client/store/core/GlobalPlayerSetting.h"
#include "client/ui/widgets/lock/Locker.h"
#include "client/ui/widgets/lock/LockerServices.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/assets/ResourceLoader.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/template/Template.h"
#include "engine/ui/Selectable.h"
#include "tests/client/ui/framework/HomeScreenTest.h"

namespace {

using hometest::HomeScreenTest;

class LockerTest : public HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        engine::PlayerPrefs::DeleteKey(GlobalPlayerSetting::SETTING_CLICKED_UNLOCK_HINT);
        GlobalPlayerSetting::instance()->ReInitInstance();
        // The manager's start routine loads the hint effect; its fixture does not run it.
        if (!manager->m_hintEffect) {
            IAsyncRequestLoad* request = ResourceLoader::Adapter()->AsyncRequestLoad(false);
            request->AddEffect(UIManager::m_hintEffectName);
            ASSERT_TRUE(Until([request] { return request->IsReady(); }));
            auto tpl = ResourceLoader::Adapter()->FetchEffect(UIManager::m_hintEffectName);
            ASSERT_TRUE(tpl);
            engine::GameObject* hint = tpl->Instantiate(manager->gameObject());
            hint->SetActive(false);
            manager->m_hintEffect = hint;
        }
    }
    engine::GameObject* Cat() { return Home()->gameObject()->FindChild("Homepage_main/Right/btn_CityCat"); }
    engine::GameObject* Carpet() { return Home()->gameObject()->FindChild("Homepage_main/Right/btn_RedCarpet"); }
    static bool Interactable(engine::GameObject* go) { return go->GetComponent<engine::Button>()->interactable(); }
    void Pass() {
        Home()->UpdateLock();
        Frames(1);
    }
};

TEST_F(LockerTest, LockedElementsAreHiddenOrDisabledAndComeBackWhenOpened) {
    MainMenu* home = Home();
    // Open at the first pass and never shown locked: left as the template made it.
    Cat()->SetActive(false);
    Pass();
    EXPECT_FALSE(Cat()->activeSelf());
    Cat()->SetActive(true);
    struct Step {
        bool locked;
        bool catShown, carpetInteractable;
    };
    for (const Step& s : {Step{true, false, false}, Step{false, true, true}, Step{true, false, false}}) {
        SCOPED_TRACE(s.locked);
        for (int32_t id : {21, 22, 25}) SetLock(id, s.locked);
        Pass();
        EXPECT_EQ(Cat()->activeSelf(), s.catShown);
        EXPECT_TRUE(Carpet()->activeSelf());
        EXPECT_EQ(Interactable(Carpet()), s.carpetInteractable);
        // the greyed-out button carries the template's padlock, and only while locked
        ASSERT_TRUE(Carpet()->FindChild("lockmark"));
        EXPECT_EQ(Carpet()->FindChild("lockmark")->activeSelf(), !s.carpetInteractable);
        EXPECT_EQ(home->GetLocker()->IsUnlock(Cat()), !s.locked);
    }
    // Show type 0 records the state but changes nothing on screen; the frame asks it.
    SetLock(24, true);
    Pass();
    EXPECT_FALSE(home->GetLocker()->IsUnlock(home->m_PlayerNameLv.get()));
    EXPECT_FALSE(home->GetLocker()->IsAlreadyUnlock(home->m_PlayerNameLv->transform()));
    // Elements without a lock are open.
    EXPECT_TRUE(home->GetLocker()->IsUnlock(home->gameObject()->FindChild("Homepage_main/Left/btn_Ring")));
}

TEST_F(LockerTest, TwoRowsOnOneElementKeepTheFirstIdAndATapReportsTheLastHooked) {
    // Row 22 locked, row 25 open: the element answers by row 22. (Had 22 been open at
    // the first pass, its hint effect's hook would have taken the tap over for good.)
    SetLock(22, true);
    MainMenu* home = Home();
    Pass();
    EXPECT_FALSE(home->GetLocker()->IsUnlock(Carpet()));
    ASSERT_EQ(home->GetLocker()->LockTsDict()->size(), 4u);  // 21, 22, 24, 25
    // Both locked: disabled, and a tap gives row 25's hint.
    SetLock(25, true);
    Pass();
    ASSERT_FALSE(Interactable(Carpet()));
    Click(Carpet());
    Frames(2);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"此功能尚未開放。"});
}

TEST_F(LockerTest, ANewlyOpenedFeatureCarriesTheHintEffectUntilItsFirstTapWhichIsStoredOnce) {
    SetLock(22, true);
    SetLock(25, true);
    Home();
    EXPECT_FALSE(Carpet()->transform()->Find("HintEffect"));
    SetLock(22, false);
    SetLock(25, false);
    Pass();
    engine::Transform* effect = Carpet()->transform()->Find("HintEffect");
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    Pass();  // a second pass adds no second copy
    int copies = 0;
    for (int i = 0; i < Carpet()->transform()->childCount(); ++i)
        copies += Carpet()->transform()->GetChild(i)->gameObject()->name() == "HintEffect";
    EXPECT_EQ(copies, 1);
    Click(Carpet());
    Frames(1);
    EXPECT_FALSE(Carpet()->transform()->Find("HintEffect"));
    Click(Carpet());
    Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(GlobalPlayerSetting::SETTING_CLICKED_UNLOCK_HINT, ""), "22");
    // Remembered: the next pass adds no effect.
    Pass();
    EXPECT_FALSE(Carpet()->transform()->Find("HintEffect"));
}

TEST_F(LockerTest, ARootWithoutRowsHasNoLockPassAndAnswersOpen) {
    engine::GameObject* go = engine::GameObject::Create("ui_nothing");
    Locker locker(go, true);
    EXPECT_FALSE(locker.UpdateLock);
    EXPECT_TRUE(locker.UpdateNovice);
    EXPECT_EQ(locker.LockTsDict(), nullptr);
    EXPECT_TRUE(locker.IsUnlock(go));
    engine::DestroyImmediate(go);
}

// The tutorial pass over the sample rows: ui_menu starts row 2 at its element "Main"
// and asks the runner for row 30; ui_activity starts row 7 at "List/Tab".
TEST_F(LockerTest, TheTutorialPassRunsForTheTopScreenOrAnyWindowAndNeverUnderAStoryScene) {
    Home();  // ui_menu on top
    std::vector<std::string> calls;
    bool story = false;
    LockerNoviceService::StorySceneRunning.Fill([&] { return story; });
    LockerNoviceService::NoviceCheck_SetData.Fill([&](engine::GameObject* element, const SystemUnlockQueryRow* row) {
        calls.push_back("check " + std::to_string(row->m_Id) + " " + element->name());
    });
    LockerNoviceService::PlayNovice.Fill([&](const SystemUnlockQueryRow* row) {
        calls.push_back("play " + std::to_string(row->m_Id));
        return false;
    });
    struct Case {
        const char* root;
        const char* child;  // created below the root
        bool isWindow;
        bool story;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"ui_menu", "Main", false, false, {"check 2 Main", "play 30"}},
        {"ui_menu", "Other", false, false, {"play 30"}},  // row 2's element missing: skipped
        {"ui_menu", "Main", false, true, {}},             // a story scene is open
        {"ui_menu", "Main", true, true, {}},
        {"ui_activity", "List/Tab", false, false, {}},  // a screen that is not on top
        {"ui_activity", "List/Tab", true, false, {"check 7 Tab"}},
        {"ui_nothing", "Main", true, false, {}},  // no tutorial rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + "/" + c.child + (c.isWindow ? " window" : " screen") + (c.story ? " story" : ""));
        engine::GameObject* root = engine::GameObject::Create(c.root);
        engine::GameObject* parent = root;
        std::string path = c.child;
        for (size_t slash; (slash = path.find('/')) != std::string::npos; path.erase(0, slash + 1)) {
            engine::GameObject* g = engine::GameObject::Create(path.substr(0, slash));
            g->transform()->SetParent(parent->transform(), false);
            parent = g;
        }
        engine::GameObject* leaf = engine::GameObject::Create(path);
        leaf->transform()->SetParent(parent->transform(), false);
        Locker locker(root, c.isWindow);
        calls.clear();
        story = c.story;
        locker.UpdateNovice();
        EXPECT_EQ(calls, c.want);
        engine::DestroyImmediate(root);
    }
    LockerNoviceService::StorySceneRunning.Clear();
    LockerNoviceService::NoviceCheck_SetData.Clear();
    LockerNoviceService::PlayNovice.Clear();
}

}  // namespace
