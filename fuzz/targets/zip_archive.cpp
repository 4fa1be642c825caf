// Zip archives: an unpack either starts and ends with one of its results, or is
// refused at the start; nothing lands outside the target folder.
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "native/patch/UnZip.h"

namespace fs = std::filesystem;

ZY_FUZZ_TARGET(zip_archive) {
    const fs::path dir = fs::path(zyfuzz::ScratchDir()) / "zip";
    const fs::path zip = dir / "in.zip";
    const fs::path out = dir / "out";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(out, ec);
    {
        std::ofstream f(zip, std::ios::binary);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const int started = UnZipFile(zip.c_str(), (out.string() + "/").c_str());
    ZY_FUZZ_CHECK(started == 0 || started == -3 || started == -4);
    if (started == 0) {
        zynative::UnZipWait();
        const int result = UnZipResult();
        ZY_FUZZ_CHECK(result == 0 || result == -1 || result == -2);
        const float progress = UnZipProgress();
        ZY_FUZZ_CHECK(progress >= 0.0f && progress <= 1.0f);
    }
    // Only the zip and the target folder are in the scratch folder.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const fs::path name = e.path().filename();
        ZY_FUZZ_CHECK(name == "in.zip" || name == "out");
    }
    fs::remove_all(dir, ec);
    return 0;
}
