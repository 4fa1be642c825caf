#pragma once
// The level-up window window_lvup: the player's level rise (with the energy and
// gold it brings and the features it unlocked), a card's star-up or a card's
// evolution. Only the level-up notice opens it; it fills one of its three
// sections, stays DELAY_TIME seconds and destroys itself. A card rise shown with
// no card detail screen open keeps the template's texts and stays until closed.
#include <cstdint>
#include <vector>

#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/WindowUI.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

class WindowLvUp : public WindowUI {
public:
    static constexpr float DELAY_TIME = 3.0f;
    // Energy and gold per level when the parameter is missing or not a number.
    static constexpr int32_t kDefaultLvGetHP = 30;
    static constexpr int32_t kDefaultLvGetGold = 1000;

    void GetChilds() override;
    // Starts the display routine; the handler has set the packet and the hints.
    void Init() override;

    LevelUpMessagePacket m_LevelUpMessage;
    std::vector<int32_t> m_UnlockHintList;
    engine::Ref<engine::GameObject> m_CharLv, m_CardStar, m_CardEvolve;
    engine::Ref<engine::GameObject> m_LevelUpGo, m_SeperateLineGo, m_UnlockHintGo, m_HintGo;
    engine::Ref<engine::UIText> m_FromLv, m_ToLv, m_RewardHP, m_RewardGold;
    engine::Ref<engine::UIText> m_StarAttr1From, m_StarAttr2From, m_StarAttr3From, m_StarAttr4From;
    engine::Ref<engine::UIText> m_StarAttr1To, m_StarAttr2To, m_StarAttr3To, m_StarAttr4To;
    engine::Ref<engine::UIText> m_EvolveAttr1From, m_EvolveAttr2From, m_EvolveAttr3From, m_EvolveAttr4From;

private:
    engine::Routine Display();
    // Fills the section; false when the window must stay (no card to show).
    bool Fill();
    void ShowSection(engine::GameObject* shown);
};

namespace ZyUI {
using ::WindowLvUp;
}  // namespace ZyUI
