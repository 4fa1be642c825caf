// The live channel screen's life: entry and script choice, the header, the
// playback clock and its step events, the chat room, polls, the player's
// messages and gifts, and leaving.
#include "client/ui/story/live/LiveSystemUI.h"

#include <algorithm>
#include <limits>

#include "client/assets/ResourceLoader.h"
#include "client/audio/AudioMgr.h"
#include "client/boot/SceneLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/script/AnyValue.h"
#include "client/script/State.h"
#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/store/core/DB.h"
#include "client/store/core/GlobalPlayerSetting.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SelectQueryTable.h"
#include "client/tables/TextLimitQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/story/dialogue/StoryStage.h"
#include "client/ui/story/dialogue/ZyDialogSystemChar.h"
#include "client/ui/story/live/LiveServices.h"
#include "engine/assets/AssetObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace {

// Null when the database is not up; callers test the result before each use.
ChannelDB* Channels() { return DB::IsValid() ? DB::Channel() : nullptr; }

void Listen(const engine::Ref<engine::Button>& button, std::function<void()> fn) {
    if (engine::Button* b = button.get()) b->onClick.AddListener(std::move(fn));
}

void SetText(const engine::Ref<engine::UIText>& label, const std::string& text) {
    if (engine::UIText* t = label.get()) t->SetText(text);
}

