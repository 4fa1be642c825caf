#pragma once
// The new voice room: the rival team and the player team by position, the close
// time, readiness, leaving, position swaps, the team-setting seat and invitations.
// Every change comes back from the server as a room record and a redraw.
#include <array>
#include <memory>

#include "client/store/social/NewVoiceDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/newvoice/NewVoiceCommon.h"

namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

class NewVoicePlayer {
public:
    enum class EActionType : int32_t { eEAT_None = 0, eEAT_Player = 1, eEAT_Teammate = 2, eEAT_Ready = 3 };

    NewVoicePlayer(engine::GameObject* cell, ILoadAdapter* loader, int32_t position);
    void SetData(const ZyDB::NewVoicePlayerData* member);
    void OnAction();
    void OnInvite();
    int32_t Position() const { return m_Position; }

    int32_t m_Position = 0;
    EActionType m_ActionType = EActionType::eEAT_None;
    NewVoiceCommon::MemberCell m_Profile;
    engine::Ref<engine::GameObject> m_AvatarGroup, m_Property, m_ReadyMark, m_InviteGroup;
    engine::Ref<engine::Button> m_ActionBtn, m_InviteBtn;
    engine::Ref<engine::UIText> m_ActionText;

private:
    ILoadAdapter* m_Loader = nullptr;
};

class NewVoiceRival {
public:
    NewVoiceRival(engine::GameObject* cell, ILoadAdapter* loader, int32_t position);
    // Nothing leaves the cell as it is.
    void SetData(const ZyDB::NewVoicePlayerData* member);
    int32_t Position() const { return m_Position; }

    int32_t m_Position = 0;
    NewVoiceCommon::MemberCell m_Profile;

private:
    ILoadAdapter* m_Loader = nullptr;
};

class NewVoiceRoomUI : public MainMenu {
public:
    ~NewVoiceRoomUI() override;
    bool Init(IAsyncRequestLoad* request) override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void SetData();
    void SetCloseTime();
    void OnReady();
    void OnLeave();

    std::array<std::unique_ptr<NewVoiceRival>, 3> m_NewVoiceRivals;
    std::array<std::unique_ptr<NewVoicePlayer>, 3> m_NewVoicePlayers;
    engine::Ref<engine::UIText> m_Title, m_CloseTime, m_ReadyText;
    engine::Ref<engine::Button> m_ReadyBtn, m_LeaveBtn;
    engine::Ref<engine::Image> m_Background;

private:
    bool m_Found = false;
};
