#pragma once
// The wire format between the scripts and the sample servers.
//
// A frame: u32 big-endian length of what follows, u16 big-endian command, body.
// The body is one encoded Lua value:
//   0 nil | 1 false | 2 true | 3 integer: i64 BE | 4 number: IEEE double BE
//   5 string: u32 BE length, bytes | 6 table: u32 BE pair count, then key, value, ...
// Table keys are never nil or NaN; nesting is at most kMaxDepth tables deep.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct lua_State;

namespace zynative::wire {

constexpr size_t kHeaderSize = 6;
constexpr uint32_t kMaxFrame = 1u << 20;  // length field limit: larger frames close the link
constexpr int kMaxDepth = 32;

// Appends the value at `index` to `out`. False (with `error` set) for functions,
// userdata, threads, a nesting deeper than kMaxDepth or a cycle, and as soon as the
// encoding passes kMaxFrame bytes ("message too large"). Raises no Lua error.
bool Encode(lua_State* L, int index, std::string& out, std::string& error);

// Appends a whole frame: header, command, encoded value at `index`.
bool EncodeFrame(lua_State* L, uint16_t cmd, int index, std::string& out, std::string& error);

// Checks that `body` holds exactly one well-formed value. Touches no Lua state.
bool Validate(std::string_view body);

// Pushes the value of a body that passed Validate. Returns false and pushes nothing
// when the stack cannot grow.
bool Push(lua_State* L, std::string_view body);

void PutU32(std::string& out, uint32_t v);
void PutU16(std::string& out, uint16_t v);
uint32_t GetU32(const unsigned char* p);
uint16_t GetU16(const unsigned char* p);

}  // namespace zynative::wire
