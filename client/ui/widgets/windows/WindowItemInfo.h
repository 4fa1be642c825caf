#pragma once
// What a lucky bag can contain, window_iteminfo: one entry per pool entry of
// group 1 of the gacha the bag opens.
#include <memory>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "client/store/items/GachaRecords.h"
#include "engine/core/Ref.h"

class ZyItemQueryRow;
namespace engine {
class GameObject;
class Image;
class UIText;
}  // namespace engine

class WindowItemInfoItem {
public:
    explicit WindowItemInfoItem(engine::GameObject* item) : m_Item(item) {}
    void GetChilds();
    void SetData(ILoadAdapter* loader);

    engine::Ref<engine::GameObject> m_Item;
    GachaInfoData m_Data;
    engine::Ref<engine::Image> m_Img;
    engine::Ref<engine::GameObject> m_ClipMask;
    engine::Ref<engine::Image> m_Rarity;
    std::array<engine::Ref<engine::Image>, 5> m_Rarities;
    engine::Ref<engine::Image> m_Frame;
    engine::Ref<engine::UIText> m_Num, m_Txt, m_TxtContent;
};

class WindowItemInfo : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;

    const ZyItemQueryRow* m_Data = nullptr;
    std::vector<std::unique_ptr<WindowItemInfoItem>> m_Items;
    engine::Ref<engine::UIText> m_Title;
    engine::Ref<engine::GameObject> m_Template;
};
