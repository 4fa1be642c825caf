/*
 * Implements actions that convert, animate, look up and edit values held in script parameters.
 * Most read their inputs, compute a result and write it to store in a single DoAction;
 * AnimateFloat instead keeps its clock between OnEnter and OnUpdate. GetObjectProperty goes
 * through the type registry to reach a component member. The text helpers treat strings as UTF-8
 * bytes, and both the trimming and splitting code share IsWhiteAt as their definition of white
 * space.
 */
#include "client/script/stock/StockValues.h"

#include "client/script/Attributes.h"
#include "client/script/EngineTools.h"
#include "client/script/NodeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/template/TypeRegistry.h"

namespace StateMachine::Action {

namespace {
// Wraps a fixed value in a new parameter object, so a constructor can give a parameter member a
// default.
template <class P, class V>
std::shared_ptr<P> Constant(V v) {
    auto p = engine::AssetObject::Create<P>();
    p->value = v;
    return p;
}
}  // namespace

// The same 0.5 is declared as an attribute in RegisterStockValueActions, so a change is needed in
// both places. The defaults of BoolToInt and BoolToString are paired in the same way.
BoolToFloat::BoolToFloat() { trueValue = Constant<FloatParameter>(0.5f); }
BoolToInt::BoolToInt() {
    trueValue = Constant<IntParameter>(1);
    falseValue = Constant<IntParameter>(0);
}
BoolToString::BoolToString() {
    trueValue = Constant<StringParameter>(std::string("True"));
    falseValue = Constant<StringParameter>(std::string("False"));
}

void StringToFloat::DoAction() {
    float v = 0;
    // Text that does not convert leaves store as it was; no zero is written.
    if (ToFloat(AnyValue(Read(value)), v)) Write(store, v);
}

void StringToInt::DoAction() {
    int32_t v = 0;
    if (ToInt(AnyValue(Read(value)), v)) Write(store, v);
}

// --- curve -------------------------------------------------------------------

void AnimateFloat::OnEnter() {
    // Kept as a double: a float loses fine steps once the application has run for long.
    m_StartTime = engine::Time::realtimeSinceStartupAsDouble();
    m_Elapsed = 0;
    // An empty curve finishes at once without writing, and must return before the last key is
    // asked for below.
    if (curve.length() == 0) {
        Finish();
        return;
    }
    // The last key's time is the end, which relies on the keys being in time order.
    m_EndTime = curve.keys().back().time;
    // Stores the starting value on entry, so store is set before the first update.
    Write(store, curve.Evaluate(0));
}

void AnimateFloat::OnUpdate() {
    // Real time is measured afresh from the start, while the other branch adds up frame deltas. If
    // realTime turns true midway, the elapsed time jumps to all the real time since entry.
    if (Read(realTime))
        m_Elapsed = static_cast<float>(engine::Time::realtimeSinceStartupAsDouble() - m_StartTime);
    else
        m_Elapsed += engine::Time::deltaTime();
    // The value is written before the end test, so the last write may lie past the end: with an
    // end at 1.0 and frames at 0.99 and 1.01, the curve is evaluated at 1.01 and then the action
    // finishes.
    Write(store, curve.Evaluate(m_Elapsed));
    if (m_Elapsed >= m_EndTime) Finish();
}

// --- reflective read ---------------------------------------------------------

bool GetObjectProperty::Begin() { return !component.empty() && !property.empty(); }

void GetObjectProperty::DoAction() {
    // A component name that gives no type ends the action quietly, as do a missing object,
    // component or member below; the stores then keep their old values.
    const engine::TypeInfo* type = EngineTools::GetType(component).component;
    if (!type || !_object) return;
    AnyValue held = _object->Value();
    const ObjectValue* object = held.Get<ObjectValue>();
    engine::GameObject* go = object ? object->gameObject() : nullptr;
    if (!go) return;
    const engine::Component* target = nullptr;
    // If the parameter holds a component of the wanted type, that very one is read. This matters
    // when the object carries several of the same type.
    if (auto* c = dynamic_cast<engine::Component*>(object->get()); c && type->Is(c)) target = c;
    // Otherwise the first matching component in the object's order is taken; the loop does not run
    // if target is already set.
    for (size_t i = 0; !target && i < go->components().size(); ++i)
        if (type->Is(go->components()[i].get())) target = go->components()[i].get();
    const engine::FieldInfo* field = target ? type->FindField(property) : nullptr;
    // A member registered without a getter cannot be read.
    if (!field || !field->get) return;
    engine::FieldValue v = field->get(*target);
    if (field->list) {
        // A list member goes to storeList whatever its element kind. A new list is made each time,
        // and stays empty if the value is not a FieldList.
        auto list = std::make_shared<AnyList>();
        if (auto* l = std::get_if<engine::FieldList>(&v.value))
            for (auto& e : *l) list->push_back(EngineTools::FromFieldValue(e));
        Write(storeList, list);
        return;
    }
    AnyValue a = EngineTools::FromFieldValue(v);
    // The member's kind picks the one store that is written; the others are left untouched.
    switch (field->kind) {
        case engine::FieldKind::Int: Write(storeInt, a.As<int32_t>()); break;
        case engine::FieldKind::Float: Write(storeFloat, a.As<float>()); break;
        case engine::FieldKind::Bool: Write(storeBool, a.As<bool>()); break;
        case engine::FieldKind::String: Write(storeString, a.As<std::string>()); break;
        case engine::FieldKind::Color: Write(storeColor, a.As<engine::Color>()); break;
        case engine::FieldKind::Vector3: Write(storeVector3, a.As<engine::Vector3>()); break;
        case engine::FieldKind::ObjectRef:
        case engine::FieldKind::AssetRef: Write(storeObj, a.As<ObjectValue>()); break;
        default: break;  // no result field of that kind
    }
}

// --- texts -------------------------------------------------------------------

namespace {
// Byte offset of code point `index` (the end when past it).
size_t Utf8Offset(const std::string& s, int32_t index) {
    // Each round passes one lead byte and the continuation bytes after it, which have 10 as their
    // top two bits. In "aéb", with bytes 61 C3 A9 62, index 2 gives offset 3. A zero or negative
    // index gives 0.
    size_t i = 0;
    for (int32_t n = 0; n < index && i < s.size(); ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}
// The caller must ensure i < s.size(). On true, len is the byte length of the white character; on
// false it is not changed.
bool IsWhiteAt(const std::string& s, size_t i, size_t& len) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The range runs from tab to carriage return and so includes line feed, vertical tab and form
    // feed.
    if (c == ' ' || (c >= '\t' && c <= '\r')) return len = 1, true;
    // C2 A0 is the UTF-8 form of U+00A0, the no-break space. The length test keeps a cut-off
    // sequence from being read past the end.
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) return len = 2, true;
    // E3 80 80 is U+3000, the ideographic space. Other Unicode spaces count as text.
    if (c == 0xE3 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        static_cast<unsigned char>(s[i + 2]) == 0x80)
        return len = 3, true;
    return false;
}
}  // namespace

