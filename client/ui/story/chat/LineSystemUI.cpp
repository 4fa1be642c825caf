// The chat screen's life: entry and script choice, the message queue and its
// bubbles, choices and the reply round trip, the replay of saved answers, the end
// with its held-back favour windows, and leaving.
#include "client/ui/story/chat/LineSystemUI.h"

#include <algorithm>

#include "client/assets/ResourceLoader.h"
#include "client/boot/SceneLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/script/Parameters.h"
#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/PlayerServices.h"
#include "client/store/social/LineDB.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/LineQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SelectQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/novice/NoviceTeachingUI.h"
#include "client/ui/story/chat/LineChatBox.h"
#include "engine/assets/AssetObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace {

// Group 0 stands for no choice, as ClearSelect leaves it, and gives null like a missing table.
const SelectQueryTable::Options* Options(int32_t group) {
    const SelectQueryTable* t = QueryDB::Select();
    return t && group != 0 ? t->GetDataByGroup(group) : nullptr;
}

// Options are numbered from 1. Find returns a pointer to the stored row pointer, hence the extra
// step.
const ZySelectQueryRow* Option(int32_t group, int32_t n) {
    const SelectQueryTable::Options* o = Options(group);
    if (!o) return nullptr;
    const ZySelectQueryRow* const* row = o->Find(n);
    return row ? *row : nullptr;
}

// Adds a handler and leaves earlier ones in place. A button missing from the scene is skipped.
void Listen(const engine::Ref<engine::Button>& button, std::function<void()> fn) {
    if (engine::Button* b = button.get()) b->onClick.AddListener(std::move(fn));
}

void Interactable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get()) b->SetInteractable(on);
}

// When this returns true, dialogSys is set, so callers use it right afterwards without a test of
// their own.
bool TutorialPlays() {
    NoviceTeachingUI* ui = NoviceTeachingUI::dialogSys.get();
    return ui && ui->IsPlaying();
}

}  // namespace

// --- creation ---------------------------------------------------------------------

void LineSystemUI::Awake() {
    MainMenu::Awake();
    // Lets a bubble reach the screen to open its photo. OnDestroy takes the pointer back.
    lineSys = this;
    GetChilds();
}

// Finds the controls, binds their handlers and puts the screen into its waiting state. The
// handlers hold a bare pointer to this screen, and the lookups expect the exact child paths of the
// scene.
void LineSystemUI::GetChilds() {
    engine::GameObject* root = gameObject();
    m_MessageList = UIElement::Get<engine::ScrollRect>(root, "screen/message");
    m_MessageContent = UIElement::Get<engine::RectTransform>(root, "screen/message/viewport/content");
    m_EndMarker = UIElement::Find(root, "screen/message/viewport/content/end");
    m_EndMarkerText = UIElement::Get<engine::UIText>(root, "screen/message/viewport/content/end/txt");
    m_PlayerTemplate = UIElement::Find(root, "screen/message/chat_self");
    m_TargetTemplate = UIElement::Find(root, "screen/message/chat_other");
    m_TalkArea = UIElement::Get<engine::Button>(root, "screen/talk_area");
    m_TalkAreaRect = UIElement::Get<engine::RectTransform>(root, "screen/talk_area");
    m_TalkText = UIElement::Get<engine::UIText>(root, "screen/talk_area/txt");
    m_SendBtn = UIElement::Get<engine::Button>(root, "screen/talk_area/send_btn");
    m_SendHint = UIElement::Find(root, "screen/talk_area/send_hint");
    m_TalkHint = UIElement::Find(root, "screen/talk_area/talk_hint");
    m_TalkMask = UIElement::Get<engine::Button>(root, "screen/talk_mask");
    m_OptionPanel = UIElement::Find(root, "screen/option_panel");
    // The children are named opt1 to opt3 while the arrays count from 0. SelectButton gets i + 1,
    // which matches the option numbers in the table.
    for (int i = 0; i < 3; ++i) {
        const std::string path = engine::Format("screen/option_panel/opt{0}", i + 1);
        m_OptionBtns[i] = UIElement::Get<engine::Button>(root, path);
        m_OptionTxts[i] = UIElement::Get<engine::UIText>(root, path + "/txt");
    }
    // The panel's three slides, for 1, 2 and 3 options, in component order.
    if (engine::GameObject* panel = m_OptionPanel.get()) {
        std::vector<engine::Tween*> slides;
        panel->GetComponents(slides);
        // Slide i belongs to i + 1 options, so the order of the components on the panel matters;
        // extra ones are ignored.
        for (size_t i = 0; i < slides.size() && i < m_SlideTweens.size(); ++i) m_SlideTweens[i] = slides[i];
    }
    m_PostPanel = UIElement::Find(root, "screen/post_panel");
    m_PostFirst = UIElement::Find(root, "screen/post_panel/list/item");
    m_BackBtn = UIElement::Get<engine::Button>(root, "screen/top/back_btn");
    m_NameBtn = UIElement::Get<engine::Button>(root, "screen/top/name_btn");
    m_TitleText = UIElement::Get<engine::UIText>(root, "screen/top/name_btn/txt");
    m_HistoryBtn = UIElement::Get<engine::Button>(root, "screen/top/history_btn");
    m_HistoryPanel = UIElement::Find(root, "screen/history_panel");
    m_HistoryFirst = UIElement::Find(root, "screen/history_panel/list/item");
    m_HistoryNoData = UIElement::Find(root, "screen/history_panel/nodata");
    m_GroupBar = UIElement::Get<ScrollView>(root, "screen/group_bar");
    m_PhotoView = UIElement::Find(root, "screen/photo_view");
    m_PhotoViewImg = UIElement::Get<engine::Image>(root, "screen/photo_view/img");
    m_PhotoClose = UIElement::Get<engine::Button>(root, "screen/photo_view/close_btn");

    Listen(m_TalkArea, [this] { ClickTalkArea(); });
    Listen(m_SendBtn, [this] { ClickSendBtn(); });
    for (int i = 0; i < 3; ++i) Listen(m_OptionBtns[i], [this, i] { SelectButton(i + 1); });
    static constexpr const char* kTabs[] = {"btn_All", "btn_Plot", "btn_Fetters", "btn_Life"};
    // The position in kTabs is the tab number handed to the lists: btn_All sends 0 and btn_Life
    // sends 3.
    for (int i = 0; i < 4; ++i) {
        Listen(engine::Ref<engine::Button>(UIElement::Get<engine::Button>(root, std::string("screen/post_panel/tabs/") + kTabs[i])),
               [this, i] { SwitchPost(i); });
        Listen(engine::Ref<engine::Button>(
                   UIElement::Get<engine::Button>(root, std::string("screen/history_panel/tabs/") + kTabs[i])),
               [this, i] { SwitchListPost(i); });
    }
    Listen(m_HistoryBtn, [this] { OpenHistory(); });
    Listen(m_BackBtn, [this] { BackBtn(); });
    Listen(m_NameBtn, [this] { ToggleGroupBar(); });
    Listen(m_TalkMask, [this] { CloseTalkArea(); });
    Listen(m_PhotoClose, [this] { CloseFullScreen(); });
    // Stays hidden until ShowContent, so the player does not see the messages being put in place
    // at the start.
    UIElement::Show(m_MessageContent, false);
    UIElement::Show(m_TalkHint, false);
    UIElement::Show(m_EndMarker, false);
    // The templates are hidden for good; NewChatPlay switches each copy on by itself.
    UIElement::Show(m_PlayerTemplate, false);
    UIElement::Show(m_TargetTemplate, false);
    for (auto& t : m_SlideTweens)
        if (engine::Tween* tw = t.get()) tw->SetEnabled(false);
    Util::SetScreenSize("screen", transform());
    // Initial setting.
    UIElement::Show(m_TalkMask, false);
    if (engine::UIText* t = m_TalkText.get()) t->SetText(std::string());
    m_waitSelect = false;
    m_selectSize = 0;
    m_NowSelect = 0;
    Interactable(m_SendBtn, false);
    UIElement::Show(m_SendHint, false);
}

