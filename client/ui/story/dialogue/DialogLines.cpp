// The dialogue screen's words and decisions: one line in the line box, the text
// and picture choices, the chat-style message list, the feed bubble and the
// value changes of the script, and the placeholder replacement of every text.
#include "client/common/Shows.h"
#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/social/CatDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/CharStateQueryTable.h"
#include "client/tables/DialogQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SelectQueryTable.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/story/dialogue/DialogServices.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "client/ui/story/dialogue/StoryStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include <algorithm>

namespace {

// Null whenever the database, its character store or the player's data is not there, so callers
// fall back to an empty name or a zero state.
const CharData* Player() {
    if (!DB::IsValid()) return nullptr;
    const CharDB* c = DB::Char();
    return c ? c->GetCharData() : nullptr;
}

// Splits ids by range: above 20 the row is sought under ECT_Other, otherwise under ECT_Man. So 20
// and 21 go to different groups, and 0 or a negative id is looked up as ECT_Man too.
const ZyCharQueryRow* CharRow(int32_t nameID) {
    const CharQueryTable* t = QueryDB::Char();
    if (!t) return nullptr;
    return t->GetDataByGroupID(nameID > 20 ? ECharType::ECT_Other : ECharType::ECT_Man, nameID);
}

const ZyDialogQueryRow* DialogRow(int32_t id) {
    const DialogQueryTable* t = QueryDB::Dialog();
    return t ? t->GetDataByID(id) : nullptr;
}

}  // namespace

// Finds the parts inside one copied row. The paths must exist in both templates, m_chatSelf and
// m_chatOther, since AddMessage may pass a copy of either.
DialogMessage::DialogMessage(engine::GameObject* item) : m_Item(item) {
    m_Icon = UIElement::Get<engine::Image>(item, "icon/img");
    m_Content = UIElement::Get<engine::UIText>(item, "bubble/txt");
    m_ContentObj = UIElement::Find(item, "bubble");
}