// startIndex counts code points, not bytes. Zero or less returns the whole text; an index past the
// end returns an empty one, since substr accepts an offset equal to the size.
std::string Utf8Substring(const std::string& s, int32_t startIndex) {
    if (startIndex <= 0) return s;
    return s.substr(Utf8Offset(s, startIndex));
}

// Scans forward even for the end, because IsWhiteAt recognises a multi-byte space from its first
// byte. For " a b ", b stops at 1 and e at 4, giving "a b". Text that is all white leaves e equal
// to b and gives an empty string.
std::string TrimWhite(const std::string& s) {
    size_t b = 0, len = 0;
    while (b < s.size() && IsWhiteAt(s, b, len)) b += len;
    size_t e = b;  // the end of the last character that is not white
    for (size_t i = b; i < s.size();) {
        if (IsWhiteAt(s, i, len)) {
            i += len;
            continue;
        }
        // Passes one whole character, so e does not fall inside a multi-byte sequence.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        e = i;
    }
    return s.substr(b, e - b);
}

// With no separators, or just empty ones, the text is cut at white space. Otherwise the first
// separator in list order that matches wins, not the longest: "a--b" with "-" before "--" gives
// "a", "", "b", but with "--" first gives "a", "b".
std::vector<std::string> SplitText(const std::string& s, const std::vector<std::string>& separators, bool dropEmpty) {
    std::vector<std::string> parts;
    bool anySeparator = false;
    for (auto& sep : separators) anySeparator = anySeparator || !sep.empty();
    size_t start = 0, i = 0;
    // Takes the text from start up to end as a part, then moves both start and i past the
    // separator. Callers must continue their loop without a further step, or a character would be
    // skipped.
    auto cut = [&](size_t end, size_t skip) {
        std::string part = s.substr(start, end - start);
        if (!dropEmpty || !part.empty()) parts.push_back(std::move(part));
        start = i = end + skip;
    };
    while (i < s.size()) {
        size_t len = 0;
        if (!anySeparator) {
            if (IsWhiteAt(s, i, len)) {
                cut(i, len);
                continue;
            }
        } else {
            bool matched = false;
            for (auto& sep : separators)
                if (!sep.empty() && s.compare(i, sep.size(), sep) == 0) {
                    cut(i, sep.size());
                    matched = true;
                    break;
                }
            if (matched) continue;
        }
        // Single-byte steps are enough, as a match for a valid UTF-8 separator cannot begin on a
        // continuation byte.
        ++i;
    }
    // The rest after the last cut is a part too: a text ending in a separator gives a final empty
    // part, and an empty text gives one empty part, unless dropEmpty is set.
    std::string last = s.substr(start);
    if (!dropEmpty || !last.empty()) parts.push_back(std::move(last));
    return parts;
}

