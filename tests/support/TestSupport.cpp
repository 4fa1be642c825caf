/*
 * Gives tests a private folder, a record of the log and an engine runtime whose frames advance
 * when a test asks for them. EngineTest joins the three: SetUp resets shared engine state, starts
 * the log capture and then builds the runtime, and TearDown takes them down in reverse. The free
 * functions find the build's trees, copy packed data, scale timeouts and make repeatable bytes.
 */
#include "tests/support/TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Random.h"
#include "engine/web/LocalOnly.h"
#include "tests/support/IoTimeout.h"

namespace zytest {

namespace fs = std::filesystem;

namespace {
// However a test program is started (ctest sets it too), it and the servers it starts
// reach nothing past 127.0.0.0/8; a test of the mode itself may still turn it off.
[[maybe_unused]] const bool kLocalOnly = ::setenv(engine::LocalOnly::EnvironmentVariable, "1", 0) == 0;
}  // namespace

// The process id keeps concurrent test programs apart, and the counter separates folders within
// one process. create_directory returns false for a name that already exists, for instance one
// left by an earlier process with the same id, so the loop then tries the next number.
TempDir::TempDir() {
    static std::atomic<int> counter{0};
    fs::path base = fs::temp_directory_path() / "zy1-tests";
    fs::create_directories(base);
    for (int attempt = 0;; ++attempt) {
        fs::path p = base / (std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        if (fs::create_directory(p, ec)) {
            m_Path = p.string();
            break;
        }
        // Ends the program once attempt 1001 has failed, so an unwritable folder cannot loop
        // forever.
        if (attempt > 1000) std::abort();
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(m_Path, ec);
}

LogCapture::LogCapture() {
    m_Connection = engine::Debug::AddListener([this](const std::string& msg, const std::string&, engine::LogType t) {
        // The readers take the same mutex, so a message logged on another thread cannot grow the
        // vector while a test walks it.
        std::lock_guard lock(m_Mutex);
        m_Entries.push_back({t, msg});
    });
}

std::vector<LogCapture::Entry> LogCapture::entries() const {
    std::lock_guard lock(m_Mutex);
    return m_Entries;
}

std::vector<std::string> LogCapture::messages(engine::LogType type) const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> out;
    for (auto& e : m_Entries)
        if (e.type == type) out.push_back(e.message);
    return out;
}

// Takes no lock here: Count locks the mutex, which is not recursive.
bool LogCapture::Contains(std::string_view part) const { return Count(part) > 0; }

bool LogCapture::Contains(engine::LogType type, std::string_view part) const {
    std::lock_guard lock(m_Mutex);
    for (auto& e : m_Entries)
        if (e.type == type && e.message.find(part) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(std::string_view part) const {
    std::lock_guard lock(m_Mutex);
    size_t n = 0;
    for (auto& e : m_Entries)
        if (e.message.find(part) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Entries.clear();
}

TestRuntime::TestRuntime(const std::string& persistentPath, uint32_t seed) {
    engine::RuntimeOptions o;
    o.persistentDataPath = persistentPath;
    o.randomSeed = seed;
    m_Runtime = std::make_unique<engine::Runtime>(o);
}

void TestRuntime::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) m_Runtime->Tick(dt);
}

void TestRuntime::Seconds(double seconds, float dt) {
    // Rounds to the nearest frame. One second at 1.0f/30 divides to slightly under 30, which plain
    // truncation would turn into 29 frames.
    const int n = static_cast<int>(seconds / dt + 0.5);
    Frames(n, dt);
}

double IoTimeoutScale() {
    // Read once and kept, so later changes to the variable have no effect. An unset, zero,
    // negative or non-numeric value gives 3, which stretches a 10 second timeout to 30.
    static const double scale = [] {
        const char* v = std::getenv("ZY_TEST_TIMEOUT_SCALE");
        const double s = v ? std::atof(v) : 0.0;
        return s > 0 ? s : 3.0;
    }();
    return scale;
}

bool TestRuntime::Until(const std::function<bool()>& pred, double timeoutSeconds, float dt) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds * IoTimeoutScale());
    // The condition is tested before the deadline, so one that already holds returns true without
    // a tick.
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        m_Runtime->Tick(dt);
        // Real I/O on other threads or processes needs a moment; yield without a fixed sleep budget.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void EngineTest::SetUp() {
    engine::LocalTime::SetUtcOffsetSeconds(8 * 3600);
    engine::LocalTime::SetFixedNow(0);
    engine::hotpatch::Registry::Clear();
    engine::DeviceSettings::Clear();
    // The capture comes before the runtime so that messages logged while the runtime is built, or
    // later destroyed, are recorded too.
    m_Log = std::make_unique<LogCapture>();
    m_Rt = std::make_unique<TestRuntime>(m_Dir / "persistent");
}

void EngineTest::TearDown() {
    m_Rt.reset();
    m_Log.reset();
    engine::hotpatch::Registry::Clear();
    engine::LocalTime::SetFixedNow(0);
}

std::string SourceDir() {
    if (const char* e = std::getenv("ZY_SOURCE_DIR")) return e;
    return ZY_SOURCE_DIR;
}

std::string BuildDir() {
    if (const char* e = std::getenv("ZY_BUILD_DIR")) return e;
    return ZY_BUILD_DIR;
}

#ifndef ZY_CONTENT_OUT
#define ZY_CONTENT_OUT ZY_BUILD_DIR "/content"
#endif
std::string PackedDeviceDir() { return std::string(ZY_CONTENT_OUT) + "/device"; }
std::string PackedServerDir() { return std::string(ZY_CONTENT_OUT) + "/server"; }

void CopyPackedDevice() {
    std::filesystem::copy(PackedDeviceDir(), engine::Application::persistentDataPath(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void CopyPackedDevice(std::error_code& ec) {
    std::filesystem::copy(PackedDeviceDir(), engine::Application::persistentDataPath(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
}

std::string NoiseBytes(size_t n, uint32_t seed) {
    std::string s(n, '\0');
    uint32_t x = seed;
    for (auto& c : s) {
        // A linear congruential step modulo 2^32. The top byte is used because the low bits of
        // such a generator repeat with short periods. Seed 1 gives 0x41C67EA6 first, so the first
        // byte is 0x41.
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

}  // namespace zytest
