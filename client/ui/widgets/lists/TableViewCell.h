#pragma once
// A page of the looping pager (ScrollRectLoop.h): the component on the page
// template, told which item it shows. A screen subclasses TableViewCell over its
// item type and draws the item in UpdateContent.
//
//   class BannerCell : public TableViewCell<const BannerRow*> {
//   public:
//       void UpdateContent(const BannerRow* const& row) override {
//           UIElement::Get<engine::Image>(this, "img")->SetSprite(Picture(row));
//       }
//   };
#include "client/ui/widgets/lists/ViewController.h"
#include "engine/core/Math.h"

class TableViewCellBase : public ViewController {
public:
    // The index of the item the page shows.
    int DataIndex = 0;

    // The page's rectangle size; setting one keeps the other.
    float Height();
    void SetHeight(float h);
    float Width();
    void SetWidth(float w);
    // The anchored position plus the offset of that edge of the local rect;
    // setting one sets the anchored position to the value minus the same offset.
    engine::Vector2 Top();
    void SetTop(engine::Vector2 v);
    engine::Vector2 Bottom();
    void SetBottom(engine::Vector2 v);
    engine::Vector2 Left();
    void SetLeft(engine::Vector2 v);
    engine::Vector2 Right();
    void SetRight(engine::Vector2 v);

private:
    // Corners of the local rect: top-left and bottom-right.
    engine::Vector2 TopLeft();
    engine::Vector2 BottomRight();
};

template <class T>
class TableViewCell : public TableViewCellBase {
public:
    // Draws the item; empty here.
    virtual void UpdateContent(const T& /*item*/) {}
};
