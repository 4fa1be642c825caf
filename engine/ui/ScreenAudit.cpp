#include "engine/ui/ScreenAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextMetrics.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/StandsFor.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Pixels an element may pass the edge by (rounding, anti-aliased borders).
constexpr float kTolerance = 2.0f;
// Below this alpha an element is not seen.
constexpr float kSeen = 0.02f;
// A picture drawn at more than this many times its pixels shows them (a screen is seen at
// its own pixels; 2x keeps a retina picture sharp enough).
constexpr float kUpscale = 2.05f;

Rect Bounds(const Vector3 (&c)[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Bounds(const Matrix4x4& m, const Rect& r) {
    const Vector3 c[4] = {m.MultiplyPoint({r.xMin(), r.yMin(), 0}), m.MultiplyPoint({r.xMin(), r.yMax(), 0}),
                          m.MultiplyPoint({r.xMax(), r.yMax(), 0}), m.MultiplyPoint({r.xMax(), r.yMin(), 0})};
    return Bounds(c);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Empty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

// Where a laid-out text's lines lie in its rect, as the renderer places them.
Rect LinesBox(const UIText& text, const TextLayout& lay, const Rect& r) {
    const int a = static_cast<int>(text.alignment());
    const int col = a % 3, row = a / 3;
    float top = r.yMax();
    if (row == 1) top = r.yMax() - (r.height - lay.height) * 0.5f;
    if (row == 2) top = r.yMin() + lay.height;
    float x0 = r.xMax(), x1 = r.xMin();
    for (const TextLine& l : lay.lines) {
        if (l.width <= 0) continue;
        float x = r.xMin();
        if (col == 1) x = r.xMin() + (r.width - l.width) * 0.5f;
        if (col == 2) x = r.xMax() - l.width;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x + l.width);
    }
    if (x1 <= x0) return {};
    return {x0, top - lay.height, x1 - x0, lay.height};
}

std::string Pixels(const Rect& r, int h) {
    // Reported from the top-left, as a screenshot is read.
    char buf[96];
    std::snprintf(buf, sizeof buf, "x %.0f..%.0f, y %.0f..%.0f", r.xMin(), r.xMax(), h - r.yMax(), h - r.yMin());
    return buf;
}

std::string Hex(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// The last characters a text shows before its box cuts it.
std::string ShownEnd(const TextLayout& lay) {
    if (lay.lines.empty()) return {};
    const TextLine& l = lay.lines.back();
    std::string out;
    for (size_t j = l.to > l.from + 8 ? l.to - 8 : l.from; j < l.to; ++j) Text::AppendUtf8(out, lay.glyphs[j].cp);
    return out;
}

// Whether a sort root's elements are drawn on the screen itself (not into a texture or the world).
bool OnScreen(const Canvas* root) {
    if (!root) return true;
    if (root->renderMode() == RenderMode::WorldSpace) return false;
    if (root->renderMode() == RenderMode::ScreenSpaceCamera)
        if (const Camera* cam = root->worldCamera(); cam && cam->targetTexture()) return false;
    return true;
}

// The part of a simple picture's rect its sprite inks (alpha above 1/16), in the rect's own
// units; the whole rect for anything else. Kept per sprite for one look.
Rect InkOf(const Image& image, const Rect& r, std::unordered_map<const Sprite*, Rect>& cache) {
    const Sprite* sprite = image.sprite().get();
    if (!sprite || image.type() != Image::Type::Simple || image.preserveAspect() || !sprite->texture()) return r;
    auto it = cache.find(sprite);
    if (it == cache.end()) {
        const Texture2D& t = *sprite->texture();
        const Rect sr = sprite->rect();  // from the top left
        const int x0 = static_cast<int>(sr.x), y0 = static_cast<int>(sr.y);
        const int w = static_cast<int>(sr.width), h = static_cast<int>(sr.height);
        int ix0 = w, iy0 = h, ix1 = -1, iy1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (t.GetPixel(x0 + x, y0 + y).a > 16) {
                    ix0 = std::min(ix0, x);
                    ix1 = std::max(ix1, x);
                    iy0 = std::min(iy0, y);
                    iy1 = std::max(iy1, y);
                }
        Rect f{0, 0, 1, 1};  // fractions of the rect, from the bottom left
        if (w > 0 && h > 0 && ix1 >= ix0)
            f = {static_cast<float>(ix0) / w, 1.0f - static_cast<float>(iy1 + 1) / h, static_cast<float>(ix1 + 1 - ix0) / w,
                 static_cast<float>(iy1 + 1 - iy0) / h};
        else if (w > 0 && h > 0)
            f = {};
        it = cache.emplace(sprite, f).first;
    }
    const Rect& f = it->second;
    return {r.x + f.x * r.width, r.y + f.y * r.height, f.width * r.width, f.height * r.height};
}

// What the audit needs to know of a sprite's pixels, looked at once per sprite.
struct SpriteLook {
    bool flat = false;           // one colour all over: stretching it shows nothing
    bool flatAcross = false;     // each row one colour (a gradient from top to bottom): nothing shows stretched across
    bool flatDown = false;       // each column one colour
    bool squareCorners = false;  // its corners are inked: a square picture
    bool round = false;          // its corners are empty and its edges' middles inked: a disc or ring
};

const SpriteLook& LookOf(const Sprite& sprite, std::unordered_map<const Sprite*, SpriteLook>& cache) {
    auto it = cache.find(&sprite);
    if (it != cache.end()) return it->second;
    SpriteLook look;
    const Texture2D* t = sprite.texture().get();
    const Rect sr = sprite.rect();
    const int x0 = static_cast<int>(sr.x), y0 = static_cast<int>(sr.y);
    const int w = static_cast<int>(sr.width), h = static_cast<int>(sr.height);
    if (t && w > 0 && h > 0) {
        auto same = [](Color32 a, Color32 b) {
            return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6 && std::abs(a.a - b.a) <= 6;
        };
        const Color32 first = t->GetPixel(x0, y0);
        look.flat = look.flatAcross = look.flatDown = true;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color32 c = t->GetPixel(x0 + x, y0 + y);
                look.flat = look.flat && same(c, first);
                look.flatAcross = look.flatAcross && same(c, t->GetPixel(x0, y0 + y));
                look.flatDown = look.flatDown && same(c, t->GetPixel(x0 + x, y0));
            }
        auto alphaAt = [&](float fx, float fy) {
            const int x = std::clamp(static_cast<int>(fx * static_cast<float>(w)), 0, w - 1);
            const int y = std::clamp(static_cast<int>(fy * static_cast<float>(h)), 0, h - 1);
            return static_cast<int>(t->GetPixel(x0 + x, y0 + y).a);
        };
        // A corner 1 % in is inked on a square picture. A circle's ink starts 14.6 % in along
        // each diagonal: up to 12 % in every corner is empty, where a rounded rectangle's or
        // a rectangular frame's corners are inked.
        const float in = 0.01f;
        look.squareCorners = alphaAt(in, in) > 128 && alphaAt(1 - in, in) > 128 && alphaAt(in, 1 - in) > 128 &&
                             alphaAt(1 - in, 1 - in) > 128;
        look.round = w >= 8 && h >= 8 && alphaAt(0.5f, 0.03f) > 128 && alphaAt(0.5f, 0.97f) > 128 &&
                     alphaAt(0.03f, 0.5f) > 128 && alphaAt(0.97f, 0.5f) > 128;
        for (const float out : {0.01f, 0.03f, 0.05f, 0.08f, 0.12f})
            look.round = look.round && alphaAt(out, out) < 32 && alphaAt(1 - out, out) < 32 && alphaAt(out, 1 - out) < 32 &&
                         alphaAt(1 - out, 1 - out) < 32;
    }
    return cache.emplace(&sprite, look).first->second;
}

// How many times its pixels a picture is drawn (the larger side's factor; the smaller one's
// for a picture that keeps its aspect; along a side it changes along only), 0 for what is not a
// picture drawn whole.
float UpscaleOf(const DrawItem& it, const Rect& box, const SpriteLook* look = nullptr) {
    float pw = 0, ph = 0;
    bool keepsAspect = false;
    if (const auto* image = dynamic_cast<const Image*>(it.graphic)) {
        const Sprite* sprite = image->overrideSprite().get();
        // Sliced and tiled pictures are made to stretch or repeat.
        if (!sprite || image->type() == Image::Type::Sliced || image->type() == Image::Type::Tiled) return 0;
        pw = sprite->rect().width;
        ph = sprite->rect().height;
        keepsAspect = image->preserveAspect();
    } else if (const auto* raw = dynamic_cast<const RawImage*>(it.graphic)) {
        if (!raw->texture()) return 0;
        pw = static_cast<float>(raw->texture()->width()) * std::abs(raw->uvRect().width);
        ph = static_cast<float>(raw->texture()->height()) * std::abs(raw->uvRect().height);
    } else {
        return 0;
    }
    if (pw <= 0 || ph <= 0) return 0;
    const float fx = box.width / pw, fy = box.height / ph;
    if (keepsAspect) return std::min(fx, fy);
    if (look && look->flatAcross) return fy;
    if (look && look->flatDown) return fx;
    return std::max(fx, fy);
}

// Whether a picture inks the screen point (a frame's empty middle does not).
bool InkedAt(const DrawItem& it, Vector2 point) {
    const auto* image = dynamic_cast<const Image*>(it.graphic);
    if (!image) return true;
    if (image->type() == Image::Type::Sliced && !image->fillCenter()) {
        const Sprite* sprite = image->overrideSprite().get();
        const Rect r = Bounds(it.corners);
        const Vector4 b = sprite ? sprite->border() : Vector4{};
        return point.x < r.xMin() + b.x || point.x > r.xMax() - b.z || point.y < r.yMin() + b.y || point.y > r.yMax() - b.w;
    }
    const Sprite* sprite = image->overrideSprite().get();
    if (!sprite || !sprite->texture() || image->type() != Image::Type::Simple) return true;
    Rect r = Bounds(it.corners);
    if (r.width <= 0 || r.height <= 0) return false;
    const Rect sr = sprite->rect();
    if (image->preserveAspect() && sr.width > 0 && sr.height > 0) {
        // Drawn at its aspect inside its box, placed by the pivot: the rest of the box is empty.
        const RectTransform* rt = image->rectTransform();
        const Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
        const float want = sr.width / sr.height;
        if (r.width / r.height > want) {
            const float fitted = r.height * want;
            r.x += (r.width - fitted) * pivot.x;
            r.width = fitted;
        } else {
            const float fitted = r.width / want;
            r.y += (r.height - fitted) * pivot.y;
            r.height = fitted;
        }
        if (!r.Contains(point)) return false;
    }
    const int x = std::clamp(static_cast<int>((point.x - r.xMin()) / r.width * sr.width), 0, static_cast<int>(sr.width) - 1);
    const int y = std::clamp(static_cast<int>((r.yMax() - point.y) / r.height * sr.height), 0, static_cast<int>(sr.height) - 1);
    return sprite->texture()->GetPixel(static_cast<int>(sr.x) + x, static_cast<int>(sr.y) + y).a > 16;
}

// How much a picture hides of what lies under the screen point: its colour's alpha times its
// pixel's there (a sliced or plain one by its colour alone).
float CoverAt(const DrawItem& it, Vector2 point) {
    const auto* image = dynamic_cast<const Image*>(it.graphic);
    const Sprite* sprite = image ? image->overrideSprite().get() : nullptr;
    if (!sprite || !sprite->texture() || image->type() != Image::Type::Simple || image->preserveAspect()) return it.color.a;
    const Rect r = Bounds(it.corners);
    if (r.width <= 0 || r.height <= 0) return 0;
    const Rect sr = sprite->rect();
    const int x = std::clamp(static_cast<int>((point.x - r.xMin()) / r.width * sr.width), 0, static_cast<int>(sr.width) - 1);
    const int y = std::clamp(static_cast<int>((r.yMax() - point.y) / r.height * sr.height), 0, static_cast<int>(sr.height) - 1);
    return it.color.a * static_cast<float>(sprite->texture()->GetPixel(static_cast<int>(sr.x) + x, static_cast<int>(sr.y) + y).a) / 255.0f;
}

bool Within(const GameObject* go, const GameObject* root) {
    for (; go; go = go->parent())
        if (go == root) return true;
    return false;
}

void CheckText(const UIText& text, const GameObject* go, const TextLayout& lay, std::vector<AuditFinding>& out) {
    std::unordered_set<char32_t> told;
    for (const TextGlyph& g : lay.glyphs)
        if (!Fonts::HasGlyph(g.cp) && told.insert(g.cp).second) {
            std::string ch;
            Text::AppendUtf8(ch, g.cp);
            out.push_back({"glyph", ScreenAudit::PathOf(go), Hex(g.cp) + " \"" + ch + "\" has no glyph: drawn as the missing-glyph box"});
        }
    if (lay.cut && !lay.ellipsized) {
        std::string why = lay.lines.empty() ? "its box is lower than one line: nothing of it shows"
                                            : "cut by its box after \"" + ShownEnd(lay) + "\", with no ellipsis";
        if (text.resizeTextForBestFit()) why += " (even at its best fit's least size " + std::to_string(text.resizeTextMinSize()) + ")";
        out.push_back({"text", ScreenAudit::PathOf(go), why});
    }
}

}  // namespace

AuditLook ScreenAudit::Look() {
    AuditLook look;
    UISystem* ui = UISystem::Find();
    if (!ui) return look;
    std::vector<DrawItem> items;
    ui->BuildDrawList(items);
    for (const DrawItem& it : items) {
        if (!it.gameObject) continue;
        const Rect r = Bounds(it.corners);
        look.places[it.gameObject] = {r.x, r.y};
    }
    return look;
}

std::vector<ShownElement> ScreenAudit::Shown() {
    std::vector<ShownElement> out;
    UISystem* ui = UISystem::Find();
    if (!ui) return out;
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    std::vector<DrawItem> items;
    ui->BuildDrawList(items);
    TextLayout lay;
    for (const DrawItem& it : items) {
        if (!it.graphic || !it.gameObject || it.color.a <= kSeen || it.graphic->DrawsNothing() || !OnScreen(it.canvas)) continue;
        ShownElement e;
        Rect box = Bounds(it.corners);
        if (const auto* text = dynamic_cast<const UIText*>(it.graphic)) {
            if (text->text().empty()) continue;
            const RectTransform* rt = text->rectTransform();
            const Rect r = rt ? rt->rect() : Rect{};
            TextMetrics::Lay(text->text(), text->GetGenerationSettings({r.width, r.height}), lay);
            box = Bounds(it.world, LinesBox(*text, lay, r));
            e.what = "text";
            e.shows = text->text();
            e.rich = text->supportRichText();
        } else if (const auto* image = dynamic_cast<const Image*>(it.graphic)) {
            const Sprite* sprite = image->overrideSprite().get();
            if (!sprite) continue;  // a plain coloured shape pictures nothing
            e.what = "image";
            e.shows = sprite->name();
        } else if (const auto* raw = dynamic_cast<const RawImage*>(it.graphic)) {
            if (!raw->texture()) continue;
            e.what = "image";
            e.shows = raw->texture()->name();
        } else {
            continue;
        }
        if (it.clipped) box = Intersect(box, it.clipRect);
        if (Empty(box) || Empty(Intersect(box, screen))) continue;
        e.path = PathOf(it.gameObject);
        if (const auto* tags = it.gameObject->GetComponent<StandsFor>()) e.standsFor = tags->ids();
        out.push_back(std::move(e));
    }
    return out;
}

std::string ScreenAudit::PathOf(const GameObject* go) {
    std::string path;
    for (; go; go = go->parent()) path = go->name() + (path.empty() ? "" : "/" + path);
    return path;
}

std::vector<AuditFinding> ScreenAudit::Run(const AuditOptions& options) {
    std::vector<AuditFinding> out;
    UISystem* ui = UISystem::Find();
    if (!ui) return out;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Rect screen{0, 0, w, h};

    // What running tweens move: an entrance may start off the screen.
    std::unordered_set<const GameObject*> moving;
    for (const Tween* t : FindObjectsOfType<Tween>())
        if (t->isActiveAndEnabled())
            if (const GameObject* g = t->target()) moving.insert(g);
    auto isMoving = [&](const GameObject* go) {
        for (; go; go = go->parent())
            if (moving.contains(go)) return true;
        return false;
    };

    // What moved since the earlier look: it is on its way across the screen.
    auto moved = [&](const DrawItem& it) {
        if (!options.before) return false;
        auto at = options.before->places.find(it.gameObject);
        if (at == options.before->places.end()) return false;
        const Rect now = Bounds(it.corners);
        return std::abs(now.x - at->second.first) > 0.5f || std::abs(now.y - at->second.second) > 0.5f;
    };

    std::vector<DrawItem> items;
    ui->BuildDrawList(items);
    TextLayout lay;
    std::unordered_map<const Sprite*, Rect> inks;
    std::vector<const GameObject*> found;  // off the screen already: their parts are not told again
    std::unordered_map<const Sprite*, SpriteLook> looks;
    struct Shape {
        const DrawItem* item;
        Rect box;
        bool square, round;
    };
    std::vector<Shape> shapes;  // pictures that are square or round, in drawing order
    struct Drawn {
        const DrawItem* item;
        Rect box;             // its ink or lines, as seen
        Rect whole;           // the same before a mask clips it
        bool text;
        std::string content;  // "person=..." or "item=...": a picture of someone or something
        int layer;
    };
    std::vector<Drawn> drawn;  // what is seen, in drawing order
    int layer = 0;
    for (const DrawItem& it : items) {
        if (!it.graphic || !it.gameObject || it.color.a <= kSeen || it.graphic->DrawsNothing() || !OnScreen(it.canvas)) continue;
        Rect box = Bounds(it.corners);
        if (const auto* image = dynamic_cast<const Image*>(it.graphic); image && image->overrideSprite() && !it.isMask) {
            const Rect seen = it.clipped ? Intersect(box, it.clipRect) : box;
            const SpriteLook& look = LookOf(*image->overrideSprite(), looks);
            const float factor = look.flat ? 0 : UpscaleOf(it, box, &look);
            // What moves or grows (a note, a ring spreading out) is not looked at still.
            if (factor > kUpscale && !Empty(Intersect(seen, screen)) && !isMoving(it.gameObject) && !moved(it)) {
                char why[160];
                std::snprintf(why, sizeof why, "picture %s drawn at %.1f times its %.0fx%.0f pixels: it shows blurred or blocky",
                              image->overrideSprite()->name().c_str(), factor, image->overrideSprite()->rect().width,
                              image->overrideSprite()->rect().height);
                out.push_back({"upscale", PathOf(it.gameObject), why});
            }
            // A shape mask over it cuts it to the mask's shape.
            if ((look.squareCorners && it.maskDepth == 0) || look.round)
                if (image->type() == Image::Type::Simple && !image->preserveAspect() && !Empty(Intersect(seen, screen)))
                    shapes.push_back({&it, seen, look.squareCorners && it.maskDepth == 0, look.round});
        } else if (const auto* raw = dynamic_cast<const RawImage*>(it.graphic); raw && raw->texture() && !it.isMask) {
            const float factor = UpscaleOf(it, box);
            if (factor > kUpscale && !Empty(Intersect(it.clipped ? Intersect(box, it.clipRect) : box, screen)) &&
                !isMoving(it.gameObject) && !moved(it)) {
                char why[160];
                std::snprintf(why, sizeof why, "picture %s drawn at %.1f times its pixels: it shows blurred or blocky",
                              raw->texture()->name().c_str(), factor);
                out.push_back({"upscale", PathOf(it.gameObject), why});
            }
        }
        if (const auto* image = dynamic_cast<const Image*>(it.graphic)) {
            const RectTransform* rt = image->rectTransform();
            if (rt) box = Bounds(it.world, InkOf(*image, rt->rect(), inks));
        }
        if (const auto* text = dynamic_cast<const UIText*>(it.graphic)) {
            if (text->text().empty()) continue;
            const RectTransform* rt = text->rectTransform();
            const Rect r = rt ? rt->rect() : Rect{};
            TextMetrics::Lay(text->text(), text->GetGenerationSettings({r.width, r.height}), lay);
            CheckText(*text, it.gameObject, lay, out);
            const Rect lines = LinesBox(*text, lay, r);
            if (Empty(lines)) continue;
            box = Bounds(it.world, lines);
        }
        const Rect whole = box;
        if (it.clipped) box = Intersect(box, it.clipRect);
        if (Empty(box) || Empty(Intersect(box, screen)) || isMoving(it.gameObject) || moved(it)) continue;
        {
            const Rect seen = Intersect(box, screen);
            Drawn d{&it, box, whole, dynamic_cast<const UIText*>(it.graphic) != nullptr, {}, layer};
            if (const auto* tags = it.gameObject->GetComponent<StandsFor>())
                for (const auto& [kind, id] : tags->ids())
                    if (kind == "person" || kind == "item") d.content = kind + "=" + id;
            // A layer over the whole screen (a window's shade, a cover) starts what is drawn over
            // the screen below: what lies under it waits for it.
            if (!d.text && it.color.a >= 0.3f && seen.width * seen.height >= 0.95f * w * h) d.layer = ++layer;
            drawn.push_back(std::move(d));
        }
        if (std::any_of(found.begin(), found.end(), [&](const GameObject* f) { return Within(it.gameObject, f); })) continue;
        // Past an edge, and not a bleed across the whole screen along that side.
        const bool pastX = box.xMin() < -kTolerance || box.xMax() > w + kTolerance;
        const bool pastY = box.yMin() < -kTolerance || box.yMax() > h + kTolerance;
        // A text is never a bleed.
        const bool text = dynamic_cast<const UIText*>(it.graphic) != nullptr;
        const bool spansX = !text && box.xMin() <= kTolerance && box.xMax() >= w - kTolerance;
        const bool spansY = !text && box.yMin() <= kTolerance && box.yMax() >= h - kTolerance;
        if ((pastX && !spansX) || (pastY && !spansY)) {
            found.push_back(it.gameObject);
            out.push_back({"offscreen", PathOf(it.gameObject),
                           "drawn at " + Pixels(box, static_cast<int>(h)) + ", partly outside the " +
                               std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)) + " screen"});
        }
    }

    // A square picture under a round frame (or on a round backing) drawn over it at about its
    // size: its corners stand out of the circle unless a shape mask cuts them.
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (!shapes[i].square) continue;
        const Rect& p = shapes[i].box;
        for (size_t j = i + 1; j < shapes.size(); ++j) {
            if (!shapes[j].round) continue;
            const Rect& f = shapes[j].box;
            const float ratio = (p.width * p.height) / std::max(1.0f, f.width * f.height);
            if (ratio < 0.4f || ratio > 1.6f || !f.Contains(p.center())) continue;
            // How far out of the frame's circle the picture's corners lie (1: on its rim).
            float worst = 0;
            for (const Vector2 c : {Vector2{p.xMin(), p.yMin()}, Vector2{p.xMin(), p.yMax()}, Vector2{p.xMax(), p.yMin()},
                                    Vector2{p.xMax(), p.yMax()}}) {
                const float dx = (c.x - f.center().x) / (f.width * 0.5f), dy = (c.y - f.center().y) / (f.height * 0.5f);
                worst = std::max(worst, std::sqrt(dx * dx + dy * dy));
            }
            if (worst < 1.1f) continue;
            out.push_back({"mask", PathOf(shapes[i].item->gameObject),
                           "a square picture whose corners stand out of the round " + PathOf(shapes[j].item->gameObject) +
                               " drawn over it (no shape mask cuts it)"});
            break;
        }
    }

    // What is drawn straight on a picture of someone or something: a tag, badge, stamp or
    // number whose own backing is that picture. A frame or gloss of the picture's size, the
    // picture's own layers and what a later layer covers are not.
    for (size_t j = 0; j < drawn.size(); ++j) {
        const Drawn& e = drawn[j];
        const float area = e.box.width * e.box.height;
        if (area <= 0) continue;
        // Its backing: the topmost picture before it, in its layer, under its middle.
        const Drawn* backing = nullptr;
        for (size_t i = j; i-- > 0;) {
            const Drawn& b = drawn[i];
            if (b.layer != e.layer) break;
            if (b.text || !b.box.Contains(e.box.center()) || !InkedAt(*b.item, e.box.center())) continue;
            backing = &b;
            break;
        }
        if (!backing || backing->content.empty() || backing->content == e.content) continue;
        const Rect& p = backing->box;
        const Rect on = Intersect(e.box, p);
        if (on.width * on.height < 0.5f * area || area > 0.5f * p.width * p.height) continue;
        // A card's stars and marks keep to its edges and corners, clear of the face; a text
        // straight on a picture is hard to read wherever it lies.
        const Rect middle{p.x + 0.2f * p.width, p.y + 0.2f * p.height, 0.6f * p.width, 0.6f * p.height};
        if (!e.text && !middle.Contains(e.box.center())) continue;
        out.push_back({"over", PathOf(e.item->gameObject),
                       std::string(e.text ? "a text" : "a picture") + " drawn straight on the picture " +
                           PathOf(backing->item->gameObject) + " (" + backing->content + "), with no backing of its own"});
    }
    // A picture drawn over part of a text before it, in the same layer: the text shows cut.
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& t = drawn[i];
        if (!t.text) continue;
        const float area = t.box.width * t.box.height;
        for (size_t j = i + 1; j < drawn.size() && drawn[j].layer == t.layer; ++j) {
            const Drawn& e = drawn[j];
            if (e.text || Within(e.item->gameObject, t.item->gameObject)) continue;
            const Rect on = Intersect(e.box, t.box);
            const float covered = on.width * on.height;
            // What covers the whole text is a panel over it, told apart from a badge on its letters:
            // once hidden, nothing later cuts it. A faint veil (a bar's fading edge) tints the
            // letters and leaves them readable.
            if (covered >= 0.98f * area && CoverAt(*e.item, on.center()) >= 0.5f) break;
            if (covered < 0.15f * area || covered >= 0.98f * area || CoverAt(*e.item, on.center()) < 0.5f) continue;
            out.push_back({"over", PathOf(t.item->gameObject),
                           "part of the text is under the picture " + PathOf(e.item->gameObject) + " drawn after it"});
            break;
        }
    }

    // A panel, bubble or banner laid over part of a small picture of someone or something before
    // it, in the same layer: the face or icon shows cut at that panel's edge.
    const float small = 0.25f * std::min(w, h);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& p = drawn[i];
        if (p.text || p.content.empty() || p.box.width > small || p.box.height > small) continue;
        const float area = p.box.width * p.box.height;
        if (area <= 0) continue;
        for (size_t j = i + 1; j < drawn.size() && drawn[j].layer == p.layer; ++j) {
            const Drawn& e = drawn[j];
            if (e.text || !e.content.empty() || Within(e.item->gameObject, p.item->gameObject) ||
                Within(p.item->gameObject, e.item->gameObject) || e.box.width * e.box.height < area)
                continue;
            const Rect on = Intersect(e.box, p.box);
            const float covered = on.width * on.height;
            if (covered < 0.04f * area || covered >= 0.9f * area || CoverAt(*e.item, on.center()) < 0.5f) continue;
            out.push_back({"over", PathOf(p.item->gameObject),
                           "part of the picture (" + p.content + ") is under " + PathOf(e.item->gameObject) + " drawn after it"});
            break;
        }
    }

    // A list whose mask cuts a row at its foot while the panel it lies on has room for the
    // rest of the row below it, with nothing drawn there: the list ends short of its panel.
    struct Cut {
        Rect clip;
        const Drawn* row;  // the element cut deepest
        float hidden;
    };
    std::vector<Cut> cuts;  // per mask
    for (const Drawn& r : drawn) {
        const DrawItem& it = *r.item;
        if (!it.clipped) continue;
        const Rect& c = it.clipRect;
        const float hidden = c.yMin() - r.whole.yMin();
        if (hidden <= kTolerance || r.whole.yMax() <= c.yMin() + kTolerance) continue;
        // Cut at both sides too: a picture grown inside its window (a card cropped to its head), not a row.
        if (r.whole.xMin() < c.xMin() - kTolerance && r.whole.xMax() > c.xMax() + kTolerance) continue;
        auto same = std::find_if(cuts.begin(), cuts.end(), [&](const Cut& t) {
            return t.clip.x == c.x && t.clip.y == c.y && t.clip.width == c.width && t.clip.height == c.height;
        });
        if (same == cuts.end()) cuts.push_back({c, &r, hidden});
        else if (hidden > same->hidden) *same = {c, &r, hidden};
    }
    for (const Cut& cut : cuts) {
        const Rect& c = cut.clip;
        const Rect room{c.xMin(), c.yMin() - cut.hidden, c.width, cut.hidden};
        if (room.yMin() < -kTolerance) continue;
        bool onPanel = false, taken = false;
        for (const Drawn& o : drawn) {
            if (o.item->clipped) continue;
            const Rect& b = o.box;
            const bool holdsList = b.xMin() <= c.xMin() + kTolerance && b.xMax() >= c.xMax() - kTolerance &&
                                   b.yMin() <= c.yMin() + kTolerance && b.yMax() >= c.yMax() - kTolerance;
            if (holdsList) {
                if (!o.text && b.yMin() <= room.yMin() + kTolerance) onPanel = true;
                continue;
            }
            const Rect in = Intersect(b, room);
            if (in.width * in.height > 0.1f * room.width * room.height) taken = true;
        }
        if (!onPanel) continue;
        // What lies under the list may move down: the panel's empty foot is room for the list too.
        float foot = 0;
        if (taken) {
            const Drawn* panel = nullptr;
            for (const Drawn& o : drawn) {
                if (o.item->clipped || o.text || o.layer != cut.row->layer) continue;
                const Rect& b = o.box;
                if (b.xMin() <= c.xMin() + kTolerance && b.xMax() >= c.xMax() - kTolerance && b.yMin() <= room.yMin() + kTolerance &&
                    b.yMax() >= c.yMax() - kTolerance && (!panel || b.width * b.height < panel->box.width * panel->box.height))
                    panel = &o;
            }
            if (!panel) continue;
            float lowest = c.yMin();
            for (const Drawn& o : drawn) {
                if (&o == panel || o.layer != panel->layer || !panel->box.Contains(o.box.center())) continue;
                const Rect& b = o.box;
                if (b.xMin() <= panel->box.xMin() + kTolerance && b.xMax() >= panel->box.xMax() - kTolerance) continue;  // a backing
                lowest = std::min(lowest, b.yMin());
            }
            foot = lowest - panel->box.yMin() - 2 * kTolerance;
            if (foot < cut.hidden + kTolerance) continue;
        }
        char why[200];
        if (taken)
            std::snprintf(why, sizeof why, "the list's mask cuts this row's lower %.0f px at y %.0f, and its panel's foot lies %.0f px empty",
                          cut.hidden, h - c.yMin(), foot);
        else
            std::snprintf(why, sizeof why, "the list's mask cuts this row's lower %.0f px at y %.0f, and its panel has that room below it, empty",
                          cut.hidden, h - c.yMin());
        out.push_back({"rowcut", PathOf(cut.row->item->gameObject), why});
    }

    // Buttons: what a tap at the centre reaches.
    std::vector<RaycastResult> hits;
    for (Selectable* s : FindObjectsOfType<Selectable>()) {
        if (!dynamic_cast<Button*>(s) && !dynamic_cast<Toggle*>(s)) continue;
        if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
        const auto* rt = s->GetComponent<RectTransform>();
        if (!rt) continue;
        Vector3 c[4];
        rt->GetWorldCorners(c);
        const Rect area = Bounds(c);
        const Vector2 centre = area.center();
        if (!screen.Contains(centre)) continue;
        const Rect seen = Intersect(area, screen);
        if (seen.width * seen.height >= 0.95f * w * h) continue;  // a full-screen catcher
        if (const auto* g = s->GetComponent<Graphic>(); g && !OnScreen(g->canvas())) continue;
        ui->Raycast(centre, hits, false);
        const GameObject* button = s->gameObject();
        size_t own = hits.size();
        for (size_t i = 0; i < hits.size() && own == hits.size(); ++i)
            if (Within(hits[i].gameObject.get(), button)) own = i;
        // Not drawn there (masked away, no graphic that takes taps), or nothing over it.
        if (own == hits.size() || own == 0) continue;
        // A full-screen layer above it: the screen below waits for that layer.
        bool layer = false;
        for (size_t i = 0; i < own && !layer; ++i) {
            const Graphic* g = hits[i].graphic;
            const RectTransform* grt = g ? g->rectTransform() : nullptr;
            if (!grt) continue;
            Vector3 gc[4];
            grt->GetWorldCorners(gc);
            const Rect cover = Intersect(Bounds(gc), screen);
            layer = cover.width * cover.height >= 0.95f * w * h;
        }
        if (layer || (options.popupOver && options.popupOver(hits[0].gameObject.get(), button))) continue;
        char at[48];
        std::snprintf(at, sizeof at, "(%.0f, %.0f)", centre.x, h - centre.y);
        out.push_back({"covered", PathOf(button),
                       std::string("its centre ") + at + " takes no tap: " + PathOf(hits[0].gameObject.get()) + " lies over it"});
    }
    return out;
}

}  // namespace engine
