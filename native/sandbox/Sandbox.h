#pragma once
// Bounds on a client Lua state, whatever its scripts try: an instruction budget on
// each call into the state, string patterns whose matching counts against that
// budget, and chunks loaded from source text only.
//
//   zysandbox::Install(L);  // once, right after the libraries are opened
//   {
//       zysandbox::Budget budget(L, 100'000'000, "the script ran longer than its instruction budget");
//       lua_pcall(L, ...);  // a runaway call fails with that message
//   }
//
// Main thread only, like the states themselves.
#include <cstddef>
#include <cstdint>

struct lua_State;

namespace zysandbox {

// Sets the budget's count hook on L (coroutines made later inherit it) and puts
// string.find, match, gmatch and gsub in place with versions that charge their
// matching steps to the budget and refuse patterns nested deeper than 200 items
// ("pattern too complex") instead of running out of C stack. Call it before any
// coroutine is made.
void Install(lua_State* L);

// The instructions one call into L may run, while the object lives. Inside a budget
// of the same state it adds nothing: a call back into the scripts shares the outer
// call's budget. Inside one of another state it is its own, and what it runs counts
// against the outer one too. Once spent, every further instruction of the call raises
// `message`, so no pcall inside the scripts can go on.
class Budget {
public:
    Budget(lua_State* L, int64_t instructions, const char* message) noexcept;
    ~Budget();
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;

    lua_State* state;
    int64_t remaining;  // what is left; the count hook and the matcher take from it
    const char* message;

private:
    Budget* m_Outer;
    int64_t m_Limit;
    bool m_Shared = false;  // inside a budget of the same state: adds nothing
};

namespace detail {
// The innermost budget running; null: no limit.
inline Budget* g_Running = nullptr;
// An outer budget spent by an inner one: its state raises at its next instruction.
void Spent(lua_State* L);
}  // namespace detail

inline Budget::Budget(lua_State* L, int64_t instructions, const char* what) noexcept
    : state(L), remaining(instructions), message(what), m_Outer(detail::g_Running), m_Limit(instructions) {
    if (m_Outer && m_Outer->state == L) {
        m_Shared = true;
        return;
    }
    detail::g_Running = this;
}

inline Budget::~Budget() {
    if (m_Shared) return;
    detail::g_Running = m_Outer;
    if (!m_Outer) return;
    m_Outer->remaining -= m_Limit - remaining;
    if (m_Outer->remaining <= 0) [[unlikely]]
        detail::Spent(m_Outer->state);
}

// What one call from the client into the game's script state may run (a second or
// so of a script that loops for ever), and what a call that runs longer fails with.
constexpr int64_t kScriptCallBudget = 100'000'000;
constexpr const char* kScriptCallBudgetMessage = "the script ran longer than its instruction budget";

// Whether a chunk is precompiled Lua (its first byte is the signature's), which is
// never loaded: Lua does not check compiled code.
inline bool IsPrecompiled(const char* bytes, size_t size) { return size > 0 && bytes[0] == '\x1b'; }
// The log line of a refused precompiled chunk.
void LogPrecompiled(const char* chunkName) noexcept;

// `load` and `loadstring` for source text only: a precompiled chunk gives nil and a
// message, as a chunk that does not compile does, and a log line that names it.
int LoadText(lua_State* L);
int LoadStringText(lua_State* L);

// Pushes the global `name`, as lua_getfield on the globals would, for a lookup made
// outside any protected call: an `__index` that the scripts gave the globals and that
// raises would end the process there. Such a lookup runs protected; on an error it
// pushes the error's message instead and gives false. A plain global costs one raw get.
bool GetGlobal(lua_State* L, const char* name);

}  // namespace zysandbox