bool LineSystemUI::Init(IAsyncRequestLoad*) {
    // Nothing has to be loaded beforehand, so this reports success at once; the script is
    // requested later by StartUp.
    ZY_HOTFIX_R("LineSystemUI.Init");
    return true;
}

void LineSystemUI::OnEnable() {
    // Switching the screen off and on again must not start a second chat over the running one.
    if (m_Started) return;
    m_Started = true;
    StartRoutine(StartUp());
}

void LineSystemUI::OnDestroy() {
    ZY_HOTFIX("LineSystemUI.OnDestroy");
    if (StateMachine::StateMachineBehaviour* runner = state.get()) runner->SetEnabled(false);
    // A newer screen may already have set lineSys in its Awake, and its pointer must not be
    // cleared here.
    if (lineSys.get() == this) lineSys.reset();
}

// --- start-up ---------------------------------------------------------------------

engine::Routine LineSystemUI::StartUp() {
    // The runner is held back until its script and saved answers are in place.
    if (StateMachine::StateMachineBehaviour* runner = state.get()) runner->DisableStateMachine(true);
    IALoader = ResourceLoader::Adapter();
    std::string name;
    GetLoadName(name);
    // With a chat to load, PlayScript enables the runner once the script arrives. Otherwise the
    // runner already carries a script and is started directly, without fast-forward, since there
    // are no saved answers.
    if (m_nowLineData) {
        SetTitleAndEnd();
        RemoveRedPoint();
        LoadStateMachine(name, false);
    } else if (StateMachine::StateMachineBehaviour* runner = state.get()) {
        runner->SetEnabled(true);
        runner->EnableStateMachine();
        runner->SetQuickPass(false);
        // The one-frame delay lets the runner start before ShowContent asks it for the quick pass.
        StartRoutine(DelayTask(1, [this] { ShowContent(); }));
    }
    // The main scene's screens stay loaded under the scene: their top one steps aside.
    if (UIManager::main) UIManager::SwitchGameUI(false);
    // The home screen's persistent frame shows none of its parts over a story scene.
    SetMenuShow(false, false, false, false);
    SetMenuState();
    InitGroup();
    // Nothing above waits; this statement is what makes the function a routine that StartRoutine
    // can take.
    co_return;
}

// Chooses the chat and its script name. A runner that already has a script leaves both empty,
// which StartUp reads as "use what is there".
void LineSystemUI::GetLoadName(std::string& name) {
    ZY_HOTFIX("LineSystemUI.GetLoadName");
    name.clear();
    m_nowLineData.reset();
    if (StateMachine::StateMachineBehaviour* runner = state.get(); runner && runner->stateMachine) return;
    // Without the main UI, the store or a chosen line, the default line is played.
    if (!UIManager::main || !DB::IsValid() || !DB::Line() || !DB::Line()->m_nowReadingLine)
        m_nowLineData = std::make_shared<LineData>(DEFAULT_LINE_ID);
    else
        m_nowLineData = DB::Line()->m_nowReadingLine;
    // Without a table row the name stays empty, and LoadStateMachine then requests nothing.
    if (m_nowLineData->m_Data) name = m_nowLineData->m_Data->m_FileName;
}

