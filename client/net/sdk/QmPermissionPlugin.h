#pragma once
// Receives the answer of a permission request from the Android side (RecvMsg);
// no client code calls it.
#include <string>

#include "engine/core/Component.h"

class QmPermissionPlugin : public engine::Behaviour {
public:
    static constexpr const char* TAG = "QmPermissionPlugin: ";
    static inline bool mIsOK = false;

    void RecvMsg(const std::string& text);
    static bool IsOK();

protected:
    void Start() override;
};
