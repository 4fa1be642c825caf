#pragma once
// The live channel scene "LiveScene": one screen that plays one channel (a live
// broadcast or a film) with the channel's script, run by the StateMachineBehaviour
// on the child "statemachine". The script's steps follow the playback clock
// m_NowTime: each LiveSystemCheckNext adds its seconds to the step end, and while
// the clock is past it the screen raises "LiveSystemNext" every frame. A poll
// closes with the option that leads by the server's counts ("LiveSelectButton",
// 0-based). Around the script: the chat room (live) or the bullet comments (film),
// the player's messages, votes and gifts, the countdown and leaving.
//
// The open screen is published in `liveSys` and, for the script nodes, behind
// LiveSceneLink::Current; the back key reaches it through StorySceneService.
//
// Sources: LiveSystemUI.cpp (entry, header, clock, chat, polls, gifts, leaving),
// LivePresentation.cpp (lines, backgrounds, transitions, sound, portraits),
// ScreenTalk.cpp (lanes, comments and their pool).
#include <array>
#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/script/nodes/LiveNodes.h"
#include "client/store/social/ChannelDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/story/live/ScreenTalk.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Scrollbar;
class Tween;
class UIText;
}  // namespace engine
namespace StateMachine {
class StateMachine;
class StateMachineBehaviour;
}  // namespace StateMachine
class RecommendActivityQueryData;
class ZyDialogSystemChar;
class ZySelectQueryRow;

// The open poll.
struct LiveSelectStateData {
    static constexpr int32_t SHOW_DURATION = 3;
    int32_t m_Size = 0;
    int32_t m_GroupID = 0;
    int32_t m_Select = 0;  // the leading option, 1-based; 0 when none is known
    int32_t m_SelectEndTime = 0;
    bool m_HasShowResult = false;
    int32_t ShowResultTime() const { return m_SelectEndTime - SHOW_DURATION; }
};

// One poll option over a copy of the option template.
class LiveSelectItem {
public:
    explicit LiveSelectItem(engine::GameObject* item);

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_Content;
    engine::Ref<engine::GameObject> m_Check;
    engine::Ref<engine::UIText> m_VoteNum;
    engine::Ref<engine::Button> m_Btn;
    int32_t m_Select = 0;
    bool IsSelect = false;
    bool ShowVote = false;
    const ZySelectQueryRow* m_Data = nullptr;
    std::function<void(int32_t)> OnSelect;

    void SetData();
    void SetShowSelect(bool on);
    void SetShowVote(bool on);
    void SetButtonInteractable(bool on);
    void UpdateVote(const LiveVoteCounts* counts);
};

// One chat room message over a copy of the message template.
class LiveChatItem {
public:
    explicit LiveChatItem(engine::GameObject* item);
    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_Content;
    engine::Ref<engine::UIText> m_SizeContent;
    void SetText(const std::string& text);
};

class LiveSystemUI : public MainMenu, public ILiveSystemScene {
public:
    static inline engine::Ref<LiveSystemUI> liveSys;
    static constexpr const char* kNext = "LiveSystemNext";
    static constexpr const char* kSelectButton = "LiveSelectButton";
    static constexpr const char* kEndUIAction = "DialogEndUIAction";
    static constexpr const char* kDelayBackGround = "SetBackGround";
    static constexpr const char* kDelayVoice = "DelaySetVoice";
    static constexpr int32_t TRAIL_COUNT = 8;
    static constexpr int32_t NO_REPEAT = 3;

    // --- the scene's state ---
    engine::Ref<StateMachine::StateMachineBehaviour> state;
    const ChannelQueryRow* m_nowQuery = nullptr;
    std::shared_ptr<RecommendActivityQueryData> m_recommendActivity;
    float m_NowTime = 0;
    LiveStepClock m_StepClock;  // m_CheckEndTime: the step end, only grows
    float m_AllTime = 0;
    float m_speed = 0.05f;
    std::vector<int32_t> m_chatroomIDs;
    std::unique_ptr<LiveSelectStateData> m_LiveSelectStateData;
    std::function<void()> LateCallback;
    std::vector<std::unique_ptr<LiveSelectItem>> m_Buttons;
    std::vector<std::unique_ptr<LiveChatItem>> m_ChatItems;
    bool m_Leave = false;

    // --- controls ---
    engine::Ref<engine::UIText> m_Title, m_FilmName, m_CharName, m_TimeText, m_GiftNum;
    engine::Ref<engine::GameObject> m_FilmPanel, m_LivePanel, m_GiftArea;
    engine::Ref<engine::GameObject> m_OnAirBadge, m_ReplayBadge;  // a live channel on the air, or seen again
    engine::Ref<engine::Button> m_GiftBtn, m_BackButton, m_SendBtn;
    engine::Ref<engine::GameObject> m_SelectArea, m_SelectGroup, m_SelectTemplate;
    engine::Ref<engine::GameObject> m_ChatRoom, m_ChatTemplate;
    engine::Ref<engine::Scrollbar> m_ChatRoomBar;
    engine::Ref<engine::GameObject> m_TalkBar;
    engine::Ref<engine::InputField> m_Input;
    engine::Ref<engine::Tween> m_EndFadeIN;

    // --- bullet comments ---
    engine::Ref<engine::GameObject> m_Screen, m_ScreenTalk, m_ScreenTalkPoolTs;
    std::deque<ScreenTalk*> m_ScreenTalks;                // idle comments, a queue
    std::vector<std::unique_ptr<ScreenTalk>> m_AllTalks;  // every comment made, idle or flying
    std::vector<std::unique_ptr<ScreenTrail>> m_ScreenTalkTrailList;
    std::vector<int32_t> m_RandomTrailList;

