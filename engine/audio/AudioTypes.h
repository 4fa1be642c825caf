#pragma once
// Registers the audio types that data reaches by name; call once at start-up,
// before templates or bundles that hold them load (a second call changes nothing):
//   - the component "AudioSource" with the fields "clip" (an audio clip asset),
//     "volume", "pitch", "loop", "mute", "playOnAwake", "outputAudioMixer" (a mixer
//     asset) and "outputAudioMixerGroup" (a group path in it, "Master/UI"), and the
//     methods "Play", "Stop", "Pause", "UnPause" for persistent listeners;
//   - the component "AudioListener";
//   - the asset class "AudioMixer" (the JSON form of AudioMixer::FromJson), carried as
//     AssetBox<AudioMixer> (read it with AssetValue<AudioMixer>).
namespace engine {

void RegisterAudioTypes();

}  // namespace engine
