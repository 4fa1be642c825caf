// The text-row importer: sheet reading, cell conversions and their messages.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "client/tables/DropQueryTable.h"
#include "client/tables/ExcelParserDebugTool.h"
#include "client/tables/IQueryData.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/NPCPasserQueryTable.h"
#include "client/tables/QueryDataTool.h"
#include "client/tables/QuerySheet.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "engine/text/Text.h"
#include "tests/support/TestSupport.h"

namespace {

// A row with one field of every kind the importer converts.
enum class ESample : int32_t { eS_None = 0, eS_One = 1 };
// The fields cover the conversions tested below: int, enum, unsigned, float, text, flag, and a
// list that the row reads itself. Each field owns one sheet column in the order of Fields(), so
// m_Id is cell 0 and m_Last is cell 8. m_List counts as special and is filled by
// ProcessSpecialRowData; m_Unread has the same type but is not named as special, so its cell is
// passed over.
class SampleRow : public IQueryData {
public:
    // Must equal the position of m_List in Fields(), counted from 0: m_Id 0, m_Kind 1, m_Count 2,
    // m_Rate 3, m_Name 4, m_Flag 5, m_List 6. A field inserted before m_List means changing this
    // number too.
    static constexpr int32_t listIndex = 6;
    // The special columns are set on the row object, which lets
    // ARowsOwnSpecialColumnsOverrideThePlans replace them for a single row.
    SampleRow() { m_SpecialProcessRowIndex = kSpecial; }
    int32_t m_Id = 0;
    ESample m_Kind{};
    uint32_t m_Count = 0;
    float m_Rate = 0;
    std::string m_Name;
    bool m_Flag = false;
    std::vector<int32_t> m_List;
    std::vector<int32_t> m_Unread;  // not special: its column is skipped
    int32_t m_Last = 0;
    int32_t ID() const override { return m_Id; }
    // Reads the cell that index names and moves index past what it consumed: one cell here, so 6
    // becomes 7. index is not checked against cells.size(), so the caller must pass one that
    // exists.
    void ProcessSpecialRowData(QueryCells cells, int32_t& index) override {
        GetMultiData(m_List, cells[static_cast<size_t>(index)], ';');
        ++index;
    }
    // The order of the entries is the column order of the sheet. f is static so that the fields
    // stay alive after the return.
    static QueryFields Fields() {
        static constexpr QueryField f[] = {ZY_QUERY_FIELD(SampleRow, m_Id),   ZY_QUERY_FIELD(SampleRow, m_Kind),
                                           ZY_QUERY_FIELD(SampleRow, m_Count), ZY_QUERY_FIELD(SampleRow, m_Rate),
                                           ZY_QUERY_FIELD(SampleRow, m_Name), ZY_QUERY_FIELD(SampleRow, m_Flag),
                                           ZY_QUERY_FIELD(SampleRow, m_List), ZY_QUERY_FIELD(SampleRow, m_Unread),
                                           ZY_QUERY_FIELD(SampleRow, m_Last)};
        return f;
    }

private:
    static constexpr int32_t kSpecial[] = {listIndex};
};

// Returns views into storage, which must outlive the result and stay unchanged. The copy is needed
// because the reader that holds the cells ends with this function. A line that yields no row gives
// an empty result and leaves storage as it was.
std::vector<std::string_view> Cells(std::string_view line, std::vector<std::string>& storage) {
    QuerySheetReader reader(line);
    std::vector<std::string_view> out;
    if (!reader.Next()) return out;
    storage.assign(reader.cells().begin(), reader.cells().end());
    // Views are taken only once storage has its final size; a string added later could move the
    // earlier ones and leave their views dangling.
    for (auto& s : storage) out.push_back(s);
    return out;
}

// The file name, table name and row number are shared static state that the error messages quote,
// so they are set before the row is filled. The column in a message comes from the filling itself.
SampleRow Import(std::string_view line) {
    ExcelParserDebugTool::m_FileName = "sample.tsv";
    ExcelParserDebugTool::m_TableName = "測試表";
    ExcelParserDebugTool::m_Row = 3;
    std::vector<std::string> storage;
    auto cells = Cells(line, storage);
    SampleRow row;
    // A malformed cell does not make the fill fail: the malformed lines come through here too and
    // still expect true. The 2.5 ends up in the row's Version.
    EXPECT_TRUE(row.FillQueryRow<SampleRow>(2.5f, cells));
    return row;
}

class ImporterTest : public zytest::EngineTest {};

TEST_F(ImporterTest, EveryKindConvertsAndUnreadColumnsAreSkipped) {
    // 4000000000 lies above the int32_t limit of 2147483647, so it shows that m_Count is read as
    // unsigned. The 9;9 in cell 7 is not read, yet 42 still lands in m_Last: a skipped column must
    // still be counted.
    SampleRow r = Import("7\t1\t4000000000\t1.25\t名字 \t1\t1;2;3\t9;9\t42");
    EXPECT_EQ(r.m_Id, 7);
    EXPECT_EQ(r.m_Kind, ESample::eS_One);
    EXPECT_EQ(r.m_Count, 4000000000u);
    EXPECT_FLOAT_EQ(r.m_Rate, 1.25f);
    EXPECT_EQ(r.m_Name, "名字 ");  // texts stay as written
    EXPECT_TRUE(r.m_Flag);
    EXPECT_EQ(r.m_List, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(r.m_Unread.empty());
    EXPECT_EQ(r.m_Last, 42);
    EXPECT_FLOAT_EQ(r.Version, 2.5f);
    EXPECT_TRUE(m_Log->errors().empty());
}

// Each case spoils one cell and keeps the others valid. A failed conversion logs two errors in a
// fixed order, the conversion's own and then the field's; the empty enum cell logs only the
// field's.
TEST_F(ImporterTest, MalformedCellsAreLoggedWithTheirPlaceAndReadAsZero) {
    struct Case {
        const char* line;
        const char* message;  // the field message, after the conversion's own
        const char* conversion;
        // Counted from 1, unlike the positions in Fields(): m_Count is cell 2 and is reported as
        // column 3.
        int col;
    };
    const Case cases[] = {
        {"12a\t1\t0\t0\tx\t0\t0\t\t0", " 欄位字串錯誤(int)", "Parse String:12a To Int Faild", 1},
        {"1\t\t0\t0\tx\t0\t0\t\t0", " 欄位為空白或字串錯誤(Enum)", nullptr, 2},
        {"1\tone\t0\t0\tx\t0\t0\t\t0", " 欄位為空白或字串錯誤(Enum)", "Parse String:one To Int Faild", 2},
        {"1\t1\t-3\t0\tx\t0\t0\t\t0", " 欄位字串錯誤(int)", "Parse String:-3 To UInt Faild", 3},
        {"1\t1\t0\t1,5\tx\t0\t0\t\t0", " 欄位字串錯誤(float)", "Parse String:1,5 To Float Faild", 4},
        {"1\t1\t0\t0\tx\tyes\t0\t\t0", " 欄位字串錯誤(bool)", "Parse String:yes To Bool Faild", 6},
        {"1\t1\t0\t0\tx\t0\t0\t\t2147483648", " 欄位字串錯誤(int)", "Parse String:2147483648 To Int Faild", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        m_Log->Clear();
        // The flag is static, so a true left by the previous case could satisfy the check below.
        ExcelParserDebugTool::m_ParserError = false;
        SampleRow r = Import(c.line);
        const std::string where = "轉檔錯誤 檔名:sample.tsv 表格:測試表 第3列 第" + std::to_string(c.col) + "行 ";
        const auto errors = m_Log->errors();
        // An ASSERT, since errors[0] and errors.back() need the entries to exist.
        ASSERT_EQ(errors.size(), c.conversion ? 2u : 1u);
        if (c.conversion) {
            EXPECT_EQ(errors[0], where + c.conversion);
        }
        EXPECT_EQ(errors.back(), where + c.message);
        EXPECT_TRUE(ExcelParserDebugTool::m_ParserError);
        // Holds for every case: m_Count and m_Flag are either 0 in the line or are themselves the
        // bad cell, as with -3 and yes.
        EXPECT_EQ(r.m_Count, 0u);
        EXPECT_FALSE(r.m_Flag);
    }
}

TEST_F(ImporterTest, EmptyCellsOfNumbersAndFlagsAreZeroWithoutAMessage) {
    // The enum cell is filled because an empty enum is an error, unlike an empty number or flag.
    // m_Count gets a lone space, which reads as 0 too.
    SampleRow r = Import("\t1\t \t\t\t\t\t\t");
    EXPECT_EQ(r.m_Id, 0);
    EXPECT_EQ(r.m_Count, 0u);
    EXPECT_FALSE(r.m_Flag);
    EXPECT_EQ(r.m_List, std::vector<int32_t>{0});  // an empty list cell holds one 0
    EXPECT_TRUE(m_Log->errors().empty());
}

// Missing cells differ from empty ones: fields past the third cell keep their initial values, so
// m_List stays empty where an empty cell would have put one 0 into it.
TEST_F(ImporterTest, AShortRowEndsWhereItsCellsEnd) {
    SampleRow r = Import("5\t1\t3");
    EXPECT_EQ(r.m_Id, 5);
    EXPECT_EQ(r.m_Count, 3u);
    EXPECT_EQ(r.m_Name, "");
    EXPECT_TRUE(r.m_List.empty());
    EXPECT_EQ(r.m_Last, 0);
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(ImporterTest, MultiValueCells) {
    std::vector<int32_t> ints;
    IQueryData::GetMultiData(ints, "", ';');
    EXPECT_EQ(ints, std::vector<int32_t>{0});
    IQueryData::GetMultiData(ints, "1;;3", ';');
    EXPECT_EQ(ints, (std::vector<int32_t>{0, 1, 0, 3}));  // appended, never emptied
    ints.clear();
    // A piece that is no number is logged and dropped, not stored as 0, so later values move up: 3
    // comes second here.
    IQueryData::GetMultiData(ints, "1;x;3", ';');
    EXPECT_EQ(ints, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(m_Log->Count("Parse String:x To Int Faild"), 1u);

    std::vector<std::string> texts;
    // For texts an empty piece is a value of its own and keeps its place.
    IQueryData::GetMultiData(texts, "甲;;乙", ';');
    EXPECT_EQ(texts, (std::vector<std::string>{"甲", "", "乙"}));

    std::vector<float> floats;
    IQueryData::GetMultiData<float>(floats, "1;2", ';');  // no parser: nothing appended
    EXPECT_TRUE(floats.empty());
    // The parser decides for each piece, and returning false leaves it out. "skip" is refused
    // before ToFloat sees it.
    IQueryData::GetMultiData<float>(floats, "1.5;skip;2", ';', [](std::string_view s, float& v) {
        return s != "skip" && QueryDataTool::ToFloat(s, v, true);
    });
    EXPECT_EQ(floats, (std::vector<float>{1.5f, 2.0f}));
}

TEST_F(ImporterTest, Conversions) {
    // Starts at a value that none of the calls yields, so a 0 after the failure proves that the
    // conversion wrote it.
    int32_t i = 9;
    EXPECT_TRUE(QueryDataTool::ToInt("  -12 ", i, false));
    EXPECT_EQ(i, -12);
    // Blank text is refused with false as the last argument, and the output is set to 0, but
    // nothing is logged. Empty text with true is accepted.
    EXPECT_FALSE(QueryDataTool::ToInt("  ", i, false));
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(QueryDataTool::ToInt("", i, true));
    EXPECT_TRUE(QueryDataTool::ToInt("-2147483648", i, true));
    EXPECT_EQ(i, INT32_MIN);
    EXPECT_TRUE(m_Log->errors().empty());

    // A lone number gives the zero vector and a message, empty text gives the same vector
    // silently, and a third part is ignored.
    EXPECT_EQ(QueryDataTool::ToVector2("12"), engine::Vector2(0, 0));
    EXPECT_EQ(m_Log->Count("座標格式錯誤:12"), 1u);
    m_Log->Clear();
    EXPECT_EQ(QueryDataTool::ToVector2(""), engine::Vector2(0, 0));
    EXPECT_EQ(QueryDataTool::ToVector2("3,4,5"), engine::Vector2(3, 4));
    EXPECT_TRUE(m_Log->errors().empty());

    std::vector<int32_t> nums{7};
    // Unlike GetMultiData, a bad piece is stored as 0 here: 1;x;3 adds 1, 0, 3 and not 1, 3.
    QueryDataTool::ToNumList(nums, "1;x;3", ';');
    EXPECT_EQ(nums, (std::vector<int32_t>{7, 1, 0, 3}));
}

TEST_F(ImporterTest, SheetTextForm) {
    // A byte order mark, three lines starting with #, a blank line, then rows that end in \r\n, in
    // \n and in nothing. A double backslash in this literal is a single one in the sheet.
    const std::string text =
        "\xEF\xBB\xBF#class\tTextQueryTable\r\n"
        "#version\t3.5\t1702900000\n"
        "# m_Id\tm_txt\n"
        "\n"
        "1\t第一行\\n第二行\\t完\\\\n\r\n"
        "2\t\\x 保留\n"
        "3";
    QuerySheetReader reader(text);
    // One call passes the # lines and the blank line and stops at the first row, with the class,
    // version and time stamp read on the way.
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.className(), "TextQueryTable");
    EXPECT_FLOAT_EQ(reader.version(), 3.5f);
    EXPECT_EQ(reader.timeStamp(), 1702900000);
    // Skipped lines count too: four of them come before this row.
    EXPECT_EQ(reader.lineNumber(), 5);
    ASSERT_EQ(reader.cells().size(), 2u);
    // Escapes are taken from left to right: the sheet's \\n is an escaped backslash followed by a
    // plain n, not a line break.
    EXPECT_EQ(reader.cells()[1], "第一行\n第二行\t完\\n");
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.cells()[1], "\\x 保留");
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.cells().size(), 1u);
    EXPECT_FALSE(reader.Next());
    EXPECT_EQ(QuerySheetReader::PeekClassName(text), "TextQueryTable");
    // The way back to sheet text. The backslash must be doubled, or a written \n would be read as
    // a line break.
    EXPECT_EQ(EscapeQueryCell("a\tb\nc\\d"), "a\\tb\\nc\\\\d");
}

// Six plain cells are followed by entries of four cells: id, name, count, probability. Four
// entries belong to m_Scrop1Drop, the next to m_ExtDrop. Row 1 has 26 cells, so one entry reaches
// m_ExtDrop; row 2 stops after the count of its first entry. Both lists get four places all the
// same.
TEST_F(ImporterTest, DropEntriesFillBothListsEvenFromAShortRow) {
    DropQueryTable table;
    table.ImportSheet(
        "1\t名\t0\t500\t0\t0\t11\t甲\t2\t0.5\t0\t\t0\t0\t13\t丙\t3\t0.25\t14\t丁\t4\t1\t21\t戊\t5\t0.1\n"
        "2\t短\t1\t10\t0\t0\t31\t己\t1",
        "C_Drop.tsv");
    ASSERT_TRUE(table.RuntimeInitQueryTable());
    const DropQueryRow* a = table.GetDataByID(1);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->m_Scrop1Drop.size(), 4u);
    ASSERT_EQ(a->m_ExtDrop.size(), 4u);
    EXPECT_EQ(a->m_Scrop1Drop[0].m_Name, "甲");
    EXPECT_EQ(a->m_Scrop1Drop[1].m_ID, 0);  // an empty entry stays in its place
    EXPECT_EQ(a->m_Scrop1Drop[2].m_Count, 3);
    EXPECT_FLOAT_EQ(a->m_Scrop1Drop[2].m_Prob, 0.25f);
    EXPECT_EQ(a->m_ExtDrop[0].m_ID, 21);
    EXPECT_EQ(a->m_ExtDrop[3].m_ID, 0);
    const DropQueryRow* b = table.GetDataByID(2);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_DropType, EDropType::EDT_Mail);
    EXPECT_EQ(b->m_Scrop1Drop.size(), 4u);
    EXPECT_EQ(b->m_Scrop1Drop[0].m_ID, 31);
    EXPECT_EQ(b->m_Scrop1Drop[0].m_Count, 1);
    EXPECT_EQ(b->m_ExtDrop.size(), 4u);
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(ImporterTest, SpecialColumnsOfStageAndUnlockRows) {
    MainMapQueryTable map;
    // Indexes 0 to 55. m_CollectionItemID comes from the last cell, so reading 77 there shows that
    // the special columns before it moved on by the right number of cells.
    std::vector<std::string> cells(56, "0");
    cells[8] = "12,34";
    cells[26] = "1;2";
    cells[37] = "1;9";
    cells[38] = "5;6";
    cells[52] = "1;3";
    cells[53] = "900;2500";
    cells[55] = "77";
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    // line is already built, so these changes reach only the second row.
    cells[0] = "2";
    cells[8] = "oops";
    std::string line2;
    for (size_t i = 0; i < cells.size(); ++i) line2 += (i ? "\t" : "") + cells[i];
    // Replaces the id of the first row: substr(1) cuts off the 0 that cells[0] held, which works
    // only while that cell is one character long.
    map.ImportSheet("1" + line.substr(1) + "\n" + line2, "C_MainMap.tsv");
    map.RuntimeInitQueryTable();
    const ZyMainMapQueryRow* s = map.GetDataByID(1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->m_worldMapPos, engine::Vector2(12, 34));
    EXPECT_EQ(s->m_AbilityList, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(s->m_EventType, (std::vector<EZyEventType>{EZyEventType::eRE_Line, static_cast<EZyEventType>(9)}));
    EXPECT_EQ(s->m_EventID, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(s->m_TimePeriods, (std::vector<int32_t>{900, 2500}));
    EXPECT_EQ(s->m_CollectionItemID, 77);
    EXPECT_EQ(m_Log->Count("座標格式錯誤:oops"), 1u);
    EXPECT_EQ(map.GetDataByID(2)->m_worldMapPos, engine::Vector2(0, 0));

    m_Log->Clear();
    SystemUnlockQueryTable unlocks;
    // The lists are cells 9, 10 and 12, counted from 0; the plain 4 behind them must still reach
    // m_RedPointSystem.
    unlocks.ImportSheet("3\t3\t0\tui_menu\tBottom/BtnCard\t1\t7110\t1\tnovice_card\tui_menu;ui_card\tBtn;List\t0\t4;5\t4", "u.tsv");
    unlocks.RuntimeInitQueryTable();
    const SystemUnlockQueryRow* u = unlocks.GetDataByID(3);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->m_NoviceStartUI, (std::vector<std::string>{"ui_menu", "ui_card"}));
    EXPECT_EQ(u->m_NoviceStartComponent, (std::vector<std::string>{"Btn", "List"}));
    EXPECT_EQ(u->m_UnlockSystems, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(u->m_RedPointSystem, 4);
    EXPECT_EQ(u->m_PreNoviceID, 0);  // past the end of the row
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(ImporterTest, BooleanColumnsOfPassersBy) {
    NPCPasserQueryTable npcs;
    // The two flags are cells 4 and 8 and have opposite values in the two rows, so swapped columns
    // would fail.
    npcs.ImportSheet("1\t學長\t10\t11\t1\t1004\t10\t1\t\t1002;2001\n2\t學姐\t20\t12\t0\t1005\t20\t2\t1\t", "n.tsv");
    npcs.RuntimeInitQueryTable();
    EXPECT_TRUE(npcs.GetDataByID(1)->m_AvatarEvolve);
    EXPECT_FALSE(npcs.GetDataByID(1)->m_MainCardEvolve);  // empty reads as false
    EXPECT_EQ(npcs.GetDataByID(1)->m_DesignateStage, (std::vector<int32_t>{1002, 2001}));
    EXPECT_FALSE(npcs.GetDataByID(2)->m_AvatarEvolve);
    EXPECT_TRUE(npcs.GetDataByID(2)->m_MainCardEvolve);
    EXPECT_TRUE(m_Log->errors().empty());
}

// The reader finds cells a word at a time; every place of a tab, a line break, a
// "\r" or a backslash within a word must give the cells a byte-by-byte split gives.
TEST_F(ImporterTest, RowsSplitAlikeWhereverTheirSeparatorsFall) {
    // Cuts at tabs before it decodes escapes, so a decoded tab cannot split a cell.
    auto reference = [](std::string_view text) {
        std::vector<std::vector<std::string>> rows;
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            std::string line(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
            pos = end == std::string_view::npos ? text.size() : end + 1;
            // Comes before the empty test so that a line of a single \r is skipped. Only one \r is
            // dropped; a second one stays in the cell.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            std::vector<std::string> cells;
            size_t start = 0;
            // Runs one step past the end so that the last cell is pushed as well: an a and a tab
            // give two cells, the second one empty.
            for (size_t i = 0; i <= line.size(); ++i) {
                if (i == line.size() || line[i] == '\t') {
                    std::string cell = line.substr(start, i - start);
                    std::string out;
                    for (size_t k = 0; k < cell.size(); ++k) {
                        if (cell[k] == '\\' && k + 1 < cell.size() &&
                            (cell[k + 1] == 'n' || cell[k + 1] == 't' || cell[k + 1] == '\\')) {
                            out += cell[k + 1] == 'n' ? '\n' : (cell[k + 1] == 't' ? '\t' : '\\');
                            // Passes over the character already used, so the second of two
                            // backslashes cannot start another escape.
                            ++k;
                        } else {
                            out += cell[k];
                        }
                    }
                    cells.push_back(out);
                    start = i + 1;
                }
            }
            rows.push_back(cells);
        }
        return rows;
    };
    // The tab is listed twice to be drawn more often. The high bytes are drawn singly, so broken
    // multi-byte sequences occur and must come through unchanged.
    const char alphabet[] = {'a', '7', '\t', '\t', '\n', '\r', '\\', 'n', '\xE5', '\x90', '\x8D', '-'};
    // A fixed seed with a plain modulo, instead of a library distribution, gives the same texts
    // with every standard library, so a failing round can be repeated.
    std::mt19937 random(20261219);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 70);
        for (int i = 0; i < length; ++i) text += alphabet[random() % sizeof alphabet];
        if (!text.empty() && text.front() == '#') text.front() = 'a';
        SCOPED_TRACE(::testing::PrintToString(text));
        QuerySheetReader reader(text);
        std::vector<std::vector<std::string>> got;
        while (reader.Next()) got.emplace_back(reader.cells().begin(), reader.cells().end());
        // Directive lines are the reader's own; the reference has none to skip.
        auto want = reference(text);
        std::erase_if(want, [](const std::vector<std::string>& r) { return !r.empty() && !r[0].empty() && r[0][0] == '#'; });
        EXPECT_EQ(got, want);
    }
    // Rows far wider than the reader's first buffer, with runs of empty cells that
    // put a block's worth of tabs after one another.
    const char wide[] = {'\t', '\t', '\t', '\t', '\t', '7', '\n', '\\'};
    for (int round = 0; round < 60; ++round) {
        // Starts with 0, 7, 14 and up to 413 tabs. As 7 and 8 share no factor, eight rounds in a
        // row end the run at eight different offsets within eight bytes.
        std::string text(static_cast<size_t>(round * 7), '\t');
        const int length = 100 + static_cast<int>(random() % 900);
        for (int i = 0; i < length; ++i) text += wide[random() % sizeof wide];
        SCOPED_TRACE(::testing::PrintToString(text));
        QuerySheetReader reader(text);
        std::vector<std::vector<std::string>> got;
        while (reader.Next()) got.emplace_back(reader.cells().begin(), reader.cells().end());
        EXPECT_EQ(got, reference(text));
    }
}

// A row may point its special columns elsewhere than the row the plan was made
// from; the plan then follows that row's own list.
TEST_F(ImporterTest, ARowsOwnSpecialColumnsOverrideThePlans) {
    std::vector<std::string> storage;
    const auto cells = Cells("7\t4;5\t3\t0.5\tx\t1\t1;2\t9\t42", storage);
    const SampleRow proto;
    // Made from a row whose special column is 6, so the plan itself takes column 1 for an enum.
    const QueryRowPlan plan(proto, SampleRow::Fields());
    static constexpr int32_t kKindIsAList[] = {1};
    SampleRow r;
    r.m_SpecialProcessRowIndex = kKindIsAList;
    EXPECT_TRUE(r.FillQueryRow(1.0f, plan, cells));
    EXPECT_EQ(r.m_List, (std::vector<int32_t>{4, 5}));  // from column 1, not column 6
    // The cell went to the list, so the enum keeps its initial value. Cell 6, no longer special,
    // is skipped, and its 1;2 is not appended.
    EXPECT_EQ(r.m_Kind, ESample::eS_None);
    EXPECT_EQ(r.m_Id, 7);
    EXPECT_EQ(r.m_Count, 3u);
    EXPECT_EQ(r.m_Name, "x");
    EXPECT_EQ(r.m_Last, 42);
}

// Plain digit cells take a short road; it must read what the full rule reads,
// and everything else must still reach the full rule with its messages.
TEST_F(ImporterTest, NumberCellsReadAlikeOnTheShortAndTheFullRoad) {
    // Holds the limits of both integer types with their neighbours, leading zeros, signs and
    // blanks. The characters / and : stand directly before 0 and after 9 in ASCII and catch a
    // digit test that is off by one.
    const char* ints[] = {"0",          "7",           "-0",          "007",         "-2147483648",
                          "2147483647", "2147483648",  "-2147483649", "4294967295",  "4294967296",
                          "+5",         " 5",          "5 ",          "-",           "1-2",
                          "99999999999999999999",      "000000000000000000012",      "12a",
                          "-00000000000000000001",     "9",           "/",           ":"};
    for (const char* c : ints) {
        SCOPED_TRACE(c);
        int32_t full = 0;
        const bool fullOk = engine::Text::TryParseInt(c, full);
        uint32_t ufull = 0;
        const bool ufullOk = engine::Text::TryParseUInt(c, ufull);
        m_Log->Clear();
        // The same text goes to m_Id as int and to m_Count as unsigned; the 1 between them keeps
        // the enum from logging.
        SampleRow r = Import(std::string(c) + "\t1\t" + c);
        EXPECT_EQ(r.m_Id, fullOk ? full : 0);
        EXPECT_EQ(r.m_Count, ufullOk ? ufull : 0u);
        // Both fields use the same message, so the count is 0, 1 or 2: 2147483648 fails only as
        // int and gives 1.
        EXPECT_EQ(m_Log->Count(" 欄位字串錯誤(int)"), (fullOk ? 0u : 1u) + (ufullOk ? 0u : 1u));
    }
    // 16777217 is 2^24 + 1 and 9007199254740993 is 2^53 + 1, the first whole numbers that float
    // and double cannot hold, so both have to be rounded.
    std::vector<std::string> floats = {"0",   "1.25", "-.5", "1e3", "-1E-2", "3.", "1e400", "1e-400", "inf", "+2", " 2",
                                       "1.2.3", "e",  "-",   ".",   "-.",    "-0", "0.1",   "0.2",    "-0.0", "16777217",
                                       "123456789012345", "1234567890123456", "0.000000000000001", "9007199254740993"};
    // Decimals of up to 17 digits with the point anywhere: the short road's one
    // division must round as the full parser does, bit for bit.
    std::mt19937 random(20261219);
    for (int n = 0; n < 400; ++n) {
        std::string c = random() % 4 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 17);
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            // A point drawn as 0 or as digits is never written, which leaves a whole number: with
            // three digits, 1 gives the form 1.23, and 0 or 3 gives 123.
            if (d == point && point > 0) c += '.';
            c += static_cast<char>('0' + random() % 10);
        }
        floats.push_back(c);
    }
    for (const std::string& c : floats) {
        SCOPED_TRACE(c);
        float full = 0;
        const bool fullOk = engine::Text::TryParseFloat(c, full);
        m_Log->Clear();
        SampleRow r = Import(std::string("1\t1\t0\t") + c);
        if (fullOk) {
            // Comparing bits also tells -0.0 from 0.0 and shows a difference in the last place,
            // which a float comparison could let pass.
            EXPECT_EQ(std::bit_cast<uint32_t>(r.m_Rate), std::bit_cast<uint32_t>(full));
        } else {
            EXPECT_EQ(r.m_Rate, 0.0f);
        }
        EXPECT_EQ(m_Log->Count(" 欄位字串錯誤(float)"), fullOk ? 0u : 1u);
    }
}

}  // namespace
