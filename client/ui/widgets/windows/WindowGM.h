#pragma once
// The developer command window "window_gm": game-master commands for the
// logged-in player, sent to the development server's command gateway. Its
// class is registered with the templates only in a developer build
// (ZY_DEVELOPER_WINDOWS) and no screen opens it. A send goes through the
// engine's web layer with a time-out and logs the answer; nothing is sent
// while the gateway host (a developer setting, empty by default) is empty or
// the world server has no gateway port.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Dropdown;
class GameObject;
class InputField;
class UIText;
class WebRequest;
}  // namespace engine

class WindowGM : public WindowUI {
public:
    enum EnumCmds : int32_t {
        eCM_gaingold, eCM_gaincurrency, eCM_setap, eCM_setlevel, eCM_addcard, eCM_addcardexp, eCM_ascendcardstar,
        eCM_evolvecard, eCM_setteammember, eCM_addcardclip, eCM_removecardclip, eCM_composecard, eCM_decomposecard,
        eCM_additem, eCM_dbsave, eCM_addexpert, eCM_expertlevelup, eCM_addcompanyexp, eCM_end,
    };
    static constexpr int32_t PARAMATERS_MAX = 3;
    static constexpr const char* kCGI = "zy_cgi";
    static constexpr const char* kHostSetting = "DEV_GM_HOST";
    // The gateway host: the stored setting kHostSetting, empty by default.
    static std::string ms_FastCGIIP();
    static inline std::string ms_CharacterID;
    static inline std::array<std::string, PARAMATERS_MAX> ms_Paramaters;

    static int32_t PortOf(int32_t serverID);
    static const char* CommandName(EnumCmds cmd);
    // The gateway address of a command; empty when the host is empty or the port 0.
    static std::string BuildURL(const std::string& host, int32_t serverID, const std::string& cmd,
                                const std::string& characterID, const std::array<std::string, PARAMATERS_MAX>& params);
    // UTF-8 bytes escaped for a URL: letters, digits and "-_.~" stay.
    static std::string Escape(const std::string& text);

    void GetChilds() override;
    void Init() override;
    void SetGMValue();
    // The send button; false when nothing was sent.
    bool SendGMCmd();
    void GainMoney();
    void SetLv();
    void GetAllCard();
    void GetExpItem();
    void GetStarUpItem();
    void GetEvolveItem();

    std::string cmd_string = "gaingold";
    std::shared_ptr<engine::WebRequest> m_www;
    engine::Ref<engine::Dropdown> m_Dropdown;
    std::array<engine::Ref<engine::UIText>, PARAMATERS_MAX> m_Titles;
    std::array<engine::Ref<engine::InputField>, PARAMATERS_MAX> m_Inputs;

private:
    void SendFields(const std::string& f1, const std::string& f2, const std::string& f3);
    void SendItems(int32_t itemType);
};
