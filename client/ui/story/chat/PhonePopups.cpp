/*
 * Runs three queue-driven pop-ups from notice to close. RegisterPhonePopupTypes installs callbacks
 * that load a window, give it the queue pointer and then call Init, which starts a show routine.
 * That routine pops an item, fills the banner, waits out its tweens and repeats, so the queue is
 * its only source of work. The item on show is also kept in a member, and the tap and answer
 * handlers pass it to DB before they load the next scene. Routines hold a Ref to their window and
 * test it after each wait, because the window can be destroyed in between.
 */
#include "client/ui/story/chat/PhonePopups.h"

#include "client/assets/RequestAsset.h"
#include "client/assets/ResourceLoader.h"
#include "client/audio/AudioMgr.h"
#include "client/boot/SceneLoader.h"
#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/social/LineDB.h"
#include "client/store/social/RecordDB.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/DialogQueryTable.h"
#include "client/tables/LineQueryTable.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/RecordQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIName.h"
#include "client/ui/framework/UIServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/template/TypeRegistry.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

constexpr int32_t kNoviceLine = 2;    // the tutorial's chat
constexpr int32_t kNoviceRecord = 1;  // the tutorial's call

// Puts a tween back to its first frame without playing it. The direction is set as well as the
// time, so time 0 means the start pose even if the tween last ran in reverse.
void ResetTween(engine::Tween* t) {
    if (!t) return;
    t->SetEnabled(false);
    t->SetDirection(engine::Tween::Direction::Forward);
    t->SetNormalizedTime(0);
}

// A missing tween counts as zero seconds, so a wait built from it shrinks to its other terms.
float DurationOf(const engine::Ref<engine::Tween>& t) { return t ? t->duration() : 0.0f; }

}  // namespace

// --- the shared banner ----------------------------------------------------------------

void PhoneBannerBase::FindTweeners() {
    engine::GameObject* root = gameObject();
    // tweener_end lies below tweener_start in the hierarchy and the banner below both, so the two
    // tweens act on the same banner.
    m_TweenerStart = UIElement::Get<engine::Tween>(root, "screen/tweener_start");
    m_TweenerEnd = UIElement::Get<engine::Tween>(root, "screen/tweener_start/tweener_end");
    Util::SetScreenSize("screen", transform());
}

void PhoneBannerBase::ResetTweeners() {
    ResetTween(m_TweenerStart.get());
    ResetTween(m_TweenerEnd.get());
}

// Reports whether the start tween has played to its end. Without a start tween there is nothing to
// wait for, so the opening counts as finished.
bool PhoneBannerBase::IsOpenTweenerEnd() {
    ZY_HOTFIX_R("PhoneBannerBase.IsOpenTweenerEnd");
    return !m_TweenerStart || m_TweenerStart->normalizedTime() >= 1.0f;
}

void PhoneBannerBase::StartTween(engine::Tween* t) {
    if (!t) return;
    // Starts from the first frame wherever the tween stood, so one tween serves item after item.
    t->SetNormalizedTime(0);
    t->PlayForward();
}

// Waits until the window reports itself open and then closes it, unless a close has already begun.
// The condition also holds once the window is gone, so the wait can end; self must therefore be
// tested again before it is used.
engine::Routine PhoneBannerBase::CloseWhenOpened() {
    engine::Ref<PhoneBannerBase> self(this);
    // Named, as every awaitable holding a handle: GCC 12 may destroy such a temporary twice.
    engine::WaitUntil opened([self] { return !self || self->IsOpened(); });
    co_await opened;
    if (self && !self->IsClosing()) self->CloseBtnClick();
}

// --- new chat -------------------------------------------------------------------------

void WindowLine::GetChilds() {
    ZY_HOTFIX("WindowLine.GetChilds");
    FindTweeners();
    engine::GameObject* root = gameObject();
    m_LineButton = UIElement::Get<engine::Button>(root, "screen/tweener_start/tweener_end/banner");
    m_TalkerText = UIElement::Get<engine::UIText>(root, "screen/tweener_start/tweener_end/banner/txt_talker");
    m_ContentText = UIElement::Get<engine::UIText>(root, "screen/tweener_start/tweener_end/banner/txt_content");
    m_Image = UIElement::Get<engine::Image>(root, "screen/tweener_start/tweener_end/banner/mask/img_avatar");
    engine::Ref<WindowLine> self(this);
    // The handler tests its Ref first, so a click that arrives after the window is gone does
    // nothing.
    if (engine::Button* b = m_LineButton.get()) b->onClick.AddListener([self] { if (self) self->OpenLine(); });
    ResetTweeners();
}

