#include "engine/render/TextGenerator.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/assets/Texture.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/Log.h"
#include "engine/render/VertexHelper.h"
#include "engine/text/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr int kAtlasSize = 2048;
constexpr int kPad = 1;

struct GlyphKey {
    char32_t cp;
    int size;
    int style;  // TTF_STYLE_ bits
    bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
        return (static_cast<size_t>(k.cp) * 1315423911u) ^ (static_cast<size_t>(k.size) << 3) ^ static_cast<size_t>(k.style);
    }
};
struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;  // atlas rect (top-left origin); w 0: nothing drawn
    int ox = 0, oy = 0;               // from the pen at the line top to the rect's top left
    float advance = 0;
};

struct FontSet {
    bool searched = false;
    std::string path;
    int face = 0;
    std::map<int, TTF_Font*> bySize;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs;
    std::shared_ptr<Texture2D> atlas;
    int shelfX = 0, shelfY = 0, shelfH = 0;

    ~FontSet() { Close(); }
    void Close() {
        for (auto& [s, f] : bySize) TTF_CloseFont(f);
        bySize.clear();
        glyphs.clear();
        atlas.reset();
        shelfX = shelfY = shelfH = 0;
        searched = false;
        path.clear();
    }
};

FontSet& F() {
    static FontSet f;
    return f;
}

bool EnsureTTF() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Debug::LogError(std::string("Text: the font library did not start: ") + TTF_GetError());
        return false;
    }
    return true;
}

// Finds the font file and face once; logs what was searched when nothing is found.
bool Search() {
    FontSet& f = F();
    if (f.searched) return !f.path.empty();
    f.searched = true;
    if (!EnsureTTF()) return false;
    for (const std::string& p : TextGenerator::FontPaths()) {
        TTF_Font* probe = TTF_OpenFontIndex(p.c_str(), 16, 0);
        if (!probe) continue;
        TTF_CloseFont(probe);
        f.path = p;
        f.face = 0;
        // In a collection, the Traditional Chinese face.
        for (int i = 0; i < 16; ++i) {
            TTF_Font* face = TTF_OpenFontIndex(p.c_str(), 16, i);
            if (!face) break;
            const char* family = TTF_FontFaceFamilyName(face);
            const bool tc = family && std::strstr(family, " TC");
            TTF_CloseFont(face);
            if (tc) {
                f.face = i;
                break;
            }
        }
        return true;
    }
    std::string list;
    for (const std::string& p : TextGenerator::FontPaths()) list += (list.empty() ? "" : ", ") + p;
    Debug::LogError("Text: no font found (searched " + list +
                    "); texts draw nothing. Install fonts-noto-cjk or set the device setting render.fonts");
    return false;
}

TTF_Font* FontAt(int size) {
    FontSet& f = F();
    if (!Search()) return nullptr;
    size = std::clamp(size, 1, 512);
    auto it = f.bySize.find(size);
    if (it != f.bySize.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), size, f.face);
    if (!font) {
        Debug::LogError("Text: cannot open " + f.path + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    f.bySize[size] = font;
    return font;
}

// Renders a glyph into the atlas (once per code point, size and style).
const Glyph* GlyphOf(char32_t cp, int size, int style) {
    FontSet& f = F();
    const GlyphKey key{cp, size, style};
    if (auto it = f.glyphs.find(key); it != f.glyphs.end()) return &it->second;
    TTF_Font* font = FontAt(size);
    if (!font) return nullptr;
    TTF_SetFontStyle(font, style);
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0)
        g.advance = static_cast<float>(adv);
    if (cp == U'\t') g.advance = static_cast<float>(size) * 2.0f;
    if (cp > U' ' && cp != 0x3000) {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
        if (s) {
            SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            if (c) {
                SDL_LockSurface(c);
                // The inked part only.
                int x0 = c->w, y0 = c->h, x1 = -1, y1 = -1;
                for (int y = 0; y < c->h; ++y) {
                    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
                    for (int x = 0; x < c->w; ++x)
                        if (row[x] >> 24) {
                            x0 = std::min(x0, x);
                            x1 = std::max(x1, x);
                            y0 = std::min(y0, y);
                            y1 = std::max(y1, y);
                        }
                }
                if (x1 >= x0 && y1 >= y0) {
                    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
                    if (!f.atlas) f.atlas = std::make_shared<Texture2D>("Font Texture", kAtlasSize, kAtlasSize);
                    if (f.shelfX + w + kPad > kAtlasSize) {
                        f.shelfX = 0;
                        f.shelfY += f.shelfH + kPad;
                        f.shelfH = 0;
                    }
                    if (f.shelfY + h + kPad <= kAtlasSize && w + kPad <= kAtlasSize) {
                        g.x = f.shelfX;
                        g.y = f.shelfY;
                        g.w = w;
                        g.h = h;
                        g.ox = x0;
                        g.oy = y0;
                        f.shelfX += w + kPad;
                        f.shelfH = std::max(f.shelfH, h);
                        auto& px = const_cast<std::vector<uint8_t>&>(f.atlas->pixels());
                        for (int y = 0; y < h; ++y) {
                            const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + (y0 + y) * c->pitch);
                            uint8_t* out = &px[(static_cast<size_t>(g.y + y) * kAtlasSize + g.x) * 4];
                            for (int x = 0; x < w; ++x) {
                                out[x * 4 + 0] = out[x * 4 + 1] = out[x * 4 + 2] = 255;
                                out[x * 4 + 3] = static_cast<uint8_t>(row[x0 + x] >> 24);
                            }
                        }
                        f.atlas->Apply();
                    }
                }
                SDL_UnlockSurface(c);
                SDL_FreeSurface(c);
            }
        }
    }
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    return &f.glyphs.emplace(key, g).first->second;
}

