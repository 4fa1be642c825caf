// The card discussion boards and flow 64: the popular list, the random pick of
// the shown messages, the player's own message, the time window, likes and
// reports, and what the flow logs.
#include <set>

#include "client/common/LOG.h"
#include "client/store/player/CardMessageDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/UpdateCardMessageData.h"
#include "engine/core/Random.h"
#include "tests/client/store/StoreFlowTest.h"

namespace {

// SetUp gives the player this ID. Message() writes as character 1 unless told otherwise, so a
// message is the player's own only where a test asks for it.
constexpr int32_t kSelf = 4242;
constexpr int32_t kCard = 7;

class CardMessageTest : public storetest::StoreFlowTest {
protected:
    void SetUp() override {
        StoreFlowTest::SetUp();
        DB::Char()->GetCharData()->SetID(kSelf);
    }
    // The log level is global and one test raises it, so it is put back before the next test runs.
    void TearDown() override {
        LOG::SetLogLevel(0);
        StoreFlowTest::TearDown();
    }
    CardMessageDB& Boards() { return *DB::CardMessage(); }
    // Both times follow from the ID: message 5 gets TimeStamp 1005 and WriteTime 5005. The two
    // ranges differ, so a test can tell which of them a result was taken from. A writeTime of 0
    // means the default, so a literal 0 can't be requested.
    static CardMessagePtr Message(int32_t id, int32_t likes, int32_t writeTime = 0,
                                  ECardMessageState state = ECardMessageState::eCMS_Normal, int32_t writer = 1) {
        auto m = std::make_shared<CardMessage>();
        m->MessageID = id;
        m->TimeStamp = 1000 + id;
        m->WriteTime = writeTime ? writeTime : 5000 + id;
        m->State = state;
        m->Likes = likes;
        m->CardID = kCard;
        m->CharacterID = writer;
        m->CharacterName = "writer";
        m->Content = "text " + std::to_string(id);
        return m;
    }
    // Reads the IDs in list order. The lookup creates the board when the card has none, so don't
    // call this before a check that no board exists.
    std::vector<int32_t> Popular() {
        std::vector<int32_t> ids;
        for (const CardMessagePtr& m : Boards().GetOrNewCardMessageCollection(kCard)->PopularMessageList())
            ids.push_back(m->MessageID);
        return ids;
    }
    // Builds one message as a Lua table literal. The name and content go in unescaped between
    // single quotes, so neither may contain a quote or a backslash.
    static std::string Record(int32_t id, int32_t likes, int32_t state, int32_t writer, const std::string& name,
                              const std::string& content) {
        return "{MessageID = " + std::to_string(id) + ", TimeStamp = " + std::to_string(2000 + id) +
               ", WriteTime = " + std::to_string(9000 + id) + ", State = " + std::to_string(state) +
               ", Likes = " + std::to_string(likes) + ", CardID = 7, CharacterID = " + std::to_string(writer) +
               ", CharacterName = '" + name + "', Content = '" + content + "'}";
    }
    // The table becomes the CardMessageInfo global before the handler runs, and op selects how it
    // is read: 0 and 2 carry messages, 1 and 4 carry message IDs per card.
    void Board64(int32_t op, const std::string& table) {
        Flow(&UpdateCardMessageData::OnUpdateCardMessageData, 64, op, "CardMessageInfo = " + table);
    }
};

TEST_F(CardMessageTest, ThePopularListKeepsTheThreeMostLikedInArrivalOrderAmongEquals) {
    // Messages 2 and 4 both have two likes. With room for three, the earlier arrival takes the
    // last place and message 4 stays out.
    for (auto [id, likes] : {std::pair{1, 5}, {2, 2}, {3, 9}, {4, 2}}) Boards().AddMessageAndCheckTime(Message(id, likes));
    EXPECT_EQ(Popular(), (std::vector<int32_t>{3, 1, 2}));
    const CardMessageCollection& board = *Boards().GetOrNewCardMessageCollection(kCard);
    EXPECT_TRUE(board.MessageDict().Find(2)->get()->IsHot);
    EXPECT_FALSE(board.MessageDict().Find(4)->get()->IsHot);

    Boards().AddMessageAndCheckTime(Message(5, 1));  // one like is never popular
    Boards().AddMessageAndCheckTime(Message(1, 1));  // dropping below two leaves the list
    // Message 4 still has two likes on the board, but the place freed by message 1 is not refilled
    // from there, so the list is left with two entries.
    EXPECT_EQ(Popular(), (std::vector<int32_t>{3, 2}));
    Boards().AddMessageAndCheckTime(Message(2, 12));  // growing moves, never listed twice
    EXPECT_EQ(Popular(), (std::vector<int32_t>{2, 3}));
    Boards().AddMessageAndCheckTime(Message(6, 10));
    Boards().AddMessageAndCheckTime(Message(7, 11));  // a fourth pushes the last out
    // The likes are now 12, 11 and 10; message 3 with 9 falls out, and its IsHot flag must be
    // cleared with it.
    EXPECT_EQ(Popular(), (std::vector<int32_t>{2, 7, 6}));
    EXPECT_FALSE(board.MessageDict().Find(3)->get()->IsHot);
    // A removed message of two likes or more is still popular.
    Boards().AddMessageAndCheckTime(Message(8, 20, 0, ECardMessageState::eCMS_Remove));
    EXPECT_EQ(Popular().front(), 8);
}

TEST_F(CardMessageTest, ARepeatedFirstLoadListsEachMessageOnce) {
    // The second round brings new objects with the same IDs, so a repeat has to be recognised by
    // MessageID and not by pointer.
    for (int round = 0; round < 2; ++round)
        for (auto [id, likes] : {std::pair{1, 5}, {2, 3}, {3, 4}}) Boards().InitMessage(Message(id, likes));
    EXPECT_EQ(Popular(), (std::vector<int32_t>{1, 3, 2}));
    const std::vector<CardMessagePtr> shown = Boards().GetRandomCardMessages(kCard);
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(CardMessageTest, TheShownListIsThePopularOnesThenARandomPickNewestWrittenFirst) {
    EXPECT_TRUE(Boards().GetRandomCardMessages(99).empty());
    for (int32_t id = 1; id <= 3; ++id) Boards().AddMessageAndCheckTime(Message(id, 10 + id));
    // 40 others with write times in no order, and one removed; one of them banned.
    for (int32_t i = 0; i < 41; ++i) {
        // Index 0 is the removed message and index 1 the banned one. Likes are 0 or 1, so none of
        // the 41 can become popular, and the step of 37 modulo 101 scatters the write times
        // without repeats: 7000, 7037, 7074, 7010.
        const int32_t id = 100 + i;
        const auto state = i == 0 ? ECardMessageState::eCMS_Remove
                                  : i == 1 ? ECardMessageState::eCMS_Ban : ECardMessageState::eCMS_Normal;
        Boards().AddMessageAndCheckTime(Message(id, i % 2, 7000 + (i * 37) % 101, state));
    }
    const CardMessageCollection& board = *Boards().GetOrNewCardMessageCollection(kCard);
    // The text is replaced when a banned message is stored; the message itself stays on the board.
    EXPECT_EQ(board.MessageDict().Find(101)->get()->Content, "訊息含有不當文字。");

    auto pick = [this] {
        // Seeding inside the lambda makes each call start from the same random state, which the
        // repeat comparison below relies on.
        engine::Random::InitState(20240703);
        std::vector<int32_t> ids;
        for (const CardMessagePtr& m : Boards().GetRandomCardMessages(kCard)) ids.push_back(m->MessageID);
        return ids;
    };
    const std::vector<int32_t> ids = pick();
    // Three popular messages plus 27 drawn from the 40 that are not removed.
    ASSERT_EQ(ids.size(), 30u);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + 3), (std::vector<int32_t>{3, 2, 1}));
    std::set<int32_t> distinct(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), 30u);
    EXPECT_FALSE(distinct.contains(100));  // removed: never picked
    int32_t previous = INT32_MAX;
    // The check starts at 3 because the popular messages in front are ordered by likes, not by
    // write time.
    for (size_t i = 3; i < ids.size(); ++i) {
        const int32_t written = board.MessageDict().Find(ids[i])->get()->WriteTime;
        EXPECT_LE(written, previous) << i;
        previous = written;
    }
    EXPECT_EQ(pick(), ids);  // the same seed, the same pick
    engine::Random::InitState(7);
    std::vector<int32_t> other;
    for (const CardMessagePtr& m : Boards().GetRandomCardMessages(kCard)) other.push_back(m->MessageID);
    // Compared as sets, so the difference has to lie in which messages were picked and not merely
    // in their order.
    EXPECT_NE(std::set<int32_t>(other.begin(), other.end()), distinct);

    // Fewer others than room: all of them.
    CardMessageDB fresh;
    for (int32_t id = 1; id <= 4; ++id) fresh.InitMessage(Message(id, 0, 100 - id));
    EXPECT_EQ(fresh.GetRandomCardMessages(kCard).size(), 4u);
}

