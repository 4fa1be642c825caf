#pragma once
// The new voice result: both teams by position, the server's verdict per position
// and the rewards that arrived during the battle. Confirm closes the whole chain.
#include <array>
#include <memory>
#include <vector>

#include "client/store/items/ZyItemData.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/newvoice/NewVoiceCommon.h"
#include "client/ui/shops/ShopCommon.h"

class NewVoiceRewardItem : public NewVoiceCommon::ItemCell {
public:
    explicit NewVoiceRewardItem(engine::GameObject* cell) { Bind(cell); }
    void SetData(ILoadAdapter* loader, const ZyItemData& item);
};

class NewVoicePerformanceEndUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    // Later room notices do not change the result.
    void Refresh(ERefresh, IRefreshData*) override {}
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void SetData();
    void ResetRoom();
    // The player team wins a position when its server score is at least the rival's.
    static bool PlayerWins(const std::vector<int32_t>* player, const std::vector<int32_t>* rival, size_t position);

    std::array<NewVoiceCommon::MemberCell, 3> m_Rivals, m_Players;
    std::array<engine::Ref<engine::GameObject>, 3> m_Win, m_Lose;
    ShopCommon::ClonedCells<NewVoiceRewardItem> m_Rewards;
    engine::Ref<engine::Button> m_ConfirmBtn;

private:
    bool m_Found = false;
};
