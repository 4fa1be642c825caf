#pragma once
// How the new voice screens open one another, by template name.
#include <cstdint>

namespace NewVoiceScreens {

// The room, pushed initialised (the home screen's answer to an entry).
void OpenRoom();
// The invitation screen over the room.
void OpenCooperation();
// The team screen, pushed from its load callback, then "UINewVoiceBeginSetting".
void OpenTeam();
// The playback once the server started the game.
void OpenPlayback();
// The result over the playback.
void OpenResult();

}  // namespace NewVoiceScreens

// Registers the new voice screens' classes with the templates and fills the
// registration points other screens call them through.
void RegisterNewVoiceTypes();
