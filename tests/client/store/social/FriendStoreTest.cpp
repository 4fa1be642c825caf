// The friend store over the sample tables: the NPC passers-by, the random
// picks, the key rules, the sender of a key, the progress line and the dots'
// "not seen" flags.
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "client/store/player/CardData.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/SocialStoreServices.h"
#include "tests/client/store/social/SocialTestSupport.h"

namespace {

// Calls the store directly, without the flow, so the rules seen here are the store's own. The
// index fixtures further down derive from this class for its helpers.
class FriendStoreTest : public socialtest::SocialTest {
protected:
    FriendDB& Friends() { return *DB::Friend(); }
    // Every call makes a new record, so two players with the same id are still separate entries
    // that can be told apart by name.
    static FriendDataPtr Player(int32_t id, std::string name = "") {
        auto p = std::make_shared<FriendData>();
        p->ID = id;
        p->Name = std::move(name);
        return p;
    }
    // Ids always start at 101, whatever the list already holds: a second call would repeat them,
    // so a test that wants more friends adds the further ids itself.
    void AddFriends(int32_t n) {
        for (int32_t i = 1; i <= n; ++i) Friends().AddFriendData(EFriendTabType::eFTT_Friend, Player(100 + i));
    }
    static std::vector<int32_t> Ids(const FriendDB::PlayerList& list) {
        std::vector<int32_t> ids;
        for (const FriendDataPtr& f : list) ids.push_back(f->ID);
        return ids;
    }
};

TEST_F(FriendStoreTest, NpcPassersByAreBuiltFromTheTableAndSharedBetweenTheirStages) {
    // Rows 1 (stage 1002), 2 (1002, 2001), 3 (pool and 1002), 4 (pool only).
    EXPECT_EQ(Ids(Friends().GetStageNPCData(1002)), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Ids(Friends().GetStageNPCData(2001)), (std::vector<int32_t>{2}));
    // Stage 0 stands for the general pool, the same list that GetRandNPCList draws from.
    EXPECT_EQ(Ids(Friends().GetStageNPCData(0)), (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(Friends().GetStageNPCData(9999).empty());
    // One record for a row listed under several stages.
    EXPECT_EQ(Friends().GetStageNPCData(1002)[2], Friends().GetStageNPCData(0)[0]);
    EXPECT_EQ(Friends().GetStageNPCData(1002)[1], Friends().GetStageNPCData(2001)[0]);
    const FriendData& npc = *Friends().GetStageNPCData(2001)[0];
    EXPECT_EQ(npc.Name, "熱心的學姐");
    EXPECT_EQ(npc.LV, 20);
    EXPECT_EQ(npc.Icon, 9334);  // her own avatar card
    EXPECT_FALSE(npc.IsIconEvolve);
    EXPECT_EQ(npc.CardSize, 1);
    EXPECT_EQ(npc.StageProcess, 0);
    ASSERT_NE(npc.MainCard, nullptr);
    EXPECT_EQ(npc.MainCard->ID, 1005);
    EXPECT_EQ(npc.MainCard->Lv, 20);
    EXPECT_EQ(npc.MainCard->Star, 2);
    EXPECT_TRUE(npc.MainCard->IsEvolve);
    // NPCs are no friends.
    EXPECT_EQ(Friends().FriendCount(), 0);
}

TEST_F(FriendStoreTest, RandomPicksAreDistinctAndLeaveTheirSourceAlone) {
    // No more players than asked: all of them, in their order.
    AddFriends(3);
    // Only three friends exist, so asking for five returns them all without a shuffle; the pool of
    // two behaves the same way when asked for four.
    EXPECT_EQ(Ids(Friends().GetRandFriendList(5)), (std::vector<int32_t>{101, 102, 103}));
    EXPECT_EQ(Ids(Friends().GetRandNPCList(4)), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(Friends().GetStageNPCData(0).size(), 2u);
    // Eight friends: five distinct ones, and the same draw from the same seed.
    for (int32_t i = 4; i <= 8; ++i) Friends().AddFriendData(EFriendTabType::eFTT_Friend, Player(100 + i));
    // The same seed is set before both draws. They can only agree if the picks depend on
    // engine::Random and the list alone, and if the first draw left the list in its order.
    engine::Random::InitState(3);
    const std::vector<int32_t> first = Ids(Friends().GetRandFriendList(5));
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(std::set<int32_t>(first.begin(), first.end()).size(), 5u);
    for (int32_t id : first) EXPECT_TRUE(id >= 101 && id <= 108) << id;
    engine::Random::InitState(3);
    EXPECT_EQ(Ids(Friends().GetRandFriendList(5)), first);
    EXPECT_EQ(Friends().FriendCount(), 8);
    EXPECT_EQ(Ids(Friends().GetRandNPCList(1)).size(), 1u);
    // A count of zero or below gives an empty list, and a negative one is not taken for a very
    // large number.
    EXPECT_TRUE(Friends().GetRandFriendList(0).empty());
    EXPECT_TRUE(Friends().GetRandFriendList(-1).empty());
    EXPECT_TRUE(Friends().GetRandNPCList(-1).empty());
}

TEST_F(FriendStoreTest, AnEmptyPoolGivesNoNpc) {
    // A table whose rows name stages only: no general pool at all.
    DestroyRoot();
    // The root is destroyed before its tables and made again only after the new ones are loaded,
    // so the new store builds its passers-by from the changed sheet.
    m_Tables.reset();
    auto sheets = SocialSheets();
    // The last column lists the stages of a row, parted by semicolons. Neither row names 0, so no
    // pool entry comes into being, and a random pick has to cope with that.
    sheets["NPCPasserQueryTable"] =
        "#class\tNPCPasserQueryTable\n#version\t1\t1797465600\n"
        "1\tA\t10\t11\t0\t1004\t10\t1\t0\t1002\n2\tB\t10\t11\t0\t1004\t10\t1\t0\t2001;1002\n";
    LoadTables(sheets);
    CreateRoot();
    EXPECT_TRUE(Friends().GetRandNPCList(4).empty());
    // Row 2 names 2001 first and 1002 second, yet stands behind row 1: a stage lists its
    // passers-by in table order.
    EXPECT_EQ(Ids(Friends().GetStageNPCData(1002)), (std::vector<int32_t>{1, 2}));
}

TEST_F(FriendStoreTest, ListsKeepTheirPlaceAndTabsWithoutAListDoNothing) {
    AddFriends(3);
    Friends().UpdateFriendData(EFriendTabType::eFTT_Friend, Player(102, "new"));
    EXPECT_EQ(Ids(Friends().FriendList()), (std::vector<int32_t>{101, 102, 103}));
    EXPECT_EQ(Friends().FriendList()[1]->Name, "new");
    Friends().UpdateFriendData(EFriendTabType::eFTT_Friend, Player(555));  // not held: nothing
    EXPECT_EQ(Friends().FriendCount(), 3);
    // The store itself does not refuse a second entry: the flow tests first.
    Friends().AddFriendData(EFriendTabType::eFTT_Friend, Player(101));
    EXPECT_EQ(Friends().FriendCount(), 4);
    // Neither the search tab nor an unknown tab value has a list behind it. Adding to them is
    // dropped without harm to the other tabs, and reading the search tab gives an empty list.
    Friends().AddFriendData(EFriendTabType::eFTT_FriendSearch, Player(9));
    Friends().AddFriendData(static_cast<EFriendTabType>(42), Player(9));
    EXPECT_TRUE(Friends().FriendDataList(EFriendTabType::eFTT_FriendSearch).empty());
    // 101, 102, 103, 101 becomes 101, 103, 101. With three entries left, location 3 is the first
    // one past the end and gives null, as does -1.
    Friends().RemoveFriendData(EFriendTabType::eFTT_Friend, 102);
    EXPECT_EQ(Ids(Friends().FriendList()), (std::vector<int32_t>{101, 103, 101}));
    EXPECT_EQ(Friends().GetDataByLoc(1)->ID, 103);
    EXPECT_EQ(Friends().GetDataByLoc(3), nullptr);
    EXPECT_EQ(Friends().GetDataByLoc(-1), nullptr);
}

TEST_F(FriendStoreTest, SendAllKeyIsAvailableWhileSomeFriendHasNoWaitingKey) {
    EXPECT_FALSE(Friends().IsSendAllKeyAvailable());  // no friends
    AddFriends(2);
    EXPECT_TRUE(Friends().IsSendAllKeyAvailable());  // no sent-key records
    // A sent-key record blocks its friend until its time is reached; one friend without such a
    // record is enough for the answer to be yes.
    Friends().AddSendKeyData(std::make_shared<FriendKeyData>(101, socialtest::kNow + 60));
    EXPECT_TRUE(Friends().IsSendAllKeyAvailable());  // 102 has none
    Friends().AddSendKeyData(std::make_shared<FriendKeyData>(102, socialtest::kNow + 1));
    EXPECT_FALSE(Friends().IsSendAllKeyAvailable());
    Friends().UpdateSendKeyData(102, socialtest::kNow);  // the time is now: it may go
    EXPECT_TRUE(Friends().IsSendAllKeyAvailable());
    Friends().UpdateSendKeyData(102, socialtest::kNow + 1);
    // Only the clock moves here. Friend 102's time is reached while 101 still waits until kNow +
    // 60, so the answer has to change without any change to friends or keys.
    SetNow(socialtest::kNow + 1);
    EXPECT_TRUE(Friends().IsSendAllKeyAvailable());
    Friends().RemoveSendKeyData(555);
    Friends().RemoveSendKeyData(101);
    EXPECT_FALSE(Friends().HasSendKeyData(101));
    EXPECT_TRUE(Friends().HasSendKeyData(102));
}

// The hint is kept as friends and keys change; after every step of a long random run
// of adds (repeated ids too), sends, time changes, expiries, removals and clears it
// must say what a walk of both lists says.
TEST_F(FriendStoreTest, TheSendKeyHintFollowsEveryChangeOfFriendsAndKeys) {
    // The reference answer, worked out anew from both lists. It takes the first record of a
    // friend, as the store's own lookup does, so repeated keys are judged by the same rule. With
    // no friends it says false.
    auto walked = [&](int32_t now) {
        const FriendDB::KeyList& keys = Friends().SendKeyDatas();
        for (const FriendDataPtr& f : Friends().FriendList()) {
            auto sent =
                std::find_if(keys.begin(), keys.end(), [&](const FriendKeyDataPtr& k) { return k->FriendID == f->ID; });
            if (sent == keys.end() || (*sent)->Time <= now) return true;
        }
        return false;
    };
    // A fixed seed makes every run take the same steps, so the step number in a failure leads back
    // to the same state.
    std::mt19937 rng(101);
    int32_t now = socialtest::kNow;
    int changes[9] = {};
    int answers[2] = {};
    for (int step = 0; step < 4000; ++step) {
        // With only eight ids, adds, sends and removals keep hitting the same friends, which
        // produces repeats and absent ids in plenty.
        const int32_t id = 1 + static_cast<int32_t>(rng() % 8);
        // The time lies between now - 1 and now + 6, so two of the eight values are already due
        // and the others still wait.
        const int32_t time = now - 1 + static_cast<int32_t>(rng() % 8);
        // Weights of the changes, in the order of the cases below.
        static constexpr int kWeights[] = {15, 10, 30, 3, 15, 12, 12, 1, 2};
        int change = 0;
        // Walks the weights until the pick falls inside one: 57 drops to 42, 32 and 2, and 2 is
        // below the fourth weight, so change 3 is taken. The weights add up to 100 and the pick is
        // at most 99, so the walk ends inside the table; keep that sum when changing them.
        for (int pick = static_cast<int>(rng() % 100); pick >= kWeights[change]; ++change) pick -= kWeights[change];
        switch (change) {
            case 0: Friends().AddFriendData(EFriendTabType::eFTT_Friend, Player(id)); break;  // may repeat an id
            case 1: Friends().RemoveFriendData(EFriendTabType::eFTT_Friend, id); break;
            case 2:  // a key sent, as the flow records it
                if (Friends().HasSendKeyData(id))
                    Friends().UpdateSendKeyData(id, time);
                else
                    Friends().AddSendKeyData(std::make_shared<FriendKeyData>(id, time));
                break;
            // Adds without asking first, so a friend may hold several records. Case 2 never adds a
            // second one.
            case 3: Friends().AddSendKeyData(std::make_shared<FriendKeyData>(id, time)); break;  // a repeated key
            case 4: Friends().UpdateSendKeyData(id, time); break;
            case 5: Friends().RemoveSendKeyData(id); break;
            case 6:  // the clock: keys expire, or the server's time is set back
                // Moves the clock by -1 to 2 seconds. The local time and the store's clock must
                // change together, or the walk and the hint would judge by different times.
                now += static_cast<int32_t>(rng() % 4) - 1;
                SetNow(now);
                break;
            case 7: Friends().ClearFriendList(EFriendTabType::eFTT_Friend); break;
            case 8: {
                // The reversal happens after SortableList has returned, on the store's own list,
                // so positions remembered from before no longer hold. The answer itself does not
                // depend on the order of friends.
                FriendDB::PlayerList& list = *Friends().SortableList(EFriendTabType::eFTT_Friend);
                std::reverse(list.begin(), list.end());
                break;
            }
        }
        ++changes[change];
        const bool hint = Friends().IsSendAllKeyAvailable();
        // Stops at the first difference, since the later steps build on the same state and would
        // only repeat the failure.
        ASSERT_EQ(hint, walked(now)) << "step " << step << ", change " << change;
        // The bool serves as the index: 0 counts the "no" answers and 1 the "yes" answers.
        ++answers[hint];
    }
    // A change that never came up would pass unproved, so each of the nine must have happened at
    // least once.
    for (int n : changes) EXPECT_GT(n, 0);
    EXPECT_GT(answers[0], 100);  // both answers come up often
    EXPECT_GT(answers[1], 100);
}

TEST_F(FriendStoreTest, AKeysSenderIsAFriendBeforeATemporaryEntry) {
    Friends().AddFriendData(EFriendTabType::eFTT_Temp, Player(7, "temp"));
    Friends().AddFriendData(EFriendTabType::eFTT_Temp, Player(8, "temp only"));
    Friends().AddFriendData(EFriendTabType::eFTT_Friend, Player(7, "friend"));
    // The temporary 7 was added first, so the friend wins by the list it is in and not by age.
    EXPECT_EQ(Friends().GetDataByKeyData(FriendKeyData(7, 1))->Name, "friend");
    EXPECT_EQ(Friends().GetDataByKeyData(FriendKeyData(8, 1))->Name, "temp only");
    EXPECT_EQ(Friends().GetDataByKeyData(FriendKeyData(9, 1)), nullptr);
    // Keys are named by sender and time together.
    Friends().AddKeyData(std::make_shared<FriendKeyData>(7, 100));
    Friends().AddKeyData(std::make_shared<FriendKeyData>(7, 200));
    EXPECT_TRUE(Friends().HasKeyData(7, 200));
    EXPECT_FALSE(Friends().HasKeyData(7, 300));
    // Sender 7 is held, but not with time 300, so nothing is removed. The next call takes only the
    // key of time 100.
    Friends().RemoveKeyData(7, 300);
    Friends().RemoveKeyData(7, 100);
    ASSERT_EQ(Friends().KeyDatas().size(), 1u);
    EXPECT_EQ(Friends().KeyDatas()[0]->Time, 200);
}

TEST_F(FriendStoreTest, TheProgressLineNamesTheLeadChapterAndStage) {
    FriendData p;
    p.StageProcess = 1001;  // chapter 0
    EXPECT_EQ(p.GetProgressContent(), "進行中：序章");
    p.StageProcess = 1103;  // type 10 (lead 2), chapter 1, stage 1
    EXPECT_EQ(p.GetProgressContent(), "進行中：沈知遠 第1章 第1關");
    // Without a lead the name is empty but the space after it stays, so the chapter follows the
    // colon with a gap.
    p.StageProcess = 1401;  // type 2: no lead
    EXPECT_EQ(p.GetProgressContent(), "進行中： 第12章 第5關");
    // When no stage is found the whole line is empty, without even the leading words.
    p.StageProcess = 0;  // an NPC: no stage
    EXPECT_EQ(p.GetProgressContent(), "");
}

TEST_F(FriendStoreTest, EachLeadTakesSixStageTypesFromTypeThree) {
    // Map rows made from stage 1103's, with only the id, the type, the chapter and the stage changed.
    DestroyRoot();
    m_Tables.reset();
    auto sheets = SocialSheets();
    std::string& map = sheets["MainMapQueryTable"];
    // The newline before the id ties the match to the first column, so a 1103 in another cell
    // cannot be taken for the row.
    const size_t at = map.find("\n1103\t");
    ASSERT_NE(at, std::string::npos);
    std::vector<std::string> cells;
    {
        const std::string line = map.substr(at + 1, map.find('\n', at + 1) - at - 1);
        size_t from = 0;
        // Cuts the row at its tabs and keeps empty cells, so every column keeps its number. The
        // last cell has no tab behind it and is added after the loop.
        for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            cells.push_back(line.substr(from, tab - from));
        cells.push_back(line.substr(from));
    }
    // Both ends of every lead's range are tried: 3 to 8, 9 to 14, 15 to 20 and 21 to 26. That is
    // (type - 3) / 6, so 14 gives 1 and 15 gives 2. Types 2 and 27 lie just outside and name
    // nobody.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {2, ""}, {3, "林柏宇"}, {8, "林柏宇"}, {9, "沈知遠"}, {14, "沈知遠"}, {15, "顧星辰"},
        {20, "顧星辰"}, {21, "韓以澈"}, {26, "韓以澈"}, {27, ""},
    };
    for (const auto& [type, name] : cases) {
        std::vector<std::string> row = cells;
        // The type is part of the id, so each case gets its own row and the loop below can find it
        // again.
        row[0] = std::to_string(990000 + type);
        row[2] = std::to_string(type);
        row[3] = "3";
        row[5] = "4";
        map += "\n";
        for (size_t i = 0; i < row.size(); ++i) map += (i ? "\t" : "") + row[i];
    }
    map += "\n";
    LoadTables(sheets);
    CreateRoot();
    FriendData p;
    for (const auto& [type, name] : cases) {
        p.StageProcess = 990000 + type;
        EXPECT_EQ(p.GetProgressContent(), "進行中：" + name + " 第3章 第4關") << "type " << type;
    }
}

TEST_F(FriendStoreTest, NewInvitationsAndKeysMarkTheirDotsNotSeen) {
    using engine::PlayerPrefs;
    // All three flags start as seen, so a 0 further down can only come from the add just before
    // it.
    for (const char* key : {"Vemo_ACCEPT_FRIEND_HINT", "Vemo_SEND_KEY_HINT", "Vemo_GET_KEY_HINT"}) PlayerPrefs::SetInt(key, 1);
    Friends().AddFriendData(EFriendTabType::eFTT_Apply, Player(1));
    EXPECT_EQ(PlayerPrefs::GetInt("Vemo_ACCEPT_FRIEND_HINT"), 1);  // only invitations
    Friends().AddFriendData(EFriendTabType::eFTT_Accept, Player(2));
    EXPECT_EQ(PlayerPrefs::GetInt("Vemo_ACCEPT_FRIEND_HINT"), 0);
    Friends().AddSendKeyData(std::make_shared<FriendKeyData>(2, 5));
    EXPECT_EQ(PlayerPrefs::GetInt("Vemo_SEND_KEY_HINT"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Vemo_GET_KEY_HINT"), 1);
    Friends().AddKeyData(std::make_shared<FriendKeyData>(2, 5));
    EXPECT_EQ(PlayerPrefs::GetInt("Vemo_GET_KEY_HINT"), 0);
    // Once the dot store has filled its setters, they are called instead.
    int calls = 0;
    // The setter is shared by the whole program and the lambda holds a reference to a local
    // variable, so it must be cleared before the test ends.
    VemoHintService::SetVemoGetKeyHintNotSeen.Fill([&] { ++calls; });
    PlayerPrefs::SetInt("Vemo_GET_KEY_HINT", 1);
    Friends().AddKeyData(std::make_shared<FriendKeyData>(2, 6));
    VemoHintService::SetVemoGetKeyHintNotSeen.Clear();
    EXPECT_EQ(calls, 1);
    // The flag is still 1: a filled setter takes the place of the direct write and does not come
    // on top of it.
    EXPECT_EQ(PlayerPrefs::GetInt("Vemo_GET_KEY_HINT"), 1);
}

TEST_F(FriendStoreTest, AScreenKeepsItsFriendAfterTheStoresAreReplaced) {
    Friends().AddFriendData(EFriendTabType::eFTT_Friend, Player(1, "kept"));
    // This copy of the shared pointer keeps the record alive when ReSet() drops the store that
    // listed it.
    FriendDataPtr kept = Friends().GetDataByID(1);
    DB::instance()->ReSet();
    EXPECT_EQ(Friends().FriendCount(), 0);
    EXPECT_EQ(kept->Name, "kept");
}

}  // namespace

namespace {

// These tests check that finding a player by id and the order of the list stay in step, whatever
// was removed, replaced or sorted before.
class FriendIndexTest : public FriendStoreTest {
protected:
    static constexpr EFriendTabType kTab = EFriendTabType::eFTT_Friend;
    std::vector<int32_t> Held() { return Ids(Friends().FriendList()); }
};

TEST_F(FriendIndexTest, RemovalKeepsTheOrderAndEveryLookup) {
    struct Case {
        const char* what;
        std::vector<int32_t> removed;
        std::vector<int32_t> left;
    } cases[] = {
        {"the first", {101}, {102, 103, 104, 105, 106}},
        {"the last", {106}, {101, 102, 103, 104, 105}},
        {"most, packing the rest", {101, 102, 104, 105}, {103, 106}},
        {"an absent id", {999}, {101, 102, 103, 104, 105, 106}},
        {"the same twice", {103, 103}, {101, 102, 104, 105, 106}},
        {"every one", {104, 101, 106, 103, 102, 105}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use the same store, so each starts by clearing the list and adding 101 to 106
        // anew.
        Friends().ClearFriendList(kTab);
        AddFriends(6);
        for (int32_t id : c.removed) {
            Friends().RemoveFriendData(kTab, id);
            // Asked after each removal and not just at the end, so lookups fall between the
            // removals, while entries taken out earlier may still affect the positions of the
            // rest.
            EXPECT_FALSE(Friends().HasFriend(id));
            EXPECT_EQ(Friends().GetDataByID(id), nullptr);
        }
        EXPECT_EQ(Held(), c.left);
        EXPECT_EQ(Friends().FriendCount(), static_cast<int32_t>(c.left.size()));
        // Every id left must be found both by id and at its place in the list; a position off by
        // one would return a neighbour with another id.
        for (size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_TRUE(Friends().HasFriend(c.left[i]));
            ASSERT_NE(Friends().GetDataByID(c.left[i]), nullptr);
            EXPECT_EQ(Friends().GetDataByID(c.left[i])->ID, c.left[i]);
            EXPECT_EQ(Friends().GetDataByLoc(static_cast<int32_t>(i))->ID, c.left[i]);
        }
    }
}

TEST_F(FriendIndexTest, AnUpdateReplacesInPlaceAndARepeatedIdIsFoundAgainAfterItsFirstGoes) {
    AddFriends(3);
    Friends().UpdateFriendData(kTab, Player(102, "new"));
    EXPECT_EQ(Held(), (std::vector<int32_t>{101, 102, 103}));
    EXPECT_EQ(Friends().GetDataByID(102)->Name, "new");
    Friends().UpdateFriendData(kTab, Player(555, "absent"));  // nothing for an absent id
    EXPECT_EQ(Held(), (std::vector<int32_t>{101, 102, 103}));
    // The list may hold an id twice: the first entry is the one found and removed.
    Friends().AddFriendData(kTab, Player(101, "second"));
    // The empty name shows that the older entry is the one found, since the new one is called
    // "second".
    EXPECT_EQ(Friends().GetDataByID(101)->Name, "");
    // Removing the first 101 must not make the id unknown: the lookup moves on to the entry at the
    // end, and 101, 102, 103, 101 becomes 102, 103, 101.
    Friends().RemoveFriendData(kTab, 101);
    EXPECT_TRUE(Friends().HasFriend(101));
    EXPECT_EQ(Friends().GetDataByID(101)->Name, "second");
    EXPECT_EQ(Held(), (std::vector<int32_t>{102, 103, 101}));
    Friends().RemoveFriendData(kTab, 101);
    EXPECT_FALSE(Friends().HasFriend(101));
    EXPECT_EQ(Held(), (std::vector<int32_t>{102, 103}));
}

TEST_F(FriendIndexTest, ASortedListIsStillFoundAndTabsKeepTheirOwnIndexes) {
    AddFriends(5);
    // A removal before the sort makes sure that the list handed out has no gap where 102 was.
    Friends().RemoveFriendData(kTab, 102);
    // A screen sorts the store's own list in place.
    FriendDB::PlayerList* list = Friends().SortableList(kTab);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Ids(*list), (std::vector<int32_t>{101, 103, 104, 105}));
    // The list is now 105, 104, 103, 101. The update and the removal that follow must go by the
    // new places: 104 is replaced where it stands and 105 leaves the front.
    std::reverse(list->begin(), list->end());
    Friends().UpdateFriendData(kTab, Player(104, "moved"));
    Friends().RemoveFriendData(kTab, 105);
    EXPECT_EQ(Held(), (std::vector<int32_t>{104, 103, 101}));
    EXPECT_EQ(Friends().GetDataByID(104)->Name, "moved");
    // The same id in another tab is another entry.
    Friends().AddFriendData(EFriendTabType::eFTT_Temp, Player(103, "temp"));
    Friends().RemoveFriendData(kTab, 103);
    EXPECT_FALSE(Friends().HasFriend(103));
    EXPECT_TRUE(Friends().HasTemp(103));
    EXPECT_FALSE(Friends().Has(EFriendTabType::eFTT_FriendSearch, 103));  // a tab without a list
}

class FriendKeyIndexTest : public FriendStoreTest {
protected:
    // Turns the records into pairs of friend and time, so one comparison covers content and order,
    // repeated keys included.
    static std::vector<std::pair<int32_t, int32_t>> Keys(const FriendDB::KeyList& list) {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const FriendKeyDataPtr& k : list) out.emplace_back(k->FriendID, k->Time);
        return out;
    }
    void Send(int32_t id, int32_t time) { Friends().AddSendKeyData(std::make_shared<FriendKeyData>(id, time)); }
    void Receive(int32_t id, int32_t time) { Friends().AddKeyData(std::make_shared<FriendKeyData>(id, time)); }
};

TEST_F(FriendKeyIndexTest, SentKeysKeepTheirOrderAndEveryLookupThroughRemovals) {
    struct Case {
        const char* what;
        std::vector<int32_t> removed;
        std::vector<int32_t> left;
    } cases[] = {
        {"the first", {1}, {2, 3, 4, 5, 6}},
        {"the last", {6}, {1, 2, 3, 4, 5}},
        {"most, packing the rest", {1, 2, 4, 5}, {3, 6}},
        {"an absent id", {99}, {1, 2, 3, 4, 5, 6}},
        {"the same twice", {3, 3}, {1, 2, 4, 5, 6}},
        {"every one", {4, 1, 6, 3, 2, 5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (!Friends().SendKeyDatas().empty()) Friends().RemoveSendKeyData(Friends().SendKeyDatas()[0]->FriendID);
        // The time is tied to the id, 300 for friend 3, so a lookup that returned another friend's
        // key would show by its time.
        for (int32_t id = 1; id <= 6; ++id) Send(id, 100 * id);
        for (int32_t id : c.removed) {
            Friends().RemoveSendKeyData(id);
            EXPECT_FALSE(Friends().HasSendKeyData(id));
            EXPECT_EQ(Friends().GetSendKeyData(id), nullptr);
        }
        std::vector<std::pair<int32_t, int32_t>> want;
        for (int32_t id : c.left) want.emplace_back(id, 100 * id);
        EXPECT_EQ(Keys(Friends().SendKeyDatas()), want);
        for (int32_t id : c.left) {
            ASSERT_NE(Friends().GetSendKeyData(id), nullptr);
            EXPECT_EQ(Friends().GetSendKeyData(id)->Time, 100 * id);
        }
    }
    // A repeated friend: the first key is found, updated and removed first.
    Send(7, 1);
    Send(8, 2);
    Send(7, 3);
    Friends().UpdateSendKeyData(7, 10);
    Friends().UpdateSendKeyData(99, 10);  // absent: nothing
    EXPECT_EQ(Keys(Friends().SendKeyDatas()), (std::vector<std::pair<int32_t, int32_t>>{{7, 10}, {8, 2}, {7, 3}}));
    // With the first key of friend 7 gone, the lookup passes to the later one of time 3. Only the
    // second removal makes the friend unknown.
    Friends().RemoveSendKeyData(7);
    EXPECT_EQ(Friends().GetSendKeyData(7)->Time, 3);
    Friends().RemoveSendKeyData(7);
    EXPECT_FALSE(Friends().HasSendKeyData(7));
    EXPECT_EQ(Keys(Friends().SendKeyDatas()), (std::vector<std::pair<int32_t, int32_t>>{{8, 2}}));
}

TEST_F(FriendKeyIndexTest, ReceivedKeysAreFoundByFriendAndTimeThroughUpdatesSortsAndRemovals) {
    Receive(1, 100);
    Receive(2, 100);
    Receive(1, 200);
    Receive(1, 100);  // the same key twice
    EXPECT_TRUE(Friends().HasKeyData(1, 200));
    EXPECT_FALSE(Friends().HasKeyData(2, 200));
    // An update retimes the friend's first key: it is found by its new time only.
    Friends().UpdateKeyData(1, 300);
    // An update names the friend alone and not the old time, unlike a removal, which needs both.
    Friends().UpdateKeyData(9, 300);  // absent: nothing
    EXPECT_EQ(Keys(Friends().KeyDatas()), (std::vector<std::pair<int32_t, int32_t>>{{1, 300}, {2, 100}, {1, 200}, {1, 100}}));
    EXPECT_TRUE(Friends().HasKeyData(1, 300));
    EXPECT_TRUE(Friends().HasKeyData(1, 100));  // its twin, last
    // Takes the twin at the end, as the friend's first key now has time 300. Left are 1 at 300, 2
    // at 100 and 1 at 200.
    Friends().RemoveKeyData(1, 100);
    EXPECT_FALSE(Friends().HasKeyData(1, 100));
    Friends().RemoveKeyData(1, 100);  // absent now: nothing
    Friends().RemoveKeyData(1, 300);
    EXPECT_EQ(Keys(Friends().KeyDatas()), (std::vector<std::pair<int32_t, int32_t>>{{2, 100}, {1, 200}}));
    // The friend's first key is now the one of time 200.
    Friends().UpdateKeyData(1, 250);
    // The retimed key must be found under 250 and no longer under 200, so a lookup by friend and
    // time has to follow the change.
    EXPECT_TRUE(Friends().HasKeyData(1, 250));
    EXPECT_FALSE(Friends().HasKeyData(1, 200));
    // A screen sorts the keys in place; lookups follow.
    FriendDB::KeyList& keys = Friends().SortableKeyDatas();
    // Added after the reference was taken and visible through it, since the reference is the
    // store's own list. 2, 1, 3 then turns into 3, 1, 2.
    Receive(3, 50);
    std::reverse(keys.begin(), keys.end());
    EXPECT_EQ(Keys(Friends().KeyDatas()), (std::vector<std::pair<int32_t, int32_t>>{{3, 50}, {1, 250}, {2, 100}}));
    Friends().RemoveKeyData(2, 100);
    Friends().UpdateKeyData(3, 60);
    EXPECT_EQ(Keys(Friends().KeyDatas()), (std::vector<std::pair<int32_t, int32_t>>{{3, 60}, {1, 250}}));
    for (auto [id, time] : {std::pair{3, 60}, {1, 250}}) EXPECT_TRUE(Friends().HasKeyData(id, time)) << id;
}

TEST_F(FriendKeyIndexTest, AThousandKeysComeAndGoInTheirOrder) {
    // Only seven different times are shared by a thousand friends, so a key can be told from the
    // others only by friend and time together.
    for (int32_t id = 0; id < 1000; ++id) Receive(id, id % 7);
    for (int32_t id = 0; id < 1000; id += 3) Friends().RemoveKeyData(id, id % 7);
    // 9 lies outside the times 0 to 6 given above, so an old time cannot pass for the new one.
    for (int32_t id = 1; id < 1000; id += 3) Friends().UpdateKeyData(id, 9);
    std::vector<std::pair<int32_t, int32_t>> want;
    for (int32_t id = 0; id < 1000; ++id) {
        if (id % 3 == 0) continue;
        // Of the ids that stay, those with remainder 1 were retimed and those with remainder 2
        // kept their time: 7 is expected at 9, and 8 at 8 % 7 = 1. Going up by id gives the order
        // of adding, which removals and updates must keep.
        want.emplace_back(id, id % 3 == 1 ? 9 : id % 7);
        EXPECT_TRUE(Friends().HasKeyData(id, want.back().second)) << id;
    }
    EXPECT_EQ(Keys(Friends().KeyDatas()), want);
}

}  // namespace
