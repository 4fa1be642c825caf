// The sample sheets hold what the boot, the login and the home screen read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/LoginVoiceQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/PushQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "tests/client/tables/FilledTables.h"
#include "tests/support/TestSupport.h"

namespace {

// Checks that the rows the client looks up by fixed id are present in the sample tables and hold
// usable values. The registry is filled anew for each test by the base fixture, and the tests then
// read it through the static accessors of QueryDB. Most checks follow a reference from one table
// to another: a parameter to a text or an unlock row, a card item to its card and on to its
// character. The last test takes its ids from the client's source files, so it fails when code
// names a text that the sheets lack.
class SampleContentTest : public tabletest::FilledTablesTest {
protected:
    const std::string& Text(ETextIndex id) {
        // The function returns a reference, so the fallback has to outlive the call. A missing row
        // and a row with an empty text both read as empty, and one emptiness check covers both.
        static const std::string none;
        const TextQueryRow* row = QueryDB::Text()->GetDataByID(static_cast<int32_t>(id));
        return row ? row->m_txt : none;
    }
};

TEST_F(SampleContentTest, TextsOfTimesErrorsLoginAndReconnect) {
    const ETextIndex needed[] = {
        ETextIndex::eTI_1_TimeDayHourMin, ETextIndex::eTI_2_TimeHourMin, ETextIndex::eTI_3_TimeMin, ETextIndex::eTI_4_TimeDayHour,
        ETextIndex::eTI_8_TimeMonthDay, ETextIndex::eTI_9_TimeHour,
        ETextIndex::eTI_330_ContainLimitText, ETextIndex::eTI_771_CurrencyFullHint, ETextIndex::eTI_772_APFullHint,
        ETextIndex::eTI_5505_MailAcceptApplyLimit, ETextIndex::eTI_5509_TargetAcceptApplyLimit, ETextIndex::eTI_5510_TargetFriendLimit,
        ETextIndex::eTI_5529_SearchFriendNotExist, ETextIndex::eTI_1025_RepeatLogin, ETextIndex::eTI_1053_ServerUpdate,
        ETextIndex::eTI_1054_LockAccount, ETextIndex::eTI_1002_FixGame, ETextIndex::eTI_1004_IsPreparing, ETextIndex::eTI_1024_PlayerID,
        ETextIndex::eTI_10004_System, ETextIndex::eTI_1017_Reconnect, ETextIndex::eTI_1011_Reconnect,
        ETextIndex::eTI_12001_QuitGame, ETextIndex::eTI_12002_ExecuteNovice, ETextIndex::eTI_1531_BuyHp, ETextIndex::eTI_1532_BuyGold,
        ETextIndex::eTI_322_DefaultSurName, ETextIndex::eTI_323_DefaultGivneName,
    };
    // The loop goes on after a failure, so one run names each missing text.
    for (ETextIndex id : needed) EXPECT_FALSE(Text(id).empty()) << ToString(id);
    // Both ends count: eleven consecutive ids, which are printed as numbers on failure.
    for (int id = 19001; id <= 19011; ++id) EXPECT_FALSE(Text(static_cast<ETextIndex>(id)).empty()) << id;
    // Texts the client quotes as its own.
    EXPECT_EQ(Text(ETextIndex::eTI_5_TimeHoursAgo), "小時前");
    EXPECT_EQ(Text(ETextIndex::eTI_6_TimeMinsAgo), "分鐘前");
    EXPECT_EQ(Text(ETextIndex::eTI_7_TimeDaysAgo), "天前");
    EXPECT_EQ(Text(ETextIndex::eTI_10201_System), "系統訊息");
    EXPECT_EQ(Text(ETextIndex::eTI_2_TimeHourMin), "{0}小時{1}分");
    // This text has to hold a real line break, not the two characters of an escape.
    EXPECT_NE(Text(ETextIndex::eTI_10052_BillBoardContent).find('\n'), std::string::npos);
}

TEST_F(SampleContentTest, EveryParameterHasARowAndReadsAsItsKind) {
    const ParameterQueryTable* p = QueryDB::Param();
    const EParamIndex floats[] = {EParamIndex::e03_MainAPRecoverTime, EParamIndex::e111_MusicGameJudgeLine1,
                                  EParamIndex::e112_MusicGameJudgeLine2, EParamIndex::e122_EntertainModeTime,
                                  EParamIndex::e131_DateAPRecoverTime, EParamIndex::e651_GachaCircleTime};
    // The value starts at 0 and must end above it, so a read that reports success without storing
    // anything still fails.
    for (EParamIndex f : floats) {
        float v = 0;
        EXPECT_TRUE(p->GetFloatValue(f, v)) << ToString(f);
        EXPECT_GT(v, 0.0f);
    }
    int count = 0;
    // The ids of the enum have gaps. ToString gives null for a number without a name, and such
    // numbers are skipped rather than expected to have a row.
    for (int32_t id = 1; id < static_cast<int32_t>(EParamIndex::eFormulaEND); ++id) {
        const auto index = static_cast<EParamIndex>(id);
        if (!ToString(index)) continue;
        ++count;
        ASSERT_NE(p->GetString(index), nullptr) << ToString(index);
    }
    // Pins how many named parameters were visited. A new parameter needs this number raised along
    // with its row, and a loop that skipped everything could not pass.
    EXPECT_EQ(count, 123);
    const EParamIndex ints[] = {EParamIndex::e01_DefultSurName, EParamIndex::e04_UnlockSystemLockMapID, EParamIndex::e10_OpSystemID,
                                EParamIndex::e12_PlayerMaxLv, EParamIndex::e505_FriendLastLoginDay, EParamIndex::e802_DailyEnergyAmount,
                                EParamIndex::e803_DailyEnergyTime1, EParamIndex::e804_DailyEnergyTime2, EParamIndex::e102_NoramlStageName};
    for (EParamIndex i : ints) {
        int32_t v = 0;
        EXPECT_TRUE(p->GetIntValue(i, v)) << ToString(i);
    }
    // The stored integer is itself a text id, so the check goes on to the text it points to. If
    // the read failed, id 0 would be looked up.
    int32_t surname = 0;
    p->GetIntValue(EParamIndex::e01_DefultSurName, surname);
    EXPECT_FALSE(Text(static_cast<ETextIndex>(surname)).empty());
    // Here the integer is the id of a row in the unlock table.
    int32_t lockId = 0;
    p->GetIntValue(EParamIndex::e04_UnlockSystemLockMapID, lockId);
    EXPECT_NE(QueryDB::SystemUnlcok()->GetDataByID(lockId), nullptr);
}

TEST_F(SampleContentTest, LevelLadderPushTextsAndLoginVoices) {
    const LevelQueryTable* levels = QueryDB::Level();
    // Fatal on a mismatch, because the loop below dereferences rows 0 to 99 without a null check.
    ASSERT_EQ(levels->GetDataCount(), 100);
    for (int32_t i = 0; i < 100; ++i) {
        const ZyLevelQueryRow* row = levels->GetDataByIndex(i);
        // Row order is level order: index 0 is level 1 and index 99 is level 100.
        EXPECT_EQ(row->m_Level, i + 1);
        if (i > 0) {
            // Strictly greater, so two levels with the same experience fail as well. Index 0 has
            // no predecessor and is left out.
            EXPECT_GT(row->m_CompanyExp, levels->GetDataByIndex(i - 1)->m_CompanyExp);
        }
    }
    EXPECT_EQ(levels->GetMaxID(), 100);
    // Fatal, because the lines below dereference rows 1 and 3.
    for (int32_t id : {1, 2, 3, 101, 130, 301, 430}) ASSERT_NE(QueryDB::Push()->GetDataByID(id), nullptr) << id;
    EXPECT_EQ(QueryDB::Push()->GetDataByID(3)->m_Content, "體力滿");
    EXPECT_EQ(QueryDB::Push()->GetDataByID(1)->m_Title, "通知");
    EXPECT_EQ(QueryDB::Push()->GetDataByID(1)->m_Content, "領取免費體力");
    EXPECT_EQ(QueryDB::Push()->GetDataByID(205), nullptr);  // no greetings for the second lead
    EXPECT_GT(QueryDB::LoginVoice()->GetDataCount(), 0);
}

TEST_F(SampleContentTest, ACardItemsTextNamesItsCardsCharacter) {
    // "獲得X的卡牌。" under a card of someone else tells the player a false name.
    const auto* cards = QueryDB::Item()->GetItemsByType(EZyItemType::eIT_Card);
    ASSERT_NE(cards, nullptr);
    // A lower bound keeps the loop from passing on a nearly empty list.
    ASSERT_GE(cards->size(), 8u);
    for (const ZyItemQueryRow* item : *cards) {
        // For an item of the card type, m_Value1 is the id of the card it gives.
        const ZyCardQueryRow* card = QueryDB::Card()->GetDataByID(item->m_Value1);
        ASSERT_NE(card, nullptr) << item->m_Id;
        // The card refers to its character by type number, not by the id of the character row.
        const ZyCharQueryRow* who = QueryDB::Char()->GetDataByTypeNumber(card->m_CharTypeNum);
        ASSERT_NE(who, nullptr) << item->m_Id;
        // Takes what follows the last space. Without a space, rfind gives npos, and npos + 1 wraps
        // to 0, which keeps the whole name.
        const std::string name = who->m_Name.substr(who->m_Name.rfind(' ') + 1);  // "製作人 阿哲": 阿哲
        EXPECT_NE(item->m_Info.find(name), std::string::npos) << item->m_Id << " " << item->m_Info << " is " << who->m_Name;
    }
}

TEST_F(SampleContentTest, EveryTextTheClientNamesHasItsRow) {
    // A text id named anywhere in the client's code is a text a player may be shown: an
    // id without a row shows an empty box or toast.
    const std::regex name(R"(ETextIndex::(eTI_[0-9]+)[A-Za-z0-9_]*)");
    // emplace keeps the first entry for an id, so a text named in many files is reported with just
    // one of them.
    std::map<int32_t, std::string> named;  // id, a file that names it
    const std::filesystem::path client = std::filesystem::path(zytest::SourceDir()) / "client";
    for (const auto& f : std::filesystem::recursive_directory_iterator(client)) {
        const std::string file = f.path().filename().string();
        // The enum's own files are left out, since they would mention ids that no other code uses.
        // rfind with position 0 tests for a prefix.
        if (!f.is_regular_file() || file.rfind("ETextIndex.", 0) == 0) continue;
        if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
        std::ifstream in(f.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterators point into this string, so it needs a name and must live as long as
        // the loop.
        const std::string code = text.str();
        for (std::sregex_iterator it(code.begin(), code.end(), name), end; it != end; ++it) {
            // Group 1 stops after the digits, and substr(4) drops "eTI_":
            // "eTI_5505_MailAcceptApplyLimit" gives 5505.
            const int32_t id = std::stoi((*it)[1].str().substr(4));
            if (id != 0) named.emplace(id, f.path().lexically_relative(client).string());
        }
    }
    // Guards against an empty pass: with a wrong folder or a pattern that matches nothing, the
    // loop below would have nothing to check.
    ASSERT_GT(named.size(), 300u) << "the client's code was read";
    for (const auto& [id, where] : named)
        EXPECT_FALSE(Text(static_cast<ETextIndex>(id)).empty()) << "text " << id << " named in " << where;
}

}  // namespace