void WindowLine::OnPreLoad(IAsyncRequestLoad* request) {
    ZY_HOTFIX("WindowLine.OnPreLoad");
    // Requests the sound during preload, before TweenerRun and ShowLine play it.
    if (request) request->AddAudio(kSound);
}

void WindowLine::TweenerRun() {
    ZY_HOTFIX("WindowLine.TweenerRun");
    WindowUI::TweenerRun();
    AudioMgr::PlaySound(kSound);
}

void WindowLine::Init() {
    ZY_HOTFIX("WindowLine.Init");
    // LineQueue has to be set before this call: with a null queue no show routine starts and the
    // window only waits to close itself.
    if (!LineQueue) {
        StartRoutine(CloseWhenOpened());
        return;
    }
    StartRoutine(ShowLines());
}

// Pops until it finds a chat to show; false means the queue is missing or used up. Null entries
// and chats already being read are dropped for good, not put back. With the queue [open chat,
// null, B], the first two are discarded and B is returned.
bool WindowLine::TryGetLineQueue(std::shared_ptr<LineData>& line) {
    line.reset();
    while (LineQueue && !LineQueue->empty() && !line) {
        line = LineQueue->front();
        LineQueue->pop_front();
        // The chat open on the screen shows its messages itself: a banner for it would only
        // cover its header and its first lines.
        if (line && SceneLoader::IsCurrentScene("LineSystem") && DB::IsValid() && DB::Line() &&
            DB::Line()->IsNowReadingLine(line->m_Id))
            line.reset();
    }
    return line != nullptr;
}

// The marker may stand anywhere in the text, not only at its start.
bool WindowLine::CheckIsTexture(const std::string& text) { return text.find("[Texture]") != std::string::npos; }
bool WindowLine::CheckIsPhoto(const std::string& text) { return text.find("[Photo]") != std::string::npos; }

// Fills the banner for one chat and starts it. Both the sender's row and the hint's row are
// needed; if either is missing, the window is set to close and false tells ShowLines to stop
// instead of going on to the next chat.
bool WindowLine::ShowLine(const LineData& line) {
    ZY_HOTFIX_R("WindowLine.ShowLine");
    // After a previous chat the end tween still stands at its last frame, so both are rewound
    // before the new text goes in.
    ResetTweeners();
    const LineQueryRow* row = line.m_Data;
    const CharQueryTable* chars = QueryDB::Char();
    const DialogQueryTable* dialogs = QueryDB::Dialog();
    const ZyCharQueryRow* who = row && chars ? chars->GetDataByID(row->m_NameID) : nullptr;
    const ZyDialogQueryRow* hint = row && dialogs ? dialogs->GetDataByID(row->m_HintContent) : nullptr;
    if (!who || !hint) {
        StartRoutine(CloseWhenOpened());
        return false;
    }
    if (engine::UIText* t = m_TalkerText.get())
        t->SetText(engine::Format(Util::GetTextIndex(ETextIndex::eTI_2513_Message), who->m_Name));
    std::string content;
    // Marked texts get a fixed notice instead of their raw content. The texture marker is tested
    // first and wins if a text holds both.
    if (CheckIsTexture(hint->m_Content)) content = Util::GetTextIndex(ETextIndex::eTI_2514_GetTexture);
    else if (CheckIsPhoto(hint->m_Content)) content = Util::GetTextIndex(ETextIndex::eTI_2515_GetPhoto);
    else content = Util::ChangeContext(hint->m_Content);
    if (engine::UIText* t = m_ContentText.get()) t->SetText(content);
    if (IALoader && m_Image) IALoader->LoadIcon(who->m_Icon, m_Image.get(), false);
    AudioMgr::PlaySound(kSound);
    StartTween(m_TweenerStart.get());
    return true;
}