    // --- presentation ---
    float m_txtCount = 0;
    std::string m_textContext;
    engine::Ref<engine::UIText> m_NowContent;
    int32_t m_NextBGID = 0, m_BGType = 0, m_BackGroundFromType = 0;
    engine::Color m_Color = engine::Color::white();
    bool m_SkipBGFade = false;
    int32_t m_NowBGM = 0;
    int32_t m_VoiceID = 0;
    engine::Ref<ZyDialogSystemChar> m_Char01, m_Char02, m_Char03;
    std::array<engine::Ref<engine::Tween>, 3> m_ChatTweener;
    std::array<engine::Ref<engine::Tween>, 5> m_BackTweener;
    engine::Ref<engine::Tween> m_BgFade;
    engine::Ref<engine::GameObject> m_ChatArea, m_Front;
    engine::Ref<engine::RectTransform> m_ChatAreaRT;
    std::array<engine::Ref<engine::GameObject>, 2> m_ChatBgTypes;
    std::array<engine::Ref<engine::UIText>, 3> m_ChatContentTypes;
    engine::Ref<engine::GameObject> m_ChatNameLeft, m_ChatNameRight;
    engine::Ref<engine::Image> m_ChatNameLeftBG, m_ChatNameRightBG;
    engine::Ref<engine::UIText> m_ChatNameLeftTxt, m_ChatNameRightTxt;
    engine::Ref<engine::Image> m_BackGround0, m_BackGround1;
    engine::Ref<engine::CanvasGroup> m_BackGround1Alpha;

    float CheckEndTime() const { return m_StepClock.m_EndTime; }

    // --- ILiveSystemScene (the script nodes) ---
    void SetRunner(StateMachine::StateMachineBehaviour* runner) override;
    void SetUIChar(int32_t charID, int32_t position, int32_t level, int32_t eyes, int32_t mouth, int32_t mouthEnd,
                   int32_t body, float mouthTime, int32_t item, int32_t charState, bool shadow) override;
    void LateEnd() override;
    void SetBGM(int32_t id, int32_t state) override;
    void SetSound(int32_t id, int32_t state) override;
    void SetVoice(int32_t id, int32_t delay) override;
    void SetUIAction(int32_t kind, int32_t direction, int32_t delay) override;
    void SetBackGround(int32_t id, int32_t fromType, int32_t type, float delay, engine::Color colour) override;
    void SetUISelect(int32_t size, int32_t groupID, const std::string& parameterName) override;
    void SetUIState(int32_t dialogState, int32_t bgType, int32_t contentType, int32_t nameLoc, int32_t imageID,
                    int32_t nameID, int32_t contentID, float delayTime, engine::Color nameColor,
                    engine::Color txtColor) override;
    void CheckEnd(float endTime) override;

    // --- playback, polls, messages and leaving ---
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    std::string GetEventName();
    std::string GetData();
    void SetInterFace();
    void UpdateTime();
    void UpdateChatRoom();
    void SetChatRoom(const LiveMessage& message);
    void SendNext();
    void SelectNextState();
    void PassSelect();
    void SelectButton(int32_t index);
    void ShowSelectVote(int32_t index);
    void ShowVoteResult(int32_t channelID, int32_t groupID);
    int32_t GetCurrentStateEndTime() const;
    void OnInput(const std::string& text);
    void SendLiveMessage();
    void UpdateGiftData();
    void OpenSendGiftWindow();
    void End();
    void BackBtn();
    // The player's record of the channel played, or null.
    LiveData* NowLiveData() const;

    // --- bullet comments ---
    void InitialRandomTrailList();
    int32_t RandomGetTrailNo();
    void AddScreenTalk(int32_t trailNo, const LiveMessage& message);
    ScreenTalk* GenScreenTalk();
    void OnScreenTalkDestroy(ScreenTalk* talk);
    void RecycleScreenTalk(ScreenTalk* talk);

    // --- presentation ---
    void SetBackGround();  // the delayed change
    void SetBackGround1To0();
    void SetBackGround1To0V2();
    void Tweener_White(int32_t delay);
    void Tweener_BlackRight2Left(int32_t delay);
    void Tweener_BlackLeft2Right(int32_t delay);
    void Tweener_BlackTop2Bot(int32_t delay);
    void Tweener_BlackBot2Top(int32_t delay);
    void SetBackTweener(engine::Tween* tween, int32_t delay);
    void Tweener_Flip(float delay);
    void Tweener_Move(float delay);
    void Tweener_Shake(float delay);
    void CheckUIActionEnd();
    void DelaySetVoice();
    void StopVoice();
    // Typing, after the frame's other work.
    void UpdateTyping();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GetChilds();
    void BindPresentation();
    void MakeTrails();
    void StartUp();
    void OnScriptArrived(const std::shared_ptr<StateMachine::StateMachine>& script);
    ZyDialogSystemChar* CharAt(int32_t position) const;
    void LoadBackGround(const char* prefix, int32_t id, int32_t type, bool delayed);
    void Raise(const char* name, int32_t parameter, bool withParameter);
    bool m_Started = false;
    size_t m_LineLength = 0;
    size_t m_ShownUnits = SIZE_MAX;
    bool m_WritingInput = false;
    int32_t m_ShownRemaining = INT32_MIN;
};

// Registers the live scene's component types and fills its registration points.
void RegisterLiveTypes();
