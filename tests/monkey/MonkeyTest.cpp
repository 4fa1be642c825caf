// Random play on the sample world: the sample servers as real processes, zy1's
// runtime headless on the test clock from the first scene, the login as --autologin
// taps it, then minutes of client time of zy1 --monkey's input from a fixed seed.
// It fails on a frame that never ends, memory that keeps growing, a hooked screen
// left behind by its scene, a loading flag that stays up, a back key that closes
// nothing for a long stretch while a window is open, and on the warnings of a
// hooked top that blocks the back key or of a scene loaded twice over itself. A
// crash or a sanitizer report ends the program, and with it the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "client/boot/LoadingUI.h"
#include "client/boot/SceneLoader.h"
#include "client/host/Monkey.h"
#include "client/net/ReceiveData.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/login/LoginUI.h"
#include "client/ui/login/MainRoad.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/BootWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZyServerProcess.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZY_MONKEY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZY_MONKEY_ASAN 1
#endif
#endif

namespace {

#ifdef ZY_MONKEY_ASAN
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr float kFrame = 1.0f / 30;
// Client time of one run (ZY_MONKEY_SECONDS sets another), at most this many times
// faster than real time, so that the servers' answers keep up with a player's pace.
constexpr double kRunSeconds = 180;
constexpr double kSpeedUp = 30;

double RunSeconds() {
    const char* v = std::getenv("ZY_MONKEY_SECONDS");
    const double s = v ? std::atof(v) : 0;
    return s > 0 ? s : kRunSeconds;
}
// A frame that takes this much real time is taken as hung.
constexpr double kHungFrame = kSanitized ? 90 : 30;
// Memory: sampled every so often after the start-up; the growth allowed from the
// first sample (the sanitizer keeps freed blocks in quarantine for a while).
constexpr double kMemoryWarmUp = 40, kMemoryEvery = 10;
constexpr double kMemoryGrowthMiB = kSanitized ? 400 : 120;
// A flag that blocks the back key, up for longer than this, is left behind.
constexpr double kStuckFlag = 45;
// Back keys while a window is open that close nothing, for this long in a row.
constexpr double kDeadBackStretch = 40;
constexpr int kDeadBackPresses = 5;

double ResidentMiB() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(in >> pages >> resident)) return 0;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// Aborts the program with the last input when a frame runs for longer than kHungFrame.
class FrameWatch {
public:
    explicit FrameWatch(const Monkey& monkey) : m_Monkey(monkey), m_Thread([this] { Run(); }) {}
    ~FrameWatch() {
        {
            std::lock_guard lock(m_Mutex);
            m_Stop = true;
        }
        m_Wake.notify_all();
        m_Thread.join();
    }
    void Begin() {
        std::lock_guard lock(m_Mutex);
        m_Since = std::chrono::steady_clock::now();
        m_InFrame = true;
    }
    void End() {
        std::lock_guard lock(m_Mutex);
        m_InFrame = false;
    }

private:
    void Run() {
        std::unique_lock lock(m_Mutex);
        while (!m_Stop) {
            m_Wake.wait_for(lock, std::chrono::seconds(1));
            if (m_InFrame && std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Since).count() > kHungFrame) {
                std::fprintf(stderr, "monkey: a frame did not end in %.0f s; the last input: %s\n", kHungFrame,
                             m_Monkey.lastLine().c_str());
                std::abort();
            }
        }
    }
    const Monkey& m_Monkey;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stop = false, m_InFrame = false;
    std::chrono::steady_clock::time_point m_Since;
    std::thread m_Thread;
};

std::vector<const WindowUI*> OpenWindows() {
    std::vector<const WindowUI*> out;
    if (UIManager* m = UIManager::main.get())
        for (auto& w : m->m_WindowUI)
            if (w) out.push_back(w.get());
    return out;
}

