// Steps 3 to 7 of the show tutorial in the show game: the first bubble, the tally,
// the bonus gauge with the third bubble, that bubble again and the extra mode.
// Every hint pauses the game and every close resumes it at once (no count-down).
#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/show/ShowGameUI.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

using ZyUI::EntertainmentBubble;
using ZyUI::WindowNoviceTeaching;

namespace {

constexpr engine::Color32 kShade{0, 0, 0, 150};

// Routines and hint callbacks hold the bubble's object and not the EntertainmentBubble, because
// the game erases the latter once the object is gone. The lookup is repeated after a wait and
// gives null for an object that is gone or no longer listed.
EntertainmentBubble* BubbleOf(ShowGameUI& game, const engine::Ref<engine::GameObject>& go) {
    if (!go) return nullptr;
    for (auto& b : game.m_EntertainmentBubbles)
        if (b->Bubble() == go.get()) return b.get();
    return nullptr;
}

// A null bubble or one without an image is passed over, so callers can hand in the result of
// BubbleOf unchecked.
void TakeTaps(EntertainmentBubble* bubble, bool on) {
    if (engine::Image* img = bubble ? bubble->Image() : nullptr) img->SetRaycastTarget(on);
}

// The click listener that closes the hint, removed after the close.
std::shared_ptr<engine::Connection> CloseOnClick(engine::Button* button, WindowNoviceTeaching* w) {
    // The connection object exists even when nothing gets hooked up, so callers can capture it
    // without a null check.
    auto conn = std::make_shared<engine::Connection>();
    if (!button || !w) return conn;
    engine::Ref<WindowNoviceTeaching> hint(w);
    *conn = button->onClick.Add([hint] { if (hint) hint->CloseHint(); });
    return conn;
}

}  // namespace

const SystemLockState* ShowGameUI::LockState() const {
    // Id 0 stands for no unlock row found; the null result makes IsNovicePending false.
    if (m_NoviceSystemID == 0 || !DB::IsValid() || !DB::Char()) return nullptr;
    return DB::Char()->GetSystemLockData().Find(m_NoviceSystemID);
}

bool ShowGameUI::IsNovicePending() const {
    const SystemLockState* s = LockState();
    return s && !s->m_isLock && !s->m_isExecute;
}

void ShowGameUI::CheckNoviceTeaching() {
    const SystemUnlockQueryTable* unlocks = QueryDB::SystemUnlcok();
    const auto* rows = unlocks ? unlocks->GetSystemUnlocksByType(ESystemLockType::eSUT_EntertainmentGame) : nullptr;
    // The first unlock row of this type gives the system id. A missing table, an empty list or a
    // null first row gives 0, and the pending test below then ends the method.
    m_NoviceSystemID = rows && !rows->empty() && rows->front() ? rows->front()->m_Id : 0;
    if (!IsNovicePending()) return;
    m_ExecuteNovice = true;
    // A tutorial window that is already open is taken over instead of loading a second one.
    if (auto* open = dynamic_cast<WindowNoviceTeaching*>(UIManager::GetWindowUI(UIName::EUI::window_novice_teaching))) {
        m_WindowNoviceTeaching = engine::Ref<WindowNoviceTeaching>(open);
        SetNoviceTeachingSetting();
        return;
    }
    engine::Ref<ShowGameUI> self(this);
    UIManager::LoadWindowUI<WindowNoviceTeaching>(UIName::EUI::window_novice_teaching, [self](WindowNoviceTeaching* w) {
        // The screen may be gone by the time the window arrives; nothing would own the window
        // then, so it is destroyed.
        if (!self) {
            w->Destroy();
            return;
        }
        self->m_WindowNoviceTeaching = engine::Ref<WindowNoviceTeaching>(w);
        self->SetNoviceTeachingSetting();
    });
}

void ShowGameUI::SetNoviceTeachingSetting() {
    WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (!w) return;
    // OnBackKey refuses to leave while the window exists; hiding the button closes the other way
    // to the leave dialog.
    UIElement::Show(m_BackBtn, false);
    engine::Ref<ShowGameUI> self(this);
    w->AddOnSetHint([self] { if (self) self->Pause(); });
    w->AddOnCloseHint([self] { if (self) self->Resume(true); });
}

