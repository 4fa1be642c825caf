/*
 * Keeps a message board per card and picks the messages shown on it. An arriving message goes
 * through CardMessageDB, which finds or creates the board, replaces the text of a banned message
 * and shares the one object between the board's dictionary, own-message slot and popular list.
 * Reading puts the popular entries first, then adds a random pick from the dictionary. The time
 * window and the liked and reported ids sit beside the messages and play no part in that pick.
 */
#include "client/store/player/CardMessageDB.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/ScriptExtension.h"
#include "engine/core/HotPatch.h"

// A number cast to the enum from outside its four values falls through the switch and gives null,
// so check the result before printing it.
const char* ToString(ECardMessageState state) {
    switch (state) {
        case ECardMessageState::eCMS_None: return "eCMS_None";
        case ECardMessageState::eCMS_Normal: return "eCMS_Normal";
        case ECardMessageState::eCMS_Remove: return "eCMS_Remove";
        case ECardMessageState::eCMS_Ban: return "eCMS_Ban";
    }
    return nullptr;
}

// --- one board ----------------------------------------------------------------------

void CardMessageCollection::AddMessage(const CardMessagePtr& cardMessage) {
    ZY_HOTFIX("CardMessageCollection.AddMessage", cardMessage.get());
    m_MessageDict.Set(cardMessage->MessageID, cardMessage);
}

// Zero in m_OldestTime stands for no stamp yet, so the first message sets it whatever its stamp.
// Stamps 500, 300 and 800 in turn give the windows 500 to 500, 300 to 500 and 300 to 800.
void CardMessageCollection::CheckMessageTime(const CardMessage& cardMessage) {
    ZY_HOTFIX("CardMessageCollection.CheckMessageTime", &cardMessage);
    if (cardMessage.TimeStamp > m_NewestTime) m_NewestTime = cardMessage.TimeStamp;
    if (m_OldestTime == 0 || m_OldestTime > cardMessage.TimeStamp) m_OldestTime = cardMessage.TimeStamp;
}

void CardMessageCollection::CheckSelfMessage(const CardMessagePtr& cardMessage) {
    ZY_HOTFIX("CardMessageCollection.CheckSelfMessage", cardMessage.get());
    // Without a valid database or a player record no message counts as the player's own, and the
    // slot keeps what it had.
    const CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
    const CharData* player = chars ? chars->GetCharData() : nullptr;
    if (player && cardMessage->CharacterID == player->ID()) m_LastLeaveMessage = cardMessage;
}

void CardMessageCollection::AddAppraiseMessage(const std::vector<int32_t>& messageIDs) {
    ZY_HOTFIX("CardMessageCollection.AddAppraiseMessage");
    // Ids are appended without a duplicate check; a repeated id changes no answer, since
    // HasAppraised asks just whether it is present.
    m_AppraiseList.insert(m_AppraiseList.end(), messageIDs.begin(), messageIDs.end());
}

bool CardMessageCollection::HasAppraised(int32_t messageID) const {
    ZY_HOTFIX_R("CardMessageCollection.HasAppraised", messageID);
    return std::find(m_AppraiseList.begin(), m_AppraiseList.end(), messageID) != m_AppraiseList.end();
}

void CardMessageCollection::AddReportMessage(const std::vector<int32_t>& messageIDs) {
    ZY_HOTFIX("CardMessageCollection.AddReportMessage");
    m_ReportList.insert(m_ReportList.end(), messageIDs.begin(), messageIDs.end());
}

bool CardMessageCollection::HasReported(int32_t messageID) const {
    ZY_HOTFIX_R("CardMessageCollection.HasReported", messageID);
    return std::find(m_ReportList.begin(), m_ReportList.end(), messageID) != m_ReportList.end();
}