class MonkeyTest : public zytest::EngineTest, public ::testing::WithParamInterface<uint64_t> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A player who has played before: a character, the prologue behind them.
        {
            std::ofstream out(m_Dir / "accounts.txt", std::ios::binary);
            out << "# zy-server accounts 1\n"
                   "zy1-desktop-account\t4242\t月島\t雫\t17\t320\t1797000000\n";
        }
        m_Server = std::make_unique<zytest::ZyServerProcess>("--patch-dir " + zytest::PackedServerDir() +
                                                             " --accounts " + (m_Dir / "accounts.txt"));
        ASSERT_TRUE(m_Server->ok()) << m_Server->error();
        const std::string install = "'" + zytest::BuildDir() + "/tools/zy-install/zy-install' '" +
                                    zytest::PackedDeviceDir() + "' '" + engine::Application::persistentDataPath() +
                                    "' > /dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0);
        engine::PlayerPrefs::SetString("USE_OBB", "1");
        ResetSession();
        m_World.Enter(*m_Server);
        engine::Debug::SetConsoleOutput(false);
    }
    void TearDown() override {
        engine::Debug::SetConsoleOutput(true);
        // A failed run leaves its log beside the build, to replay its inputs from
        // (ZY_MONKEY_LOG=1: every run).
        if ((HasFailure() || std::getenv("ZY_MONKEY_LOG")) && m_Log) {
            const std::string path = zytest::BuildDir() + "/monkey-" + std::to_string(m_Seed) + ".log";
            std::ofstream out(path, std::ios::binary);
            for (const auto& e : m_Log->entries()) out << "[" << engine::LogTypeName(e.type) << "] " << e.message << "\n";
            std::printf("monkey: the run's log is in %s\n", path.c_str());
        }
        m_Road.reset();
        EngineTest::TearDown();
        m_World.Leave();
        ResetSession();
        LoginUI::m_IsWaitLogin = false;
        LoginUI::m_PlayerIDText = nullptr;
    }
    static void ResetSession() {
        ReceiveData::ms_SelectServer = false;
        ReceiveData::ms_MigrationEnd = false;
        ReceiveData::ms_NeedCreateNewCharacter = false;
        ReceiveData::ms_ReconnectLogin = false;
        LoadingUI::ms_IsLoginLoadingFinish = false;
    }
    // The last inputs, for a failure's message.
    std::string Recent(size_t n = 12) const {
        std::vector<std::string> lines;
        for (const auto& e : m_Log->entries())
            if (e.message.rfind("monkey ", 0) == 0 || e.message.rfind("zy1: ", 0) == 0 ||
                e.type == engine::LogType::Warning)
                lines.push_back(e.message);
        std::string out;
        for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) out += "\n  " + lines[i];
        return out;
    }

    std::unique_ptr<zytest::ZyServerProcess> m_Server;
    std::unique_ptr<MainRoad> m_Road;
    zytest::BootWorld m_World;
    uint64_t m_Seed = 0;
};

