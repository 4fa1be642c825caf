/*
 * Implements the sizing, tint and text measuring parts of the graphics. Images derive native and
 * preferred sizes from the sprite rect and the canvas's reference pixels per unit. Texts gather
 * their fields into TextSettings, hand them to TextMetrics, and keep the preferred sizes until the
 * dirty count, the metrics generation or, for heights, the rect width changes.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

// Without useAlpha the tint keeps its present alpha, so an earlier CrossFadeAlpha survives a
// colour change.
void Graphic::CrossFadeColor(Color target, float /*duration*/, bool /*ignoreTimeScale*/, bool useAlpha) {
    m_Tint = useAlpha ? target : Color(target.r, target.g, target.b, m_Tint.a);
}

void Graphic::CrossFadeAlpha(float alpha, float /*duration*/, bool /*ignoreTimeScale*/) { m_Tint.a = alpha; }

// --- Image -------------------------------------------------------------------

float Image::pixelsPerUnit() const {
    const float spritePpu = 100.0f;
    float refPpu = 100.0f;
    if (Canvas* c = canvas()) refPpu = c->referencePixelsPerUnit();
    // A canvas reference of 50 gives 100 / 50 = 2, so a sprite 200 pixels wide becomes 100 units
    // wide; a multiplier of 2 would halve that again.
    const float ppu = spritePpu / refPpu;
    return ppu * m_PpuMultiplier;
}

void Image::SetNativeSize() {
    auto& s = overrideSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    const float ppu = pixelsPerUnit();
    if (ppu <= 0) return;
    // With both anchors at one point the size delta is the size itself; with stretched anchors it
    // would be added to the parent's span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect().width / ppu, s->rect().height / ppu});
}

// Sprites carry no borders, so a sliced image can shrink to nothing.
float Image::minWidth() const { return 0; }
float Image::minHeight() const { return 0; }
float Image::preferredWidth() const {
    auto& s = overrideSprite();
    if (!s) return 0;
    return s->rect().width / pixelsPerUnit();
}
float Image::preferredHeight() const {
    auto& s = overrideSprite();
    if (!s) return 0;
    return s->rect().height / pixelsPerUnit();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!m_Texture || !rt) return;
    rt->SetAnchorMax(rt->anchorMin());
    // Only the part of the texture shown counts: a 256 pixel width with a uv width of 0.5 gives
    // 128.
    rt->SetSizeDelta({m_Texture->width() * m_UVRect.width, m_Texture->height() * m_UVRect.height});
}

// --- UIText ------------------------------------------------------------------

void UIText::SetText(std::string t) {
    // Setting the same text again leaves the dirty count alone, so the kept measurements stay
    // valid.
    if (t == m_Text) return;
    m_Text = std::move(t);
    SetVerticesDirty();
}

float UIText::MeasureWidth(std::string_view text, int fontSize, bool richText) {
    return TextMetrics::Width(text, fontSize, richText);
}

TextSettings UIText::GetGenerationSettings(Vector2 extents) const {
    TextSettings s;
    s.fontSize = m_FontSize;
    s.style = (m_FontStyle == FontStyle::Bold || m_FontStyle == FontStyle::BoldAndItalic ? kTextBold : 0) |
              (m_FontStyle == FontStyle::Italic || m_FontStyle == FontStyle::BoldAndItalic ? kTextItalic : 0);
    s.richText = m_RichText;
    s.wrap = m_HOverflow == HorizontalWrapMode::Wrap;
    s.width = extents.x;
    s.height = extents.y;
    s.lineSpacing = m_LineSpacing;
    s.truncate = m_VOverflow == VerticalWrapMode::Truncate;
    s.ellipsis = m_Ellipsis;
    s.bestFit = m_BestFit;
    s.minSize = m_MinSize;
    s.maxSize = m_MaxSize;
    return s;
}

std::string UIText::PlainText() const {
    std::vector<TextGlyph> g;
    TextMetrics::Parse(m_Text, m_FontSize, m_RichText, g);
    std::string out;
    // Parse yields glyphs without the tags; their code points are encoded back to UTF-8.
    for (const TextGlyph& x : g) Text::AppendUtf8(out, x.cp);
    return out;
}

std::vector<std::string> UIText::LinesFor(float width) const {
    TextSettings s = GetGenerationSettings({width, 0});
    // No box height is given here, so the settings that fit text to one are turned off.
    s.truncate = s.bestFit = false;
    TextLayout lay;
    TextMetrics::Lay(m_Text, s, lay);
    std::vector<std::string> lines;
    for (const TextLine& l : lay.lines) {
        std::string t;
        for (size_t k = l.from; k < l.to; ++k) Text::AppendUtf8(t, lay.glyphs[k].cp);
        lines.push_back(std::move(t));
    }
    return lines;
}

float UIText::preferredWidth() const {
    const uint32_t gen = TextMetrics::Generation();
    // Any setter that affects measuring must raise the dirty count, or a stale width is returned.
    // Wrapping plays no part, so the rect width is not compared.
    if (m_PrefW.generation != gen || m_PrefW.dirty != m_DirtyCount) {
        TextSettings s = GetGenerationSettings({0, 0});
        m_PrefW = {m_DirtyCount, gen, 0, TextMetrics::Width(m_Text, m_FontSize, m_RichText, s.style)};
    }
    return m_PrefW.value;
}

float UIText::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0.0f;
    const uint32_t gen = TextMetrics::Generation();
    // Wrapping depends on the width, so a resized rect is measured again even when the text is
    // unchanged.
    if (m_PrefH.generation != gen || m_PrefH.dirty != m_DirtyCount || m_PrefH.width != width)
        m_PrefH = {m_DirtyCount, gen, width, TextMetrics::Height(m_Text, GetGenerationSettings({width, 0}))};
    return m_PrefH.value;
}

}  // namespace engine
