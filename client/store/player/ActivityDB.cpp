#include "client/store/player/ActivityDB.h"

#include <algorithm>

#include "client/store/core/DB.h"
#include "client/store/items/WelfareDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"

void ActivityDB::AddCurrentActivity(int32_t id, bool showOpen) {
    ZY_HOTFIX("ActivityDB.AddCurrentActivity", id, showOpen);
    if (!DB::IsValid()) return;
    std::shared_ptr<RecommendActivityQueryData> data = DB::Welfare()->GetRecommendActivityData(id);
    if (!data) return;
    for (const auto& open : m_CurrentActivities)
        if (open->m_ID == id) return;
    m_CurrentActivities.push_back(data);
    // Stable: events of one sort value keep the order they opened in.
    std::stable_sort(m_CurrentActivities.begin(), m_CurrentActivities.end(),
                     [](const auto& a, const auto& b) { return a->m_Sort < b->m_Sort; });
    if (showOpen && data->m_Type == ERecommendActivityType::eRAT_Live)
        UIManager::OnRefresh(ERefresh::eER_PhoneLive, nullptr);
}

void ActivityDB::RemoveCurrentActivity(int32_t id) {
    ZY_HOTFIX("ActivityDB.RemoveCurrentActivity", id);
    auto it = std::find_if(m_CurrentActivities.begin(), m_CurrentActivities.end(),
                           [id](const auto& e) { return e->m_ID == id; });
    if (it != m_CurrentActivities.end()) m_CurrentActivities.erase(it);
}
