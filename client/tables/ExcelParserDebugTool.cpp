/*
 * Builds the importer's log messages from shared static context fields, which must be set before
 * the call because they are read at that moment.
 */
#include "client/tables/ExcelParserDebugTool.h"

#include "engine/core/Log.h"

std::string ExcelParserDebugTool::CombineExcelParserStr(std::string_view msg) {
    std::string s = "轉檔錯誤 檔名:";
    s += m_FileName;
    s += " 表格:";
    s += m_TableName;
    s += " 第";
    s += std::to_string(m_Row);
    s += "列 第";
    s += std::to_string(m_Col);
    s += "行 ";
    s += msg;
    return s;
}

void ExcelParserDebugTool::LogError(std::string_view msg) {
    // Only errors raise this flag; Log and LogWarring leave it as it is.
    m_ParserError = true;
    engine::Debug::LogError(CombineExcelParserStr(msg));
}

void ExcelParserDebugTool::Log(std::string_view msg) { engine::Debug::Log(CombineExcelParserStr(msg)); }

void ExcelParserDebugTool::LogWarring(std::string_view msg) { engine::Debug::LogWarning(CombineExcelParserStr(msg)); }
