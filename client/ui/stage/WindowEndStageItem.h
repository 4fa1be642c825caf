#pragma once
// One cell of the result screen's reward row: an item's icon, name, amount,
// rarity badge and frame, with the card-piece mark. Drawn from the entry given
// by the caller, else from the player's held entry of m_ID.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ILoadAdapter;
class ZyItemData;
class ZyItemQueryRow;
namespace engine {
class Image;
class UIText;
}  // namespace engine

class WindowEndStageItem {
public:
    explicit WindowEndStageItem(engine::GameObject* item);

    ILoadAdapter* GetIALoader() const { return IALoader; }
    void SetIALoader(ILoadAdapter* loader) { IALoader = loader; }
    void SetData();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Image> m_Img;
    engine::Ref<engine::UIText> m_TxtNum, m_TxtName;
    engine::Ref<engine::Image> m_Mask;
    engine::Ref<engine::GameObject> m_Clip;
    engine::Ref<engine::Image> m_RarityImage;
    std::array<engine::Ref<engine::Image>, 5> m_RarityImages;
    engine::Ref<engine::Image> m_FrameRarityImage;
    int32_t m_ID = 0;
    std::shared_ptr<ZyItemData> m_Data;
    const ZyItemQueryRow* m_ItemQueryData = nullptr;
    ILoadAdapter* IALoader = nullptr;

private:
    void GetChilds();
};
