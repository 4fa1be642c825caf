// What the game's script state refuses whatever its scripts try: files by name,
// modules from outside the script bundle, precompiled chunks, and calls that run
// for ever (loops, loops that catch their error, backtracking patterns).
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "client/net/NativeBridge.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/NetTestSupport.h"

namespace {

// Each runaway gets past a simpler limit. SpinCaught swallows an error raised inside its pcall and
// goes on; SpinInCoroutine does very little per resume, so a count begun anew for each coroutine
// run would not fill up; Backtrack spends its time within a single string.find, which executes no
// Lua instructions while it tries the many ways to split 40 letters among 20 "a*". Heavy is long
// but finite and must pass.
const char* kScripts = R"(
    Calls = 0
    function Count() Calls = Calls + 1 end
    function Spin() while true do end end
    function SpinCaught() while true do pcall(function() while true do end end) end end
    function SpinInCoroutine()
        local co = coroutine.wrap(function() while true do coroutine.yield() end end)
        while true do co() end
    end
    function Backtrack() return string.find(string.rep("a", 40), string.rep("a*", 20) .. "b") end
    function Heavy() local n = 0 for i = 1, 2000000 do n = n + i end Sum = n end
)";

class ScriptStateBoundsTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(OpenState({{"zz_bounds.lua.txt", kScripts}}));
        // The tests count error lines exactly, so whatever opening the state logged is removed
        // first.
        m_Log->Clear();
    }
};

// Calls one script function a frame, as the client's screens do from their updates.
class Caller : public engine::Behaviour {
public:
    // Worked through in order, one name a frame; the size of `results` is the index of the next
    // one.
    std::vector<std::string> names;
    std::vector<std::pair<uint64_t, bool>> results;  // frame, what the call gave

protected:
    void Update() override {
        if (results.size() >= names.size()) return;
        const bool ok = NativeBridge::CallLuaScript(names[results.size()].c_str());
        // The frame number is noted with the outcome, so a test can prove that no frame was lost
        // between two calls.
        results.emplace_back(engine::Time::frameCount(), ok);
    }
};

TEST_F(ScriptStateBoundsTest, ARunawayCallEndsWithAnErrorAndTheNextFrameRunsNormally) {
    const std::vector<std::string> runaways = {"Spin", "SpinCaught", "SpinInCoroutine", "Backtrack"};
    auto* host = engine::GameObject::Create("Caller");
    auto* caller = host->AddComponent<Caller>();
    for (const std::string& r : runaways) {
        // Every runaway is followed by a harmless call: even positions must fail and odd ones must
        // succeed, which shows that the state is still usable right after each stop.
        caller->names.push_back(r);
        caller->names.push_back("Count");
    }
    // Eight calls at one a frame, and one frame to spare.
    Frames(static_cast<int>(caller->names.size()) + 1);
    ASSERT_EQ(caller->results.size(), caller->names.size());
    for (size_t i = 0; i < caller->results.size(); ++i) {
        EXPECT_EQ(caller->results[i].second, i % 2 == 1) << caller->names[i];
        if (i > 0) {
            EXPECT_EQ(caller->results[i].first, caller->results[i - 1].first + 1) << "frame after " << caller->names[i - 1];
        }
    }
    // Four runaways, so Count ran four times.
    EXPECT_EQ(Global("Calls"), std::to_string(runaways.size()));
    const auto errors = m_Log->errors();
    // One error line for each runaway, also for the one that catches its errors.
    ASSERT_EQ(errors.size(), runaways.size());
    for (size_t i = 0; i < runaways.size(); ++i) {
        EXPECT_NE(errors[i].find("the script ran longer than its instruction budget"), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find(":CallLuaScript: " + runaways[i]), std::string::npos) << errors[i];
    }
    // Heavy but finite work is no runaway.
    EXPECT_TRUE(NativeBridge::CallLuaScript("Heavy"));
    // 2000000 * 2000001 / 2. Its 13 digits fit Lua's default number format of 14, so it prints
    // without an exponent.
    EXPECT_EQ(Global("Sum"), "2000001000000");
}

