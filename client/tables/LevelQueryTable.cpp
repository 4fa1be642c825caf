/*
 * Turns experience totals into levels by searching threshold columns, and reads single values by
 * level number. FindBand does the search for the player, show and attribute ladders, each passing
 * the column it reads; card levels have their own loop because their column depends on the rarity.
 * The searches look rows up by level id from 1 upward, so they rely on ids that run on without
 * gaps and thresholds that rise.
 */
#include "client/tables/LevelQueryTable.h"

QueryFields ZyLevelQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_Level),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_CompanyExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_AttrExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_AttrValue),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_HP),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_ExpertSize),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_ExpertGold),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_ExpertValue),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_NExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_NHExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_RExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_SRExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_SSRExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_StarUpCost),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_ShowLvExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_ShowCDTime),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_SignAgainCost),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_TrainingLimit),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_EntertainmentDailyReward),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_ChapterKizuLimit),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_FurniturePoint),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_FurnitureRewardBuff),
    };
    return fields;
}

int32_t LevelQueryTable::GetDataExpByIDRare(int32_t level, EZyRareType rare) const {
    const ZyLevelQueryRow* row = GetDataByID(level);
    if (!row) return 0;
    switch (rare) {
        case EZyRareType::eRT_N: return row->m_NExp;
        case EZyRareType::eRT_NH: return row->m_NHExp;
        case EZyRareType::eRT_R: return row->m_RExp;
        case EZyRareType::eRT_SR: return row->m_SRExp;
        case EZyRareType::eRT_SSR: return row->m_SSRExp;
        default: return 0;
    }
}

int32_t LevelQueryTable::GetCardLv(EZyRareType rare, int32_t exp) const {
    const int32_t n = GetDataCount();
    // Fewer than three rows leave no pair of thresholds to compare.
    if (n - 1 < 2) return 1;
    int32_t low = GetDataExpByIDRare(1, rare);
    // With 5 rows and thresholds 0, 100, 300 and 600 for levels 1 to 4, 150 experience fails band
    // 1 and fits band 2 (100 to 299), so the level is 2. At 700 no band fits and the result is 3.
    for (int32_t lv = 1; lv <= n - 2; ++lv) {
        const int32_t high = GetDataExpByIDRare(lv + 1, rare);
        if (low <= exp && exp < high) return lv;
        // The upper threshold of this band is the lower one of the next, so each step needs one
        // new lookup.
        low = high;
    }
    return n - 2;
}

int32_t LevelQueryTable::FindBand(Threshold threshold, int32_t exp) const {
    const int32_t n = GetDataCount();
    if (n < 2) return 0;
    const ZyLevelQueryRow* low = GetDataByID(1);
    for (int32_t lv = 1; lv <= n - 2; ++lv) {
        const ZyLevelQueryRow* high = GetDataByID(lv + 1);
        // A missing row rules out both bands that touch it, and the search goes on.
        if (low && high && threshold(*low) <= exp && exp < threshold(*high)) return lv;
        low = high;
    }
    // Past the last band is the top level, not the bottom one: a player at the
    // top of the ladder keeps his level.
    if (low && exp >= threshold(*low)) return n - 1;
    return 0;
}

int32_t LevelQueryTable::GetCompanyLv(int32_t exp) const {
    const int32_t lv = FindBand([](const ZyLevelQueryRow& r) { return r.m_CompanyExp; }, exp);
    // Result 0 means no band, which is reported as level 1.
    return lv > 0 ? lv : 1;
}

int32_t LevelQueryTable::GetShowLv(int32_t exp) const {
    const int32_t lv = FindBand([](const ZyLevelQueryRow& r) { return r.m_ShowLvExp; }, exp);
    return lv > 0 ? lv : 1;
}

int32_t LevelQueryTable::GetAttrLv(int32_t exp) const {
    const int32_t lv = FindBand([](const ZyLevelQueryRow& r) { return r.m_AttrExp; }, exp);
    // With the thresholds 0, 100, 300 and 600 and 5 rows, 150 experience is in band 2 and gives 3,
    // while 600 makes FindBand return 4 and gives 5.
    return lv > 0 ? lv + 1 : 1;
}

int32_t LevelQueryTable::GetStarUpCose(int32_t star) const {
    const ZyLevelQueryRow* row = GetDataByID(star);
    return row ? row->m_StarUpCost : 0;
}

int32_t LevelQueryTable::GetMaxLv() const {
    int32_t maxLv = 0;
    for (auto it = m_TableData.rbegin(); it != m_TableData.rend(); ++it) {
        // Last levels 3, 5, 4 are read as 4, then 5, and the 3 ends the walk with 5. An empty
        // table gives 0.
        if (it->m_Level < maxLv) break;
        maxLv = it->m_Level;
    }
    return maxLv;
}
