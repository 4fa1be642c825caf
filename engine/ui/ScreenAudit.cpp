#include "engine/ui/ScreenAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextMetrics.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Pixels an element may pass the edge by (rounding, anti-aliased borders).
constexpr float kTolerance = 2.0f;
// Below this alpha an element is not seen.
constexpr float kSeen = 0.02f;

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

    std::vector<DrawItem> items;
    ui->BuildDrawList(items);
    TextLayout lay;
    for (const DrawItem& it : items) {
        if (!it.graphic || !it.gameObject || it.color.a <= kSeen || it.graphic->DrawsNothing()) continue;
        Rect box = Bounds(it.corners);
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
        if (it.clipped) box = Intersect(box, it.clipRect);
        if (Empty(box) || Empty(Intersect(box, screen)) || isMoving(it.gameObject)) continue;
        // Past an edge, and not a bleed across the whole screen along that side.
        const bool pastX = box.xMin() < -kTolerance || box.xMax() > w + kTolerance;
        const bool pastY = box.yMin() < -kTolerance || box.yMax() > h + kTolerance;
        const bool spansX = box.xMin() <= kTolerance && box.xMax() >= w - kTolerance;
        const bool spansY = box.yMin() <= kTolerance && box.yMax() >= h - kTolerance;
        if ((pastX && !spansX) || (pastY && !spansY))
            out.push_back({"offscreen", PathOf(it.gameObject),
                           "drawn at " + Pixels(box, static_cast<int>(h)) + ", partly outside the " +
                               std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)) + " screen"});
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
        const Vector2 centre = Bounds(c).center();
        if (!screen.Contains(centre)) continue;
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
