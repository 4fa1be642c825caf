// The program of every fuzz target: picks the target its file name names.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/web/LocalOnly.h"
#include "fuzz/FuzzTarget.h"

namespace zyfuzz {
namespace {

// A function-local static is built on first use, so the Register objects that targets define at
// namespace scope can fill the map during static initialization, whichever source file is
// initialized first.
std::map<std::string, Entry>& Targets() {
    static std::map<std::string, Entry> targets;
    return targets;
}

std::map<std::string, std::vector<std::string>>& TargetFlags() {
    static std::map<std::string, std::vector<std::string>> flags;
    return flags;
}

// Null until LLVMFuzzerInitialize has found the target; LLVMFuzzerTestOneInput calls it without a
// check, so an unknown name has to end the process there.
Entry g_Entry = nullptr;

// The target's default flags just after the program's name, so that the same flag
// given on the command line (parsed later) wins.
void AddDefaultFlags(const std::string& name, int* argc, char*** argv) {
    auto it = TargetFlags().find(name);
    if (it == TargetFlags().end() || it->second.empty()) return;
    // Static because *argv points into this storage after the return. The flag pointers refer to
    // strings held in TargetFlags(), which must not change from here on.
    static std::vector<char*> args;
    args.assign(*argv, *argv + 1);
    for (std::string& f : it->second) args.push_back(f.data());
    args.insert(args.end(), *argv + 1, *argv + *argc);
    // The closing null is not counted: a program name, one default flag and two given arguments
    // make five elements and an argc of 4.
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}

}  // namespace

Register::Register(const char* name, Entry entry) {
    Targets()[name] = entry;
}

DefaultFlags::DefaultFlags(const char* name, std::vector<std::string> flags) {
    TargetFlags()[name] = std::move(flags);
}

void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz: property broken: %s (%s:%d)\n", what, file, line);
    std::abort();
}

const std::string& ScratchDir() {
    // Kept for the whole process: the exit handler below still reads it.
    static const std::string* dir = [] {
        std::error_code ec;
        // The process id keeps fuzzers running side by side out of each other's folder.
        auto d = std::filesystem::temp_directory_path(ec) / ("zy-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d, ec);
        return new std::string(d.string());
    }();
    // The static's initializer runs once, so repeated calls register a single exit handler.
    static const bool cleaned = [] {
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(*dir, e);
        });
        return true;
    }();
    (void)cleaned;
    return *dir;
}

void FixArchiveCrcs(std::vector<uint8_t>& b) {
    constexpr size_t H = engine::AssetBundle::kHeaderSize;
    if (b.size() < H || std::memcmp(b.data(), "ZYAB", 4) != 0) return;
    auto le32 = [&b](size_t at) {
        return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
    };
    auto put32 = [&b](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    const uint32_t dirSize = le32(12);
    // The directory size comes from the input and may exceed what follows the header; the
    // directory CRC then stays as it was. The size check above keeps b.size() - H from wrapping.
    if (dirSize <= b.size() - H) put32(16, engine::AssetBundleWriter::Crc32(b.data() + H, dirSize));
    put32(8, engine::AssetBundleWriter::Crc32(b.data() + H, b.size() - H));
}

void QuietEngine() {
    engine::Debug::SetConsoleOutput(false);
}

}  // namespace zyfuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::string name = std::filesystem::path((*argv)[0]).filename().string();
    // The variable overrides the file name, and either may carry the "fuzz_" prefix.
    if (const char* e = std::getenv("ZY_FUZZ_TARGET")) name = e;
    if (name.rfind("fuzz_", 0) == 0) name = name.substr(5);
    auto& targets = zyfuzz::Targets();
    auto it = targets.find(name);
    if (it == targets.end()) {
        std::fprintf(stderr, "fuzz: no target \"%s\"; the targets are:", name.c_str());
        for (const auto& t : targets) std::fprintf(stderr, " %s", t.first.c_str());
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    zyfuzz::g_Entry = it->second;
    // libFuzzer parses its flags after this function returns, so the rewritten argc and argv still
    // take effect.
    zyfuzz::AddDefaultFlags(name, argc, argv);
    zyfuzz::QuietEngine();
    // A fuzzed input must never make the process reach past this machine.
    setenv(engine::LocalOnly::EnvironmentVariable, "1", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return zyfuzz::g_Entry(data, size);
}
