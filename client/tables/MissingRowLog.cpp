#include "client/tables/MissingRowLog.h"

#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/text/Format.h"

namespace {

// Rows remembered at once; past it the memory starts again (a run that met a million
// missing rows may log some of them a second time, never without bound).
constexpr size_t kMaxRemembered = size_t{1} << 20;

struct RowKey {
    const void* table;
    int32_t id;
    bool operator==(const RowKey&) const = default;
};
struct RowKeyHash {
    size_t operator()(const RowKey& k) const {
        const uint64_t v = reinterpret_cast<uintptr_t>(k.table) * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(k.id);
        return static_cast<size_t>(v * 0xBF58476D1CE4E5B9ull >> 17 ^ v);
    }
};

// The rows of this run already met: each with the serial of the last message that counted it.
struct Memory {
    explicit Memory(engine::Runtime& rt) : hook(rt.AddFrameHook(engine::FramePhase::EndOfFrame, [] {})) {}
    bool Alive() const { return hook.Connected(); }
    engine::Connection hook;
    std::unordered_map<RowKey, uint64_t, RowKeyHash> seen;
};

// The message being read.
struct Batch {
    bool open = false;
    uint64_t serial = 0;  // counts messages, so a row is counted once in each
    size_t rows = 0;
    size_t logged = 0;
    std::function<std::string()> describe;
    std::vector<std::pair<std::string_view, int32_t>> first;
};

std::mutex& Lock() {
    static std::mutex m;
    return m;
}
Batch& TheBatch() {
    static Batch b;
    return b;
}

// "Zy卡片表 101, 102; Zy物品表 7": the ids, a table's name before each run of its own.
std::string Ids(const std::vector<std::pair<std::string_view, int32_t>>& ids, size_t total) {
    std::string out;
    std::string_view table;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i == 0 || ids[i].first != table) {
            if (i > 0) out += "; ";
            table = ids[i].first;
            out.append(table).append(" ");
        } else {
            out += ", ";
        }
        out += std::to_string(ids[i].second);
    }
    if (total > ids.size()) out += ", …";
    return out;
}

}  // namespace

std::string MissingRowLog::Line(std::string_view rowType, std::string_view tableName, int32_t id) {
    return engine::Format("IQueryTable:<color=red>{0}</color> -> 表格:<color=red>{1}</color> - 找不到ID:<color=red>({2})</color> ",
                          rowType, tableName, id);
}

void MissingRowLog::Report(const void* table, std::string_view rowType, std::string_view tableName, int32_t id) {
    bool log = true;
    if (engine::Runtime::HasCurrent()) {
        std::lock_guard<std::mutex> lock(Lock());
        Memory& memory = engine::RuntimeSystem<Memory>::Get();
        if (memory.seen.size() >= kMaxRemembered) memory.seen.clear();
        auto [it, fresh] = memory.seen.try_emplace(RowKey{table, id}, 0);
        log = fresh;
        Batch& batch = TheBatch();
        if (batch.open) {
            if (it->second != batch.serial) {
                it->second = batch.serial;
                ++batch.rows;
                if (batch.first.size() < kIdsInSummary) batch.first.emplace_back(tableName, id);
            }
            if (log && batch.logged >= kLinesPerMessage) log = false;
            if (log) ++batch.logged;
        }
    }
    if (log) engine::Debug::LogError(Line(rowType, tableName, id));
}

MissingRowLog::Message::Message(std::function<std::string()> describe) {
    std::lock_guard<std::mutex> lock(Lock());
    Batch& batch = TheBatch();
    if (batch.open) return;
    m_Outer = true;
    batch.open = true;
    ++batch.serial;
    batch.rows = 0;
    batch.logged = 0;
    batch.first.clear();
    batch.describe = std::move(describe);
}

MissingRowLog::Message::~Message() {
    if (!m_Outer) return;
    size_t rows = 0, logged = 0;
    std::function<std::string()> describe;
    std::vector<std::pair<std::string_view, int32_t>> first;
    {
        std::lock_guard<std::mutex> lock(Lock());
        Batch& batch = TheBatch();
        batch.open = false;
        rows = batch.rows;
        logged = batch.logged;
        describe = std::move(batch.describe);
        batch.describe = nullptr;
        first.swap(batch.first);
    }
    // A few rows were each logged (or were logged before in the run): no summary needed.
    if (rows <= kLinesPerMessage) return;
    engine::Debug::LogError(engine::Format("{0}: {1} ids name rows their tables lack ({2} logged one by one); the first: {3}",
                                           describe ? describe() : std::string("a message"), static_cast<int64_t>(rows),
                                           static_cast<int64_t>(logged), Ids(first, rows)));
}
