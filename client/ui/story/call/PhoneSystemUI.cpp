// The call screen: entry and record, typing, taps, choices, sound and voice, the
// end with its finish request, leaving and the tutorial's lock.
#include "client/ui/story/call/PhoneSystemUI.h"

#include <algorithm>

#include "client/assets/ResourceLoader.h"
#include "client/audio/AudioMgr.h"
#include "client/boot/SceneLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/script/State.h"
#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/store/core/DB.h"
#include "client/store/core/GlobalPlayerSetting.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/social/RecordDB.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/DialogQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/RecordQueryTable.h"
#include "client/tables/SelectQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/novice/NoviceTeachingUI.h"
#include "engine/assets/AssetObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

// False when no tutorial screen is published, so End may use dialogSys directly after this check.
bool TutorialPlays() {
    NoviceTeachingUI* ui = NoviceTeachingUI::dialogSys.get();
    return ui && ui->IsPlaying();
}

}  // namespace

// --- creation ---------------------------------------------------------------------

void PhoneSystemUI::Awake() {
    MainMenu::Awake();
    phoneSys = this;
    GetChilds();
}

void PhoneSystemUI::GetChilds() {
    engine::GameObject* root = gameObject();
    m_BgImage = UIElement::Get<engine::Image>(root, "screen/background/bg_img");
    m_ImgPos = UIElement::Get<engine::RectTransform>(root, "screen/background/bg_img");
    m_NameTxt = UIElement::Get<engine::UIText>(root, "screen/NameTxt");
    m_TalkArea = UIElement::Find(root, "screen/talk_area");
    m_NPCTalk = UIElement::Find(root, "screen/talk_area/NPCTalk");
    m_NPCTxt = UIElement::Get<engine::UIText>(root, "screen/talk_area/NPCTalk/txt");
    m_PlayerTalk = UIElement::Find(root, "screen/talk_area/PlayerTalk");
    m_PlayerTxt = UIElement::Get<engine::UIText>(root, "screen/talk_area/PlayerTalk/txt_obj/txt");
    m_PlayerNameTxt = UIElement::Get<engine::UIText>(root, "screen/talk_area/PlayerTalk/player_name");
    m_TweenerFlip = UIElement::Get<engine::Tween>(root, "tweener_flip");
    // Kept off until Tweener_Flip starts it for a line that asks for the flip.
    if (engine::Tween* t = m_TweenerFlip.get()) t->SetEnabled(false);
    m_SelectArea = UIElement::Find(root, "screen/select_area");
    m_SelectGroup = UIElement::Find(root, "screen/select_area/select_group");
    m_FirstButton = UIElement::Get<engine::Button>(root, "screen/select_area/select_group/Toggle");
    // The template button itself serves as option 0; SetUISelect copies it when a choice needs
    // more.
    if (m_FirstButton) m_SelectBtns.push_back(m_FirstButton);
    m_BackBtn = UIElement::Get<engine::Button>(root, "screen/end_btn");
    // The listeners hold a reference and test it, so a click that arrives after the screen is gone
    // does nothing.
    engine::Ref<PhoneSystemUI> self(this);
    if (engine::Button* b = m_BackBtn.get()) b->onClick.AddListener([self] { if (self) self->BackBtn(); });
    // The tap anywhere: the full-screen catcher under the controls.
    if (auto* tap = UIElement::Get<engine::Button>(root, "screen/tap"))
        tap->onClick.AddListener([self] { if (self) self->OnScreenTap(); });
    Util::SetScreenSize("screen", transform());
}

bool PhoneSystemUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("PhoneSystemUI.Init");
    return true;
}

void PhoneSystemUI::OnEnable() {
    // Enabling the object again must not run StartUp a second time, which would request and start
    // the script anew.
    if (m_Started) return;
    m_Started = true;
    StartRoutine(StartUp());
}

