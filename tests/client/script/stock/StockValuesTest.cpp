/*
 * Checks the stock actions that produce and store values: sums, conversions, curves, text,
 * reflected properties, delayed calls and saved settings. Each test feeds action JSON to a runner,
 * lets the entry frame run and compares the machine's parameters with what is expected. Two rules
 * shared by the actions are tested first: when an action repeats, and how one without a target
 * stays off for the life of its machine copy. A runner works on a copy of the script's machine, so
 * setting a parameter on the copy and on the source have different effects. Gauge is a component
 * whose members scripts reach only through TypeRegistry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/script/stock/StockValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/template/TypeRegistry.h"
#include "tests/client/script/stock/StockTestSupport.h"

namespace sm = StateMachine;
using stocktest::OneState;
using stocktest::MP;

namespace {

class StockValuesTest : public zytest::ScriptTest {
protected:
    // The entry frame has run when this returns, so values stored on entry can be read at once.
    // Parameters that need a scene object have to be set before that frame, so those tests use Run
    // directly.
    sm::StateMachineBehaviour* Play(const std::string& actions, const std::string& params) {
        auto* r = Run(Script(OneState(actions, params)));
        Frames(1);
        return r;
    }
    // Returns a plain pointer into the running copy's state. Do not use it once SetStateMachine
    // has put a new copy in place.
    sm::StateAction* FirstAction(sm::StateMachineBehaviour* r) {
        return r->executingStateMachine->FindStateById("S")->actions[0].get();
    }
};

TEST_F(StockValuesTest, EveryFrameActsOnceAtEachEntryOrEveryFrameWithTheSwitch) {
    // The JSON object is left open here; the loop adds the everyFrame member and the closing
    // brace.
    const std::string sum = R"({"class": "Math.Sum", "first": {"reference": "n"}, "second": 1, "store": {"reference": "n"})";
    for (bool every : {false, true}) {
        SCOPED_TRACE(every);
        auto* r = Play(sum + R"(, "everyFrame": )" + (every ? "true" : "false") + "}", MP("FloatParameter", "n", "0"));
        EXPECT_EQ(Param(r, "n"), sm::AnyValue(1.0f)) << "on entry";
        Frames(2);
        EXPECT_EQ(Param(r, "n"), sm::AnyValue(every ? 3.0f : 1.0f));
        // An action that acts once is finished after entry, while one with the switch on stays
        // unfinished as long as the state lasts.
        EXPECT_EQ(FirstAction(r)->finished, !every);
        r->SendEvent("Again", {});
        Frames(1);
        // Without the switch the new entry adds one: 1 + 1 = 2. With it the single frame takes n
        // from 3 to 5, because the frame's ordinary step and the entry both count.
        EXPECT_EQ(Param(r, "n"), sm::AnyValue(every ? 5.0f : 2.0f)) << "entered again";
    }
}

// The parameter target is left empty, so SetState switches itself off on entry. The rest shows
// what can bring it back: not a filled parameter or a new entry, only a fresh copy of the machine.
TEST_F(StockValuesTest, AMissingTargetSwitchesTheActionOffForTheRestOfTheCopy) {
    auto script = Script(OneState(R"({"class": "SetState", "sceneObject": {"reference": "target"}, "_name": "T"})",
                                  MP("ObjectParameter", "target")));
    auto* r = Run(script);
    Frames(1);
    sm::StateAction* a = FirstAction(r);
    EXPECT_FALSE(a->enabled);
    // The object exists by now: still off after leaving and entering again.
    static_cast<sm::ObjectParameter*>(r->GetParameter("target"))->value = sm::ObjectValue(r->gameObject());
    // Leave and Again each get a frame of their own, so that S is really left for T before it is
    // entered again. Staying in S afterwards is the proof that SetState did not run, as it would
    // have moved the runner to T.
    r->SendEvent("Leave", {});
    Frames(1);
    r->SendEvent("Again", {});
    Frames(1);
    EXPECT_EQ(Current(r), "S");
    EXPECT_FALSE(a->enabled);
    // A new copy starts switched on: this time the target exists and the action runs.
    static_cast<sm::ObjectParameter*>(r->stateMachine->GetPrameter("target"))->value = sm::ObjectValue(r->gameObject());
    // The line above changed the source machine, not the running copy, and this call makes a new
    // copy from it. One frame is then enough to enter S and let SetState move the same runner on
    // to T.
    r->SetStateMachine(r->stateMachine);
    Frames(1);
    EXPECT_EQ(Current(r), "T") << "SetState on its own runner";
}

// Where the script gives no results for true and false, the defaults apply: BoolToInt gives 1 for
// true but BoolToFloat gives 0.5. Numbers may have leading white space, as in the text 42 with a
// blank before it.
TEST_F(StockValuesTest, ConversionsAndDefaultsOfTheBoolToFamily) {
    auto* r = Play(R"({"class": "BoolToString", "value": true, "store": {"reference": "a"}},
                      {"class": "BoolToString", "value": false, "store": {"reference": "b"}},
                      {"class": "BoolToInt", "value": true, "store": {"reference": "i"}},
                      {"class": "BoolToFloat", "value": true, "store": {"reference": "f"}},
                      {"class": "BoolToVector2", "value": false, "falseVector": [1, 2], "store": {"reference": "v"}},
                      {"class": "StringToInt", "value": " 42", "store": {"reference": "si"}},
                      {"class": "StringToFloat", "value": "not a number", "store": {"reference": "sf"}})",
                   MP("StringParameter", "a") + "," + MP("StringParameter", "b") + "," +
                       MP("IntParameter", "i", "-1") + "," + MP("FloatParameter", "f") + "," +
                       MP("Vector2Parameter", "v") + "," + MP("IntParameter", "si") + "," +
                       MP("FloatParameter", "sf", "7"));
    EXPECT_EQ(Param(r, "a"), sm::AnyValue(std::string("True")));
    EXPECT_EQ(Param(r, "b"), sm::AnyValue(std::string("False")));
    EXPECT_EQ(Param(r, "i"), sm::AnyValue(1));
    EXPECT_EQ(Param(r, "f"), sm::AnyValue(0.5f));
    EXPECT_EQ(Param(r, "v"), sm::AnyValue(engine::Vector2(1, 2)));
    EXPECT_EQ(Param(r, "si"), sm::AnyValue(42));
    EXPECT_EQ(Param(r, "sf"), sm::AnyValue(7.0f)) << "a text that is no number leaves the store";
}

TEST_F(StockValuesTest, AnimateFloatFollowsItsCurveUntilTheLastKey) {
    // The keys lie at time 0 with value 0 and at time 1 with value 10. The slopes of 10 match the
    // straight line between them, so the value is 10 times the time.
    auto* r = Play(R"({"class": "AnimateFloat", "curve": [[0, 0, 10, 10], [1, 10, 10, 10]], "store": {"reference": "x"}},
                      {"class": "AnimateFloat", "curve": [], "store": {"reference": "y"}})",
                   MP("FloatParameter", "x", "-1") + "," + MP("FloatParameter", "y", "-1"));
    auto& actions = r->executingStateMachine->FindStateById("S")->actions;
    EXPECT_EQ(Param(r, "x"), sm::AnyValue(0.0f)) << "the curve at 0 on entry";
    EXPECT_EQ(Param(r, "y"), sm::AnyValue(-1.0f)) << "an empty curve writes nothing";
    EXPECT_TRUE(actions[1]->finished) << "and finishes on entry";
    // 15 frames of 1/30 s make 0.5 s and so a value of 5. The next 15 reach the last key at 1 s,
    // where the action writes 10 and finishes. The tolerance covers rounding in the summed frame
    // times.
    Frames(15, 1.0f / 30);
    EXPECT_NEAR(Param(r, "x").As<float>(), 5.0f, 0.01f);
    EXPECT_FALSE(actions[0]->finished);
    Frames(15, 1.0f / 30);
    EXPECT_NEAR(Param(r, "x").As<float>(), 10.0f, 0.01f);
    EXPECT_TRUE(actions[0]->finished);
}

TEST_F(StockValuesTest, TextActionsCountCharactersNotBytes) {
    // Each Chinese character here takes 3 bytes in UTF-8, so a start index counted in bytes would
    // cut the first one apart. Trim also has to remove the wide ideographic space, which is
    // several bytes long, besides blanks and tabs.
    auto* r = Play(R"({"class": "Substring", "value": "新手教學", "startIndex": 2, "store": {"reference": "sub"}},
                      {"class": "Trim", "value": "　 你好 \t　", "store": {"reference": "trim"}},
                      {"class": "ReplaceString", "value": "aXbXc", "oldValue": "X", "newValue": "--", "store": {"reference": "rep"}},
                      {"class": "ToUpper", "value": "abc 卡片", "store": {"reference": "up"}},
                      {"class": "CombineStrings", "first": "卡", "second": "片", "store": {"reference": "both"}},
                      {"class": "Split", "value": "a;;b|c", "seperators": [";", "|"], "options": 1, "store": {"reference": "parts"}},
                      {"class": "Split", "value": "a;;b", "seperators": [";"], "store": {"reference": "all"}})",
                   MP("StringParameter", "sub") + "," + MP("StringParameter", "trim") + "," +
                       MP("StringParameter", "rep") + "," + MP("StringParameter", "up") + "," +
                       MP("StringParameter", "both") + "," + MP("ListParameter", "parts") + "," +
                       MP("ListParameter", "all"));
    EXPECT_EQ(Param(r, "sub"), sm::AnyValue(std::string("教學")));
    EXPECT_EQ(Param(r, "trim"), sm::AnyValue(std::string("你好")));
    EXPECT_EQ(Param(r, "rep"), sm::AnyValue(std::string("a--b--c")));
    EXPECT_EQ(Param(r, "up"), sm::AnyValue(std::string("ABC 卡片")));
    EXPECT_EQ(Param(r, "both"), sm::AnyValue(std::string("卡片")));
    // Copies a list parameter into plain strings so that it can be compared with a vector. The
    // parameter must hold a list of strings.
    auto texts = [&](const char* name) {
        std::vector<std::string> out;
        for (auto& e : *Param(r, name).As<sm::AnyListPtr>()) out.push_back(e.As<std::string>());
        return out;
    };
    // Option 1 drops the empty piece between the two semicolons. The default keeps it, as the next
    // check shows.
    EXPECT_EQ(texts("parts"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(texts("all"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(sm::Action::SplitText("a b\tc", {}, false), (std::vector<std::string>{"a", "b", "c"}))
        << "no separators: white space";
    // A start beyond the end gives an empty text and not an error.
    EXPECT_EQ(sm::Action::Utf8Substring("abc", 9), "");
}

// A component with one member of each kind that the tests read through the registry. A member is
// visible to scripts only after a test has registered it by name.
struct Gauge : engine::Behaviour {
    int32_t count = 3;
    float level = 0.5f;
    std::string label = "g";
    engine::Color tint = engine::Color::red();
    // Counts the calls to Ping. It is left out of the registered fields, so it also serves as the
    // member that GetObjectProperty must not find.
    int pings = 0;
    void Ping() { ++pings; }
};

TEST_F(StockValuesTest, GetObjectPropertyReadsOnlyRegisteredMembers) {
    // Registration has to come before the script runs, since the action looks up both the
    // component and the property by these names.
    engine::TypeRegistry::Register<Gauge>("Test.Gauge")
        .Field("count", &Gauge::count)
        .Field("level", &Gauge::level)
        .Field("label", &Gauge::label)
        .Field("tint", &Gauge::tint);
    auto script = Script(OneState(
        R"({"class": "GetObjectProperty", "_object": {"reference": "target"}, "component": "Test.Gauge", "property": "count", "storeInt": {"reference": "i"}},
           {"class": "GetObjectProperty", "_object": {"reference": "target"}, "component": "Test.Gauge", "property": "tint", "storeColor": {"reference": "c"}},
           {"class": "GetObjectProperty", "_object": {"reference": "target"}, "component": "Test.Gauge", "property": "pings", "storeInt": {"reference": "p"}},
           {"class": "GetObjectProperty", "_object": {"reference": "target"}, "component": "", "property": "count"})",
        MP("ObjectParameter", "target") + "," + MP("IntParameter", "i") + "," + MP("ColorParameter", "c") + "," +
            MP("IntParameter", "p", "-1")));
    auto* go = engine::GameObject::Create("gauge");
    // The value 12 differs from the default of 3, so reading it shows that the action used this
    // very instance.
    go->AddComponent<Gauge>()->count = 12;
    static_cast<sm::ObjectParameter*>(script->GetPrameter("target"))->value = sm::ObjectValue(go);
    auto* r = Run(script);
    Frames(1);
    EXPECT_EQ(Param(r, "i"), sm::AnyValue(12));
    EXPECT_EQ(Param(r, "c"), sm::AnyValue(engine::Color::red()));
    EXPECT_EQ(Param(r, "p"), sm::AnyValue(-1)) << "an unregistered member is out of reach";
    EXPECT_FALSE(r->executingStateMachine->FindStateById("S")->actions[3]->enabled) << "no component name";
}

// Ping is called 0.5 s after entry and then every second. The second action names a component that
// the object does not have, so it is switched off.
TEST_F(StockValuesTest, MathInvokeSchedulesARegisteredMethodOnceOrRepeating) {
    engine::TypeRegistry::Register<Gauge>("Test.Gauge").Method("Ping", &Gauge::Ping);
    auto* go = engine::GameObject::Create("gauge");
    auto* g = go->AddComponent<Gauge>();
    auto script = Script(OneState(
        R"({"class": "Math.Invoke", "sceneObject": {"reference": "target"}, "behaviour": "Test.Gauge", "methodName": "Ping", "delay": 0.5, "repeatRate": 1},
           {"class": "Math.Invoke", "sceneObject": {"reference": "target"}, "behaviour": "Nope", "methodName": "Ping"})",
        MP("ObjectParameter", "target")));
    static_cast<sm::ObjectParameter*>(script->GetPrameter("target"))->value = sm::ObjectValue(go);
    auto* r = Run(script);
    Frames(1);
    EXPECT_FALSE(r->executingStateMachine->FindStateById("S")->actions[1]->enabled) << "no such component";
    EXPECT_TRUE(g->IsInvoking("Ping"));
    // Only the call at 0.5 s falls into this time. Two more seconds bring the total to about 2.6 s
    // and add the calls at 1.5 and 2.5, which makes 3.
    m_Rt->Seconds(0.6);
    EXPECT_EQ(g->pings, 1);
    m_Rt->Seconds(2.0);
    EXPECT_EQ(g->pings, 3) << "then every second";
    // The repeating call is still pending at this point, and the seconds run afterwards must pass
    // without it reaching the destroyed component. Do not read g from here on.
    engine::DestroyImmediate(go);
    m_Rt->Seconds(2.0);  // ends with the behaviour
}

TEST_F(StockValuesTest, PrefsActionsUseTheApplicationsSettings) {
    // This key is set outside the script, so its absence at the end shows that DeleteAll clears
    // more than the keys the actions wrote.
    engine::PlayerPrefs::SetInt("other", 1);
    // The actions run in this order in one frame, so the reads find what was written just before
    // them. A vector is kept as three floats under the key with _x, _y and _z added, which is why
    // HasKey finds pos_y.
    auto* r = Play(R"({"class": "Prefs.SetVector3", "key": "pos", "value": [1, 2, 3]},
                      {"class": "Prefs.SetBool", "key": "seen", "value": true},
                      {"class": "Prefs.GetBool", "key": "seen", "store": {"reference": "seen"}},
                      {"class": "GetVector3", "key": "pos", "store": {"reference": "v"}},
                      {"class": "GetVector3", "key": "nothing", "defaultValue": [7, 8, 9], "store": {"reference": "d"}},
                      {"class": "Prefs.SetForInt", "parameter": {"reference": "i"}, "value": {"reference": "counter"}},
                      {"class": "HasKey", "key": "pos_y", "store": {"reference": "has"}},
                      {"class": "Prefs.SetInt", "key": "", "value": 3})",
                   MP("BoolParameter", "seen") + "," + MP("Vector3Parameter", "v") + "," +
                       MP("Vector3Parameter", "d") + "," + MP("IntParameter", "i") + "," +
                       MP("IntParameter", "counter", "3") + "," + MP("BoolParameter", "has"));
    // Read straight from PlayerPrefs to check the stored form and not only that set and get agree:
    // a bool is kept as the int 1.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("pos_x"), 1.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("pos_z"), 3.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("seen"), 1);
    EXPECT_EQ(Param(r, "seen"), sm::AnyValue(true));
    EXPECT_EQ(Param(r, "v"), sm::AnyValue(engine::Vector3(1, 2, 3)));
    EXPECT_EQ(Param(r, "d"), sm::AnyValue(engine::Vector3(7, 8, 9)));
    // Prefs.SetForInt first copies the counter, 3, into i and then raises the counter itself to 4,
    // so the order of these two steps shows in the results.
    EXPECT_EQ(Param(r, "i"), sm::AnyValue(3));
    EXPECT_EQ(Param(r, "counter"), sm::AnyValue(4)) << "the loop counter counted on";
    EXPECT_EQ(Param(r, "has"), sm::AnyValue(true));
    EXPECT_FALSE(r->executingStateMachine->FindStateById("S")->actions[7]->enabled) << "no key";
    // DeleteKey names only pos_x, so the missing pos_y below is the work of DeleteAll.
    auto* del = Play(R"({"class": "DeleteKey", "key": "pos_x"}, {"class": "DeleteAll"}, {"class": "Save"})", "");
    (void)del;
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("other"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("pos_y"));
}

}  // namespace
