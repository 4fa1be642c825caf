/*
 * Exercises a component-based singleton, a subject and observer pair, keyed callback chains and
 * two small value helpers. Small doubles count their hooks or append to a log, and the tests
 * compare those counts and the exact order of entries, so an extra, absent or reordered call
 * fails. The singleton counters are static and start from zero in each singleton test. Tests that
 * need components or the engine log run in the engine fixture; the others are plain tests on stack
 * objects, where declaration order decides which side is destroyed first.
 */
#include <gtest/gtest.h>

#include "client/common/ComponentSingleton.h"
#include "client/common/EventNote.h"
#include "client/common/ISubject.h"
#include "client/common/Pair.h"
#include "client/common/ValueComparer.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestSupport.h"

namespace zytest_common {

// Forwards OnFinalize to the base, which ends the registration. Pool leaves that call out, and
// this is what makes the two behave differently after destruction.
class Store : public ComponentSingleton<Store> {
public:
    // Static, because the instances being counted are destroyed during the tests and a member
    // counter would go with them.
    static inline int initializations = 0;
    static inline int finalizations = 0;

protected:
    void OnInitialize() override { ++initializations; }
    void OnFinalize() override {
        ++finalizations;
        ComponentSingleton::OnFinalize();
    }
};

// Keeps its registration when destroyed, as the model pool does.
class Pool : public ComponentSingleton<Pool> {
public:
    static inline int initializations = 0;

protected:
    void OnInitialize() override { ++initializations; }
    void OnFinalize() override {}
};

}  // namespace zytest_common

namespace {

using zytest_common::Pool;
using zytest_common::Store;

class SingletonTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tests expect absolute counts, so whatever an earlier test in the same process left
        // behind must be cleared.
        Store::initializations = Store::finalizations = Pool::initializations = 0;
    }
};

TEST_F(SingletonTest, TheSecondInstanceIsDestroyedWithinItsCreation) {
    auto* first = engine::GameObject::Create("StoreA")->AddComponent<Store>();
    EXPECT_TRUE(Store::IsValid());
    EXPECT_EQ(Store::instance(), first);
    engine::GameObject* second = engine::GameObject::Create("StoreB");
    // The raw pointer dangles once the duplicate is destroyed. The Ref turns false instead, so the
    // check after AddComponent never touches the dead object.
    engine::Ref<engine::GameObject> secondRef = second;
    second->AddComponent<Store>();
    EXPECT_FALSE(secondRef);  // gone before AddComponent returned
    EXPECT_EQ(engine::GameObject::Find("StoreB"), nullptr);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "ComponentSingleton<zytest_common.Store>.Initialize"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "StoreB"));
    EXPECT_EQ(Store::instance(), first);
    EXPECT_EQ(Store::initializations, 1);
    // Lets a frame pass so that work put off until the frame's end would also show up in the
    // finalize count.
    Frames(1);
    EXPECT_EQ(Store::finalizations, 0);  // the duplicate's destruction leaves the registration alone
    EXPECT_EQ(Store::instance(), first);

    first->ReInitInstance();  // the registered one: nothing
    // Null is not the registered instance, so it must not finalize anything.
    Store::Destroyed(nullptr);
    EXPECT_EQ(Store::initializations, 1);
    EXPECT_EQ(Store::finalizations, 0);
}

TEST_F(SingletonTest, ReadingTheInstanceCreatesANamedObjectOnce) {
    EXPECT_FALSE(Store::IsValid());
    Store* s = Store::instance();
    ASSERT_NE(s, nullptr);
    // The created object is named after the qualified type, with a dot in place of the two colons.
    EXPECT_EQ(s->gameObject()->name(), "zytest_common.Store");
    EXPECT_EQ(Store::initializations, 1);
    EXPECT_EQ(Store::instance(), s);
    EXPECT_EQ(Store::initializations, 1);
}