bool ParseColor(std::string_view v, Color32& out) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v.remove_prefix(1);
    if (!v.empty() && (v.back() == '"' || v.back() == '\'')) v.remove_suffix(1);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return false;
        uint32_t x = 0;
        for (char ch : v) {
            int d = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10 : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : -1;
            if (d < 0) return false;
            x = x * 16 + static_cast<uint32_t>(d);
        }
        if (v.size() == 6) x = (x << 8) | 0xFF;
        out = Color32(static_cast<uint8_t>(x >> 24), static_cast<uint8_t>(x >> 16), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x));
        return true;
    }
    static const std::pair<const char*, Color32> names[] = {
        {"red", {255, 0, 0, 255}},       {"green", {0, 128, 0, 255}},     {"blue", {0, 0, 255, 255}},
        {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},       {"yellow", {255, 255, 0, 255}},
        {"cyan", {0, 255, 255, 255}},    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
        {"fuchsia", {255, 0, 255, 255}}, {"grey", {128, 128, 128, 255}},  {"gray", {128, 128, 128, 255}},
        {"orange", {255, 165, 0, 255}},  {"purple", {128, 0, 128, 255}},  {"brown", {165, 42, 42, 255}},
        {"lime", {0, 255, 0, 255}},      {"maroon", {128, 0, 0, 255}},    {"navy", {0, 0, 128, 255}},
        {"olive", {128, 128, 0, 255}},   {"silver", {192, 192, 192, 255}}, {"teal", {0, 128, 128, 255}},
        {"lightblue", {173, 216, 230, 255}}, {"darkblue", {0, 0, 160, 255}},
    };
    const std::string low = Text::ToLower(std::string(v));
    for (auto& [n, c] : names)
        if (low == n) {
            out = c;
            return true;
        }
    return false;
}

// One drawn character with its style.
struct Item {
    char32_t cp;
    int size;  // as given (best fit scales it)
    int style;
    bool colored;
    Color32 color;
};

bool TagIs(std::string_view tag, std::string_view name) {
    if (tag.substr(0, name.size()) != name) return false;
    return tag.size() == name.size() || tag[name.size()] == '=' || tag[name.size()] == ' ';
}

void Parse(std::string_view text, int baseSize, bool rich, std::vector<Item>& out) {
    out.clear();
    std::vector<int> sizes{baseSize};
    std::vector<Color32> colors;
    int bold = 0, italic = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") ++bold;
                else if (tag == "/b") bold = std::max(0, bold - 1);
                else if (tag == "i") ++italic;
                else if (tag == "/i") italic = std::max(0, italic - 1);
                else if (tag == "/color") { if (!colors.empty()) colors.pop_back(); }
                else if (tag == "/size") { if (sizes.size() > 1) sizes.pop_back(); }
                else if (tag == "/material") {}
                else if (TagIs(tag, "color") && tag.size() > 6 && tag[5] == '=') {
                    Color32 c;
                    if (ParseColor(tag.substr(6), c)) colors.push_back(c);
                    else known = TagIs(tag, "color") && tag.find('=') != std::string_view::npos;
                } else if (TagIs(tag, "material")) known = tag.find('=') != std::string_view::npos;
                else if (TagIs(tag, "size") && tag.size() > 5 && tag[4] == '=') {
                    int32_t v = 0;
                    if (Text::TryParseInt(tag.substr(5), v) && v > 0) sizes.push_back(v);
                    else known = false;
                } else if (TagIs(tag, "quad")) {}
                else known = false;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > text.size()) len = 1;
        auto cps = Text::CodePoints(text.substr(i, len));
        const char32_t cp = cps.empty() ? U'\uFFFD' : cps.front();
        i += len;
        if (cp == U'\r') continue;
        Item it{cp, sizes.back(), (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0), !colors.empty(),
                colors.empty() ? Color32{} : colors.back()};
        out.push_back(it);
    }
}

