// The notebook's friends tab: all friends, received keys, search and
// recommendations, and the waiting lists, with the page buttons.
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/social/FriendCells.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

// Null until the stores are up, so callers test the result before they use it.
FriendDB* Friends() { return DB::IsValid() ? DB::Friend() : nullptr; }
int32_t P(EParamIndex id) { return FriendRules::Param(static_cast<int32_t>(id)); }
// The store's own list of a tab (sorted in place); an empty one when the tab has none.
FriendDB::PlayerList& ListOf(FriendDB& db, EFriendTabType tab) {
    // Callers get a reference and may sort or read it freely. The shared fallback is emptied on
    // each use, so nothing left in it by one caller reaches the next.
    static FriendDB::PlayerList none;
    FriendDB::PlayerList* list = db.SortableList(tab);
    if (!list) {
        none.clear();
        return none;
    }
    return *list;
}
std::string Counter(int32_t a, int32_t b) { return engine::Format("{0}/{1}", a, b); }

}  // namespace

void NotebookUI::FindFriendPages() {
    engine::GameObject* root = gameObject();
    const char* base = "screen/page_friend/";
    auto path = [base](const char* rest) { return std::string(base) + rest; };
    m_AllFriendList = UIElement::Get<ScrollView>(root, path("page_all/list"));
    m_ApplyFriendList = UIElement::Get<ScrollView>(root, path("page_apply/list"));
    m_FriendCount = UIElement::Get<engine::UIText>(root, path("txt_count"));
    m_PlayerID = UIElement::Get<engine::UIText>(root, path("page_all/txt_id"));
    m_NoFriend = UIElement::Find(root, path("page_all/no_friend"));
    m_SendAllBtn = UIElement::Get<engine::Button>(root, path("page_all/btn_sendall"));
    m_KeyList = UIElement::Get<ScrollView>(root, path("page_getkey/list"));
    m_KeyKeep = UIElement::Get<engine::UIText>(root, path("page_getkey/txt_keep"));
    m_KeyClaim = UIElement::Get<engine::UIText>(root, path("page_getkey/txt_claim"));
    m_NoKey = UIElement::Find(root, path("page_getkey/no_key"));
    m_GetAndSendBack = UIElement::Get<engine::Toggle>(root, path("page_getkey/toggle_sendback"));
    m_SearchField = UIElement::Get<engine::InputField>(root, path("page_apply/input_id"));
    m_CoolDownTime = UIElement::Get<engine::UIText>(root, path("page_apply/btn_refresh/txt_time"));
    m_CoolDownLabel = UIElement::Find(root, path("page_apply/btn_refresh/text"));
    m_WaitCount = UIElement::Get<engine::UIText>(root, path("page_wait/txt_count"));
    m_AcceptSection = UIElement::Find(root, path("page_wait/accept"));
    m_ApplySection = UIElement::Find(root, path("page_wait/apply"));
    m_WaitAcceptList = UIElement::Get<ScrollView>(root, path("page_wait/accept/list"));
    m_WaitApplyList = UIElement::Get<ScrollView>(root, path("page_wait/apply/list"));
    m_NoWait = UIElement::Find(root, path("page_wait/no_data"));

    // The row and button handlers below share this Ref and test it first, because they can be
    // called after the screen is gone.
    engine::Ref<NotebookUI> self(this);
    // The friend rows of a list, drawn with the relation of its cells.
    using Rows = std::vector<FriendDataPtr> NotebookUI::*;
    // Builds a row handler from a pointer to one of the screen's list members. The member is read
    // when a row is drawn, so a page only has to replace the vector and set the row count; the
    // handler need not be registered again.
    auto rowFill = [self](Rows rows, int32_t relation) {
        return [self, rows, relation](int index, ScrollViewCell* c) {
            auto* cell = dynamic_cast<NotebookFriendItem*>(c);
            if (!self || !cell) return;
            const auto& list = (*self.get()).*rows;
            cell->IALoader = self->IALoader;
            // Cells are recycled, so an index outside the list clears the old friend and relation
            // instead of leaving them on show.
            if (index < 0 || index >= static_cast<int>(list.size())) {
                cell->FriendData.reset();
                cell->NotebookFriendItemType = NotebookFriendItem::eNFIT_None;
                return;
            }
            cell->FriendData = list[static_cast<size_t>(index)];
            cell->NotebookFriendItemType = relation;
            // Rows of the two waiting lists are not friends yet and can't be sent a key. The
            // relation is tested first, so the key record is looked up only for the other lists
            // and only when the row has data.
            cell->IsSendKeyAvailable = relation != NotebookFriendItem::eNFIT_Accept &&
                                       relation != NotebookFriendItem::eNFIT_Waiting && cell->FriendData &&
                                       self->IsSendKeyAvailable(cell->FriendData->ID);
        };
    };
    // Each list is paired with its own data and relation, while all of them use the same cell
    // type. The relation is what tells the cell which kind of row it is.
    const std::pair<ScrollView*, ScrollViewCellDataHandler> friendLists[] = {
        {m_AllFriendList.get(), rowFill(&NotebookUI::m_AllFriendDatas, NotebookFriendItem::eNFIT_AllFriend)},
        {m_ApplyFriendList.get(), rowFill(&NotebookUI::m_ApplyFriendDatas, NotebookFriendItem::eNFIT_Apply)},
        {m_WaitAcceptList.get(), rowFill(&NotebookUI::m_WaitAcceptDatas, NotebookFriendItem::eNFIT_Accept)},
        {m_WaitApplyList.get(), rowFill(&NotebookUI::m_WaitApplyDatas, NotebookFriendItem::eNFIT_Waiting)},
    };
    for (const auto& [list, fill] : friendLists) {
        // A list missing from the prefab is skipped and the others still work.
        if (!list) continue;
        list->Init<NotebookFriendItem>(0);
        list->RegisterDataSetter(fill);
    }
    if (ScrollView* l = m_KeyList.get()) {
        l->Init<FriendKeyElement>(0);
        l->RegisterDataSetter([self](int index, ScrollViewCell* c) {
            // The cast relies on Init<FriendKeyElement> above having made the cells of this list.
            auto* cell = static_cast<FriendKeyElement*>(c);
            if (!self) return;
            const auto& rows = self->m_KeyDatas;
            cell->IALoader = self->IALoader;
            // An index past the end gives the cell a null key, so a recycled cell does not keep an
            // old one.
            cell->m_KeyData = index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index)] : nullptr;
        });
    }
    // Takes the path below the page root and skips a button that is not found.
    auto bind = [root, base](const char* rest, std::function<void()> fn) {
        if (auto* b = UIElement::Get<engine::Button>(root, std::string(base) + rest)) b->onClick.AddListener(std::move(fn));
    };
    bind("page_all/btn_sendall", [self] { if (self) self->SendAllKey(); });
    bind("page_getkey/btn_getall", [self] { if (self) self->GetAllKey(); });
    bind("page_apply/btn_search", [self] { if (self) self->SearchFriend(); });
    bind("page_apply/btn_refresh", [self] { if (self) self->RefreshRecommend(); });
    if (engine::InputField* f = m_SearchField.get())
        f->onEndEdit.AddListener([self](const std::string& text) {
            // Leaving the field empty brings the recommendations back. A typed text does nothing
            // here and waits for the search button.
            if (self && text.empty()) self->SetPageApply();
        });
}

