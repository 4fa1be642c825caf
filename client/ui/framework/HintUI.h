#pragma once
// The stand-alone hint dialog: a title, a text and one button, made from the
// built-in resources, usable before the screen manager, the tables and the text
// table exist. One dialog for the whole run (kept across scene loads), hidden or
// shown; closing hides it and the next Show reuses it.
//
//   HintUI::Show("Error Message", "…");
//   HintUI::ShowWithErrorLog("Network Error", text);   // also stops the wait overlay, logs an error
#include <cstdint>
#include <memory>
#include <string>

#include "client/tables/ETextIndex.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Template;
class Tween;
class UIText;
}  // namespace engine

class HintUI : public engine::Behaviour {
public:
    // The dialog, made from the built-in template "Prefab/HintUI" when there is none.
    static HintUI* Main();
    // Makes the dialog from this template when there is none.
    static void InitFormPrefab(const std::shared_ptr<engine::Template>& prefab);
    static void Show(const std::string& title, const std::string& content);
    // Both looked up in the text table.
    static void Show(ETextIndex title, ETextIndex content);
    static void ShowWithErrorLog(const std::string& title, const std::string& content);
    static bool IsVisible();

    void SetContent(const std::string& title, const std::string& content);
    void CloseWindow();

    engine::Ref<engine::UIText> m_TxtTitle, m_TxtContent;
    engine::Ref<engine::Button> m_BtnAdmit;
    engine::Ref<engine::Tween> m_OpenTweener, m_CloseTweener;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Hide();
    static inline engine::Ref<HintUI> ms_Main;
};

namespace ZyUI {
using ::HintUI;
}  // namespace ZyUI
