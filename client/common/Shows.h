#pragma once
// What a screen's elements stand for, in the words the screen audit writes
// (engine/ui/StandsFor.h): the gallery's check compares them over every screen.
//
//   person  a face or a figure: "char:<id>" for a row of the character table (the leads,
//           the manager, ...), "player:<name>" for a player (the player too, by her name):
//           a player is known to the others by name, so one name is one person
//   name    a person's name as a text, with the same key
//   item    an item's or a currency's picture: "item:<id>", or "currency:<type>" for an
//           item that is a currency (one thing, one picture)
//   count   a text that says how many the player owns of an item or a currency: the same
//           key; StoreValue gives what the stores hold for it
//   cap     a text whose number (a count or a time left, in seconds) may not pass the cap;
//           "reached" marks a progress text the screen shows as reached (claimable or
//           claimed), which may stand past its goal
//
//   Shows::Person(avatar, Shows::Player(data->m_Name));
//   Shows::Count(owned, Shows::ItemKey(itemId));
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Component;
class GameObject;
}
class ZyCardQueryRow;
class ZyCharQueryRow;
enum class ECharType : int32_t;
enum class ECurrencyType : int32_t;

class Shows {
public:
    // --- keys ---
    // The character table's row of that kind and number: "char:<id>"; empty when unknown.
    static std::string Character(ECharType type, int32_t number);
    static std::string Character(const ZyCharQueryRow* row);
    // As Util::GetCharacterImage finds the character: a group (ECT_Multiple) by its id,
    // the others by their number.
    static std::string CharacterAt(ECharType type, int32_t id);
    // A speaker of the story by number: a lead (1 to 20) or another character (above 20).
    static std::string Speaker(int32_t number);
    static std::string CharacterId(int32_t id) { return id != 0 ? "char:" + std::to_string(id) : std::string(); }
    static std::string Player(std::string_view name);
    // The player herself: her name as the player record holds it.
    static std::string Self();
    static std::string ItemKey(int32_t itemId);
    // The key of an owned count of the item, as Util::GetHeldAmount counts it: the gems,
    // paid or free, are counted together ("currency:2+3").
    static std::string HeldKey(int32_t itemId);
    static std::string CurrencyKey(ECurrencyType type);
    static std::string CurrencyKey(int32_t type) { return "currency:" + std::to_string(type); }

    // --- what an element stands for (on its game object; null or an empty key clears) ---
    static void Person(const engine::Component* element, const std::string& who);
    // Every picture under `root` (a portrait's layers, a figure's parts) shows `who`.
    static void PersonAll(engine::GameObject* root, const std::string& who);
    static void Name(const engine::Component* element, const std::string& who);
    // A card's picture: the card's character.
    static void CardArt(const engine::Component* element, const ZyCardQueryRow* card);
    static void Item(const engine::Component* element, const std::string& key);
    static void Count(const engine::Component* element, const std::string& key);
    static void Cap(const engine::Component* element, int64_t cap);
    static void Reached(const engine::Component* element, bool reached);

    // What the stores hold for a count's key ("item:<id>", "currency:<type>",
    // "currency:<a>+<b>" for a sum); nothing for a key they do not know.
    static std::optional<int64_t> StoreValue(std::string_view key);
};
