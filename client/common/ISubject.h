#pragma once
// Observable records and their observers.
//
// An observer is attached to any number of subjects and leaves all of them at
// once: when any one subject removes it, when a subject it watches is
// destroyed (the subject removes all its observers), and when the observer
// itself goes away. `ReleaseResource` then tells it that it is attached
// nowhere. Main thread only.
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

class ISubject;

class IDataObserver {
public:
    virtual ~IDataObserver() = default;
    // The subject has changed.
    virtual void Notify(ISubject* subject) = 0;
    // The observer is going away.
    virtual void OnObserverDestroy() = 0;
    // Called after the observer has left every subject.
    virtual void ReleaseResource() = 0;
};

class ISubject {
public:
    ISubject() = default;
    // A copy is a new subject: it starts without observers, and an assignment
    // keeps the observers the target already has.
    ISubject(const ISubject&) {}
    ISubject& operator=(const ISubject&) { return *this; }
    virtual ~ISubject();

    void AddObserver(IDataObserver* observer);
    // The observer also leaves every other subject it watches.
    void RemoveObserver(IDataObserver* observer);
    void RemoveAllObserver();
    // Notify on each attached observer in attach order; an observer removed by
    // an earlier one's Notify is not called.
    void NotifyAll();

    // Detaches the observer from every subject it watches, then calls its
    // ReleaseResource; nothing when it watches none.
    static void RemoveGlobalSubjectRef(IDataObserver* observer);

    const std::vector<IDataObserver*>& Observers() const { return m_ObserverList; }
    // The subjects an observer watches, in attach order (empty when none).
    static const std::vector<ISubject*>& SubjectsOf(const IDataObserver* observer);
    // For an observer whose own object is already being torn down: detaches it
    // without calling back into it.
    static void DetachWithoutRelease(IDataObserver* observer);

protected:
    std::vector<IDataObserver*> m_ObserverList;

private:
    static bool Detach(IDataObserver* observer);
    // Observer -> the subjects it watches. Never destroyed, so subjects and
    // observers with static lifetime may still leave it at exit.
    static inline auto* ms_GlobalObserverMapping = new std::unordered_map<const IDataObserver*, std::vector<ISubject*>>();
};

// An observer that is a scene component: destroying it detaches it, then runs
// OnDestroyTemplateMethod, the subclasses' clean-up hook.
class IComponentObserver : public engine::Behaviour, public IDataObserver {
public:
    ~IComponentObserver() override;
    void OnObserverDestroy() override { ISubject::RemoveGlobalSubjectRef(this); }

protected:
    virtual void OnDestroyTemplateMethod() {}
    void OnDestroy() final;
};

// An observer that is a plain object; OnObserverDestroy detaches it.
class IObjectObserver : public IDataObserver {
public:
    IObjectObserver() = default;
    IObjectObserver(const IObjectObserver&) {}
    IObjectObserver& operator=(const IObjectObserver&) { return *this; }
    // Destroying the object detaches it. Its ReleaseResource is not called from
    // here: the subclass part is gone by then; a subclass that needs it calls
    // OnObserverDestroy from its own destructor.
    ~IObjectObserver() override;
    void OnObserverDestroy() override { ISubject::RemoveGlobalSubjectRef(this); }
};
