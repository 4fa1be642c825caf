#pragma once
// The collection purchase window window_collection_item: extra plays today of a
// collection stage, paid with the stage's collection item while the player holds
// some, else with gems. Redraws on code 10 after the stage data changes.
#include <cstdint>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Ref.h"

class ZyMainMapQueryRow;
namespace engine {
class Button;
class UIText;
}  // namespace engine

class WindowCollectionItem : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;

    void SetData();
    void BuyOne();
    void BuyMultiple();

    engine::Ref<engine::UIText> m_ItemText, m_TimesText;
    engine::Ref<engine::Button> m_BuyOneButton;
    engine::Ref<engine::UIText> m_BuyOneCostText;
    engine::Ref<engine::Button> m_BuyMultipleButton;
    engine::Ref<engine::UIText> m_BuyMultipleText, m_BuyMultipleCostText;
    const ZyMainMapQueryRow* m_MainMapQueryRow = nullptr;
};
