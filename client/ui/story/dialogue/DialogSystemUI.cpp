// The dialogue screen's life: entry and script choice, start-up, typing and
// auto mode, taps and keys, back and skip, the end requests and leaving, the
// outing follow-up, the history page and the menu.
#include "client/ui/story/dialogue/DialogSystemUI.h"

#include "client/assets/ResourceLoader.h"
#include "client/audio/AudioMgr.h"
#include "client/boot/SceneLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/script/ScriptAsset.h"
#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/script/nodes/DialogActions.h"
#include "client/store/core/DB.h"
#include "client/store/core/GlobalPlayerSetting.h"
#include "client/store/core/MiscDB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/MemoryDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/OutDoorDB.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/MissionActivityQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/tables/MemoryQueryTable.h"
#include "client/net/NetServices.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/story/dialogue/DialogServices.h"
#include "client/ui/story/dialogue/StoryStage.h"
#include "client/ui/story/dialogue/ZyDialogSystemChar.h"
#include "engine/assets/AssetObject.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace {

// Null whenever the database is not up or holds no character store, so callers must test the
// result before using it.
CharData* Player() {
    if (!DB::IsValid()) return nullptr;
    CharDB* c = DB::Char();
    return c ? c->GetCharData() : nullptr;
}

// Gives null both when the table is not loaded and when no row has this ID. Row 1 serves below as
// the fallback story, and even that lookup can come back empty.
const ZyMainMapQueryRow* MapRow(int32_t id) {
    const MainMapQueryTable* t = QueryDB::MainMap();
    return t ? t->GetDataByID(id) : nullptr;
}

// A button that the scene does not contain is passed over silently, so the screen still starts but
// that control does nothing. The reference is read once, here, so the lookup must come before this
// call.
void Listen(const engine::Ref<engine::Button>& button, std::function<void()> fn) {
    if (engine::Button* b = button.get()) b->onClick.AddListener(std::move(fn));
}

// The way out once the change that runs already has ended: a reload of this scene
// ends the screen (and this routine) first; any other change leaves it waiting.
engine::Routine LeaveOnceFree() {
    engine::WaitUntil free([] { return !SceneLoader::IsSceneLoading(); });
    co_await free;
    SceneLoader::LoadScene(SceneLoader::GameSceneName);
}

}  // namespace

// --- history entry -----------------------------------------------------------------

DialogHistoryItem::DialogHistoryItem(engine::GameObject* item) : m_Item(item) {
    m_Name = UIElement::Find(item, "name");
    m_Player = UIElement::Find(item, "name/icon_player");
    m_Star = UIElement::Find(item, "name/icon_star");
    m_NameText = UIElement::Get<engine::UIText>(item, "name/txt_name");
    m_VoiceHint = UIElement::Find(item, "icon_voice");
    m_ContentText = UIElement::Get<engine::UIText>(item, "txt_content");
}

// AddHistory hides this icon on each entry it makes, so a line with a voice needs this call
// afterwards.
void DialogHistoryItem::SetVoice() { UIElement::Show(m_VoiceHint, true); }

// --- creation ---------------------------------------------------------------------

void DialogSystemUI::Awake() {
    // The shared pointer to the live screen. OnDestroy resets it only while it still points here,
    // so a newer screen that has taken the place keeps it.
    dialogSys = this;
    GetChilds();
}

// The lookups must match the scene's child paths and come before the Listen calls, which read the
// references at once. The menu, history page, entry template and auto mark are hidden here,
// whatever state the scene was saved in.
void DialogSystemUI::GetChilds() {
    engine::GameObject* root = gameObject();
    m_MenuObj = UIElement::Find(root, "menu");
    m_OpenMenuObj = UIElement::Find(root, "menu/menu_open");
    UIElement::Show(m_OpenMenuObj, false);
    m_OpenMenuBtn = UIElement::Get<engine::Button>(root, "menu/btn_menu");
    m_AutoBtnPlay = UIElement::Get<engine::Button>(root, "menu/btn_auto_play");
    m_AutoBtnStop = UIElement::Get<engine::Button>(root, "menu/btn_auto_stop");
    m_HistoryBtn = UIElement::Get<engine::Button>(root, "menu/menu_open/btn_history");
    m_BackButton = UIElement::Get<engine::Button>(root, "menu/btn_back");
    m_BackButtonImage = UIElement::Get<engine::Image>(root, "menu/btn_back");
    m_SkipButton = UIElement::Get<engine::Button>(root, "menu/menu_open/btn_skip");
    m_SkipButtonImage = UIElement::Get<engine::Image>(root, "menu/menu_open/btn_skip");
    m_SettingButton = UIElement::Get<engine::Button>(root, "menu/menu_open/btn_setting");
    m_HistoryPage = UIElement::Find(root, "history");
    // The close button sits on the history page's own root object, so a tap on the page itself
    // closes it.
    m_HistoryPageCloseBtn = UIElement::Get<engine::Button>(root, "history");
    m_HistoryPageBar = UIElement::Get<engine::ScrollRect>(root, "history/scroll");
    m_HitoryContentItem = UIElement::Find(root, "history/scroll/viewport/content/item");
    m_HistoryNoData = UIElement::Find(root, "history/txt_nodata");
    m_Auto = UIElement::Find(root, "chat/auto");
    m_EndFadeIN = UIElement::Get<engine::Tween>(root, "front/end_fade_in");
    UIElement::Show(m_HistoryPage, false);
    UIElement::Show(m_HitoryContentItem, false);
    UIElement::Show(m_Auto, false);
    // The fade is switched off so that it does not play on entry. LateEnd switches it on, and its
    // forward end calls End, so with a fade present End runs only after the picture has gone. Its
    // enabled flag doubles as the sign that the fade is running.
    if (engine::Tween* t = m_EndFadeIN.get()) {
        t->SetEnabled(false);
        t->onForwardEnd.AddListener([this] { End(); });
    }

    BindPresentation();
    BindLines();
    BindNaming();
    BindNovice();
    BindPrologue();

    Listen(m_OpenMenuBtn, [this] { SwitchMenu(); });
    Listen(m_AutoBtnPlay, [this] { ClickAuto(true); });
    Listen(m_AutoBtnStop, [this] { ClickAuto(false); });
    Listen(m_HistoryBtn, [this] { OpenHistory(); });
    Listen(m_BackButton, [this] { BackBtn(); });
    Listen(m_SkipButton, [this] { SkipBtn(); });
    Listen(m_SettingButton, [this] { OpenSystem(); });
    Listen(m_HistoryPageCloseBtn, [this] { CloseHistory(); });
    // The tap anywhere: the full-screen catcher under the menu.
    Listen(engine::Ref<engine::Button>(UIElement::Get<engine::Button>(root, "tap")), [this] { OnScreenTap(); });

    for (const char* child : {"bg", "char", "image", "text", "message", "fb", "front", "select", "getname", "menu",
                              "history", "effect"})
        Util::SetScreenSize(child, transform());
    m_ScreenWidth = static_cast<float>(engine::Screen::width());
    // The height is capped at twice the width. A 1080 by 2400 screen gives 2160, while 1080 by
    // 1920 stays at 1920.
    m_ScreenHeight = std::min(static_cast<float>(engine::Screen::height()), 2 * m_ScreenWidth);
}

