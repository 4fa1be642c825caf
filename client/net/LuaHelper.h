#pragma once
// Reads of the script stack and of script tables, and the builder of global tables.
//
// Typed reads convert by the client type:
//   bool                 truth value (nil, false -> false; 0 and "" -> true)
//   int32_t / uint32_t   the runtime's integer conversion, low 32 bits
//   int16_t / uint16_t   the runtime's integer conversion, low 16 bits
//   int64_t              the number, truncated toward zero
//   float                the number, rounded to single precision
//   std::string          the text conversion; nil, booleans, tables give "" (numbers
//                        are converted in place, as the runtime does)
//   std::optional<std::string>  the same, with no string for nil, booleans, tables
// A missing field or a position above the top reads as nil.
//
// Stack effects: every reader leaves the stack height as it found it, the walks pop
// what they push, PushValue pushes one value, CreateTable empties the stack.
// A field read on a value that cannot be indexed throws LuaException with the
// runtime's message; no Lua error ever leaves these functions.
#include <lua.hpp>

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// A script failure carried through C++ frames; the flow dispatcher catches it.
class LuaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LuaHelper {
public:
    using FieldGetter = std::function<void(lua_State*)>;
    using VAFieldGetter = std::function<void(lua_State*, std::vector<std::any>&)>;
    template <class C>
    using ContainerGetter = std::function<void(lua_State*, C&)>;
    template <class R>
    using RFieldGetter = std::function<R(lua_State*)>;
    template <class T>
    using FieldSetter = std::function<void(lua_State*, int, T&)>;

    // While one lives (the flow dispatcher holds one around a handler), field reads of
    // plain tables in `L` look their name up once: the script runtime's text table is not
    // searched per record, where a long message's strings make every search a cache miss.
    // The names are let go when the outermost scope ends.
    class KeyScope {
    public:
        explicit KeyScope(lua_State* L);
        ~KeyScope();
        KeyScope(const KeyScope&) = delete;
        KeyScope& operator=(const KeyScope&) = delete;

    private:
        bool m_Owner = false;
        uint64_t m_Epoch = 0;
    };
    static void ForgetState();  // the state of an open scope was closed

    // --- untyped ---
    static void SetTable(lua_State* L, const char* tableName);  // pushes the global (nil when missing)
    static void SetField(lua_State* L, const char* fieldName);  // pushes the field of the table at the top
    static void PopStack(lua_State* L);                         // pops one value (none on an empty stack)
    static void ClearStack();                                   // empties the bridge's stack
    static int32_t GetTopVarInt();
    static std::optional<std::string> GetTopVarStr();
    static void SetGlobalVarStr(const char* name, int32_t value);
    static std::optional<std::string> GetGlobalVarStr(const char* name);  // leaves the global pushed
    static int32_t GetGlobalVarInt(const char* name);                     // leaves the global pushed
    static int Begin_KeepStack();
    static void End_KeepStack(int height);
    static void DumpStack(lua_State* L);

    // Hears of every value read as text, before it is converted (null in the game): a tool
    // that learns what a handler reads (the message sweep) tells texts from numbers by it.
    static inline void (*s_TextReadWatch)(lua_State* L, int index) = nullptr;

    // --- typed reads ---
    template <class T>
    static T GetValue(lua_State* L, int index) {
        const int top = lua_gettop(L);
        if (index > top || (index < 0 && index > LUA_REGISTRYINDEX && -index > top) || index == 0) return Nil<T>();
        return Convert<T>(L, index);
    }
    template <class T>
    static T GetValue(lua_State* L, const char* field) {
        SetField(L, field);
        T v = Convert<T>(L, -1);
        lua_pop(L, 1);
        return v;
    }

    // The fields of one record, the table at the top, read as GetValue reads them: a plain
    // table's metatable is looked at once, not per field. Keep it to reads that run no
    // script between them (a metatable set meanwhile would go unseen); the table stays
    // at the top while it lives.
    class Record {
    public:
        explicit Record(lua_State* L) : m_L(L), m_Plain(IsPlainTop(L)) {}
        template <class T>
        T Get(const char* field) const {
            if (!m_Plain) return GetValue<T>(m_L, field);
            PushPlainField(m_L, field);
            T v = Convert<T>(m_L, -1);
            lua_pop(m_L, 1);
            return v;
        }
        std::string Name(const char* field) const;  // as GetName

    private:
        lua_State* m_L;
        bool m_Plain;
    };

    // A name a player gave (a player's, a team's, a pet's): the field's text as a
    // rich text draws it, its tags removed, so that no screen shows a name as markup.
    static std::string GetName(lua_State* L, const char* field);

    // Walks the pairs of the array field `field` of the table at the top into `out`:
    // value read as T, key read as the index. A key outside `out` throws; what was
    // stored before stays. A missing field or a field that is no table stores nothing.
    template <class T>
    static void GetArray(lua_State* L, const char* field, std::span<T> out) {
        SetField(L, field);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            return;
        }
        Reserve(L, 3);
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            const T value = Convert<T>(L, -1);
            const int32_t key = Convert<int32_t>(L, -2);  // integer read: keys stay as they are
            if (key < 0 || static_cast<size_t>(key) >= out.size())
                throw LuaException("Index was outside the bounds of the array.");
            out[static_cast<size_t>(key)] = value;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    template <class T>
    static void GetArray(lua_State* L, const char* field, std::vector<T>& out) {
        GetArray<T>(L, field, std::span<T>(out));
    }

