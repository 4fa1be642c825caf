#pragma once
// The outing window "window_cat_out": the waiting panel sends the pet out on
// trips paid with its food; the moving panel shows it walking through a
// scrolling scene with the remaining time, and offers cancel, or get once
// rewards of finished trips wait. Steps 6 to 8 of the pet tutorial run here.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "client/ui/pet/PetHubCells.h"
#include "engine/core/Ref.h"

namespace ZyDB {
class PetData;
}
namespace ZyUI {
class WindowNoviceTeaching;
}
class CatGraphic;
class PetQueryRow;
namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class TweenAlpha;
class UIText;
}  // namespace engine

class WindowCatOut : public WindowUI {
public:
    static constexpr int32_t kFoodPerTrip = 10;
    static constexpr float kScrollSpeed = 20.0f;

    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void ClickWindowOutSide() override;
    void SetData();
    void SetWaiting();
    void SetMoving();
    void UpdateTime();
    void PrevPet();
    void NextPet();
    void MinusTimes();
    void AddTimes();
    void MaxTimes();
    void Confirm();
    void Cancel();
    void GetReward();
    void OpenWindowTip();
    void OpenOutInfo();
    void OpenFeed();
    void SavePetOutdoorData();
    void OnFadeOut();
    // One frame of the scene's scroll.
    void Scroll(float dt);
    // Tutorial steps 6 to 8.
    void SetNoviceTeaching();

    // Trips: minus stays at 1; plus is limited by food / 10 and at least 1; max is
    // food / 10, at least 1.
    static int32_t MinusTimes(int32_t times);
    static int32_t PlusTimes(int32_t times, int32_t food);
    static int32_t MaxTimes(int32_t food);
    // "{0:d2} : {1:d2} : {2:d2}", hours not wrapped; below 1 second three zeros.
    static std::string RemainText(int64_t remain);
    // A layer's next x: back to 0 when the step would pass half its width.
    static float NextLayerX(float x, float step, float width);

    std::vector<ZyDB::PetData*> m_PetData;
    ZyDB::PetData* m_SelectedPetData = nullptr;
    int32_t m_Index = 0;
    const PetQueryRow* m_PetQueryRow = nullptr;
    const std::vector<int32_t>* m_RewardList = nullptr;
    int32_t m_Times = 1;
    bool m_IsSetPosition = false;
    engine::Ref<ZyUI::WindowNoviceTeaching> m_WindowNoviceTeaching;

    // Read-outs.
    CatGraphic* Graphic() const { return m_CatGraphic.get(); }
    engine::RectTransform* Background() const { return m_Background.get(); }
    engine::RectTransform* Foreground() const { return m_Foreground.get(); }
    engine::TweenAlpha* FadeOut() const { return m_FadeOut.get(); }
    engine::TweenAlpha* FadeIn() const { return m_FadeIn.get(); }
    engine::Button* InfoButton() const { return m_WaitInfoButton.get(); }
    engine::Button* ConfirmButton() const { return m_ConfirmButton.get(); }

protected:
    void Update() override;

private:
    engine::Routine SixHint();
    void ShowSixHint();
    bool Shown() const;

    engine::Ref<engine::GameObject> m_Waiting, m_Moving, m_PrevButton, m_NextButton;
    // waiting panel
    engine::Ref<engine::UIText> m_FoodText, m_TitleText, m_ContentText, m_TimesText, m_AutoText;
    engine::Ref<engine::Image> m_Sketch;
    engine::Ref<engine::GameObject> m_FeedButton, m_Auto;
    engine::Ref<engine::Button> m_WaitInfoButton, m_ConfirmButton;
    std::array<std::unique_ptr<CatOutEventEquipItem>, 3> m_Slots;
    // moving panel
    engine::Ref<engine::UIText> m_TimeText;
    engine::Ref<engine::GameObject> m_CancelButton, m_GetButton;
    engine::Ref<engine::RectTransform> m_Background, m_Foreground;
    engine::Ref<engine::Image> m_BackgroundImages[2];
    engine::Ref<CatGraphic> m_CatGraphic;
    engine::Ref<engine::TweenAlpha> m_FadeOut, m_FadeIn;
    bool m_Found = false;
    bool m_InfoBlocked = false, m_ConfirmHint = false;
    engine::RoutineHandle m_HintRoutine;
};
