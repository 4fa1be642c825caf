// zy-pack: builds, from the content folder, the bundles as the client reads them
// (Data/<folder>/data_<bundle>, each folder's manifest bundle, the asset maps, the
// built-in "resources") and the patch server's tree (<platform>/version and every
// bundle). See content/README.md for the layout it reads.
//
//   zy-pack --content content --out build/content [--build-version 1] [--generated DIR]
//
// --generated names a folder laid out as content/ with files made at build time (the
// music and sounds of tools/music): a file there is packed as if it sat in content/,
// in place of a content file of the same name.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/assets/AssetMapping.h"
#include "client/assets/CipherStream.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/Texture.h"
#include "engine/core/Files.h"
#include "engine/text/Text.h"
#include "tools/zy-pack/ClipMaker.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Counts the failures reported through Fail. The run carries on after one, so a single run can
// report several, and main returns 1 at its end if the count is not zero.
int g_Errors = 0;
fs::path g_DeviceDir;   // the persistent data folder written (clips go there)
fs::path g_ContentDir;  // the content folder read (committed movies lie there)
void Fail(const std::string& what) {
    std::fprintf(stderr, "zy-pack: %s\n", what.c_str());
    ++g_Errors;
}

// Accepts a name only if it can stand as one path component, because bundle names become part of
// output paths. "login" passes; "a/b", ".." and an empty name do not.
bool SafeName(const std::string& n) {
    return !n.empty() && n.find('/') == std::string::npos && n.find('\\') == std::string::npos && n != "." &&
           n != ".." && n.find('\0') == std::string::npos;
}

std::vector<uint8_t> Read(const fs::path& p) {
    std::vector<uint8_t> b;
    // A failed read is counted but does not stop the caller, which goes on with the bytes it was
    // given.
    if (!engine::Files::ReadAllBytes(p.string(), b)) Fail("cannot read " + p.string());
    return b;
}

// The folder's optional pack.json.
struct PackInfo {
    json j = json::object();
    // Looks for the exact file name with its extension first, then for the "*" entry, then uses
    // the fallback. Entries that are not strings are passed over.
    std::string ClassOf(const std::string& file, const std::string& fallback) const {
        if (auto c = j.find("class"); c != j.end() && c->is_object()) {
            if (auto it = c->find(file); it != c->end() && it->is_string()) return it->get<std::string>();
            if (auto it = c->find("*"); it != c->end() && it->is_string()) return it->get<std::string>();
        }
        return fallback;
    }
    // Unlike ClassOf this knows no "*" entry. The name found is lowered to agree with the default
    // bundle names, which AddFile makes from lowered file stems.
    std::string BundleOf(const std::string& file, const std::string& fallback) const {
        if (auto b = j.find("bundle"); b != j.end() && b->is_object())
            if (auto it = b->find(file); it != b->end() && it->is_string()) return engine::Text::ToLower(it->get<std::string>());
        return fallback;
    }
    // Reads the array at key, or at key and then sub when sub is given. A missing node or one of
    // another type gives an empty list, and elements that are not strings are skipped.
    std::vector<std::string> List(const char* key, const std::string& sub = {}) const {
        std::vector<std::string> out;
        const json* node = j.contains(key) ? &j[key] : nullptr;
        if (node && !sub.empty()) node = node->is_object() && node->contains(sub) ? &(*node)[sub] : nullptr;
        if (node && node->is_array())
            for (auto& e : *node)
                if (e.is_string()) out.push_back(e.get<std::string>());
        return out;
    }
};
PackInfo LoadPack(const fs::path& dir) {
    PackInfo p;
    fs::path f = dir / "pack.json";
    if (fs::exists(f)) {
        std::string text;
        engine::Files::ReadAllText(f.string(), text);
        // With exceptions turned off, bad JSON yields a discarded value that is not an object. It
        // is replaced by an empty object below, so the lookups in PackInfo can rely on having one.
        p.j = json::parse(text, nullptr, false);
        if (!p.j.is_object()) {
            Fail("bad " + f.string());
            p.j = json::object();
        }
    }
    return p;
}

