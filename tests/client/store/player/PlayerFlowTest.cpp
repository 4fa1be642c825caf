// The player flows through the client's dispatcher with real script tables.
#include "client/store/core/RedPointDB.h"
#include "client/store/items/ItemDB.h"
#include "client/tables/ItemQueryTable.h"
#include "client/store/player/AvatarFrameDB.h"
#include "client/store/player/MemoryDB.h"
#include "engine/core/PlayerPrefs.h"
#include "client/ui/social/FavorWindows.h"
#include "client/ui/social/SocialTypes.h"
#include "tests/client/store/player/PlayerTestSupport.h"

namespace {

using playertest::PlayerTest;
using ZyType::ECountDownType;
using Codes = std::vector<int32_t>;

// Sends player, card, team, favor, show and company messages as Lua text and checks the stores,
// countdowns, log, SDK calls and windows they reach. Refresh codes gather in m_Refresh until a
// test assigns it an empty value, so expected lists grow from step to step where it is not reset.
// Window and service hooks are filled with lambdas that count or record their calls. The helper
// here reads one attribute by number and gives -1 when the map lacks it, which keeps a missing
// attribute apart from a stored 0.
int32_t A(const BaseAttrMap& m, int n) {
    const int32_t* v = m.Find(static_cast<EBaseAttrDataType>(n));
    return v ? *v : -1;
}

class PlayerFlowTest : public PlayerTest {
protected:
    // The Lua globals are defined after World has succeeded. UIMigrationAfter notes its call in
    // Sent so that a test can count it; UICooldownOver and WorldServerList are empty and just have
    // to exist.
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(World());
        Lua("Sent = {} function UIMigrationAfter() Sent[#Sent + 1] = 'UIMigrationAfter' end "
            "function UICooldownOver() end WorldServerList = {}");
    }
    // One card record of flow 9 op 1 (Lua fields).
    static std::string CardRecord(int32_t id, int32_t lv, int32_t star, bool evolved, int32_t amount,
                                  const std::string& more = "") {
        // The fixed caps (99, 9, 4) and attributes (100, 40, 30, 9) differ from what the tables
        // give, so a test can tell which source won. The text in more goes in before the closing
        // brace and must therefore begin with a comma.
        return "{ID = " + std::to_string(id) + ", Level = " + std::to_string(lv) + ", Exp = 7, Star = " + std::to_string(star) +
               ", Evolved = " + (evolved ? "true" : "false") + ", Amount = " + std::to_string(amount) +
               ", ShowEvolve = true, MaxLevel = 99, MaxStar = 9, MaxType = 4, Decision = 100, Create = 40, Affinity = 30, Action = 9" +
               more + "}";
    }
    size_t Errors(const std::string& text) const { return m_Log->Count(text); }
};

// The first record after login sets old and new level alike and queues nothing; the second is
// compared with it, and 7 to 8 queues the notice.
TEST_F(PlayerFlowTest, TwoPlayerRecordsQueueOneLevelUpNotice) {
    // A stored id and a raised flag are placed first, so that the checks can see which of them the
    // record touches.
    engine::PlayerPrefs::SetString("char_id", "77");
    ReceiveData::ms_NeedCreateNewCharacter = true;
    Flow(8, 0, "PlayerInfoData = {PlayerID = 0, PlayerLv = 7, Exp = 300, ChangeNameTimes = 0, PlayerLastName = '星野',"
               " PlayerFirstName = '光', MainKey = 9, MaxMainKey = 10, MainKeyRemainTime = 120, DateKey = 65535,"
               " MaxDateKey = 3, DateKeyRemainTime = 40, SelfInfo = 'hi', IconEvolve = true, Icon = 1003}");
    EXPECT_EQ(Player().LV(), 7);
    EXPECT_EQ(Player().OldLV(), 7);
    EXPECT_EQ(playertest::PendingLevelUp(), nullptr);
    EXPECT_FALSE(Player().IsChangeName());
    // The last name comes first, with nothing in between.
    EXPECT_EQ(Player().Name(), "星野光");
    EXPECT_EQ(Player().SelfInfo(), std::optional<std::string>("hi"));
    EXPECT_TRUE(Player().IsIconEvolve);
    EXPECT_EQ(engine::PlayerPrefs::GetString("char_id"), "77");  // id 0 keeps the old one
    EXPECT_EQ(Player().MainKey().Keys(), 9);
    EXPECT_EQ(Player().DateKey().Keys(), 65535);  // unsigned 16-bit
    // The remaining seconds in the record start the countdowns for both kinds of key.
    ASSERT_NE(CountdownManager::GetTimer(ECountDownType::eCDT_MainKey), nullptr);
    EXPECT_EQ(CountdownManager::GetTimer(ECountDownType::eCDT_DateKey)->RemainTime(), 40);
    EXPECT_EQ(m_Refresh.codes, Codes{24});
    // The flag falls with a player record even when its PlayerID is 0.
    EXPECT_FALSE(ReceiveData::ms_NeedCreateNewCharacter);

    // Most fields are absent here, which shows what a missing key does, as with SelfInfo below.
    Flow(8, 0, "PlayerInfoData = {PlayerID = 10001, PlayerLv = 8, Exp = 500, ChangeNameTimes = 2}");
    EXPECT_EQ(Player().OldLV(), 7);
    EXPECT_EQ(Player().LV(), 8);
    // The experience before this record, kept along with the old level.
    EXPECT_EQ(Player().OldEXP(), 300);
    const LevelUpMessagePacket* notice = playertest::PendingLevelUp();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->FromLevel, 7);
    EXPECT_EQ(notice->ToLevel, 8);
    // The SDK is told the new level, and told once: the first record made no such call.
    EXPECT_EQ(SdkCalls("Native_EventLog_levelup"), std::vector<std::string>{"8"});
    EXPECT_TRUE(Player().IsChangeName());
    EXPECT_FALSE(Player().SelfInfo().has_value());  // absent: no text
    EXPECT_EQ(engine::PlayerPrefs::GetString("char_id"), "10001");
}

