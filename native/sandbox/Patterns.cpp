// string.find, match, gmatch and gsub with a bound. The matcher is Lua 5.1's own
// (lstrlib.c, the same backtracking over the same pattern language, results to the
// byte), with two changes: every step it takes counts against the running budget,
// so a pattern that backtracks for ever ends like an endless loop, and it nests at
// most kMaxDepth items deep, where Lua's would run out of C stack.
//
// Lua-facing frames throughout: they raise Lua errors, so nothing here has a
// destructor.
#include <lua.hpp>

#include <cctype>
#include <cstring>

#include "native/sandbox/Sandbox.h"

namespace zysandbox::detail {
namespace {

constexpr int kMaxDepth = 200;
constexpr int kChargeEvery = 4096;  // steps between looks at the budget
constexpr ptrdiff_t kCapUnfinished = -1;
constexpr ptrdiff_t kCapPosition = -2;
constexpr char kEsc = '%';
constexpr const char* kSpecials = "^$*+?.([%-";

struct MatchState {
    const char* srcInit;  // the subject
    const char* srcEnd;   // its end
    lua_State* L;
    int level;  // captures, finished or not
    int depth;  // nesting left
    int steps;  // steps left before the next look at the budget
    struct {
        const char* init;
        ptrdiff_t len;
    } capture[LUA_MAXCAPTURES];
};

inline int Uchar(char c) { return static_cast<unsigned char>(c); }

// Pays for kChargeEvery steps; raises once the budget is spent.
void Charge(MatchState* ms) {
    ms->steps = kChargeEvery;
    Budget* r = g_Running;
    if (!r) return;
    r->remaining -= kChargeEvery;
    if (r->remaining > 0) return;
    // As the count hook does: every further instruction of the call raises too.
    lua_sethook(ms->L, lua_gethook(ms->L), LUA_MASKCOUNT, 1);
    luaL_error(ms->L, "%s", r->message ? r->message : "the call ran longer than its instruction budget");
}

inline void Step(MatchState* ms) {
    if (--ms->steps <= 0) Charge(ms);
}

void Reset(MatchState* ms) {
    ms->level = 0;
    ms->depth = kMaxDepth;
}

int CheckCapture(MatchState* ms, int l) {
    l -= '1';
    if (l < 0 || l >= ms->level || ms->capture[l].len == kCapUnfinished)
        return luaL_error(ms->L, "invalid capture index");
    return l;
}

int CaptureToClose(MatchState* ms) {
    int level = ms->level;
    for (level--; level >= 0; level--)
        if (ms->capture[level].len == kCapUnfinished) return level;
    return luaL_error(ms->L, "invalid pattern capture");
}

const char* ClassEnd(MatchState* ms, const char* p) {
    switch (*p++) {
        case kEsc:
            if (*p == '\0') luaL_error(ms->L, "malformed pattern (ends with '%%')");
            return p + 1;
        case '[':
            if (*p == '^') p++;
            do {  // look for a ']'
                if (*p == '\0') luaL_error(ms->L, "malformed pattern (missing ']')");
                if (*(p++) == kEsc && *p != '\0') p++;  // skip escapes (e.g. '%]')
            } while (*p != ']');
            return p + 1;
        default:
            return p;
    }
}

int MatchClass(int c, int cl) {
    int res;
    switch (std::tolower(cl)) {
        case 'a': res = std::isalpha(c); break;
        case 'c': res = std::iscntrl(c); break;
        case 'd': res = std::isdigit(c); break;
        case 'l': res = std::islower(c); break;
        case 'p': res = std::ispunct(c); break;
        case 's': res = std::isspace(c); break;
        case 'u': res = std::isupper(c); break;
        case 'w': res = std::isalnum(c); break;
        case 'x': res = std::isxdigit(c); break;
        case 'z': res = (c == 0); break;
        default: return cl == c;
    }
    return std::islower(cl) ? res : !res;
}

int MatchBracketClass(int c, const char* p, const char* ec) {
    int sig = 1;
    if (*(p + 1) == '^') {
        sig = 0;
        p++;  // skip the '^'
    }
    while (++p < ec) {
        if (*p == kEsc) {
            p++;
            if (MatchClass(c, Uchar(*p))) return sig;
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            p += 2;
            if (Uchar(*(p - 2)) <= c && c <= Uchar(*p)) return sig;
        } else if (Uchar(*p) == c) {
            return sig;
        }
    }
    return !sig;
}

int SingleMatch(int c, const char* p, const char* ep) {
    switch (*p) {
        case '.': return 1;
        case kEsc: return MatchClass(c, Uchar(*(p + 1)));
        case '[': return MatchBracketClass(c, p, ep - 1);
        default: return Uchar(*p) == c;
    }
}

const char* Match(MatchState* ms, const char* s, const char* p);

const char* MatchBalance(MatchState* ms, const char* s, const char* p) {
    if (*p == 0 || *(p + 1) == 0) luaL_error(ms->L, "unbalanced pattern");
    if (s >= ms->srcEnd || *s != *p) return nullptr;
    const int b = *p, e = *(p + 1);
    int cont = 1;
    while (++s < ms->srcEnd) {
        Step(ms);
        if (*s == e) {
            if (--cont == 0) return s + 1;
        } else if (*s == b) {
            cont++;
        }
    }
    return nullptr;  // the subject ends out of balance
}

const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    ptrdiff_t i = 0;  // the most repetitions of the item
    while (s + i < ms->srcEnd && SingleMatch(Uchar(*(s + i)), p, ep)) {
        Step(ms);
        i++;
    }
    // Tries the rest with the most repetitions, then one fewer each time.
    while (i >= 0) {
        const char* res = Match(ms, s + i, ep + 1);
        if (res) return res;
        i--;
    }
    return nullptr;
}

const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    for (;;) {
        const char* res = Match(ms, s, ep + 1);
        if (res) return res;
        if (s < ms->srcEnd && SingleMatch(Uchar(*s), p, ep)) s++;  // one more repetition
        else return nullptr;
    }
}

