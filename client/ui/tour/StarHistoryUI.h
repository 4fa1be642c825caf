#pragma once
// The player's past arena fights, newest first, read once when the screen opens.
#include <memory>
#include <vector>

#include "client/store/social/PVPDB.h"
#include "client/ui/framework/MainMenu.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class UIText;
}  // namespace engine

class StarHistory {
public:
    void Init(engine::GameObject* go, ILoadAdapter* loader);
    void SetData(const ZyDB::PvPReviewDataPtr& data);

    ZyDB::PvPReviewDataPtr m_Data;
    ILoadAdapter* IALoader = nullptr;
    engine::Ref<engine::GameObject> m_Go, m_Win, m_Lose;
    engine::Ref<engine::Image> m_Avatar, m_AvatarFrame, m_AvatarBG;
    engine::Ref<engine::UIText> m_RankChange, m_Name, m_Lv, m_Time;
};

class StarHistoryUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    void Refresh(ERefresh, IRefreshData*) override {}
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void SetListData();

    engine::Ref<engine::GameObject> m_Template, m_NoData;
    std::vector<std::unique_ptr<StarHistory>> m_HistoryList;

private:
    bool m_Found = false;
};
