#pragma once
// Immediate-mode drawing: components that implement IGUIHandler and register
// get OnGUI once a frame, after LateUpdate; what they draw then is kept as this
// frame's GUI commands and drawn over the canvases (rects in screen pixels from
// the top left, as immediate-mode code writes them; labels centred in white).
//
//   void OnGUI() override {
//       engine::GUI::SetColor({0, 0, 0, 0.5f});
//       engine::GUI::DrawTexture({0, 0, w, h}, white);   // a half-dark screen
//   }
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Behaviour;
class Texture2D;

class IGUIHandler {
public:
    virtual ~IGUIHandler() = default;
    virtual void OnGUI() = 0;
};

struct GUICommand {
    Rect rect;
    Color color = Color::white();
    std::shared_ptr<Texture2D> texture;  // null: a plain tinted rect
    std::string text;                    // a label when not empty
};

class GUI {
public:
    // The tint of what is drawn next; white at the start of each pass.
    static Color color();
    static void SetColor(Color c);
    static void DrawTexture(Rect screenRect, std::shared_ptr<Texture2D> texture);
    static void Label(Rect screenRect, std::string text);
    // What this frame's pass drew, in order.
    static const std::vector<GUICommand>& commands();
    // A handler on `owner` gets OnGUI while the owner is active and enabled.
    static void Register(IGUIHandler* handler, Behaviour* owner);
    static void Unregister(IGUIHandler* handler);
};

// A 1x1 white texture, made once per process.
std::shared_ptr<Texture2D> WhiteTexture();

}  // namespace engine