// Fills the title and the end marker. A character "Cat" and a chat named "Tea" give the marker
// "Cat[Tea]END"; missing rows leave those parts empty.
void LineSystemUI::SetTitleAndEnd() {
    ZY_HOTFIX("LineSystemUI.SetTitleAndEnd");
    const LineQueryRow* row = m_nowLineData ? m_nowLineData->m_Data : nullptr;
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* who = row && chars ? chars->GetDataByID(row->m_NameID) : nullptr;
    const std::string title = who ? who->m_Name : std::string();
    if (engine::UIText* t = m_TitleText.get()) t->SetText(title);
    if (engine::UIText* t = m_EndMarkerText.get())
        t->SetText(engine::Format("{0}[{1}]END", title, row ? row->m_Name : std::string()));
}

void LineSystemUI::RemoveRedPoint() {
    ZY_HOTFIX("LineSystemUI.RemoveRedPoint");
    if (!m_nowLineData || !DB::IsValid() || !DB::RedPoint()) return;
    // The request goes out only if the dot is there, which spares the server a message when an old
    // chat is opened again.
    if (DB::RedPoint()->HasRedPoint(ERedPointType::eRPT_Line, m_nowLineData->m_Id))
        SendData::RemoveRedPoint(ERedPointType::eRPT_Line, m_nowLineData->m_Id);
}

void LineSystemUI::LoadStateMachine(const std::string& name, bool setDefaultState) {
    ZY_HOTFIX("LineSystemUI.LoadStateMachine", name, setDefaultState);
    if (name.empty() || !IALoader) return;
    // The script may arrive after the scene has been left, so the callback holds a checked
    // reference instead of this.
    engine::Ref<LineSystemUI> self(this);
    IALoader->RequestStateMachine(name, [self, setDefaultState](std::shared_ptr<StateMachine::StateMachine> script) {
        if (!self) {
            // The scene went meanwhile: nothing keeps the asset.
            if (script) engine::AssetObject::DestroyImmediate(script.get());
            return;
        }
        self->PlayScript(script, setDefaultState);
    });
}

// The order of the steps matters. The script is put into the runner before SetParameter, which
// writes into runner->stateMachine, and InitStateMachine follows so that the saved answers are
// part of what it sets up. Enabling comes last.
void LineSystemUI::PlayScript(const std::shared_ptr<StateMachine::StateMachine>& script, bool setDefaultState) {
    ZY_HOTFIX("LineSystemUI.PlayScript", setDefaultState);
    if (!script) return;
    // The running script is a copy, so the parameters written during play do not change the loaded
    // asset.
    auto copy = engine::AssetObject::Instantiate(script);
    if (!copy) return;
    if (!state) state = UIElement::Get<StateMachine::StateMachineBehaviour>(gameObject(), "statemachine");
    StateMachine::StateMachineBehaviour* runner = state.get();
    if (!runner) return;
    // Fast-forward is used only if there are saved answers to replay; a new chat plays at normal
    // speed.
    runner->SetQuickPass(HasSelect());
    runner->ChangeStageMachine(copy);
    // The saved answers go into the source; copying it again brings them into the running copy.
    SetParameter();
    runner->InitStateMachine();
    // A runner that has not run yet enters the default state in its first frame by itself.
    if (setDefaultState && runner->startedEnter) runner->SetDefaultState();
    runner->SetEnabled(true);
    runner->EnableStateMachine();
    // One frame later the runner has had the chance to enter its first state, and the messages can
    // be shown.
    StartRoutine(DelayTask(1, [this] { ShowContent(); }));
}

bool LineSystemUI::HasSelect() const { return m_nowLineData && m_nowLineData->m_EndSelect > 0; }

// Brings the saved answers into the script and into this screen's own replay state. Does nothing
// without saved answers or without a script.
void LineSystemUI::SetParameter() {
    ZY_HOTFIX("LineSystemUI.SetParameter");
    StateMachine::StateMachineBehaviour* runner = state.get();
    if (!HasSelect() || !runner || !runner->stateMachine) return;
    StateMachine::StateMachine& source = *runner->stateMachine;
    // The stored count may exceed the list: 3 answers counted with 2 stored gives 2, which keeps
    // the loop inside m_Selects. The "end" parameter still gets the full 3.
    const int32_t count = std::min<int32_t>(m_nowLineData->m_EndSelect, static_cast<int32_t>(m_nowLineData->m_Selects.size()));
    source.SetParameter("end", StateMachine::AnyValue(m_nowLineData->m_EndSelect), true);
    for (int32_t i = 0; i < count; ++i) {
        // The group ID serves as the parameter name: an answer in group 1203 sets "1203" to true,
        // provided the script has such a parameter.
        const std::string name = std::to_string(m_nowLineData->m_Selects[static_cast<size_t>(i)].m_ID);
        if (source.GetPrameter(name)) source.SetParameter(name, StateMachine::AnyValue(true), false);
    }
    SetState(m_nowLineData->m_EndSelect, m_nowLineData->m_Selects);
}

// From here on SetSelect takes its answers from this list, as long as fewer than count choices
// have been passed. The list is taken by value, so the saved one in the line data stays whole.
void LineSystemUI::SetState(int32_t count, std::vector<SelectGroup> list) {
    ZY_HOTFIX("LineSystemUI.SetState", count);
    m_HaveSeenSelect = count;
    m_ParameterList = std::move(list);
}

