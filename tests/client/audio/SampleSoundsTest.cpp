// Every clip the client or the sample world names is a packed clip with sound in it,
// and the sounds a screen plays reach the mix: a purchase, a refusal, a stage's song.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "client/boot/BootTypes.h"
#include "engine/audio/AudioOutput.h"
#include "engine/template/Template.h"
#include "tests/client/audio/AudioMgrTestSupport.h"

namespace {

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names, with where each is named: the sound manager's calls with a written name in
// the client's code; "audio:" references of the templates and scenes; the beat maps'
// songs; the login voices of their table.
std::map<std::string, std::string> NamedClips() {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> out;
    const fs::path src = zytest::SourceDir();
    const std::regex call(R"re((PlayOneShot|PlaySound|PlayVoice|PlayUIAudio|PlayMainStageAudio)\("([A-Za-z0-9_]+)")re");
    const std::regex ref(R"re("audio:([A-Za-z0-9_]+)")re");
    const std::regex song(R"re("AC_ClipToPlay": *"([A-Za-z0-9_]+)")re");
    auto scan = [&](const fs::path& top, const std::regex& re, int group, std::initializer_list<const char*> exts) {
        for (const auto& e : fs::recursive_directory_iterator(top)) {
            if (!e.is_regular_file()) continue;
            const std::string ext = e.path().extension().string();
            if (std::none_of(exts.begin(), exts.end(), [&](const char* x) { return ext == x; })) continue;
            const std::string text = Read(e.path());
            for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
                out.emplace((*it)[group].str(), fs::relative(e.path(), src).string());
        }
    };
    scan(src / "client", call, 2, {".cpp"});
    scan(src / "content", ref, 1, {".json", ".scene", ".asset"});
    scan(src / "content" / "musicgame", song, 1, {".json"});
    // The login voices: the last column of their rows.
    std::istringstream voices(Read(src / "content" / "tables" / "C_LoginVoice.tsv"));
    for (std::string line; std::getline(voices, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::string name = line.substr(line.rfind('\t') + 1);
        if (!name.empty()) out.emplace(name, "content/tables/C_LoginVoice.tsv");
    }
    return out;
}

double Rms(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += static_cast<double>(x) * x;
    return v.empty() ? 0 : std::sqrt(sum / static_cast<double>(v.size()));
}

class SampleSoundsTest : public audiotest::LoaderTest {
protected:
    void SetUp() override {
        RegisterClientTypes();  // the screens' templates name the client's components
        LoaderTest::SetUp();
    }
    std::shared_ptr<engine::AudioClip> Load(const std::string& name) {
        std::shared_ptr<engine::AudioClip> got;
        bool answered = false;
        loader->RequestAudio(name, [&](std::shared_ptr<engine::AudioClip> c) {
            got = std::move(c);
            answered = true;
        });
        for (int i = 0; i < 120 && !answered; ++i) Frames(1);
        return got;
    }
    // What the last `seconds` of the frames played, as the output mixes it.
    static std::vector<float> Heard(double seconds) {
        const int frames = static_cast<int>(seconds * engine::AudioOutput::kRate);
        std::vector<float> mix(static_cast<size_t>(frames) * 2, 0.0f);
        engine::AudioOutput::Mix(mix, frames, seconds);
        return mix;
    }
};

TEST_F(SampleSoundsTest, EveryNamedClipIsPackedAndHasSoundInIt) {
    const auto named = NamedClips();
    for (const char* known : {"ui126", "ui007", "music_000", "login_voice_morning", "bgm001"})
        ASSERT_TRUE(named.contains(known)) << known << " is no longer found where it is named";
    for (const auto& [name, where] : named) {
        SCOPED_TRACE(name + " (named in " + where + ")");
        auto clip = Load(name);
        ASSERT_TRUE(clip) << "not in the sample world";
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_GT(Rms(clip->sampleData()), 0.01) << "silent";
    }
}

TEST_F(SampleSoundsTest, APurchaseARefusalAndAStagesSongAreHeard) {
    AudioMgr* mgr = CreateSampleMgr();
    ASSERT_TRUE(mgr);
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0.0f);  // as the home screen stands
    for (const char* shot : {"ui126", "ui007"}) {  // a shop's purchase, a refusal
        SCOPED_TRACE(shot);
        ASSERT_TRUE(Load(shot));
        ASSERT_TRUE(AudioMgr::PlayOneShot(shot));
        Frames(3);
        EXPECT_GT(Rms(Heard(0.1)), 0.005) << "not in the mix";
        Frames(60);  // over
    }
    // The rhythm game's song plays on the screen's own source.
    std::shared_ptr<engine::Template> tpl;
    loader->RequestUI("ui_mainstage_music", [&](std::shared_ptr<engine::Template> t) { tpl = std::move(t); });
    for (int i = 0; i < 120 && !tpl; ++i) Frames(1);
    ASSERT_TRUE(tpl);
    auto song = Load("music_000");
    ASSERT_TRUE(song);
    engine::GameObject* screen = tpl->Instantiate();
    ASSERT_TRUE(screen);
    auto* source = screen->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source);
    source->SetClip(song);
    source->Play();
    Frames(30);
    EXPECT_GT(Rms(Heard(0.5)), 0.01) << "the song is not in the mix";
}

}  // namespace
