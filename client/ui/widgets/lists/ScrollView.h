#pragma once
// The recycling list: a scroll view that keeps only the cells its viewport shows
// plus one row or column, whatever the number of items. A screen-supplied data
// setter fills a cell for an item index; the cell (a ScrollViewCell subclass over
// one copy of the template element) draws itself in SetView.
//
//   class FriendCell : public ScrollViewCell {
//   public:
//       void Init(engine::GameObject* go) override {
//           ScrollViewCell::Init(go);
//           m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
//       }
//       void SetView() override {
//           ScrollViewCell::SetView();
//           if (!m_Data) { Sleep(); return; }      // past the data: hidden
//           m_Name->SetText(m_Data->name);
//           Wakeup();
//       }
//       const Friend* m_Data = nullptr;
//       engine::UIText* m_Name = nullptr;
//   };
//
//   m_List->Init<FriendCell>(0);                                   // once
//   m_List->RegisterDataSetter([this](int i, ScrollViewCell* c) {
//       auto* cell = static_cast<FriendCell*>(c);
//       cell->m_Data = i >= 0 && i < int(m_Friends.size()) ? &m_Friends[i] : nullptr;
//   });
//   m_List->ResizeContent(int(m_Friends.size()));                   // whenever the data changes
//   m_List->SetData();
//
// Layout: Init anchors the content at the viewport's top-left corner and the
// template at the content's top-left with its pivot at its centre; a cell's
// anchored position is the offset from the content's top-left to its centre.
// The cell size is the template's rect, read at each use. The list never checks
// an index against the item count: the data setter clears what lies past its data.
#include <functional>
#include <memory>
#include <typeindex>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// Base of every list cell: a plain object over one copy of the template.
// A cell class needs a constructor without arguments.
class ScrollViewCell {
public:
    virtual ~ScrollViewCell() = default;
    // Keeps the object and its rect; subclasses call this first, then find their elements.
    virtual void Init(engine::GameObject* go);
    // Draws the cell from what the data setter stored; empty here. Subclasses hide
    // the object when they hold no data, else draw and show it.
    virtual void SetView() {}
    virtual void Sleep();
    virtual void Wakeup();

    // The object's own active flag.
    bool IsValid() const;
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);
    void SetAnchoredPosition(float x, float y);

    engine::GameObject* gameObject() const { return m_GameObject.get(); }
    engine::RectTransform* rectTransform() const { return m_RectTransform.get(); }

protected:
    engine::Ref<engine::GameObject> m_GameObject;
    engine::Ref<engine::RectTransform> m_RectTransform;
};

using ScrollViewCellDataHandler = std::function<void(int index, ScrollViewCell* cell)>;

class ScrollView : public engine::ScrollRect {
public:
    enum class LayoutType { Horizontal = 0, Vertical = 1, Grid = 2 };

    // Prepares the list for cells of class T and sets the item count. Does
    // nothing without a template.
    template <class T>
    void Init(int count) {
        static_assert(std::is_base_of_v<ScrollViewCell, T>, "list cells derive from ScrollViewCell");
        static_assert(std::is_default_constructible_v<T>, "the list makes its cells by type");
        InitCells(typeid(T), [] { return std::unique_ptr<ScrollViewCell>(new T()); }, count);
    }
    // Replaces every data setter by this one.
    void RegisterDataSetter(ScrollViewCellDataHandler handler);
    // Subscribe and unsubscribe a data setter (the connection unsubscribes when it dies).
    [[nodiscard]] engine::Connection AddOnSetData(ScrollViewCellDataHandler handler) {
        return OnSetData.Add(std::move(handler));
    }
    void RemoveOnSetData(engine::Connection& connection) { connection.Disconnect(); }

    // Sets the item count: the live cells, the content size and the layout from
    // item 0. The same count as before changes nothing.
    void ResizeContent(int count);
    // The data setter then SetView for every live cell, or for live cell i alone
    // (ignored when i is not a live position).
    void SetData();
    void SetData(int i);
    // The first live cell (the pool excluded) that is a T and passes the predicate.
    template <class T>
    T* Find(const std::function<bool(T*)>& predicate) const {
        for (const auto& cell : m_Cells)
            if (predicate(dynamic_cast<T*>(cell.get()))) return dynamic_cast<T*>(cell.get());
        return nullptr;
    }
    // Lays every live cell out for the current m_Index, or live cell i alone.
    void SetCellsAnchoredPosition();
    void SetCellsAnchoredPosition(int i);

    // The scroll rect's position report: realigns the cells (the reported value is ignored).
    using engine::ScrollRect::OnScroll;
    void OnScroll(engine::Vector2 normalizedPosition);

    int liveCount() const { return static_cast<int>(m_Cells.size()); }
    int pooledCount() const { return static_cast<int>(m_CellPool.size()); }
    // Cells made since the list was created (the pool only grows).
    int cellsMade() const { return m_CellsMade; }
    ScrollViewCell* liveCell(int i) const {
        return i >= 0 && i < liveCount() ? m_Cells[static_cast<size_t>(i)].get() : nullptr;
    }

    // Template fields.
    LayoutType m_LayoutType = LayoutType::Horizontal;
    int m_Columns = 1;
    int m_Rows = 1;
    float m_SpaceX = 0;
    float m_SpaceY = 0;
    float m_Left = 0;
    float m_Top = 0;
    engine::Ref<engine::RectTransform> m_DefaultItem;

    // State.
    std::type_index m_CellType = typeid(void);
    std::vector<std::unique_ptr<ScrollViewCell>> m_Cells;     // live cell i shows item m_Index + i
    std::vector<std::unique_ptr<ScrollViewCell>> m_CellPool;  // asleep, kept for reuse
    engine::Event<int, ScrollViewCell*> OnSetData;
    int m_Index = 0;
    int m_Capacity = 0;

    static constexpr int m_DirectionX = 1;
    static constexpr int m_DirectionY = -1;

protected:
    void Start() override;

private:
    void InitCells(std::type_index type, std::function<std::unique_ptr<ScrollViewCell>()> make, int count);
    void SetCells();
    int PoolSize() const;
    // Grid columns, at least 1 (a template with none is warned about once).
    int GridColumns() const;
    void PushCellToPool(int n);
    void PopCellFromPool(int n);
    void MoveCellsToBack(int n);
    void MoveCellsToFront(int n);
    engine::Vector2 CellSize() const;
    // Divides and floors, or gives 0 (with one warning) for a divisor that is not positive.
    int FloorIndex(float numerator, float divisor) const;

    std::function<std::unique_ptr<ScrollViewCell>()> m_MakeCell;
    int m_CellsMade = 0;
    mutable bool m_WarnedDivisor = false, m_WarnedColumns = false;
};