TEST_P(MonkeyTest, MinutesOfRandomPlayLeaveNoScreenStateBehind) {
    // ZY_MONKEY_SEED replays another seed in place of this one.
    const uint64_t seed = std::getenv("ZY_MONKEY_SEED") ? std::strtoull(std::getenv("ZY_MONKEY_SEED"), nullptr, 10) : GetParam();
    const double runSeconds = RunSeconds();
    m_Seed = seed;
    engine::Screen::SetResolution(720, 1280);  // zy1's screen
    m_Road = std::make_unique<MainRoad>(true);
    engine::SceneManager::LoadScene("Zy1Start");
    // The patch check and the login wait on real I/O; the play starts on the home screen,
    // its notices put away (late answers may bring them after the home screen is up).
    auto inMain = [] {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s && s->name() == VarDefine::Zy_MAIN_SCENE;
    };
    ASSERT_TRUE(m_Rt->Until([&] { return inMain() && LoadingUI::ms_IsLoginLoadingFinish; }, kSanitized ? 180 : 60))
        << "no main scene" << Recent();
    ASSERT_TRUE(zytest::SettleHome(*m_Rt, kSanitized ? 180 : 60)) << "no home screen" << Recent();
    Monkey monkey(seed);
    FrameWatch watch(monkey);

    std::vector<double> memory;
    double nextSample = kMemoryWarmUp;
    double loadingSince = -1, sceneLoadingSince = -1;
    // The back key: the windows and the top when it was pressed, judged some frames later.
    double judgeBackAt = -1, deadSince = -1;
    int deadPresses = 0;
    std::vector<const WindowUI*> windowsAtBack;
    const void* topAtBack = nullptr;
    const engine::Scene* sceneAtBack = nullptr;
    double seenBack = -1;

    const auto start = std::chrono::steady_clock::now();
    int frame = 0;
    for (double t = 0; t < runSeconds; t += kFrame) {
        if (++frame % 30 == 0)
            std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(t / kSpeedUp)));
        watch.Begin();
        rt().Tick(kFrame);
        watch.End();
        if (HasFatalFailure()) return;
        const double now = engine::Time::unscaledTimeAsDouble();
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        const std::string sceneName = scene ? scene->name() : std::string();
        UIManager* m = UIManager::main.get();

        // A hooked top belongs to a live story scene: the active one, with the screen on.
        if (m && m->m_PreemptTopUI) {
            ZyUI::UI* hooked = m->m_PreemptTopUI.get();
            ASSERT_TRUE(hooked->gameObject()->scene() == scene && hooked->gameObject()->activeInHierarchy() &&
                        sceneName != VarDefine::Zy_MAIN_SCENE)
                << hooked->gameObject()->name() << " is hooked as the top in the scene " << sceneName << Recent();
            const auto* story = dynamic_cast<const DialogSystemUI*>(hooked);
            ASSERT_FALSE(story && story->m_Leave) << "the story has left but stays hooked as the top" << Recent();
        }
        // Flags that shut the back key out come down again.
        if (m && m->IsLoading) {
            if (loadingSince < 0) loadingSince = now;
            ASSERT_LT(now - loadingSince, kStuckFlag) << "the screen manager's loading flag stays up" << Recent();
        } else {
            loadingSince = -1;
        }
        if (SceneLoader::IsSceneLoading()) {
            if (sceneLoadingSince < 0) sceneLoadingSince = now;
            ASSERT_LT(now - sceneLoadingSince, kStuckFlag) << "the scene loading flag stays up in " << sceneName << Recent();
        } else {
            sceneLoadingSince = -1;
        }

        // A back key while a window is open closes it, or at least changes what is shown.
        if (monkey.lastBackAt() != seenBack) {
            seenBack = monkey.lastBackAt();
            windowsAtBack = OpenWindows();
            topAtBack = m ? m->TopUI() : nullptr;
            sceneAtBack = scene;
            const bool blocked = !m || m->IsLoading || engine::GameObject::Find("window_loading") ||
                                 SceneLoader::IsSceneLoading();
            judgeBackAt = !windowsAtBack.empty() && !blocked ? now + 0.8 : -1;
        }
        if (judgeBackAt >= 0 && now >= judgeBackAt) {
            judgeBackAt = -1;
            const bool changed = OpenWindows() != windowsAtBack || (m ? m->TopUI() : nullptr) != topAtBack ||
                                 scene != sceneAtBack;
            if (changed) {
                deadPresses = 0;
                deadSince = -1;
            } else {
                if (deadPresses++ == 0) deadSince = now;
                ASSERT_FALSE(deadPresses >= kDeadBackPresses && now - deadSince > kDeadBackStretch)
                    << deadPresses << " back keys in " << (now - deadSince) << " s closed nothing while "
                    << windowsAtBack.size() << " windows were open" << Recent();
            }
        }

        if (now >= nextSample) {
            nextSample = now + kMemoryEvery;
            memory.push_back(ResidentMiB());
        }
    }
    const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_GT(monkey.inputs(), static_cast<uint64_t>(runSeconds / 2));
    ASSERT_GE(memory.size(), 3u);
    const double grown = memory.back() - memory.front();
    EXPECT_FALSE(grown > kMemoryGrowthMiB && memory.back() >= *std::max_element(memory.begin(), memory.end()))
        << "memory keeps growing: " << memory.front() << " MiB to " << memory.back() << " MiB";
    for (const std::string& w : m_Log->warnings()) {
        EXPECT_EQ(w.find("is hooked as the top"), std::string::npos) << w;
        EXPECT_EQ(w.find("scene registered twice"), std::string::npos) << w;
    }
    std::printf("monkey %llu: %llu inputs (%llu widget taps, %llu back keys) in %.0f s of client time, %.1f s real;"
                " memory %.0f to %.0f MiB\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(monkey.inputs()),
                static_cast<unsigned long long>(monkey.Count(Monkey::Kind::WidgetTap)),
                static_cast<unsigned long long>(monkey.Count(Monkey::Kind::Back)), runSeconds, realSeconds,
                memory.front(), memory.back());
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