// Meant to run once per window. A second call would add the listeners again, so one click on a
// picture would select twice, and would push the first button into the list a second time.
void DialogSystemUI::BindLines() {
    engine::GameObject* root = gameObject();
    m_ChatArea = UIElement::Find(root, "chat");
    m_ChatAreaRT = UIElement::Get<engine::RectTransform>(root, "chat");
    // The line box's three tweens, in component order: flip, move, shake.
    if (engine::GameObject* box = m_ChatArea.get()) {
        std::vector<engine::Tween*> tweens;
        box->GetComponents<engine::Tween>(tweens);
        // Both sizes bound the loop: missing components leave the later slots empty, and extra
        // ones are ignored.
        for (size_t i = 0; i < m_ChatTweener.size() && i < tweens.size(); ++i) m_ChatTweener[i] = tweens[i];
    }
    for (auto& t : m_ChatTweener)
        if (t) {
            t->SetEnabled(false);
            // The tweens share one end handler, so CheckUIActionEnd is called for whichever of
            // them finishes.
            t->onForwardEnd.AddListener([this] { CheckUIActionEnd(); });
        }
    StoryStage::FindTalkBox(*this, root);
    m_ClipHint = UIElement::Find(root, "chat/hint");
    UIElement::Show(m_ClipHint, false);

    m_SelectArea = UIElement::Find(root, "select");
    m_SelectGroup = UIElement::Find(root, "select/group");
    m_FirstButton = UIElement::Get<engine::Button>(root, "select/group/Toggle0");
    // The template's own button is entry 0 of the list. SetUISelect copies it for further choices
    // and sets the click handlers, which is why none is added here.
    if (m_FirstButton) m_Buttons.push_back(m_FirstButton);
    UIElement::Show(m_SelectArea, false);
    m_SelectPic00 = UIElement::Find(root, "select_pic0");
    m_SelectPic00Content = UIElement::Get<engine::UIText>(root, "select_pic0/txt_question");
    for (int i = 0; i < 3; ++i) {
        // Button and image come from the same object, so the picture is itself what the player
        // clicks.
        m_SelectPic00Btns[static_cast<size_t>(i)] = UIElement::Get<engine::Button>(root, engine::Format("select_pic0/btn{0}", i));
        m_SelectPic00Imgs[static_cast<size_t>(i)] = UIElement::Get<engine::Image>(root, engine::Format("select_pic0/btn{0}", i));
        // Picture choices pass false and so skip the confirmation box that the text choices ask
        // for. The index counts from 0, here 0 to 2.
        if (engine::Button* b = m_SelectPic00Btns[static_cast<size_t>(i)].get())
            b->onClick.AddListener([this, i] { SelectButton(i, false); });
    }
    m_SelectPic01 = UIElement::Find(root, "select_pic1");
    // The second layout has six buttons with a caption below each in the hierarchy, and no
    // question text of its own.
    for (int i = 0; i < 6; ++i) {
        m_SelectPic01Btns[static_cast<size_t>(i)] = UIElement::Get<engine::Button>(root, engine::Format("select_pic1/btn{0}", i));
        m_SelectPic01Txt[static_cast<size_t>(i)] = UIElement::Get<engine::UIText>(root, engine::Format("select_pic1/btn{0}/txt", i));
        if (engine::Button* b = m_SelectPic01Btns[static_cast<size_t>(i)].get())
            b->onClick.AddListener([this, i] { SelectButton(i, false); });
    }
    UIElement::Show(m_SelectPic00, false);
    UIElement::Show(m_SelectPic01, false);

    m_MessageDisplay = UIElement::Find(root, "message");
    m_MessageDisplayName = UIElement::Get<engine::UIText>(root, "message/title");
    m_MessageDisplayContentRt = UIElement::Get<engine::RectTransform>(root, "message/scroll/viewport/content");
    m_MessageDisplayClickHint = UIElement::Find(root, "message/hint");
    m_chatSelf = UIElement::Find(root, "message/scroll/viewport/content/self");
    m_chatOther = UIElement::Find(root, "message/scroll/viewport/content/other");
    m_scroll = UIElement::Get<engine::Scrollbar>(root, "message/scroll/scrollbar");
    // The two rows are only patterns: they stay hidden, while AddMessage copies one and shows the
    // copy.
    UIElement::Show(m_chatSelf, false);
    UIElement::Show(m_chatOther, false);
    UIElement::Show(m_MessageDisplay, false);
    m_FBDisplay = UIElement::Find(root, "fb");
    m_fbNameFrame = UIElement::Get<engine::Image>(root, "fb/name_frame");
    m_fbName = UIElement::Get<engine::UIText>(root, "fb/name_frame/txt");
    m_fbContent = UIElement::Get<engine::UIText>(root, "fb/txt_content");
    UIElement::Show(m_FBDisplay, false);
}