// Cuts towards zero, 59.9 to 59. NaN becomes 0 and values beyond the 32-bit range are clamped,
// because converting such a float to int is undefined in C++.
int32_t TruncToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// 32-bit wrapping difference, without signed overflow.
int32_t WrapSub(int32_t a, int32_t b) {
    // Unsigned arithmetic wraps modulo 2^32, so the smallest int32_t minus 1 gives the largest one
    // instead of undefined behaviour.
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

// --- poll option and chat message -----------------------------------------------------

LiveSelectItem::LiveSelectItem(engine::GameObject* item) : m_Item(item) {
    // The click listener below keeps a raw this, so the object must stay at its address for as
    // long as the button can be clicked; m_Buttons holds it through a unique_ptr, which survives
    // growth of the vector.
    m_Content = UIElement::Get<engine::UIText>(item, "txt");
    m_Check = UIElement::Find(item, "check");
    m_VoteNum = UIElement::Get<engine::UIText>(item, "vote");
    m_Btn = item ? item->GetComponent<engine::Button>() : nullptr;
    if (engine::Button* b = m_Btn.get())
        b->onClick.AddListener([this] {
            // Both members are read at the click, so the owner can set OnSelect after construction
            // and change m_Select whenever the button is reused.
            if (OnSelect) OnSelect(m_Select);
        });
}

void LiveSelectItem::SetData() {
    // An item without a row is hidden, which is how SetUISelect retires buttons a smaller poll
    // does not need.
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    SetText(m_Content, m_Data->m_Content);
    UIElement::Show(m_Check, IsSelect);
    UIElement::Show(m_VoteNum, ShowVote);
}

void LiveSelectItem::SetShowSelect(bool on) {
    IsSelect = on;
    UIElement::Show(m_Check, on);
}

void LiveSelectItem::SetShowVote(bool on) {
    ShowVote = on;
    UIElement::Show(m_VoteNum, on);
}

void LiveSelectItem::SetButtonInteractable(bool on) {
    if (engine::Button* b = m_Btn.get()) b->SetInteractable(on);
}

void LiveSelectItem::UpdateVote(const LiveVoteCounts* counts) {
    int32_t n = 0;
    // Votes are counted under one-based numbers while m_Select is zero-based: the button with
    // m_Select 2 reads key 3. A missing map or key shows 0.
    if (counts)
        if (const auto it = counts->find(m_Select + 1); it != counts->end()) n = it->second;
    SetText(m_VoteNum, std::to_string(n));
}

LiveChatItem::LiveChatItem(engine::GameObject* item) : m_Item(item) {
    m_Content = UIElement::Get<engine::UIText>(item, "txt");
    m_SizeContent = item ? item->GetComponent<engine::UIText>() : nullptr;
}

// The text goes both to the visible label and to the one on the item object itself, so the two
// stay equal. The leading :: is needed because this member hides the free helper of the same name.
void LiveChatItem::SetText(const std::string& text) {
    ::SetText(m_Content, text);
    ::SetText(m_SizeContent, text);
}

// --- creation -----------------------------------------------------------------------

void LiveSystemUI::Awake() {
    liveSys = this;
    GetChilds();
}

void LiveSystemUI::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Title = UIElement::Get<engine::UIText>(root, "top/title");
    m_FilmPanel = UIElement::Find(root, "top/film");
    m_FilmName = UIElement::Get<engine::UIText>(root, "top/film/txt_name");
    m_LivePanel = UIElement::Find(root, "top/live");
    m_CharName = UIElement::Get<engine::UIText>(root, "top/live/txt_name");
    m_TimeText = UIElement::Get<engine::UIText>(root, "top/live/txt_time");
    m_GiftArea = UIElement::Find(root, "top/live/gift");
    m_OnAirBadge = UIElement::Find(root, "top/live/badge");
    m_ReplayBadge = UIElement::Find(root, "top/live/replay");
    m_GiftNum = UIElement::Get<engine::UIText>(root, "top/live/gift/txt_num");
    m_GiftBtn = UIElement::Get<engine::Button>(root, "top/live/gift/btn_gift");
    m_BackButton = UIElement::Get<engine::Button>(root, "back_btn");
    m_SelectArea = UIElement::Find(root, "select");
    m_SelectGroup = UIElement::Find(root, "select/group");
    m_SelectTemplate = UIElement::Find(root, "select/group/item");
    m_ChatRoom = UIElement::Find(root, "chatroom");
    m_ChatTemplate = UIElement::Find(root, "chatroom/viewport/content/item");
    m_ChatRoomBar = UIElement::Get<engine::Scrollbar>(root, "chatroom/scrollbar");
    m_TalkBar = UIElement::Find(root, "talk");
    m_Input = UIElement::Get<engine::InputField>(root, "talk/input");
    m_SendBtn = UIElement::Get<engine::Button>(root, "talk/btn_send");
    m_EndFadeIN = UIElement::Get<engine::Tween>(root, "front/end_fade_in");
    m_Screen = UIElement::Find(root, "bullet");
    m_ScreenTalk = UIElement::Find(root, "bullet/talk");
    m_ScreenTalkPoolTs = UIElement::Find(root, "bullet/pool");
    // Poll area and templates start hidden. Copies are made from the hidden templates, so each
    // copy has to be shown explicitly after it is created.
    UIElement::Show(m_SelectArea, false);
    UIElement::Show(m_SelectTemplate, false);
    UIElement::Show(m_ChatTemplate, false);
    UIElement::Show(m_ScreenTalk, false);

    Listen(m_SendBtn, [this] { SendLiveMessage(); });
    Listen(m_GiftBtn, [this] { OpenSendGiftWindow(); });
    Listen(m_BackButton, [this] { BackBtn(); });
    if (engine::InputField* in = m_Input.get()) in->onValueChanged.AddListener([this](std::string t) { OnInput(t); });
    if (engine::Tween* t = m_EndFadeIN.get()) {
        // The closing fade stays off until LateEnd starts it, and its end is what leaves the
        // scene.
        t->SetEnabled(false);
        t->onForwardEnd.AddListener([this] { End(); });
    }
    MakeTrails();
    BindPresentation();
    for (const char* child : {"bg", "char", "chat", "select", "top", "chatroom", "talk", "bullet", "front"})
        Util::SetScreenSize(child, transform());
}

void LiveSystemUI::OnEnable() {
    // The screen may be enabled more than once, but the script must be requested and the interface
    // set up a single time.
    if (m_Started) return;
    m_Started = true;
    StartUp();
}