void WindowLine::CloseLine() {
    ZY_HOTFIX("WindowLine.CloseLine");
    StartTween(m_TweenerEnd.get());
}

// One pass per chat: show, hold, end tween, next. With a start tween of 0.5 seconds the first wait
// is 0.5 + 5 = 5.5 seconds, and the second lasts as long as the end tween. The local pointer keeps
// the chat alive across the waits although it has left the queue.
engine::Routine WindowLine::ShowLines() {
    engine::Ref<WindowLine> self(this);
    while (self) {
        std::shared_ptr<LineData> line;
        if (!self->TryGetLineQueue(line)) {
            self->StartRoutine(self->CloseWhenOpened());
            co_return;
        }
        // Kept for OpenLine, which needs to know which chat the tapped banner stands for.
        self->m_LineData = line;
        if (!self->ShowLine(*line)) co_return;
        co_await engine::WaitForSeconds(DurationOf(self->m_TweenerStart) + DELAY_TIME);
        if (!self) co_return;
        if (line->m_Id == kNoviceLine || self->IsNovice) co_return;  // stays until tapped
        self->CloseLine();
        co_await engine::WaitForSeconds(DurationOf(self->m_TweenerEnd));
    }
}

void WindowLine::OpenLine() {
    ZY_HOTFIX("WindowLine.OpenLine");
    // Before the first banner there is no chat to open, so a tap is ignored.
    if (!m_LineData) return;
    // The chat is stored before the scene load starts, so that LineSystem can find which one to
    // open.
    if (DB::IsValid() && DB::Line()) DB::Line()->m_nowReadingLine = m_LineData;
    AudioMgr::StopSound();
    SceneLoader::LoadSceneAsync("LineSystem", false);
    CloseBtnClick();
}

// --- incoming call ----------------------------------------------------------------------

void WindowPhone::GetChilds() {
    ZY_HOTFIX("WindowPhone.GetChilds");
    FindTweeners();
    engine::GameObject* root = gameObject();
    const char* banner = "screen/tweener_start/tweener_end/banner";
    m_NameText = UIElement::Get<engine::UIText>(root, std::string(banner) + "/txt_name");
    m_Image = UIElement::Get<engine::Image>(root, std::string(banner) + "/mask/img_avatar");
    m_HangUpButton = UIElement::Get<engine::Button>(root, std::string(banner) + "/btn_hangup");
    m_AnswerButton = UIElement::Get<engine::Button>(root, std::string(banner) + "/btn_answer");
    engine::Ref<WindowPhone> self(this);
    if (engine::Button* b = m_HangUpButton.get()) b->onClick.AddListener([self] { if (self) self->ClosePhone(); });
    if (engine::Button* b = m_AnswerButton.get()) b->onClick.AddListener([self] { if (self) self->AnswerPhone(); });
    ResetTweeners();
}

void WindowPhone::Init() {
    ZY_HOTFIX("WindowPhone.Init");
    // As in WindowLine, the queue must be handed over before Init.
    if (!PhoneQueue) {
        StartRoutine(CloseWhenOpened());
        return;
    }
    StartRoutine(ShowPhones());
}

// Only null entries are skipped here; unlike chats, calls are not checked against what is on
// screen.
bool WindowPhone::TryGetPhoneQueue(std::shared_ptr<RecordData>& record) {
    record.reset();
    while (PhoneQueue && !PhoneQueue->empty() && !record) {
        record = PhoneQueue->front();
        PhoneQueue->pop_front();
    }
    return record != nullptr;
}

bool WindowPhone::ShowPhone(const RecordData& record) {
    ZY_HOTFIX_R("WindowPhone.ShowPhone");
    ResetTweeners();
    const ZyRecordQueryRow* row = record.m_Data;
    const CharQueryTable* chars = QueryDB::Char();
    // The caller is found by a type and an id within that type, whereas a chat's sender is found
    // by a single id.
    const ZyCharQueryRow* who = row && chars ? chars->GetDataByGroupID(row->m_Type, row->m_TypeID) : nullptr;
    // An unknown caller ends the whole routine, as the false return makes ShowPhones leave its
    // loop.
    if (!who) {
        StartRoutine(CloseWhenOpened());
        return false;
    }
    if (engine::UIText* t = m_NameText.get()) t->SetText(who->m_Name);
    if (IALoader && m_Image) IALoader->LoadIcon(who->m_Icon, m_Image.get(), false);
    AudioMgr::PlaySound(kSound);
    StartTween(m_TweenerStart.get());
    return true;
}

