/*
 * Turns a dropdown choice and up to three text fields into a gateway request for a game command.
 * SetGMValue maps the chosen entry to cmd_string and to the visible fields; SendGMCmd reads the
 * fields, has BuildURL compose the address and starts the request. The quick buttons take the same
 * path: they set cmd_string, fill the fields through SendFields and send at once. The character ID
 * is stored by Init, while the server ID is read again at each send.
 */
#include "client/ui/widgets/windows/WindowGM.h"

#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/web/WebRequest.h"

namespace {
// One dropdown row: its caption, the command it sends and the titles of its input fields.
struct Entry {
    const char* caption;
    WindowGM::EnumCmds cmd;
    const char* fields[3];  // null: hidden
};
// The row order is the dropdown order and differs from EnumCmds, because some commands have no
// row: row 14 is eCM_addexpert, whose enum value is 15. Go through Entry::cmd and never cast a
// dropdown index to a command.
const Entry kEntries[] = {
    {"獲得金錢", WindowGM::eCM_gaingold, {"金幣量", nullptr, nullptr}},
    {"獲得貨幣", WindowGM::eCM_gaincurrency, {"貨幣類型 (1)金幣 (2)付費寶石 (3)免費寶石", "數量", nullptr}},
    {"設定AP值", WindowGM::eCM_setap, {"類型 (1)體力 (2)紀事鑰匙", "增加AP量", nullptr}},
    {"設定等級", WindowGM::eCM_setlevel, {"等級", nullptr, nullptr}},
    {"獲得卡牌", WindowGM::eCM_addcard, {"卡牌ID", nullptr, nullptr}},
    {"增加卡牌經驗值", WindowGM::eCM_addcardexp, {"卡牌ID", "EXP", nullptr}},
    {"卡牌升星", WindowGM::eCM_ascendcardstar, {"卡牌ID", nullptr, nullptr}},
    {"卡牌進化", WindowGM::eCM_evolvecard, {"卡牌ID", nullptr, nullptr}},
    {"設定隊伍", WindowGM::eCM_setteammember, {"隊伍ID(0-2)", "位置(0-2)", "卡牌ID"}},
    {"增加卡牌碎片", WindowGM::eCM_addcardclip, {"卡牌ID", "碎片數量", nullptr}},
    {"刪除卡牌碎片", WindowGM::eCM_removecardclip, {"卡牌ID", nullptr, nullptr}},
    {"合成卡牌碎片", WindowGM::eCM_composecard, {"卡牌ID", nullptr, nullptr}},
    {"拆解卡牌", WindowGM::eCM_decomposecard, {"卡牌ID", nullptr, nullptr}},
    {"獲得道具", WindowGM::eCM_additem, {"道具ID", "數量", nullptr}},
    {"獲得專家", WindowGM::eCM_addexpert, {"專家id", nullptr, nullptr}},
};
// Indexed by EnumCmds, so both must change together. The strings are what goes into the request.
const char* const kNames[] = {"gaingold",      "gaincurrency",   "setap",         "setlevel",    "addcard",
                              "addcardexp",    "ascendcardstar", "evolvecard",    "setteammember", "addcardclip",
                              "removecardclip", "composecard",   "decomposecard", "additem",     "dbsave",
                              "addexpert",     "expertlevelup",  "addcompanyexp", "end"};
constexpr int kTimeoutSeconds = 5;
}  // namespace

std::string WindowGM::ms_FastCGIIP() { return engine::PlayerPrefs::GetString(kHostSetting, ""); }

// A result of 0 means the server has no gateway, and BuildURL then returns an empty address.
int32_t WindowGM::PortOf(int32_t serverID) { return serverID == 100 ? 21000 : serverID == 120 ? 21001 : 0; }

// Values outside the enum fall back to the first name, gaingold; eCM_end itself is accepted and
// gives "end".
const char* WindowGM::CommandName(EnumCmds cmd) {
    return cmd >= 0 && cmd <= eCM_end ? kNames[cmd] : kNames[0];
}

