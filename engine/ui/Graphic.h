#pragma once
// Graphics: what a canvas draws and what the pointer hits.
//
//   Graphic       colour, raycast target; the base of the others
//   Image         a sprite: simple, sliced, tiled or filled (fill amount, method, origin)
//   RawImage      a texture with a texture-coordinate rect
//   UIText        text with rich-text tags kept as given; deterministic metrics
//   EmptyGraphic  draws nothing, takes hits (tap areas)
//
// The draw list (UISystem::BuildDrawList) says what is drawn, where, in which
// colour and order; each graphic fills its mesh (OnPopulateMesh, then the mesh
// effects on its object) only when a frame is drawn (engine/render).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/assets/Texture.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;
class Material;
class VertexHelper;

class Graphic : public UIBehaviour, public ILayoutElement {
public:
    Graphic() { m_UIKind = kGraphic; }
    Color color() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool on) { m_RaycastTarget = on; }
    // Name of the material the renderer draws with ("" for the default).
    const std::string& material() const { return m_Material; }
    void SetMaterial(std::string m) { m_Material = std::move(m); }
    // The material object the graphic draws with (null: the default UI material).
    const std::shared_ptr<Material>& materialObject() const { return m_MaterialObject; }
    void SetMaterialObject(std::shared_ptr<Material> m) { m_MaterialObject = std::move(m); SetMaterialDirty(); }
    // What the renderer draws with: the material after this graphic's own step
    // (GetModifiedMaterial) and every material modifier on its object.
    std::shared_ptr<Material> materialForRendering();
    // The texture the graphic's mesh samples (null: plain white).
    virtual std::shared_ptr<Texture2D> mainTexture() const;

    // Fills the mesh: OnPopulateMesh, then the mesh effects of the object in order.
    void PopulateMesh(VertexHelper& vh);

    // The nearest canvas on this object or above it.
    Canvas* canvas() const;

    // The tint a selectable's transition puts over the colour (white: none).
    Color tintColor() const { return m_Tint; }
    // Applied at once: the headless toolkit has no fades.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    virtual void SetNativeSize() {}
    // A graphic that takes hits but has nothing to draw.
    virtual bool DrawsNothing() const { return false; }
    // Whether the point (in this graphic's local space) hits it; the rect test has been made.
    virtual bool IsRaycastLocationValid(Vector2 /*localPoint*/) const { return true; }

    // Marks for a redraw; the renderer reads the tree, so these only count.
    void SetAllDirty() { ++m_DirtyCount; }
    void SetVerticesDirty() { ++m_DirtyCount; }
    void SetMaterialDirty() { ++m_DirtyCount; }
    uint32_t dirtyCount() const { return m_DirtyCount; }

protected:
    // The mesh in local space; the default is one quad over the rect in the colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // A graphic's own step over its material (stencil images swap in theirs).
    virtual std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& base) { return base; }

    Color m_Color = Color::white();
    Color m_Tint = Color::white();
    bool m_RaycastTarget = true;
    std::string m_Material;
    std::shared_ptr<Material> m_MaterialObject;
    uint32_t m_DirtyCount = 0;
};

// Changes a graphic's mesh after it is filled (shadows, outlines, extra
// texture coordinates); components on the graphic's object, in their order.
class BaseMeshEffect : public UIBehaviour {
public:
    // Runs while the effect is active and enabled.
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// Changes the material a graphic draws with; components on its object.
class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    virtual std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& base) = 0;
};

// A copy of the mesh behind it, moved by effectDistance, in effectColor
// (the mesh's own alpha times the effect's when useGraphicAlpha).
class Shadow : public BaseMeshEffect {
public:
    Color effectColor() const { return m_EffectColor; }
    void SetEffectColor(Color c) { m_EffectColor = c; }
    Vector2 effectDistance() const { return m_EffectDistance; }
    void SetEffectDistance(Vector2 d) { m_EffectDistance = d; }
    bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void SetUseGraphicAlpha(bool on) { m_UseGraphicAlpha = on; }
    void ModifyMesh(VertexHelper& vh) override;

protected:
    // Copies the first `count` vertices (and their triangles) moved by (x, y), in front of the originals' draw.
    void AddCopy(VertexHelper& vh, int count, size_t indexCount, float x, float y);

    Color m_EffectColor{0, 0, 0, 0.5f};
    Vector2 m_EffectDistance{1, -1};
    bool m_UseGraphicAlpha = true;
};

