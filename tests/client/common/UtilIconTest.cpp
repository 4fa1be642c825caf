/*
 * Checks the look-ups that turn an enum value, a card or a character into a sprite name or a text,
 * mostly by running tables of cases through them. Names that depend on data come from small
 * in-memory sheets which the fixture loads before each test. Card rows and character states reach
 * the utilities through two static services that a test fills with a lambda and the fixture clears
 * afterwards. Values outside the known range are part of the contract: most give an empty string,
 * while rarity and phone icons fall back to a default.
 */
#include <gtest/gtest.h>

#include "client/common/CommonServices.h"
#include "client/common/Util.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SigninQueryTable.h"
#include "client/tables/TableEnums.h"
#include "tests/support/TableTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using A = EBaseAttrDataType;
using K = EBackgroundFromType;
using R = EZyRareType;

class UtilIconTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Each sheet is one string with a line per row and a tab per column, so a changed column
        // order shifts values into the wrong fields.
        m_Tables = std::make_unique<zytest::SheetRegistry>(std::map<std::string, std::string>{
            {"TextQueryTable", "2511\t訊息\n2551\t動態\n2601\t電話\n2651\t新聞\n"},
            {"CurrencyQueryTable", "1\t金幣\ticon_gold\t99999999\n14\t拼圖幣\ticon_puzzle\t99999\n"},
            {"ItemQueryTable", "304\ti\t經驗書\t1\t1\n"},
            {"CharQueryTable", "1\t1\t0\t我\ticon_player\n11\t2\t1\t林柏宇\ticon_char1\n12\t2\t2\t周子謙\ticon_char2\n"
                               "13\t2\t3\t陳昊\ticon_char3\n14\t2\t4\t許言\ticon_char4\n"
                               "31\t3\t5\t經紀人\ticon_manager\n41\t4\t9\t全員\ticon_all\n"},
            {"CharStateQueryTable", "5\t0\t1\tavatar_char1_5\t練習生\t\t\t\t11\n"},
        });
        // A fatal failure here makes gtest skip the test body, so no look-up runs against sheets
        // that failed to load.
        ASSERT_TRUE(m_Tables->ok());
    }
    void TearDown() override {
        m_Tables.reset();
        CharacterManagerService::CharState.Clear();
        // The services are static and the lambda given to this one captures a test's locals by
        // reference, so it must not outlive the test. Clearing also lets the next test see the
        // unfilled state that some expectations start from.
        CardDataService::data.Clear();
        EngineTest::TearDown();
    }
    // Takes the main attribute as a plain number so that cases can pass values outside 1 to 4,
    // such as 0 and 5.
    static ZyCardQueryRow Card(R rarity, int32_t maxType) {
        ZyCardQueryRow row;
        row.m_RareType = rarity;
        row.m_MaxType = static_cast<A>(maxType);
        return row;
    }
    std::unique_ptr<zytest::SheetRegistry> m_Tables;
};

