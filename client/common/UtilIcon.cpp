/*
 * Turns enum values and table rows into the picture names and texts that screens show. Attribute
 * and rarity names sit in constant arrays indexed by the value minus one, while currency, item and
 * character answers come from the query tables. Where nothing matches, an attribute or table
 * lookup gives an empty string, but rarity and event icons fall back to a default picture. The
 * lookups change no state of their own, so they can be called in any order.
 */
#include <array>

#include "client/common/CommonServices.h"
#include "client/common/Util.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/CharStateQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SigninQueryTable.h"
#include "client/tables/TableEnums.h"

namespace {

using Names = std::array<const char*, 4>;

// The name of attribute 1 to 4, or empty.
std::string ByAttribute(const Names& names, int32_t attr) {
    // Attributes count from 1 and the array from 0, so attribute 1 reads entry 0. The range test
    // comes first, which keeps 0 and 5 from reading outside the array.
    return attr >= 1 && attr <= 4 ? names[static_cast<size_t>(attr - 1)] : "";
}
std::string ByAttribute(const Names& names, EBaseAttrDataType attr) {
    // The cast selects the int32_t overload; without it the call would come back to this one.
    return ByAttribute(names, static_cast<int32_t>(attr));
}

// Position carries the meaning in this and the following arrays: the entry at index 0 answers
// attribute 1, so reordering one changes which picture an attribute gets.
constexpr Names kStageAttr = {"txt_charm", "txt_sing", "txt_dance", "txt_acting"};
constexpr Names kAttrBar = {"attributes_bar_0", "attributes_bar_1", "attributes_bar_2", "attributes_bar_3"};
constexpr Names kAttrSmall = {"Charm", "Sing", "Dance", "Acting"};
constexpr Names kAttrIcon2 = {"charm_icon", "Sing_icon", "Dance_icon", "Acting_icon"};
constexpr Names kAttrFriend = {"attributes_bar_friend_0", "attributes_bar_friend_1", "attributes_bar_friend_2",
                               "attributes_bar_friend_3"};

// Per background kind: the family of rarities N and NH, then the family of the others.
constexpr std::array<std::array<Names, 2>, 5> kBackgrounds = {{
    {{{"cardbg_large_01", "cardbg_large_02", "cardbg_large_03", "cardbg_large_04"},
      {"cardbg_large_01r", "cardbg_large_02r", "cardbg_large_03r", "cardbg_large_04r"}}},
    {{{"cardbg_medium_0", "cardbg_medium_1", "cardbg_medium_2", "cardbg_medium_3"},
      {"cardbg_mediumR_0", "cardbg_mediumR_1", "cardbg_mediumR_2", "cardbg_mediumR_3"}}},
    {{{"cardbg_small_1", "cardbg_small_2", "cardbg_small_3", "cardbg_small_4"},
      {"cardbg_smallr_1", "cardbg_smallr_2", "cardbg_smallr_3", "cardbg_smallr_4"}}},
    {{{"cardbg_friend_0", "cardbg_friend_1", "cardbg_friend_2", "cardbg_friend_3"},
      {"cardbg_friendr_0", "cardbg_friendr_1", "cardbg_friendr_2", "cardbg_friendr_3"}}},
    {{{"cardbg_large_01R_1", "cardbg_large_02R_1", "cardbg_large_03R_1", "cardbg_large_04R_1"},
      {"cardbg_large_01R_1", "cardbg_large_02R_1", "cardbg_large_03R_1", "cardbg_large_04R_1"}}},
}};

// Rarities N to SSR, and the first for any other value.
std::string ByRarity(const std::array<const char*, 5>& names, int32_t rarity) {
    // Rarity 1 reads the first name and 5 the last, while 0 or 6 gets the first instead of an
    // empty string.
    return rarity >= 1 && rarity <= 5 ? names[static_cast<size_t>(rarity - 1)] : names[0];
}
// The numbers in the names run against the rarity: 1 gives "rarity_common_4" and 5 gives
// "rarity_common_0".
constexpr std::array<const char*, 5> kRarityFrames = {"rarity_common_4", "rarity_common_3", "rarity_common_2",
                                                      "rarity_common_1", "rarity_common_0"};

// Finds a character by its type and its number within that type, not by row id. Null stands for a
// missing table as well as a missing row.
const ZyCharQueryRow* CharacterOf(ECharType type, int32_t number) {
    const CharQueryTable* table = QueryDB::Char();
    return table ? table->GetDataByGroupID(type, number) : nullptr;
}

}  // namespace

