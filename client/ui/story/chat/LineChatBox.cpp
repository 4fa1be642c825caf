/*
 * Takes a chat bubble from its fill to its finished display. SetContenData stores the message and
 * picks a starting state, which Update then advances frame by frame until the end state fires the
 * callbacks. QuickSetContentData does the same work inside one call and leaves the state at
 * eCBS_None, so Update has nothing left to do. Both ways end in SetNowDialog, which reads
 * m_dialogData, so that string has to be assigned first. The small timer component at the bottom
 * re-arms itself after each tick until it is disabled.
 */
#include "client/ui/story/chat/LineChatBox.h"

#include "client/assets/ResourceLoader.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/social/LineDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/DialogQueryTable.h"
#include "client/tables/LineQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/story/chat/LineSystemUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {
constexpr const char* kChatInvoke = "Chat";

// The marker may stand anywhere in the text. "[Photo]beach" gives "beach"; a bare "[Photo]" gives
// an empty name, for which SetNowDialog loads no picture.
std::string Without(const std::string& text, std::string_view marker) {
    return engine::Text::Replace(text, std::string(marker), std::string());
}
}  // namespace

std::string LineChatBox::ChangeContext(const std::string& text) {
    ZY_HOTFIX_SR("LineChatBox.ChangeContext", text);
    return Util::ChangeContext(text);
}

// Runs from Start and from SetContentSize, because the chat screen fills a bubble right after
// copying it and Start may come later. The lookups happen once, so a child added afterwards is not
// picked up.
void LineChatBox::FindControls() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_TalkerImg = UIElement::Get<engine::Image>(root, "avatar");
    m_ChatOutsideSize = UIElement::Get<engine::RectTransform>(root, "balloon");
    m_LineChatBoxSize = root->GetComponent<engine::RectTransform>();
    m_TextContent = UIElement::Get<engine::UIText>(root, "balloon/txt");
    m_Inputing = UIElement::Find(root, "inputing");
    m_Texture = UIElement::Find(root, "texture");
    m_TextureImg = UIElement::Get<engine::Image>(root, "texture/img");
    m_PhotoIObj = UIElement::Find(root, "photo");
    m_PhotoImg = UIElement::Get<engine::Image>(root, "photo/img");
    m_PhotoBtn = UIElement::Get<engine::Button>(root, "photo/img");
}

void LineChatBox::Start() {
    FindControls();
    if (!m_Bound) {
        m_Bound = true;
        engine::Ref<LineChatBox> self(this);
        // The listener keeps a checked reference rather than a bare pointer, so a tap that arrives
        // after the bubble is gone does nothing.
        if (engine::Button* b = m_PhotoBtn.get()) b->onClick.AddListener([self] { if (self) self->OpenFullPhoto(); });
    }
    // Hides the containers until Update has chosen the right one. A quick fill clears m_ShowAni
    // beforehand; otherwise a later Start would hide content that is already final.
    if (m_ShowAni) DisableAllContainer();
}

// Handles one state per frame. With an input time of 1.5 and frames of 0.5, the third frame brings
// the time to 0 and leaves typing, the fourth sets the content and the fifth runs the callbacks.
void LineChatBox::Update() {
    switch (m_ChatBoxState) {
        case EChatBoxState::eCBS_InputTyping:
            if (m_inputTime > 0) {
                // One scroll per typing phase is enough: it brings the newly shown indicator into
                // view.
                if (m_InputUpdate) {
                    m_InputUpdate = false;
                    RunUpdate();
                }
                m_inputTime -= engine::Time::deltaTime();
            }
            // Tested after the subtraction in the same frame. A negative input time also lands
            // here and leaves the typing state at once.
            if (m_inputTime <= 0) ChangeState(EChatBoxState::eCBS_ShowContentID);
            break;
        case EChatBoxState::eCBS_ShowContentID:
            SetContent(m_talkID);
            ChangeState(EChatBoxState::eCBS_ChatBoxEnd);
            break;
        case EChatBoxState::eCBS_ShowContentStr:
            m_dialogData = m_Content;
            SetNowDialog();
            ChangeState(EChatBoxState::eCBS_ChatBoxEnd);
            break;
        case EChatBoxState::eCBS_ChatBoxEnd:
            // The scroll comes before the finish callback, since that one may destroy the bubble.
            RunUpdate();
            RunFinish();
            ChangeState(EChatBoxState::eCBS_None);
            break;
        case EChatBoxState::eCBS_None: break;
    }
}

void LineChatBox::RunUpdate() {
    if (UpdateCallback) UpdateCallback();
}

