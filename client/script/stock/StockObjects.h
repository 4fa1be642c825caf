#pragma once
// Stock actions on scene objects: making, finding, destroying and configuring
// them, their components by type name and their messages. Components, members
// and messages are reached only through the engine's type registry: a name it
// does not know behaves as a missing one.
#include <memory>
#include <string>
#include <vector>

#include "client/script/StateMachineBehaviour.h"
#include "client/script/stock/StockActions.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace StateMachine::Action {

// Acts each frame while its state is current, not on entry and never finishing.
class FrameAction : public StateAction {
public:
    void OnEnter() final;
    void OnUpdate() final { DoAction(); }

protected:
    virtual bool Begin() { return true; }
    virtual void DoAction() = 0;
};

// The object of `sceneObject`, fetched on entry (missing: the action is off).
// `Run` is the run word's base: EveryFrameAction, OnceAction or FrameAction.
template <class Run>
class OnSceneObject : public Run {
public:
    std::shared_ptr<ObjectParameter> sceneObject;

protected:
    bool Begin() final {
        m_Object = GameObjectOf(sceneObject);
        return m_Object.get() && BeginObject();
    }
    virtual bool BeginObject() { return true; }
    engine::GameObject* Obj() const { return m_Object.get(); }
    engine::Ref<engine::GameObject> m_Object;
};
using SceneObjectAction = OnSceneObject<EveryFrameAction>;
using SceneObjectOnceAction = OnSceneObject<OnceAction>;
using SceneObjectFrameAction = OnSceneObject<FrameAction>;

// Where a new object goes: the target's position when it is given and set, else `position`.
class Instantiate : public EveryFrameAction {
public:
    std::shared_ptr<ObjectParameter> original, target;
    std::shared_ptr<Vector3Parameter> position, rotation;
    std::shared_ptr<ObjectParameter> store;

protected:
    bool Begin() override;
    void DoAction() override;
};
// `originals` is filled at run time: the stored form of scripts holds no object values.
class InstantiateRandom : public EveryFrameAction {
public:
    std::vector<ObjectValue> originals;
    std::shared_ptr<ObjectParameter> target;
    std::shared_ptr<Vector3Parameter> position, rotation;
    std::shared_ptr<ObjectParameter> store;

protected:
    bool Begin() override { return !originals.empty(); }
    void DoAction() override;
};

class Destroy : public SceneObjectAction {
public:
    std::shared_ptr<FloatParameter> delay;

protected:
    void DoAction() override;
};
class DestroyChildren : public SceneObjectAction {
protected:
    void DoAction() override;
};
class DontDestroyOnLoad : public SceneObjectOnceAction {
protected:
    void DoAction() override;
};
class SetActive : public SceneObjectAction {
public:
    std::shared_ptr<BoolParameter> value;

protected:
    void DoAction() override;
};
class SetName : public SceneObjectAction {
public:
    std::shared_ptr<StringParameter> _name;

protected:
    void DoAction() override;
};
class SetTag : public SceneObjectAction {
public:
    std::shared_ptr<StringParameter> tag;

protected:
    bool BeginObject() override { return !Read(tag).empty(); }
    void DoAction() override;
};
class SetLayer : public SceneObjectAction {
public:
    std::shared_ptr<IntParameter> layer;

protected:
    void DoAction() override;
};
// An identifier unique among the live objects of the run.
class GetInstanceID : public SceneObjectAction {
public:
    std::shared_ptr<IntParameter> store;

protected:
    void DoAction() override;
};
class GetChildCount : public SceneObjectAction {
public:
    std::shared_ptr<IntParameter> store;

protected:
    void DoAction() override;
};
class Find : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> _name;
    std::shared_ptr<BoolParameter> includeInactive;
    std::shared_ptr<ObjectParameter> store;

