#pragma once
// Registers what data reaches by name of the client's sound: the engine's audio
// types (sources, listener, mixer assets), the components "AudioMgr",
// "AudioPlayList" (field "m_startPlay") and "ZyUIAudioEvent" (its five clips),
// and the data class "AnimationSoundHolder". Call once at start-up, before the
// first template that holds them loads; a second call changes nothing.
void RegisterSoundTypes();