// Start-up must run once per screen. GetEventName consumes the pending event name, so a second run
// after a disable and enable would find none and take the story for a stage story.
void DialogSystemUI::OnEnable() {
    if (m_Started) return;
    m_Started = true;
    StartRoutine(StartUp());
}

void DialogSystemUI::OnDestroy() {
    ZY_HOTFIX("DialogSystemUI.OnDestroy");
    // The hook is released only if this screen holds it. Leave may have released it already, and
    // another screen may have hooked itself since.
    if (UIManager::main && UIManager::main->m_PreemptTopUI.get() == this) UIManager::UnhookPreemptTopUI();
    if (StateMachine::StateMachineBehaviour* runner = state.get()) runner->SetEnabled(false);
    for (auto* slot : {m_CharLeft.get(), m_CharMid.get(), m_CharRight.get()})
        if (slot) slot->SetEnabled(false);
    // The list holds every tween by reference as it is now; those the scene does not contain are
    // null and are passed over.
    for (engine::Tween* t : {m_ChatTweener[0].get(), m_ChatTweener[1].get(), m_ChatTweener[2].get(),
                             m_BackTweener[0].get(), m_BackTweener[1].get(), m_BackTweener[2].get(),
                             m_BackTweener[3].get(), m_BackTweener[4].get(), m_TextTweener.get(), m_BgFade.get(),
                             m_BgShake.get(), m_ImageTweener.get(), m_CharHint.get()})
        if (t) t->SetEnabled(false);
    if (dialogSys.get() == this) dialogSys.reset();
    // The scene's music (at half the player's volume) gives way to the login theme at the
    // player's volume when the scene closes, as the screens it returns to expect.
    Util::PlayLoginBgm(false);
}

// --- start-up ---------------------------------------------------------------------

engine::Routine DialogSystemUI::StartUp() {
    // The state machine is held back until its script is in place. Either OnScriptArrived or the
    // branch for an empty name starts it again.
    if (StateMachine::StateMachineBehaviour* runner = state.get()) runner->DisableStateMachine(true);
    IALoader = ResourceLoader::Adapter();
    // The character slots get the loader before the script is requested, so they are ready when
    // its first steps run.
    for (auto* slot : {m_CharLeft.get(), m_CharMid.get(), m_CharRight.get()})
        if (slot) slot->IALoader = IALoader;
    // Call this once only: it clears the pending name. It also sets m_IsCallByStage, which
    // CheckAllSelect, reached through ConfigSetting, and End depend on.
    const std::string name = GetEventName();
    if (!name.empty()) {
        if (IALoader) {
            // The request can finish after the scene has closed, so the callback holds a checked
            // reference and not a bare this.
            engine::Ref<DialogSystemUI> self(this);
            IALoader->RequestStateMachine(name, [self](std::shared_ptr<StateMachine::StateMachine> script) {
                if (!self) {
                    // The scene went meanwhile: nothing keeps the asset.
                    if (script) engine::AssetObject::DestroyImmediate(script.get());
                    return;
                }
                self->OnScriptArrived(script);
            });
        }
    } else if (StateMachine::StateMachineBehaviour* runner = state.get()) {
        // An empty name means either that the runner already carries a machine or that no stage
        // row was found. The runner is then started with what it has.
        runner->SetEnabled(true);
        runner->EnableStateMachine();
        ConfigSetting();
    }
    if (GlobalPlayerSetting::IsValid()) {
        m_speed = GlobalPlayerSetting::instance()->DialogSpeed();
        // The music plays at half the player's setting under the dialogue: a setting of 0.8 gives
        // 0.4.
        AudioMgr::SetAudioVolume(GlobalPlayerSetting::instance()->BGMVolume() * 0.5f);
    } else {
        m_speed = 0.005f;
    }
    // Hooking makes this screen the one the UI manager treats as on top. Leave and OnDestroy both
    // give the hook back.
    if (UIManager::main) {
        UIManager::SwitchGameUI(false);
        UIManager::HookPreemptTopUI(this);
    }
    SetBtnCD(kTapCoolDown);
    SetMenuShow(false, false, false, false);
    SetMenuState();
    // The body waits for nothing, so this statement is what makes the function a coroutine that
    // returns a Routine.
    co_return;
}

