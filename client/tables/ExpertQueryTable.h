#pragma once
// The experts of the fans screens, who can join a stage team.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "client/tables/TableEnums.h"

// Abilities of experts and stages.
enum class EZyAbilityType : int32_t {
    eAT_None = 0,
    eAT_Type1 = 1,
    eAT_Type2 = 2,
    eAT_Type3 = 3,
    eAT_Type4 = 4,
    eAT_Type5 = 5,
    eAT_Type6 = 6,
    eAT_Type7 = 7,
    eAT_Type8 = 8,
    eAT_Type9 = 9,
};

// Personality traits; from 33 on the number in a name is not its value.
enum class EZyPersonalityType : int32_t {
    eP_None = 0,
    eP_Type1 = 1,
    eP_Type2 = 2,
    eP_Type3 = 3,
    eP_Type4 = 4,
    eP_Type5 = 5,
    eP_Type6 = 6,
    eP_Type7 = 7,
    eP_Type8 = 8,
    eP_Type9 = 9,
    eP_Type10 = 10,
    eP_Type11 = 11,
    eP_Type12 = 12,
    eP_Type13 = 13,
    eP_Type14 = 14,
    eP_Type15 = 15,
    eP_Type16 = 16,
    eP_Type17 = 17,
    eP_Type18 = 18,
    eP_Type19 = 19,
    eP_Type20 = 20,
    eP_Type21 = 21,
    eP_Type22 = 22,
    eP_Type23 = 23,
    eP_Type24 = 24,
    eP_Type25 = 25,
    eP_Type26 = 26,
    eP_Type27 = 27,
    eP_Type28 = 28,
    eP_Type29 = 29,
    eP_Type30 = 30,
    eP_Type31 = 31,
    eP_Type32 = 32,
    eP_Type34 = 33,
    eP_Type35 = 34,
    eP_Type36 = 35,
    eP_Type37 = 36,
    eP_Type38 = 37,
    eP_Type39 = 38,
    eP_Type40 = 39,
    eP_Type41 = 40,
    eP_Type42 = 41,
    eP_Type44 = 42,
    eP_Type45 = 43,
    eP_Type46 = 44,
    eP_Type47 = 45,
    eP_Type48 = 46,
    eP_Type49 = 47,
};

// Advance levels of an expert.
enum class EZyAdvanceLv : int32_t {
    eAL_None = 0,
    eAL_Lv1 = 1,
    eAL_Lv2 = 2,
    eAL_Lv3 = 3,
    eAL_Lv4 = 4,
};

class ZyExpertQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ZyExpertQueryRow";

    int32_t m_Id = 0;
    std::string m_Name;
    std::string m_Icon;
    EBaseAttrDataType m_MainType{};
    int32_t m_AttrID = 0;
    EZyAbilityType m_Ability1{};
    EZyAbilityType m_Ability2{};
    EZyAbilityType m_Ability3{};
    EZyPersonalityType m_Personality1{};
    EZyPersonalityType m_Personality2{};
    EZyPersonalityType m_Personality3{};
    EZyPersonalityType m_Personality4{};
    EZyPersonalityType m_Personality5{};
    EZyPersonalityType m_Personality6{};
    EZyAdvanceLv m_AdvLv{};
    int32_t m_Coin = 0;
    int32_t m_CharacterInfo = 0;
    int32_t m_CharacterInfo1 = 0;
    std::string m_BGIcon;
    int32_t m_CharacterInfo3 = 0;
    int32_t m_UseLine = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();

    // The three abilities in field order.
    std::vector<EZyAbilityType> GetAbilitys() const;
    // The six personality traits in field order.
    std::vector<EZyPersonalityType> GetPersonalitys() const;
};

class ExpertQueryTable : public IQueryTable<ZyExpertQueryRow> {
public:
    static constexpr std::string_view TypeName = "ExpertQueryTable";
    ExpertQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Expert"; }
    std::string_view GetTableName() const override { return "Zy專家表"; }

    // The id index, then the list of all experts, which is filled only when the
    // id index build succeeded (otherwise it stays empty and the build fails).
    bool RuntimeInitQueryTable() override;

    // Every expert in table order.
    const std::vector<const ZyExpertQueryRow*>& GetAllExpert() const { return m_AllExpert; }

private:
    std::vector<const ZyExpertQueryRow*> m_AllExpert;
};
