/*
 * Opens font files through SDL_ttf, answers text metrics and draws glyphs once into a shared atlas
 * texture. State lives in one FontState: Refresh compares the settings version and drops
 * everything when a path list changed, Search then opens the main face and its fallbacks, FaceFor
 * picks the face for a character and FontAt opens that face at a size. Advance and Glyph sit on
 * top of these and keep their answers in tables keyed by character, size and style. Search has to
 * run before FaceFor, because the choice of a face needs the list of opened faces. Two counters
 * tell callers when their kept measures or atlas places are stale.
 */
#include "engine/render/Fonts.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/Texture.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/Log.h"
#include "engine/text/Text.h"

namespace engine {

namespace {

// Empty texels kept to the right of and below each glyph in the atlas, so neighbours never touch.
constexpr int kPad = 1;

// Key of both tables. Callers clamp the size to 1..512 before building it, so sizes 600 and 512
// share one entry.
struct GlyphKey {
    char32_t cp;
    int size;
    int style;
    bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
        return (static_cast<size_t>(k.cp) * 1315423911u) ^ (static_cast<size_t>(k.size) << 3) ^ static_cast<size_t>(k.style);
    }
};

// One font file's face, opened per size.
struct Face {
    std::string path;
    int index = 0;
    // Opened at size 16 and owned here beside the sized fonts; Close frees both kinds.
    TTF_Font* probe = nullptr;  // for the glyph coverage test
    std::map<int, TTF_Font*> bySize;
};

struct FontState {
    // The highest value stands for "never read", so the first Refresh takes the lists from the
    // settings.
    uint64_t settingsSeen = UINT64_MAX;
    std::vector<std::string> paths, fallbackPaths;
    bool searched = false;
    std::vector<Face> faces;  // [0] the main face, then the fallbacks that opened
    std::unordered_map<char32_t, uint8_t> faceOf;  // the face that draws a code point
    std::unordered_set<char32_t> missing;          // code points no face has
    // Advances do not depend on the atlas, so they outlive EmptyAtlas; the glyph places below do
    // not.
    std::unordered_map<GlyphKey, float, GlyphKeyHash> advances;
    std::unordered_map<GlyphKey, Fonts::AtlasGlyph, GlyphKeyHash> glyphs;
    std::shared_ptr<Texture2D> atlas;
    int atlasSize = 0;
    int shelfX = 0, shelfY = 0, shelfH = 0;
    uint32_t generation = 1, atlasGeneration = 1;
    bool rebuildLogged = false, overflowLogged = false;

    ~FontState() { Close(); }
    // Leaves the path lists and settingsSeen alone: Refresh sets them itself, and Reset clears
    // them. Both counters only go up, so a value remembered from before differs from the new one.
    void Close() {
        for (Face& face : faces) {
            for (auto& [s, f] : face.bySize) TTF_CloseFont(f);
            if (face.probe) TTF_CloseFont(face.probe);
        }
        faces.clear();
        faceOf.clear();
        missing.clear();
        advances.clear();
        glyphs.clear();
        atlas.reset();
        shelfX = shelfY = shelfH = 0;
        searched = false;
        ++generation;
        ++atlasGeneration;
    }
};

FontState& F() {
    static FontState f;
    return f;
}

std::vector<std::string> SplitPaths(const std::string& set) {
    std::vector<std::string> out;
    size_t start = 0;
    // The bound includes the end, where the rest is an empty string and is dropped: "a::b:" gives
    // "a" and "b".
    while (start <= set.size()) {
        const size_t colon = set.find(':', start);
        std::string p = set.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!p.empty()) out.push_back(std::move(p));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return out;
}

std::vector<std::string> PathsFromSettings() {
    const std::string set = DeviceSettings::Get("render.fonts");
    // An empty main list makes Search return false before the font library is started.
    if (set == "none") return {};
    if (set.empty())
        return {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",
                "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc"};
    return SplitPaths(set);
}

// The CJK fonts carry no dingbats or pictographs (the letter of a chat banner):
// Noto's symbol fonts draw them.
std::vector<std::string> FallbackPathsFromSettings() {
    const std::string set = DeviceSettings::Get("render.fallback_fonts");
    if (set == "none") return {};
    if (set.empty())
        return {"/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
                "/usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf",
                "/usr/share/fonts/truetype/noto/NotoSansMath-Regular.ttf",
                "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"};
    return SplitPaths(set);
}

// A changed path list drops what the old one opened.
void Refresh() {
    FontState& f = F();
    const uint64_t v = DeviceSettings::Version();
    if (v == f.settingsSeen) return;
    f.settingsSeen = v;
    std::vector<std::string> paths = PathsFromSettings(), fallbacks = FallbackPathsFromSettings();
    // A change to some other setting moves the version too; the opened fonts and the atlas are
    // kept then.
    if (paths == f.paths && fallbacks == f.fallbackPaths) return;
    f.Close();
    f.paths = std::move(paths);
    f.fallbackPaths = std::move(fallbacks);
}

bool EnsureTTF() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Debug::LogError(std::string("Text: the font library did not start: ") + TTF_GetError());
        return false;
    }
    return true;
}

