// The message elimination game's first-time tutorial: five steps on the shared
// hint window around the comment of performance row 3.
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/MessageEliminatePerformanceQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/stage/StoppableWait.h"
#include "client/ui/stage/minigames/MainStageBulletScreenUI.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using EUI = UIName::EUI;

namespace {
float HalfWidth(const engine::GameObject* go) {
    auto* r = go ? dynamic_cast<const engine::RectTransform*>(go->transform()) : nullptr;
    return r ? r->rect().width / 2 : 0.0f;
}
}  // namespace

// Only the first unlock row of the bullet game type is used. The tutorial starts if that row's
// lock state exists, is unlocked and has not been executed; on any other outcome the flags keep
// their defaults and the game plays normally.
void MainStageBulletScreenUI::InitNoviceTeaching() {
    const SystemUnlockQueryTable* unlocks = QueryDB::SystemUnlcok();
    const SystemUnlockQueryTable::Rows* rows = unlocks ? unlocks->GetSystemUnlocksByType(ESystemLockType::eSUT_BulletGame) : nullptr;
    m_NoviceRow = rows && !rows->empty() ? rows->front() : nullptr;
    if (!m_NoviceRow) return;
    m_SystemLockState = DB::IsValid() && DB::Char() ? DB::Char()->GetSystemLockData().Find(m_NoviceRow->ID()) : nullptr;
    if (!m_SystemLockState || m_SystemLockState->m_isLock || m_SystemLockState->m_isExecute) return;
    // Each comment reads this flag through the GetNoviceStatus callback set in AddBullet. It stays
    // false until the delayed call in FourthHint turns it on.
    m_CanEliminateBullet = false;
    m_ExecuteNovice = true;
    if (auto* open = dynamic_cast<ZyUI::WindowNoviceTeaching*>(UIManager::GetWindowUI(EUI::window_novice_teaching))) {
        SetNoviceTeachingSetting(open);
        return;
    }
    // The window may finish loading after this screen is gone, so the callback holds a Ref and
    // tests it instead of using a bare this.
    engine::Ref<MainStageBulletScreenUI> self(this);
    UIManager::LoadWindowUI<ZyUI::WindowNoviceTeaching>(EUI::window_novice_teaching, [self](ZyUI::WindowNoviceTeaching* w) {
        if (self) self->SetNoviceTeachingSetting(w);
    });
}

void MainStageBulletScreenUI::SetNoviceTeachingSetting(ZyUI::WindowNoviceTeaching* w) {
    if (!w) return;
    m_WindowNoviceTeaching = w;
    w->State(m_NoviceRow);
    engine::Ref<MainStageBulletScreenUI> self(this);
    // Ties the game clock to the hints: while one is open, Update returns early and lanes, typing
    // and countdown stand still. Both callbacks are registered before FirstHint so that they cover
    // every step.
    w->AddOnSetHint([self] { if (self) self->Pause(); });
    w->AddOnCloseHint([self] { if (self) self->Resume(); });
    FirstHint();
}

// Step 1 shows no text. It lets the game run for five seconds so that the tutorial's comment has
// time to appear before SecondHint looks for it.
void MainStageBulletScreenUI::FirstHint() {
    m_NoviceStep = 1;
    if (ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get()) w->SetHighLight({0, 0, 0, 0});
    StartRoutine(FirstHintWait());
}

engine::Routine MainStageBulletScreenUI::FirstHintWait() {
    // The wait gets the address of m_IsPause, not its value, so a pause that begins during the
    // wait can be seen.
    co_await StoppableWaitForSeconds(5.0f, &m_IsPause);
    SecondHint();
}

void MainStageBulletScreenUI::NoviceEffectOnBullet(bool resist) {
    ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    engine::GameObject* go = m_NoviceBullet ? m_NoviceBullet->gameObject() : nullptr;
    if (!w || !go) return;
    // The offset is measured from half the comment's width: a comment 300 wide gives -150 + 50 =
    // -100 on x. Without a RectTransform the half width is 0 and x is 50.
    w->SetEffectHint(go, engine::Vector2{-HalfWidth(go) + 50.0f, 0.0f}, resist, ENoviceEffect::eNE_E0009);
}

void MainStageBulletScreenUI::SecondHint() {
    m_NoviceStep = 2;
    ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (w) w->RemoveHighLight();
    m_NoviceBullet = nullptr;
    // Only comments currently held by a lane are searched, and those without a performance row are
    // skipped. The first match wins; the second break is needed because the inner one leaves only
    // its own lane.
    for (auto& lane : m_Trails) {
        for (TextBullet* b : lane->Bullets())
            if (b->BulletData().Performance && b->BulletData().Performance->ID() == kNoviceBulletID) {
                m_NoviceBullet = b;
                break;
            }
        if (m_NoviceBullet) break;
    }
    if (!m_NoviceBullet || !w) {
        // Without its comment on screen the tutorial stops here; taps stay off for the game.
        m_NoviceStep = -1;
        return;
    }
    // Index 1 is the second lane. When it has no anchor, the same text is placed by the overload
    // that takes only an offset.
    engine::Transform* lane1 = m_Trails.size() > 1 ? m_Trails[1]->Anchor() : nullptr;
    if (lane1)
        w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_43521_NoviceBulletStageState2), 1, 1, 1, lane1->gameObject(),
                       engine::Vector2{-50, 80});
    else
        w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_43521_NoviceBulletStageState2), 1, 1, 1, engine::Vector2{-50, 80});
    NoviceEffectOnBullet(false);
    // The comment's text takes no taps during steps 2 and 3; FourthHint switches its raycast
    // target back on.
    if (engine::UIText* t = m_NoviceBullet->Text()) t->SetRaycastTarget(false);
    engine::Ref<MainStageBulletScreenUI> self(this);
    // Every hint registers its successor this way, so the steps advance only as the player moves
    // past each hint.
    w->AddOnNextHint([self] { if (self) self->ThirdHint(); });
}