bool NotebookUI::IsSendKeyAvailable(int32_t friendID) const {
    FriendDB* db = Friends();
    // The record may be null, for a friend without one or while there is no store. The rule gets
    // it as it is, together with the server's time.
    FriendKeyDataPtr record = db ? db->GetSendKeyData(friendID) : nullptr;
    const int64_t now = DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0;
    return FriendRules::IsSendKeyAvailable(record.get(), now);
}

void NotebookUI::SetPageAllFriend() {
    ZY_HOTFIX("NotebookUI.SetPageAllFriend");
    FriendDB* db = Friends();
    if (!db) return;
    ShopCommon::SetText(m_FriendCount.get(), Counter(db->FriendCount(), P(EParamIndex::e501_MaxFriendSize)));
    const CharData* me = DB::Char() ? DB::Char()->GetCharData() : nullptr;
    ShopCommon::SetText(m_PlayerID.get(),
                        engine::Format(Util::GetTextIndex(ETextIndex::eTI_5536_PlayerID), me ? me->ID() : 0));
    // The reference is to the store's own list, so the sort changes the order there too. The
    // screen then takes a copy, which the row handler reads.
    auto& friends = ListOf(*db, EFriendTabType::eFTT_Friend);
    FriendRules::SortFriends(friends);
    m_AllFriendDatas = friends;
    // The copy has to be in place before the row count is set, since drawing the rows reads
    // m_AllFriendDatas.
    SetListRows(m_AllFriendList.get(), m_AllFriendDatas.size());
    bool any = false;
    // One friend who can still be sent a key is enough to enable the send-all button; with an
    // empty list it is disabled.
    for (const auto& f : m_AllFriendDatas) any = any || (f && IsSendKeyAvailable(f->ID));
    ShopCommon::SetInteractable(m_SendAllBtn.get(), any);
    UIElement::Show(m_NoFriend, m_AllFriendDatas.empty());
}

