#pragma once
// The game's script nodes that any scene's script can use: the value action and
// condition on the player's relation, route and choice records, the nodes on
// screen buttons and screens, the button attached to a scene object and the
// stage nodes (BindMainHero makes a walking scene, WalkingScene.h).
#include <memory>
#include <string>

#include "client/script/Nodes.h"
#include "client/script/Parameters.h"
#include "client/script/nodes/DialogConditions.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace StateMachine {
namespace Action {

// Hands a value change to the dialogue scene, else to the chat scene.
class ZySetValue : public StateAction {
public:
    std::shared_ptr<IntParameter> ValueType, Value1, Value2, Value3;
    void OnEnter() override;
};

// Does nothing: UI and param1 are read by nothing.
class OpenUI : public StateAction {
public:
    std::shared_ptr<StringParameter> UI;
    std::shared_ptr<IntParameter> param1;
    void OnEnter() override;
};

// Puts a copy of "element_hid_button" under the object's child "L12" once the
// template has loaded; finishes at the request.
class AttachHIDButton : public StateAction {
public:
    static constexpr const char* kAttachPoint = "L12";
    static constexpr const char* kTemplate = "element_hid_button";

    std::shared_ptr<ObjectParameter> sceneObject;
    std::shared_ptr<StringParameter> ButtonName, ImgName;
    std::shared_ptr<ObjectParameter> store;
    engine::Ref<engine::GameObject> dummy_attach, element;
    engine::Ref<engine::Image> button_img;

    void OnEnter() override;
};

// Makes the scene a walking scene: camera follow, a physics ray caster on the
// camera and the floor walkable by taps.
class BindMainHero : public StateAction {
public:
    std::shared_ptr<ObjectParameter> sceneObject;
    std::shared_ptr<StringParameter> sceneCamera, sceneFloor;
    std::vector<engine::Ref<engine::GameObject>> rootObjs;
    engine::Ref<engine::GameObject> camera, floor;

    void OnEnter() override;
};

// Pass their message to the runner's script hook, which passes nothing on.
class EnterBattle : public StateAction {
public:
    std::shared_ptr<IntParameter> BattleIndex;
    void OnEnter() override;
};
class EnterStage : public StateAction {
public:
    std::shared_ptr<IntParameter> StageID;
    void OnEnter() override;
};

}  // namespace Action

namespace Condition {

// Evaluated on every event of any name while its state is current, never on entry.
class ZyCheckValue : public DialogCondition {
public:
    std::shared_ptr<IntParameter> ValueType, Value1, Value2, CheckValueType, CheckValue;

protected:
    const char* EventName() const override { return ""; }
    bool LinksScene() const override { return false; }
    bool Accept(const AnyValue&) override { return Evaluate(); }
    bool Evaluate();
};

// A click of the first active button on the object or below it; each click is
// used by one check.
class OnButtonClick : public StateCondition {
public:
    std::shared_ptr<ObjectParameter> sceneObject;
    engine::Ref<engine::Component> clicked_btn;
    bool isTrigger = false;

    void OnEnter() override;
    void OnExit() override;
    bool Validate() override;

private:
    engine::Connection m_Listening;
};

// The event named after the screen with the text "close"; each is used by one check.
class OnUIClose : public DialogCondition {
public:
    std::shared_ptr<StringParameter> UI;
    bool Validate() override;

protected:
    const char* EventName() const override { return ""; }
    bool Hears(const std::string& name) const override;
    bool LinksScene() const override { return false; }
    bool Accept(const AnyValue& parameter) override;
};

// The event named after the screen with a number equal to CheckValue.
class UICheckValue : public DialogCondition {
public:
    std::shared_ptr<StringParameter> UI;
    std::shared_ptr<IntParameter> CheckValue;

protected:
    const char* EventName() const override { return ""; }
    bool Hears(const std::string& name) const override;
    bool LinksScene() const override { return false; }
    bool Accept(const AnyValue& parameter) override;
};

// "BattleEnd" with a number equal to BattleIndex.
class OnBattleEnd : public DialogCondition {
public:
    std::shared_ptr<IntParameter> BattleIndex;

protected:
    const char* EventName() const override { return "BattleEnd"; }
    bool LinksScene() const override { return false; }
    void Entered() override;
    bool Accept(const AnyValue& parameter) override;
};

}  // namespace Condition

void RegisterGameNodes();

}  // namespace StateMachine
