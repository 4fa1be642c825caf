/*
 * Weighs four attributes into whole-number scores and a bar ratio; Score and Support share one sum
 * and differ only in the divisor.
 */
#include "client/ui/tour/NewVoiceScore.h"

#include <cstddef>

namespace NewVoiceScore {

namespace {

// Products and sums wrap at 32 bits without signed overflow.
int32_t Terms(const Values& weights, const Values& attrs, int32_t divisor) {
    uint32_t sum = 0;
    for (size_t k = 0; k < 4; ++k) {
        const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(attrs[k]) * static_cast<uint32_t>(weights[k]));
        // Each product is cut before it is added: four products of 150 with divisor 100 give 4,
        // not the 6 that dividing their total would give.
        sum += static_cast<uint32_t>(product / divisor);
    }
    return static_cast<int32_t>(sum);
}

}  // namespace

int32_t Score(const Values& weights, const Values& attrs) { return Terms(weights, attrs, 100); }

int32_t Support(const Values& weights, const Values& firstCard) { return Terms(weights, firstCard, 1000); }

float Bar(int32_t score, int32_t max) {
    return max == 0 ? 0.0f : static_cast<float>(score) / static_cast<float>(max);
}

}  // namespace NewVoiceScore