// Replaces %n% with the player's given name, %s% with the surname and %c% with what GetPetName(1)
// returns. "Hi %n%!" becomes "Hi Mei!" if the given name is Mei. Without player or pet data the
// placeholder is dropped, not left in the text.
std::string DialogSystemUI::ChangeContext(const std::string& text) {
    ZY_HOTFIX_SR("DialogSystemUI.ChangeContext", text);
    if (text.find('%') == std::string::npos) return text;
    const CharData* p = Player();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // A lone % near the end fails the length test and is copied as it is. An unknown key moves
        // on by one character only, so in "%x%n%" the second % can still open the placeholder %n%.
        if (text[i] == '%' && i + 2 < text.size() && text[i + 2] == '%') {
            const char key = text[i + 1];
            if (key == 'n' || key == 's' || key == 'c') {
                if (key == 'n') out += p ? p->GivenName() : std::string();
                else if (key == 's') out += p ? p->SurName() : std::string();
                else if (DB::IsValid() && DB::Cat()) out += DB::Cat()->GetPetName(1);
                // Steps over the three characters of the placeholder. The inserted name is not
                // scanned again, so a % within it stays plain text.
                i += 3;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// found tells a missing row apart from a row whose name is empty, as both return an empty string.
std::string DialogSystemUI::SpeakerName(int32_t nameID, bool& found) const {
    const ZyCharQueryRow* row = CharRow(nameID);
    found = row != nullptr;
    return row ? row->m_Name : std::string();
}

void DialogSystemUI::SetUIState(int32_t dialogState, int32_t bgType, int32_t contentType, int32_t nameLoc, int32_t,
                                int32_t nameID, int32_t contentID, float delayTime, engine::Color nameColor,
                                engine::Color txtColor) {
    ZY_HOTFIX("DialogSystemUI.SetUIState", dialogState, bgType, contentType, nameLoc, nameID, contentID, delayTime);
    // On false nothing below runs, so the text state and the history stay as the previous line
    // left them.
    if (!StoryStage::BeginLine(*this, dialogState, bgType, delayTime)) return;
    m_ChatPlay = true;

    std::string name;
    int32_t label = 0;
    int32_t historyKind = contentType;
    // Type 0 is the player, type 1 a line without a name and type 2 a character from the table.
    // Any other type keeps an empty name with label 0 and goes into the history under its own
    // number.
    switch (contentType) {
        case 0: {
            const CharData* p = Player();
            // An id of -1 hides the player's name behind question marks.
            name = nameID == -1 ? "???" : (p ? p->Name() : std::string());
            label = 0;
            historyKind = 0;
            break;
        }
        case 1:
            label = 1;
            historyKind = 1;
            break;
        case 2: {
            bool found = false;
            name = SpeakerName(nameID, found);
            // Table names may hold placeholders too, so they pass through the same replacement as
            // the text.
            if (found) name = ChangeContext(name);
            else engine::Debug::LogError("查無此名字ID");
            label = 2;
            historyKind = 2;
            break;
        }
        default: break;
    }
    StoryStage::ShowSpeaker(*this, label, nameLoc, nameColor, name);

    // Row 1 is the fallback twice: for content id 0 and for an id without a row. In the second
    // case m_textIndex keeps the id asked for, while the text is that of row 1.
    m_textIndex = contentID == 0 ? 1 : contentID;
    const DialogQueryTable* table = QueryDB::Dialog();
    const ZyDialogQueryRow* row = table ? table->GetDataByID(m_textIndex) : nullptr;
    if (!row && table) row = table->GetDataByID(1);
    m_textContext = row ? ChangeContext(row->m_Content) : std::string();
    // Counted in UTF-16 units, not bytes: a common Chinese character takes three bytes in UTF-8
    // but counts as one here.
    m_LineLength = engine::Text::Utf16Length(m_textContext);
    // No real line has this many units, so no true count of shown units can match it when a line
    // begins.
    m_ShownUnits = SIZE_MAX;
    if (engine::UIText* t = m_NowContent.get()) t->SetColor(txtColor);

    m_txtCount = 0;
    m_AllTime = 0;
    m_waiting = false;
    m_DialogEnd = false;
    UIElement::Show(m_ClipHint, false);
    // The full text enters the history as soon as the line is set, not when it has been shown to
    // the end.
    AddHistory(historyKind, name, nameColor, m_textContext);
}

// --- choices ----------------------------------------------------------------------

void DialogSystemUI::SetUISelect(int32_t size, int32_t groupID, const std::string& parameterName) {
    ZY_HOTFIX("DialogSystemUI.SetUISelect", size, groupID, parameterName);
    m_ChatPlay = false;
    m_ParameterName = parameterName;
    m_SelectGroupID = groupID;
    m_IsAutoHide = true;
    SetAutoHide();
    UIElement::Show(m_SelectArea, true);
    // This method only ever adds to the list, so old buttons must be hidden first: after five
    // choices, a question with two would otherwise still show three from before.
    for (auto& b : m_Buttons) UIElement::Show(b, false);
    const int32_t count = std::max(0, size);
    // Grows the list up to the count and reuses what is there: from one button and a count of 4,
    // three copies are made. A failed copy ends the loop, which is why the loops that follow are
    // bounded by the list's size as well as by the count.
    while (static_cast<int32_t>(m_Buttons.size()) < count && m_FirstButton) {
        engine::GameObject* copy = Util::NewElement(m_FirstButton->gameObject());
        if (!copy) break;
        copy->SetActive(false);  // shown one by one below
        m_Buttons.push_back(engine::Ref<engine::Button>(copy->GetComponent<engine::Button>()));
    }
    // The routine does the showing; the rest of this method only labels and wires the same
    // buttons.
    StartRoutine(ShowSelectButtons(count));
    const SelectQueryTable* table = QueryDB::Select();
    const SelectQueryTable::Options* options = table ? table->GetDataByGroup(groupID) : nullptr;
    if (!options) return;
    const int32_t recorded = DialogStage::GetCurrentStageDialogSelect(groupID);
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(m_Buttons.size()); ++i) {
        engine::Button* b = m_Buttons[static_cast<size_t>(i)].get();
        if (!b) continue;
        b->gameObject()->SetName(engine::Format("Toggle{0}", i));
        // Buttons are reused from question to question, so the old handlers must go first;
        // otherwise one click would choose several times.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this, i] { SelectButton(i, true); });
        // Options are numbered from 1 and buttons from 0, so button 0 shows option 1. The recorded
        // choice uses option numbers as well, with 0 for none.
        if (const ZySelectQueryRow* const* option = options->Find(i + 1); option && *option)
            if (engine::UIText* t = UIElement::Get<engine::UIText>(b, "toggle_txt")) t->SetText((*option)->m_ShortConten);
        UIElement::Show(b, "isSelect", recorded == i + 1);
    }
}

// Shows the choices one at a time, kSelectShowStep apart, with clicks blocked until the last one's
// step is over. With three choices the third appears after two steps and clicks work after three,
// so none can be picked before all are visible.
engine::Routine DialogSystemUI::ShowSelectButtons(int32_t count) {
    for (auto& b : m_Buttons)
        if (b)
            if (engine::Graphic* g = b->GetComponent<engine::Graphic>()) g->SetRaycastTarget(false);
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(m_Buttons.size()); ++i) {
        UIElement::Show(m_Buttons[static_cast<size_t>(i)], true);
        co_await engine::WaitForSeconds(kSelectShowStep);
    }
    for (auto& b : m_Buttons)
        if (b)
            if (engine::Graphic* g = b->GetComponent<engine::Graphic>()) g->SetRaycastTarget(true);
}

// Opens one of two layouts: type 1 offers up to six text buttons, type 0 a question with three
// pictures. Another type shows neither, though the group and the parameter name are already stored
// by then.
void DialogSystemUI::SetUIPicSelect(int32_t type, int32_t title, int32_t, int32_t groupID,
                                    const std::string& parameterName) {
    ZY_HOTFIX("DialogSystemUI.SetUIPicSelect", type, title, groupID, parameterName);
    m_ChatPlay = false;
    m_ParameterName = parameterName;
    m_SelectGroupID = groupID;
    m_IsAutoHide = true;
    SetAutoHide();
    const SelectQueryTable* table = QueryDB::Select();
    const SelectQueryTable::Options* options = table ? table->GetDataByGroup(groupID) : nullptr;
    // Finds option n, counted from 1, and gives null both for a missing group and for a missing
    // option.
    auto option = [options](int32_t n) -> const ZySelectQueryRow* {
        if (!options) return nullptr;
        const ZySelectQueryRow* const* o = options->Find(n);
        return o ? *o : nullptr;
    };
    if (type == 1) {
        UIElement::Show(m_SelectPic01, true);
        for (int32_t i = 0; i < 6; ++i) {
            const ZySelectQueryRow* o = option(i + 1);
            // A button without an option is hidden, so a group of four leaves the last two of the
            // six out.
            UIElement::Show(m_SelectPic01Btns[static_cast<size_t>(i)], o != nullptr);
            if (engine::UIText* t = m_SelectPic01Txt[static_cast<size_t>(i)].get(); t && o) t->SetText(o->m_ShortConten);
        }
    } else if (type == 0) {
        UIElement::Show(m_SelectPic00, true);
        const StageTextQueryTable* texts = QueryDB::StageText();
        // title is a row id in the stage text table; a missing row clears the question instead of
        // leaving the previous one.
        const ZyStageTextQueryRow* row = texts ? texts->GetDataByID(title) : nullptr;
        if (engine::UIText* t = m_SelectPic00Content.get()) t->SetText(row ? row->m_Content : std::string());
        for (int32_t i = 0; i < 3; ++i)
            if (const ZySelectQueryRow* o = option(i + 1); o && !o->m_Icon.empty() && IALoader)
                IALoader->LoadIcon(o->m_Icon, m_SelectPic00Imgs[static_cast<size_t>(i)].get(), false);
    }
}

// First stage of a choice: asks for confirmation where needed, then hands over to the version with
// one argument. The panels are not hidden yet, so the choices are still there if the player
// declines.
void DialogSystemUI::SelectButton(int32_t index, bool confirm) {
    ZY_HOTFIX("DialogSystemUI.SelectButton", index, confirm);
    m_IsAutoHide = false;
    SetAutoHide();
    // A choice already recorded for this group needs no second confirmation, and editor mode does
    // without one as well.
    const bool recorded = DialogStage::GetCurrentStageDialogSelect(m_SelectGroupID) != 0;
    if (!recorded && !IsEditorMode && confirm) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_9513_SureSelect,
                              MessageBoxAction(this, [this](const std::any& param) {
                                  // The index travels in std::any as int32_t. The pointer form of
                                  // any_cast gives null for another type, so a mismatch does
                                  // nothing instead of throwing.
                                  if (const int32_t* i = std::any_cast<int32_t>(&param)) SelectButton(*i);
                              }),
                              MessageBoxAction{}, std::any(index));
        return;
    }
    SelectButton(index);
}

