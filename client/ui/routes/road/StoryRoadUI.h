#pragma once
// The story road ui_storyroad: a read-only view of the main story as one lead
// sees it. Fifteen chapter items (chapters 1 to 9 shared, then branch A and B of
// chapters 10, 11 and 12), the two route scores (drawn capped at 200), and the
// lead's three endings, shown once the scores reach their thresholds or once the
// ending's outing is held. It sends nothing; the ending buttons only toast a hint.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/framework/MainMenu.h"

class ParameterQueryTable;
namespace engine {
class Button;
class GameObject;
class Slider;
class UIText;
}  // namespace engine

// What a chapter item shows, worked out from the open position.
struct StoryRoadItemView {
    float progress = 0;
    bool execute = false;
    bool finish = false;
    bool grey = false;
};

class StoryRoadItem {
public:
    StoryRoadItem(engine::GameObject* go, int32_t chapter, int32_t way);

    // C chapter, W branch, O and S the open chapter and stage, N the chapter's
    // stage count, E the player's branch, wayEnd the branch's end reached, bond
    // the bond check of O.
    static StoryRoadItemView Compute(int32_t c, int32_t w, int32_t o, int32_t s, int32_t n, int32_t e, bool wayEnd, bool bond);
    void SetData(int32_t lead);
    // The bond with the current route's lead against the chapter's limit.
    static bool CheckKizuna(int32_t chapter);

    engine::Ref<engine::GameObject> m_Eexcute, m_Finish;
    engine::Ref<engine::Slider> m_Process;
    engine::Ref<engine::GameObject> m_Icon, m_Icon_Disable, m_Line, m_Line_Disable;
    int32_t m_Chpater = 0;
    int32_t m_Way = 0;
    StoryRoadItemView m_View;
};

class StoryRoadUI : public MainMenu {
public:
    static constexpr int32_t kScoreLimit = 200;

    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData();
    void SetSelectChar();
    void HintInfo(int32_t ending);
    // e51_WayScore and e52_DWayScore of the table, 150 and 120 when missing or unreadable.
    static void WayThresholds(const ParameterQueryTable* params, int32_t& single, int32_t& both);
    // Whether the ending (1 A, 2 B, 3 double) of the lead has its outing held.
    static bool IsEndingObtained(int32_t lead, int32_t ending);

    int32_t m_NowSelectChar = 1;
    std::vector<std::unique_ptr<StoryRoadItem>> m_Items;
    engine::Ref<engine::Slider> m_SliderWay1, m_SliderWay2;
    engine::Ref<engine::UIText> m_Way1Value, m_Way2Value;
    engine::Ref<engine::GameObject> m_NEEnds[4], m_HEEnds[4];
    engine::Ref<engine::GameObject> m_NEStory, m_NEStoryGet, m_HEStory, m_HEStoryGet, m_DStory, m_DStoryGet;
    engine::Ref<engine::Button> m_NEBtn, m_HEBtn, m_DoubleBtn;

private:
    void GetChilds();
};