void WindowPhone::ClosePhone() {
    ZY_HOTFIX("WindowPhone.ClosePhone");
    CloseBtnClick();
}

// Same cycle as ShowLines, with the call held for its start tween plus DELAY_TIME. A tutorial call
// ends the routine without closing the window, which leaves the close to the two buttons.
engine::Routine WindowPhone::ShowPhones() {
    engine::Ref<WindowPhone> self(this);
    while (self) {
        std::shared_ptr<RecordData> record;
        if (!self->TryGetPhoneQueue(record)) {
            self->StartRoutine(self->CloseWhenOpened());
            co_return;
        }
        self->m_RecordData = record;
        if (!self->ShowPhone(*record)) co_return;
        co_await engine::WaitForSeconds(DurationOf(self->m_TweenerStart) + DELAY_TIME);
        if (!self) co_return;
        if (record->m_Id == kNoviceRecord || self->IsNovice) co_return;  // stays until answered or hung up
        self->StartTween(self->m_TweenerEnd.get());
        co_await engine::WaitForSeconds(DurationOf(self->m_TweenerEnd));
    }
}

void WindowPhone::AnswerPhone() {
    ZY_HOTFIX("WindowPhone.AnswerPhone");
    if (!m_RecordData) return;
    // The record is set before the load, so that PhoneSystem finds the answered call.
    if (DB::IsValid() && DB::Record()) DB::Record()->m_NowReadingRecord = m_RecordData;
    AudioMgr::StopSound();
    SceneLoader::LoadSceneAsync("PhoneSystem", false);
    CloseBtnClick();
}

// --- new outing -------------------------------------------------------------------------

void WindowOutDoor::GetChilds() {
    ZY_HOTFIX("WindowOutDoor.GetChilds");
    engine::GameObject* root = gameObject();
    // These paths have no screen level, and this class derives from WindowUI directly, so it looks
    // up its tweens itself instead of using FindTweeners.
    m_TweenerStart = UIElement::Get<engine::Tween>(root, "tweener_start");
    m_TweenerEnd = UIElement::Get<engine::Tween>(root, "tweener_start/tweener_end");
    m_NameText = UIElement::Get<engine::UIText>(root, "tweener_start/tweener_end/banner/txt_name");
    m_Image = UIElement::Get<engine::Image>(root, "tweener_start/tweener_end/banner/img");
    // The end tween follows the start tween by the template's own wiring.
    engine::Ref<WindowOutDoor> self(this);
    if (engine::Tween* start = m_TweenerStart.get())
        start->onForwardEnd.AddListener([self] {
            if (self && self->m_TweenerEnd) {
                self->m_TweenerEnd->SetNormalizedTime(0);
                self->m_TweenerEnd->PlayForward();
            }
        });
    ResetTweeners();
}

void WindowOutDoor::ResetTweeners() {
    ResetTween(m_TweenerStart.get());
    ResetTween(m_TweenerEnd.get());
}

void WindowOutDoor::OnDestroyWindowUI() {
    ZY_HOTFIX("WindowOutDoor.OnDestroyWindowUI");
    // Outings not shown yet are dropped with the window.
    if (OutDoorQueue) OutDoorQueue->clear();
}

void WindowOutDoor::Init() {
    ZY_HOTFIX("WindowOutDoor.Init");
    if (!OutDoorQueue) {
        StartRoutine(CloseWhenOpened());
        return;
    }
    StartRoutine(ShowOutDoors());
}

// The out parameter doubles as the loop's condition: a null entry leaves it null and the search
// goes on.
bool WindowOutDoor::TryGetOutDoorQueue(const OutDoorQueryRow*& row) {
    row = nullptr;
    while (OutDoorQueue && !OutDoorQueue->empty() && !row) {
        row = OutDoorQueue->front();
        OutDoorQueue->pop_front();
    }
    return row != nullptr;
}