void DialogSystemUI::OnScriptArrived(const std::shared_ptr<StateMachine::StateMachine>& script) {
    StateMachine::StateMachineBehaviour* runner = state.get();
    // A failed load ends here: the runner is not started and no line plays.
    if (!script || !runner) return;
    // The runner gets its own copy, so whatever the story changes while it runs stays out of the
    // loaded asset. ConfigSetting comes last because CheckAllSelect reads the script set here.
    runner->stateMachine = engine::AssetObject::Instantiate(script);
    runner->SetEnabled(true);
    runner->EnableStateMachine();
    ConfigSetting();
}

std::string DialogSystemUI::GetEventName() {
    ZY_HOTFIX_R("DialogSystemUI.GetEventName");
    if (DB::IsValid())
        if (MiscDB* misc = DB::Misc(); misc && !misc->DialogEventName().empty()) {
            // A named event wins over the stage choice. The name is copied before it is cleared,
            // so the next entry does not replay it. The play type in the same store is read later
            // by SkipBtn and End.
            std::string name = misc->DialogEventName();
            misc->ClearDialogEventName();
            m_IsCallByStage = false;
            return name;
        }
    m_IsCallByStage = true;
    return GetData(DB::IsValid() && DB::instance()->IsFirst);
}

std::string DialogSystemUI::GetData(bool isFirst) {
    ZY_HOTFIX_R("DialogSystemUI.GetData", isFirst);
    // A runner that already has a machine keeps it: the empty result tells StartUp to run that
    // one. m_nowQuery stays unset on this path, and End then falls back to row 1.
    if (StateMachine::StateMachineBehaviour* runner = state.get(); runner && runner->stateMachine) return {};
    if (isFirst) {
        // On the player's first run the choice in the stage store is ignored and row 1 plays.
        m_nowQuery = MapRow(1);
    } else {
        // With nothing chosen, row 1 is written into the store as well, so other readers of the
        // store see the stage that is played. The row is taken before ClearStageData runs.
        if (!DialogStage::NowSelecetMainMapStage())
            DialogStage::SetNowSelecetMainMapStage(MapRow(1));
        m_nowQuery = DialogStage::NowSelecetMainMapStage();
        // Without a stage store the first row still plays.
        if (!m_nowQuery) m_nowQuery = MapRow(1);
        DialogStage::ClearStageData();
    }
    return m_nowQuery ? m_nowQuery->m_FileName : std::string();
}

bool DialogSystemUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("DialogSystemUI.Init");
    ScreenService::NoviceTeachingUI_StopMachine.Call();
    return true;
}

void DialogSystemUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("DialogSystemUI.Refresh", static_cast<int32_t>(code));
    switch (code) {
        // Player data can change while the story runs, for example when the name is set, so the
        // button colours are worked out again. ConfigSetting also switches auto mode off, so such
        // a refresh stops it.
        case ERefresh::eER_Menu_Map:
        case ERefresh::eER_Player: ConfigSetting(); break;
        case ERefresh::eER_EnterOutDoor: EnterOutDoor(); break;
        default: break;
    }
}

