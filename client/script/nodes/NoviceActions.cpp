/*
 * Runs tutorial steps of a script: entering a node copies whatever parameters it has, passes them
 * to one UI call and finishes the node in the same pass. Both UI objects are looked up afresh in
 * Act and may be absent, in which case the call is skipped and the node still finishes. Where
 * either screen can serve a step, the dialogue scene is tried first and the overlay gets the call
 * only when that lookup yields null. The registration function lists the members of each node, so
 * a new parameter belongs there as well as in the class and its Act.
 */
#include "client/script/nodes/NoviceActions.h"

#include "client/script/Attributes.h"
#include "client/script/NodeAccess.h"
#include "client/script/NodeRegistry.h"
#include "client/ui/novice/NoviceTeachingUI.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "engine/core/HotPatch.h"

namespace StateMachine::Action {
namespace {

NoviceTeachingUI* Overlay() { return NoviceTeachingUI::dialogSys.get(); }

// The dialogue scene while it shows and is not leaving.
DialogSystemUI* Scene() {
    DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
    // A leaving scene counts as absent, so callers need one null test, and a step that arrives
    // during the scene's exit goes to the overlay.
    return ui && !ui->m_Leave ? ui : nullptr;
}

}  // namespace

void NoviceAction::OnEnter() {
    Act();
    // Reached whichever branch Act took, so a missing screen does not keep the step open. Act
    // overrides can return early and leave finishing to this line.
    Finish();
}

void NoviceAllEnd::Act() {
    // The hook key says OnEnter although it sits in Act; Finish stays outside the hooked body. The
    // other steps follow the same pattern.
    ZY_HOTFIX("NoviceAllEnd.OnEnter");
    if (DialogSystemUI* ui = Scene()) ui->AllEnd();
    else if (NoviceTeachingUI* o = Overlay()) o->AllEnd();
}

void NoviceCallLock::Act() {
    ZY_HOTFIX("NoviceCallLock.OnEnter");
    if (NoviceTeachingUI* o = Overlay()) o->NoviceCallLock();
}

void NoviceCardLock::Act() {
    ZY_HOTFIX("NoviceCardLock.OnEnter");
    if (NoviceTeachingUI* o = Overlay()) o->CardLock();
}

void NoviceCheckPhoneEndJudge::Act() {
    ZY_HOTFIX("NoviceCheckPhoneEndJudge.OnEnter");
    if (NoviceTeachingUI* o = Overlay()) o->NoviceCheckPhoneEnd();
}

void NoviceCloseWindow::Act() {
    ZY_HOTFIX("NoviceCloseWindow.OnEnter");
    const std::string name = Read(UIName);
    if (NoviceTeachingUI* o = Overlay()) o->CloseWindow(name);
}

void NoviceEndSignal::Act() {
    ZY_HOTFIX("NoviceEndSignal.OnEnter");
    if (NoviceTeachingUI* o = Overlay()) o->EndSignal();
}

void NoviceHintDialog::Act() {
    ZY_HOTFIX("NoviceHintDialog.OnEnter");
    const bool on = Read(IsOn);
    const int32_t id = Read(ContentID);
    const std::string image = Read(ImageName);
    if (NoviceTeachingUI* o = Overlay()) o->InitSetHintDialog(on, id, image);
}

void NoviceHintText::Act() {
    ZY_HOTFIX("NoviceHintText.OnEnter");
    // One struct gathers the eight values for both routes: the overlay takes it whole, the scene
    // gets separate arguments.
    NoviceTeachingUI::HintTextArg arg;
    arg.IsOn = Read(IsOn);
    arg.UIName = Read(UIName);
    arg.ComponentName = Read(RefferenceName);
    arg.ComponentLoc = Read(RefferenceLoc);
    arg.ContentID = Read(ContentID);
    arg.ContentType = Read(ContentType);
    arg.ImageName = Read(ImageName);
    arg.ImageLoc = Read(ImgRefferenceLoc);
    // The scene's call takes no UIName and no ImageLoc, so those two matter only on the overlay
    // route. It also wants ContentType ahead of ContentID, the reverse of the reading order above:
    // type 1 with content 20 is passed as 1, 20. Both come from int parameters, so the compiler
    // would not notice a swap.
    if (DialogSystemUI* ui = Scene())
        ui->InitSetHintText(arg.IsOn, arg.ComponentName, arg.ComponentLoc.x, arg.ComponentLoc.y, arg.ContentType,
                            arg.ContentID, arg.ImageName);
    else if (NoviceTeachingUI* o = Overlay()) o->InitSetHintText(arg);
}

void NoviceHintWindow::Act() {
    ZY_HOTFIX("NoviceHintWindow.OnEnter");
    const int32_t title = Read(TitleID), content = Read(ContentID);
    const std::string image = Read(ImageName);
    if (NoviceTeachingUI* o = Overlay()) o->SetHintWindow(title, content, image);
}

void NoviceLockTarget::Act() {
    ZY_HOTFIX("NoviceLockTarget.OnEnter");
    if (NoviceTeachingUI* o = Overlay()) o->LockReturn();
}

void NoviceMask::Act() {
    ZY_HOTFIX("NoviceMask.OnEnter");
    const bool on = Read(MaskIsOn);
    // Color goes through without Read because it is a plain member; only MaskIsOn is a parameter.
    if (DialogSystemUI* ui = Scene()) ui->SetMask(on, Color);
    else if (NoviceTeachingUI* o = Overlay()) o->SetMask(on, Color);
}

void NoviceShowEffect::Act() {
    ZY_HOTFIX("NoviceShowEffect.OnEnter");
    NoviceTeachingUI::ShowEffectArg arg;
    arg.IsOn = Read(IsOn);
    arg.EffectType = Read(EffectType);
    arg.IsDefaultEffect = Read(IsDefaultEffect);
    arg.EffectName = Read(EffectName);
    arg.UIName = Read(UIName);
    arg.ComponentName = Read(RefferenceName);
    arg.ComponentLoc = Read(RefferenceLoc);
    arg.MoveType = Read(MoveType);
    arg.DurationTime = Read(DurationTime);
    arg.PlayMode = Read(PlaypMode);
    arg.WrapMode = Read(WrapMode);
    arg.From = Read(From);
    arg.To = Read(To);
    // The scene's call splits each vector into x and y. Neighbouring numbers convert silently, so
    // the order must be kept: MoveType before the location, From before To, and the two modes
    // last. From (0, 5) and To (10, 5) are passed as 0, 5, 10, 5.
    if (DialogSystemUI* ui = Scene())
        ui->ShowEffect(arg.IsOn, arg.EffectType, arg.IsDefaultEffect, arg.EffectName, arg.UIName, arg.ComponentName,
                       arg.MoveType, arg.ComponentLoc.x, arg.ComponentLoc.y, arg.DurationTime, arg.From.x, arg.From.y,
                       arg.To.x, arg.To.y, arg.PlayMode, arg.WrapMode);
    else if (NoviceTeachingUI* o = Overlay()) o->InitShowEffect(arg);
}

void NoviceTargetComponent::Act() {
    ZY_HOTFIX("NoviceTargetComponent.OnEnter");
    NoviceTeachingUI::TargetComponentArg arg;
    arg.UIName = Read(UIName);
    arg.ComponentName = Read(ComponentName);
    arg.Show = Read(Show);
    arg.Level = Read(Level);
    // UIName goes to the overlay only; the scene's call takes just the component name, Show and
    // Level.
    if (DialogSystemUI* ui = Scene()) ui->SetTargetComponent(arg.ComponentName, arg.Show, arg.Level);
    else if (NoviceTeachingUI* o = Overlay()) o->InitTargetComponent(arg);
}

void NoviceWaitSeconed::Act() {
    ZY_HOTFIX("NoviceWaitSeconed.OnEnter");
    const float seconds = Read(WaitSecond);
    // The step does not hold its state for this time: it hands over the seconds and OnEnter
    // finishes at once. A script that has to pause needs a condition as well, such as
    // NoviceWaitEnd, which latches on the event of that name.
    if (NoviceTeachingUI* o = Overlay()) o->WaitSecond(seconds);
}

void RegisterNoviceActions() {
    ZY_SCRIPT_NODE_BASE(NoviceAction, StateAction, "StateMachine.Action.NoviceAction");
    // Each registration macro yields the AssetClass it registered, and info attaches a fresh
    // attribute to that class.
    auto info = [](engine::AssetClass& c) {
        Attributes::OnClass(c, std::make_shared<InfoAttribute>("NoviceTeaching", "Action"));
    };
    info(ZY_SCRIPT_ACTION_OF(NoviceAction, NoviceAllEnd, "NoviceAllEnd"));
    info(ZY_SCRIPT_ACTION_OF(NoviceAction, NoviceCallLock, "NoviceCallLock"));
    info(ZY_SCRIPT_ACTION_OF(NoviceAction, NoviceCardLock, "NoviceCardLock"));
    info(ZY_SCRIPT_ACTION_OF(NoviceAction, NoviceCheckPhoneEndJudge, "NoviceCheckPhoneEndJudge"));
    info(ZY_SCRIPT_ACTION_OF(NoviceAction, NoviceCloseWindow, "NoviceCloseWindow", UIName));
    info(ZY_SCRIPT_ACTION_OF(NoviceAction, NoviceEndSignal, "NoviceEndSignal"));
    info(ZY_SCRIPT_ACTION_OF(NoviceAction, NoviceHintDialog, "NoviceHintDialog", IsOn, ContentID, ImageName));
    // Members are passed by identifier, so spellings such as RefferenceName, and PlaypMode further
    // down, must match the header exactly.
    info(ZY_SCRIPT_ACTION_OF(NoviceAction, NoviceHintText, "NoviceHintText", IsOn, UIName, RefferenceName, RefferenceLoc,
                             ContentID, ContentType, ImageName, ImgRefferenceLoc));
    info(ZY_SCRIPT_ACTION_OF(NoviceAction, NoviceHintWindow, "NoviceHintWindow", TitleID, ContentID, ImageName));
    info(ZY_SCRIPT_ACTION_OF(NoviceAction, NoviceLockTarget, "NoviceLockTarget"));
    info(ZY_SCRIPT_ACTION_OF(NoviceAction, NoviceMask, "NoviceMask", MaskIsOn, Color));
    info(ZY_SCRIPT_ACTION_OF(NoviceAction, NoviceShowEffect, "NoviceShowEffect", IsOn, EffectType, IsDefaultEffect,
                             EffectName, UIName, RefferenceName, RefferenceLoc, MoveType, DurationTime, PlaypMode,
                             WrapMode, From, To));
    info(ZY_SCRIPT_ACTION_OF(NoviceAction, NoviceTargetComponent, "NoviceTargetComponent", UIName, ComponentName, Show,
                             Level));
    info(ZY_SCRIPT_ACTION_OF(NoviceAction, NoviceWaitSeconed, "NoviceWaitSeconed", WaitSecond));
}

}  // namespace StateMachine::Action
