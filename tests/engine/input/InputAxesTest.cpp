#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetFactory.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Input.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

class InputAxesTest : public zytest::EngineTest {
protected:
    void Frame() { Frames(1, 0.1f); }  // 0.1 s frames: an axis of sensitivity 3 moves 0.3 a frame
};

TEST_F(InputAxesTest, KeyDownHeldUpOverThreeFramesByCodeAndName) {
    struct Row {
        bool down, held, up;
    };
    Input::QueueKeyDown(KeyCode::Space);
    const Row expected[] = {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (int frame = 0; frame < 4; ++frame) {
        if (frame == 2) Input::QueueKeyUp(KeyCode::Space);
        Frame();
        const Row& e = expected[frame];
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), e.down) << frame;
        EXPECT_EQ(Input::GetKey(KeyCode::Space), e.held) << frame;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), e.up) << frame;
        EXPECT_EQ(Input::GetKeyDown("space"), e.down) << frame;
        EXPECT_EQ(Input::GetKey("Space"), e.held) << frame;
        EXPECT_EQ(Input::GetKeyUp("space"), e.up) << frame;
    }
    // Names of the other kinds of keys.
    struct Name {
        const char* name;
        KeyCode key;
    } names[] = {{"a", KeyCode::A},           {"7", KeyCode::Alpha7},       {"left", KeyCode::LeftArrow},
                 {"return", KeyCode::Return}, {"enter", KeyCode::KeypadEnter}, {"left ctrl", KeyCode::LeftControl},
                 {"f5", KeyCode::F5},         {"mouse 0", KeyCode::Mouse0},  {"escape", KeyCode::Escape}};
    for (const Name& n : names) {
        EXPECT_EQ(InputManager::KeyFromName(n.name), n.key) << n.name;
        EXPECT_EQ(InputManager::NameOfKey(n.key), n.name) << n.name;
    }
    // An unknown name is an error, once.
    EXPECT_FALSE(Input::GetKey("hyper"));
    EXPECT_FALSE(Input::GetKeyDown("hyper"));
    EXPECT_EQ(m_Log->Count("Input Key named: hyper is unknown"), 1u);
}

TEST_F(InputAxesTest, AnAxisFromTwoKeys) {
    struct Step {
        const char* press;    // key names to press before the frame
        const char* release;  // and to release
        float raw, smooth;
    } steps[] = {
        {"right", nullptr, 1, 0.3f},
        {nullptr, nullptr, 1, 0.6f},
        {"d", nullptr, 1, 0.9f},    // the alternate key too: still 1
        {nullptr, nullptr, 1, 1.0f},
        {"left", nullptr, 0, 0.7f},  // both directions: no direction, back at gravity 3
        {nullptr, "right", 0, 0.4f},  // "d" still holds the positive side against "left"
        {nullptr, "d", -1, -0.3f},   // snap: turning round starts from 0
        {nullptr, "left", 0, 0.0f},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        if (s.press) Input::QueueKeyDown(InputManager::KeyFromName(s.press));
        if (s.release) Input::QueueKeyUp(InputManager::KeyFromName(s.release));
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), s.raw) << i;
        EXPECT_NEAR(Input::GetAxis("Horizontal"), s.smooth, 1e-5f) << i;
    }
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
    Input::QueueKeyDown(KeyCode::W);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-5f);
    Input::ResetInputAxes();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-5f);  // from 0 again
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_EQ(m_Log->Count("Input Axis Jump is not set up"), 1u);
}

// Axes at rest skip their keys: values over idle stretches, keys and pointers
// held across them, and settings whose values move with no key held.
TEST_F(InputAxesTest, AxesOverIdleAndBusyFrames) {
    std::vector<InputAxis> axes = InputManager::DefaultAxes();
    InputAxis click;
    click.name = "Click";
    click.positiveButton = "mouse 1";  // a pointer, not a key
    axes.push_back(click);
    InputManager::SetAxes(axes);
    struct Step {
        int frames;                    // frames to run (the values checked after the last)
        std::function<void()> before;  // input queued before them
        float horizontal, click;       // GetAxis
        float horizontalRaw, clickRaw; // GetAxisRaw
    };
    const Step steps[] = {
        {5, nullptr, 0, 0, 0, 0},
        {1, [] { Input::QueueKeyDown(KeyCode::RightArrow); }, 0.3f, 0, 1, 0},
        {4, nullptr, 1, 0, 1, 0},  // held over frames with no new input
        {1, [] { Input::QueueKeyUp(KeyCode::RightArrow); }, 0.7f, 0, 0, 0},
        {2, nullptr, 0.1f, 0, 0, 0},  // falls back at gravity 3 with nothing held
        {1, nullptr, 0, 0, 0, 0},
        {6, nullptr, 0, 0, 0, 0},
        {1, [] { Input::QueuePress({10, 10}, 1); }, 0, 0.3f, 0, 1},
        {2, nullptr, 0, 0.9f, 0, 1},
        {1, [] { Input::QueueRelease({10, 10}, 1); }, 0, 0.6f, 0, 0},
        {3, nullptr, 0, 0, 0, 0},
        {1, [] { Input::QueueKeyDown(KeyCode::A); }, -0.3f, 0, -1, 0},
        {1, [] { Input::QueueKeyUp(KeyCode::A); }, 0, 0, 0, 0},  // gravity 3 takes 0.3 in one frame
        {4, nullptr, 0, 0, 0, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        if (s.before) s.before();
        for (int f = 0; f < s.frames; ++f) Frame();  // nothing reads the axes between
        EXPECT_NEAR(Input::GetAxis("Horizontal"), s.horizontal, 1e-5f) << i;
        EXPECT_NEAR(Input::GetAxis("Click"), s.click, 1e-5f) << i;
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), s.horizontalRaw) << i;
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Click"), s.clickRaw) << i;
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0) << i;
    }

    // Settings made in code may let a value run from 0 with no key held: it moves every frame.
    InputAxis drift;
    drift.name = "Drift";
    drift.positiveButton = "e";
    drift.gravity = -1;
    InputManager::SetAxes({drift});
    for (int f = 1; f <= 3; ++f) {
        Frame();
        EXPECT_NEAR(Input::GetAxis("Drift"), 0.1f * static_cast<float>(f), 1e-5f) << f;
    }
}

