/*
 * Turns payload bytes into asset objects by looking up a reader function under the class name. The
 * table is created on first use with the built-in readers in it, and Register adds to it or
 * replaces entries; one mutex guards it. Read takes the reader out under the lock and runs it
 * after the lock is released. A null result means the payload was refused, whereas a class without
 * a reader still gives an asset that holds the raw bytes.
 */
#include "engine/assets/AssetFactory.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"

namespace engine {

const std::string& TextAsset::StaticClassName() {
    static const std::string n = "TextAsset";
    return n;
}

namespace {

// Builds a sprite from JSON that names its texture. The texture comes through the resolver, so a
// sprite cannot be read without one. Pivot defaults to the centre and border to zero; the rect is
// required and must lie inside the texture.
AssetPtr ReadSprite(const AssetSource& s) {
    auto j = nlohmann::json::parse(s.bytes.begin(), s.bytes.end(), nullptr, false);
    if (!j.is_object()) return nullptr;
    // value() falls back to the default only when the key is absent. A key of the wrong type
    // throws, and AssetFactory::Read turns that into a null result.
    std::string texName = j.value("texture", std::string());
    auto rect = j.value("rect", std::vector<float>());
    auto pivot = j.value("pivot", std::vector<float>{0.5f, 0.5f});
    auto border = j.value("border", std::vector<float>{0, 0, 0, 0});
    if (texName.empty() || rect.size() != 4 || pivot.size() != 2 || border.size() != 4 || !s.resolver || !*s.resolver)
        return nullptr;
    auto tex = AssetCast<Texture2D>((*s.resolver)("texture", texName));
    if (!tex) return nullptr;
    Rect r(rect[0], rect[1], rect[2], rect[3]);
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.xMax() > static_cast<float>(tex->width()) ||
        r.yMax() > static_cast<float>(tex->height()))
        return nullptr;
    // A border is clamped into the rect: opposite sides never overlap.
    Vector4 b(std::clamp(border[0], 0.0f, r.width), std::clamp(border[1], 0.0f, r.height),
              std::clamp(border[2], 0.0f, r.width), std::clamp(border[3], 0.0f, r.height));
    // The first side wins: in a rect 10 wide, borders of 7 and 6 become 7 and 3.
    if (b.x + b.z > r.width) b.z = r.width - b.x;
    if (b.y + b.w > r.height) b.w = r.height - b.y;
    return std::make_shared<Sprite>(std::string(s.name), std::move(tex), r, Vector2(pivot[0], pivot[1]), b);
}

struct Readers {
    std::mutex mutex;
    std::map<std::string, AssetFactory::Reader, std::less<>> map;
    // Fills the map directly: Register would call R() again while its static is still being
    // constructed.
    Readers() {
        map["TextAsset"] = [](const AssetSource& s) -> AssetPtr {
            return std::make_shared<TextAsset>(std::string(s.name), s.bytes);
        };
        map["Texture2D"] = [](const AssetSource& s) -> AssetPtr {
            return Texture2D::FromPNG(std::string(s.name), s.bytes.data(), s.bytes.size());
        };
        map["Sprite"] = ReadSprite;
        map["AudioClip"] = [](const AssetSource& s) -> AssetPtr {
            auto clip = AudioClip::FromWav(std::string(s.name), s.bytes);
            if (!clip) return nullptr;
            // AudioClip::FromWav gives no Asset, so the clip travels in a box that carries the
            // class name.
            return std::make_shared<AssetBox<AudioClip>>(std::string(s.name), "AudioClip", std::move(clip));
        };
        map["VideoClip"] = [](const AssetSource& s) -> AssetPtr {
            auto j = nlohmann::json::parse(s.bytes.begin(), s.bytes.end(), nullptr, false);
            if (!j.is_object() || !j.contains("length") || !j["length"].is_number()) return nullptr;
            double len = j["length"].get<double>();
            // Written as a negation so that NaN would be refused along with negative lengths.
            if (!(len >= 0)) return nullptr;
            return std::make_shared<VideoClip>(std::string(s.name), len, j.value("width", 0), j.value("height", 0),
                                               j.value("file", std::string()));
        };
        map["AssetBundleManifest"] = [](const AssetSource& s) -> AssetPtr {
            return AssetBundleManifest::FromJson(std::string(s.name),
                                                 std::string_view(reinterpret_cast<const char*>(s.bytes.data()),
                                                                  s.bytes.size()));
        };
        map["GameObject"] = [](const AssetSource& s) -> AssetPtr {
            std::string error;
            std::string_view text(reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size());
            auto t = Template::Parse(std::string(s.name), text, s.resolver, &error);
            if (!t) Debug::LogError(Format("Template {0}: {1}", s.name, error));
            return t;
        };
    }
};
// A function-local static exists by the first call, so Register also works from the initialisers
// of other static objects.
Readers& R() {
    static Readers r;
    return r;
}

}  // namespace

void AssetFactory::Register(std::string className, Reader reader) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    if (r.map.count(className)) Debug::LogWarning(Format("AssetFactory: reader of {0} replaced", className));
    r.map[std::move(className)] = std::move(reader);
}

bool AssetFactory::Has(std::string_view className) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    return r.map.find(className) != r.map.end();
}

AssetPtr AssetFactory::Read(const AssetSource& source) {
    // The reader is copied so that it can run unlocked. A reader may load further assets through
    // its resolver and so come back into Read; the mutex is not recursive, and holding it here
    // would deadlock. The copy also stays valid if Register replaces the entry meanwhile.
    Reader reader;
    {
        auto& r = R();
        std::lock_guard lock(r.mutex);
        if (auto it = r.map.find(source.className); it != r.map.end()) reader = it->second;
    }
    if (!reader)
        return std::make_shared<DataAsset>(std::string(source.name), std::string(source.className), source.bytes);
    try {
        return reader(source);
    } catch (const std::exception& e) {
        // A reader of outside data must not take the loader down.
        Debug::LogError(Format("AssetFactory: {0} {1}: {2}", source.className, source.name, e.what()));
        return nullptr;
    }
}

bool AssetFactory::ClassMatches(const Asset& asset, std::string_view wanted) {
    if (wanted.empty() || wanted == "Object") return true;
    if (asset.ClassName() == wanted) return true;
    // Tests the C++ type, since a DataAsset made by Read reports the class name of its payload,
    // not "DataAsset".
    if (wanted == "DataAsset") return dynamic_cast<const DataAsset*>(&asset) != nullptr;
    return false;
}

}  // namespace engine
