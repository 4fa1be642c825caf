/*
 * Fills a card's message board from the local message store and sends likes, new messages and
 * reports through SendData. Open loads the window and then queries the server, while an
 * eER_UpdateCardMessage refresh makes SetData redraw the rows from the store. Rows are cloned from
 * one template and reused, and a row can pass its message on to the report window. Both windows
 * bind their widgets once and put typed text through the same limiter.
 */
#include "client/ui/cards/WindowCardDiscuss.h"

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/net/SetupText.h"
#include "client/net/sdk/QmSDKCall.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextLimitQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace CardBoardText {

// Replacement runs before the cut, so the limit counts the replaced text. With 25 units allowed
// and 24 used, a code point above 0xFFFF needs 2, and 26 is over the limit, so the result ends at
// 24. Without the limit table the text is only cut.
std::string FixInput(std::string_view text, size_t units) {
    const TextLimitQueryTable* limits = QueryDB::TextLimit();
    const std::string fixed = limits ? limits->FixTextLimit(text, "*") : std::string(text);
    std::string out;
    size_t used = 0;
    for (char32_t cp : engine::Text::CodePoints(fixed)) {
        const size_t width = cp > 0xFFFF ? 2 : 1;
        // Stopping here, not skipping, keeps the result a prefix: a narrower character later on is
        // not pulled forward into the last free unit.
        if (used + width > units) break;
        used += width;
        engine::Text::AppendUtf8(out, cp);
    }
    return out;
}

}  // namespace CardBoardText

// --- message cell ---

CardDiscussItem::CardDiscussItem(engine::GameObject* root) : m_Item(root) {
    m_Name = UIElement::Get<engine::UIText>(root, "txt_name");
    m_Content = UIElement::Get<engine::UIText>(root, "txt_content");
    m_Likes = UIElement::Get<engine::UIText>(root, "btn_like/txt_likes");
    m_LikeBtn = UIElement::Get<engine::Button>(root, "btn_like");
    m_LikeImg = UIElement::Get<engine::Image>(root, "btn_like");
    m_ReportBtn = UIElement::Get<engine::Button>(root, "btn_report");
    m_Hot = UIElement::Find(root, "hot");
    // Names and messages are other players' words: their markup is shown, never read.
    for (engine::UIText* t : {m_Name.get(), m_Content.get()})
        if (t) t->SetSupportRichText(false);
    m_Reported = UIElement::Find(root, "reported");
    // Both listeners capture this cell's raw address, so a cell must not move once built. The
    // board holds its cells by unique_ptr, which keeps the address fixed when the vector grows.
    if (engine::Button* b = m_LikeBtn.get()) b->onClick.AddListener([this] { OnLike(); });
    if (engine::Button* b = m_ReportBtn.get()) b->onClick.AddListener([this] { OnReport(); });
}

// A null message hides the row, which is how the board retires surplus rows. As rows are reused,
// each state below is set both ways, or a row would keep the tint or marks of its former message.
void CardDiscussItem::SetData(CardMessagePtr message) {
    m_Data = std::move(message);
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    const CardMessage& m = *m_Data;
    // Other players' names and texts are shown as they are, never read as formats.
    ShopCommon::SetText(m_Name.get(), m.CharacterName);
    ShopCommon::SetText(m_Content.get(), m.Content);
    ShopCommon::SetText(m_Likes.get(), std::to_string(m.Likes));
    // With no store the message counts as neither liked nor reported.
    const CardMessageDB* boards = DB::IsValid() ? DB::CardMessage() : nullptr;
    const bool liked = boards && boards->HasAppraised(m.CardID, m.MessageID);
    const bool reported = boards && boards->HasReported(m.CardID, m.MessageID);
    if (engine::Image* img = m_LikeImg.get()) img->SetColor(liked ? engine::Color(0, 0xF4 / 255.0f, 1, 1) : engine::Color::white());
    UIElement::Show(m_Hot, m.IsHot);
    // A ban only makes the two buttons inert; whether the report button or the reported mark shows
    // depends on the player's own report.
    const bool banned = m.State == ECardMessageState::eCMS_Ban;
    ShopCommon::SetInteractable(m_LikeBtn.get(), !banned);
    ShopCommon::SetInteractable(m_ReportBtn.get(), !banned);
    UIElement::Show(m_ReportBtn, !reported);
    UIElement::Show(m_Reported, reported);
}

// A message the store already lists as liked is not sent again. Nothing is redrawn here; tint and
// count change at the next SetData.
void CardDiscussItem::OnLike() {
    if (!m_Data) return;
    const CardMessageDB* boards = DB::IsValid() ? DB::CardMessage() : nullptr;
    if (boards && boards->HasAppraised(m_Data->CardID, m_Data->MessageID)) return;
    SendData::AppraiseMessage(m_Data->CharacterID, m_Data->CardID, m_Data->MessageID);
}