void PhoneSystemUI::OnDestroy() {
    ZY_HOTFIX("PhoneSystemUI.OnDestroy");
    if (StateMachine::StateMachineBehaviour* runner = state.get()) runner->SetEnabled(false);
    // Cleared only while it still points here, so a newer screen that has already published itself
    // stays reachable.
    if (phoneSys.get() == this) phoneSys.reset();
    // The scene's music gives way to the login theme, at the player's volume, when the
    // scene closes: what its script played does not go on over the screen it returns to.
    Util::PlayLoginBgm(false);
}

// Holds the script machine still while the record is looked up, then starts it in one of two ways:
// with the record's script, requested by name, or, when GetData returns an empty name, with
// whatever machine the runner already holds.
engine::Routine PhoneSystemUI::StartUp() {
    StateMachine::StateMachineBehaviour* runner = state.get();
    if (runner) runner->DisableStateMachine(true);
    // Must be set before GetData, which loads the background picture through it.
    IALoader = ResourceLoader::Adapter();
    const std::string name = GetData();
    if (!name.empty()) {
        if (IALoader) {
            engine::Ref<PhoneSystemUI> self(this);
            IALoader->RequestStateMachine(name, [self](std::shared_ptr<StateMachine::StateMachine> script) {
                if (!self) {
                    // The screen closed before the script arrived, so nothing will run it and it
                    // is destroyed here.
                    if (script) engine::AssetObject::DestroyImmediate(script.get());
                    return;
                }
                StateMachine::StateMachineBehaviour* r = self->state.get();
                if (!script || !r) return;
                // The runner gets its own instance instead of the loaded script, and it must have
                // it before it is enabled.
                r->stateMachine = engine::AssetObject::Instantiate(script);
                r->SetEnabled(true);
                r->EnableStateMachine();
            });
        }
    } else if (runner) {
        runner->SetEnabled(true);
        runner->EnableStateMachine();
    }
    // The main scene's screens stay loaded under the scene: their top one steps aside.
    if (UIManager::main) UIManager::SwitchGameUI(false);
    // The home screen's persistent frame shows none of its parts over a story scene.
    SetMenuShow(false, false, false, false);
    SetMenuState();
    InitSetting();
    co_return;
}

// Picks the record to play, fills the background and the caller's name from its row, and returns
// the name of its script. An empty result tells StartUp to request nothing.
std::string PhoneSystemUI::GetData() {
    ZY_HOTFIX_R("PhoneSystemUI.GetData");
    // A machine already set on the runner takes precedence. m_NowRecordData then stays null, so
    // End sends no finish request and the record's picture and name are not filled in.
    if (StateMachine::StateMachineBehaviour* runner = state.get(); runner && runner->stateMachine) return {};
    RecordDataPtr record;
    if (UIManager::main && DB::IsValid() && DB::Record()) record = DB::Record()->m_NowReadingRecord;
    // With no record chosen in the store, the call falls back to record 1.
    if (!record) record = std::make_shared<RecordData>(1);
    m_NowRecordData = record;
    const ZyRecordQueryRow* row = record->m_Data;
    if (!row) return {};
    // Card 57, for example, loads "card0057_0".
    if (IALoader && m_BgImage) IALoader->LoadIcon(engine::Format("card{0:0000}_0", row->m_CardID), m_BgImage.get(), false);
    if (engine::RectTransform* r = m_ImgPos.get()) {
        // A non-zero m_CardMove makes the picture 720 units wider than its anchor span and sets it
        // 150 lower; otherwise it matches the anchors exactly.
        if (row->m_CardMove != 0) {
            r->SetOffsetMin({-360, -150});
            r->SetOffsetMax({360, -150});
            r->SetAnchoredPosition({0, -150});
        } else {
            r->SetOffsetMin({0, 0});
            r->SetOffsetMax({0, 0});
            r->SetAnchoredPosition({0, 0});
        }
    }
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* who = chars ? chars->GetDataByID(row->m_NameID) : nullptr;
    if (engine::UIText* t = m_NameTxt.get()) t->SetText(who ? who->m_Name : std::string());
    RemoveRedPoint();
    return row->m_FileName;
}