TEST_F(PlayerFlowTest, BondsAndCurrencyKeysOutsideTheirArraysAreSkipped) {
    Flow(8, 0, "PlayerInfoData = {PlayerID = 5, PlayerLv = 1, KizunaMap = {{ActorType = 1, Kizuna = 40},"
               " {ActorType = 7, Kizuna = 9}, {ActorType = -1, Kizuna = 3}, {ActorType = 4, Kizuna = 12}, {ActorType = 5, Kizuna = 1}}}");
    // The array has five places, 0 to 4. Types 1 and 4 are stored, while 7, -1 and 5 fall outside
    // and are logged one by one.
    EXPECT_EQ(Player().CharKizu, (std::array<int32_t, 5>{0, 40, 0, 0, 12}));
    EXPECT_EQ(m_Log->Count("KizunaMap actor type"), 3u);

    // A leftover value that the next message does not mention, to show that the message replaces
    // the whole array.
    Player().Currency[2] = 555;
    // Keys 0 and 14 are the two ends of the array and are stored; 15, -1 and 99 are skipped
    // without losing the others.
    Flow(7, 0, "PlayerInfoData = {CurrencyList = {[1] = 1000, [3] = 60, [15] = 5, [-1] = 2, [99] = 7, [0] = 4, [14] = 8}}");
    std::array<int32_t, 15> expected{};
    expected[0] = 4, expected[1] = 1000, expected[3] = 60, expected[14] = 8;
    EXPECT_EQ(Player().Currency, expected);  // paid gems replaced by 0
    EXPECT_EQ(m_Log->Count("outside 0 to 14 skipped"), 3u);
    EXPECT_EQ(m_Refresh.Count(ERefresh::eER_UpdateCurrency), 1);
    // Without a CurrencyList the array is still cleared, so earlier amounts do not survive.
    Flow(7, 0, "PlayerInfoData = {}");
    EXPECT_EQ(Player().Currency, (std::array<int32_t, 15>{}));
}

TEST_F(PlayerFlowTest, TheEndOfTheWorldLoginStartsTheGame) {
    // Set beforehand because the game start call reports the level from the player store as its
    // last field.
    Player().SetLV(12);
    lua_State* L = Lua("");
    // UpdateData takes its arguments from the Lua stack, so the push order matters: after the 11
    // come account, player id, server id and server name.
    lua_pushinteger(L, 11);
    lua_pushstring(L, "acc-1");
    lua_pushinteger(L, 10001);
    lua_pushinteger(L, 1);
    lua_pushstring(L, "星光一服");
    ReceiveData::UpdateData(11, L);
    // The flow must leave the stack empty, or its leftovers would shift the arguments of later
    // calls.
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(Player().ServerID(), 1);
    EXPECT_EQ(SdkCalls("Native_GameStart"), std::vector<std::string>{"acc-1|10001|1|星光一服|12"});
    EXPECT_EQ(SdkCalls("Native_EventLog_EnterMainScene").size(), 1u);
    EXPECT_FALSE(qmsdk::StandIn::ScheduledPushes().empty());  // the local notifications were planned
    EXPECT_TRUE(ReceiveData::ms_MigrationEnd);
    // The count is copied to a global so that it can be read from C++; 1 means UIMigrationAfter
    // ran once.
    Lua("SentCount = #Sent");
    lua_getglobal(L, "SentCount");
    EXPECT_EQ(lua_tointeger(L, -1), 1);
    lua_settop(L, 0);
}

