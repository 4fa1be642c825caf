/*
 * Opens the two confirmation windows through UIManager and fills them in a callback given to the
 * load call. That callback may run before the load call returns or later; a small shared record
 * tells the two cases apart, and the window is returned only in the first. The overloads that take
 * text ids resolve them and pass on to those that take strings. The quit question is one use of
 * the plain box.
 */
#include <memory>

#include "client/common/Util.h"
#include "client/tables/ETextIndex.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/WindowCheckWithToggle.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"

namespace {
// Whether the box was filled before the opening call returned, and then the box.
template <class W>
struct Opening {
    // Set once the load call has come back; a callback that runs later then leaves `window` alone,
    // as nobody would read it any more.
    bool returned = false;
    // Still null if the callback has not run in time, so a null result does not mean that no box
    // will appear.
    W* window = nullptr;
};
// The default id stands for an untitled box and gives an empty text without a table lookup.
std::string TitleText(ETextIndex title) { return title == ETextIndex{} ? std::string() : Util::GetTextIndex(title); }
}  // namespace

WindowCheck* Util::CheckMessageBox(ETextIndex title, const std::string& content, MessageBoxAction onYes,
                                   MessageBoxAction onNo, std::any param, std::function<void(WindowCheck*)> callback) {
    ZY_HOTFIX_SR("Util.CheckMessageBox", title, content);
    CheckMessageArg arg;
    // Read before onYes is moved into `arg` below; after the move its state could not be relied
    // on.
    arg.BtnType = onYes.IsSet() ? 1 : 0;
    arg.Title = title;
    arg.Content = content;
    arg.OnYesDelegate = std::move(onYes);
    arg.OnNoDelegate = std::move(onNo);
    arg.ParamObj = std::move(param);
    arg.Callback = std::move(callback);
    // Fixed to false on this path; a caller who wants true has to fill a CheckMessageArg and use
    // that overload.
    arg.ClickOutsideTriggerYes = false;
    return CheckMessageBox(arg);
}

WindowCheck* Util::CheckMessageBox(ETextIndex title, ETextIndex content, MessageBoxAction onYes, MessageBoxAction onNo,
                                   std::any param, std::function<void(WindowCheck*)> callback) {
    ZY_HOTFIX_SR("Util.CheckMessageBox", title, content);
    return CheckMessageBox(title, GetTextIndex(content), std::move(onYes), std::move(onNo), std::move(param),
                           std::move(callback));
}

WindowCheck* Util::CheckMessageBox(const CheckMessageArg& arg) {
    ZY_HOTFIX_SR("Util.CheckMessageBox", arg.Title, arg.Content);
    if (!UIManager::main) return nullptr;
    // At most one box: an open one goes at once, its actions unrun.
    if (WindowUI* open = UIManager::GetWindowUI(UIName::EUI::window_check)) UIManager::OnDestroyWindowUI(open->gameObject());
    // Owned jointly with the callback, which may outlive this call and still needs the flag.
    auto opening = std::make_shared<Opening<WindowCheck>>();
    // `arg` is captured by copy because the caller's object may be gone by the time the window is
    // filled.
    UIManager::LoadWindowUI<WindowCheck>(UIName::EUI::window_check, [arg, opening](WindowCheck* w) {
        w->InitWindow(TitleText(arg.Title), arg.Content, arg.BtnType);
        w->SetCarrierObject(arg.ParamObj);
        if (arg.OnYesDelegate.IsSet()) w->m_EventTriggerCheck.Set(arg.OnYesDelegate);
        if (arg.OnNoDelegate.IsSet()) w->m_EventCheckNo.Set(arg.OnNoDelegate);
        w->SetClickOutsideTriggerYes(arg.ClickOutsideTriggerYes);
        // Comes after the texts, actions and flags are set, so the caller's callback can still
        // override any of them.
        if (arg.Callback) arg.Callback(w);
        if (!opening->returned) opening->window = w;
    });
    // Must follow the load call: set earlier, it would keep an immediate callback from handing
    // over its window.
    opening->returned = true;
    return opening->window;
}

WindowCheckWithToggle* Util::CheckMessageBoxWithToggle(ETextIndex title, ETextIndex content, ETextIndex toggleText,
                                                       MessageBoxAction onYes, MessageBoxAction onNo, bool isOn,
                                                       MessageBoxToggleAction onToggle, std::any param) {
    ZY_HOTFIX_SR("Util.CheckMessageBoxWithToggle", title, content, toggleText, isOn);
    return CheckMessageBoxWithToggle(title, GetTextIndex(content), GetTextIndex(toggleText), std::move(onYes), std::move(onNo), isOn,
                                     std::move(onToggle), std::move(param));
}

// Unlike the plain box, an open window is kept and returned as it is; the new texts, actions and
// toggle state are then dropped.
WindowCheckWithToggle* Util::CheckMessageBoxWithToggle(ETextIndex title, const std::string& content,
                                                       const std::string& toggleText, MessageBoxAction onYes,
                                                       MessageBoxAction onNo, bool isOn,
                                                       MessageBoxToggleAction onToggle, std::any param) {
    ZY_HOTFIX_SR("Util.CheckMessageBoxWithToggle", title, content, toggleText, isOn);
    if (!UIManager::main) return nullptr;
    if (auto* open = dynamic_cast<WindowCheckWithToggle*>(UIManager::GetWindowUI(UIName::EUI::window_check_with_toggle)))
        return open;
    auto opening = std::make_shared<Opening<WindowCheckWithToggle>>();
    // Worked out here because the capture below moves onYes away.
    const int32_t btnType = onYes.IsSet() ? 1 : 0;
    // The capture copies the title and both strings and moves the actions in, so nothing refers to
    // the caller's arguments if the window is filled later.
    UIManager::LoadWindowUI<WindowCheckWithToggle>(
        UIName::EUI::window_check_with_toggle,
        [=, onYes = std::move(onYes), onNo = std::move(onNo), onToggle = std::move(onToggle),
         param = std::move(param)](WindowCheckWithToggle* w) {
            // Carrier object, actions and toggle state are in place before InitWindow runs; the
            // plain box calls InitWindow first.
            w->SetCarrierObject(param);
            if (onYes.IsSet()) w->m_EventCheckYes.Set(onYes);
            if (onNo.IsSet()) w->m_EventCheckNo.Set(onNo);
            w->IsOn = isOn;
            if (onToggle.IsSet()) w->m_EventToggle = onToggle;
            w->InitWindow(TitleText(title), content, toggleText, btnType);
            if (!opening->returned) opening->window = w;
        });
    opening->returned = true;
    return opening->window;
}

void Util::AskQuit() {
    ZY_HOTFIX_S("Util.AskQuit");
    // No action is set for "no", so that event is left untouched.
    CheckMessageBox(ETextIndex{}, ETextIndex::eTI_12001_QuitGame,
                    MessageBoxAction([](const std::any& p) { QuitOK(p); }));
}

// The parameter only fits the signature of a box action and is not read.
void Util::QuitOK(const std::any&) {
    ZY_HOTFIX_S("Util.QuitOK");
    engine::Application::Quit();
}
