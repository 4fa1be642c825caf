#pragma once
// The cells of the card detail screen's growth tabs: a material cell (held /
// needed, where to get more) for the star-up, evolve and sublimation tabs, and a
// layer cell of the sublimation tree.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"

class CardSublimationQueryRow;
class ILoadAdapter;
class ZyItemData;
class ZyItemQueryRow;
namespace engine {
class Button;
class GameObject;
class Image;
class UIText;
}  // namespace engine

class ItemElement {
public:
    explicit ItemElement(engine::GameObject* go);
    void GetChilds();
    // Draws the cell from m_ItemID, m_ItemQueryData, m_NeedSize and m_itemData and
    // sets IsEnough. An empty slot (no item asked) hides and counts as enough; an
    // item the table lacks and the player does not hold hides and is not enough.
    void SetData();
    void ClickItem();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Image> m_ItemImg, m_FrameRarityImage;
    engine::Ref<engine::UIText> m_ItemName, m_ItemNum;
    engine::Ref<engine::Button> m_ItemBtn;
    int32_t m_ItemID = 0;
    const ZyItemQueryRow* m_ItemQueryData = nullptr;
    int32_t m_NeedSize = 0;
    std::shared_ptr<ZyItemData> m_itemData;
    bool IsEnough = false;
    ILoadAdapter* IALoader = nullptr;
};

class SublimationLayerItem {
public:
    explicit SublimationLayerItem(engine::GameObject* go);
    void SetData(const CardSublimationQueryRow* row);
    void OnClick();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Button> m_ItemBtn;
    engine::Ref<engine::Image> m_ItemIcon;
    engine::Ref<engine::UIText> m_ItemText;
    const CardSublimationQueryRow* m_SublimationQueryData = nullptr;
    ILoadAdapter* IALoader = nullptr;
    std::function<void(const CardSublimationQueryRow*)> OnClickSetting;
};