void LineChatBox::RunFinish() {
    // The callback may destroy this bubble (a new chat started): call a copy.
    if (auto cb = FinishCallback) cb();
}

// Entering a state also switches the typing indicator and the balloon. The new state is stored
// last, and Update acts on it when it next runs.
void LineChatBox::ChangeState(EChatBoxState state) {
    ZY_HOTFIX("LineChatBox.ChangeState", static_cast<int32_t>(state));
    const int32_t v = static_cast<int32_t>(state);
    // A number outside the enum, such as 7, leaves the current state and the display untouched.
    if (v < 0 || v > 4) return;
    switch (state) {
        case EChatBoxState::eCBS_InputTyping:
            SwitchInputing(true);
            m_InputUpdate = true;
            break;
        case EChatBoxState::eCBS_ShowContentID:
        case EChatBoxState::eCBS_ShowContentStr: SwitchInputing(false); break;
        default: break;
    }
    m_ChatBoxState = state;
}

// The target fields are assigned before SetContentSize, which reads them to pick the avatar.
void LineChatBox::SetContenData(int32_t targetType, int32_t target, int32_t talkID, float inputTime) {
    ZY_HOTFIX("LineChatBox.SetContenData", targetType, target, talkID, inputTime);
    m_TargetType = targetType;
    m_Target = target;
    m_talkID = talkID;
    m_inputTime = inputTime;
    if (!m_Found) SetContentSize();
    // A typing time of practically zero skips the indicator and goes straight to the content.
    ChangeState(std::abs(inputTime) < 1e-6f ? EChatBoxState::eCBS_ShowContentID : EChatBoxState::eCBS_InputTyping);
}

// Sets no target. On a fresh bubble m_Target is 0, which SetContentSize takes as the player.
void LineChatBox::SetContenData(const std::string& text) {
    ZY_HOTFIX("LineChatBox.SetContenData", text);
    m_Content = text;
    SetContentSize();
    ChangeState(EChatBoxState::eCBS_ShowContentStr);
}

// Stores the input time but does not wait for it. FinishCallback runs before this returns, so the
// caller must have set the callback and its own counters beforehand.
void LineChatBox::QuickSetContentData(int32_t targetType, int32_t target, int32_t talkID, float inputTime) {
    ZY_HOTFIX("LineChatBox.QuickSetContentData", targetType, target, talkID, inputTime);
    m_TargetType = targetType;
    m_Target = target;
    m_talkID = talkID;
    m_inputTime = inputTime;
    m_ShowAni = false;
    SetContentSize();
    UIElement::Show(m_Inputing, false);
    // The balloon is shown first and SetContent may then swap it for a picture. If the dialog row
    // is missing, the balloon stays visible.
    UIElement::Show(m_ChatOutsideSize, true);
    SetContent(m_talkID);
    RunFinish();
    m_ChatBoxState = EChatBoxState::eCBS_None;
}

void LineChatBox::QuickSetContentData(const std::string& text) {
    ZY_HOTFIX("LineChatBox.QuickSetContentData", text);
    m_Content = text;
    m_ShowAni = false;
    SetContentSize();
    UIElement::Show(m_Inputing, false);
    UIElement::Show(m_ChatOutsideSize, true);
    m_dialogData = text;
    SetNowDialog();
    RunFinish();
    m_ChatBoxState = EChatBoxState::eCBS_None;
}

// Sets the avatar and the person shown, not a size. Without a current line in the store the
// template's avatar stays.
void LineChatBox::SetContentSize() {
    FindControls();
    if (!DB::IsValid() || !DB::Line() || !DB::Line()->m_nowReadingLine) return;
    const LineQueryRow* row = DB::Line()->m_nowReadingLine->m_Data;
    std::string picture, who;
    if (m_Target != 0) {
        if (!row) return;
        // Type 0 means the chat's own partner: target 7 with type 0 and a row m_TypeID of 12 gives
        // 12, while a non-zero type gives 7.
        const int32_t id = m_TargetType != 0 ? m_Target : row->m_TypeID;
        picture = Util::GetCharacterImage(row->m_CharType, id);
        if (picture.empty()) return;
        who = Shows::CharacterAt(row->m_CharType, id);
    } else {
        who = Shows::Self();
        const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
        const CardQueryTable* cards = QueryDB::Card();
        const ZyCardQueryRow* card = player && cards ? cards->GetDataByID(player->Icon()) : nullptr;
        // The player's picture comes from the icon card, in its evolved form if that is chosen: an
        // icon "abc" becomes "abc_3".
        if (player && card) picture = engine::Format("{0}_3", player->IsIconEvolve ? card->m_Lv2Icon : card->m_Lv1Icon);
        else if (!player) picture = "char0001";
        else return;  // a player whose icon card the table lacks keeps the template's avatar
    }
    if (IALoader && m_TalkerImg) IALoader->LoadIcon(picture, m_TalkerImg.get(), false);
    Shows::Person(m_TalkerImg.get(), who);
}

