#pragma once
// The event select screens: one family of four full screens (story, complex,
// score, mission) that list the targets an event offers as picture cards, in the
// order the event table first names them. A card opens the event's screen for its
// target; the story card first asks to confirm, since the route is final and is
// sent to the server. Each screen rebuilds on code 0 and on its own event code.
//
//   UIManager::LoadUI<PlotActivitySelectUI>(EUI::ui_plotactivity_select, false, [data](PlotActivitySelectUI* ui) {
//       ui->m_Data = data;  // before Init
//       UIManager::SetUI(ui);
//   });
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/shops/ShopCommon.h"

class ILoadAdapter;
class RecommendActivityQueryData;
class PlotActivityQueryRow;
class ComplexActivityQueryRow;
class ScoreActivityQueryRow;
class MissionActivityQueryRow;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

// What tells the four members apart.
struct PlotSelectKind;
struct ComplexSelectKind;
struct ScoreSelectKind;
struct MissionSelectKind;

// One card over a cloned element; spare cards are hidden.
template <class Kind>
class ActivitySelectItem {
public:
    using Row = typename Kind::Row;
    ActivitySelectItem(engine::GameObject* item, ILoadAdapter* loader);
    void SetData(std::shared_ptr<RecommendActivityQueryData> data, const Row* row);
    void OnClick();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Image> m_NameImage, m_CardImage;
    engine::Ref<engine::Image> m_NameImages[5];
    engine::Ref<engine::GameObject> m_Hint;
    ILoadAdapter* m_IALoader = nullptr;
    std::shared_ptr<RecommendActivityQueryData> m_RecommendActivityQueryData;
    const Row* m_Row = nullptr;
};

template <class Kind>
class ActivitySelectUI : public MainMenu {
public:
    using Row = typename Kind::Row;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void SetData();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    engine::Ref<engine::Button> m_BackButton;
    engine::Ref<engine::Image> m_BackgroundImage;
    engine::Ref<engine::UIText> m_TimeText, m_TitleText, m_ContentText;
    ShopCommon::ClonedCells<ActivitySelectItem<Kind>> m_Items;

private:
    void GetChilds();
    bool m_Found = false;
};

struct PlotSelectKind {
    using Row = PlotActivityQueryRow;
};
struct ComplexSelectKind {
    using Row = ComplexActivityQueryRow;
};
struct ScoreSelectKind {
    using Row = ScoreActivityQueryRow;
};
struct MissionSelectKind {
    using Row = MissionActivityQueryRow;
};

using PlotActivitySelectItem = ActivitySelectItem<PlotSelectKind>;
using ComplexActivitySelectItem = ActivitySelectItem<ComplexSelectKind>;
using ScoreActivitySelectItem = ActivitySelectItem<ScoreSelectKind>;
using MissionActivitySelectItem = ActivitySelectItem<MissionSelectKind>;

class PlotActivitySelectUI : public ActivitySelectUI<PlotSelectKind> {};
class ComplexActivitySelectUI : public ActivitySelectUI<ComplexSelectKind> {};
class ScoreActivitySelectUI : public ActivitySelectUI<ScoreSelectKind> {};
class MissionActivitySelectUI : public ActivitySelectUI<MissionSelectKind> {};

extern template class ActivitySelectUI<PlotSelectKind>;
extern template class ActivitySelectUI<ComplexSelectKind>;
extern template class ActivitySelectUI<ScoreSelectKind>;
extern template class ActivitySelectUI<MissionSelectKind>;