void NotebookUI::SetPageGetKey() {
    ZY_HOTFIX("NotebookUI.SetPageGetKey");
    FriendDB* db = Friends();
    if (!db) return;
    // Sorted in the store first and copied afterwards, so the rows on screen have the sorted
    // order.
    FriendRules::SortGetKey(db->SortableKeyDatas());
    m_KeyDatas = db->KeyDatas();
    SetListRows(m_KeyList.get(), m_KeyDatas.size());
    ShopCommon::SetText(m_KeyKeep.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_5511_MailSendKey),
                                                        P(EParamIndex::e502_SendKeyKeepDay), P(EParamIndex::e751_MailLimit)));
    const int32_t limit = P(EParamIndex::e506_FriendGetKeyLimit);
    // The text gets what is left and the limit: with a limit of 20 and 5 keys taken it is filled
    // with 15 and 20.
    ShopCommon::SetText(m_KeyClaim.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_5504_Mail_GetKey),
                                                         limit - db->GetKeyTimes, limit));
    UIElement::Show(m_NoKey, m_KeyDatas.empty());
}

void NotebookUI::SetPageApply() {
    ZY_HOTFIX("NotebookUI.SetPageApply");
    FriendDB* db = Friends();
    if (!db) return;
    // Uses the same list widget and vector as the search result, so calling this replaces a found
    // player with the recommendations.
    auto& rec = ListOf(*db, EFriendTabType::eFTT_Recommend);
    FriendRules::SortFriends(rec);
    ShopCommon::SetText(m_FriendCount.get(), Counter(db->FriendCount(), P(EParamIndex::e501_MaxFriendSize)));
    m_ApplyFriendDatas = rec;
    SetListRows(m_ApplyFriendList.get(), m_ApplyFriendDatas.size());
    // Hands the remaining wait to the countdown manager. The direct call after it draws the button
    // at once, so it does not show an old state until the next refresh.
    CountdownManager::Sync(ZyType::ECountDownType::eCDT_RecommendCD, db->RecommendFriendCoolDownTime(), nullptr);
    OnCoolDownRefresh();
}

void NotebookUI::SetPageSearch() {
    ZY_HOTFIX("NotebookUI.SetPageSearch");
    FriendDB* db = Friends();
    // The shared list is emptied first, so it ends with one row when the store holds a found
    // player and with none otherwise.
    m_ApplyFriendDatas.clear();
    if (db && db->SearchFriend()) m_ApplyFriendDatas.push_back(db->SearchFriend());
    SetListRows(m_ApplyFriendList.get(), m_ApplyFriendDatas.size());
}