// The list stays sorted by likes, highest first, which the search and the trimming at the end both
// rely on. Nothing here looks for an entry with the same id, so callers run RemoveFromPopular
// first.
void CardMessageCollection::AddPopularMessage(const CardMessagePtr& cardMessage) {
    ZY_HOTFIX("CardMessageCollection.AddPopularMessage", cardMessage.get());
    CardMessage& m = *cardMessage;
    if (m.Likes < POPULAR_LIKES_THRESHOLD) return;
    // The strict comparison stops at the first entry with fewer likes, so a newcomer lands behind
    // its equals. With 9, 5, 5 listed, a message of 6 goes in second and the last 5 drops out,
    // while another 5 finds no place.
    auto before = std::find_if(m_PopularMessageList.begin(), m_PopularMessageList.end(),
                               [&m](const CardMessagePtr& entry) { return entry->Likes < m.Likes; });
    if (before != m_PopularMessageList.end()) {
        m.IsHot = true;
        m_PopularMessageList.insert(before, cardMessage);
    } else if (m_PopularMessageList.size() < static_cast<size_t>(POPULAR_MESSAGE_COUNT)) {
        m.IsHot = true;
        m_PopularMessageList.push_back(cardMessage);
    }
    if (m_PopularMessageList.size() > static_cast<size_t>(POPULAR_MESSAGE_COUNT)) {
        m_PopularMessageList.back()->IsHot = false;
        m_PopularMessageList.pop_back();
    }
}

void CardMessageCollection::RemoveFromPopular(const CardMessage& cardMessage) {
    ZY_HOTFIX("CardMessageCollection.RemoveFromPopular", &cardMessage);
    const int32_t id = cardMessage.MessageID;
    // Matching goes by id and not by pointer, because an update may arrive as a new object while
    // the list holds the old one.
    std::erase_if(m_PopularMessageList, [id](const CardMessagePtr& entry) { return entry->MessageID == id; });
}

bool CardMessageCollection::IsPopular(const CardMessage& cardMessage) const {
    ZY_HOTFIX_R("CardMessageCollection.IsPopular", &cardMessage);
    const int32_t id = cardMessage.MessageID;
    return std::any_of(m_PopularMessageList.begin(), m_PopularMessageList.end(),
                       [id](const CardMessagePtr& entry) { return entry->MessageID == id; });
}

std::vector<CardMessagePtr> CardMessageCollection::RandomGetNonPopularMessages() const {
    ZY_HOTFIX_R("CardMessageCollection.RandomGetNonPopularMessages");
    std::vector<CardMessagePtr> list;
    list.reserve(m_MessageDict.size());
    for (const auto& [id, message] : m_MessageDict) list.push_back(message);
    if (list.empty()) return list;
    std::erase_if(list, [this](const CardMessagePtr& m) {
        return IsPopular(*m) || m->State == ECardMessageState::eCMS_Remove;
    });
    // Popular messages use up part of the 30 places: with 3 of them, 45 candidates give n = 27,
    // while 10 candidates give n = 10 and all are returned.
    const int32_t room = kShownMessageCount - static_cast<int32_t>(m_PopularMessageList.size());
    const int32_t n = std::max(0, std::min(static_cast<int32_t>(list.size()), room));
    // The shuffle comes before the cut so that the n entries kept are a random choice; the sort
    // comes after it so that age orders the chosen ones without deciding the choice.
    ScriptExtension::Shuffle(list, n);
    list.resize(static_cast<size_t>(n));
    std::sort(list.begin(), list.end(),
              [](const CardMessagePtr& a, const CardMessagePtr& b) { return a->WriteTime > b->WriteTime; });
    return list;
}

// --- the boards ---------------------------------------------------------------------

void CardMessageDB::AddMessageAndCheckTime(const CardMessagePtr& cardMessage) {
    ZY_HOTFIX("CardMessageDB.AddMessageAndCheckTime", cardMessage.get());
    CardMessageCollection& board = *GetOrNewCardMessageCollection(cardMessage->CardID);
    // Runs before the message is shown to any list, so the ban text is in place wherever the
    // shared object is read.
    PreprocessCardMessage(*cardMessage);
    board.AddMessage(cardMessage);
    board.CheckMessageTime(*cardMessage);
    board.CheckSelfMessage(cardMessage);
    // Likes may have changed since the last copy, so the old entry leaves before the message is
    // placed by its new count.
    board.RemoveFromPopular(*cardMessage);
    board.AddPopularMessage(cardMessage);
}

