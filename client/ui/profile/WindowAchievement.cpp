/*
 * Announces rows from a borrowed queue, one at a time, in a coroutine. Init starts the loop; a
 * pass pops a row, fills the two texts, replays the show tween and sleeps before the next pass.
 * Both ways out of the loop lead to Close, which holds back the close click until the window is
 * open. AchievementQueue has to be set before Init, since a null pointer there goes straight to
 * Close.
 */
#include "client/ui/profile/WindowAchievement.h"

#include "client/tables/AchievementQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

void WindowAchievement::GetChilds() {
    ZY_HOTFIX("WindowAchievement.GetChilds");
    engine::GameObject* root = gameObject();
    m_TweenerStart = UIElement::Get<engine::Tween>(root, "window");
    m_TitleText = UIElement::Get<engine::UIText>(root, "window/txt_title");
    m_ContentText = UIElement::Get<engine::UIText>(root, "window/txt_content");
}

void WindowAchievement::OnDestroyWindowUI() {
    ZY_HOTFIX("WindowAchievement.OnDestroyWindowUI");
    // Rows still queued now are dropped, as the notice handler expects.
    if (AchievementQueue) AchievementQueue->clear();
}

void WindowAchievement::Init() {
    ZY_HOTFIX("WindowAchievement.Init");
    if (!AchievementQueue) {
        StartRoutine(Close());
        return;
    }
    StartRoutine(Sequence());
}

void WindowAchievement::ClickWindowOutSide() {}

// True guarantees a non-null row, so Sequence may dereference it. False covers both an empty queue
// and a null entry.
bool WindowAchievement::TryGetAchievementQueue(const AchievementQueryRow*& row) {
    row = nullptr;
    if (!AchievementQueue || AchievementQueue->empty()) return false;
    row = AchievementQueue->front();
    AchievementQueue->pop_front();
    return row != nullptr;
}

int32_t WindowAchievement::CategoryTextID(int32_t flag) {
    int32_t base = 0;
    if (const ParameterQueryTable* p = QueryDB::Param()) p->GetIntValue(EParamIndex::e551_AchievementTypeName, base);
    // Flags count from 1, hence the minus one: base 500 and flag 3 give 502. The sum is unsigned
    // because signed overflow would be undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(base) + static_cast<uint32_t>(flag) - 1u);
}

// Rewinds the tween and leaves it disabled, so that ShowAchievement can write the new texts before
// the animation runs again from its start.
void WindowAchievement::ResetTweeners() {
    if (engine::Tween* t = m_TweenerStart.get()) {
        t->SetEnabled(false);
        t->SetDirection(engine::Tween::Direction::Forward);
        t->SetNormalizedTime(0);
    }
}

bool WindowAchievement::ShowAchievement(const AchievementQueryRow& row) {
    ZY_HOTFIX_R("WindowAchievement.ShowAchievement");
    m_AchievementQueryRow = &row;
    ResetTweeners();
    const TextQueryTable* texts = QueryDB::Text();
    const TextQueryRow* name = texts ? texts->GetDataByID(CategoryTextID(static_cast<int32_t>(row.m_achievementFlag))) : nullptr;
    if (!name) {
        // Close is already started here; Sequence therefore just returns on false instead of
        // starting a second one.
        StartRoutine(Close());
        return false;
    }
    if (m_TitleText) m_TitleText->SetText(name->m_txt);
    if (m_ContentText) m_ContentText->SetText(row.m_content);
    if (engine::Tween* t = m_TweenerStart.get()) t->SetEnabled(true);
    return true;
}

engine::Routine WindowAchievement::Sequence() {
    // The window can be destroyed during the wait below, so the loop tests this handle after each
    // resume.
    engine::Ref<WindowAchievement> self(this);
    while (self) {
        const AchievementQueryRow* row = nullptr;
        if (!self->TryGetAchievementQueue(row)) {
            self->StartRoutine(self->Close());
            co_return;
        }
        if (!self->ShowAchievement(*row)) co_return;
        const float shown = self->m_TweenerStart ? self->m_TweenerStart->duration() : 0.0f;
        // A tween of 0.5 seconds keeps the row up for 1.5 seconds; without a tween it stays for
        // DELAY_TIME alone.
        co_await engine::WaitForSeconds(shown + DELAY_TIME);
    }
}

engine::Routine WindowAchievement::Close() {
    // The window base ignores a close while the window is still opening.
    engine::Ref<WindowAchievement> self(this);
    // Named, as every awaitable holding a handle: GCC 12 may destroy such a temporary twice.
    engine::WaitUntil opened([self] { return !self || self->IsOpened(); });
    // The condition also holds once the window is gone, which lets the routine finish instead of
    // waiting forever.
    co_await opened;
    if (self) self->CloseBtnClick();
}
