/*
 * Runs two text entry windows: one renames the player, a cat or a team, the other edits the
 * profile text. In both, GetChilds finds the widgets and binds their events, Init fills the
 * fields, and OnAdmit checks the text and passes it on. WindowChangeName cleans a field when its
 * editing ends and branches on m_Type, so the opener must set the type and its data before Init.
 * WindowSetSelfInfo masks its text on every change instead.
 */
#include "client/ui/widgets/windows/WindowChangeName.h"

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/TeamDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/CatRecords.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextLimitQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace {
std::string Text(ETextIndex id) { return Util::GetTextIndex(id); }
const CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }
// Without the limit table nothing is banned and the text passes.
bool Banned(const std::string& text) {
    const TextLimitQueryTable* t = QueryDB::TextLimit();
    return t && t->CheckTextLimit(text);
}
// The parameter holds a text id rather than the text, so this takes two lookups. A missing table
// or value gives an empty string.
std::string ParamText(EParamIndex index) {
    const ParameterQueryTable* p = QueryDB::Param();
    int32_t id = 0;
    return p && p->GetIntValue(index, id) ? Text(static_cast<ETextIndex>(id)) : std::string();
}
void Box(ETextIndex content) { Util::CheckMessageBox(ETextIndex::eTI_10201_System, content); }
std::string TextOf(const engine::InputField* f) { return f ? f->text() : std::string(); }
}  // namespace

// Counted in UTF-16 units by CheckInput.
int32_t WindowChangeName::Limit(EChangeNameInputType kind) {
    switch (kind) {
        case eCNIT_SurName: return 3;
        case eCNIT_GivenName: return 4;
        case eCNIT_Cat: return 8;
        case eCNIT_Team: return 10;
    }
    return 0;
}

std::string WindowChangeName::FilterEmoji(std::string_view text) {
    // Three passes in the patterns' order: characters beyond the Basic
    // Multilingual Plane (surrogate pairs in UTF-16), then private-use and
    // unassigned ones, then the dingbats.
    std::string out;
    out.reserve(text.size());
    // One loop makes all three tests, since each character is judged by itself. "A", U+1F600,
    // U+2702, "B" comes out as "AB": the first symbol is above 0xFFFF, the second lies in the
    // dingbat range. Rare ideographs above 0xFFFF are dropped as well, while U+2600 stays.
    for (char32_t cp : engine::Text::CodePoints(text)) {
        if (cp > 0xFFFF) continue;
        const auto cat = engine::Text::GeneralCategory(cp);
        if (cat == engine::Text::Category::PrivateUse || cat == engine::Text::Category::Unassigned ||
            cat == engine::Text::Category::Surrogate)
            continue;
        if (cp >= 0x2702 && cp <= 0x27B0) continue;
        engine::Text::AppendUtf8(out, cp);
    }
    return out;
}

// Tells a callback that never had a target, which may run, from one whose target has since gone,
// which may not.
bool WindowChangeName::IsDelegateValid(const EventTriggerCheck& callback) {
    if (!callback.method) return false;
    return !callback.hasTarget || static_cast<bool>(callback.target);
}

void WindowChangeName::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Title = UIElement::Get<engine::UIText>(root, "window/title");
    m_Content = UIElement::Get<engine::UIText>(root, "window/content");
    m_Char = UIElement::Find(root, "window/char");
    m_Cat = UIElement::Find(root, "window/cat");
    m_Team = UIElement::Find(root, "window/team");
    m_SurName = UIElement::Get<engine::InputField>(root, "window/char/InputField00");
    m_GivenName = UIElement::Get<engine::InputField>(root, "window/char/InputField01");
    m_CatName = UIElement::Get<engine::InputField>(root, "window/cat/InputField");
    m_TeamName = UIElement::Get<engine::InputField>(root, "window/team/InputField");
    // The handlers hold this reference instead of a plain this and test it first, so an event that
    // arrives after the window has gone does nothing.
    engine::Ref<WindowChangeName> self(this);
    auto bindEnd = [self](engine::InputField* f, EChangeNameInputType kind) {
        if (f) f->onEndEdit.AddListener([self, kind](const std::string&) { if (self) self->CheckInput(kind); });
    };
    bindEnd(m_SurName.get(), eCNIT_SurName);
    bindEnd(m_GivenName.get(), eCNIT_GivenName);
    bindEnd(m_CatName.get(), eCNIT_Cat);
    bindEnd(m_TeamName.get(), eCNIT_Team);
    if (auto* b = UIElement::Get<engine::Button>(root, "window/char/random_btn"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->OnRandomName(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/ok_btn"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->OnAdmit(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/cancel_btn"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->CloseBtnClick(); });
}

