/*
 * Binds friend data to recycled list cells, and turns their button clicks into requests after
 * checking local limits. A list cell gets its data set from outside, then SetView copies it into
 * FriendCellView, whose Draw picks texts, pictures and buttons by relation. Clicks read the data
 * the view holds at that moment, so a cell reused for another friend acts for the new one. The
 * received-key cell follows the same path with a key record, looking its sender up in the friend
 * store. Sorting, limit and countdown rules stand apart as free functions that need no widget.
 */
#include "client/ui/social/FriendCells.h"

#include <algorithm>
#include <cmath>

#include "client/assets/ResourceLoader.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/StarTrainingDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/AvatarFrameQueryTable.h"
#include "client/tables/BuffQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/social/NotebookUI.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

// Accepts a null text so that callers can pass the result of a widget lookup straight in. Rich
// text goes off before the new string is assigned, and nothing here turns it back on.
void SetPlainText(engine::UIText* text, const std::string& value) {
    if (!text) return;
    text->SetSupportRichText(false);
    text->SetText(value);
}

// A player's name inside a rich text: its tag brackets become full-width ones.
std::string EscapeMarkup(const std::string& text) {
    // Works byte by byte without splitting characters, because the ASCII codes of the two brackets
    // never occur inside a multi-byte UTF-8 character. A name "<b>" comes out with both brackets
    // widened and the b kept.
    std::string out;
    for (char c : text) {
        if (c == '<') out += "\xEF\xBC\x9C";
        else if (c == '>') out += "\xEF\xBC\x9E";
        else out += c;
    }
    return out;
}

int64_t Now() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }

FriendDB* Friends() { return DB::IsValid() ? DB::Friend() : nullptr; }

void Toast(const std::string& text) { MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, text); }

// Avatar "{0}_3" of the icon card's art, frame row or 999.
void DrawAvatar(ILoadAdapter* loader, const FriendData& f, engine::Image* avatar, engine::Image* frame) {
    const CardQueryTable* cards = QueryDB::Card();
    // The evolved flag chooses between the card's two art names, and the suffix is then added: art
    // "abc" loads "abc_3".
    if (const ZyCardQueryRow* row = cards ? cards->GetDataByID(f.Icon) : nullptr)
        ShopCommon::LoadIcon(loader, avatar, engine::Format("{0}_3", f.IsIconEvolve ? row->m_Lv2Icon : row->m_Lv1Icon));
    Shows::Person(avatar, Shows::Player(f.Name));
    const AvatarFrameQueryTable* frames = QueryDB::AvatarFrame();
    const AvatarFrameQueryRow* fr = frames ? frames->GetDataByID(f.AvatarFrame) : nullptr;
    // The fallback row is looked up only when the table exists but lacks the player's own frame
    // id.
    if (!fr && frames) fr = frames->GetDataByID(999);
    if (fr) ShopCommon::LoadIcon(loader, frame, fr->m_FileName);
}

void Bind(engine::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}

}  // namespace

namespace FriendRules {

int32_t Param(int32_t id) {
    // A failed read sets the value back to 0, so nothing the failed call may have written gets
    // out. With a limit of 0 both CanAccept and CanApply refuse even a player with no friends, as
    // 0 + 1 > 0.
    int32_t v = 0;
    if (const ParameterQueryTable* p = QueryDB::Param())
        if (!p->GetIntValue(static_cast<EParamIndex>(id), v)) v = 0;
    return v;
}

// friendCount + 1 > limit refuses; in 64 bits so a full count cannot wrap.
bool CanAccept(int32_t friendCount, int32_t maxFriendSize) { return int64_t{friendCount} + 1 <= maxFriendSize; }
bool CanApply(int32_t friendCount, int32_t applyAcceptLimit) { return int64_t{friendCount} + 1 <= applyAcceptLimit; }

// One row for this friend in any state other than idle is enough; idle rows that still carry the
// friend's id do not count. Without the training store the answer is false, so Delete goes on to
// its question.
bool IsInTraining(int32_t friendID) {
    StarTrainingDB* st = DB::IsValid() ? DB::StarTraining() : nullptr;
    if (!st) return false;
    for (const auto& row : st->m_StarTrainingData)
        if (row && row->m_FriendID == friendID && row->m_State != StarTrainingData::eIdle) return true;
    return false;
}

// The record's time is the moment from which sending is possible again. With a time of 1000,
// sending is closed at 999 and open at 1000.
bool IsSendKeyAvailable(const FriendKeyData* sentRecord, int64_t now) { return !sentRecord || sentRecord->Time <= now; }

bool FriendBefore(const FriendData& a, const FriendData& b) {
    if (a.ID == b.ID) return false;
    // A later key is looked at only when the earlier ones tie: a level 10 friend last seen at 500
    // comes before a level 80 friend last seen at 400.
    if (a.LastLoginTime != b.LastLoginTime) return a.LastLoginTime > b.LastLoginTime;
    if (a.LV != b.LV) return a.LV > b.LV;
    return a.ID > b.ID;
}

void SortFriends(std::vector<std::shared_ptr<FriendData>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        // Empty entries go behind all real ones, and two empty ones count as equal. This test has
        // to come first because the comparison below dereferences both pointers.
        if (!a || !b) return a && !b;
        return FriendBefore(*a, *b);
    });
}

