/*
 * Turns Lua values into tagged big-endian bytes and back. Encode and EncodeFrame both go through
 * EncodeWithin into the recursive EncodeAt, which appends to a string and keeps it near a size
 * limit. Decoding takes two passes over the same bytes: Validate walks them with Skip and checks
 * every bound, then Push builds the values with PushAt, which checks none. Validate therefore has
 * to accept a body before Push sees it.
 */
#include "native/netcore/WireCodec.h"

#include <lua.hpp>

#include <cmath>
#include <cstring>

namespace zynative::wire {

namespace {

// The first byte of every value. EncodeAt, Skip and PushAt must agree on what follows: nothing for
// nil and booleans, 8 bytes for kInt and kNum, a 4-byte length and the bytes for kStr, a 4-byte
// count and the key/value pairs for kTable.
enum Tag : unsigned char { kNil = 0, kFalse = 1, kTrue = 2, kInt = 3, kNum = 4, kStr = 5, kTable = 6 };

void PutU64(std::string& out, uint64_t v) {
    for (int s = 56; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xff));
}
uint64_t GetU64(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return v;
}

// 3.0 goes out as kInt and 0.5 as kNum with its raw bits. Negative zero also takes kNum, since an
// integer would lose its sign, and the upper bound is strict because 2^63 does not fit an int64_t.
void PutNumber(std::string& out, lua_Number n) {
    // Whole numbers travel as integers, so the peer keeps them exact and compact.
    if (std::isfinite(n) && n == std::floor(n) && n >= -9223372036854775808.0 && n < 9223372036854775808.0 &&
        !(n == 0 && std::signbit(n))) {
        out.push_back(static_cast<char>(kInt));
        PutU64(out, static_cast<uint64_t>(static_cast<int64_t>(n)));
        return;
    }
    uint64_t bits;
    std::memcpy(&bits, &n, sizeof bits);
    out.push_back(static_cast<char>(kNum));
    PutU64(out, bits);
}

// `limit`: the size `out` may reach. Checked as the value grows, so a table that
// shares its subtables (small in memory, huge on the wire) stops at the limit.
bool EncodeAt(lua_State* L, int index, std::string& out, std::string& error, int depth, size_t limit) {
    // Tested on entry only, so a last small value can end a few bytes past the limit. It also
    // keeps `limit - out.size()` below from wrapping.
    if (out.size() > limit) {
        error = "message too large";
        return false;
    }
    switch (lua_type(L, index)) {
        case LUA_TNIL: out.push_back(static_cast<char>(kNil)); return true;
        case LUA_TBOOLEAN: out.push_back(static_cast<char>(lua_toboolean(L, index) ? kTrue : kFalse)); return true;
        case LUA_TNUMBER: PutNumber(out, lua_tonumber(L, index)); return true;
        case LUA_TSTRING: {
            size_t len = 0;
            const char* s = lua_tolstring(L, index, &len);
            if (len > kMaxFrame) {
                error = "string too long";
                return false;
            }
            // The 5 extra bytes are the tag and the length field.
            if (len + 5 > limit - out.size()) {
                error = "message too large";
                return false;
            }
            out.push_back(static_cast<char>(kStr));
            PutU32(out, static_cast<uint32_t>(len));
            out.append(s, len);
            return true;
        }
        case LUA_TTABLE: {
            // The outermost value has depth 0. A table that contains itself would recurse without
            // end, so it stops here too, and Skip applies the same bound when reading.
            if (depth >= kMaxDepth) {
                error = "tables nested too deep (or a cycle)";
                return false;
            }
            if (!lua_checkstack(L, 3)) {
                error = "stack overflow";
                return false;
            }
            // The pushes below would shift a relative index: -1 with 5 values on the stack becomes
            // 5. Pseudo-indices stay as they are.
            if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
            out.push_back(static_cast<char>(kTable));
            // The count is known only after the walk, so four bytes are reserved and filled in
            // afterwards. An offset is kept because `out` may reallocate as it grows.
            const size_t countAt = out.size();
            PutU32(out, 0);
            uint32_t count = 0;
            lua_pushnil(L);
            while (lua_next(L, index) != 0) {
                // Keys are read without conversion: lua_next needs them unchanged.
                if (!EncodeAt(L, -2, out, error, depth + 1, limit) || !EncodeAt(L, -1, out, error, depth + 1, limit)) {
                    // Drops key and value, so each level that fails leaves the stack as it found
                    // it.
                    lua_pop(L, 2);
                    return false;
                }
                // The key stays on the stack, since lua_next continues from it.
                lua_pop(L, 1);
                ++count;
            }
            for (int i = 0; i < 4; ++i) out[countAt + i] = static_cast<char>((count >> (24 - 8 * i)) & 0xff);
            return true;
        }
        default:
            error = std::string("cannot send a ") + lua_typename(L, lua_type(L, index));
            return false;
    }
}

// Walks one value; false on anything malformed or truncated.
bool Skip(const unsigned char* p, size_t size, size_t& pos, int depth, bool isKey) {
    // `pos` never passes `size`, so the checks below can compare against `size - pos` without
    // wrapping, even for a length near 2^32.
    if (pos >= size) return false;
    const unsigned char tag = p[pos++];
    switch (tag) {
        case kNil: return !isKey;
        case kFalse:
        case kTrue: return true;
        case kInt:
            if (size - pos < 8) return false;
            pos += 8;
            return true;
        case kNum: {
            if (size - pos < 8) return false;
            const uint64_t bits = GetU64(p + pos);
            double d;
            std::memcpy(&d, &bits, sizeof d);
            pos += 8;
            // Lua raises an error when a table is set with a NaN key, so such a body is refused
            // here, like one with a nil key.
            return !(isKey && std::isnan(d));
        }
        case kStr: {
            if (size - pos < 4) return false;
            const uint32_t len = GetU32(p + pos);
            pos += 4;
            if (size - pos < len) return false;
            pos += len;
            return true;
        }
        case kTable: {
            if (depth >= kMaxDepth || size - pos < 4) return false;
            const uint32_t count = GetU32(p + pos);
            pos += 4;
            // A false count cannot run long: every value takes at least one byte, so the walk
            // fails as soon as the body is used up.
            for (uint32_t i = 0; i < count; ++i) {
                if (!Skip(p, size, pos, depth + 1, true) || !Skip(p, size, pos, depth + 1, false)) return false;
            }
            return true;
        }
        default: return false;
    }
}

// Leaves exactly one value on the stack and moves `pos` past it.
void PushAt(lua_State* L, const unsigned char* p, size_t& pos) {
    const unsigned char tag = p[pos++];
    switch (tag) {
        case kNil: lua_pushnil(L); break;
        case kFalse: lua_pushboolean(L, 0); break;
        case kTrue: lua_pushboolean(L, 1); break;
        case kInt:
            lua_pushnumber(L, static_cast<lua_Number>(static_cast<int64_t>(GetU64(p + pos))));
            pos += 8;
            break;
        case kNum: {
            const uint64_t bits = GetU64(p + pos);
            double d;
            std::memcpy(&d, &bits, sizeof d);
            lua_pushnumber(L, d);
            pos += 8;
            break;
        }
        case kStr: {
            const uint32_t len = GetU32(p + pos);
            pos += 4;
            lua_pushlstring(L, reinterpret_cast<const char*>(p + pos), len);
            pos += len;
            break;
        }
        default: {  // kTable
            const uint32_t count = GetU32(p + pos);
            pos += 4;
            // The count comes from the message, so it reserves at most 64 entries up front; larger
            // tables grow as they fill.
            lua_createtable(L, 0, static_cast<int>(count < 64 ? count : 64));
            // For a repeated key the later value wins, and a nil value leaves the key absent.
            for (uint32_t i = 0; i < count; ++i) {
                PushAt(L, p, pos);
                PushAt(L, p, pos);
                lua_rawset(L, -3);  // keys were validated: never nil or NaN
            }
            break;
        }
    }
}

}  // namespace

