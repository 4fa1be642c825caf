/*
 * Finds the folder for pictures and writes PNG files into it under names that are still free.
 * SaveScreen copies a band of the frame into a texture and hands it to SavePicture, which checks
 * the name, encodes, and makes the folder before trying names. Failures while saving are logged
 * and come back as an empty path.
 */
#include "engine/devices/PictureFolder.h"

#include <cmath>
#include <cstdlib>

#include "engine/assets/Texture.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// XDG_PICTURES_DIR from user-dirs.dirs: "$HOME/..." or an absolute path, quoted.
std::string XdgPictures(const std::string& home) {
    std::string config = Env("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an unset one.
    if (config.empty() || config.front() != '/') config = home + "/.config";
    std::string text;
    if (!Files::ReadAllText(config + "/user-dirs.dirs", text)) return {};
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        const std::string key = "XDG_PICTURES_DIR=";
        // The key must start the line, so commented-out or indented entries are passed over.
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() < 2 || v.front() != '"' || v.back() != '"') continue;
        v = v.substr(1, v.size() - 2);
        // Only a leading $HOME is expanded: with home "/home/me", "$HOME/Bilder" becomes
        // "/home/me/Bilder". Whatever is still not absolute is skipped, and the search goes on
        // with the next line.
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        if (!v.empty() && v.front() == '/') return v;
    }
    return {};
}

bool PlainName(const std::string& n) {
    // Either kind of slash could lead out of the folder, and a NUL would cut the path short where
    // it is passed on as a C string.
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos && n.find('\\') == std::string::npos &&
           n.find('\0') == std::string::npos;
}

}  // namespace

std::string PictureFolder::Path() {
    const std::string set = DeviceSettings::Get("pictures.folder");
    if (!set.empty()) return set;
    const std::string home = Env("HOME");
    if (home.empty()) return "Pictures";
    const std::string xdg = XdgPictures(home);
    return xdg.empty() ? home + "/Pictures" : xdg;
}

std::string PictureFolder::SavePicture(const Texture2D& picture, const std::string& name) {
    if (!PlainName(name)) {
        Debug::LogError("PictureFolder: refused picture name \"" + name + "\"");
        return {};
    }
    const std::vector<uint8_t> png = picture.EncodeToPNG();
    if (png.empty()) {
        Debug::LogError("PictureFolder: cannot encode the picture " + name);
        return {};
    }
    const std::string dir = Path();
    if (!Files::IsDirectory(dir) && !Files::CreateDirectory(dir)) {
        Debug::LogError("PictureFolder: cannot make " + dir);
        return {};
    }
    // A name already taken gets a number; the existing picture is never replaced.
    for (int n = 1; n <= 1000; ++n) {
        // For "share" the tries run "share.png", "share (2).png" and so on up to "share
        // (1000).png".
        const std::string path = Files::Combine(dir, n == 1 ? name + ".png" : name + " (" + std::to_string(n) + ").png");
        if (Files::CreateNewFile(path, png.data(), png.size())) return path;
        // An existing file explains the failed write, so the next number is tried. Otherwise the
        // cause is something else, and more numbers would not help.
        if (!Files::Exists(path)) break;  // not taken, yet not writable
    }
    Debug::LogError("PictureFolder: cannot write " + name + ".png in " + dir);
    return {};
}

std::string PictureFolder::SaveScreen(Rect band, const std::string& name) {
    // Only the texture size is rounded; the band goes to ReadPixels as given. A width of 0.4
    // rounds to 0 and is refused.
    const int w = Mathf::SaturatingInt(std::round(band.width)), h = Mathf::SaturatingInt(std::round(band.height));
    if (w <= 0 || h <= 0) {
        Debug::LogError("PictureFolder: an empty screen band for " + name);
        return {};
    }
    Texture2D shot(name, w, h);
    shot.ReadPixels(band, 0, 0);
    return SavePicture(shot, name);
}

}  // namespace engine
