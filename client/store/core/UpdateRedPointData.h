#pragma once
// Flow 47, the server-pushed dots (script table "RedPointInfo": records of
// "Type" and "DataSet"[i]."Data"). Operation 1 adds the ids, 2 removes them; the
// refresh codes of each type handled wait in one set for the process's life and
// go out once each, in first-added order, while the screen manager exists.
#include <cstdint>
#include <vector>

#include "client/store/core/RedPointDB.h"

struct lua_State;

namespace ZyNetwork {

enum class EUpdateRedPointOP : int32_t {
    eURPOP_None = 0,
    eURPOP_UpdateRedPoint = 1,
    eURPOP_RemoveRedPoint = 2,
};

class UpdateRedPointData {
public:
    static void OnUpdateRedPointData(lua_State* L);
    static void UpdateRedPoint(lua_State* L);
    static void RemoveRedPoint(lua_State* L);
    static void GetData(lua_State* L, ZyDB::RedPointDB::IdSet& set);
    static void AddRefresh(ERedPointType type);
    // The codes waiting for a screen manager, in first-added order.
    static const std::vector<int32_t>& RefreshSet() { return m_RefreshSet; }

private:
    static void ReadRecord(lua_State* L, bool add);
    // An insertion-ordered set: a handful of codes at most.
    static inline std::vector<int32_t> m_RefreshSet;
};

}  // namespace ZyNetwork