std::string WindowGM::Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: bytes of 128 and above would be negative as a signed char, and
    // the shift would index before the hex digits. For example, the two UTF-8 bytes C3 A9 become
    // %C3%A9, and a space becomes %20.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
            c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string WindowGM::BuildURL(const std::string& host, int32_t serverID, const std::string& cmd,
                               const std::string& characterID, const std::array<std::string, PARAMATERS_MAX>& params) {
    const int32_t port = PortOf(serverID);
    if (host.empty() || port == 0) return {};
    std::string url = engine::Format("http://{0}/fcgi-bin/CGIAgent.fcgi?{1},{2},{3},{4}", host, host, port, kCGI, cmd);
    // The command, the character ID and the parameters are separated by an escaped space. Command
    // setlevel for character 42 with the parameter 30 ends in "setlevel%2042%2030".
    if (!characterID.empty()) url += "%20" + characterID;
    // The first empty parameter ends the list, so {"5", "", "7"} sends only 5. Later values can't
    // move up into the place of a missing one.
    for (int32_t i = 0; i < PARAMATERS_MAX && !params[static_cast<size_t>(i)].empty(); ++i)
        url += "%20" + Escape(params[static_cast<size_t>(i)]);
    return url;
}

void WindowGM::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Dropdown = UIElement::Get<engine::Dropdown>(root, "window/area_l/dropdownlist");
    // The array index starts at 0 but the object names at 1, and the titles and inputs put the
    // underscore in different places.
    for (int32_t i = 0; i < PARAMATERS_MAX; ++i) {
        m_Titles[static_cast<size_t>(i)] = UIElement::Get<engine::UIText>(root, engine::Format("window/area_l/InputField0{0}_title", i + 1));
        m_Inputs[static_cast<size_t>(i)] = UIElement::Get<engine::InputField>(root, engine::Format("window/area_l/InputField_0{0}", i + 1));
    }
    engine::Ref<WindowGM> self(this);
    // Binds a quick button: the action runs only while the window still exists and UIBtnReaction
    // accepts the press.
    auto bind = [&](const char* path, void (WindowGM::*action)()) {
        if (auto* b = UIElement::Get<engine::Button>(root, path))
            b->onClick.AddListener([self, action] { if (self && self->UIBtnReaction()) (self.get()->*action)(); });
    };
    // Bound separately because SendGMCmd returns a bool and doesn't fit the helper's pointer type.
    if (auto* b = UIElement::Get<engine::Button>(root, "window/area_l/btn_send"))
        b->onClick.AddListener([self] { if (self) self->SendGMCmd(); });
    bind("window/area_r/btn_getmoney", &WindowGM::GainMoney);
    bind("window/area_r/btn_setlv", &WindowGM::SetLv);
    bind("window/area_r/btn_getcard", &WindowGM::GetAllCard);
    bind("window/area_r/btn_getexpitem", &WindowGM::GetExpItem);
    bind("window/area_r/btn_starupitem", &WindowGM::GetStarUpItem);
    bind("window/area_r/btn_evolveitem", &WindowGM::GetEvolveItem);
}

void WindowGM::Init() {
    ZY_HOTFIX("WindowGM.Init");
    if (m_Dropdown) {
        m_Dropdown->ClearOptions();
        std::vector<std::string> captions;
        for (const Entry& e : kEntries) captions.emplace_back(e.caption);
        m_Dropdown->AddOptions(captions);
        // The value is set silently and the listener is added afterwards, so filling the list
        // triggers nothing; the call at the end of Init sets up the fields for row 0.
        m_Dropdown->SetValueWithoutNotify(0);
        m_Dropdown->RefreshShownValue();
        engine::Ref<WindowGM> self(this);
        m_Dropdown->onValueChanged.AddListener([self](int) { if (self) self->SetGMValue(); });
    }
    const CharData* p = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    // Without player data the ID is empty and BuildURL leaves it out. SendGMCmd then also passes
    // server 0, so nothing is sent until the data is there.
    ms_CharacterID = p ? std::to_string(p->ID()) : std::string();
    SetGMValue();
}