// Files of a folder (recursively), sorted by relative path, pack.json and dot files left out.
std::vector<fs::path> FilesOf(const fs::path& dir, bool recursive) {
    std::vector<fs::path> out;
    // A missing folder counts as an empty one, so a kind without content still gets its map and
    // manifest bundles.
    if (!fs::is_directory(dir)) return out;
    auto take = [&](const fs::directory_entry& e) {
        if (!e.is_regular_file()) return;
        std::string n = e.path().filename().string();
        if (n == "pack.json" || n == "README.md" || n[0] == '.') return;
        out.push_back(e.path());
    };
    if (recursive)
        for (auto& e : fs::recursive_directory_iterator(dir)) take(e);
    else
        for (auto& e : fs::directory_iterator(dir)) take(e);
    // Directory iteration has no fixed order. Sorting keeps the order of assets in a bundle the
    // same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

struct Bundle {
    engine::AssetBundleWriter writer;
    std::set<std::string> deps;
    std::vector<std::string> refs;  // "kind:name" found in templates
    explicit Bundle(const std::string& n) : writer(n) {}
};

// Gathers everything for one output folder before anything is written: AddFile or main fills it,
// then Finish resolves the references and writes the bundles. References are looked up within one
// Folder only.
struct Folder {
    std::string name;
    int32_t mode = CipherStream::eCM_XOR;
    std::vector<std::string> maps;                     // map bundle names (first: the default)
    std::map<std::string, std::unique_ptr<Bundle>> bundles;
    std::map<std::string, std::vector<AssetMappingBundleInfo>> mapRecords;  // map -> records
    // Keys are lowered asset names. When two assets share a name the first one registered keeps
    // the entry, as emplace does not overwrite.
    std::map<std::string, std::string> assetBundle;    // asset name -> bundle (for dependencies)
    // Further dependencies from the "deps" object of pack.json, keyed by lowered bundle name.
    std::map<std::string, std::vector<std::string>> extraDeps;

    // Creates the bundle on first use. The references handed out stay valid while others are
    // added, since each Bundle lives in its own allocation.
    Bundle& Get(const std::string& b) {
        auto& p = bundles[b];
        if (!p) p = std::make_unique<Bundle>(b);
        return *p;
    }
    // An empty map name leaves out the map record but still registers the asset, so that templates
    // can depend on its bundle.
    void Map(const std::string& map, const std::string& asset, const std::string& bundle) {
        if (!map.empty()) mapRecords[map].emplace_back(asset, bundle);
        assetBundle.emplace(engine::Text::ToLower(asset), bundle);
    }
};

// Walks all values of a template and keeps what follows the first colon: "ui:Button" gives
// "Button". Strings with a space or a leading colon are taken as plain text. A false match does
// little, because Finish drops names that no asset of the folder has.
void CollectRefs(const json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        auto c = s.find(':');
        if (c != std::string::npos && c > 0 && s.find(' ') == std::string::npos) out.push_back(s.substr(c + 1));
    } else if (j.is_array() || j.is_object()) {
        for (auto& e : j) CollectRefs(e, out);
    }
}

