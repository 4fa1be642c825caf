/*
 * Plays skeleton clips on numbered tracks and writes the blended pose into a Skeleton. Setting or
 * queuing an animation makes an entry owned by its track; Update moves entry times, starts queued
 * entries and records what happened in one event queue, which Drain hands to the listeners.
 * Entries that leave a track wait in a retired list until the drain ends, because the queue holds
 * raw pointers to them. Apply moves no time: track by track it sums weighted timeline values into
 * scratch arrays, then blends them over the setup pose or the lower tracks. It writes local bone
 * values, so Skeleton::UpdateWorldTransform has to follow.
 */
#include "engine/anim/skeleton/AnimationState.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace engine::skeleton {

namespace {
// Bounds the work when a clip is very short against the step: a 0.001 s loop under a 5 s step
// spans 5000 passes, and those beyond the first 1000 raise nothing.
constexpr int kMaxPasses = 1000;  // loops walked in one update
enum { kStart = 0, kEnd = 1, kComplete = 2, kEvent = 3 };
}  // namespace

// At trackTime 5 a 2 s clip gives 1 when looping and 2 when not. A missing or zero-length clip
// gives 0, which also keeps a zero divisor away from fmod.
float TrackEntry::AnimationTime() const {
    const float d = m_Animation ? m_Animation->duration : 0.0f;
    if (d <= 0) return 0;
    if (loop) return std::fmod(trackTime, d);
    return std::min(trackTime, d);
}

bool TrackEntry::IsComplete() const {
    // trackTime is not wrapped, so a looping entry played forward stays complete after its first
    // pass.
    return m_Animation && trackTime >= m_Animation->duration;
}

// The data must not be null, as it is read at once. The scratch arrays get their sizes here, and
// Accumulate later indexes them by timeline target without a check.
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {
    m_Rotate.resize(m_Data->bones.size());
    m_Translate.resize(m_Data->bones.size());
    m_Scale.resize(m_Data->bones.size());
    m_Color.resize(m_Data->slots.size());
    m_Attachment.resize(m_Data->slots.size());
}

// Entries still on a track are freed here without an End event.
AnimationState::~AnimationState() = default;

const SkeletonClip* AnimationState::Find(std::string_view name) const {
    const SkeletonClip* c = m_Data->FindAnimation(name);
    if (!c) Debug::LogWarning(Format("Skeleton animation {0} not found", name));
    return c;
}

std::unique_ptr<TrackEntry> AnimationState::MakeEntry(int track, const SkeletonClip* clip, bool loop) {
    auto e = std::make_unique<TrackEntry>();
    e->m_Track = track;
    e->m_Animation = clip;
    e->loop = loop;
    return e;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    return track >= 0 && static_cast<size_t>(track) < m_Tracks.size() ? m_Tracks[static_cast<size_t>(track)].get() : nullptr;
}

// Ends an entry with all it owns: first the one it mixes from, then its queued successors, then
// itself. Successors that had not started get an End too. Moving a pointer into the parameter
// leaves the caller's null, which is how ClearTrack empties a track.
void AnimationState::Retire(std::unique_ptr<TrackEntry> e) {
    if (!e) return;
    Retire(std::move(e->m_From));
    Retire(std::move(e->m_Next));
    m_Queue.push_back({kEnd, e.get(), nullptr});
    m_Retired.push_back(std::move(e));
}

