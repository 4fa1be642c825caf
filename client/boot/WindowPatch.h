#pragma once
// The loading window "window_loading": a full-screen loading page with one of
// three backgrounds and the character that goes with it, and a patch page with a
// progress bar and a text. Made from the built-in template by LoadingUI.
//
// Its tree: "page_Loading" (hidden when made) with "bg" (an Image),
// "img_character/qc003" .. "qc006" and "wait_hint" (hidden: "txt_wait" and the button
// "btn_back" with its "txt"); the patch page's "patch_slider" (a Slider) and
// "patch_text" (a Text), found anywhere below the root.
//
// A loading page that has waited kWaitHintSeconds (unscaled) for the server's login
// data logs that once and shows the wait hint: it says it is still waiting, and its
// button takes the player back to the login screen (ReconnectWorld::ReturnLogin).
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
    static constexpr float kWaitHintSeconds = 30.0f;

    // The loading page picks its background and character, fits tall screens and
    // shows; other kinds show nothing more.
    void ShowPage(WindowPatchType type);
    // The wait hint's button: back to the login screen.
    void OnBackToLogin();

    engine::Ref<engine::GameObject> m_PageLoading;
    std::vector<engine::Ref<engine::GameObject>> m_Chars;  // qc003, qc004, qc005, qc006
    engine::Ref<engine::Slider> PatchSlider;
    engine::Ref<engine::UIText> PatchText;
    engine::Ref<engine::GameObject> m_WaitHint;
    int32_t m_ShownBackground = 0;  // 1 to 3 once the loading page showed
    float m_Waited = 0;             // unscaled seconds the loading page waited for the login data

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowWaitHint();
};

// Registers "WindowPatch" for templates (idempotent).
void RegisterLoadingTypes();
