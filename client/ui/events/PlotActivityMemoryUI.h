#pragma once
// The story event's memories: one row per dialogue stage of the route's chapter,
// base and branch stages as the map table lists them; only completed stages can
// be read again, in the dialogue scene. Built once when pushed.
#include <cstdint>
#include <memory>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/shops/ShopCommon.h"

class RecommendActivityQueryData;
class ZyMainMapQueryRow;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

class PlotActivityMemoryItem {
public:
    explicit PlotActivityMemoryItem(engine::GameObject* row);
    void SetData(const ZyMainMapQueryRow* stage);
    void ReadMemory();

    const ZyMainMapQueryRow* m_Data = nullptr;
    engine::Ref<engine::GameObject> m_Row;
    engine::Ref<engine::Image> m_NumberImage;
    engine::Ref<engine::Image> m_NumberImages[3];
    engine::Ref<engine::UIText> m_NumberText, m_TitleText, m_SubTitleText;
    engine::Ref<engine::Button> m_ReadButton;
};

class PlotActivityMemoryUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void SetData();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_PlotTargetType = 0;
    engine::Ref<engine::Image> m_BannerImage;
    engine::Ref<engine::Image> m_BannerImages[5];
    engine::Ref<engine::UIText> m_NameText;
    ShopCommon::ClonedCells<PlotActivityMemoryItem> m_Items;

private:
    void GetChilds();
    bool m_Found = false;
};