void DialogSystemUI::SetMenuState() {
    ZY_HOTFIX("DialogSystemUI.SetMenuState");
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

// Only the colour changes here, to an alpha of 100/255 or about 0.39. The buttons stay clickable,
// so BackBtn and SkipBtn repeat the checks and tell the player why they refuse. Skip needs both
// conditions, back only the name.
void DialogSystemUI::ConfigSetting() {
    ZY_HOTFIX("DialogSystemUI.ConfigSetting");
    const engine::Color dim(1, 1, 1, 100.0f / 255.0f);
    const bool canBack = CheckCanBack();
    if (engine::Image* i = m_BackButtonImage.get()) i->SetColor(canBack ? engine::Color::white() : dim);
    if (engine::Image* i = m_SkipButtonImage.get())
        i->SetColor(canBack && CheckAllSelect() ? engine::Color::white() : dim);
    ClickAuto(false);
}

// A player who has no character name yet cannot back out of the story. No player record counts as
// no name.
bool DialogSystemUI::CheckCanBack() const {
    ZY_HOTFIX_R("DialogSystemUI.CheckCanBack");
    const CharData* p = Player();
    return p && p->HasCharacterName();
}

bool DialogSystemUI::CheckAllSelect() const {
    ZY_HOTFIX_R("DialogSystemUI.CheckAllSelect");
    // A named event stores no stage choices, so it counts as fully chosen.
    if (!m_IsCallByStage) return true;
    const StateMachine::StateMachineBehaviour* runner = state.get();
    if (!runner || !runner->stateMachine) return false;
    // Every state of the script is searched, not just the path played, for both kinds of choice
    // step. One group whose stored choice is 0 is enough to refuse. With groups 3 and 5 stored as
    // 2 and 0, group 5 gives false.
    for (const auto& s : runner->stateMachine->states) {
        if (!s) continue;
        for (const auto& action : s->actions) {
            std::shared_ptr<StateMachine::IntParameter> group;
            if (auto* select = dynamic_cast<StateMachine::Action::DialogSystemUISelect*>(action.get()))
                group = select->toggleGroup;
            else if (auto* pic = dynamic_cast<StateMachine::Action::DialogSystemUIPicSelect*>(action.get()))
                group = pic->toggleGroup;
            else
                continue;
            // A step without a group parameter is looked up as group 0.
            if (DialogStage::GetCurrentStageDialogSelect(group ? group->Value() : 0) == 0) return false;
        }
    }
    return true;
}

// The play and stop buttons share one role, so exactly one of them is shown. The click hint goes
// away in auto mode, where no tap is needed.
void DialogSystemUI::ClickAuto(bool isAuto) {
    ZY_HOTFIX("DialogSystemUI.ClickAuto", isAuto);
    m_IsAuto = isAuto;
    UIElement::Show(m_Auto, isAuto);
    UIElement::Show(m_AutoBtnPlay, !isAuto);
    UIElement::Show(m_AutoBtnStop, isAuto);
    UIElement::Show(m_MessageDisplayClickHint, !isAuto);
}

void DialogSystemUI::SetAutoHide() {
    ZY_HOTFIX("DialogSystemUI.SetAutoHide");
    // The caller sets m_IsAutoHide first; this applies it. m_IsAuto is left alone while the
    // controls are hidden, so a later call with the flag cleared brings back the right button.
    if (m_IsAutoHide) {
        UIElement::Show(m_Auto, false);
        UIElement::Show(m_AutoBtnPlay, false);
        UIElement::Show(m_AutoBtnStop, false);
        return;
    }
    UIElement::Show(m_Auto, m_IsAuto);
    UIElement::Show(m_AutoBtnPlay, !m_IsAuto);
    UIElement::Show(m_AutoBtnStop, m_IsAuto);
}

// --- per frame --------------------------------------------------------------------

void DialogSystemUI::ShowLineText() {
    StoryStage::ShowTyped(m_NowContent.get(), m_textContext, m_LineLength, m_txtCount, m_ShownUnits);
}

void DialogSystemUI::Update() {
    // While the prologue claims the frame, nothing below runs: no typing, no waiting and no auto
    // advance.
    if (UpdatePrologue()) return;
    CheckFilmEnd();
    m_AllTime += engine::Time::deltaTime();
    if (!m_waiting) {
        // The count is fractional and the cast cuts it down, so 11.6 of 12 units is still typing.
        // Once the line is full, a later frame moves on to waiting.
        if (static_cast<size_t>(m_txtCount) < m_LineLength) {
            if (StoryStage::TypeStep(m_txtCount, m_AllTime, m_speed, m_LineLength)) ShowLineText();
        } else if (!m_IsAuto) {
            m_waiting = true;
            UIElement::Show(m_ClipHint, true);
        } else if (AudioMgr::CheckVoiceEnd()) {
            m_waiting = true;
            m_autoWaitTime = engine::Time::timeSinceLevelLoad() + kAutoWait;
        }
    }
    // Auto mode advances through the same path as a player's tap. If OnScreenTap turns the tap
    // down, m_waiting and the deadline stand, so it is tried again on the next frame.
    if (m_waiting && m_IsAuto && engine::Time::timeSinceLevelLoad() > m_autoWaitTime) OnScreenTap();
}

void DialogSystemUI::OnScreenTap() {
    ZY_HOTFIX("DialogSystemUI.OnScreenTap");
    if (!m_ChatPlay) return;
    // The first tap on a line that is still typing only completes it. The count is set to the full
    // length, so Update finds the line finished and goes on to waiting; a later tap then advances
    // the story.
    if (!m_waiting) {
        m_txtCount = static_cast<float>(m_LineLength);
        ShowLineText();
        return;
    }
    // The story advances only when the script's steps have reported their end through
    // CheckDialogSystemAllEnd and the background change has ended too.
    if (!m_CheckDialogSystemAllEnd || !m_BackGroundEnd) return;
    // Background types 2 and 3 can still have a fade or a shake running. The tween is stopped and
    // the background put straight into its end state, so the next line does not start on a
    // half-changed picture.
    if (m_BGType == 2) {
        m_SkipBGFade = true;
        if (engine::Tween* t = m_BgFade.get()) t->SetEnabled(false);
        SetBackGround1To0V2();
    } else if (m_BGType == 3) {
        if (engine::Tween* t = m_BgShake.get()) t->SetEnabled(false);
        SetEndPos();
    }
    // This test comes before the voice is stopped, so a tap that comes too soon after the last one
    // does not cut the voice off.
    if (!UIBtnReaction()) return;
    StopVoice();
    m_DialogEnd = true;
    // Cleared before the event goes out. If the next state's steps report their end during
    // SendEvent, clearing it afterwards would wipe that report and block the next tap.
    m_CheckDialogSystemAllEnd = false;
    if (StateMachine::StateMachineBehaviour* runner = state.get()) runner->SendEvent("DialogSystemCheckNext", {});
}

bool DialogSystemUI::SpaceClick() {
    ZY_HOTFIX_R("DialogSystemUI.SpaceClick");
    if (m_Leave) return false;
    // Each call adds a fixed interval, and the key is looked at only when the sum reaches the
    // threshold. With an interval of 0.25 and a threshold of 0.5, that is every second call. The
    // sum restarts whether or not the key is down, so holding space taps at a steady pace.
    m_SpaceNow += SPACE_INTERVAL;
    if (m_SpaceNow < SPACE_TREASHOLD) return false;
    m_SpaceNow = 0;
    if (!engine::Input::GetKey(engine::KeyCode::Space)) return false;
    OnScreenTap();
    return true;
}

bool DialogSystemUI::EscClick() {
    ZY_HOTFIX_R("DialogSystemUI.EscClick");
    if (m_Leave || !engine::Input::GetKey(engine::KeyCode::Escape)) return false;
    Skip();
    return true;
}

void DialogSystemUI::CheckDialogSystemAllEnd() {
    ZY_HOTFIX("DialogSystemUI.CheckDialogSystemAllEnd");
    m_CheckDialogSystemAllEnd = true;
}

void DialogSystemUI::UpdateTxtSpeed() {
    ZY_HOTFIX("DialogSystemUI.UpdateTxtSpeed");
    if (GlobalPlayerSetting::IsValid()) m_speed = GlobalPlayerSetting::instance()->DialogSpeed();
}

// --- back, skip, end -------------------------------------------------------------

void DialogSystemUI::BackBtn() {
    ZY_HOTFIX("DialogSystemUI.BackBtn");
    // At the prologue's first offer the back key is its two-tap skip, name or no name.
    if (IsProloguePlaying && PrologueState == 0) {
        PrologueState0CheckEnd();
        return;
    }
    // An open history page takes the back key first, so one press closes the page and does not
    // leave the story.
    if (m_HistoryPage && m_HistoryPage->activeSelf()) {
        CloseHistory();
        return;
    }
    if (!CheckCanBack()) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_9514_OpenAfterSignin));
        return;
    }
    // Row 1 goes through Skip and so through End, which sends the stage's completion. The other
    // ways out below call Leave alone.
    if (m_nowQuery && m_nowQuery->m_Id == 1) {
        Skip();
        return;
    }
    // A stage already completed has nothing more to report, so it leaves without a question. An
    // unfinished one is asked about first and, on yes, leaves without being marked complete.
    if (m_nowQuery && DialogStage::HasCompleteStageData(m_nowQuery->m_Id)) {
        Leave();
        return;
    }
    // A named event (no stage row) asks as an unfinished stage does.
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_9515_Skip,
                          MessageBoxAction(this, [this](const std::any&) { Leave(); }));
}

