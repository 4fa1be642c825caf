// Names other players chose reach every screen through a store: each reader of a
// name keeps its plain text, so a name typed with rich-text tags is never drawn
// as markup (half bold, in red) on one screen and printed raw on another.
#include <functional>
#include <string>
#include <vector>

#include "client/store/player/ActivityDB.h"
#include "client/store/player/PlotActivityDB.h"
#include "client/store/player/TeamDB.h"
#include "client/store/social/ChannelDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/NewVoiceDB.h"
#include "client/store/social/PVPDB.h"
#include "client/store/social/TourConcertDB.h"
#include "engine/text/Text.h"
#include "tests/client/store/player/PlayerTestSupport.h"

namespace {

// The own-record and new voice member chunks below spell this id out as 880001, so a change here
// has to be made in those strings too.
constexpr int32_t kPlayer = 880001;

class PlayerNamesFlowTest : public playertest::PlayerTest {
protected:
};

// One message and the way to read back what it left: flow, op and chunk go to Flow(), then stored
// fetches the name from the store that took it. what only labels a failed check.
struct Reader {
    const char* what;
    int32_t flow, op;
    // The placeholder is in capitals so that keys such as Name and TeamName are left alone; it
    // stands without quotes because Quoted adds them.
    std::string chunk;  // NAME stands for the name as a Lua string
    // Looks the record up afresh on each call, so it must run after the message. Where a lookup
    // can come back null or empty it gives "(none)", which matches no expected name, so a lost
    // record fails the comparison instead of being dereferenced.
    std::function<std::string()> stored;
};

// Escapes single quotes before wrapping the text in them, so a quote inside a name does not end
// the Lua string early: it's becomes 'it\'s'.
std::string Quoted(const std::string& s) { return "'" + engine::Text::Replace(s, "'", "\\'") + "'"; }

// Crosses ten readers with five typed names, fifty checks in all. A new store that keeps a
// player's name is covered by adding one row to readers.
TEST_F(PlayerNamesFlowTest, EveryReaderOfANameKeepsItsPlainText) {
    const std::vector<Reader> readers = {
        {"own record", 8, 0, "PlayerInfoData = {PlayerID = 880001, PlayerLv = 7, PlayerLastName = NAME, PlayerFirstName = ''}",
         []() -> std::string { return DB::Char()->GetCharData()->Name(); }},
        {"friend", 25, 0, "FriendInfo = {{ID = 7, Name = NAME, Lv = 7, CardID = 1002, CardLv = 3}}",
         []() -> std::string { return DB::Friend()->FriendList().empty() ? "(none)" : DB::Friend()->FriendList().front()->Name; }},
        {"event board", 35, 4, "ActivityInfo = {{RecommendID = 3, KeyID = 1, ID = 10, Name = NAME, Rank = 1, Score = 9}}",
         []() -> std::string {
             // The arguments 3 and 1 repeat the chunk's RecommendID and KeyID; the entry's own ID,
             // 10, is not part of the lookup.
             const auto& board = DB::Activity()->GetLeaderBoardData(3, 1);
             return board.empty() ? "(none)" : board.front()->m_Name;
         }},
        {"story partner", 35, 13, "ActivityInfo = {{RecommendID = 6, GroupID = 1, Score = 1, Partners = {{ID = 31, Name = NAME}}}}",
         []() -> std::string {
             auto data = DB::PlotActivity()->GetPlotActivityData(6, 1);
             if (!data || !data->m_Partners || data->m_Partners->empty()) return std::string("(none)");
             return data->m_Partners->begin()->second->m_Name;
         }},
        {"arena challenger", 28, 3, "PVPInfo = {{ID = 11, Rank = 5, Name = NAME}}",
         []() -> std::string {
             auto rival = DB::PVP()->GetMatchData(11);
             return rival ? rival->m_Name : "(none)";
         }},
        {"tour rival", 49, 3, "ConcertTourInfo = {{RecommendID = 7101, GroupID = 1, Rivals = {{Loc = 1, ID = 5, Name = NAME}}}}",
         []() -> std::string {
             // The last argument is the rival's Loc, 1, not its ID, 5; the key pairs RecommendID
             // 7101 with GroupID 1.
             const TourConcertEnemyData* rival = DB::TourConcert()->GetTourConcertEnemyData(ConcertKey(7101, 1), 1);
             return rival ? rival->m_EnemyData.Name : "(none)";
         }},
        {"new voice member", 50, 2,
         "NewVoiceInfo = {OwnerID = 5, RecommendID = 1, Difficulty = 1, CloseTime = 9,"
         " PlayerTeam = {{ID = 880001, Position = 0, RivalData = {Name = NAME}}}}",
         []() -> std::string {
             // This lookup takes no id: the team entry sent carries the same id that the loop
             // below sets on Player().
             auto me = DB::NewVoice()->GetNewVoicePlayerData();
             return me ? me->Name : "(none)";
         }},
        {"new voice invitee", 50, 8, "NewVoiceInfo = {InviteList = {{ID = 3, RivalData = {Name = NAME}}}}",
         []() -> std::string {
             auto room = DB::NewVoice()->GetNewVoiceStageData();
             if (!room || !room->InviteList || room->InviteList->empty()) return std::string("(none)");
             return room->InviteList->front()->Name;
         }},
        {"live comment", 45, 1, "LiveInfo = {ChannelID = 3, LiveMessage = {{MessageID = 1, SenderName = NAME, Content = 'x'}}}",
         []() -> std::string {
             LiveData* live = DB::Channel()->GetLiveData(EChannelCharType::eECCT_Char2, 3);
             return live && !live->Messages().empty() ? live->Messages().front()->SenderName() : std::string("(none)");
         }},
        {"team", 10, 0, "CardInfo = {{TeamID = 2, TeamName = NAME, Member1 = 1001}}",
         []() -> std::string {
             // The team and its name are both pointers, so each is checked before the name is
             // read.
             const TeamData* team = DB::Team()->GetTeamData(2);
             return team && team->GetTeamName() ? *team->GetTeamName() : "(none)";
         }},
    };
    // Hostile names as a player may type them, and what every screen shows of them.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"<b>星</b>夜", "星夜"},
        {"<color=red>夜風</color>", "夜風"},
        {"<size=80>大</size><i>字</i>", "大字"},
        {"<color=#FF0000FF>阿光", "阿光"},  // an unclosed tag
        {"<3 小雨 <不是標籤>", "<3 小雨 <不是標籤>"},  // no tag: kept as typed
    };
    for (const auto& [typed, shown] : names) {
        SCOPED_TRACE(typed);
        World({}, {{"ChannelQueryTable", playertest::SampleSheet("C_Channel")},
                   {"MainMapQueryTable", playertest::SampleSheet("C_MainMap")},
                   {"PVPQueryTable", playertest::SampleSheet("C_PVP")}});
        // Set before any message goes out, so the player already has this id when the team entry
        // bearing it arrives.
        Player().SetID(kPlayer);
        for (const Reader& r : readers) {
            // The typed name is quoted first and then put in place of NAME, so the store receives
            // the tags as typed: Name = '<b>星</b>夜' goes in and 星夜 is expected back.
            Flow(r.flow, r.op, engine::Text::Replace(r.chunk, "NAME", Quoted(typed)));
            // EXPECT rather than ASSERT lets the remaining readers run after a mismatch, so one
            // run shows each store that differs.
            EXPECT_EQ(r.stored(), shown) << r.what;
        }
    }
}

}  // namespace