TEST_F(InputAxesTest, ButtonsOfTheDefaultAxes) {
    struct Case {
        const char* button;
        KeyCode key;
    } cases[] = {{"Fire1", KeyCode::LeftControl}, {"Submit", KeyCode::Return}, {"Submit", KeyCode::KeypadEnter},
                 {"Cancel", KeyCode::Escape}};
    for (const Case& c : cases) {
        Input::QueueKeyDown(c.key);
        Frame();
        EXPECT_TRUE(Input::GetButtonDown(c.button)) << c.button;
        EXPECT_TRUE(Input::GetButton(c.button)) << c.button;
        Input::QueueKeyUp(c.key);
        Frame();
        EXPECT_TRUE(Input::GetButtonUp(c.button)) << c.button;
        EXPECT_FALSE(Input::GetButton(c.button)) << c.button;
    }
    // Fire1's alternate is the primary pointer.
    Input::QueuePress({10, 10});
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    Input::ResetInputAxes();
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire9"));
    EXPECT_TRUE(m_Log->Contains("Input Button Fire9 is not set up"));
}

TEST_F(InputAxesTest, SettingsAssetsReplaceTheAxes) {
    RegisterInputTypes();
    const std::string json = R"({"axes": [
        {"name": "Turn", "negativeButton": "q", "positiveButton": "e", "gravity": 10, "sensitivity": 5, "invert": true},
        {"name": "Turn", "negativeButton": "left", "positiveButton": "right", "sensitivity": 1}]})";
    const std::vector<uint8_t> bytes(json.begin(), json.end());
    auto settings = AssetCast<InputSettings>(AssetFactory::Read({"input", InputSettings::StaticClassName(), bytes}));
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->axes.size(), 2u);
    InputManager::Apply(*settings);
    Input::QueueKeyDown(KeyCode::E);
    Input::QueueKeyDown(KeyCode::LeftArrow);
    Frame();
    // The first moved 0.5 (inverted: -0.5), the second 0.1 (-0.1): the larger answers.
    EXPECT_NEAR(Input::GetAxis("Turn"), -0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);  // the defaults are gone
    EXPECT_TRUE(m_Log->Contains("Input Axis Horizontal is not set up"));

    const char* bad[] = {
        "", "[]", R"({"axes": 3})", R"({"axes": [{"positiveButton": "a"}]})",
        R"({"axes": [{"name": "X", "positiveButton": "hyper"}]})", R"({"axes": [{"name": "X", "gravity": -1}]})",
        R"({"axes": [{"name": "X", "snap": "yes"}]})",
    };
    for (const char* b : bad) {
        m_Log->Clear();
        EXPECT_EQ(InputSettings::FromJson("bad", b), nullptr) << b;
        EXPECT_TRUE(m_Log->Contains("InputSettings 'bad'")) << b;
    }
    EXPECT_EQ(InputManager::axes().size(), 2u);  // nothing changed
}

TEST_F(InputAxesTest, TouchesPhasesTapsAndMultiTouch) {
    // A hovering mouse is no touch.
    Input::QueueMove({100, 100});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // Two quick taps at one place, then a third far away.
    struct Tap {
        Vector2 at;
        int expectedCount;
    } taps[] = {{{200, 200}, 1}, {{210, 205}, 2}, {{600, 600}, 1}};
    for (const Tap& t : taps) {
        Input::QueuePress(t.at, 3);
        Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        const Touch touch = Input::GetTouch(0);
        EXPECT_EQ(touch.fingerId, 3);
        EXPECT_EQ(touch.phase, TouchPhase::Began);
        EXPECT_EQ(touch.tapCount, t.expectedCount);
        Input::QueueRelease(t.at, 3);
        Frame();
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    }
    // Slow taps count from one again.
    Frames(5, 0.1f);
    Input::QueuePress({600, 600}, 3);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    // A move: its delta and the time since the press.
    Frame();
    Input::QueueMove({620, 600}, 3);
    Frame();
    Touch moved = Input::GetTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(moved.deltaPosition.x, 20);
    EXPECT_NEAR(moved.deltaTime, 0.2f, 1e-4f);
    // A second finger while multi-touch is on, none while it is off.
    Input::QueuePress({100, 900}, 4);
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    Input::QueueRelease({100, 900}, 4);
    Frame();
    Input::SetMultiTouchEnabled(false);
    Input::QueuePress({100, 900}, 4);
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Input::SetMultiTouchEnabled(true);
}

class PauseProbe : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
};

TEST_F(InputAxesTest, AccelerationAndTheApplicationPauseHook) {
    EXPECT_EQ(Input::acceleration(), (Vector3{0, 0, 0}));
    Input::SetAcceleration({0, -1, 0});
    EXPECT_EQ(Input::acceleration(), (Vector3{0, -1, 0}));

    std::vector<std::string> log;
    GameObject::Create("probe")->AddComponent<PauseProbe>()->log = &log;
    Input::QueueApplicationPause(true);
    EXPECT_TRUE(log.empty());  // in the next frame
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause"}));
    EXPECT_TRUE(Application::isPaused());
    Input::QueueApplicationPause(false);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(Application::isPaused());
}

}  // namespace
