/*
 * Links subjects and observers in both directions: each subject lists its observers, and one
 * shared map lists the subjects of each observer. Attaching writes both sides, and leaving goes
 * through Detach, which clears both for every subject at once. Removal then calls ReleaseResource,
 * while the observer destructors detach without it.
 */
#include "client/common/ISubject.h"

#include <algorithm>

namespace {

template <class P>
bool EraseFirst(std::vector<P*>& list, const void* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

ISubject::~ISubject() { RemoveAllObserver(); }

void ISubject::AddObserver(IDataObserver* observer) {
    if (!observer) return;
    // A second attach is ignored, so a pair is listed once and EraseFirst is enough to undo it.
    if (std::find(m_ObserverList.begin(), m_ObserverList.end(), observer) != m_ObserverList.end()) return;
    m_ObserverList.push_back(observer);
    (*ms_GlobalObserverMapping)[observer].push_back(this);
}

void ISubject::RemoveObserver(IDataObserver* observer) {
    if (EraseFirst(m_ObserverList, observer)) RemoveGlobalSubjectRef(observer);
}

// Each pass reads the front anew, because ReleaseResource may change the list.
void ISubject::RemoveAllObserver() {
    while (!m_ObserverList.empty()) RemoveObserver(m_ObserverList.front());
}

void ISubject::NotifyAll() {
    if (m_ObserverList.empty()) return;
    // A Notify may add or remove observers: walk the list as it was, skipping
    // those that left meanwhile.
    const std::vector<IDataObserver*> observers = m_ObserverList;
    for (IDataObserver* o : observers) {
        if (o && std::find(m_ObserverList.begin(), m_ObserverList.end(), o) != m_ObserverList.end()) o->Notify(this);
    }
}

bool ISubject::Detach(IDataObserver* observer) {
    auto it = ms_GlobalObserverMapping->find(observer);
    if (it == ms_GlobalObserverMapping->end()) return false;
    // Moved out first, because erasing the entry destroys its list and the loop below still needs
    // it.
    const std::vector<ISubject*> subjects = std::move(it->second);
    ms_GlobalObserverMapping->erase(it);
    for (ISubject* s : subjects) EraseFirst(s->m_ObserverList, observer);
    return true;
}

void ISubject::RemoveGlobalSubjectRef(IDataObserver* observer) {
    if (observer && Detach(observer)) observer->ReleaseResource();
}

void ISubject::DetachWithoutRelease(IDataObserver* observer) {
    if (observer) Detach(observer);
}

const std::vector<ISubject*>& ISubject::SubjectsOf(const IDataObserver* observer) {
    static const std::vector<ISubject*> none;
    auto it = ms_GlobalObserverMapping->find(observer);
    return it == ms_GlobalObserverMapping->end() ? none : it->second;
}

// ReleaseResource is not called, because the subclass part that implements it is already gone
// here.
IComponentObserver::~IComponentObserver() { ISubject::DetachWithoutRelease(this); }

void IComponentObserver::OnDestroy() {
    ISubject::RemoveGlobalSubjectRef(this);
    OnDestroyTemplateMethod();
}

IObjectObserver::~IObjectObserver() { ISubject::DetachWithoutRelease(this); }