const char* StartCapture(MatchState* ms, const char* s, const char* p, ptrdiff_t what) {
    const int level = ms->level;
    if (level >= LUA_MAXCAPTURES) luaL_error(ms->L, "too many captures");
    ms->capture[level].init = s;
    ms->capture[level].len = what;
    ms->level = level + 1;
    const char* res = Match(ms, s, p);
    if (!res) ms->level--;  // undo the capture
    return res;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p) {
    const int l = CaptureToClose(ms);
    ms->capture[l].len = s - ms->capture[l].init;  // close the capture
    const char* res = Match(ms, s, p);
    if (!res) ms->capture[l].len = kCapUnfinished;  // undo it
    return res;
}

const char* MatchCapture(MatchState* ms, const char* s, int l) {
    l = CheckCapture(ms, l);
    const size_t len = static_cast<size_t>(ms->capture[l].len);
    if (static_cast<size_t>(ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0) return s + len;
    return nullptr;
}

const char* Match(MatchState* ms, const char* s, const char* p) {
    if (ms->depth-- == 0) luaL_error(ms->L, "pattern too complex");
    const char* res = nullptr;
    for (;;) {  // each `continue` is a tail call of Match(ms, s, p)
        Step(ms);
        switch (*p) {
            case '(':
                res = *(p + 1) == ')' ? StartCapture(ms, s, p + 2, kCapPosition)
                                      : StartCapture(ms, s, p + 1, kCapUnfinished);
                break;
            case ')':
                res = EndCapture(ms, s, p + 1);
                break;
            case '\0':  // the end of the pattern: a match
                res = s;
                break;
            case '$':
                if (*(p + 1) == '\0') {  // the pattern's last character: the subject's end
                    res = s == ms->srcEnd ? s : nullptr;
                    break;
                }
                goto item;
            case kEsc:
                switch (*(p + 1)) {
                    case 'b':  // a balanced run
                        s = MatchBalance(ms, s, p + 2);
                        if (!s) break;
                        p += 4;
                        continue;
                    case 'f': {  // a frontier
                        p += 2;
                        if (*p != '[') luaL_error(ms->L, "missing '[' after '%%f' in pattern");
                        const char* ep = ClassEnd(ms, p);
                        const char previous = s == ms->srcInit ? '\0' : *(s - 1);
                        const char current = s < ms->srcEnd ? *s : '\0';
                        if (MatchBracketClass(Uchar(previous), p, ep - 1) ||
                            !MatchBracketClass(Uchar(current), p, ep - 1))
                            break;
                        p = ep;
                        continue;
                    }
                    default:
                        if (std::isdigit(Uchar(*(p + 1)))) {  // a capture again (%1-%9)
                            s = MatchCapture(ms, s, Uchar(*(p + 1)));
                            if (!s) break;
                            p += 2;
                            continue;
                        }
                        goto item;
                }
                break;
            default:
            item: {  // a single item, maybe with a repetition
                const char* ep = ClassEnd(ms, p);
                const int m = s < ms->srcEnd && SingleMatch(Uchar(*s), p, ep);
                switch (*ep) {
                    case '?':
                        if (m && (res = Match(ms, s + 1, ep + 1)) != nullptr) break;
                        p = ep + 1;
                        continue;
                    case '*':
                        res = MaxExpand(ms, s, p, ep);
                        break;
                    case '+':
                        res = m ? MaxExpand(ms, s + 1, p, ep) : nullptr;
                        break;
                    case '-':
                        res = MinExpand(ms, s, p, ep);
                        break;
                    default:
                        if (!m) break;
                        s++;
                        p = ep;
                        continue;
                }
                break;
            }
        }
        break;
    }
    ms->depth++;
    return res;
}

// The plain search of string.find: every try of a first byte counts a step.
const char* MemFind(MatchState* ms, const char* s1, size_t l1, const char* s2, size_t l2) {
    if (l2 == 0) return s1;  // the empty string is everywhere
    if (l2 > l1) return nullptr;
    l2--;  // memchr checks the first byte
    l1 -= l2;  // s2 cannot start after that
    const char* init;
    while (l1 > 0 && (init = static_cast<const char*>(std::memchr(s1, *s2, l1))) != nullptr) {
        for (size_t cost = 1 + l2 / 64; cost > 0; --cost) Step(ms);
        init++;
        if (std::memcmp(init, s2 + 1, l2) == 0) return init - 1;
        l1 -= static_cast<size_t>(init - s1);
        s1 = init;
    }
    return nullptr;
}

void PushOneCapture(MatchState* ms, int i, const char* s, const char* e) {
    if (i >= ms->level) {
        if (i == 0) lua_pushlstring(ms->L, s, static_cast<size_t>(e - s));  // the whole match
        else luaL_error(ms->L, "invalid capture index");
        return;
    }
    const ptrdiff_t l = ms->capture[i].len;
    if (l == kCapUnfinished) luaL_error(ms->L, "unfinished capture");
    if (l == kCapPosition) lua_pushinteger(ms->L, ms->capture[i].init - ms->srcInit + 1);
    else lua_pushlstring(ms->L, ms->capture[i].init, static_cast<size_t>(l));
}

int PushCaptures(MatchState* ms, const char* s, const char* e) {
    const int levels = (ms->level == 0 && s) ? 1 : ms->level;
    luaL_checkstack(ms->L, levels, "too many captures");
    for (int i = 0; i < levels; i++) PushOneCapture(ms, i, s, e);
    return levels;
}

void Begin(MatchState* ms, lua_State* L, const char* s, size_t len) {
    ms->L = L;
    ms->srcInit = s;
    ms->srcEnd = s + len;
    ms->steps = kChargeEvery;
    Reset(ms);
}

ptrdiff_t RelativePosition(ptrdiff_t pos, size_t len) {
    if (pos < 0) pos += static_cast<ptrdiff_t>(len) + 1;  // negative: back from the end
    return pos >= 0 ? pos : 0;
}

int FindAux(lua_State* L, bool find) {
    size_t l1, l2;
    const char* s = luaL_checklstring(L, 1, &l1);
    const char* p = luaL_checklstring(L, 2, &l2);
    ptrdiff_t init = RelativePosition(luaL_optinteger(L, 3, 1), l1) - 1;
    if (init < 0) init = 0;
    else if (static_cast<size_t>(init) > l1) init = static_cast<ptrdiff_t>(l1);
    MatchState ms;
    Begin(&ms, L, s, l1);
    if (find && (lua_toboolean(L, 4) || std::strpbrk(p, kSpecials) == nullptr)) {
        // A plain search: asked for, or no special characters.
        const char* s2 = MemFind(&ms, s + init, l1 - static_cast<size_t>(init), p, l2);
        if (s2) {
            lua_pushinteger(L, s2 - s + 1);
            lua_pushinteger(L, static_cast<lua_Integer>(s2 - s + static_cast<ptrdiff_t>(l2)));
            return 2;
        }
    } else {
        const bool anchor = *p == '^';
        if (anchor) p++;
        const char* s1 = s + init;
        do {
            Reset(&ms);
            const char* res = Match(&ms, s1, p);
            if (res) {
                if (find) {
                    lua_pushinteger(L, s1 - s + 1);  // start
                    lua_pushinteger(L, res - s);     // end
                    return PushCaptures(&ms, nullptr, nullptr) + 2;
                }
                return PushCaptures(&ms, s1, res);
            }
        } while (s1++ < ms.srcEnd && !anchor);
    }
    lua_pushnil(L);  // not found
    return 1;
}

int Find(lua_State* L) { return FindAux(L, true); }

int MatchFn(lua_State* L) { return FindAux(L, false); }

int GmatchAux(lua_State* L) {
    size_t ls;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
    const char* p = lua_tostring(L, lua_upvalueindex(2));
    MatchState ms;
    Begin(&ms, L, s, ls);
    for (const char* src = s + static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(3))); src <= ms.srcEnd; src++) {
        Reset(&ms);
        const char* e = Match(&ms, src, p);
        if (e) {
            lua_Integer newStart = e - s;
            if (e == src) newStart++;  // an empty match: on by one at least
            lua_pushinteger(L, newStart);
            lua_replace(L, lua_upvalueindex(3));
            return PushCaptures(&ms, src, e);
        }
    }
    return 0;  // no more
}

