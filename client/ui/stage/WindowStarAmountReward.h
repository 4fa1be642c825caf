#pragma once
// The chapter star reward window window_staramount_reward: page 0 one threshold
// of a story-map chapter, page 1 the thresholds of a date chapter; its button
// claims every reached and unclaimed threshold of the page and closes. Beside
// it the reward cell and the map's chapter-star gift cell.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class StarAmountQueryRow;
class ZyMainMapQueryRow;
namespace engine {
class Button;
class CanvasGroup;
class Image;
class UIText;
}  // namespace engine

enum class EWindowStarAmountPageType : int32_t { eWSP_Map = 0, eWSP_Date = 1 };

class WindowStarAmountItem {
public:
    explicit WindowStarAmountItem(engine::GameObject* item);
    void SetData(ILoadAdapter* loader);

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::UIText> m_Name, m_Amount;
    engine::Ref<engine::UIText> m_Need;  // the stars the threshold asks, where the cell shows them
    engine::Ref<engine::CanvasGroup> m_Fade;  // where the cell has one: a threshold not yet reached shows faded
    engine::Ref<engine::GameObject> m_GetReward;
    engine::Ref<engine::Image> m_FrameRarityImage;
    const StarAmountQueryRow* m_Data = nullptr;
};

class WindowStarAmountReward : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;

    void SetData();
    void GetReward();

    engine::Ref<engine::GameObject> m_Date, m_Map;
    std::vector<std::unique_ptr<WindowStarAmountItem>> m_DateItems;
    std::unique_ptr<WindowStarAmountItem> m_MapItem;
    engine::Ref<engine::UIText> m_MapAmount;
    engine::Ref<engine::Button> m_Btn;
    engine::Ref<engine::UIText> m_BtnText;
    EWindowStarAmountPageType m_PageType = EWindowStarAmountPageType::eWSP_Map;
    std::vector<const StarAmountQueryRow*> m_DateDatas;
    const StarAmountQueryRow* m_MapData = nullptr;
};

// A chapter-star gift cell of the story map: "hint" when reached and not
// claimed, "finish" when claimed, "nofinish" otherwise; a click opens page 0.
class StarAmountRewardItem {
public:
    explicit StarAmountRewardItem(engine::GameObject* item);
    void SetData();

    engine::Ref<engine::GameObject> m_Item, m_Hint, m_Finish, m_NoFinish;
    engine::Ref<engine::UIText> m_Text;
    const ZyMainMapQueryRow* m_Data = nullptr;
    int32_t m_StarAmount = 0;
    const StarAmountQueryRow* m_Row = nullptr;
};
