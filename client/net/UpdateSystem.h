#pragma once
// The session flows of the server clock and of server error codes.
//
//   flow 12  server time, start time, second of the day, day of the week (stack 2..5)
//   flow 29  error code (stack 2) and its parameter (stack 3); a few codes show a text
#include <cstdint>
#include <string>

#include "client/net/EErrorCode.h"

struct lua_State;

class UpdateSystem {
public:
    // The game day starts at 05:00:00.
    static constexpr int32_t RESET_HOUR = 5;

    static void OnResetTime(lua_State* L);
    static void OnErrorCode(lua_State* L);

    // The text a code shows (empty for the codes that show nothing) and whether it
    // is the "Error" hint dialog rather than a toast.
    static std::string ErrorCodeText(ZyType::EErrorCode code, int32_t parameter, bool& isDialog);
};
