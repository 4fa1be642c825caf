/*
 * Carries out the script nodes that any scene may use. Actions work in OnEnter, reading their
 * parameters there and handing the result to the dialogue or chat scene, the resource loader, the
 * scene's objects or the runner, then mostly finish at once. Conditions wait for a button click or
 * a bus event and report it through Validate. Those built on DialogCondition supply the tests and
 * leave subscribing and latching to that base, while OnButtonClick holds its own connection.
 * RegisterGameNodes ties each class to its script name, fields and menu entry.
 */
#include "client/script/nodes/GameNodes.h"

#include "client/assets/ResourceLoader.h"
#include "client/script/Attributes.h"
#include "client/script/NodeAccess.h"
#include "client/script/NodeRegistry.h"
#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/script/WalkingScene.h"
#include "client/store/core/DB.h"
#include "client/store/core/ValueChangeData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/PlayerServices.h"
#include "client/tables/TableEnums.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/template/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace StateMachine {
namespace {

// Gives null for a parameter that was never set, so callers test one pointer for both a missing
// parameter and a missing object.
engine::GameObject* ObjectOf(const std::shared_ptr<ObjectParameter>& p) {
    return p ? p->Value().gameObject() : nullptr;
}

}  // namespace

namespace Action {

void ZySetValue::OnEnter() {
    ZY_HOTFIX("ZySetValue.OnEnter");
    const ValueChangeData data(Read(ValueType), Read(Value1), Read(Value2), Read(Value3), 1);
    // An open dialogue screen takes precedence. The chat service gets the change only without one
    // and while it reports that it is running; the false is the answer for an unfilled slot. With
    // neither, the change is dropped and the action still finishes.
    if (DialogSystemUI* ui = DialogSystemUI::dialogSys.get()) {
        ui->SetValueChangeData(data);
    } else if (LineSystemService::IsRunning.Call(false)) {
        LineSystemService::UpdateValueChangeData.Call(data);
    }
    Finish();
}

void OpenUI::OnEnter() {
    ZY_HOTFIX("OpenUI.OnEnter");
    Finish();
}

// Has three early ends with different effects: no object disables the node unfinished, no attach
// point leaves it enabled but unfinished, and no loader logs a warning and finishes so that the
// script goes on.
void AttachHIDButton::OnEnter() {
    ZY_HOTFIX("AttachHIDButton.OnEnter");
    engine::GameObject* target = ObjectOf(sceneObject);
    if (!target) {
        enabled = false;
        return;
    }
    engine::Transform* point = target->transform()->Find(kAttachPoint);
    if (!point) return;  // stays unfinished
    dummy_attach = point->gameObject();
    ILoadAdapter* loader = ResourceLoader::Adapter();
    if (!loader) {
        engine::Debug::LogWarning("AttachHIDButton: no resource loader for " + std::string(kTemplate));
        Finish();
        return;
    }
    // The template may arrive after the script has moved on or its copy is gone.
    std::weak_ptr<engine::AssetObject> self = weak_from_this();
    loader->RequestUI(kTemplate, [self](std::shared_ptr<engine::Template> tpl) {
        auto node = std::static_pointer_cast<AttachHIDButton>(self.lock());
        // A late template is dropped silently unless the node, the template and the state machine
        // are all there.
        if (!node || !tpl || !node->stateMachine.get()) return;
        // The attach point is read through its Ref again, since it may have gone between request
        // and arrival.
        engine::GameObject* parent = node->dummy_attach.get();
        if (!parent) return;
        engine::GameObject* copy = tpl->Instantiate(parent, Read(node->ButtonName));
        if (!copy) return;
        copy->SetActive(true);
        copy->SetName(Read(node->ButtonName));
        // Scale and position are local, so the button sits at the attach point's origin and takes
        // on its scale.
        copy->transform()->SetLocalScale(engine::Vector3::one());
        copy->transform()->SetLocalPosition({});
        node->element = copy;
        // The search includes inactive images. A copy without one stays as a button with no icon.
        if (auto* img = copy->GetComponentInChildren<engine::Image>(true)) {
            node->button_img = img;
            // The loader is looked up again rather than captured, so its absence by now costs only
            // the icon.
            if (ILoadAdapter* l = ResourceLoader::Adapter()) l->RequestIcon(Read(node->ImgName), img, false);
        }
        // Written only on arrival. As the action finished at the request, later states can run
        // before store holds the copy.
        if (node->store) node->store->SetValue(ObjectValue(copy));
    });
    Finish();
}

void BindMainHero::OnEnter() {
    ZY_HOTFIX("BindMainHero.OnEnter");
    // Results of an earlier entry are cleared first; otherwise a failed search could pass the test
    // below with old objects.
    rootObjs.clear();
    camera = nullptr;
    floor = nullptr;
    StateMachineBehaviour* runner = RunnerOf(stateMachine);
    engine::Scene* scene = runner && runner->gameObject() ? runner->gameObject()->scene() : nullptr;
    if (scene)
        for (auto& root : scene->roots()) rootObjs.emplace_back(root.get());
    const std::string cameraName = Read(sceneCamera);
    for (auto& root : rootObjs) {
        engine::GameObject* r = root.get();
        if (!r) continue;
        // Only the first camera under each root counts.
        engine::Camera* cam = r->GetComponentInChildren<engine::Camera>(true);
        // If sceneCamera is "B" and a root's first camera is "A", that root is passed over even
        // when "B" lies deeper in it, and the next root is tried.
        if (cam && cam->gameObject()->name() == cameraName) {
            camera = cam->gameObject();
            break;
        }
    }
    const std::string floorName = Read(sceneFloor);
    engine::GameObject* found = nullptr;
    // Unlike the camera, the floor is sought among all the runtime's objects, not just this
    // scene's, and must be active. The callback asks for more only while nothing is found, so the
    // first match wins.
    engine::Runtime::Current().ForEachObject([&](engine::GameObject* go) {
        if (go->activeInHierarchy() && go->name() == floorName) found = go;
        return found == nullptr;
    });
    floor = found;
    engine::GameObject* hero = ObjectOf(sceneObject);
    // All three objects are checked before anything is added, so a failed entry leaves the scene
    // without half of the walking setup.
    if (!hero || !camera.get() || !floor.get()) {
        enabled = false;
        return;
    }
    SceneCameraFollow::New(camera.get(), hero, floor.get());
    // Added only if missing, so entering again does not stack a second ray caster on the camera.
    if (!camera->GetComponent<engine::PhysicsRaycaster>()) camera->AddComponent<engine::PhysicsRaycaster>();
    ClickFloor::New(floor.get(), hero);
    Finish();
}

void EnterBattle::OnEnter() {
    ZY_HOTFIX("EnterBattle.OnEnter");
    // Without a runner the message is skipped, but the action still finishes and does not hold up
    // its state.
    if (StateMachineBehaviour* r = RunnerOf(stateMachine)) r->SendMessageToLua({"EnterBattle", Read(BattleIndex)});
    Finish();
}

void EnterStage::OnEnter() {
    ZY_HOTFIX("EnterStage.OnEnter");
    if (StateMachineBehaviour* r = RunnerOf(stateMachine)) r->SendMessageToLua({"EnterStage", Read(StageID)});
    Finish();
}

}  // namespace Action

