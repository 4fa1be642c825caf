/*
 * Hands one lock record, with its four values unchanged, to the SystemLockData that the store
 * owns.
 */
#include "client/store/core/CharDB.h"

#include "engine/core/HotPatch.h"

void CharDB::UpdateSystemLockData(bool isInit, int32_t lockID, bool isLock, bool hasExeNoviceTeach) {
    ZY_HOTFIX("CharDB.UpdateSystemLockData", isInit, lockID, isLock, hasExeNoviceTeach);
    m_SystemLockData.Update(isInit, lockID, isLock, hasExeNoviceTeach);
}