void PhoneSystemUI::RemoveRedPoint() {
    ZY_HOTFIX("PhoneSystemUI.RemoveRedPoint");
    if (!m_NowRecordData || !DB::IsValid() || !DB::RedPoint()) return;
    // The request goes out only when the store holds a mark for this record, so a record without
    // one costs no message.
    if (DB::RedPoint()->HasRedPoint(ERedPointType::eRPT_Record, m_NowRecordData->m_Id))
        SendData::RemoveRedPoint(ERedPointType::eRPT_Record, m_NowRecordData->m_Id);
}

void PhoneSystemUI::InitSetting() {
    ZY_HOTFIX("PhoneSystemUI.InitSetting");
    // Without the settings, m_speed keeps its default of 0.05 seconds per text unit. Update reads
    // it each frame, so a new value applies even to a line already typing.
    if (GlobalPlayerSetting::IsValid()) m_speed = GlobalPlayerSetting::instance()->DialogSpeed();
    const CharData* p = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    if (engine::UIText* t = m_PlayerNameTxt.get()) t->SetText(p ? p->Name() : std::string());
}

// --- typing -----------------------------------------------------------------------

void PhoneSystemUI::ShowLineText() {
    // The count is capped at the line's length, in the same UTF-16 units that Utf16Substring cuts
    // by.
    const size_t units = std::min(static_cast<size_t>(m_txtCount), m_LineLength);
    if (units == m_ShownUnits) return;  // no allocation while nothing changes
    m_ShownUnits = units;
    if (engine::UIText* label = m_NowContent.get())
        label->SetText(units >= m_LineLength ? m_textContext : engine::Text::Utf16Substring(m_textContext, 0, units));
}

// Types at most one unit per frame. m_AllTime runs from the start of the line, and unit n is due
// at n × m_speed: at 0.05 the third unit appears once 0.15 seconds have passed. After a long frame
// the line catches up one unit at a time.
void PhoneSystemUI::Update() {
    if (m_waiting) return;
    m_AllTime += engine::Time::deltaTime();
    // The line counts as finished only in the update after its last unit appeared. An empty line
    // finishes in its first update.
    if (static_cast<size_t>(m_txtCount) >= m_LineLength) {
        m_waiting = true;
        return;
    }
    const float next = m_txtCount + 1;
    if (m_AllTime >= next * m_speed) {
        m_txtCount = std::min(next, static_cast<float>(m_LineLength));
        ShowLineText();
    }
}

std::string PhoneSystemUI::ChangeContext(const std::string& text) {
    ZY_HOTFIX_SR("PhoneSystemUI.ChangeContext", text);
    return Util::ChangeContext(text);
}

// Starts a new line for the script. lineState 0 sets the talk area to full scale, 1 plays the
// flip, and other values leave the area as it is. Talker 0 is the player and any other value the
// NPC. The typing state is then reset as a whole, so that Update begins from the first unit.
void PhoneSystemUI::SetUIState(int32_t lineState, int32_t talker, int32_t textID) {
    ZY_HOTFIX("PhoneSystemUI.SetUIState", lineState, talker, textID);
    if (lineState == 0) {
        if (engine::GameObject* area = m_TalkArea.get()) area->transform()->SetLocalScale({1, 1, 1});
    } else if (lineState == 1) {
        Tweener_Flip();
    }
    const bool npc = talker != 0;
    UIElement::Show(m_NPCTalk, npc);
    UIElement::Show(m_PlayerTalk, !npc);
    // ShowLineText writes to this label, so it has to change together with the visible bubble.
    m_NowContent = npc ? m_NPCTxt : m_PlayerTxt;
    if (engine::UIText* t = m_NowContent.get()) t->SetText(std::string());
    const DialogQueryTable* dialogs = QueryDB::Dialog();
    // Text id 0 reads row 1. An unknown id gives an empty line.
    const ZyDialogQueryRow* row = dialogs ? dialogs->GetDataByID(textID == 0 ? 1 : textID) : nullptr;
    m_textContext = row ? ChangeContext(row->m_Content) : std::string();
    // Measured after ChangeContext, because the changed text is the one that gets typed and cut.
    m_LineLength = engine::Text::Utf16Length(m_textContext);
    // No line reaches this count, so the first ShowLineText of the line writes its text even when
    // zero units are due.
    m_ShownUnits = SIZE_MAX;
    m_DialogEnd = false;
    m_txtCount = 0;
    m_AllTime = 0;
    m_waiting = false;
    // Opens the screen to taps again after a choice, during which SetUISelect had closed it.
    m_ChatPlay = true;
}