void ReplaceString::DoAction() {
    std::string text = Read(value);
    const std::string from = Read(oldValue), to = Read(newValue);
    // An empty search text is found at every position and could keep the loop from ending, so the
    // text is then stored unchanged. The search resumes after the inserted text, so replacing "a"
    // by "aa" in "aba" gives "aabaa" and stops.
    if (!from.empty())
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    Write(store, text);
}

void Substring::DoAction() { Write(store, Utf8Substring(Read(value), Read(startIndex))); }

void ToLower::DoAction() {
    std::string t = Read(value);
    // Changes ASCII letters alone. Bytes of multi-byte characters lie outside this range, so they
    // stay intact and accented letters keep their case.
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    Write(store, t);
}

void ToUpper::DoAction() {
    std::string t = Read(value);
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    Write(store, t);
}

void Trim::DoAction() { Write(store, TrimWhite(Read(value))); }

void Split::DoAction() {
    auto list = std::make_shared<AnyList>();
    // The parts keep their order in the text and are stored as strings in a newly made list.
    for (auto& part : SplitText(Read(value), seperators, options == StringSplitOptions::RemoveEmptyEntries))
        list->push_back(AnyValue(std::move(part)));
    Write(store, list);
}

// --- registration ------------------------------------------------------------

namespace {
// T's members are named alike in all these classes, but scripts know them by names that vary with
// the type, such as "trueInt"; hence the names are passed in.
template <class T>
void BoolTo(const char* name, const char* trueName, const char* falseName) {
    Nodes::Action<T, EveryFrameAction>(name)
        .Field("value", &T::value)
        .Field("store", &T::store)
        .Field(trueName, &T::trueValue)
        .Field(falseName, &T::falseValue);
}
}  // namespace

void RegisterStockValueActions() {
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetBool, "SetBool", parameter, value);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetFloat, "SetFloat", parameter, value);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetInt, "SetInt", parameter, value);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetString, "SetString", parameter, value);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetColor, "SetColor", parameter, value);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetVector2, "SetVector2", parameter, value);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetVector3, "SetVector3", parameter, value);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SetObject, "SetObject", parameter, value);
    BoolTo<BoolToColor>("BoolToColor", "trueColor", "falseColor");
    BoolTo<BoolToFloat>("BoolToFloat", "trueFloat", "falseFloat");
    BoolTo<BoolToInt>("BoolToInt", "trueInt", "falseInt");
    // FindAction is dereferenced directly, so the action must already be registered under exactly
    // this name.
    Attributes::OnField(*Nodes::FindAction("BoolToFloat"), "trueFloat", std::make_shared<DefaultValueAttribute>(0.5f));
    Attributes::OnField(*Nodes::FindAction("BoolToInt"), "trueInt", std::make_shared<DefaultValueAttribute>(1));
    Attributes::OnField(*Nodes::FindAction("BoolToInt"), "falseInt", std::make_shared<DefaultValueAttribute>(0));
    BoolTo<BoolToObject>("BoolToObject", "trueObject", "falseObject");
    BoolTo<BoolToString>("BoolToString", "trueString", "falseString");
    Attributes::OnField(*Nodes::FindAction("BoolToString"), "trueString", std::make_shared<DefaultValueAttribute>("True"));
    Attributes::OnField(*Nodes::FindAction("BoolToString"), "falseString", std::make_shared<DefaultValueAttribute>("False"));
    BoolTo<BoolToVector2>("BoolToVector2", "trueVector", "falseVector");
    BoolTo<BoolToVector3>("BoolToVector3", "trueVector", "falseVector");
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, StringToFloat, "StringToFloat", value, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, StringToInt, "StringToInt", value, store);
    ZY_SCRIPT_ACTION(AnimateFloat, "AnimateFloat", curve, store, realTime);
    // The returned node is kept to attach attributes to two of its fields.
    auto& get = ZY_SCRIPT_ACTION_OF(EveryFrameAction, GetObjectProperty, "GetObjectProperty", _object, component,
                                    property, storeInt, storeFloat, storeString, storeBool, storeObj, storeColor,
                                    storeVector3, storeList);
    Attributes::OnField(get, "component", std::make_shared<ComponentInfoAttribute>());
    // The first argument names the sibling field that holds the component's type name, so it must
    // follow any renaming of that field.
    Attributes::OnField(get, "property",
                        std::make_shared<ReflectionInfoAttribute>("component", ReflectionType::FieldsAndProperties, false));
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, CombineStrings, "CombineStrings", first, second, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, ReplaceString, "ReplaceString", value, oldValue, newValue, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Substring, "Substring", value, startIndex, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, ToLower, "ToLower", value, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, ToUpper, "ToUpper", value, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Trim, "Trim", value, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Split, "Split", value, seperators, options, store);
}

}  // namespace StateMachine::Action