void LiveSystemUI::OnDestroy() {
    ZY_HOTFIX("LiveSystemUI.OnDestroy");
    // The hook is taken back only if it still points at this screen, so that another screen's hook
    // is not removed.
    if (UIManager::main && UIManager::main->m_PreemptTopUI.get() == this) UIManager::UnhookPreemptTopUI();
    if (StateMachine::StateMachineBehaviour* runner = state.get()) runner->SetEnabled(false);
    for (auto* slot : {m_Char01.get(), m_Char02.get(), m_Char03.get()})
        if (slot) slot->SetEnabled(false);
    // Disabled tweens cannot reach the listeners, which hold a raw pointer to this screen.
    for (engine::Tween* t : {m_ChatTweener[0].get(), m_ChatTweener[1].get(), m_ChatTweener[2].get(),
                             m_BackTweener[0].get(), m_BackTweener[1].get(), m_BackTweener[2].get(),
                             m_BackTweener[3].get(), m_BackTweener[4].get(), m_BgFade.get(), m_EndFadeIN.get()})
        if (t) t->SetEnabled(false);
    for (auto& lane : m_ScreenTalkTrailList) lane->m_ScreenTalkList.clear();
    // Another instance may have put itself here in its Awake; its entry must not be cleared.
    if (liveSys.get() == this) liveSys.reset();
    // The scene's music gives way to the login theme, at the player's volume, when the
    // scene closes: what its script played does not go on over the screen it returns to.
    Util::PlayLoginBgm(false);
}

// --- start-up ---------------------------------------------------------------------

void LiveSystemUI::StartUp() {
    StateMachine::StateMachineBehaviour* runner = state.get();
    // The runner is held still until its script is in place. With a file name, OnScriptArrived
    // starts it after the load; without one, it is started below with the machine it already has.
    if (runner) runner->DisableStateMachine(true);
    IALoader = ResourceLoader::Adapter();
    // The slots need the loader before the script runs, since SetChar returns without requesting a
    // portrait when it is null.
    for (auto* slot : {m_Char01.get(), m_Char02.get(), m_Char03.get()})
        if (slot) slot->IALoader = IALoader;
    // This call also sets m_nowQuery when a live event is waiting, so it must come before
    // SetInterFace, which reads the row.
    const std::string name = GetEventName();
    if (!name.empty()) {
        if (IALoader) {
            engine::Ref<LiveSystemUI> self(this);
            IALoader->RequestStateMachine(name, [self](std::shared_ptr<StateMachine::StateMachine> script) {
                // The screen can be gone by the time the script arrives. Nobody would own the
                // script then, so it is destroyed here.
                if (!self) {
                    if (script) engine::AssetObject::DestroyImmediate(script.get());
                    return;
                }
                self->OnScriptArrived(script);
            });
        }
    } else if (runner) {
        runner->SetEnabled(true);
        runner->EnableStateMachine();
    }
    SetInterFace();
    if (GlobalPlayerSetting::IsValid()) m_speed = GlobalPlayerSetting::instance()->DialogSpeed();
    if (UIManager::main) {
        // The main scene's screens stay loaded under the scene: their top one steps aside.
        UIManager::SwitchGameUI(false);
        UIManager::HookPreemptTopUI(this);
    }
    SetMenuShow(false, false, false, false);
    SetMenuState();
}

void LiveSystemUI::OnScriptArrived(const std::shared_ptr<StateMachine::StateMachine>& script) {
    StateMachine::StateMachineBehaviour* runner = state.get();
    if (!script || !runner) return;
    // The runner gets its own instance of the script, so that running it does not alter the loaded
    // object.
    auto copy = engine::AssetObject::Instantiate(script);
    if (!copy) return;
    runner->stateMachine = copy;
    runner->SetEnabled(true);
    runner->EnableStateMachine();
}

std::string LiveSystemUI::GetEventName() {
    ZY_HOTFIX_R("LiveSystemUI.GetEventName");
    if (ChannelDB* channels = Channels(); channels && !channels->CurrentLiveEventName().empty()) {
        // The name is copied before it is cleared in the database. It serves one entry only: a
        // later call finds it empty and falls through to GetData.
        std::string name = channels->CurrentLiveEventName();
        channels->CurrentLiveEventName().clear();
        m_nowQuery = channels->CurrentLiveData();
        return name;
    }
    return GetData();
}

