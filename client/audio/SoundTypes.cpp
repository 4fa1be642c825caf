/*
 * Ties the client's sound components and one data class to the names by which data asks for them.
 * Components go into the type registry with the fields and methods that data may reach, while the
 * sound holder goes to the asset factory as a function that builds it from text.
 */
#include "client/audio/SoundTypes.h"

#include "client/audio/AnimationSoundHolder.h"
#include "client/audio/AudioMgr.h"
#include "client/audio/AudioPlayList.h"
#include "client/audio/ZyUIAudioEvent.h"
#include "engine/assets/AssetFactory.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/template/TypeRegistry.h"

void RegisterSoundTypes() {
    engine::RegisterAudioTypes();
    // AudioMgr is the first type registered below, so its presence stands for the whole set.
    if (engine::TypeRegistry::Of<AudioMgr>()) return;
    engine::TypeRegistry::Register<AudioMgr>("AudioMgr");
    // The item list has no template form; code fills it (AudioPlayList.h).
    engine::TypeRegistry::Register<AudioPlayList>("AudioPlayList")
        .Field("m_startPlay", &AudioPlayList::m_startPlay)
        .Method("Play", &AudioPlayList::Play);
    engine::TypeRegistry::Register<ZyUIAudioEvent>("ZyUIAudioEvent")
        .Field("m_DownAudio", &ZyUIAudioEvent::m_DownAudio)
        .Field("m_UpAudio", &ZyUIAudioEvent::m_UpAudio)
        .Field("m_EnterAudio", &ZyUIAudioEvent::m_EnterAudio)
        .Field("m_ExitAudio", &ZyUIAudioEvent::m_ExitAudio)
        .Field("m_ClickAudio", &ZyUIAudioEvent::m_ClickAudio);
    engine::AssetFactory::Register(AnimationSoundHolder::StaticClassName(), [](const engine::AssetSource& s) {
        std::string_view text(reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size());
        return engine::AssetPtr(AnimationSoundHolder::FromJson(std::string(s.name), text));
    });
}
