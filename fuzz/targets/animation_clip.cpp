// Animation data: a text either reads as a clip or says why not, and as a
// controller or says why not; a read clip plays on an object through the
// animation component, a read controller drives an animator with its triggers.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/TestSupport.h"

namespace {

// The paths a clip names find children by name: give it a few.
engine::GameObject* Figure() {
    engine::GameObject* go = engine::GameObject::Create("fuzz_anim");
    for (const char* child : {"a", "b", "Image", "Text"})
        engine::GameObject::Create(child)->transform()->SetParent(go->transform(), false);
    return go;
}

}  // namespace

ZY_FUZZ_TARGET(animation_clip) {
    static std::unique_ptr<zytest::TestRuntime> runtime =
        std::make_unique<zytest::TestRuntime>(zyfuzz::ScratchDir() + "/persistent");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto clip = engine::AnimationClip::FromJson("fuzz", text, nullptr, &error)) {
        ZY_FUZZ_CHECK(clip->length() >= 0);
        std::vector<engine::AnimationEvent> events;
        engine::detail::CollectEvents(*clip, clip->isLooping(), clip->wrapMode() == engine::WrapMode::PingPong, 0,
                                      2.5, true, events, 8);
        engine::GameObject* go = Figure();
        auto* anim = go->AddComponent<engine::Animation>();
        anim->AddClip(clip, "fuzz");
        if (anim->Play("fuzz")) {
            runtime->Frames(3);
            if (auto* state = anim->GetState("fuzz")) {
                state->SetTime(clip->length() / 2);
                anim->Sample();
            }
        }
        engine::Destroy(go);
        runtime->Frames(1);
    } else {
        ZY_FUZZ_CHECK(!error.empty());
    }
    error.clear();
    if (auto controller = engine::AnimatorController::FromJson("fuzz", text, nullptr, &error)) {
        engine::GameObject* go = Figure();
        auto* animator = go->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        runtime->Frames(2);
        using Type = engine::AnimatorControllerParameterType;
        for (const auto& p : controller->parameters()) {
            switch (p.type) {
                case Type::Trigger: animator->SetTrigger(p.nameHash); break;
                case Type::Int: animator->SetInteger(p.nameHash, 1); break;
                case Type::Float: animator->SetFloat(p.nameHash, 0.5f); break;
                case Type::Bool: animator->SetBool(p.nameHash, true); break;
            }
        }
        runtime->Frames(3);
        engine::Destroy(go);
        runtime->Frames(1);
    } else {
        ZY_FUZZ_CHECK(!error.empty());
    }
    return 0;
}