std::string LiveSystemUI::GetData() {
    ZY_HOTFIX_R("LiveSystemUI.GetData");
    // A machine already set on the runner takes precedence. The empty name returned here makes
    // StartUp run that machine instead of loading a file.
    if (StateMachine::StateMachineBehaviour* runner = state.get(); runner && runner->stateMachine) return {};
    return m_nowQuery ? m_nowQuery->m_FileName : std::string();
}

bool LiveSystemUI::Init(IAsyncRequestLoad*) { return true; }

void LiveSystemUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

// Looked up again on every call rather than kept, so callers must expect null whenever the
// database, the row or the entry is absent.
LiveData* LiveSystemUI::NowLiveData() const {
    ChannelDB* channels = Channels();
    if (!channels || !m_nowQuery) return nullptr;
    return channels->GetLiveData(m_nowQuery->m_CharType, m_nowQuery->m_Id);
}

void LiveSystemUI::SetInterFace() {
    ZY_HOTFIX("LiveSystemUI.SetInterFace");
    const ChannelQueryRow* row = m_nowQuery;
    if (!row) return;
    // A film shows messages as moving text over the picture and hides the chat room. The other
    // channel types do the opposite and add the name, badges, countdown and gift area.
    if (row->m_Type == EChannelType::eECT_Film) {
        SetText(m_Title, Util::GetTextIndex(ETextIndex::eTI_2703_Film));
        UIElement::Show(m_FilmPanel, true);
        UIElement::Show(m_LivePanel, false);
        SetText(m_FilmName, "#" + row->m_Title);
        UIElement::Show(m_Screen, true);
        UIElement::Show(m_ChatRoom, false);
        m_NowTime = 0;
    } else {
        SetText(m_Title, Util::GetTextIndex(ETextIndex::eTI_2702_Live));
        UIElement::Show(m_FilmPanel, false);
        UIElement::Show(m_LivePanel, true);
        if (row->m_Id != 0)
            if (const CharQueryTable* chars = QueryDB::Char())
                if (const ZyCharQueryRow* c =
                        chars->GetDataByGroupID(ECharType::ECT_Man, static_cast<int32_t>(row->m_CharType)))
                    SetText(m_CharName, c->m_Name);
        // Supplies the begin and end times for the countdown in UpdateTime; without it that method
        // does nothing.
        if (DB::IsValid() && DB::Welfare())
            m_recommendActivity = DB::Welfare()->GetRecommendDataByTypeID(ERecommendActivityType::eRAT_Live, row->m_Id);
        const LiveData* data = NowLiveData();
        const bool onAir = data && data->IsPlaying();
        // If the layout has no replay badge, this one stays visible in a replay too, so the header
        // is not left without a badge.
        UIElement::Show(m_OnAirBadge, onAir || !m_ReplayBadge);
        UIElement::Show(m_ReplayBadge, !onAir);
        if (onAir) {
            UIElement::Show(m_TalkBar, true);
            UIElement::Show(m_GiftArea, true);
            UpdateGiftData();
            // A viewer who joins a running broadcast starts at its current position, while replays
            // and films start at 0. The chat, poll and step times are all measured on this clock.
            m_NowTime = Channels() ? static_cast<float>(Channels()->StartPlayTime()) : 0;
        } else {
            UIElement::Show(m_TalkBar, false);
            UIElement::Show(m_GiftArea, false);
            m_NowTime = 0;
        }
        UIElement::Show(m_Screen, false);
        UIElement::Show(m_ChatRoom, true);
    }
    InitialRandomTrailList();
}

// --- per frame --------------------------------------------------------------------

