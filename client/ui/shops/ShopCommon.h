#pragma once
// What the shop and welfare screens share: the server clock, text writes that
// tolerate a missing element, the picture of a reward or content entry, and the
// cells cloned from a hidden template under its parent.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/ETextIndex.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ILoadAdapter;
struct SIAPItemInfo;
class SShelvesInfoData;
class ZyCardQueryRow;
class ZyItemQueryRow;
enum class ECurrencyType : int32_t;
namespace engine {
class Component;
class Image;
class UIText;
class Button;
}  // namespace engine

namespace ShopCommon {

// The server clock in Unix seconds; 0 without the system store.
int64_t Now();
void SetText(engine::UIText* text, std::string_view value);
void SetInteractable(engine::Button* button, bool on);
// The text of a text id, by number (ids the enumeration does not name).
std::string Text(int32_t id);
// Loads the icon into the element; nothing for an empty name or a missing element.
void LoadIcon(ILoadAdapter* loader, engine::Component* image, const std::string& name);
// The currency's icon when the currency is 1 to 14 (others are not loaded).
void LoadCurrencyIcon(ILoadAdapter* loader, engine::Component* image, ECurrencyType currency);
// The currency's name from the currency table; empty without a row.
std::string CurrencyName(ECurrencyType currency);
// The product record of a goods of a type other than 3 and 6, or null.
std::shared_ptr<SIAPItemInfo> ProductOf(const SShelvesInfoData& goods);
bool IsCurrencyPriced(const SShelvesInfoData& goods);
// A decimal price as its shortest text ("30", "4.99").
std::string PriceText(float price);
// The hint texts of the purchase-limit kinds 1 to 4; an empty format otherwise.
std::string LimitText(int32_t limitKind);
// The purchases of a goods, -1 (not in the store) counting as 0.
int32_t PurchasesOf(uint32_t goodsID);
// A card's title on every screen: its character's name, "-", the card's name (one
// separator wherever a character and a card are named together: the task, pass and
// buff rows, the shops' "{0}-{1} x{2}" texts, the card screens).
std::string CardTitle(std::string_view character, std::string_view card);
std::string CardTitle(const ZyCardQueryRow& card);
// The same by card id; false when the card row is missing.
bool CardTitle(int32_t cardID, std::string& title);
// The stars a goods cell lights for a card: the player's own card's, else the one a new card has.
int32_t OwnedStars(int32_t cardID);

// The picture part of a reward or content entry: the item's icon, the clip mask
// for card clips, and for card clips and cards the card's rarity badge and frame
// at scale 1.4 (false, badge and frame hidden, when the card row is missing);
// other items the frame of their quality at scale 1, badge hidden.
struct ItemPicture {
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::GameObject> m_Mask;
    engine::Ref<engine::Image> m_Rarity;  // its children "N" .. "SSR" hold the badge pictures
    engine::Ref<engine::Image> m_Frame;
    void Find(engine::GameObject* cell, std::string_view icon, std::string_view mask, std::string_view rarity,
              std::string_view frame);
    bool Fill(ILoadAdapter* loader, const ZyItemQueryRow& item);
};

// Cells cloned from the template (hidden); they only grow and live with their screen.
template <class Cell>
class ClonedCells {
public:
    void SetTemplate(engine::GameObject* tpl) {
        m_Template = tpl;
        if (tpl) tpl->SetActive(false);
    }
    engine::GameObject* Template() const { return m_Template.get(); }
    // The cell at i, made from the template when missing; null without a template.
    Cell* At(size_t i, const std::function<std::unique_ptr<Cell>(engine::GameObject*)>& make);
    size_t size() const { return m_Cells.size(); }
    Cell* operator[](size_t i) const { return m_Cells[i].get(); }

private:
    engine::Ref<engine::GameObject> m_Template;
    std::vector<std::unique_ptr<Cell>> m_Cells;
};

engine::GameObject* CloneCell(engine::GameObject* tpl);

template <class Cell>
Cell* ClonedCells<Cell>::At(size_t i, const std::function<std::unique_ptr<Cell>(engine::GameObject*)>& make) {
    while (m_Cells.size() <= i) {
        engine::GameObject* go = CloneCell(m_Template.get());
        if (!go) return nullptr;
        m_Cells.push_back(make(go));
    }
    return m_Cells[i].get();
}

}  // namespace ShopCommon
