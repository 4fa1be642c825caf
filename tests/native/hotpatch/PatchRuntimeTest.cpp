/*
 * Loads Lua patches from source text and checks them through ordinary C++ calls. A patch returns a
 * table from method names or numbers to functions; loading puts these into the hot patch registry,
 * and the macro at the head of a Calculator method runs the replacement found there in place of
 * the body. The registry and the info hook are shared by the whole process, so the fixture clears
 * them around each test. A patch that is refused throws and installs nothing, while a replacement
 * that fails later is logged and its call gives the default value.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/HotPatch.h"
#include "native/hotpatch/PatchRuntime.h"
#include "tests/support/TestSupport.h"

using zyhotpatch::PatchLoadError;
using zyhotpatch::PatchRuntime;

namespace {

// A class with patchable methods, as client classes have them.
struct Calculator {
    // Not zero, so that a Reset whose body really ran can be told from one that was replaced.
    int base = 10;
    int Add(int a, int b) {
        // Has to come before the body: with a replacement installed it returns that function's
        // result, otherwise control falls through to the sum.
        ZY_HOTFIX_R("Calculator.Add", a, b);
        return a + b;
    }
    std::string Describe(const std::string& who, bool loud, double ratio) {
        ZY_HOTFIX_R("Calculator.Describe", who, loud, ratio);
        return "plain";
    }
    void Reset() {
        ZY_HOTFIX("Calculator.Reset");
        base = 0;
    }
    static float Half(float x) {
        // The form for static methods, which have no object; the replacement gets nil as self.
        ZY_HOTFIX_SR("Calculator.Half", x);
        return x / 2;
    }
};

// Hands the text over as bytes and returns the number of methods installed. The name turns up in
// the info line and in error messages.
int Load(std::string_view chunk, std::string_view name = "test.patch") {
    return PatchRuntime::Load({reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size()}, name);
}

class PatchRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::hotpatch::Registry::Clear();
        // The hook holds a pointer to this fixture, so TearDown has to take it away before the
        // fixture is gone.
        PatchRuntime::SetInfoHook([this](const std::string& m) { m_Info.push_back(m); });
    }
    void TearDown() override {
        PatchRuntime::UnloadAll();
        PatchRuntime::SetInfoHook(nullptr);
        engine::hotpatch::Registry::Clear();
    }
    std::vector<std::string> m_Info;
    zytest::LogCapture m_Log;
};

TEST_F(PatchRuntimeTest, PatchedMethodsRunTheirReplacementWithTheArguments) {
    Calculator c;
    ASSERT_EQ(Load(R"(
        local id = 0
        return {
            ["Calculator.Add"] = function(self, a, b) return a * b + (self and 1000 or 0) end,
            ["Calculator.Describe"] = function(self, who, loud, ratio)
                return who .. (loud and "!" or ".") .. string.format("%.2f", ratio)
            end,
            ["Calculator.Reset"] = function(self) end,
            ["Calculator.Half"] = function(self, x) return self == nil and x * 3 or -1 end,
        })"),
              4);
    // 6 * 7 gives 42, and the 1000 is added only if self arrived; the unpatched body would give
    // 13.
    EXPECT_EQ(c.Add(6, 7), 1042);
    EXPECT_EQ(c.Describe("zy", true, 0.5), "zy!0.50");
    c.Reset();
    EXPECT_EQ(c.base, 10);  // the replacement ran instead
    // 2 * 3, reached only if self is nil; the unpatched body would give 1.
    EXPECT_FLOAT_EQ(Calculator::Half(2.0f), 6.0f);
    ASSERT_FALSE(m_Info.empty());
    EXPECT_EQ(m_Info.back(), "patch test.patch: 4 methods");
}

TEST_F(PatchRuntimeTest, MethodNumbersAreKeysToo) {
    // Written into the patch as a plain integer key, the number has to find the same method as the
    // name does.
    const uint32_t id = engine::hotpatch::MethodId("Calculator.Add");
    ASSERT_EQ(Load("return { [" + std::to_string(id) + "] = function(self, a, b) return a - b end }"), 1);
    Calculator c;
    EXPECT_EQ(c.Add(6, 7), -1);
    PatchRuntime::UnloadAll();
    // With the patch unloaded the C++ body runs again: 6 + 7.
    EXPECT_EQ(c.Add(6, 7), 13);
    EXPECT_EQ(engine::hotpatch::Registry::Count(), 0u);
}

TEST_F(PatchRuntimeTest, BadPatchesInstallNothing) {
    // The fourth one pairs a good function with a bad value: a patch goes in whole or not at all,
    // so its good half must not stay behind.
    const char* bad[] = {
        "return {",                                                        // does not compile
        "error('boom')",                                                   // raises while it runs
        "return 5",                                                        // no table
        "return { ['Calculator.Add'] = function() return 1 end, ['Calculator.Half'] = 3 }",  // a value
        "return { [true] = function() end }",                              // a key
        "return { [-1] = function() end }",                                // a number out of range
    };
    for (const char* chunk : bad) {
        EXPECT_THROW(Load(chunk), PatchLoadError) << chunk;
        EXPECT_EQ(engine::hotpatch::Registry::Count(), 0u) << chunk;
    }
    Calculator c;
    EXPECT_EQ(c.Add(1, 2), 3);
    try {
        Load("error('boom')", "main.patch.bytes");
    } catch (const PatchLoadError& e) {
        // The message names both the patch and what Lua raised, so a failure can be traced to its
        // file.
        EXPECT_NE(std::string(e.what()).find("main.patch.bytes"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("boom"), std::string::npos);
    }
}

// A patch compiled with string.dump in a state of the test's own.
std::string Compiled(const char* source) {
    // A full state with the standard libraries, apart from the runtime under test. The source is
    // only compiled here and not run; it waits in the global f for string.dump.
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    std::string out;
    if (luaL_loadstring(L, source) == 0) {
        lua_setglobal(L, "f");
        if (luaL_dostring(L, "return string.dump(f)") == 0) out = lua_tostring(L, -1);
    }
    lua_close(L);
    return out;
}

TEST_F(PatchRuntimeTest, APrecompiledPatchIsRefusedEvenAWellFormedOne) {
    std::string dumped = Compiled("return { ['Calculator.Add'] = function() return 99 end }");
    ASSERT_FALSE(dumped.empty());
    // Compiled Lua chunks begin with this byte, which source text does not.
    ASSERT_EQ(static_cast<uint8_t>(dumped[0]), 0x1B);
    std::string damaged = dumped;
    for (size_t i = 12; i < damaged.size(); i += 7) damaged[i] = static_cast<char>(damaged[i] ^ 0x55);
    // The last chunk is that first byte alone. It is refused with the same message as the full
    // dump, so the refusal cannot depend on reading a complete compiled chunk.
    for (const std::string& chunk : {dumped, damaged, std::string("\x1b")}) {
        try {
            Load(chunk, "main.patch.bytes");
            ADD_FAILURE() << "a precompiled patch loaded";
        } catch (const PatchLoadError& e) {
            EXPECT_STREQ(e.what(), "patch main.patch.bytes is precompiled; only source text is loaded");
        }
        EXPECT_EQ(engine::hotpatch::Registry::Count(), 0u);
    }
    Calculator c;
    EXPECT_EQ(c.Add(1, 2), 3);
}

TEST_F(PatchRuntimeTest, APatchThatRunsPastItsBudgetFailsAndTheNextRunStartsAfresh) {
    // While loading: the patch is refused, as one that raises.
    for (const char* endless : {"while true do end", "local t = {} repeat t[1] = 1 until false",
                                "while true do pcall(function() while true do end end) end"}) {
        // The third chunk catches errors inside its own endless loop, so running out of budget has
        // to end the patch even through pcall.
        try {
            Load(endless);
            ADD_FAILURE() << endless;
        } catch (const PatchLoadError& e) {
            EXPECT_NE(std::string(e.what()).find("instruction budget"), std::string::npos) << e.what();
        }
        EXPECT_EQ(engine::hotpatch::Registry::Count(), 0u) << endless;
    }
    // In a replacement: that call gives the default; the next one has its own budget.
    ASSERT_EQ(Load(R"(
        return { ["Calculator.Add"] = function(self, a, b)
            if a < 0 then while true do end end
            local s = 0
            for i = 1, 100000 do s = s + 1 end  -- well inside the budget
            return s + b
        end })"),
              1);
    Calculator c;
    // The negative argument enters the endless loop; the call is cut off and gives 0, the default
    // for int.
    EXPECT_EQ(c.Add(-1, 2), 0);
    EXPECT_TRUE(m_Log.Contains(engine::LogType::Error, "instruction budget"));
    // 100000 passes plus 2. Had the count gone on from the exhausted call, these calls would fail
    // as well.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.Add(1, 2), 100002);
}

TEST_F(PatchRuntimeTest, APatternThatBacktracksForEverEndsWithTheBudgetToo) {
    // One C call of the string library backtracking for ever: no Lua instruction
    // runs meanwhile, yet the budget sees its steps.
    const std::string bomb = "string.find(string.rep('a', 40), string.rep('a*', 20) .. 'b')";
    for (const std::string& where : {bomb, std::string("string.gsub(string.rep('x', 60), string.rep('.-', 25) .. 'y', '')")}) {
        const auto t0 = std::chrono::steady_clock::now();
        try {
            Load("local found = " + where + " return {}");
            ADD_FAILURE() << where;
        } catch (const PatchLoadError& e) {
            EXPECT_NE(std::string(e.what()).find("instruction budget"), std::string::npos) << e.what();
        }
        // A generous bound in real time: it tells a search that was stopped from one that runs on,
        // and does not measure speed.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 5.0);
    }
    ASSERT_EQ(Load("return { ['Calculator.Add'] = function(self, a, b)\n"
                   "  if a < 0 then return (" + bomb + ") and 1 or 2 end\n"
                   "  return select(2, string.find('hello', 'l+')) + b\n"
                   "end }"),
              1);
    Calculator c;
    EXPECT_EQ(c.Add(-1, 2), 0);
    EXPECT_TRUE(m_Log.Contains(engine::LogType::Error, "instruction budget"));
    // The run of l in hello spans places 3 to 4; select(2, ...) takes the 4, and b adds 2.
    EXPECT_EQ(c.Add(1, 2), 6);  // the next call has its budget again
    // Nested deeper than the matcher allows: an error, never a crash of the process.
    ASSERT_EQ(Load("return { ['Calculator.Add'] = function() return #string.match(string.rep('a', 5000), string.rep('a?', 5000)) end }"),
              1);
    // Emptied so that the error found below must come from the next call.
    m_Log.Clear();
    EXPECT_EQ(c.Add(0, 0), 0);
    EXPECT_TRUE(m_Log.Contains(engine::LogType::Error, "pattern too complex"));
}

TEST_F(PatchRuntimeTest, AFailingReplacementLogsAndGivesTheDefault) {
    // The argument a arrives as a number, and indexing a number raises an error in Lua.
    ASSERT_EQ(Load("return { ['Calculator.Add'] = function(self, a) return a.x end }"), 1);
    Calculator c;
    EXPECT_EQ(c.Add(1, 2), 0);
    // The log names the patch and the method together, which tells failures apart when several
    // patches are loaded.
    EXPECT_TRUE(m_Log.Contains(engine::LogType::Error, "hot patch test.patch:Calculator.Add failed"));
    EXPECT_TRUE(m_Log.Contains(engine::LogType::Error, "stack traceback"));
}

TEST_F(PatchRuntimeTest, PatchesCannotReachTheDeviceAndPrintToTheHook) {
    ASSERT_EQ(Load(R"(
        print("loading", 1, nil)
        return { ["Calculator.Add"] = function()
            return (io == nil and os == nil and require == nil and loadstring == nil and debug == nil) and 1 or 0
        end })"),
              1);
    Calculator c;
    // Gives 1 only if all five names are nil in the patch's state.
    EXPECT_EQ(c.Add(0, 0), 1);
    // The line from print comes first, since the chunk runs before the summary of installed
    // methods is reported.
    ASSERT_GE(m_Info.size(), 2u);
    // As in plain Lua, print joins its arguments with tabs and spells out nil.
    EXPECT_EQ(m_Info[0], "loading\t1\tnil");
}

TEST_F(PatchRuntimeTest, EachPatchRunsInItsOwnState) {
    ASSERT_EQ(Load("shared = 41 return { ['Calculator.Add'] = function() return shared end }", "a"), 1);
    ASSERT_EQ(Load("return { ['Calculator.Half'] = function() return shared or -1 end }", "b"), 1);
    Calculator c;
    EXPECT_EQ(c.Add(0, 0), 41);
    // The global set by patch a is nil in patch b, so the fallback of -1 comes back; a common
    // state would give 41.
    EXPECT_FLOAT_EQ(Calculator::Half(8), -1.0f);
}

TEST_F(PatchRuntimeTest, LoadsFromAFile) {
    zytest::TempDir dir;
    const std::string path = dir / "Assembly-CSharp.patch.bytes";
    ASSERT_TRUE(engine::Files::WriteAllText(path, "return { ['Calculator.Add'] = function() return 99 end }"));
    EXPECT_EQ(PatchRuntime::LoadFile(path), 1);
    Calculator c;
    EXPECT_EQ(c.Add(0, 0), 99);
    // A file that cannot be read raises the same error type as a bad patch, so a caller needs one
    // handler for both.
    EXPECT_THROW(PatchRuntime::LoadFile(dir / "missing.patch.bytes"), PatchLoadError);
}

}  // namespace
