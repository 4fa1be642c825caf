#pragma once
// One client-wide state that holds back pop-up notices while the player enters
// a stage from the map. A component on the boot object, registered at its
// creation; the state starts at eGS_none and a return to login leaves it alone.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

enum class EGameState : int32_t {
    eGS_none = 0,
    eGS_WindowMap_StageEntering = 1,  // a request to enter a stage from the map window is under way
};

class IGameState {
public:
    virtual ~IGameState() = default;
    virtual void SetState(EGameState state) = 0;
    virtual EGameState GetState() const = 0;
};

class GlobalGameState : public engine::Behaviour, public IGameState {
public:
    // The registered component, or nothing before the boot has made one.
    static GlobalGameState* Instance() { return m_Instance.get(); }

    void SetState(EGameState state) override;
    EGameState GetState() const override;

protected:
    void Awake() override;

private:
    static inline engine::Ref<GlobalGameState> m_Instance;
    EGameState m_State = EGameState::eGS_none;
};
