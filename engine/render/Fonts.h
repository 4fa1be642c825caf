#pragma once
// The font behind every text: one face (SDL2_ttf, FreeType) opened per size,
// its metrics (advances, line skip, ascent) and the glyph atlas the renderer
// draws from. Main thread only.
//
// Fonts are looked up in a path list: the device setting "render.fonts" (paths
// separated by ':'; "none" for no font at all), else the Noto CJK fonts of the
// system. A face whose family names Traditional Chinese ("TC") is preferred in
// a collection. A character the main face lacks is drawn by the first font of
// the fallback list that has it: the device setting "render.fallback_fonts"
// (the same form), else Noto's symbol, math and Latin fonts (fonts-noto-core);
// line height and baseline stay the main face's. A character no font has is
// drawn as the main face's missing-glyph box and logged once as a warning.
// The lists are read again whenever the device settings change; a new list
// drops the opened fonts and the atlas (Generation() counts it). When no main
// font is found an error names the paths searched, once per list.
//
// The atlas is one square texture ("render.glyph_atlas_size", 2048 by default)
// filled shelf by shelf. When a glyph does not fit, the atlas is emptied and
// filled again from that glyph on (AtlasGeneration() counts it): texts already
// drawn keep their pixels, a text being laid out lays its glyphs again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextMetrics.h"  // TextStyle

namespace engine {

class Texture2D;

class Fonts {
public:
    // Where a glyph's ink lies in the atlas (w 0: nothing to draw).
    struct AtlasGlyph {
        int x = 0, y = 0, w = 0, h = 0;  // atlas rect, top-left origin
        int ox = 0, oy = 0;              // from the pen at the line top to the rect's top left
    };

    // The paths searched, in order (empty for "none").
    static std::vector<std::string> Paths();
    // Whether a font could be opened (searched once per path list).
    static bool Available();
    // Whether some font of the chain draws `cp` (true without a font: nothing is drawn).
    static bool HasGlyph(char32_t cp);
    // Changes whenever the opened font changes: cached measures compare it.
    static uint32_t Generation();

    // Metrics at a size in pixels (1..512); 0 without a font.
    static float Advance(char32_t cp, int size, int style);
    static float LineSkip(int size);
    static float Ascent(int size);

    // The glyph's place in the atlas, drawn into it on first use. With
    // `mayRebuild` false a full atlas is not emptied: the glyph draws nothing.
    // Null without a font.
    static const AtlasGlyph* Glyph(char32_t cp, int size, int style, bool mayRebuild = true);
    static const std::shared_ptr<Texture2D>& Atlas();
    static int AtlasSize();
    static uint32_t AtlasGeneration();

    // Drops the opened fonts and the atlas.
    static void Reset();
};

}  // namespace engine