std::string Util::GetStageAttrIcon(EBaseAttrDataType attr) { return ByAttribute(kStageAttr, attr); }
std::string Util::GetBaseAttrDataTypeIcon(EBaseAttrDataType attr) { return ByAttribute(kAttrBar, attr); }
std::string Util::GetBaseAttrDataTypeSmallIcon(EBaseAttrDataType attr) { return ByAttribute(kAttrSmall, attr); }
std::string Util::GetBaseAttrDataTypeIcon2(EBaseAttrDataType attr) { return ByAttribute(kAttrIcon2, attr); }

// Only the card and friend kinds have a picture here; the other kinds give an empty string
// whatever the attribute.
std::string Util::GetAttributeTypeIcon(EBaseAttrIconType kind, EBaseAttrDataType attr) {
    switch (kind) {
        case EBaseAttrIconType::eBAIT_Card: return GetBaseAttrDataTypeIcon(attr);
        case EBaseAttrIconType::eBAIT_Friend: return ByAttribute(kAttrFriend, attr);
        default: return std::string();
    }
}

std::string Util::GetCardBackGround(EBackgroundFromType kind, const ZyCardQueryRow* card) {
    const auto k = static_cast<int32_t>(kind);
    // The kind is used as an array index, so it is checked at both ends; a new background kind
    // needs its own row in kBackgrounds to return anything.
    if (!card || k < 0 || k >= static_cast<int32_t>(kBackgrounds.size())) return std::string();
    const bool plain = card->m_RareType == EZyRareType::eRT_N || card->m_RareType == EZyRareType::eRT_NH;
    // Kind eBF_Type2 with rarity N and m_MaxType 3 gives "cardbg_medium_2"; a rarity other than N
    // or NH gives "cardbg_mediumR_2". An m_MaxType outside 1 to 4 gives an empty string.
    return ByAttribute(kBackgrounds[static_cast<size_t>(k)][plain ? 0 : 1], card->m_MaxType);
}

std::string Util::GetCardBackGround(EBackgroundFromType kind, const CardData* card) {
    if (!card) return std::string();
    // The row behind the card comes from the service, and the other overload answers a null row
    // with an empty string.
    return GetCardBackGround(kind, CardDataService::data.Call(nullptr, card));
}

// Item quality and card rarity share one list of frames, so equal numbers get equal frames.
std::string Util::GetRarityFrameImg(EItemQuality quality) {
    return ByRarity(kRarityFrames, static_cast<int32_t>(quality));
}

std::string Util::GetRarityFrameImg(EZyRareType rarity) { return ByRarity(kRarityFrames, static_cast<int32_t>(rarity)); }

// Uses its own names but the same downward numbering: rarity 1 gives "rarity_4".
std::string Util::GetCardRarityImage(EZyRareType rarity) {
    return ByRarity({"rarity_4", "rarity_3", "rarity_2", "rarity_1", "rarity_0"}, static_cast<int32_t>(rarity));
}

std::string Util::GetEvetIcon(EZyEventType type) {
    switch (type) {
        case EZyEventType::eRE_Line: return "phoneicon_0";
        case EZyEventType::eRE_FB: return "phoneicon_1";
        case EZyEventType::eRE_Phone: return "phoneicon_2";
        case EZyEventType::eRE_News: return "phoneicon_3";
        default: return "talk";
    }
}

// Unlike GetEvetIcon, the pictures are not distinct: FB and News share one, and Phone shares its
// picture with any unknown type.
std::string Util::GetEvetIcon2(EZyEventType type) {
    switch (type) {
        case EZyEventType::eRE_Line: return "img_TypeTalk";
        case EZyEventType::eRE_FB: return "img_TypeMail";
        case EZyEventType::eRE_Phone: return "img_TypeCall";
        case EZyEventType::eRE_News: return "img_TypeMail";
        default: return "img_TypeCall";
    }
}

