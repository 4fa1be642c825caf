#pragma once
// The definition of one recommended activity (a timed event or offer), as the
// server sends it with flow 66 and the local cache keeps it.
#include <cstdint>
#include <string>
#include <vector>

#include "client/tables/TableEnums.h"

class CacheWriter;
class CacheReader;

class RecommendActivityQueryData {
public:
    int32_t ID() const { return m_ID; }

    int32_t m_ID = 0;
    std::vector<int32_t> m_ServerID;  // the server's order values; kept, not read
    int32_t m_Sort = 0;               // display order, ascending
    ERecommendActivityType m_Type = ERecommendActivityType::eRAT_None;
    int32_t m_TypeValue = 0;
    std::vector<ESpecialFlag> m_SpecialFlag;
    std::string m_Icon;
    std::string m_IconM;     // home banner; empty: no banner
    std::string m_IconMenu;  // home slot; empty: never a slot
    std::string m_BackgroundImg;
    std::string m_Title;
    std::string m_Content;
    std::string m_Time;
    int32_t m_BeginTime = 0;  // server time; 0: no lower bound
    int32_t m_EndTime = 0;    // server time; 0: no end
    int32_t m_levelLowerBound = 0;
    int32_t m_levelUpperBound = 0;
    int32_t m_FunctionCloseTime = 0;  // when not 0 it ends the running period
    int32_t m_FinishHide = 0;
    int32_t m_PreivewCard = 0;
    int32_t m_MainMenuShelves = 0;
};
void CacheWrite(CacheWriter& w, const RecommendActivityQueryData& d);
void CacheRead(CacheReader& r, RecommendActivityQueryData& d);
