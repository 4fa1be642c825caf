/*
 * Holds one lock state per feature and changes it as server records arrive. The constructor seeds
 * the list from the unlock table, and Update then overwrites an entry or appends a new one. When a
 * feature opens during play, Update calls HintUnlock before it stores the new state. The queries
 * all read through the const Find.
 */
#include "client/store/core/SystemLockData.h"

#include <utility>

#include "client/store/core/StoreScreens.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "client/tables/VarDefine.h"
#include "engine/core/HotPatch.h"

SystemLockData::SystemLockData() {
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    if (!table) return;
    m_lockStateList.reserve(static_cast<size_t>(table->GetDataCount()));
    for (const SystemUnlockQueryRow& row : table->GetData())
        m_lockStateList.emplace_back(row.ID(), VarDefine::SYSLOCKSTATE, VarDefine::SYSNOVICETEACHINGSTATE);
}

const SystemLockState* SystemLockData::Find(int32_t lockID) const {
    return m_Index.Find(m_lockStateList, lockID, [](const SystemLockState& s) { return s.m_systemID; });
}

SystemLockState* SystemLockData::Find(int32_t lockID) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting the const away is sound because this overload runs only on a non-const object.
    return const_cast<SystemLockState*>(std::as_const(*this).Find(lockID));
}

bool SystemLockData::IsLock(int32_t lockID) const {
    ZY_HOTFIX_R("SystemLockData.IsLock", lockID);
    const SystemLockState* s = Find(lockID);
    return s && s->m_isLock;
}

bool SystemLockData::IsExecute(int32_t lockID) const {
    ZY_HOTFIX_R("SystemLockData.IsExecute", lockID);
    const SystemLockState* s = Find(lockID);
    return s && s->m_isExecute;
}

bool SystemLockData::CanExecute(int32_t lockID) const {
    ZY_HOTFIX_R("SystemLockData.CanExecute", lockID);
    if (IsExecute(lockID)) return false;
    return !IsLock(lockID);
}

void SystemLockData::Update(bool isInit, int32_t lockID, bool isLock, bool hasExeNoviceTeach) {
    ZY_HOTFIX("SystemLockData.Update", isInit, lockID, isLock, hasExeNoviceTeach);
    SystemLockState* state = Find(lockID);
    if (!state) {
        m_lockStateList.emplace_back(lockID, isLock, hasExeNoviceTeach);
        return;
    }
    // Compares against the old state, so it must run before the assignments below. A locked entry
    // that receives isLock false and hasExeNoviceTeach false shows the hint once; the same record
    // again finds m_isLock already false and shows nothing.
    if (!isInit && state->m_isLock && !isLock && !hasExeNoviceTeach) {
        HintUnlock(lockID);
        // The toast's handlers may have changed the list.
        state = Find(lockID);
        if (!state) return;
    }
    state->m_isExecute = hasExeNoviceTeach;
    state->m_isLock = isLock;
}

void SystemLockData::HintUnlock(int32_t lockID) {
    ZY_HOTFIX("SystemLockData.HintUnlock", lockID);
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    if (!table) return;
    const SystemUnlockQueryRow* row = table->GetDataByID(lockID);
    if (!row) return;
    // Zero means the row has no message, and the notice below is decided separately. A message id
    // without a text row skips only the toast.
    if (row->m_UnlockMsg != 0) {
        const TextQueryTable* texts = QueryDB::Text();
        const TextQueryRow* text = texts ? texts->GetDataByID(row->m_UnlockMsg) : nullptr;
        if (text) StoreScreens::ShowUnlockToast(text->m_txt);
    }
    if (row->m_UnlockMsgHintID != 0) StoreScreens::AddUnlockNotice(row->m_UnlockMsgHintID);
}
