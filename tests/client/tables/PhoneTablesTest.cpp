// Phone content tables: conversations by character and tab, feed posts by
// poster and source, news by type, live channels by character.
#include <gtest/gtest.h>

#include "client/tables/ChannelQueryTable.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/FBQueryTable.h"
#include "client/tables/LineQueryTable.h"
#include "client/tables/NewsQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "tests/client/tables/FilledTables.h"

namespace {

using tabletest::Ids;

// Checks the lookups that feed the phone's content from four tables: conversations, posts, news
// and channels. The first fixture uses the filled sample tables, and the second builds small
// sheets in which one id appears twice. Conversations and posts have a show flag that some lookups
// respect and others ignore, so the expected lists differ for the same group. Lookups that find
// nothing answer with null, an empty optional or an empty list, depending on the method.
class PhoneTablesTest : public tabletest::FilledTablesTest {};
class PhoneSheetsTest : public zytest::EngineTest {};

TEST_F(PhoneTablesTest, ConversationsByCharacterAndTab) {
    const LineQueryTable* t = QueryDB::Line();
    // This lookup returns hidden rows too: 5 is in the list here, but in none of the tab lists
    // below.
    EXPECT_EQ(Ids(t->GetDataByGroupID(ECharType::ECT_Man, 1)), (std::vector<int32_t>{1, 2, 4, 5, 7, 5001}));
    EXPECT_EQ(Ids(t->GetDataByGroupID(ECharType::ECT_Other, 5)), std::vector<int32_t>{6});  // the manager's
    EXPECT_EQ(t->GetDataByGroupID(ECharType::ECT_Man, 9), nullptr);
    EXPECT_EQ(t->GetDataByGroupID(ECharType::ECT_Player, 1), nullptr);
    // The index is readable as it is: kinds, then numbers, in the order of their first row.
    ASSERT_EQ(t->m_GroupMapping.size(), 2u);
    EXPECT_EQ(t->m_GroupMapping.At(0).first, ECharType::ECT_Man);
    EXPECT_EQ(t->m_GroupMapping.At(0).second.At(1).first, 2);

    struct Case {
        int32_t tab;
        std::vector<int32_t> ids;  // row 5 is hidden
    };
    // Tab 0 takes every shown row of the group, and tabs 1 to 3 each take one kind. Row 7 belongs
    // to none of those kinds and so appears under tab 0 alone. Tab numbers outside 0 to 3, here 4
    // and -1, give no rows.
    for (const Case& c : {Case{0, {1, 2, 4, 7, 5001}}, Case{1, {1}}, Case{2, {4, 5001}}, Case{3, {2}}, Case{4, {}}, Case{-1, {}}}) {
        EXPECT_EQ(Ids(t->GetDataByGroupIDType(ECharType::ECT_Man, 1, c.tab)), c.ids) << c.tab;
    }
    EXPECT_TRUE(Ids(t->GetDataByGroupIDType(ECharType::ECT_Man, 2, 0)).empty());  // only a hidden one
    // Group 9 has no rows at all, and the optional itself is empty; it must be tested before its
    // list is used.
    EXPECT_FALSE(t->GetDataByGroupIDType(ECharType::ECT_Man, 9, 0).has_value());

    // The icon follows the same kinds as the tabs: rows 1, 4 and 2 come from tabs 1, 2 and 3, and
    // row 7, which is in none of them, gets the fallback icon.
    EXPECT_EQ(t->GetDataByID(1)->GetTypeIcon(), "img_PlotIcon");
    EXPECT_EQ(t->GetDataByID(4)->GetTypeIcon(), "img_FettersIcon");
    EXPECT_EQ(t->GetDataByID(2)->GetTypeIcon(), "img_LifeIcon");
    EXPECT_EQ(t->GetDataByID(7)->GetTypeIcon(), "img_NoneIcon");
    EXPECT_EQ(t->GetDataByID(3)->m_Members, (std::vector<int32_t>{1, 12, 11}));
}

TEST_F(PhoneTablesTest, PostsByPosterNumberWhateverItsKind) {
    const FBQueryTable* t = QueryDB::FB();
    EXPECT_EQ(Ids(t->GetDataByTypeID(1)), (std::vector<int32_t>{1, 3}));  // a lead and the manager; 2 is hidden
    EXPECT_EQ(Ids(t->GetDataByTypeID(2)), std::vector<int32_t>{4});
    EXPECT_FALSE(t->GetDataByTypeID(9).has_value());
    EXPECT_EQ(Ids(t->GetDataByTypeIDSourceType(1, EFBSourceType::eFBST_Story)), std::vector<int32_t>{1});
    EXPECT_EQ(Ids(t->GetDataByTypeIDSourceType(1, EFBSourceType::eFBST_Normal)), std::vector<int32_t>{3});
    // Poster 1 has posts but none from this source, and the result is an empty optional, just as
    // for the unknown poster 9.
    EXPECT_FALSE(t->GetDataByTypeIDSourceType(1, EFBSourceType::eFBST_Kizuna).has_value());
    EXPECT_FALSE(t->GetDataByTypeIDSourceType(9, EFBSourceType::eFBST_Story).has_value());
    // Hiding a post removes it from the poster lists only; it can still be fetched by id.
    ASSERT_NE(t->GetDataByID(2), nullptr);
    EXPECT_EQ(t->GetDataByID(2)->m_IsShow, 0);

    const ZyFBQueryRow* post = t->GetDataByID(1);
    EXPECT_EQ(post->m_Message1, (std::vector<std::string>{"沈知遠", "別太勉強。"}));
    // The list holds one empty string, so its size alone does not tell whether there is a message.
    EXPECT_EQ(post->m_Message3, std::vector<std::string>{""});
    const std::string& say = QueryDB::Text()->GetDataByID(static_cast<int32_t>(ETextIndex::eTI_2560_ISay))->m_txt;
    // GetReply cuts the speaker's phrase out of the stored answer: "我說：辛苦了！" becomes "辛苦了！". Valid
    // reply numbers are 0 to 2, and others give an empty string.
    EXPECT_EQ(post->GetReply(0, say), "辛苦了！");
    EXPECT_EQ(post->GetReply(1, say), "要休息喔。");
    EXPECT_EQ(post->GetReply(2, say), "加油！");
    EXPECT_EQ(post->GetReply(3, say), "");
    EXPECT_EQ(post->GetReply(-1, say), "");
    EXPECT_EQ(post->m_Answer1, "我說：辛苦了！");  // the comment lines show it as written
}

TEST(PhoneRows, ReplyRemovesEveryOccurrence) {
    ZyFBQueryRow row;
    row.m_Answer2 = "ab-ab-xab";
    EXPECT_EQ(row.GetReply(1, "ab"), "--x");
    // The first "b-a" starts at the second character; cutting it joins "a" and "b-xab" into
    // "ab-xab", where no further match is left.
    EXPECT_EQ(row.GetReply(1, "b-a"), "ab-xab");
    // An empty phrase leaves the answer unchanged. It needs its own case, because a string search
    // finds an empty text at every position.
    EXPECT_EQ(row.GetReply(1, ""), "ab-ab-xab");
    EXPECT_EQ(row.GetReply(0, "ab"), "");
}

TEST_F(PhoneTablesTest, NewsAndChannels) {
    const NewsQueryTable* news = QueryDB::News();
    EXPECT_EQ(Ids(news->GetDataByGroup(1)), (std::vector<int32_t>{1, 2, 5007}));
    EXPECT_EQ(Ids(news->GetDataByGroup(2)), std::vector<int32_t>{3});
    EXPECT_EQ(Ids(news->GetDataByGroup(3)), std::vector<int32_t>{4});
    EXPECT_EQ(Ids(news->GetDataByGroup(6)), std::vector<int32_t>{7});
    EXPECT_EQ(news->GetDataByGroup(7), nullptr);
    // Types are kept in the order of their first row, and a type without rows has no entry, which
    // is why type 7 gives null above.
    ASSERT_EQ(news->m_GroupMapping.size(), 6u);
    EXPECT_EQ(news->m_GroupMapping.At(1).first, 2);

    const ChannelQueryTable* channels = QueryDB::Channel();
    EXPECT_EQ(Ids(channels->GetFilmsByType(EChannelCharType::eECCT_Char1)), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Ids(channels->GetFilmsByType(EChannelCharType::eECCT_Char2)), (std::vector<int32_t>{3, 6}));
    EXPECT_EQ(Ids(channels->GetFilmsByType(EChannelCharType::eECCT_Char4)), std::vector<int32_t>{5});
    EXPECT_EQ(channels->GetFilmsByType(EChannelCharType::eECCT_None), nullptr);
}

TEST_F(PhoneSheetsTest, PhoneIndexesHoldEveryRowDespiteARepeatedId) {
    tabletest::Sheet<LineQueryTable> line(
        "1\t2\t1\t11\ta\tf\t0\t0\t0\t0\t1\t0\t0\t0\t1\t1\n1\t2\t1\t11\tb\tf\t0\t0\t0\t0\t1\t0\t0\t0\t1\t1\n");
    EXPECT_FALSE(line.built);
    EXPECT_EQ(Ids(line.table.GetDataByGroupIDType(ECharType::ECT_Man, 1, 1)), (std::vector<int32_t>{1, 1}));
    tabletest::Sheet<NewsQueryTable> news("1\t4\n1\t4\n");
    EXPECT_FALSE(news.built);
    EXPECT_EQ(Ids(news.table.GetDataByGroup(4)), (std::vector<int32_t>{1, 1}));
    // The 22 tabs leave columns 4 to 25 blank, so the closing 1 lands in column 26. The second
    // column differs between the rows, 2 and 3, yet both are filed under poster 1.
    tabletest::Sheet<FBQueryTable> posts("5\t2\t1\t" + std::string(22, '\t') + "1\n5\t3\t1\t" + std::string(22, '\t') + "1\n");
    EXPECT_FALSE(posts.built);
    EXPECT_EQ(Ids(posts.table.GetDataByTypeID(1)), (std::vector<int32_t>{5, 5}));
    tabletest::Sheet<ChannelQueryTable> channels("1\t3\t1\n1\t3\t2\n");
    EXPECT_FALSE(channels.built);
    EXPECT_EQ(Ids(channels.table.GetFilmsByType(EChannelCharType::eECCT_Char3)), (std::vector<int32_t>{1, 1}));
}

}  // namespace