void DialogSystemUI::SkipBtn() {
    ZY_HOTFIX("DialogSystemUI.SkipBtn");
    // Auto mode stops first, so the story does not run on behind the message or question.
    ClickAuto(false);
    if (!CheckCanBack()) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_9514_OpenAfterSignin));
        return;
    }
    if (!CheckAllSelect()) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_9509_CantSkip);
        return;
    }
    int32_t infoID = 0;
    bool found = false;
    const ZyDB::EDialogPlayType type = DB::IsValid() ? DB::Misc()->DialogPlayType() : ZyDB::EDialogPlayType::eDPT_None;
    // The play type decides which row supplies the summary shown in the question: the current
    // outing, the current memory or else the stage row. The type is tested before m_nowQuery, so a
    // type left over from an earlier event would pick the wrong source.
    if (type == ZyDB::EDialogPlayType::eDPT_NormalOutDoor || type == ZyDB::EDialogPlayType::eDPT_SpecialOutDoor) {
        if (const OutDoorQueryRow* row = DB::OutDoor() ? DB::OutDoor()->m_NowSelecetOutDoor : nullptr) {
            infoID = row->m_Info;
            found = true;
        }
    } else if (type == ZyDB::EDialogPlayType::eDPT_Memory) {
        if (const MemoryQueryRow* row = DB::Memory() ? DB::Memory()->CurrentMemory : nullptr) {
            infoID = row->m_StageTextID;
            found = true;
        }
    } else if (m_nowQuery) {
        infoID = m_nowQuery->m_StageInfoID;
        found = true;
    }
    std::string content;
    // The fallback text covers no row, an ID of 0, no table and an ID the table does not know. An
    // outing whose m_Info is 0 sets found but still ends at the fallback.
    const ZyStageTextQueryRow* text =
        found && infoID != 0 && QueryDB::StageText() ? QueryDB::StageText()->GetDataByID(infoID) : nullptr;
    content = text ? text->m_Content : Util::GetTextIndex(ETextIndex::eTI_9517_NoInfo);
    Util::CheckMessageBox(ETextIndex::eTI_9508_SureToSkip, content, MessageBoxAction(this, [this](const std::any&) { Skip(); }));
}

void DialogSystemUI::Skip() {
    ZY_HOTFIX("DialogSystemUI.Skip");
    std::string name;
    // The running machine is an instantiated copy, so the clone mark is cut from its name before
    // it is logged. If none is running, the name is logged empty.
    if (StateMachine::StateMachineBehaviour* runner = state.get(); runner && runner->executingStateMachine)
        name = Util::EliminateCloneWord(runner->executingStateMachine->name());
    // The log goes out before End, which may start the scene change.
    SendData::LogStoryQuit(name, m_textIndex);
    End();
}

