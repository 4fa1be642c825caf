#pragma once
// The invitation screen over the room: the players the owner may invite, friends
// first, each with an invite button or an invited mark.
#include "client/store/social/NewVoiceDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/newvoice/NewVoiceCommon.h"
#include "client/ui/shops/ShopCommon.h"

class NewVoiceInvite {
public:
    NewVoiceInvite(engine::GameObject* cell, ILoadAdapter* loader);
    // Nothing hides the cell.
    void SetData(const ZyDB::NewVoiceInviteData* invite);
    void Invite();

    NewVoiceCommon::MemberCell m_Profile;
    engine::Ref<engine::GameObject> m_FriendMark;
    engine::Ref<engine::Button> m_InviteBtn, m_InvitedBtn;
    int32_t m_PlayeID = 0;

private:
    ILoadAdapter* m_Loader = nullptr;
};

class NewVoiceCooperationUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void SetData();

    ShopCommon::ClonedCells<NewVoiceInvite> m_NewVoiceInvites;
    engine::Ref<engine::Button> m_BackBtn;

private:
    bool m_Found = false;
};
