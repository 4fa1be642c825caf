#pragma once
// One-state scripts for the stock actions: machine parameters, then a default
// state "S" holding the given actions; the event "Again" re-enters it from the
// any-state, and "Leave" moves to an empty state "T".
#include <string>

#include "tests/support/ScriptTestSupport.h"

namespace stocktest {

inline std::string OneState(const std::string& actions, const std::string& parameters = "") {
    return R"JSON({"parameters": [)JSON" + parameters + R"JSON(], "states": [
        {"class": "AnyState", "id": "any", "transitions": [
            {"toState": "S", "conditions": [{"class": "UEvent.OnCustomEvent", "_event": "Again"}]},
            {"toState": "T", "conditions": [{"class": "UEvent.OnCustomEvent", "_event": "Leave"}]}]},
        {"name": "S", "id": "S", "isDefaultState": true, "actions": [)JSON" +
           actions + R"JSON(]},
        {"name": "T", "id": "T"}]})JSON";
}

// A machine parameter entry.
inline std::string MP(const std::string& kind, const std::string& name, const std::string& value = "") {
    std::string s = R"({"kind": ")" + kind + R"(", "parameterName": ")" + name + "\"";
    if (!value.empty()) s += R"(, "value": )" + value;
    return s + "}";
}

}  // namespace stocktest
