#pragma once
// Registers the animation components for templates ("Animator", "Animation",
// "SkeletonAnimation", "SkeletonGraphic") and the readers of their assets
// ("AnimatorController", "AnimationClip", "SkeletonDataAsset").
// Safe to call more than once.
namespace engine {
void RegisterAnimTypes();
}  // namespace engine
