#pragma once
// The player's feature locks: one state per row of the unlock table, in table
// order, then ids the server sent that the table lacks, in arrival order. Lock
// ids are unique and every lookup takes the first entry with the id; an id
// without an entry reads as open and never executed. Owned by the player store
// (CharDB::SystemLockData), written by the lock flow.
#include <cstdint>
#include <vector>

#include "client/store/core/ListIndex.h"

class SystemLockState {
public:
    SystemLockState() = default;
    SystemLockState(int32_t systemID, bool isLock, bool isExecute)
        : m_systemID(systemID), m_isLock(isLock), m_isExecute(isExecute) {}

    int32_t m_systemID = 0;  // the unlock-table row id
    bool m_isLock = false;
    bool m_isExecute = false;  // its tutorial has run
};

class SystemLockData {
public:
    // Every row of the unlock table locked and not executed; empty without the table.
    SystemLockData();

    // The live list: the tutorial, the home screen and the stage screens change
    // entries' states in place; an entry's id stays, the list grows at its end.
    std::vector<SystemLockState>& LockList() { return m_lockStateList; }
    const std::vector<SystemLockState>& LockList() const { return m_lockStateList; }

    bool IsLock(int32_t lockID) const;
    bool IsExecute(int32_t lockID) const;
    // Open and its tutorial not run yet (true for an unknown id).
    bool CanExecute(int32_t lockID) const;
    // One server record. Outside the initial state, a change from locked to
    // open of a feature whose tutorial has not run shows the unlock first; an
    // id without an entry is appended and shows nothing.
    void Update(bool isInit, int32_t lockID, bool isLock, bool hasExeNoviceTeach);
    // The unlock toast (the row's message) and the unlock notice (its hint id).
    void HintUnlock(int32_t lockID);

    // The first entry with the id, or nothing.
    const SystemLockState* Find(int32_t lockID) const;
    SystemLockState* Find(int32_t lockID);

    std::vector<SystemLockState> m_lockStateList;

private:
    ListIndex<int32_t> m_Index;  // a long list of records looks each id up once
};
