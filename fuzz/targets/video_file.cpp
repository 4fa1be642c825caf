// Video files (the player around FFmpeg's libraries, not the libraries): any
// bytes either open and show their first pictures, or end with the error event;
// the player is stopped and gone after a bounded wait either way.
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/TestSupport.h"

ZY_FUZZ_TARGET(video_file) {
    static std::unique_ptr<zytest::TestRuntime> runtime =
        std::make_unique<zytest::TestRuntime>(zyfuzz::ScratchDir() + "/persistent");
    const std::string path = zyfuzz::ScratchDir() + "/fuzz.mp4";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::GameObject* go = engine::GameObject::Create("fuzz_video");
    auto* vp = go->AddComponent<engine::VideoPlayer>();
    vp->SetPlayOnAwake(false);
    vp->SetSource(engine::VideoSource::Url);
    vp->SetUrl(path);
    vp->SetRenderMode(engine::VideoRenderMode::APIOnly);
    int started = 0, errors = 0;
    auto onStart = vp->started.Add([&](engine::VideoPlayer*) { ++started; });
    auto onError = vp->errorReceived.Add([&](engine::VideoPlayer*, const std::string& m) {
        ZY_FUZZ_CHECK(!m.empty());
        ++errors;
    });
    vp->Play();
    (void)runtime->Until([&] { return started > 0 || errors > 0; }, 5.0);
    if (started > 0 && errors == 0) {
        ZY_FUZZ_CHECK(vp->length() >= 0);
        for (int i = 0; i < 4; ++i) {
            runtime->Frames(1, 0.1f);
            if (auto t = vp->texture()) {
                ZY_FUZZ_CHECK(t->width() > 0 && t->height() > 0);
                ZY_FUZZ_CHECK(t->pixels().size() == static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4);
            }
        }
        vp->SetTime(0);
        runtime->Frames(1);
    }
    vp->Stop();
    engine::Destroy(go);
    runtime->Frames(1);
    return 0;
}