protected:
    void DoAction() override;
};
class FindChild : public SceneObjectAction {
public:
    std::shared_ptr<StringParameter> _name;
    bool includeInactive = true;
    std::shared_ptr<ObjectParameter> store;

protected:
    void DoAction() override;
};
class FindClosest : public SceneObjectAction {
public:
    std::shared_ptr<StringParameter> tag;
    std::shared_ptr<ObjectParameter> store;

protected:
    bool BeginObject() override { return !Read(tag).empty(); }
    void DoAction() override;
};
class FindClosestByName : public SceneObjectAction {
public:
    std::shared_ptr<StringParameter> _name;
    std::shared_ptr<ObjectParameter> store;

protected:
    bool BeginObject() override { return !Read(_name).empty(); }
    void DoAction() override;
};
class FindWithTag : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> tag;
    std::shared_ptr<ObjectParameter> store;

protected:
    bool Begin() override { return !Read(tag).empty(); }
    void DoAction() override;
};

class AddComponent : public SceneObjectOnceAction {
public:
    std::shared_ptr<StringParameter> className;
    std::shared_ptr<ObjectParameter> store;

protected:
    bool BeginObject() override;
    void DoAction() override;
};
class GetComponent : public SceneObjectAction {
public:
    std::shared_ptr<StringParameter> className;
    std::shared_ptr<ObjectParameter> store;

protected:
    bool BeginObject() override { return !Read(className).empty(); }
    void DoAction() override;
};
class GetComponentInChildren : public GetComponent {
protected:
    void DoAction() override;
};
// The enabled state of the behaviour named `className`, looked up every frame.
class Enabled : public SceneObjectAction {
public:
    std::shared_ptr<StringParameter> className;
    std::shared_ptr<BoolParameter> value;

protected:
    bool BeginObject() override { return !Read(className).empty(); }
    void DoAction() override;
};

enum class SendMessageOptions { RequireReceiver = 0, DontRequireReceiver = 1 };
// Calls the registered method `methodName` of every component of the object.
class SendMessage : public SceneObjectAction {
public:
    std::shared_ptr<StringParameter> methodName;
    MessageParameterType parameterType = MessageParameterType::None;
    std::shared_ptr<IntParameter> intParameter;
    std::shared_ptr<FloatParameter> floatParameter;
    std::shared_ptr<StringParameter> stringParameter;
    std::shared_ptr<ObjectParameter> objectParameter;
    SendMessageOptions options = SendMessageOptions::DontRequireReceiver;

protected:
    bool BeginObject() override { return !Read(methodName).empty(); }
    void DoAction() override;
    virtual bool Broadcast() const { return false; }
};
// The same on the object and all its descendants.
class BroadcastMessage : public SendMessage {
protected:
    bool Broadcast() const override { return true; }
};

// Reads or writes the registered member `property` of the component `component`.
class GetProperty : public SceneObjectAction {
public:
    std::string component, property;
    std::shared_ptr<IntParameter> storeInt;
    std::shared_ptr<FloatParameter> storeFloat;
    std::shared_ptr<StringParameter> storeString;
    std::shared_ptr<BoolParameter> storeBool;
    std::shared_ptr<ObjectParameter> storeObj;
    std::shared_ptr<ColorParameter> storeColor;
    std::shared_ptr<Vector3Parameter> storeVector3;
    std::shared_ptr<SystemObjectParameter> storeSystemObject;

protected:
    bool BeginObject() override { return !component.empty() && !property.empty(); }
    void DoAction() override;
};
// The component and member are found once, on entry.
class SetProperty : public SceneObjectAction {
public:
    std::string component, property;
    std::shared_ptr<IntParameter> setInt;
    std::shared_ptr<FloatParameter> setFloat;
    std::shared_ptr<StringParameter> setString;
    std::shared_ptr<BoolParameter> setBool;
    std::shared_ptr<ColorParameter> setColor;
    std::shared_ptr<Vector3Parameter> setVector3;
    std::shared_ptr<ListParameter> setList;

protected:
    bool BeginObject() override;
    void DoAction() override;

private:
    engine::Ref<engine::Component> m_Target;
    const void* m_Field = nullptr;  // engine::FieldInfo
};
// No target: the object goes to the scene root.
class Parent : public SceneObjectAction {
public:
    std::shared_ptr<ObjectParameter> target;

protected:
    void DoAction() override;
};

void RegisterStockObjectActions();

}  // namespace StateMachine::Action