TEST_F(CardMessageTest, ThePlayersOwnMessageTheTimeWindowLikesAndReports) {
    EXPECT_EQ(Boards().GetSelfLatestMessage(kCard), nullptr);
    EXPECT_FALSE(Boards().HasAppraised(kCard, 1));
    EXPECT_TRUE(Boards().m_CardMessageDict.empty());  // those reads make no board
    EXPECT_EQ(Boards().GetNewestTime(kCard), 0);
    EXPECT_EQ(Boards().GetOldestTime(kCard), 0);

    // The first load notes the own message but leaves the window alone.
    Boards().InitMessage(Message(1, 0, 0, ECardMessageState::eCMS_Normal, kSelf));
    Boards().InitMessage(Message(2, 0));
    ASSERT_NE(Boards().GetSelfLatestMessage(kCard), nullptr);
    EXPECT_EQ(Boards().GetSelfLatestMessage(kCard)->MessageID, 1);
    EXPECT_EQ(Boards().GetNewestTime(kCard), 0);
    EXPECT_EQ(Boards().GetOldestTime(kCard), 0);

    // Updates move the window; the own message that arrives last is the latest, whatever its time.
    Boards().AddMessageAndCheckTime(Message(5, 0, 9000, ECardMessageState::eCMS_Normal, kSelf));
    Boards().AddMessageAndCheckTime(Message(3, 0, 1, ECardMessageState::eCMS_Normal, kSelf));
    Boards().AddMessageAndCheckTime(Message(9, 0));
    // The window follows TimeStamp, not WriteTime: IDs 5, 3 and 9 give 1003 to 1009, and message
    // 3's write time of 1 plays no part.
    EXPECT_EQ(Boards().GetNewestTime(kCard), 1009);
    EXPECT_EQ(Boards().GetOldestTime(kCard), 1003);
    EXPECT_EQ(Boards().GetSelfLatestMessage(kCard)->MessageID, 3);

    // The player is whoever the player record names.
    DB::Char()->GetCharData()->SetID(55);
    Boards().AddMessageAndCheckTime(Message(10, 0, 0, ECardMessageState::eCMS_Normal, kSelf));
    EXPECT_EQ(Boards().GetSelfLatestMessage(kCard)->MessageID, 3);
    Boards().AddMessageAndCheckTime(Message(11, 0, 0, ECardMessageState::eCMS_Normal, 55));
    EXPECT_EQ(Boards().GetSelfLatestMessage(kCard)->MessageID, 11);

    Boards().AddAppraiseMessage(kCard, {3, 3, 9});
    // Reports are kept per card, so message 2 reported on card 8 does not count as reported on
    // card 7.
    Boards().AddReportMessage(8, {2});
    EXPECT_TRUE(Boards().HasAppraised(kCard, 3));
    EXPECT_FALSE(Boards().HasAppraised(kCard, 2));
    EXPECT_TRUE(Boards().HasReported(8, 2));
    EXPECT_FALSE(Boards().HasReported(kCard, 2));
    // The repeated 3 is stored twice; the list does not remove duplicates.
    EXPECT_EQ(Boards().GetOrNewCardMessageCollection(kCard)->m_AppraiseList.size(), 3u);
}

