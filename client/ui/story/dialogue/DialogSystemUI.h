/*
 * Declares the dialogue screen as one large class, plus two small holders for the rows it creates
 * at run time. Scene objects are held through engine::Ref, created rows are owned through
 * unique_ptr, and table rows are only pointed at. A line passes through shared state: its text and
 * UTF-16 length, a running time and a count of characters shown, and the label currently written
 * to. StoryStage holds the rules for typing, the talk box, music and portraits, and its templates
 * reach this class's members by name.
 */
#pragma once
// The dialogue scene "DialogScene": one screen that plays one story script as a
// visual-novel page. The script (run by the StateMachineBehaviour on the child
// "statemachine") calls the screen's operations through its dialogue actions, and
// its dialogue conditions wait for the events the screen raises on `state`:
// "DialogSystemCheckNext" (an advancing tap), "DialogEndUIAction" (every
// transition ended), "DialogSelectButton" (a choice: the parameter name, then
// the index from 0) and "DialogSystemCheckGetName" (naming ended).
//
// The live screen is published in `dialogSys` from its creation; every node, flow
// handler and key that reaches the scene checks it first and does nothing without.
//
// Sources: DialogSystemUI.cpp (entry, typing, taps, back, skip, end, history),
// DialogPresentation.cpp (backgrounds, transitions, sound, portraits, pictures,
// texts, effects), DialogLines.cpp (lines, choices, message list, feed bubble),
// DialogNaming.cpp (the naming window).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/store/core/ValueChangeData.h"
#include "client/ui/framework/MainMenu.h"
#include "engine/core/Event.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
// Forward declarations are enough because the members below hold these types only through
// engine::Ref; a source that calls into one of them has to include its header.
class Animator;
class AspectRatioFitter;
class AudioSource;
class Slider;
class VideoPlayer;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RawImage;
class InputField;
class RectTransform;
class ScrollRect;
class Scrollbar;
class SkeletonGraphic;
class Tween;
class UIText;
}  // namespace engine
namespace StateMachine {
class StateMachine;
class StateMachineBehaviour;
}  // namespace StateMachine
class ZyDialogSystemChar;
class ZyMainMapQueryRow;

// One entry of the history page.
class DialogHistoryItem {
public:
    // These handles belong to the scene object passed to the constructor, so they describe one row
    // and are of no use for another.
    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::GameObject> m_Name;
    engine::Ref<engine::GameObject> m_Player;
    engine::Ref<engine::GameObject> m_Star;
    engine::Ref<engine::UIText> m_NameText;
    engine::Ref<engine::GameObject> m_VoiceHint;
    engine::Ref<engine::UIText> m_ContentText;

    // Being explicit, it stops a bare GameObject pointer from silently turning into a history
    // entry in a call.
    explicit DialogHistoryItem(engine::GameObject* item);
    void SetVoice();
};

// One message of the chat-style list.
class DialogMessage {
public:
    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::UIText> m_Content;
    engine::Ref<engine::GameObject> m_ContentObj;

    // Explicit for the same reason as the history entry: a row is made only where the code says
    // so.
    explicit DialogMessage(engine::GameObject* item);
};

// The members are public because code outside the class works on them directly: the StoryStage
// templates write the talk box fields by name, and the hooks in DialogTypes.cpp read m_Leave.
// Renaming a talk box field therefore means changing StoryStage.h and any other scene that uses
// the same templates. The static dialogSys gives access to one screen at a time.
class DialogSystemUI : public MainMenu {
public:
    // The live screen; null once it is destroyed.
    static inline engine::Ref<DialogSystemUI> dialogSys;

    static constexpr float kAutoWait = 2.5f;
    static constexpr float kTapCoolDown = 0.6f;
    static constexpr float kSelectShowStep = 0.5f;
    // Five messages, for example, add 500 to the content's height.
    static constexpr float kMessageRowHeight = 100;  // the message list's content grows this much a message
    static constexpr float kBlinkTime = 3.5f;
    static constexpr float kSpineDelay = 0.5f;
    static constexpr float kNameRetry = 1.0f;
    static constexpr int32_t kSurNameLimit = 3;
    static constexpr int32_t kGivenNameLimit = 4;