void LineChatBox::SetContent(int32_t talkID) {
    ZY_HOTFIX("LineChatBox.SetContent", talkID);
    const DialogQueryTable* t = QueryDB::Dialog();
    // Talk ID 0 falls back to dialog row 1. Placeholders in table texts are replaced here, while a
    // text passed in directly arrives already replaced from LineSystemUI::NewChatPlay.
    const ZyDialogQueryRow* row = t ? t->GetDataByID(talkID == 0 ? 1 : talkID) : nullptr;
    if (!row) return;
    m_dialogData = ChangeContext(row->m_Content);
    SetNowDialog();
}

bool LineChatBox::CheckIsTexture() const { return m_dialogData.find(kTexture) != std::string::npos; }
bool LineChatBox::CheckIsPhoto() const { return m_dialogData.find(kPhoto) != std::string::npos; }

void LineChatBox::SetNowDialog() {
    ZY_HOTFIX("LineChatBox.SetNowDialog");
    // Cleared first, so a picture message does not keep the text of an earlier fill.
    if (engine::UIText* t = m_TextContent.get()) t->SetText(std::string());
    const auto tallBubble = [this] {
        if (engine::RectTransform* r = m_LineChatBoxSize.get()) r->SetSizeDelta({0, kPictureHeight});
    };
    // A text with both markers counts as a texture. "[Texture]cat" loads the picture "cat" and
    // fixes the bubble's height at 400.
    if (CheckIsTexture()) {
        ActiveChatContent(EChatBoxType::eCBT_Texture);
        const std::string name = Without(m_dialogData, kTexture);
        if (IALoader && m_TextureImg && !name.empty()) IALoader->LoadIcon(name, m_TextureImg.get(), false);
        tallBubble();
    } else if (CheckIsPhoto()) {
        ActiveChatContent(EChatBoxType::eCBT_PhotoImage);
        const std::string name = Without(m_dialogData, kPhoto);
        if (IALoader && m_PhotoImg && !name.empty()) IALoader->LoadIcon(name, m_PhotoImg.get(), false);
        tallBubble();
    } else {
        ActiveChatContent(EChatBoxType::eCBT_ChatContent);
        if (engine::UIText* t = m_TextContent.get()) t->SetText(m_dialogData);
    }
}

// At most one of the three containers stays visible; eCBT_None would hide them all.
void LineChatBox::ActiveChatContent(EChatBoxType kind) {
    UIElement::Show(m_ChatOutsideSize, kind == EChatBoxType::eCBT_ChatContent);
    UIElement::Show(m_PhotoIObj, kind == EChatBoxType::eCBT_PhotoImage);
    UIElement::Show(m_Texture, kind == EChatBoxType::eCBT_Texture);
}

void LineChatBox::SwitchInputing(bool on) {
    UIElement::Show(m_Inputing, on);
    UIElement::Show(m_ChatOutsideSize, !on);
}

// Leaves the typing indicator alone, so Start does not switch off a typing phase that has already
// begun.
void LineChatBox::DisableAllContainer() {
    UIElement::Show(m_ChatOutsideSize, false);
    UIElement::Show(m_Texture, false);
    UIElement::Show(m_PhotoIObj, false);
}

void LineChatBox::OpenFullPhoto() {
    ZY_HOTFIX("LineChatBox.OpenFullPhoto");
    LineSystemUI* ui = LineSystemUI::lineSys.get();
    if (!ui || !m_PhotoImg) return;
    ui->OpenFullPhot(m_PhotoImg->sprite());
}

// --- AutoUpdateChat -----------------------------------------------------------------

void AutoUpdateChat::OnEnable() {
    engine::Ref<AutoUpdateChat> self(this);
    Invoke(kChatInvoke, m_NextDelayTime, [self] { if (self) self->Chat(); });
}

void AutoUpdateChat::OnDisable() { CancelInvoke(); }

// Re-arms itself after the work, reading m_NextDelayTime anew, so a changed delay counts from the
// next round. OnDisable breaks the chain and OnEnable starts it again with a full delay.
void AutoUpdateChat::Chat() {
    UpdateChat();
    engine::Ref<AutoUpdateChat> self(this);
    Invoke(kChatInvoke, m_NextDelayTime, [self] { if (self) self->Chat(); });
}
