#pragma once
// The new voice entry: one event's stage at the chosen difficulty (background,
// title, rules), its drops, the play count, the start button that asks the server
// for a room, and the mode's exchange shop.
#include <array>
#include <memory>
#include <vector>

#include "client/store/items/RecommendActivityQueryData.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/newvoice/NewVoiceCommon.h"

struct DropData;
namespace engine {
class Toggle;
}

class NewVoiceDropItem : public NewVoiceCommon::ItemCell {
public:
    NewVoiceDropItem(engine::GameObject* cell, ILoadAdapter* loader);
    void SetData(const DropData& drop);

    engine::Ref<engine::GameObject> m_DropItem;
    ILoadAdapter* m_IALoader = nullptr;
};

class NewVoiceUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void SetData();
    void SetDifficulty(bool on, ENewVoiceDifficulty difficulty);
    void EnterNewVoiceRoom();
    void OpenExchangeShop();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    ENewVoiceDifficulty m_CurrentDifficulty = ENewVoiceDifficulty::eNVD_Easy;
    std::vector<std::unique_ptr<NewVoiceDropItem>> m_NewVoiceDropItems;

    engine::Ref<engine::Image> m_Background;
    engine::Ref<engine::UIText> m_Title, m_Rule, m_PlayTimes;
    std::array<engine::Ref<engine::Toggle>, 5> m_Toggles;
    engine::Ref<engine::GameObject> m_DropTemplate, m_StartDot, m_ShopDot;
    engine::Ref<engine::Button> m_StartBtn, m_ShopBtn;

private:
    bool m_Found = false;
};