struct Line {
    size_t from, to;  // items
    float width = 0;
    float height = 0;  // line skip of its largest size
    float ascent = 0;
};

int Scaled(int size, float k) { return std::max(1, static_cast<int>(std::lround(size * k))); }

float AdvanceOf(const Item& it, float k) {
    if (it.cp == U'\n') return 0;
    const Glyph* g = GlyphOf(it.cp, Scaled(it.size, k), it.style);
    return g ? g->advance : 0;
}

// Breaks the items into lines at `width` (no limit when wrap is false).
void Break(const std::vector<Item>& items, float k, bool wrap, float width, std::vector<Line>& lines) {
    lines.clear();
    size_t start = 0, lastSpace = SIZE_MAX;
    float cur = 0;
    std::vector<float> adv(items.size());
    for (size_t i = 0; i < items.size(); ++i) adv[i] = AdvanceOf(items[i], k);
    auto push = [&](size_t from, size_t to) {
        Line l{from, to};
        for (size_t j = from; j < to; ++j) l.width += adv[j];
        lines.push_back(l);
    };
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].cp == U'\n') {
            push(start, i);
            start = i + 1;
            cur = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        if (wrap && i > start && cur + adv[i] > width + 0.5f) {
            if (lastSpace != SIZE_MAX && lastSpace > start) {
                push(start, lastSpace);
                start = lastSpace + 1;
            } else {
                push(start, i);
                start = i;
            }
            cur = 0;
            for (size_t j = start; j < i; ++j) cur += adv[j];
            lastSpace = SIZE_MAX;
        }
        if (items[i].cp == U' ') lastSpace = i;
        cur += adv[i];
    }
    push(start, items.size());
    for (Line& l : lines) {
        int big = 0;
        for (size_t j = l.from; j < l.to; ++j) big = std::max(big, Scaled(items[j].size, k));
        if (big == 0) big = Scaled(items.empty() ? 14 : items[std::min(l.from, items.size() - 1)].size, k);
        TTF_Font* f = FontAt(big);
        l.height = f ? static_cast<float>(TTF_FontLineSkip(f)) : big * 1.2f;
        l.ascent = f ? static_cast<float>(TTF_FontAscent(f)) : big * 0.9f;
        // Trailing spaces do not count for alignment.
        for (size_t j = l.to; j > l.from && items[j - 1].cp == U' '; --j) l.width -= adv[j - 1];
    }
}

float BlockHeight(const std::vector<Line>& lines, float spacing) {
    float h = 0;
    for (size_t i = 0; i < lines.size(); ++i) h += i + 1 == lines.size() ? lines[i].height : lines[i].height * spacing;
    return h;
}

}  // namespace

std::vector<std::string> TextGenerator::FontPaths() {
    std::vector<std::string> out;
    const std::string set = DeviceSettings::Get("render.fonts");
    if (!set.empty()) {
        size_t start = 0;
        while (start <= set.size()) {
            const size_t colon = set.find(':', start);
            std::string p = set.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!p.empty()) out.push_back(std::move(p));
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
        return out;
    }
    return {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
            "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",
            "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc"};
}

bool TextGenerator::HasFont() { return Search(); }

std::shared_ptr<Texture2D> TextGenerator::Atlas() { return F().atlas; }

void TextGenerator::Reset() { F().Close(); }

float TextGenerator::LineWidth(std::string_view utf8, int fontSize, bool bold) {
    std::vector<Item> items;
    Parse(utf8, fontSize, false, items);
    float w = 0;
    for (auto& it : items) {
        if (bold) it.style |= TTF_STYLE_BOLD;
        w += AdvanceOf(it, 1.0f);
    }
    return w;
}

