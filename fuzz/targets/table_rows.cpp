// Table text rows: a sheet either names no table class or fills its table, which
// then builds its indexes without fault.
#include <string_view>

#include "client/tables/IQueryTable.h"
#include "client/tables/QuerySheet.h"
#include "client/tables/SheetTableSource.h"
#include "fuzz/FuzzTarget.h"

ZY_FUZZ_TARGET(table_rows) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SheetTableSource sheets;
    if (!sheets.LoadSheet(text, "fuzz.tsv")) {
        ZY_FUZZ_CHECK(sheets.Count() == 0);
        return 0;
    }
    IQueryTableInfo* table = sheets.FetchTable(QuerySheetReader::PeekClassName(text));
    ZY_FUZZ_CHECK(table != nullptr);
    (void)table->BuildOnce();
    ZY_FUZZ_CHECK(table->GetDataCount() >= 0);
    ZY_FUZZ_CHECK(static_cast<size_t>(table->GetDataCount()) <= QuerySheetReader::CountLines(text));
    return 0;
}
