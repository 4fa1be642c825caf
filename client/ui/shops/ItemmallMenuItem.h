#pragma once
// A limited-package shortcut of the home screen: the goods' picture, name and the
// countdown to the end of its buy right; a tap opens the package window. The home
// screen creates up to four, gives them goods and calls Update on refresh codes 17
// and 79 (code 17 ticks once a second while a buy right runs).
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ILoadAdapter;
class SShelvesInfoData;
namespace engine {
class Image;
class UIText;
}  // namespace engine

class ItemmallMenuItem {
public:
    explicit ItemmallMenuItem(engine::GameObject* item);
    void SetData();
    // True when the home screen must rebuild its shortcuts (this one's goods can no longer be bought).
    bool Update();
    void OpenItemmallWindow();

    engine::Ref<engine::GameObject> m_Item;
    ILoadAdapter* IALoader = nullptr;
    std::shared_ptr<SShelvesInfoData> m_Data;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::UIText> m_Name;
    engine::Ref<engine::UIText> m_Time;  // the template may lack it
};
