/*
 * Checks the codec that carries Lua values over the network. Encode turns a value into a body,
 * EncodeFrame puts a length and a command in front of it, Validate judges a body without a Lua
 * state, and Push rebuilds the value on a stack. The tests go from a full round trip through
 * values and bodies that must be refused to the size limit, which has to hold while encoding is
 * still under way. Hand-written bodies begin with a tag byte, and counts and lengths follow as
 * four big-endian bytes.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>
#include <string>

#include "native/netcore/WireCodec.h"

namespace wire = zynative::wire;

namespace {

class WireCodecTest : public ::testing::Test {
protected:
    void SetUp() override {
        L = luaL_newstate();
        luaL_openlibs(L);
    }
    void TearDown() override { lua_close(L); }
    // Encodes the value of a Lua expression.
    bool Encode(const char* expr, std::string& out, std::string& error) {
        const std::string chunk = std::string("return ") + expr;
        EXPECT_EQ(luaL_dostring(L, chunk.c_str()), 0) << lua_tostring(L, -1);
        const bool ok = wire::Encode(L, -1, out, error);
        lua_settop(L, 0);
        return ok;
    }
    lua_State* L = nullptr;
};

TEST_F(WireCodecTest, ValuesSurviveTheRoundTrip) {
    // Holds values that a careless encoding loses: a string with a zero byte inside, negative
    // zero, infinity, and keys that are sparse, fractional or boolean. In the raw string it is Lua
    // that reads the \0, so the C string is not cut there.
    const char* expr = R"({ 1, 2.5, -7, "a\0b", true, false, name = "星光", nested = { deep = { 2^53, -0.0, 1/0 } },
                           [10] = "ten", [2.5] = "half", [true] = 1 })";
    std::string body, error;
    ASSERT_TRUE(Encode(expr, body, error)) << error;
    ASSERT_TRUE(wire::Validate(body));
    ASSERT_TRUE(wire::Push(L, body));
    lua_setglobal(L, "got");
    // Compares in both directions, so missing and extra keys are both found. Negative zero equals
    // zero in Lua, so its sign needs the division: 1 / -0.0 is minus infinity. This text is also
    // the format for snprintf, so a further percent sign in it would have to be doubled.
    const char* check = R"(
        local function same(a, b)
            if type(a) ~= type(b) then return false end
            if type(a) ~= "table" then return a == b or (a ~= a and b ~= b) end
            for k, v in pairs(a) do if not same(v, b[k]) then return false end end
            for k in pairs(b) do if a[k] == nil then return false end end
            return true
        end
        assert(same(got, )" "%s" R"())
        assert(1 / got.nested.deep[2] < 0, "negative zero kept")
    )";
    // Must hold the check and the expression together; a cut-off chunk would not compile.
    char buf[1024];
    std::snprintf(buf, sizeof buf, check, expr);
    EXPECT_EQ(luaL_dostring(L, buf), 0) << lua_tostring(L, -1);
}

TEST_F(WireCodecTest, WhatCannotTravelIsRefusedWithoutALuaError) {
    std::string out, error;
    EXPECT_FALSE(Encode("{ f = print }", out, error));
    // The message names the type that was refused.
    EXPECT_NE(error.find("function"), std::string::npos);
    EXPECT_FALSE(Encode("coroutine.create(function() end)", out, error));
    ASSERT_EQ(luaL_dostring(L, "local t = {} t.self = t return t"), 0);
    EXPECT_FALSE(wire::Encode(L, -1, out, error));  // a cycle ends at the depth limit
    // A refusal in the middle of nested tables must still leave just the original value on the
    // stack.
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(WireCodecTest, MalformedBodiesAreRejectedWhole) {
    std::string body, error;
    ASSERT_TRUE(Encode(R"({ list = { 1, 2, 3 }, s = "text" })", body, error));
    // Tries every shorter prefix, including the empty one.
    for (size_t cut = 0; cut < body.size(); ++cut) EXPECT_FALSE(wire::Validate(body.substr(0, cut))) << cut;
    EXPECT_FALSE(wire::Validate(body + '\0'));  // trailing bytes
    // A table with one pair whose key is nil. Lua raises on nil or NaN as a table key, so such
    // bodies must be stopped before a table is built. The explicit lengths are needed because of
    // the zero bytes.
    const std::string nilKey = std::string("\x06\x00\x00\x00\x01\x00\x02", 7);
    EXPECT_FALSE(wire::Validate(nilKey));
    std::string nanKey("\x06\x00\x00\x00\x01\x04", 6);
    // A quiet NaN as a big-endian double.
    nanKey += std::string("\x7f\xf8\x00\x00\x00\x00\x00\x00", 8);
    nanKey += '\x02';
    EXPECT_FALSE(wire::Validate(nanKey));
    EXPECT_FALSE(wire::Validate(std::string("\x09", 1)));  // unknown tag
    EXPECT_FALSE(wire::Validate(std::string("\x05\xff\xff\xff\xff", 5)));  // string longer than the body
    EXPECT_FALSE(wire::Validate(std::string("\x06\xff\xff\xff\xff", 5)));  // pair count beyond the body
    std::string deep;
    // The loop includes kMaxDepth, so it nests one table more than the limit. Each has a single
    // pair with an eight-byte key, and its value is the next table.
    for (int i = 0; i <= wire::kMaxDepth; ++i) deep += std::string("\x06\x00\x00\x00\x01\x03", 6) + std::string(8, '\0');
    deep += '\0';
    EXPECT_FALSE(wire::Validate(deep));
}

TEST_F(WireCodecTest, FramesCarryLengthAndCommand) {
    lua_pushstring(L, "hi");
    std::string frame, error;
    ASSERT_TRUE(wire::EncodeFrame(L, 0x1234, -1, frame, error));
    // Length, command, string tag, string length and the two characters: 13 bytes. The length
    // field leaves itself out and so says 9.
    ASSERT_EQ(frame.size(), 4u + 2u + 1u + 4u + 2u);
    const auto* p = reinterpret_cast<const unsigned char*>(frame.data());
    EXPECT_EQ(wire::GetU32(p), frame.size() - 4);
    EXPECT_EQ(wire::GetU16(p + 4), 0x1234);
    EXPECT_TRUE(wire::Validate(frame.substr(wire::kHeaderSize)));
}

TEST_F(WireCodecTest, AValueStopsAtTheFrameLimitWhileItIsEncoded) {
    // Each level holds the one below twice: 23 levels are 2^23 leaves on the wire
    // from 23 small tables in memory.
    ASSERT_EQ(luaL_dostring(L, R"(
        local t = { leaf = "x" }
        for i = 1, 23 do t = { a = t, b = t } end
        return t)"),
              0);
    std::string frame = "kept", error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(wire::EncodeFrame(L, 7, -1, frame, error));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(error, "message too large");
    EXPECT_EQ(frame, "kept");  // what was there before stays, nothing of the frame
    // Memory and time show that the encoder gives up at the limit, rather than writing all 8388608
    // leaves and measuring them afterwards.
    EXPECT_LT(frame.capacity(), 4u * wire::kMaxFrame);
    EXPECT_LT(took, std::chrono::milliseconds(500));
    EXPECT_EQ(lua_gettop(L), 1);
    std::string body;
    EXPECT_FALSE(wire::Encode(L, -1, body, error));
    EXPECT_EQ(error, "message too large");
    lua_settop(L, 0);
    // Up to the limit a frame goes, a byte more does not.
    for (const size_t extra : {size_t(0), size_t(1)}) {
        // The limit counts the command (2) and the string header (1 + 4) but not the length field,
        // so with extra 0 the frame is exactly full.
        const std::string text(wire::kMaxFrame - 2 - 5 + extra, 's');  // command, string header
        lua_pushlstring(L, text.data(), text.size());
        std::string f;
        EXPECT_EQ(wire::EncodeFrame(L, 1, -1, f, error), extra == 0) << extra;
        lua_settop(L, 0);
    }
    // A flat table reaches the limit by breadth instead of depth: 200000 pairs of 18 bytes each.
    ASSERT_EQ(luaL_dostring(L, "local t = {} for i = 1, 200000 do t[i] = i end return t"), 0);  // 3.6 MB encoded
    std::string f;
    EXPECT_FALSE(wire::EncodeFrame(L, 1, -1, f, error));
    EXPECT_EQ(error, "message too large");
}

}  // namespace
