/*
 * Carries out the component, render setting and input actions and registers their nodes. Entry
 * code in the base classes finds the component; DoAction then reads its parameters with Read,
 * makes the engine calls and hands any result to Write. DoAction can run again in later frames
 * without that lookup, so component actions test C() before they use it. Material actions go
 * through ChangeSlot or ReplaceSlot, which alone deal with the slot index. The camera fades keep
 * their own state between OnEnter, OnUpdate and OnImmediateGUI instead of using DoAction.
 */
#include "client/script/stock/StockComponents.h"

#include "client/script/NodeRegistry.h"
#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/ImmediateGUI.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Input.h"

namespace StateMachine::Action {
namespace {

// Makes a new parameter at each call, so two nodes never share a default and changing it on one
// leaves the other alone.
std::shared_ptr<FloatParameter> FloatDefault(float v) {
    auto p = engine::AssetObject::Create<FloatParameter>();
    p->value = v;
    return p;
}

// Gives null for a missing parameter, and the callers differ in what they do with it: PlayOneShot,
// PlayClipAtPoint and SetMaterial then do nothing, while SetAudioClip, SetTexture and SetSkybox
// pass the null on.
template <class T>
std::shared_ptr<T> AssetOf(const std::shared_ptr<ObjectParameter>& p) {
    return p ? p->Value().AssetAs<T>() : nullptr;
}

}  // namespace

// Makes the same entry check as EveryFrameAction but leaves out Finish, so OnUpdate goes on
// repeating DoAction. The first run happens here, so a result is already stored when the state has
// been entered.
void EntryFrameAction::OnEnter() {
    if (!Begin()) {
        enabled = false;
        return;
    }
    DoAction();
}

// --- sound sources -------------------------------------------------------------------

void Play::DoAction() {
    if (!C()) return;
    // A delay of 0 or less starts the sound at once; only a positive one, such as 0.5, goes to
    // PlayDelayed.
    const float d = Read(delay);
    if (d > 0)
        C()->PlayDelayed(d);
    else
        C()->Play();
}

// Gives the node a scale of 1 from the start, so a clip keeps its own level when nobody sets the
// field.
PlayOneShot::PlayOneShot() : volumeScale(FloatDefault(1)) {}
void PlayOneShot::DoAction() {
    // The prefix this-> is needed: inside its own initialiser the plain name clip already means
    // the new local variable. Clip and source must both be present, or nothing is played.
    if (auto clip = AssetOf<engine::AudioClip>(this->clip); clip && C()) C()->PlayOneShot(clip, Read(volumeScale));
}

void PlayRandom::DoAction() {
    // The list is tested before the pick, because an empty one has no valid index.
    if (!C() || clips.empty()) return;
    // The list size is passed as the upper bound, so the pick relies on Range leaving that bound
    // out: with 3 clips the index has to be 0, 1 or 2.
    const ObjectValue& pick = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    // The clip has to be set before the calls below, which take no clip of their own. It stays on
    // the source afterwards, whereas PlayOneShot passes its clip along with the call.
    C()->SetClip(pick.AssetAs<engine::AudioClip>());
    const float d = Read(delay);
    if (d > 0)
        C()->PlayDelayed(d);
    else
        C()->Play();
}

// As in PlayOneShot, the default of 1 stands until a script sets another volume.
PlayClipAtPoint::PlayClipAtPoint() : volume(FloatDefault(1)) {}
// Uses the static call of AudioSource, so the scene object needs no sound source of its own.
void PlayClipAtPoint::DoAction() {
    auto c = AssetOf<engine::AudioClip>(clip);
    if (!c) return;
    engine::Vector3 at = Read(position);
    // A target that holds an object wins over position. Its place is read once, so the sound does
    // not follow the object when it moves on.
    if (engine::GameObject* t = GameObjectOf(target)) at = t->transform()->position();
    engine::AudioSource::PlayClipAtPoint(c, at, Read(volume));
}

void Pause::DoAction() {
    if (C()) C()->Pause();
}
void Stop::DoAction() {
    if (C()) C()->Stop();
}
void SetAudioClip::DoAction() {
    if (C()) C()->SetClip(AssetOf<engine::AudioClip>(clip));
}
void Mute::DoAction() {
    if (C()) C()->SetMute(Read(mute));
}
void SetVolume::DoAction() {
    if (C()) C()->SetVolume(Read(value));
}
void SetPitch::DoAction() {
    if (C()) C()->SetPitch(Read(value));
}
void SetSpread::DoAction() {
    if (C()) C()->spread = Read(value);
}
void SetMinDistance::DoAction() {
    if (C()) C()->minDistance = Read(value);
}
void SetMaxDistance::DoAction() {
    if (C()) C()->maxDistance = Read(value);
}
void SetDopplerLevel::DoAction() {
    if (C()) C()->dopplerLevel = Read(dopplerLevel);
}
void SetLoop::DoAction() {
    if (C()) C()->SetLoop(Read(value));
}
void SetRolloffMode::DoAction() {
    // The stored number is cast without a range test, so it has to be one of the AudioRolloffMode
    // values.
    if (C()) C()->rolloffMode = static_cast<engine::AudioRolloffMode>(mode);
}
void SetBypass::DoAction() {
    if (!C()) return;
    // The three flags are written together. A field that a script leaves unset does not keep the
    // source's flag: the source gets whatever Read returns for that field.
    C()->bypassEffects = Read(bypassEffects);
    C()->bypassListenerEffects = Read(bypassListenerEffects);
    C()->bypassReverbZones = Read(bypassReverbZones);
}
void IgnoreListenerPause::DoAction() {
    if (C()) C()->ignoreListenerPause = Read(value);
}
void IgnoreListenerVolume::DoAction() {
    if (C()) C()->ignoreListenerVolume = Read(value);
}

// --- animators -----------------------------------------------------------------------

namespace EngineAnimator {

// Name and value are both read at each run, so with everyFrame set the animator follows a machine
// variable that changes while the state is active.
void SetBool::DoAction() {
    if (C()) C()->SetBool(Read(parameter), Read(value));
}
void SetInt::DoAction() {
    if (C()) C()->SetInteger(Read(parameter), Read(value));
}
void SetFloat::DoAction() {
    if (!C()) return;
    const float damp = Read(dampTime);
    // The damped form is given the length of the current frame, so it works in steps, one for each
    // run of DoAction; with everyFrame off there is just one step. Without a damp time the value
    // is set outright.
    if (damp > 0)
        C()->SetFloat(Read(parameter), Read(value), damp, engine::Time::deltaTime());
    else
        C()->SetFloat(Read(parameter), Read(value));
}
// Honours everyFrame and can therefore raise the trigger anew in each frame; ResetTrigger below
// has the once-only base and acts on entry alone.
void SetTrigger::DoAction() {
    if (C()) C()->SetTrigger(Read(parameter));
}
void ResetTrigger::DoAction() {
    if (C()) C()->ResetTrigger(Read(parameter));
}
void GetBool::DoAction() {
    if (C()) Write(store, C()->GetBool(Read(parameter)));
}
void GetFloat::DoAction() {
    if (C()) Write(store, C()->GetFloat(Read(parameter)));
}
void SetLayerWeight::DoAction() {
    if (C()) C()->SetLayerWeight(Read(layer), Read(weight));
}
void CrossFade::DoAction() {
    if (C()) C()->CrossFade(Read(stateName), Read(transitionDuration), Read(layer));
}
void Play::DoAction() {
    if (C()) C()->Play(Read(hash));
}
void GetPlayingState::DoAction() {
    // The state is stored as the hash of its full path, an integer, so a script compares it with
    // another hash and not with a name.
    if (C()) Write(store, C()->GetCurrentAnimatorStateInfo(Read(layer)).fullPathHash);
}

}  // namespace EngineAnimator

// --- cameras -------------------------------------------------------------------------

namespace EngineCamera {

void SetFieldOfView::DoAction() {
    if (C()) C()->SetFieldOfView(Read(fieldOfView));
}
void SetBackgroundColor::DoAction() {
    if (C()) C()->SetBackgroundColor(Read(color));
}
void SetClippingPlanes::DoAction() {
    if (!C()) return;
    C()->SetNearClipPlane(Read(nearClippingPlane));
    C()->SetFarClipPlane(Read(farClippingPlane));
}
void SetDepth::DoAction() {
    if (C()) C()->SetDepth(Read(depth));
}
void SetCullingMask::DoAction() {
    if (C()) C()->SetCullingMask(cullingMask);
}
void SetViewportRect::DoAction() {
    if (C()) C()->SetRect(rect);
}

// Without a main camera nothing is written, so store keeps its earlier value and may still hold an
// older camera object.
void GetMainCamera::DoAction() {
    if (engine::Camera* c = engine::Camera::main()) Write(store, ObjectValue(c->gameObject()));
}

// Starts the clock below zero, so the delay needs no counter of its own. With a delay of 1 and a
// time of 2 the clock starts at -1, the fade begins at 0 and is complete at 2.
void FadeIn::OnEnter() {
    m_Elapsed = -Read(delay);
    // The tint needs a value here because OnUpdate leaves it alone during the delay while
    // OnImmediateGUI draws it all the same. A fade out waits at alpha 0, a fade in at the full
    // colour.
    m_Tint = Out() ? engine::Color{Read(color).r, Read(color).g, Read(color).b, 0} : Read(color);
    // On a white texture the GUI colour alone decides what is seen.
    m_Texture = engine::WhiteTexture();
}

// Advances the clock and works out the tint that OnImmediateGUI draws. It does not call Finish, so
// the last tint stays on after the end: FadeOut goes on showing its full colour for as long as the
// state is active.
void FadeIn::OnUpdate() {
    m_Elapsed += engine::Time::deltaTime();
    const engine::Color c = Read(color);
    // Only alpha differs between the two ends of the blend. Keeping red, green and blue the same
    // stops the tint from darkening towards black on its way to clear.
    const engine::Color clear{c.r, c.g, c.b, 0};
    const float t = Read(time);
    if (m_Elapsed >= 0) {
        // No length: the whole fade at once, instead of a division by zero.
        const float k = t > 0 ? engine::Mathf::Clamp01(m_Elapsed / t) : 1.0f;
        // With a time of 2 and 0.5 seconds elapsed, k is 0.25: for a colour of alpha 1 a fade out
        // is then at alpha 0.25 and a fade in at 0.75.
        m_Tint = Out() ? engine::Color::Lerp(clear, c, k) : engine::Color::Lerp(c, clear, k);
    }
    // The comparison is strict: at exactly t the fade is complete, but the event waits for the
    // next frame. Nothing is sent when the machine or its behaviour is gone.
    if (m_Elapsed > t)
        if (StateMachine* m = stateMachine.get())
            if (StateMachineBehaviour* r = m->behaviour.get()) r->SendEvent(Read(finishEvent), {});
}

void FadeIn::OnImmediateGUI() {
    // The GUI colour is shared with whatever is drawn later, so it is saved here and put back
    // after the texture; otherwise the tint would spill over onto other GUI drawing.
    const engine::Color previous = engine::GUI::color();
    engine::GUI::SetColor(m_Tint);
    engine::GUI::DrawTexture({0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())},
                             m_Texture);
    engine::GUI::SetColor(previous);
}

}  // namespace EngineCamera

