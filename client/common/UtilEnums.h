#pragma once
// Kinds of picture the shared lookups pick from.
#include <cstdint>

// Which attribute picture a screen shows.
enum class EBaseAttrIconType : int32_t {
    eBAIT_None = 0,
    eBAIT_Icon = 1,
    eBAIT_Card = 2,
    eBAIT_Friend = 3,
    eBAIT_Stage = 4,
    eBAIT_Star = 5,
};

// Which card background a screen shows: large, medium, small, friend, large R.
enum class EBackgroundFromType : int32_t {
    eBF_Type1 = 0,
    eBF_Type2 = 1,
    eBF_Type3 = 2,
    eBF_Type4 = 3,
    eBF_Type5 = 4,
};

// What a buy guide offers: energy or gold bought with gems, or the gem shop.
enum class EPayGuide : int32_t {
    ePG_Hp = 0,
    ePG_Gold = 1,
    ePG_Gem = 2,
};

// The player's two key kinds (an energy item's m_Value1).
enum class EKeyType : int32_t {
    eKT_MainKey = 1,
    eKT_DateKey = 2,
};
