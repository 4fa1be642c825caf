#pragma once
// One team card cell of the stage result: picture, frame, attribute, level, stars
// and an experience bar that counts the gain up, one level at most per frame.
// The result screen owns the cells and runs their routines.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CardData;
class ILoadAdapter;
namespace engine {
class Behaviour;
class GameObject;
class Image;
class Slider;
class UIText;
}  // namespace engine

// The experience count-up of the player and of a card. threshold(level) is the
// experience where a level starts; the routine ends at once at or above maxLevel.
struct ExpLadder {
    std::function<int32_t(int32_t level)> threshold;
    int32_t maxLevel = 0;
};
// What the count-up shows each frame: the level and the bar (0..1).
using ExpShow = std::function<void(int32_t level, float bar)>;
// The bar of an experience within its level (full when the level has no width).
float ExpBar(int32_t shown, int32_t need);
// Starting at oldLevel / oldExp, shows gain more experience: each frame adds the
// whole part of gain × the frame's seconds, at least 1 while some is left (so a
// small gain still moves), and passes at most one level. Once all is shown it
// keeps the final values until its owner ends it; reaching maxLevel ends it.
engine::Routine PlayAddExpAnimation(ExpLadder ladder, int32_t oldLevel, int32_t oldExp, int32_t gain, ExpShow show);

class StageEndCardItem {
public:
    static constexpr int32_t kCardGain = 100;

    StageEndCardItem(engine::GameObject* item, engine::Behaviour* host);
    void SetData();
    // Starts the card's count-up by gain, once per screen.
    void PlayAddExp(int32_t gain);
    bool IsPlaying() const;

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Image> m_Image, m_Frame, m_Attr, m_ImgBG;
    engine::Ref<engine::Slider> m_ExpSlider;
    engine::Ref<engine::UIText> m_LvText, m_GetExp;
    engine::Ref<engine::GameObject> m_StarItem;
    std::vector<engine::Ref<engine::GameObject>> m_Stars;
    engine::Ref<engine::Behaviour> m_Host;
    ILoadAdapter* IALoader = nullptr;
    std::shared_ptr<CardData> m_CardData;

private:
    ExpLadder Ladder() const;
    void Show(int32_t level, float bar);
    engine::RoutineHandle m_Animation;
    bool m_Played = false;
};