// --- materials -----------------------------------------------------------------------

namespace EngineMaterial {

// Serves the member initialisers of the material actions, which run once for each node built, so
// every node owns its name parameter.
std::shared_ptr<StringParameter> PropertyName(const char* name) {
    auto p = engine::AssetObject::Create<StringParameter>();
    p->value = name;
    return p;
}

// Applies the change to the one material that index selects. The callers' lambdas capture their
// locals by reference, which works because the change is run before this method returns and is not
// kept; storing it for later would leave dangling references.
void MaterialAction::ChangeSlot(const std::function<void(engine::Material&)>& change) {
    engine::Renderer* r = C();
    if (!r) return;
    const int32_t i = Read(index);
    // Slot 0 bypasses the list. What material() returns already belongs to the renderer, so
    // nothing has to be written back.
    if (i == 0) {
        if (auto m = r->material()) change(*m);
        return;
    }
    std::vector<std::shared_ptr<engine::Material>> list = r->materials();
    // A negative index, one at or past the end and an empty slot all end here without a change.
    // With 2 materials only index 1 gets through, as 0 was handled above. The tests run from left
    // to right, so the list is not indexed before the range is known to hold.
    if (i < 0 || static_cast<size_t>(i) >= list.size() || !list[static_cast<size_t>(i)]) return;
    change(*list[static_cast<size_t>(i)]);
    r->SetSharedMaterials(std::move(list));
}

// Puts the given material itself into the slot, as a shared one, where ChangeSlot edits the
// material already there. A slot that is empty may be filled, so only the range of the index is
// tested.
void MaterialAction::ReplaceSlot(std::shared_ptr<engine::Material> material) {
    engine::Renderer* r = C();
    if (!r) return;
    const int32_t i = Read(index);
    if (i == 0) {
        r->SetSharedMaterial(std::move(material));
        return;
    }
    std::vector<std::shared_ptr<engine::Material>> list = r->materials();
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return;
    list[static_cast<size_t>(i)] = std::move(material);
    // Until this call only the local copy of the list has changed; the renderer does not see the
    // new material before it.
    r->SetSharedMaterials(std::move(list));
}

// Reads the parameters first and leaves only the set call to the lambda. SetFloat, SetTexture,
// SetTextureOffset and SetTextureScale are built the same way, so the rules for slots stay in
// ChangeSlot.
void SetColor::DoAction() {
    const std::string name = Read(propertyName);
    const engine::Color c = Read(color);
    ChangeSlot([&](engine::Material& m) { m.SetColor(name, c); });
}
void SetFloat::DoAction() {
    const std::string name = Read(propertyName);
    const float v = Read(value);
    ChangeSlot([&](engine::Material& m) { m.SetFloat(name, v); });
}
void SetTexture::DoAction() {
    const std::string name = Read(propertyName);
    auto t = AssetOf<engine::Texture2D>(texture);
    ChangeSlot([&](engine::Material& m) { m.SetTexture(name, t); });
}
void SetTextureOffset::DoAction() {
    const std::string name = Read(propertyName);
    const engine::Vector2 v = Read(offset);
    ChangeSlot([&](engine::Material& m) { m.SetTextureOffset(name, v); });
}
void SetTextureScale::DoAction() {
    const std::string name = Read(propertyName);
    const engine::Vector2 v = Read(scale);
    ChangeSlot([&](engine::Material& m) { m.SetTextureScale(name, v); });
}
// An empty parameter leaves the slot as it is; this action cannot be used to clear one.
void SetMaterial::DoAction() {
    if (auto m = AssetOf<engine::Material>(material)) ReplaceSlot(m);
}
// Picks anew at each run, so with everyFrame set the material can change in every frame. The index
// needs a list that is not empty, which BeginComponent tests on entry. An entry that yields no
// material leaves the slot unchanged.
void SetRandomMaterial::DoAction() {
    const ObjectValue& pick =
        materials[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(materials.size())))];
    if (auto m = pick.AssetAs<engine::Material>()) ReplaceSlot(m);
}

}  // namespace EngineMaterial