void WindowGM::SetGMValue() {
    ZY_HOTFIX("WindowGM.SetGMValue");
    const int index = m_Dropdown ? m_Dropdown->value() : 0;
    // An index outside the table selects gaingold and leaves the titles and inputs as they were.
    if (index < 0 || index >= static_cast<int>(std::size(kEntries))) {
        cmd_string = kNames[0];
        return;
    }
    const Entry& e = kEntries[index];
    for (size_t i = 0; i < static_cast<size_t>(PARAMATERS_MAX); ++i) {
        const bool shown = e.fields[i] != nullptr;
        if (m_Titles[i]) {
            m_Titles[i]->SetText(shown ? e.fields[i] : "");
            m_Titles[i]->gameObject()->SetActive(shown);
        }
        if (m_Inputs[i]) {
            // Hidden inputs are cleared because SendGMCmd reads all three whether visible or not;
            // text left from an earlier command would otherwise be sent as an extra parameter.
            if (!shown && e.cmd != eCM_setteammember) m_Inputs[i]->SetText("");
            m_Inputs[i]->gameObject()->SetActive(shown);
        }
    }
    cmd_string = CommandName(e.cmd);
}

bool WindowGM::SendGMCmd() {
    ZY_HOTFIX_R("WindowGM.SendGMCmd", cmd_string);
    // The parameters come from the input fields at the moment of sending, and a missing field
    // counts as empty.
    for (size_t i = 0; i < static_cast<size_t>(PARAMATERS_MAX); ++i) ms_Paramaters[i] = m_Inputs[i] ? m_Inputs[i]->text() : std::string();
    const CharData* p = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    const std::string url = BuildURL(ms_FastCGIIP(), p ? p->ServerID() : 0, cmd_string, ms_CharacterID, ms_Paramaters);
    if (url.empty()) {
        engine::Debug::LogWarning("WindowGM: no gateway host or port for this server; the command is not sent");
        return false;
    }
    m_www = engine::WebRequest::Get(url);
    m_www->SetTimeout(kTimeoutSeconds);
    // Each request logs its own answer: a quick button sends one per row before any comes back.
    std::weak_ptr<engine::WebRequest> req = m_www;
    // The time-out and this handler are set before the request starts, so that both apply from the
    // beginning.
    m_www->completed.AddForever([req](engine::AsyncOperation&) {
        auto r = req.lock();
        if (!r) return;
        if (!r->error().empty()) engine::Debug::LogError("WindowGM: " + r->url() + ": " + r->error());
        else engine::Debug::Log("WindowGM: " + r->url() + " answered " + std::to_string(r->responseCode()));
    });
    m_www->SendWebRequest();
    // True means the request was started, not that the gateway accepted the command; the outcome
    // only reaches the log.
    return true;
}

// Goes through the input fields because SendGMCmd takes its parameters from there. All three are
// overwritten, so nothing typed earlier gets into the command. The caller must set cmd_string
// first.
void WindowGM::SendFields(const std::string& f1, const std::string& f2, const std::string& f3) {
    const std::string values[] = {f1, f2, f3};
    for (size_t i = 0; i < static_cast<size_t>(PARAMATERS_MAX); ++i)
        if (m_Inputs[i]) m_Inputs[i]->SetText(values[i]);
    SendGMCmd();
}

void WindowGM::GainMoney() {
    ZY_HOTFIX("WindowGM.GainMoney");
    cmd_string = kNames[eCM_gaingold];
    SendFields("99999", "", "");
}

void WindowGM::SetLv() {
    ZY_HOTFIX("WindowGM.SetLv");
    cmd_string = kNames[eCM_setlevel];
    SendFields("30", "", "");
}

void WindowGM::GetAllCard() {
    ZY_HOTFIX("WindowGM.GetAllCard");
    cmd_string = kNames[eCM_addcard];
    // Sends one request per table row, and none when the table isn't available.
    if (const CardQueryTable* cards = QueryDB::Card())
        for (const auto& row : cards->GetData()) SendFields(std::to_string(row.ID()), "", "");
}

// Requests 100 of each item whose table type equals itemType, one request per matching row. The
// three item buttons differ only in the type they pass.
void WindowGM::SendItems(int32_t itemType) {
    cmd_string = kNames[eCM_additem];
    if (const ItemQueryTable* items = QueryDB::Item())
        for (const auto& row : items->GetData())
            if (static_cast<int32_t>(row.m_Type) == itemType) SendFields(std::to_string(row.m_Id), "100", "");
}

void WindowGM::GetExpItem() {
    ZY_HOTFIX("WindowGM.GetExpItem");
    SendItems(1);
}

void WindowGM::GetStarUpItem() {
    ZY_HOTFIX("WindowGM.GetStarUpItem");
    SendItems(2);
}

void WindowGM::GetEvolveItem() {
    ZY_HOTFIX("WindowGM.GetEvolveItem");
    SendItems(3);
}