// Restarts the flip from its beginning: the tween goes off, the talk area returns to full scale
// and is shown, and only then does the tween play. The area is shown even when there is no tween.
void PhoneSystemUI::Tweener_Flip() {
    ZY_HOTFIX("PhoneSystemUI.Tweener_Flip");
    engine::Tween* t = m_TweenerFlip.get();
    if (t) t->SetEnabled(false);
    if (engine::GameObject* area = m_TalkArea.get()) {
        area->transform()->SetLocalScale({1, 1, 1});
        if (!area->activeSelf()) area->SetActive(true);
    }
    if (!t) return;
    t->SetDirection(engine::Tween::Direction::Forward);
    // Without the rewind, a second flip would start where the first one ended.
    t->SetNormalizedTime(0);
    t->PlayForward();
}

// Offers a choice of count options from the given group. The buttons are kept between choices: the
// list grows to the largest count needed so far, and those beyond the current count are hidden.
void PhoneSystemUI::SetUISelect(int32_t count, int32_t group, const std::string& parameterName) {
    ZY_HOTFIX("PhoneSystemUI.SetUISelect", count, group, parameterName);
    // While this is false OnScreenTap ignores taps, so the script cannot be moved on past an open
    // choice.
    m_ChatPlay = false;
    UIElement::Show(m_SelectArea, true);
    engine::GameObject* parent = m_SelectGroup.get();
    // Starting from the one template button, a choice of 3 adds two copies; a later choice of 2
    // adds none and hides the third button.
    while (static_cast<int32_t>(m_SelectBtns.size()) < count && m_FirstButton && parent) {
        engine::GameObject* copy = engine::Instantiate(m_FirstButton->gameObject(), parent);
        if (!copy) break;
        copy->transform()->SetLocalScale({1, 1, 1});
        m_SelectBtns.emplace_back(copy->GetComponent<engine::Button>());
    }
    const SelectQueryTable* table = QueryDB::Select();
    const SelectQueryTable::Options* options = table ? table->GetDataByGroup(group) : nullptr;
    if (!options) return;
    // Option row j + 1 (by sequence number) labels button j.
    engine::Ref<PhoneSystemUI> self(this);
    for (size_t j = 0; j < m_SelectBtns.size(); ++j) {
        engine::Button* b = m_SelectBtns[j].get();
        if (!b) continue;
        const bool on = static_cast<int32_t>(j) < count;
        b->gameObject()->SetActive(on);
        if (!on) continue;
        // A reused button still carries the listener of the earlier choice; left in place, one
        // click would call SelectButton more than once.
        b->onClick.RemoveAllListeners();
        const int32_t index = static_cast<int32_t>(j);
        b->onClick.AddListener([self, index] { if (self) self->SelectButton(index); });
        if (const ZySelectQueryRow* const* row = options->Find(index + 1))
            if (auto* label = UIElement::Get<engine::UIText>(b->gameObject(), "toggle_txt"))
                label->SetText((*row)->m_ShortConten);
    }
    // Held until SelectButton, which has to name the parameter before it sends the index.
    m_ParameterName = parameterName;
}

