#pragma once
// The end of one tour concert stage: won or lost, the player's avatar, name and
// total score; after a loss, recover for gems or leave for the card, wish,
// profile or item mall screen. Leaving drops the stage chain first, so backing
// out returns to the hub.
#include "client/store/social/TourConcertDB.h"
#include "client/ui/framework/MainMenu.h"

class TourConcertEndUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void SetData();
    void Recover();
    void CheckRecover(int32_t price);
    void Back();
    void Strengh();
    void Gacha();
    void Company();
    void Diamond();

    ConcertKey m_ConcertKey;
    int32_t m_StageLoc = 0;

    engine::Ref<engine::GameObject> m_Win, m_Lose;
    engine::Ref<engine::Image> m_PlayerIcon, m_PlayerAvatarFrameImage;
    engine::Ref<engine::UIText> m_PlayerName, m_TotalScore;
    engine::Ref<engine::UIText> m_RivalScore;  // what the total lost or won against
    engine::Ref<engine::Button> m_Recover, m_BtnStrengh, m_BtnGacha, m_BtnCompany, m_BtnDiamond, m_BackBtn;

private:
    static void DropChain();
    bool m_Found = false;
};