bool KeyBefore(const FriendKeyData& a, const FriendKeyData& b) {
    // Oldest key first: times 100, 100 and 200 with friend ids 3, 8 and 5 give the order 8, 3, 5.
    if (a.Time != b.Time) return a.Time < b.Time;
    return a.FriendID > b.FriendID;
}

void SortGetKey(std::vector<std::shared_ptr<FriendKeyData>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        // Same treatment of empty entries as in SortFriends: they collect at the end and never
        // reach KeyBefore.
        if (!a || !b) return a && !b;
        return KeyBefore(*a, *b);
    });
}

std::string CoolDownText(double seconds) {
    const double whole = std::floor(seconds);
    // Converting a double beyond the int64 range is undefined, so huge values are cut off just
    // below that range and read as 00:00. For 3725.9 the whole part is 3725; 3725 mod 3600 is 125,
    // which gives 2 minutes, and 3725 mod 60 gives 5, so the text is "02:05". Full hours are
    // dropped.
    const int64_t s = whole >= 9.0e18 ? 0 : static_cast<int64_t>(whole);
    return engine::Format("{0:D2}:{1:D2}", (s % 3600) / 60, s % 60);
}

}  // namespace FriendRules

// Call this once for each view, since every run adds click handlers. The handlers capture this
// view's address, so the view must stay where it is for as long as the buttons can fire. The main
// card's object serves twice: as the card picture and as the button that opens the buff bubble.
void FriendCellView::Find(engine::GameObject* cell) {
    m_Cell = cell;
    m_Name = UIElement::Get<engine::UIText>(cell, "txt_name");
    m_Lv = UIElement::Get<engine::UIText>(cell, "txt_lv");
    m_LastLogin = UIElement::Get<engine::UIText>(cell, "txt_login");
    m_SelfInfo = UIElement::Get<engine::UIText>(cell, "txt_info");
    m_CardSize = UIElement::Get<engine::UIText>(cell, "txt_cards");
    m_Avatar = UIElement::Get<engine::Image>(cell, "avatar/card");
    m_AvatarFrame = UIElement::Get<engine::Image>(cell, "avatar/frame");
    if (engine::GameObject* card = UIElement::Find(cell, "main_card")) m_MainCard = std::make_unique<CardListItem2>(card);
    m_Buff = UIElement::Find(cell, "buff");
    m_BuffText = UIElement::Get<engine::UIText>(cell, "buff/text");
    m_BtnDelete = UIElement::Get<engine::Button>(cell, "btn_delete");
    m_BtnSendKey = UIElement::Get<engine::Button>(cell, "btn_sendkey");
    m_BtnApply = UIElement::Get<engine::Button>(cell, "btn_apply");
    m_BtnAccept = UIElement::Get<engine::Button>(cell, "btn_accept");
    m_BtnBuff = UIElement::Get<engine::Button>(cell, "main_card");
    Bind(m_BtnDelete.get(), [this] { Delete(); });
    Bind(m_BtnSendKey.get(), [this] { SendKey(); });
    Bind(m_BtnApply.get(), [this] { Apply(); });
    Bind(m_BtnAccept.get(), [this] { Accept(); });
    Bind(m_BtnBuff.get(), [this] { ShowBuff(); });
}

