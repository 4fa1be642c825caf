#pragma once
// The message box with a row of items, window_check_item: as window_check, with
// one cell per item (its icon and amount). Its one opener loads it and calls
// InitWindow and InitItem itself. Cells are copies of the hidden template cell
// "window/contents/items/item00", made as needed and reused.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/tables/ETextIndex.h"
#include "client/ui/framework/WindowCheckBase.h"

class ILoadAdapter;
class ZyItemQueryRow;
namespace engine {
class Button;
class GameObject;
class Image;
class UIText;
}  // namespace engine

// One item cell: its icon ("img_item") and amount ("txt_num").
class WindowCheckItemContent {
public:
    explicit WindowCheckItemContent(engine::GameObject* cell);
    // Hidden without an item or without its table row; otherwise shown with the
    // row's icon and the amount as a plain number.
    void SetData(const ZyItemQueryRow* row, int32_t amount);
    void SetNone() { SetData(nullptr, 0); }

    engine::Ref<engine::GameObject> m_Go;
    ILoadAdapter* IALoader = nullptr;
    engine::Ref<engine::Image> m_IconImg;
    engine::Ref<engine::UIText> m_NumTxt;
};

class WindowCheckItem : public WindowCheckBase {
public:
    enum class EBtnType : int32_t { eBT_Yes = 0, eBT_YesOrNo = 1 };

    void GetChilds() override;
    void CloseBtnClick() override;
    void ClickWindowOutSide() override;

    void InitWindow(ETextIndex title, ETextIndex content, int32_t btnType);
    void InitWindow(const std::string& title, const std::string& content, int32_t btnType);
    void InitWindow(const std::string& title, ETextIndex content, int32_t btnType);
    void InitWindow(ETextIndex title, const std::string& content, int32_t btnType);

    // Fills the row from the player's items (anything with ItemQueryRow() and
    // Amount(), as the item store's records have); a null entry hides its cell.
    template <class Item>
    void InitItem(const std::vector<Item*>& items) {
        std::vector<std::pair<const ZyItemQueryRow*, int32_t>> rows;
        rows.reserve(items.size());
        for (Item* item : items)
            rows.emplace_back(item ? item->ItemQueryRow() : nullptr, item ? static_cast<int32_t>(item->Amount()) : 0);
        InitItemRows(rows);
    }
    // Cell i shows entry i (made when missing); cells beyond the list are hidden.
    void InitItemRows(const std::vector<std::pair<const ZyItemQueryRow*, int32_t>>& items);
    // A copy of the template cell under its parent, scale 1, active.
    engine::GameObject* NewElement(engine::GameObject* templateCell);

    void OnAdmit();
    void OnYesButton();
    void OnNoButton();

    engine::Ref<engine::GameObject> m_ItemTemplate;
    MessageBoxEvent m_EventTriggerCheck;
    MessageBoxEvent m_EventCheckNo;
    std::vector<std::unique_ptr<WindowCheckItemContent>> m_ItemContenList;
    int32_t m_BtnType = 0;
    bool m_ClickOutsideTriggerYes = false;

    static constexpr const char* kItemTemplatePath = "window/contents/items/item00";
};

namespace ZyUI {
using ::WindowCheckItem;
using ::WindowCheckItemContent;
}  // namespace ZyUI
