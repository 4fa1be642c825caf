#pragma once
// The looping pager: a short list of items shown one page at a time, the
// neighbours visible and shrunk at the sides, wrapping at both ends. Five page
// objects (copies of the page template named "0".."4", at x = -2w, -w, 0, w, 2w)
// serve any number of items; the centre page shows the current item. The player
// drags or taps "btn_prev"/"btn_next" (siblings of the pager's object); after 5 s
// without a drag the next page comes in by itself. Dots copied from "page/page01"
// (beside the pager's object) show the centre item. Each movement is announced to
// the open screens with eER_LoopBegin (14) and eER_LoopEnd (15).
//
//   class BannerLoop : public ScrollRectLoop<const BannerRow*> {};   // registered for the template
//   class BannerCell : public TableViewCell<const BannerRow*> {      // on the page template
//       void UpdateContent(const BannerRow* const& row) override { ... }
//   };
//
//   auto* loop = UIElement::Get<BannerLoop>(root, "banner/loop");
//   loop->tableData = rows;        // the owner fills the items,
//   loop->UpdateContents();        // then rebuilds the pages and dots
//
// The pager needs a raycast target on its object to receive the press and drags,
// and a canvas scaler at the root of its hierarchy (the drag gain divides by the
// screen's ratio to the reference resolution).
#include <list>
#include <memory>
#include <vector>

#include "client/ui/widgets/lists/TableViewCell.h"
#include "client/ui/widgets/lists/ViewController.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Sprite;
}  // namespace engine

// What the pager does whatever its item type.
class ScrollRectLoopBase : public ViewController,
                           public engine::IInitializePotentialDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    // Rebuilds the pages and the dots from the items.
    void UpdateContents();
    // The centre page, null without pages.
    TableViewCellBase* GetNowCell() const;
    // The centre page's item, 0 without pages.
    int GetNowIndex() const;
    // Re-labels the pages so that the centre shows the item; nothing for a negative one.
    void MoveToIndex(int item);
    void ClickNextScreen();
    void ClickPreviousScreen();
    void SetPageSelection(int item);
    // A drag or the settling movement is under way.
    bool GetLerp() const { return m_drag || m_lerp; }
    float GetCellsCount() const { return static_cast<float>(m_cells.size()); }
    virtual int GetTableDataCount() const = 0;
    // Destroys the pages and forgets the dots in use (the dot objects stay for reuse).
    void Clear();
    // The scroll rect of the pager's object, fetched on first use.
    engine::ScrollRect* CachedScrollRect();

    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // The template's rectangle size, whatever the index.
    virtual float CellHeightAtIndex(int index);
    virtual float CellWidthAtIndex(int index);

    const std::list<engine::Ref<TableViewCellBase>>& cells() const { return m_cells; }
    const std::vector<engine::Ref<engine::Image>>& pagePoints() const { return m_pagePoint; }

    // Template fields.
    engine::Ref<engine::GameObject> m_CellBase;
    float m_PageWidthPercent = 1;
    float m_WidthParcent = 1;
    float m_DragRate = 0.1f;
    bool m_pagePointOn = true;
    float m_defaultAutoChangeTime = 5;

    // State.
    bool isChange = false;
    float m_PageWidth = 0;
    std::vector<float> m_PageInitPos;
    std::vector<engine::Ref<engine::GameObject>> m_PagePointElements;
    bool m_drag = false;
    bool m_lerp = false;
    float m_prevScrollPosX = 0;
    float m_offsetPosX = 0;
    float m_offsetX = 0;
    std::shared_ptr<engine::Sprite> m_unselectedPage, m_selectedPage;
    engine::Vector2 m_aspectRatio;
    float m_autoChangeTime = 0;

protected:
    ScrollRectLoopBase() { m_PageInitPos.reserve(5); }
    void Awake() override;
    void Start() override;
    void Update() override;
    // Draws item i on the page (the subclass over the item type).
    virtual void UpdateContentAt(TableViewCellBase* cell, int index) = 0;

private:
    void UpdatePagePoint();
    void UpdateHorizontalContents();
    void UpdateCellForIndex(TableViewCellBase* cell, int index);
    void LabelFrom(int firstDataIndex);
    void SetCellsPos();
    void MoveCells(float delta);
    void ReuseCells(int direction);
    // Scale factor t of a page at x: 1 within half a page of the centre, 0 at one page.
    float CentreFactor(float x, float width) const;
    void Broadcast(int code);

    std::list<engine::Ref<TableViewCellBase>> m_cells;
    std::vector<engine::Ref<engine::Image>> m_pagePoint;
    engine::Ref<engine::ScrollRect> m_CachedScrollRect;
    mutable bool m_WarnedAspect = false;
};

template <class T>
class ScrollRectLoop : public ScrollRectLoopBase {
public:
    // The items, filled by the owner before UpdateContents.
    std::vector<T> tableData;

    int GetTableDataCount() const override { return static_cast<int>(tableData.size()); }

protected:
    void UpdateContentAt(TableViewCellBase* cell, int index) override {
        if (auto* page = dynamic_cast<TableViewCell<T>*>(cell))
            page->UpdateContent(tableData[static_cast<size_t>(index)]);
    }
};
