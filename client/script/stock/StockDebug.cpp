/*
 * Gives scripts actions that draw debug shapes, clear the developer console, query scenes and act
 * on the application. Each DoAction fetches its parameters with Read and passes them to the
 * engine; the two scene queries put their answer in store with Write. OpenURL has a check in
 * between: its address must pass IsWebAddress first. RegisterStockDebugActions ties the classes
 * and their parameter fields to script names.
 */
#include "client/script/stock/StockDebug.h"

#include "client/script/NodeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/text/Format.h"

namespace StateMachine::Action {

void Break::DoAction() { engine::DebugDraw::Break(); }
void ClearDeveloperConsole::DoAction() { engine::DebugDraw::ClearDeveloperConsole(); }
void DrawLine::DoAction() { engine::DebugDraw::DrawLine(Read(start), Read(end), Read(color)); }
void DrawRay::DoAction() {
    engine::DebugDraw::DrawRay(Read(start), Read(direction), Read(color), Read(duration), Read(depthTest));
}

bool IsWebAddress(const std::string& url) {
    size_t colon = url.find("://");
    if (colon == std::string::npos || colon + 3 >= url.size()) return false;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (scheme != "http" && scheme != "https") return false;
    const char first = url[colon + 3];
    return first != '/' && first != '?' && first != '#';
}

// Scripts come from downloaded bundles: only web addresses leave the client.
void OpenURL::DoAction() {
    // Read once, so the address checked is the one logged and opened.
    const std::string address = Read(url);
    if (!IsWebAddress(address)) {
        engine::Debug::LogWarning(engine::Format("OpenURL: refused {0} (only http and https addresses open)", address));
        return;
    }
    engine::Debug::Log(engine::Format("OpenURL: {0}", address));
    engine::Application::OpenURL(address);
}

// Device-wide: each one is logged, so a script that quits or changes the run is traceable.
void Quit::DoAction() {
    engine::Debug::Log("Script: Quit");
    engine::Application::Quit();
}
void RunInBackground::DoAction() {
    const bool on = Read(state);
    engine::Debug::Log(std::string("Script: RunInBackground ") + (on ? "true" : "false"));
    engine::Application::SetRunInBackground(on);
}
void CanStreamedLevelBeLoaded::DoAction() { Write(store, engine::SceneManager::IsRegistered(Read(level))); }
void GetStreamProgressForLevel::DoAction() {
    Write(store, engine::SceneManager::IsRegistered(Read(level)) ? 1.0f : 0.0f);
}

void RegisterStockDebugActions() {
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Log, "Log", message);
    ZY_SCRIPT_ACTION_OF(OnceAction, Beep, "Beep");
    ZY_SCRIPT_ACTION_OF(OnceAction, Break, "Break");
    ZY_SCRIPT_ACTION_OF(OnceAction, ClearDeveloperConsole, "ClearDeveloperConsole");
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, DrawLine, "DrawLine", start, end, color);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, DrawRay, "DrawRay", start, direction, color, duration, depthTest);
    ZY_SCRIPT_ACTION_OF(OnceAction, OpenURL, "OpenURL", url);
    ZY_SCRIPT_ACTION_OF(OnceAction, Quit, "Quit");
    ZY_SCRIPT_ACTION_OF(OnceAction, RunInBackground, "RunInBackground", state);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, CanStreamedLevelBeLoaded, "CanStreamedLevelBeLoaded", level, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, GetStreamProgressForLevel, "GetStreamProgressForLevel", level, store);
}

}  // namespace StateMachine::Action