    // Walks the list at the top (or its field `field` when not empty) into a new container
    // (a vector holds room for the list's length first: no regrowth on long lists).
    template <class C, class F>
    static C GetContainer(lua_State* L, const char* field, F&& getter) {
        const bool named = field && *field;
        if (named) SetField(L, field);
        C container{};
        if constexpr (requires { container.reserve(size_t{}); }) container.reserve(static_cast<size_t>(ListLength(L)));
        ForEachElement(L, [&] { getter(L, container); });
        if (named) lua_pop(L, 1);
        return container;
    }
    template <class C, class F>
    static C GetContainer(lua_State* L, std::string_view field, F&& getter) {
        return GetContainer<C>(L, std::string(field).c_str(), std::forward<F>(getter));
    }

    // Walks the list at the top, which stays. A getter returning nothing gives the
    // length; a returning getter gives its result for the last element (the type's
    // default for an empty list).
    template <class F>
    static auto GetListFields(lua_State* L, F&& getter) {
        using R = std::invoke_result_t<F&, lua_State*>;
        if constexpr (std::is_void_v<R>) {
            return ForEachElement(L, [&] { getter(L); });
        } else {
            R last{};
            ForEachElement(L, [&] { last = getter(L); });
            return last;
        }
    }
    template <class F, class Args>
    static void GetListFields(lua_State* L, F&& getter, Args& args) {
        ForEachElement(L, [&] { getter(L, args); });
    }

    // Empties the stack, builds a table from the sequence (the setter pushes one key
    // and one value per element) and stores it as the global `tableName`.
    template <class Seq, class F>
    static void CreateTable(lua_State* L, const char* tableName, Seq& sequence, F&& setter) {
        lua_settop(L, 0);
        lua_newtable(L);
        int i = 0;
        for (auto& element : sequence) {
            setter(L, i++, element);
            StorePair(L);
        }
        lua_pushstring(L, tableName);
        lua_insert(L, -2);
        lua_rawset(L, LUA_GLOBALSINDEX);
    }

    // --- pushes ---
    static void PushValue(lua_State* L, bool v) { lua_pushboolean(L, v ? 1 : 0); }
    static void PushValue(lua_State* L, int32_t v) { lua_pushinteger(L, v); }
    static void PushValue(lua_State* L, uint32_t v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
    static void PushValue(lua_State* L, int16_t v) { lua_pushinteger(L, v); }
    static void PushValue(lua_State* L, uint16_t v) { lua_pushinteger(L, v); }
    static void PushValue(lua_State* L, int64_t v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static void PushValue(lua_State* L, float v) { lua_pushnumber(L, v); }
    static void PushValue(lua_State* L, double v) { lua_pushnumber(L, v); }
    static void PushValue(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
    static void PushValue(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
    static void PushValue(lua_State* L, const char* v) {
        if (v)
            lua_pushstring(L, v);
        else
            lua_pushnil(L);
    }
    static void PushValue(lua_State* L, const std::optional<std::string>& v) {
        if (v)
            PushValue(L, *v);
        else
            lua_pushnil(L);
    }

    // The length of the list at the top: 0 for anything that is not a table.
    static int ListLength(lua_State* L) {
        return lua_istable(L, -1) ? static_cast<int>(lua_objlen(L, -1)) : 0;
    }

private:
    static bool IsPlainTop(lua_State* L);                      // a table without a metatable
    static void PushPlainField(lua_State* L, const char* name);  // of that table, raw
    static void Reserve(lua_State* L, int n);
    // Calls `f` with each element of the list at the top pushed above it, in order; the
    // list stays. Gives the length.
    template <class F>
    static int ForEachElement(lua_State* L, F&& f) {
        const int n = ListLength(L);
        if (n > 0) Reserve(L, 2);
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, -1, i);
            f();
            lua_pop(L, 1);
        }
        return n;
    }
    static void StorePair(lua_State* L);  // key at -2, value at -1 into the table at -3

    template <class T>
    static T Nil() {
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string();
        } else {
            return T{};
        }
    }

    static uint32_t Low32(lua_State* L, int index) {
        return static_cast<uint32_t>(static_cast<uint64_t>(lua_tointeger(L, index)));
    }

    template <class T>
    static T Convert(lua_State* L, int index) {
        if constexpr (std::is_same_v<T, bool>) {
            return lua_toboolean(L, index) != 0;
        } else if constexpr (std::is_same_v<T, int32_t>) {
            return static_cast<int32_t>(Low32(L, index));
        } else if constexpr (std::is_same_v<T, uint32_t>) {
            return Low32(L, index);
        } else if constexpr (std::is_same_v<T, int16_t>) {
            return static_cast<int16_t>(static_cast<uint16_t>(Low32(L, index)));
        } else if constexpr (std::is_same_v<T, uint16_t>) {
            return static_cast<uint16_t>(Low32(L, index));
        } else if constexpr (std::is_same_v<T, int64_t>) {
            const double d = lua_tonumber(L, index);
            // What the processor's truncation gives out of range, without undefined behaviour.
            if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
                return std::numeric_limits<int64_t>::min();
            return static_cast<int64_t>(d);
        } else if constexpr (std::is_same_v<T, float>) {
            return static_cast<float>(lua_tonumber(L, index));
        } else if constexpr (std::is_same_v<T, double>) {
            return static_cast<double>(lua_tonumber(L, index));
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (s_TextReadWatch) [[unlikely]] s_TextReadWatch(L, index);
            size_t len = 0;
            const char* s = lua_tolstring(L, index, &len);
            return s ? std::string(s, len) : std::string();
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (s_TextReadWatch) [[unlikely]] s_TextReadWatch(L, index);
            size_t len = 0;
            const char* s = lua_tolstring(L, index, &len);
            if (!s) return std::nullopt;
            return std::string(s, len);
        } else {
            static_assert(sizeof(T) == 0, "no script conversion for this type");
        }
    }
};