TEST_F(UtilIconTest, AttributeIcons) {
    struct Case {
        int32_t attr;
        const char *stage, *bar, *small, *icon2, *friendBar;
    };
    // Attributes count from 1 but the bar sprites from 0: attribute 2 gives attributes_bar_1 and
    // attributes_bar_friend_1. The values on either side of the range, 0 and 5, give empty names.
    const Case cases[] = {
        {1, "txt_charm", "attributes_bar_0", "Charm", "charm_icon", "attributes_bar_friend_0"},
        {2, "txt_sing", "attributes_bar_1", "Sing", "Sing_icon", "attributes_bar_friend_1"},
        {3, "txt_dance", "attributes_bar_2", "Dance", "Dance_icon", "attributes_bar_friend_2"},
        {4, "txt_acting", "attributes_bar_3", "Acting", "Acting_icon", "attributes_bar_friend_3"},
        {0, "", "", "", "", ""},
        {5, "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const A a = static_cast<A>(c.attr);
        EXPECT_EQ(Util::GetStageAttrIcon(a), c.stage);
        EXPECT_EQ(Util::GetBaseAttrDataTypeIcon(a), c.bar);
        EXPECT_EQ(Util::GetBaseAttrDataTypeSmallIcon(a), c.small);
        EXPECT_EQ(Util::GetBaseAttrDataTypeIcon2(a), c.icon2);
        EXPECT_EQ(Util::GetAttributeTypeIcon(EBaseAttrIconType::eBAIT_Card, a), c.bar);
        EXPECT_EQ(Util::GetAttributeTypeIcon(EBaseAttrIconType::eBAIT_Friend, a), c.friendBar);
        // Just the card and friend kinds have a bar; the other kinds stay empty even for a valid
        // attribute.
        for (auto other : {EBaseAttrIconType::eBAIT_None, EBaseAttrIconType::eBAIT_Icon, EBaseAttrIconType::eBAIT_Stage,
                           EBaseAttrIconType::eBAIT_Star})
            EXPECT_EQ(Util::GetAttributeTypeIcon(other, a), "");
    }
}

TEST_F(UtilIconTest, CardBackgroundsByKindRarityAndMainAttribute) {
    struct Case {
        K kind;
        R rarity;
        int32_t maxType;
        const char* name;
    };
    // The number is not formed alike for each kind. Type2 and Type4 use the attribute minus one,
    // Type1 and Type3 the attribute itself, and Type5 has it in the middle with a fixed _1 at the
    // end. In these rows N and NH pick the plain sprite and other rarities the one with an r, but
    // Type5 has the R even for N. The letter is a capital in Type2 and Type5 only.
    const Case cases[] = {
        {K::eBF_Type2, R::eRT_SSR, 2, "cardbg_mediumR_1"}, {K::eBF_Type2, R::eRT_NH, 2, "cardbg_medium_1"},
        {K::eBF_Type5, R::eRT_N, 2, "cardbg_large_02R_1"}, {K::eBF_Type5, R::eRT_SSR, 4, "cardbg_large_04R_1"},
        {K::eBF_Type1, R::eRT_N, 1, "cardbg_large_01"},    {K::eBF_Type1, R::eRT_R, 4, "cardbg_large_04r"},
        {K::eBF_Type3, R::eRT_SR, 3, "cardbg_smallr_3"},   {K::eBF_Type3, R::eRT_NH, 1, "cardbg_small_1"},
        {K::eBF_Type4, R::eRT_N, 4, "cardbg_friend_3"},    {K::eBF_Type4, R::eRT_None, 1, "cardbg_friendr_0"},
        {K::eBF_Type4, static_cast<R>(9), 1, "cardbg_friendr_0"},
        {static_cast<K>(5), R::eRT_N, 1, ""},              {static_cast<K>(-1), R::eRT_N, 1, ""},
    };
    for (const Case& c : cases) {
        const ZyCardQueryRow row = Card(c.rarity, c.maxType);
        EXPECT_EQ(Util::GetCardBackGround(c.kind, &row), c.name)
            << static_cast<int>(c.kind) << "/" << static_cast<int>(c.rarity) << "/" << c.maxType;
    }
    // With a main attribute of 0 or 5, none of the five kinds has a background, whatever the
    // rarity would pick.
    for (int kind = 0; kind <= 4; ++kind) {
        for (int maxType : {0, 5}) {
            const ZyCardQueryRow row = Card(R::eRT_SSR, maxType);
            EXPECT_EQ(Util::GetCardBackGround(static_cast<K>(kind), &row), "");
        }
    }
    // The cast chooses the overload: the function takes a row or an owned card, and a bare nullptr
    // would fit both.
    EXPECT_EQ(Util::GetCardBackGround(K::eBF_Type1, static_cast<const ZyCardQueryRow*>(nullptr)), "");

    // An owned card goes through its row.
    // An owned card goes through its row (the cards are opaque here: the card store owns the type).
    const ZyCardQueryRow row = Card(R::eRT_SR, 3);
    // Two array elements give two distinct addresses. The lambda below compares them and never
    // reads through them.
    const int tokens[2] = {};
    const auto* owned = reinterpret_cast<const CardData*>(&tokens[0]);
    const auto* rowless = reinterpret_cast<const CardData*>(&tokens[1]);
    EXPECT_EQ(Util::GetCardBackGround(K::eBF_Type1, owned), "");  // before the card store registers
    CardDataService::data.Fill([&](const CardData* c) { return c == owned ? &row : nullptr; });
    EXPECT_EQ(Util::GetCardBackGround(K::eBF_Type1, owned), "cardbg_large_03r");
    // The service answers null for this card, which must end in an empty name just as a null card
    // does.
    EXPECT_EQ(Util::GetCardBackGround(K::eBF_Type1, rowless), "");
    EXPECT_EQ(Util::GetCardBackGround(K::eBF_Type1, static_cast<const CardData*>(nullptr)), "");
}

TEST_F(UtilIconTest, RarityFramesAndPhoneKinds) {
    // Indexed by the enum value. Values 1 to 5 count down, so 1 gives suffix 4 and 5 gives suffix
    // 0; 0 and 6 lie outside and share the suffix of 1.
    const char* frames[] = {"rarity_common_4", "rarity_common_4", "rarity_common_3", "rarity_common_2",
                            "rarity_common_1", "rarity_common_0", "rarity_common_4"};
    const char* cardRarity[] = {"rarity_4", "rarity_4", "rarity_3", "rarity_2", "rarity_1", "rarity_0", "rarity_4"};
    for (int v = 0; v <= 6; ++v) {
        EXPECT_EQ(Util::GetRarityFrameImg(static_cast<EItemQuality>(v)), frames[v]) << v;
        EXPECT_EQ(Util::GetRarityFrameImg(static_cast<R>(v)), frames[v]) << v;
        EXPECT_EQ(Util::GetCardRarityImage(static_cast<R>(v)), cardRarity[v]) << v;
    }
    struct Case {
        int32_t type;
        const char *icon, *icon2, *name;
    };
    // The names come from the text sheet, the icons do not. Types 0 and 5 therefore have no name
    // but still get the default icons, talk and img_TypeCall.
    const Case cases[] = {
        {1, "phoneicon_0", "img_TypeTalk", "訊息"}, {2, "phoneicon_1", "img_TypeMail", "動態"},
        {3, "phoneicon_2", "img_TypeCall", "電話"}, {4, "phoneicon_3", "img_TypeMail", "新聞"},
        {5, "talk", "img_TypeCall", ""},           {0, "talk", "img_TypeCall", ""},
    };
    for (const Case& c : cases) {
        const auto t = static_cast<EZyEventType>(c.type);
        EXPECT_EQ(Util::GetEvetIcon(t), c.icon);
        EXPECT_EQ(Util::GetEvetIcon2(t), c.icon2);
        EXPECT_EQ(Util::GetTypeName(t), c.name);
    }
}

TEST_F(UtilIconTest, CurrenciesRewardsAndCharacters) {
    EXPECT_EQ(Util::GetCurrencyText(ECurrencyType::eCI_Gold), "金幣");
    EXPECT_EQ(Util::GetCurrencyIcon(ECurrencyType::eCI_PuzzleGacha), "icon_puzzle");
    // This currency has no row in the sheet, so both its text and its icon are empty.
    EXPECT_EQ(Util::GetCurrencyText(ECurrencyType::eCI_Star), "");
    EXPECT_EQ(Util::GetCurrencyIcon(ECurrencyType::eCI_Star), "");
    EXPECT_EQ(Util::GetRewardItemName(ESigninRewardType::eSRT_Item, 304), "經驗書");
    EXPECT_EQ(Util::GetRewardItemName(ESigninRewardType::eSRT_Item, 999), "");
    // Item 304 exists, but the reward type decides whether the item sheet is consulted at all.
    EXPECT_EQ(Util::GetRewardItemName(ESigninRewardType::eSRT_NoneDefine, 304), "");

    struct Stage {
        int32_t type;
        const char* name;
    };
    // Both ends of each lead's run of stage types are tested: 3 to 8, 9 to 14, 15 to 20 and 21 to
    // 26. Types just outside, 2 and 27, belong to nobody.
    for (const Stage& s : {Stage{1, ""}, Stage{2, ""}, Stage{3, "林柏宇"}, Stage{8, "林柏宇"}, Stage{9, "周子謙"},
                           Stage{14, "周子謙"}, Stage{15, "陳昊"}, Stage{20, "陳昊"}, Stage{21, "許言"},
                           Stage{26, "許言"}, Stage{27, ""}, Stage{30, ""}})
        EXPECT_EQ(Util::GetCharacterNameByStageType(static_cast<EStageType>(s.type)), s.name) << s.type;

    EXPECT_EQ(Util::GetCharacterImage(ECharType::ECT_Man, 1), "avatar_0001");  // no player record yet: state 0
    // Lead 1 is now in state 5, which has a row in the state sheet. Lead 2 stays in state 0, which
    // has none, and so keeps the default avatar.
    CharacterManagerService::CharState.Fill([](int32_t lead) { return lead == 1 ? 5 : 0; });
    EXPECT_EQ(Util::GetCharacterImage(ECharType::ECT_Man, 1), "avatar_char1_5");
    EXPECT_EQ(Util::GetCharacterImage(ECharType::ECT_Man, 2), "avatar_0001");
    // Found by the number in the third column, 5, not by the row id 31.
    EXPECT_EQ(Util::GetCharacterImage(ECharType::ECT_Other, 5), "icon_manager");
    EXPECT_EQ(Util::GetCharacterImage(ECharType::ECT_Other, 1), "");  // number 1 is a lead, not another character
    // A group is found by its row id, 41, although its number is 9.
    EXPECT_EQ(Util::GetCharacterImage(ECharType::ECT_Multiple, 41), "icon_all");
    // The player's row does have an icon, but this look-up gives none for the player kind.
    EXPECT_EQ(Util::GetCharacterImage(ECharType::ECT_Player, 1), "");
    EXPECT_EQ(Util::GetCharacterImage(ECharType::ECT_None, 1), "");
    EXPECT_EQ(Util::GetCharacterImage(static_cast<ECharType>(7), 1), "");
}

}  // namespace
