#pragma once
// Messages of the text-row importer. The context fields say where the importer
// is (file, sheet, row, column); every message carries them.
#include <cstdint>
#include <string>
#include <string_view>

class ExcelParserDebugTool {
public:
    static inline std::string m_FileName;
    static inline std::string m_TableName;
    static inline int32_t m_Row = 0;
    static inline int32_t m_Col = 0;
    // Set by the first error; the sheet reader clears it before each sheet.
    static inline bool m_ParserError = false;

    static void LogError(std::string_view msg);
    static void Log(std::string_view msg);
    static void LogWarring(std::string_view msg);
    // "轉檔錯誤 檔名:{file} 表格:{sheet} 第{row}列 第{col}行 " + msg
    static std::string CombineExcelParserStr(std::string_view msg);
};
