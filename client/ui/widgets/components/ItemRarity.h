#pragma once
// The rarity look that every reward and goods cell gives an item: a card or card
// fragment shows the rarity badge of its card (copied from the cell's five hidden
// badges, N to SSR) in the card's rarity frame; any other item shows the frame of
// its quality and no badge.
#include <array>

#include "engine/core/Ref.h"

class ILoadAdapter;
class ZyItemQueryRow;
namespace engine {
class Image;
}  // namespace engine

namespace engine {
class GameObject;
}  // namespace engine

namespace ItemRarity {
// Finds the five hidden badges N, NH, R, SR and SSR under `badgePath` of `cell`.
void FindBadges(engine::GameObject* cell, const char* badgePath, std::array<engine::Ref<engine::Image>, 5>& badges);
// Draws the frame and badge of `row`; false, with both hidden, when a card item names
// no card row (the cell draws nothing more then).
bool Show(ILoadAdapter* loader, const ZyItemQueryRow& row, engine::Image* frame, engine::Image* badge,
          const engine::Ref<engine::Image>* badges);
inline bool Show(ILoadAdapter* loader, const ZyItemQueryRow& row, engine::Image* frame, engine::Image* badge,
                 const std::array<engine::Ref<engine::Image>, 5>& badges) {
    return Show(loader, row, frame, badge, badges.data());
}
}  // namespace ItemRarity
