/*
 * Builds the actions in layers, so that a single action adds little more than its fields and a
 * DoAction. A run policy (OnceAction, EveryFrameAction or EntryFrameAction) settles when DoAction
 * is called, and ComponentAction sits on top of a policy to look up one component before the first
 * call. Small virtual answers such as Out, Raw and Which let one body serve two or three nodes.
 * The macros write out the classes that need nothing beyond fields and DoAction.
 */
#pragma once
// Stock actions on the engine components of a scene object (sound source,
// animator, camera, renderer materials), the scene's render settings and the
// player's input. Each base fetches its component on entry; a missing object
// or component switches the action off.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/script/stock/StockObjects.h"
#include "engine/core/Math.h"

namespace engine {
// Names are enough here, as the fields hold these types through references or shared pointers;
// code that calls into them needs the engine headers.
class Animator;
class AudioSource;
class Camera;
class Material;
class Renderer;
class Texture2D;
}  // namespace engine

namespace StateMachine::Action {

// Acts on entry and then every frame, never finishing.
class EntryFrameAction : public StateAction {
public:
    // Being final, this fixes the order of Begin before DoAction for every node built on the
    // class; a subclass fills in the two hooks only.
    void OnEnter() final;
    // Begin is not asked again here. What it found on entry must either still hold in later frames
    // or be tested by DoAction itself.
    void OnUpdate() final { DoAction(); }

protected:
    // Returning false switches the action off before DoAction has run even once; by default there
    // is nothing to require.
    virtual bool Begin() { return true; }
    virtual void DoAction() = 0;
};

// The component T of `sceneObject`, fetched on entry.
template <class T, class Run>
class ComponentAction : public OnSceneObject<Run> {
public:
    // Working state that BeginObject fills in, not a script field: the registrations of the bases
    // do not list it.
    engine::Ref<T> component;

protected:
    // Final, so that a subclass cannot skip the lookup; further conditions belong in
    // BeginComponent. Obj() is used without a null test, so this must only be called once the
    // object is known to exist.
    bool BeginObject() final {
        // The base class depends on Run, hence the prefix and the keyword: without this-> the
        // compiler would not look for Obj in the base, and without template it would read the < as
        // a comparison.
        component = this->Obj()->template GetComponent<T>();
        // The component is stored and tested before the hook is called, so BeginComponent can
        // count on C() being set.
        return component.get() && BeginComponent();
    }
    virtual bool BeginComponent() { return true; }
    // Asks the reference anew at each call. Outside the entry the result must be tested, because
    // later frames do not repeat the lookup.
    T* C() const { return component.get(); }
};

// --- sound sources ---------------------------------------------------------------

using AudioSourceAction = ComponentAction<engine::AudioSource, OnceAction>;

class Play : public AudioSourceAction {
public:
    std::shared_ptr<FloatParameter> delay;

protected:
    void DoAction() override;
};
class PlayOneShot : public AudioSourceAction {
public:
    std::shared_ptr<ObjectParameter> clip;
    std::shared_ptr<FloatParameter> volumeScale;
    PlayOneShot();

protected:
    void DoAction() override;
};
// `clips` is filled at run time: the stored form of scripts holds no object values.
class PlayRandom : public AudioSourceAction {
public:
    std::vector<ObjectValue> clips;
    std::shared_ptr<FloatParameter> delay;

protected:
    void DoAction() override;
};
// Rests directly on OnceAction, since it needs no component; target and position only say where
// the sound is heard.
class PlayClipAtPoint : public OnceAction {
public:
    std::shared_ptr<ObjectParameter> clip, target;
    std::shared_ptr<Vector3Parameter> position;
    std::shared_ptr<FloatParameter> volume;
    PlayClipAtPoint();

protected:
    void DoAction() override;
};
// Writes one action class from a name and its fields, and leaves DoAction to be defined in the
// source file. The fields are variadic so that a declaration with commas, such as the three flags
// of SetBypass, arrives whole. Each declaration brings its own semicolon.
#define ZY_SOURCE_ACTION_(NAME, ...)  \
    class NAME : public AudioSourceAction { \
    public:                           \
        __VA_ARGS__                   \
    protected:                        \
        void DoAction() override;     \
    };
// Pause and Stop have no fields. The comma with nothing after it passes an empty argument, as the
// language before C++20 asks for at least one in the variadic place.
ZY_SOURCE_ACTION_(Pause, )
ZY_SOURCE_ACTION_(Stop, )
ZY_SOURCE_ACTION_(SetAudioClip, std::shared_ptr<ObjectParameter> clip;)
ZY_SOURCE_ACTION_(Mute, std::shared_ptr<BoolParameter> mute;)
ZY_SOURCE_ACTION_(SetVolume, std::shared_ptr<FloatParameter> value;)
ZY_SOURCE_ACTION_(SetPitch, std::shared_ptr<FloatParameter> value;)
ZY_SOURCE_ACTION_(SetSpread, std::shared_ptr<FloatParameter> value;)
ZY_SOURCE_ACTION_(SetMinDistance, std::shared_ptr<FloatParameter> value;)
ZY_SOURCE_ACTION_(SetMaxDistance, std::shared_ptr<FloatParameter> value;)
ZY_SOURCE_ACTION_(SetDopplerLevel, std::shared_ptr<FloatParameter> dopplerLevel;)
ZY_SOURCE_ACTION_(SetLoop, std::shared_ptr<BoolParameter> value;)
ZY_SOURCE_ACTION_(SetRolloffMode, int32_t mode = 0;)
ZY_SOURCE_ACTION_(SetBypass, std::shared_ptr<BoolParameter> bypassEffects, bypassListenerEffects, bypassReverbZones;)
ZY_SOURCE_ACTION_(IgnoreListenerPause, std::shared_ptr<BoolParameter> value;)
ZY_SOURCE_ACTION_(IgnoreListenerVolume, std::shared_ptr<BoolParameter> value;)
#undef ZY_SOURCE_ACTION_

// --- animators -------------------------------------------------------------------

namespace EngineAnimator {

using AnimatorAction = ComponentAction<engine::Animator, EveryFrameAction>;
using AnimatorOnceAction = ComponentAction<engine::Animator, OnceAction>;

// Works like the macro for sound sources but takes the base too, because that choice settles
// whether the node has an everyFrame flag.
#define ZY_ANIMATOR_ACTION_(NAME, BASE, ...) \
    class NAME : public BASE {               \
    public:                                  \
        __VA_ARGS__                          \
    protected:                               \
        void DoAction() override;            \
    };
// In these classes parameter holds the name of an animator parameter, value is what gets written
// to it, and store receives what is read from it.
ZY_ANIMATOR_ACTION_(SetBool, AnimatorAction, std::shared_ptr<StringParameter> parameter;
                    std::shared_ptr<BoolParameter> value;)
ZY_ANIMATOR_ACTION_(SetInt, AnimatorAction, std::shared_ptr<StringParameter> parameter;
                    std::shared_ptr<IntParameter> value;)
ZY_ANIMATOR_ACTION_(SetFloat, AnimatorAction, std::shared_ptr<StringParameter> parameter;
                    std::shared_ptr<FloatParameter> dampTime, value;)
ZY_ANIMATOR_ACTION_(SetTrigger, AnimatorAction, std::shared_ptr<StringParameter> parameter;)
ZY_ANIMATOR_ACTION_(ResetTrigger, AnimatorOnceAction, std::shared_ptr<StringParameter> parameter;)
ZY_ANIMATOR_ACTION_(GetBool, AnimatorAction, std::shared_ptr<StringParameter> parameter;
                    std::shared_ptr<BoolParameter> store;)
ZY_ANIMATOR_ACTION_(GetFloat, AnimatorAction, std::shared_ptr<StringParameter> parameter;
                    std::shared_ptr<FloatParameter> store;)
ZY_ANIMATOR_ACTION_(SetLayerWeight, AnimatorAction, std::shared_ptr<IntParameter> layer;
                    std::shared_ptr<FloatParameter> weight;)
ZY_ANIMATOR_ACTION_(CrossFade, AnimatorAction, std::shared_ptr<StringParameter> stateName;
                    std::shared_ptr<FloatParameter> transitionDuration; std::shared_ptr<IntParameter> layer;)
ZY_ANIMATOR_ACTION_(Play, AnimatorAction, std::shared_ptr<IntParameter> hash;)
ZY_ANIMATOR_ACTION_(GetPlayingState, AnimatorAction, std::shared_ptr<IntParameter> layer, store;)
#undef ZY_ANIMATOR_ACTION_

}  // namespace EngineAnimator

// --- cameras ---------------------------------------------------------------------

namespace EngineCamera {

using CameraAction = ComponentAction<engine::Camera, EveryFrameAction>;
using CameraOnceAction = ComponentAction<engine::Camera, OnceAction>;

// Takes the base as the animator macro does, again to choose between repeating and once-only
// actions.
#define ZY_CAMERA_ACTION_(NAME, BASE, ...) \
    class NAME : public BASE {             \
    public:                                \
        __VA_ARGS__                        \
    protected:                             \
        void DoAction() override;          \
    };
// Field of view and background colour can follow a changing parameter frame by frame; the other
// four are set on entry only. The culling mask and the rectangle are plain values and cannot refer
// to a machine variable. A mask of -1 has all 32 bits set, so it leaves no layer out.
ZY_CAMERA_ACTION_(SetFieldOfView, CameraAction, std::shared_ptr<FloatParameter> fieldOfView;)
ZY_CAMERA_ACTION_(SetBackgroundColor, CameraAction, std::shared_ptr<ColorParameter> color;)
ZY_CAMERA_ACTION_(SetClippingPlanes, CameraOnceAction,
                  std::shared_ptr<FloatParameter> nearClippingPlane, farClippingPlane;)
ZY_CAMERA_ACTION_(SetDepth, CameraOnceAction, std::shared_ptr<FloatParameter> depth;)
ZY_CAMERA_ACTION_(SetCullingMask, CameraOnceAction, int32_t cullingMask = -1;)
ZY_CAMERA_ACTION_(SetViewportRect, CameraOnceAction, engine::Rect rect{0, 0, 1, 1};)
#undef ZY_CAMERA_ACTION_

class GetMainCamera : public OnceAction {
public:
    std::shared_ptr<ObjectParameter> store;

protected:
    void DoAction() override;
};

// Tints the whole screen from `color` to clear (FadeIn) or from clear to
// `color` (FadeOut) over `time` seconds after `delay`, raising `finishEvent`
// on its own machine in every frame past the end. A time of 0 or less is an
// immediate full fade.
class FadeIn : public StateAction {
public:
    // Its alpha is the strongest tint the fade reaches: with 0.5 the screen still shows through at
    // the full end.
    std::shared_ptr<ColorParameter> color;
    // Both are in seconds. The delay is read once on entry, while time is read in every update and
    // can still change during the fade.
    std::shared_ptr<FloatParameter> time, delay;
    std::shared_ptr<StringParameter> finishEvent;
    // Counts up from minus the delay; below 0 the fade has not begun.
    float m_Elapsed = 0;
    // Passes the result of OnEnter and OnUpdate to OnImmediateGUI, which only draws it.
    engine::Color m_Tint;
    std::shared_ptr<engine::Texture2D> m_Texture;

