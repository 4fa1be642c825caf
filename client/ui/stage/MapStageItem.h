#pragma once
// One stage cell of the story map: a story entry or a performance entry with its
// type icon, chapter-stage label, name and stars, and the three gates of the
// daily stages (week day, previous stage, time of day) behind a lock mask.
#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ZyMainMapQueryRow;
namespace engine {
class Button;
class Image;
class Tween;
class UIText;
}  // namespace engine

class MapStageItem {
public:
    explicit MapStageItem(engine::GameObject* item);

    void SetData(const ZyMainMapQueryRow* row);
    void SetSelect(const ZyMainMapQueryRow* row);
    void OpenStage(int32_t stageID);
    void ClickStage();
    bool IsDailyStageWeekDayOpen() const;
    bool IsDailyStagePreviousStageOpen() const;
    bool IsDailyStageTimePeriodOpen();

    engine::GameObject* gameObject() const { return m_Item.get(); }

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Tween> m_TweenerOpen;
    engine::Ref<engine::GameObject> m_Effect;
    engine::Ref<engine::GameObject> m_Stage;
    engine::Ref<engine::Image> m_MissionType;
    std::array<engine::Ref<engine::Image>, 6> m_MissionTypes;  // normal, music, message_eliminate, daily_gold, daily_exp, daily_material
    engine::Ref<engine::UIText> m_Chapter, m_Title;
    std::array<engine::Ref<engine::GameObject>, 3> m_Stars;
    engine::Ref<engine::GameObject> m_Mask;
    engine::Ref<engine::UIText> m_MaskText;
    engine::Ref<engine::GameObject> m_Story;
    engine::Ref<engine::UIText> m_StoryChapter, m_StoryTitle;

    const ZyMainMapQueryRow* m_MainMapQueryRow = nullptr;
    bool m_IsSelected = false;
    bool m_IsPreviousStageOpen = false;
    bool m_IsTimePeriodOpen = false;
    int32_t m_OpenHour = 0;
    int32_t m_OpenMinute = 0;

private:
    std::string OpenTimeText() const;
};
