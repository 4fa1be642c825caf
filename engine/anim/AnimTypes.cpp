/*
 * Makes the animation components and assets known to the engine by name. Components go into
 * TypeRegistry with a setter and a getter for each named property, and asset classes go into
 * AssetFactory with a function that builds them from JSON bytes. It all happens in one function
 * that does its work on the first call only. The asset functions run later, when the factory calls
 * them, and report a parse failure by logging it and returning null.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/skeleton/SkeletonAnimation.h"
#include "engine/assets/AssetFactory.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/template/TypeRegistry.h"
#include "engine/text/Format.h"

namespace engine {

void RegisterAnimTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a call that comes back in here during registration returns at once.
    // The flag has no lock, so first calls must not race.
    done = true;
    // In each entry the setter comes before the getter. The property names are plain strings, so
    // renaming a C++ method does not change them.
    TypeRegistry::Register<Animator>("Animator")
        .Property("m_Controller", &Animator::SetControllerField, &Animator::runtimeAnimatorController)
        .Property("m_UpdateMode", &Animator::SetUpdateMode, &Animator::updateMode)
        .Property("m_Speed", &Animator::SetSpeed, &Animator::speed);
    TypeRegistry::Register<Animation>("Animation")
        .Property("m_Animation", &Animation::SetClip, &Animation::clip)
        .Property("m_Animations", &Animation::SetClipsField, &Animation::clipsField)
        .Property("m_WrapMode", &Animation::SetWrapMode, &Animation::wrapMode)
        .Property("m_PlayAutomatically", &Animation::SetPlayAutomatically, &Animation::playAutomatically);

    // Has to come before SkeletonAnimation, which names "Renderer" as its base.
    RegisterRenderTypes();  // the renderer base
    TypeRegistry::Register<SkeletonAnimation>("SkeletonAnimation")
        .Base("Renderer")
        .Property("skeletonDataAsset", &SkeletonAnimation::SetSkeletonDataAsset, &SkeletonAnimation::skeletonDataAsset)
        .Property("initialSkinName", &SkeletonAnimation::SetInitialSkinName, &SkeletonAnimation::initialSkinName)
        .Property("AnimationName", &SkeletonAnimation::SetAnimationName, &SkeletonAnimation::AnimationName)
        .Property("loop", &SkeletonAnimation::SetLoop, &SkeletonAnimation::loop)
        .Property("timeScale", &SkeletonAnimation::SetTimeScale, &SkeletonAnimation::timeScale);
    // Unlike SkeletonAnimation, its animation and loop properties are called startingAnimation and
    // startingLoop.
    TypeRegistry::Register<SkeletonGraphic>("SkeletonGraphic")
        .Base("Graphic")
        .Property("skeletonDataAsset", &SkeletonGraphic::SetSkeletonDataAsset, &SkeletonGraphic::skeletonDataAsset)
        .Property("initialSkinName", &SkeletonGraphic::SetInitialSkinName, &SkeletonGraphic::initialSkinName)
        .Property("startingAnimation", &SkeletonGraphic::SetStartingAnimation, &SkeletonGraphic::startingAnimation)
        .Property("startingLoop", &SkeletonGraphic::SetStartingLoop, &SkeletonGraphic::startingLoop)
        .Property("timeScale", &SkeletonGraphic::SetTimeScale, &SkeletonGraphic::timeScale)
        .Property("freeze", &SkeletonGraphic::SetFreeze, &SkeletonGraphic::freeze)
        .Property("unscaledTime", &SkeletonGraphic::SetUnscaledTime, &SkeletonGraphic::unscaledTime);

    // Views the bytes without copying them, so the result is valid only while the source's bytes
    // are. The length comes from the size; no terminating zero is needed.
    auto text = [](const AssetSource& s) {
        return std::string_view(reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size());
    };
    // The helper is captured by value because the factory keeps this function after
    // RegisterAnimTypes has returned.
    AssetFactory::Register(AnimationClip::StaticClassName(), [text](const AssetSource& s) -> AssetPtr {
        std::string error;
        auto clip = AnimationClip::FromJson(std::string(s.name), text(s), s.resolver, &error);
        // A null clip is logged and still returned, so the caller sees the failure as null; the
        // name is set only on a real clip.
        if (!clip) Debug::LogError(error);
        else clip->SetName(std::string(s.name));
        return clip;
    });
    AssetFactory::Register(AnimatorController::StaticClassName(), [text](const AssetSource& s) -> AssetPtr {
        std::string error;
        auto c = AnimatorController::FromJson(std::string(s.name), text(s), s.resolver, &error);
        if (!c) Debug::LogError(error);
        return c;
    });
    // The resolver is passed on with the text, as for the clip and the controller above.
    AssetFactory::Register(SkeletonDataAsset::StaticClassName(), [text](const AssetSource& s) -> AssetPtr {
        std::string error;
        auto d = SkeletonDataAsset::FromJson(std::string(s.name), text(s), s.resolver, &error);
        if (!d) Debug::LogError(error);
        return d;
    });
}

}  // namespace engine