void CardDiscussItem::OnReport() {
    if (!m_Data) return;
    // A review value of 0 leads to the SDK's help screen, and the report window is not opened.
    if (SetupText::review == 0) {
        QmSDKCall::API_ShowAIHelp();
        return;
    }
    // The callback holds its own message pointer and not the cell, since SetData may give this row
    // another message before the window uses it.
    CardMessagePtr message = m_Data;
    UIManager::LoadWindowUI<WindowCardReport>(UIName::EUI::window_card_report, [message](WindowCardReport* w) {
        w->Data = message;
        w->Init();
    });
}

// --- board window ---

bool WindowCardDiscuss::Open(const ZyCardQueryRow* card) {
    // The window keeps this raw pointer in CardData, so the table row must outlive it.
    if (!card) return false;
    const bool asked = UIManager::LoadWindowUI<WindowCardDiscuss>(UIName::EUI::window_card_discuss, [card](WindowCardDiscuss* w) {
        w->CardData = card;
        w->Init();
    });
    // The query goes out whatever the load returned, and a missing store sends 0 for both times.
    CardMessageDB* boards = DB::IsValid() ? DB::CardMessage() : nullptr;
    SendData::QueryMessage(card->m_Id, boards ? boards->GetNewestTime(card->m_Id) : 0,
                           boards ? boards->GetOldestTime(card->m_Id) : 0);
    return asked;
}

void WindowCardDiscuss::GetChilds() {
    // Init calls this each time it runs. Without the guard the listeners would be added again, and
    // one click would send twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_CharNameTxt = UIElement::Get<engine::UIText>(root, "window/title/txt_title");
    m_MessageInputField = UIElement::Get<engine::InputField>(root, "window/input");
    m_SendBtn = UIElement::Get<engine::Button>(root, "window/btn_send");
    m_NoMessageGo = UIElement::Find(root, "window/empty");
    m_Template = UIElement::Find(root, "window/list/viewport/content/item");
    // The template stays hidden and serves only for cloning; a clone is shown when its cell gets a
    // message.
    UIElement::Show(m_Template, false);
    engine::Ref<WindowCardDiscuss> self(this);
    if (engine::InputField* f = m_MessageInputField.get())
        f->onValueChanged.AddListener([self](const std::string& text) { if (self) self->OnInput(text); });
    if (engine::Button* b = m_SendBtn.get()) b->onClick.AddListener([self] { if (self) self->OnSendMessage(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close"))
        b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowCardDiscuss::Init() {
    ZY_HOTFIX("WindowCardDiscuss.Init");
    GetChilds();
    SetData();
}

void WindowCardDiscuss::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_UpdateCardMessage) SetData();
}

engine::GameObject* WindowCardDiscuss::NewElement(engine::GameObject* tpl) { return tpl ? Util::NewElement(tpl) : nullptr; }

void WindowCardDiscuss::SetData() {
    ZY_HOTFIX("WindowCardDiscuss.SetData");
    if (!CardData) return;
    const ZyCardQueryRow& card = *CardData;
    ShopCommon::SetText(m_CharNameTxt.get(), ShopCommon::CardTitle(card));
    CardMessageDB* boards = DB::IsValid() ? DB::CardMessage() : nullptr;
    // The pick is made anew on each redraw, so a refresh can change which messages are listed.
    const std::vector<CardMessagePtr> messages = boards ? boards->GetRandomCardMessages(card.m_Id) : std::vector<CardMessagePtr>{};
    UIElement::Show(m_NoMessageGo, messages.empty());
    for (size_t i = 0; i < messages.size(); ++i) {
        // Cells are added only when messages outnumber them. With 5 cells and 3 messages, cells 0
        // to 2 are filled and the loop below hides 3 and 4.
        if (i >= m_CardDiscussList.size()) {
            engine::GameObject* go = NewElement(m_Template.get());
            if (!go) break;
            m_CardDiscussList.push_back(std::make_unique<CardDiscussItem>(go));
        }
        m_CardDiscussList[i]->SetData(messages[i]);
    }
    for (size_t i = messages.size(); i < m_CardDiscussList.size(); ++i) m_CardDiscussList[i]->SetData(nullptr);
}

void WindowCardDiscuss::OnInput(const std::string& text) {
    const std::string fixed = CardBoardText::FixInput(text, CardBoardText::kMessageLength);
    // Written back only when something changed, and without notifying, so the handler does not
    // trigger itself.
    if (fixed != text && m_MessageInputField) m_MessageInputField->SetTextWithoutNotify(fixed);
}

void WindowCardDiscuss::Leave(const std::string& text) {
    if (CardData) SendData::LeaveMessage(CardData->m_Id, text);
}

// There are three outcomes: with no earlier message of the player's the text is sent at once,
// after the cooldown a prompt asks before overwriting, and within it the remaining wait is shown.
void WindowCardDiscuss::OnSendMessage() {
    ZY_HOTFIX("WindowCardDiscuss.OnSendMessage");
    if (!CardData || !m_MessageInputField) return;
    const std::string text = m_MessageInputField->text();
    if (text.empty()) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_3135_AtleastOneWord);
        return;
    }
    const CardMessageDB* boards = DB::IsValid() ? DB::CardMessage() : nullptr;
    const CardMessagePtr last = boards ? boards->GetSelfLatestMessage(CardData->m_Id) : nullptr;
    if (!last) {
        Leave(text);
        m_MessageInputField->SetText("");
        return;
    }
    // Without a clock now is 0 and r becomes WriteTime plus 1800, so a positive write time leads
    // to the wait notice, not the overwrite prompt.
    const int64_t now = DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0;
    // Seconds left to wait. Written at 10000 and now 10600 gives 1200, shown as 20 minutes; from
    // 11800 on r is below 1 and the prompt appears.
    const int64_t r = static_cast<int64_t>(last->WriteTime) - now + CardBoardText::kLeaveMessageCD;
    if (r < 1) {
        // The prompt is answered after this function has returned, so the callback checks a Ref
        // before touching the window.
        engine::Ref<WindowCardDiscuss> self(this);
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_3136_CoverOldMessageWarning,
                              MessageBoxAction([self](const std::any&) {
                                  // The text as it is when the player agrees.
                                  if (self && self->m_MessageInputField) self->Leave(self->m_MessageInputField->text());
                              }));
        return;
    }
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          engine::Format(Util::GetTextIndex(ETextIndex::eTI_3137_UnderLeaveMessageCD), r / 60));
}

