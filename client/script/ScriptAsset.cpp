/*
 * Builds state machines and shared parameter collections from JSON text. Text that is not a JSON
 * object yields null, while a bad part inside is logged and skipped or left at its default, so the
 * rest still loads. Each object gets its fields before its EngineAwake call, and nested objects
 * are woken before the one that holds them. Transition targets are queued while states are read
 * and linked once all states exist. The registration function at the end ties both readers to the
 * asset factory.
 */
#include "client/script/ScriptAsset.h"

#include <nlohmann/json.hpp>

#include "client/script/NodeRegistry.h"
#include "engine/assets/AssetFactory.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace StateMachine {

namespace {

using nlohmann::json;

// One read of one asset: every complaint names the asset.
class Reader {
public:
    explicit Reader(std::string_view asset) : m_Asset(asset) {}

    void Complain(const std::string& what) const {
        engine::Debug::LogError(engine::Format("StateMachine {0}: {1}", m_Asset, what));
    }

    // A parameter from its object form or (constants) its value alone; `declared`
    // is the field's kind, null for a list entry (which must name its kind).
    std::shared_ptr<NamedParameter> Parameter(const json& j, const engine::AssetClass* declared,
                                              const std::string& where) const {
        static const engine::AssetClass* base = engine::AssetClasses::Of<NamedParameter>();
        const engine::AssetClass* kind = declared;
        if (j.is_object() && j.contains("kind")) {
            const json& k = j["kind"];
            // A kind that is not text and a kind that is not registered both become null and share
            // one complaint. The IsA(base) test also keeps the cast to NamedParameter below valid.
            kind = k.is_string() ? engine::AssetClasses::Find(k.get<std::string>()) : nullptr;
            if (!kind || !kind->IsA(base) || kind->IsAbstract()) {
                Complain(engine::Format("unknown parameter kind {0} in {1}, skipped", k.dump(), where));
                return nullptr;
            }
            // A field accepts its declared kind or one derived from it. An IntParameter in a field
            // declared as FloatParameter is skipped, since the setter would receive the wrong
            // type.
            if (declared && !kind->IsA(declared)) {
                Complain(engine::Format("{0} where {1} belongs in {2}, skipped", kind->name(), declared->name(), where));
                return nullptr;
            }
        }
        if (!kind) {
            Complain(engine::Format("a parameter without a kind in {0}, skipped", where));
            return nullptr;
        }
        auto p = std::static_pointer_cast<NamedParameter>(kind->NewInstance());
        if (j.is_object()) {
            // A reference alone is enough to make the parameter non-constant: {"reference":
            // "answer"} gives isConstant = false. When the script states isConstant itself, Fields
            // reads it instead.
            if (j.contains("reference") && !j.contains("isConstant")) p->isConstant = false;
            Fields(*p, j, {}, where);
            // Has to follow Fields, which is what fills parameterName.
            if (!j.contains("name")) p->SetName(p->parameterName);
        } else {
            // The short form, such as a plain 5 for an IntParameter, goes through the registered
            // "value" field. Kinds that register none, the any-value and list kinds, end in the
            // complaint. Unlike the failures above, this one still returns the parameter.
            const engine::AssetField* value = kind->FindField("value");
            if (!value || !value->read || !value->read(*p, j))
                Complain(engine::Format("value {0} does not fit {1} in {2}", j.dump(), kind->name(), where));
        }
        // Runs after the fields are in place, so the awake step works on loaded data and can
        // override it.
        p->EngineAwake();
        return p;
    }

