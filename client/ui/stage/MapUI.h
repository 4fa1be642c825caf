/*
 * Keeps the story map's selection, stage rows and widget references together in one menu screen.
 * The overrides are the framework's entry points, while other code calls the public methods or
 * sets the public fields directly, so a field can change without a method of this class running.
 * Widgets are held through engine::Ref, the stage cells and star gifts are owned through
 * unique_ptr, and the selected row is a bare pointer, so the three follow different lifetime
 * rules.
 */
#pragma once
// The story map ui_map: one chapter of one mode (normal, hard, daily) as a
// vertical list of stage cells, with the mode toggles, the chapter drop-down,
// five shortcuts, the chosen male lead's route and bond panel, and the next
// chapter and route reset buttons below the last open stage. Other screens steer
// it through SetMapMode, ChangeMapMode, GoToChapter and the public fields.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/player/StageDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/stage/MapStageItem.h"
#include "engine/core/Event.h"

class StarAmountRewardItem;
namespace engine {
class Dropdown;
class ScrollRect;
class Scrollbar;
class Slider;
class Toggle;
class Tween;
}  // namespace engine

class MapUI : public MainMenu {
public:
    MapUI();
    // Defined out of line because it destroys m_StarGifts, whose element class is only forward
    // declared here. Defaulting it in this header would make every includer need the full
    // StarAmountRewardItem.
    ~MapUI() override;

    void OnLeaveTop() override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    // Only stores the mode. Nothing is redrawn or reselected here, so a screen that is already
    // showing needs a further call to follow the change.
    void SetMapMode(EMenuUIMapMode mode) { m_NowMode = mode; }
    void ChangeMapMode(EMenuUIMapMode mode);
    void ChangeMapMode(bool isOn, EMenuUIMapMode mode);
    void GoToChapter(int32_t chapter);
    void OpenStage(int32_t stageID);
    void SetSelfSelect(const ZyMainMapQueryRow* row);

    void GetChilds();
    void SetData();
    int32_t CheckAndGetCurrentChapter(int32_t chapter, bool isNewest);
    void SetDropDownData();
    void SelectChapter(int32_t value);
    bool CheckKizuna(int32_t chapter);
    void SetStagesData();
    // Returned by value, so a caller may sort or trim the list freely, but the pointers in it
    // still refer to the original rows.
    std::vector<const ZyMainMapQueryRow*> GetOpenedStages() const;
    void SetSelect(const ZyMainMapQueryRow* row);
    void SetPos();
    void SetMainActorData();
    void SwitchShowWay();
    void ResizeScrollRect();
    void SetStarAmountData();
    void SwitchStarAmount();
    void NextChapter();
    void ClearActorWay();
    void SetHint();
    void SetPopUp();
    void CheckWindowSelectWay();
    void SetOP();
    void SetScrollBtn(engine::Vector2 position);
    void OpenPhoneUI();
    void OpenOutDoorUI();
    void OpenPuzzleGacha();
    void OpenCardUI();
    void OpenAvatarWindow();
    void OpenWindowFan();

    // Template references.
    engine::Ref<engine::Image> m_Background;
    engine::Ref<engine::GameObject> m_StageTemplate;
    std::array<engine::Ref<engine::Toggle>, 3> m_ModeToggles;
    engine::Ref<engine::Dropdown> m_ChapterDropDown;
    engine::Ref<engine::UIText> m_ChapterName;
    engine::Ref<engine::GameObject> m_StageNext, m_StageNextSelect, m_StageReset;
    engine::Ref<engine::Scrollbar> m_MapScrollBar;
    engine::Ref<engine::RectTransform> m_Content, m_View;
    engine::Ref<engine::GameObject> m_Char;
    engine::Ref<engine::Tween> m_TweenClose, m_TweenOpen;
    engine::Ref<engine::Image> m_Avatar;
    std::array<engine::Ref<engine::Slider>, 2> m_WaySliders;
    std::array<engine::Ref<engine::UIText>, 2> m_WayValues;
    engine::Ref<engine::UIText> m_KizuValue;
    engine::Ref<engine::GameObject> m_PhoneHint, m_OutDoorHint, m_PuzzleHint, m_CardHint, m_CharacterHint;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::GameObject> m_DownArrow, m_TopArrow;
    engine::Ref<engine::GameObject> m_StarAmount, m_StarClosePart;
    engine::Ref<engine::Slider> m_StarSlider;
    engine::Ref<engine::UIText> m_StarTotal;
    engine::Ref<engine::GameObject> m_StarFinish, m_StarNotFinish;
    std::vector<std::unique_ptr<StarAmountRewardItem>> m_StarGifts;

    // State.
    std::vector<std::unique_ptr<MapStageItem>> m_MapStageItems;
    EMenuUIMapMode m_NowMode = EMenuUIMapMode::eMM_Normal;
    bool m_Newest = false;
    // Null until a stage is selected. The bare pointer does not keep its row alive, so it must not
    // outlast whatever holds the row.
    const ZyMainMapQueryRow* m_NowSelect = nullptr;
    StageDB::Rows m_AllStages;
    StageDB::Rows m_OpenStages;
    int32_t MaxStage = 0;
    bool m_IgnoreDropDownTrigger = false;
    bool m_IsWayShow = true;
    bool m_IsStarShow = true;
    float m_ScrollBarValue = 0;
    int32_t m_MainChapter = 12;
    int32_t m_HardChapter = 12;
    int32_t m_DailyChapter = 0;
    int32_t m_CurrentChapter = 0;

private:
    int32_t OpenChapter(EMenuUIMapMode mode) const;
    // The result is a writable pointer, so a caller can change the stored number in place, whereas
    // OpenChapter is const and hands back a copy.
    int32_t* StoredChapter();
    bool NextShown() const;
    bool m_Found = false;
};