    // --- the scene's state ---
    engine::Ref<StateMachine::StateMachineBehaviour> state;
    // Also exposed to the type registry under this name in DialogTypes.cpp, together with state;
    // other members are not registered there.
    bool IsEditorMode = false;
    // Borrowed pointer to a constant row: the screen does not free it, and the pointer does not
    // turn null by itself if the row goes away.
    const ZyMainMapQueryRow* m_nowQuery = nullptr;
    bool m_IsCallByStage = false;
    int32_t m_textIndex = 0;
    // The whole text of the line, even while only part of it shows. Its size() counts bytes, while
    // typing counts UTF-16 units: a three-byte UTF-8 character is one unit and a four-byte one is
    // two. Use m_LineLength as the bound, not size().
    std::string m_textContext;
    // Refers to one of m_ChatContentTypes: StoryStage::FindTalkBox starts it at the first label,
    // and ShowSpeaker moves it to the label of the line's content type. Text written before that
    // move would land on the previous line's label.
    engine::Ref<engine::UIText> m_NowContent;
    // Characters shown so far, a float in the form StoryStage::TypeStep takes. TypeStep raises it
    // by at most one a call and caps it at the line's length; ShowTyped drops any fraction.
    float m_txtCount = 0;
    // The running time that TypeStep compares with the next character's due time. It has to
    // restart together with m_txtCount: with 3.0 left over, a count of 0 and a speed of 0.05, a
    // new line would gain a character on each call up to about the sixtieth, whatever the speed
    // says.
    float m_AllTime = 0;
    // Time per character, so a larger value types more slowly. At 0.05 the twentieth character is
    // due when the running time reaches 1.0.
    float m_speed = 0.05f;
    bool m_waiting = false;
    float m_autoWaitTime = 0;
    bool m_IsAuto = false;
    bool m_IsAutoHide = false;
    bool m_ChatPlay = true;
    bool m_CheckDialogSystemAllEnd = false;
    bool m_BackGroundEnd = true;
    bool m_DialogEnd = false;
    // While this is set, the back-key hook in DialogTypes.cpp returns false, so the key passes on
    // to other windows even though dialogSys may still be filled.
    bool m_Leave = false;
    // Does not own the entry. A pointer to an element of m_Histories survives growth of the
    // vector, but dangles once that element is erased.
    DialogHistoryItem* m_NowHistory = nullptr;
    float m_SpaceNow = 0;
    static constexpr float SPACE_INTERVAL = 0.6f;
    static constexpr float SPACE_TREASHOLD = 1.0f;
    float m_ScreenWidth = 720, m_ScreenHeight = 1280;
    int32_t m_NoviceID = 0;
    // Holding entries by unique_ptr keeps their addresses fixed when the vector reallocates, which
    // a plain vector of entries would not do.
    std::vector<std::unique_ptr<DialogHistoryItem>> m_Histories;

    // --- controls ---
    engine::Ref<engine::GameObject> m_OpenMenuObj, m_MenuObj;
    engine::Ref<engine::Button> m_OpenMenuBtn, m_AutoBtnPlay, m_AutoBtnStop, m_HistoryBtn, m_BackButton, m_SkipButton,
        m_SettingButton, m_HistoryPageCloseBtn;
    engine::Ref<engine::Image> m_BackButtonImage, m_SkipButtonImage;
    engine::Ref<engine::GameObject> m_HistoryPage, m_HitoryContentItem, m_HistoryNoData, m_Auto;
    engine::Ref<engine::ScrollRect> m_HistoryPageBar;
    engine::Ref<engine::Tween> m_EndFadeIN;