void DialogSystemUI::LateEnd() {
    ZY_HOTFIX("DialogSystemUI.LateEnd");
    engine::Tween* fade = m_EndFadeIN.get();
    if (!fade) {
        End();
        return;
    }
    // A fade that is already enabled is on its way to End, so further calls must not rewind it.
    // Otherwise it is set to its start and enabled, and the listener bound in GetChilds calls End
    // when it finishes.
    if (fade->enabled()) return;
    fade->SetNormalizedTime(0);
    fade->PlayForward();
    fade->SetEnabled(true);
}

void DialogSystemUI::End() {
    ZY_HOTFIX("DialogSystemUI.End");
    const bool isFirst = DB::IsValid() && DB::instance()->IsFirst;
    // Default names go in only on the first run and only when both parts are empty, so a player
    // who has entered just one part keeps it. A parameter that stays 0 leaves its part empty.
    if (CharData* p = Player(); isFirst && p && p->SurName().empty() && p->GivenName().empty()) {
        int32_t sur = 0, given = 0;
        if (const ParameterQueryTable* param = QueryDB::Param()) {
            param->GetIntValue(EParamIndex::e01_DefultSurName, sur);
            param->GetIntValue(EParamIndex::e02_DefultGivenName, given);
        }
        if (const TextQueryTable* texts = QueryDB::Text()) {
            if (const TextQueryRow* r = sur ? texts->GetDataByID(sur) : nullptr) p->SetSurName(r->m_txt);
            if (const TextQueryRow* r = given ? texts->GetDataByID(given) : nullptr) p->SetGivenName(r->m_txt);
        }
    }
    MiscDB* misc = DB::IsValid() ? DB::Misc() : nullptr;
    if (m_IsCallByStage) {
        // Row 1 stands in when no stage row was set, as when the runner brought its own machine.
        if (!m_nowQuery || m_nowQuery->m_Id == 0) m_nowQuery = MapRow(1);
        const int32_t id = m_nowQuery ? m_nowQuery->m_Id : 0;
        DialogStage::SetStageDataMainMapID(id);
        // Stages of class 8 are completed through the activity request, which needs the current
        // record's ID and type value as well as the stage ID. The others need only the stage ID.
        if (m_nowQuery && m_nowQuery->m_Class == static_cast<EStageClassType>(8)) {
            const RecommendActivityQueryData* record = DialogStage::CurrentRecommendActivity();
            if (!record) return;  // the scene stays; the back key leaves
            SendData::CompleteActivityDialogStage(record->ID(), record->m_TypeValue, id);
        } else {
            SendData::DialogStageComplete(id);
        }
        if (m_nowQuery && m_nowQuery->m_Class == static_cast<EStageClassType>(3))
            UIManager::OnRefresh(ERefresh::eER_DateData, nullptr);
    } else {
        const ZyDB::EDialogPlayType type = misc ? misc->DialogPlayType() : ZyDB::EDialogPlayType::eDPT_None;
        switch (type) {
            case ZyDB::EDialogPlayType::eDPT_NormalOutDoor:
            case ZyDB::EDialogPlayType::eDPT_SpecialOutDoor:
                if (type == ZyDB::EDialogPlayType::eDPT_NormalOutDoor) SendData::FinishNormalOutDoor();
                else SendData::FinishSpecialOutDoor();
                // The finish request is already sent when the follow-up is checked. If a question
                // opened, End stops here and the answer decides what comes next, so the pending
                // event must be cleared now: the shared clearing below is not reached.
                if (CheckOutDoorEvent()) {
                    if (misc) misc->SetDialogEvent(ZyDB::EDialogPlayType::eDPT_None, "");
                    return;
                }
                break;
            case ZyDB::EDialogPlayType::eDPT_Cat:
                if (ZyDB::CatDB* cat = DB::Cat()) {
                    // Two introductions are taken in order. The first ending reports the first
                    // visit and opens ui_cat, a later one reports the change and opens
                    // ui_cat_change, and once both flags are set nothing is opened.
                    if (!cat->PlayerPetData().m_FirstTime) {
                        SendData::PetFirstTimeEnter();
                        UIManager::LoadUI(UIName::EUI::ui_cat, true);
                    } else if (!cat->PlayerPetData().m_FirstTimeChange) {
                        SendData::PetFirstTimeEnterChange();
                        UIManager::LoadUI(UIName::EUI::ui_cat_change, true);
                    }
                }
                break;
            case ZyDB::EDialogPlayType::eDPT_ScoreActivity:
            case ZyDB::EDialogPlayType::eDPT_MissionActivity:
            case ZyDB::EDialogPlayType::eDPT_ComplexActivity:
            case ZyDB::EDialogPlayType::eDPT_PlotActivity:
                if (ActivityDB* activity = DB::Activity()) {
                    // Holding a shared pointer keeps the record alive through this block, even
                    // once the store lets go of its own.
                    const std::shared_ptr<RecommendActivityQueryData> data = activity->CurrentWatchActivityData;
                    if (type == ZyDB::EDialogPlayType::eDPT_ScoreActivity) {
                        Util::OpenScoreActivityUI(data, activity->ScoreTargetType);
                        // The target type serves one opening only. It is reset after use, here and
                        // in the branches below, so a later story does not open the screen at an
                        // old target.
                        activity->ScoreTargetType = EScoreTargetType::eSTT_None;
                    } else if (type == ZyDB::EDialogPlayType::eDPT_MissionActivity) {
                        Util::OpenMissionActivityUI(data, activity->MissionTargetType);
                        activity->MissionTargetType = EMissionTargetType::eMTT_None;
                    } else if (type == ZyDB::EDialogPlayType::eDPT_ComplexActivity) {
                        Util::OpenComplexActivityUI(data, activity->ComplexTargetType);
                        activity->ComplexTargetType = EComplexTargetType::eCTT_None;
                    } else {
                        Util::OpenPlotActivityUI(data, activity->PlotTargetType);
                        activity->PlotTargetType = EPlotTargetType::ePTT_None;
                    }
                    activity->CurrentWatchActivityData.reset();
                }
                break;
            default: break;
        }
        // Clears the event so that the next story starts without its play type, which SkipBtn and
        // End would otherwise read.
        if (misc) misc->SetDialogEvent(ZyDB::EDialogPlayType::eDPT_None, "");
    }
    // The screen may stay up while the answer is awaited, so the back and skip buttons are blocked
    // against a second request.
    if (engine::Button* b = m_BackButton.get()) b->SetInteractable(false);
    if (engine::Button* b = m_SkipButton.get()) b->SetInteractable(false);
    // The story's own screen is the hooked top: what counts is the stacked screen it was
    // entered from. A stage story from the map leaves on the finish-stage answer, so the map
    // shows the answer; a named event has no such answer to wait for.
    if (!m_IsCallByStage || !UIManager::IsStackTopUI(UIName::EUI::ui_map)) Leave();
}