// Four shadows, one at each diagonal.
class Outline : public Shadow {
public:
    void ModifyMesh(VertexHelper& vh) override;
};

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1;
    // radial: BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3 (90) or Bottom 0,
    // Left 1, Top 2, Right 3 (180, 360).

    const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { m_Sprite = std::move(s); SetAllDirty(); }
    // Shown instead of the sprite while set (selectable sprite swaps).
    const std::shared_ptr<Sprite>& overrideSprite() const { return m_OverrideSprite ? m_OverrideSprite : m_Sprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> s) { m_OverrideSprite = std::move(s); }
    Type type() const { return m_Type; }
    void SetType(Type t) { m_Type = t; }
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool on) { m_PreserveAspect = on; }
    bool fillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool on) { m_FillCenter = on; }
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m) { m_FillMethod = m; }
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float v) { m_FillAmount = Mathf::Clamp01(v); }
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool on) { m_FillClockwise = on; }
    int fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int o) { m_FillOrigin = o; }
    float pixelsPerUnitMultiplier() const { return m_PpuMultiplier; }
    void SetPixelsPerUnitMultiplier(float v) { m_PpuMultiplier = v; }
    // Pointer hits need at least this alpha (0: the whole rect hits). Without
    // pixel data here, any threshold above 0 is taken as "the sprite's rect".
    float alphaHitTestMinimumThreshold() const { return m_AlphaHit; }
    void SetAlphaHitTestMinimumThreshold(float v) { m_AlphaHit = v; }

    // Sprite pixels per canvas unit (sprites have 100 pixels per unit).
    float pixelsPerUnit() const;
    std::shared_ptr<Texture2D> mainTexture() const override;
    // Sizes the rect to the sprite's pixel size (over pixelsPerUnit).
    void SetNativeSize() override;

    float minWidth() const override;
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override;
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Sprite> m_Sprite, m_OverrideSprite;
    Type m_Type = Type::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
    float m_PpuMultiplier = 1.0f;
    float m_AlphaHit = 0;
};

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture2D>& texture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Texture2D> t) { m_Texture = std::move(t); SetAllDirty(); }
    Rect uvRect() const { return m_UVRect; }
    void SetUvRect(Rect r) { m_UVRect = r; }
    void SetNativeSize() override;
    std::shared_ptr<Texture2D> mainTexture() const override { return m_Texture; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Texture2D> m_Texture;
    Rect m_UVRect{0, 0, 1, 1};
};

// A text. Its preferred sizes, its lines and its drawing are measured by one
// service (engine/render/TextMetrics): the font's metrics when a font is found,
// fixed ones otherwise. Rich-text tags <b> <i> <color=..> <size=N>
// <material=..> and <quad ../> are kept in the text as given and take no room
// (size changes the glyphs after it); any other "<...>" is plain text.
class UIText : public Graphic {
public:
    enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

    const std::string& text() const { return m_Text; }
    void SetText(std::string t);
    const std::string& font() const { return m_Font; }
    void SetFont(std::string f) { m_Font = std::move(f); SetVerticesDirty(); }
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int s) { m_FontSize = s; SetVerticesDirty(); }
    FontStyle fontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle s) { m_FontStyle = s; SetVerticesDirty(); }
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float v) { m_LineSpacing = v; SetVerticesDirty(); }
    bool supportRichText() const { return m_RichText; }
    void SetSupportRichText(bool on) { m_RichText = on; SetVerticesDirty(); }
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a) { m_Alignment = a; SetVerticesDirty(); }
    bool alignByGeometry() const { return m_AlignByGeometry; }
    void SetAlignByGeometry(bool on) { m_AlignByGeometry = on; }
    HorizontalWrapMode horizontalOverflow() const { return m_HOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { m_HOverflow = m; SetVerticesDirty(); }
    VerticalWrapMode verticalOverflow() const { return m_VOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) { m_VOverflow = m; SetVerticesDirty(); }
    bool resizeTextForBestFit() const { return m_BestFit; }
    void SetResizeTextForBestFit(bool on) { m_BestFit = on; SetVerticesDirty(); }
    int resizeTextMinSize() const { return m_MinSize; }
    void SetResizeTextMinSize(int v) { m_MinSize = v; SetVerticesDirty(); }
    int resizeTextMaxSize() const { return m_MaxSize; }
    void SetResizeTextMaxSize(int v) { m_MaxSize = v; SetVerticesDirty(); }
    // A text its box truncates ends its last shown line in "…" (TextMetrics).
    bool ellipsis() const { return m_Ellipsis; }
    void SetEllipsis(bool on) { m_Ellipsis = on; SetVerticesDirty(); }

    // The text with the recognised rich-text tags removed (as drawn).
    std::string PlainText() const;
    // Lines as drawn in a rect of the given width (wrapping when horizontalOverflow is Wrap).
    std::vector<std::string> LinesFor(float width) const;

    float minWidth() const override { return 0; }
    // Widest line with no wrapping.
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    // Height of the lines wrapped at the current rect width.
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    // How the text is laid out in a rect of `extents`: what the renderer draws
    // and, with truncation and best fit left out, what the preferred sizes measure.
    TextSettings GetGenerationSettings(Vector2 extents) const;

    // Metrics of any text at a size (tags as for a rich text when richText).
    static float MeasureWidth(std::string_view text, int fontSize, bool richText);
    static float LineHeight(int fontSize) { return TextMetrics::LineHeight(fontSize); }
    // The glyph atlas the text is drawn from (made when the mesh is filled).
    std::shared_ptr<Texture2D> mainTexture() const override;

protected:
    // Glyph quads laid out by the font's own metrics (engine/render/TextGenerator).
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::string m_Text;
    std::string m_Font = "Arial";
    int m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    float m_LineSpacing = 1.0f;
    bool m_RichText = true;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_AlignByGeometry = false;
    HorizontalWrapMode m_HOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VOverflow = VerticalWrapMode::Truncate;
    bool m_BestFit = false;
    int m_MinSize = 10;
    int m_MaxSize = 40;
    bool m_Ellipsis = false;
    // Preferred sizes, kept while the text, its settings, the width and the font stay.
    struct Measure {
        uint32_t dirty = 0, generation = 0;  // generation 0: nothing kept
        float width = 0, value = 0;
    };
    mutable Measure m_PrefW, m_PrefH;
};

// A tap area: hit like a graphic, drawn as nothing.
class EmptyGraphic : public Graphic {
public:
    bool DrawsNothing() const override { return true; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
};

}  // namespace engine