bool LineSystemUI::IsQuickPass() const {
    const StateMachine::StateMachineBehaviour* runner = state.get();
    return runner && runner->IsQuickPass();
}

// Reveals the message list and hands the runner the event name on which its quick pass works, with
// a callback that scrolls down and checks for the end.
void LineSystemUI::ShowContent() {
    ZY_HOTFIX("LineSystemUI.ShowContent");
    UIElement::Show(m_MessageContent, true);
    StateMachine::StateMachineBehaviour* runner = state.get();
    if (!runner) return;
    engine::Ref<LineSystemUI> self(this);
    runner->QuickPass(kDisplayEnd, [self] {
        if (!self) return;
        self->UpdateToLatest();
        // True marks the end as reached by replay, so the finish is not reported to the server and
        // the marker appears without the wait.
        self->CheckEnd(true);
    });
}

// With 0 frames the task runs at once. ClearStateMachine stops these routines, so a pending task
// is dropped when the chat changes.
engine::Routine LineSystemUI::DelayTask(int frames, std::function<void()> task) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    if (task) task();
}

// --- the message queue ------------------------------------------------------------

void LineSystemUI::Update() {
    // A message leaves the queue only when no bubble is still playing, so the animated bubbles
    // appear one after another and in order.
    if (m_QueueChatContent.empty() || m_WaitChatBoxPlaying > 0) return;
    // Works on a copy, because what the handlers set off may change the queue while the entry is
    // still in use.
    const ChatContent head = m_QueueChatContent.front();
    switch (head.m_ChatContentType) {
        case EChatContentType::eCCT_ChatSelect: InvokeSelect(head); break;
        case EChatContentType::eCCT_ChatContent: NewChatPlay(head, true); break;
        case EChatContentType::eCCT_ChatTarget:
            // After the player's answer the other side waits a moment. The time runs down only
            // while its message is at the head, and returning here keeps that message queued. With
            // a delay of 1.0 and frames of 0.25, four frames pass and the fifth plays it.
            if (m_DelayAfterPlayerTalk > 0 && !head.IsPlayerChat()) {
                m_DelayAfterPlayerTalk -= engine::Time::deltaTime();
                return;
            }
            NewChatPlay(head, true);
            break;
        default: break;
    }
    // Tested again because popping an empty deque is undefined. The entry stays queued while its
    // handler runs, so CheckEnd does not take the chat for finished too early.
    if (!m_QueueChatContent.empty()) m_QueueChatContent.pop_front();
}

void LineSystemUI::AddChatPlay(int32_t targetType, int32_t target, int32_t talkID, float inputTime) {
    ZY_HOTFIX("LineSystemUI.AddChatPlay", targetType, target, talkID, inputTime);
    // No typing time while the player catches up on known messages. With 2 saved answers, messages
    // at a choice count of 0 to 2 appear at once; after the first new choice the count is 3 and
    // typing returns.
    if (m_HaveSeenSelect != 0 && m_NowSeenSelect <= m_HaveSeenSelect && !m_ShowChatTyping) inputTime = 0;
    ChatContent entry(targetType, target, talkID, inputTime);
    // During fast-forward the bubble is made and finished right here. The queue would spread the
    // replay over many frames.
    if (IsQuickPass()) NewChatPlay(entry, false);
    else m_QueueChatContent.push_back(std::move(entry));
}

void LineSystemUI::AddChatPlay(const std::string& text) {
    ZY_HOTFIX("LineSystemUI.AddChatPlay", text);
    ChatContent entry(text);
    if (IsQuickPass()) NewChatPlay(entry, false);
    else m_QueueChatContent.push_back(std::move(entry));
}

// Replaces the player's given name and surname. With the given name "Mia", "Hi %n%" becomes "Hi
// Mia"; without character data the placeholder turns into nothing. Texts without "%" are returned
// before the store is touched.
std::string LineSystemUI::ChangeContext(const std::string& text) {
    ZY_HOTFIX_SR("LineSystemUI.ChangeContext", text);
    if (text.find('%') == std::string::npos) return text;
    const CharData* p = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    std::string out = engine::Text::Replace(text, "%n%", p ? p->GivenName() : std::string());
    return engine::Text::Replace(out, "%s%", p ? p->SurName() : std::string());
}

// Copies the matching template, adds it to the list and fills it, animated or at once. An entry
// that is neither the player's nor the other side's makes no bubble.
void LineSystemUI::NewChatPlay(const ChatContent& entry, bool animated) {
    ZY_HOTFIX("LineSystemUI.NewChatPlay", animated);
    engine::GameObject* tpl = entry.IsPlayerChat() ? m_PlayerTemplate.get()
                              : entry.IsTargetChat() ? m_TargetTemplate.get()
                                                     : nullptr;
    engine::RectTransform* content = m_MessageContent.get();
    // Leaving here is harmless for the queue: the playing count has not been raised yet, so Update
    // goes on with the next entry.
    if (!tpl || !content) return;
    engine::GameObject* copy = engine::Instantiate(tpl, content->gameObject());
    if (!copy) return;
    copy->SetActive(true);
    // The end marker stays the last row.
    if (engine::GameObject* end = m_EndMarker.get()) end->transform()->SetAsLastSibling();
    m_chatList.emplace_back(copy);
    engine::Vector2 size = content->sizeDelta();
    // The content grows by a fixed height per bubble, whatever kind of message it holds.
    content->SetSizeDelta({size.x, size.y + kBubbleHeight});
    LineChatBox* box = copy->GetComponent<LineChatBox>();
    // A template without the component still leaves its copy in the list, but nothing waits for
    // it.
    if (!box) return;
    // Must be set before the fill, because the bubble loads its avatar during it.
    box->IALoader = IALoader;
    // Raised before the fill: a quick fill calls FinishCallback inside the call, and that lowers
    // the count again. The callbacks are set before the fill for the same reason.
    ++m_WaitChatBoxPlaying;
    engine::Ref<LineSystemUI> self(this);
    box->UpdateCallback = [self] { if (self) self->UpdateToLatest(); };
    box->FinishCallback = [self] { if (self) self->ChatBoxFinishCallback(); };
    if (entry.m_ChatContentType == EChatContentType::eCCT_ChatTarget) {
        if (animated) box->SetContenData(entry.m_TargetType, entry.m_Target, entry.m_TalkID, entry.m_InputTime);
        else box->QuickSetContentData(entry.m_TargetType, entry.m_Target, entry.m_TalkID, entry.m_InputTime);
    } else {
        // The bubble shows a passed text as it is, so the names are put in here.
        const std::string text = ChangeContext(entry.m_TalkContent);
        if (animated) box->SetContenData(text);
        else box->QuickSetContentData(text);
    }
}

