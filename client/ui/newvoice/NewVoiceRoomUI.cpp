#include "client/ui/newvoice/NewVoiceRoomUI.h"

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/newvoice/NewVoiceScreens.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

using namespace ZyDB;
using EActionType = NewVoicePlayer::EActionType;

namespace {

bool Busy(const NewVoicePlayerData* m) { return m && (m->IsReady || m->IsSetting || m->IsChanging); }

}  // namespace

// --- player-team cell ----------------------------------------------------------------

NewVoicePlayer::NewVoicePlayer(engine::GameObject* cell, ILoadAdapter* loader, int32_t position)
    : m_Position(position), m_Loader(loader) {
    m_Profile.Bind(cell);
    m_AvatarGroup = UIElement::Find(cell, "avatar_group");
    m_Property = UIElement::Find(cell, "property");
    m_Profile.m_Avatar = UIElement::Get<engine::Image>(cell, "avatar_group/avatar");
    m_Profile.m_Frame = UIElement::Get<engine::Image>(cell, "avatar_group/frame");
    engine::GameObject* prop = m_Property.get();
    m_Profile.m_Level = UIElement::Get<engine::UIText>(prop, "lv");
    m_Profile.m_Name = UIElement::Get<engine::UIText>(prop, "name");
    m_Profile.m_Support = UIElement::Get<engine::UIText>(prop, "support");
    for (size_t k = 0; k < 4; ++k) m_Profile.m_Attrs[k] = UIElement::Get<engine::UIText>(prop, engine::Format("attr{0}", k + 1));
    m_ActionBtn = UIElement::Get<engine::Button>(cell, "action_btn");
    m_ActionText = UIElement::Get<engine::UIText>(cell, "action_btn/text");
    m_ReadyMark = UIElement::Find(cell, "action_btn/ready");
    m_InviteGroup = UIElement::Find(cell, "invite");
    m_InviteBtn = UIElement::Get<engine::Button>(cell, "invite/invite_btn");
    if (engine::Button* b = m_ActionBtn.get()) b->onClick.AddListener([this] { OnAction(); });
    if (engine::Button* b = m_InviteBtn.get()) b->onClick.AddListener([this] { OnInvite(); });
}

void NewVoicePlayer::SetData(const NewVoicePlayerData* member) {
    const NewVoicePlayerData* me = NewVoiceCommon::Me();
    if (!member) {
        UIElement::Show(m_AvatarGroup.get(), false);
        UIElement::Show(m_Property.get(), false);
        ShopCommon::SetText(m_ActionText.get(), Util::GetTextIndex(ETextIndex::eTI_9053_ChangePosition));
        UIElement::Show(m_ReadyMark.get(), false);
        m_ActionType = EActionType::eEAT_None;
        ShopCommon::SetInteractable(m_ActionBtn.get(), !(me && (me->IsReady || me->IsChanging)));
        UIElement::Show(m_InviteGroup.get(), true);
        NewVoiceStageData* room = NewVoiceCommon::Room();
        ShopCommon::SetInteractable(m_InviteBtn.get(), room && room->OwnerID == NewVoiceCommon::MyID());
        return;
    }
    UIElement::Show(m_AvatarGroup.get(), true);
    UIElement::Show(m_Property.get(), true);
    m_Profile.Draw(m_Loader, member->Icon, member->IconEvolve, member->AvatarFrame, member->Level, member->Name,
                   member->TeamCards, true);
    if (member->IsReady) {
        UIElement::Show(m_ReadyMark.get(), true);
        ShopCommon::SetText(m_ActionText.get(), "");
        m_ActionType = EActionType::eEAT_Ready;
    } else {
        UIElement::Show(m_ReadyMark.get(), false);
        if (member->IsChanging) {
            // A pending swap keeps the text the cell showed.
            m_ActionType = EActionType::eEAT_None;
        } else if (member->ID == NewVoiceCommon::MyID()) {
            ShopCommon::SetText(m_ActionText.get(), Util::GetTextIndex(ETextIndex::eTI_9052_ChangeTeam));
            m_ActionType = EActionType::eEAT_Player;
        } else {
            ShopCommon::SetText(m_ActionText.get(), Util::GetTextIndex(ETextIndex::eTI_9053_ChangePosition));
            m_ActionType = EActionType::eEAT_Teammate;
        }
    }
    ShopCommon::SetInteractable(m_ActionBtn.get(), !Busy(member) && !Busy(me));
    UIElement::Show(m_InviteGroup.get(), false);
}

void NewVoicePlayer::OnAction() {
    ZY_HOTFIX("NewVoicePlayer.OnAction", m_Position);
    switch (m_ActionType) {
        case EActionType::eEAT_None:
        case EActionType::eEAT_Teammate: SendData::NewVoiceRequestChangePosition(m_Position); break;
        case EActionType::eEAT_Player: NewVoiceScreens::OpenTeam(); break;
        case EActionType::eEAT_Ready: break;
    }
}

void NewVoicePlayer::OnInvite() {
    ZY_HOTFIX("NewVoicePlayer.OnInvite", m_Position);
    if (m_ActionType == EActionType::eEAT_None) NewVoiceScreens::OpenCooperation();
}

// --- rival cell ----------------------------------------------------------------------

NewVoiceRival::NewVoiceRival(engine::GameObject* cell, ILoadAdapter* loader, int32_t position)
    : m_Position(position), m_Loader(loader) {
    m_Profile.Bind(cell);
}

