// The version list's reader: what a list may hold, and the sizes it refuses.
#include <gtest/gtest.h>

#include <string>

#include "client/boot/BundleVersion.h"

namespace {

// Builds a two-entry list in which only the first CRC and the second size vary. Both are spliced
// in as raw JSON text, so a case can pass a negative, a fraction or a quoted string.
std::string List(const std::string& size, const std::string& crc = "1") {
    return R"({"infoCRC": 5, "bundleList": [{"bundleName": "ui/data_a", "CRC": )" + crc +
           R"(, "fileSize": 10}, {"bundleName": "db/data_b", "CRC": 2, "fileSize": )" + size + "}]}";
}

TEST(BundleVersionTest, SizesOutsideZeroToTwoToTheFortyAreRefused) {
    struct Case {
        const char* size;
        bool read;
    };
    const Case cases[] = {
        {"0", true},
        {"1099511627776", true},  // 2^40
        {"1099511627777", false},
        {"4611686018427387904", false},   // 2^62: a few of these overflowed the sum
        {"9223372036854775807", false},
        {"18446744073709551615", false},  // read as unsigned
        {"-1", false},
        {"1.5", false},
        {"\"10\"", false},
    };
    for (const Case& c : cases) {
        // One bad size refuses the whole list: the result is null, though the first entry is
        // valid.
        auto v = BundleVersion::FromJson("bundleVersion", List(c.size));
        EXPECT_EQ(v != nullptr, c.read) << c.size;
        if (v) {
            ASSERT_EQ(v->bundleList.size(), 2u);
            EXPECT_EQ(v->bundleList[1].fileSize, std::stoll(c.size));
            EXPECT_EQ(v->infoCRC, 5u);
        }
    }
    // 4294967296 is 2^32, one more than 32 unsigned bits hold; the size 10 is valid, so the CRC
    // alone causes the refusal.
    EXPECT_FALSE(BundleVersion::FromJson("bundleVersion", List("10", "4294967296")));
    EXPECT_FALSE(BundleVersion::FromJson("bundleVersion", "{\"bundleList\": 3}"));
    EXPECT_FALSE(BundleVersion::FromJson("bundleVersion", "not json"));
}

}  // namespace