// Without a store root the flow still starts the game (level 0), and makes no root:
// the root's finder would otherwise create one.
TEST_F(PlayerFlowTest, TheEndOfTheWorldLoginWithoutAStoreRootMakesNone) {
    engine::DestroyImmediate(DB::instance());
    ASSERT_FALSE(DB::IsValid());
    lua_State* L = Lua("");
    // The same five values as in the test before, so the SDK text can differ just in its last
    // field, the level.
    lua_pushinteger(L, 11);
    lua_pushstring(L, "acc-1");
    lua_pushinteger(L, 10001);
    lua_pushinteger(L, 1);
    lua_pushstring(L, "星光一服");
    ReceiveData::UpdateData(11, L);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_FALSE(DB::IsValid());
    EXPECT_EQ(SdkCalls("Native_GameStart"), std::vector<std::string>{"acc-1|10001|1|星光一服|0"});
}

TEST_F(PlayerFlowTest, TheMonthlySignIn) {
    int resets = 0;
    RedPointService::ResetDailyHint.Fill([&] { ++resets; });
    Flow(34, 0, "SignInfo = {SignDay = 12}");
    EXPECT_EQ(Player().SigninDay(), 12);
    // State 1 puts a day in RewardStatus, state 2 puts it in RewardStatus and AfterSignStatus, and
    // state 0 puts it in neither.
    const std::string signs = "SignInfo = {{Day = 5, State = 1}, {Day = 6, State = 2}, {Day = 7, State = 0}}";
    Flow(34, 1, signs);
    // Sending the same days again must not list or count them twice, though the three codes are
    // raised again.
    Flow(34, 1, signs);
    EXPECT_EQ(Player().RewardStatus(), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(Player().AfterSignStatus(), std::vector<int32_t>{6});
    EXPECT_EQ(Player().MonthSigninTimes(), 2);
    EXPECT_EQ(m_Refresh.codes, (Codes{11, 66, 68, 11, 66, 68}));
    // Operation 2 empties both lists.
    Flow(34, 2, "SignInfo = {}");
    EXPECT_TRUE(Player().RewardStatus().empty());
    EXPECT_TRUE(Player().AfterSignStatus().empty());

    // Operation 3 sets the day like operation 0, and also hands it to the daily sign message and
    // resets the daily hint.
    Flow(34, 3, "SignInfo = {SignDay = 9}");
    EXPECT_EQ(Player().SigninDay(), 9);
    auto* sign = MessageCenter::Handler<DailySignMessageHandler>(EMessageType::eMT_DailySign);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->m_SignDay, 9);
    EXPECT_EQ(resets, 1);
    // An unknown operation is logged before any field is used: the day stays 9 although the
    // message says 1.
    Flow(34, 7, "SignInfo = {SignDay = 1}");
    EXPECT_EQ(Errors("Unmaintained operator: 7"), 1u);
    EXPECT_EQ(Player().SigninDay(), 9);
}

TEST_F(PlayerFlowTest, FavorValuesAndLevelUps) {
    // These record what would be shown, in place of opening real windows.
    std::vector<std::pair<int32_t, int32_t>> windows;
    int levelWindows = 0, chatLevelUps = 0;
    FavorWindowService::OpenFavorValue.Fill([&](int32_t id, int32_t favor) { windows.emplace_back(id, favor); });
    FavorWindowService::OpenFavorLevel.Fill([&] { ++levelWindows; });
    const std::string login = "FavorInfo = {Char1Level = 1, Char1Favor = 10, Char2Level = 2, Char2Favor = 150,"
                              " Char3Level = 1, Char3Favor = 0, Char4Level = 1, Char4Favor = 0}";
    Flow(40, 0, login);
    EXPECT_TRUE(windows.empty());  // four new records: nothing shown
    for (int id = 1; id <= 4; ++id) EXPECT_NE(Chars().GetFavorData(ECharType::ECT_Man, id), nullptr);
    EXPECT_EQ(Chars().GetRelationValueByTypeID(ECharType::ECT_Man, 2), 150);
    Flow(40, 0, "FavorInfo = {Char1Level = 1, Char1Favor = 10, Char2Level = 2, Char2Favor = 180,"
                " Char3Level = 1, Char3Favor = 0, Char4Level = 1, Char4Favor = 0}");
    // Character 2 rose from 150 to 180, so its window shows the gain of 30, not the new value. The
    // three unchanged characters open none.
    EXPECT_EQ(windows, (std::vector<std::pair<int32_t, int32_t>>{{2, 30}}));
    EXPECT_TRUE(m_Refresh.codes.empty());  // the flow raises no refresh of its own

    // With no chat running, a level-up opens the level window, and the store keeps the character
    // and levels it shows.
    Flow(40, 1, "FavorInfo = {MainActorType = 3, OriLevel = 2, NowLevel = 4}");
    EXPECT_EQ(levelWindows, 1);
    EXPECT_EQ(Chars().FavorLevelUp().m_MainActorID, 3);
    EXPECT_EQ(Chars().FavorLevelUp().m_NowLevel, 4);
    // Once the line system reports that it is running, the level-up goes there instead, so
    // levelWindows stays at 1.
    LineSystemService::IsRunning.Fill([] { return true; });
    LineSystemService::SetFavorLevelUp.Fill([&] { ++chatLevelUps; });
    Flow(40, 1, "FavorInfo = {MainActorType = 1, OriLevel = 1, NowLevel = 2}");
    EXPECT_EQ(chatLevelUps, 1);
    EXPECT_EQ(levelWindows, 1);
    Flow(40, 4, "FavorInfo = {}");
    EXPECT_EQ(Errors("Unmaintained operator: 4"), 1u);
}

