#pragma once
// Effects drawn by the engine's renderers rather than by the UI toolkit.
//
//   RenderEffect    per material, wrap modes and texture scrolling over the time since it
//                   was enabled; optionally turns its element to face the camera
//                   (billboard type 0, 1 or 2) and sets the renderer's sorting
//   MaterialEffect  one entry of that list: a material's "_MainTex" and "_CutTex" settings
//   ScrollingUVs    scrolls the first material's "_MainTex" offset by uvAnimationRate per second
//
//   {"type": "RenderEffect", "fields": {"m_EnableBillBoard": true, "m_BillBoardType": 0}}
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Camera;
class Material;
class Renderer;
}  // namespace engine

class MaterialEffect {
public:
    // Binds the entry to a material, taking its "_MainTex" and "_CutTex" textures.
    void ReInitMaterial(std::shared_ptr<engine::Material> material);
    // Wrap modes as configured; with UV scrolling, the offsets at `time` seconds.
    void UpdateEffect(float time);
    void SetAlpha(float alpha);

    std::shared_ptr<engine::Material> m_EffectMaterial;
    bool m_EnableAlphaAnimation = false;       // not read
    float m_AlphaAnimationTimeScale = 1;       // not read
    engine::AnimationCurve m_AlphaCurve;       // not read
    std::shared_ptr<engine::Texture2D> m_MainTexture, m_MaskTexutre;
    engine::TextureWrapMode m_MainTexWrapMode = engine::TextureWrapMode::Repeat;
    engine::TextureWrapMode m_MaskTexWrapMode = engine::TextureWrapMode::Repeat;
    bool m_EnableUVScroll = false;
    engine::Vector2 m_UVScrollMainTex, m_UVScrollCutTex;
};

class RenderEffect : public engine::UIBehaviour {
public:
    // The turn and the material updates at `time` at once.
    void Sim(float time);

    int m_BillBoardType = 0;
    engine::Ref<engine::Camera> m_ReferenceCamera;  // the main camera when empty
    bool m_EnableBillBoard = false;
    bool m_EnableSetSortLayer = true;
    engine::Ref<engine::Renderer> m_Render;
    std::vector<MaterialEffect> m_MaterialEffects;
    float m_TimeLine = 0;
    int m_SortingLayerID = 0;
    int m_SortingOrder = 0;

    // Template form of the entries' settings, entry by entry.
    void SetUVScrollField(std::vector<bool> on);
    void SetUVScrollMainTexField(std::vector<engine::Vector2> speeds);
    void SetUVScrollCutTexField(std::vector<engine::Vector2> speeds);
    void SetMainTexWrapModeField(std::vector<int> modes);
    void SetMaskTexWrapModeField(std::vector<int> modes);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void BillBoard();
    MaterialEffect& EntryAt(size_t i);
    engine::Ref<engine::Camera> m_MainCamera;
};

class ScrollingUVs : public engine::UIBehaviour {
public:
    static constexpr const char* TEXTURE_NAME = "_MainTex";

    engine::Vector2 uvAnimationRate{1, 0};
    engine::Vector2 uvOffset;
    engine::Ref<engine::Renderer> m_renderer;

protected:
    void Awake() override;
    void LateUpdate() override;
};