void WindowChangeName::Init() {
    ZY_HOTFIX("WindowChangeName.Init", m_Type);
    SetData();
}

void WindowChangeName::SetData() {
    ZY_HOTFIX("WindowChangeName.SetData", m_Type);
    // The three panels exclude each other, and a type other than these hides them all.
    if (m_Char) m_Char->SetActive(m_Type == eCNT_Character);
    if (m_Cat) m_Cat->SetActive(m_Type == eCNT_Cat);
    if (m_Team) m_Team->SetActive(m_Type == eCNT_Team);
    switch (m_Type) {
        case eCNT_Character: SetCharacterData(); break;
        case eCNT_Cat: SetCatData(); break;
        case eCNT_Team: SetTeamData(); break;
        default: break;
    }
}

void WindowChangeName::SetCharacterData() {
    ZY_HOTFIX("WindowChangeName.SetCharacterData");
    if (m_Title) m_Title->SetText(Text(ETextIndex::eTI_324_ChangeName));
    if (m_Content) m_Content->SetText(Text(ETextIndex::eTI_325_ChangeNameTo));
    const CharData* p = Player();
    if (m_SurName) m_SurName->SetText(p ? p->SurName() : std::string());
    if (m_GivenName) m_GivenName->SetText(p ? p->GivenName() : std::string());
}

void WindowChangeName::SetCatData() {
    ZY_HOTFIX("WindowChangeName.SetCatData");
    if (m_Title) m_Title->SetText(Text(ETextIndex::eTI_324_ChangeName));
    if (m_Content) m_Content->SetText(Text(ETextIndex::eTI_325_ChangeNameTo));
    // Without pet data the field starts with a fixed word, so it is not blank.
    if (m_CatName) m_CatName->SetText(m_PetData ? m_PetData->m_Name : std::string("cat"));
}

std::string WindowChangeName::TeamTitle() const {
    const TeamData* team = DB::IsValid() && DB::Team() ? DB::Team()->GetTeamData(m_TeamType) : nullptr;
    const std::string name = team && team->GetTeamName() ? *team->GetTeamName() : std::string();
    if (!name.empty()) return name;
    // Team numbers count from 0 but are shown from 1, so m_TeamType 0 without a stored name is
    // titled as team 1.
    return engine::Format(Text(ETextIndex::eTI_2095_TeamNum), m_TeamType + 1);
}

void WindowChangeName::SetTeamData() {
    ZY_HOTFIX("WindowChangeName.SetTeamData", m_TeamType);
    const std::string title = TeamTitle();
    if (m_Title) m_Title->SetText(title);
    if (m_Content) m_Content->SetText(Text(ETextIndex::eTI_3006_ChangeTeamName));
    // The field starts with the title shown above it, so a team without a name offers its numbered
    // title for editing.
    if (m_TeamName) m_TeamName->SetText(title);
}

// Only fills the two fields; the name is sent when the player confirms in OnAdmit.
void WindowChangeName::OnRandomName() {
    ZY_HOTFIX("WindowChangeName.OnRandomName");
    CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
    if (!chars) return;
    if (m_SurName) m_SurName->SetText(chars->RandomSurName());
    if (m_GivenName) m_GivenName->SetText(chars->RandomGiveName());
}

engine::InputField* WindowChangeName::FieldOf(EChangeNameInputType kind) const {
    switch (kind) {
        case eCNIT_SurName: return m_SurName.get();
        case eCNIT_GivenName: return m_GivenName.get();
        case eCNIT_Cat: return m_CatName.get();
        case eCNIT_Team: return m_TeamName.get();
    }
    return nullptr;
}

// The result can itself be empty, for instance when the parameter table or the main pet is
// missing, so callers cannot count on getting a name.
std::string WindowChangeName::DefaultName(EChangeNameInputType kind) const {
    switch (kind) {
        case eCNIT_SurName: return ParamText(EParamIndex::e01_DefultSurName);
        case eCNIT_GivenName: return ParamText(EParamIndex::e02_DefultGivenName);
        case eCNIT_Cat: {
            const ZyDB::PetData* pet = DB::IsValid() && DB::Cat() ? DB::Cat()->MainPet() : nullptr;
            return pet ? pet->m_Name : std::string();
        }
        case eCNIT_Team: return TeamTitle();
    }
    return {};
}