void FriendCellView::Draw(ILoadAdapter* loader) {
    ZY_HOTFIX("FriendCellView.Draw", m_Relation);
    engine::GameObject* cell = m_Cell.get();
    if (!cell) return;
    // Relation none hides the cell just as missing data does, so the code below can rely on both
    // being present.
    if (!m_FriendData || m_Relation == NotebookFriendItem::eNFIT_None) {
        cell->SetActive(false);
        return;
    }
    cell->SetActive(true);
    const FriendData& f = *m_FriendData;
    SetPlainText(m_Name.get(), f.Name);
    Shows::Name(m_Name.get(), Shows::Player(f.Name));
    ShopCommon::SetText(m_Lv.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_233_RankValue), f.LV));
    ShopCommon::SetText(m_LastLogin.get(),
                        Util::GetElapsedTimeString(static_cast<int32_t>(Now() - f.LastLoginTime), true));
    DrawAvatar(loader, f, m_Avatar.get(), m_AvatarFrame.get());
    const CardQueryTable* cards = QueryDB::Card();
    const ZyCardQueryRow* main = f.MainCard && cards ? cards->GetDataByID(f.MainCard->ID) : nullptr;
    if (m_MainCard) {
        // Loader and card go in before SetData, which draws from them. A friend without a main
        // card passes null on, replacing the card of the friend this cell showed before.
        m_MainCard->IALoader = loader;
        m_MainCard->m_CardData = f.MainCard;
        m_MainCard->SetData();
    }
    SetPlainText(m_SelfInfo.get(), f.SelfInfo.empty() ? Util::GetTextIndex(ETextIndex::eTI_5515_Mail_DefaultInfo) : f.SelfInfo);
    ShopCommon::SetText(m_CardSize.get(), std::to_string(f.CardSize));

    const bool isFriend = m_Relation == NotebookFriendItem::eNFIT_AllFriend;
    const bool candidate = m_Relation == NotebookFriendItem::eNFIT_Apply;
    FriendDB* db = Friends();
    // A candidate who is already a friend or already has an application on record gets no apply
    // button. Without the friend store nobody counts as known.
    const bool known = db && (db->HasFriend(f.ID) || db->HasApply(f.ID));
    // Visible for relations 1, 3 and 4, the same three that Delete handles.
    UIElement::Show(m_BtnDelete, !candidate);
    UIElement::Show(m_BtnSendKey, isFriend);
    ShopCommon::SetInteractable(m_BtnSendKey.get(), m_SendKeyAvailable);
    UIElement::Show(m_BtnApply, candidate && !known);
    UIElement::Show(m_BtnAccept, m_Relation == NotebookFriendItem::eNFIT_Accept);

    const BuffQueryTable* buffs = QueryDB::Buff();
    const BuffQueryRow* buff = main && buffs ? buffs->GetDataByID(main->m_Cooperation) : nullptr;
    ShopCommon::SetText(m_BuffText.get(), Util::GetTextIndex(ETextIndex::eTI_2096_CoopertationBuff) +
                                              (buff ? buff->m_Description : std::string("No Buff")));
    // Every redraw closes the bubble, so a recycled cell does not show one that was opened for
    // another friend.
    UIElement::Show(m_Buff, false);
}

void FriendCellView::Delete() {
    ZY_HOTFIX("FriendCellView.Delete", m_Relation);
    if (!m_FriendData) return;
    const int32_t id = m_FriendData->ID;
    // One button has three meanings: remove a friend, reject an invitation, or withdraw an
    // application. Only removing a friend asks first, and it is refused while that friend's card
    // is in training.
    switch (m_Relation) {
        case NotebookFriendItem::eNFIT_AllFriend: {
            if (FriendRules::IsInTraining(id)) {
                Toast(Util::GetTextIndex(ETextIndex::eTI_5541_FriendInTraining));
                return;
            }
            // The question keeps its own shared pointer. If the list redraws and the cell moves to
            // another friend before the player confirms, the request still goes to the friend
            // named in the box.
            std::shared_ptr<FriendData> f = m_FriendData;
            Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                                  engine::Format(Util::GetTextIndex(ETextIndex::eTI_5514_Mail_RemoveFriend),
                                                 EscapeMarkup(f->Name)),
                                  MessageBoxAction([f](const std::any&) { SendData::DeleteFriend(f->ID); }));
            break;
        }
        case NotebookFriendItem::eNFIT_Accept: SendData::RejectInvite(id); break;
        case NotebookFriendItem::eNFIT_Waiting: SendData::GiveUpWaitResponse(id); break;
        default: break;
    }
}

// Sends the removal at once, without the training check and the question that Delete puts before
// it.
void FriendCellView::DeleteFriend() {
    if (m_FriendData) SendData::DeleteFriend(m_FriendData->ID);
}

void FriendCellView::SendKey() {
    ZY_HOTFIX("FriendCellView.SendKey");
    // The flag is the one copied in at the last SetView, so it is only as fresh as that redraw.
    // The toast reports the request as sent and does not wait for the answer.
    if (!m_FriendData || !m_SendKeyAvailable) return;
    SendData::SendKey(m_FriendData->ID);
    Toast(Util::GetTextIndex(ETextIndex::eTI_5523_FriendSendKey));
}

