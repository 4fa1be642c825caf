#pragma once
// The three notice pop-ups of the character routes: a new chat (window_line), an
// incoming call (window_phone) and a newly unlocked outing (window_out_door). Each
// is handed its notice handler's own queue, shows the items one after another as
// a banner (start tween, a fixed time, end tween) and closes itself once the queue
// is empty. Notices arriving meanwhile join the same queue and are shown in turn.
//
//   chat banner  tap: opens the chat scene "LineSystem" with that chat
//   call banner  answer: opens the call scene "PhoneSystem"; hang up: closes
//   outing       only informs; destroying it drops the outings still queued
//
// The tutorial's chat (id 2) and call (record 1), and any item while IsNovice is
// set (the tutorial runner sets it), stay on screen until tapped.
#include <cstdint>
#include <deque>
#include <memory>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class Tween;
class UIText;
}  // namespace engine
class LineData;
class RecordData;
class OutDoorQueryRow;

// What the chat and call banners share: the two tweens and the show routine's steps.
class PhoneBannerBase : public WindowUI {
public:
    static constexpr float DELAY_TIME = 5.0f;
    static constexpr const char* kSound = "scene002";

    engine::Ref<engine::Tween> m_TweenerStart, m_TweenerEnd;
    bool IsNovice = false;

    void ResetTweeners();
    bool IsOpenTweenerEnd() override;

protected:
    void FindTweeners();
    // Closes once the window has opened (the base ignores a close while it opens).
    engine::Routine CloseWhenOpened();
    void StartTween(engine::Tween* t);
};

class WindowLine : public PhoneBannerBase {
public:
    engine::Ref<engine::UIText> m_ContentText, m_TalkerText;
    engine::Ref<engine::Image> m_Image;  // the sender's face
    engine::Ref<engine::Button> m_LineButton;
    std::shared_ptr<LineData> m_LineData;
    std::deque<std::shared_ptr<LineData>>* LineQueue = nullptr;  // the handler's, not owned

    void GetChilds() override;
    void OnPreLoad(IAsyncRequestLoad* request) override;
    void Init() override;
    void TweenerRun() override;
    bool IsOpenTweenerEnd() override { return PhoneBannerBase::IsOpenTweenerEnd(); }

    bool ShowLine(const LineData& line);
    bool TryGetLineQueue(std::shared_ptr<LineData>& line);
    void CloseLine();
    void OpenLine();
    static bool CheckIsTexture(const std::string& text);
    static bool CheckIsPhoto(const std::string& text);

private:
    engine::Routine ShowLines();
};

class WindowPhone : public PhoneBannerBase {
public:
    engine::Ref<engine::UIText> m_NameText;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Button> m_HangUpButton, m_AnswerButton;
    std::shared_ptr<RecordData> m_RecordData;
    std::deque<std::shared_ptr<RecordData>>* PhoneQueue = nullptr;  // the handler's, not owned

    void GetChilds() override;
    void Init() override;
    bool IsOpenTweenerEnd() override { return PhoneBannerBase::IsOpenTweenerEnd(); }

    bool ShowPhone(const RecordData& record);
    bool TryGetPhoneQueue(std::shared_ptr<RecordData>& record);
    void ClosePhone();
    void AnswerPhone();

private:
    engine::Routine ShowPhones();
};

class WindowOutDoor : public WindowUI {
public:
    static constexpr float kFavorWait = 2.5f;

    engine::Ref<engine::Tween> m_TweenerStart, m_TweenerEnd;
    engine::Ref<engine::UIText> m_NameText;
    engine::Ref<engine::Image> m_Image;
    const OutDoorQueryRow* m_OutDoorQueryRow = nullptr;
    std::deque<const OutDoorQueryRow*>* OutDoorQueue = nullptr;  // the handler's, not owned

    void GetChilds() override;
    void OnDestroyWindowUI() override;
    void Init() override;
    void ClickWindowOutSide() override {}

    void ShowOutDoor(const OutDoorQueryRow& row);
    bool TryGetOutDoorQueue(const OutDoorQueryRow*& row);
    void ResetTweeners();

private:
    engine::Routine ShowOutDoors();
    engine::Routine CloseWhenOpened();
};

// Registers the pop-ups' classes and fills the notice handlers' window slots.
void RegisterPhonePopupTypes();
