#pragma once
// The shelf item of the home page: an item-mall entry in place of the second
// event slot, with the time left of its sale.
#include <memory>

#include "engine/core/Ref.h"

class ILoadAdapter;
class SShelvesInfoData;
namespace engine {
class Button;
class GameObject;
class Image;
class UIText;
}  // namespace engine

namespace ZyUI {

class MainMenuShelveItem {
public:
    MainMenuShelveItem(engine::GameObject* item, ILoadAdapter* loader);

    void SetData(std::shared_ptr<SShelvesInfoData> data);
    void UpdateTime();
    void OpenItemmallWindow();

    engine::Ref<engine::GameObject> m_ItemObject;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::UIText> m_NameText;
    engine::Ref<engine::GameObject> m_Time;
    engine::Ref<engine::UIText> m_TimeText;
    engine::Ref<engine::GameObject> m_Hint;
    ILoadAdapter* m_IALoader = nullptr;
    std::shared_ptr<SShelvesInfoData> m_ShelvesInfoData;
};

}  // namespace ZyUI