namespace Condition {

// Runs through Accept, so a true result is latched by the base and a later change of the record
// does not take it back during the same state. A missing database counts as not met.
bool ZyCheckValue::Evaluate() {
    ZY_HOTFIX_R("ZyCheckValue.Evaluate");
    CharDB* db = DB::Char();
    if (!db) return false;
    const int32_t type = Read(ValueType);
    // A choice is compared for equality only: group Value1 must exist and have Value2 selected.
    // CheckValueType and CheckValue are ignored here.
    if (type == 2) {
        const SelectGroup* s = db->GetSelect(Read(Value1));
        return s && s->m_Select == Read(Value2);
    }
    int32_t v = 0;
    if (type == 0)
        v = db->GetRelationValueByTypeID(static_cast<ECharType>(Read(Value1)), Read(Value2));
    else if (type == 1)
        v = db->GetRoadBytType(static_cast<CharDB::EEndWayType>(Read(Value1)));
    else
        return false;
    const int32_t check = Read(CheckValue);
    // With v = 50 and CheckValue = 50 each of the three comparisons holds; with v = 49 only case 2
    // does. Any other CheckValueType is never met.
    switch (Read(CheckValueType)) {
        case 0: return v >= check;
        case 1: return v == check;
        case 2: return v <= check;
        default: return false;
    }
}

void OnButtonClick::OnEnter() {
    ZY_HOTFIX("OnButtonClick.OnEnter");
    // Drops a click that an earlier visit to the state left unused.
    isTrigger = false;
    engine::GameObject* target = ObjectOf(sceneObject);
    if (!target) {
        enabled = false;
        return;
    }
    engine::Button* button = target->GetComponentInChildren<engine::Button>(false);
    clicked_btn = button;
    if (!button) return;  // never holds
    // The handler captures this and cuts its own connection, so one entry yields at most one
    // click. Once Validate has used it, the condition can hold again only after another entry.
    m_Listening = button->onClick.Add([this] {
        isTrigger = true;
        m_Listening.Disconnect();
    });
}

// Ends the wait when no click came, so the button does not keep calling into a state that was
// left. After a click the connection is already cut and this is a second Disconnect.
void OnButtonClick::OnExit() {
    ZY_HOTFIX("OnButtonClick.OnExit");
    m_Listening.Disconnect();
}

// Asking uses the click up: two calls after one click give true, then false.
bool OnButtonClick::Validate() {
    ZY_HOTFIX_R("OnButtonClick.Validate");
    if (!isTrigger) return false;
    isTrigger = false;
    return true;
}

// Clears the latch without subscribing again. The base unsubscribed at the accepted event, so
// another close counts only after the next entry.
bool OnUIClose::Validate() {
    ZY_HOTFIX_R("OnUIClose.Validate");
    if (!isTrigger) return false;
    isTrigger = false;
    return true;
}

// Compares with the UI parameter as it stands at each event, in place of a fixed event name.
bool OnUIClose::Hears(const std::string& name) const { return name == Read(UI); }

bool OnUIClose::Accept(const AnyValue& parameter) {
    ZY_HOTFIX_R("OnUIClose.Accept");
    // A payload that is not text gives null and is refused, which leaves the condition listening.
    // The comparison is exact, so "Close" does not pass.
    const std::string* text = parameter.Get<std::string>();
    return text && *text == "close";
}

bool UICheckValue::Hears(const std::string& name) const { return name == Read(UI); }

// The bus's number kind is single precision: a whole CheckValue compares exactly.
bool UICheckValue::Accept(const AnyValue& parameter) {
    ZY_HOTFIX_R("UICheckValue.Accept");
    // A payload without a float is refused. Nothing is rounded: CheckValue 3 is met by 3.0 but not
    // by 3.5.
    const float* f = parameter.Get<float>();
    return f && *f == static_cast<float>(Read(CheckValue));
}

// Called after the subscription, so an answer raised while the message is being sent would still
// be heard.
void OnBattleEnd::Entered() {
    ZY_HOTFIX("OnBattleEnd.Entered");
    if (StateMachineBehaviour* r = RunnerOf(stateMachine)) r->SendMessageToLua({"BattleEndCheck", Read(BattleIndex)});
}

// The end of another battle is ignored: with BattleIndex 4, a 3 leaves the condition waiting.
bool OnBattleEnd::Accept(const AnyValue& parameter) {
    ZY_HOTFIX_R("OnBattleEnd.Accept");
    const float* f = parameter.Get<float>();
    return f && *f == static_cast<float>(Read(BattleIndex));
}

}  // namespace Condition

