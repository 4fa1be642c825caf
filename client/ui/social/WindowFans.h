#pragma once
// The fan and main-actor window window_fans. Page 0 shows one owned fan and
// raises its level for gold; page 1 shows a main actor in his state with the
// favor level and, when he leads the current route, the route's two way values
// with the three way items (a tap uses one, a long press gathers several and
// sends them at the release). Way values are drawn clamped to 200; only the
// server changes them. Pending counts live as long as the window.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/store/player/CharRecords.h"
#include "client/ui/framework/WindowUI.h"
#include "engine/core/Event.h"

class CharStateQueryRow;
class ILoadAdapter;
class LongPress;
#include "client/ui/widgets/components/TagItem.h"
class ZyExpertQueryRow;
class ZyItemQueryRow;
namespace engine {
class Button;
class Image;
class Slider;
class UIText;
}  // namespace engine

namespace FanView {
// The nine tags of a fan: three abilities, then six personalities, on clones of
// the template tag made as needed; extra tags hide, the template stays hidden.
void DrawTags(std::vector<std::unique_ptr<TagItem>>& tags, engine::GameObject* templateTag, const ZyExpertQueryRow& row);
// An item's rarity frame: cards and card clips take their card's rarity
// (hidden without the card row), other items their quality.
void DrawItemFrame(ILoadAdapter* loader, engine::Image* frame, const ZyItemQueryRow& row);
}  // namespace FanView

class WindowFans : public WindowUI {
public:
    static constexpr int32_t kWayLimit = 200;

    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;

    void SetData();
    void UpdateExpertData();
    void LvUpExpert();
    void ChangeChar();
    void OpenStoryRoad();
    void OpenGiftUI();
    void RemoveMainCharacterRedPoint();

    // Way items 0, 1, 2 are items 1, 2 and 3.
    bool CheckWayItemCanUse(int32_t k) const;
    void OnWayItemClick(int32_t k);
    void OnWayItemLongPress(int32_t k);
    void OnWayItemLongPressEnd(int32_t k);
    void UpdatePreview();
    int32_t Way(int32_t n) const;  // way 1 or 2 as the store has it

    int32_t m_PageType = 0;
    std::optional<ExpertData> m_ExpertData;
    const CharStateQueryRow* m_StateData = nullptr;
    int32_t m_WayItemID[3] = {0, 0, 0};
    const ZyItemQueryRow* m_WayItemQueryRow[3] = {nullptr, nullptr, nullptr};
    int32_t m_WayItemAmount[3] = {0, 0, 0};
    std::vector<std::unique_ptr<TagItem>> m_TagItems;

    engine::Ref<engine::GameObject> m_FanPart, m_ManPart, m_TagTemplate, m_WayBlock, m_IntroLabel;
    engine::Ref<engine::Image> m_Bg, m_FanAvatar, m_FanAttr, m_FanTop, m_ManAvatar, m_ManTop, m_FavorFill;
    engine::Ref<engine::UIText> m_FanName, m_FanLv, m_FanInfo, m_FanDesc, m_FanValue, m_FanCost;
    engine::Ref<engine::UIText> m_ManName, m_ManJob, m_ManContent, m_ChangeCost, m_FavorExp, m_FavorLv;
    engine::Ref<engine::Slider> m_WaySlider[2];
    engine::Ref<engine::UIText> m_WayValue[2];
    engine::Ref<engine::Image> m_WayIcon[3], m_WayFrame[3];
    engine::Ref<engine::UIText> m_WayCount[3];
    engine::Ref<engine::Button> m_BtnChange, m_BtnStoryRoad, m_BtnGift;

private:
    int32_t Held(int32_t k) const;
    void DrawWays(int32_t way1, int32_t way2);
    void UseWayItem(int32_t k, int32_t amount);
    std::vector<engine::Connection> m_Presses;
};