void MainStageBulletScreenUI::ThirdHint() {
    m_NoviceStep = 3;
    ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (!w) return;
    engine::Transform* lane1 = m_Trails.size() > 1 ? m_Trails[1]->Anchor() : nullptr;
    if (lane1)
        w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_43522_NoviceBulletStageState3), 1, 1, 1, lane1->gameObject(),
                       engine::Vector2{-50, 80});
    else
        w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_43522_NoviceBulletStageState3), 1, 1, 1, engine::Vector2{-50, 80});
    NoviceEffectOnBullet(false);
    engine::Ref<MainStageBulletScreenUI> self(this);
    w->AddOnNextHint([self] { if (self) self->FourthHint(); });
}

// This step needs a real tap on the comment: the highlight and effect point at it, its text takes
// raycasts again, and elimination is enabled one second later.
void MainStageBulletScreenUI::FourthHint() {
    m_NoviceStep = 4;
    ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (!w || !m_NoviceBullet) return;
    // A delayed call by name: it runs on time even while the game is paused.
    engine::Ref<MainStageBulletScreenUI> self(this);
    Invoke("EnableEliminateBullet", 1.0f, [self] { if (self) self->EnableEliminateBullet(); });
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_43523_NoviceBulletStageState4), 0, 0, 0, m_NoviceBullet->gameObject(),
                   engine::Vector2{-200, -150});
    NoviceEffectOnBullet(true);
    w->SetHighLight({0, 0, 0, 150});
    if (engine::UIText* t = m_NoviceBullet->Text()) t->SetRaycastTarget(true);
    engine::Ref<ZyUI::WindowNoviceTeaching> hint(w);
    // Replaces the handler from AddBullet for this one tap. Scoring still goes through
    // OnBulletClick and its score change is still returned, but the tap now also closes the hint.
    m_NoviceBullet->OnClickSetting = [self, hint](TextBullet* b) {
        const int32_t change = self ? self->OnBulletClick(b) : 0;
        // The tap closes the hint (a hint still typing is completed first).
        if (hint) hint->CloseHint();
        if (hint && hint->IsActive()) hint->CloseHint();
        return change;
    };
    // The raw pointer lives as long as the screen, because m_AllTextBullets owns the comment and
    // keeps it even when it is recycled. That is why the callback tests self before touching it.
    TextBullet* bullet = m_NoviceBullet;
    w->AddOnNextHint([self, bullet] {
        if (!self) return;
        bullet->OnClickSetting = [self](TextBullet* t) { return self ? self->OnBulletClick(t) : 0; };
        self->FifthHint();
    });
}

void MainStageBulletScreenUI::EnableEliminateBullet() { m_CanEliminateBullet = true; }

void MainStageBulletScreenUI::FifthHint() {
    m_NoviceStep = 5;
    if (ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get()) w->SetHighLight({0, 0, 0, 0});
    StartRoutine(FifthHintWait());
}

engine::Routine MainStageBulletScreenUI::FifthHintWait() {
    // Stops 0.1 seconds short of the typing time, so 2.0 becomes 1.9. The last hint then pauses
    // the screen before typing completes, and OnTypeFinish has not yet sent the reply away while
    // the player reads about it. Without a ShowTyping there is no wait.
    const float wait = m_ShowTyping ? m_ShowTyping->TypingTime() - 0.1f : 0.0f;
    co_await StoppableWaitForSeconds(wait, &m_IsPause);
    ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (!w) co_return;
    w->RemoveHighLight();
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_43524_NoviceBulletStageState5), 1, 1, 1, engine::Vector2{-50, 220});
    engine::GameObject* talk = m_TalkText ? m_TalkText->gameObject() : nullptr;
    if (talk) w->SetEffectHint(talk, engine::Vector2{-HalfWidth(talk) + 80.0f, 0.0f}, false, ENoviceEffect::eNE_E0009);
    engine::Ref<MainStageBulletScreenUI> self(this);
    w->AddOnNextHint([self] {
        if (!self) return;
        if (self->m_TalkText) self->m_TalkText->SetRaycastTarget(true);
        // The report is sent only here, after the last hint. A tutorial that stopped at step -1
        // never reaches this line and is not reported as done.
        if (self->m_NoviceRow) SendData::ExecuteNoviceTeach(self->m_NoviceRow->ID());
        self->m_NoviceStep = 6;
    });
}
