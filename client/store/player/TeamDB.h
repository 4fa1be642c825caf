#pragma once
// The player's eight teams of cards (DB::Team()): five stage teams, the star
// arena team, the show team and the new voice team. A team names its members
// by card id (0 an empty slot); the card flow writes names and members in place,
// so a screen may keep a team and its id list until the next return to login.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/common/ISubject.h"
#include "client/tables/TableEnums.h"

class CardData;

enum class ETeamType : int32_t {
    eTT_Invalid = -1,
    eTT_Team01 = 0,
    eTT_Team02 = 1,
    eTT_Team03 = 2,
    eTT_Team04 = 3,
    eTT_Team05 = 4,
    eTT_PVP = 5,
    eTT_TeamMax = 5,
    eTT_Show = 6,
    eTT_NewVoice = 7,
    eTT_AllTeamMax = 8,
};

class TeamData : public ISubject {
public:
    static constexpr int32_t TEAM_MAX_COUNT = 3;
    static constexpr int32_t TEAMSHOW_MAX_COUNT = 6;
    static constexpr int32_t TEAM_TOURCONCERT_COUNT = 2;

    // Stage and arena teams (and kinds below 0) start with cards 1, 2, 3; the show
    // team with six empty slots, the new voice team with three; larger kinds none.
    explicit TeamData(int32_t kind);

    static int32_t TeamMemberCount() { return TEAM_MAX_COUNT; }
    static int32_t TeamShowMemberCount() { return TEAMSHOW_MAX_COUNT; }
    bool Dirty() const { return m_Dirty; }
    void SetDirty(bool v) { m_Dirty = v; }

    // The held card of a slot; nothing for an empty slot, a slot outside the
    // team or a card the player does not hold.
    CardData* GetMemberData(int32_t slot) const;
    // For each non-empty slot in order, the held card (nothing at its place when
    // not held).
    std::vector<CardData*> GetMemberList() const;
    // The sum of one base attribute over the held members.
    int32_t GetTeamAttr(EBaseAttrDataType attr) const;
    std::vector<int32_t>& GetTeamIDList() { return m_IDs; }
    const std::vector<int32_t>& GetTeamIDList() const { return m_IDs; }
    // A slot outside the team is ignored.
    void ChangeMember(int32_t slot, int32_t id);
    void ClearTeamInfo();
    const std::optional<std::string>& GetTeamName() const { return m_TeamName; }
    void SetTeamName(std::optional<std::string> name) { m_TeamName = std::move(name); }

    std::optional<std::string> m_TeamName;
    std::vector<int32_t> m_IDs;
    bool m_Dirty = false;
};

class TeamDB {
public:
    TeamDB();

    // The team of a kind, nothing outside 0 to 7.
    TeamData* GetTeamData(int32_t index);
    const TeamData* GetTeamData(int32_t index) const;
    std::vector<TeamData>& TeamList() { return m_TeamData; }
    void SetTeamData(int32_t index, TeamData team);
    void ChangeTeamMember(int32_t teamIndex, int32_t slot, int32_t id);
    int32_t NowSelectTeam() const { return m_NowSelectTeam; }
    void SetNowSelectTeam(int32_t v) { m_NowSelectTeam = v; }
    TeamData* NowSelectTeamData() { return GetTeamData(m_NowSelectTeam); }

    std::vector<TeamData> m_TeamData;
    int32_t m_NowSelectTeam = 0;
};
