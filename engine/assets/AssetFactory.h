#pragma once
// Readers of asset payloads by class name. An archive stores each asset's class
// name and payload bytes; loading looks the class up here. Subsystems register
// their data classes once at start-up (before the first load):
//
//   engine::AssetFactory::Register("StateMachine", [](const engine::AssetSource& s) -> engine::AssetPtr {
//       return StateMachine::FromJson(s.name, s.bytes);   // nullptr when unreadable
//   });
//
// Built in: "TextAsset", "Texture2D" (PNG), "Sprite", "AudioClip" (WAV, carried as
// AssetBox<AudioClip>: read it with AssetValue<AudioClip>), "VideoClip", "GameObject"
// (templates) and "AssetBundleManifest". A class
// with no reader loads as a DataAsset holding the bytes. A reader that returns
// null means the payload is unreadable: the load gives nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// Resolves an asset reference "kind:name" while an asset is being read (templates).
using AssetResolver = std::function<AssetPtr(std::string_view kind, std::string_view name)>;

struct AssetSource {
    std::string_view name;
    std::string_view className;
    const std::vector<uint8_t>& bytes;
    const AssetResolver* resolver = nullptr;  // may be null
};

class AssetFactory {
public:
    using Reader = std::function<AssetPtr(const AssetSource&)>;
    // A second reader for the same class replaces the first (logged as a warning).
    static void Register(std::string className, Reader reader);
    static bool Has(std::string_view className);
    // Reads a payload; null when the registered reader refuses it.
    static AssetPtr Read(const AssetSource& source);
    // True when an asset of class `actual` satisfies a request for `wanted`
    // ("" and "Object" accept anything; "DataAsset" accepts every data class).
    static bool ClassMatches(const Asset& asset, std::string_view wanted);
};

}  // namespace engine
