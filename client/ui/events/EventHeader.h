#pragma once
// What the bookmark and step screens share above their tasks: the counter of the
// player's recharge, consumption or online time during the event, as the event's
// flags choose (the last flag decides), and the card preview.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class RecommendActivityQueryData;
class IRefreshData;
namespace engine {
class UIText;
}  // namespace engine

namespace EventHeader {

struct Counter {
    engine::Ref<engine::GameObject> m_CurrencyGo, m_CurrencyIconGo;
    engine::Ref<engine::UIText> m_CurrencyText;
    // Shows or hides the counter and its icon; writes the row filled with the
    // value when the row exists, else leaves the text.
    void SetCurrencyText(bool show, bool showIcon, int32_t textID, const std::string& value);
    void SetAccumulateInfo(const RecommendActivityQueryData* event);
};

// The preview card of the event (no callback, no frame).
void PreviewCard(const RecommendActivityQueryData* event);
// The new-card window for a CardUpdateData payload (frame shown); others are ignored.
void OnUpdateNewCard(IRefreshData* data);

}  // namespace EventHeader