void DialogSystemUI::Leave() {
    ZY_HOTFIX("DialogSystemUI.Leave");
    // The earlier value is kept before the flag is set. If Leave is called twice while another
    // scene change runs, only the first call starts a waiting routine. The flag also turns off
    // SpaceClick and EscClick.
    const bool again = m_Leave;
    m_Leave = true;
    AudioMgr::StopSound();
    StopVoice();
    // The screen has left: its hook ends now, not with the scene, so the back key and
    // the close buttons reach the screens again even while the change cannot start.
    if (UIManager::main && UIManager::main->m_PreemptTopUI.get() == this) UIManager::UnhookPreemptTopUI();
    if (SceneLoader::IsSceneLoading()) {
        if (!again) StartRoutine(LeaveOnceFree());
        return;
    }
    SceneLoader::LoadScene(SceneLoader::GameSceneName);
}

// --- outing follow-up -------------------------------------------------------------

bool DialogSystemUI::CheckOutDoorEvent() {
    ZY_HOTFIX_R("DialogSystemUI.CheckOutDoorEvent");
    OutDoorDB* outDoor = DB::IsValid() ? DB::OutDoor() : nullptr;
    const OutDoorQueryRow* played = outDoor ? outDoor->m_NowSelecetOutDoor : nullptr;
    // True means a question is on the screen and End must not leave; false lets it leave as usual.
    // Only unlock type 2 has its m_UnlockID looked up as the next outing.
    if (!played || static_cast<int32_t>(played->m_UnlockType) != 2) return false;
    const OutDoorQueryRow* next = QueryDB::OutDoor() ? QueryDB::OutDoor()->GetDataByID(played->m_UnlockID) : nullptr;
    if (!next) return false;
    // The ID is copied out so that the answer's callback needs neither this screen nor the row.
    const int32_t nextID = next->m_Id;
    std::string content;
    MessageBoxAction yes;
    // A price below 1 means the next outing is free and is entered directly; otherwise yes sends
    // an unlock request. With a price of 3 and 5 coins held, the question shows both numbers.
    if (next->m_DateNeed < 1) {
        content = Util::GetTextIndex(ETextIndex::eTI_6515_NextOutDoor);
        yes = MessageBoxAction([nextID](const std::any&) { SendData::EnterSpecialOutDoor(nextID); });
    } else {
        CharData* p = Player();
        // A player who cannot pay is not asked at all, and the story leaves in the normal way.
        if (!p || !p->CheckCurrency(ECurrencyType::eCI_Date, next->m_DateNeed)) return false;
        const int32_t coins = p->Date();
        content = Util::GetTextIndexFormat(ETextIndex::eTI_6513_SpendDateCoinToUnlock, next->m_DateNeed, next->m_EventName) +
                  "\n" + engine::Format(Util::GetTextIndex(ETextIndex::eTI_6514_CurrentDateCoin),
                                        coins);
        yes = MessageBoxAction([nextID](const std::any&) { SendData::UnlockSpecialOutDoor(nextID); });
    }
    // Declining leaves the story, since End has already returned without doing so.
    Util::CheckMessageBox(static_cast<ETextIndex>(0), content, yes, MessageBoxAction(this, [this](const std::any&) { Leave(); }));
    return true;
}

int32_t DialogSystemUI::GetOutDoorDialogPlayType(int32_t type) {
    ZY_HOTFIX_SR("DialogSystemUI.GetOutDoorDialogPlayType", type);
    // The result is cast straight to EDialogPlayType, so 1, 2 and 0 must stay equal to the
    // matching values there. An unknown type becomes 0.
    return type == 1 ? 1 : type == 2 ? 2 : 0;
}