// Adds one content file to its folder: the asset kinds by extension.
// `intoBundle` packs the file into that bundle under its name as written (the
// built-in resources, found by file name without a map).
void AddFile(Folder& f, const PackInfo& pack, const fs::path& file, const std::string& map,
             const std::string& intoBundle = {}) {
    std::string fileName = file.filename().string();
    std::string ext = engine::Text::ToLower(file.extension().string());
    std::string stem = file.stem().string();
    if (!SafeName(stem)) return Fail("refused file name " + file.string());
    std::string assetName = intoBundle.empty() ? engine::Text::ToLower(stem) : stem;
    // Without an entry in pack.json an asset gets a bundle of its own name: "Login.png" becomes
    // asset "login" in bundle "login".
    std::string bundle = intoBundle.empty() ? pack.BundleOf(fileName, assetName) : intoBundle;
    if (!SafeName(bundle)) return Fail("refused bundle name " + bundle);
    auto bytes = Read(file);
    // A sprite sheet description is no asset of its own; it is read together with its PNG below.
    if (ext == ".json" && fileName.size() > 11 && fileName.substr(fileName.size() - 11) == ".sheet.json") return;
    if (ext == ".png") {
        if (!engine::Texture2D::FromPNG(assetName, bytes.data(), bytes.size())) return Fail("bad PNG " + file.string());
        // Decoded for its width and height only; what gets packed is the PNG file's own bytes.
        auto tex = engine::Texture2D::FromPNG(assetName, bytes.data(), bytes.size());
        Bundle& b = f.Get(bundle);
        fs::path sheet = file.parent_path() / (stem + ".sheet.json");
        if (fs::exists(sheet)) {
            std::string text;
            engine::Files::ReadAllText(sheet.string(), text);
            json s = json::parse(text, nullptr, false);
            if (!s.is_object() || !s.contains("sprites") || !s["sprites"].is_array()) return Fail("bad " + sheet.string());
            // The texture goes in first because the id returned here is passed as the parent of
            // each sprite cut from it.
            uint32_t parent = b.writer.Add(assetName, "Texture2D", std::move(bytes));
            f.Map(map, assetName, bundle);
            for (auto& sp : s["sprites"]) {
                std::string n = engine::Text::ToLower(sp.value("name", std::string()));
                if (!SafeName(n)) return Fail("bad sprite name in " + sheet.string());
                // The rect is copied as the sheet gives it, and the pivot falls back to the centre
                // of the sprite.
                json payload = {{"texture", assetName}, {"rect", sp.value("rect", json::array())},
                                {"pivot", sp.value("pivot", json::array({0.5, 0.5}))}};
                if (sp.contains("border")) payload["border"] = sp["border"];
                b.writer.Add(n, "Sprite", payload.dump(), parent);
                f.Map(map, n, bundle);
            }
        } else {
            // Without a sheet the picture is packed twice under one name, as a texture and as a
            // sprite covering all of it: a 256x128 PNG gets the rect 0, 0, 256, 128. One map
            // record serves both.
            b.writer.Add(assetName, "Texture2D", std::move(bytes));
            json payload = {{"texture", assetName}, {"rect", {0, 0, tex->width(), tex->height()}}};
            b.writer.Add(assetName, "Sprite", payload.dump());
            f.Map(map, assetName, bundle);
        }
        return;
    }
    if (ext == ".video") {
        // A clip recipe: the movie file is made now; the asset names it.
        json r = json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (!r.is_object() || !r.contains("length") || !r["length"].is_number()) return Fail("bad clip " + file.string());
        json payload = {{"length", r["length"]}, {"width", r.value("width", 0)}, {"height", r.value("height", 0)}};
        // A recipe without "file" makes no movie. Its asset then carries only the length and the
        // stated width and height, 0 where they are left out.
        if (r.contains("file")) {
            zypack::ClipRecipe cr;
            cr.file = r.value("file", std::string());
            cr.length = r["length"].get<double>();
            cr.width = r.value("width", 360);
            cr.height = r.value("height", 640);
            cr.fps = r.value("fps", 30);
            cr.codec = r.value("codec", std::string("h264"));
            cr.tone = r.value("tone", 440.0);
            // Accepts relative paths with folders, such as "Data/op.mp4", but no absolute path,
            // backslash, "." or ".." part. The result is joined to the device or content folder
            // and must stay below it.
            auto safePath = [](const std::string& path) {
                const fs::path rel(path);
                bool safe = !path.empty() && rel.is_relative() && path.find('\\') == std::string::npos;
                for (const auto& part : rel) safe = safe && part != ".." && part != ".";
                return safe;
            };
            const fs::path rel(cr.file);
            if (!safePath(cr.file)) return Fail("refused clip file " + cr.file + " in " + file.string());
            std::string error;
            if (r.contains("movie")) {
                // A movie the art scripts made and committed: copied as it is.
                const std::string movie = r["movie"].is_string() ? r["movie"].get<std::string>() : std::string();
                if (!safePath(movie)) return Fail("refused movie " + movie + " in " + file.string());
                std::error_code ec;
                fs::create_directories((g_DeviceDir / rel).parent_path(), ec);
                if (!fs::copy_file(g_ContentDir / movie, g_DeviceDir / rel, fs::copy_options::overwrite_existing, ec))
                    return Fail("cannot copy " + (g_ContentDir / movie).string() + ": " + ec.message());
            } else if (!zypack::MakeClip(cr, (g_DeviceDir / rel).string(), error)) {
                return Fail(error);
            }
            // Replaces the 0 defaults set above with the 360 and 640 the clip is made with. For a
            // copied movie these are the recipe's figures; the movie itself is not measured.
            payload["width"] = cr.width;
            payload["height"] = cr.height;
            payload["file"] = cr.file;
        }
        const std::string text = payload.dump();
        f.Get(bundle).writer.Add(assetName, "VideoClip", std::vector<uint8_t>(text.begin(), text.end()));
        if (!map.empty()) f.Map(map, assetName, bundle);
        return;
    }
    std::string cls;
    if (ext == ".wav") cls = "AudioClip";
    else if (ext == ".video") cls = "VideoClip";
    else if (ext == ".txt" || ext == ".bytes") cls = "TextAsset";
    else if (ext == ".scene") {
        // Parsed only to check that it is a JSON object; the scene is packed with its bytes
        // unchanged.
        json s = json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (!s.is_object()) return Fail("bad scene " + file.string());
        f.Get(bundle).writer.AddScene("scenes/" + fileName, std::string_view(reinterpret_cast<char*>(bytes.data()), bytes.size()));
        // Scenes go into their own map whatever map the caller passed. main makes sure that this
        // map exists for "ui" even when there are no scenes.
        f.Map("scene_ab_map", assetName, bundle);
        return;
    } else if (ext == ".json") cls = pack.ClassOf(fileName, "GameObject");
    else cls = pack.ClassOf(fileName, "");
    // An extension not handled above needs a class from pack.json, by file name or "*"; otherwise
    // the file is refused rather than packed without a type.
    if (cls.empty()) return Fail("no asset class for " + file.string() + " (name one in pack.json)");
    if (cls == "GameObject") {
        json t = json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (!t.is_object()) return Fail("bad template " + file.string());
        // References are kept per bundle, not per asset, because the manifest records dependencies
        // between bundles. They are resolved in Finish, when all assets of the folder are known.
        CollectRefs(t, f.Get(bundle).refs);
    }
    // State machines are named with their ".asset" suffix.
    if (ext == ".asset") assetName += ".asset";
    // The bundle was chosen before the suffix was added, so "walk.asset" is asset "walk.asset" in
    // bundle "walk" unless pack.json says otherwise.
    f.Get(bundle).writer.Add(assetName, cls, std::move(bytes));
    if (!map.empty()) f.Map(map, assetName, bundle);
}