    // The registered fields of `obj` named in `j`, but "class", "kind", "name" and `skip`.
    void Fields(engine::AssetObject& obj, const json& j, std::initializer_list<std::string_view> skip,
                const std::string& where) const {
        const engine::AssetClass* cls = obj.assetClass();
        static const engine::AssetClass* paramBase = engine::AssetClasses::Of<NamedParameter>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "class" || key == "kind") continue;
            if (key == "name") {
                if (it->is_string()) obj.SetName(it->get<std::string>());
                else Complain(engine::Format("name {0} of {1} is not a text", it->dump(), where));
                continue;
            }
            // The callers read these keys themselves, with their own structure checks, so they
            // must not be handled twice.
            if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
            const engine::AssetField* f = cls ? cls->FindField(key) : nullptr;
            if (!f) {
                Complain(engine::Format("unknown field {0} of {1} in {2}, skipped", key, obj.ClassName(), where));
                continue;
            }
            // Plain values carry their own reader. A failed read costs only this field, and the
            // loop goes on with the next key.
            if (f->read) {
                if (!f->read(obj, *it))
                    Complain(engine::Format("field {0} of {1} in {2}: {3} does not fit, skipped", key, obj.ClassName(),
                                            where, it->dump()));
                continue;
            }
            const engine::AssetClass* declared = f->ObjectClass();
            if (f->kind == engine::AssetFieldKind::Object && declared && declared->IsA(paramBase)) {
                // Extending `where` by the key makes complaints about nested parameters show their
                // path. A parameter that could not be built leaves the field as it was.
                if (auto p = Parameter(*it, declared, where + "." + key)) f->set(obj, p);
                continue;
            }
            // An explicit null for a link that scripts cannot store asks for nothing, so it passes
            // without a complaint.
            if (it->is_null()) continue;
            Complain(engine::Format("field {0} of {1} in {2} is not stored in scripts, skipped", key, obj.ClassName(), where));
        }
    }

    // N and `action` must agree: true goes with StateAction and false with StateCondition. The
    // flag picks the registry that is searched, and the static cast below relies on that choice.
    template <class N>
    std::shared_ptr<N> Node(const json& j, bool action, const std::string& where) const {
        if (!j.is_object()) {
            Complain(engine::Format("a node in {0} is not an object, skipped", where));
            return nullptr;
        }
        std::string name = j.contains("class") && j["class"].is_string() ? j["class"].get<std::string>() : std::string();
        const engine::AssetClass* cls = action ? Nodes::FindAction(name) : Nodes::FindCondition(name);
        if (!cls || cls->IsAbstract()) {
            Complain(engine::Format("unknown {0} class \"{1}\" in {2}, skipped", action ? "action" : "condition", name, where));
            return nullptr;
        }
        auto node = std::static_pointer_cast<N>(cls->NewInstance());
        // The class name serves as the default and is set before Fields, so a "name" key in the
        // script can replace it.
        node->SetName(name);
        Fields(*node, j, {}, where + " " + name);
        node->EngineAwake();
        return node;
    }

    // A link waiting for its state. The raw pointer stays valid because a queued transition is
    // always returned and kept by its state; an early return added after the queueing would leave
    // it dangling.
    struct PendingTarget {
        StateTransition* transition;
        std::string id;
        std::string where;
    };

    std::shared_ptr<State> ReadState(const json& j, size_t index, std::vector<PendingTarget>& pending) const {
        std::string where = engine::Format("state {0}", index);
        if (!j.is_object()) {
            Complain(where + " is not an object, skipped");
            return nullptr;
        }
        // A missing class, or one that is not text, means a plain State. Only the two names below
        // are accepted.
        std::string cls = j.contains("class") && j["class"].is_string() ? j["class"].get<std::string>() : "State";
        std::shared_ptr<State> state;
        if (cls == "State") state = std::make_shared<State>();
        else if (cls == "AnyState") state = std::make_shared<AnyState>();
        else {
            Complain(engine::Format("unknown state class \"{0}\" in {1}, skipped", cls, where));
            return nullptr;
        }
        Fields(*state, j, {"actions", "transitions"}, where);
        // The id falls back to the name, so this has to come after Fields has set the name.
        // Transitions may then target the state by its name.
        if (!j.contains("id")) state->id = state->name();
        where = engine::Format("state \"{0}\"", state->name());
        if (j.contains("actions")) {
            const json& list = j["actions"];
            if (!list.is_array()) Complain(where + ": actions is not a list");
            else
                for (auto& a : list)
                    if (auto action = Node<StateAction>(a, true, where)) state->actions.push_back(std::move(action));
        }
        if (j.contains("transitions")) {
            const json& list = j["transitions"];
            if (!list.is_array()) Complain(where + ": transitions is not a list");
            else
                for (auto& t : list)
                    if (auto transition = ReadTransition(t, *state, where, pending))
                        state->transitions.push_back(std::move(transition));
        }
        // Actions and transitions are awake by now, but the toState links are not set yet, so
        // nothing run from here may depend on them.
        state->EngineAwake();
        return state;
    }

    std::shared_ptr<StateTransition> ReadTransition(const json& j, State& from, const std::string& where,
                                                    std::vector<PendingTarget>& pending) const {
        if (!j.is_object()) {
            Complain(where + ": a transition is not an object, skipped");
            return nullptr;
        }
        auto t = std::make_shared<StateTransition>();
        std::string here = where + " transition";
        Fields(*t, j, {"toState", "conditions"}, here);
        // Refers to the State object itself, whose address does not change when its shared_ptr is
        // later moved into the machine's list.
        t->fromState = &from;
        if (j.contains("toState")) {
            // The target may be a state further down the list, so only its id is noted here. A
            // null or absent toState leaves the transition without a target and draws no
            // complaint.
            if (j["toState"].is_string()) pending.push_back({t.get(), j["toState"].get<std::string>(), here});
            else if (!j["toState"].is_null()) Complain(here + ": toState is not a state id");
        }
        if (j.contains("conditions")) {
            const json& list = j["conditions"];
            if (!list.is_array()) Complain(here + ": conditions is not a list");
            else
                for (auto& c : list)
                    if (auto condition = Node<StateCondition>(c, false, here)) t->conditions.push_back(std::move(condition));
        }
        t->EngineAwake();
        return t;
    }

    std::vector<std::shared_ptr<NamedParameter>> ParameterList(const json& j, const std::string& where) const {
        std::vector<std::shared_ptr<NamedParameter>> out;
        if (!j.is_array()) {
            Complain(where + " is not a list");
            return out;
        }
        // Skipped entries leave no gap: if entry 0 fails, entry 1 becomes the first result.
        // Complaints still use the position in the script.
        for (size_t i = 0; i < j.size(); ++i)
            if (auto p = Parameter(j[i], nullptr, engine::Format("{0} {1}", where, i))) out.push_back(std::move(p));
        return out;
    }

