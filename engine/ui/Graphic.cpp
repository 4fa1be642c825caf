#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

void Graphic::CrossFadeColor(Color target, float /*duration*/, bool /*ignoreTimeScale*/, bool useAlpha) {
    m_Tint = useAlpha ? target : Color(target.r, target.g, target.b, m_Tint.a);
}

void Graphic::CrossFadeAlpha(float alpha, float /*duration*/, bool /*ignoreTimeScale*/) { m_Tint.a = alpha; }

// --- Image -------------------------------------------------------------------

float Image::pixelsPerUnit() const {
    const float spritePpu = 100.0f;
    float refPpu = 100.0f;
    if (Canvas* c = canvas()) refPpu = c->referencePixelsPerUnit();
    const float ppu = spritePpu / refPpu;
    return ppu * m_PpuMultiplier;
}

void Image::SetNativeSize() {
    auto& s = overrideSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    const float ppu = pixelsPerUnit();
    if (ppu <= 0) return;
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
    rt->SetSizeDelta({m_Texture->width() * m_UVRect.width, m_Texture->height() * m_UVRect.height});
}

// --- UIText ------------------------------------------------------------------

namespace {

float Advance(char32_t cp, float size) {
    if (cp == U'\t') return size * 2.0f;
    if (cp < 0x1100) return size * 0.5f;
    return size;  // CJK, kana, Hangul, full-width forms, emoji and the rest
}

struct Glyph {
    char32_t cp;
    float advance;
};

bool StartsWithTag(std::string_view tag, std::string_view name) {
    if (tag.substr(0, name.size()) != name) return false;
    if (tag.size() == name.size()) return true;
    const char next = tag[name.size()];
    return next == '=' || next == ' ';
}

// Splits a text into drawn glyphs; recognised tags are skipped, <size=N> sets the advance.
void Glyphs(std::string_view text, int fontSize, bool richText, std::vector<Glyph>& out) {
    std::vector<float> sizes{static_cast<float>(fontSize)};
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = false;
                if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/color" || tag == "/material") {
                    known = true;
                } else if (StartsWithTag(tag, "color") || StartsWithTag(tag, "material")) {
                    known = tag.find('=') != std::string_view::npos;
                } else if (tag == "/size") {
                    known = true;
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (StartsWithTag(tag, "size") && tag.size() > 5 && tag[4] == '=') {
                    int32_t v = 0;
                    if (Text::TryParseInt(tag.substr(5), v) && v > 0) {
                        known = true;
                        sizes.push_back(static_cast<float>(v));
                    }
                } else if (StartsWithTag(tag, "quad")) {
                    known = true;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // One UTF-8 sequence.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > text.size()) len = 1;
        auto cps = Text::CodePoints(text.substr(i, len));
        const char32_t cp = cps.empty() ? U'\uFFFD' : cps.front();
        out.push_back({cp, cp == U'\n' ? 0.0f : Advance(cp, sizes.back())});
        i += len;
    }
}

std::string ToUtf8(const std::vector<Glyph>& glyphs, size_t from, size_t to) {
    std::string s;
    for (size_t k = from; k < to; ++k) Text::AppendUtf8(s, glyphs[k].cp);
    return s;
}

}  // namespace

void UIText::SetText(std::string t) {
    if (t == m_Text) return;
    m_Text = std::move(t);
    SetVerticesDirty();
}

float UIText::MeasureWidth(std::string_view text, int fontSize, bool richText) {
    std::vector<Glyph> g;
    Glyphs(text, fontSize, richText, g);
    float best = 0, cur = 0;
    for (auto& gl : g) {
        if (gl.cp == U'\n') {
            best = std::max(best, cur);
            cur = 0;
        } else {
            cur += gl.advance;
        }
    }
    return std::max(best, cur);
}

std::string UIText::PlainText() const {
    std::vector<Glyph> g;
    Glyphs(m_Text, m_FontSize, m_RichText, g);
    return ToUtf8(g, 0, g.size());
}

std::vector<std::string> UIText::LinesFor(float width) const {
    std::vector<Glyph> g;
    Glyphs(m_Text, m_FontSize, m_RichText, g);
    std::vector<std::string> lines;
    const bool wrap = m_HOverflow == HorizontalWrapMode::Wrap && width > 0;
    size_t start = 0;
    float cur = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t k = 0; k < g.size(); ++k) {
        if (g[k].cp == U'\n') {
            lines.push_back(ToUtf8(g, start, k));
            start = k + 1;
            cur = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        if (wrap && k > start && cur + g[k].advance > width + 1e-3f) {
            // Break after the last space when there is one, else before this glyph.
            if (lastSpace != SIZE_MAX && lastSpace > start) {
                lines.push_back(ToUtf8(g, start, lastSpace));
                start = lastSpace + 1;
            } else {
                lines.push_back(ToUtf8(g, start, k));
                start = k;
            }
            cur = 0;
            for (size_t j = start; j < k; ++j) cur += g[j].advance;
            lastSpace = SIZE_MAX;
        }
        if (g[k].cp == U' ') lastSpace = k;
        cur += g[k].advance;
    }
    lines.push_back(ToUtf8(g, start, g.size()));
    return lines;
}

float UIText::preferredWidth() const { return MeasureWidth(m_Text, m_FontSize, m_RichText); }

float UIText::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0.0f;
    const size_t n = m_Text.empty() ? 1 : LinesFor(width).size();
    const float lh = LineHeight(m_FontSize);
    return lh + static_cast<float>(n - 1) * lh * m_LineSpacing;
}

}  // namespace engine
