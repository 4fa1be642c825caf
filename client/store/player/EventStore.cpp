/*
 * Connects the achievement and activity update handlers to the flow dispatcher, filling each
 * handler's slots for the operation values of its own enum, so one function serves all those
 * operations.
 */
#include "client/common/EnumValues.h"
#include "client/store/player/EventStore.h"

#include "client/net/FlowHandlers.h"
#include "client/store/player/UpdateAchievementData.h"
#include "client/store/player/UpdateActivityData.h"

namespace EventStore {

void RegisterServices() {
    PlayerFlowHandlers::UpdateAchievementData_OnUpdateAchievementData.Fill(
        &UpdateAchievementData::OnUpdateAchievementData, EnumValues<EUpdateAchievementOP>());
    PlayerFlowHandlers::UpdateActivityData_OnUpdateActivityData.Fill(
        &UpdateActivityData::OnUpdateActivityData, EnumValues<EUpdateActivityOP>());
}

}  // namespace EventStore