void AnimationState::SetCurrent(int track, std::unique_ptr<TrackEntry> entry) {
    if (static_cast<size_t>(track) >= m_Tracks.size()) m_Tracks.resize(static_cast<size_t>(track) + 1);
    std::unique_ptr<TrackEntry> old = std::move(m_Tracks[static_cast<size_t>(track)]);
    if (old) {
        // Replacing an entry drops whatever was queued behind it. Update takes the successor out
        // of m_Next before it calls here, so a regular takeover loses nothing.
        Retire(std::move(old->m_Next));
        entry->mixDuration = m_Data->GetMix(old->m_Animation->name, entry->m_Animation->name);
        // With a mix the old entry lives on in m_From, and its End waits until Update sees the mix
        // finish. Without one it is retired now, so its End is queued before the new Start.
        if (entry->mixDuration > 0) {
            // Only the newest one mixes out.
            Retire(std::move(old->m_From));
            entry->m_From = std::move(old);
        } else {
            Retire(std::move(old));
        }
    }
    m_Queue.push_back({kStart, entry.get(), nullptr});
    m_Tracks[static_cast<size_t>(track)] = std::move(entry);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
    if (track < 0) return nullptr;
    // The lookup comes before any change, so an unknown name leaves the track playing as it was.
    const SkeletonClip* clip = Find(animationName);
    if (!clip) return nullptr;
    auto e = MakeEntry(track, clip, loop);
    TrackEntry* raw = e.get();
    SetCurrent(track, std::move(e));
    // When a listener calls this, the running drain picks up the new events. A nested Drain would
    // clear the queue and free retired entries which the outer loop still uses.
    if (!m_Draining) Drain();
    return raw;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
    if (track < 0) return nullptr;
    TrackEntry* last = GetCurrent(track);
    // With nothing to wait for, the animation starts at once; the delay is stored but has no
    // effect, since Update reads it from m_Next entries.
    if (!last) {
        TrackEntry* e = SetAnimation(track, animationName, loop);
        if (e) e->delay = delay;
        return e;
    }
    const SkeletonClip* clip = Find(animationName);
    if (!clip) return nullptr;
    while (last->m_Next) last = last->m_Next.get();
    auto e = MakeEntry(track, clip, loop);
    // Delays are compared with m_Elapsed, which ignores the entry's time scale, so the clip length
    // is converted first. A 2 s clip at timeScale 2 lasts 1 s, and a delay of -0.25 starts the
    // next entry at 0.75. The tiny floor avoids dividing by zero for a paused entry.
    if (delay <= 0) {
        const float d = last->m_Animation->duration / std::max(1e-6f, std::fabs(last->timeScale));
        delay = std::max(0.0f, d + delay);
    }
    e->delay = delay;
    TrackEntry* raw = e.get();
    last->m_Next = std::move(e);
    return raw;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= m_Tracks.size()) return;
    Retire(std::move(m_Tracks[static_cast<size_t>(track)]));
    if (!m_Draining) Drain();
}

void AnimationState::ClearTracks() {
    for (auto& t : m_Tracks) Retire(std::move(t));
    m_Tracks.clear();
    if (!m_Draining) Drain();
}

void AnimationState::Advance(TrackEntry& e, float delta) {
    const float before = e.trackTime;
    const float after = before + delta * e.timeScale;
    // A key at time 0 is not later than a start at 0, so a fresh entry needs this flag for such a
    // key to fire.
    const bool first = e.m_Elapsed == 0 && before == 0;
    e.m_Elapsed += delta;
    e.trackTime = after;
    // A paused or reversed entry still has its times updated above, but raises no events.
    if (after <= before && !first) return;
    const float d = e.m_Animation->duration;
    auto passed = [&](double t) { return (t > before || (first && t == before)) && t <= after; };
    for (const Timeline& tl : e.m_Animation->timelines) {
        if (tl.kind != Timeline::Kind::Event) continue;
        if (e.loop && d > 0) {
            int passes = 0;
            // Each pass shifts the keys by whole clip lengths. With d = 1, a key at 0.25 and a
            // step from 0.9 to 2.3, passes 0 to 2 test 0.25, 1.25 and 2.25, and the last two fire.
            for (double k = std::floor(before / d); k <= std::floor(after / d) && passes < kMaxPasses; k += 1, ++passes)
                for (auto& key : tl.keys)
                    if (passed(k * d + key.time)) m_Queue.push_back({kEvent, &e, m_Data->FindEvent(key.name)});
        } else {
            for (auto& key : tl.keys)
                if (key.time <= d && passed(key.time)) m_Queue.push_back({kEvent, &e, m_Data->FindEvent(key.name)});
        }
    }
    if (d <= 0) return;
    if (e.loop) {
        int passes = 0;
        // Counts loop ends in the step: from 0.9 to 2.3 with d = 1, k = 1 and k = 2 each queue a
        // Complete. The check against before keeps a rounded-down quotient from reporting the same
        // end again.
        for (double k = std::floor(before / d) + 1; k * d <= after && passes < kMaxPasses; k += 1, ++passes)
            if (k * d > before) m_Queue.push_back({kComplete, &e, nullptr});
    } else if (before < d && after >= d) {
        // trackTime keeps growing past the end, so the test is for crossing it, not for lying
        // beyond it.
        m_Queue.push_back({kComplete, &e, nullptr});
    }
}

