// The frame's passes keep awake order whatever the behaviours do to each other
// while the passes run; routines keep start order; an owner's teardown stops its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// The fixture points this at its own vector for the length of a test. Outside that it is null and
// Rec drops the call, so a behaviour needs no link to the fixture.
std::vector<std::string>* g_Log = nullptr;
void Rec(const std::string& tag, const char* what) {
    if (g_Log) g_Log->push_back(tag + "." + what);
}

// Overrides every per-frame call; a hook may act on the others in the middle of a pass.
class All : public Behaviour {
public:
    explicit All(std::string tag) : m_Tag(std::move(tag)) { UseFixedUpdate(); }
    // A hook runs after the call is recorded, so a behaviour's own entry is still in the log for
    // the pass in which its hook disables or destroys it.
    std::function<void(All&)> onUpdate, onLate;
    const std::string& tag() const { return m_Tag; }

protected:
    void Update() override {
        Rec(m_Tag, "U");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        Rec(m_Tag, "L");
        if (onLate) onLate(*this);
    }
    void FixedUpdate() override { Rec(m_Tag, "F"); }
    void OnDestroy() override { Rec(m_Tag, "Destroy"); }

private:
    std::string m_Tag;
};

class OnlyUpdate : public Behaviour {
public:
    explicit OnlyUpdate(std::string tag) : m_Tag(std::move(tag)) {}

protected:
    void Update() override { Rec(m_Tag, "U"); }
    std::string m_Tag;
};

class OnlyLate : public Behaviour {
public:
    explicit OnlyLate(std::string tag) : m_Tag(std::move(tag)) {}

protected:
    void LateUpdate() override { Rec(m_Tag, "L"); }

private:
    std::string m_Tag;
};

// Inherits its Update from the class above it.
class InheritsUpdate : public OnlyUpdate {
public:
    using OnlyUpdate::OnlyUpdate;
};

// A window-like base without an Update, and a class that calls it from its own.
class PlainBase : public Behaviour {};
class CallsBase : public PlainBase {
public:
    explicit CallsBase(std::string tag) : m_Tag(std::move(tag)) {}

protected:
    void Update() override {
        PlainBase::Update();
        Rec(m_Tag, "U");
    }

private:
    std::string m_Tag;
};

class PrivateUpdate : public Behaviour {
public:
    explicit PrivateUpdate(std::string tag) : m_Tag(std::move(tag)) {}

private:
    void Update() override { Rec(m_Tag, "U"); }
    std::string m_Tag;
};

class FinalLate final : public Behaviour {
public:
    explicit FinalLate(std::string tag) : m_Tag(std::move(tag)) {}

protected:
    void LateUpdate() override { Rec(m_Tag, "L"); }

private:
    std::string m_Tag;
};

class Silent : public Behaviour {};

// BehaviourCalls names, at compile time, the passes a class has code for. An inherited override
// counts (InheritsUpdate), and calling a base's Update does not confuse it (CallsBase).
static_assert(detail::BehaviourCalls<Silent>() == 0);
static_assert(detail::BehaviourCalls<OnlyUpdate>() == detail::kCallsUpdate);
static_assert(detail::BehaviourCalls<OnlyLate>() == detail::kCallsLateUpdate);
static_assert(detail::BehaviourCalls<InheritsUpdate>() == detail::kCallsUpdate);
static_assert(detail::BehaviourCalls<CallsBase>() == detail::kCallsUpdate);
static_assert(detail::BehaviourCalls<All>() == detail::kCallsAll);
// What the probe cannot see counts as there.
static_assert(detail::BehaviourCalls<PrivateUpdate>() & detail::kCallsUpdate);
// A final class is reported as having every call although it overrides LateUpdate alone. Erring
// this way costs empty calls; erring the other way would silently drop an override.
static_assert(detail::BehaviourCalls<FinalLate>() == detail::kCallsAll);

class FrameOrderTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_Log = &log;
    }
    void TearDown() override {
        // The base goes first so that callbacks it sets off still find a live log; the pointer is
        // cleared before the vector dies with the fixture.
        EngineTest::TearDown();
        g_Log = nullptr;
    }
    // One frame's calls; fixed steps of 0.02 s run once per frame of 0.02 s.
    std::vector<std::string> Frame() {
        log.clear();
        Frames(1, 0.02f);
        auto out = log;
        log.clear();
        return out;
    }
    All* MakeAll(const std::string& tag) { return GameObject::Create(tag)->AddComponent<All>(tag); }
    std::vector<std::string> log;
};