void FriendCellView::Apply() {
    ZY_HOTFIX("FriendCellView.Apply");
    if (!m_FriendData) return;
    FriendDB* db = Friends();
    // A missing store counts as zero friends, which leaves the decision to the limit parameter
    // alone.
    const int32_t count = db ? db->FriendCount() : 0;
    if (!FriendRules::CanApply(count, FriendRules::Param(static_cast<int32_t>(EParamIndex::e504_FriendApplyAcceptLimit)))) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_5505_MailAcceptApplyLimit);
        return;
    }
    SendData::ApplyFriend(m_FriendData->ID);
}

void FriendCellView::Accept() {
    ZY_HOTFIX("FriendCellView.Accept");
    if (!m_FriendData) return;
    FriendDB* db = Friends();
    const int32_t count = db ? db->FriendCount() : 0;
    // Checks against the friend list's own maximum, where Apply uses a separate limit, and reports
    // a refusal as a toast instead of a box.
    if (!FriendRules::CanAccept(count, FriendRules::Param(static_cast<int32_t>(EParamIndex::e501_MaxFriendSize)))) {
        Toast(Util::GetTextIndex(ETextIndex::eTI_5506_Mail_FriendLimit));
        return;
    }
    SendData::AcceptFriend(m_FriendData->ID);
}

void FriendCellView::ShowBuff() {
    engine::GameObject* bubble = m_Buff.get();
    if (!bubble) return;
    bubble->SetActive(true);
    if (NotebookUI* nb = UIManager::GetUI<NotebookUI>(UIName::EUI::ui_notebook)) nb->SetNowBuff(bubble);
}

void FriendCellView::CloseBuff() { UIElement::Show(m_Buff, false); }

void NotebookFriendItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_View.Find(go);
}

void NotebookFriendItem::SetView() {
    ScrollViewCell::SetView();
    // The view draws from its own copies, so all three must be set before Draw; changing the
    // cell's fields later has no effect until the next SetView.
    m_View.m_FriendData = FriendData;
    m_View.m_Relation = NotebookFriendItemType;
    m_View.m_SendKeyAvailable = IsSendKeyAvailable;
    m_View.Draw(IALoader);
}

void FriendKeyElement::Init(engine::GameObject* element) {
    ScrollViewCell::Init(element);
    m_Element = element;
    m_Name = UIElement::Get<engine::UIText>(element, "txt_name");
    m_Time = UIElement::Get<engine::UIText>(element, "txt_time");
    m_Avatar = UIElement::Get<engine::Image>(element, "avatar/card");
    m_AvatarFrame = UIElement::Get<engine::Image>(element, "avatar/frame");
    Bind(UIElement::Get<engine::Button>(element, "btn_get"), [this] { GetKey(); });
}

void FriendKeyElement::SetData() {
    ZY_HOTFIX("FriendKeyElement.SetData");
    engine::GameObject* go = m_Element.get();
    if (!go) return;
    if (!m_KeyData) {
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    FriendDB* db = Friends();
    // The key record holds only the sender's id and the time, so name and avatar come from the
    // friend store.
    std::shared_ptr<::FriendData> sender = db ? db->GetDataByKeyData(*m_KeyData) : nullptr;
    if (!sender) return;
    m_FriendData = sender;
    SetPlainText(m_Name.get(), sender->Name);
    Shows::Name(m_Name.get(), Shows::Player(sender->Name));
    ShopCommon::SetText(m_Time.get(), Util::GetElapsedTimeString(static_cast<int32_t>(Now() - m_KeyData->Time), false));
    DrawAvatar(IALoader, *sender, m_Avatar.get(), m_AvatarFrame.get());
}

void FriendKeyElement::GetKey() {
    ZY_HOTFIX("FriendKeyElement.GetKey");
    if (!m_KeyData) return;
    FriendDB* db = Friends();
    // Counts what is left of the key allowance: with a limit of 20, 19 taken leaves 1 and passes,
    // 20 taken leaves 0 and is refused. A missing parameter reads 0 and refuses too.
    const int32_t left = FriendRules::Param(static_cast<int32_t>(EParamIndex::e506_FriendGetKeyLimit)) -
                         (db ? db->GetKeyTimes : 0);
    if (left < 1) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_5521_GetKeyMax);
        return;
    }
    NotebookUI* nb = UIManager::GetUI<NotebookUI>(UIName::EUI::ui_notebook);
    // The toggle belongs to the notebook window, not to this cell. If the window or its toggle is
    // absent, the key is collected without sending one back.
    const bool sendBack = nb && nb->m_GetAndSendBack && nb->m_GetAndSendBack->isOn();
    SendData::GetKey(m_KeyData->FriendID, m_KeyData->Time, sendBack);
    Toast(engine::Format(Util::GetTextIndex(ETextIndex::eTI_5524_FriendReceiveKey), 3));
}