void AnimationState::Update(float delta) {
    delta *= timeScale;
    // Negative steps count as no time, so a negative state-wide timeScale freezes playback instead
    // of rewinding it.
    if (delta < 0) delta = 0;
    for (size_t i = 0; i < m_Tracks.size(); ++i) {
        TrackEntry* e = m_Tracks[i].get();
        if (!e) continue;
        // A queued entry whose time has come takes over, with the time past its start.
        if (e->m_Next && e->m_Elapsed + delta >= e->m_Next->delay) {
            const float carry = e->m_Elapsed + delta - e->m_Next->delay;
            // Taken out first so that SetCurrent does not retire it with the old entry. Entries
            // queued behind it hang from its own m_Next and move along with it.
            std::unique_ptr<TrackEntry> next = std::move(e->m_Next);
            Advance(*e, delta - carry);
            SetCurrent(static_cast<int>(i), std::move(next));
            // The old pointer now refers to an entry that is mixing out or retired, so the track's
            // new one is fetched.
            e = m_Tracks[i].get();
            Advance(*e, carry);
        } else {
            Advance(*e, delta);
        }
        if (TrackEntry* from = e->m_From.get()) {
            Advance(*from, delta);
            e->mixTime += delta;
            if (e->mixTime >= e->mixDuration) Retire(std::move(e->m_From));
        }
    }
    // Listeners may set or clear tracks, so they run after the walk over m_Tracks is done.
    Drain();
}

void AnimationState::Drain() {
    // While this is set, calls made by listeners only add to the queue. The loop's limit stops a
    // listener that keeps queuing events for ever; what remains is discarded.
    m_Draining = true;
    // Listeners may queue more (a new animation on complete): run those too.
    for (size_t i = 0; i < m_Queue.size() && i < 10000; ++i) {
        // Copied because a listener can make m_Queue grow and move its elements.
        const Queued q = m_Queue[i];
        switch (q.kind) {
            case kStart: Start.Invoke(*q.entry); break;
            case kEnd: End.Invoke(*q.entry); break;
            case kComplete: Complete.Invoke(*q.entry); break;
            default:
                if (q.event) EventFired.Invoke(*q.entry, *q.event);
                break;
        }
    }
    // The retired entries are freed once every pointer to them has left the queue.
    m_Queue.clear();
    m_Retired.clear();
    m_Draining = false;
}

void AnimationState::Accumulate(const TrackEntry& e, float w, Skeleton& skeleton) {
    if (!(w > 0) || !e.m_Animation) return;
    const float time = e.AnimationTime();
    for (const Timeline& tl : e.m_Animation->timelines) {
        if (tl.keys.empty()) continue;
        float v[4] = {0, 0, 0, 0};
        // The target is a bone index for rotate, translate and scale timelines, and a slot index
        // for colour and attachment ones.
        const size_t t = static_cast<size_t>(tl.target);
        switch (tl.kind) {
            case Timeline::Kind::Rotate: {
                tl.Values(time, v);
                const BoneData& b = skeleton.bones()[t].data();
                // Keys are relative to the setup pose, so a setup rotation of 10 with a key of 40
                // adds w * 50. Scale multiplies the setup value instead, and colour keys are used
                // as they are.
                m_Rotate[t].v[0] += w * (b.rotation + v[0]);
                m_Rotate[t].weight += w;
                break;
            }
            case Timeline::Kind::Translate: {
                tl.Values(time, v);
                const BoneData& b = skeleton.bones()[t].data();
                m_Translate[t].v[0] += w * (b.x + v[0]);
                m_Translate[t].v[1] += w * (b.y + v[1]);
                m_Translate[t].weight += w;
                break;
            }
            case Timeline::Kind::Scale: {
                tl.Values(time, v);
                const BoneData& b = skeleton.bones()[t].data();
                m_Scale[t].v[0] += w * (b.scaleX * v[0]);
                m_Scale[t].v[1] += w * (b.scaleY * v[1]);
                m_Scale[t].weight += w;
                break;
            }
            case Timeline::Kind::Color:
                tl.Values(time, v);
                for (int i = 0; i < 4; ++i) m_Color[t].v[i] += w * v[i];
                m_Color[t].weight += w;
                break;
            case Timeline::Kind::Attachment:
                // Attachments cannot be blended, so the heaviest entry wins. The test is strict
                // and the outgoing entry is accumulated first, so it keeps the slot at an even 0.5
                // to 0.5 mix.
                if (w > m_Attachment[t].weight) m_Attachment[t] = {w, &tl, time};
                break;
            case Timeline::Kind::DrawOrder:
                if (w > m_DrawOrder.weight) m_DrawOrder = {w, &tl, time};
                break;
            case Timeline::Kind::Event: break;
        }
    }
}

