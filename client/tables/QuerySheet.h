#pragma once
// The text form of a table sheet, as content/tables holds it:
//
//   #class	TextQueryTable          the table class the sheet fills
//   #version	1	1702900000         optional: the table's version and time stamp
//   # m_Id	m_txt                   any other line starting with '#' is a comment
//   1	{0}天{1}小時{2}分               one row per line, cells separated by tabs
//
// Empty lines are skipped. In a cell, "\n", "\t" and "\\" stand for a line break,
// a tab and a backslash; any other backslash stays as it is. A byte-order mark
// at the start and a "\r" before a line end are ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryData.h"

class QuerySheetReader {
public:
    explicit QuerySheetReader(std::string_view text);

    // Moves to the next data row; false at the end. Directives met on the way
    // update className(), version() and timeStamp(). The cells stay valid until
    // the next call.
    bool Next();
    QueryCells cells() const { return {m_Cells.data(), m_CellCount}; }
    int32_t lineNumber() const { return m_Line; }  // 1-based line of the current row

    const std::string& className() const { return m_ClassName; }
    float version() const { return m_Version; }
    int64_t timeStamp() const { return m_TimeStamp; }

    // The "#class" directive of a sheet (read up to its first data row), or empty.
    static std::string PeekClassName(std::string_view text);
    // A rough count of the data rows, for reserving.
    static size_t CountLines(std::string_view text);

private:
    void Directive(std::string_view line);

    std::string_view m_Text;
    size_t m_Pos = 0;
    int32_t m_Line = 0;
    std::vector<std::string_view> m_Cells;  // a buffer: the row is its first m_CellCount
    size_t m_CellCount = 0;
    std::vector<std::string> m_Unescaped;
    std::string m_ClassName;
    float m_Version = 0;
    int64_t m_TimeStamp = 0;
};

// Writes one cell of the text form (the inverse of the reader's escapes).
std::string EscapeQueryCell(std::string_view cell);