// --- render settings -----------------------------------------------------------------

using engine::RenderSettings;
// This action and the ones down to SetSkybox write scene-wide settings through static calls. They
// need no object, and nothing here restores the earlier value, so a setting outlasts the state
// that made it.
void EnableFog::DoAction() { RenderSettings::SetFog(Read(value)); }
void SetFogColor::DoAction() { RenderSettings::SetFogColor(Read(color)); }
void SetFogDensity::DoAction() { RenderSettings::SetFogDensity(Read(density)); }
void SetFogStartDistance::DoAction() { RenderSettings::SetFogStartDistance(Read(startDistance)); }
void SetFogEndDistance::DoAction() { RenderSettings::SetFogEndDistance(Read(endDistance)); }
void SetFogMode::DoAction() { RenderSettings::SetFogMode(static_cast<engine::FogMode>(mode)); }
void SetAmbientLight::DoAction() { RenderSettings::SetAmbientLight(Read(color)); }
void SetFlareStrength::DoAction() { RenderSettings::SetFlareStrength(Read(strength)); }
void SetFlareFadeSpeed::DoAction() { RenderSettings::SetFlareFadeSpeed(Read(speed)); }
void SetHaloStrength::DoAction() { RenderSettings::SetHaloStrength(Read(strength)); }
void SetSkybox::DoAction() { RenderSettings::SetSkybox(AssetOf<engine::Material>(skybox)); }