// A level-up while the level window is still up redraws that window: no second one opens.
TEST_F(PlayerFlowTest, AFavorLevelUpWhileItsWindowIsOpenRedrawsIt) {
    // The window names the lead from the character sheet; its template names its class.
    ASSERT_NO_FATAL_FAILURE(World({}, {{"CharQueryTable", playertest::SampleSheet("C_ZyChar")}}));
    // The window's class has to be registered before Open can build it from the template.
    RegisterSocialTypes();
    // Character 2 going from level 1 to 2, which the opened window shows as Lv.2 in its target
    // text.
    Chars().FavorLevelUp().UpdateFavorLevelUpData(2, 1, 2);
    auto* window = Open<WindowFavorLevel>(UIName::EUI::window_favor_lv);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->m_To->text(), "Lv.2");
    int opened = 0;
    // Filled after the window is up, so it counts just what the flow itself asks for.
    FavorWindowService::OpenFavorLevel.Fill([&] { ++opened; });
    m_Refresh = {};
    Flow(40, 1, "FavorInfo = {MainActorType = 2, OriLevel = 2, NowLevel = 5}");
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(m_Refresh.Count(ERefresh::eER_FavorLevelUp), 1);
    // Both texts changed, from 1 and 2 to 2 and 5, so the open window read the new levels when the
    // refresh reached it.
    EXPECT_EQ(window->m_From->text(), "Lv.2");
    EXPECT_EQ(window->m_To->text(), "Lv.5");

    // Once it has closed, the next level-up opens one again.
    UIManager::OnDestroyWindowUI(window->gameObject());
    m_Refresh = {};
    Flow(40, 1, "FavorInfo = {MainActorType = 2, OriLevel = 5, NowLevel = 6}");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(m_Refresh.Count(ERefresh::eER_FavorLevelUp), 0);
}

TEST_F(PlayerFlowTest, ExpertsTheExpertTeamFramesAndMemories) {
    Flow(23, 1, "ExpertInfo = {{ID = 1, Level = 2}, {ID = 5, Level = 3}}");
    EXPECT_EQ(Cards().GetExpertdByID(1)->Lv, 2);
    EXPECT_EQ(A(Cards().ExpertAttr(), 1), 10);  // expert 1 raises attribute 1: level 2 gives 10
    // Expert 5 at level 3 gives 15 to attribute 2, so experts add to separate attributes of one
    // shared map.
    EXPECT_EQ(A(Cards().ExpertAttr(), 2), 15);
    EXPECT_EQ(m_Refresh.codes, (Codes{22, 25}));
    // The entry with ID 0 is left out and the others move up. This operation raises no code, as
    // the unchanged list further down shows.
    Flow(23, 2, "ExpertInfo = {ExpertTeam = {{ID = 12}, {ID = 0}, {ID = 15}}}");
    EXPECT_EQ(Cards().ExpertTeam(), (std::vector<int32_t>{12, 15}));
    // Taken before the two unknown operations, since this flow ignores them without the log line
    // that other flows write.
    const size_t errors = m_Log->errors().size();
    Flow(23, 0, "ExpertInfo = {{ID = 2, Level = 1}}");
    Flow(23, 5, "ExpertInfo = {{ID = 2, Level = 1}}");
    EXPECT_EQ(Cards().GetExpertdByID(2), nullptr);
    EXPECT_EQ(m_Log->errors().size(), errors);  // silent
    EXPECT_EQ(m_Refresh.codes, (Codes{22, 25}));

    // Frame 999 is held before any message arrives, so sending it again adds nothing.
    EXPECT_EQ(DB::AvatarFrame()->AvatarFrames(), (std::set<int32_t>{999}));
    Flow(60, 1, "AvatarFrameInfo = {{ID = 999}, {ID = 1002}}");
    EXPECT_EQ(DB::AvatarFrame()->AvatarFrames(), (std::set<int32_t>{999, 1002}));
    Flow(60, 0, "AvatarFrameInfo = {{ID = 5}}");
    EXPECT_EQ(Errors("Unmaintained operator: eUAFOP_None"), 1u);
    EXPECT_FALSE(DB::AvatarFrame()->HasAvatarFrame(5));
    // Both messages of flow 60 raise this code, also the one whose operation was refused.
    EXPECT_EQ(m_Refresh.Count(ERefresh::eER_None), 2);

    Flow(43, 0, "MemoryInfo = {{ID = 3}, {ID = 4}}");
    // Ids already held keep their places and just 5 is appended, whatever order the message uses.
    Flow(43, 1, "MemoryInfo = {{ID = 4}, {ID = 5}, {ID = 3}}");
    EXPECT_EQ(DB::Memory()->UnlockData(), (std::vector<int32_t>{3, 4, 5}));
    EXPECT_TRUE(DB::Memory()->IsUnlock(5));
    Flow(43, 2, "MemoryInfo = {{ID = 9}}");
    EXPECT_EQ(Errors("Unmaintained operator: 2"), 1u);
    EXPECT_FALSE(DB::Memory()->IsUnlock(9));
}

