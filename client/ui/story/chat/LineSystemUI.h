#pragma once
// The chat scene "LineSystem": one screen that plays one messenger chat of the
// chat store (LineDB::m_nowReadingLine) with the chat's script, run by the
// StateMachineBehaviour on the child "statemachine". The script's chat actions
// queue messages and choices here (AddChatPlay, SetSelect); the screen shows them
// one bubble at a time (LineChatBox) and raises on `state`:
//   "LineSytemDisplayEnd"  each finished bubble; also the fast-forward pass signal
//   "LineSelectButton"     twice per confirmed reply: the choice group id as
//                          decimal text, then the option number as an int
// A reply goes to the server ("UILineReply") and the script waits, with no time
// limit, until the phone flow's update calls UpdateState. A chat with saved
// answers is replayed by fast-forward up to its first open choice.
//
// The live screen is published in `lineSys` from its creation; the script nodes,
// the phone flow, the favour handlers, the tutorial runner and the back key reach
// the scene only through it and do nothing without it.
//
// Public interface for the tutorial runner: LockReturn, UnLockReturn, CheckReturn,
// PhoneEndJudge, PhoneEnd, m_bBlockEnd; for later scenes: AddChatPlay, SetSelect,
// SetState, CheckSelect, End, UpdateState, BackBtn, OpenFullPhot.
//
// Sources: LineSystemUI.cpp (entry, queue, bubbles, choices, reply, end, leaving),
// LineSystemLists.cpp (history and post panels, group bar, photo view).
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/store/player/SelectGroup.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
class Tween;
class UIText;
}  // namespace engine
namespace StateMachine {
class StateMachine;
class StateMachineBehaviour;
}  // namespace StateMachine
class LineData;
class LineQueryRow;
class ZyCharQueryRow;
class ValueChangeData;

// One row of the post and history lists, over a copy of the list's first row.
class LinePostItem {
public:
    explicit LinePostItem(engine::GameObject* item);

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_Name;
    engine::Ref<engine::Image> m_Img;
    engine::Ref<engine::GameObject> m_Lock;
    engine::Ref<engine::GameObject> m_Hint;
    engine::Ref<engine::Button> m_Btn;
    const LineQueryRow* m_Data = nullptr;
    std::function<void()> Back;
    std::function<void()> StartNew;

    void SetData(ILoadAdapter* loader);
    void PostNew();
};

// A cell of the group bar: one member of the chat.
class LineSystemGroupItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;

    engine::Ref<engine::Image> m_AvatarImage;
    engine::Ref<engine::UIText> m_NameText;
    const ZyCharQueryRow* CharQueryRow = nullptr;
    ILoadAdapter* IALoader = nullptr;
};

class LineSystemUI : public MainMenu {
public:
    enum class EChatContentType { eCCT_None = 0, eCCT_ChatTarget = 1, eCCT_ChatContent = 2, eCCT_ChatSelect = 3 };

    struct ChatContent {
        EChatContentType m_ChatContentType = EChatContentType::eCCT_None;
        std::string m_TalkContent;
        int32_t m_TargetType = 0;
        int32_t m_Target = 0;
        int32_t m_TalkID = 0;
        float m_InputTime = 0;
        int32_t m_SelectSize = 0;
        int32_t m_SelectID = 0;
        int32_t m_ParameterName = 0;

        ChatContent(int32_t targetType, int32_t target, int32_t talkID, float inputTime)
            : m_ChatContentType(EChatContentType::eCCT_ChatTarget), m_TargetType(targetType), m_Target(target),
              m_TalkID(talkID), m_InputTime(inputTime) {}
        explicit ChatContent(std::string text)
            : m_ChatContentType(EChatContentType::eCCT_ChatContent), m_TalkContent(std::move(text)) {}
        ChatContent(int32_t selectSize, int32_t selectID, int32_t parameterName, EChatContentType)
            : m_ChatContentType(EChatContentType::eCCT_ChatSelect), m_SelectSize(selectSize), m_SelectID(selectID),
              m_ParameterName(parameterName) {}
        bool IsPlayerChat() const {
            return m_ChatContentType == EChatContentType::eCCT_ChatContent ||
                   (m_ChatContentType == EChatContentType::eCCT_ChatTarget && m_Target == 0);
        }
        bool IsTargetChat() const { return m_ChatContentType == EChatContentType::eCCT_ChatTarget && m_Target != 0; }
    };

    static inline engine::Ref<LineSystemUI> lineSys;
    static constexpr int32_t DEFAULT_LINE_ID = 9001;
    static constexpr const char* kDisplayEnd = "LineSytemDisplayEnd";
    static constexpr const char* kSelectButton = "LineSelectButton";
    static constexpr float kBubbleHeight = 100.0f;
    static constexpr float kTalkShort = 80.0f;
    static constexpr float kTalkLong = 140.0f;
    static constexpr size_t kTalkShortUnits = 15;  // UTF-16 units that still fit the short area
    static constexpr float kReplyDelayMin = 0.3f;
    static constexpr float kReplyDelayMax = 1.5f;
    static constexpr float kEndWait = 1.0f;