void NotebookUI::OnCoolDownRefresh() {
    FriendDB* db = Friends();
    // Without a store the wait counts as 0, and the button shows its normal label.
    const double cd = db ? db->RecommendFriendCoolDownTime() : 0;
    const bool waiting = cd > 0;
    if (engine::UIText* t = m_CoolDownTime.get()) {
        // Time and label share the refresh button and exclude each other: above 0 the time shows,
        // at 0 or below the label does.
        t->gameObject()->SetActive(waiting);
        if (waiting) t->SetText(FriendRules::CoolDownText(cd));
    }
    UIElement::Show(m_CoolDownLabel, !waiting);
}

void NotebookUI::SetPageWait() {
    ZY_HOTFIX("NotebookUI.SetPageWait");
    FriendDB* db = Friends();
    if (!db) return;
    ShopCommon::SetText(m_FriendCount.get(), Counter(db->FriendCount(), P(EParamIndex::e501_MaxFriendSize)));
    auto& applies = ListOf(*db, EFriendTabType::eFTT_Apply);
    auto& accepts = ListOf(*db, EFriendTabType::eFTT_Accept);
    FriendRules::SortFriends(applies);
    FriendRules::SortFriends(accepts);
    // Both directions count against one limit: 3 applies and 4 accepts with a limit of 30 show
    // "7/30".
    ShopCommon::SetText(m_WaitCount.get(), Counter(static_cast<int32_t>(applies.size() + accepts.size()),
                                                   P(EParamIndex::e504_FriendApplyAcceptLimit)));
    // The row handlers read these copies, so they are taken after the sorts and before the row
    // counts are set.
    m_WaitAcceptDatas = accepts;
    m_WaitApplyDatas = applies;
    // Each section hides with its own list; the "no data" mark shows only when both are empty.
    UIElement::Show(m_AcceptSection, !accepts.empty());
    UIElement::Show(m_ApplySection, !applies.empty());
    SetListRows(m_WaitAcceptList.get(), m_WaitAcceptDatas.size());
    SetListRows(m_WaitApplyList.get(), m_WaitApplyDatas.size());
    UIElement::Show(m_NoWait, applies.empty() && accepts.empty());
}

void NotebookUI::SendAllKey() {
    ZY_HOTFIX("NotebookUI.SendAllKey");
    if (!UIBtnReaction()) return;
    SendData::SendAllKey();
    // The notice appears as soon as the request is sent and does not wait for the server's answer.
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_5525_FriendSendAllKey));
}

void NotebookUI::GetAllKey() {
    ZY_HOTFIX("NotebookUI.GetAllKey");
    if (!UIBtnReaction()) return;
    FriendDB* db = Friends();
    if (!db) return;
    // The limit is tested before anything is sent. With a limit of 20 and 20 keys taken the
    // difference is 0, so the player gets the message box and no request goes out.
    if (P(EParamIndex::e506_FriendGetKeyLimit) - db->GetKeyTimes <= 0) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_5521_GetKeyMax);
        return;
    }
    // Nothing is sent when there are no keys to take. A missing toggle counts as off, so no keys
    // are sent back.
    if (!db->KeyDatas().empty()) SendData::GetAllKey(m_GetAndSendBack && m_GetAndSendBack->isOn());
}

void NotebookUI::SearchFriend() {
    ZY_HOTFIX("NotebookUI.SearchFriend");
    if (!UIBtnReaction()) return;
    // The previous result is dropped first, so SetPageSearch draws an empty list and the old
    // player is not taken for the answer to the new search.
    if (FriendDB* db = Friends()) db->SearchFriend(nullptr);
    SetPageSearch();
    const std::string text = m_SearchField ? m_SearchField->text() : std::string();
    if (text.empty()) {
        SetPageApply();
        return;
    }
    // Only the request goes out here; the list stays empty until SetPageSearch is called again
    // with a result in the store.
    SendData::SearchFriend(text);
}

void NotebookUI::RefreshRecommend() {
    ZY_HOTFIX("NotebookUI.RefreshRecommend");
    if (!UIBtnReaction()) return;
    FriendDB* db = Friends();
    // During the wait the player gets a notice instead of a request.
    if (db && db->RecommendFriendCoolDownTime() > 0) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_5507_RefreshCoolDown));
        return;
    }
    SendData::RefreshRecommendList();
}