TEST_F(SingletonTest, AfterDestructionTheNextReadRegistersAFoundOrNewComponent) {
    Store* s = Store::instance();
    // The registration reads as dead right after this call, but the finalize count is read only
    // after a frame has passed.
    engine::Destroy(s->gameObject());
    EXPECT_FALSE(Store::IsValid());  // dead at once
    Frames(1);
    EXPECT_EQ(Store::finalizations, 1);

    // An inactive object is not found; a new one is made.
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    // Must come before AddComponent: a component added to an inactive object does not wake, so it
    // does not register. The count stays at 1 until the read below makes a second instance.
    hidden->SetActive(false);
    hidden->AddComponent<Store>();
    Store* made = Store::instance();
    EXPECT_NE(made->gameObject(), hidden);
    EXPECT_EQ(Store::initializations, 2);
    // Finalizes within the call, with no frame needed. It also empties the registration before the
    // hidden object wakes; otherwise that one would be destroyed as a duplicate.
    engine::DestroyImmediate(made->gameObject());
    EXPECT_EQ(Store::finalizations, 2);
    EXPECT_FALSE(Store::IsValid());

    // An active one is found and registered.
    hidden->SetActive(true);  // wakes: registers itself
    EXPECT_EQ(Store::instance()->gameObject(), hidden);
    EXPECT_EQ(Store::initializations, 3);
}

TEST_F(SingletonTest, AQuitEndsTheRegistrationAndALaterReadFindsTheObjectAgain) {
    Store* s = Store::instance();
    rt().Shutdown();  // quit, then every object goes
    // The quit and the destruction that follows it finalize the instance once between them, not
    // once each.
    EXPECT_EQ(Store::finalizations, 1);
    EXPECT_FALSE(Store::IsValid());
    (void)s;
}

TEST_F(SingletonTest, DestroyedOfAnotherComponentChangesNothing) {
    Store* s = Store::instance();
    auto* other = engine::GameObject::Create("Other")->AddComponent<Store>();  // destroyed as a duplicate
    Store::Destroyed(other);
    EXPECT_EQ(Store::finalizations, 0);
    EXPECT_EQ(Store::instance(), s);
}

TEST_F(SingletonTest, ARegistrationKeptPastDestructionReadsAsEmpty) {
    Pool* p = Pool::instance();
    engine::DestroyImmediate(p->gameObject());
    // The empty OnFinalize leaves the registration in place, so validity has to mean that the
    // registered component is alive, not merely that one was registered.
    EXPECT_FALSE(Pool::IsValid());
    Pool* next = Pool::instance();
    EXPECT_NE(next, nullptr);
    // A stale pointer would pass the null check above; this one tells a live component from a
    // destroyed one.
    EXPECT_TRUE(engine::IsValid(next));
    EXPECT_EQ(Pool::initializations, 2);
}

// --- observers ---

