/*
 * Compares a Lua state that has the sandbox installed with a plain one, and runs endless scripts
 * under a budget that has to stop them. State::Eval turns each outcome into one string, so values,
 * types and error messages are all compared by equality. A zysandbox::Budget limits its state
 * while the object lives, which is why the tests open inner braces: the budget must be gone before
 * the next one starts. The last test swaps in loaders that refuse compiled chunks and compares
 * them with Lua's own on source text.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "native/sandbox/Sandbox.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr const char* kSpent = "ran past its budget";

// Every result of an expression, as text with its type ("string:ab number:3 nil").
const char* kShow = R"(
    function Show(...)
        local parts = {}
        for i = 1, select('#', ...) do
            local v = select(i, ...)
            parts[#parts + 1] = type(v) .. ":" .. tostring(v)
        end
        return table.concat(parts, " ")
    end
    function Try(f)
        local r = { pcall(f) }
        if not r[1] then return "error:" .. tostring(r[2]) end
        return Show(unpack(r, 2, table.maxn(r)))
    end
)";

class State {
public:
    // The libraries are opened before Install, so the string functions it bounds are already
    // there. The helpers come last and are defined in both kinds of state, so Eval works the same
    // on either.
    explicit State(bool bounded) : L(luaL_newstate()) {
        luaL_openlibs(L);
        if (bounded) zysandbox::Install(L);
        EXPECT_EQ(luaL_dostring(L, kShow), 0);
    }
    ~State() { lua_close(L); }
    // What Try(function() return <expression> end) gives; an error (a spent budget
    // raises past Try's pcall too) as "error:" and its message without its position.
    std::string Eval(const std::string& expression) {
        // Try keeps a nil between results but drops those at the end, because table.maxn stops at
        // the last value that is not nil. A failed string.find therefore gives an empty text,
        // while nil followed by a message gives "nil:nil string:...".
        const std::string chunk = "return Try(function() return " + expression + " end)";
        // Success and failure both leave the text on top of the stack. It is copied into a
        // std::string here because Lua may free its own string once the stack is cleared.
        std::string out = luaL_dostring(L, chunk.c_str()) == 0 ? lua_tostring(L, -1)
                                                                : std::string("error:") + lua_tostring(L, -1);
        lua_settop(L, 0);
        // Show puts a type before each value, so a string result starts with "string:" and cannot
        // be taken for an error. The pattern cuts the first position only: "error:[string
        // \"...\"]:1: malformed pattern" becomes "error:malformed pattern".
        if (out.rfind("error:", 0) == 0) {
            static const std::regex kWhere("^error:[^\\n]*?:[0-9]+: ");
            out = std::regex_replace(out, kWhere, "error:", std::regex_constants::format_first_only);
        }
        return out;
    }
    // Open to the tests, which attach budgets to it, register functions and run chunks that Eval's
    // wrapper would not suit.
    lua_State* L;
};

TEST(SandboxTest, BoundedPatternsGiveWhatLuasOwnGive) {
    // No expected values are written down: the plain state's answer is the reference, for error
    // messages as well as results. A new case needs only its expression.
    State plain(false), bounded(true);
    const std::vector<std::string> cases = {
        // find: plain and pattern, positions from both ends, captures, anchors
        "string.find('hello world', 'o w')", "string.find('hello', 'l+')", "string.find('hello', 'xyz')",
        "string.find('a.b.c', '.', 1, true)", "string.find('a.b.c', '%.', 3)", "string.find('abc', 'b', -1)",
        "string.find('abc', 'b', -10)", "string.find('abc', '', 10)", "string.find('abc', '', 4)",
        "string.find('key = value', '(%w+)%s*=%s*(%w+)')", "string.find('aaa', '^a')", "string.find('baa', '^a')",
        "string.find('abc', '()b()')", "string.find('a\\0b', '\\0')", "string.find('a\\0b', '%z')",
        "string.find('THE (quick) fox', '%((%a+)%)')", "string.find('x', '[')", "string.find('x', '%')",
        "string.find('abc', '%b()')", "string.find('f(a(b)c)d', '%b()')", "string.find('THE', '%f[%a]%a+')",
        "string.find('one two', '%f[%w]%w+', 2)", "string.find('abab', '(ab)%1')", "string.find('ab', '%1')",
        "string.find('abc', '[a-b]+')", "string.find('a]b', '[]]')", "string.find('a-b', '[%-]')",
        "string.find('abc', '[^a]')", "string.find('aXb', '%u')", "string.find('a1', '%D%d')",
        // match
        "string.match('2024-05-06', '(%d+)-(%d+)-(%d+)')", "string.match('  trim  ', '^%s*(.-)%s*$')",
        "string.match('abc', '.-b')", "string.match('abc', 'a?b?c?d?')", "string.match('abc', '()')",
        "string.match('x=1, y=2', '(%a)=(%d)', 5)", "string.match('abc', '(a', 1)", "string.match('abc', 'a)')",
        "string.match('hello', '(h)(e)(l)(l)(o)')", "string.match('', '.*')", "string.match('abc', '$')",
        "string.match('a$b', 'a$b')", "string.match(12345, '%d%d')",
        // gmatch
        "(function() local t = {} for w in string.gmatch('one two  three', '%a+') do t[#t+1] = w end "
        "return table.concat(t, '|') end)()",
        "(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t+1] = k .. v end "
        "return table.concat(t, '|') end)()",
        "(function() local n = 0 for _ in string.gmatch('abc', '') do n = n + 1 end return n end)()",
        "(function() local t = {} for p in ('abc'):gmatch('()') do t[#t+1] = p end return table.concat(t, ',') end)()",
        // gsub: strings with captures, functions, tables, limits, anchors, empty matches
        "string.gsub('hello world', 'o', '0')", "string.gsub('hello world', '(%w+)', '<%1>')",
        "string.gsub('hello', '', '-')", "string.gsub('abc', '%w', '%0%0')", "string.gsub('abc', 'b', '%%')",
        "string.gsub('abc', '(b)', '%2')", "string.gsub('hello world', '%w+', function(w) return w:upper() end)",
        "string.gsub('a b', '%a', { a = 'x' })", "string.gsub('a b', '%a', function() return false end)",
        "string.gsub('aaa', 'a', 'b', 2)", "string.gsub('aaa', '^a', 'b')", "string.gsub('abc', '.', {a = 1, b = true})",
        "string.gsub('x', 'x', {x = {}})", "string.gsub('abc', 'b', 5)", "string.gsub('abc', 'b')",
        "('x y'):gsub('(%a) (%a)', '%2 %1')", "string.gsub('abc', '%', 'x')",
        // errors and arguments
        "string.find()", "string.gsub('a', '(', 'x')", "string.find('a', '%f')", "string.find('a', '%b')",
        "string.find('a', '(()')", "string.gmatch('a')",
    };
    for (const std::string& c : cases) EXPECT_EQ(bounded.Eval(c), plain.Eval(c)) << c;
    // Method calls on strings and the loaded library reach the bounded functions.
    ASSERT_EQ(luaL_dostring(bounded.L, "return rawequal(('').find, string.find) and "
                                       "rawequal(package.loaded.string.gsub, string.gsub)"), 0);
    // rawequal passes over metamethods, so true means the very same function object on both
    // routes.
    EXPECT_TRUE(lua_toboolean(bounded.L, -1));
}

// Patterns that backtrack for ever, and ones nested deeper than C's stack allows.
TEST(SandboxTest, APatternThatBacktracksForEverEndsWithTheBudget) {
    State s(true);
    // Twenty "a*" can share out up to 40 letters in about 4 * 10^15 ways before the missing 'b' is
    // given up. The last two do not backtrack but are quadratic: the plain search compares about
    // 195000 * 5000 bytes, and "%b()" scans to the end from each of 30000 starts, some 450 million
    // steps. Work inside a single library call therefore has to be charged too.
    const std::vector<std::string> bombs = {
        "string.find(string.rep('a', 40), string.rep('a*', 20) .. 'b')",
        "string.match(string.rep('a', 40), string.rep('a-', 20) .. 'b')",
        "string.gsub(string.rep('a', 40), string.rep('.-', 20) .. 'x', '')",
        "(function() for w in string.gmatch(string.rep('a', 40), string.rep('a*', 20) .. 'b') do end end)()",
        "string.find(string.rep('a', 200000), string.rep('a', 5000) .. 'b', 1, true)",
        "string.find(string.rep('(', 30000), '%b()')",
    };
    for (const std::string& bomb : bombs) {
        const auto t0 = std::chrono::steady_clock::now();
        std::string got;
        {
            // The braces end this budget before the time is taken and before `next` is made. Were
            // it still alive, `next` would be nested in a spent budget on the same state and add
            // nothing.
            zysandbox::Budget budget(s.L, 2'000'000, kSpent);
            got = s.Eval(bomb);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        EXPECT_EQ(got, std::string("error:") + kSpent) << bomb;
        EXPECT_LT(seconds, 5.0) << bomb;
        // The state goes on with the next call's budget.
        zysandbox::Budget next(s.L, 2'000'000, kSpent);
        EXPECT_EQ(s.Eval("string.find('abc', 'b+')"), "number:2 number:2");
    }
    // Nested past the matcher's depth: an error, never a crash.
    EXPECT_EQ(s.Eval("string.find(string.rep('a', 300), string.rep('a?', 300))"), "error:pattern too complex");
    // Each "a?" that matches takes the matcher one level deeper, so 100 levels have to fit while
    // 300 are refused. No budget is alive here, so the depth limit works without one.
    EXPECT_EQ(s.Eval("string.find(string.rep('a', 100), string.rep('a?', 100))"), "number:1 number:100");
}

TEST(SandboxTest, ARunawayCallEndsEvenWhenTheScriptCatchesTheErrorOrHidesInACoroutine) {
    State s(true);
    // In the second script pcall catches the error inside the loop, so the budget must raise again
    // after being caught. In the third, coroutine.resume returns the error instead of raising it,
    // and the loop goes on with a dead coroutine. In the fourth, each resume runs only a few
    // instructions before it yields, so the count must carry over from one resume to the next.
    const std::vector<std::string> runaways = {
        "(function() while true do end end)()",
        "(function() while true do pcall(function() while true do end end) end end)()",
        "(function() local co = coroutine.create(function() while true do end end) "
        "while true do coroutine.resume(co) end end)()",
        "(function() local co = coroutine.wrap(function() while true do coroutine.yield() end end) "
        "while true do co() end end)()",
    };
    for (const std::string& r : runaways) {
        std::string got;
        {
            zysandbox::Budget budget(s.L, 5'000'000, kSpent);
            got = s.Eval(r);
        }
        EXPECT_EQ(got, std::string("error:") + kSpent) << r;
        zysandbox::Budget next(s.L, 5'000'000, kSpent);
        // A loop of 100000 rounds at about two instructions each fits easily into a full budget,
        // but not into one that is still spent from the runaway before it.
        EXPECT_EQ(s.Eval("(function() local n = 0 for i = 1, 100000 do n = n + 1 end return n end)()"),
                  "number:100000")
            << "after " << r;
    }
    // Without a budget running, the state is not limited.
    EXPECT_EQ(s.Eval("(function() local n = 0 for i = 1, 3000000 do n = n + 1 end return n end)()"), "number:3000000");
}

TEST(SandboxTest, NestedBudgetsShareTheirStatesAndCountAgainstTheOuterOne) {
    State a(true), b(true);
    // A call back into the same state shares the outer budget: the inner one adds nothing.
    {
        zysandbox::Budget outer(a.L, 1'000'000, kSpent);
        for (int i = 0; i < 40; ++i) {
            // The 40 calls of 10000 rounds add up to 400000, all charged to `outer`. The 1000000
            // rounds that follow cannot fit into what is left.
            zysandbox::Budget inner(a.L, 1'000'000, kSpent);
            a.Eval("(function() for i = 1, 10000 do end end)()");
        }
        EXPECT_EQ(a.Eval("(function() for i = 1, 1000000 do end end)()"), std::string("error:") + kSpent);
    }
    // Another state's budget is its own, and what it ran counts against the outer one.
    {
        zysandbox::Budget outer(a.L, 1'000'000, kSpent);
        {
            // The different message shows which of the two budgets ended a call.
            zysandbox::Budget inner(b.L, 2'000'000, "inner spent");
            // The function returns nothing, so Show has nothing to join and the text is empty. The
            // 500000 rounds fit into b's own 2000000.
            EXPECT_EQ(b.Eval("(function() for i = 1, 500000 do end end)()"), "");
            EXPECT_EQ(b.Eval("(function() while true do end end)()"), "error:inner spent");
        }
        // The endless loop used up b's 2000000, more than the 1000000 of `outer`, so even an
        // expression this small fails on a.
        EXPECT_EQ(a.Eval("1"), std::string("error:") + kSpent);
    }
    // With `outer` out of scope the same state runs again.
    EXPECT_EQ(a.Eval("1"), "number:1");
}

TEST(SandboxTest, LoadAndLoadstringTakeSourceTextOnly) {
    zytest::LogCapture log;
    State plain(false), s(true);
    // These globals hide Lua's own loaders in s only; plain keeps the originals to compare with.
    lua_register(s.L, "load", &zysandbox::LoadText);
    lua_register(s.L, "loadstring", &zysandbox::LoadStringText);
    // Damaged keeps the first 12 bytes of a compiled chunk and fills up with 255, so it still
    // starts like one. Pieces hands out its arguments one per call, then nil, which ends load's
    // reading. Kind gives a function's type instead of the function, whose printed address would
    // differ between the two states.
    for (lua_State* L : {plain.L, s.L}) {
        ASSERT_EQ(luaL_dostring(L, R"(
            Compiled = string.dump(function() return 42 end)
            Damaged = Compiled:sub(1, 12) .. string.rep("\255", 40)
            function Kind(f, e) return type(f), e end
            function Pieces(...)
                local parts, i = { ... }, 0
                return function() i = i + 1 return parts[i] end
            end
        )"), 0);
    }
    // A refusal is returned as nil and a message, not raised. The single byte 27 is enough for it,
    // and a chunk whose first piece holds only that byte is refused as well. A chunk name given by
    // the caller appears in the message.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"loadstring(Compiled)", "nil:nil string:(loadstring): precompiled chunk refused"},
        {"loadstring(Damaged, 'patch.bytes')", "nil:nil string:patch.bytes: precompiled chunk refused"},
        {"loadstring('\\27')", "nil:nil string:(loadstring): precompiled chunk refused"},
        {"load(Pieces(Compiled))", "nil:nil string:=(load): precompiled chunk refused"},
        {"load(Pieces(Damaged:sub(1, 1), Damaged:sub(2)), 'x')", "nil:nil string:x: precompiled chunk refused"},
    };
    for (const auto& [expr, want] : refused) EXPECT_EQ(s.Eval(expr), want) << expr;
    // One log line for each refused chunk. The same count is checked again at the end, so nothing
    // in the text list may add another.
    EXPECT_EQ(log.Count("is precompiled; only source text is loaded"), refused.size());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Lua chunk patch.bytes is precompiled; only source text is loaded"));
    // Source text loads as with Lua's own functions, in one piece or many, and a
    // syntax error reads the same. After an empty first piece a chunk is read as
    // text: compiled bytes there never run.
    const std::vector<std::string> text = {
        "loadstring('return 1 + 1')()", "load(Pieces('return ', '6 ', '* 7'))()",
        "loadstring('return +', 'bad')", "load(Pieces('return +'), '=bad')", "Kind(load(Pieces('', Compiled)))",
        "Kind(load(Pieces()))", "Kind(loadstring(''))", "load(Pieces('return 1', 5))()", "pcall(load, 5)",
        "pcall(loadstring)", "load(function() error('reader fails') end)", "load(Pieces('return ', {}))",
    };
    for (const std::string& expr : text) EXPECT_EQ(s.Eval(expr), plain.Eval(expr)) << expr;
    EXPECT_EQ(log.Count("is precompiled; only source text is loaded"), refused.size());
}

}  // namespace
