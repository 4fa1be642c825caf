#pragma once
// Named events, each with a chain of callbacks, in two tables: callbacks
// without an argument, and callbacks of one argument.
//
//   EventNote::Add<int>("ENTER_MAIN_SCENE", Message<int>(this, &SceneController::OnEnterMain));
//   EventNote::Invoke<int>("ENTER_MAIN_SCENE", 1);    // true: the chain ran
//   EventNote::Remove<int>("ENTER_MAIN_SCENE", Message<int>(this, &SceneController::OnEnterMain));
//
// A chain keeps its callbacks in the order added; an empty chain is not kept.
// Invoke runs the chain as it was when the call began. A key of the
// one-argument table takes one argument type: adding or invoking it with
// another is a programming error, logged, and the call does nothing.
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "client/common/Message.h"
#include "engine/core/Log.h"

class EventNote {
public:
    static void Add(std::string_view key, const Message<>& callback);
    // Removes the last callback equal to this one; the key goes with its last callback.
    static void Remove(std::string_view key, const Message<>& callback);
    // False when the key has no chain; otherwise runs every callback in order.
    static bool Invoke(std::string_view key);

    template <class T>
    static void Add(std::string_view key, const Message<T>& callback) {
        auto it = msgs.oneArgument.find(key);
        if (it == msgs.oneArgument.end()) {
            it = msgs.oneArgument.emplace(std::string(key), std::make_unique<Chain<T>>()).first;
        }
        if (auto* chain = ChainOf<T>(it->second.get(), key)) chain->callbacks.push_back(callback);
    }
    template <class T>
    static void Remove(std::string_view key, const Message<T>& callback) {
        auto it = msgs.oneArgument.find(key);
        if (it == msgs.oneArgument.end()) return;
        auto* chain = ChainOf<T>(it->second.get(), key);
        if (!chain) return;
        EraseLast(chain->callbacks, callback);
        if (chain->callbacks.empty()) msgs.oneArgument.erase(it);
    }
    template <class T>
    static bool Invoke(std::string_view key, const std::type_identity_t<T>& argument) {
        auto it = msgs.oneArgument.find(key);
        if (it == msgs.oneArgument.end()) return false;
        auto* chain = ChainOf<T>(it->second.get(), key);
        if (!chain) return false;
        const std::vector<Message<T>> callbacks = chain->callbacks;  // callbacks may change the chain
        for (const auto& c : callbacks) c(argument);
        return true;
    }

private:
    struct ChainBase {
        explicit ChainBase(std::type_index t) : type(t) {}
        virtual ~ChainBase() = default;
        std::type_index type;
    };
    template <class T>
    struct Chain : ChainBase {
        Chain() : ChainBase(typeid(T)) {}
        std::vector<Message<T>> callbacks;
    };
    template <class T>
    static Chain<T>* ChainOf(ChainBase* chain, std::string_view key) {
        if (chain->type == std::type_index(typeid(T))) return static_cast<Chain<T>*>(chain);
        ReportWrongType(key);
        return nullptr;
    }
    template <class M>
    static void EraseLast(std::vector<M>& list, const M& item) {
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    static void ReportWrongType(std::string_view key);

    struct Tables {
        std::map<std::string, std::vector<Message<>>, std::less<>> noArgument;
        std::map<std::string, std::unique_ptr<ChainBase>, std::less<>> oneArgument;
    };
    static inline Tables msgs;
};
