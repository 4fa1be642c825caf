#pragma once
// The first scene "Zy1Start" as the build ships it: the boot object with the boot
// component, its canvas frame "CanvasFrame/top", the inactive patch view that carries
// the patcher with its progress bar ("patch_slider") and text ("num_spend"), and the
// sound manager made from the built-in resources. What an editor would have set on the
// boot component comes from here: the built-in connection setup, the hint-dialog
// template and the patch messages.
#include <memory>
#include <string>

#include "client/net/SetupText.h"

class StartScene {
public:
    // The built-in connection setup of this build; the desktop host may point its
    // login server and bundle path elsewhere (zy1 --login-server, --patch-server).
    static ConnectSetup& BuiltInSetup();
    // Builds the scene's objects (the scene manager's builder of "Zy1Start").
    static void Build();
    // Registers "Zy1Start" with the scene manager.
    static void Register();
};