private:
    std::string m_Asset;
};

std::optional<json> ParseObject(std::string_view assetName, std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so takes the same error path as a wrong top-level type.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_object()) {
        engine::Debug::LogError(engine::Format("StateMachine {0}: not a JSON object", assetName));
        return std::nullopt;
    }
    return j;
}

}  // namespace

std::shared_ptr<StateMachine> ReadStateMachine(std::string_view assetName, std::string_view text) {
    auto parsed = ParseObject(assetName, text);
    if (!parsed) return nullptr;
    const json& j = *parsed;
    Reader r(assetName);
    auto machine = std::make_shared<StateMachine>();
    machine->SetName(std::string(assetName));
    r.Fields(*machine, j, {"parameters", "states"}, "the machine");
    // Fields may have applied a "name" key from the script; setting the name again makes the asset
    // name win.
    machine->SetName(std::string(assetName));
    if (j.contains("parameters")) machine->parameters = r.ParameterList(j["parameters"], "parameter");
    std::vector<Reader::PendingTarget> pending;
    if (j.contains("states")) {
        const json& list = j["states"];
        if (!list.is_array()) r.Complain("states is not a list");
        else
            for (size_t i = 0; i < list.size(); ++i)
                if (auto s = r.ReadState(list[i], i, pending)) machine->states.push_back(std::move(s));
    }
    // The index is built only after every state has been read, which lets the first state point to
    // the last one.
    const auto byId = machine->StatesById();
    for (auto& p : pending) {
        auto it = byId.find(p.id);
        // An unknown id is reported, but the transition stays in its state with a null target.
        p.transition->toState = it == byId.end() ? nullptr : it->second;
        if (!p.transition->toState) r.Complain(engine::Format("{0}: no state with id \"{1}\"", p.where, p.id));
    }
    // Comes last, when parameters, states and links are all in place.
    machine->EngineAwake();
    return machine;
}

std::shared_ptr<GlobalParameterCollection> ReadParameterCollection(std::string_view assetName, std::string_view text) {
    auto parsed = ParseObject(assetName, text);
    if (!parsed) return nullptr;
    Reader r(assetName);
    auto c = std::make_shared<GlobalParameterCollection>();
    c->SetName(std::string(assetName));
    // Only "parameters" is looked at, so other top-level keys of a collection pass without a
    // complaint.
    if (parsed->contains("parameters")) c->parameters = r.ParameterList((*parsed)["parameters"], "shared parameter");
    c->EngineAwake();
    return c;
}

void RegisterScriptAssetReaders() {
    // The view points into the source's bytes without copying them, so it may be used only while
    // the source lives; both readers finish parsing within the call. The registered functions
    // capture this helper by value because they outlive the present function.
    auto text = [](const engine::AssetSource& s) {
        return std::string_view(reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size());
    };
    engine::AssetFactory::Register("StateMachine", [text](const engine::AssetSource& s) -> engine::AssetPtr {
        return ReadStateMachine(s.name, text(s));
    });
    engine::AssetFactory::Register(GlobalParameterCollection::StaticClassName(),
                                   [text](const engine::AssetSource& s) -> engine::AssetPtr {
                                       return ReadParameterCollection(s.name, text(s));
                                   });
}

}  // namespace StateMachine
