// The network core's wire codec: a body either fails validation or decodes to a
// value whose encoding decodes again to one of the same encoded size.
#include <lua.hpp>

#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "native/netcore/WireCodec.h"

namespace wire = zynative::wire;

ZY_FUZZ_TARGET(wire_codec) {
    static lua_State* L = luaL_newstate();
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    if (!wire::Validate(body)) return 0;
    ZY_FUZZ_CHECK(wire::Push(L, body));
    ZY_FUZZ_CHECK(lua_gettop(L) == 1);
    std::string once, error;
    const bool encoded = wire::Encode(L, -1, once, error);
    lua_settop(L, 0);
    // A body within the frame limit whose value cannot be written back is a fault.
    ZY_FUZZ_CHECK(encoded || !error.empty());
    ZY_FUZZ_CHECK(encoded || size > wire::kMaxFrame);
    if (!encoded) return 0;
    ZY_FUZZ_CHECK(wire::Validate(once));
    ZY_FUZZ_CHECK(wire::Push(L, once));
    std::string twice;
    ZY_FUZZ_CHECK(wire::Encode(L, -1, twice, error));
    lua_settop(L, 0);
    ZY_FUZZ_CHECK(twice.size() == once.size());
    lua_gc(L, LUA_GCSTEP, 0);
    return 0;
}