    // --- presentation ---
    engine::Ref<engine::Image> m_BackGround0, m_BackGround1;
    engine::Ref<engine::CanvasGroup> m_BackGround1Alpha;
    engine::Ref<engine::RectTransform> m_BackGroundRect0, m_BackGroundRect1, m_BackGround;
    engine::Ref<engine::AspectRatioFitter> m_RatioFitter0, m_RatioFitter1, m_TopRatioFitter;
    engine::Ref<engine::GameObject> m_BGForShake;
    engine::Ref<engine::Tween> m_BgFade, m_BgShake;
    engine::Vector2 m_PosisionTween, m_PosisionTween2;  // the rest offsets (max, min) of m_BackGround
    int32_t m_NextBGID = 0;
    int32_t m_BGType = 0;
    int32_t m_BackGroundFromType = 0;
    engine::Color m_Color = engine::Color::white();
    bool m_SkipBGFade = false;
    engine::Ref<engine::GameObject> m_SpineObj;
    engine::Ref<engine::SkeletonGraphic> m_Spine;
    engine::Ref<engine::Tween> m_EndFadeOut;
    engine::Ref<engine::GameObject> m_Front;
    std::array<engine::Ref<engine::Tween>, 5> m_BackTweener;
    engine::Ref<engine::GameObject> m_Blink;
    std::array<engine::Ref<engine::Tween>, 3> m_ChatTweener;
    // The remembered music id, with 0 for none. By the rules of StoryStage::SetBGM, asking again
    // for the id held here with state 0 or 1 does nothing, so music carries on without restarting;
    // a stop puts it back to 0.
    int32_t m_NowBGM = 0;
    int32_t m_VoiceID = 0;
    engine::Ref<engine::GameObject> m_VoiceHint;
    engine::Ref<ZyDialogSystemChar> m_CharLeft, m_CharMid, m_CharRight;
    engine::Ref<engine::Tween> m_CharHint;
    std::array<engine::Ref<engine::Image>, 4> m_Images;
    std::array<engine::Ref<engine::GameObject>, 4> m_ImagesInfo;
    engine::Ref<engine::CanvasGroup> m_ImageCanvus;
    engine::Ref<engine::Tween> m_ImageTweener;
    engine::Ref<engine::GameObject> m_Text;
    engine::Ref<engine::Tween> m_TextTweener;
    engine::Ref<engine::UIText> m_Text1, m_Text2, m_Text3, m_Text4, m_Text5;
    engine::Ref<engine::GameObject> m_Effect;
    std::array<engine::Ref<engine::GameObject>, 6> m_Effects;

    // --- lines, choices, messages ---
    engine::Ref<engine::GameObject> m_ChatArea;
    engine::Ref<engine::RectTransform> m_ChatAreaRT;
    // StoryStage::BeginLine shows entry 1 for background type 1 and entry 0 for every other value,
    // so a type of 2 still gives a visible box and the two never show together.
    std::array<engine::Ref<engine::GameObject>, 2> m_ChatBgTypes;
    // Indexed by content type: 0 player, 1 narration, 2 speaker. ShowSpeaker uses the type
    // directly as the index, so it must be within 0 to 2.
    std::array<engine::Ref<engine::UIText>, 3> m_ChatContentTypes;
    // ShowSpeaker shows the left plate for location 1 and the right one for location 2. Any other
    // location, such as 0 for a line without a speaker, hides both.
    engine::Ref<engine::GameObject> m_ChatNameLeft, m_ChatNameRight;
    // FindTalkBox takes each backing image from the plate object itself, so switching the plate
    // off hides its backing too.
    engine::Ref<engine::Image> m_ChatNameLeftBG, m_ChatNameRightBG;
    engine::Ref<engine::UIText> m_ChatNameLeftTxt, m_ChatNameRightTxt;
    engine::Ref<engine::GameObject> m_ClipHint;
    engine::Ref<engine::GameObject> m_SelectArea, m_SelectGroup;
    engine::Ref<engine::Button> m_FirstButton;
    std::vector<engine::Ref<engine::Button>> m_Buttons;
    std::string m_ParameterName;
    int32_t m_SelectGroupID = 0;
    engine::Ref<engine::GameObject> m_SelectPic00;
    engine::Ref<engine::UIText> m_SelectPic00Content;
    std::array<engine::Ref<engine::Button>, 3> m_SelectPic00Btns;
    std::array<engine::Ref<engine::Image>, 3> m_SelectPic00Imgs;
    engine::Ref<engine::GameObject> m_SelectPic01;
    std::array<engine::Ref<engine::Button>, 6> m_SelectPic01Btns;
    std::array<engine::Ref<engine::UIText>, 6> m_SelectPic01Txt;
    engine::Ref<engine::GameObject> m_MessageDisplay;
    engine::Ref<engine::UIText> m_MessageDisplayName;
    engine::Ref<engine::RectTransform> m_MessageDisplayContentRt;
    engine::Ref<engine::GameObject> m_MessageDisplayClickHint;
    engine::Ref<engine::GameObject> m_chatSelf, m_chatOther;
    engine::Ref<engine::Scrollbar> m_scroll;
    // Owns the rows' holders, as m_Histories does for its entries; clearing the vector frees the
    // holders and makes raw pointers to them invalid.
    std::vector<std::unique_ptr<DialogMessage>> m_Messages;
    engine::Ref<engine::GameObject> m_FBDisplay;
    engine::Ref<engine::Image> m_fbNameFrame;
    engine::Ref<engine::UIText> m_fbName, m_fbContent;
    // Starts as a null pointer, not as an empty vector, so test the pointer before looking at the
    // contents.
    std::unique_ptr<std::vector<ValueChangeData>> m_ValueDatas;