void LineSystemUI::ChatBoxFinishCallback() {
    ZY_HOTFIX("LineSystemUI.ChatBoxFinishCallback");
    // Lowered first, because CheckEnd below refuses to end the chat while a bubble counts as
    // playing.
    --m_WaitChatBoxPlaying;
    // Tells the script that the message has been shown. Sent before CheckEnd, so a message the
    // script queues in response keeps the chat open.
    if (StateMachine::StateMachineBehaviour* runner = state.get()) runner->SendEvent(kDisplayEnd, {});
    UpdateToLatest();
    CheckEnd(false);
}

void LineSystemUI::UpdateToLatest() {
    ZY_HOTFIX("LineSystemUI.UpdateToLatest");
    // The layout is rebuilt before scrolling; otherwise the scroll would use the height from
    // before the new bubble.
    if (engine::RectTransform* content = m_MessageContent.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    engine::Ref<engine::ScrollRect> list = m_MessageList;
    const auto scroll = [list] {
        if (engine::ScrollRect* s = list.get()) s->SetVerticalNormalizedPosition(0);
    };
    // At normal speed the scroll waits a frame for the layout to settle. The lambda holds the
    // list, not this screen.
    if (IsQuickPass()) scroll();
    else StartRoutine(DelayTask(1, scroll));
}

// --- choices and the reply --------------------------------------------------------

void LineSystemUI::SetSelect(int32_t selectSize, int32_t selectID, int32_t parameterName) {
    // Called for each choice in the script. With 2 saved answers, choices 0 and 1 are answered
    // from the list and choice 2 is queued for the player.
    ZY_HOTFIX("LineSystemUI.SetSelect", selectSize, selectID, parameterName);
    const int32_t i = m_NowSeenSelect;
    if (i < m_HaveSeenSelect && i >= 0 && static_cast<size_t>(i) < m_ParameterList.size()) {
        // Kept in m_NowSelect until CheckSelect takes it; that call also moves the count on to the
        // next saved answer. The chosen text is added as a normal message.
        m_NowSelect = m_ParameterList[static_cast<size_t>(i)].m_Select;
        if (const ZySelectQueryRow* row = Option(selectID, m_NowSelect)) AddChatPlay(row->m_Content);
        return;
    }
    // A new choice, or a saved one whose answer the list lacks: offered to the player.
    m_QueueChatContent.emplace_back(selectSize, selectID, parameterName, EChatContentType::eCCT_ChatSelect);
    // Fast-forward stops at the first open choice, so the messages after it are queued and
    // animated.
    if (StateMachine::StateMachineBehaviour* runner = state.get()) runner->SetQuickPass(false);
}

// Tells whether the pending answer is the given value, and consumes it if so: a second check with
// the same value fails, and the choice count rises once per answer. Without a match nothing
// changes, so the other values can still be tried.
bool LineSystemUI::CheckSelect(int32_t value) {
    ZY_HOTFIX_R("LineSystemUI.CheckSelect", value);
    if (m_NowSelect < 1 || m_NowSelect != value) return false;
    m_NowSelect = 0;
    ++m_NowSeenSelect;
    return true;
}

void LineSystemUI::InvokeSelect(const ChatContent& entry) {
    ZY_HOTFIX("LineSystemUI.InvokeSelect");
    // Cleared before SetSelectContent, which may set the answer and enable sending by itself for a
    // forced option.
    m_NowSelect = 0;
    Interactable(m_SendBtn, false);
    UIElement::Show(m_SendHint, false);
    UIElement::Show(m_TalkHint, true);
    // Size and group are read by SetSelectContent, which may cut the size to 1. OpenTalkArea comes
    // after it because it picks the slide by that final size.
    m_selectSize = entry.m_SelectSize;
    m_SelectStartID = entry.m_SelectID;
    m_waitSelect = true;
    SetSelectContent();
    OpenTalkArea();
    // Compared before the count goes up. Once the player is past the saved choices, typing stays
    // on for the rest of the chat.
    if (m_NowSeenSelect > m_HaveSeenSelect) m_ShowChatTyping = true;
    ++m_NowSeenSelect;
}

// Works out which option the game picks by itself, judged by the score type of the group's first
// option. Returns the option number, or 0 if the group is missing, has no option 1 or leaves the
// choice to the player.
int32_t LineSystemUI::ForcedOption(int32_t group) const {
    ZY_HOTFIX_R("LineSystemUI.ForcedOption", group);
    const SelectQueryTable* table = QueryDB::Select();
    const SelectQueryTable::Options* options = Options(group);
    if (!table || !options || options->empty()) return 0;
    const ZySelectQueryRow* first = Option(group, 1);
    if (!first) return 0;
    // The group's rows in table order (the order the options were read in).
    std::vector<const ZySelectQueryRow*> rows;
    for (const auto& [seq, row] : *options) rows.push_back(row);
    int32_t k = 1;
    switch (first->m_ScoreType1) {
        case ESelectScoreType::ESS_ScoreSelect: {
            // The option follows an answer given in another chat. If option 2 asks for answer 2 in
            // group 50 and that chat holds it, the result is 2. With no match, or without that
            // chat, the last option is taken.
            LineDataPtr other = DB::IsValid() && DB::Line() ? DB::Line()->GetLineByID(first->m_ScoreParam1) : nullptr;
            bool matched = false;
            for (const ZySelectQueryRow* row : rows) {
                k = row->m_Sequence;
                if (!other) continue;
                for (const SelectGroup& s : other->m_Selects)
                    if (s.m_ID == row->m_ScoreValue1 && s.m_Select == row->m_ScoreParam2) matched = true;
                if (matched) break;
            }
            if (!matched) k = rows.back()->m_Sequence;
            return k;
        }
        case ESelectScoreType::ESS_LoveLevel: {
            const CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
            // The options are read as rising thresholds, and the loop stops at the first one not
            // reached. Thresholds 1, 3 and 5 with level 4 give option 2. A level below the first
            // threshold still gives 1, and without the character store the level counts as 1.
            for (const ZySelectQueryRow* row : rows) {
                const int32_t lv = chars ? chars->GetRelationLvByTypeID(static_cast<ECharType>(2), row->m_ScoreParam1) : 1;
                if (lv < row->m_ScoreValue1) break;
                k = row->m_Sequence;
            }
            return k;
        }
        case ESelectScoreType::ESS_MessageTime: {
            // The same ladder for the number of repeats: thresholds 0, 1 and 3 with 2 repeats give
            // option 2. The rows must be in rising order for this to work.
            const int32_t repeat = m_nowLineData ? m_nowLineData->m_RepeatTime : 0;
            for (const ZySelectQueryRow* row : rows) {
                if (repeat < row->m_ScoreParam1) break;
                k = row->m_Sequence;
            }
            return k;
        }
        default: return 0;
    }
}

void LineSystemUI::SetSelectContent() {
    ZY_HOTFIX("LineSystemUI.SetSelectContent");
    const SelectQueryTable::Options* options = Options(m_SelectStartID);
    // Also the path by which ClearSelect empties the panel, since it sets the group to 0
    // beforehand.
    if (!options || options->empty()) {
        for (auto& b : m_OptionBtns) UIElement::Show(b, false);
        return;
    }
    const ZySelectQueryRow* first = Option(m_SelectStartID, 1);
    const ESelectScoreType type = first ? first->m_ScoreType1 : ESelectScoreType::ESS_None;
    // In editor mode a forced choice is left open, so that each branch can be tried by hand.
    const bool forced = !IsEditorMode && (type == ESelectScoreType::ESS_ScoreSelect ||
                                          type == ESelectScoreType::ESS_LoveLevel || type == ESelectScoreType::ESS_MessageTime);
    if (!forced) {
        for (int32_t n = 1; n <= 3; ++n) {
            // With a size of 2, buttons 1 and 2 are shown and button 3 is hidden. A shown button
            // without a table row keeps its earlier text.
            const bool on = n <= m_selectSize;
            UIElement::Show(m_OptionBtns[n - 1], on);
            if (!on) continue;
            if (const ZySelectQueryRow* row = Option(m_SelectStartID, n))
                if (engine::UIText* t = m_OptionTxts[n - 1].get()) t->SetText(Util::ChangeContext(row->m_ShortConten));
        }
        return;
    }
    const int32_t k = ForcedOption(m_SelectStartID);
    m_NowSelect = k;
    // The answer is already fixed, so sending is possible without tapping an option first.
    Interactable(m_SendBtn, true);
    UIElement::Show(m_SendHint, true);
    for (int32_t n = 1; n <= 3; ++n) {
        UIElement::Show(m_OptionBtns[n - 1], n == k);
        if (n != k) continue;
        if (const ZySelectQueryRow* row = Option(m_SelectStartID, n))
            if (engine::UIText* t = m_OptionTxts[n - 1].get()) t->SetText(Util::ChangeContext(row->m_ShortConten));
    }
    // One button is left, so OpenTalkArea must use the slide for a single option, whatever size
    // the script gave.
    m_selectSize = 1;
}

void LineSystemUI::OpenTalkArea() {
    ZY_HOTFIX("LineSystemUI.OpenTalkArea");
    // The slide runs forward from its start, also after it last closed the panel.
    if (m_selectSize >= 1 && m_selectSize <= 3)
        if (engine::Tween* t = m_SlideTweens[static_cast<size_t>(m_selectSize - 1)].get()) {
            t->SetDirection(engine::Tween::Direction::Forward);
            t->SetNormalizedTime(0);
            t->PlayForward();
        }
    // The mask doubles as the "open" flag: ClickTalkArea looks at it to decide between opening and
    // closing, and a tap on it closes the area.
    UIElement::Show(m_TalkMask, true);
    UIElement::Show(m_OptionPanel, true);
    UIElement::Show(m_PostPanel, false);
}

void LineSystemUI::CloseTalkArea() {
    ZY_HOTFIX("LineSystemUI.CloseTalkArea");
    // Size 2 takes slide 1, size 3 takes slide 2 and smaller sizes take slide 0. Size 0 therefore
    // plays a slide here, while OpenTalkArea plays none for it.
    const size_t which = m_selectSize == 2 ? 1 : m_selectSize < 3 ? 0 : 2;
    if (engine::Tween* t = m_SlideTweens[which].get()) {
        t->SetDirection(engine::Tween::Direction::Reverse);
        t->PlayReverse();
    }
    UIElement::Show(m_TalkMask, false);
}

// What a tap does depends on whether a chat is loaded. With one, or in editor mode, it opens and
// closes the options, but only while a choice is waiting.
void LineSystemUI::ClickTalkArea() {
    ZY_HOTFIX("LineSystemUI.ClickTalkArea");
    const bool maskShown = m_TalkMask && m_TalkMask->gameObject()->activeSelf();
    if (m_nowLineData || IsEditorMode) {
        if (!m_waitSelect) return;
        if (!maskShown) OpenTalkArea();
        else CloseTalkArea();
        return;
    }
    if (!maskShown) {
        // Without a chat the area offers the post list instead, provided the store has waiting
        // entries.
        if (DB::IsValid() && DB::Line() && !DB::Line()->WaitData().empty()) {
            UIElement::Show(m_OptionPanel, false);
            UIElement::Show(m_PostPanel, true);
            SetPostContent();
        }
    } else {
        CloseTalkArea();
    }
}

// Counts UTF-16 units, not bytes, so a text in a multi-byte script is not taken for longer than it
// is. A text of exactly kTalkShortUnits still gets the short height.
float LineSystemUI::TalkAreaHeight(const std::string& text) {
    return engine::Text::Utf16Length(text) > kTalkShortUnits ? kTalkLong : kTalkShort;
}

// Marks an option without sending it, so the player can change the choice until ClickSendBtn.
// Ignored when no choice is waiting.
void LineSystemUI::SelectButton(int32_t n) {
    ZY_HOTFIX("LineSystemUI.SelectButton", n);
    if (!m_waitSelect) return;
    UIElement::Show(m_TalkHint, false);
    m_NowSelect = n;
    Interactable(m_SendBtn, true);
    UIElement::Show(m_SendHint, true);
    const ZySelectQueryRow* row = Option(m_SelectStartID, n);
    if (!Options(m_SelectStartID) || !row) return;
    // The button carries the short text; the full wording goes into the talk field, which grows if
    // needed.
    if (engine::UIText* t = m_TalkText.get()) t->SetText(row->m_Content);
    if (engine::RectTransform* r = m_TalkAreaRect.get())
        r->SetSizeDelta({r->sizeDelta().x, TalkAreaHeight(row->m_Content)});
}

// Shows the answer as the player's message and sends it to the server. The script is not told
// here: that happens in UpdateState, once the reply is confirmed.
void LineSystemUI::ClickSendBtn() {
    ZY_HOTFIX("LineSystemUI.ClickSendBtn");
    const ZySelectQueryRow* row = m_NowSelect > 0 ? Option(m_SelectStartID, m_NowSelect) : nullptr;
    if (!row) return;
    // From here on the option buttons and the talk area no longer react to this choice.
    m_waitSelect = false;
    AddChatPlay(row->m_Content);
    // A random pause before the other side's next message, counted down in Update.
    m_DelayAfterPlayerTalk = engine::Random::Range(kReplyDelayMin, kReplyDelayMax);
    // Set before the request, because UpdateState ignores a chat update unless a reply is pending.
    // m_NowSelect and m_SelectStartID keep their values until then, since the script needs both.
    m_ReplyPending = true;
    if (m_nowLineData) SendData::LineReply(m_nowLineData->m_Id, m_SelectStartID, m_NowSelect);
    // Editor mode confirms the answer itself and does not wait for a chat update.
    if (IsEditorMode) UpdateState();
    CloseTalkArea();
    ClearText();
    UIElement::Show(m_TalkHint, false);
}

void LineSystemUI::ClearText() {
    if (engine::UIText* t = m_TalkText.get()) t->SetText(std::string());
    if (engine::RectTransform* r = m_TalkAreaRect.get()) r->SetSizeDelta({r->sizeDelta().x, kTalkShort});
}

void LineSystemUI::UpdateState() {
    ZY_HOTFIX("LineSystemUI.UpdateState");
    // Every chat update of the phone flow lands here; only the one after a sent
    // reply confirms it (the others carry no answer of this screen).
    if (!m_ReplyPending) return;
    // Cleared before the events go out, so an update they set off does not report the same answer
    // twice.
    m_ReplyPending = false;
    if (StateMachine::StateMachineBehaviour* runner = state.get()) {
        // The script gets two events of the same name: first the group ID as a string, then the
        // chosen option as a number. The order and the types tell them apart.
        runner->SendEvent(kSelectButton, StateMachine::AnyValue(std::to_string(m_SelectStartID)));
        runner->SendEvent(kSelectButton, StateMachine::AnyValue(m_NowSelect));
    }
    // Cleared after the events, which still carry the value.
    m_NowSelect = 0;
    Interactable(m_SendBtn, false);
    UIElement::Show(m_SendHint, false);
}

// Puts the choice area back into the state it has before a first choice. The group is set to 0
// before SetSelectContent, which then hides the option buttons.
void LineSystemUI::ClearSelect() {
    ZY_HOTFIX("LineSystemUI.ClearSelect");
    m_NowSelect = 0;
    Interactable(m_SendBtn, false);
    UIElement::Show(m_SendHint, false);
    UIElement::Show(m_TalkHint, false);
    m_waitSelect = false;
    m_selectSize = 0;
    m_SelectStartID = 0;
    m_ReplyPending = false;
    SetSelectContent();
}

void LineSystemUI::UpdateValueChangeData(const ValueChangeData& data) {
    ZY_HOTFIX("LineSystemUI.UpdateValueChangeData");
    if (DB::IsValid() && DB::Char()) DB::Char()->UpdateRelationEndWay(data);
}

// --- the end ----------------------------------------------------------------------

void LineSystemUI::End() {
    ZY_HOTFIX("LineSystemUI.End");
    // The script may end while bubbles are still queued or playing. The flag stays set, and the
    // last bubble's finish callback then gets the check through.
    IsEnd = true;
    CheckEnd(false);
}

// Called when the script ends, when a bubble finishes and after the quick pass. The end starts
// only once the script is over, fast-forward is off, the queue is empty and no bubble is playing.
void LineSystemUI::CheckEnd(bool byQuickPass) {
    ZY_HOTFIX("LineSystemUI.CheckEnd", byQuickPass);
    if (IsQuickPass() || !m_QueueChatContent.empty() || m_WaitChatBoxPlaying > 0 || !IsEnd) return;
    // A chat that reached its end by replay is not reported as finished again.
    if (!byQuickPass) NotifyFinishLine();
    StartRoutine(PlayEnd(byQuickPass));
}

void LineSystemUI::NotifyFinishLine() {
    ZY_HOTFIX("LineSystemUI.NotifyFinishLine");
    if (m_nowLineData) SendData::FinishLine(m_nowLineData->m_Id);
}

engine::Routine LineSystemUI::PlayEnd(bool byQuickPass) {
    // The end is handled once: a bubble finishing meanwhile does not start another.
    IsEnd = false;
    // Gives the player time to read the last message; a replayed chat shows the marker at once.
    if (!byQuickPass) co_await engine::WaitForSeconds(kEndWait);
    if (engine::GameObject* end = m_EndMarker.get()) {
        end->transform()->SetAsLastSibling();
        end->SetActive(true);
    }
    PhoneEnd();
    // The favour gain is kept until its window can be opened. If that window already exists, the
    // value stays and is not lost. The level-up flag below works the same way.
    if (m_Favor > 0 && !UIManager::IsExistWindowUI(UIName::GetUIName(UIName::EUI::window_favor_value))) {
        FavorWindowService::OpenFavorValue.Call(m_FavorCharID, m_Favor);
        m_Favor = 0;
    }
    if (m_FavorLevelUp && !UIManager::IsExistWindowUI(UIName::GetUIName(UIName::EUI::window_favor_lv))) {
        FavorWindowService::OpenFavorLevel.Call();
        m_FavorLevelUp = false;
    }
    // The end marker has just added a row, so the list scrolls once more.
    UpdateToLatest();
}

// --- leaving and the tutorial's hooks -----------------------------------------------

void LineSystemUI::BackBtn() {
    // Goes back one step at a time: an open history panel is closed first, then the tutorial's
    // block is checked, and only then does the screen leave for the game scene.
    ZY_HOTFIX("LineSystemUI.BackBtn");
    if (m_HistoryPanel && m_HistoryPanel->activeSelf()) {
        UIElement::Show(m_HistoryBtn, true);
        UIElement::Show(m_HistoryPanel, false);
        return;
    }
    if (m_bBlockEnd) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, UIText(ETextIndex::eTI_42521_NoviceLineNotEnd));
        return;
    }
    // Tells CheckReturn that leaving has begun, so it does not load the scene a second time.
    m_Leave = true;
    if (UIManager::main) UIManager::main->ReSetNowUI();
    SceneLoader::LoadScene(SceneLoader::GameSceneName);
}

