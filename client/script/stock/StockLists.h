#pragma once
// Stock actions on list parameters (namespace List, and GetListCount). An index
// outside the list changes nothing.
#include <string>

#include "client/script/stock/StockActions.h"

namespace StateMachine::Action {

enum class ElementType { Int = 0, Float = 1, String = 2, Object = 3, Vector2 = 4, Vector3 = 5, Bool = 6, Color = 7, SystemObject = 8 };

namespace List {

// The sources of an element, one per kind; `type` picks one.
class ElementSource : public OnceAction {
public:
    std::shared_ptr<ListParameter> list;
    ElementType type = ElementType::Int;
    std::shared_ptr<IntParameter> addInt;
    std::shared_ptr<FloatParameter> addFloat;
    std::shared_ptr<StringParameter> addString;
    std::shared_ptr<ObjectParameter> addObject;
    std::shared_ptr<Vector2Parameter> addVector2;
    std::shared_ptr<Vector3Parameter> addVector3;
    std::shared_ptr<BoolParameter> addBool;
    std::shared_ptr<ColorParameter> addColor;
    std::shared_ptr<SystemObjectParameter> addSystemObject;

protected:
    AnyValue Element() const;
};

class Add : public ElementSource {
protected:
    void DoAction() override;
};
class Insert : public ElementSource {
public:
    std::shared_ptr<IntParameter> index;

protected:
    void DoAction() override;
};
class RemoveAt : public OnceAction {
public:
    std::shared_ptr<ListParameter> list;
    std::shared_ptr<IntParameter> index;

protected:
    void DoAction() override;
};
class Clear : public OnceAction {
public:
    std::shared_ptr<ListParameter> list;

protected:
    void DoAction() override;
};
class Reverse : public OnceAction {
public:
    std::shared_ptr<ListParameter> list;

protected:
    void DoAction() override;
};

// One element per frame after entry, from startIndex to endIndex (0: the last),
// into the result field of `type`, raising loopEvent; past the end it finishes
// and raises finishedEvent on its machine's bus. It continues where it stopped
// when its state is entered again, unless `reset` is set (which it then clears).
class GetNextElement : public StateAction {
public:
    std::shared_ptr<ListParameter> list;
    std::shared_ptr<BoolParameter> reset;
    std::shared_ptr<StringParameter> loopEvent, finishedEvent;
    std::shared_ptr<IntParameter> startIndex, endIndex, currentIndex;
    ElementType type = ElementType::Int;
    std::shared_ptr<IntParameter> storeInt;
    std::shared_ptr<FloatParameter> storeFloat;
    std::shared_ptr<StringParameter> storeString;
    std::shared_ptr<ObjectParameter> storeObject;
    std::shared_ptr<Vector2Parameter> storeVector2;
    std::shared_ptr<Vector3Parameter> storeVector3;
    std::shared_ptr<BoolParameter> storeBool;
    std::shared_ptr<ColorParameter> storeColor;
    std::shared_ptr<SystemObjectParameter> storeSystemObject;

    GetNextElement();  // loopEvent "Loop", finishedEvent "Finished"
    void OnEnter() override;
    void OnUpdate() override;

private:
    void Store(const AnyValue& element);
    void Raise(const std::shared_ptr<StringParameter>& name);
    bool m_Started = false;
    int32_t m_End = 0;
};

}  // namespace List

class GetListCount : public EveryFrameAction {
public:
    std::shared_ptr<ListParameter> list;
    std::shared_ptr<IntParameter> store;

protected:
    void DoAction() override;
};

}  // namespace StateMachine::Action