// --- input ---------------------------------------------------------------------------

void GetAxis::DoAction() {
    const std::string name = Read(axisName);
    // Raw() is the only point where GetAxis and GetAxisRaw part ways.
    Write(store, Raw() ? engine::Input::GetAxisRaw(name) : engine::Input::GetAxis(name));
}

// Writes the answer at each run, false included, so store falls back by itself once the button no
// longer matches and a script need not clear it.
void GetButton::DoAction() {
    const std::string name = Read(buttonName);
    switch (Which()) {
        case Edge::Held: Write(store, engine::Input::GetButton(name)); break;
        case Edge::Down: Write(store, engine::Input::GetButtonDown(name)); break;
        case Edge::Up: Write(store, engine::Input::GetButtonUp(name)); break;
    }
}

void GetKey::DoAction() {
    const std::string name = Read(keyName);
    switch (Which()) {
        // The view points into name, which lives until the function returns, so it stays valid
        // during the call.
        case Edge::Held: Write(store, engine::Input::GetKey(std::string_view(name))); break;
        case Edge::Down: Write(store, engine::Input::GetKeyDown(std::string_view(name))); break;
        case Edge::Up: Write(store, engine::Input::GetKeyUp(std::string_view(name))); break;
    }
}

void GetMouseButton::DoAction() {
    const int b = Read(button);
    switch (Which()) {
        case Edge::Held: Write(store, engine::Input::GetMouseButton(b)); break;
        case Edge::Down: Write(store, engine::Input::GetMouseButtonDown(b)); break;
        case Edge::Up: Write(store, engine::Input::GetMouseButtonUp(b)); break;
    }
}

