// The registry: the fill in order, its failure at a missing table, the properties.
#include <gtest/gtest.h>

#include "client/tables/ItemQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryTableClasses.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/tables/TextLimitQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "tests/client/tables/TableSheets.h"

namespace {

// Exercises QueryDB, the registry that takes tables from a loader or a fetch function in a fixed
// order, then checks, builds and publishes them through static getters. The tests cover a full
// fill, a fill that stops at a missing or mistyped table, and the rule that one registry exists at
// a time. Most tests skip Fill() and make a registry of their own, so that they control what it is
// given. The last ones read text sheets directly through SheetTableSource instead of the packed
// tables.
class RegistryTest : public tabletest::PackedTablesTest {};

TEST_F(RegistryTest, FillsEveryTableFromTheTableBundle) {
    EXPECT_EQ(QueryDB::Text(), nullptr);  // nothing before the fill
    Fill();
    EXPECT_TRUE(m_Filled);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(m_Log->errors().empty()) << m_Log->errors().front();

    // The registry keeps the loader's objects themselves.
    ILoadAdapter* loader = ResourceLoader::Adapter();
    // Both sides are compared as engine::Asset pointers, because the getter and the loader return
    // different types for the same object.
    EXPECT_EQ(static_cast<const engine::Asset*>(QueryDB::Text()), loader->FetchTable("TextQueryTable").get());
    EXPECT_EQ(static_cast<const engine::Asset*>(QueryDB::SystemUnlcok()), loader->FetchTable("SystemUnlockQueryTable").get());
    EXPECT_EQ(QueryDB::Text()->name(), "C_ZyText");
    EXPECT_EQ(QueryDB::Level()->GetDataCount(), 100);
    EXPECT_EQ(QueryDB::Level()->GetDataByID(100)->m_Level, 100);
    EXPECT_EQ(QueryDB::Text()->GetDataByID(10201)->m_txt, "系統訊息");

    const auto names = QueryDB::TableClassNames();
    const size_t count = names.size();
    // An assert rather than an expect, since the fixed positions read below would be out of range
    // in a shorter list.
    ASSERT_EQ(count, 67u);
    EXPECT_EQ(names[0], "LevelQueryTable");
    EXPECT_EQ(names[17], "ParameterQueryTable");
    EXPECT_EQ(names[66], "DailyDialogGiftQueryTable");
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(std::string(names[i]));
        auto t = loader->FetchTableAs<IQueryTableInfo>(std::string(names[i]));
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->IsBuilt());
        EXPECT_GT(t->GetDataCount(), 0);
        // Find returns the entry inside All() itself, so the class list must keep the same order
        // as the fill list for these 67 names.
        EXPECT_EQ(QueryTableClasses::Find(names[i]), &QueryTableClasses::All()[i]);
    }
    // The class list has one entry more than the fill list, so the two counts cannot stand in for
    // each other.
    EXPECT_EQ(QueryTableClasses::All().size(), 68u);
}

TEST_F(RegistryTest, AMissingTableStopsTheFill) {
    tabletest::Registry reg;
    m_Log->Clear();
    ILoadAdapter* loader = ResourceLoader::Adapter();
    // The return type is spelled out because one branch returns nullptr and the other a table
    // pointer, from which no common type can be deduced.
    EXPECT_FALSE(reg.db()->InitDB([&](std::string_view name) -> IQueryTableInfo* {
        if (name == "ParameterQueryTable") return nullptr;
        return dynamic_cast<IQueryTableInfo*>(loader->FetchTable(std::string(name)).get());
    }));
    const auto errors = m_Log->errors();
    // Exactly one error: the fill ends at the first missing table and does not go on to report the
    // later ones.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "SetTable<m_ParameterQueryTable> table:ParameterQueryTable Property:ParameterQueryTable Param");
    EXPECT_NE(QueryDB::TextLimit(), nullptr);  // the 17th table
    // The table before the gap is already built, which shows that building happens table by table
    // and not after the whole list. A failed fill therefore leaves the earlier tables usable and
    // the later getters null.
    EXPECT_TRUE(loader->FetchTableAs<IQueryTableInfo>("TextLimitQueryTable")->IsBuilt());
    EXPECT_EQ(QueryDB::Param(), nullptr);
    EXPECT_EQ(QueryDB::Drop(), nullptr);
    EXPECT_EQ(QueryDB::DailyDialogGift(), nullptr);
    EXPECT_FALSE(loader->FetchTableAs<IQueryTableInfo>("DropQueryTable")->IsBuilt());
}