std::string Hex(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// A character no face draws: the main face's missing-glyph box stands in its place.
void NoteMissing(char32_t cp) {
    FontState& f = F();
    // The insert fails for a character already in the set, which limits the warning to one per
    // character until Close empties the set.
    if (!f.missing.insert(cp).second) return;
    std::string ch;
    Text::AppendUtf8(ch, cp);
    Debug::LogWarning("Text: no font has a glyph for " + Hex(cp) + " \"" + ch +
                      "\"; it draws as the missing-glyph box (logged once per character)");
}

// A face of the file at `path`: in a collection, the Traditional Chinese one, else the first.
bool OpenFace(const std::string& path, Face& out) {
    // The size only matters for opening the file; whether a glyph exists does not depend on it.
    TTF_Font* first = TTF_OpenFontIndex(path.c_str(), 16, 0);
    if (!first) return false;
    out.path = path;
    out.index = 0;
    out.probe = first;
    for (int i = 0; i < 16; ++i) {
        TTF_Font* face = i == 0 ? first : TTF_OpenFontIndex(path.c_str(), 16, i);
        // A plain font file has just face 0, so opening index 1 fails and ends the search with the
        // first face still in `out`.
        if (!face) break;
        const char* family = TTF_FontFaceFamilyName(face);
        // The space keeps the match to a separate word start: "Noto Sans CJK TC" matches, a name
        // merely containing "TC" inside a word does not.
        if (family && std::strstr(family, " TC")) {
            if (face != first) {
                // One font stays open, the one in out.probe; the first face is closed only once a
                // better one replaces it.
                TTF_CloseFont(first);
                out.index = i;
                out.probe = face;
            }
            break;
        }
        if (face != first) TTF_CloseFont(face);
    }
    return true;
}

// Finds the main font file and face and the fallbacks once per path list; logs what was
// searched when no main font is found.
bool Search() {
    Refresh();
    FontState& f = F();
    if (f.searched) return !f.faces.empty();
    // Set before the attempts, so a failed search is neither repeated nor logged again until Close
    // clears the flag.
    f.searched = true;
    if (f.paths.empty()) return false;  // "none": no font, by choice
    if (!EnsureTTF()) return false;
    for (const std::string& p : f.paths) {
        Face face;
        if (!OpenFace(p, face)) continue;
        f.faces.push_back(std::move(face));
        // Only the first main file that opens is used; the later ones are alternatives, not
        // fallbacks for single characters.
        break;
    }
    if (f.faces.empty()) {
        std::string list;
        for (const std::string& p : f.paths) list += (list.empty() ? "" : ", ") + p;
        Debug::LogError("Text: no font found (searched " + list +
                        "); texts draw nothing and are measured by fixed metrics. Install fonts-noto-cjk or set the "
                        "device setting render.fonts");
        return false;
    }
    // Every fallback that opens; a missing one only narrows what is drawn (a glyph no face
    // has is logged when it is first asked for). At most 255 faces: a face's number is a byte.
    for (const std::string& p : f.fallbackPaths) {
        Face face;
        if (f.faces.size() < 255 && OpenFace(p, face)) f.faces.push_back(std::move(face));
    }
    return true;
}

// The face that draws `cp`: the first of the chain that has a glyph for it, else the main
// face (its missing-glyph box), logged once per code point.
size_t FaceFor(char32_t cp) {
    FontState& f = F();
    // ASCII goes to the main face without a coverage test, so it never enters the missing set.
    if (cp < 0x80 || f.faces.empty()) return 0;
    if (auto it = f.faceOf.find(cp); it != f.faceOf.end()) return it->second;
    size_t chosen = 0;
    bool found = false;
    for (size_t i = 0; i < f.faces.size() && !found; ++i)
        if (TTF_GlyphIsProvided32(f.faces[i].probe, static_cast<Uint32>(cp))) {
            chosen = i;
            found = true;
        }
    // The result is kept for missing characters as well, with face 0, so the chain is walked once
    // per code point.
    f.faceOf.emplace(cp, static_cast<uint8_t>(chosen));
    if (!found) NoteMissing(cp);
    return chosen;
}

// Gives the font of one face at a size, opened on first use and owned by the face. Null when no
// main font was found or the file cannot be opened at that size; such a failure is not remembered,
// so the next call tries again.
TTF_Font* FontAt(int size, size_t faceIndex = 0) {
    FontState& f = F();
    if (!Search()) return nullptr;
    size = std::clamp(size, 1, 512);
    Face& face = f.faces[faceIndex < f.faces.size() ? faceIndex : 0];
    auto it = face.bySize.find(size);
    if (it != face.bySize.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), size, face.index);
    if (!font) {
        Debug::LogError("Text: cannot open " + face.path + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    face.bySize[size] = font;
    return font;
}

int TtfStyle(int style) {
    return ((style & kTextBold) ? TTF_STYLE_BOLD : 0) | ((style & kTextItalic) ? TTF_STYLE_ITALIC : 0);
}

// Sets the style only when it changes: a change empties the library's own glyph cache.
void UseStyle(TTF_Font* font, int style) {
    const int s = TtfStyle(style);
    if (TTF_GetFontStyle(font) != s) TTF_SetFontStyle(font, s);
}

// Empties the atlas: every glyph is drawn into it again when next used.
void EmptyAtlas() {
    FontState& f = F();
    f.glyphs.clear();
    f.shelfX = f.shelfY = f.shelfH = 0;
    if (f.atlas) {
        // Writes into the atlas's own pixel buffer instead of a copy; Apply follows once the
        // buffer is complete, here and in Glyph.
        auto& px = const_cast<std::vector<uint8_t>&>(f.atlas->pixels());
        std::fill(px.begin(), px.end(), uint8_t{0});
        f.atlas->Apply();
    }
    // Places handed out before this point now refer to wiped texels; a caller sees that by
    // comparing the counter.
    ++f.atlasGeneration;
}

// A free place of w x h on the shelves, or false.
bool Place(int w, int h, int& x, int& y) {
    FontState& f = F();
    const int size = f.atlasSize;
    // The padding counts too, so an atlas of 64 takes glyphs of at most 63 x 63.
    if (w + kPad > size || h + kPad > size) return false;
    // Starts the next shelf under the tallest glyph of this one. In an atlas of 64 with shelfX 60,
    // a glyph 10 wide needs 71, so it goes to x 0, and shelfY grows by shelfH + 1.
    if (f.shelfX + w + kPad > size) {
        f.shelfX = 0;
        f.shelfY += f.shelfH + kPad;
        f.shelfH = 0;
    }
    if (f.shelfY + h + kPad > size) return false;
    x = f.shelfX;
    y = f.shelfY;
    f.shelfX += w + kPad;
    f.shelfH = std::max(f.shelfH, h);
    return true;
}

}  // namespace

std::vector<std::string> Fonts::Paths() {
    Refresh();
    return F().paths;
}

bool Fonts::Available() { return Search(); }

bool Fonts::HasGlyph(char32_t cp) {
    // Blanks, control characters and the ideographic space have no ink, so they never count as
    // missing.
    if (cp <= U' ' || cp == 0x3000 || !Search()) return true;
    // Called for its side effect: it records the character in `missing` when no face has it.
    FaceFor(cp);
    return !F().missing.contains(cp);
}

uint32_t Fonts::Generation() {
    Refresh();
    return F().generation;
}

// Newline and tab are answered before a font is needed: a tab is two sizes wide, 56 at size 28,
// even with no font opened.
float Fonts::Advance(char32_t cp, int size, int style) {
    if (cp == U'\n') return 0;
    size = std::clamp(size, 1, 512);
    if (cp == U'\t') return static_cast<float>(size) * 2.0f;
    // Comes before the table lookup, since a changed path list empties the table.
    Refresh();
    FontState& f = F();
    const GlyphKey key{cp, size, style};
    if (auto it = f.advances.find(key); it != f.advances.end()) return it->second;
    if (!FontAt(size)) return 0;  // searches first
    TTF_Font* font = FontAt(size, FaceFor(cp));
    if (!font) return 0;
    UseStyle(font, style);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    float a = 0;
    // SDL_ttf returns 0 on success; after a failure the advance stays 0 and is kept as such.
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0) a = static_cast<float>(adv);
    f.advances.emplace(key, a);
    return a;
}

