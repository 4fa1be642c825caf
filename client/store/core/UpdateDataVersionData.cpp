/*
 * Reads a data-version message from the Lua stack into a list of kind and version pairs, then
 * passes the whole list to the system store in one call. GetTimeVersion only collects, so no
 * version changes until every record has been read.
 */
#include "client/store/core/UpdateDataVersionData.h"

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

void UpdateDataVersionData::OnUpdateDataVersionData(lua_State* L) {
    ZY_HOTFIX_S("UpdateDataVersionData.OnUpdateDataVersionData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "DataVersionInfo");
    switch (static_cast<ZyNetwork::EUpdateDataVersionOP>(op)) {
        case ZyNetwork::EUpdateDataVersionOP::eUDVOP_UpdateTimeVersion: {
            // Read whole, then each kind's cache saved once: a save per record wrote the files per record.
            Versions versions;
            LuaHelper::GetListFields(L, &UpdateDataVersionData::GetTimeVersion, versions);
            // Without valid stores the versions just read are dropped.
            if (DB::IsValid()) DB::System()->UpdateDataVersions(versions);
            break;
        }
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", op));
            break;
    }
}

void UpdateDataVersionData::GetTimeVersion(lua_State* L, Versions& versions) {
    ZY_HOTFIX_S("UpdateDataVersionData.GetTimeVersion", L, &versions);
    const int32_t type = LuaHelper::GetValue<int32_t>(L, "Type");
    const int32_t timeVersion = LuaHelper::GetValue<int32_t>(L, "TimeVersion");
    // Repeated kinds are kept as separate pairs. Versions 10 and then 12 for one kind both reach
    // UpdateDataVersions, where the later one, 12, wins.
    versions.emplace_back(static_cast<ZyType::EDataSyncType>(type), timeVersion);
}
