/*
 * Both methods pass through the hot-patch macro, then forward to the id list.
 */
#include "client/store/social/ARDB.h"

#include "engine/core/HotPatch.h"

void ARDB::AddAR(int32_t id) {
    ZY_HOTFIX("ARDB.AddAR", id);
    m_ARList.Add(id);
}

bool ARDB::ContainsAR(int32_t id) const {
    ZY_HOTFIX_R("ARDB.ContainsAR", id);
    return m_ARList.Contains(id);
}