// Writes each finished archive to both trees and collects the entries of the version list. One
// Output serves the whole run, so the list covers every folder.
struct Output {
    fs::path data, server;
    std::vector<json> list;
    void Write(const Folder& f, const std::string& bundle, const std::vector<uint8_t>& archive) {
        // Ciphered bundles carry the "data_" prefix, as in "ui/data_login"; with eCM_None the name
        // stays bare.
        std::string rel = f.name + "/" + (f.mode == CipherStream::eCM_None ? bundle : "data_" + bundle);
        for (const fs::path& root : {data, server / "Android"}) {
            fs::path p = root / rel;
            fs::create_directories(p.parent_path());
            // The stream lives for one round of the loop, so it is gone before the file is read
            // back below.
            auto s = CipherStream::CipherHelper::CreateCipherStream(f.mode, p.string(), engine::FileMode::Create, bundle);
            std::vector<uint8_t> copy = archive;  // the stream ciphers in place
            if (!s || !s->Write(copy.data(), 0, static_cast<int64_t>(copy.size()))) Fail("cannot write " + p.string());
        }
        std::vector<uint8_t> stored;
        // The CRC and size are taken from the stored, ciphered bytes, not from the archive,
        // because those are what a client downloads and checks.
        engine::Files::ReadAllBytes((data / rel).string(), stored);
        list.push_back({{"bundleName", rel},
                        {"CRC", engine::AssetBundleWriter::Crc32(stored.data(), stored.size())},
                        {"fileSize", static_cast<int64_t>(stored.size())}});
    }
};

