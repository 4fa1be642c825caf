// The reward-buff lookup key of qualifiers that pass 2^31 / 1000 (a card id as the
// first qualifier): the 32-bit result, computed without signed overflow. This
// file is built with the undefined-behaviour sanitizer, which ends the test
// binary at any signed overflow here.
#include <gtest/gtest.h>

#include <cstdint>

#include "client/store/player/BuffDB.h"

namespace {

// The key as the 32-bit arithmetic gives it, worked out in 64 bits.
int32_t Wrapped(int64_t project, int64_t q1, int64_t q2) {
    const uint64_t sum = static_cast<uint64_t>(project * 100000 + q1 * 1000 + q2);
    return static_cast<int32_t>(static_cast<uint32_t>(sum & 0xffffffffu));
}

TEST(RewardBuffKeyTest, KeysThatOverflow32BitsWrapWithoutUndefinedBehaviour) {
    struct Case {
        EBuffProject project;
        int32_t q1, q2;
    };
    const Case cases[] = {
        {EBuffProject::eBP_MainStageExp, 0, 999},
        {EBuffProject::eBP_CardExp, 2147484, 0},         // q1 x 1000 just past 2^31
        {EBuffProject::eBP_DateStageExp, 3000000, 999},  // and the sum with the project's part
        {EBuffProject::eBP_CardExp, INT32_MAX, INT32_MAX},
        {EBuffProject::eBP_CardExp, INT32_MIN, INT32_MIN},
        {EBuffProject::eBP_None, -5, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuffDB::GetRewardBuffHashID(c.project, c.q1, c.q2),
                  Wrapped(static_cast<int64_t>(c.project), c.q1, c.q2))
            << c.q1 << " " << c.q2;
    EXPECT_EQ(BuffDB::GetRewardBuffHashID(EBuffProject::eBP_DateStageExp, 3000000, 999), -1293766297);
}

}  // namespace