TEST_F(ScriptStateBoundsTest, NoFileIsRunOrLoadedByNameAndRequireFindsOnlyTheBundle) {
    const std::string dir = m_Dir.path();
    ASSERT_TRUE(engine::Files::WriteAllText(dir + "/evil.lua", "Ran = 'evil'\nreturn {}"));
    // The directory goes into a Lua long string, where quotes and backslashes need no escaping.
    // The script then puts that directory at the front of package.path and package.cpath itself,
    // so a require that searched the disk would find evil.lua first.
    ASSERT_TRUE(Run("local dir = [[" + dir + R"(]]
        Loaders = tostring(dofile == nil and loadfile == nil)
        -- nor under another name in any table the scripts reach
        local seen, found = {}, {}
        local function sweep(t, path)
            if seen[t] then return end
            seen[t] = true
            for k, v in pairs(t) do
                if type(v) == "table" then sweep(v, path .. "." .. tostring(k))
                elseif v == _G.dofile or v == _G.loadfile then found[#found + 1] = path .. "." .. tostring(k) end
            end
        end
        sweep(_G, "_G")
        Found = table.concat(found, ",")
        package.path = dir .. "/?.lua;" .. package.path
        package.cpath = dir .. "/?.so;" .. package.cpath
        local ok, err = pcall(require, "evil")
        RequireOk, RequireError = tostring(ok), err
        local ok2 = pcall(lua_LoadModule, dir .. "/evil.lua")
        NetworkViaRequire = type(require("network"))  -- a module of the bundle
    )"));
    EXPECT_EQ(Global("Loaders"), "true");
    EXPECT_EQ(Global("Found"), "");
    EXPECT_EQ(Global("RequireOk"), "false");
    EXPECT_NE(Global("RequireError").find("no script 'evil' in the script bundle"), std::string::npos);
    EXPECT_EQ(Global("RequireError").find(dir), std::string::npos) << Global("RequireError");  // no path was searched
    // Only the first line of evil.lua sets Ran, so this covers both the require and the
    // lua_LoadModule with a full path.
    EXPECT_EQ(Global("Ran"), "");
    // Assigned by the last line of the script, after the refused attempts: the bundle's own
    // modules still load in the same state.
    EXPECT_NE(Global("NetworkViaRequire"), "");
}

// Turns source into bytecode in a separate plain state, whose string.dump does not depend on what
// the game's state allows. The source is loaded but never run. The result is empty if it does not
// compile or cannot be dumped.
std::string Compiled(const std::string& source) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    std::string out;
    if (luaL_loadstring(L, source.c_str()) == 0) {
        lua_setglobal(L, "f");
        if (luaL_dostring(L, "return string.dump(f)") == 0) {
            size_t len = 0;
            const char* s = lua_tolstring(L, -1, &len);
            // Bytecode contains zero bytes, so the length is passed along. The copy has to be made
            // before lua_close frees the string.
            out.assign(s, len);
        }
    }
    lua_close(L);
    return out;
}

TEST_F(ScriptStateBoundsTest, PrecompiledChunksAreRefusedWithALogLine) {
    const std::string dumped = Compiled("Ran = 'compiled' return 7");
    ASSERT_FALSE(dumped.empty());
    std::string damaged = dumped;  // a crafted chunk: Lua would not check it before running it
    // The first twelve bytes stay intact, among them the signature that marks a chunk as
    // precompiled; after them every fifth byte is changed (12, 17, 22 and so on). The refusal must
    // therefore rest on the signature and not on a failed load.
    for (size_t i = 12; i < damaged.size(); i += 5) damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    lua_State* L = NativeBridge::luaState;
    // Pushed with an explicit length, since the zero bytes would otherwise cut the chunk short.
    lua_pushlstring(L, dumped.data(), dumped.size());
    lua_setglobal(L, "Dumped");
    lua_pushlstring(L, damaged.data(), damaged.size());
    lua_setglobal(L, "Damaged");
    // Tries loadstring without a name, loadstring with a name, and load with a reader that gives
    // one piece and then nil to end the input. A refusal returns nil and a message and raises
    // nothing, so all three run in one script and source text can be loaded after them.
    ASSERT_TRUE(Run(R"(
        local results = {}
        local function note(f, err) results[#results + 1] = tostring(f) .. "/" .. tostring(err) end
        note(loadstring(Dumped))
        note(loadstring(Damaged, "crafted"))
        local sent = false
        note(load(function() if sent then return nil end sent = true return Damaged end, "=crafted piece"))
        Results = table.concat(results, "|")
        Text = loadstring("return 6 * 7")()
    )"));
    EXPECT_EQ(Global("Results"),
              "nil/(loadstring): precompiled chunk refused|nil/crafted: precompiled chunk refused|"
              "nil/=crafted piece: precompiled chunk refused");
    EXPECT_EQ(Global("Ran"), "");
    EXPECT_EQ(Global("Text"), "42");
    // One line for each of the three attempts; the source text adds none.
    EXPECT_EQ(m_Log->Count("is precompiled; only source text is loaded"), 3u);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Lua chunk crafted is precompiled; only source text is loaded"));
}

// A script of the bundle that is precompiled is refused as one that does not run
// is: the state does not open.
class ScriptBundleTest : public zytest::NetTest {};

TEST_F(ScriptBundleTest, APrecompiledScriptInTheBundleIsRefused) {
    // The chunk itself is valid, so it is refused for being precompiled and not for being broken.
    EXPECT_FALSE(OpenState({{"zz_compiled.lua.txt", Compiled("Ran = 'compiled'")}}));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Load lua script error: "));
    EXPECT_EQ(m_Log->Count("is precompiled; only source text is loaded"), 1u);
    // The log has to name the script, so that the offending entry of the bundle can be found.
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "zz_compiled"));
}

}  // namespace

// A script may give the globals an `__index`; one that raises is an error of the call
// that looked the function up, not the end of the process.
TEST_F(ScriptStateBoundsTest, AGlobalsIndexThatRaisesFailsTheCallAndTheStateGoesOn) {
    // Lua asks __index only for globals that do not exist. Calls and Count are therefore read
    // directly, Lazy is made on demand, and any other missing name raises.
    ASSERT_TRUE(Run(R"(
        setmetatable(_G, {__index = function(_, k)
            if k == "Lazy" then return function() Calls = Calls + 10 end end
            error("no global " .. tostring(k))
        end}))"));
    m_Log->Clear();
    EXPECT_FALSE(NativeBridge::CallLuaScript("Missing"));
    // The error raised during the lookup is logged once, with both its own text and the name of
    // the function that was asked for.
    ASSERT_EQ(m_Log->errors().size(), 1u);
    EXPECT_NE(m_Log->errors()[0].find("no global Missing"), std::string::npos) << m_Log->errors()[0];
    EXPECT_NE(m_Log->errors()[0].find(":CallLuaScript: Missing"), std::string::npos) << m_Log->errors()[0];
    // A global the metamethod gives is still found, and plain ones as before.
    EXPECT_TRUE(NativeBridge::CallLuaScript("Lazy"));
    EXPECT_TRUE(NativeBridge::CallLuaScript("Count"));
    // Lazy adds 10 and Count adds 1, so both ran after the failed call.
    EXPECT_EQ(Global("Calls"), "11");
}
