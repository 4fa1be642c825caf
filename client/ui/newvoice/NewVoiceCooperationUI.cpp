/*
 * Lists the players who can be invited to the room and sends an invitation when a row's button is
 * clicked. The screen takes the room's invite list, gives each entry to a row cloned from one
 * template, and hides the rows left over. A click just sends the player's ID; the row changes when
 * an update notice makes the screen fill itself again. The other room notices it handles are
 * passed on to NewVoiceCommon.
 */
#include "client/ui/newvoice/NewVoiceCooperationUI.h"

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

using namespace ZyDB;

NewVoiceInvite::NewVoiceInvite(engine::GameObject* cell, ILoadAdapter* loader) : m_Loader(loader) {
    m_Profile.Bind(cell);
    for (size_t k = 0; k < m_Profile.m_Attrs.size(); ++k)
        m_Profile.m_Attrs[k] = UIElement::Get<engine::UIText>(cell, engine::Format("attrs/attr{0}", k + 1));
    m_FriendMark = UIElement::Find(cell, "friend");
    m_InviteBtn = UIElement::Get<engine::Button>(cell, "invite_btn");
    m_InvitedBtn = UIElement::Get<engine::Button>(cell, "invited_btn");
    // The listener holds a bare this, so the row object must stay at one address for as long as
    // its button can be clicked.
    if (engine::Button* b = m_InviteBtn.get()) b->onClick.AddListener([this] { Invite(); });
    if (cell) cell->transform()->SetLocalScale({1, 1, 1});
}

void NewVoiceInvite::SetData(const NewVoiceInviteData* invite) {
    // Null hides the row and leaves m_PlayeID and the drawn profile as they were; the next
    // player's data overwrites them.
    if (!invite) {
        UIElement::Show(m_Profile.m_Cell.get(), false);
        return;
    }
    m_Profile.Draw(m_Loader, invite->Icon, invite->IconEvolve, invite->AvatarFrame, invite->Level, invite->Name,
                   invite->TeamCards, true);
    UIElement::Show(m_FriendMark.get(), invite->IsFriend);
    UIElement::Show(m_InviteBtn, !invite->IsInvited);
    UIElement::Show(m_InvitedBtn, invite->IsInvited);
    m_PlayeID = invite->ID;
    UIElement::Show(m_Profile.m_Cell.get(), true);
}

void NewVoiceInvite::Invite() {
    ZY_HOTFIX("NewVoiceInvite.Invite", m_PlayeID);
    SendData::NewVoiceInvitePlayer(m_PlayeID);
}

bool NewVoiceCooperationUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("NewVoiceCooperationUI.Init");
    SetMenuShow(false, false, false, false);
    // SetData clones from the template that GetChilds finds, so GetChilds comes first.
    GetChilds();
    SetData();
    return true;
}

void NewVoiceCooperationUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void NewVoiceCooperationUI::Refresh(ERefresh code, IRefreshData* data) {
    ZY_HOTFIX("NewVoiceCooperationUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_UpdateInviteList: SetData(); break;
        case ERefresh::eER_LeaveNewVoiceRoom: NewVoiceCommon::OnLeaveNewVoiceRoom(); break;
        case ERefresh::eER_NewVoiceReplyInvite: NewVoiceCommon::OnReplyInvite(data); break;
        case ERefresh::eER_NewVoiceRequestChangePosition: NewVoiceCommon::OnRequestChangePosition(data); break;
        case ERefresh::eER_NewVoiceReplyChangePosition: NewVoiceCommon::OnReplyChangePosition(data); break;
        default: break;
    }
}

void NewVoiceCooperationUI::GetChilds() {
    // A second pass would add another click listener to the back button.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_NewVoiceInvites.SetTemplate(UIElement::Find(root, "screen/list/viewport/content/item"));
    m_BackBtn = UIElement::Get<engine::Button>(root, "screen/back_btn");
    engine::Ref<NewVoiceCooperationUI> self(this);
    if (engine::Button* b = m_BackBtn.get()) b->onClick.AddListener([self] { if (self) self->BackBtnClick(); });
    Util::SetScreenSize("screen", transform());
}

void NewVoiceCooperationUI::SetData() {
    ZY_HOTFIX("NewVoiceCooperationUI.SetData");
    NewVoiceStageData* room = NewVoiceCommon::Room();
    const size_t n = room && room->InviteList ? room->InviteList->size() : 0;
    ILoadAdapter* loader = IALoader;
    const auto make = [loader](engine::GameObject* go) { return std::make_unique<NewVoiceInvite>(go, loader); };
    for (size_t i = 0; i < n; ++i)
        if (NewVoiceInvite* cell = m_NewVoiceInvites.At(i, make)) cell->SetData((*room->InviteList)[i].get());
    // Rows are kept when the list shrinks: with 5 rows and 3 entries, rows 3 and 4 get null and
    // hide. Without a room n is 0 and every row hides.
    for (size_t i = n; i < m_NewVoiceInvites.size(); ++i) m_NewVoiceInvites[i]->SetData(nullptr);
}
