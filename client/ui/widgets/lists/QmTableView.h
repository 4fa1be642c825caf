#pragma once
// The sectioned table view: a vertical table of rows of their own heights, with
// reusable cells, driven by a data source as a mobile table view is. Only the rows
// on screen plus one have cells; the others are recycled as the content scrolls.
// A plain object owned by its screen, bound once to a scroll view of the template
// (children "viewport/content"); it owns every cell it makes.
//
//   class RankCell : public IViewCell {
//   public:
//       void Init(int id, engine::GameObject* go) override {
//           IViewCell::Init(id, go);
//           m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
//       }
//       engine::UIText* m_Name = nullptr;
//   };
//
//   class RankPage : public QmTableView::IDataDeletage {
//       QmTableView m_Table;
//       void Build(engine::Transform* scrollView) {
//           m_Table.Init(scrollView);
//           m_Table.ReigstCellWithIdentifier<RankCell>(0, m_Table.GetContentChildObject(0));
//           m_Table.SetDataDelegate(this);
//           m_Table.SetViewCellCount(7);
//           m_Table.Reload();                          // again whenever the data changes
//       }
//       IViewCell* OnTableView_CellForRowAtIndex(QmTableView* table, int row) override {
//           auto* cell = dynamic_cast<RankCell*>(table->DequeueReusableCellWithIdentifier(0));
//           if (!cell) cell = table->CreateCell<RankCell>(0);
//           if (cell) cell->m_Name->SetText(m_Names[row]);
//           return cell;
//       }
//       float OnTableView_HeightForRowAtIndexPath(int) override { return 143; }
//       int OnTableView_NumberOfSections() override { return int(m_Names.size()); }
//   };
//
// Row r's top lies at y = -(sum of the heights of the rows before it); cells are
// placed by their local y, so templates and the content have their pivot on their
// top edge. Row heights are asked only when the row count changes.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Transform;
struct Vector2;
}  // namespace engine

// Base of every table cell: a plain object over one scene object. A cell class
// needs a constructor without arguments.
class IViewCell {
public:
    virtual ~IViewCell() = default;
    // Keeps the identifier, the object and its rect; subclasses call this first.
    virtual void Init(int identifier, engine::GameObject* go);

    // The object's own active flag; set only changes it when it differs.
    bool Visible() const;
    void SetVisible(bool visible);
    // Local position (its current x, y, 0).
    void SetPosition(float y);

    int reusebleID = 0;
    engine::Ref<engine::GameObject> m_GameObject;
    engine::Ref<engine::RectTransform> RTS;
};

// Row count and heights of the table's one section.
class TableViewSection {
public:
    int NumberOfRows = 0;
    std::vector<float> RowHeights;  // one per row; none before the first reload
    bool HasRowHeights = false;
    float RowsHeight = 0;           // their sum

    void SetNumberOfRows(int rows, std::vector<float> heights);
    // Whether the heights must be asked again for n rows.
    bool CheckNeedUpdate(int n) const { return !HasRowHeights || static_cast<int>(RowHeights.size()) != n; }
};

class QmTableView {
public:
    class IDataDeletage {
    public:
        virtual ~IDataDeletage() = default;
        // The cell to show for the row, filled (null: the row is skipped).
        virtual IViewCell* OnTableView_CellForRowAtIndex(QmTableView* table, int row) = 0;
        virtual float OnTableView_HeightForRowAtIndexPath(int row) = 0;
        // The number of rows (the table has a single section).
        virtual int OnTableView_NumberOfSections() = 0;
    };

    QmTableView() = default;
    QmTableView(const QmTableView&) = delete;
    QmTableView& operator=(const QmTableView&) = delete;
    ~QmTableView();

    // Binds the table to the scroll view; a second call does nothing.
    void Init(engine::Transform* scrollView);
    // Registers the template and caches one cell of class T over the template itself.
    template <class T>
    void ReigstCellWithIdentifier(int identifier, engine::GameObject* templateObject) {
        static_assert(std::is_base_of_v<IViewCell, T>, "table cells derive from IViewCell");
        if (!RegisterTemplate(identifier, templateObject)) return;
        T* cell = Own(std::make_unique<T>());
        cell->Init(identifier, templateObject);
        m_CellCache.push_back(cell);
    }
    // The most recently cached cell of the identifier, shown and out of the cache; null when none.
    IViewCell* DequeueReusableCellWithIdentifier(int identifier);
    // A new cell over a new copy of the identifier's template (not cached); null without a template.
    template <class T>
    T* CreateCell(int identifier) {
        static_assert(std::is_base_of_v<IViewCell, T>, "table cells derive from IViewCell");
        engine::GameObject* go = CopyTemplate(identifier);
        if (!go) return nullptr;
        T* cell = Own(std::make_unique<T>());
        cell->Init(identifier, go);
        return cell;
    }
    // Re-reads the data source and redraws the rows on screen.
    void Reload();
    engine::GameObject* GetContentChildObject(int index) const;
    // Scrolls to the row and lays the rows out from it; nothing past the rows.
    void MovieToIndex(int row);

    int ViewportSize() const { return m_ViewportSize; }
    int ViewCellCount() const { return m_ViewCellCount; }
    void SetViewCellCount(int c) { m_ViewCellCount = c; }
    IDataDeletage* DataDelegate() const { return m_DataDelegate; }
    void SetDataDelegate(IDataDeletage* d) { m_DataDelegate = d; }
    engine::ScrollRect* scrollRect() const { return m_ScrollRect.get(); }
    void SetScrollRect(engine::ScrollRect* s) { m_ScrollRect = s; }

    int currentIndex() const { return m_currentIndex; }
    const TableViewSection& section() const { return m_section; }
    const std::list<IViewCell*>& visibleCells() const { return m_viewLink; }
    const std::vector<IViewCell*>& cachedCells() const { return m_CellCache; }
    // The first row whose running height passes the scrolled distance at a normalised position.
    int CalcScrollIndex(float normalizedY) const;
    // -(sum of the heights of the rows before it), the row clamped to 0 .. rows.
    float GetCellOffset(int row) const;

    engine::Ref<engine::RectTransform> m_viewportRTS, m_contentRTS;

private:
    template <class T>
    T* Own(std::unique_ptr<T> cell) {
        T* raw = cell.get();
        m_AllCells.push_back(std::move(cell));
        return raw;
    }
    bool RegisterTemplate(int identifier, engine::GameObject* templateObject);
    engine::GameObject* CopyTemplate(int identifier);
    void OnScrollRectChange(engine::Vector2 value);
    bool UpdateSection();
    void ClacViewConut();
    void UpdateLayout(int index);
    void HideUnUsedViewCell();
    float RowHeight(int row) const;

    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Connection m_ScrollHook;
    int m_currentIndex = 0;
    int m_ViewportSize = 0;
    int m_ViewCellCount = 0;
    IDataDeletage* m_DataDelegate = nullptr;
    TableViewSection m_section;
    std::list<IViewCell*> m_viewLink;
    std::vector<IViewCell*> m_CellCache;
    std::map<int, engine::Ref<engine::GameObject>> m_CellTemplates;
    std::vector<std::unique_ptr<IViewCell>> m_AllCells;
};