void CardMessageDB::InitMessage(const CardMessagePtr& cardMessage) {
    ZY_HOTFIX("CardMessageDB.InitMessage", cardMessage.get());
    CardMessageCollection& board = *GetOrNewCardMessageCollection(cardMessage->CardID);
    PreprocessCardMessage(*cardMessage);
    board.AddMessage(cardMessage);
    board.CheckSelfMessage(cardMessage);
    // A second first load of the board offers the same ids again: the old
    // entries go first, so no message is listed twice.
    board.RemoveFromPopular(*cardMessage);
    board.AddPopularMessage(cardMessage);
}

CardMessageCollection* CardMessageDB::GetOrNewCardMessageCollection(int32_t cardID) {
    ZY_HOTFIX_R("CardMessageDB.GetOrNewCardMessageCollection", cardID);
    // The subscript inserts a null pointer for an unknown card; the next line fills it, so Find
    // does not meet a null board.
    std::unique_ptr<CardMessageCollection>& board = m_CardMessageDict[cardID];
    if (!board) board = std::make_unique<CardMessageCollection>();
    return board.get();
}

void CardMessageDB::PreprocessCardMessage(CardMessage& cardMessage) const {
    ZY_HOTFIX("CardMessageDB.PreprocessCardMessage", &cardMessage);
    if (cardMessage.State == ECardMessageState::eCMS_Ban)
        cardMessage.Content = Util::GetTextIndex(ETextIndex::eTI_3124_MessageHasBan);
}

// Not const, because an unknown card gets an empty board here and an empty result. Each call draws
// again, so two calls may differ.
std::vector<CardMessagePtr> CardMessageDB::GetRandomCardMessages(int32_t cardID) {
    ZY_HOTFIX_R("CardMessageDB.GetRandomCardMessages", cardID);
    const CardMessageCollection& board = *GetOrNewCardMessageCollection(cardID);
    std::vector<CardMessagePtr> shown = board.RandomGetNonPopularMessages();
    if (board.HasPopularMessage())
        shown.insert(shown.begin(), board.PopularMessageList().begin(), board.PopularMessageList().end());
    return shown;
}

int32_t CardMessageDB::GetNewestTime(int32_t cardID) {
    ZY_HOTFIX_R("CardMessageDB.GetNewestTime", cardID);
    return GetOrNewCardMessageCollection(cardID)->NewestTime();
}

int32_t CardMessageDB::GetOldestTime(int32_t cardID) {
    ZY_HOTFIX_R("CardMessageDB.GetOldestTime", cardID);
    return GetOrNewCardMessageCollection(cardID)->OldestTime();
}

void CardMessageDB::AddAppraiseMessage(int32_t cardID, const std::vector<int32_t>& messageList) {
    ZY_HOTFIX("CardMessageDB.AddAppraiseMessage", cardID);
    GetOrNewCardMessageCollection(cardID)->AddAppraiseMessage(messageList);
}

void CardMessageDB::AddReportMessage(int32_t cardID, const std::vector<int32_t>& messageList) {
    ZY_HOTFIX("CardMessageDB.AddReportMessage", cardID);
    GetOrNewCardMessageCollection(cardID)->AddReportMessage(messageList);
}

bool CardMessageDB::HasAppraised(int32_t cardID, int32_t messageID) const {
    ZY_HOTFIX_R("CardMessageDB.HasAppraised", cardID, messageID);
    const CardMessageCollection* board = Find(cardID);
    return board && board->HasAppraised(messageID);
}

bool CardMessageDB::HasReported(int32_t cardID, int32_t messageID) const {
    ZY_HOTFIX_R("CardMessageDB.HasReported", cardID, messageID);
    const CardMessageCollection* board = Find(cardID);
    return board && board->HasReported(messageID);
}

// Null means that the card has no board or that its board has no message by the player.
CardMessagePtr CardMessageDB::GetSelfLatestMessage(int32_t cardID) const {
    ZY_HOTFIX_R("CardMessageDB.GetSelfLatestMessage", cardID);
    const CardMessageCollection* board = Find(cardID);
    return board ? board->LastLeaveMessage() : nullptr;
}

const CardMessageCollection* CardMessageDB::Find(int32_t cardID) const {
    auto it = m_CardMessageDict.find(cardID);
    return it == m_CardMessageDict.end() ? nullptr : it->second.get();
}