TEST_F(PlayerFlowTest, ANewCardAndMoreCopiesAreAnnounced) {
    std::vector<int32_t> tour;
    TourConcertService::UpdateSelfCard.Fill([&](CardData* card) { tour.push_back(card->ID); });
    // Attributes of a fresh level 1 card, the baseline a new card is given as its old attributes.
    const BaseAttrMap levelOne = CardData(1001, 1).BaseAttr;
    Flow(9, 1, "CardInfo = {" + CardRecord(1001, 12, 2, false, 1) + ", " + CardRecord(1002, 3, 1, false, 2) + "}");
    // A code 5 for each of the two new cards, then one 22 for the whole message.
    EXPECT_EQ(m_Refresh.codes, (Codes{5, 5, 22}));
    EXPECT_EQ(m_Refresh.newCards, (std::vector<std::pair<int32_t, bool>>{{1001, true}, {1002, true}}));
    EXPECT_EQ(tour, (std::vector<int32_t>{1001, 1002}));
    const CardData& card = *Cards().GetCardByID(1001);
    // A new card has no earlier state, so its old level, experience and star equal the values just
    // received, while its old attributes are those of level 1.
    EXPECT_EQ(card.OldLv, 12);
    EXPECT_EQ(card.OldExp, 7);
    EXPECT_EQ(card.OldStar, 2);
    EXPECT_EQ(card.Num, 1);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(A(card.OldBaseAttr, n), A(levelOne, n));
    // The sum of the attributes as sent, 100 + 40 + 30 + 9, not of those computed from the tables.
    EXPECT_EQ(card.AllAttr, 179);
    EXPECT_EQ(card.Reputation, 8);
    // The tables decide caps and attributes: R, not evolved.
    EXPECT_EQ(card.MaxLv, 20);
    EXPECT_EQ(card.MaxStar, 5);
    // Calculated anew from the record's own level 12 and star 2, without evolution, to compare
    // with what the flow stored.
    const BaseAttrMap computed = *card.CalculateAttr(12, 2, false, nullptr);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(A(card.BaseAttr, n), A(computed, n));
    EXPECT_EQ(card.MaxType, CardData::MaxTypeOf(card.BaseAttr));
    EXPECT_TRUE(card.SublimateData.UnlockList.empty());

    // More copies of a held card (2 -> 3): announced, not new; 3 -> 3 or fewer: nothing.
    m_Refresh = {};
    Flow(9, 1, "CardInfo = {" + CardRecord(1002, 3, 1, false, 3) + "}");
    // Both records sit in one message: 3 against the held 3, then 1 against 3. Neither is a gain,
    // so no announcement follows, but the list refresh still comes.
    Flow(9, 1, "CardInfo = {" + CardRecord(1002, 3, 1, false, 3) + ", " + CardRecord(1002, 3, 1, false, 1) + "}");
    EXPECT_EQ(m_Refresh.newCards, (std::vector<std::pair<int32_t, bool>>{{1002, false}}));
    EXPECT_EQ(m_Refresh.Count(ERefresh::eER_CardRefresh), 2);
}