void TextGenerator::Populate(const UIText& text, VertexHelper& vh) {
    vh.Clear();
    if (text.text().empty() || !Search()) return;
    const RectTransform* rt = text.rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    std::vector<Item> items;
    const int styleBits = (text.fontStyle() == UIText::FontStyle::Bold || text.fontStyle() == UIText::FontStyle::BoldAndItalic ? TTF_STYLE_BOLD : 0) |
                          (text.fontStyle() == UIText::FontStyle::Italic || text.fontStyle() == UIText::FontStyle::BoldAndItalic ? TTF_STYLE_ITALIC : 0);
    Parse(text.text(), text.fontSize(), text.supportRichText(), items);
    for (auto& it : items) it.style |= styleBits;
    const bool wrap = text.horizontalOverflow() == UIText::HorizontalWrapMode::Wrap;
    const float spacing = text.lineSpacing();

    // Best fit: the largest size from the maximum down to the minimum that fits the rect.
    float k = 1.0f;
    std::vector<Line> lines;
    if (text.resizeTextForBestFit() && text.fontSize() > 0) {
        const int lo = std::max(1, text.resizeTextMinSize()), hi = std::max(lo, text.resizeTextMaxSize());
        int chosen = lo;
        for (int s = hi; s >= lo; --s) {
            const float ks = static_cast<float>(s) / static_cast<float>(text.fontSize());
            Break(items, ks, wrap, r.width, lines);
            bool fits = BlockHeight(lines, spacing) <= r.height + 0.5f;
            if (!wrap)
                for (auto& l : lines) fits = fits && l.width <= r.width + 0.5f;
            if (fits) {
                chosen = s;
                break;
            }
        }
        k = static_cast<float>(chosen) / static_cast<float>(text.fontSize());
    }
    Break(items, k, wrap, r.width, lines);

    // Lines that do not fit whole in the rect are dropped when truncating.
    if (text.verticalOverflow() == UIText::VerticalWrapMode::Truncate) {
        float h = 0;
        size_t keep = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (h + lines[i].height > r.height + 0.5f) break;  // this line would not fit whole
            h += lines[i].height * spacing;
            keep = i + 1;
        }
        lines.resize(keep);
    }
    if (lines.empty()) return;

    const int a = static_cast<int>(text.alignment());
    const int col = a % 3, row = a / 3;
    const float blockH = BlockHeight(lines, spacing);
    float top = r.yMax();
    if (row == 1) top = r.yMax() - (r.height - blockH) * 0.5f;
    if (row == 2) top = r.yMin() + blockH;
    top = std::round(top);

    const Color32 base(text.color());
    const auto& atlas = F().atlas;
    float y = top;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        if (li > 0) y -= lines[li - 1].height * spacing;  // the line above sets the step down
        float x = r.xMin();
        if (col == 1) x = r.xMin() + (r.width - l.width) * 0.5f;
        if (col == 2) x = r.xMax() - l.width;
        x = std::round(x);
        const float lineTop = std::round(y);
        for (size_t j = l.from; j < l.to; ++j) {
            const Item& it = items[j];
            const int size = Scaled(it.size, k);
            const Glyph* g = GlyphOf(it.cp, size, it.style);
            if (!g) continue;
            if (g->w > 0 && atlas) {
                // Glyph rows hang from the line's top by the font's own ascent difference.
                TTF_Font* f = FontAt(size);
                const float drop = f ? l.ascent - static_cast<float>(TTF_FontAscent(f)) : 0;
                const float x0 = x + static_cast<float>(g->ox), x1 = x0 + static_cast<float>(g->w);
                const float y1 = lineTop - drop - static_cast<float>(g->oy), y0 = y1 - static_cast<float>(g->h);
                const float inv = 1.0f / static_cast<float>(kAtlasSize);
                const float u0 = g->x * inv, u1 = (g->x + g->w) * inv;
                const float v1 = 1.0f - g->y * inv, v0 = 1.0f - (g->y + g->h) * inv;
                const Color32 c = it.colored ? it.color : base;
                const int s = vh.currentVertCount();
                vh.AddVert({x0, y0, 0}, c, {u0, v0});
                vh.AddVert({x0, y1, 0}, c, {u0, v1});
                vh.AddVert({x1, y1, 0}, c, {u1, v1});
                vh.AddVert({x1, y0, 0}, c, {u1, v0});
                vh.AddTriangle(s, s + 1, s + 2);
                vh.AddTriangle(s + 2, s + 3, s);
            }
            x += g->advance;
        }
    }
}

// --- the text graphic's hooks --------------------------------------------------------

void UIText::OnPopulateMesh(VertexHelper& vh) { TextGenerator::Populate(*this, vh); }

std::shared_ptr<Texture2D> UIText::mainTexture() const { return TextGenerator::Atlas(); }

}  // namespace engine
