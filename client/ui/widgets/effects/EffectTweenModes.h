#pragma once
// The wrap and play modes of the tutorial's and the dialogue scene's effect tweens,
// on our tween: wrap 0 clamps, 1 loops, 2 goes back and forth; play 0 runs for
// ever, 1 stops at the end going forward, 2 at the start going back, 3 at either.
//
//   EffectTweenModes::Apply(*tween, wrapMode, playMode);   // before the tween starts
#include <cstdint>

#include "engine/tween/Tween.h"

namespace EffectTweenModes {

// The tween style the pair comes to. A looping tween never goes back, so play 2
// leaves it looping; the first end a tween reaches from its start is the forward end,
// so plays 1 and 3 play once.
engine::Tween::Style StyleOf(int32_t wrapMode, int32_t playMode);
// Sets the style, and for a back-and-forth tween with play 2 the stop at its start
// (replacing a stop an earlier call left on this tween).
void Apply(engine::Tween& tween, int32_t wrapMode, int32_t playMode);

}  // namespace EffectTweenModes
