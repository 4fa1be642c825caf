#include "client/store/social/ARDB.h"

#include <algorithm>

#include "engine/core/HotPatch.h"

void ARDB::AddAR(int32_t id) {
    ZY_HOTFIX("ARDB.AddAR", id);
    if (!ContainsAR(id)) m_ARList.push_back(id);
}

bool ARDB::ContainsAR(int32_t id) const {
    ZY_HOTFIX_R("ARDB.ContainsAR", id);
    return std::find(m_ARList.begin(), m_ARList.end(), id) != m_ARList.end();
}
