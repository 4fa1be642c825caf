// The social stores fed long lists: the same contents as the plain algorithm they
// replaced (kept here as the model: a scan per record, the list re-sorted after
// each), through repeated ids, equal keys, removals of held and absent records and
// reads in between, whichever way a message sends them.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "client/store/social/ARDB.h"
#include "client/store/social/ChannelDB.h"
#include "client/store/player/CardData.h"
#include "client/store/social/MailDB.h"
#include "client/store/social/NewVoiceDB.h"
#include "client/store/social/PVPDB.h"
#include "client/store/social/UpdateLiveData.h"
#include "client/store/social/RecordDB.h"
#include "client/store/social/TourConcertDB.h"
#include "engine/core/Random.h"
#include "tests/client/store/social/SocialTestSupport.h"

namespace {

using socialtest::kNow;

// Feeds long, repeatable sequences of adds, repeats, removals and clears to the call, arena, chat,
// picture and mail stores and to a naive model side by side, then compares contents, order and
// lookups. The sequences come from the fixture's seeded generator, so the order in which a test
// calls Pick decides its data. The models are plain vectors searched from the front. The two tests
// at the end use no model: a Lua chunk computes each field from a record's numbers, the message
// goes through the dispatcher, and the C++ side recomputes the same formulas.
class SocialLongListTest : public socialtest::SocialTest {
protected:
    // Deterministic picks for the sequences.
    uint32_t m_Seed = 7;
    // Returns a value from 0 to n - 1; n must be positive. The multiplication wraps modulo 2^32,
    // and the low eight bits are dropped because they repeat with a short period in such a
    // generator. From seed 7 the first state is 1025555898, shifted to 4006077, so Pick(100000)
    // gives 6077. Adding or moving a call changes every later pick of that test.
    int32_t Pick(int32_t n) {
        m_Seed = m_Seed * 1664525u + 1013904223u;
        return static_cast<int32_t>((m_Seed >> 8) % static_cast<uint32_t>(n));
    }
};

// The call list as it was kept: a scan for the id, a sort after every update.
struct CallModel {
    struct Call {
        int32_t id, time;
        bool finish;
    };
    std::vector<Call> calls;
    // Ids in the order their notices were raised. Removing a call does not withdraw its notice, so
    // an id that is removed and sent again can appear twice.
    std::vector<int32_t> notices;