// --- report window ---

void WindowCardReport::GetChilds() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_ReportToggleGroup = UIElement::Get<engine::ToggleGroup>(root, "window/reasons");
    // The order of these names sets the reason codes sent, from 1 for toggle_abuse to 4 for
    // toggle_story, so reordering them changes what a report means.
    for (const char* name : {"toggle_abuse", "toggle_violence", "toggle_ad_garbage", "toggle_story"})
        AddToggleToList(UIElement::Get<engine::Toggle>(root, std::string("window/reasons/") + name));
    m_ReportInputField = UIElement::Get<engine::InputField>(root, "window/input");
    m_SendBtn = UIElement::Get<engine::Button>(root, "window/btn_send");
    m_CancelBtn = UIElement::Get<engine::Button>(root, "window/btn_cancel");
    engine::Ref<WindowCardReport> self(this);
    if (engine::InputField* f = m_ReportInputField.get())
        f->onValueChanged.AddListener([self](const std::string& text) { if (self) self->OnInput(text); });
    if (engine::Button* b = m_SendBtn.get()) b->onClick.AddListener([self] { if (self) self->OnSend(); });
    if (engine::Button* b = m_CancelBtn.get()) b->onClick.AddListener([self] { if (self) self->OnCancel(); });
}

void WindowCardReport::AddToggleToList(engine::Toggle* toggle) {
    if (toggle) m_ToggleList.emplace_back(toggle);
}

void WindowCardReport::OnInput(const std::string& text) {
    const std::string fixed = CardBoardText::FixInput(text, CardBoardText::kCommentLength);
    if (fixed != text && m_ReportInputField) m_ReportInputField->SetTextWithoutNotify(fixed);
}

void WindowCardReport::OnSend() {
    ZY_HOTFIX("WindowCardReport.OnSend");
    // Only a message in the normal state can be reported; for any other the button does nothing.
    if (!Data || Data->State != ECardMessageState::eCMS_Normal) return;
    engine::Toggle* chosen = nullptr;
    if (engine::ToggleGroup* group = m_ReportToggleGroup.get())
        for (engine::Toggle* t : group->ActiveToggles())
            if (t && t->isOn()) {
                chosen = t;
                break;
            }
    if (!chosen) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                         Util::GetTextIndex(ETextIndex::eTI_3132_NoReportReasonSelected));
        return;
    }
    // The code is the list position plus one: toggle_ad_garbage at index 2 sends 3. This leaves 0
    // to mean that the active toggle is not in the list, and then nothing is sent.
    int32_t reason = 0;
    for (size_t i = 0; i < m_ToggleList.size(); ++i)
        if (m_ToggleList[i].get() == chosen) reason = static_cast<int32_t>(i) + 1;
    if (reason == 0) return;
    // The comment is optional: an empty one is sent as it is, unlike the reason.
    const std::string comment = m_ReportInputField ? m_ReportInputField->text() : std::string();
    SendData::ReportMessage(Data->CharacterID, Data->CardID, Data->MessageID, reason, comment);
    CloseBtnClick();
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_3138_ReportHasSent));
}

void WindowCardReport::OnCancel() { CloseBtnClick(); }
