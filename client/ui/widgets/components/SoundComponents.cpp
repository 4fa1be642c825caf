/*
 * Plays UI sounds, either in answer to input events on an element or when an element is enabled.
 * Both components end in PlayUISoundByName, which chooses between the sound manager and a
 * temporary audio source. The event handlers all pass through Execute, which looks up the fixed
 * template entry for the kind and then scans the list in delegates. A delayed sound waits in a
 * routine that holds a Ref to its component.
 */
#include "client/ui/widgets/components/SoundComponents.h"

#include "client/assets/IResources.h"
#include "client/audio/AudioMgr.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Routine.h"

void PlayUISoundByName(const std::string& soundName, const char* objectName) {
    if (AudioMgr::IsValid()) {
        AudioMgr::PlayOneShot(soundName);
        return;
    }
    // Reached only without a sound manager. A name with no clip ends silently, before an object is
    // created.
    std::shared_ptr<engine::AudioClip> clip = IResources::Load<engine::AudioClip>(soundName);
    if (!clip) return;
    engine::GameObject* go = engine::GameObject::Create(objectName);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    source->Play();
    // The delay counts from now, so the object outlives the playback: a 1.5 second clip keeps its
    // source for 1.5 seconds. Without the delay the sound would be cut off.
    engine::Destroy(go, clip->length());
}

// --- TriggerPlaySound ----------------------------------------------------------------

TriggerPlaySound::Entry& TriggerPlaySound::AddEntry(engine::EventTriggerType id) {
    // Each entry has its own heap allocation, so the returned reference stays valid when delegates
    // grows and moves its pointers.
    delegates.push_back(std::make_unique<Entry>());
    delegates.back()->eventID = id;
    return *delegates.back();
}

engine::PersistentEvent<engine::BaseEventData*>* TriggerPlaySound::TemplateEntry(engine::EventTriggerType id) {
    using T = engine::EventTriggerType;
    switch (id) {
        case T::PointerEnter: return &m_PointerEnter;
        case T::PointerExit: return &m_PointerExit;
        case T::PointerDown: return &m_PointerDown;
        case T::PointerUp: return &m_PointerUp;
        case T::PointerClick: return &m_PointerClick;
        case T::Drop: return &m_Drop;
        case T::Scroll: return &m_Scroll;
        case T::UpdateSelected: return &m_UpdateSelected;
        case T::Select: return &m_Select;
        case T::Deselect: return &m_Deselect;
        case T::Move: return &m_Move;
        case T::InitializePotentialDrag: return &m_InitializePotentialDrag;
        case T::Submit: return &m_Submit;
        case T::Cancel: return &m_Cancel;
        // A kind without a member gives null; Execute then skips the template step but still
        // searches the listed entries.
        default: return nullptr;
    }
}

void TriggerPlaySound::Execute(engine::EventTriggerType id, engine::BaseEventData& e) {
    ZY_HOTFIX("TriggerPlaySound.Execute", static_cast<int>(id));
    if (auto* entry = TemplateEntry(id)) entry->Invoke(&e);
    // An entry may add entries: those run from the next event on.
    const size_t n = delegates.size();
    // The size is tested again on each pass because a callback may also shorten the list: with 3
    // entries cut to 1 during i = 0, the loop ends at i = 1.
    for (size_t i = 0; i < n && i < delegates.size(); ++i)
        if (delegates[i] && delegates[i]->eventID == id) delegates[i]->callback.Invoke(&e);
}

void TriggerPlaySound::PlaySnd(const std::string& sndName) {
    ZY_HOTFIX("TriggerPlaySound.PlaySnd", sndName);
    PlayUISoundByName(sndName, "palySnd");
}

// --- EnablePlaySound -----------------------------------------------------------------

namespace {
engine::Routine PlayAfter(engine::Ref<EnablePlaySound> self, float delay) {
    co_await engine::WaitForSeconds(delay);
    // The component may be destroyed during the wait, hence the test after it. The name is read
    // only now, so a change made during the wait decides what plays.
    if (self) self->PlaySound(self->m_SoundName);
}
}  // namespace

void EnablePlaySound::OnEnable() {
    ZY_HOTFIX("EnablePlaySound.OnEnable");
    // A zero or negative delay plays within this call, without starting a routine.
    if (m_Delay > 0) PlaySoundDelay(m_Delay);
    else PlaySound(m_SoundName);
}

void EnablePlaySound::PlaySound(const std::string& soundName) {
    ZY_HOTFIX("EnablePlaySound.PlaySound", soundName);
    PlayUISoundByName(soundName, "playSound");
}

void EnablePlaySound::PlaySoundDelay(float delay) {
    ZY_HOTFIX("EnablePlaySound.PlaySoundDelay", delay);
    StartRoutine(PlayAfter(engine::Ref<EnablePlaySound>(this), delay));
}