void DialogSystemUI::SelectButton(int32_t index) {
    ZY_HOTFIX("DialogSystemUI.SelectButtonConfirmed", index);
    // Hidden before the events go out: the script may react by opening the next choice at once,
    // and hiding afterwards would close that one.
    UIElement::Show(m_SelectArea, false);
    UIElement::Show(m_SelectPic00, false);
    UIElement::Show(m_SelectPic01, false);
    if (StateMachine::StateMachineBehaviour* runner = state.get()) {
        // The runner gets two events of the same name, and their order matters: first the
        // parameter name as a string, then the chosen index as a number.
        runner->SendEvent("DialogSelectButton", m_ParameterName);
        // The first event may have moved the script on; the runner is still the one asked.
        if ((runner = state.get())) runner->SendEvent("DialogSelectButton", index);
    }
    // The script gets the index and the server the option number: the third button sends 2 to the
    // script and 3 to the server.
    if (m_IsCallByStage)
        SendData::DialogStageSelect(DialogStage::CurrentStageID(), m_SelectGroupID, index + 1);
}

// Repeats a recorded choice without a click. The record counts from 1, so a recorded 3 sends index
// 2, the same value as a click on the third button. Without a record nothing happens, and this
// path sends nothing to the server.
void DialogSystemUI::AutoSelectButton() {
    ZY_HOTFIX("DialogSystemUI.AutoSelectButton");
    const int32_t recorded = DialogStage::GetCurrentStageDialogSelect(m_SelectGroupID);
    if (recorded == 0) return;
    if (StateMachine::StateMachineBehaviour* runner = state.get()) {
        runner->SendEvent("DialogSelectButton", m_ParameterName);
        if ((runner = state.get())) runner->SendEvent("DialogSelectButton", recorded - 1);
    }
}

