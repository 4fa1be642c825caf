#include "client/store/player/EventStore.h"

#include "client/net/FlowHandlers.h"
#include "client/store/player/UpdateAchievementData.h"
#include "client/store/player/UpdateActivityData.h"

namespace EventStore {

void RegisterServices() {
    PlayerFlowHandlers::UpdateAchievementData_OnUpdateAchievementData.Fill(&UpdateAchievementData::OnUpdateAchievementData);
    PlayerFlowHandlers::UpdateActivityData_OnUpdateActivityData.Fill(&UpdateActivityData::OnUpdateActivityData);
}

}  // namespace EventStore
