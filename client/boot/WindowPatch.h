#pragma once
// The loading window "window_loading": a full-screen loading page with one of
// three backgrounds and the character that goes with it, and a patch page with a
// progress bar and a text. Made from the built-in template by LoadingUI.
//
// Its tree: "page_Loading" (hidden when made) with "bg" (an Image) and
// "img_character/qc003" .. "qc006"; the patch page's "patch_slider" (a Slider)
// and "patch_text" (a Text), found anywhere below the root.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Slider;
class UIText;
}  // namespace engine

class WindowPatch : public engine::Behaviour {
public:
    enum class WindowPatchType : int32_t { EWPT_None = 0, EWPT_Loading = 1, EWPT_Patch = 2 };

    // The loading page picks its background and character, fits tall screens and
    // shows; other kinds show nothing more.
    void ShowPage(WindowPatchType type);

    engine::Ref<engine::GameObject> m_PageLoading;
    std::vector<engine::Ref<engine::GameObject>> m_Chars;  // qc003, qc004, qc005, qc006
    engine::Ref<engine::Slider> PatchSlider;
    engine::Ref<engine::UIText> PatchText;
    int32_t m_ShownBackground = 0;  // 1 to 3 once the loading page showed

protected:
    void Awake() override;
};

// Registers "WindowPatch" for templates (idempotent).
void RegisterLoadingTypes();