TEST_F(CardMessageTest, TheFlowFillsTheBoardsAndLogsOnlyMessageIds) {
    LOG::SetLogLevel(eDB);
    // The braces and percent signs would be altered if the strings were ever used as a format, so
    // they must arrive unchanged. State 3 on the second record is the banned state, which replaces
    // its text.
    Board64(0, "{" + Record(1, 3, 1, 55, "小明{0}", "%c% 好看") + ", " + Record(2, 0, 3, kSelf, "me", "bad") + "}");
    EXPECT_EQ(Codes(), std::vector<int32_t>{143});
    const CardMessageCollection& board = *Boards().GetOrNewCardMessageCollection(kCard);
    const CardMessage& first = *board.MessageDict().Find(1)->get();
    EXPECT_EQ(first.CharacterName, "小明{0}");
    EXPECT_EQ(first.Content, "%c% 好看");
    EXPECT_EQ(first.WriteTime, 9001);
    EXPECT_EQ(first.State, ECardMessageState::eCMS_Normal);
    EXPECT_EQ(board.MessageDict().Find(2)->get()->Content, "訊息含有不當文字。");
    EXPECT_EQ(Popular(), std::vector<int32_t>{1});
    EXPECT_EQ(Boards().GetNewestTime(kCard), 2002);
    EXPECT_EQ(Boards().GetOldestTime(kCard), 2001);
    EXPECT_EQ(Boards().GetSelfLatestMessage(kCard)->MessageID, 2);
    EXPECT_TRUE(m_Log->Contains("MessageID:\t1"));
    EXPECT_TRUE(m_Log->Contains("MessageID:\t2"));
    // Even at this log level only message IDs may be written, never a writer's name or text.
    EXPECT_FALSE(m_Log->Contains("小明"));
    EXPECT_FALSE(m_Log->Contains("好看"));

    // Operator 2 is the first load: message 3 has TimeStamp 2003, which would have become the
    // newest time had it come through operator 0.
    Board64(2, "{" + Record(3, 2, 1, 56, "b", "c") + "}");
    EXPECT_EQ(Boards().GetNewestTime(kCard), 2002);  // the first load leaves the window
    Board64(1, "{{CardID = 7, Messages = {{MessageID = 3}, {MessageID = 1}}}}");
    Board64(4, "{{CardID = 7, Messages = {{MessageID = 2}}}, {CardID = 8, Messages = {}}}");
    // One refresh for each of operators 2, 1 and 4; the code from the earlier call was already
    // taken by the previous Codes().
    EXPECT_EQ(Codes(), (std::vector<int32_t>{143, 143, 143}));
    EXPECT_TRUE(Boards().HasAppraised(kCard, 3));
    EXPECT_TRUE(Boards().HasAppraised(kCard, 1));
    EXPECT_TRUE(Boards().HasReported(kCard, 2));
    // An empty message list still creates the board of card 8.
    EXPECT_EQ(Boards().m_CardMessageDict.count(8), 1u);

    Board64(5, "{}");
    // An unknown operator is logged as an error and sends no refresh.
    EXPECT_TRUE(Codes().empty());
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 5"));

    // Without the root nothing is written; the refresh still comes.
    DestroyRoot();
    Board64(0, "{" + Record(4, 3, 1, 55, "x", "y") + "}");
    EXPECT_EQ(Codes(), std::vector<int32_t>{143});
    // The record is still read and logged even though there is no store to put it in.
    EXPECT_TRUE(m_Log->Contains("MessageID:\t4"));
}

}  // namespace