void AnimationState::ApplyTrack(Skeleton& skeleton, TrackEntry& current, bool first) {
    // The sums belong to one track; leftovers from the track below would count twice.
    for (auto* v : {&m_Rotate, &m_Translate, &m_Scale, &m_Color})
        for (auto& s : *v) s.Clear();
    for (auto& p : m_Attachment) p = Pick{};
    m_DrawOrder = Pick{};
    float alpha = 1;
    if (current.m_From && current.mixDuration > 0) {
        alpha = std::min(1.0f, current.mixTime / current.mixDuration);
        Accumulate(*current.m_From, 1 - alpha, skeleton);
    }
    Accumulate(current, alpha, skeleton);
    // Weight that no entry supplied goes to the base. If only the outgoing entry keys a rotation,
    // at weight 0.75 with a value of 50 over a base of 10, the result is 37.5 + 2.5 = 40. At full
    // weight the base drops out, so a higher track replaces the lower ones.
    auto blend = [](const Sum& s, int i, float base) { return s.v[i] + (1 - std::min(1.0f, s.weight)) * base; };
    auto& bones = skeleton.bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& b = bones[i];
        const BoneData& setup = b.data();
        // The lowest playing track blends over the setup pose, not the bone's last value, so
        // repeated calls do not build up. Bones without weight are left untouched.
        if (m_Rotate[i].weight > 0) b.rotation = blend(m_Rotate[i], 0, first ? setup.rotation : b.rotation);
        if (m_Translate[i].weight > 0) {
            b.x = blend(m_Translate[i], 0, first ? setup.x : b.x);
            b.y = blend(m_Translate[i], 1, first ? setup.y : b.y);
        }
        if (m_Scale[i].weight > 0) {
            b.scaleX = blend(m_Scale[i], 0, first ? setup.scaleX : b.scaleX);
            b.scaleY = blend(m_Scale[i], 1, first ? setup.scaleY : b.scaleY);
        }
    }
    auto& slots = skeleton.slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& s = slots[i];
        if (m_Color[i].weight > 0) {
            const Color base = first ? s.data().color : s.color;
            s.color = {blend(m_Color[i], 0, base.r), blend(m_Color[i], 1, base.g), blend(m_Color[i], 2, base.b),
                       blend(m_Color[i], 3, base.a)};
        }
        if (const Timeline* tl = m_Attachment[i].timeline) {
            const int k = tl->KeyAt(m_Attachment[i].time);
            // Without a key for this time the slot keeps its attachment, while a key without a
            // name empties it.
            if (k >= 0) {
                const auto& key = tl->keys[static_cast<size_t>(k)];
                s.SetAttachment(key.hasName ? skeleton.GetAttachment(static_cast<int>(i), key.name) : nullptr);
            }
        }
    }
    if (const Timeline* tl = m_DrawOrder.timeline) {
        const int k = tl->KeyAt(m_DrawOrder.time);
        auto& order = skeleton.drawOrder();
        // Without a key for this time the order falls back to the slots' own order. A key's list
        // is copied whole and must hold valid slot indices, as BuildMesh uses them unchecked.
        if (k < 0) {
            for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        } else {
            order = tl->keys[static_cast<size_t>(k)].order;
        }
    }
}

bool AnimationState::Apply(Skeleton& skeleton) {
    // This compares pointers: bone and slot indices are valid for this very data object, so a
    // skeleton built from a separately loaded copy is refused too.
    if (skeleton.data() != m_Data) {
        Debug::LogError("AnimationState.Apply: the skeleton is of other data");
        return false;
    }
    bool any = false;
    for (auto& t : m_Tracks) {
        if (!t) continue;
        ApplyTrack(skeleton, *t, !any);
        any = true;
    }
    return any;
}

}  // namespace engine::skeleton
