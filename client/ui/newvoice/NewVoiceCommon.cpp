/*
 * Gives the new voice screens null-tolerant lookups into the client's stores and tables, two cell
 * drawers, and handlers for the room's notices. Lookups chain from the general to the specific,
 * and a missing link ends in a null pointer, zero or empty text instead of a crash. The cells are
 * used in two steps: Bind finds the child widgets by name, then Draw or Fill writes into them. The
 * notice handlers cast the payload, find the player in the room's current data and open a message
 * box; names from other players are escaped before they enter a text.
 */
#include "client/ui/newvoice/NewVoiceCommon.h"

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/AllAttrQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/tour/TeamSetting.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"

using namespace ZyDB;

namespace NewVoiceCommon {

// DB::IsValid is tested before the store is touched; Room and Me rely on this one guard.
NewVoiceDB* Voice() { return DB::IsValid() ? DB::NewVoice() : nullptr; }

NewVoiceStageData* Room() {
    NewVoiceDB* voice = Voice();
    return voice ? voice->m_NewVoiceStageData.get() : nullptr;
}

int32_t MyID() {
    if (!DB::IsValid() || !DB::Char()) return 0;
    const CharData* me = DB::Char()->GetCharData();
    return me ? me->ID() : 0;
}

NewVoicePlayerData* Me() {
    NewVoiceDB* voice = Voice();
    return voice ? voice->m_NewVoicePlayerData.get() : nullptr;
}

// Returns a raw pointer into the shared team, so it is good only while the team still holds that
// member. Empty slots are skipped and the first match wins.
NewVoicePlayerData* FindMember(const std::shared_ptr<NewVoiceTeam>& team, int32_t id) {
    if (!team) return nullptr;
    for (const auto& m : *team)
        if (m && m->ID == id) return m.get();
    return nullptr;
}

NewVoicePlayerData* MemberAt(const std::shared_ptr<NewVoiceTeam>& team, int32_t position) {
    if (!team) return nullptr;
    for (const auto& m : *team)
        if (m && m->Position == position) return m.get();
    return nullptr;
}

const ZyMainMapQueryRow* StageRowOfGroup(int32_t group, int32_t difficulty) {
    const MainMapQueryTable* map = QueryDB::MainMap();
    const auto* stages = map ? map->GetNewVoiceGroupByID(group) : nullptr;
    if (!stages) return nullptr;
    const auto* row = stages->Find(static_cast<ENewVoiceDifficulty>(difficulty));
    // Find yields a pointer to the stored row pointer, hence the extra dereference after the null
    // test.
    return row ? *row : nullptr;
}

const ZyMainMapQueryRow* StageRow(int32_t recommendID, int32_t difficulty) {
    WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    auto event = welfare ? welfare->GetRecommendActivityData(recommendID) : nullptr;
    // The event id is not a stage group itself; the event's m_TypeValue is what gets looked up
    // together with the difficulty.
    return event ? StageRowOfGroup(event->m_TypeValue, difficulty) : nullptr;
}

namespace {

std::string StageText(int32_t id) {
    const StageTextQueryTable* texts = QueryDB::StageText();
    const auto* row = texts ? texts->GetDataByID(id) : nullptr;
    return row ? row->m_Content : std::string();
}

}  // namespace

std::string StageName(const ZyMainMapQueryRow* row) { return row ? StageText(row->m_StageNameID) : std::string(); }
std::string StageInfo(const ZyMainMapQueryRow* row) { return row ? StageText(row->m_StageInfoID) : std::string(); }

std::string DifficultyName(int32_t difficulty) {
    // Checked before the cast, so 0 or 6 gives an empty name and not text 9000 or 9006; 3 gives
    // text 9003.
    if (difficulty < 1 || difficulty > 5) return {};
    return Util::GetTextIndex(static_cast<ETextIndex>(9000 + difficulty));
}

// Works byte by byte, which is sound for UTF-8: the bytes of a multi-byte character are all 0x80
// or above and never equal an angle bracket. Each bracket grows from one byte to three, so "<b>"
// becomes 7 bytes and the reserved size is just a lower bound.
std::string EscapeMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        if (ch == '<') out += "\xEF\xBC\x9C";       // fullwidth <
        else if (ch == '>') out += "\xEF\xBC\x9E";  // fullwidth >
        else out += ch;
    }
    return out;
}

int32_t BaseAttrOf(const CardData& card, int32_t k) {
    const int32_t* v = card.BaseAttr.Find(static_cast<EBaseAttrDataType>(k));
    return v ? *v : 0;
}