void PhoneSystemUI::SelectButton(int32_t index) {
    ZY_HOTFIX("PhoneSystemUI.SelectButton", index);
    // Hidden before the events go out: if the script answers them with another SetUISelect, hiding
    // afterwards would close the new choice.
    UIElement::Show(m_SelectArea, false);
    if (StateMachine::StateMachineBehaviour* runner = state.get()) {
        // Both events have the same name, so a receiver can tell them apart only by their order
        // and value type.
        runner->SendEvent(kSelectButton, StateMachine::AnyValue(m_ParameterName));
        runner->SendEvent(kSelectButton, StateMachine::AnyValue(index));
    }
}

void PhoneSystemUI::SetBackGround(int32_t) { ZY_HOTFIX("PhoneSystemUI.SetBackGround"); }

void PhoneSystemUI::CheckDialogSystemAllEnd() {
    ZY_HOTFIX("PhoneSystemUI.CheckDialogSystemAllEnd");
    // Arms the next tap: OnScreenTap sends kCheckNext only when this is set, and clears it again.
    m_CheckDialogSystemAllEnd = true;
}

// --- taps, end, leaving -----------------------------------------------------------

void PhoneSystemUI::OnScreenTap() {
    ZY_HOTFIX("PhoneSystemUI.OnScreenTap");
    // Taps do nothing while a choice is open.
    if (!m_ChatPlay) return;
    if (!m_waiting) {
        // Moving the count to the end makes ShowLineText show the whole line at once and leaves
        // nothing for Update to type.
        m_txtCount = static_cast<float>(m_LineLength);
        ShowLineText();
        m_waiting = true;
    } else if (m_CheckDialogSystemAllEnd) {
        m_DialogEnd = true;
        // Cleared before the event is sent, so a script that calls CheckDialogSystemAllEnd while
        // handling it keeps the new request.
        m_CheckDialogSystemAllEnd = false;
        StopVoice();
        if (StateMachine::StateMachineBehaviour* runner = state.get()) runner->SendEvent(kCheckNext, {});
    }
    // Read only now, since the event above may have moved the machine. The check also follows a
    // tap that completes a typing line, so in a state without transitions that same tap ends the
    // call.
    const StateMachine::StateMachineBehaviour* runner = state.get();
    const StateMachine::State* current = runner ? runner->currentState.get() : nullptr;
    if (current && current->transitions.empty()) {
        StopVoice();
        End();
    }
}

void PhoneSystemUI::End() {
    ZY_HOTFIX("PhoneSystemUI.End");
    // One finish request per call, whatever the taps that end it.
    if (m_NowRecordData && !m_NowRecordData->m_IsFinish && !m_FinishSent) {
        // Nothing in this class sets m_IsFinish, so without this flag a second End could send the
        // request again.
        m_FinishSent = true;
        SendData::FinishRecord(m_NowRecordData->m_Id);
    }
    // BackBtn refuses to leave while this is set, so it must be cleared first.
    m_bBlockEnd = false;
    if (TutorialPlays()) NoviceTeachingUI::dialogSys->EndLock();
    BackBtn();
}

void PhoneSystemUI::BackBtn() {
    ZY_HOTFIX("PhoneSystemUI.BackBtn");
    if (m_bBlockEnd) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, UIText(ETextIndex::eTI_42522_NovicePhoneNotEnd));
        return;
    }
    // Also cancels a delayed voice, which could otherwise start during the scene change.
    StopVoice();
    if (UIManager::main) UIManager::main->ReSetNowUI();
    SceneLoader::LoadScene(SceneLoader::GameSceneName);
}

// Makes BackBtn answer with a message instead of leaving. The back button also gets CheckEnd,
// which lifts the lock once the record is finished.
void PhoneSystemUI::LockReturn() {
    ZY_HOTFIX("PhoneSystemUI.LockReturn");
    m_bBlockEnd = true;
    engine::Ref<PhoneSystemUI> self(this);
    if (engine::Button* b = m_BackBtn.get()) b->onClick.AddListener([self] { if (self) self->CheckEnd(); });
}

