/*
 * Picks the directory for photos and writes PNG bytes there under the first free name. Folder()
 * joins the picture path with the product name once IsPlainName() accepts it, and its result is
 * meant for Save(), which applies the same check to the base name. Failures are logged and come
 * back as an empty string, so callers must test the path.
 */
#include "client/ui/profile/CameraPhoto.h"

#include "engine/core/DeviceSettings.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/devices/PictureFolder.h"

namespace CameraPhoto {

namespace {
constexpr int kMaxSuffix = 999;
}  // namespace

std::string ProductName() { return engine::DeviceSettings::Get("product.name", kDefaultProduct); }

bool IsPlainName(const std::string& name) {
    // Two dots are refused anywhere, so "a..b" fails too; a NUL would end the path early in C file
    // calls.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::string Folder() {
    const std::string product = ProductName();
    if (!IsPlainName(product)) {
        engine::Debug::LogError("CameraPhoto: refused product name \"" + product + "\"");
        return {};
    }
    const std::string dir = engine::Files::Combine(engine::PictureFolder::Path(), product);
    if (!engine::Files::IsDirectory(dir) && !engine::Files::CreateDirectory(dir)) {
        engine::Debug::LogError("CameraPhoto: cannot make " + dir);
        return {};
    }
    return dir;
}

std::string Save(const std::vector<uint8_t>& png, const std::string& folder, const std::string& base) {
    if (png.empty() || folder.empty() || !IsPlainName(base)) {
        engine::Debug::LogError("CameraPhoto: nothing to save as \"" + base + "\"");
        return {};
    }
    for (int n = 0; n <= kMaxSuffix; ++n) {
        // Base "a" gives a.png, then a_1.png up to a_999.png.
        const std::string path = engine::Files::Combine(folder, n == 0 ? base + ".png" : base + "_" + std::to_string(n) + ".png");
        if (engine::Files::CreateNewFile(path, png.data(), png.size())) return path;
        if (!engine::Files::Exists(path)) break;  // free, yet not writable
    }
    engine::Debug::LogError("CameraPhoto: cannot write " + base + ".png in " + folder);
    return {};
}

}  // namespace CameraPhoto
