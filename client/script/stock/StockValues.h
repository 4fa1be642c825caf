#pragma once
// Stock actions on parameters and values: setting, conversions, curve
// animation, reading a registered member of a component, and texts.
#include <string>
#include <vector>

#include "client/script/stock/StockActions.h"
#include "engine/tween/AnimationCurve.h"

namespace StateMachine::Action {

// SetBool ... SetObject: parameter := value.
template <class P>
class SetValue : public EveryFrameAction {
public:
    std::shared_ptr<P> parameter, value;

protected:
    void DoAction() override { Write(parameter, Read(value)); }
};
using SetBool = SetValue<BoolParameter>;
using SetFloat = SetValue<FloatParameter>;
using SetInt = SetValue<IntParameter>;
using SetString = SetValue<StringParameter>;
using SetColor = SetValue<ColorParameter>;
using SetVector2 = SetValue<Vector2Parameter>;
using SetVector3 = SetValue<Vector3Parameter>;
using SetObject = SetValue<ObjectParameter>;

// BoolToColor ... BoolToVector3: store := the true value when `value` holds, else the false one.
template <class P>
class BoolToValue : public EveryFrameAction {
public:
    std::shared_ptr<BoolParameter> value;
    std::shared_ptr<P> store, trueValue, falseValue;

protected:
    void DoAction() override { Write(store, Read(value) ? Read(trueValue) : Read(falseValue)); }
};
using BoolToColor = BoolToValue<ColorParameter>;
using BoolToObject = BoolToValue<ObjectParameter>;
using BoolToVector2 = BoolToValue<Vector2Parameter>;
using BoolToVector3 = BoolToValue<Vector3Parameter>;
class BoolToFloat : public BoolToValue<FloatParameter> {
public:
    BoolToFloat();  // trueFloat 0.5
};
class BoolToInt : public BoolToValue<IntParameter> {
public:
    BoolToInt();  // trueInt 1, falseInt 0
};
class BoolToString : public BoolToValue<StringParameter> {
public:
    BoolToString();  // "True", "False"
};

// store := the text parsed as a number; a text that is not a number leaves it.
class StringToFloat : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> value;
    std::shared_ptr<FloatParameter> store;

protected:
    void DoAction() override;
};
class StringToInt : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> value;
    std::shared_ptr<IntParameter> store;

protected:
    void DoAction() override;
};

// store := the curve at the time since entry (real or scaled time), until its last key.
class AnimateFloat : public StateAction {
public:
    engine::AnimationCurve curve{std::vector<engine::Keyframe>{}};
    std::shared_ptr<FloatParameter> store;
    std::shared_ptr<BoolParameter> realTime;

    void OnEnter() override;
    void OnUpdate() override;

private:
    double m_StartTime = 0;
    float m_Elapsed = 0;
    float m_EndTime = 0;
};

// Reads the member `property` of the component `component` (a type registered
// with the engine's type registry, found on the object or component held in
// `_object`) into the result field of the member's kind.
class GetObjectProperty : public EveryFrameAction {
public:
    std::shared_ptr<SystemObjectParameter> _object;
    std::string component, property;
    std::shared_ptr<IntParameter> storeInt;
    std::shared_ptr<FloatParameter> storeFloat;
    std::shared_ptr<StringParameter> storeString;
    std::shared_ptr<BoolParameter> storeBool;
    std::shared_ptr<ObjectParameter> storeObj;
    std::shared_ptr<ColorParameter> storeColor;
    std::shared_ptr<Vector3Parameter> storeVector3;
    std::shared_ptr<ListParameter> storeList;

protected:
    bool Begin() override;
    void DoAction() override;
};

// --- texts -------------------------------------------------------------------
// Indexes count characters (code points), not bytes.

class CombineStrings : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> first, second, store;

protected:
    void DoAction() override { Write(store, Read(first) + Read(second)); }
};
// Every oldValue replaced; an empty oldValue replaces nothing.
class ReplaceString : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> value, oldValue, newValue, store;

protected:
    void DoAction() override;
};
// The rest from startIndex (limited to the text).
class Substring : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> value, store;
    std::shared_ptr<IntParameter> startIndex;

protected:
    void DoAction() override;
};
// ASCII letters change case; other characters stay.
class ToLower : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> value, store;

protected:
    void DoAction() override;
};
class ToUpper : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> value, store;

protected:
    void DoAction() override;
};
// White space (ASCII, no-break and ideographic spaces) removed at both ends.
class Trim : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> value, store;

protected:
    void DoAction() override;
};

enum class StringSplitOptions { None = 0, RemoveEmptyEntries = 1 };
// store := a new list of the parts between separators (the first separator in
// list order wins where several match; no separators: white space).
class Split : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> value;
    std::vector<std::string> seperators;
    StringSplitOptions options = StringSplitOptions::None;
    std::shared_ptr<ListParameter> store;

protected:
    void DoAction() override;
};

// Text helpers of the group (code-point indexes).
std::string Utf8Substring(const std::string& s, int32_t startIndex);
std::string TrimWhite(const std::string& s);
std::vector<std::string> SplitText(const std::string& s, const std::vector<std::string>& separators, bool dropEmpty);

}  // namespace StateMachine::Action
