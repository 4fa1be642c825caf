/*
 * Runs the registered handlers in the LateUpdate phase and records what they draw as a list of
 * commands, without drawing pixels itself. The handlers, the commands and the current tint live in
 * one GUISystem, which the static GUI methods reach through G(). Each command copies the tint of
 * that moment, so SetColor affects only later draws. The list stays readable until the next pass
 * clears it.
 */
#include "engine/render/ImmediateGUI.h"

#include <algorithm>

#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {
namespace {

struct GUISystem {
    explicit GUISystem(Runtime& rt) : hook(rt.AddFrameHook(FramePhase::LateUpdate, [this] { Pass(); })) {}
    bool Alive() const { return hook.Connected(); }
    void Pass() {
        commands.clear();
        std::vector<std::pair<IGUIHandler*, Ref<Behaviour>>> now = handlers;  // a handler may unregister
        for (auto& entry : now) {
            IGUIHandler* const h = entry.first;
            Behaviour* b = entry.second.get();
            if (!b || !b->isActiveAndEnabled()) continue;
            // A handler called earlier in this pass may have unregistered this one, so the live
            // list is searched before the call. Only the pointer is compared, as the object may be
            // gone.
            if (std::find_if(handlers.begin(), handlers.end(), [h](auto& e) { return e.first == h; }) == handlers.end())
                continue;
            color = Color::white();
            h->OnGUI();
        }
        color = Color::white();
    }
    Connection hook;
    std::vector<std::pair<IGUIHandler*, Ref<Behaviour>>> handlers;
    std::vector<GUICommand> commands;
    Color color = Color::white();
};

GUISystem& G() { return RuntimeSystem<GUISystem>::Get(); }

}  // namespace

Color GUI::color() { return G().color; }
void GUI::SetColor(Color c) { G().color = c; }

void GUI::DrawTexture(Rect r, std::shared_ptr<Texture2D> texture) {
    GUISystem& g = G();
    g.commands.push_back(GUICommand{r, g.color, std::move(texture), {}});
}

void GUI::Label(Rect r, std::string text) {
    GUISystem& g = G();
    g.commands.push_back(GUICommand{r, g.color, nullptr, std::move(text)});
}

const std::vector<GUICommand>& GUI::commands() { return G().commands; }

void GUI::Register(IGUIHandler* handler, Behaviour* owner) {
    GUISystem& g = G();
    // Dropping an earlier entry keeps a handler listed once; registering again moves it to the end
    // of the calling order.
    Unregister(handler);
    g.handlers.emplace_back(handler, owner);
}

void GUI::Unregister(IGUIHandler* handler) {
    if (!Runtime::HasCurrent()) return;
    auto& h = G().handlers;
    std::erase_if(h, [&](auto& e) { return e.first == handler; });
}

std::shared_ptr<Texture2D> WhiteTexture() {
    static const std::shared_ptr<Texture2D> white = [] {
        return std::make_shared<Texture2D>("white", 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    }();
    return white;
}

}  // namespace engine
