#pragma once
// Registers the story map's screens and windows by their template type names
// ("MapUI", "OpUI", ...) and fills the registration points they and the stage
// store answer for the home screen. Once, with the client's other types.
void RegisterStageTypes();