// An unknown type has no name and gives an empty string, whereas both icon lookups still return a
// picture for it.
std::string Util::GetTypeName(EZyEventType type) {
    switch (type) {
        case EZyEventType::eRE_Line: return GetTextIndex(ETextIndex::eTI_2511_Msg);
        case EZyEventType::eRE_FB: return GetTextIndex(ETextIndex::eTI_2551_FB);
        case EZyEventType::eRE_Phone: return GetTextIndex(ETextIndex::eTI_2601_Phone);
        case EZyEventType::eRE_News: return GetTextIndex(ETextIndex::eTI_2651_News);
        default: return std::string();
    }
}

// Returns the field just as the row holds it, with no GetTextIndex lookup in between.
std::string Util::GetCurrencyText(ECurrencyType type) {
    const CurrencyQueryTable* table = QueryDB::Currency();
    const CurrencyQueryRow* row = table ? table->GetDataByID(static_cast<int32_t>(type)) : nullptr;
    return row ? row->m_CurrencyTextID : std::string();
}

std::string Util::GetCurrencyIcon(ECurrencyType type) {
    const CurrencyQueryTable* table = QueryDB::Currency();
    const CurrencyQueryRow* row = table ? table->GetDataByID(static_cast<int32_t>(type)) : nullptr;
    return row ? row->m_CurrencyIcon : std::string();
}

// Only item rewards are named here, with value taken as the item id; any other reward type gives
// an empty string without touching the table.
std::string Util::GetRewardItemName(ESigninRewardType type, int32_t value) {
    if (type != ESigninRewardType::eSRT_Item) return std::string();
    const ItemQueryTable* table = QueryDB::Item();
    const ZyItemQueryRow* row = table ? table->GetDataByID(value) : nullptr;
    return row ? row->m_Name : std::string();
}

std::string Util::GetCharacterNameByStageType(EStageType type) {
    const auto t = static_cast<int32_t>(type);
    // Works on the numeric order of the enum: every type from eST_Char1Story to eST_Char4StageB
    // counts as belonging to a character.
    if (t < static_cast<int32_t>(EStageType::eST_Char1Story) || t > static_cast<int32_t>(EStageType::eST_Char4StageB))
        return std::string();
    // Each character owns six consecutive stage types. An offset of 5 gives 5 / 6 + 1 = 1, and an
    // offset of 7 gives 2. Inserting a type inside the range would shift all later ones to the
    // wrong character.
    const int32_t lead = (t - static_cast<int32_t>(EStageType::eST_Char1Story)) / 6 + 1;
    const ZyCharQueryRow* row = CharacterOf(ECharType::ECT_Man, lead);
    return row ? row->m_Name : std::string();
}

// The id means something different per type: for ECT_Man it leads to a state whose row holds the
// avatar, for ECT_Other it is the number within the type, and for ECT_Multiple it is the row id.
std::string Util::GetCharacterImage(ECharType type, int32_t id) {
    switch (type) {
        case ECharType::ECT_Man: {
            const int32_t state = CharacterManagerService::CharState.Call(0, id);
            // State 0 is answered with a fixed avatar before the table is consulted, so it needs
            // no row there.
            if (state == 0) return "avatar_0001";
            const CharStateQueryTable* table = QueryDB::CharState();
            const CharStateQueryRow* row = table ? table->GetDataByID(state) : nullptr;
            return row ? row->m_Avatar : std::string();
        }
        case ECharType::ECT_Other: {
            const ZyCharQueryRow* row = CharacterOf(ECharType::ECT_Other, id);
            return row ? row->m_Icon : std::string();
        }
        case ECharType::ECT_Multiple: {
            const CharQueryTable* table = QueryDB::Char();
            const ZyCharQueryRow* row = table ? table->GetDataByID(id) : nullptr;
            return row ? row->m_Icon : std::string();
        }
        default: return std::string();
    }
}
