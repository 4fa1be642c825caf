#pragma once
// The notebook's training tab: the slot cell of a friend's training card
// (TrainingFriendElemet), the duration window (window_select_trainingtime,
// WindowSelectTrainingTime), the player's own element (TrainingPlayerElement),
// the card-choice panel's cell (NotebookWindowTeamItem) and the salary window
// (window_getsalary, WindowGetSalary). Nothing here changes a store except a
// running slot whose time ran out, which turns finished until the next training
// flow replaces it; every other change is a request.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/Ref.h"

class CardData;
class ILoadAdapter;
class StarTrainingData;
class TrainingQueryRow;
namespace engine {
class Button;
class Image;
class Toggle;
class UIText;
}  // namespace engine

namespace TrainingRules {
// Hours, minutes and seconds of a remaining time; below 1 s all three are 0.
struct Remaining {
    int64_t hours = 0, minutes = 0, seconds = 0;
};
Remaining Split(int64_t seconds);
// Text 1 with the three parts.
std::string TimeText(int64_t seconds);
// Training limit of the level-table row of the level (0 without a row).
int32_t LimitOfLevel(int32_t lv);
// Cost of option 0..2 of a training row.
int32_t Cost(const TrainingQueryRow& row, int32_t option);
}  // namespace TrainingRules

// The look of a training card: title 5556 with the card's name, picture "{0}_5",
// the friend-kind frame, attribute icon and background, level 232 and stars.
class TrainingCardView {
public:
    void Find(engine::GameObject* root);
    void Draw(ILoadAdapter* loader, const CardData& card);

    engine::Ref<engine::UIText> m_Title, m_Lv;
    engine::Ref<engine::Image> m_Card, m_Frame, m_Attr, m_Bg;
    std::vector<engine::Ref<engine::GameObject>> m_Stars;  // the first is the template
};

// A friend's training slot, a recycled list cell fed its row by the screen.
class TrainingFriendElemet : public ScrollViewCell {
public:
    // Finds the children of the list's copy of the template and binds its buttons.
    void Init(engine::GameObject* go) override;
    void SetView() override { SetData(); }
    void SetData();
    void UpdateTrainingTime();
    void OpenLessionWindow();
    void CancelTrainingCheck();
    void CancelTraining();
    void GetReward();

    std::shared_ptr<StarTrainingData> m_Data;
    ILoadAdapter* IALoader = nullptr;
    engine::Ref<engine::GameObject> m_Element, m_FinishPanel, m_RunPanel;
    engine::Ref<engine::Button> m_BtnStart, m_BtnGet, m_CancelMask;
    engine::Ref<engine::UIText> m_Friend, m_Time;
    TrainingCardView m_Card;
};

class WindowSelectTrainingTime : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void ClickOk();

    std::shared_ptr<StarTrainingData> m_Data;
    engine::Ref<engine::Toggle> m_Options[3];
    engine::Ref<engine::UIText> m_Hours[3], m_Costs[3];
};

class TrainingPlayerElement {
public:
    explicit TrainingPlayerElement(engine::GameObject* element);
    void SetData();
    void GetMoney();
    void SetTeamTraining();

    ILoadAdapter* IALoader = nullptr;
    engine::Ref<engine::GameObject> m_Element;
    engine::Ref<engine::UIText> m_Name, m_Salary;
    TrainingCardView m_Card;
};

class NotebookWindowTeamItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;
    void Select();

    std::shared_ptr<::CardData> CardData;
    int32_t Index = 0;
    ILoadAdapter* IALoader = nullptr;
    bool m_IsSelect = false, m_IsUsing = false, m_IsRecommend = false, m_CanUse = true;
    int32_t m_UsingLoc = -1;
    engine::Ref<engine::Image> m_Card, m_Frame, m_Attr, m_Bg;
    engine::Ref<engine::UIText> m_Lv, m_Name, m_UsingText;
    engine::Ref<engine::GameObject> m_SelectMark, m_UsingMark, m_RecommendMark, m_CannotUse;
    std::vector<engine::Ref<engine::GameObject>> m_Stars;
};

class WindowGetSalary : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void ClickGet();

    int32_t MaxGet = 0;
    engine::Ref<engine::UIText> m_Content;
};