// --- message list and feed bubble ------------------------------------------------

void DialogSystemUI::SetMessageState(int32_t state_, int32_t contentType, int32_t nameID, engine::Color nameColor,
                                     int32_t contentID, engine::Color, int32_t targetID) {
    ZY_HOTFIX("DialogSystemUI.SetMessageState", state_, contentType, nameID, contentID, targetID);
    // State 1 opens the list and may add a message, 2 hides it with its messages kept, and 3
    // empties and hides it. Other values skip all of this but still reach the two flags at the
    // end.
    if (state_ == 1) {
        UIElement::Show(m_MessageDisplay, true);
        // The click hint is for manual play only, so auto mode hides it.
        UIElement::Show(m_MessageDisplayClickHint, !m_IsAuto);
        // Content id 0 opens the list without adding a message or changing its title.
        if (contentID != 0) {
            const CharQueryTable* chars = QueryDB::Char();
            if (targetID != 0 && chars)
                if (const ZyCharQueryRow* target = chars->GetDataByID(targetID))
                    if (engine::UIText* t = m_MessageDisplayName.get()) t->SetText(target->m_Name);
            std::string name, icon;
            const CharData* p = Player();
            if (contentType == 0) {
                name = nameID == -1 ? "???" : (p ? p->Name() : std::string());
                // The player's avatar comes from the card whose id is stored as the icon; an
                // evolved icon takes the card's level 2 picture.
                if (p && QueryDB::Card())
                    if (const ZyCardQueryRow* card = QueryDB::Card()->GetDataByID(p->Icon()))
                        icon = (p->IsIconEvolve ? card->m_Lv2Icon : card->m_Lv1Icon) + "_3";
            } else if (nameID > 20) {
                if (const ZyCharQueryRow* row = CharRow(nameID)) {
                    name = row->m_Name;
                    icon = row->m_Icon;
                }
            } else {
                const ZyCharQueryRow* row = CharRow(nameID);
                // For ids up to 20 the player's data may hold a state whose avatar replaces the
                // usual icon. nameID is the index into CharState, so it is checked against both
                // ends. State 0 means none and falls back to the character's own row.
                const int32_t stateID =
                    p && nameID >= 0 && static_cast<size_t>(nameID) < p->CharState.size() ? p->CharState[static_cast<size_t>(nameID)] : 0;
                const CharStateQueryRow* st =
                    stateID && QueryDB::CharState() ? QueryDB::CharState()->GetDataByID(stateID) : nullptr;
                if (st) {
                    icon = st->m_Avatar;
                    name = row ? row->m_Name : std::string();
                } else if (row) {
                    name = row->m_Name;
                    icon = row->m_Icon;
                }
            }
            const ZyDialogQueryRow* line = DialogRow(contentID);
            const std::string text = line ? ChangeContext(line->m_Content) : std::string();
            // AddMessage can return without adding, when the template or its copy is missing.
            // Comparing the sizes keeps back() from reading an empty list or putting this speaker
            // on the previous message.
            const size_t before = m_Messages.size();
            AddMessage(contentType, icon, text);
            if (m_Messages.size() > before)
                Shows::Person(m_Messages.back()->m_Icon.get(), contentType == 0 ? Shows::Self() : Shows::Speaker(nameID));
            AddHistory(contentType, name, nameColor, text);
        }
        // Scrolls 0.3 seconds later rather than in this call, which leaves the new row time to be
        // laid out first.
        Invoke("UpdateMessageScroll", 0.3f, [this] { UpdateMessageScroll(); });
    } else if (state_ == 2) {
        UIElement::Show(m_MessageDisplay, false);
    } else if (state_ == 3) {
        for (auto& m : m_Messages)
            if (engine::GameObject* go = m->m_Item.get()) engine::Destroy(go);
        // The content grew a row per message: it gives those rows back, or a list filled
        // again would scroll to empty rows below its newest message.
        if (engine::RectTransform* rt = m_MessageDisplayContentRt.get()) {
            const engine::Vector2 s = rt->sizeDelta();
            // Takes off what AddMessage put on: three messages give back three times
            // kMessageRowHeight.
            rt->SetSizeDelta({s.x, s.y - kMessageRowHeight * static_cast<float>(m_Messages.size())});
        }
        // Cleared only now, because the destroy loop and the height calculation above both read
        // the list.
        m_Messages.clear();
        UIElement::Show(m_MessageDisplay, false);
    }
    m_waiting = false;
    m_ChatPlay = true;
}

