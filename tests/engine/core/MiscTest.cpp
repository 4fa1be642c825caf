/*
 * Exercises method patching, local time and random numbers. The patch tests run methods bare,
 * install patches under the methods' string names, run them again and clear the registry. The
 * clock and random tests set static state first, then read it back, so the order of calls inside
 * each test matters. The device clock test also needs a live test runtime, because its frames are
 * what move the time.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Random.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

class Patched {
public:
    // With a patch installed under this name the macro returns the patch's result and the addition
    // is not reached; without one, control falls through to the body.
    int Add(int a, int b) {
        ZY_HOTFIX_R("Patched.Add", a, b);
        return a + b;
    }
    void Touch(std::string& out) {
        ZY_HOTFIX("Patched.Touch", out);
        out = "original";
    }
    static std::string Name() {
        ZY_HOTFIX_SR("Patched.Name");
        return "plain";
    }
};

class Doubling : public hotpatch::Patch {
public:
    hotpatch::PatchValue Call(const void* self, std::initializer_list<hotpatch::PatchValue> args) override {
        lastSelf = self;
        int64_t sum = 0;
        // The int arguments arrive as int64_t, and std::get throws on another type. For Add(2, 3)
        // the sum is 5 and the result 10.
        for (auto& a : args) sum += std::get<int64_t>(a.value());
        return sum * 2;
    }
    const void* lastSelf = nullptr;
};

class Named : public hotpatch::Patch {
public:
    hotpatch::PatchValue Call(const void*, std::initializer_list<hotpatch::PatchValue> args) override {
        count = static_cast<int>(args.size());
        return std::string("patched");
    }
    // Starts at -1 so that a call with no arguments, which stores 0, differs from no call at all.
    int count = -1;
};

TEST(HotPatchTest, PatchedMethodsRunThePatchWithTheirArguments) {
    // The registry is static, so patches left by an earlier test would otherwise change the first
    // results below.
    hotpatch::Registry::Clear();
    Patched p;
    std::string out;
    EXPECT_EQ(p.Add(2, 3), 5);
    p.Touch(out);
    EXPECT_EQ(out, "original");
    auto d = std::make_shared<Doubling>();
    auto n = std::make_shared<Named>();
    hotpatch::Registry::Install("Patched.Add", d);
    hotpatch::Registry::Install("Patched.Touch", n);
    hotpatch::Registry::Install("Patched.Name", n);
    EXPECT_EQ(p.Add(2, 3), 10);
    EXPECT_EQ(d->lastSelf, &p);
    out.clear();
    p.Touch(out);
    EXPECT_EQ(out, "");  // replaced: the original body did not run
    EXPECT_EQ(Patched::Name(), "patched");
    // One Named object serves both Touch and Name; the count is from Name, called last, which is
    // static and passes no arguments.
    EXPECT_EQ(n->count, 0);
    hotpatch::Registry::Clear();
    EXPECT_FALSE(hotpatch::Registry::ms_Active);
    EXPECT_EQ(p.Add(2, 3), 5);
    // Being in a static_assert, the ids must be computable at compile time.
    static_assert(hotpatch::MethodId("Patched.Add") != hotpatch::MethodId("Patched.Touch"));
}

// A patch's number result for an integer method: truncated, and defined for every
// double (NaN and numbers beyond 64 bits once were undefined casts).
TEST(HotPatchTest, NumberResultsConvertToIntegersForEveryDouble) {
    struct Case {
        double value;
        int64_t asInt64;
        int32_t asInt32;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Out-of-range doubles clamp to the 64-bit limits first, and the 32-bit result is the low half
    // of that. 4294967301 is 2^32 + 5 and gives 5; INT64_MAX has all low bits set and gives -1;
    // INT64_MIN has none and gives 0.
    const Case cases[] = {
        {3.7, 3, 3},
        {-3.7, -3, -3},
        {4294967301.0, 4294967301, 5},  // wraps to 32 bits as an integer result does
        {1e300, INT64_MAX, -1},
        {inf, INT64_MAX, -1},
        {-1e300, INT64_MIN, 0},
        {-inf, INT64_MIN, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        const hotpatch::PatchValue v(c.value);
        EXPECT_EQ(v.As<int64_t>(), c.asInt64) << c.value;
        EXPECT_EQ(v.As<int32_t>(), c.asInt32) << c.value;
    }
}

TEST(DateTimeTest, LocalZoneIsASetting) {
    LocalTime::SetUtcOffsetSeconds(8 * 3600);
    // 2026-12-18 04:59:59 +08:00
    DateTime t = LocalTime::FromUnix(1797541199);
    EXPECT_EQ(t.year, 2026);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day, 18);
    EXPECT_EQ(t.hour, 4);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.dayOfWeek, 5);  // Friday
    // Counted from 1: the eleven months before December have 334 days in 2026, plus 18.
    EXPECT_EQ(t.dayOfYear, 352);
    EXPECT_EQ(LocalTime::ToUnix(t), 1797541199);
    LocalTime::SetUtcOffsetSeconds(0);
    EXPECT_EQ(LocalTime::FromUnix(1797541199).hour, 20);
    DateTime leap = DateTime::FromEpochSeconds(DateTime{2024, 2, 28}.ToEpochSeconds()).AddDays(1);
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);
    // One second before the epoch is still 1969, so the division into days must round down rather
    // than towards zero.
    EXPECT_EQ(DateTime::FromEpochSeconds(-1).year, 1969);
    LocalTime::SetUtcOffsetSeconds(8 * 3600);
}

TEST(DateTimeTest, FixedDeviceClockAdvancesWithTheTestClock) {
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    LocalTime::SetFixedNow(1000000.0);
    EXPECT_EQ(LocalTime::NowUnix(), 1000000);
    rt.Frames(30, 0.1f);
    // 30 frames of 0.1 s add 3 s to the fixed start; the 65.5 s below come on top of them.
    EXPECT_EQ(LocalTime::NowUnix(), 1000003);
    rt.rt().AdvanceRealTime(65.5);
    EXPECT_NEAR(LocalTime::NowUnixPrecise(), 1000068.5, 1e-6);
    LocalTime::SetFixedNow(0);
}

TEST(RandomTest, SeededStreamsRepeat) {
    Random::InitState(7);
    std::vector<int> a;
    for (int i = 0; i < 5; ++i) a.push_back(Random::Range(0, 100));
    Random::InitState(7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(0, 100), a[static_cast<size_t>(i)]);
    for (int i = 0; i < 1000; ++i) {
        // The integer range leaves out its upper end, while the float range may return it.
        int v = Random::Range(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 3);
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    std::vector<int> v{1, 2, 3, 4, 5};
    Random::Shuffle(v);
    std::sort(v.begin(), v.end());
    // Sorting the shuffled list must give the start list back, which shows that no element was
    // lost or doubled whatever the order was.
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
