#pragma once
// The runtime: every object, scene, routine and clock of one running client.
// Exactly one is current at a time; the static engine APIs (Time, SceneManager,
// Application, PlayerPrefs, ...) talk to it.
//
//   engine::Runtime rt({.persistentDataPath = dir});   // becomes current
//   rt.Tick(1.0f / 30);                                // one frame
//
// Frame order (Tick):
//   time, input dispatch, async operations (scene switches), Start of new
//   behaviours, fixed steps, Update, routines, delayed calls, LateUpdate,
//   end-of-frame routines, destruction.
// Each fixed step runs FixedUpdate, then the FixedStep hooks (the physics
// worlds and navigation agents step there, so their messages follow FixedUpdate).
// What is added during a pass runs from the next pass on; what is removed
// during a pass is skipped at once and swept afterwards.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class PrefsStore;

enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

struct RuntimeOptions {
    std::string persistentDataPath;  // empty: "./persistent"
    std::string platform = "Android";
    bool realClock = false;          // real time from the monotonic clock (the desktop host)
    uint32_t randomSeed = 0;         // 0: seed from the clock
    int screenWidth = 1080;
    int screenHeight = 1920;
};

enum class FramePhase { Input, Async, Update, LateUpdate, EndOfFrame, FixedStep };

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // One frame of `dt` seconds of real time (scaled by the time scale for game time).
    void Tick(float dt);
    // Test clock: real time passes without a frame (an application pause).
    void AdvanceRealTime(double seconds);

    // Sends OnApplicationQuit, saves stored settings and destroys every object.
    // Idempotent; the destructor calls it too.
    void Shutdown();
    bool IsShutDown() const { return m_ShutDown; }

    // Application reports, delivered to every behaviour on an active object.
    void ReportPause(bool paused);
    void ReportFocus(bool focused);

    // Engine systems hook into a phase of every frame.
    [[nodiscard]] Connection AddFrameHook(FramePhase phase, std::function<void()> hook);

    // Pre-order walk over every live object of every scene; stop when fn returns false.
    void ForEachObject(const std::function<bool(GameObject*)>& fn) const;
    size_t ObjectCount() const;

    // --- state read by the static APIs ---
    struct Clock {
        double time = 0, unscaledTime = 0, deltaTime = 0, unscaledDeltaTime = 0;
        double fixedTime = 0, fixedAccumulator = 0;
        double levelLoadTime = 0;  // time at the last single scene load
        double testRealTime = 0;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 0.0f;  // 0: no clamp
        int captureFramerate = 0;       // > 0: game time advances 1/rate per frame
        double smoothDeltaTime = 0;
        uint64_t frameCount = 0;
        bool inFixedStep = false;
    };
    Clock& clock() { return m_Clock; }
    double RealtimeSinceStartup() const;

    struct App {
        std::string persistentDataPath;
        std::string platform;
        bool quitRequested = false;
        int quitCode = 0;
        bool focused = true;
        bool paused = false;
        bool runInBackground = false;
        std::vector<std::string> openedURLs;
        ThreadPriority backgroundLoadingPriority = ThreadPriority::BelowNormal;
        int targetFrameRate = -1;
        int screenWidth = 1080, screenHeight = 1920;
        float dpi = 0;
        int sleepTimeout = -2;  // SystemSetting
        float safeX = 0, safeY = 0, safeW = 0, safeH = 0;  // 0 size: the whole screen
    };
    App& app() { return m_App; }
    PrefsStore& prefs();

    // --- used by the object model ---
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);
    std::shared_ptr<detail::RoutineState> StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(detail::RoutineState& state);
    void StopAllRoutines(Behaviour* owner);
    void QueueEndOfFrame(detail::RoutineState* st);
    // The behaviour's enabled or started state changed: its update entries follow.
    void BehaviourStateChanged(Behaviour* b);
    void AddInvoke(Behaviour* owner, std::string name, double delay, std::function<void()> call);
    void CancelInvokes(Behaviour* owner, const std::string* name);
    bool HasInvoke(const Behaviour* owner, const std::string* name) const;
    void QueueDestroy(std::unique_ptr<GameObject> object);
    void QueueDestroy(std::unique_ptr<Component> component);
    void AddDelayedDestroy(Object* object, double delay);
    void FlushDestroyed();
    void ScheduleOperation(std::shared_ptr<AsyncOperation> op);

    // --- scenes ---
    Scene* TargetScene();  // where new root objects go
    Scene* ActiveScene() { return m_ActiveScene; }
    Scene* DontDestroyScene() { return m_DontDestroy.get(); }
    Scene* FindScene(std::string_view name);
    std::shared_ptr<AsyncOperation> RequestSceneLoad(std::string_view name, LoadSceneMode mode, bool immediate);
    std::shared_ptr<AsyncOperation> RequestSceneUnload(std::string_view name);
    int LoadedSceneCount() const;
    std::map<std::string, SceneManager::Builder, std::less<>> sceneBuilders;
    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;

