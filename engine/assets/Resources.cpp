/*
 * Loads a packaged resource by trying a fixed list of extensions under the root folder and passing
 * the bytes to AssetFactory. The root is worked out on first use and can be replaced through
 * SetRoot.
 */
#include "engine/assets/Resources.h"

#include <filesystem>

#include "engine/assets/AssetFactory.h"
#include "engine/core/Files.h"

namespace engine {

namespace {
std::string& RootRef() {
    static std::string root = [] {
        // The error code overload does not throw; without a readable link the root is "Resources"
        // relative to the working directory.
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::string("Resources") : (exe.parent_path() / "Resources").string();
    }();
    return root;
}
}  // namespace

void Resources::SetRoot(std::string folder) { RootRef() = std::move(folder); }
const std::string& Resources::Root() { return RootRef(); }

AssetPtr Resources::Load(const std::string& path, const std::string& className) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find("..") != std::string::npos)
        return nullptr;
    struct Kind {
        const char* ext;
        const char* cls;
    } kinds[] = {{".png", "Texture2D"}, {".wav", "AudioClip"}, {".json", "GameObject"}, {".txt", "TextAsset"},
                 {".bytes", "TextAsset"}};
    // Table order decides between files of one name: with no class asked for, a .png wins over a
    // .txt. An unreadable or mismatched file only moves the search on.
    for (auto& k : kinds) {
        if (!className.empty() && className != k.cls && !(className == "Sprite" && std::string(k.cls) == "Texture2D"))
            continue;
        std::string file = Root() + "/" + path + k.ext;
        std::vector<uint8_t> bytes;
        if (!Files::ReadAllBytes(file, bytes)) continue;
        std::string name = Files::FileName(path);
        AssetPtr a = AssetFactory::Read(AssetSource{name, k.cls, bytes, nullptr});
        if (a && AssetFactory::ClassMatches(*a, className)) return a;
    }
    return nullptr;
}

}  // namespace engine
