#pragma once
// The first scene "Zy1Start" as the build ships it: the boot object with the boot
// component, its canvas frame "CanvasFrame/top", the inactive patch view that carries
// the patcher with its progress bar ("patch_slider") and text ("num_spend"), and the
// sound manager made from the built-in resources. What an editor would have set on the
// boot component comes from here: the built-in connection setup, the hint-dialog
// template and the patch messages. The patch view draws its bar of its own, and while
// the built-in resources are not in the data folder (before a first patch) the scene
// has a plain hint dialog and the patch messages of its own.
#include <memory>
#include <string>

#include "client/net/SetupText.h"

namespace engine {
class Template;
class TextAsset;
}  // namespace engine

class StartScene {
public:
    // The built-in connection setup of this build; the desktop host may point its
    // login server and bundle path elsewhere (zy1 --login-server, --patch-server).
    static ConnectSetup& BuiltInSetup();
    // Builds the scene's objects (the scene manager's builder of "Zy1Start").
    static void Build();
    // The scene's own patch messages and hint dialog (plain rectangles and texts).
    static std::shared_ptr<engine::TextAsset> PlainPatchMessages();
    static std::shared_ptr<engine::Template> PlainHintTemplate();
    // Registers "Zy1Start" with the scene manager.
    static void Register();
};
