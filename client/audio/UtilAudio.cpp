// Util: the music shortcuts.
#include "client/audio/AudioMgr.h"
#include "client/audio/AudioPlayList.h"
#include "client/common/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/text/Format.h"

// At boot only the UI state changes. Otherwise the stored volume, or 0.5 when none is stored, is
// set before the track starts.
void Util::PlayLoginBgm(bool bAtBoot) {
    ZY_HOTFIX_S("Util.PlayLoginBgm", bAtBoot);
    if (bAtBoot) {
        AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0.0f);
        return;
    }
    // The device-settings store keeps the player's music volume in this stored setting.
    AudioMgr::SetAudioVolume(engine::PlayerPrefs::GetFloat("BGMVolume", 0.5f));
    AudioMgr::PlayUIAudio("bgm001", true);
}

void Util::PlayMainBgm() {
    ZY_HOTFIX_S("Util.PlayMainBgm");
    PlayLoginBgm(false);
}

void Util::PlayBgm(int32_t id) {
    ZY_HOTFIX_S("Util.PlayBgm", id);
    // The id is padded with zeros to three digits: 7 gives "bgm007", and 1 gives the track
    // PlayLoginBgm uses.
    AudioMgr::PlayUIAudio(engine::Format("bgm{0:000}", id), true);
}

void Util::PlayEffectSound(engine::GameObject* go) {
    ZY_HOTFIX_S("Util.PlayEffectSound", go);
    if (!engine::IsValid(go)) return;
    if (auto* list = go->GetComponent<AudioPlayList>()) list->Play();
}
