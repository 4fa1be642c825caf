#pragma once
// A gate over the engine log with a mask of channels. Native and script log lines
// arrive through CppLog, the native library's log callback.
#include <cstdint>
#include <string_view>

#include "engine/text/Format.h"

enum LogLevel : uint32_t {
    eNormal = 1,
    eDB = 2,
    eLuaFile = 4,
    eLuaLog = 8,
    eLuaVar = 16,
    eActivity = 32,
    eAssetBundle = 64,
    eAssetBundleMgr = 128,
    eSound = 256,
    eRedirect = 512,
    eSDK = 1024,
    eALL = 65471,  // every channel of the low 16 bits but eAssetBundle
};

class LOG {
public:
    static inline uint32_t LOG_LEVEL = 0;  // every channel closed until someone opens it

    static void SetLogLevel(uint32_t mask);

    template <class... A>
    static void LogFormat(uint32_t channel, std::string_view format, const A&... args) {
        if (channel & LOG_LEVEL) Info(engine::Format(format, args...));
    }
    template <class... A>
    static void LogWarningFormat(uint32_t channel, std::string_view format, const A&... args) {
        if (channel & LOG_LEVEL) Warning(engine::Format(format, args...));
    }
    template <class... A>
    static void LuaVarFormat(std::string_view format, const A&... args) {
        if (eLuaVar & LOG_LEVEL) Info("[LuaHelper] " + engine::Format(format, args...));
    }

    // The native log callback: (text, length in bytes, source kind). Kind 0 is the
    // client, 1 the network core, 2 the scripts; other kinds are dropped.
    static void CppLog(const char* text, int length, int kind);

private:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
};