    // --- state ---
    engine::Ref<StateMachine::StateMachineBehaviour> state;
    std::shared_ptr<LineData> m_nowLineData;
    std::deque<ChatContent> m_QueueChatContent;
    std::vector<engine::Ref<engine::GameObject>> m_chatList;
    int32_t m_WaitChatBoxPlaying = 0;
    float m_DelayAfterPlayerTalk = 0;
    bool m_waitSelect = false;
    int32_t m_selectSize = 0;
    int32_t m_SelectStartID = 0;
    int32_t m_NowSelect = 0;
    int32_t m_HaveSeenSelect = 0;
    std::vector<SelectGroup> m_ParameterList;
    int32_t m_NowSeenSelect = 0;
    bool m_ShowChatTyping = false;
    bool IsEnd = false;
    bool m_Leave = false;
    int32_t m_FavorCharID = 0;
    int32_t m_Favor = 0;
    bool m_FavorLevelUp = false;
    bool m_bBlockEnd = false;
    bool IsEditorMode = false;
    int32_t m_ToggleType = 0;
    int32_t m_ToggleListType = 0;
    std::vector<const ZyCharQueryRow*> m_CharQueryRows;
    // A reply was sent and its confirmation has not come yet.
    bool m_ReplyPending = false;

    // --- controls ---
    engine::Ref<engine::ScrollRect> m_MessageList;
    engine::Ref<engine::RectTransform> m_MessageContent;
    engine::Ref<engine::GameObject> m_EndMarker;
    engine::Ref<engine::UIText> m_EndMarkerText;
    engine::Ref<engine::GameObject> m_PlayerTemplate, m_TargetTemplate;
    engine::Ref<engine::Button> m_TalkArea;
    engine::Ref<engine::RectTransform> m_TalkAreaRect;
    engine::Ref<engine::UIText> m_TalkText;
    engine::Ref<engine::Button> m_SendBtn;
    engine::Ref<engine::GameObject> m_SendHint, m_TalkHint;
    engine::Ref<engine::Button> m_TalkMask;
    engine::Ref<engine::GameObject> m_OptionPanel;
    std::array<engine::Ref<engine::Button>, 3> m_OptionBtns;
    std::array<engine::Ref<engine::UIText>, 3> m_OptionTxts;
    std::array<engine::Ref<engine::Tween>, 3> m_SlideTweens;  // for 1, 2 and 3 options
    engine::Ref<engine::GameObject> m_PostPanel;
    engine::Ref<engine::GameObject> m_PostFirst;
    std::vector<std::unique_ptr<LinePostItem>> m_PostItems;
    engine::Ref<engine::Button> m_BackBtn, m_NameBtn, m_HistoryBtn;
    engine::Ref<engine::UIText> m_TitleText;
    engine::Ref<engine::GameObject> m_HistoryPanel, m_HistoryFirst, m_HistoryNoData;
    std::vector<std::unique_ptr<LinePostItem>> m_HistoryItems;
    engine::Ref<ScrollView> m_GroupBar;
    engine::Ref<engine::GameObject> m_PhotoView;
    engine::Ref<engine::Image> m_PhotoViewImg;
    engine::Ref<engine::Button> m_PhotoClose;

    // --- operations the script, the flows and the tutorial call ---
    void AddChatPlay(int32_t targetType, int32_t target, int32_t talkID, float inputTime);
    void AddChatPlay(const std::string& text);
    void SetSelect(int32_t selectSize, int32_t selectID, int32_t parameterName);
    void SetState(int32_t count, std::vector<SelectGroup> list);
    bool CheckSelect(int32_t value);
    void UpdateValueChangeData(const ValueChangeData& data);
    void End();
    void UpdateState();
    void BackBtn();
    void LockReturn();
    void UnLockReturn();
    void CheckReturn();
    void PhoneEndJudge();
    void PhoneEnd();
    void OpenFullPhot(const std::shared_ptr<engine::Sprite>& picture);
    void CloseFullScreen();

    // --- the screen's own steps ---
    void GetLoadName(std::string& name);
    void SetTitleAndEnd();
    void RemoveRedPoint();
    void LoadStateMachine(const std::string& name, bool setDefaultState);
    void SetParameter();
    bool HasSelect() const;
    void ShowContent();
    void NewChatPlay(const ChatContent& entry, bool animated);
    void ChatBoxFinishCallback();
    void UpdateToLatest();
    void InvokeSelect(const ChatContent& entry);
    void SetSelectContent();
    void OpenTalkArea();
    void CloseTalkArea();
    void ClickTalkArea();
    void SelectButton(int32_t n);
    void ClickSendBtn();
    void ClearText();
    void ClearSelect();
    void CheckEnd(bool byQuickPass);
    void NotifyFinishLine();
    void InitGroup();
    void ToggleGroupBar();
    void SetLineSystemGroupItemData(int index, ScrollViewCell* cell);
    void OpenHistory();
    void SwitchListPost(int32_t tab);
    void SetPostListContent();
    void SwitchPost(int32_t tab);
    void SetPostContent();
    void StartNew();
    void ClearStateMachine();
    // "%n%" and "%s%" only: a player's line keeps "%c%".
    static std::string ChangeContext(const std::string& text);
    // The talk area's height for a reply text.
    static float TalkAreaHeight(const std::string& text);
    // The option a forced choice (option 1's score type 5, 6 or 7) picks; 0 for none.
    int32_t ForcedOption(int32_t group) const;
    bool IsQuickPass() const;
    // Plays a loaded chat script: a copy goes to the runner, fast-forward when the
    // chat has saved answers, the answers written into it, the runner started
    // (from the default state when asked) and, one frame later, ShowContent.
    void PlayScript(const std::shared_ptr<StateMachine::StateMachine>& script, bool setDefaultState);

    // --- overrides of the screen base ---
    bool Init(IAsyncRequestLoad* request) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GetChilds();
    engine::Routine StartUp();
    engine::Routine DelayTask(int frames, std::function<void()> task);
    engine::Routine PlayEnd(bool byQuickPass);
    void FillPostList(std::vector<std::unique_ptr<LinePostItem>>& items, engine::GameObject* first,
                      const std::vector<const LineQueryRow*>& rows);
    bool m_Started = false;
};

// Registers the chat scene's component types and fills its registration points.
void RegisterChatTypes();
