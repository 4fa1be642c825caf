/*
 * Overwrites, tests and adjusts one key counter. A sync replaces all three values and restarts the
 * countdown; the other methods touch only the fields, and CheckKeyFull relies on IsKeyFull for its
 * test.
 */
#include "client/store/player/KeyData.h"

#include "engine/core/HotPatch.h"

namespace {
// Adding as unsigned makes the sum wrap where signed overflow would be undefined: 2147483647 + 1
// becomes -2147483648.
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

void KeyData::SyncFromServer(int32_t keys, int32_t maxKeys, int32_t remainTime) {
    ZY_HOTFIX("KeyData.SyncFromServer", keys, maxKeys, remainTime);
    m_Keys = keys;
    m_MaxKeys = maxKeys;
    m_KeyRemainTime = remainTime;
    CountdownManager::Sync(m_CDType, remainTime, nullptr);
}

void KeyData::SetKeyRemainTime(int32_t seconds) {
    ZY_HOTFIX("KeyData.SetKeyRemainTime", seconds);
    m_KeyRemainTime = seconds;
}

bool KeyData::IsKeyFull() const {
    ZY_HOTFIX_R("KeyData.IsKeyFull");
    return m_Keys >= m_MaxKeys;
}

bool KeyData::CheckKeyFull(bool clamp) {
    ZY_HOTFIX_R("KeyData.CheckKeyFull", clamp);
    if (!IsKeyFull()) return false;
    m_KeyRemainTime = 0;
    // With 7 keys of 5, clamp leaves 5; without it the 7 stay.
    if (clamp) m_Keys = m_MaxKeys;
    return true;
}

bool KeyData::AddKeys(int32_t amount) {
    ZY_HOTFIX_R("KeyData.AddKeys", amount);
    if (amount == 0) return false;
    m_Keys = WrapAdd(m_Keys, amount);
    return true;
}

int32_t KeyData::GetRemainKey() const {
    ZY_HOTFIX_R("KeyData.GetRemainKey");
    return static_cast<int32_t>(static_cast<uint32_t>(m_MaxKeys) - static_cast<uint32_t>(m_Keys));
}