std::array<int32_t, 4> CardSums(const std::shared_ptr<CardList>& cards) {
    // Summed as unsigned because signed overflow is undefined in C++; a negative attribute still
    // adds up correctly after the cast back.
    std::array<uint32_t, 4> sums{};
    if (cards)
        for (const auto& c : *cards) {
            if (!c) continue;
            // Slot k holds attribute k + 1: two cards with 300 and 450 in attribute 1 give 750 in
            // slot 0. A card lacking the attribute adds 0.
            for (int32_t k = 0; k < 4; ++k)
                sums[static_cast<size_t>(k)] += static_cast<uint32_t>(BaseAttrOf(*c, k + 1));
        }
    return {static_cast<int32_t>(sums[0]), static_cast<int32_t>(sums[1]), static_cast<int32_t>(sums[2]),
            static_cast<int32_t>(sums[3])};
}

// --- member cell ------------------------------------------------------------------------

void MemberCell::Bind(engine::GameObject* cell) {
    m_Cell = cell;
    m_Avatar = UIElement::Get<engine::Image>(cell, "avatar");
    m_Frame = UIElement::Get<engine::Image>(cell, "frame");
    m_Level = UIElement::Get<engine::UIText>(cell, "lv");
    m_Name = UIElement::Get<engine::UIText>(cell, "name");
    m_Support = UIElement::Get<engine::UIText>(cell, "support");
    // Child names count from 1 while the array counts from 0, so m_Attrs[0] is "attr1". This
    // matches the order of CardSums.
    for (size_t k = 0; k < m_Attrs.size(); ++k) m_Attrs[k] = UIElement::Get<engine::UIText>(cell, engine::Format("attr{0}", k + 1));
}

// Needs Bind first. The sums are drawn for all callers, but the support text only on request and
// only when the first card exists; in the other cases that text is left untouched, so a reused
// cell keeps its earlier one.
void MemberCell::Draw(ILoadAdapter* loader, int32_t icon, bool iconEvolve, int32_t frame, int32_t level,
                      const std::string& name, const std::shared_ptr<CardList>& cards, bool withSupport) {
    const std::string avatar = TeamSetting::AvatarPicture(icon, iconEvolve);
    // With no picture name the avatar image is left as it is.
    if (!avatar.empty()) ShopCommon::LoadIcon(loader, m_Avatar.get(), avatar);
    ShopCommon::LoadIcon(loader, m_Frame.get(), TeamSetting::AvatarFrame(frame));
    ShopCommon::SetText(m_Level.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), level));
    ShopCommon::SetText(m_Name.get(), name);
    Shows::Person(m_Avatar.get(), Shows::Player(name));
    Shows::Name(m_Name.get(), Shows::Player(name));
    const std::array<int32_t, 4> sums = CardSums(cards);
    for (size_t k = 0; k < sums.size(); ++k) ShopCommon::SetText(m_Attrs[k].get(), engine::Format("{0}", sums[k]));
    if (!withSupport || !cards || cards->empty() || !cards->front()) return;
    // Outside 1 to 4 the support text keeps what it showed.
    const int32_t k = cards->front()->MaxType;
    if (k < 1 || k > 4) return;
    // Type 2, for example, takes text 302 as the attribute's name.
    std::string attr = Util::GetTextIndex(static_cast<ETextIndex>(300 + k));
    const AllAttrQueryTable* attrs = QueryDB::AllAttr();
    const auto* group = attrs ? attrs->m_GroupMapping.Find(EAllAttrType::eAA_BaseAttrDataType) : nullptr;
    const auto* row = group ? group->Find(k) : nullptr;
    // The colour has to go onto the attribute name before it is put into the sentence, so that the
    // rest of the sentence stays uncoloured. Without a table row the name is used plain.
    if (row && *row) Util::SetStringColor((*row)->m_Color, attr);
    ShopCommon::SetText(m_Support.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_9058_Ability), attr));
}

// --- item cell --------------------------------------------------------------------------

void ItemCell::Bind(engine::GameObject* cell) {
    m_Cell = cell;
    m_NumberText = UIElement::Get<engine::UIText>(cell, "number");
    m_NameText = UIElement::Get<engine::UIText>(cell, "name");
    m_Image = UIElement::Get<engine::Image>(cell, "icon");
    m_FrameRarityImage = UIElement::Get<engine::Image>(cell, "frame");
}

