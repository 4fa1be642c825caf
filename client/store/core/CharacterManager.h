#pragma once
// The player record of the current player store, fetched through the store
// root at each call; after a return to login it gives the new record.
class CharData;

class CharacterManager {
public:
    // Nothing until the player store registers its record.
    static CharData* GetCharData();
};