void NewVoiceRival::SetData(const NewVoicePlayerData* member) {
    if (!member) return;
    m_Profile.Draw(m_Loader, member->Icon, member->IconEvolve, member->AvatarFrame, member->Level, member->Name,
                   member->TeamCards, false);
}

// --- the room ------------------------------------------------------------------------

NewVoiceRoomUI::~NewVoiceRoomUI() = default;

bool NewVoiceRoomUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("NewVoiceRoomUI.Init");
    SetMenuShow(false, false, false, false);
    GetChilds();
    SetData();
    return true;
}

void NewVoiceRoomUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void NewVoiceRoomUI::Refresh(ERefresh code, IRefreshData* data) {
    ZY_HOTFIX("NewVoiceRoomUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_BackRefresh:
        case ERefresh::eER_UpdateNewVoiceRoom: SetData(); break;
        case ERefresh::eER_LeaveNewVoiceRoom: NewVoiceCommon::OnLeaveNewVoiceRoom(); break;
        case ERefresh::eER_NewVoiceReplyInvite: NewVoiceCommon::OnReplyInvite(data); break;
        case ERefresh::eER_NewVoiceRequestChangePosition: NewVoiceCommon::OnRequestChangePosition(data); break;
        case ERefresh::eER_NewVoiceReplyChangePosition: NewVoiceCommon::OnReplyChangePosition(data); break;
        case ERefresh::eER_NewVoiceGameStart: NewVoiceScreens::OpenPlayback(); break;
        case ERefresh::eER_NewVoiceCountDown: SetCloseTime(); break;
        default: break;
    }
}

void NewVoiceRoomUI::GetChilds() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    for (int32_t i = 0; i < 3; ++i) {
        const auto k = static_cast<size_t>(i);
        m_NewVoiceRivals[k] =
            std::make_unique<NewVoiceRival>(UIElement::Find(root, engine::Format("screen/rivals/rival{0}", i + 1)), IALoader, i);
        m_NewVoicePlayers[k] = std::make_unique<NewVoicePlayer>(
            UIElement::Find(root, engine::Format("screen/players/player{0}", i + 1)), IALoader, i);
    }
    m_Title = UIElement::Get<engine::UIText>(root, "screen/title");
    m_CloseTime = UIElement::Get<engine::UIText>(root, "screen/close_time");
    m_Background = UIElement::Get<engine::Image>(root, "screen/bg");
    m_ReadyBtn = UIElement::Get<engine::Button>(root, "screen/ready_btn");
    m_ReadyText = UIElement::Get<engine::UIText>(root, "screen/ready_btn/text");
    m_LeaveBtn = UIElement::Get<engine::Button>(root, "screen/leave_btn");
    engine::Ref<NewVoiceRoomUI> self(this);
    if (engine::Button* b = m_ReadyBtn.get()) b->onClick.AddListener([self] { if (self) self->OnReady(); });
    if (engine::Button* b = m_LeaveBtn.get()) b->onClick.AddListener([self] { if (self) self->OnLeave(); });
    Util::SetScreenSize("screen", transform());
}

void NewVoiceRoomUI::SetData() {
    ZY_HOTFIX("NewVoiceRoomUI.SetData");
    NewVoiceStageData* room = NewVoiceCommon::Room();
    if (!room) return;
    const ZyMainMapQueryRow* row = NewVoiceCommon::StageRow(room->RecommendID, room->Difficulty);
    if (row) ShopCommon::LoadIcon(IALoader, m_Background.get(), row->m_MapName);
    ShopCommon::SetText(m_Title.get(), NewVoiceCommon::StageName(row) + " - " + NewVoiceCommon::DifficultyName(room->Difficulty));
    for (auto& cell : m_NewVoiceRivals)
        if (cell) cell->SetData(NewVoiceCommon::MemberAt(room->RivalTeam, cell->Position()));
    SetCloseTime();
    for (auto& cell : m_NewVoicePlayers)
        if (cell) cell->SetData(NewVoiceCommon::MemberAt(room->PlayerTeam, cell->Position()));
    const NewVoicePlayerData* me = NewVoiceCommon::Me();
    ShopCommon::SetText(m_ReadyText.get(), Util::GetTextIndex(me && me->IsReady ? ETextIndex::eTI_9056_CancelReady
                                                                                 : ETextIndex::eTI_9055_GetReady));
}

void NewVoiceRoomUI::SetCloseTime() {
    NewVoiceStageData* room = NewVoiceCommon::Room();
    if (!room) return;
    const int32_t now = DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0;
    // No lower bound: the text counts on below zero while the room stays open.
    const int32_t remaining = static_cast<int32_t>(static_cast<uint32_t>(room->CloseTime) - static_cast<uint32_t>(now));
    CountdownManager::Sync(ZyType::ECountDownType::eCDT_NewVoiceRoom, remaining, {});
    ShopCommon::SetText(m_CloseTime.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_9051_LastTime), remaining));
}

void NewVoiceRoomUI::OnReady() {
    ZY_HOTFIX("NewVoiceRoomUI.OnReady");
    const NewVoicePlayerData* me = NewVoiceCommon::Me();
    if (me && me->IsReady) SendData::NewVoiceCancelReady();
    else SendData::NewVoiceGetReady();
}

void NewVoiceRoomUI::OnLeave() {
    ZY_HOTFIX("NewVoiceRoomUI.OnLeave");
    Util::CheckMessageBox(ETextIndex{}, ETextIndex::eTI_9209_ConfirmLeaveTeam,
                          MessageBoxAction([](const std::any&) { SendData::LeaveNewVoiceRoom(); }),
                          MessageBoxAction([](const std::any&) {}));
}