TEST_F(PlayerFlowTest, AHeldCardKeepsItsValuesFromBeforeTheUpdate) {
    Flow(9, 1, "CardInfo = {" + CardRecord(8006, 15, 1, false, 1) + "}");
    const CardData& card = *Cards().GetCardByID(8006);
    // A copy is needed, because card refers to the stored record that the next message changes.
    const BaseAttrMap before = card.BaseAttr;
    EXPECT_EQ(A(before, 1), 220);
    Flow(9, 1, "CardInfo = {" + CardRecord(8006, 15, 2, true, 1, ", Sublimation = {{UnlockID = 5}, {UnlockID = 6}}") + "}");
    // For a card already held the old fields keep the state from before the update, unlike for a
    // new card, where they copy the new one.
    EXPECT_EQ(card.OldStar, 1);
    EXPECT_EQ(card.Star, 2);
    EXPECT_TRUE(card.ShowEvolve);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(A(card.OldBaseAttr, n), A(before, n));
    // Star row 112 (+20 %), evolve row 121 (+5 %), step 5 (+12): 200 * 120 / 100 * 105 / 100 + 12.
    EXPECT_EQ(A(card.BaseAttr, 1), 252 + 12);
    EXPECT_EQ(card.SublimateData.UnlockList, (std::vector<int32_t>{5, 6}));
    // The table caps again win over the sent 99.
    EXPECT_EQ(card.MaxLv, 50 + 15);  // SR evolved, +15 levels, under the cap 70
    // A later update of the evolved card leaves ShowEvolve as the evolve window left it.
    Cards().GetCardByID(8006)->ShowEvolve = false;
    Flow(9, 1, "CardInfo = {" + CardRecord(8006, 16, 2, true, 1) + "}");
    EXPECT_FALSE(card.ShowEvolve);
    // The record has no Sublimation, and the list is rebuilt from each record, so the earlier
    // steps 5 and 6 and their extra levels are gone.
    EXPECT_TRUE(card.SublimateData.UnlockList.empty());
    EXPECT_EQ(card.SublimateData.MaxLvUp, 0);

    // A card the tables lack keeps the server's caps and attributes.
    Flow(9, 1, "CardInfo = {" + CardRecord(9999, 5, 1, false, 1) + "}");
    const CardData& stranger = *Cards().GetCardByID(9999);
    EXPECT_EQ(stranger.MaxLv, 99);
    EXPECT_EQ(stranger.MaxStar, 9);
    EXPECT_EQ(stranger.MaxType, 4);
    // Decision 100 and Action 9 from the record stand unchanged as attributes 1 and 4.
    EXPECT_EQ(A(stranger.BaseAttr, 1), 100);
    EXPECT_EQ(A(stranger.BaseAttr, 4), 9);

    // Other operations change nothing and raise nothing; 2 removes.
    m_Refresh = {};
    Flow(9, 3, "CardInfo = {" + CardRecord(1001, 1, 1, false, 1) + "}");
    EXPECT_EQ(Cards().GetCardByID(1001), nullptr);
    EXPECT_TRUE(m_Refresh.codes.empty());
    // Removal names its cards by CardID, where the update uses ID. Card 4242 is not held and is
    // passed over.
    Flow(9, 2, "CardInfo = {{CardID = 9999}, {CardID = 4242}}");
    EXPECT_EQ(Cards().GetCardByID(9999), nullptr);
    EXPECT_NE(Cards().GetCardByID(8006), nullptr);
    EXPECT_EQ(m_Refresh.codes, Codes{22});
}

TEST_F(PlayerFlowTest, TeamNamesAndMembers) {
    Flow(10, 0,
         "CardInfo = {{TeamID = 6, TeamName = 'show', Member1 = 1001, Member2 = 0, Member3 = 1003, Member4 = 4, Member5 = 5, Member6 = 6},"
         " {TeamID = 2, TeamName = 'two', Member1 = 7, Member2 = 8, Member3 = 9, Member4 = 10},"
         " {TeamID = 9, TeamName = 'none', Member1 = 1}}");
    // Team 6 takes six members, and an empty place stays as 0 so the others keep their positions.
    EXPECT_EQ(DB::Team()->GetTeamData(6)->GetTeamIDList(), (std::vector<int32_t>{1001, 0, 1003, 4, 5, 6}));
    EXPECT_EQ(DB::Team()->GetTeamData(6)->GetTeamName(), std::optional<std::string>("show"));
    // Team 2 takes three members; the fourth in the message is dropped.
    EXPECT_EQ(DB::Team()->GetTeamData(2)->GetTeamIDList(), (std::vector<int32_t>{7, 8, 9}));
    // Team 9 does not exist. Its entry is logged, while the teams before it are stored and the
    // code is raised once.
    EXPECT_EQ(Errors("Try to update an invalid team! TeamID(9)."), 1u);
    EXPECT_EQ(m_Refresh.codes, Codes{23});
}

