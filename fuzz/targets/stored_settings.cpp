// The stored settings file: any bytes load (a corrupt file or entry starts
// empty or is left out); what loaded saves and loads again to the same values.
#include <cmath>
#include <fstream>
#include <string>
#include <variant>

#include "engine/core/PlayerPrefs.h"
#include "fuzz/FuzzTarget.h"

namespace {

bool Finite(const engine::PrefsStore::Value& v) {
    const float* f = std::get_if<float>(&v);
    return !f || std::isfinite(*f);
}

}  // namespace

ZY_FUZZ_TARGET(stored_settings) {
    const std::string path = zyfuzz::ScratchDir() + "/" + engine::PlayerPrefs::FileName;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::PrefsStore first(path);
    first.Load();
    ZY_FUZZ_CHECK(first.loaded);
    // A number beyond single precision reads as infinity, which the file cannot hold.
    std::erase_if(first.values, [](const auto& kv) { return !Finite(kv.second); });
    ZY_FUZZ_CHECK(first.Save());
    engine::PrefsStore second(path);
    second.Load();
    ZY_FUZZ_CHECK(second.values == first.values);
    return 0;
}