    // A known id has its time and finish flag overwritten and raises no notice, whatever notify
    // says; a notice needs both a new id and notify.
    void Update(int32_t id, int32_t time, bool finish, bool notify) {
        auto it = std::find_if(calls.begin(), calls.end(), [id](const Call& c) { return c.id == id; });
        if (it != calls.end()) {
            it->time = time;
            it->finish = finish;
        } else {
            calls.push_back({id, time, finish});
            if (notify) notices.push_back(id);
        }
        // Newest first, equal times by ascending id. Ids are unique in the list, so this order is
        // total and the instability of std::sort cannot change the result.
        std::sort(calls.begin(), calls.end(), [](const Call& a, const Call& b) {
            return a.time != b.time ? a.time > b.time : a.id < b.id;
        });
    }
    void Remove(int32_t id) {
        std::erase_if(calls, [id](const Call& c) { return c.id == id; });
    }
};

TEST_F(SocialLongListTest, CallsKeepTheOrderNoticesAndRemovalsOfOneCallAtATime) {
    struct Case {
        const char* what;
        int32_t records, ids, times;  // records sent, distinct ids, distinct times
        int readEvery;                // a read of the list between records (0: only at the end)
    } cases[] = {
        {"all new, one message", 3000, 100000, 100000, 0},
        {"repeated ids and equal times", 3000, 400, 7, 0},
        {"reads in between", 1500, 300, 5, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The model is new and empty for each case, so the store and the phone notice queue have
        // to start empty too. The seed is not reset: a case continues the sequence where the one
        // before it stopped.
        DB::instance()->ReSet();
        DB::System()->SetSyncServerTime(kNow);
        MessageCenter::ClearMessage(EMessageType::eMT_PhoneMessage);
        CallModel model;
        RecordDB& calls = *DB::Record();
        for (int32_t i = 0; i < c.records; ++i) {
            // Ids run from 1 to c.ids. That leaves 0 free to mean "no call" in the newest-record
            // check, and c.ids + 1 as an id that is never sent.
            const int32_t id = 1 + Pick(c.ids);
            // About one step in five is a removal. With 100000 ids it mostly names an absent call;
            // with 300 or 400 it often hits a held one.
            if (Pick(5) == 0) {
                calls.RemoveRecord(id);
                model.Remove(id);
            } else {
                // With 7 distinct times the values run from kNow down to kNow - 6000, so thousands
                // of records share them and the id tie-break decides much of the order.
                const int32_t time = kNow - 1000 * Pick(c.times);
                const bool finish = Pick(2) == 0, notify = Pick(3) != 0;
                calls.UpdateRecord(id, time, finish, notify);
                model.Update(id, time, finish, notify);
            }
            // Testing readEvery first keeps a zero from reaching the modulus. With 37 the reads
            // come after steps 0, 37, 74 and so on, so the list has to be in order in the middle
            // of the sequence as well as at its end.
            if (c.readEvery && i % c.readEvery == 0) {
                ASSERT_EQ(calls.GetAllRecord().size(), model.calls.size()) << i;
                const RecordDataPtr newest = calls.GetNewestRecord();
                // An empty list must give a null newest record, which both sides map to 0.
                ASSERT_EQ(newest ? newest->m_Id : 0, model.calls.empty() ? 0 : model.calls.front().id) << i;
            }
        }
        // Times are compared as Unix seconds, so the store's local time has to convert back to
        // exactly the value that was sent.
        std::vector<std::tuple<int32_t, int64_t, bool>> held, expected;
        for (const RecordDataPtr& r : calls.GetAllRecord())
            held.emplace_back(r->m_Id, engine::LocalTime::ToUnix(r->m_GetTime), r->m_IsFinish);
        for (const CallModel::Call& m : model.calls) expected.emplace_back(m.id, m.time, m.finish);
        EXPECT_EQ(held, expected);
        for (const CallModel::Call& m : model.calls) {
            ASSERT_EQ(calls.GetRecordByID(m.id)->m_Id, m.id);
        }
        EXPECT_EQ(calls.GetRecordByID(c.ids + 1), nullptr);
        std::vector<int32_t> notices;
        // Without a handler the list stays empty, which matches when the model raised no notice.
        if (auto* h = Notices<PhoneMessageHandler>(EMessageType::eMT_PhoneMessage))
            for (const auto& record : h->m_PhoneMessageQueue) notices.push_back(record->m_Id);
        EXPECT_EQ(notices, model.notices);
    }
}

// The arena's lists as they were kept: a scan for the id (the time for a fight record).
struct ArenaModel {
    std::vector<int32_t> offered, board;
    std::vector<std::pair<int32_t, int32_t>> reviews;  // (time, index)
    // Appends an id that is not there yet; an id already held keeps its place and nothing about it
    // changes.
    static void Upsert(std::vector<int32_t>& list, int32_t id) {
        if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    }
    // The index is the list's length on arrival and is never renumbered, so it can repeat after a
    // removal. Times 10, 20, 30 get 0, 1, 2; remove 10 and add 40, and 40 also gets 2. A repeated
    // time changes nothing.
    void Review(int32_t time) {
        for (auto& [t, i] : reviews)
            if (t == time) return;
        reviews.emplace_back(time, static_cast<int32_t>(reviews.size()));
    }
    // Erasing one entry is enough because Review refuses repeated times. The entries behind it
    // move up but keep their indexes.
    void RemoveReview(int32_t time) {
        auto it = std::find_if(reviews.begin(), reviews.end(), [time](const auto& r) { return r.first == time; });
        if (it != reviews.end()) reviews.erase(it);
    }
};

TEST_F(SocialLongListTest, ArenaEntriesAndFightRecordsKeepArrivalOrderLookupsAndIndexes) {
    struct Case {
        const char* what;
        int32_t steps, ids;
        int readEvery;
    } cases[] = {
        {"all new, one message", 4000, 1000000, 0},
        {"repeated ids, clears and removals", 4000, 300, 0},
        {"reads in between", 2000, 200, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DB::instance()->ReSet();
        ZyDB::PVPDB& arena = *DB::PVP();
        ArenaModel model;
        auto ids = [](const std::vector<ZyDB::PvPRankingDataPtr>& list) {
            std::vector<int32_t> out;
            for (const auto& e : list) out.push_back(e->m_ID);
            return out;
        };
        auto reviews = [&] {
            std::vector<std::pair<int32_t, int32_t>> out;
            for (const auto& r : arena.PvPReviewDataList()) out.emplace_back(r->m_FightTime, r->m_HistoryIndex);
            return out;
        };
        for (int32_t i = 0; i < c.steps; ++i) {
            const int32_t id = 1 + Pick(c.ids);
            // The case with a million ids picks from 0 to 2 and so just adds. The others pick from
            // 0 to 7, which brings in review removals and the rare clears.
            switch (Pick(c.ids > 1000 ? 3 : 8)) {
                case 0:
                    // The store is asked to create an entry only when its own lookup finds none,
                    // while the model searches its list. A lookup that still found an entry after
                    // a clear would skip the creation here and leave the two lists different.
                    if (!arena.GetMatchData(id)) arena.NewMatchData(id);
                    ArenaModel::Upsert(model.offered, id);
                    break;
                case 1:
                    if (!arena.GetLeaderboardData(id)) arena.NewLeaderboardData(id);
                    ArenaModel::Upsert(model.board, id);
                    break;
                case 2:
                    // For fight records the picked number serves as the fight time, which is their
                    // key.
                    if (!arena.GetReviewData(id)) arena.NewReviewData(id);
                    model.Review(id);
                    break;
                case 3:
                case 4:
                    arena.RemoveReviewData(id);
                    model.RemoveReview(id);
                    break;
                case 5:
                    // A clear needs a second pick of one in fifty, about one step in 400 for this
                    // list, so it has time to grow long between clears.
                    if (Pick(50) == 0) {
                        arena.ClearMatchData();
                        model.offered.clear();
                    }
                    break;
                default:
                    // Two of the eight picks lead here, so the leaderboard is cleared about once
                    // in 200 steps.
                    if (Pick(50) == 0) {
                        arena.ClearLeaderboard();
                        model.board.clear();
                    }
                    break;
            }
            if (c.readEvery && i % c.readEvery == 0) {
                ASSERT_EQ(reviews(), model.reviews) << i;
            }
        }
        // The id vectors are compared whole, so a wrong arrival order fails just as a missing or
        // doubled entry does.
        EXPECT_EQ(ids(arena.PvPRankingMatchData()), model.offered);
        EXPECT_EQ(ids(arena.PvPLeaderBoardgData()), model.board);
        EXPECT_EQ(reviews(), model.reviews);
        for (int32_t id : model.offered) {
            ASSERT_EQ(arena.GetMatchData(id)->m_ID, id);
        }
        for (int32_t id : model.board) {
            ASSERT_EQ(arena.GetLeaderboardData(id)->m_ID, id);
        }
        // Looks up by time and checks the stored index, which after removals may differ from the
        // entry's position in the list.
        for (auto& [time, index] : model.reviews) {
            ASSERT_EQ(arena.GetReviewData(time)->m_HistoryIndex, index);
        }
        // Picked ids start at 1, so 0 was never added and must not be found.
        EXPECT_EQ(arena.GetMatchData(0), nullptr);
        EXPECT_EQ(arena.GetReviewData(0), nullptr);
    }
}

TEST_F(SocialLongListTest, AChatRoomKeepsTheFirstLineOfAnIdWhetherReadAddedOrReplaced) {
    // A message's lines: the first of a repeated id is kept.
    Lua(R"(
        Room = { LiveMessage = {} }
        for i = 1, 3000 do
            Room.LiveMessage[i] = { MessageID = i % 700, SenderName = "s" .. i, Content = "c", SendTime = i }
        end)");
    // GetMessages gets the room table on top of the Lua stack. This test calls it directly instead
    // of through Run, so it empties the stack itself afterwards.
    lua_getglobal(m_L, "Room");
    const LiveMessageList read = UpdateLiveData::GetMessages(m_L);
    lua_settop(m_L, 0);
    ASSERT_EQ(read.size(), 700u);
    for (size_t i = 0; i < read.size(); ++i) {
        ASSERT_EQ(read[i]->ID(), static_cast<int32_t>((i + 1) % 700));
        ASSERT_EQ(read[i]->SenderName(), "s" + std::to_string(i + 1));
    }
    // Added one at a time, and after the room is replaced: the model is a scan per line.
    LiveData room(1);
    std::vector<int32_t> model;
    // Returns whether the room's answer agreed with the model, not whether the line was added, so
    // a correctly refused repeat also gives true.
    auto add = [&](int32_t id) {
        const bool added = room.AddMessage(std::make_shared<LiveMessage>(id, "", "", 0.0f));
        const bool expected = std::find(model.begin(), model.end(), id) == model.end();
        if (expected) model.push_back(id);
        return added == expected;
    };
    for (int32_t i = 0; i < 3000; ++i) ASSERT_TRUE(add(Pick(900))) << i;
    // Replacing the lines must also replace what the room knows of their ids. An id such as 800,
    // perhaps added before, is absent from the new lines and has to be accepted again, while 0 to
    // 699 are now repeats.
    room.SetMessages(read);
    model.clear();
    for (const LiveMessagePtr& m : read) model.push_back(m->ID());
    // Picks run from 0 to 1399, so about half of them fall on ids that came with the replacement.
    for (int32_t i = 0; i < 1000; ++i) ASSERT_TRUE(add(Pick(1400))) << i;
    std::vector<int32_t> held;
    for (const LiveMessagePtr& m : room.Messages()) held.push_back(m->ID());
    EXPECT_EQ(held, model);
    EXPECT_FALSE(room.AddMessage(nullptr));
}

TEST_F(SocialLongListTest, ArPicturesAreKeptOnceEachInArrivalOrderFromALongMessage) {
    std::vector<int32_t> model;
    std::string records = "ARInfo = {";
    for (int i = 0; i < 5000; ++i) {
        const int32_t id = 1 + Pick(1800);
        records += "{ID=" + std::to_string(id) + "},";
        if (std::find(model.begin(), model.end(), id) == model.end()) model.push_back(id);
    }
    // The last record leaves a trailing comma before the closing brace, which Lua's table syntax
    // allows.
    Run(41, 0, records + "}");
    EXPECT_EQ(DB::AR()->ARList(), model);
    // The probes reach past both ends of the picked range of 1 to 1800: 0 below it, and 1807 to
    // 1898 above it, none of which was sent.
    for (int32_t id = 0; id < 1900; id += 13)
        EXPECT_EQ(DB::AR()->ContainsAR(id), std::find(model.begin(), model.end(), id) != model.end()) << id;
}

// The mailbox as it was kept: a scan for the unique id, the list re-sorted after each mail.
// Each mail's pin is read once, on arrival: a row the table lacks logs at every read, and
// a read per comparison made the model write millions of lines.
struct MailModel {
    std::vector<MailDataPtr> mails;
    // Keyed by the mail's address. Remove leaves its entry behind, which does no harm: if a later
    // mail gets the same address, Add overwrites the pin before the sort reads it.
    std::map<const MailData*, int32_t> pins;
    // A mail whose unique id is already held is refused and the earlier one stays untouched. This
    // also keeps unique ids distinct, which the last comparison of the sort relies on.
    bool Add(const MailDataPtr& mail) {
        for (const MailDataPtr& m : mails)
            if (m->MailUID() == mail->MailUID()) return false;
        mails.push_back(mail);
        pins[mail.get()] = mail->PinValue();
        // Higher pin first, then the earlier time, then the smaller unique id. With no two mails
        // equal under this order, the result does not depend on the order of arrival.
        std::sort(mails.begin(), mails.end(), [this](const MailDataPtr& a, const MailDataPtr& b) {
            const int32_t pa = pins.at(a.get()), pb = pins.at(b.get());
            if (pa != pb) return pa > pb;
            if (a->MailTime() != b->MailTime()) return a->MailTime() < b->MailTime();
            return a->MailUID() < b->MailUID();
        });
        return true;
    }
    bool Remove(int32_t uid) {
        auto it = std::find_if(mails.begin(), mails.end(), [uid](const MailDataPtr& m) { return m->MailUID() == uid; });
        if (it == mails.end()) return false;
        mails.erase(it);
        return true;
    }
    // Searches by table id, which several mails may share, so removing one mail does not mean that
    // its id is gone.
    bool Find(int32_t mailID) const {
        return std::any_of(mails.begin(), mails.end(), [mailID](const MailDataPtr& m) { return m->MailID() == mailID; });
    }
};

TEST_F(SocialLongListTest, TheMailboxKeepsTheOrderOfASortAfterEachMailThroughRemovalsAndRepeats) {
    struct Case {
        const char* what;
        int32_t steps, uids;
        int readEvery;
    } cases[] = {
        {"all new, one message", 2000, 1000000, 0},
        {"repeated ids, removals, equal deadlines", 2000, 300, 0},
        {"reads in between", 1200, 200, 17},
    };
    // Free mails, rows of the sample table (901 and 902 not pinned, 1 pinned), a row the table lacks.
    const int32_t tableIDs[] = {0, 0, 901, 902, 1, 777};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DB::instance()->ReSet();
        MailDB& box = *DB::Mail();
        MailModel model;
        for (int32_t i = 0; i < c.steps; ++i) {
            const int32_t uid = 1 + Pick(c.uids);
            // With a million ids the first condition is false, so that case removes nothing and
            // spends no pick here. In the others about one step in four is a removal, and both
            // sides must agree on whether the mail was held.
            if (c.uids < 1000 && Pick(4) == 0) {
                ASSERT_EQ(box.RemoveMailData(uid), model.Remove(uid)) << i;
            } else {
                auto mail = std::make_shared<MailData>();
                mail->MailUID(uid);
                mail->MailID(tableIDs[Pick(6)]);
                // Five deadlines an hour apart, from kNow to kNow + 14400, make equal times
                // common, so the unique id often decides the order.
                mail->MailTime(kNow + 3600 * Pick(5));
                mail->IsTop(Pick(2));
                // The box and the model are given the same mail object. The list checks below can
                // then compare pointers, which also shows that a refused repeat did not take the
                // place of the first mail.
                ASSERT_EQ(box.AddMailData(mail), model.Add(mail)) << i;
            }
            if (c.readEvery && i % c.readEvery == 0) {
                ASSERT_EQ(box.MailData(), model.mails) << i;
            }
        }
        EXPECT_EQ(box.MailData(), model.mails);
        EXPECT_EQ(box.GetMailNum(), static_cast<int32_t>(model.mails.size()));
        for (int32_t id : tableIDs) EXPECT_EQ(box.FindMailData(id), model.Find(id)) << id;
        EXPECT_FALSE(box.AddMailData(nullptr));
    }
}

}  // namespace

namespace {

using namespace ZyDB;

// A team card of the long messages below: a card of the table, its level and the four
// attributes the server sends, from the record's numbers.
const int32_t kTeamCardIDs[] = {1001, 1002, 1003, 1004, 1005, 2001};
// TeamCard becomes a global function, so a chunk run later can call it; ids stays reachable as its
// upvalue. Lua counts from 1, hence the + 1 that the C++ array does without: r = 1, k = 1, c = 1
// gives 5 and picks 2001 on both sides. The key parameter exists because the two messages name the
// card id differently.
const char* kTeamCardLua = R"(
    local ids = {1001, 1002, 1003, 1004, 1005, 2001}
    function TeamCard(key, r, k, c)
        return { [key] = ids[(r * 3 + k + c) % #ids + 1], Level = c + k, Decision = r + c, Create = k, Affinity = c,
                 Action = r % 7 }
    end)";

// Recomputes the formulas of the Lua TeamCard, so the two must be changed together. The attributes
// are read under enum values 1 to 4, in the order Decision, Create, Affinity, Action.
void ExpectTeamCard(const CardData& card, int32_t r, int32_t k, int32_t c) {
    EXPECT_EQ(card.ID, kTeamCardIDs[(r * 3 + k + c) % 6]);
    EXPECT_EQ(card.Lv, c + k);
    const int32_t attrs[] = {r + c, k, c, r % 7};
    for (int32_t a = 0; a < 4; ++a) {
        const int32_t* v = card.BaseAttr.Find(static_cast<EBaseAttrDataType>(a + 1));
        // A failed assertion returns from this helper alone; the calling test goes on with its
        // next card.
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(*v, attrs[a]);
    }
}

}  // namespace

// Rivals of 400 tours, three a tour, each with a team of zero to four cards: every rival
// holds its cards in the order sent, each card's HP from its attributes, its guards, and
// a repeated position keeps the later rival (with a warning).
TEST_F(SocialLongListTest, LongRivalListsKeepEveryTeamCardItsHpAndGuardsInOrder) {
    // Has to run before the message's chunk, which calls TeamCard.
    Lua(kTeamCardLua);
    Run(49, 3, R"(
        ConcertTourInfo = {}
        for r = 1, 400 do
            local rivals = {}
            for k = 1, 3 do
                local cards, guards = {}, {}
                for c = 1, (r + k) % 5 do
                    cards[c] = TeamCard("CardID", r, k, c)
                    guards[c] = { CardID = 1000 + r + c }
                end
                rivals[k] = { Loc = k == 3 and 1 or k, ID = r * 10 + k, Name = "r" .. r .. "." .. k, TeamCards = cards,
                              GuardCards = guards }
            end
            ConcertTourInfo[r] = { RecommendID = 7000 + r, GroupID = 1, Rivals = rivals }
        end)");
    // Rivals 1, 2 and 3 of a tour are sent at positions 1, 2 and 1, which makes one repeat for
    // each of the 400 tours.
    EXPECT_EQ(m_Log->Count("rival position 1 sent twice"), 400u);
    TourConcertDB& tours = *DB::TourConcert();
    for (int32_t r = 1; r <= 400; ++r) {
        for (int32_t loc = 1; loc <= 2; ++loc) {
            SCOPED_TRACE(testing::Message() << "tour " << r << " position " << loc);
            const int32_t k = loc == 1 ? 3 : 2;  // position 1 holds the later of its two rivals
            const TourConcertEnemyData* rival = tours.GetTourConcertEnemyData(ConcertKey(7000 + r, 1), loc);
            ASSERT_NE(rival, nullptr);
            EXPECT_EQ(rival->m_EnemyData.Name, "r" + std::to_string(r) + "." + std::to_string(k));
            // The card count follows the rival that was kept. Tour 1, position 1 holds rival 3
            // with 4 cards; tour 2, position 1 has none, and its lists must be empty.
            const int32_t n = (r + k) % 5;
            ASSERT_EQ(rival->m_CardDatas->size(), static_cast<size_t>(n));
            ASSERT_EQ(rival->m_Hps.size(), static_cast<size_t>(n));
            std::vector<int32_t> guards;
            for (int32_t c = 1; c <= n; ++c) {
                ExpectTeamCard(*rival->m_CardDatas->at(static_cast<size_t>(c - 1)), r, k, c);
                const TourConcertHPData& hp = *rival->m_Hps[static_cast<size_t>(c - 1)];
                EXPECT_EQ(hp.m_CardID, rival->m_CardDatas->at(static_cast<size_t>(c - 1))->ID);
                // The total is the card's four attributes as a list, in the order they were sent,
                // and the current HP starts equal to it.
                EXPECT_EQ(hp.m_TotalHp, (std::vector<int32_t>{r + c, k, c, r % 7}));
                EXPECT_EQ(hp.m_NowHp, hp.m_TotalHp);
                guards.push_back(1000 + r + c);
            }
            EXPECT_EQ(*rival->m_ProtectCard, guards);
        }
        // Position 3 is never sent, because the third rival arrives at position 1.
        EXPECT_EQ(tours.GetTourConcertEnemyData(ConcertKey(7000 + r, 1), 3), nullptr);
    }
}

// A room of 3,000 rivals and 2,000 players, repeated ids and members without a profile
// among them: each team holds every member in the order sent with its cards, and an
// update replaces both teams whole.
TEST_F(SocialLongListTest, ALongNewVoiceRoomKeepsEveryMemberAndTeamCardInOrder) {
    Lua(kTeamCardLua);
    // The counts are globals set by a short statement put in front of this text. The line break
    // that opens the string separates that statement from the function.
    const char* room = R"(
        local function Team(count, base)
            local team = {}
            for r = 1, count do
                local m = { ID = base + r % 700, Position = r % 4, IsOnline = r % 2 == 0 }
                if r % 9 ~= 0 then
                    local cards = {}
                    for c = 1, r % 4 do cards[c] = TeamCard("ID", r, 1, c) end
                    m.RivalData = { Name = "m" .. r, Level = r % 90, TeamCards = cards }
                end
                team[r] = m
            end
            return team
        end
        NewVoiceInfo = { OwnerID = 5, RecommendID = 8001, Difficulty = 2, CloseTime = 5000,
                         RivalTeam = Team(RivalCount, 100000), PlayerTeam = Team(PlayerCount, 200000) })";
    // Members 1 and 701 share an id, so a team that merged equal ids would fail the size check.
    // Every ninth member has no profile and must show an empty name and an empty, but not null,
    // card list. Member 10 has the name "m10" and 10 % 4 = 2 cards.
    auto expect = [](const NewVoiceTeam& team, int32_t count, int32_t base) {
        ASSERT_EQ(team.size(), static_cast<size_t>(count));
        for (int32_t r = 1; r <= count; ++r) {
            SCOPED_TRACE(testing::Message() << "member " << r);
            const NewVoicePlayerData& m = *team[static_cast<size_t>(r - 1)];
            EXPECT_EQ(m.ID, base + r % 700);
            EXPECT_EQ(m.Position, r % 4);
            EXPECT_EQ(m.IsOnline, r % 2 == 0);
            EXPECT_EQ(m.Name, r % 9 != 0 ? "m" + std::to_string(r) : "");
            const int32_t n = r % 9 != 0 ? r % 4 : 0;
            ASSERT_NE(m.TeamCards, nullptr);
            ASSERT_EQ(m.TeamCards->size(), static_cast<size_t>(n));
            for (int32_t c = 1; c <= n; ++c) ExpectTeamCard(*m.TeamCards->at(static_cast<size_t>(c - 1)), r, 1, c);
        }
    };
    NewVoiceDB& voice = *DB::NewVoice();
    Run(50, 2, std::string("RivalCount, PlayerCount = 3000, 2000") + room);
    const NewVoiceStageDataPtr entered = voice.GetNewVoiceStageData();
    ASSERT_NE(entered, nullptr);
    expect(*entered->RivalTeam, 3000, 100000);
    expect(*entered->PlayerTeam, 2000, 200000);
    // The update shrinks one team and grows the other, so members left over from the first message
    // would show in the sizes.
    Run(50, 5, std::string("RivalCount, PlayerCount = 1200, 2500") + room);
    // The update must keep the same stage object, so a pointer taken on entering reaches the new
    // teams.
    ASSERT_EQ(voice.GetNewVoiceStageData(), entered);
    expect(*entered->RivalTeam, 1200, 100000);
    expect(*entered->PlayerTeam, 2500, 200000);
}