TEST_F(PlayerFlowTest, TheShowActivity) {
    Flow(27, 0, "EntertainmentInfo = {ShowRank = 3, ShowExp = 40, CDTime = 90, State = 1, DailyGetCoin = 20,"
                " RefreshCD = 1800000000, Stage1 = 301, Stage2 = 0, Stage3 = 305}");
    const CharData& p = Player();
    // Stage2 is 0 and makes no entry, so 305 from Stage3 stands at index 1, not 2.
    ASSERT_EQ(p.m_ShowDatas.size(), 2u);
    EXPECT_EQ(p.m_ShowDatas[0]->m_StageID, 301);
    EXPECT_EQ(p.m_ShowDatas[1]->m_StageID, 305);
    EXPECT_EQ(p.m_ShowRank, 3);
    EXPECT_EQ(p.m_ShowState, ZyType::EShowState::ESS_ShowStage);
    EXPECT_EQ(CountdownManager::GetTimer(ECountDownType::eCDT_Entertainment)->RemainTime(), 90);
    // The value of RefreshCD goes into the timer as it was sent.
    EXPECT_EQ(CountdownManager::GetTimer(ECountDownType::eCDT_EntertainmentRefresh)->RemainTime(), 1800000000);
    EXPECT_EQ(m_Refresh.codes, Codes{53});

    // The table mixes the named StageID with unnamed bubble entries. The current show becomes the
    // very object in the offered list, so later changes to it are seen through both.
    Flow(27, 2, "EntertainmentInfo = {StageID = 305, {ID = 0, DropIndex = 2}, {ID = 3, DropIndex = 0}}");
    ASSERT_EQ(p.CurrentShowData, p.m_ShowDatas[1]);
    EXPECT_EQ(p.CurrentShowData->m_Bubbles.size(), 2u);
    EXPECT_EQ(p.CurrentShowData->m_Bubbles[0].m_DropID, 2);
    // A stage that is neither offered nor the tutorial one: ignored, nothing appended.
    Flow(27, 2, "EntertainmentInfo = {StageID = 999, {ID = 1, DropIndex = 1}}");
    EXPECT_EQ(p.CurrentShowData->m_Bubbles.size(), 2u);
    EXPECT_EQ(m_Log->Count("entered show stage 999 is neither offered nor the tutorial stage"), 1u);
    // One 51 for two enter messages: the ignored stage raises nothing.
    EXPECT_EQ(m_Refresh.codes, (Codes{53, 51}));

    // The result of a finished show is kept in FinishShowData, and the message raises 53 and then
    // 52.
    Flow(27, 3, "EntertainmentInfo = {StageID = 305, BubbleClickCount = 12, BubbleMoney = 300, ExtraClickCount = 4, IsGetReward = true}");
    EXPECT_EQ(p.FinishShowData.m_BubbleMoney, 300);
    EXPECT_TRUE(p.FinishShowData.m_IsGetReward);
    EXPECT_EQ(m_Refresh.codes, (Codes{53, 51, 53, 52}));
    // Entries are matched by StageID, not by position: 305 comes first here but is second in the
    // offered list. Just completed stages enter m_CompleteStage.
    Flow(27, 4, "EntertainmentInfo = {{StageID = 305, IsComplete = true}, {StageID = 301, IsComplete = false}}");
    EXPECT_TRUE(p.m_ShowDatas[1]->m_IsComplete);
    EXPECT_FALSE(p.m_ShowDatas[0]->m_IsComplete);
    EXPECT_TRUE(p.m_CompleteStage.contains(305));
    EXPECT_FALSE(p.m_CompleteStage.contains(301));
    Flow(27, 5, "EntertainmentInfo = {}");
    EXPECT_EQ(Errors("Unmaintained operator: 5"), 1u);
    // Still the four codes from operations 0, 2 and 3; operations 4 and 5 add none.
    EXPECT_EQ(m_Refresh.codes.size(), 4u);
}

TEST_F(PlayerFlowTest, TheCompanysAttributesAndTrainingItems) {
    Flow(24, 0, "CompanyInfo = {DecisionLv = 3, DecisionExp = 150, CreateLv = 2, AffinityLv = 1, ActionLv = 5, ActionExp = 400}");
    EXPECT_EQ(Player().BaseAttr().Find(EBaseAttrDataType::eBAD_Attr1)->LV(), 3);
    EXPECT_TRUE(playertest::QueuedToasts().empty());  // the first values after login
    // Ten points for each level: level 3 gives 30 and level 5 gives 50, and the total below adds
    // the four values to 110.
    EXPECT_EQ(Chars().DisplayData().GetAttr(EBaseAttrDataType::eBAD_Attr1), 30);
    EXPECT_EQ(Chars().DisplayData().GetAttr(EBaseAttrDataType::eBAD_Attr4), 50);
    EXPECT_EQ(Chars().AllCharValue(), 30 + 20 + 10 + 50);
    EXPECT_EQ(m_Refresh.codes, Codes{63});
    // Only the decision level rises, 3 to 4, so one toast shows the gain in points, 10; the levels
    // that stay the same show none.
    Flow(24, 0, "CompanyInfo = {DecisionLv = 4, CreateLv = 2, AffinityLv = 1, ActionLv = 5}");
    EXPECT_EQ(playertest::QueuedToasts(), std::vector<std::string>{"決斷 + 10"});

    ItemDB& items = *DB::Item();
    // Flattens each lesson to item id, state, seconds and position, with 0 for an item that has no
    // table row.
    auto parts = [&] {
        std::vector<std::vector<int32_t>> out;
        for (const auto& p : items.PartItems())
            out.push_back({p->ItemQueryRow() ? p->ItemQueryRow()->ID() : 0, static_cast<int32_t>(p->m_ItemState), p->m_ShowCDTime, p->m_Loc});
        return out;
    };
    m_Refresh = {};
    Flow(24, 1, "CompanyInfo = {{ItemID = 401, RemainTime = 60, Index = 1, State = 2}, {ItemID = 402, RemainTime = 90, Index = 2, State = 1}}");
    // Index counts from 1 in the message, the stored position from 0.
    EXPECT_EQ(parts(), (std::vector<std::vector<int32_t>>{{401, 2, 60, 0}, {402, 1, 90, 1}}));
    // The position of the lesson in state 1, here item 402.
    EXPECT_EQ(items.PartUsingLoc, 1);
    EXPECT_NE(CountdownManager::GetTimer(ECountDownType::eCDT_PartItem), nullptr);
    EXPECT_EQ(m_Refresh.codes, Codes{63});
    // The message replaces the whole list. Its one lesson is in state 3, not running, so the
    // running position becomes -1.
    Flow(24, 1, "CompanyInfo = {{ItemID = 403, RemainTime = 5, Index = 1, State = 3}}");
    EXPECT_EQ(parts().size(), 1u);
    EXPECT_EQ(items.PartUsingLoc, -1);
    Flow(24, 3, "CompanyInfo = {}");
    EXPECT_EQ(Errors("Unmaintained operator: 3"), 1u);
    EXPECT_EQ(m_Refresh.codes, (Codes{63, 63}));
}