void LiveSystemUI::Update() {
    if (LateCallback) {
        // Moved out and cleared before the call, so that a callback which sets LateCallback again
        // has its new value kept for the next frame.
        auto callback = std::move(LateCallback);
        LateCallback = nullptr;
        callback();
    }
    const float dt = engine::Time::deltaTime();
    // Two clocks run side by side: m_NowTime is the position in the programme, and m_AllTime is
    // the typing time, which SetUIState restarts with each line.
    m_NowTime += dt;
    m_AllTime += dt;
    UpdateTime();
    UpdateChatRoom();
    for (auto& lane : m_ScreenTalkTrailList) lane->Move(dt);
    // The result is shown once, when its time has passed. This comes before SendNext, which may
    // close the poll and free the object the pointer refers to.
    if (LiveSelectStateData* poll = m_LiveSelectStateData.get();
        poll && !poll->m_HasShowResult && m_NowTime > static_cast<float>(poll->ShowResultTime())) {
        ShowVoteResult(m_nowQuery ? m_nowQuery->m_Id : 0, poll->m_GroupID);
        poll->m_HasShowResult = true;
    }
    // The clock holds the end times handed in through CheckEnd; when it reports one as passed, the
    // script moves to its next step.
    if (m_StepClock.Passed(m_NowTime)) SendNext();
    UpdateTyping();
}

void LiveSystemUI::UpdateTime() {
    if (!m_nowQuery || m_nowQuery->m_Type == EChannelType::eECT_Film || !m_recommendActivity) return;
    const RecommendActivityQueryData& e = *m_recommendActivity;
    // Length of the broadcast minus the whole seconds played. With begin 400, end 1000 and
    // m_NowTime 125.7 it is 600 - 125 = 475, shown as 7 and 55.
    const int32_t remaining = WrapSub(WrapSub(e.m_EndTime, e.m_BeginTime), TruncToInt(m_NowTime));
    // The label changes once a second; the text is made only then.
    if (remaining != m_ShownRemaining) {
        m_ShownRemaining = remaining;
        SetText(m_TimeText,
                engine::Format(Util::GetTextIndex(ETextIndex::eTI_2518_EndTime), remaining / 60, remaining % 60));
    }
    // True again in every later frame as well; BackBtn lets only the first call through.
    if (remaining <= 0) End();
}

void LiveSystemUI::UpdateChatRoom() {
    if (!m_nowQuery) return;
    LiveData* data = NowLiveData();
    if (!data) return;
    const LiveMessageList& messages = data->Messages();
    for (size_t i = 0; i < messages.size(); ++i) {
        const LiveMessage* m = messages[i].get();
        // Takes messages from the last second of playback: at 10.4 those timed from 9.4 to 10.4.
        // The window spans many frames, so the id list below keeps a message from being added
        // again in each of them.
        if (!m || m->Time() < m_NowTime - 1 || m->Time() > m_NowTime) continue;
        if (std::find(m_chatroomIDs.begin(), m_chatroomIDs.end(), m->ID()) != m_chatroomIDs.end()) continue;
        SetChatRoom(*m);
    }
}

void LiveSystemUI::SetChatRoom(const LiveMessage& message) {
    ZY_HOTFIX("LiveSystemUI.SetChatRoom", message.ID());
    // Films send the message to a randomly chosen lane, other channels append a copy of the chat
    // template beside it.
    if (m_nowQuery && m_nowQuery->m_Type == EChannelType::eECT_Film) {
        AddScreenTalk(RandomGetTrailNo(), message);
    } else if (engine::GameObject* tpl = m_ChatTemplate.get()) {
        engine::Transform* parent = tpl->transform()->parent();
        engine::GameObject* copy = engine::Instantiate(tpl, parent ? parent->gameObject() : nullptr);
        copy->transform()->SetLocalScale({1, 1, 1});
        UIElement::Show(copy, true);
        auto item = std::make_unique<LiveChatItem>(copy);
        item->SetText(message.SenderName() + ":" + message.Content());
        m_ChatItems.push_back(std::move(item));
        if (engine::Scrollbar* bar = m_ChatRoomBar.get()) bar->SetValue(0);
    }
    // Recorded for both kinds of display and also for messages pushed through Refresh, so that
    // UpdateChatRoom does not show the same id a second time.
    m_chatroomIDs.push_back(message.ID());
}

void LiveSystemUI::CheckEnd(float endTime) {
    ZY_HOTFIX("LiveSystemUI.CheckEnd", endTime);
    // Registers when the current step ends; Update compares it with m_NowTime and calls SendNext.
    m_StepClock.Add(endTime);
}

