#pragma once
// Skeleton figures as components: SkeletonAnimation in scenes, SkeletonGraphic
// in the UI (a graphic of its canvas, in canvas units). Both make the figure
// from their data asset when they wake (or at Initialize), in the initial skin,
// playing the starting animation on track 0, and advance it every frame
// (scaled time; a graphic may take unscaled time; frozen, it holds).
//
//   auto* fig = go->AddComponent<engine::SkeletonGraphic>();
//   fig->SetSkeletonDataAsset(asset);
//   fig->Initialize(true);
//   fig->AnimationState()->SetAnimation(0, "stand01", true);
//   fig->Skeleton()->SetSkin("red");
//   fig->mesh();                          // the triangles as drawn, by texture
//
// Drawn by the renderer: a SkeletonAnimation is a scene renderer (sorting layer
// and order, the first material's colour), a SkeletonGraphic a graphic of its
// canvas. Each draws from one texture: its override texture, else the first
// attachment's picture's (figures whose pictures share one sheet or a repacked
// atlas, as skeleton data here does).
#include <memory>
#include <string>

#include "engine/anim/skeleton/SkeletonPlayer.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonAnimation : public Renderer {
public:
    const std::shared_ptr<SkeletonDataAsset>& skeletonDataAsset() const { return m_Player.dataAsset; }
    // Takes effect at the next Initialize.
    void SetSkeletonDataAsset(std::shared_ptr<SkeletonDataAsset> a) { m_Player.dataAsset = std::move(a); }
    const std::string& initialSkinName() const { return m_Player.initialSkinName; }
    void SetInitialSkinName(std::string s) { m_Player.initialSkinName = std::move(s); }
    const std::string& AnimationName() const { return m_Player.startingAnimation; }
    // Plays it on track 0 with `loop` (when the figure exists; else at Initialize).
    void SetAnimationName(std::string name);
    bool loop() const { return m_Player.startingLoop; }
    void SetLoop(bool on) { m_Player.startingLoop = on; }
    float timeScale() const { return m_Player.timeScale; }
    void SetTimeScale(float s) { m_Player.timeScale = s; }

    bool Initialize(bool overwrite) { return m_Player.Initialize(overwrite, "SkeletonAnimation"); }
    bool valid() const { return m_Player.valid(); }
    skeleton::Skeleton* Skeleton() const { return m_Player.skeleton(); }
    skeleton::AnimationState* AnimationState() const { return m_Player.state(); }
    // Advances by `delta` seconds now and poses the figure (0: poses only).
    void Update(float delta) { m_Player.Update(delta); }
    void SetOverrideTexture(std::shared_ptr<Texture2D> t) { m_Player.SetOverrideTexture(std::move(t)); }
    const std::shared_ptr<Texture2D>& overrideTexture() const { return m_Player.overrideTexture(); }
    // In the object's local space, skeleton units.
    const skeleton::SkeletonMesh& mesh() { return m_Player.Mesh(); }
    bool BuildGeometry(VertexHelper& vh, std::shared_ptr<Texture2D>& texture) override;

protected:
    void Awake() override;
    void Update() override;

private:
    detail::SkeletonPlayer m_Player;
};

class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() { m_RaycastTarget = false; }
    const std::shared_ptr<SkeletonDataAsset>& skeletonDataAsset() const { return m_Player.dataAsset; }
    void SetSkeletonDataAsset(std::shared_ptr<SkeletonDataAsset> a) { m_Player.dataAsset = std::move(a); }
    const std::string& initialSkinName() const { return m_Player.initialSkinName; }
    void SetInitialSkinName(std::string s) { m_Player.initialSkinName = std::move(s); }
    const std::string& startingAnimation() const { return m_Player.startingAnimation; }
    void SetStartingAnimation(std::string s) { m_Player.startingAnimation = std::move(s); }
    bool startingLoop() const { return m_Player.startingLoop; }
    void SetStartingLoop(bool on) { m_Player.startingLoop = on; }
    float timeScale() const { return m_Player.timeScale; }
    void SetTimeScale(float s) { m_Player.timeScale = s; }
    bool freeze() const { return m_Player.freeze; }
    void SetFreeze(bool on) { m_Player.freeze = on; }
    bool unscaledTime() const { return m_UnscaledTime; }
    void SetUnscaledTime(bool on) { m_UnscaledTime = on; }

    bool Initialize(bool overwrite);
    bool IsValid() const { return m_Player.valid(); }
    skeleton::Skeleton* Skeleton() const { return m_Player.skeleton(); }
    skeleton::AnimationState* AnimationState() const { return m_Player.state(); }
    void Update(float delta);
    void SetOverrideTexture(std::shared_ptr<Texture2D> t);
    const std::shared_ptr<Texture2D>& overrideTexture() const { return m_Player.overrideTexture(); }
    // In the rect's local space (canvas units), one canvas unit a skeleton unit.
    const skeleton::SkeletonMesh& mesh() { return m_Player.Mesh(); }
    std::shared_ptr<Texture2D> mainTexture() const override;

protected:
    void Awake() override;
    void Update() override;
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    detail::SkeletonPlayer m_Player;
    bool m_UnscaledTime = false;
};

}  // namespace engine
