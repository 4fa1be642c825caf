/*
 * Stores one state value and publishes the component through a static reference; the latest to
 * awake replaces it.
 */
#include "client/boot/GlobalGameState.h"

#include "engine/core/HotPatch.h"

void GlobalGameState::Awake() { m_Instance = this; }

void GlobalGameState::SetState(EGameState state) {
    ZY_HOTFIX("GlobalGameState.SetState", state);
    m_State = state;
}

EGameState GlobalGameState::GetState() const {
    ZY_HOTFIX_R("GlobalGameState.GetState");
    return m_State;
}