    // --- naming ---
    engine::Ref<engine::GameObject> m_GetNameWindow;
    engine::Ref<engine::InputField> m_SurNameInputField, m_GivenNameInputField;
    engine::Ref<engine::Button> m_RandomName, m_GetNameDefultBtn, m_GetNameOkBtn;

    // --- tutorial operations ---
    engine::Ref<engine::Button> m_NoviceMaskBtn;
    engine::Ref<engine::Image> m_NoviceMask;
    engine::Ref<engine::GameObject> m_NoviceText;
    engine::Ref<engine::Image> m_HintBG, m_HintBG00, m_HintBG01, m_HintImg;
    engine::Ref<engine::UIText> m_NoviceTextContent;
    engine::Ref<engine::GameObject> m_NoviceDefaultEffect;
    std::vector<engine::Ref<engine::GameObject>> m_ShowObj;
    std::vector<engine::Ref<engine::GameObject>> m_ControlTatget;
    std::vector<std::string> m_ControlPath;                  // the path each control was raised by
    std::vector<engine::Ref<engine::GameObject>> m_Listened;  // controls given the click listener

    // --- prologue video and film ---
    static constexpr int32_t kPrologueStates = 7;
    static constexpr float kPrologueCount = 5.0f;
    // Read index by index with m_PrologueContinue. Each value lies below its partner, and each
    // partner lies below the next value here, so the spans follow one another without overlap: 7
    // to 19.5, then 30 to 35, and so on. Keep that order when changing a number.
    static constexpr std::array<float, 7> m_ProloguePause{7, 30, 72.5f, 84, 99, 133, 164};
    // The spans from m_ProloguePause to here last 12.5 for the first pair, 5 for the next five and
    // 6 for the last.
    static constexpr std::array<float, 7> m_PrologueContinue{19.5f, 35, 77.5f, 89, 104, 138, 170};
    engine::Ref<engine::GameObject> m_Prologue;
    engine::Ref<engine::VideoPlayer> m_ProloguePlayer;
    engine::Ref<engine::AudioSource> m_PrologueAudio;
    // Where the prologue's picture shows inside its area, above the scene and under the offers.
    engine::Ref<engine::RawImage> m_PrologueVideo;
    // This and the other per-state arrays are sized with a literal 7, so changing kPrologueStates
    // alone resizes none of them.
    std::array<engine::Ref<engine::GameObject>, 7> m_PrologueStateObj;
    std::array<engine::Ref<engine::Tween>, 7> m_PrologueEndTween, m_PrologueAutoTween;
    std::array<engine::Ref<engine::Button>, 7> m_PrologueButton;
    // Nine sliders stand against seven states, so a state number cannot simply be used as a slider
    // index.
    std::array<engine::Ref<engine::Slider>, 9> m_PrologueSlider;
    engine::Ref<engine::Button> m_PrologueSkip, m_PrologueState0Skip, m_PrologueButton4b;
    engine::Ref<engine::GameObject> m_PrologueHint0, m_PrologueHint1;
    bool IsProloguePlaying = false;
    bool IsProloguePause = false;
    // Begins at -1, before the first state. That is no valid index into the per-state arrays, so
    // check it before using it as one.
    int32_t PrologueState = -1;
    // Starts with the full count, so a fresh screen has the whole time ahead of it.
    float PrologueCountTime = kPrologueCount;
    bool IsPrologueTimeOut = false;
    engine::Ref<engine::GameObject> m_Film, m_FilmContent, m_FilmNow;
    engine::Ref<engine::Button> m_FilmSkip;
    engine::Ref<engine::Animator> m_FilmAnimator;
    bool m_IsPlayingFilm = false;
    engine::Connection m_PrologueEndLink, m_PrologueErrorLink;

