/*
 * Runs two timed pop-ups about a main actor, one with a favor value and one with a change of
 * level, over a shared base that handles portrait and timing. The derived windows fill their texts
 * in Init, and the level window again on its refresh code. TweenerRun plays the opening, after a
 * wait if the outing window is up, and then starts the timer that closes the pop-up.
 */
#include "client/ui/social/FavorWindows.h"

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharRecords.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"

namespace {
const ZyCharQueryRow* MainActorRow(int32_t number) {
    const CharQueryTable* chars = QueryDB::Char();
    return chars ? chars->GetDataByGroupID(ECharType::ECT_Man, number) : nullptr;
}
}  // namespace

void FavorPopUp::FindAvatars(const char* suffix) {
    engine::GameObject* root = gameObject();
    m_Avatar = UIElement::Get<engine::Image>(root, "window/img_CharAvatar");
    m_Name = UIElement::Get<engine::UIText>(root, "window/txt_name");
    // The suffix is the only difference between the windows' presets: k 0 with "S" finds
    // img_CharAvatar01S.
    for (int32_t k = 0; k < 4; ++k)
        m_Avatars[static_cast<size_t>(k)] =
            UIElement::Get<engine::Image>(root, engine::Format("window/presets/img_CharAvatar0{0}{1}", k + 1, suffix));
}

// Borrows the sprite of a preset image: actor 3 takes m_Avatars[2]. A number outside 1 to 4 or a
// missing preset leaves the portrait as it was.
void FavorPopUp::SetAvatar(int32_t mainActor) {
    if (mainActor < 1 || mainActor > 4 || !m_Avatar) return;
    if (engine::Image* preset = m_Avatars[static_cast<size_t>(mainActor - 1)].get()) m_Avatar->SetSprite(preset->sprite());
}

void FavorPopUp::TweenerRun() {
    ZY_HOTFIX("FavorPopUp.TweenerRun");
    // The outing window is looked at once, on arrival.
    if (UIManager::GetWindowUI(UIName::EUI::window_out_door)) StartRoutine(DelayTweenerRun());
    else ShowOutDoor();
}

// The closing timer starts here, so the wait for the outing window does not shorten the time on
// show.
void FavorPopUp::ShowOutDoor() {
    WindowUI::TweenerRun();
    StartRoutine(DelayCloseWindow());
}

engine::Routine FavorPopUp::DelayTweenerRun() {
    // The window may be gone when the wait ends, so the reference is tested before it is used.
    engine::Ref<FavorPopUp> self(this);
    co_await engine::WaitForSeconds(kOutDoorWait);
    if (self) self->ShowOutDoor();
}

engine::Routine FavorPopUp::DelayCloseWindow() {
    engine::Ref<FavorPopUp> self(this);
    co_await engine::WaitForSeconds(kShowTime);
    if (self) self->CloseBtnClick();
}

void WindowFavorValue::GetChilds() {
    ZY_HOTFIX("WindowFavorValue.GetChilds");
    FindAvatars("S");
    m_FavorText = UIElement::Get<engine::UIText>(gameObject(), "window/txt_favor");
}

void WindowFavorValue::Init() {
    ZY_HOTFIX("WindowFavorValue.Init");
    SetData();
}

// Reads m_CharID and m_Favor, so both must be set before Init. An unknown actor leaves the window
// unchanged.
void WindowFavorValue::SetData() {
    const ZyCharQueryRow* row = MainActorRow(m_CharID);
    if (!row) return;
    if (m_Name) m_Name->SetText(row->m_Name);
    if (m_FavorText) m_FavorText->SetText(std::to_string(m_Favor));
    SetAvatar(m_CharID);
}

void WindowFavorLevel::GetChilds() {
    ZY_HOTFIX("WindowFavorLevel.GetChilds");
    FindAvatars("M");
    m_From = UIElement::Get<engine::UIText>(gameObject(), "window/txt_from");
    m_To = UIElement::Get<engine::UIText>(gameObject(), "window/txt_to");
}

void WindowFavorLevel::Init() {
    ZY_HOTFIX("WindowFavorLevel.Init");
    SetData();
}

void WindowFavorLevel::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("WindowFavorLevel.Refresh", code);
    if (code == ERefresh::eER_FavorLevelUp) SetData();
}

// Takes its data from the character store, not from fields of the window, so a refresh while it is
// open shows the latest level change.
void WindowFavorLevel::SetData() {
    CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
    if (!chars) return;
    const FavorLevelUpData& up = chars->FavorLevelUp();
    const ZyCharQueryRow* row = MainActorRow(up.m_MainActorID);
    if (!row) return;
    if (m_Name) m_Name->SetText(row->m_Name);
    const std::string lv = Util::GetTextIndex(ETextIndex::eTI_232_LvValue);
    if (m_From) m_From->SetText(engine::Format(lv, up.m_OriLevel));
    if (m_To) m_To->SetText(engine::Format(lv, up.m_NowLevel));
    SetAvatar(up.m_MainActorID);
}
