#pragma once
// The AR camera's overlay controls, on the overlay image: dragging the overlay
// moves it; dragging a corner handle ("RotLT", "RotRT", "RotLB", "RotRB") resizes
// it keeping its shape (never narrower than 30), or turns it while three fingers
// are down or the left Control key is held.
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

class ImageRotate : public engine::UIBehaviour, public engine::IDragHandler {
public:
    static constexpr float kMinWidth = 30.0f;

    void OnDrag(engine::PointerEventData& e) override;
    // Turns to atan2(y, x) in degrees less 45 about the screen's normal.
    void DragRotate(float x, float y);
    void ShowImageCtrlPoint(bool show);
    // The picture at its native size halved, no wider than the screen.
    void SetImage(std::shared_ptr<engine::Sprite> sprite);
    static bool IsHandleName(const std::string& name);
    // A shot of the whole screen without the handles, in the data folder as
    // "Image_MMddmmss.png" of the local time. Nothing in the client takes one.
    void SnapPhoto();
    static std::string SnapName(const engine::DateTime& local);

    engine::Ref<engine::Image> m_image;
    engine::Ref<engine::RectTransform> m_ImageTS;
    bool m_bIsRotate = false;

protected:
    void Awake() override;

private:
    engine::Routine SnapScreenWork();

    bool m_Made = false;
    std::vector<engine::Connection> m_Hooks;
};
