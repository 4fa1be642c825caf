// A new account's prologue against the sample servers (`--device qmsdk.account=NAME` with a
// fresh data folder and accounts file): the dialogue scene plays the packed prologue clip,
// whose pictures show in the prologue's area and move, whose sound is music, not a tone,
// and never reaches full scale; the banners that come down from the top (a call, a chat)
// leave the prologue's skip button free to take its tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "client/host/SampleOpen.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "engine/video/VideoPlayer.h"
#include "tests/e2e/SampleRoad.h"
#include "tests/support/BootWorld.h"
#include "tests/support/Spectrum.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using EUI = UIName::EUI;

// The spread of the picture's brightness (0 to 255) and its mean.
struct Look {
    double mean = 0, spread = 0;
};
Look LookOf(const engine::Texture2D& t) {
    double sum = 0, sq = 0;
    int n = 0;
    for (int y = 0; y < t.height(); y += 4)
        for (int x = 0; x < t.width(); x += 4) {
            const engine::Color32 c = t.GetPixel(x, y);
            const double v = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            sum += v;
            sq += v * v;
            ++n;
        }
    const double mean = n ? sum / n : 0;
    return {mean, n ? std::sqrt(std::max(0.0, sq / n - mean * mean)) : 0};
}

// The share of a block's energy in its strongest frequency and the two bins either side:
// near 1 for one steady tone, well below it for music.
double ToneShare(const engine::AudioClip& clip, int from) {
    const int channels = clip.channels();
    const std::vector<float>& data = clip.sampleData();
    std::vector<double> block(8192);
    for (size_t i = 0; i < block.size(); ++i) {
        double v = 0;
        for (int c = 0; c < channels; ++c) v += data[(static_cast<size_t>(from) + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        block[i] = v / channels;
    }
    const std::vector<double> power = zytest::Spectrum(block);
    double total = 0;
    size_t top = 1;
    for (size_t i = 1; i < power.size(); ++i) {
        total += power[i];
        if (power[i] > power[top]) top = i;
    }
    double near = 0;
    for (size_t i = top > 2 ? top - 2 : 1; i <= std::min(power.size() - 1, top + 2); ++i) near += power[i];
    return total > 0 ? near / total : 1;
}

bool Under(const engine::GameObject* go, const engine::GameObject* root) {
    for (const engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

class NewPlayerPrologueTest : public zytest::SampleRoadTest {
protected:
    // The first scene, the login's tap and the dialogue scene of a player without a character.
    bool Prologue() {
        engine::DeviceSettings::Set("qmsdk.account", "new-prologue-player");
        m_Road = std::make_unique<MainRoad>(true);
        engine::SceneManager::LoadScene("Zy1Start");
        return m_Rt->Until([] { return DialogSystemUI::dialogSys && DialogSystemUI::dialogSys->IsProloguePlaying; }, 60);
    }
};

TEST_F(NewPlayerPrologueTest, ThePrologueShowsItsPicturesPlaysMusicBelowFullScaleAndItsSkipStaysFree) {
    ASSERT_TRUE(Prologue()) << "the prologue did not play";
    DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
    engine::VideoPlayer* player = ui->m_ProloguePlayer.get();
    ASSERT_TRUE(player && ui->m_PrologueVideo && ui->m_PrologueAudio);
    // The clip's sound: the whole track, decoded.
    ASSERT_TRUE(m_Rt->Until([&] { return ui->m_PrologueAudio->clip() != nullptr; }, 10)) << "no sound";
    const engine::AudioClip& sound = *ui->m_PrologueAudio->clip();
    EXPECT_GE(sound.length(), 170.0f);
    float peak = 0;
    double energy = 0;
    for (float v : sound.sampleData()) {
        peak = std::max(peak, std::fabs(v));
        energy += static_cast<double>(v) * v;
    }
    EXPECT_LT(peak, 1.0f) << "the sound reaches full scale";
    EXPECT_GT(energy / static_cast<double>(sound.sampleData().size()), 1e-4) << "the sound is all but silent";
    // Over the whole track, a block every 4 s: a steady tone is all in one frequency at every
    // block; music moves (one long note may be nearly so, the middle block is not).
    std::vector<double> shares;
    for (int k = 0; (k + 1) * 4 * sound.frequency() < sound.samples(); ++k) shares.push_back(ToneShare(sound, k * 4 * sound.frequency()));
    ASSERT_GT(shares.size(), 40u);
    std::nth_element(shares.begin(), shares.begin() + static_cast<std::ptrdiff_t>(shares.size() / 2), shares.end());
    EXPECT_LT(shares[shares.size() / 2], 0.6) << "one steady tone";
    // The pictures: shown in the area, varied, and moving on.
    ASSERT_TRUE(m_Rt->Until([&] { return player->time() > 2.5; }, 20));
    const std::shared_ptr<engine::Texture2D> shown = ui->m_PrologueVideo->texture();
    ASSERT_TRUE(shown) << "no picture in the prologue's area";
    EXPECT_TRUE(ui->m_PrologueVideo->gameObject()->activeInHierarchy());
    const Look first = LookOf(*shown);
    EXPECT_GT(first.mean, 30) << "a black picture";
    EXPECT_GT(first.spread, 20) << "a flat picture";
    // Past the first offer (it runs out after 5 s) into the next scene: another picture.
    ASSERT_TRUE(m_Rt->Until([&] { return player->time() > 21.0; }, 40));
    const Look later = LookOf(*ui->m_PrologueVideo->texture());
    EXPECT_GT(std::fabs(later.mean - first.mean) + std::fabs(later.spread - first.spread), 5) << "the picture did not change";

    // The skip shows once the first offer has closed; a call's and a chat's banners come down
    // over the scene: the skip's centre still takes the tap.
    engine::Button* skip = ui->m_PrologueSkip.get();
    ASSERT_TRUE(skip);
    ASSERT_TRUE(skip->gameObject()->activeInHierarchy());
    for (const char* banner : {"window_phone", "window_line"}) {
        SCOPED_TRACE(banner);
        ASSERT_TRUE(SampleOpen::Open(banner));
        ASSERT_TRUE(m_Rt->Until([&] { return UIManager::GetWindowUI(banner) != nullptr && !UIManager::main->IsLoading; }, 10));
        Frames(30);  // its slide down
        std::vector<engine::RaycastResult> hits;
        engine::UISystem::Get().Raycast(engine::Input::ScreenPointOf(skip->gameObject()), hits, true);
        ASSERT_FALSE(hits.empty());
        EXPECT_TRUE(Under(hits.front().gameObject.get(), skip->gameObject()))
            << "the skip's centre goes to " << (hits.front().gameObject ? hits.front().gameObject->name() : "nothing");
    }
}

}  // namespace