using V = std::vector<std::string>;

// Awake order on an active object is the order of the AddComponent calls. The passes run fixed,
// update, late, and Silent appears in none of them.
TEST_F(FrameOrderTest, EachPassCallsOnlyTheBehavioursThatHaveItInAwakeOrder) {
    GameObject* go = GameObject::Create("go");
    go->AddComponent<OnlyLate>("late");
    go->AddComponent<All>("all");
    go->AddComponent<Silent>();
    go->AddComponent<OnlyUpdate>("upd");
    go->AddComponent<InheritsUpdate>("inh");
    go->AddComponent<CallsBase>("base");
    go->AddComponent<PrivateUpdate>("priv");
    go->AddComponent<FinalLate>("final");
    // A component handed over whole: its class is not known, so it gets every pass.
    go->AddComponent(std::make_unique<OnlyUpdate>("handed"));
    Frame();  // starts
    const V want{"all.F",  "all.U",    "upd.U",  "inh.U", "base.U",
                 "priv.U", "handed.U", "late.L", "all.L", "final.L"};
    EXPECT_EQ(Frame(), want);
    EXPECT_EQ(Frame(), want);
}

// A behaviour acts on the others from inside its Update; the frame that follows shows
// the lasting order.
struct MutationCase {
    const char* name;
    bool dOff;                                     // d is started but disabled before the frame
    std::function<void(std::vector<All*>&)> act;  // run once, from b's Update
    V sameFrame;                                   // fixed steps left out
    V nextFrame;
};

// b acts from its own Update, when a has had its turn in that pass and c and d have not. So a
// change to c or d shows in the same pass, a change to a from LateUpdate on. Indices 0 to 3 in v
// are a to d.
TEST_F(FrameOrderTest, ChangesMadeDuringUpdateTakeEffectAsPromised) {
    const V allFour{"a.U", "b.U", "c.U", "d.U", "a.L", "b.L", "c.L", "d.L"};
    const V withoutC{"a.U", "b.U", "d.U", "a.L", "b.L", "d.L"};
    // Destroy entries come last because the callback waits for the frame's end, though the target
    // gets no further passes. A component added mid-pass gets none in that frame, not even
    // LateUpdate, so n.U first shows in nextFrame.
    const std::vector<MutationCase> cases = {
        {"disabling a later one skips it at once", false, [](std::vector<All*>& v) { v[2]->SetEnabled(false); },
         withoutC, withoutC},
        {"disabling an earlier one stops it from late update on", false,
         [](std::vector<All*>& v) { v[0]->SetEnabled(false); },
         {"a.U", "b.U", "c.U", "d.U", "b.L", "c.L", "d.L"},
         {"b.U", "c.U", "d.U", "b.L", "c.L", "d.L"}},
        {"enabling a later started one runs it in this pass, in its place", true,
         [](std::vector<All*>& v) { v[3]->SetEnabled(true); }, allFour, allFour},
        {"destroying itself ends its calls at once", false, [](std::vector<All*>& v) { Destroy(v[1]->gameObject()); },
         {"a.U", "b.U", "c.U", "d.U", "a.L", "c.L", "d.L", "b.Destroy"},
         {"a.U", "c.U", "d.U", "a.L", "c.L", "d.L"}},
        {"destroying a later one skips it", false, [](std::vector<All*>& v) { Destroy(v[2]); },
         {"a.U", "b.U", "d.U", "a.L", "b.L", "d.L", "c.Destroy"}, withoutC},
        {"deactivating a later object skips it", false,
         [](std::vector<All*>& v) { v[2]->gameObject()->SetActive(false); }, withoutC, withoutC},
        {"a behaviour added and destroyed in the same update never runs", false,
         [](std::vector<All*>& v) { Destroy(v[1]->gameObject()->AddComponent<All>("n")); },
         {"a.U", "b.U", "c.U", "d.U", "a.L", "b.L", "c.L", "d.L", "n.Destroy"}, allFour},
        {"a behaviour added in an update runs from the next frame, last", false,
         [](std::vector<All*>& v) { v[1]->gameObject()->AddComponent<All>("n"); },
         allFour,
         {"a.U", "b.U", "c.U", "d.U", "n.U", "a.L", "b.L", "c.L", "d.L", "n.L"}},
    };
    auto noFixed = [](V calls) {
        std::erase_if(calls, [](const std::string& s) { return s.ends_with(".F"); });
        return calls;
    };
    for (const MutationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Held as Refs because a case may destroy one of the four: its Ref then reads as empty,
        // where the raw pointer in v would dangle by the time of the clean-up below.
        std::vector<Ref<GameObject>> objects;
        std::vector<All*> v;
        for (const char* t : {"a", "b", "c", "d"}) {
            v.push_back(MakeAll(t));
            objects.push_back(v.back()->gameObject());
        }
        // Starts all four with no hook set. d is switched off only afterwards, which makes it
        // started but disabled rather than still waiting for Start.
        Frame();
        if (c.dOff) v[3]->SetEnabled(false);
        // The hook is called in both measured frames but must act in the first alone; without the
        // flag the adding case would make a second n in the next frame.
        bool done = false;
        v[1]->onUpdate = [&](All&) {
            if (done) return;
            done = true;
            c.act(v);
        };
        EXPECT_EQ(noFixed(Frame()), c.sameFrame);
        EXPECT_EQ(noFixed(Frame()), c.nextFrame);
        // Destruction finishes at the end of a frame, so one more runs to leave the next case
        // without these objects and with a cleared log.
        for (auto& go : objects) Destroy(go.get());
        Frame();
    }
}

