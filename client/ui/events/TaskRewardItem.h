#pragma once
// One reward cell of a bookmark task or a step (BookmarkRewardItem on the
// bookmark rows, StepRewardItem on the step screen): an item with its rarity
// badge and frame, or a reward-buff group with its button. The step cell loads the
// icon before the card lookup and scales card pictures; that is its only
// difference (m_ScaleCards).
#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ILoadAdapter;
struct BookmarkReward;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

class TaskRewardItem {
public:
    TaskRewardItem(engine::GameObject* go, ILoadAdapter* loader, bool scaleCards);
    // Type 1 an item, 2 a reward-buff group; none or another type hides the cell.
    void SetData(int32_t rewardType, int32_t var, int32_t amount);
    void SetEmpty();
    void OnRewardBuffClick();

    engine::Ref<engine::GameObject> m_Go;
    ILoadAdapter* IALoader = nullptr;
    bool m_ScaleCards = false;
    engine::Ref<engine::Image> m_IconImg;
    engine::Ref<engine::GameObject> m_ClipMask;
    engine::Ref<engine::Image> m_RarityImage;
    std::array<engine::Ref<engine::Image>, 5> m_RarityImages;  // N, NH, R, SR, SSR
    engine::Ref<engine::Image> m_FrameRarityImage;
    engine::Ref<engine::Button> m_RewardBuffBtn;
    engine::Ref<engine::UIText> m_NumText;
    int32_t m_RewardBuffGroup = 0;
};
using BookmarkRewardItem = TaskRewardItem;
using StepRewardItem = TaskRewardItem;
