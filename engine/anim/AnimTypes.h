#pragma once
// Registers the animation components for templates ("Animator", "Animation")
// and the readers of their assets ("AnimatorController", "AnimationClip").
// Safe to call more than once.
namespace engine {
void RegisterAnimTypes();
}  // namespace engine