void GetMousePosition::DoAction() {
    const engine::Vector2 p = engine::Input::mousePosition();
    // The screen results come first because they need neither a camera nor a hit.
    Write(screenPosition, p);
    Write(screenX, p.x);
    Write(screenY, p.y);
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the world results and hitObject keep what an earlier run stored, and a
    // ray that meets nothing ends the same way below. A stored object therefore does not prove
    // that the pointer is over it now.
    if (!cam) return;
    engine::RaycastHit hit;
    // The ray has no length limit; mask alone narrows down what it can hit.
    if (!engine::Physics::Raycast(cam->ScreenPointToRay({p.x, p.y, 0}), hit, engine::Physics::Infinity, mask)) return;
    Write(worldPosition, hit.point);
    Write(worldX, hit.point.x);
    Write(worldY, hit.point.y);
    Write(worldZ, hit.point.z);
    Write(hitObject, ObjectValue(hit.gameObject()));
}

void GetTouchCount::DoAction() { Write(store, engine::Input::touchCount()); }

// Looks a touch up by its finger id and not by its place in the list: with ids 1 and 2 down, id 2
// is found at index 1. When no touch has the id, nothing is written and the outputs keep their
// last values.
void GetTouch::DoAction() {
    const int32_t id = Read(fingerId);
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch t = engine::Input::GetTouch(i);
        if (t.fingerId != id) continue;
        Write(position, t.position);
        Write(deltaPosition, t.deltaPosition);
        Write(deltaTime, t.deltaTime);
        Write(tapCount, t.tapCount);
        return;
    }
}

void GetAcceleration::DoAction() { Write(store, engine::Input::acceleration()); }
void ResetInputAxes::DoAction() { engine::Input::ResetInputAxes(); }

