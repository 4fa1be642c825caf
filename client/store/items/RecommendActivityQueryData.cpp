/*
 * Writes a recommended activity to the cache and reads it back. Both directions go through one
 * field list, so they cannot differ in order or leave out different fields. Adding, removing or
 * moving a field there changes the layout of the file.
 */
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/core/CacheRecord.h"

// Every field in its declared order: the cache file holds the record whole.
namespace {

// D is deduced as const when writing and as non-const when reading, so the same list serves both.
template <class D, class V>
void RecommendActivityQueryDataFields(D& d, V&& v) {
    v(d.m_ID);
    v(d.m_ServerID);
    v(d.m_Sort);
    v(d.m_Type);
    v(d.m_TypeValue);
    v(d.m_SpecialFlag);
    v(d.m_Icon);
    v(d.m_IconM);
    v(d.m_IconMenu);
    v(d.m_BackgroundImg);
    v(d.m_Title);
    v(d.m_Content);
    v(d.m_Time);
    v(d.m_BeginTime);
    v(d.m_EndTime);
    v(d.m_levelLowerBound);
    v(d.m_levelUpperBound);
    v(d.m_FunctionCloseTime);
    v(d.m_FinishHide);
    v(d.m_PreivewCard);
    v(d.m_MainMenuShelves);
}

}  // namespace

void CacheWrite(CacheWriter& w, const RecommendActivityQueryData& d) {
    RecommendActivityQueryDataFields(d, [&w](const auto& f) { CacheWrite(w, f); });
}
void CacheRead(CacheReader& r, RecommendActivityQueryData& d) {
    RecommendActivityQueryDataFields(d, [&r](auto& f) { CacheRead(r, f); });
}