TEST_F(FrameOrderTest, ManyAddedDuringOnePassRunNextFrameInTheOrderMade) {
    All* a = MakeAll("a");
    Frame();
    a->onUpdate = [](All& self) {
        self.onUpdate = nullptr;
        for (int i = 0; i < 300; ++i) self.gameObject()->AddComponent<OnlyUpdate>("n" + std::to_string(i));
    };
    Frame();
    V got = Frame();
    ASSERT_EQ(got.size(), 1u + 300u + 1u + 1u);  // a.F, a.U, n0..n299, a.L
    EXPECT_EQ(got[1], "a.U");
    // n0 sits at index 2 behind a.F and a.U, so n299 is at 301 and a.L at 302, the last of 303.
    for (int i = 0; i < 300; ++i) EXPECT_EQ(got[2 + static_cast<size_t>(i)], "n" + std::to_string(i) + ".U");
    EXPECT_EQ(got.back(), "a.L");
}

// b goes with its object, d as a component alone. a returns to the front when enabled again, since
// its place comes from when it awoke, not from when it was enabled; f awoke last and comes last.
TEST_F(FrameOrderTest, AwakeOrderHoldsAcrossRemovalsAndReenabling) {
    std::vector<All*> v;
    for (const char* t : {"a", "b", "c", "d", "e"}) v.push_back(MakeAll(t));
    Frame();
    Destroy(v[1]->gameObject());
    v[0]->SetEnabled(false);
    Frame();
    Destroy(v[3]);
    Frame();
    v[0]->SetEnabled(true);
    MakeAll("f");
    Frame();
    EXPECT_EQ(Frame(), (V{"a.F", "c.F", "e.F", "f.F", "a.U", "c.U", "e.U", "f.U", "a.L", "c.L", "e.L", "f.L"}));
}

// --- routines ----------------------------------------------------------------

class Host : public Behaviour {};

// Counts once inside StartRoutine and once per frame after that. It keeps a reference across its
// waits, so the int must stay where it is: the teardown test sizes its count vectors up front and
// never grows them.
Routine Counting(int& n) {
    while (true) {
        ++n;
        co_await NextFrame{};
    }
}

// The tag is a value, which the coroutine keeps in its frame; a reference to the caller's
// temporary would dangle after the first wait.
Routine Tagged(std::vector<std::string>& log, std::string tag) {
    while (true) {
        log.push_back(tag);
        co_await NextFrame{};
    }
}

Routine Starter(std::vector<std::string>& log, Host* host) {
    log.push_back("s");
    co_await NextFrame{};
    log.push_back("s");
    host->StartRoutine(Tagged(log, "child"));  // runs to its first wait here
    co_await NextFrame{};
    while (true) {
        log.push_back("s");
        co_await NextFrame{};
    }
}

// Takes a pointer to the handle because the victim is started after this routine: the first turn
// sees a handle that runs nothing, a later turn the real one.
Routine Stopper(std::vector<std::string>& log, Host* host, RoutineHandle* victim) {
    while (true) {
        log.push_back("stopper");
        if (victim && victim->IsRunning()) host->StopRoutine(*victim);
        co_await NextFrame{};
    }
}