void WindowChangeName::CheckInput(EChangeNameInputType kind) {
    ZY_HOTFIX("WindowChangeName.CheckInput", kind);
    engine::InputField* field = FieldOf(kind);
    if (!field) return;
    // Filtering comes before cutting so that dropped characters do not use up the limit. For a
    // limit of 4, two U+1F600 followed by "AB" are 6 units: filtered first they leave "AB", but
    // cut first they would leave the two symbols and then nothing.
    std::string text = FilterEmoji(field->text());
    const auto limit = static_cast<size_t>(Limit(kind));
    // After the filter each character is a single UTF-16 unit, so the cut cannot split a surrogate
    // pair.
    if (engine::Text::Utf16Length(text) > limit) text = engine::Text::Utf16Substring(text, 0, limit);
    // Tested last, because text made up of filtered characters becomes empty only here. The
    // default goes in as it is, without being cut to the limit.
    if (text.empty()) text = DefaultName(kind);
    field->SetText(text);
}

// A refused name shows a box and returns with the window still open, so the player can correct it.
// The other paths end by closing the window.
void WindowChangeName::OnAdmit() {
    ZY_HOTFIX("WindowChangeName.OnAdmit", m_Type);
    switch (m_Type) {
        case eCNT_Character: {
            std::string sur = TextOf(m_SurName.get()), given = TextOf(m_GivenName.get());
            // Defaults are filled in before the ban check, so they go through it like typed names.
            if (sur.empty()) sur = DefaultName(eCNIT_SurName);
            if (given.empty()) given = DefaultName(eCNIT_GivenName);
            if (Banned(sur) || Banned(given)) {
                Box(ETextIndex::eTI_330_ContainLimitText);
                return;
            }
            SendData::ChangeName(sur, given);
            CloseBtnClick();
            return;
        }
        case eCNT_Team: {
            const std::string name = TextOf(m_TeamName.get());
            if (Banned(name)) {
                Box(ETextIndex::eTI_330_ContainLimitText);
                return;
            }
            SendData::SetTeamName(m_TeamType, name);
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Text(ETextIndex::eTI_3007_ChangeTeamNameSucceed));
            CloseBtnClick();
            return;
        }
        case eCNT_Cat: {
            const std::string name = TextOf(m_CatName.get());
            if (name.empty()) {
                Box(ETextIndex::eTI_321_NameInput);
                return;
            }
            if (Banned(name)) {
                Box(ETextIndex::eTI_330_ContainLimitText);
                return;
            }
            // A cat's name is not sent from here: it is handed to the opener through CarrierObject
            // and the callback. The object is set first, so it already holds the name when the
            // callback runs, and the window closes after that.
            CarrierObject = name;
            if (IsDelegateValid(m_EventTriggerCheck)) m_EventTriggerCheck.method(name);
            CloseBtnClick();
            return;
        }
        default: CloseBtnClick(); return;
    }
}

// --- profile text ---

std::string WindowSetSelfInfo::MaskText(std::string_view text) {
    const TextLimitQueryTable* t = QueryDB::TextLimit();
    // Masking comes before the cut, so a listed word that crosses the limit is still seen whole.
    // Cut first, it would lose its end and might no longer match. Without the table the text is
    // only cut.
    std::string fixed = t ? t->FixTextLimit(text, "*") : std::string(text);
    return engine::Text::Utf16Substring(fixed, 0, kLimit);
}

void WindowSetSelfInfo::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Input = UIElement::Get<engine::InputField>(root, "window/InputField");
    engine::Ref<WindowSetSelfInfo> self(this);
    // Bound to each change, not to the end of editing, so the player sees the masked text while
    // typing.
    if (m_Input) m_Input->onValueChanged.AddListener([self](const std::string& t) { if (self) self->OnInput(t); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_ok"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->OnAdmit(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_cancel"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->CloseBtnClick(); });
}

void WindowSetSelfInfo::Init() {
    ZY_HOTFIX("WindowSetSelfInfo.Init");
    const CharData* p = Player();
    if (m_Input) m_Input->SetText(p && p->SelfInfo() ? *p->SelfInfo() : std::string());
}

// Writing the field from its own change event can call this again. It settles because text that is
// already masked and cut should come back from MaskText unchanged; a change to the masking has to
// keep that property.
void WindowSetSelfInfo::OnInput(const std::string& text) {
    ZY_HOTFIX("WindowSetSelfInfo.OnInput", text);
    // The field does not notify again for the same text, so this ends.
    if (m_Input) m_Input->SetText(MaskText(text));
}

void WindowSetSelfInfo::OnAdmit() {
    ZY_HOTFIX("WindowSetSelfInfo.OnAdmit");
    const std::string text = m_Input ? m_Input->text() : std::string();
    if (text.empty()) {
        Box(ETextIndex::eTI_321_NameInput);
        return;
    }
    const CharData* p = Player();
    // Unchanged text is not sent, but the window closes either way. When there is no player data
    // or no stored text to compare with, the text counts as changed.
    if (!p || !p->SelfInfo() || *p->SelfInfo() != text) SendData::SetSelfInfo(text);
    UIManager::OnDestroyWindowUI(gameObject());
}