void RegisterGameNodes() {
    using namespace Action;
    using namespace Condition;
    // Takes the class that the registration macro returns, so a node is registered before its
    // category and title are attached.
    const auto info = [](engine::AssetClass& c, const char* category, const char* title) {
        Attributes::OnClass(c, std::make_shared<InfoAttribute>(category, title));
    };
    info(ZY_SCRIPT_ACTION(ZySetValue, "ZySetValue", ValueType, Value1, Value2, Value3), "ZySame", "");
    info(ZY_SCRIPT_CONDITION_OF(DialogCondition, ZyCheckValue, "ZyCheckValue", ValueType, Value1, Value2,
                                CheckValueType, CheckValue),
         "ZySame", "");
    info(ZY_SCRIPT_ACTION(OpenUI, "OpenUI", UI, param1), "GameUI", "Open UI");
    // Only the parameter fields are listed; members filled at run time, such as dummy_attach and
    // element, are left out.
    info(ZY_SCRIPT_ACTION(AttachHIDButton, "AttachHIDButton", sceneObject, ButtonName, ImgName, store), "GameUI",
         "Attach HID Button To Object");
    info(ZY_SCRIPT_CONDITION(OnButtonClick, "OnButtonClick", sceneObject), "GameUI", "On Button Clicked");
    info(ZY_SCRIPT_CONDITION_OF(DialogCondition, OnUIClose, "OnUIClose", UI), "GameUI", "On UI Close");
    info(ZY_SCRIPT_CONDITION_OF(DialogCondition, UICheckValue, "UICheckValue", UI, CheckValue), "GameUI",
         "UI Check Value");
    info(ZY_SCRIPT_ACTION(BindMainHero, "BindMainHero", sceneObject, sceneCamera, sceneFloor), "Stage",
         "Bind MainHero To Stage");
    info(ZY_SCRIPT_ACTION(EnterBattle, "EnterBattle", BattleIndex), "Stage", "Enter Battle");
    info(ZY_SCRIPT_ACTION(EnterStage, "EnterStage", StageID), "Stage", "Enter Stage");
    info(ZY_SCRIPT_CONDITION_OF(DialogCondition, OnBattleEnd, "OnBattleEnd", BattleIndex), "Stage",
         "On Battle End");
}

}  // namespace StateMachine