// Must run after the last asset of the folder is added, since a reference may point to any of
// them. It builds the manifest first, then writes the bundles, the maps and the manifest bundle.
// Only the asset bundles are entered in the manifest.
void Finish(Folder& f, Output& out) {
    engine::AssetBundleManifest manifest("AssetBundleManifest");
    for (auto& entry : f.bundles) {
        // A plain reference, not a structured binding: the lambda below captures it.
        const std::string& name = entry.first;
        auto& b = entry.second;
        std::set<std::string> deps(b->deps);
        // Turns asset names into the bundles that hold them. Names unknown in this folder and
        // references within the same bundle add nothing.
        for (auto& r : b->refs)
            if (auto it = f.assetBundle.find(engine::Text::ToLower(r)); it != f.assetBundle.end() && it->second != name)
                deps.insert(it->second);
        for (auto& d : f.extraDeps[name]) deps.insert(engine::Text::ToLower(d));
        // Dependencies of dependencies, each once, deepest first.
        std::vector<std::string> all;
        // Starting with the bundle itself keeps it out of its own list when a dependency leads
        // back to it.
        std::set<std::string> seen{name};
        std::function<void(const std::string&)> walk = [&](const std::string& d) {
            // Marking a bundle before going deeper ends cycles: for two bundles that need each
            // other, the second visit returns here.
            if (!seen.insert(d).second) return;
            if (auto it = f.bundles.find(d); it != f.bundles.end()) {
                for (auto& r : it->second->refs)
                    if (auto a = f.assetBundle.find(engine::Text::ToLower(r)); a != f.assetBundle.end()) walk(a->second);
                for (auto& x : f.extraDeps[d]) walk(engine::Text::ToLower(x));
            } else {
                // Only a "deps" entry in pack.json can lead here, because assets are registered
                // after their bundle has been created.
                Fail("bundle " + name + " depends on missing bundle " + d);
            }
            // Added after its own dependencies, which gives the deepest-first order: if login
            // needs common and common needs font, login's list is font, common.
            all.push_back(d);
        };
        for (auto& d : deps) walk(d);
        manifest.Add(name, all);
    }
    for (auto& [name, b] : f.bundles) out.Write(f, name, b->writer.Build());
    // Each map becomes a bundle of its own, holding one asset named after the map with ".asset"
    // added. A map without records is written too.
    for (auto& [map, records] : f.mapRecords) {
        AssetMappingBundleInfoHolder h(map + ".asset");
        h.content = records;
        engine::AssetBundleWriter w(map);
        w.Add(map + ".asset", AssetMappingBundleInfoHolder::StaticClassName(), h.ToJson());
        out.Write(f, map, w.Build());
    }
    // The manifest bundle bears the folder's name, so the one for "ui" is stored as "ui/data_ui".
    engine::AssetBundleWriter m(f.name);
    m.Add("AssetBundleManifest", "AssetBundleManifest", manifest.ToJson());
    out.Write(f, f.name, m.Build());
}

}  // namespace

