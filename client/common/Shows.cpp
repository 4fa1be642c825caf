/*
 * Builds short text keys for people, items and currencies, and attaches them to the game objects
 * of screen elements through engine::StandsFor. Key builders look rows up in the query tables or
 * the player's own record and give an empty string when they have nothing to name. The tagging
 * methods all pass through one helper, each under its own kind. StoreValue goes the other way: it
 * parses an item or currency key and reads the amount from the player's stores, so the key formats
 * written here and its parsing must change together.
 */
#include "client/common/Shows.h"

#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TableEnums.h"
#include "engine/core/Component.h"
#include "engine/text/Text.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/StandsFor.h"

#include <vector>

namespace {

void Tag(const engine::Component* element, std::string_view kind, const std::string& id) {
    if (element) engine::StandsFor::Set(element->gameObject(), kind, id);
}

// Null both before the DB is valid and while it has no character store or record, so callers need
// one check only.
const CharData* Me() {
    if (!DB::IsValid()) return nullptr;
    const CharDB* chars = DB::Char();
    return chars ? chars->GetCharData() : nullptr;
}

}  // namespace

std::string Shows::Character(ECharType type, int32_t number) {
    const CharQueryTable* table = QueryDB::Char();
    return Character(table ? table->GetDataByGroupID(type, number) : nullptr);
}

std::string Shows::Character(const ZyCharQueryRow* row) {
    if (!row) return {};
    // The player is one person under her name, wherever she is drawn; so is every other player.
    if (row->m_Type == ECharType::ECT_Player) return row->m_Num == 0 ? Self() : Player(row->m_Name);
    return "char:" + std::to_string(row->ID());
}

// A group's id goes into the key as it is, without a table lookup; any other type must have a row,
// or the key is empty.
std::string Shows::CharacterAt(ECharType type, int32_t id) {
    return type == ECharType::ECT_Multiple ? CharacterId(id) : Character(type, id);
}

std::string Shows::Speaker(int32_t number) {
    return Character(number > 20 ? ECharType::ECT_Other : ECharType::ECT_Man, number);
}

std::string Shows::Player(std::string_view name) { return name.empty() ? std::string() : "player:" + std::string(name); }

std::string Shows::Self() {
    const CharData* me = Me();
    return me ? Player(me->Name()) : std::string();
}

// A currency item is keyed by its row's m_Value1, the currency type, so it shares the key
// CurrencyKey gives. A nonzero id without a row, or with the table absent, still gives
// "item:<id>"; only id 0 gives an empty key.
std::string Shows::ItemKey(int32_t itemId) {
    const ItemQueryTable* table = QueryDB::Item();
    const ZyItemQueryRow* row = table && itemId != 0 ? table->GetDataByID(itemId) : nullptr;
    if (row && row->m_Type == EZyItemType::eIT_Currency) return "currency:" + std::to_string(row->m_Value1);
    return itemId != 0 ? "item:" + std::to_string(itemId) : std::string();
}

// Either gem item gives the same joined key, pay type first, which StoreValue splits at the plus
// sign and adds up. Everything else falls through to ItemKey.
std::string Shows::HeldKey(int32_t itemId) {
    const ItemQueryTable* table = QueryDB::Item();
    const ZyItemQueryRow* row = table && itemId != 0 ? table->GetDataByID(itemId) : nullptr;
    if (row && row->m_Type == EZyItemType::eIT_Currency &&
        (row->m_Value1 == static_cast<int32_t>(ECurrencyType::eCI_PayGem) || row->m_Value1 == static_cast<int32_t>(ECurrencyType::eCI_FreeGem)))
        return CurrencyKey(ECurrencyType::eCI_PayGem) + "+" + std::to_string(static_cast<int32_t>(ECurrencyType::eCI_FreeGem));
    return ItemKey(itemId);
}

std::string Shows::CurrencyKey(ECurrencyType type) { return "currency:" + std::to_string(static_cast<int32_t>(type)); }

void Shows::Person(const engine::Component* element, const std::string& who) { Tag(element, "person", who); }
void Shows::PersonAll(engine::GameObject* root, const std::string& who) {
    if (!root) return;
    std::vector<engine::Image*> images;
    root->GetComponentsInChildren<engine::Image>(images, true);
    for (engine::Image* image : images) Person(image, who);
}

void Shows::Name(const engine::Component* element, const std::string& who) { Tag(element, "name", who); }
void Shows::Item(const engine::Component* element, const std::string& key) { Tag(element, "item", key); }
void Shows::Count(const engine::Component* element, const std::string& key) { Tag(element, "count", key); }
void Shows::Cap(const engine::Component* element, int64_t cap) { Tag(element, "cap", std::to_string(cap)); }
// False passes an empty id, which clears a mark left from an earlier state of the element.
void Shows::Reached(const engine::Component* element, bool reached) { Tag(element, "reached", reached ? "1" : ""); }

void Shows::CardArt(const engine::Component* element, const ZyCardQueryRow* card) {
    Tag(element, "person", card ? Character(card->m_CardType, card->m_CharTypeNum) : std::string());
}

std::optional<int64_t> Shows::StoreValue(std::string_view key) {
    const CharData* me = Me();
    auto currency = [&](std::string_view n) -> std::optional<int64_t> {
        int32_t type = 0;
        // The parse must come first because it fills type; the range check then keeps the index
        // inside the Currency array before the cast to size_t.
        if (!me || !engine::Text::TryParseInt(n, type) || type < 0 || type >= static_cast<int32_t>(me->Currency.size()))
            return std::nullopt;
        return me->Currency[static_cast<size_t>(type)];
    };
    if (key.starts_with("currency:")) {
        std::string_view rest = key.substr(9);
        int64_t sum = 0;
        // Takes one part per pass: for "2+3", plus is 1, so "2" is read and rest becomes "3"; then
        // no plus is found, "3" is read and rest becomes empty, ending the loop.
        for (size_t plus; !rest.empty(); rest = plus == std::string_view::npos ? std::string_view() : rest.substr(plus + 1)) {
            plus = rest.find('+');
            const auto v = currency(rest.substr(0, plus));
            // One unreadable part drops the whole sum, so a partial total is never returned.
            if (!v) return std::nullopt;
            sum += *v;
        }
        return sum;
    }
    if (key.starts_with("item:")) {
        int32_t id = 0;
        if (!DB::IsValid() || !engine::Text::TryParseInt(key.substr(5), id)) return std::nullopt;
        const ItemDB* items = DB::Item();
        if (!items) return std::nullopt;
        const auto held = items->GetItem(id);
        // An item without an inventory entry counts as 0 held, unlike an unavailable store or a
        // malformed id, which give no value.
        return held ? held->Amount : 0;
    }
    return std::nullopt;
}