void LiveSystemUI::SetRunner(StateMachine::StateMachineBehaviour* runner) { state = runner; }

// The parameter is sent only when withParameter is set; otherwise the event carries an empty
// value, which the script can tell apart from 0. Without a runner the event is dropped.
void LiveSystemUI::Raise(const char* name, int32_t parameter, bool withParameter) {
    if (StateMachine::StateMachineBehaviour* runner = state.get())
        runner->SendEvent(name, withParameter ? StateMachine::AnyValue(parameter) : StateMachine::AnyValue());
}

void LiveSystemUI::SendNext() {
    Raise(kNext, 0, false);
    // An open poll ends with its step, so its choice is raised right after kNext.
    if (m_LiveSelectStateData) SelectNextState();
}

// --- polls ------------------------------------------------------------------------

int32_t LiveSystemUI::GetCurrentStateEndTime() const {
    const StateMachine::StateMachineBehaviour* runner = state.get();
    const StateMachine::State* current = runner ? runner->currentState.get() : nullptr;
    if (!current) return 0;
    int32_t end = 0;
    // The break leaves only the inner loop, so with several transitions the last one holding such
    // a condition decides. An EndTime of 42.8 gives 42, and no match gives 0.
    for (const auto& t : current->transitions) {
        if (!t) continue;
        for (const auto& c : t->conditions)
            if (const auto* next = dynamic_cast<const StateMachine::Condition::LiveSystemCheckNext*>(c.get())) {
                end = TruncToInt(next->EndTime);
                break;
            }
    }
    return end;
}

void LiveSystemUI::SetUISelect(int32_t size, int32_t groupID, const std::string& parameterName) {
    ZY_HOTFIX("LiveSystemUI.SetUISelect", size, groupID, parameterName);
    ChannelDB* channels = Channels();
    const LiveData* data = NowLiveData();
    const bool interactable = channels && channels->IsCurrentChannelLive();
    auto poll = std::make_unique<LiveSelectStateData>();
    poll->m_Size = size;
    poll->m_GroupID = groupID;
    // One-based number of the option already voted for, with 0 standing for no vote;
    // SelectNextState and PassSelect turn it back into an index.
    poll->m_Select = channels ? channels->GetCurrentChannelSelect(groupID, size) : 0;
    poll->m_SelectEndTime = GetCurrentStateEndTime();
    m_LiveSelectStateData = std::move(poll);
    // A poll whose time is over, or one in an outdated broadcast, is not displayed. PassSelect
    // waits for the next Update, so its event is raised after this call has returned. A state
    // without an end condition gives 0 and lands here as well.
    if (m_NowTime >= static_cast<float>(m_LiveSelectStateData->m_SelectEndTime) || (data && data->IsOutDate())) {
        LateCallback = [this] { PassSelect(); };
        return;
    }
    UIElement::Show(m_SelectArea, true);
    const SelectQueryTable* table = QueryDB::Select();
    const SelectQueryTable::Options* options = table ? table->GetDataByGroup(groupID) : nullptr;
    if (!options) return;
    for (int32_t i = 0; i < size; ++i) {
        // Buttons are kept between polls and only the shortfall is created: after a poll of two,
        // one of three adds a single copy.
        if (static_cast<size_t>(i) >= m_Buttons.size()) {
            engine::GameObject* tpl = m_SelectTemplate.get();
            if (!tpl) break;
            engine::GameObject* copy = engine::Instantiate(tpl, m_SelectGroup.get());
            copy->transform()->SetLocalScale({1, 1, 1});
            auto item = std::make_unique<LiveSelectItem>(copy);
            item->OnSelect = [this](int32_t index) { SelectButton(index); };
            m_Buttons.push_back(std::move(item));
        }
        LiveSelectItem& item = *m_Buttons[static_cast<size_t>(i)];
        // Table options are numbered from 1 and buttons from 0, so button 0 takes option 1. An
        // option without a row leaves m_Data null, and SetData hides the button.
        const ZySelectQueryRow* const* row = options->Find(i + 1);
        item.m_Data = row ? *row : nullptr;
        item.ShowVote = false;
        item.IsSelect = false;
        item.m_Select = i;
        item.SetData();
        // Options can be clicked only while the channel is live; in a replay they are there to be
        // seen.
        item.SetButtonInteractable(interactable);
    }
    // Hides what an earlier, larger poll left: with four buttons and size 2, indices 2 and 3. A
    // negative size is raised to 0 first, because the cast would turn it into a huge index.
    for (size_t i = static_cast<size_t>(std::max(size, 0)); i < m_Buttons.size(); ++i) {
        m_Buttons[i]->m_Data = nullptr;
        m_Buttons[i]->SetData();
    }
    UIElement::Show(m_SelectTemplate, false);
}