    void OnEnter() override;
    void OnUpdate() override;
    void OnImmediateGUI() override;

protected:
    // Gives the direction. OnEnter asks it for the first tint and OnUpdate for the blend, so the
    // answer must not change during a run.
    virtual bool Out() const { return false; }
};
// Swaps the two ends of the blend and inherits the clock, the drawing and the event unchanged.
class FadeOut : public FadeIn {
protected:
    bool Out() const override { return true; }
};

}  // namespace EngineCamera

// --- materials -------------------------------------------------------------------

namespace EngineMaterial {

// The renderer of `sceneObject`; `index` picks the material slot (0: the
// renderer's own instance; another index within the list: that material, the
// list written back; past the list: nothing).
class MaterialAction : public ComponentAction<engine::Renderer, EveryFrameAction> {
public:
    // Read again at each run, so with everyFrame set the chosen slot may differ from frame to
    // frame.
    std::shared_ptr<IntParameter> index;

protected:
    // Changes the material of the slot in place, or gives the one to put there.
    void ChangeSlot(const std::function<void(engine::Material&)>& change);
    // Does not test for null itself; SetMaterial and SetRandomMaterial both do so before they call
    // it.
    void ReplaceSlot(std::shared_ptr<engine::Material> material);
};

// Has to be declared ahead of the classes below, whose member initialisers call it whenever a node
// is built.
std::shared_ptr<StringParameter> PropertyName(const char* name);

class SetColor : public MaterialAction {
public:
    std::shared_ptr<ColorParameter> color;
    // Only a starting value: a script that gives another name uses the same action for another
    // colour property.
    std::shared_ptr<StringParameter> propertyName = PropertyName("_Color");

protected:
    void DoAction() override;
};
class SetFloat : public MaterialAction {
public:
    std::shared_ptr<FloatParameter> value;
    std::shared_ptr<StringParameter> propertyName = PropertyName("_Shininess");

protected:
    void DoAction() override;
};
class SetTexture : public MaterialAction {
public:
    std::shared_ptr<ObjectParameter> texture;
    // The texture, offset and scale actions start from the same name, so together they act on one
    // texture unless a script says otherwise.
    std::shared_ptr<StringParameter> propertyName = PropertyName("_MainTex");

protected:
    void DoAction() override;
};
class SetTextureOffset : public MaterialAction {
public:
    std::shared_ptr<Vector2Parameter> offset;
    std::shared_ptr<StringParameter> propertyName = PropertyName("_MainTex");

protected:
    void DoAction() override;
};
class SetTextureScale : public MaterialAction {
public:
    std::shared_ptr<Vector2Parameter> scale;
    std::shared_ptr<StringParameter> propertyName = PropertyName("_MainTex");

protected:
    void DoAction() override;
};
class SetMaterial : public MaterialAction {
public:
    std::shared_ptr<ObjectParameter> material;

protected:
    void DoAction() override;
};
// `materials` is filled at run time; an empty list switches the action off.
class SetRandomMaterial : public MaterialAction {
public:
    std::vector<ObjectValue> materials;

protected:
    // DoAction indexes the list without a test of its own, so this check protects the first run;
    // the list must also stay filled while the action repeats.
    bool BeginComponent() override { return !materials.empty(); }
    void DoAction() override;
};

}  // namespace EngineMaterial

// --- render settings -------------------------------------------------------------

#define ZY_RENDER_ACTION_(NAME, ...)    \
    class NAME : public EveryFrameAction { \
    public:                             \
        __VA_ARGS__                     \
    protected:                          \
        void DoAction() override;       \
    };
// None of these override Begin, so they are not switched off on entry. The mode of SetFogMode is
// cast to engine::FogMode and has to be one of its values.
ZY_RENDER_ACTION_(EnableFog, std::shared_ptr<BoolParameter> value;)
ZY_RENDER_ACTION_(SetFogColor, std::shared_ptr<ColorParameter> color;)
ZY_RENDER_ACTION_(SetFogDensity, std::shared_ptr<FloatParameter> density;)
ZY_RENDER_ACTION_(SetFogStartDistance, std::shared_ptr<FloatParameter> startDistance;)
ZY_RENDER_ACTION_(SetFogEndDistance, std::shared_ptr<FloatParameter> endDistance;)
ZY_RENDER_ACTION_(SetFogMode, int32_t mode = 3;)
ZY_RENDER_ACTION_(SetAmbientLight, std::shared_ptr<ColorParameter> color;)
ZY_RENDER_ACTION_(SetFlareStrength, std::shared_ptr<FloatParameter> strength;)
ZY_RENDER_ACTION_(SetFlareFadeSpeed, std::shared_ptr<FloatParameter> speed;)
ZY_RENDER_ACTION_(SetHaloStrength, std::shared_ptr<FloatParameter> strength;)
ZY_RENDER_ACTION_(SetSkybox, std::shared_ptr<ObjectParameter> skybox;)
#undef ZY_RENDER_ACTION_

// --- input -----------------------------------------------------------------------

class GetAxis : public EntryFrameAction {
public:
    std::shared_ptr<StringParameter> axisName;
    std::shared_ptr<FloatParameter> store;

protected:
    // Made on entry only: if the name becomes empty later, DoAction still passes it to Input.
    bool Begin() override { return !Read(axisName).empty(); }
    void DoAction() override;
    // DoAction asks this at each run; overriding it is all that GetAxisRaw has to do.
    virtual bool Raw() const { return false; }
};
class GetAxisRaw : public GetAxis {
protected:
    bool Raw() const override { return true; }
};
// Says which part of a press a node reports: the time it is down, the frame it goes down or the
// frame it comes up. Button, key and mouse actions share it, and each has a switch without a
// default, so a new value needs a case in all three.
enum class Edge { Held, Down, Up };
class GetButton : public EntryFrameAction {
public:
    std::shared_ptr<StringParameter> buttonName;
    std::shared_ptr<BoolParameter> store;

protected:
    bool Begin() override { return !Read(buttonName).empty(); }
    void DoAction() override;
    // The default reports the held state; the Down and Up classes override nothing else.
    virtual Edge Which() const { return Edge::Held; }
};
class GetButtonDown : public GetButton {
protected:
    Edge Which() const override { return Edge::Down; }
};
class GetButtonUp : public GetButton {
protected:
    Edge Which() const override { return Edge::Up; }
};
class GetKey : public EntryFrameAction {
public:
    std::shared_ptr<StringParameter> keyName;
    std::shared_ptr<BoolParameter> store;

protected:
    bool Begin() override { return !Read(keyName).empty(); }
    void DoAction() override;
    virtual Edge Which() const { return Edge::Held; }
};
class GetKeyDown : public GetKey {
protected:
    Edge Which() const override { return Edge::Down; }
};
class GetKeyUp : public GetKey {
protected:
    Edge Which() const override { return Edge::Up; }
};
// A button number has no empty form to test for, so there is no entry check like the one GetKey
// makes on its name.
class GetMouseButton : public FrameAction {
public:
    std::shared_ptr<IntParameter> button;
    std::shared_ptr<BoolParameter> store;

protected:
    void DoAction() override;
    virtual Edge Which() const { return Edge::Held; }
};
class GetMouseButtonDown : public GetMouseButton {
protected:
    Edge Which() const override { return Edge::Down; }
};
class GetMouseButtonUp : public GetMouseButton {
protected:
    Edge Which() const override { return Edge::Up; }
};
class GetMousePosition : public FrameAction {
public:
    // Each output is optional, as Write skips an empty field; a script sets up only the ones it
    // wants.
    std::shared_ptr<Vector2Parameter> screenPosition;
    std::shared_ptr<FloatParameter> screenX, screenY, worldX, worldY, worldZ;
    std::shared_ptr<Vector3Parameter> worldPosition;
    std::shared_ptr<ObjectParameter> hitObject;
    // The layers that the ray may hit. With -1 every bit is set, so no layer is left out.
    int32_t mask = -1;

protected:
    void DoAction() override;
};
class GetTouchCount : public EveryFrameAction {
public:
    std::shared_ptr<IntParameter> store;

protected:
    void DoAction() override;
};
class GetTouch : public EveryFrameAction {
public:
    // The two share a declaration but not a role: fingerId is the input that selects the touch,
    // tapCount one of the results.
    std::shared_ptr<IntParameter> fingerId, tapCount;
    std::shared_ptr<Vector2Parameter> position, deltaPosition;
    std::shared_ptr<FloatParameter> deltaTime;

protected:
    void DoAction() override;
};
class GetAcceleration : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> store;

protected:
    void DoAction() override;
};
// Acts on the global input state, so it also affects readers outside its own state machine.
class ResetInputAxes : public OnceAction {
protected:
    void DoAction() override;
};

}  // namespace StateMachine::Action
