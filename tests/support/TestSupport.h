#pragma once
// Shared test fixtures: a temporary folder, a runtime on the test clock, a log capture.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace zytest {

// A fresh folder under the system temp dir, removed when destroyed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return m_Path; }
    std::string operator/(std::string_view name) const { return m_Path + "/" + std::string(name); }

private:
    std::string m_Path;
};

// Records every log message while alive.
class LogCapture {
public:
    struct Entry {
        engine::LogType type;
        std::string message;
    };
    LogCapture();
    std::vector<Entry> entries() const;
    std::vector<std::string> messages(engine::LogType type) const;
    std::vector<std::string> errors() const { return messages(engine::LogType::Error); }
    std::vector<std::string> warnings() const { return messages(engine::LogType::Warning); }
    bool Contains(std::string_view part) const;
    bool Contains(engine::LogType type, std::string_view part) const;
    size_t Count(std::string_view part) const;
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::vector<Entry> m_Entries;
    engine::Connection m_Connection;
};

// A frame for Until while a scene that runs on game time waits for a server's answer:
// each of Until's turns yields about a millisecond, so at this step the game clock does
// not run ahead of the real one and a slow answer cannot outlast the scene's own timers.
inline constexpr float kAnswerFrame = 0.001f;

// A runtime on the test clock, with its own persistent folder and a fixed seed.
class TestRuntime {
public:
    explicit TestRuntime(const std::string& persistentPath, uint32_t seed = 12345);
    engine::Runtime& rt() { return *m_Runtime; }
    void Frames(int n, float dt = 1.0f / 30);
    void Seconds(double seconds, float dt = 1.0f / 30);
    // Ticks frames until pred holds or `timeout` of real (wall-clock) time passes:
    // for tests that wait on real I/O. Returns whether pred held.
    bool Until(const std::function<bool()>& pred, double timeoutSeconds = 10.0, float dt = 1.0f / 30);

private:
    std::unique_ptr<engine::Runtime> m_Runtime;
};

// The usual fixture: temp folder + runtime + log capture.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    TempDir m_Dir;
    std::unique_ptr<LogCapture> m_Log;
    std::unique_ptr<TestRuntime> m_Rt;
    engine::Runtime& rt() { return m_Rt->rt(); }
    void Frames(int n, float dt = 1.0f / 30) { m_Rt->Frames(n, dt); }
};

// Paths of the source and build trees.
std::string SourceDir();
std::string BuildDir();
// What zy-pack made from content/: the persistent data folder as the client reads
// it (its "Data" holds the bundles) and the patch server's tree ("Android/version").
std::string PackedDeviceDir();
std::string PackedServerDir();
// Copies the packed device folder over the persistent data folder, as an installed
// client has it; throws, or fills `ec`, as std::filesystem::copy does.
void CopyPackedDevice();
void CopyPackedDevice(std::error_code& ec);

// `n` pseudo-random bytes, the same for the same seed: data nothing can compress away.
std::string NoiseBytes(size_t n, uint32_t seed = 1);

}  // namespace zytest