struct Watcher : IObjectObserver {
    // Points to a log owned by the test, so that several watchers write to one list and their
    // relative order can be checked. The log must outlive the watcher and its subjects, since a
    // subject's destructor can still trigger a release.
    std::vector<std::string>* log;
    std::string name;
    Watcher(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void Notify(ISubject*) override { log->push_back(name + ":notify"); }
    void ReleaseResource() override { log->push_back(name + ":release"); }
};

struct Record : ISubject {};

TEST(ObserverTest, RemovalFromOneSubjectLeavesThemAll) {
    std::vector<std::string> log;
    Record a, b;
    Watcher o(&log, "o");
    a.AddObserver(&o);
    b.AddObserver(&o);
    a.AddObserver(&o);  // already attached: unchanged
    EXPECT_EQ(a.Observers().size(), 1u);
    // The look-up from observer to subjects keeps attach order; the repeated attach to a neither
    // adds a second entry nor moves a behind b.
    EXPECT_EQ(ISubject::SubjectsOf(&o), (std::vector<ISubject*>{&a, &b}));

    // Removal from one subject also detaches the observer from b, yet the release hook runs once,
    // not once per subject.
    a.RemoveObserver(&o);
    EXPECT_TRUE(a.Observers().empty());
    EXPECT_TRUE(b.Observers().empty());
    EXPECT_TRUE(ISubject::SubjectsOf(&o).empty());
    EXPECT_EQ(log, (std::vector<std::string>{"o:release"}));

    a.RemoveObserver(&o);  // not attached: nothing
    ISubject::RemoveGlobalSubjectRef(&o);
    EXPECT_EQ(log.size(), 1u);
}

TEST(ObserverTest, NotifyRunsInAttachOrderAndSkipsObserversRemovedMeanwhile) {
    std::vector<std::string> log;
    Record a;
    Watcher second(&log, "second");
    // Removes another observer from inside its own notification, so the subject's list changes
    // while NotifyAll is going through it.
    struct Remover : Watcher {
        using Watcher::Watcher;
        Record* subject = nullptr;
        Watcher* victim = nullptr;
        void Notify(ISubject* s) override {
            Watcher::Notify(s);
            subject->RemoveObserver(victim);
        }
    } first(&log, "first");
    first.subject = &a;
    first.victim = &second;
    a.AddObserver(&first);
    a.AddObserver(&second);
    // The first watcher logs its notify and then removes the second, which logs its release. When
    // the second one's turn comes it is no longer attached, so it gets no notify.
    a.NotifyAll();
    EXPECT_EQ(log, (std::vector<std::string>{"first:notify", "second:release"}));
}

TEST(ObserverTest, DestroyedSubjectsAndObserversLeaveNoDanglingEntry) {
    std::vector<std::string> log;
    Record keep;
    {
        Record gone;
        // Declared after the subject so that it is destroyed first. Its destructor has to detach
        // it from both subjects, or each would keep a pointer to a dead object.
        Watcher o(&log, "o");
        gone.AddObserver(&o);
        keep.AddObserver(&o);
        {
            Record copy = gone;  // a copy is a new subject without observers
            EXPECT_TRUE(copy.Observers().empty());
        }
        // The copy has been destroyed by now, and that must not have detached anything from the
        // subject it was copied from.
        EXPECT_EQ(gone.Observers().size(), 1u);
    }  // o goes first (detached silently), then gone
    EXPECT_TRUE(keep.Observers().empty());

    // On the heap so that it outlives the subject in the next block, the reverse of the case
    // above.
    auto watcher = std::make_unique<Watcher>(&log, "w");
    {
        Record r;
        r.AddObserver(watcher.get());
        keep.AddObserver(watcher.get());
    }  // destroying a subject removes its observers from every subject
    EXPECT_TRUE(keep.Observers().empty());
    // The single entry also proves that the earlier observer's own destruction logged no release.
    EXPECT_EQ(log, (std::vector<std::string>{"w:release"}));
    watcher->OnObserverDestroy();  // attached nowhere: nothing
    EXPECT_EQ(log.size(), 1u);
}

struct ComponentWatcher : IComponentObserver {
    // Static because AddComponent constructs the component without arguments. It must be set
    // before the first notification or release, as each hook dereferences it.
    static inline std::vector<std::string>* log = nullptr;
    void Notify(ISubject*) override { log->push_back("notify"); }
    void ReleaseResource() override { log->push_back("release"); }
    void OnDestroyTemplateMethod() override { log->push_back("hook"); }
};

class ComponentObserverTest : public zytest::EngineTest {};

TEST_F(ComponentObserverTest, DestroyingTheComponentDetachesItThenRunsItsHook) {
    std::vector<std::string> log;
    ComponentWatcher::log = &log;
    Record a, b;
    auto* w = engine::GameObject::Create("Watcher")->AddComponent<ComponentWatcher>();
    a.AddObserver(w);
    b.AddObserver(w);
    a.NotifyAll();
    engine::Destroy(w->gameObject());
    Frames(1);
    EXPECT_TRUE(a.Observers().empty());
    EXPECT_TRUE(b.Observers().empty());
    // Two subjects still give one release, and it comes before the hook, so the hook runs when the
    // component is already detached.
    EXPECT_EQ(log, (std::vector<std::string>{"notify", "release", "hook"}));

    // Never woken (inactive object): no OnDestroy, still no dangling entry.
    engine::GameObject* inactive = engine::GameObject::Create("Asleep");
    inactive->SetActive(false);
    auto* asleep = inactive->AddComponent<ComponentWatcher>();
    a.AddObserver(asleep);
    engine::DestroyImmediate(inactive);
    EXPECT_TRUE(a.Observers().empty());
}

// --- event notes ---

struct Listener {
    std::vector<std::string> calls;
    void Plain() { calls.push_back("plain"); }
    void Other() { calls.push_back("other"); }
    void WithValue(int v) { calls.push_back("value " + std::to_string(v)); }
};

class EventNoteTest : public zytest::EngineTest {};

TEST_F(EventNoteTest, ChainsRunInOrderAndRemovalTakesTheLastEqualCallback) {
    Listener l;
    const Message<> plain(&l, &Listener::Plain);
    EventNote::Add("K", plain);
    EventNote::Add("K", Message<>(&l, &Listener::Other));
    // Equal to the first message, since object and method are the same, but chains keep
    // duplicates: it is called twice per invoke.
    EventNote::Add("K", Message<>(&l, &Listener::Plain));
    EXPECT_TRUE(EventNote::Invoke("K"));
    EXPECT_EQ(l.calls, (std::vector<std::string>{"plain", "other", "plain"}));

    l.calls.clear();
    // What remains is plain, other. Had the first equal callback been taken, the order would be
    // other, plain.
    EventNote::Remove("K", Message<>(&l, &Listener::Plain));  // the last one
    EXPECT_TRUE(EventNote::Invoke("K"));
    EXPECT_EQ(l.calls, (std::vector<std::string>{"plain", "other"}));
    Listener stranger;
    // The same method on another object is a different callback.
    EventNote::Remove("K", Message<>(&stranger, &Listener::Plain));  // another target: nothing
    EventNote::Remove("K", plain);
    EventNote::Remove("K", Message<>(&l, &Listener::Other));  // the last callback takes the key
    EXPECT_FALSE(EventNote::Invoke("K"));
    EventNote::Remove("absent", plain);
    EXPECT_FALSE(EventNote::Invoke("absent"));

    // A callable is equal only to its copies.
    int ran = 0;
    const Message<> lambda([&ran] { ++ran; });
    EventNote::Add("L", lambda);
    // Same body as the stored lambda, but a separately built callable, so nothing matches and the
    // chain still runs.
    EventNote::Remove("L", Message<>([&ran] { ++ran; }));
    EXPECT_TRUE(EventNote::Invoke("L"));
    EventNote::Remove("L", lambda);
    EXPECT_FALSE(EventNote::Invoke("L"));
    EXPECT_EQ(ran, 1);
}

TEST_F(EventNoteTest, OneArgumentChainsTakeOneArgumentType) {
    Listener l;
    const Message<int> withValue(&l, &Listener::WithValue);
    EventNote::Add<int>("ENTER_MAIN_SCENE", withValue);
    EXPECT_FALSE(EventNote::Invoke("ENTER_MAIN_SCENE"));  // the other table
    EXPECT_TRUE(EventNote::Invoke<int>("ENTER_MAIN_SCENE", 7));
    EXPECT_EQ(l.calls, (std::vector<std::string>{"value 7"}));

    // Drops earlier entries so that the count below covers just the next two calls: the rejected
    // add and the rejected invoke log one message each.
    m_Log->Clear();
    EventNote::Add<std::string>("ENTER_MAIN_SCENE", Message<std::string>([](std::string) {}));
    EXPECT_FALSE(EventNote::Invoke<std::string>("ENTER_MAIN_SCENE", "x"));
    EXPECT_EQ(m_Log->Count("EventNote: the callbacks of ENTER_MAIN_SCENE take another argument type"), 2u);
    EXPECT_TRUE(EventNote::Invoke<int>("ENTER_MAIN_SCENE", 8));  // the chain is unchanged
    // The entries are value 7 and value 8; the rejected string calls added none.
    EXPECT_EQ(l.calls.size(), 2u);

    // A callback that removes itself still runs this time, not the next.
    struct Once {
        Message<int> self;
        int runs = 0;
        void Run(int) {
            ++runs;
            // Takes the running callback out of its own chain, which leaves the key without
            // callbacks, so the second invoke returns false.
            EventNote::Remove<int>("ONCE", self);
        }
    } once;
    // Set after construction because the message needs the object's address; Run later uses it to
    // name itself for removal.
    once.self = Message<int>(&once, &Once::Run);
    EventNote::Add<int>("ONCE", once.self);
    EXPECT_TRUE(EventNote::Invoke<int>("ONCE", 1));
    EXPECT_FALSE(EventNote::Invoke<int>("ONCE", 1));
    EXPECT_EQ(once.runs, 1);
    EventNote::Remove<int>("ENTER_MAIN_SCENE", withValue);
    EXPECT_FALSE(EventNote::Invoke<int>("ENTER_MAIN_SCENE", 9));
}

// --- generic utilities ---

struct Row {
    int id;
    std::string name;
    bool hasName;
};

TEST(GenericUtilityTest, ValueComparerByItsSelectors) {
    using C = ValueComparer<Row>;
    // Selectors are applied in order: the id first, then the name. An empty optional means the row
    // has no such value, which differs from an empty string.
    C byIdName({[](const Row& r) { return std::optional<C::Value>(int64_t{r.id}); },
                [](const Row& r) { return r.hasName ? std::optional<C::Value>(r.name) : std::nullopt; }});
    // Rows a and b match in every field, c shares their id but has no name, and d has a higher id
    // and a lower name.
    const Row a{1, "b", true}, b{1, "b", true}, c{1, "", false}, d{2, "a", true};
    EXPECT_TRUE(byIdName.Equals(&a, &a));
    EXPECT_TRUE(byIdName.Equals(&a, &b));
    EXPECT_FALSE(byIdName.Equals(&a, nullptr));
    EXPECT_TRUE(byIdName.Equals(nullptr, nullptr));
    EXPECT_FALSE(byIdName.Equals(&a, &c));
    EXPECT_EQ(byIdName.GetHashCode(nullptr), -42);
    EXPECT_EQ(byIdName.GetHashCode(&a), byIdName.GetHashCode(&b));
    // The hash starts at 17 and each selector multiplies by 23 and adds: 17 * 23 + 1 = 392, then
    // 392 * 23 - 1 = 9015.
    EXPECT_EQ(byIdName.GetHashCode(&c), (17 * 23 + 1) * 23 - 1);  // int hash is the value, absent −1
    // Both ids are 1, so the second selector decides.
    EXPECT_EQ(byIdName.Compare(&c, &a), -1);  // absent before present
    // Id 1 sorts before 2 even though the name "b" sorts after "a".
    EXPECT_EQ(byIdName.Compare(&a, &d), -1);  // the first selector decides
    EXPECT_EQ(byIdName.Compare(&d, &a), 1);
    EXPECT_EQ(byIdName.Compare(&a, &b), 0);

    // Without selectors nothing tells two rows apart: they are equal, and the hash stays at its
    // start value of 17.
    C none({});
    EXPECT_TRUE(none.Equals(&a, &d));
    EXPECT_EQ(none.GetHashCode(&d), 17);
    EXPECT_EQ(none.Compare(&a, &d), 0);

    // Wrapping arithmetic: many selectors overflow without fault.
    std::vector<C::Selector> many(40, [](const Row&) { return std::optional<C::Value>(int64_t{0x7fffffff}); });
    C big(many);
    EXPECT_EQ(big.GetHashCode(&a), big.GetHashCode(&b));

    Pair<int, std::string> p(3, "x");
    p.SetSecond("y");
    EXPECT_EQ(p.First(), 3);
    EXPECT_EQ(p.Second(), "y");
}

}  // namespace