// Returns whether the item row was found. On false the cell is hidden and its widgets keep their
// old content.
bool ItemCell::Fill(ILoadAdapter* loader, int32_t itemID, int32_t count, const std::string& name) {
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* item = items ? items->GetDataByID(itemID) : nullptr;
    if (!item) {
        UIElement::Show(m_Cell.get(), false);
        return false;
    }
    ShopCommon::SetText(m_NumberText.get(), engine::Format("{0}", count));
    ShopCommon::SetText(m_NameText.get(), name.empty() ? item->m_Name : name);
    ShopCommon::LoadIcon(loader, m_Image.get(), item->m_Icon);
    Shows::Item(m_Image.get(), Shows::ItemKey(item->m_Id));
    if (item->m_Type == EZyItemType::eIT_CardClip || item->m_Type == EZyItemType::eIT_Card) {
        const CardQueryTable* cards = QueryDB::Card();
        // For card and card-clip items m_Value1 is used as the card id, and the frame follows that
        // card's m_RareType.
        const ZyCardQueryRow* card = cards ? cards->GetDataByID(item->m_Value1) : nullptr;
        UIElement::Show(m_FrameRarityImage, card != nullptr);
        if (card) ShopCommon::LoadIcon(loader, m_FrameRarityImage.get(), Util::GetRarityFrameImg(card->m_RareType));
    } else {
        // Shown explicitly, since an earlier Fill of the same cell may have hidden the frame for a
        // card without a row.
        UIElement::Show(m_FrameRarityImage, true);
        ShopCommon::LoadIcon(loader, m_FrameRarityImage.get(), Util::GetRarityFrameImg(item->m_Quality));
    }
    // Undoes the hiding done by an earlier Fill with an unknown item, so cells can be refilled in
    // any order.
    UIElement::Show(m_Cell.get(), true);
    return true;
}

// --- room notices -----------------------------------------------------------------------

void OnRequestChangePosition(IRefreshData* data) {
    auto* ask = dynamic_cast<NewVoiceRequestChangePositionData*>(data);
    NewVoiceStageData* room = Room();
    // The asking player must still be in the team; a request from someone who has left opens no
    // box.
    const NewVoicePlayerData* member = ask && room ? FindMember(room->PlayerTeam, ask->ID) : nullptr;
    if (!member) return;
    // The callbacks run when the player answers, by which time the member record may be gone. They
    // therefore capture the id by value and not the pointer.
    const int32_t id = member->ID;
    Util::CheckMessageBox(ETextIndex::eTI_9201_ReplyChangeTitle,
                          engine::Format(Util::GetTextIndex(ETextIndex::eTI_9202_ReplyChange), EscapeMarkup(member->Name)),
                          MessageBoxAction([id](const std::any&) { SendData::NewVoiceReplyChangePosition(id, true); }),
                          MessageBoxAction([id](const std::any&) { SendData::NewVoiceReplyChangePosition(id, false); }));
}

void OnReplyChangePosition(IRefreshData* data) {
    auto* reply = dynamic_cast<NewVoiceReplyChangePositionData*>(data);
    // Only a refusal is reported here; an accepted swap ends without a box.
    if (!reply || reply->Reply) return;
    NewVoiceStageData* room = Room();
    const NewVoicePlayerData* member = room ? FindMember(room->PlayerTeam, reply->ID) : nullptr;
    if (!member) return;
    Util::CheckMessageBox(ETextIndex{}, engine::Format(Util::GetTextIndex(ETextIndex::eTI_9203_RejectChange),
                                                       EscapeMarkup(member->Name)));
}

void OnReplyInvite(IRefreshData* data) {
    auto* reply = dynamic_cast<NewVoiceReplyInviteData*>(data);
    if (!reply || reply->Reply) return;
    NewVoiceStageData* room = Room();
    // Invited players are looked up in InviteList, not in PlayerTeam, as they have not joined the
    // room.
    if (!room || !room->InviteList) return;
    for (const auto& invite : *room->InviteList) {
        if (!invite || invite->ID != reply->ID) continue;
        Util::CheckMessageBox(ETextIndex{}, engine::Format(Util::GetTextIndex(ETextIndex::eTI_9207_IsBusy),
                                                           EscapeMarkup(invite->Name)));
        // Stops at the first match, so a player listed twice still gives one box.
        return;
    }
}

void OnLeaveNewVoiceRoom() {
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_9208_LeaveTeam));
    // The stack is asked first because the entry screen may not be in it, for instance when the
    // room was reached by another way; ui_menu is the fallback.
    UIManager::BackToUI(UIManager::IsExistUI(UIName::EUI::ui_newvoice) ? UIName::EUI::ui_newvoice : UIName::EUI::ui_menu);
}

}  // namespace NewVoiceCommon
