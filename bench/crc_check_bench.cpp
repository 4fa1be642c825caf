// What the patcher's start-up check of the sample data folder costs, the device of a
// returning player (zy-install: the data and its CRC table) against zy-pack's version
// list:
//
//   StartupCheck/records  the check a start makes: load the table, compare each listed
//                         bundle's record and its file's size (the bare reference)
//   StartupCheck/content  the same plus a CRC of every listed file, as checking the
//                         content on every start would (the page cache warm: the best case)
//
// Counters: `files` and `bytes` listed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "client/boot/BundleVersion.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Files.h"
#include "native/patch/CrcTable.h"
#include "tests/support/TestSupport.h"

namespace {

uint32_t ReadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

struct Device {
    zytest::TempDir dir;
    std::string data;
    std::vector<BundleVersion::BundleCRC> list;
    bool ok = false;
    Device() {
        const std::string install = "'" + zytest::BuildDir() + "/tools/zy-install/zy-install' '" +
                                    zytest::PackedDeviceDir() + "' '" + dir.path() + "' > /dev/null";
        if (std::system(install.c_str()) != 0) return;
        data = dir.path() + "/Data/";
        std::vector<uint8_t> version;
        if (!engine::Files::ReadAllBytes(zytest::PackedServerDir() + "/Android/version", version) || version.size() < 8)
            return;
        BundleVersion::RegisterAssetClass();
        auto archive = engine::AssetBundle::LoadFromMemory(std::vector<uint8_t>(version.begin() + 8, version.end()),
                                                           ReadLE32(version.data() + 4));
        if (!archive) return;
        auto asset = engine::AssetCast<BundleVersion>(archive->LoadAsset("bundleVersion", BundleVersion::StaticClassName()));
        archive->Unload(false);
        if (!asset) return;
        list = asset->bundleList;
        ok = !list.empty();
    }
};

Device& TheDevice() {
    static Device device;
    return device;
}

void StartupCheck(benchmark::State& state) {
    const bool content = state.range(0) != 0;
    Device& d = TheDevice();
    if (!d.ok) {
        state.SkipWithError("the sample device could not be installed");
        return;
    }
    int64_t bytes = 0;
    for (const auto& e : d.list) bytes += e.fileSize;
    size_t confirmed = 0;
    for (auto _ : state) {
        InitCRCTable(d.data.c_str(), "version.dat");
        confirmed = 0;
        for (const auto& e : d.list) {
            bool good = CheckCRCTable(e.bundleName.c_str(), e.CRC, e.fileSize) != 0;
            if (content && good) {
                uint32_t crc = 0;
                int64_t size = 0;
                good = zynative::FileCrc32((d.data + e.bundleName).c_str(), crc, size) && crc == e.CRC;
            }
            confirmed += good;
        }
        FreeCRCTable();
        benchmark::DoNotOptimize(confirmed);
    }
    if (confirmed != d.list.size()) state.SkipWithError("the installed data does not match the version list");
    state.counters["files"] = static_cast<double>(d.list.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(StartupCheck)->ArgName("content")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
