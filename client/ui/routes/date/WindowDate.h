#pragma once
// The lead choice window_date: four buttons, each opening the dating screen for
// its lead and closing the window.
#include <array>
#include <vector>

#include "client/tables/MainMapQueryTable.h"
#include "client/ui/framework/WindowUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class UIText;
}  // namespace engine

class WindowDate : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;

    // Loads ui_date without initialising it, gives it the lead and pushes it; then closes.
    void OpenPageSelect(EDateClass lead);
    // The same opening of ui_date from any opener.
    static void OpenDateUI(EDateClass lead);

    std::array<engine::Ref<engine::Button>, 4> m_ButtonChars;
    // Name labels of the buttons; the template carries the names.
    std::vector<engine::Ref<engine::UIText>> m_TxtNameChars;
};
