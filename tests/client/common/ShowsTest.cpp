// What screens say their elements stand for: one key per person whichever table row or record
// a screen draws them from, an item that is a currency as that currency, and what the stores
// hold for a count's key, which the gallery's check compares with the count on screen.
#include <gtest/gtest.h>

#include "client/common/Shows.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TableEnums.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandsFor.h"
#include "tests/support/TableTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

class ShowsTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Tables = std::make_unique<zytest::SheetRegistry>(std::map<std::string, std::string>{
            {"CharQueryTable", "1\t1\t0\t我\ticon_player\n11\t2\t1\t林柏宇\ticon_char1\n12\t2\t2\t沈知遠\ticon_char2\n"
                               "21\t3\t21\t經紀人 周姐\ticon_manager\n31\t4\t7\t星夢少年團\ticon_group\n"
                               "9301\t1\t301\t月光\tface_9301_3\n"},
            {"ItemQueryTable", "1\titem_gold\t金幣\t7\t1\t1\n3\titem_freegem\t免費鑽石\t7\t4\t3\n301\titem_exp_s\t初級經驗書\t1\t1\t100\n"},
        });
        ASSERT_TRUE(m_Tables->ok());
        CharData& me = *DB::Char()->GetCharData();
        me.SetSurName("星野");
        me.SetGivenName("光");
        me.Currency[1] = 12800;
        me.Currency[2] = 60;
        me.Currency[3] = 340;
        auto exp = std::make_shared<ZyItemData>(7, 301);
        exp->Amount = 5;
        DB::Item()->AddItem(exp);
    }
    void TearDown() override {
        m_Tables.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<zytest::SheetRegistry> m_Tables;
};

TEST_F(ShowsTest, APersonHasOneKeyWhateverTheRowOrRecordAScreenDrawsThemFrom) {
    struct Case {
        std::string key, expected;
    };
    const Case cases[] = {
        {Shows::Character(ECharType::ECT_Man, 2), "char:12"},
        {Shows::Speaker(2), "char:12"},  // a story's speaker number
        {Shows::Speaker(21), "char:21"},
        {Shows::CharacterId(12), "char:12"},
        {Shows::CharacterAt(ECharType::ECT_Multiple, 31), "char:31"},  // a group by its id
        {Shows::CharacterAt(ECharType::ECT_Man, 1), "char:11"},
        // The player: her row of the character table, her record, her name in a server's list.
        {Shows::Character(ECharType::ECT_Player, 0), "player:星野光"},
        {Shows::Self(), "player:星野光"},
        {Shows::Player("星野光"), "player:星野光"},
        // Another player: a row of the player kind (their avatar card's), their name in a list.
        {Shows::Character(ECharType::ECT_Player, 301), "player:月光"},
        {Shows::Player("月光"), "player:月光"},
        // Nobody: an unknown row or an empty name.
        {Shows::Character(ECharType::ECT_Man, 9), ""},
        {Shows::CharacterId(0), ""},
        {Shows::Player(""), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST_F(ShowsTest, AnItemThatIsACurrencyIsThatCurrencyAndTheStoresHoldWhatTheScreenCounts) {
    EXPECT_EQ(Shows::ItemKey(1), "currency:1");
    EXPECT_EQ(Shows::ItemKey(3), "currency:3");
    EXPECT_EQ(Shows::ItemKey(301), "item:301");
    EXPECT_EQ(Shows::ItemKey(0), "");
    EXPECT_EQ(Shows::CurrencyKey(ECurrencyType::eCI_FreeGem), "currency:3");
    struct Case {
        const char* key;
        std::optional<int64_t> held;
    };
    const Case cases[] = {
        {"currency:1", 12800},  {"currency:3", 340},     {"currency:2+3", 400},  // the top bar's gems
        {"item:301", 5},        {"item:302", 0},         // held, not held
        {"currency:99", {}},    {"currency:1+x", {}},    {"card:1001", {}},      {"item:", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Shows::StoreValue(c.key), c.held) << c.key;
}

TEST_F(ShowsTest, AnElementSaysWhatItStandsForUntilItIsToldOtherwise) {
    engine::GameObject* go = engine::GameObject::Create("avatar");
    auto* rt = go->AddComponent<engine::RectTransform>();
    Shows::Person(rt, Shows::Player("月光"));
    Shows::Count(rt, Shows::ItemKey(1));
    EXPECT_EQ(engine::StandsFor::Of(go, "person"), "player:月光");
    EXPECT_EQ(engine::StandsFor::Of(go, "count"), "currency:1");
    Shows::Person(rt, Shows::Self());  // the cell drawn again for someone else
    Shows::Count(rt, "");               // and no longer a count
    Shows::Reached(rt, false);
    EXPECT_EQ(engine::StandsFor::Of(go, "person"), "player:星野光");
    EXPECT_EQ(engine::StandsFor::Of(go, "count"), "");
    EXPECT_EQ(go->GetComponent<engine::StandsFor>()->ids().size(), 1u);
    Shows::Person(nullptr, "player:x");  // no element: nothing happens
}

}  // namespace
