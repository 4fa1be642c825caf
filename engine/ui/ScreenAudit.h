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
//              back inside, a transparent element or one a running tween moves; a
//              text counts by its lines, not its box
//   covered    a button or toggle the player can tap, drawn at its centre, whose centre
//              another element takes the tap from. Not under a full-screen layer (a
//              window's shade, a modal cover: the whole screen below waits for it), nor
//              under a pop-up the caller names (a banner over the screen below it)
//
//   for (const engine::AuditFinding& f : engine::ScreenAudit::Run()) ...
//
// Main thread only; reads, changes nothing.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct AuditFinding {
    std::string check;   // "glyph", "text", "offscreen", "covered"
    std::string path;    // of the element ("UIManager/ui_card/title")
    std::string reason;  // what is wrong, in a few words
};

struct AuditOptions {
    // Whether `over` belongs to a pop-up that stands over the part `button` belongs to
    // (a window over a screen): what the pop-up covers waits for it.
    std::function<bool(const GameObject* over, const GameObject* button)> popupOver;
};

class ScreenAudit {
public:
    static std::vector<AuditFinding> Run(const AuditOptions& options = {});
    // "root/child/element", the object's names from its scene root down.
    static std::string PathOf(const GameObject* go);
};

}  // namespace engine
