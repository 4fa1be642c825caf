// The naming window of the first story: the player types, draws or takes the
// default surname and given name, the client checks and sends them, and the
// server's acceptance (flow 1) lets the script go on.
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/net/sdk/QmSDKCall.h"
#include "client/net/sdk/QmSDKLog.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextLimitQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace {

// Runs the naming step between the window, the local checks and the story script. GetName empties
// the fields and opens the window, or goes straight to ServerGetName when the character already
// has a name. The buttons fill the fields, a finished edit passes through CheckContent, and
// SendNameCreate tests both names before it stores and sends them. ServerGetName closes the window
// and keeps offering its event to the script runner until it is taken, with this key naming the
// repeat.
constexpr const char* kRetry = "ServerGetName";

CharData* Player() {
    if (!DB::IsValid()) return nullptr;
    CharDB* c = DB::Char();
    return c ? c->GetCharData() : nullptr;
}

std::string FieldText(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* f = field.get();
    return f ? f->text() : std::string();
}

void SetField(const engine::Ref<engine::InputField>& field, const std::string& text) {
    if (engine::InputField* f = field.get()) f->SetText(text);
}

// Id 0 counts as no text and skips the lookup. A missing table or row also gives an empty string,
// so the result can go straight into a field.
std::string TextRow(int32_t id) {
    const TextQueryTable* t = QueryDB::Text();
    const TextQueryRow* row = t && id ? t->GetDataByID(id) : nullptr;
    return row ? row->m_txt : std::string();
}

}  // namespace

void DialogSystemUI::BindNaming() {
    engine::GameObject* root = gameObject();
    m_GetNameWindow = UIElement::Find(root, "getname");
    m_SurNameInputField = UIElement::Get<engine::InputField>(root, "getname/window/surname");
    m_GivenNameInputField = UIElement::Get<engine::InputField>(root, "getname/window/givenname");
    m_RandomName = UIElement::Get<engine::Button>(root, "getname/window/btn_random");
    m_GetNameDefultBtn = UIElement::Get<engine::Button>(root, "getname/window/btn_default");
    m_GetNameOkBtn = UIElement::Get<engine::Button>(root, "getname/window/btn_ok");
    UIElement::Show(m_GetNameWindow, false);
    if (engine::Button* b = m_RandomName.get()) b->onClick.AddListener([this] { OnRandomName(); });
    if (engine::Button* b = m_GetNameDefultBtn.get()) b->onClick.AddListener([this] { SetDefultName(); });
    if (engine::Button* b = m_GetNameOkBtn.get()) b->onClick.AddListener([this] { SendNameCreate(); });
    // The text handed to the listener is ignored because CheckContent reads the field itself; 0
    // selects the surname and 1 the given name.
    if (engine::InputField* f = m_SurNameInputField.get())
        f->onEndEdit.AddListener([this](const std::string&) { CheckContent(0); });
    if (engine::InputField* f = m_GivenNameInputField.get())
        f->onEndEdit.AddListener([this](const std::string&) { CheckContent(1); });
}

std::string DialogSystemUI::FilterEmoji(const std::string& text) {
    ZY_HOTFIX_SR("DialogSystemUI.FilterEmoji", text);
    return Util::FilterEmoji(text);
}

void DialogSystemUI::GetName() {
    ZY_HOTFIX("DialogSystemUI.GetName");
    SetField(m_SurNameInputField, {});
    SetField(m_GivenNameInputField, {});
    // A character that already has a name skips the window, but the script still waits for its
    // event, so ServerGetName has to run here too.
    if (const CharData* p = Player(); p && p->HasCharacterName()) {
        ServerGetName();
        return;
    }
    UIElement::Show(m_GetNameWindow, true);
    m_IsAutoHide = true;
    SetAutoHide();
    QmSDKCall::API_EventLog_ClickCreateCharacter();
}

// Each retry runs the whole body again, so every step placed here must bear being repeated.
void DialogSystemUI::ServerGetName() {
    ZY_HOTFIX("DialogSystemUI.ServerGetName");
    UIElement::Show(m_GetNameWindow, false);
    m_IsAutoHide = false;
    SetAutoHide();
    if (engine::Button* b = m_SkipButton.get()) b->SetInteractable(true);
    StateMachine::StateMachineBehaviour* runner = state.get();
    // With no runner, or with an event that is not taken, the call repeats after kNameRetry;
    // otherwise the event would be lost and the script left waiting. Once it is taken,
    // CancelInvoke drops a repeat still pending from an overlapping call.
    if (runner && runner->SendEvent("DialogSystemCheckGetName", {})) {
        CancelInvoke(kRetry);
        return;
    }
    Invoke(kRetry, kNameRetry, [this] { ServerGetName(); });
}

void DialogSystemUI::OnRandomName() {
    ZY_HOTFIX("DialogSystemUI.OnRandomName");
    if (!DB::IsValid() || !DB::Char()) return;
    SetField(m_SurNameInputField, DB::Char()->RandomSurName());
    SetField(m_GivenNameInputField, DB::Char()->RandomGiveName());
}

void DialogSystemUI::SetDefultName() {
    ZY_HOTFIX("DialogSystemUI.SetDefultName");
    // Both ids start at 0, so without the parameter table TextRow returns empty strings and the
    // two fields are cleared.
    int32_t sur = 0, given = 0;
    if (const ParameterQueryTable* param = QueryDB::Param()) {
        param->GetIntValue(EParamIndex::e01_DefultSurName, sur);
        param->GetIntValue(EParamIndex::e02_DefultGivenName, given);
    }
    SetField(m_SurNameInputField, TextRow(sur));
    SetField(m_GivenNameInputField, TextRow(given));
}

void DialogSystemUI::CheckContent(int32_t type) {
    ZY_HOTFIX("DialogSystemUI.CheckContent", type);
    const engine::Ref<engine::InputField>& field = type == 0 ? m_SurNameInputField : m_GivenNameInputField;
    // The limit counts UTF-16 units, and the cut below uses the same units, so a character outside
    // the basic plane uses up two of them.
    const size_t limit = static_cast<size_t>(type == 0 ? kSurNameLimit : kGivenNameLimit);
    const std::string filtered = FilterEmoji(FieldText(field));
    // A text within the limit stays as typed; only a cut writes the filtered text back.
    if (engine::Text::Utf16Length(filtered) > limit) SetField(field, engine::Text::Utf16Substring(filtered, 0, limit));
}

void DialogSystemUI::SendNameCreate() {
    ZY_HOTFIX("DialogSystemUI.SendNameCreate");
    // Editor mode finishes the step locally: nothing is checked, stored or sent.
    if (IsEditorMode) {
        ServerGetName();
        return;
    }
    const std::string sur = FieldText(m_SurNameInputField);
    const std::string given = FieldText(m_GivenNameInputField);
    if (sur.empty() || given.empty()) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_321_NameInput));
        return;
    }
    // Without the table the banned-word test is skipped and the names go on to be sent.
    const TextLimitQueryTable* banned = QueryDB::TextLimit();
    if (banned && (banned->CheckTextLimit(sur) || banned->CheckTextLimit(given))) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_330_ContainLimitText);
        return;
    }
    // The local character takes the names before the request goes out, not on the server's answer.
    // The window stays open meanwhile, since ServerGetName is what hides it.
    if (CharData* p = Player()) {
        p->SetSurName(sur);
        p->SetGivenName(given);
    }
    SendData::luaCreateCharacter(sur, given);
    QmSDKLog::API_EventLog(221, "", "0");
}
