// zy-install: puts the packed device data into a persistent data folder as a device
// that has run the client before holds it: the bundles below "Data", the CRC table
// "Data/version.dat" recording each of them, so the patcher finds them known good and
// fetches nothing the patch server lists with the same CRC and size, and the stored
// setting "USE_OBB" of an expansion file already unpacked.
//
//   zy-install FROM_DEVICE_DIR TO_DATA_DIR
//
// Files already in TO_DATA_DIR are replaced; other files stay.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/PlayerPrefs.h"
#include "native/patch/CrcTable.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: zy-install FROM_DEVICE_DIR TO_DATA_DIR\n", stderr);
        return 2;
    }
    const fs::path from = argv[1], to = argv[2];
    std::error_code ec;
    fs::create_directories(to, ec);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "zy-install: cannot copy %s to %s: %s\n", argv[1], argv[2], ec.message().c_str());
        return 1;
    }
    const fs::path data = to / "Data";
    const std::string folder = data.string() + "/";
    if (!InitCRCTable(folder.c_str(), "version.dat")) {
        std::fprintf(stderr, "zy-install: no data folder %s\n", folder.c_str());
        return 1;
    }
    int recorded = 0, failed = 0;
    for (auto it = fs::recursive_directory_iterator(data, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string name = fs::relative(it->path(), data).generic_string();
        if (name == "version.dat" || name == "version") continue;
        uint32_t crc = 0;
        int64_t size = 0;
        if (zynative::FileCrc32(it->path().c_str(), crc, size) && UpdateCheckFileCRC(name.c_str(), crc, size))
            ++recorded;
        else
            ++failed;
    }
    FreeCRCTable();
    engine::PrefsStore prefs((to / engine::PlayerPrefs::FileName).string());
    prefs.Load();
    prefs.values["USE_OBB"] = 1;
    if (!prefs.Save()) {
        std::fprintf(stderr, "zy-install: cannot store %s\n", prefs.path().c_str());
        return 1;
    }
    std::printf("zy-install: %d files recorded in %s/version.dat\n", recorded, data.c_str());
    if (failed) std::fprintf(stderr, "zy-install: %d files could not be recorded\n", failed);
    return failed || ec ? 1 : 0;
}
