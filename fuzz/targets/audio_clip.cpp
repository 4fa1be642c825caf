// Audio clips: WAV bytes either read as a clip whose samples fill its length or
// are refused; a read clip plays a few frames through a source and is read back.
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/TestSupport.h"

ZY_FUZZ_TARGET(audio_clip) {
    static std::unique_ptr<zytest::TestRuntime> runtime =
        std::make_unique<zytest::TestRuntime>(zyfuzz::ScratchDir() + "/persistent");
    auto clip = engine::AudioClip::FromWav("fuzz", std::span<const uint8_t>(data, size));
    if (!clip) return 0;
    ZY_FUZZ_CHECK(clip->channels() > 0 && clip->frequency() > 0 && clip->samples() >= 0);
    ZY_FUZZ_CHECK(clip->sampleData().size() ==
                  static_cast<size_t>(clip->samples()) * static_cast<size_t>(clip->channels()));
    ZY_FUZZ_CHECK(clip->length() >= 0);
    std::vector<float> window(static_cast<size_t>(clip->channels()) * 64);
    (void)clip->GetData(window, clip->samples() / 2);
    engine::GameObject* go = engine::GameObject::Create("fuzz_audio");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    source->Play();
    runtime->Frames(3);
    engine::Destroy(go);
    runtime->Frames(1);
    return 0;
}