    // --- overrides of the screen base ---
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void OnScreenTap();

    // --- prologue video and film ---
    void PrologueStart();
    void ProloguePause();
    void PrologueContinue();
    void PrologueAutoContinue();
    void TweenEndPrologueContinue();
    void PrologueState0CheckEnd();
    void PrologueCheckEnd();
    void SkipProloguCancel();
    void SkipPrologueOK();
    void TweenEndPrologueEnd();
    void PrologueEnd();
    // Called from outside through DialogFilmService, as PrologueStart is. The hook looks up the
    // live screen on each call, so a request made while no screen is open is dropped and not kept
    // for later.
    void OpenAnime(const std::string& filmName);
    void SkipFilm();
    void SkipFilmCancel();
    void SkipFilmOK();
    // The prologue's per-frame work; true while it runs (nothing else of the frame runs).
    bool UpdatePrologue();
    // The film's end check of the per-frame work.
    void CheckFilmEnd();

    // --- tutorial operations ---
    void InitSetHintText(bool on, const std::string& path, float x, float y, int32_t style, int32_t contentID,
                         const std::string& imageName);
    void SetMask(bool on, engine::Color colour);
    void ShowEffect(bool on, int32_t effectType, bool isDefault, const std::string& effectName,
                    const std::string& uiName, const std::string& path, int32_t moveType, float x, float y,
                    float duration, float fromX, float fromY, float toX, float toY, int32_t playMode, int32_t wrapMode);
    void SetTargetComponent(const std::string& path, bool show, int32_t level);
    void ReturnTargetComponent(const std::string& path);
    void AllEnd();

    // --- entry, steps and leaving ---
    void BackBtn();
    // Called by the stage flow through StageScreenService. That hook does not look at m_Leave,
    // unlike the back-key hook, so a repeated request arrives here again.
    void Leave();
    void UpdateTxtSpeed();
    void CheckDialogSystemAllEnd();
    void LateEnd();
    void AddHistory(int32_t contentType, const std::string& name, engine::Color nameColor, const std::string& content);
    void SetAutoHide();
    std::string GetEventName();
    std::string GetData(bool isFirst);
    void ConfigSetting();
    bool CheckCanBack() const;
    bool CheckAllSelect() const;
    void ClickAuto(bool isAuto);
    bool SpaceClick();
    bool EscClick();
    void Skip();
    void SkipBtn();
    void End();
    bool CheckOutDoorEvent();
    static int32_t GetOutDoorDialogPlayType(int32_t type);
    void EnterOutDoor();
    void SwitchMenu();
    void OpenHistory();
    void CloseHistory();
    void OpenSystem();
    void EnableOpenMenuButton(bool bEnable);
    void UpdateSystemLock(int32_t id);
    void InitEditorResource();

    // --- presentation ---
    void SetBackGround(int32_t id, int32_t fromType, int32_t type, float delay, engine::Color colour);
    // Takes no arguments, so what it shows has to be in the members by the time it runs.
    void SetBackGround();  // the delayed change
    void SetBackGroundSpine();
    void SetBackGround1To0();
    void SetBackGround1To0V2();
    void SetEndPos();
    void SetUIAction(int32_t kind, int32_t direction, int32_t delay);
    void CheckUIActionEnd();
    void Tweener_White(int32_t delay);
    void Tweener_BlackRight2Left(int32_t delay);
    void Tweener_BlackLeft2Right(int32_t delay);
    void Tweener_BlackTop2Bot(int32_t delay);
    void Tweener_BlackBot2Top(int32_t delay);
    void Blink();
    void CloseBlink();
    void Tweener_Flip(float delay);
    void Tweener_Move(float delay);
    void Tweener_Shake(float delay);
    void SetBGM(int32_t id, int32_t state);
    void SetSound(int32_t id, int32_t state);
    void SetVoice(int32_t id, int32_t delay);
    void DelaySetVoice();
    void StopVoice();
    // Apart from position, the arguments come in the order StoryStage::PlaceChar takes them after
    // its slot. Most are int32_t, so two swapped by mistake still compile; compare the lists when
    // adding one.
    void SetUIChar(int32_t charID, int32_t position, int32_t level, int32_t eyes, int32_t mouth, int32_t mouthEnd,
                   int32_t body, float mouthTime, int32_t item, int32_t charState, bool shadow);
    void EndUICharAnim(int32_t position);
    void SetUIImage(int32_t id, int32_t state, int32_t slot);
    void SetUIText(int32_t type, int32_t state, int32_t id1, int32_t id2, int32_t id3);
    void SetStaticEffect(int32_t id, bool on);