engine::Routine ShowGameUI::ThirdHint(engine::Ref<engine::GameObject> bubble) {
    // Taps go off for the half second before the hint, so the bubble cannot be popped early;
    // HintOnBubble turns them on again.
    TakeTaps(BubbleOf(*this, bubble), false);
    co_await engine::WaitForSeconds(0.5f);
    engine::Ref<ShowGameUI> self(this);
    HintOnBubble(ETextIndex::eTI_5055_EntertainmentThirdHint, bubble, [self] { self->StartRoutine(self->FourthHint()); });
}

// A hint pointing at one bubble: only that bubble takes taps, and its tap (counted
// once, as a good one) closes the hint; `then` runs after, while the game lives.
void ShowGameUI::HintOnBubble(ETextIndex text, engine::Ref<engine::GameObject> bubble, std::function<void()> then) {
    WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    EntertainmentBubble* b = BubbleOf(*this, bubble);
    if (!w || !b || !b->Button()) return;
    w->SetTextHint(Util::GetTextIndex(text), 0, 0, 0, {0, 540});
    w->SetEffectHint(b->Button()->gameObject(), {0, 0}, true, ENoviceEffect::eNE_E0009);
    w->SetHighLight(kShade);
    // This comes after the hint is set: the pause hooked to hints switches the raycast off on the
    // listed bubbles, and this one still has to take the tap.
    TakeTaps(b, true);
    auto conn = CloseOnClick(b->Button(), w);
    engine::Ref<ShowGameUI> self(this);
    w->AddOnNextHint([self, bubble, conn, then = std::move(then)] {
        conn->Disconnect();
        if (!self) return;
        // OnPointerDown ignores touches while the bubble is paused, so the two flags it would have
        // set are set here. The game's next Update then counts the tap through AddClick.
        if (EntertainmentBubble* t = BubbleOf(*self, bubble)) {
            t->IsGood = true;
            t->IsActive = false;
        }
        if (then) then();
    });
}

engine::Routine ShowGameUI::FourthHint() {
    co_await engine::WaitForSeconds(1.0f);
    if (WindowNoviceTeaching* w = m_WindowNoviceTeaching.get())
        w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_5056_EntertainmentFourthHint), 1, 1, 1, {0, 900});
}

// Runs two hints on one bubble: the first explains the gauge, and moving on from it calls
// SixthHint, which points at the bubble itself.
engine::Routine ShowGameUI::FifthHint(engine::Ref<engine::GameObject> bubble) {
    TakeTaps(BubbleOf(*this, bubble), false);
    co_await engine::WaitForSeconds(0.5f);
    WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (!w) co_return;
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_5057_EntertainmentFifthHint), 1, 1, 1, {60, 1000});
    if (engine::Image* gauge = m_BonusImage.get()) w->SetEffectHint(gauge->gameObject(), {0, 0}, false, ENoviceEffect::eNE_E0009);
    TakeTaps(BubbleOf(*this, bubble), true);
    engine::Ref<ShowGameUI> self(this);
    w->AddOnNextHint([self, bubble] { if (self) self->SixthHint(bubble); });
}

void ShowGameUI::SixthHint(engine::Ref<engine::GameObject> bubble) {
    HintOnBubble(ETextIndex::eTI_5053_EntertainmentSixthHint, bubble, nullptr);
}

engine::Routine ShowGameUI::SeventhHint() {
    co_await engine::WaitForSeconds(1.0f);
    WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    engine::Button* area = m_ExtraClick.get();
    if (!w || !area) co_return;
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_5054_EntertainmentSeventhHint), 1, 1, 1, {0, 400});
    w->SetEffectHint(area->gameObject(), {0, 0}, false, ENoviceEffect::eNE_E0009);
    // ClickExtra listens on the same button but returns while the hint keeps the game paused.
    auto conn = CloseOnClick(area, w);
    // Without the disconnect, later taps of the extra mode would go on calling CloseHint.
    w->AddOnNextHint([conn] { conn->Disconnect(); });
}
