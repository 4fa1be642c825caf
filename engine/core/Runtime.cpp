/*
 * Drives the engine frame by frame: Tick advances the clock, then runs input, async work, starts,
 * updates, routines, delayed calls and destruction in one fixed order. Behaviours and routines sit
 * in vectors that may change while a pass walks them, so a removal leaves a null or finished entry
 * and CompactLists closes the gaps at the end of the frame. A destroyed object is marked dead at
 * once, while its callbacks and memory wait for FlushDestroyed unless the immediate form was used.
 * Scene loads and unloads are operations that RunAsync steps, so scenes switch at one known point
 * of the frame.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Set by the constructor and given back to the previous runtime by the destructor. Shutdown also
// sets it for the length of its own run.
Runtime* g_Current = nullptr;

double MonotonicSeconds() {
    using namespace std::chrono;
    // The steady clock never goes back, so a change of the system time cannot bend the real-time
    // waits built on it.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Marks the subtree dead at once: routines stop, updates end, handles read null.
void MarkDeadRecursive(Runtime& rt, GameObject* go) {
    for (auto& c : go->components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            b->StopAllRoutines();
            b->CancelInvoke();
            rt.UnregisterBehaviour(b);
        }
    }
    for (size_t i = 0; i < go->childCount(); ++i) MarkDeadRecursive(rt, go->GetChild(i));
}

// Parents come before their children: A with children B and C, where B has a child D, gives A, B,
// D, C.
void CollectPreOrder(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (size_t i = 0; i < go->childCount(); ++i) CollectPreOrder(go->GetChild(i), out);
}

}  // namespace

// ---------------------------------------------------------------------------
// Scene operations

class Runtime::SceneLoadOp : public AsyncOperation {
public:
    SceneLoadOp(Runtime& rt, std::string name, LoadSceneMode mode, bool immediate)
        : m_Rt(rt), m_Name(std::move(name)), m_Mode(mode), m_Immediate(immediate) {}

protected:
    void Step() override {
        ++m_Steps;
        // A normal load spends its first step on reporting 0.9 and activates in a later one; an
        // immediate load may activate in its first step.
        if (!m_Immediate && m_Steps == 1) {
            SetProgress(0.9f);
            return;
        }
        // While activation is held back the operation stays unfinished, so RunAsync steps it again
        // each frame until the flag is set.
        if (!allowSceneActivation) return;
        // Activation comes before Finish, so listeners of completed find the scene built and
        // marked loaded.
        m_Rt.ActivateScene(m_Name, m_Mode);
        Finish();
    }

private:
    Runtime& m_Rt;
    std::string m_Name;
    LoadSceneMode m_Mode;
    bool m_Immediate;
    int m_Steps = 0;
};

class Runtime::SceneUnloadOp : public AsyncOperation {
public:
    SceneUnloadOp(Runtime& rt, std::string name) : m_Rt(rt), m_Name(std::move(name)) {}

protected:
    void Step() override {
        // Looked up by name again, because the scene may have gone since the request; the
        // operation then simply finishes.
        if (Scene* s = m_Rt.FindScene(m_Name)) m_Rt.UnloadScene(s);
        Finish();
    }

private:
    Runtime& m_Rt;
    std::string m_Name;
};

// ---------------------------------------------------------------------------

Runtime::Runtime(RuntimeOptions options) : m_Options(std::move(options)) {
    // Remembered so that the destructor can make the earlier runtime current again when runtimes
    // are nested.
    m_Previous = g_Current;
    g_Current = this;
    m_App.persistentDataPath = m_Options.persistentDataPath.empty() ? "persistent" : m_Options.persistentDataPath;
    m_App.platform = m_Options.platform;
    m_App.screenWidth = m_Options.screenWidth;
    m_App.screenHeight = m_Options.screenHeight;
    m_RealStart = MonotonicSeconds();
    // A seed of 0 asks for one taken from the clock, which differs from run to run; any other
    // value gives a repeatable stream.
    Random::InitState(m_Options.randomSeed ? m_Options.randomSeed
                                           : static_cast<uint32_t>(m_RealStart * 1000.0) ^ 0x9E3779B9u);
    // An unnamed scene is active from the start, so TargetScene has one to give before the first
    // load.
    auto first = std::make_unique<Scene>();
    first->m_Loaded = true;
    m_ActiveScene = first.get();
    m_Scenes.push_back(std::move(first));
    // Kept outside m_Scenes: a single-mode load, which tears down everything in that list, passes
    // it by, and LoadedSceneCount does not count it.
    m_DontDestroy = std::make_unique<Scene>();
    m_DontDestroy->m_Name = "DontDestroyOnLoad";
    m_DontDestroy->m_Loaded = true;
    m_Behaviours.reserve(1024);
}

Runtime::~Runtime() {
    Shutdown();
    if (g_Current == this) g_Current = m_Previous;
}

Runtime& Runtime::Current() {
    if (!g_Current) {
        Debug::LogAssertion("no engine runtime exists");
        std::abort();
    }
    return *g_Current;
}

bool Runtime::HasCurrent() { return g_Current != nullptr; }

PrefsStore& Runtime::prefs() {
    if (!m_Prefs) {
        // The path is built at the first access, so a data path changed after that does not move
        // the store.
        m_Prefs = std::make_unique<PrefsStore>(
            (std::filesystem::path(m_App.persistentDataPath) / PlayerPrefs::FileName).string());
        m_Prefs->Load();
    }
    return *m_Prefs;
}

double Runtime::RealtimeSinceStartup() const {
    // Without the real clock, time moves only by what Tick and AdvanceRealTime add, so real-time
    // waits can be stepped by hand.
    return m_Options.realClock ? MonotonicSeconds() - m_RealStart : m_Clock.testRealTime;
}

void Runtime::AdvanceRealTime(double seconds) {
    if (seconds > 0) m_Clock.testRealTime += seconds;
}

// The frame. Keep this order in one place.
void Runtime::Tick(float dt) {
    if (m_ShutDown) return;
    if (dt < 0) dt = 0;
    Clock& c = m_Clock;
    // Only the scaled delta is clamped. With dt 0.5, a maximum of 0.1 and a time scale of 2,
    // deltaTime is 0.2 while unscaledDeltaTime stays 0.5.
    float clamped = c.maximumDeltaTime > 0 ? std::min(dt, c.maximumDeltaTime) : dt;
    // A capture rate overrides the measured time: at 50 every frame counts as 0.02 before scaling,
    // however long it took.
    if (c.captureFramerate > 0) clamped = 1.0f / static_cast<float>(c.captureFramerate);
    ++c.frameCount;
    c.unscaledDeltaTime = dt;
    c.deltaTime = static_cast<double>(clamped) * c.timeScale;
    // Moves a fifth of the way to the new delta each frame: from 0.020, a frame of 0.030 gives
    // 0.022. The first frame has nothing to blend with and is taken as it is.
    c.smoothDeltaTime = c.frameCount == 1 ? c.deltaTime : c.smoothDeltaTime + (c.deltaTime - c.smoothDeltaTime) * 0.2;
    c.time += c.deltaTime;
    c.unscaledTime += dt;
    c.testRealTime += dt;

    RunHooks(FramePhase::Input);       // input dispatch
    RunAsync();                        // async operations; scene switches happen here
    RunHooks(FramePhase::Async);
    RunStarts();                       // Start of behaviours enabled since the last frame
    RunFixedSteps();
    RunUpdates(kUpdateList);           // Update
    RunHooks(FramePhase::Update);
    RunRoutines(false);                // routines whose wait is over
    RunInvokes();                      // delayed calls that are due
    RunUpdates(kLateList);             // LateUpdate
    RunHooks(FramePhase::LateUpdate);
    RunRoutines(true);                 // WaitForEndOfFrame
    RunHooks(FramePhase::EndOfFrame);
    FlushDestroyed();                  // last: anything destroyed this frame is gone
    CompactLists();
}

void Runtime::RunHooks(FramePhase phase) { m_Hooks[static_cast<int>(phase)].Invoke(); }

Connection Runtime::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    return m_Hooks[static_cast<int>(phase)].Add(std::move(hook));
}

// --- behaviours ------------------------------------------------------------

void Runtime::RegisterBehaviour(Behaviour* b) {
    // A slot of 0 or more means already registered; a second entry would make the behaviour run
    // twice per pass.
    if (b->m_UpdateSlot >= 0) return;
    b->m_UpdateSlot = static_cast<int32_t>(m_Behaviours.size());
    m_Behaviours.push_back(b);
    const bool member[kRunLists] = {(b->m_Calls & detail::kCallsUpdate) != 0,
                                    (b->m_Calls & detail::kCallsLateUpdate) != 0, b->m_WantsFixed};
    // Enabled and started are folded into one flag inside the list entry, so a pass can skip a
    // behaviour without reading its memory.
    const bool runs = b->m_EnabledState && b->m_Started;
    for (int l = 0; l < kRunLists; ++l) {
        if (!member[l]) continue;
        b->m_RunSlots[l] = static_cast<int32_t>(m_RunLists[l].size());
        m_RunLists[l].push_back(RunEntry{b, runs});
    }
}

void Runtime::UnregisterBehaviour(Behaviour* b) {
    const int32_t slot = b->m_UpdateSlot;
    // The slot is trusted only if it still holds this behaviour, so a repeated call clears nothing
    // and counts no hole twice.
    if (slot >= 0 && static_cast<size_t>(slot) < m_Behaviours.size() && m_Behaviours[slot] == b) {
        // Nulled rather than erased: a pass in progress walks by index, and an erase would shift
        // the entries after this one and make it skip some. CompactLists removes the hole later.
        m_Behaviours[slot] = nullptr;
        ++m_BehaviourHoles;
    }
    b->m_UpdateSlot = -1;
    for (int l = 0; l < kRunLists; ++l) {
        const int32_t rs = b->m_RunSlots[l];
        auto& list = m_RunLists[l];
        if (rs >= 0 && static_cast<size_t>(rs) < list.size() && list[rs].behaviour == b) {
            list[rs] = RunEntry{nullptr, false};
            ++m_RunHoles[l];
        }
        b->m_RunSlots[l] = -1;
    }
    // A behaviour removed before its Start must leave the queue too, or RunStarts would follow a
    // pointer to a destroyed object.
    if (b->m_StartQueued) {
        const int32_t q = b->m_StartSlot;
        if (q >= 0 && static_cast<size_t>(q) < m_StartQueue.size() && m_StartQueue[q] == b) m_StartQueue[q] = nullptr;
        b->m_StartQueued = false;
        b->m_StartSlot = -1;
    }
}

void Runtime::BehaviourStateChanged(Behaviour* b) {
    // Refreshes the copies of this flag in the run lists. It has to be called after the enabled or
    // started state changes, as the passes go by the copy alone.
    const bool runs = b->m_EnabledState && b->m_Started;
    for (int l = 0; l < kRunLists; ++l) {
        const int32_t rs = b->m_RunSlots[l];
        if (rs >= 0 && static_cast<size_t>(rs) < m_RunLists[l].size() && m_RunLists[l][rs].behaviour == b)
            m_RunLists[l][rs].runs = runs;
    }
}

void Runtime::QueueStart(Behaviour* b) {
    // One place in the queue at most, and none once started, so Start runs a single time however
    // often the behaviour is enabled.
    if (b->m_StartQueued || b->m_Started) return;
    b->m_StartQueued = true;
    b->m_StartSlot = static_cast<int32_t>(m_StartQueue.size());
    m_StartQueue.push_back(b);
}

void Runtime::RunStarts() {
    // Behaviours enabled during this pass start in it too, before any Update.
    for (size_t i = 0; i < m_StartQueue.size(); ++i) {
        Behaviour* b = m_StartQueue[i];
        if (!b) continue;
        m_StartQueue[i] = nullptr;
        b->m_StartQueued = false;
        b->m_StartSlot = -1;
        if (b->m_Started || !b->m_EnabledState) continue;  // re-queued when enabled again
        // Set before Start is called: if Start disables and enables its own behaviour, QueueStart
        // sees it as started and does not queue it again.
        b->m_Started = true;
        BehaviourStateChanged(b);
        b->Start();
    }
    m_StartQueue.clear();
}

void Runtime::RunFixedSteps() {
    Clock& c = m_Clock;
    // A step of zero or less turns fixed steps off; the loop below would otherwise not use up any
    // time.
    if (c.fixedDeltaTime <= 0) return;
    c.fixedAccumulator += c.deltaTime;
    int steps = 0;
    // Whole steps are taken and the rest is carried over: with a step of 0.02, a delta of 0.05
    // gives two steps and leaves 0.01, and the next 0.05 makes 0.06 and gives three. The 1e-9 lets
    // a step count that rounding left just short.
    while (c.fixedAccumulator + 1e-9 >= c.fixedDeltaTime && steps < 8) {
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        ++steps;
        c.inFixedStep = true;
        RunUpdates(kFixedList);
        RunHooks(FramePhase::FixedStep);  // physics and agents, after FixedUpdate
        c.inFixedStep = false;
    }
    // At the limit the backlog is dropped, so one slow frame does not load the following ones with
    // catch-up steps: a delta of 0.33 at 0.02 runs 8 steps and forgets the remaining 0.17.
    if (steps == 8) c.fixedAccumulator = 0;
}

namespace {
// How many entries ahead a pass asks for a behaviour's first two lines (its vtable
// pointer, and the fields of a behaviour past the base's 88 bytes): behaviours of
// many sizes lie in different slabs, the list does not. Far enough ahead that a
// line from memory, not only from the shared cache, is in before its call.
constexpr size_t kPrefetchAhead = 24;
}  // namespace

template <class Call>
void Runtime::RunEach(const std::vector<RunEntry>& list, Call call) {
    // Indexes, not iterators: a call may add behaviours (they run from the next pass).
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) {
            if (const char* ahead = reinterpret_cast<const char*>(list[i + kPrefetchAhead].behaviour)) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
        }
        // Copied out, because the call may add behaviours and move the list's storage. Reading it
        // only now also skips one that an earlier call in this pass disabled or removed.
        const RunEntry e = list[i];
        if (e.runs) call(e.behaviour);
    }
}

void Runtime::RunUpdates(RunList which) {
    const auto& list = m_RunLists[which];
    if (list.empty()) return;
    switch (which) {
        case kUpdateList: RunEach(list, [](Behaviour* b) { b->Update(); }); break;
        case kLateList: RunEach(list, [](Behaviour* b) { b->LateUpdate(); }); break;
        case kFixedList: RunEach(list, [](Behaviour* b) { b->FixedUpdate(); }); break;
        case kRunLists: break;
    }
}

void Runtime::CompactLists() {
    // Moves live entries down in order and rewrites their slots: [A, null, B] becomes [A, B] and
    // B's slot goes from 2 to 1. Indexes change here, so this belongs after the passes, at the end
    // of Tick.
    if (m_BehaviourHoles) {
        size_t w = 0;
        for (size_t r = 0; r < m_Behaviours.size(); ++r) {
            if (Behaviour* b = m_Behaviours[r]) {
                b->m_UpdateSlot = static_cast<int32_t>(w);
                m_Behaviours[w++] = b;
            }
        }
        m_Behaviours.resize(w);
        m_BehaviourHoles = 0;
    }
    for (int l = 0; l < kRunLists; ++l) {
        if (!m_RunHoles[l]) continue;
        auto& list = m_RunLists[l];
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (Behaviour* b = list[r].behaviour) {
                b->m_RunSlots[l] = static_cast<int32_t>(w);
                list[w++] = list[r];
            }
        }
        list.resize(w);
        m_RunHoles[l] = 0;
    }
    if (m_RoutinesDirty) {
        // This list holds plain pointers to states that m_Routines may own alone, so it is pruned
        // first; in the other order it would read freed states.
        std::erase_if(m_EndOfFrameWaits, [](const detail::RoutineState* st) { return st->finished; });
        std::erase_if(m_Routines, [](const auto& st) { return st->finished; });
        m_RoutinesDirty = false;
    }
}

// --- routines --------------------------------------------------------------

std::shared_ptr<detail::RoutineState> Runtime::StartRoutine(Behaviour* owner, Routine routine) {
    // Takes the coroutine out of the Routine, whose destructor would destroy it on return. From
    // here FinishRoutine is what destroys it.
    Routine::Handle h = routine.Release();
    if (!h) return nullptr;
    auto st = std::make_shared<detail::RoutineState>();
    st->handle = h;
    st->leaf = h;
    st->seq = ++m_RoutineSeq;
    st->owner = owner;
    // Waits find their state through this pointer, and nested routines copy it from their parent,
    // so it must be set before the first resume.
    h.promise().root = st.get();
    ++owner->m_RoutineCount;
    st->ownerPrev = owner->m_LastRoutine;
    (owner->m_LastRoutine ? owner->m_LastRoutine->ownerNext : owner->m_FirstRoutine) = st.get();
    owner->m_LastRoutine = st.get();
    // Listed before it runs: the routine may wait for the end of the frame at once, which queues a
    // plain pointer that this entry keeps valid.
    m_Routines.push_back(st);
    ResumeRoutine(*st);  // up to the first wait
    return st;
}

void Runtime::ReleaseOwner(detail::RoutineState& st) {
    Behaviour* owner = st.owner;
    // A routine stopped while running is released at once and again when it finishes; the second
    // call ends here, so the owner's count drops only once.
    if (!owner) return;
    (st.ownerPrev ? st.ownerPrev->ownerNext : owner->m_FirstRoutine) = st.ownerNext;
    (st.ownerNext ? st.ownerNext->ownerPrev : owner->m_LastRoutine) = st.ownerPrev;
    st.ownerPrev = st.ownerNext = nullptr;
    --owner->m_RoutineCount;
    st.owner = nullptr;
}

void Runtime::ResumeRoutine(detail::RoutineState& st) {
    // The wait that ended lets go of what its predicate holds, as the routine goes on.
    if (st.wait.pred) st.wait.pred = nullptr;
    // While this is set, StopRoutine only notes the request, because destroying a coroutine that
    // is still executing is undefined.
    st.running = true;
    // Resumes the innermost routine, which holds the wait. If it ends, its final awaiter passes
    // control to the parent within this same call.
    st.leaf.resume();
    st.running = false;
    // A stop request may come from StopRoutine during the run or from an exception that escaped
    // the routine; both end the whole chain here.
    if (st.handle.done() || st.stopRequested) FinishRoutine(st);
}

void Runtime::FinishRoutine(detail::RoutineState& st) {
    if (st.finished) return;
    // Set before anything is destroyed: destructors of the coroutine's locals may stop this
    // routine again, and that call must return at once.
    st.finished = true;
    ReleaseOwner(st);
    st.wait.pred = nullptr;
    if (st.handle) {
        Routine::Handle h = st.handle;
        st.handle = {};
        st.leaf = {};
        h.destroy();  // destroys nested routines with it
    }
    m_RoutinesDirty = true;
}

void Runtime::StopRoutine(detail::RoutineState& st) {
    if (st.finished) return;
    if (st.running) {
        // On the call stack: end it once it suspends; its owner no longer counts it.
        st.stopRequested = true;
        ReleaseOwner(st);
        return;
    }
    FinishRoutine(st);
}

// StopRoutine takes the state off the owner's list whether it is running or not, so each turn
// shortens the list and the loop ends.
void Runtime::StopAllRoutines(Behaviour* owner) {
    // Only the owner's own list; stopping one may start or stop others of it.
    while (detail::RoutineState* st = owner->m_FirstRoutine) StopRoutine(*st);
}

void Runtime::QueueEndOfFrame(detail::RoutineState* st) { m_EndOfFrameWaits.push_back(st); }

bool Runtime::WaitIsOver(detail::RoutineState& st, uint64_t frame) {
    detail::Wait& w = st.wait;
    // A wait begun in frame 10 is first looked at in frame 11, even when its time has already
    // passed or its predicate is true.
    if (frame <= w.frame) return false;
    try {
        switch (w.kind) {
            case detail::WaitKind::Start:
            case detail::WaitKind::NextFrame: return true;
            // A wait of 0.5 begun at time 2.0 ends in the first later frame whose time is at least
            // 2.5.
            case detail::WaitKind::Seconds: return m_Clock.time >= w.until;
            case detail::WaitKind::Realtime: return RealtimeSinceStartup() >= w.until;
            // An empty predicate ends the wait, here and for While, so the routine does not hang
            // on a call that cannot be made.
            case detail::WaitKind::Until: return !w.pred || w.pred();
            case detail::WaitKind::While: return !w.pred || !w.pred();
            // Resumed only by the end-of-frame pass, which works from its own list.
            case detail::WaitKind::EndOfFrame: return false;
        }
    } catch (const std::exception& e) {
        Debug::LogException(e);
        // A predicate that threw is not asked again: its routine ends, and the false below keeps
        // the caller from resuming it.
        StopRoutine(st);
    }
    return false;
}

void Runtime::RunRoutines(bool endOfFrame) {
    if (endOfFrame) {
        if (m_EndOfFrameWaits.empty()) return;
        // Waits that begin while these run end at the next frame's end.
        m_EndOfFrameScratch.swap(m_EndOfFrameWaits);
        auto& due = m_EndOfFrameScratch;
        if (due.size() > 1)  // in start order, as every pass runs routines
            std::sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->seq < b->seq; });
        for (detail::RoutineState* st : due) {
            if (st->finished) continue;
            if (st->stopRequested) {
                if (!st->running) FinishRoutine(*st);
                continue;
            }
            if (st->wait.kind == detail::WaitKind::EndOfFrame && !st->running) ResumeRoutine(*st);
        }
        // Clearing keeps the storage, so the two swapped vectors are reused from frame to frame.
        due.clear();
        return;
    }
    // Routines started during this pass lie beyond n. They have already run to their first wait,
    // which cannot end in this frame.
    const size_t n = m_Routines.size();
    const uint64_t frame = m_Clock.frameCount;
    for (size_t i = 0; i < n; ++i) {
        detail::RoutineState* st = m_Routines[i].get();
        if (st->finished) continue;
        if (st->stopRequested) {
            if (!st->running) FinishRoutine(*st);
            continue;
        }
        if (!WaitIsOver(*st, frame)) continue;
        if (st->finished || st->stopRequested) continue;  // the predicate stopped it
        ResumeRoutine(*st);
    }
}

// --- delayed calls ---------------------------------------------------------

void Runtime::AddInvoke(Behaviour* owner, std::string name, double delay, std::function<void()> call) {
    Invocation inv{owner, std::move(name), m_Clock.time + delay, ++m_InvokeSeq, std::move(call), false};
    // The list stays sorted by due time, and equal times keep the order in which they were added:
    // with entries at 1, 2 and 2, a new one at 2 goes last.
    auto pos = std::upper_bound(m_Invokes.begin(), m_Invokes.end(), inv.time,
                                [](double t, const Invocation& e) { return t < e.time; });
    m_Invokes.insert(pos, std::move(inv));
    ++owner->m_InvokeCount;
}

void Runtime::CancelInvokes(Behaviour* owner, const std::string* name) {
    std::erase_if(m_Invokes, [&](const Invocation& e) {
        // A null name matches every call of the owner.
        if (e.owner != owner || (name && e.name != *name)) return false;
        --owner->m_InvokeCount;
        return true;
    });
}

bool Runtime::HasInvoke(const Behaviour* owner, const std::string* name) const {
    for (auto& e : m_Invokes)
        if (e.owner == owner && (!name || e.name == *name)) return true;
    return false;
}

void Runtime::RunInvokes() {
    // Calls added while this runs wait for the next frame.
    const uint64_t limit = m_InvokeSeq;
    while (!m_Invokes.empty()) {
        Invocation& front = m_Invokes.front();
        if (front.time > m_Clock.time || front.seq > limit) {
            // A later entry may be older but due (same time, lower seq sorts first), so stop here.
            break;
        }
        // The call is moved out and its entry erased before it runs, since it may add or cancel
        // calls itself, which shifts the vector and leaves front pointing at something else.
        std::function<void()> call = std::move(front.call);
        Behaviour* owner = front.owner;
        m_Invokes.erase(m_Invokes.begin());
        --owner->m_InvokeCount;
        if (call) call();
    }
}

// --- destruction -----------------------------------------------------------

void Runtime::QueueDestroy(std::unique_ptr<GameObject> object) { m_DestroyedObjects.push_back(std::move(object)); }
void Runtime::QueueDestroy(std::unique_ptr<Component> component) {
    m_DestroyedComponents.push_back(std::move(component));
}

void Runtime::AddDelayedDestroy(Object* object, double delay) {
    // The life token is stored beside the pointer so that FlushDestroyed can learn whether the
    // object has died without touching the object.
    m_DelayedDestroys.push_back(DelayedDestroy{object, object->LifeToken(), m_Clock.time + delay});
}

namespace {

void RunDestroyCallbacks(GameObject* go) {
    // The tree is listed once, and every behaviour in it is put to sleep before the first one gets
    // its destroyed call.
    std::vector<GameObject*> order;
    CollectPreOrder(go, order);
    for (GameObject* o : order)
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->EngineSleep(false);
    for (GameObject* o : order)
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->EngineDestroyed();
}

void MarkObjectsDead(GameObject* go) {
    for (auto& c : go->components()) c->EngineMarkDead();
    go->EngineMarkDead();
    for (size_t i = 0; i < go->childCount(); ++i) MarkObjectsDead(go->GetChild(i));
}

void DestroyDetachedObject(Runtime& rt, std::unique_ptr<GameObject> go, bool immediate) {
    // Routines, delayed calls and registrations end first, then the tree is marked dead, and only
    // then do callbacks run, now or at the flush. No update reaches the tree between those steps.
    MarkDeadRecursive(rt, go.get());
    MarkObjectsDead(go.get());
    if (immediate) {
        RunDestroyCallbacks(go.get());
        go.reset();
    } else {
        rt.QueueDestroy(std::move(go));
    }
}

void DestroyImpl(Object* object, bool immediate) {
    // The first destroy marks the object dead, so a second one in the same frame does nothing.
    if (!object || !object->IsAlive()) return;
    Runtime& rt = Runtime::Current();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::unique_ptr<GameObject> owned = go->EngineDetach();
        if (owned) DestroyDetachedObject(rt, std::move(owned), immediate);
        return;
    }
    if (auto* comp = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(comp)) {
            Debug::LogError("Destroying the transform of an object is not permitted; destroy the object instead");
            return;
        }
        GameObject* go = comp->gameObject();
        if (!go) return;
        // Ownership moves from the object to this function, which frees the component or hands it
        // to the queue; null means there is nothing to destroy.
        std::unique_ptr<Component> owned = go->EngineRemoveComponent(comp);
        if (!owned) return;
        if (auto* b = dynamic_cast<Behaviour*>(comp)) {
            b->StopAllRoutines();
            b->CancelInvoke();
            rt.UnregisterBehaviour(b);
        }
        comp->EngineMarkDead();
        if (immediate) {
            if (auto* b = dynamic_cast<Behaviour*>(comp)) {
                b->EngineSleep(false);
                b->EngineDestroyed();
            }
            owned.reset();
        } else {
            rt.QueueDestroy(std::move(owned));
        }
    }
}

}  // namespace

void Destroy(Object* object) { DestroyImpl(object, false); }
void DestroyImmediate(Object* object) { DestroyImpl(object, true); }
void Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    // Without a delay this is the plain form, which marks the object dead now; with one it stays
    // alive and usable until a flush at or after that time.
    if (delay <= 0) {
        Destroy(object);
        return;
    }
    Runtime::Current().AddDelayedDestroy(object, delay);
}

void Runtime::FlushDestroyed() {
    if (!m_DelayedDestroys.empty()) {
        for (size_t i = 0; i < m_DelayedDestroys.size();) {
            auto& d = m_DelayedDestroys[i];
            auto life = std::static_pointer_cast<detail::Life>(d.life);
            // Already destroyed some other way, so the entry is dropped and its pointer is not
            // followed. The index stays put after an erase, as the next entry has moved into this
            // place.
            if (!life->alive) {
                m_DelayedDestroys.erase(m_DelayedDestroys.begin() + i);
            } else if (d.time <= m_Clock.time) {
                // Copied first, because the erase makes d refer to another entry or to none.
                Object* o = d.object;
                m_DelayedDestroys.erase(m_DelayedDestroys.begin() + i);
                Destroy(o);
            } else {
                ++i;
            }
        }
    }
    // Callbacks may destroy more; keep going until nothing is left.
    while (!m_DestroyedObjects.empty() || !m_DestroyedComponents.empty()) {
        // Components go before objects, the newest first. The continue returns to this test, so
        // components that a callback queues are handled before the next object.
        if (!m_DestroyedComponents.empty()) {
            std::unique_ptr<Component> c = std::move(m_DestroyedComponents.back());
            m_DestroyedComponents.pop_back();
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                b->EngineSleep(false);
                b->EngineDestroyed();
            }
            continue;
        }
        // Oldest first.
        std::unique_ptr<GameObject> go = std::move(m_DestroyedObjects.front());
        m_DestroyedObjects.erase(m_DestroyedObjects.begin());
        // The callbacks run while the whole tree still exists; the objects are freed when go
        // leaves scope at the end of this turn.
        RunDestroyCallbacks(go.get());
    }
}

// --- async operations ------------------------------------------------------

void AsyncOperation::Schedule() {
    if (m_Scheduled || m_Done) return;
    m_Scheduled = true;
    // shared_from_this needs the operation to be held by a shared_ptr already, as the request
    // functions below arrange with make_shared.
    Runtime::Current().ScheduleOperation(shared_from_this());
}

void AsyncOperation::Finish() {
    if (m_Done) return;
    // Set before the listeners run, so they see a finished operation and a nested Finish does not
    // notify them twice.
    m_Done = true;
    m_Progress = 1.0f;
    completed.Invoke(*this);
}

void Runtime::ScheduleOperation(std::shared_ptr<AsyncOperation> op) { m_Operations.push_back(std::move(op)); }

void Runtime::RunAsync() {
    if (m_Operations.empty()) return;
    // Operations scheduled by a step wait for the next frame. Growth of the vector moves only the
    // shared pointers, so op stays valid during its step.
    const size_t n = m_Operations.size();
    for (size_t i = 0; i < n; ++i) {
        AsyncOperation* op = m_Operations[i].get();
        if (!op->m_Done) op->Step();
    }
    std::erase_if(m_Operations, [](const auto& op) { return op->m_Done; });
}

// --- scenes ----------------------------------------------------------------

Scene* Runtime::TargetScene() { return m_BuildingScene ? m_BuildingScene : m_ActiveScene; }

Scene* Runtime::FindScene(std::string_view name) {
    // Where several scenes share a name, the one loaded first is found.
    for (auto& s : m_Scenes)
        if (s->m_Name == name) return s.get();
    return nullptr;
}

int Runtime::LoadedSceneCount() const { return static_cast<int>(m_Scenes.size()); }

std::shared_ptr<AsyncOperation> Runtime::RequestSceneLoad(std::string_view name, LoadSceneMode mode, bool immediate) {
    // An unknown name is refused now and gives null instead of an operation, so callers must check
    // the result before using it.
    if (!sceneBuilders.contains(name)) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' is not registered; nothing was loaded");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOp>(*this, std::string(name), mode, immediate);
    op->Schedule();
    return op;
}

std::shared_ptr<AsyncOperation> Runtime::RequestSceneUnload(std::string_view name) {
    if (!FindScene(name)) {
        Debug::LogError("Unloading the scene '" + std::string(name) + "' failed: it is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<SceneUnloadOp>(*this, std::string(name));
    op->Schedule();
    return op;
}

void Runtime::DestroyAllRoots(Scene& scene) {
    std::vector<std::unique_ptr<GameObject>> roots;
    // The roots are taken out of the scene first, so callbacks that create or detach roots do not
    // disturb the loops below.
    roots.swap(scene.m_Roots);
    for (auto& r : roots) r->m_Parent = nullptr;
    for (auto& r : roots) DestroyDetachedObject(*this, std::move(r), true);
}

void Runtime::UnloadScene(Scene* scene) {
    auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(), [scene](auto& s) { return s.get() == scene; });
    if (it == m_Scenes.end()) return;
    DestroyAllRoots(*scene);
    scene->m_Loaded = false;
    // Kept until the function returns, so listeners of sceneUnloaded can still read the scene
    // after it has left the list.
    std::unique_ptr<Scene> owned = std::move(*it);
    m_Scenes.erase(it);
    if (m_ActiveScene == scene) {
        // Unloading the last scene puts an empty one in its place, so the active scene is never
        // left pointing at a destroyed one.
        if (m_Scenes.empty()) {
            auto empty = std::make_unique<Scene>();
            empty->m_Loaded = true;
            m_Scenes.push_back(std::move(empty));
        }
        m_ActiveScene = m_Scenes.front().get();
    }
    sceneUnloaded.Invoke(*owned);
}

void Runtime::ActivateScene(const std::string& name, LoadSceneMode mode) {
    auto b = sceneBuilders.find(name);
    if (b == sceneBuilders.end()) return;
    SceneManager::Builder builder = b->second;  // a builder may register scenes
    if (mode == LoadSceneMode::Single) {
        std::vector<std::unique_ptr<Scene>> old;
        // With the list emptied, FindScene no longer finds the old scenes while their objects are
        // being destroyed.
        old.swap(m_Scenes);
        m_ActiveScene = nullptr;
        // Objects created while the old scenes are torn down land in a holding scene.
        auto holding = std::make_unique<Scene>();
        m_ActiveScene = holding.get();
        for (auto& s : old) {
            DestroyAllRoots(*s);
            s->m_Loaded = false;
            sceneUnloaded.Invoke(*s);
        }
        DestroyAllRoots(*holding);
    }
    auto scene = std::make_unique<Scene>();
    scene->m_Name = name;
    Scene* raw = scene.get();
    // Added before the builder runs, so FindScene can find the scene from inside it; m_Loaded
    // turns true only after the builder returns.
    m_Scenes.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single) {
        m_ActiveScene = raw;
        m_Clock.levelLoadTime = m_Clock.time;
    }
    // Makes TargetScene return this scene during the build, so an additive load fills its own
    // scene although another one stays active.
    m_BuildingScene = raw;
    builder();
    m_BuildingScene = nullptr;
    raw->m_Loaded = true;
    sceneLoaded.Invoke(*raw, mode);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!IsValid(object)) return;
    // A child is owned by its parent, not by a scene, so it cannot be moved alone.
    if (object->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects or components on root objects");
        return;
    }
    Runtime& rt = Runtime::Current();
    Scene* target = rt.DontDestroyScene();
    if (object->scene() == target) return;
    std::unique_ptr<GameObject> owned = object->EngineDetach();
    if (!owned) return;
    GameObject::EngineMoveToScene(std::move(owned), target);
}

// --- whole-runtime calls ---------------------------------------------------

void Runtime::ForEachObject(const std::function<bool(GameObject*)>& fn) const {
    // An explicit stack replaces recursion. Roots and children are pushed in reverse so that they
    // are popped in order, which gives parents before children.
    std::vector<GameObject*> stack;
    auto walkScene = [&](const Scene& s) {
        for (auto it = s.m_Roots.rbegin(); it != s.m_Roots.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            // Skips the whole subtree of a dead object, as its children are never pushed.
            if (!go->IsAlive()) continue;
            // Called before the children are read, so children that fn adds to this object are
            // visited too. fn must not free objects still on the stack.
            if (!fn(go)) return false;
            for (size_t i = go->childCount(); i-- > 0;) stack.push_back(go->GetChild(i));
        }
        return true;
    };
    for (auto& s : m_Scenes)
        if (!walkScene(*s)) return;
    walkScene(*m_DontDestroy);
}

size_t Runtime::ObjectCount() const {
    size_t n = 0;
    ForEachObject([&](GameObject*) {
        ++n;
        return true;
    });
    return n;
}

void Runtime::ReportPause(bool paused) {
    m_App.paused = paused;
    // Behaviours registered by a callback lie beyond n and are not told in this round; entries
    // removed by one read null and are skipped.
    const size_t n = m_Behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = m_Behaviours[i];
        if (b && b->gameObject()->activeInHierarchy()) b->OnApplicationPause(paused);
    }
}

void Runtime::ReportFocus(bool focused) {
    m_App.focused = focused;
    const size_t n = m_Behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = m_Behaviours[i];
        if (b && b->gameObject()->activeInHierarchy()) b->OnApplicationFocus(focused);
    }
}

void Runtime::Shutdown() {
    if (m_ShutDown) return;
    // Quit and destroy callbacks may ask for Runtime::Current(), so this runtime becomes current
    // while it shuts down, even if another one was.
    Runtime* prev = g_Current;
    g_Current = this;
    const size_t n = m_Behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = m_Behaviours[i];
        if (b && b->gameObject()->activeInHierarchy()) b->OnApplicationQuit();
    }
    // Comes after the quit callbacks, so settings they change are written as well. A store that
    // was never used does not exist and is not created here.
    if (m_Prefs && m_Prefs->dirty) m_Prefs->Save();
    // From here on Tick does nothing and a second call returns at the top, as when the destructor
    // follows an explicit Shutdown.
    m_ShutDown = true;
    for (auto& s : m_Scenes) DestroyAllRoots(*s);
    DestroyAllRoots(*m_DontDestroy);
    FlushDestroyed();
    // Dropping a state does not destroy its coroutine, so each one left is finished before the
    // list is cleared.
    for (auto& st : m_Routines) FinishRoutine(*st);
    m_EndOfFrameWaits.clear();
    m_Routines.clear();
    m_Invokes.clear();
    m_Operations.clear();
    if (prev != this) g_Current = prev;
}

}  // namespace engine