void LineSystemUI::LockReturn() {
    ZY_HOTFIX("LineSystemUI.LockReturn");
    m_bBlockEnd = true;
    // Added beside the BackBtn handler bound in GetChilds. While m_bBlockEnd is set, neither of
    // the two leaves the chat.
    Listen(m_BackBtn, [this] { CheckReturn(); });
}

void LineSystemUI::UnLockReturn() {
    ZY_HOTFIX("LineSystemUI.UnLockReturn");
    // The extra handler stays on the button; the flag alone decides whether it acts.
    m_bBlockEnd = false;
}

void LineSystemUI::CheckReturn() {
    ZY_HOTFIX("LineSystemUI.CheckReturn");
    // Leaves only from a finished chat, with the block lifted and no leaving under way.
    if (!m_nowLineData || !m_nowLineData->m_IsFinish || m_bBlockEnd || m_Leave) return;
    // The tutorial's lock is ended first, while this screen is still there.
    if (TutorialPlays()) NoviceTeachingUI::dialogSys->EndLock();
    BackBtn();
}

void LineSystemUI::PhoneEndJudge() {
    ZY_HOTFIX("LineSystemUI.PhoneEndJudge");
    // Reports to a running tutorial whether the chat is finished; without a chat it reports false.
    if (TutorialPlays()) NoviceTeachingUI::dialogSys->PhoneEndJudge(m_nowLineData && m_nowLineData->m_IsFinish);
}

void LineSystemUI::PhoneEnd() {
    ZY_HOTFIX("LineSystemUI.PhoneEnd");
    // Called from PlayEnd after the marker is shown and before the favour windows open.
    if (TutorialPlays()) NoviceTeachingUI::dialogSys->PhoneEnd();
}
