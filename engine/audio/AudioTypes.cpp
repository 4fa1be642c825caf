/*
 * Binds the audio components and the mixer asset to the names that data uses. Each property pairs
 * a setter with its getter, so a value that arrives by name goes through the same setter as one
 * set from code. The mixer gets a factory that parses JSON text and boxes the result.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/AssetFactory.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/template/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    // AudioSource stands for the whole set: once it is known, the listener and the mixer factory
    // below are skipped too.
    if (TypeRegistry::Of<AudioSource>()) return;
    TypeRegistry::Register<AudioSource>("AudioSource")
        .Property("clip", &AudioSource::SetClip, &AudioSource::clip)
        .Property("volume", &AudioSource::SetVolume, &AudioSource::volume)
        .Property("pitch", &AudioSource::SetPitch, &AudioSource::pitch)
        .Property("loop", &AudioSource::SetLoop, &AudioSource::loop)
        .Property("mute", &AudioSource::SetMute, &AudioSource::mute)
        .Property("playOnAwake", &AudioSource::SetPlayOnAwake, &AudioSource::playOnAwake)
        .Property("outputAudioMixer", &AudioSource::SetOutputAudioMixer, &AudioSource::outputAudioMixer)
        .Property("outputAudioMixerGroup", &AudioSource::SetOutputAudioMixerGroupPath,
                  &AudioSource::outputAudioMixerGroupPath)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
    TypeRegistry::Register<AudioListener>("AudioListener");
    // Asset classes live in a registry of their own, so they need their own test; a factory
    // already there is kept.
    if (!AssetFactory::Has(AudioMixer::StaticClassName())) {
        AssetFactory::Register(AudioMixer::StaticClassName(), [](const AssetSource& s) -> AssetPtr {
            std::string_view text(reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size());
            auto mixer = AudioMixer::FromJson(std::string(s.name), text);
            // Text that yields no mixer gives a null asset, not a box with nothing in it.
            if (!mixer) return nullptr;
            return std::make_shared<AssetBox<AudioMixer>>(std::string(s.name), AudioMixer::StaticClassName(),
                                                          std::move(mixer));
        });
    }
}

}  // namespace engine
