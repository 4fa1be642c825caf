#pragma once
// The home furniture store (reached as DB::Furniture()): how many of each
// furniture item the player owns, by furniture kind, and the layout, the item
// placed in each of the twelve places of the room. Flow 67 fills it.
#include <cstdint>
#include <vector>

#include "client/tables/FurnitureQueryTable.h"
#include "engine/core/OrderedMap.h"

// The owned amount of one furniture item.
class FurniteData {
public:
    FurniteData(int32_t id, int32_t amount) : m_ID(id), m_Amount(amount) {}
    int32_t m_ID = 0;  // a furniture table row
    int32_t m_Amount = 0;
};

// The furniture id placed in each place; a new layout holds the defaults.
class FurnitureLayoutData {
public:
    int32_t m_Wall = 1;
    int32_t m_Floor = 101;
    int32_t m_Window = 201;
    int32_t m_Carpet = 701;
    int32_t m_Sofa = 301;
    int32_t m_Showcase = 401;
    int32_t m_Wardrobe = 501;
    int32_t m_Bed = 601;
    int32_t m_WallDecoration = 801;
    int32_t m_Desk = 901;
    int32_t m_Bookcase = 1001;
    int32_t m_Decoration = 1101;
};

class FurnitureDB {
public:
    FurnitureDB() = default;

    // Sets the amount of an item of the furniture table (appending it to its
    // kind's list on first report); an id without a row is left out.
    void UpdateFurnitureData(int32_t id, int32_t amount);
    // Copies every place into the held layout, which stays the same object.
    void UpdateFurnitureLayoutData(const FurnitureLayoutData& furnitureLayoutData);
    FurnitureLayoutData& FurnitureLayout() { return m_FurnitureLayoutData; }

    // Owned items by kind, each kind's list in order of first report.
    engine::OrderedMap<EFurniture, std::vector<FurniteData>> m_FurnitureMap;
    FurnitureLayoutData m_FurnitureLayoutData;
};