void DialogSystemUI::EnterOutDoor() {
    ZY_HOTFIX("DialogSystemUI.EnterOutDoor");
    OutDoorDB* outDoor = DB::IsValid() ? DB::OutDoor() : nullptr;
    const OutDoorQueryRow* row =
        outDoor && QueryDB::OutDoor() ? QueryDB::OutDoor()->GetDataByID(outDoor->EnterOutDoorID()) : nullptr;
    if (!row) return;
    MessageCenter::ClearMessage(EMessageType::eMT_OutDoor);
    // The event must be stored before the scene is loaded again, because the new screen's
    // GetEventName reads it to find its script.
    DB::Misc()->SetDialogEvent(
        static_cast<ZyDB::EDialogPlayType>(GetOutDoorDialogPlayType(static_cast<int32_t>(row->m_EventType))),
        row->m_EventFile);
    // SkipBtn takes its summary from this row and CheckOutDoorEvent its follow-up, so it must name
    // the outing about to be played.
    outDoor->m_NowSelecetOutDoor = row;
    SceneLoader::LoadSceneAsync("DialogScene", true);
}

// --- history and menu -------------------------------------------------------------

void DialogSystemUI::AddHistory(int32_t contentType, const std::string& name, engine::Color, const std::string& content) {
    ZY_HOTFIX("DialogSystemUI.AddHistory", contentType, name, content);
    UIElement::Show(m_HistoryNoData, false);
    engine::GameObject* tpl = m_HitoryContentItem.get();
    if (!tpl) return;
    engine::GameObject* copy = Util::NewElement(tpl);
    if (!copy) return;
    // The template is kept hidden, so its copy has to be switched on.
    copy->SetActive(true);
    auto item = std::make_unique<DialogHistoryItem>(copy);
    // A line without a speaker hides the whole name group, and both icons with it as its children.
    // With a name, type 2 shows the star, type 0 the player icon and other types neither.
    if (name.empty()) {
        UIElement::Show(item->m_Name, false);
    } else {
        UIElement::Show(item->m_Name, true);
        UIElement::Show(item->m_Star, contentType == 2);
        UIElement::Show(item->m_Player, contentType == 0);
        if (engine::UIText* t = item->m_NameText.get()) t->SetText(name);
    }
    if (engine::UIText* t = item->m_ContentText.get()) t->SetText(content);
    UIElement::Show(item->m_VoiceHint, false);
    // A plain pointer to the newest entry, taken before the move. m_Histories owns the entry, and
    // its address holds when the list grows, but the pointer must not outlive the list's entry.
    m_NowHistory = item.get();
    m_Histories.push_back(std::move(item));
}

void DialogSystemUI::SwitchMenu() {
    ZY_HOTFIX("DialogSystemUI.SwitchMenu");
    if (engine::GameObject* open = m_OpenMenuObj.get()) open->SetActive(!open->activeSelf());
}

void DialogSystemUI::OpenHistory() {
    ZY_HOTFIX("DialogSystemUI.OpenHistory");
    // Auto mode would otherwise go on advancing lines behind the open page.
    ClickAuto(false);
    UIElement::Show(m_HistoryPage, true);
    // Position 0 is the bottom end of the scroll, so the page opens at the end of the list and not
    // at its start.
    if (engine::ScrollRect* s = m_HistoryPageBar.get()) s->SetVerticalNormalizedPosition(0);
}

void DialogSystemUI::CloseHistory() {
    ZY_HOTFIX("DialogSystemUI.CloseHistory");
    UIElement::Show(m_HistoryPage, false);
}

void DialogSystemUI::OpenSystem() {
    ZY_HOTFIX("DialogSystemUI.OpenSystem");
    ClickAuto(false);
    // A second press while the settings window is open must not stack another one.
    if (UIManager::IsExistWindowUI(UIName::EUI::window_system)) return;
    UIManager::LoadWindowUI<WindowUI>(UIName::EUI::window_system, [](WindowUI* w) { w->Init(); });
}

void DialogSystemUI::EnableOpenMenuButton(bool bEnable) {
    ZY_HOTFIX("DialogSystemUI.EnableOpenMenuButton", bEnable);
    // This acts on the back and skip buttons, in both colour and response to clicks. It overwrites
    // the dimming from ConfigSetting, and the next ConfigSetting call in turn sets the colours
    // again without touching whether they respond.
    const engine::Color c(1, 1, 1, bEnable ? 1.0f : 0.5f);
    if (engine::Button* b = m_BackButton.get()) b->SetInteractable(bEnable);
    if (engine::Button* b = m_SkipButton.get()) b->SetInteractable(bEnable);
    if (engine::Image* i = m_BackButtonImage.get()) i->SetColor(c);
    if (engine::Image* i = m_SkipButtonImage.get()) i->SetColor(c);
}

void DialogSystemUI::UpdateSystemLock(int32_t id) {
    ZY_HOTFIX("DialogSystemUI.UpdateSystemLock", id);
    // IDs below 1 name no system and are ignored. The loop below goes by reference, so the
    // player's own lock list is changed, and it runs to the end, so repeated entries are all
    // unlocked.
    if (id < 1 || !DB::IsValid()) return;
    if (CharDB* c = DB::Char())
        for (SystemLockState& lock : c->GetSystemLockData().LockList())
            if (lock.m_systemID == id) lock.m_isLock = false;
}

void DialogSystemUI::InitEditorResource() {
    ZY_HOTFIX("DialogSystemUI.InitEditorResource");
    // The development build's own start needs a boot the desktop host always makes.
    if (!IsEditorMode) return;
    engine::Debug::Log("DialogSystemUI: development mode uses the running boot's loader and tables");
}
