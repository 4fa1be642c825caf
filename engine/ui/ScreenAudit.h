#pragma once
// What a player would see wrong on the screen as it stands now, by the draw list
// and the hits the UI would give a tap (UISystem): the checks the gallery of every
// screen runs with each screenshot.
//
//   glyph      a drawn character that no font has: it shows as the missing-glyph box
//   text       a text its box truncates with neither the ellipsis its template may ask
//              for nor room at the least size of its best fit
//   offscreen  an element drawn partly outside the screen. Not a bleed (an element that
//              spans the whole screen along the side it passes), what a mask clips
//              back inside, a transparent element, one a running tween moves or one
//              that moved since the caller's earlier look (a comment flying across);
//              a text counts by its lines, a simple picture by its ink, not its box;
//              the parts of an element found are not found again
//   covered    a button or toggle the player can tap, drawn at its centre, whose centre
//              another element takes the tap from. Not under a full-screen layer (a
//              window's shade, a modal cover: the whole screen below waits for it), nor
//              under a pop-up the caller names (a banner over the screen below it), nor
//              a full-screen button (a tap outside a panel closes it)
//   upscale    a picture drawn at more than twice its pixels: it shows them, blurred or
//              blocky. Not a sliced or tiled one (made to stretch), nor one of one colour
//   mask       a square picture with a round frame drawn over it at about its size, whose
//              corners stand out of the frame's circle: no shape mask cuts it round
//   over       a text or picture drawn straight on a picture of someone or something (a
//              face, a card, an item: what StandsFor names) with no backing of its own, as a
//              tag over a face or a number on an icon; or a picture drawn over part of a
//              text before it. Not a frame or gloss of the picture's size, nor what a later
//              full-screen layer (a window's shade) brings
//   rowcut     a list row its mask cuts at the list's foot while the panel under the list
//              has room for the rest of it below, with nothing drawn there
// Canvases drawn into a texture (a camera's target) or into the world are seen through
// what shows that texture, so their elements are not looked at.
//
// Shown lists what each element seen on the screen shows, in drawing order: a text as it
// is set (tags included), the name of the picture an image draws, and what the code that
// drew it says the element stands for (StandsFor.h), for checks that compare screens.
//
//   for (const engine::AuditFinding& f : engine::ScreenAudit::Run()) ...
//
// Main thread only; reads, changes nothing.
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

struct AuditFinding {
    std::string check;   // "glyph", "text", "offscreen", "covered", "upscale", "mask", "over", "rowcut"
    std::string path;    // of the element ("UIManager/ui_card/title")
    std::string reason;  // what is wrong, in a few words
};

// Where the drawn elements lay at one moment: an earlier look tells what moves.
struct AuditLook {
    std::unordered_map<const GameObject*, std::pair<float, float>> places;  // screen x, y of each drawn element
};

// One element seen on the screen and what it shows.
struct ShownElement {
    std::string path;
    std::string what;   // "text" or "image"
    std::string shows;  // the text as set, or the picture's name
    bool rich = false;  // a text whose rich-text tags are drawn as styles, not as letters
    std::vector<std::pair<std::string, std::string>> standsFor;  // (kind, id), StandsFor.h
};

struct AuditOptions {
    const AuditLook* before = nullptr;
    // Whether `over` belongs to a pop-up that stands over the part `button` belongs to
    // (a window over a screen): what the pop-up covers waits for it.
    std::function<bool(const GameObject* over, const GameObject* button)> popupOver;
};

class ScreenAudit {
public:
    static std::vector<AuditFinding> Run(const AuditOptions& options = {});
    // The places of the drawn elements now, for a later Run's `before`.
    static AuditLook Look();
    // Every text and picture seen on the screen now, in drawing order.
    static std::vector<ShownElement> Shown();
    // "root/child/element", the object's names from its scene root down.
    static std::string PathOf(const GameObject* go);
};

}  // namespace engine