void DialogSystemUI::AddMessage(int32_t contentType, const std::string& icon, const std::string& content) {
    ZY_HOTFIX("DialogSystemUI.AddMessage", contentType, icon, content);
    // Type 0 uses the player's row; every other type gets the row of the other side. Without a
    // template no message is added.
    engine::GameObject* tpl = contentType != 0 ? m_chatOther.get() : m_chatSelf.get();
    if (!tpl) return;
    engine::GameObject* copy = Util::NewElement(tpl);
    if (!copy) return;
    copy->SetActive(true);
    auto message = std::make_unique<DialogMessage>(copy);
    if (engine::UIText* t = message->m_Content.get()) {
        t->SetText(content);
        // A short line's bubble shrinks to it, its edge kept by the avatar.
        if (engine::RectTransform* rt = UIElement::Get<engine::RectTransform>(copy, "bubble")) {
            constexpr float kBubblePad = 40;  // the text's inset and a little air
            const engine::Vector2 size = rt->sizeDelta();
            // min keeps a long text at the template's width. In a template 600 wide, a text of 200
            // gives 240, and the bubble moves by (600 - 240) * 0.5 = 180, to the right for the
            // player and to the left for others. With a centred pivot this leaves the outer edge
            // where it was.
            const float width = std::min(size.x, t->preferredWidth() + kBubblePad);
            const float shift = (size.x - width) * 0.5f * (contentType == 0 ? 1.0f : -1.0f);
            const engine::Vector2 pos = rt->anchoredPosition();
            rt->SetSizeDelta({width, size.y});
            rt->SetAnchoredPosition({pos.x + shift, pos.y});
        }
    }
    if (IALoader && message->m_Icon) IALoader->LoadIcon(icon, message->m_Icon.get(), false);
    UIElement::Show(message->m_ContentObj, true);
    m_Messages.push_back(std::move(message));
    if (engine::RectTransform* rt = m_MessageDisplayContentRt.get()) {
        const engine::Vector2 s = rt->sizeDelta();
        // Each row adds the same height whatever its text, which lets SetMessageState undo the
        // growth by counting messages.
        rt->SetSizeDelta({s.x, s.y + kMessageRowHeight});
    }
}