void LiveSystemUI::SelectButton(int32_t index) {
    ZY_HOTFIX("LiveSystemUI.SelectButton", index);
    if (!m_LiveSelectStateData || !m_nowQuery) return;
    // The tick appears at once, without waiting for the server. The poll's m_Select is not changed
    // here; it is read again from ChannelDB when the vote refresh arrives.
    ShowSelectVote(index);
    SendData::LiveVote(m_nowQuery->m_Id, m_LiveSelectStateData->m_GroupID, index + 1);
}

void LiveSystemUI::ShowSelectVote(int32_t index) {
    for (auto& item : m_Buttons) item->SetShowSelect(item->m_Select == index);
}

void LiveSystemUI::ShowVoteResult(int32_t channelID, int32_t groupID) {
    ZY_HOTFIX("LiveSystemUI.ShowVoteResult", channelID, groupID);
    ChannelDB* channels = Channels();
    const LiveVoteCounts* counts = channels ? channels->GetLiveVotes(channelID, groupID) : nullptr;
    for (auto& item : m_Buttons) {
        item->UpdateVote(counts);
        item->SetShowVote(true);
        // Once counts are visible the vote is closed, so all buttons are locked together with the
        // display.
        item->SetButtonInteractable(false);
    }
}

void LiveSystemUI::SelectNextState() {
    ZY_HOTFIX("LiveSystemUI.SelectNextState");
    if (!m_LiveSelectStateData) return;
    const int32_t select = m_LiveSelectStateData->m_Select;
    // The event carries a zero-based index: a stored choice of 3 is raised as 2, and no vote as
    // -1.
    Raise(kSelectButton, select == 0 ? -1 : select - 1, true);
    UIElement::Show(m_SelectArea, false);
    m_LiveSelectStateData.reset();
}

void LiveSystemUI::PassSelect() {
    ZY_HOTFIX("LiveSystemUI.PassSelect");
    if (!m_LiveSelectStateData) return;
    const int32_t select = m_LiveSelectStateData->m_Select;
    const float end = static_cast<float>(m_LiveSelectStateData->m_SelectEndTime);
    // For a poll that was never displayed, no vote is raised as index 0; a stored choice of 3 is
    // raised as 2, just as in SelectNextState.
    Raise(kSelectButton, select == 0 ? 0 : select - 1, true);
    // The clock jumps forward over the skipped poll but never back: with an end of 42, a time of
    // 30 becomes 42 and 50 stays 50.
    if (m_NowTime < end) m_NowTime = end;
    UIElement::Show(m_SelectArea, false);
    m_LiveSelectStateData.reset();
}

// --- refresh broadcasts ------------------------------------------------------------

void LiveSystemUI::Refresh(ERefresh code, IRefreshData* data) {
    ZY_HOTFIX("LiveSystemUI.Refresh", static_cast<int32_t>(code));
    switch (code) {
        case ERefresh::eER_LiveChatRoom:
            // Other or missing data gives a null pointer from the cast, and the broadcast is
            // ignored.
            if (auto* update = dynamic_cast<LiveUpdateData*>(data))
                for (const LiveMessagePtr& m : update->LiveMessages())
                    if (m) SetChatRoom(*m);
            break;
        case ERefresh::eER_LiveGift: UpdateGiftData(); break;
        case ERefresh::eER_LiveVote:
            if (LiveSelectStateData* poll = m_LiveSelectStateData.get()) {
                ShowVoteResult(m_nowQuery ? m_nowQuery->m_Id : 0, poll->m_GroupID);
                // Keeps Update from showing the result again when the poll's own result time
                // comes.
                poll->m_HasShowResult = true;
                if (ChannelDB* channels = Channels())
                    poll->m_Select = channels->GetCurrentChannelSelect(poll->m_GroupID, poll->m_Size);
            }
            break;
        default: break;
    }
}