void WindowOutDoor::ShowOutDoor(const OutDoorQueryRow& row) {
    ZY_HOTFIX("WindowOutDoor.ShowOutDoor");
    // Stores the address, not a copy, so the row must outlive the window's use of it.
    m_OutDoorQueryRow = &row;
    ResetTweeners();
    if (engine::UIText* t = m_NameText.get()) t->SetText(row.m_EventName);
    if (IALoader && m_Image) IALoader->LoadIcon(row.m_UnlockIcon, m_Image.get(), false);
    // Only the start tween is played here; the listener added in GetChilds runs the end tween
    // after it.
    if (engine::Tween* t = m_TweenerStart.get()) {
        t->SetNormalizedTime(0);
        t->PlayForward();
    }
}

// The queue is first read after the favour wait, so outings added during it are still included.
// That wait happens once, not before each outing.
engine::Routine WindowOutDoor::ShowOutDoors() {
    engine::Ref<WindowOutDoor> self(this);
    // A favour window still on screen goes first.
    if (UIManager::IsExistWindowUI(UIName::GetUIName(UIName::EUI::window_favor_value)) ||
        UIManager::IsExistWindowUI(UIName::GetUIName(UIName::EUI::window_favor_lv)))
        co_await engine::WaitForSeconds(kFavorWait);
    while (self) {
        const OutDoorQueryRow* row = nullptr;
        if (!self->TryGetOutDoorQueue(row)) {
            self->StartRoutine(self->CloseWhenOpened());
            co_return;
        }
        self->ShowOutDoor(*row);
        // The end tween starts by itself, so one wait has to cover both tweens. Its delay is the
        // time the banner stands still: start 0.5, delay 2 and duration 0.5 give a wait of 3
        // seconds. Leaving the delay out would let the next outing reset the banner too early.
        const float end = self->m_TweenerEnd ? self->m_TweenerEnd->delay() + self->m_TweenerEnd->duration() : 0.0f;
        co_await engine::WaitForSeconds(DurationOf(self->m_TweenerStart) + end);
    }
}

// Same steps as PhoneBannerBase::CloseWhenOpened, which this class does not inherit, so a change
// to one usually concerns the other.
engine::Routine WindowOutDoor::CloseWhenOpened() {
    engine::Ref<WindowOutDoor> self(this);
    // Named, as every awaitable holding a handle: GCC 12 may destroy such a temporary twice.
    engine::WaitUntil opened([self] { return !self || self->IsOpened(); });
    co_await opened;
    if (self && !self->IsClosing()) self->CloseBtnClick();
}

// --- registration -------------------------------------------------------------------------

void RegisterPhonePopupTypes() {
    // The static makes the registration run once however often the function is called; the slots
    // below are filled on every call.
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        // WindowUI is named as the base although the first two classes reach it through
        // PhoneBannerBase, which is not registered here.
        R::Register<WindowLine>("WindowLine").Base("WindowUI");
        R::Register<WindowPhone>("WindowPhone").Base("WindowUI");
        R::Register<WindowOutDoor>("WindowOutDoor").Base("WindowUI");
        return true;
    }();
    (void)registered;
    // The callback keeps the handler's queue pointer until the window has loaded, so the queue
    // must live at least that long. It is assigned before Init, because Init with a null queue
    // only closes the window.
    NoticeServices::WindowLine_Open.Fill([](std::deque<std::shared_ptr<LineData>>* queue) {
        UIManager::LoadWindowUI<WindowLine>(UIName::EUI::window_line, [queue](WindowLine* w) {
            w->LineQueue = queue;
            w->Init();
        });
    });
    NoticeServices::WindowPhone_Open.Fill([](std::deque<std::shared_ptr<RecordData>>* queue) {
        UIManager::LoadWindowUI<WindowPhone>(UIName::EUI::window_phone, [queue](WindowPhone* w) {
            w->PhoneQueue = queue;
            w->Init();
        });
    });
    NoticeServices::WindowOutDoor_Open.Fill([](std::deque<const OutDoorQueryRow*>* queue) {
        UIManager::LoadWindowUI<WindowOutDoor>(UIName::EUI::window_out_door, [queue](WindowOutDoor* w) {
            w->OutDoorQueue = queue;
            w->Init();
        });
    });
}
