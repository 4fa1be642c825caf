#pragma once
// What a message box is opened with, and the actions its buttons run.
//
//   CheckMessageArg arg;
//   arg.BtnType = 1;                                   // yes and no
//   arg.Title = ETextIndex::eTI_10201_System;
//   arg.Content = UIText(ETextIndex::eTI_12001_QuitGame);
//   arg.OnYesDelegate = MessageBoxAction(this, [this](const std::any&) { ... });  // runs only while `this` exists
//   Util::CheckMessageBox(arg);
//
// An action bound to a component (or any engine object) is skipped once that
// object is destroyed; an unbound action always runs. The parameter object
// (ParamObj, the box's CarrierObject) is handed to the actions as it was given.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/tables/ETextIndex.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class WindowCheck;

class MessageBoxAction {
public:
    using Function = std::function<void(const std::any& param)>;
    MessageBoxAction() = default;
    MessageBoxAction(Function fn) : m_Fn(std::move(fn)) {}  // NOLINT: an action from a function
    MessageBoxAction(engine::Object* owner, Function fn) : m_Fn(std::move(fn)), m_Owner(owner), m_Bound(true) {}

    // Set, and its owner (when it has one) still exists.
    bool IsValid() const { return m_Fn && (!m_Bound || m_Owner.get() != nullptr); }
    bool IsSet() const { return static_cast<bool>(m_Fn); }
    void operator()(const std::any& param) const {
        if (IsValid()) m_Fn(param);
    }

private:
    Function m_Fn;
    engine::Ref<engine::Object> m_Owner;
    bool m_Bound = false;
};

// The actions of one button: callers may add more after the box is filled.
class MessageBoxEvent {
public:
    void Set(MessageBoxAction a) {
        m_Actions.clear();
        Add(std::move(a));
    }
    void Add(MessageBoxAction a) {
        if (a.IsSet()) m_Actions.push_back(std::move(a));
    }
    void Clear() { m_Actions.clear(); }
    bool Empty() const { return m_Actions.empty(); }
    // Runs the valid actions in order; a copy, so an action may change the event.
    void Invoke(const std::any& param) const {
        const std::vector<MessageBoxAction> actions = m_Actions;
        for (const MessageBoxAction& a : actions) a(param);
    }

private:
    std::vector<MessageBoxAction> m_Actions;
};

// A toggle action: the new state and the parameter object; bound to an object,
// it runs only while that object exists.
class MessageBoxToggleAction {
public:
    using Function = std::function<void(bool isOn, const std::any& param)>;
    MessageBoxToggleAction() = default;
    MessageBoxToggleAction(Function fn) : m_Fn(std::move(fn)) {}  // NOLINT: an action from a function
    MessageBoxToggleAction(engine::Object* owner, Function fn) : m_Fn(std::move(fn)), m_Owner(owner), m_Bound(true) {}
    bool IsValid() const { return m_Fn && (!m_Bound || m_Owner.get() != nullptr); }
    bool IsSet() const { return static_cast<bool>(m_Fn); }
    void operator()(bool isOn, const std::any& param) const {
        if (IsValid()) m_Fn(isOn, param);
    }

private:
    Function m_Fn;
    engine::Ref<engine::Object> m_Owner;
    bool m_Bound = false;
};

struct CheckMessageArg {
    int32_t BtnType = 0;  // WindowCheck::EBtnType: 0 one admit button, 1 yes and no
    ETextIndex Title{};   // a text id; 0 gives an empty title
    std::string Content;
    MessageBoxAction OnYesDelegate;
    MessageBoxAction OnNoDelegate;
    std::any ParamObj;
    std::function<void(WindowCheck*)> Callback;  // runs once the box has been filled
    bool ClickOutsideTriggerYes = false;
};
