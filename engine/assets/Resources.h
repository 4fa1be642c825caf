#pragma once
// The engine's packaged resources: the folder the program ships with ("Resources"
// beside the executable unless set). Load("audio/music/bgm_login") reads the file
// of that path with any extension: .png as Texture2D, .wav as AudioClip, .json as a
// template, .txt/.bytes as TextAsset. Paths that leave the folder give nothing.
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class Resources {
public:
    static void SetRoot(std::string folder);
    static const std::string& Root();
    static AssetPtr Load(const std::string& path, const std::string& className = {});
};

}  // namespace engine