float Fonts::LineSkip(int size) {
    TTF_Font* font = FontAt(size);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0;
}

float Fonts::Ascent(int size) {
    TTF_Font* font = FontAt(size);
    return font ? static_cast<float>(TTF_FontAscent(font)) : 0;
}

// The pointer leads into the glyph table, whose entries stay in place while others are added. It
// holds until the atlas is emptied or the fonts are closed, which a later call of Glyph may cause.
const Fonts::AtlasGlyph* Fonts::Glyph(char32_t cp, int size, int style, bool mayRebuild) {
    size = std::clamp(size, 1, 512);
    TTF_Font* main = FontAt(size);  // refreshes the list first
    if (!main) return nullptr;
    FontState& f = F();
    const GlyphKey key{cp, size, style};
    if (auto it = f.glyphs.find(key); it != f.glyphs.end()) return &it->second;
    AtlasGlyph g;
    // Kept as an entry of width 0, which means nothing to draw.
    if (cp <= U' ' || cp == 0x3000) return &f.glyphs.emplace(key, g).first->second;  // nothing to ink
    TTF_Font* font = FontAt(size, FaceFor(cp));
    if (!font) return &f.glyphs.emplace(key, g).first->second;
    // A fallback's glyph sits on the main face's baseline.
    const int baseline = TTF_FontAscent(main) - TTF_FontAscent(font);
    UseStyle(font, style);
    // Rendered in white, so only the alpha carries the shape and the vertex colour tints it when
    // drawn.
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    // In this format the alpha is the top byte of each 32-bit pixel, hence the shifts by 24 below.
    SDL_Surface* c = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    // A failed rendering is kept as an empty glyph and not tried again until the table is cleared.
    if (!c) return &f.glyphs.emplace(key, g).first->second;
    SDL_LockSurface(c);
    auto row = [c](int y) { return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch); };
    // The inked part only.
    int x0 = c->w, y0 = c->h, x1 = -1, y1 = -1;
    for (int y = 0; y < c->h; ++y)
        for (int x = 0; x < c->w; ++x)
            if (row(y)[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // Without an inked pixel the bounds keep their starting values, x1 stays below x0, and the
    // glyph takes no atlas room.
    if (x1 >= x0 && y1 >= y0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        if (!f.atlas) {
            // The size setting is read only here; a new value takes effect with the next atlas,
            // after Close has dropped this one.
            f.atlasSize = std::clamp(DeviceSettings::GetInt("render.glyph_atlas_size", 2048), 64, 8192);
            f.atlas = std::make_shared<Texture2D>("Font Texture", f.atlasSize, f.atlasSize);
        }
        int ax = 0, ay = 0;
        bool placed = Place(w, h, ax, ay);
        // Shelves still at their start mean the glyph is too big for an empty atlas, so emptying
        // would gain nothing.
        if (!placed && mayRebuild && (f.shelfX > 0 || f.shelfY > 0)) {
            if (!f.rebuildLogged)
                Debug::LogWarning("Text: the glyph atlas (" + std::to_string(f.atlasSize) + "x" + std::to_string(f.atlasSize) +
                                  ") is full; it is emptied and filled again (logged once)");
            f.rebuildLogged = true;
            EmptyAtlas();
            placed = Place(w, h, ax, ay);
        }
        if (placed) {
            // The offset leads from the line top to the ink. With a main ascent of 30 and a
            // fallback ascent of 27 the baseline shift is 3, so ink starting at row 5 gets oy 8.
            g = {ax, ay, w, h, x0, y0 + baseline};
            auto& px = const_cast<std::vector<uint8_t>&>(f.atlas->pixels());
            for (int y = 0; y < h; ++y) {
                const uint32_t* in = row(y0 + y);
                // Four bytes per texel: in an atlas of 2048, column 10 of row 3 starts at (3 *
                // 2048 + 10) * 4 = 24616.
                uint8_t* out = &px[(static_cast<size_t>(ay + y) * static_cast<size_t>(f.atlasSize) + static_cast<size_t>(ax)) * 4];
                for (int x = 0; x < w; ++x) {
                    out[x * 4 + 0] = out[x * 4 + 1] = out[x * 4 + 2] = 255;
                    out[x * 4 + 3] = static_cast<uint8_t>(in[x0 + x] >> 24);
                }
            }
            f.atlas->Apply();
        } else if (!f.overflowLogged) {
            f.overflowLogged = true;
            Debug::LogError("Text: glyph " + Hex(cp) + " at size " + std::to_string(size) + " finds no room in the glyph atlas (" +
                            std::to_string(f.atlasSize) + "x" + std::to_string(f.atlasSize) +
                            "), even emptied for one text; such glyphs draw nothing (logged once)");
        }
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return &f.glyphs.emplace(key, g).first->second;
}

// Null until the first glyph with ink has been drawn.
const std::shared_ptr<Texture2D>& Fonts::Atlas() { return F().atlas; }

int Fonts::AtlasSize() { return F().atlasSize; }

uint32_t Fonts::AtlasGeneration() { return F().atlasGeneration; }

void Fonts::Reset() {
    FontState& f = F();
    f.Close();
    // Makes the next Refresh read the settings even when their version has not moved.
    f.settingsSeen = UINT64_MAX;
    f.paths.clear();
    f.rebuildLogged = f.overflowLogged = false;
    f.fallbackPaths.clear();
}

}  // namespace engine
