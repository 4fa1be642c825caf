#pragma once
// The cells of the card screen's compose and decompose pages: a held fragment
// stack (tap: make the card, or where to get more) and a card with spare copies
// (tap the picture: choose one more copy, the minus button: one less).
#include <cstdint>
#include <optional>

#include "client/store/player/CharRecords.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/Ref.h"

class CardData;
class ILoadAdapter;
enum class EZyRareType : int32_t;
namespace engine {
class GameObject;
class Image;
class Slider;
class UIText;
}  // namespace engine

class CardPageComposeItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;
    void ClickSelf();
    // Gold of parameters 311 to 315 by rarity N to SSR; 0 for another rarity or a missing row.
    static int32_t GetComposeCost(EZyRareType rare);
    void Compose();

    ILoadAdapter* IALoader = nullptr;
    std::optional<::ClipData> m_ClipData;
    int32_t Index = 0;

private:
    engine::Ref<engine::Image> m_Card, m_Frame, m_Bg, m_Attr;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::UIText> m_Count, m_Name;
};

class CardPageDecomposeItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;
    void AddSelect();
    void DecreaseSelect();
    void AddCompose();

    ILoadAdapter* IALoader = nullptr;
    const CardData* m_CardData = nullptr;
    int32_t m_SelectNum = 0;
    int32_t Index = 0;

private:
    engine::Ref<engine::Image> m_Card, m_Frame, m_Bg;
    engine::Ref<engine::GameObject> m_Badge, m_Decrease;
    engine::Ref<engine::UIText> m_BadgeText, m_Held, m_Name;
};
