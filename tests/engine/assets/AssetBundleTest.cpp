/*
 * Writes asset archives in memory, opens them from a file, a memory block or a stream, and checks
 * what can be loaded from them and what is refused. AssetBundleWriter lays out named, typed
 * entries and scenes, and AssetBundle turns entries into objects on request and resolves the
 * references between them. Opening from memory checks the whole archive at once, while a stream
 * checks the header and directory first and a payload only when it is read. The damage tests
 * follow from that difference, changing bytes before opening or cutting the file under an open
 * archive.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetFactory.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/template/Template.h"
#include "engine/template/TypeRegistry.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// A component whose two fields are filled from the references in a template, to show which objects
// those references resolve to.
struct Icon : Behaviour {
    std::shared_ptr<Sprite> m_Sprite;
    std::shared_ptr<AudioClip> m_Clip;
};

// Encodes a picture whose pixels can be told apart: red is the given shade and green counts the
// pixels from 0, wrapping at 256. A green of 1 therefore means the second pixel of the first row.
std::vector<uint8_t> Png(int w, int h, uint8_t shade) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = shade, px[i + 1] = uint8_t(i / 4), px[i + 2] = 0, px[i + 3] = 255;
    return Texture2D::EncodePNG(w, h, px.data());
}

// Writes a minimal WAV file: 16-bit mono PCM at 8000 Hz, little-endian. At 2 bytes per frame, 80
// frames give 160 bytes of data, and the RIFF size is 36 more, 196, because it leaves out its own
// first 8 bytes.
std::vector<uint8_t> Wav(int frames) {
    std::vector<uint8_t> w;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(uint8_t(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { w.push_back(uint8_t(v)); w.push_back(uint8_t(v >> 8)); };
    w.insert(w.end(), {'R', 'I', 'F', 'F'});
    u32(36 + frames * 2);
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    u32(frames * 2);
    for (int i = 0; i < frames; ++i) u16(uint16_t(i * 100));
    return w;
}

class AssetBundleTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Templates name component types by string, so Icon has to be registered before a template
        // that uses it is loaded.
        TypeRegistry::Register<Icon>("Icon").Field("m_Sprite", &Icon::m_Sprite).Field("m_Clip", &Icon::m_Clip);
    }
    // A bundle with a text, a sheet with two sprites, a single icon, a clip, a
    // template that uses them, a manifest and a scene.
    std::vector<uint8_t> Sample() {
        AssetBundleWriter w("sample");
        w.Add("readme", "TextAsset", std::string_view("hello"));
        // Add returns the entry's id. Passing it as the last argument for the two sprites below
        // makes them sub-assets of the sheet.
        uint32_t sheet = w.Add("card", "Texture2D", Png(8, 4, 10));
        w.Add("card_1", "Sprite", std::string_view(R"({"texture": "card", "rect": [0, 0, 4, 4]})"), sheet);
        w.Add("card_2", "Sprite", std::string_view(R"({"texture": "card", "rect": [4, 0, 4, 4]})"), sheet);
        // The texture and the sprite share one name and differ only in type, so a load has to give
        // the type to choose between them. The sprite finds its picture by that same name.
        w.Add("icon_gold", "Texture2D", Png(2, 2, 200));
        w.Add("icon_gold", "Sprite", std::string_view(R"({"texture": "icon_gold", "rect": [0, 0, 2, 2]})"));
        w.Add("se_click", "AudioClip", Wav(80));
        w.Add("ui_test", "GameObject",
              std::string_view(R"({"components": [{"type": "Icon", "fields": {"m_Sprite": "sprite:card_2", "m_Clip": "audio:se_click"}}]})"));
        // Refers to a type that is not registered. The archive still builds and opens, and the
        // failure shows only when this entry is loaded.
        w.Add("bad_tpl", "GameObject", std::string_view(R"({"components": [{"type": "NoSuchType"}]})"));
        w.Add("clip_op", "VideoClip", std::string_view(R"({"length": 12.5})"));
        w.Add("StoryA", "StateMachineX", std::string_view("raw"));
        // The scene has to stay last: a later test changes a byte near the archive's end and
        // expects only the scene to suffer.
        w.AddScene("scenes/dialogscene.scene", R"({"roots": []})");
        return w.Build();
    }
};

TEST_F(AssetBundleTest, LoadsEveryKindFromAFileStream) {
    auto bytes = Sample();
    Files::WriteAllBytes(m_Dir / "sample", bytes.data(), bytes.size());
    std::string error;
    auto b = AssetBundle::LoadFromFile(m_Dir / "sample", &error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->name(), "sample");
    // Names come in the order they were added. The shared name appears twice, once per entry,
    // while the sheet's two sprites and the scene are left out.
    EXPECT_EQ(b->GetAllAssetNames(), (std::vector<std::string>{"readme", "card", "icon_gold", "icon_gold", "se_click",
                                                                "ui_test", "bad_tpl", "clip_op", "StoryA"}));
    EXPECT_EQ(b->GetAllScenePaths(), (std::vector<std::string>{"scenes/dialogscene.scene"}));

    auto text = AssetCast<TextAsset>(b->LoadAsset("readme", "TextAsset"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(b->LoadAsset("readme", "TextAsset"), text) << "one object per entry";
    // A name that exists under another type gives null, not the object of the wrong type.
    EXPECT_FALSE(b->LoadAsset("readme", "Sprite"));
    EXPECT_FALSE(b->LoadAsset("nothing"));

    // A sheet's sprites are sub-assets: not loadable by their own names.
    EXPECT_FALSE(b->LoadAsset("card_1", "Sprite"));
    // Sub-assets are reached through the asset that owns them and come in the order they were
    // added, so index 1 is card_2.
    auto subs = b->LoadAssetWithSubAssets("card", "Sprite");
    ASSERT_EQ(subs.size(), 2u);
    auto s2 = AssetCast<Sprite>(subs[1]);
    EXPECT_EQ(s2->name(), "card_2");
    EXPECT_EQ(s2->rect().x, 4);
    EXPECT_EQ(s2->texture()->width(), 8);
    // Read through the sprite's texture, whose second pixel has green 1, which shows that the
    // sprite holds the decoded sheet.
    EXPECT_EQ(s2->texture()->GetPixel(1, 0).g, 1);

    auto icon = AssetCast<Sprite>(b->LoadAsset("icon_gold", "Sprite"));
    ASSERT_TRUE(icon);
    // A red of 200 belongs to the icon's own picture. The sheet was made with 10.
    EXPECT_EQ(icon->texture()->GetPixel(0, 0).r, 200);

    auto clip = AssetValue<AudioClip>(b->LoadAsset("se_click", "AudioClip"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 80);
    EXPECT_EQ(clip->frequency(), 8000);

    auto video = AssetCast<VideoClip>(b->LoadAsset("clip_op"));
    ASSERT_TRUE(video);
    EXPECT_DOUBLE_EQ(video->length(), 12.5);

    // The entry was stored under the class StateMachineX, yet it is found by asking for DataAsset,
    // and the object remembers the stored class name.
    auto data = AssetCast<DataAsset>(b->LoadAsset("StoryA", "DataAsset"));
    ASSERT_TRUE(data) << "an unregistered class loads as a data asset";
    EXPECT_EQ(data->ClassName(), "StateMachineX");

    auto tpl = AssetCast<Template>(b->LoadAsset("ui_test", "GameObject"));
    ASSERT_TRUE(tpl);
    GameObject* go = tpl->Instantiate();
    auto* ic = go->GetComponent<Icon>();
    // The template names card_2 directly and gets the very object returned as a sub-asset above,
    // even though LoadAsset refuses that name from outside.
    EXPECT_EQ(ic->m_Sprite, subs[1]) << "references resolve to the bundle's own objects";
    EXPECT_EQ(ic->m_Clip, clip);

    // One unknown component type fails the whole template: the load gives null and the log says
    // which type was missing.
    EXPECT_FALSE(b->LoadAsset("bad_tpl", "GameObject"));
    EXPECT_TRUE(m_Log->Contains(LogType::Error, "unknown component type NoSuchType"));

    std::string scene;
    EXPECT_TRUE(b->ReadScene("scenes/dialogscene.scene", scene));
    EXPECT_EQ(scene, R"({"roots": []})");
    // Two sprites from the sheet and the single icon.
    EXPECT_EQ(b->LoadAllAssets("Sprite").size(), 3u) << "sub-assets included";
}

TEST_F(AssetBundleTest, AsyncLoadCompletesInALaterFrame) {
    auto b = AssetBundle::LoadFromMemory(Sample());
    ASSERT_TRUE(b);
    auto op = b->LoadAssetAsync("readme", "TextAsset");
    auto subs = b->LoadAssetWithSubAssetsAsync("card", "Sprite");
    // Even with the bytes already in memory the result is held back until a frame has run, so
    // callers cannot rely on it right after the call.
    EXPECT_FALSE(op->isDone());
    Frames(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(AssetCast<TextAsset>(op->asset)->text(), "hello");
    EXPECT_EQ(subs->allAssets.size(), 2u);
}

TEST_F(AssetBundleTest, MemoryOpenChecksTheExpectedCrc) {
    auto bytes = Sample();
    // The expected CRC covers everything after the first 32 bytes, so the header itself is not
    // part of it.
    uint32_t crc = AssetBundleWriter::Crc32(bytes.data() + 32, bytes.size() - 32);
    std::string error;
    EXPECT_TRUE(AssetBundle::LoadFromMemory(bytes, crc, &error)) << error;
    EXPECT_TRUE(AssetBundle::LoadFromMemory(bytes, 0, &error)) << "0 checks nothing but the archive itself";
    // The archive is intact here and only the caller's expectation is wrong, which is enough to
    // refuse it.
    EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes, crc + 1, &error));
    EXPECT_NE(error.find("CRC mismatch"), std::string::npos);
    auto flipped = bytes;
    flipped.back() ^= 1;
    EXPECT_FALSE(AssetBundle::LoadFromMemory(flipped, 0, &error)) << "a damaged payload fails the whole check";
}

// Puts the archive through many kinds of damage. In the two loops an archive may be refused or may
// open, and the loads are there mainly to make the reading code run over the damaged bytes.
TEST_F(AssetBundleTest, DamagedArchivesAreRefusedOrGiveNothingButNeverCrash) {
    auto good = Sample();
    // Truncated at every length: never a crash; opened archives give nothing for cut payloads.
    for (size_t len = 0; len < good.size(); len += 7) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(len));
        auto b = AssetBundle::LoadFromStream(std::make_unique<MemoryStream>(cut, false));
        // What the loads return is not checked, since a short archive may have lost any of its
        // payloads. Getting through them is the test.
        if (b) {
            for (auto& n : b->GetAllAssetNames()) b->LoadAsset(n);
            b->LoadAssetWithSubAssets("card");
        }
    }
    // Each byte flipped in turn (the stream path reads payloads on demand and checks them).
    for (size_t i = 0; i < good.size(); i += 3) {
        auto bad = good;
        bad[i] ^= 0x5A;
        auto b = AssetBundle::LoadFromStream(std::make_unique<MemoryStream>(bad, false));
        if (!b) continue;
        for (auto& n : b->GetAllAssetNames()) {
            auto a = b->LoadAsset(n);
            // Damage may make the text unavailable, but it must not change it: if the entry loads
            // at all, it reads exactly as written.
            if (a && n == "readme") {
                EXPECT_EQ(AssetCast<TextAsset>(a)->text(), "hello");
            }
        }
    }
    std::string error;
    // Three bytes are too few for a header. The 64 bytes further down are long enough, so they
    // fail on their content and give the other message.
    EXPECT_FALSE(AssetBundle::LoadFromStream(std::make_unique<MemoryStream>(std::vector<uint8_t>{1, 2, 3}), &error));
    EXPECT_EQ(error, "truncated archive header");
    std::vector<uint8_t> notArchive(64, 'x');
    EXPECT_FALSE(AssetBundle::LoadFromStream(std::make_unique<MemoryStream>(notArchive), &error));
    EXPECT_EQ(error, "not an asset-bundle archive");
    // A payload changed after the directory was written: that asset is refused, the rest loads.
    auto bad = good;
    bad[bad.size() - 5] ^= 1;  // inside the scene payload, the last one
    // Opens although a payload is damaged, because a stream checks the directory now and each
    // payload when it is read.
    auto b2 = AssetBundle::LoadFromStream(std::make_unique<MemoryStream>(bad));
    ASSERT_TRUE(b2);
    m_Log->Clear();
    // Whoever keeps the file hears of it once, with what failed.
    std::vector<std::string> damaged;
    // The signal belongs to the class, not to one archive, so the handler records the archive's
    // name with what failed.
    Connection heard = AssetBundle::Damaged().Add(
        [&](const AssetBundle& a, const std::string& what) { damaged.push_back(a.name() + ": " + what); });
    std::string scene;
    EXPECT_FALSE(b2->ReadScene("scenes/dialogscene.scene", scene));
    // Read a second time on purpose: it fails again, but the damage must be reported only once, as
    // the single entry below shows.
    EXPECT_FALSE(b2->ReadScene("scenes/dialogscene.scene", scene));
    EXPECT_TRUE(b2->LoadAsset("readme"));
    EXPECT_EQ(damaged, std::vector<std::string>{"sample: scene scenes/dialogscene.scene"});
}

// Every byte of the header and the directory is under a check when an archive opens
// from a stream (where payloads are checked only as they are read): each one changed,
// by one bit, by the top bit or whole, and the archive is refused with a reason. The
// counts too: one entry or scene fewer would open with assets missing.
TEST_F(AssetBundleTest, EveryByteOfTheHeaderAndDirectoryIsCheckedWhenItOpens) {
    const std::vector<uint8_t> good = Sample();
    // The unchanged archive has to open first. Otherwise the refusals below would prove nothing
    // about the changed bytes.
    ASSERT_TRUE(AssetBundle::LoadFromStream(std::make_unique<MemoryStream>(good, false)));
    // The directory's size is stored little-endian in bytes 12 to 15 of the header. The top byte
    // is widened before its shift by 24, since a value of 128 or more would run into the sign bit
    // of an int.
    const size_t dirSize = good[12] | (good[13] << 8) | (good[14] << 16) | (size_t(good[15]) << 24);
    // Shows that payloads follow the directory and keeps the loop's index inside the archive.
    ASSERT_LT(AssetBundle::kHeaderSize + dirSize, good.size());
    for (size_t i = 0; i < AssetBundle::kHeaderSize + dirSize; ++i) {
        for (uint8_t mask : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)}) {
            auto bad = good;
            bad[i] ^= mask;
            std::string error;
            EXPECT_FALSE(AssetBundle::LoadFromStream(std::make_unique<MemoryStream>(bad, false), &error))
                << "byte " << i << " ^ " << int(mask);
            EXPECT_FALSE(error.empty()) << "byte " << i;
        }
    }
    // Bytes after the last payload are no part of an archive.
    auto longer = good;
    longer.push_back(0);
    std::string error;
    // One byte too many is enough: the archive's length has to match what the directory describes.
    EXPECT_FALSE(AssetBundle::LoadFromStream(std::make_unique<MemoryStream>(longer, false), &error));
    EXPECT_EQ(error, "corrupt archive directory");
    // An empty archive opens: its content CRC is its directory's.
    EXPECT_TRUE(AssetBundle::LoadFromStream(std::make_unique<MemoryStream>(AssetBundleWriter("none").Build(), false)));
}

TEST_F(AssetBundleTest, UnloadWithOrWithoutObjects) {
    auto b = AssetBundle::LoadFromMemory(Sample());
    auto text = b->LoadAsset("readme");
    auto clip = AssetValue<AudioClip>(b->LoadAsset("se_click"));
    // Unloading without the objects closes the archive only. The text and the clip stay usable,
    // but nothing more can be loaded, even though b still points to the bundle.
    b->Unload(false);
    EXPECT_TRUE(IsAlive(text)) << "objects outlive an unload without them";
    EXPECT_TRUE(b->isUnloaded());
    EXPECT_FALSE(b->LoadAsset("readme"));

    // The same archive opened again makes new objects and does not hand out those that survived
    // the first unload.
    auto c = AssetBundle::LoadFromMemory(Sample());
    auto text2 = c->LoadAsset("readme");
    auto clip2 = AssetValue<AudioClip>(c->LoadAsset("se_click"));
    EXPECT_NE(text2, text);
    // Unloading with the objects ends them even while shared pointers still hold them. The
    // pointers stay valid to ask, so IsAlive has to be consulted, not a null check. Objects of the
    // first bundle are untouched.
    c->Unload(true);
    EXPECT_FALSE(IsAlive(text2));
    EXPECT_FALSE(clip2->IsAlive());
    EXPECT_TRUE(clip->IsAlive());
    for (auto& open : AssetBundle::GetAllLoadedAssetBundles()) EXPECT_NE(open, c);
}

// The template in ui_x names a sprite that only the icons bundle contains. With both archives
// open, the reference resolves to the same object that loading from icons gives.
TEST_F(AssetBundleTest, ReferencesResolveAcrossOpenBundles) {
    AssetBundleWriter icons("icons");
    icons.Add("ic", "Texture2D", Png(2, 2, 1));
    icons.Add("ic", "Sprite", std::string_view(R"({"texture": "ic", "rect": [0, 0, 2, 2]})"));
    AssetBundleWriter ui("ui_x");
    ui.Add("w", "GameObject", std::string_view(R"({"components": [{"type": "Icon", "fields": {"m_Sprite": "sprite:ic"}}]})"));
    auto bi = AssetBundle::LoadFromMemory(icons.Build());
    auto bu = AssetBundle::LoadFromMemory(ui.Build());
    auto tpl = AssetCast<Template>(bu->LoadAsset("w"));
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl->Instantiate()->GetComponent<Icon>()->m_Sprite, bi->LoadAsset("ic", "Sprite"));
}

TEST_F(AssetBundleTest, ManifestListsAllDependenciesInOrder) {
    AssetBundleManifest m("AssetBundleManifest");
    m.Add("ui_login", {"ui_common", "font01"});
    m.Add("font01", {});
    // Goes through JSON and back, so the checks below cover both the writing and the reading.
    auto back = AssetBundleManifest::FromJson("AssetBundleManifest", m.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetAllDependencies("ui_login"), (std::vector<std::string>{"ui_common", "font01"}));
    EXPECT_TRUE(back->GetAllDependencies("nope").empty());
    // Lists the bundles that were added. ui_common appears only as a dependency and is therefore
    // absent.
    EXPECT_EQ(back->GetAllAssetBundles(), (std::vector<std::string>{"ui_login", "font01"}));
    // An entry that holds nothing but dependencies makes the whole manifest fail.
    EXPECT_FALSE(AssetBundleManifest::FromJson("x", R"({"bundles": [{"dependencies": []}]})"));
}

}  // namespace

namespace {

// Forty payloads of 16 KiB, each its own noise, so a stale or shifted read never passes.
std::vector<std::string> Payloads() {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < 40; ++i) out.push_back(zytest::NoiseBytes(16 * 1024, i + 1));
    return out;
}

// Adds the parts in index order, so a cut in the file separates the early parts, still readable,
// from the later ones.
std::vector<uint8_t> BigBundle(const std::vector<std::string>& payloads) {
    AssetBundleWriter w("big");
    for (size_t i = 0; i < payloads.size(); ++i) w.Add("part_" + std::to_string(i), "TextAsset", payloads[i]);
    return w.Build();
}

}  // namespace

// The archive is opened first and the file is changed afterwards, so loads meet a file shorter
// than the directory promised. They have to fail as ordinary errors, first after a plain cut and
// then after new content is written over the file.
TEST_F(AssetBundleTest, AFileCutOrRewrittenUnderAnOpenArchiveGivesErrorsNeverASignal) {
    const auto payloads = Payloads();
    const auto bytes = BigBundle(payloads);
    const std::string path = m_Dir / "data_big";
    for (const bool rewrite : {false, true}) {
        ASSERT_TRUE(Files::WriteAllBytes(path, bytes.data(), bytes.size()));
        auto b = AssetBundle::LoadFromFile(path);
        ASSERT_TRUE(b);
        // Someone else cuts the file to half (or writes a shorter one over it in place).
        if (rewrite) {
            // A seed of 99 gives noise unlike the payloads' seeds 1 to 40, so no part can pass by
            // finding its own bytes again.
            const std::string shorter = zytest::NoiseBytes(bytes.size() / 3, 99);
            ASSERT_TRUE(Files::WriteAllBytes(path, shorter.data(), shorter.size()));
        } else {
            ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(bytes.size() / 2)), 0);
        }
        // Clears the previous round's messages, since the count below has to equal this round's
        // failures.
        m_Log->Clear();
        size_t loaded = 0, failed = 0, damaged = 0;
        Connection heard = AssetBundle::Damaged().Add([&](const AssetBundle&, const std::string&) { ++damaged; });
        for (size_t i = 0; i < payloads.size(); ++i) {
            auto a = AssetCast<TextAsset>(b->LoadAsset("part_" + std::to_string(i)));
            if (a) {
                ++loaded;
                EXPECT_EQ(a->text(), payloads[i]) << i;
                // Once one part has failed, no later part may load. The successes must form an
                // unbroken run from the start of the file.
                EXPECT_EQ(failed, 0u) << "an asset past the cut loaded: " << i;
            } else {
                ++failed;
            }
        }
        // More than 40 / 3 = 13 parts must fail. The plain cut removes about half of them.
        EXPECT_GT(failed, payloads.size() / 3) << rewrite;
        if (!rewrite) {
            EXPECT_GT(loaded, 0u);  // what lies before the cut still reads
        }
        EXPECT_EQ(m_Log->Count("is truncated or corrupt"), failed) << rewrite;
        EXPECT_EQ(damaged, 1u) << rewrite;  // once per archive, not per asset
        b->Unload(true);
    }
}