// Gives each node its base, its registered name and its fields. Bases that belong to this group
// are registered ahead of the nodes built on them, and a node lists only the fields it adds, so
// new entries should keep to both.
void RegisterStockComponentActions() {
    ZY_SCRIPT_NODE_BASE(EntryFrameAction, StateAction, "StateMachine.Action.EntryFrameAction");
    ZY_SCRIPT_NODE_BASE(AudioSourceAction, SceneObjectOnceAction, "StateMachine.Action.AudioSourceAction");
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, Play, "Play", delay);
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, PlayOneShot, "PlayOneShot", clip, volumeScale);
    // The clips field is absent from the list, as is materials of SetRandomMaterial further down;
    // without code that fills it, this node plays nothing.
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, PlayRandom, "PlayRandom", delay);
    ZY_SCRIPT_ACTION_OF(OnceAction, PlayClipAtPoint, "PlayClipAtPoint", clip, target, position, volume);
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, Pause, "Pause");
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, Stop, "Stop");
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, SetAudioClip, "SetAudioClip", clip);
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, Mute, "Mute", mute);
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, SetVolume, "SetVolume", value);
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, SetPitch, "SetPitch", value);
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, SetSpread, "SetSpread", value);
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, SetMinDistance, "SetMinDistance", value);
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, SetMaxDistance, "SetMaxDistance", value);
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, SetDopplerLevel, "SetDopplerLevel", dopplerLevel);
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, SetLoop, "SetLoop", value);
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, SetRolloffMode, "SetRolloffMode", mode);
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, SetBypass, "SetBypass", bypassEffects, bypassListenerEffects,
                        bypassReverbZones);
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, IgnoreListenerPause, "IgnoreListenerPause", value);
    ZY_SCRIPT_ACTION_OF(AudioSourceAction, IgnoreListenerVolume, "IgnoreListenerVolume", value);

    {
        using namespace EngineAnimator;
        // The using directive shows these classes beside those of the outer namespace. Where both
        // have a class of one name, as with Play, it has to be qualified or the compiler finds it
        // ambiguous. The registered names carry a group prefix as well, which keeps
        // EngineAnimator.Play apart from Play.
        ZY_SCRIPT_NODE_BASE(AnimatorAction, SceneObjectAction, "StateMachine.Action.EngineAnimator.AnimatorAction");
        ZY_SCRIPT_NODE_BASE(AnimatorOnceAction, SceneObjectOnceAction,
                            "StateMachine.Action.EngineAnimator.AnimatorOnceAction");
        ZY_SCRIPT_ACTION_OF(AnimatorAction, EngineAnimator::SetBool, "EngineAnimator.SetBool", parameter, value);
        ZY_SCRIPT_ACTION_OF(AnimatorAction, SetInt, "EngineAnimator.SetInt", parameter, value);
        ZY_SCRIPT_ACTION_OF(AnimatorAction, EngineAnimator::SetFloat, "EngineAnimator.SetFloat", parameter, dampTime,
                            value);
        ZY_SCRIPT_ACTION_OF(AnimatorAction, SetTrigger, "EngineAnimator.SetTrigger", parameter);
        ZY_SCRIPT_ACTION_OF(AnimatorOnceAction, ResetTrigger, "EngineAnimator.ResetTrigger", parameter);
        ZY_SCRIPT_ACTION_OF(AnimatorAction, EngineAnimator::GetBool, "EngineAnimator.GetBool", parameter, store);
        ZY_SCRIPT_ACTION_OF(AnimatorAction, EngineAnimator::GetFloat, "EngineAnimator.GetFloat", parameter, store);
        ZY_SCRIPT_ACTION_OF(AnimatorAction, SetLayerWeight, "EngineAnimator.SetLayerWeight", layer, weight);
        ZY_SCRIPT_ACTION_OF(AnimatorAction, CrossFade, "EngineAnimator.CrossFade", stateName, transitionDuration, layer);
        ZY_SCRIPT_ACTION_OF(AnimatorAction, EngineAnimator::Play, "EngineAnimator.Play", hash);
        ZY_SCRIPT_ACTION_OF(AnimatorAction, GetPlayingState, "EngineAnimator.GetPlayingState", layer, store);
    }
    {
        using namespace EngineCamera;
        ZY_SCRIPT_NODE_BASE(CameraAction, SceneObjectAction, "StateMachine.Action.EngineCamera.CameraAction");
        ZY_SCRIPT_NODE_BASE(CameraOnceAction, SceneObjectOnceAction, "StateMachine.Action.EngineCamera.CameraOnceAction");
        ZY_SCRIPT_ACTION_OF(CameraAction, SetFieldOfView, "EngineCamera.SetFieldOfView", fieldOfView);
        ZY_SCRIPT_ACTION_OF(CameraAction, SetBackgroundColor, "EngineCamera.SetBackgroundColor", color);
        ZY_SCRIPT_ACTION_OF(CameraOnceAction, SetClippingPlanes, "EngineCamera.SetClippingPlanes", nearClippingPlane,
                            farClippingPlane);
        ZY_SCRIPT_ACTION_OF(CameraOnceAction, SetDepth, "EngineCamera.SetDepth", depth);
        ZY_SCRIPT_ACTION_OF(CameraOnceAction, SetCullingMask, "EngineCamera.SetCullingMask", cullingMask);
        ZY_SCRIPT_ACTION_OF(CameraOnceAction, SetViewportRect, "EngineCamera.SetViewportRect", rect);
        ZY_SCRIPT_ACTION_OF(OnceAction, GetMainCamera, "EngineCamera.GetMainCamera", store);
        ZY_SCRIPT_ACTION(FadeIn, "EngineCamera.FadeIn", color, time, delay, finishEvent);
        // Lists no fields, since FadeOut takes over all of FadeIn's and differs only in Out().
        ZY_SCRIPT_ACTION_OF(FadeIn, FadeOut, "EngineCamera.FadeOut");
    }
    {
        using namespace EngineMaterial;
        // The slot index is listed here on the base, so the material nodes below leave it out.
        ZY_SCRIPT_NODE_BASE(MaterialAction, SceneObjectAction, "StateMachine.Action.EngineMaterial.MaterialAction",
                            index);
        ZY_SCRIPT_ACTION_OF(MaterialAction, EngineMaterial::SetColor, "EngineMaterial.SetColor", color, propertyName);
        ZY_SCRIPT_ACTION_OF(MaterialAction, EngineMaterial::SetFloat, "EngineMaterial.SetFloat", value, propertyName);
        ZY_SCRIPT_ACTION_OF(MaterialAction, SetTexture, "EngineMaterial.SetTexture", texture, propertyName);
        ZY_SCRIPT_ACTION_OF(MaterialAction, SetTextureOffset, "EngineMaterial.SetTextureOffset", offset, propertyName);
        ZY_SCRIPT_ACTION_OF(MaterialAction, SetTextureScale, "EngineMaterial.SetTextureScale", scale, propertyName);
        ZY_SCRIPT_ACTION_OF(MaterialAction, SetMaterial, "EngineMaterial.SetMaterial", material);
        ZY_SCRIPT_ACTION_OF(MaterialAction, SetRandomMaterial, "EngineMaterial.SetRandomMaterial");
    }
    // EveryFrameAction is registered with its everyFrame flag, so these entries name only the
    // value that they set.
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, EnableFog, "EnableFog", value);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetFogColor, "SetFogColor", color);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetFogDensity, "SetFogDensity", density);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetFogStartDistance, "SetFogStartDistance", startDistance);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetFogEndDistance, "SetFogEndDistance", endDistance);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetFogMode, "SetFogMode", mode);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetAmbientLight, "SetAmbientLight", color);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetFlareStrength, "SetFlareStrength", strength);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetFlareFadeSpeed, "SetFlareFadeSpeed", speed);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetHaloStrength, "SetHaloStrength", strength);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetSkybox, "SetSkybox", skybox);

    ZY_SCRIPT_ACTION_OF(EntryFrameAction, GetAxis, "GetAxis", axisName, store);
    // The raw, down and up variants add no fields either; each names its plain form as base and
    // changes one virtual answer.
    ZY_SCRIPT_ACTION_OF(GetAxis, GetAxisRaw, "GetAxisRaw");
    ZY_SCRIPT_ACTION_OF(EntryFrameAction, GetButton, "GetButton", buttonName, store);
    ZY_SCRIPT_ACTION_OF(GetButton, GetButtonDown, "GetButtonDown");
    ZY_SCRIPT_ACTION_OF(GetButton, GetButtonUp, "GetButtonUp");
    ZY_SCRIPT_ACTION_OF(EntryFrameAction, GetKey, "GetKey", keyName, store);
    ZY_SCRIPT_ACTION_OF(GetKey, GetKeyDown, "GetKeyDown");
    ZY_SCRIPT_ACTION_OF(GetKey, GetKeyUp, "GetKeyUp");
    ZY_SCRIPT_ACTION_OF(FrameAction, GetMouseButton, "GetMouseButton", button, store);
    ZY_SCRIPT_ACTION_OF(GetMouseButton, GetMouseButtonDown, "GetMouseButtonDown");
    ZY_SCRIPT_ACTION_OF(GetMouseButton, GetMouseButtonUp, "GetMouseButtonUp");
    ZY_SCRIPT_ACTION_OF(FrameAction, GetMousePosition, "GetMousePosition", screenPosition, screenX, screenY, worldX,
                        worldY, worldZ, worldPosition, hitObject, mask);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, GetTouchCount, "GetTouchCount", store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, GetTouch, "GetTouch", fingerId, tapCount, position, deltaPosition, deltaTime);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, GetAcceleration, "GetAcceleration", store);
    ZY_SCRIPT_ACTION_OF(OnceAction, ResetInputAxes, "ResetInputAxes");
}

}  // namespace StateMachine::Action
