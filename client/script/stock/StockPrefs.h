#pragma once
// Stock actions on the stored settings of the application (engine::PlayerPrefs).
// An empty key switches the action off. A 3D vector is kept as three floats
// under key + "_x", "_y", "_z"; a flag as the integer 1 or 0.
#include "client/script/stock/StockActions.h"

namespace StateMachine::Action {

namespace Prefs {

template <class P>
class SetValue : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> key;
    std::shared_ptr<P> value;

protected:
    bool Begin() override { return !Read(key).empty(); }
    void DoAction() override;
};
using SetInt = SetValue<IntParameter>;
using SetFloat = SetValue<FloatParameter>;
using SetString = SetValue<StringParameter>;
using SetBool = SetValue<BoolParameter>;
using SetVector3 = SetValue<Vector3Parameter>;
template <>
void SetValue<IntParameter>::DoAction();
template <>
void SetValue<FloatParameter>::DoAction();
template <>
void SetValue<StringParameter>::DoAction();
template <>
void SetValue<BoolParameter>::DoAction();
template <>
void SetValue<Vector3Parameter>::DoAction();

class GetBool : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> key;
    std::shared_ptr<BoolParameter> defaultValue, store;

protected:
    bool Begin() override { return !Read(key).empty(); }
    void DoAction() override;
};

// parameter := value, then value := value + 1 (a loop counter).
class SetForInt : public OnceAction {
public:
    std::shared_ptr<IntParameter> parameter, value;

protected:
    void DoAction() override;
};

}  // namespace Prefs

template <class P>
class GetPref : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> key;
    std::shared_ptr<P> defaultValue, store;

protected:
    bool Begin() override { return !Read(key).empty(); }
    void DoAction() override;
};
using GetInt = GetPref<IntParameter>;
using GetFloat = GetPref<FloatParameter>;
using GetString = GetPref<StringParameter>;
using GetVector3 = GetPref<Vector3Parameter>;
template <>
void GetPref<IntParameter>::DoAction();
template <>
void GetPref<FloatParameter>::DoAction();
template <>
void GetPref<StringParameter>::DoAction();
template <>
void GetPref<Vector3Parameter>::DoAction();

class HasKey : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> key;
    std::shared_ptr<BoolParameter> store;

protected:
    bool Begin() override { return !Read(key).empty(); }
    void DoAction() override;
};
class DeleteKey : public OnceAction {
public:
    std::shared_ptr<StringParameter> key;

protected:
    bool Begin() override { return !Read(key).empty(); }
    void DoAction() override;
};
// Every stored setting of this application; nothing outside its settings file.
class DeleteAll : public OnceAction {
protected:
    void DoAction() override;
};
class Save : public EveryFrameAction {
protected:
    void DoAction() override;
};

}  // namespace StateMachine::Action