    // --- lines, choices, messages ---
    // "%n%", "%s%" and "%c%" replaced in one pass: a name that holds a placeholder stays as typed.
    static std::string ChangeContext(const std::string& text);
    // In StoryStage::BeginLine a negative delayTime means no line at all: the text is cleared and
    // the talk area hidden. Otherwise dialogState 2 shakes the area, 1 flips it, and other values
    // only show it.
    void SetUIState(int32_t dialogState, int32_t bgType, int32_t contentType, int32_t nameLoc, int32_t imageID,
                    int32_t nameID, int32_t contentID, float delayTime, engine::Color nameColor, engine::Color txtColor);
    void SetUISelect(int32_t size, int32_t groupID, const std::string& parameterName);
    void SetUIPicSelect(int32_t type, int32_t title, int32_t size, int32_t groupID, const std::string& parameterName);
    void SelectButton(int32_t index, bool confirm);
    void SelectButton(int32_t index);
    void AutoSelectButton();
    void SetMessageState(int32_t state, int32_t contentType, int32_t nameID, engine::Color nameColor, int32_t contentID,
                         engine::Color contentColor, int32_t targetID);
    void AddMessage(int32_t contentType, const std::string& icon, const std::string& content);
    void UpdateMessageScroll();
    void SetFBState(int32_t state, int32_t nameID, engine::Color nameColor, int32_t contentID, engine::Color contentColor);
    void SetValueChangeData(const ValueChangeData& record);

    // --- naming ---
    void GetName();
    // Called through ScreenService once the flow handler has its answer to pass on; without a live
    // screen that call ends in the hook.
    void ServerGetName();
    void OnRandomName();
    void SetDefultName();
    void CheckContent(int32_t type);
    void SendNameCreate();
    static std::string FilterEmoji(const std::string& text);

    // The line shown so far (UTF-16 units of m_textContext), for the per-frame work.
    size_t LineLength() const { return m_LineLength; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GetChilds();
    void BindPresentation();
    void BindLines();
    void BindNaming();
    void BindNovice();
    void BindPrologue();
    void ProloguePrologueFailed(const std::string& why);
    void RestoreAfterPrologue();
    void FilmFailed(const std::string& why);
    engine::Routine StartUp();
    engine::Routine ShowSelectButtons(int32_t count);
    void OnScriptArrived(const std::shared_ptr<StateMachine::StateMachine>& script);
    void FitBackGround(engine::RectTransform* rect, engine::AspectRatioFitter* fitter, int32_t fromType);
    void RequestCardSpine(int32_t id);
    void RestartTween(engine::Tween* tween, float delay, bool switchOffFirst);
    void PlayTransition(engine::Tween* tween, int32_t delay);
    // A slot's Ref can be empty, so the result can be null. StoryStage::PlaceChar accepts a null
    // slot and does nothing; other uses need their own test.
    ZyDialogSystemChar* CharAt(int32_t position) const;
    void ShowLineText();
    // `found` separates a missing row from a row whose name is empty, which the returned string
    // alone cannot do.
    std::string SpeakerName(int32_t nameID, bool& found) const;

    bool m_Started = false;
    // Has to be updated whenever m_textContext changes. ShowTyped writes the whole text once the
    // count reaches this length, so a stale 5 on a ten-character line would make the second half
    // appear at once.
    size_t m_LineLength = 0;  // UTF-16 units of m_textContext
    // Last count written to the label. SIZE_MAX matches no real count, so the first ShowTyped call
    // writes even when the count is 0. Put it back whenever the text or the label changes, or an
    // equal count would leave the label unwritten.
    size_t m_ShownUnits = SIZE_MAX;
};

// Registers the scene's component types and fills the scene's registration points.
void RegisterDialogTypes();
