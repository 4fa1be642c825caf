// Importing and indexing 100,000 rows from their text rows, spread over tables
// of every shape: short text rows, wide item and stage rows with list columns,
// drop rows with records, card rows of ninety columns.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "client/tables/CardQueryTable.h"
#include "client/tables/DropQueryTable.h"
#include "client/tables/FBQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryTableClasses.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "engine/core/Log.h"

namespace {

// Times turning tab-separated table text into indexed table objects, next to a plain parse of the
// same bytes. MakeSheets builds seven of these sheets in memory, 100,000 rows in total, mostly
// through Row, and both benchmarks call it before their timed loops so text generation is not
// measured. The import benchmark creates a table by class name, feeds it the sheet text, then
// builds its index, in that order. The bare benchmark walks the same text cell by cell, and both
// report bytes per second so the two can be compared.
struct Sheet {
    std::string className;
    std::string text;
    int rows = 0;
};

// Fills the cells with "0", puts the id in column 0, then overwrites the listed columns: Row(7, 3,
// {{2, "x"}}) gives "7", "0", "x" joined by tabs and ended by a newline. Each listed column must
// be below columns, since the index is not checked.
std::string Row(int id, int columns, const std::vector<std::pair<int, std::string>>& cells) {
    std::vector<std::string> c(static_cast<size_t>(columns), "0");
    c[0] = std::to_string(id);
    for (auto& [col, v] : cells) c[static_cast<size_t>(col)] = v;
    std::string line;
    for (size_t i = 0; i < c.size(); ++i) {
        if (i) line += '\t';
        line += c[i];
    }
    line += '\n';
    return line;
}

std::vector<Sheet> MakeSheets() {
    std::vector<Sheet> sheets;
    // Calls row with ids from 1 to rows, so ids are unique within a sheet and 0 is not used. The
    // callable must return a complete line, newline included.
    auto add = [&](std::string cls, int rows, auto row) {
        Sheet s{std::move(cls), "#class\t" + cls + "\n", rows};
        for (int i = 1; i <= rows; ++i) s.text += row(i);
        sheets.push_back(std::move(s));
    };
    add("TextQueryTable", 30000, [](int i) { return std::to_string(i) + "\t第" + std::to_string(i) + "則訊息：{0}小時{1}分\n"; });
    add("ItemQueryTable", 20000, [](int i) {
        return Row(i, 33, {{1, "icon_" + std::to_string(i)}, {2, "道具名稱"}, {3, std::to_string(i % 33)}, {4, "3"}, {5, std::to_string(i)},
                           {9, "1;2;3"}, {10, "0"}, {12, "1"}, {13, "1001"}, {32, "道具說明文字"}});
    });
    add("MainMapQueryTable", 10000, [](int i) {
        return Row(i, 56, {{1, "1"}, {2, "2"}, {6, "story_file"}, {7, "map"}, {8, "120,240"}, {26, "1;2"}, {27, "3;4"},
                           {37, "1;2"}, {38, "5;6"}, {52, "0"}, {53, "900;1900"}, {54, "3"}});
    });
    add("DropQueryTable", 10000, [](int i) {
        return Row(i, 38, {{1, "掉落"}, {3, "500"}, {6, "301"}, {7, "經驗書"}, {8, "2"}, {9, "0.5"}, {10, "101"}, {11, "體力"}, {12, "1"}, {13, "0.2"}});
    });
    add("CardQueryTable", 10000, [](int i) {
        // Column 3 cycles through 1 to 4: row 3 gets 4, row 4 gets 1.
        return Row(i, 90, {{1, "3"}, {2, "2"}, {3, std::to_string(1 + i % 4)}, {4, "1"}, {5, "卡牌名稱"}, {6, "card_a"}, {7, "card_b"}, {11, "台詞"}});
    });
    add("FBQueryTable", 10000, [](int i) {
        // Column 17 is set to an empty string because Row would otherwise leave "0" there.
        return Row(i, 26, {{1, "2"}, {3, "發文者"}, {6, "貼文內容"}, {9, "我說：好"}, {15, "甲;留言"}, {16, "乙;留言"}, {17, ""}, {24, "地點"}});
    });
    add("SystemUnlockQueryTable", 10000, [](int i) {
        return Row(i, 20, {{1, "3"}, {3, "ui_menu"}, {4, "Bottom/Btn"}, {8, "novice"}, {9, "ui_menu;ui_card"}, {10, "a;b"}, {12, "4;5"}});
    });
    return sheets;
}

void BM_ImportAndIndex100kRows(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    const std::vector<Sheet> sheets = MakeSheets();
    int64_t rows = 0;
    size_t bytes = 0;
    for (const Sheet& s : sheets) {
        rows += s.rows;
        bytes += s.text.size();
    }
    for (auto _ : state) {
        std::vector<std::shared_ptr<IQueryTableInfo>> tables;
        for (const Sheet& s : sheets) {
            // New table objects are made in each iteration, so no pass finds rows or an index left
            // by an earlier one.
            auto t = QueryTableClasses::Create(s.className);
            t->ImportSheet(s.text, s.className);
            if (!t->BuildOnce()) state.SkipWithError("index build failed");
            tables.push_back(std::move(t));
        }
        benchmark::DoNotOptimize(tables.data());
        // Freeing the tables is not part of the import.
        state.PauseTiming();
        // Cleared while the clock is paused; otherwise the vector's destructor would free the
        // tables inside the timed part at the end of the iteration.
        tables.clear();
        state.ResumeTiming();
    }
    // Items are rows, so the reported rate is rows imported per second, 100,000 for each
    // iteration.
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ImportAndIndex100kRows)->Unit(benchmark::kMillisecond);

// The bare reference the importer is measured against: the same bytes split at
// tabs and newlines, each cell converted with std::from_chars, no row objects.
void BM_BareSplitAndConvert(benchmark::State& state) {
    const std::vector<Sheet> sheets = MakeSheets();
    size_t bytes = 0;
    for (const Sheet& s : sheets) bytes += s.text.size();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const Sheet& s : sheets) {
            const char* p = s.text.data();
            const char* const end = p + s.text.size();
            while (p < end) {
                const char* cellEnd = p;
                while (cellEnd < end && *cellEnd != '\t' && *cellEnd != '\n') ++cellEnd;
                // Reset per cell because from_chars leaves the value untouched when no number
                // starts the cell: a name adds 0, while "1;2;3" adds 1 and "0.5" adds 0.
                int32_t v = 0;
                std::from_chars(p, cellEnd, v);
                sum += v;
                // Steps over the tab or newline. Each row ends in a newline, so after the last
                // cell p lands exactly on end and the loop stops.
                p = cellEnd + 1;
            }
        }
        // Keeps the sum observable, so the compiler cannot drop the parsing as dead work.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_BareSplitAndConvert)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
