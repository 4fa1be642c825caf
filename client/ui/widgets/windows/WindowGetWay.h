#pragma once
// The where-to-get windows: "window_getway" (a card's fragments),
// "window_getway_item" (an item or currency), "window_getway_memory" (the
// stage, outing or event that saves a memory) and "window_getway_avatar" (an
// avatar frame on the player's icon). The first two list one GetWayItem per
// source slot of the item; a row is dark while its source cannot be used and a
// tap takes the player to the screen of the source.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/tables/ItemQueryTable.h"
#include "client/ui/framework/WindowUI.h"
#include "engine/core/Ref.h"

class AvatarFrameQueryRow;
class ClipData;
class MemoryQueryRow;
class ZyMainMapQueryRow;
namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class UIText;
}  // namespace engine

class GetWayItem {
public:
    explicit GetWayItem(engine::GameObject* item);
    void GetChilds();
    void SetData();
    // The feature-lock test of the way kind; a locked kind shows its hint.
    static bool CheckSystemUnlock(EZyItemGetWayType way);
    void GoGet();
    // Closes the open fragment and item windows when `IsOpen`.
    static void CloseGetWayWindow(bool IsOpen);
    // The recommended event of kinds 7 and 8 (0: none); `group` gets the tour's
    // concert group.
    static int32_t FindEvent(const GetWayData& data, int32_t& group);
    bool IsDark() const;

    GetWayData m_Data;
    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_txt;
    engine::Ref<engine::Button> m_button;

private:
    const ZyMainMapQueryRow* StageRow() const;
};

// Rows of a source list: copies of the hidden template under its parent.
void MakeGetWayRows(engine::GameObject* tpl, const std::vector<GetWayData>& ways,
                    std::vector<std::unique_ptr<GetWayItem>>& rows);

class WindowGetWay : public WindowUI {
public:
    // The fragment bar: held over the compose number, 0..1, 0 without one.
    static float FragmentValue(int32_t num, int32_t composeNum);

    void GetChilds() override;
    void Init() override;

    std::shared_ptr<ClipData> m_ClipData;
    std::vector<std::unique_ptr<GetWayItem>> m_GetWays;
    engine::Ref<engine::Image> m_Card, m_Frame, m_Attr;
    engine::Ref<engine::UIText> m_CardName, m_CharName, m_Num;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::GameObject> m_Template;
};

class WindowGetWayItem : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void SetGetItemData();
    void PlayHint() {}

    int32_t m_GetItemID = 0;
    std::vector<std::unique_ptr<GetWayItem>> m_GetWays;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::UIText> m_Name, m_Number, m_Info;
    engine::Ref<engine::GameObject> m_Template;
};

class WindowGetWayMemory : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    // The way text of a memory row; empty when none.
    static std::string WayText(const MemoryQueryRow& row);

    const MemoryQueryRow* m_Data = nullptr;
    engine::Ref<engine::UIText> m_Name, m_WayText;
    engine::Ref<engine::GameObject> m_WayButton;
};

class WindowGetWayAvatar : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;

    const AvatarFrameQueryRow* m_Data = nullptr;
    engine::Ref<engine::Image> m_Icon, m_Frame;
    engine::Ref<engine::UIText> m_Title, m_Content;
};