void DialogSystemUI::UpdateMessageScroll() {
    ZY_HOTFIX("DialogSystemUI.UpdateMessageScroll");
    // Value 0 is the bottom end of the list, where the newest message stands.
    if (engine::Scrollbar* s = m_scroll.get()) s->SetValue(0);
}

void DialogSystemUI::SetFBState(int32_t state_, int32_t nameID, engine::Color nameColor, int32_t contentID,
                                engine::Color contentColor) {
    ZY_HOTFIX("DialogSystemUI.SetFBState", state_, nameID, contentID);
    // 2 hides the bubble and 1 fills and shows it; other values leave it as it is.
    if (state_ == 2) {
        UIElement::Show(m_FBDisplay, false);
        return;
    }
    if (state_ != 1) return;
    UIElement::Show(m_FBDisplay, true);
    const ZyCharQueryRow* row = CharRow(nameID);
    const std::string name = row ? row->m_Name : std::string();
    const ZyDialogQueryRow* line = DialogRow(contentID);
    const std::string text = line ? ChangeContext(line->m_Content) : std::string();
    if (engine::UIText* t = m_fbName.get()) t->SetText(name);
    if (engine::UIText* t = m_fbContent.get()) {
        t->SetText(text);
        t->SetColor(contentColor);
    }
    // nameColor tints the frame behind the name, not the name's own text.
    if (engine::Image* i = m_fbNameFrame.get()) i->SetColor(nameColor);
    // Logged as kind 2, the same as a named character's line in SetUIState.
    AddHistory(2, name, nameColor, text);
}

void DialogSystemUI::SetValueChangeData(const ValueChangeData& record) {
    ZY_HOTFIX("DialogSystemUI.SetValueChangeData");
    // The list is created with the first change, so code that reads m_ValueDatas must allow for a
    // null pointer.
    if (!m_ValueDatas) m_ValueDatas = std::make_unique<std::vector<ValueChangeData>>();
    m_ValueDatas->push_back(record);
}