// Clears the old trees, packs the asset kinds, the tables and the scripts, and writes the version
// list last, because it needs the CRC and size of every bundle written before it.
int main(int argc, char** argv) {
    std::string content = "content", outDir = "build/content", generated;
    uint32_t buildVersion = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--content") content = argv[i + 1];
        else if (a == "--out") outDir = argv[i + 1];
        else if (a == "--build-version") buildVersion = static_cast<uint32_t>(std::stoul(argv[i + 1]));
        else if (a == "--generated") generated = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: zy-pack --content DIR --out DIR [--build-version N] [--generated DIR]\n");
            return 2;
        }
    }
    fs::path root(content), out(outDir);
    std::error_code ec;
    // Both trees are built anew, so bundles of content since removed do not linger. Other files in
    // the output folder stay.
    fs::remove_all(out / "device", ec);
    fs::remove_all(out / "server", ec);
    Output o{out / "device" / "Data", out / "server", {}};
    // AddFile needs both folders for clips, so they are set before the first file is added.
    g_DeviceDir = out / "device";
    g_ContentDir = root;

    // The kinds' folders: map name per folder, as the client's generators read them.
    struct Kind {
        const char* folder;
        const char* map;
    } kinds[] = {{"ui", "ui_ab_map"}, {"ui_icon", "icon_ab_map"}, {"prefab", "prefab_ab_map"},
                 {"effect", "effect_ab_map"}, {"audio", "audio_ab_map"}, {"statemachine", "statemachine_ab_map"},
                 {"novice", "novice_ab_map"}, {"musicgame", "musicgame_ab_map"}, {"spine", "spine_ab_map"}};
    const std::map<std::string, std::string> defaultClass = {{"statemachine", "StateMachine"}, {"novice", "StateMachine"},
                                                             {"musicgame", "BeatNodes"}, {"spine", "SkeletonDataAsset"}};
    for (auto& k : kinds) {
        Folder f;
        f.name = k.folder;
        fs::path dir = root / k.folder;
        PackInfo pack = LoadPack(dir);
        // The default applies only if pack.json has no "class" at all. One that names a class for
        // a single file must bring its own "*" entry to cover the rest.
        if (auto it = defaultClass.find(k.folder); it != defaultClass.end() && !pack.j.contains("class"))
            pack.j["class"] = {{"*", it->second}};
        if (pack.j.contains("deps") && pack.j["deps"].is_object())
            for (auto it = pack.j["deps"].begin(); it != pack.j["deps"].end(); ++it)
                f.extraDeps[engine::Text::ToLower(it.key())] = pack.List("deps", it.key());
        // The folder's files by name, a generated one in place of a content one.
        std::map<std::string, fs::path> files;
        // The search is not recursive, which keeps ui/resources out of the ordinary "ui" assets.
        // Keying by file name lets the generated file below take the place of a content file.
        for (auto& file : FilesOf(dir, false)) files[file.filename().string()] = file;
        if (!generated.empty())
            for (auto& file : FilesOf(fs::path(generated) / k.folder, false)) files[file.filename().string()] = file;
        for (auto& [name, file] : files) AddFile(f, pack, file, k.map);
        f.mapRecords.try_emplace(k.map);  // every kind has its map, empty or not
        if (std::string(k.folder) == "ui") {
            f.mapRecords.try_emplace("scene_ab_map");
            // The built-in resources: one bundle "resources", found by file name, no map.
            PackInfo rpack = LoadPack(dir / "resources");
            // These go in under their names as written, subfolders included but not part of the
            // name. They are read from the content folder only.
            for (auto& file : FilesOf(dir / "resources", true)) AddFile(f, rpack, file, "", "resources");
        }
        Finish(f, o);
    }

    // Tables: one AES bundle "dbs" in the folder "db"; class names from pack.json, else the file name.
    {
        Folder f;
        f.name = "db";
        f.mode = CipherStream::eCM_AES;
        fs::path dir = root / "tables";
        PackInfo pack = LoadPack(dir);
        // Fetched before the loop so that "dbs" exists, and is written, even when there are no
        // tables.
        auto& b = f.Get("dbs");
        for (auto& file : FilesOf(dir, false)) {
            std::string stem = file.stem().string();
            if (!SafeName(stem)) {
                Fail("refused file name " + file.string());
                continue;
            }
            // Table names keep their case, unlike mapped assets, and the stem doubles as the
            // class: "Item.json" is asset "Item" of class "Item" unless pack.json names another.
            b.writer.Add(stem, pack.ClassOf(file.filename().string(), stem), Read(file));
        }
        Finish(f, o);
    }
    // Scripts: "luasrc" and "luasrc32" of the folder "lua", pack.json "order" first, then by path.
    {
        Folder f;
        f.name = "lua";
        fs::path dir = root / "scripts";
        PackInfo pack = LoadPack(dir);
        std::vector<std::string> order = pack.List("order");
        auto files = FilesOf(dir, true);
        std::vector<std::string> rels;
        // Relative paths with forward slashes, the form in which the "order" entries have to be
        // written to match.
        for (auto& p : files) rels.push_back(fs::relative(p, dir).generic_string());
        std::stable_sort(rels.begin(), rels.end(), [&](const std::string& a, const std::string& b) {
            // A script not listed gets end() and so ranks behind all listed ones. Such scripts
            // compare equal, and the stable sort keeps them in path order: with b.lua listed, a,
            // b, c becomes b, a, c.
            auto ra = std::find(order.begin(), order.end(), a), rb = std::find(order.begin(), order.end(), b);
            return ra < rb;
        });
        // Both bundles get the same scripts in the same order.
        for (const char* name : {"luasrc", "luasrc32"}) {
            auto& b = f.Get(name);
            // The client keys a script by its name without folders and last extension:
            // "net/login.lua.txt" -> "login.lua"; a bare "x.lua" is stored as "x.lua.bytes".
            for (auto& rel : rels) {
                bool bare = rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".lua") == 0;
                b.writer.Add(bare ? rel + ".bytes" : rel, "TextAsset", Read(dir / rel));
            }
        }
        Finish(f, o);
    }

    // The version list: LE32 build version, LE32 CRC of the archive, the archive.
    json info = {{"infoCRC", 0}, {"bundleList", o.list}};
    engine::AssetBundleWriter vw("bundleversion");
    vw.Add("bundleVersion", "BundleVersion", info.dump(1));
    auto archive = vw.Build();
    // The CRC covers the archive after its own header, not the header and not the 8 bytes put in
    // front below.
    uint32_t crc = engine::AssetBundleWriter::Crc32(archive.data() + engine::AssetBundle::kHeaderSize,
                                                    archive.size() - engine::AssetBundle::kHeaderSize);
    std::vector<uint8_t> version;
    // Lowest byte first, whatever the machine's byte order: build version 1 is stored as 01 00 00
    // 00.
    for (uint32_t v : {buildVersion, crc})
        for (int i = 0; i < 4; ++i) version.push_back(static_cast<uint8_t>(v >> (8 * i)));
    version.insert(version.end(), archive.begin(), archive.end());
    // The list goes to the server tree only; the device data gets no copy here.
    fs::create_directories(out / "server" / "Android");
    engine::Files::WriteAllBytes((out / "server" / "Android" / "version").string(), version.data(), version.size());
    // Returning before the stamp is written keeps a run with failures from marking its output as
    // complete, though the files it wrote stay.
    if (g_Errors) return 1;
    engine::Files::WriteAllText((out / "stamp").string(), "ok\n");
    return 0;
}
