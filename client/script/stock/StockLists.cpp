/*
 * Edits, walks and counts the lists that scripts hold in list parameters. Add and Insert take
 * their new element from ElementSource::Element, which picks the parameter that matches type; the
 * other editing actions work on the list alone. GetNextElement does the reverse over several
 * frames: OnEnter sets the bounds, each OnUpdate moves one step, Store writes the element to the
 * field for type, and Raise reports the step. A null list is left alone by the editing actions and
 * counts as empty elsewhere.
 */
#include "client/script/stock/StockLists.h"

#include <algorithm>

#include "client/script/NodeRegistry.h"
#include "client/script/StateMachineBehaviour.h"

namespace StateMachine::Action {

namespace List {

// Reads just the parameter that type selects, so the others may stay unset. A type outside the
// enum gives an empty value.
AnyValue ElementSource::Element() const {
    switch (type) {
        case ElementType::Int: return Read(addInt);
        case ElementType::Float: return Read(addFloat);
        case ElementType::String: return Read(addString);
        case ElementType::Object: return Read(addObject);
        case ElementType::Vector2: return Read(addVector2);
        case ElementType::Vector3: return Read(addVector3);
        case ElementType::Bool: return Read(addBool);
        case ElementType::Color: return Read(addColor);
        case ElementType::SystemObject: return Read(addSystemObject);
    }
    return {};
}

void Add::DoAction() {
    if (AnyListPtr l = Read(list)) l->push_back(Element());
}

void Insert::DoAction() {
    AnyListPtr l = Read(list);
    const int32_t i = Read(index);
    // An index equal to the size is allowed and appends: with 3 elements, 3 is accepted and 4 is
    // ignored. The sign is tested before the cast, because -1 as size_t would be a huge number.
    if (l && i >= 0 && static_cast<size_t>(i) <= l->size()) l->insert(l->begin() + i, Element());
}

void RemoveAt::DoAction() {
    AnyListPtr l = Read(list);
    const int32_t i = Read(index);
    // Unlike Insert, the index must name an existing element, since erasing at end() is undefined.
    if (l && i >= 0 && static_cast<size_t>(i) < l->size()) l->erase(l->begin() + i);
}

void Clear::DoAction() {
    if (AnyListPtr l = Read(list)) l->clear();
}

void Reverse::DoAction() {
    if (AnyListPtr l = Read(list)) std::reverse(l->begin(), l->end());
}

GetNextElement::GetNextElement() {
    loopEvent = engine::AssetObject::Create<StringParameter>();
    loopEvent->value = "Loop";
    finishedEvent = engine::AssetObject::Create<StringParameter>();
    finishedEvent->value = "Finished";
}

void GetNextElement::OnEnter() {
    // On a later entry without reset, currentIndex and m_End keep their values, so the walk
    // resumes.
    if (m_Started && !Read(reset)) return;
    // One before the start, because OnUpdate advances before it fetches: startIndex 0 stores -1,
    // and the first update reads element 0.
    Write(currentIndex, Read(startIndex) - 1);
    const int32_t end = Read(endIndex);
    AnyListPtr l = Read(list);
    // The last index to visit, fixed at this entry, so elements appended later don't extend the
    // walk. With endIndex 0, a list of 3 gives 2 and an empty or null list gives -1, which
    // finishes at the first update when startIndex is 0.
    m_End = end != 0 ? end : (l ? static_cast<int32_t>(l->size()) : 0) - 1;
    Write(reset, false);
    m_Started = true;
}

void GetNextElement::OnUpdate() {
    const int32_t current = Read(currentIndex);
    if (current >= m_End) {
        Finish();
        Raise(finishedEvent);
        return;
    }
    // Stored before loopEvent is raised, so a listener sees the index of the element it is told
    // about.
    Write(currentIndex, current + 1);
    AnyListPtr l = Read(list);
    const int32_t i = current + 1;
    // An index outside the list, say after it has shrunk, leaves the result field as it was;
    // loopEvent is still raised.
    if (l && i >= 0 && static_cast<size_t>(i) < l->size()) Store((*l)[static_cast<size_t>(i)]);
    Raise(loopEvent);
}

// Where the element can't be turned into the chosen kind, nothing is written and the field keeps
// its earlier value. Int and Float go through a conversion, String takes the text form,
// SystemObject takes the element as it is, and the other kinds need an exact type match.
void GetNextElement::Store(const AnyValue& e) {
    switch (type) {
        case ElementType::Int: {
            int32_t v = 0;
            if (ToInt(e, v)) Write(storeInt, v);
            break;
        }
        case ElementType::Float: {
            float v = 0;
            if (ToFloat(e, v)) Write(storeFloat, v);
            break;
        }
        case ElementType::String: Write(storeString, ToText(e)); break;
        case ElementType::Object:
            if (e.Is<ObjectValue>()) Write(storeObject, e.As<ObjectValue>());
            break;
        case ElementType::Vector2:
            if (e.Is<engine::Vector2>()) Write(storeVector2, e.As<engine::Vector2>());
            break;
        case ElementType::Vector3:
            if (e.Is<engine::Vector3>()) Write(storeVector3, e.As<engine::Vector3>());
            break;
        case ElementType::Bool:
            if (e.Is<bool>()) Write(storeBool, e.As<bool>());
            break;
        case ElementType::Color:
            if (e.Is<engine::Color>()) Write(storeColor, e.As<engine::Color>());
            break;
        case ElementType::SystemObject: Write(storeSystemObject, e); break;
    }
}

void GetNextElement::Raise(const std::shared_ptr<StringParameter>& name) {
    // Without a machine, or a runner behind it, the event is dropped.
    if (StateMachine* m = stateMachine.get())
        if (StateMachineBehaviour* runner = m->behaviour.get()) runner->SendEvent(Read(name), AnyValue());
}

}  // namespace List

void GetListCount::DoAction() {
    AnyListPtr l = Read(list);
    Write(store, l ? static_cast<int32_t>(l->size()) : 0);
}

void RegisterStockListActions() {
    ZY_SCRIPT_NODE_BASE(List::ElementSource, OnceAction, "StateMachine.Action.List.ElementSource", list, type, addInt,
                        addFloat, addString, addObject, addVector2, addVector3, addBool, addColor, addSystemObject);
    ZY_SCRIPT_ACTION_OF(List::ElementSource, List::Add, "List.Add");
    ZY_SCRIPT_ACTION_OF(List::ElementSource, List::Insert, "List.Insert", index);
    ZY_SCRIPT_ACTION_OF(OnceAction, List::RemoveAt, "List.RemoveAt", list, index);
    ZY_SCRIPT_ACTION_OF(OnceAction, List::Clear, "List.Clear", list);
    ZY_SCRIPT_ACTION_OF(OnceAction, List::Reverse, "List.Reverse", list);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, GetListCount, "GetListCount", list, store);
    ZY_SCRIPT_ACTION(List::GetNextElement, "List.GetNextElement", list, reset, loopEvent, finishedEvent, startIndex,
                     endIndex, currentIndex, type, storeInt, storeFloat, storeString, storeObject, storeVector2,
                     storeVector3, storeBool, storeColor, storeSystemObject);
}

}  // namespace StateMachine::Action