TEST_F(RegistryTest, ATableOfAnotherClassUnderTheNameCountsAsMissing) {
    tabletest::Registry reg;
    m_Log->Clear();
    ILoadAdapter* loader = ResourceLoader::Adapter();
    EXPECT_FALSE(reg.db()->InitDB([&](std::string_view name) {
        // The item table passes this cast, as it is a query table too. The mismatch is found by
        // the registry, which checks for the exact class and reports it just as it does a null.
        return dynamic_cast<IQueryTableInfo*>(loader->FetchTable(name == "CardQueryTable" ? "ItemQueryTable" : std::string(name)).get());
    }));
    EXPECT_EQ(m_Log->Count("SetTable<m_CardQueryTable> table:CardQueryTable Property:CardQueryTable Card"), 1u);
    EXPECT_NE(QueryDB::Level(), nullptr);
    EXPECT_EQ(QueryDB::Card(), nullptr);
}

TEST_F(RegistryTest, WithoutALoaderNothingIsFilled) {
    tabletest::Registry reg;
    // The cast selects the overload that takes a loader, since InitDB also accepts a fetch
    // function.
    EXPECT_FALSE(reg.db()->InitDB(static_cast<ILoadAdapter*>(nullptr)));
    EXPECT_EQ(QueryDB::Level(), nullptr);
}

TEST_F(RegistryTest, OneRegistryServesAndReadingATableNeverMakesOne) {
    EXPECT_EQ(QueryDB::Item(), nullptr);
    EXPECT_FALSE(QueryDB::IsValid());  // the read above created nothing
    // Held by pointer so that the test can destroy it midway and look at the state afterwards.
    auto first = std::make_unique<tabletest::Registry>();
    EXPECT_EQ(QueryDB::Registered(), first->db());
    {
        tabletest::Registry second;  // destroyed within its creation
        EXPECT_EQ(second.db(), nullptr);
        EXPECT_EQ(m_Log->Count("a second instance, destroyed at once: QueryDB"), 1u);
    }
    // The end of the second wrapper must not unregister the first registry, which still serves.
    EXPECT_EQ(QueryDB::Registered(), first->db());
    first.reset();
    EXPECT_FALSE(QueryDB::IsValid());
    EXPECT_EQ(QueryDB::Item(), nullptr);
    Frames(1);
}

TEST_F(RegistryTest, SheetsReadStraightFromTheFolderMatchThePackedTables) {
    SheetTableSource sheets;
    EXPECT_EQ(sheets.LoadFolder(tabletest::SampleFolder()), 67);
    EXPECT_TRUE(m_Log->errors().empty()) << m_Log->errors().front();
    for (std::string_view name : QueryDB::TableClassNames()) {
        auto packed = ResourceLoader::Adapter()->FetchTableAs<IQueryTableInfo>(std::string(name));
        ASSERT_NE(sheets.FetchTable(name), nullptr) << name;
        // Only the row counts are compared here, not the contents of the rows.
        EXPECT_EQ(sheets.FetchTable(name)->GetDataCount(), packed->GetDataCount()) << name;
    }
    EXPECT_EQ(sheets.FetchTable("PVPScheduleQueryTable"), nullptr);  // no sheet: nothing loads it
}

TEST_F(RegistryTest, ATableWithARepeatedIdIsRegisteredAllTheSame) {
    SheetTableSource sheets;
    sheets.LoadFolder(tabletest::SampleFolder());
    // The folder has already supplied a sheet for this class, and a second one would be refused,
    // so the old one has to go first.
    sheets.Remove("StageTextQueryTable");
    ASSERT_TRUE(sheets.LoadSheet("#class\tStageTextQueryTable\n7\t甲\n7\t乙\n8\t丙", "C_ZyStageText.tsv"));
    tabletest::Registry reg;
    m_Log->Clear();
    EXPECT_TRUE(reg.db()->InitDB(sheets.Fetcher()));
    // Data rows are counted from 0 without the #class line: the first 7 is row 0 and the repeated
    // one is row 1. The earlier row keeps the id, and InitDB still returns true.
    EXPECT_EQ(m_Log->errors(), std::vector<std::string>{"Table:Zy關卡文字表 ID Repeating:7 In Row:1"});
    ASSERT_NE(QueryDB::StageText(), nullptr);
    EXPECT_EQ(QueryDB::StageText()->GetDataByID(7)->m_Content, "甲");
    EXPECT_NE(QueryDB::DailyDialogGift(), nullptr);  // the fill went on
}

TEST_F(RegistryTest, SheetsOfUnknownOrRepeatedClassesAreSkipped) {
    SheetTableSource sheets;
    EXPECT_TRUE(sheets.LoadSheet("#class\tTextQueryTable\n1\t一", "a.tsv"));
    // The class alone decides: the sheet is refused although its id 2 does not clash with anything
    // in the first.
    EXPECT_FALSE(sheets.LoadSheet("#class\tTextQueryTable\n2\t二", "b.tsv"));
    EXPECT_FALSE(sheets.LoadSheet("#class\tNoSuchQueryTable\n1\tx", "c.tsv"));
    EXPECT_EQ(sheets.Count(), 1u);
    EXPECT_EQ(m_Log->Count("b.tsv is a second sheet of TextQueryTable"), 1u);
    EXPECT_EQ(m_Log->Count("c.tsv names no table class (NoSuchQueryTable)"), 1u);
}

}  // namespace
