#include "client/tables/MissingRowLog.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/text/Format.h"

namespace {

// Rows remembered at once; past it the memory starts again (a run that met half a
// million missing rows may log some of them a second time, never without bound).
constexpr size_t kMaxRemembered = size_t{1} << 19;

// The rows of this run already met, each with the serial of the last message that
// counted it, in one open-addressed array: a miss in a long message costs a probe and
// no allocation. A key is the number of its owner (a table, or a caller's site) and the id.
struct Memory {
    struct Slot {
        uint64_t key = 0;  // 0: empty (owners are numbered from 1)
        uint64_t stamp = 0;
    };

    explicit Memory(engine::Runtime& rt) : hook(rt.AddFrameHook(engine::FramePhase::EndOfFrame, [] {})) {}
    bool Alive() const { return hook.Connected(); }

    uint64_t KeyOf(const void* owner, int32_t id) {
        if (last == 0 || owners[last - 1] != owner) {
            auto it = std::find(owners.begin(), owners.end(), owner);
            if (it == owners.end()) it = owners.insert(owners.end(), owner);
            last = static_cast<size_t>(it - owners.begin()) + 1;
        }
        return static_cast<uint64_t>(last) << 32 | static_cast<uint32_t>(id);
    }
    // The slot of `key`, taken when new (then `fresh`).
    Slot& Find(uint64_t key, bool& fresh) {
        if ((count + 1) * 2 > slots.size()) Grow();
        const size_t mask = slots.size() - 1;
        for (size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots[i];
            fresh = slot.key == 0;
            if (fresh) {
                slot.key = key;
                ++count;
            }
            if (slot.key == key) return slot;
        }
    }
    void Grow() {
        if (count >= kMaxRemembered) {
            std::fill(slots.begin(), slots.end(), Slot{});
            count = 0;
            return;
        }
        std::vector<Slot> old = std::move(slots);
        slots.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        shift = 64 - std::countr_zero(slots.size());
        count = 0;
        bool fresh = false;
        for (const Slot& s : old)
            if (s.key != 0) Find(s.key, fresh).stamp = s.stamp;
    }

    engine::Connection hook;
    std::vector<Slot> slots;
    size_t count = 0;
    int shift = 64;
    std::vector<const void*> owners;
    size_t last = 0;  // the owner of the last key, numbered from 1
};

// The message being read.
struct Batch {
    bool open = false;
    uint64_t serial = 0;  // counts messages, so a row is counted once in each
    size_t rows = 0;
    size_t logged = 0;
    size_t siteLines = 0;  // callers' own lines (Once)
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

// "Zy卡牌表 101, 102; Zy物品表 7": the ids, a table's name before each run of its own.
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
        bool fresh = false;
        Memory::Slot& slot = memory.Find(memory.KeyOf(table, id), fresh);
        log = fresh;
        Batch& batch = TheBatch();
        if (batch.open) {
            if (slot.stamp != batch.serial) {
                slot.stamp = batch.serial;
                ++batch.rows;
                if (batch.first.size() < kIdsInSummary) batch.first.emplace_back(tableName, id);
            }
            if (log && batch.logged >= kLinesPerMessage) log = false;
            if (log) ++batch.logged;
        }
    }
    if (log) engine::Debug::LogError(Line(rowType, tableName, id));
}

bool MissingRowLog::Once(const char* site, int32_t id) {
    if (!engine::Runtime::HasCurrent()) return true;
    std::lock_guard<std::mutex> lock(Lock());
    Memory& memory = engine::RuntimeSystem<Memory>::Get();
    bool fresh = false;
    memory.Find(memory.KeyOf(site, id), fresh);
    if (!fresh) return false;
    Batch& batch = TheBatch();
    return !batch.open || batch.siteLines++ < kLinesPerMessage;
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
    batch.siteLines = 0;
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
