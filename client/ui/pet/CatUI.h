#pragma once
// The pet hub "ui_cat": the pet room with the pets walking in it and their
// indoor reward bubbles (arrows point at bubbles out of view), the main pet's
// name and food, the three treasure boxes and the buttons of the pet windows.
// It runs steps 1, 4 and 5 of the pet tutorial; the feeding window runs 2 and 3,
// the outing window 6 to 8.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/pet/PetFlows.h"
#include "client/ui/pet/PetHubCells.h"
#include "engine/core/Ref.h"

namespace ZyDB {
class PetData;
}
namespace ZyUI {
class WindowNoviceTeaching;
}
namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Slider;
class UIText;
}  // namespace engine

class CatUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData();
    void SetPets();
    void SetInnerRewards();
    void SetTreasures();
    void UpdateTreasureTimes();
    void SetDialogButton();
    // The arrows for a horizontal scroll position 0..1.
    void PlaceRewardHints(float p);

    void OpenWindowCat(ZyDB::PetData* pet);
    void ChangeButton();
    void EventButton();
    void InnerInfoButton();
    void ChangeNameButton();
    void RecordButton();
    void OutDoorButton();
    // The rename check with the confirmed name.
    void CheckChangeName(const std::string& name);
    void WatchCatDialog();

    // Tutorial steps.
    void FirstHint();
    void FourthHint();
    void FifthHint();

    // Which shown bubble each arrow points at: the last whose right bound is below
    // p / 2, the first whose left bound is above p / 2 + 0.5 (-1: none). The
    // bubbles are sorted by left bound.
    static std::pair<int, int> HintTargets(const std::vector<std::pair<float, float>>& bounds, float p);
    // Gems of a paid rename: parameter 1101, 0 when missing or not a number.
    static int32_t ChangeNamePrice();

    std::map<int32_t, std::unique_ptr<CatPetEntity>> m_PetEntities;
    std::map<int32_t, std::vector<std::unique_ptr<CatInnerRewardItem>>> m_InnerRewardItems;
    std::vector<CatInnerRewardItem*> m_AllInnerRewardItems;
    std::array<std::unique_ptr<CatTreasureItem>, 3> m_TreasureItems;
    engine::Ref<ZyUI::WindowNoviceTeaching> m_WindowNoviceTeaching;

    // Read-outs.
    engine::GameObject* LeftHint() const { return m_InnerRewardLeftHint.get(); }
    engine::GameObject* RightHint() const { return m_InnerRewardRightHint.get(); }
    engine::Button* StateButton() const { return m_StateButton.get(); }
    engine::Button* OutDoorButtonRef() const { return m_OutDoorButton.get(); }
    bool HintOpening() const { return m_HintOpening; }

protected:
    void OnDestroy() override;

private:
    void GetChilds();
    void StartTutorial();
    void Bind(engine::Button* b, void (CatUI::*fn)());

    bool m_Found = false;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::GameObject> m_PetEntity, m_InnerRewardItem;
    engine::Ref<engine::GameObject> m_InnerRewardLeftHint, m_InnerRewardRightHint;
    engine::Ref<engine::Button> m_ChangeButton, m_EventButton, m_InnerInfoButton, m_ChangeNameButton;
    engine::Ref<engine::Button> m_StateButton, m_RecordButton, m_OutDoorButton, m_PetListButton;
    engine::Ref<engine::UIText> m_NameText, m_FoodText;
    engine::Ref<engine::Slider> m_FoodSlider;
    engine::Ref<engine::GameObject> m_SeperateLine, m_CatPetListItem, m_OutDoorHint, m_OutDoorHint2;
    // Button actions the tutorial replaces for one hint.
    std::function<void()> m_StateAction, m_OutDoorAction;
    bool m_HintOpening = false;
};