void PutU32(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>((v >> 16) & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
    out.push_back(static_cast<char>(v & 0xff));
}
void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v & 0xff));
}
uint32_t GetU32(const unsigned char* p) {
    // Each byte is widened to uint32_t first, because shifting a promoted int of 0x80 or more by
    // 24 would overflow it.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint16_t GetU16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

namespace {
// `limit` is a total size for `out`, including what it held before the call.
bool EncodeWithin(lua_State* L, int index, std::string& out, std::string& error, size_t limit) {
    if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
    return EncodeAt(L, index, out, error, 0, limit);
}
}  // namespace

// After a false return `out` may still hold part of the value; EncodeFrame trims its own.
bool Encode(lua_State* L, int index, std::string& out, std::string& error) {
    // A value never travels in more than a frame.
    return EncodeWithin(L, index, out, error, out.size() + kMaxFrame);
}

// Appends the frame behind whatever `out` already holds. A nil value gives 4 length bytes, 2
// command bytes and 1 tag, with a length field of 3.
bool EncodeFrame(lua_State* L, uint16_t cmd, int index, std::string& out, std::string& error) {
    const size_t start = out.size();
    PutU32(out, 0);
    PutU16(out, cmd);
    // What follows the length field is at most kMaxFrame bytes.
    if (!EncodeWithin(L, index, out, error, start + 4 + kMaxFrame)) {
        out.resize(start);
        return false;
    }
    const size_t length = out.size() - start - 4;
    // Catches the few bytes EncodeAt may run over, so a finished frame never exceeds what
    // ParseFrames accepts.
    if (length > kMaxFrame) {
        out.resize(start);
        error = "message too large";
        return false;
    }
    for (int i = 0; i < 4; ++i) out[start + i] = static_cast<char>((length >> (24 - 8 * i)) & 0xff);
    return true;
}

bool Validate(std::string_view body) {
    size_t pos = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(body.data());
    // Exactly one value must fill the body: a single kNil byte passes, while two of them or an
    // empty body fail.
    return Skip(p, body.size(), pos, 0, false) && pos == body.size();
}

// On false nothing has been pushed.
bool Push(lua_State* L, std::string_view body) {
    // Each nesting level holds a table and a key on the stack.
    if (!lua_checkstack(L, 2 * kMaxDepth + 4)) return false;
    size_t pos = 0;
    PushAt(L, reinterpret_cast<const unsigned char*>(body.data()), pos);
    return true;
}

}  // namespace zynative::wire
