/*
 * Checks two lookups by name: device settings, stored as text and converted when read, and native
 * entry points, found through a resolver function registered for a library name. Both tests also
 * cover the failing inputs, which give a default value or a null pointer with an error text.
 */
#include <gtest/gtest.h>

#include "engine/core/DeviceSettings.h"
#include "engine/core/NativeLibrary.h"
#include "tests/support/TestSupport.h"

namespace {

int g_Answer = 0;
// Comparing through string_view matches the characters, not the pointer. The address of g_Answer
// merely serves as a unique value to recognise.
void* Resolve(const char* name) { return std::string_view(name) == "answer" ? static_cast<void*>(&g_Answer) : nullptr; }

class PlatformServicesTest : public zytest::EngineTest {};

TEST_F(PlatformServicesTest, DeviceSettingsReadTextsNumbersAndFlags) {
    using engine::DeviceSettings;
    EXPECT_TRUE(DeviceSettings::SetFromAssignment("qmsdk.login=cancel"));
    EXPECT_TRUE(DeviceSettings::SetFromAssignment("empty="));
    // The first equals sign splits the text, so later ones belong to the value. An empty value is
    // accepted, an empty key is not.
    EXPECT_TRUE(DeviceSettings::SetFromAssignment("a=b=c"));
    EXPECT_FALSE(DeviceSettings::SetFromAssignment("=x"));
    EXPECT_FALSE(DeviceSettings::SetFromAssignment("novalue"));
    EXPECT_EQ(DeviceSettings::Get("qmsdk.login"), "cancel");
    EXPECT_TRUE(DeviceSettings::Has("empty"));
    EXPECT_EQ(DeviceSettings::Get("a"), "b=c");
    EXPECT_EQ(DeviceSettings::Get("missing", "dflt"), "dflt");
    DeviceSettings::Set("n", " 12 ");
    DeviceSettings::Set("bad", "12x");
    EXPECT_EQ(DeviceSettings::GetInt("n", 0), 12);
    // Spaces around a number are ignored, but trailing letters reject the whole text instead of
    // yielding 12.
    EXPECT_EQ(DeviceSettings::GetInt("bad", 7), 7);
    for (auto [text, expected] : std::vector<std::pair<const char*, bool>>{
             {"1", true}, {"TRUE", true}, {"0", false}, {"false", false}, {"yes", true}}) {
        DeviceSettings::Set("flag", text);
        // The default passed is true, so the false results must come from the text itself.
        EXPECT_EQ(DeviceSettings::GetBool("flag", true), expected) << text;
    }
}

TEST_F(PlatformServicesTest, NativeLibrariesResolveRegisteredNames) {
    std::string error;
    EXPECT_EQ(engine::NativeLibrary::Find("testlib", "answer", error), nullptr);
    EXPECT_EQ(error, "Native library \"testlib\" cannot be loaded");
    engine::NativeLibrary::Register("testlib", &Resolve);
    EXPECT_EQ(engine::NativeLibrary::Find("testlib", "answer", error), &g_Answer);
    EXPECT_EQ(engine::NativeLibrary::Find("testlib", "other", error), nullptr);
    EXPECT_EQ(error, "Native library \"testlib\" has no entry point \"other\"");
    engine::NativeLibrary::Unregister("testlib");
    EXPECT_FALSE(engine::NativeLibrary::IsLoadable("testlib"));
}

}  // namespace