int Gmatch(lua_State* L) {
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, GmatchAux, 3);
    return 1;
}

void AddS(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
    size_t l;
    const char* news = lua_tolstring(ms->L, 3, &l);
    for (size_t i = 0; i < l; i++) {
        if (news[i] != kEsc) {
            luaL_addchar(b, news[i]);
            continue;
        }
        i++;  // skip the escape
        if (!std::isdigit(Uchar(news[i]))) {
            luaL_addchar(b, news[i]);
        } else if (news[i] == '0') {
            luaL_addlstring(b, s, static_cast<size_t>(e - s));
        } else {
            PushOneCapture(ms, news[i] - '1', s, e);
            luaL_addvalue(b);
        }
    }
}

void AddValue(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
    lua_State* L = ms->L;
    switch (lua_type(L, 3)) {
        case LUA_TNUMBER:
        case LUA_TSTRING:
            AddS(ms, b, s, e);
            return;
        case LUA_TFUNCTION: {
            lua_pushvalue(L, 3);
            const int n = PushCaptures(ms, s, e);
            lua_call(L, n, 1);
            break;
        }
        case LUA_TTABLE:
            PushOneCapture(ms, 0, s, e);
            lua_gettable(L, 3);
            break;
    }
    if (!lua_toboolean(L, -1)) {  // nil or false: the original text stays
        lua_pop(L, 1);
        lua_pushlstring(L, s, static_cast<size_t>(e - s));
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(b);
}

int Gsub(lua_State* L) {
    size_t srcl;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checkstring(L, 2);
    const int tr = lua_type(L, 3);
    const int maxS = luaL_optint(L, 4, static_cast<int>(srcl + 1));
    const bool anchor = *p == '^';
    if (anchor) p++;
    luaL_argcheck(L, tr == LUA_TNUMBER || tr == LUA_TSTRING || tr == LUA_TFUNCTION || tr == LUA_TTABLE, 3,
                  "string/function/table expected");
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    MatchState ms;
    Begin(&ms, L, src, srcl);
    int n = 0;
    while (n < maxS) {
        Reset(&ms);
        const char* e = Match(&ms, src, p);
        if (e) {
            n++;
            AddValue(&ms, &b, src, e);
        }
        if (e && e > src) src = e;  // a non-empty match: skip it
        else if (src < ms.srcEnd) luaL_addchar(&b, *src++);
        else break;
        if (anchor) break;
    }
    luaL_addlstring(&b, src, static_cast<size_t>(ms.srcEnd - src));
    luaL_pushresult(&b);
    lua_pushinteger(L, n);  // the number of substitutions
    return 2;
}

}  // namespace

// Replaces the four functions in the string table (which strings index through
// their metatable) and in package.loaded.string, the same table.
void OpenPatterns(lua_State* L) {
    static const luaL_Reg kFunctions[] = {
        {"find", Find}, {"match", MatchFn}, {"gmatch", Gmatch}, {"gsub", Gsub}, {nullptr, nullptr}};
    lua_getfield(L, LUA_GLOBALSINDEX, "string");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    for (const luaL_Reg* r = kFunctions; r->name; ++r) {
        lua_pushcfunction(L, r->func);
        lua_setfield(L, -2, r->name);
    }
    // string.gfind is Lua 5.0's name of gmatch, kept by 5.1 when built for compatibility.
    lua_getfield(L, -1, "gfind");
    const bool hasGfind = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (hasGfind) {
        lua_pushcfunction(L, Gmatch);
        lua_setfield(L, -2, "gfind");
    }
    lua_pop(L, 1);
}

}  // namespace zysandbox::detail
