#pragma once
// The player's past arena fights, newest first, read once when the screen opens,
// in a recycling list: only the rows on screen have cells.
#include <memory>
#include <vector>

#include "client/store/social/PVPDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class UIText;
}  // namespace engine

// A fight's row, fed its record by the screen.
class StarHistory : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override { SetData(m_Data); }
    // No record hides the row.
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

    engine::Ref<engine::GameObject> m_NoData;
    engine::Ref<ScrollView> m_List;
    std::vector<ZyDB::PvPReviewDataPtr> m_HistoryDatas;  // the list's rows

private:
    bool m_Found = false;
};
