/*
 * Forwards text to the engine log; of these methods only CppLog is filtered by the level mask.
 */
#include "client/common/LOG.h"

#include "client/net/NativeBridge.h"
#include "engine/core/Log.h"

void LOG::SetLogLevel(uint32_t mask) {
    LOG_LEVEL = mask;
    engine::Debug::Log(engine::Format("SetLogLevel: {0:X}", mask));
}

void LOG::Info(std::string_view text) { engine::Debug::Log(text); }
void LOG::Warning(std::string_view text) { engine::Debug::LogWarning(text); }

void LOG::CppLog(const char* text, int length, int kind) {
    // The eLuaLog bit gates all three kinds, not just the Lua one; a null text is dropped before
    // it is converted.
    if (!(LOG_LEVEL & eLuaLog) || !text) return;
    const char* format = nullptr;
    switch (kind) {
        case 0: format = "[CS_LOG] {0}"; break;
        case 1: format = "[CPP_LOG] {0}"; break;
        case 2: format = "[LUA_LOG] {0}"; break;
        default: return;
    }
    engine::Debug::Log(engine::Format(format, NativeBridge::IntPtrToString(text, length)));
}