// The company flow arms the lesson countdown; its ticks run the lesson at the running
// position, move on to the next one when it ends, and stop with the last.
TEST_F(PlayerFlowTest, TheRunningLessonCountsDownAndTheNextOneRunsWhenItEnds) {
    // State 1 is the running lesson, 3 one that waits and 2 one that has ended, as the ticks below
    // show.
    Flow(24, 1, "CompanyInfo = {{ItemID = 601, RemainTime = 60, Index = 1, State = 1},"
                " {ItemID = 602, RemainTime = 90, Index = 2, State = 3}, {ItemID = 603, RemainTime = 30, Index = 3, State = 3}}");
    ItemDB& items = *DB::Item();
    ASSERT_EQ(items.PartUsingLoc, 0);
    using Slots = std::vector<std::pair<int32_t, int32_t>>;  // (state, seconds left)
    auto slots = [&] {
        Slots out;
        for (const auto& p : items.PartItems()) out.emplace_back(static_cast<int32_t>(p->m_ItemState), p->m_ShowCDTime);
        return out;
    };
    m_Refresh = {};
    EXPECT_FALSE(DB::RedPoint()->IsCompanyLessionHint());
    // Just the running lesson loses time, 60 - 59 = 1; the waiting ones keep 90 and 30.
    CountdownManager::CountDown(59);
    EXPECT_EQ(slots(), (Slots{{1, 1}, {3, 90}, {3, 30}}));
    EXPECT_EQ(m_Refresh.codes, Codes{64});
    // Five seconds against the one left: the time stops at 0, and the four left over are not taken
    // from the next lesson, which starts at its full 90.
    CountdownManager::CountDown(5);  // it ends; the next starts with its own time
    EXPECT_EQ(slots(), (Slots{{2, 0}, {1, 90}, {3, 30}}));
    EXPECT_EQ(items.PartUsingLoc, 1);
    // The change of lesson raises 63 before the tick's own 64.
    EXPECT_EQ(m_Refresh.codes, (Codes{64, 63, 64}));
    EXPECT_TRUE(DB::RedPoint()->IsCompanyLessionHint());  // a finished lesson shows its dot

    // A running position past the end of the list counts the last lesson.
    items.PartUsingLoc = 9;
    CountdownManager::CountDown(10);
    // The last lesson goes from 30 to 20 but keeps state 3, since counting alone does not start
    // it.
    EXPECT_EQ(slots().back(), (std::pair<int32_t, int32_t>{3, 20}));
    // Back to the lesson that is really running, so the next tick can end it.
    items.PartUsingLoc = 1;
    // Exactly the time left: reaching 0 already ends the lesson, and the third starts with the 20
    // it has.
    CountdownManager::CountDown(90);
    EXPECT_EQ(slots(), (Slots{{2, 0}, {2, 0}, {1, 20}}));
    EXPECT_EQ(items.PartUsingLoc, 2);
    // More than the 20 left, with no lesson to follow, so the time stays at 0 and no position is
    // set.
    CountdownManager::CountDown(25);
    EXPECT_EQ(slots(), (Slots{{2, 0}, {2, 0}, {2, 0}}));
    EXPECT_EQ(items.PartUsingLoc, -1);  // the last: none runs

    // Nothing runs: the ticks change nothing and tell no one, and the countdown stays.
    m_Refresh = {};
    CountdownManager::CountDown(5);
    EXPECT_TRUE(m_Refresh.codes.empty());
    // An empty message empties the list, which the position set next then points into.
    Flow(24, 1, "CompanyInfo = {}");
    items.PartUsingLoc = 0;  // a position over an empty list
    m_Refresh = {};
    CountdownManager::CountDown(5);
    EXPECT_TRUE(m_Refresh.codes.empty());
    // The timer stays registered even with nothing to count.
    EXPECT_NE(CountdownManager::GetTimer(ECountDownType::eCDT_PartItem), nullptr);
}

}  // namespace