private:
    class SceneLoadOp;
    class SceneUnloadOp;
    friend class SceneLoadOp;
    friend class SceneUnloadOp;

    void RunStarts();
    enum RunList { kUpdateList, kLateList, kFixedList, kRunLists };
    void RunUpdates(RunList which);
    void RunFixedSteps();
    void RunRoutines(bool endOfFrame);
    void ResumeRoutine(detail::RoutineState& st);
    void FinishRoutine(detail::RoutineState& st);
    void ReleaseOwner(detail::RoutineState& st);
    bool WaitIsOver(detail::RoutineState& st, uint64_t frame);
    void RunInvokes();
    void RunAsync();
    void RunHooks(FramePhase phase);
    void CompactLists();
    void ActivateScene(const std::string& name, LoadSceneMode mode);
    void UnloadScene(Scene* scene);
    void DestroyAllRoots(Scene& scene);

    RuntimeOptions m_Options;
    Runtime* m_Previous = nullptr;
    bool m_ShutDown = false;
    Clock m_Clock;
    App m_App;
    std::unique_ptr<PrefsStore> m_Prefs;
    double m_RealStart = 0;

    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::unique_ptr<Scene> m_DontDestroy;
    Scene* m_ActiveScene = nullptr;
    Scene* m_BuildingScene = nullptr;

    std::vector<Behaviour*> m_Behaviours;  // awake order; nulls swept after passes
    size_t m_BehaviourHoles = 0;
    // Per pass, the behaviours that have that call, in awake order: the pass walks
    // one array and touches only those that run. Nulls swept after passes.
    struct RunEntry {
        Behaviour* behaviour;
        bool runs;  // enabled, active and started
    };
    std::vector<RunEntry> m_RunLists[kRunLists];
    template <class Call>
    static void RunEach(const std::vector<RunEntry>& list, Call call);
    size_t m_RunHoles[kRunLists] = {};
    std::vector<Behaviour*> m_StartQueue;
    std::vector<std::shared_ptr<detail::RoutineState>> m_Routines;
    std::vector<detail::RoutineState*> m_EndOfFrameWaits;
    std::vector<detail::RoutineState*> m_EndOfFrameScratch;
    uint64_t m_RoutineSeq = 0;
    bool m_RoutinesDirty = false;

    struct Invocation {
        Behaviour* owner;
        std::string name;
        double time;
        uint64_t seq;
        std::function<void()> call;
        bool cancelled;
    };
    std::vector<Invocation> m_Invokes;  // sorted by (time, seq)
    uint64_t m_InvokeSeq = 0;

    std::vector<std::unique_ptr<GameObject>> m_DestroyedObjects;
    std::vector<std::unique_ptr<Component>> m_DestroyedComponents;
    struct DelayedDestroy {
        Object* object;
        std::shared_ptr<void> life;
        double time;
    };
    std::vector<DelayedDestroy> m_DelayedDestroys;

    std::vector<std::shared_ptr<AsyncOperation>> m_Operations;
    std::vector<std::shared_ptr<AsyncOperation>> m_OperationsScratch;

    Event<> m_Hooks[6];
};

}  // namespace engine