// --- the player's messages and gifts ---------------------------------------------------

void LiveSystemUI::OnInput(const std::string& text) {
    // Stops the method from entering itself while the corrected text is being written back.
    if (m_WritingInput) return;
    const TextLimitQueryTable* limits = QueryDB::TextLimit();
    // Without the limit table the text stays as typed.
    if (!limits) return;
    const std::string fixed = limits->FixTextLimit(text, "*");
    if (fixed == text) return;
    // Written back without a second change event.
    m_WritingInput = true;
    if (engine::InputField* in = m_Input.get()) in->SetTextWithoutNotify(fixed);
    m_WritingInput = false;
}

void LiveSystemUI::SendLiveMessage() {
    ZY_HOTFIX("LiveSystemUI.SendLiveMessage");
    // The message goes out with the playback position, the clock UpdateChatRoom measures messages
    // by. HaveMessage blocks sending, whereas a channel with no live data does not.
    engine::InputField* in = m_Input.get();
    const std::string text = in ? in->text() : std::string();
    const LiveData* data = NowLiveData();
    // An empty message is not sent; the input is emptied either way.
    if (m_nowQuery && !text.empty() && (!data || !data->HaveMessage()))
        SendData::LiveMessage(m_nowQuery->m_Id, text, m_NowTime);
    if (in) in->SetTextWithoutNotify({});
}

void LiveSystemUI::UpdateGiftData() {
    ChannelDB* channels = Channels();
    // Shows 0 when the database or the row is missing.
    const int32_t n = channels && m_nowQuery ? channels->GetGiftData(m_nowQuery->m_Id) : 0;
    SetText(m_GiftNum, std::to_string(n));
}

void LiveSystemUI::OpenSendGiftWindow() {
    ZY_HOTFIX("LiveSystemUI.OpenSendGiftWindow");
    if (!m_nowQuery || m_nowQuery->m_ItemID == 0) return;
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* item = items ? items->GetDataByID(m_nowQuery->m_ItemID) : nullptr;
    // Copied into a local so that the callback holds the row itself and does not touch this
    // screen, which may be gone when the window has loaded.
    const ChannelQueryRow* channel = m_nowQuery;
    UIManager::LoadWindowUI<WindowUI>(UIName::EUI::window_live, [item, channel](WindowUI* w) {
        // The item and channel are handed over before Init, so that Init already finds them.
        LiveSceneService::WindowLive_SetData.Call(w, item, channel);
        w->Init();
    });
}

// --- end and leaving -----------------------------------------------------------------

void LiveSystemUI::LateEnd() {
    ZY_HOTFIX("LiveSystemUI.LateEnd");
    engine::Tween* fade = m_EndFadeIN.get();
    // Without a fade in the layout the scene is left at once, since no tween end would ever call
    // End.
    if (!fade) {
        End();
        return;
    }
    // A fade already under way is left running; restarting it on repeated calls would keep putting
    // off the exit.
    if (!fade->enabled()) StoryStage::RestartTween(fade, 0, false);
}

// Reached from the countdown and from the closing fade, and shares the back button's path so that
// all exits do the same clean-up.
void LiveSystemUI::End() { BackBtn(); }

void LiveSystemUI::BackBtn() {
    ZY_HOTFIX("LiveSystemUI.BackBtn");
    // Once: the countdown and the closing fade would otherwise leave again every frame.
    if (m_Leave) return;
    SendData::LeaveChannel();
    m_Leave = true;
    AudioMgr::StopSound();
    // Also cancels a delayed voice, which StopSound alone would not stop from starting.
    StopVoice();
    if (UIManager::main) UIManager::main->ReSetNowUI();
    SceneLoader::LoadScene("Zy1Game");
}