void PhoneSystemUI::CheckEnd() {
    ZY_HOTFIX("PhoneSystemUI.CheckEnd");
    // The lock is part of the test, so once one call has cleared it, further CheckEnd listeners on
    // the same click do nothing.
    if (!m_NowRecordData || !m_NowRecordData->m_IsFinish || !m_bBlockEnd) return;
    m_bBlockEnd = false;
    if (NoviceTeachingUI* ui = NoviceTeachingUI::dialogSys.get()) ui->EndLock();
    BackBtn();
}

// --- sound and voice --------------------------------------------------------------

void PhoneSystemUI::StopVoice() {
    ZY_HOTFIX("PhoneSystemUI.StopVoice");
    // A voice still waiting for its delay is not playing yet, so stopping playback alone would not
    // keep it from starting.
    CancelInvoke(kDelayVoice);
    AudioMgr::StopVoice();
}

// Applies one script step's audio. soundState 1 stops the sounds and 0 plays soundID, so that 7
// plays "scene007"; id 0 plays nothing. A voiceID of 0 leaves the current voice and any pending
// one alone.
void PhoneSystemUI::SetSound(int32_t bgmID, int32_t bgmState, int32_t soundID, int32_t soundState, int32_t voiceID,
                             int32_t voiceDelay) {
    ZY_HOTFIX("PhoneSystemUI.SetSound", bgmID, bgmState, soundID, soundState, voiceID, voiceDelay);
    SetBGM(bgmID, bgmState);
    if (soundState == 1) AudioMgr::StopSound();
    else if (soundState == 0 && soundID != 0) AudioMgr::PlaySound(engine::Format("scene{0:000}", soundID));
    if (voiceID == 0) return;
    // Stored before the delay starts, because DelaySetVoice reads the id only when the timer
    // fires.
    m_VoiceID = voiceID;
    if (voiceDelay > 0) {
        // A new delayed voice replaces the one still pending, so at most one is waiting.
        CancelInvoke(kDelayVoice);
        engine::Ref<PhoneSystemUI> self(this);
        Invoke(kDelayVoice, static_cast<float>(voiceDelay), [self] { if (self) self->DelaySetVoice(); });
        return;
    }
    // An immediate voice leaves a pending delayed one in place: it still plays, with the latest id.
    AudioMgr::PlayVoice(engine::Format("c{0}", voiceID));
}

void PhoneSystemUI::DelaySetVoice() {
    ZY_HOTFIX("PhoneSystemUI.DelaySetVoice");
    AudioMgr::PlayVoice(engine::Format("c{0}", m_VoiceID));
}

void PhoneSystemUI::SetBGM(int32_t id, int32_t bgmState) {
    ZY_HOTFIX("PhoneSystemUI.SetBGM", id, bgmState);
    // Id 0 leaves the music untouched whatever the state, so even a stop needs a non-zero id.
    if (id == 0) return;
    // Asking for the noted track again does not restart it; with the same id only state 2 has an
    // effect.
    if (id != m_NowBGM) {
        switch (bgmState) {
            case 0:
                AudioMgr::PlayUIAudio(engine::Format("bgm{0:000}", id), true);
                m_NowBGM = id;
                break;
            // Plays the track without noting it: m_NowBGM keeps the earlier id, and later requests
            // are still compared with that one.
            case 1: AudioMgr::PlayUIAudio(engine::Format("bgm{0:000}", id), true); break;
            case 2:
                AudioMgr::StopAudio(EAudioMgrMainAudioName::UI);
                // Back to 0, which no request can match, so the next track plays even if it is the
                // one just stopped.
                m_NowBGM = 0;
                break;
            default: break;
        }
        return;
    }
    if (bgmState == 2) {
        AudioMgr::StopAudio(EAudioMgrMainAudioName::UI);
        m_NowBGM = 0;
    }
}
