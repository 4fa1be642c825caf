#pragma once
// The log of lookups that find no row. A server newer than the client's tables, or a
// damaged message, can name thousands of rows a table lacks, and every screen that
// shows those records looks each up again: a line per lookup drowns the real error and
// fills the disk. So a missing row is logged once per table and id in a run (one
// runtime), and while a server message is read (a Message scope, which the dispatcher
// opens) only its first few missing rows get a line each: the message's end logs one
// line saying how many rows it named that their tables lack, with the first few ids.
// The lookup gives nothing as before; what the caller does with the record is its own.
//
//   MissingRowLog::Message scope([&] { return Format("ID:{0} op {1}", name, op); });
//   ... table->GetDataByID(id) ...   // a miss: MissingRowLog::Report
//
// Without a runtime (a tool reading tables alone) every miss is logged, as nothing
// marks where a run starts and ends.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class MissingRowLog {
public:
    // Rows of one message logged one by one; past them the message's summary tells.
    static constexpr size_t kLinesPerMessage = 3;
    // Ids the summary names.
    static constexpr size_t kIdsInSummary = 5;

    // A lookup of `id` in `table` (its row type and sheet name for the line) found nothing.
    static void Report(const void* table, std::string_view rowType, std::string_view tableName, int32_t id);

    // For a caller's own line about a record it drops for a missing row or entry (a
    // second line after the table's): true the first time `site` meets `id` in the run,
    // while the message being read has logged fewer than kLinesPerMessage such lines.
    // Its summary already counts the rows; `site` is a text literal naming the caller.
    static bool Once(const char* site, int32_t id);

    // The line of one missing row (the form every lookup has always logged).
    static std::string Line(std::string_view rowType, std::string_view tableName, int32_t id);

    // While one lives, missing rows count toward one message's summary; `describe`
    // names the message and runs only when there is a summary. A scope inside another
    // counts toward the outer one.
    class Message {
    public:
        explicit Message(std::function<std::string()> describe);
        ~Message();
        Message(const Message&) = delete;
        Message& operator=(const Message&) = delete;

    private:
        bool m_Outer = false;
    };
};