// waitFirst puts the first end-of-frame wait one frame later, which separates the order of
// starting from the order of beginning to wait.
Routine AtEnd(std::vector<std::string>& log, std::string tag, bool waitFirst) {
    if (waitFirst) co_await NextFrame{};
    while (true) {
        co_await WaitForEndOfFrame{};
        log.push_back(tag);
        co_await NextFrame{};
    }
}

TEST_F(FrameOrderTest, RoutinesStartedAndStoppedInsideRoutinesKeepStartOrder) {
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartRoutine(Starter(log, h));
    RoutineHandle victim;
    h->StartRoutine(Stopper(log, h, &victim));
    victim = h->StartRoutine(Tagged(log, "victim"));
    // No frame has run yet: each routine runs up to its first wait within StartRoutine.
    EXPECT_EQ(log, (V{"s", "stopper", "victim"}));
    log.clear();
    Frames(1);  // the starter makes a child; the stopper ends the victim before its turn
    EXPECT_EQ(log, (V{"s", "child", "stopper"}));
    EXPECT_FALSE(victim.IsRunning());
    log.clear();
    Frames(1);
    // The child was started last, so its regular turn comes after the stopper. It stood before the
    // stopper above only because its first run happened inside the starter's turn.
    EXPECT_EQ(log, (V{"s", "stopper", "child"}));
    log.clear();
    h->StopAllRoutines();
    Frames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(FrameOrderTest, EndOfFrameWaitsEndInStartOrder) {
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    // "first" starts first but begins its wait a frame later than "second".
    h->StartRoutine(AtEnd(log, "first", true));
    Frames(1);
    log.clear();
    h->StartRoutine(AtEnd(log, "second", false));
    // second is already waiting for the frame's end when first wakes from NextFrame and joins it,
    // yet first is logged first.
    Frames(1);
    EXPECT_EQ(log, (V{"first", "second"}));
    log.clear();
    Frames(2);
    EXPECT_EQ(log, (V{"first", "second", "first", "second"}));
}

TEST_F(FrameOrderTest, TearingDownAnOwnerStopsExactlyItsOwnRoutines) {
    // Two trees whose behaviours' routines were started interleaved.
    GameObject* doomed = GameObject::Create("doomed");
    GameObject* kept = GameObject::Create("kept");
    std::vector<Host*> doomedHosts, keptHosts;
    for (int i = 0; i < 200; ++i) {
        doomedHosts.push_back(GameObject::Create("d", doomed)->AddComponent<Host>());
        keptHosts.push_back(GameObject::Create("k", kept)->AddComponent<Host>());
    }
    std::vector<int> doomedCounts(doomedHosts.size()), keptCounts(keptHosts.size());
    std::vector<RoutineHandle> doomedHandles, keptHandles;
    // Three routines per host, started d0, k0, d1, k1 and so on, then round again, so one host's
    // routines are never neighbours in start order.
    for (int r = 0; r < 3; ++r) {
        for (size_t i = 0; i < doomedHosts.size(); ++i) {
            doomedHandles.push_back(doomedHosts[i]->StartRoutine(Counting(doomedCounts[i])));
            keptHandles.push_back(keptHosts[i]->StartRoutine(Counting(keptCounts[i])));
        }
    }
    Frames(1);
    Destroy(doomed);
    for (auto& h : doomedHandles) EXPECT_FALSE(h.IsRunning());
    for (auto& h : keptHandles) EXPECT_TRUE(h.IsRunning());
    Frames(3);
    // Three routines each counted 1 at the start and 1 in the single frame before the Destroy: 6.
    // The kept ones had three more frames: 3 * (1 + 1 + 3) = 15.
    for (int c : doomedCounts) EXPECT_EQ(c, 3 * 2);
    for (int c : keptCounts) EXPECT_EQ(c, 3 * 5);
    // A behaviour alone, among others on its object.
    Host* other = kept->AddComponent<Host>();
    int otherCount = 0;
    other->StartRoutine(Counting(otherCount));
    // Destroys the component, not its object. Its count stays at 15 while the next host's goes on
    // to 18, and the host on the parent object counts 1 at its start and 1 in the frame.
    Destroy(keptHosts[7]);
    Frames(1);
    EXPECT_EQ(keptCounts[7], 3 * 5);
    EXPECT_EQ(keptCounts[8], 3 * 6);
    EXPECT_EQ(otherCount, 2);
}

}  // namespace
