#pragma once
// Plays skeleton animations on tracks: each track shows one animation (looping
// or not) at its own time scale, mixing from the one it replaced over the mix
// duration the data gives for the pair; higher tracks go over lower ones.
//
//   skeleton::AnimationState state(data);
//   skeleton::TrackEntry* e = state.SetAnimation(0, "walk", true);
//   e->timeScale = 2;
//   state.Complete.Add([](skeleton::TrackEntry& t) { ... });   // each loop's end
//   state.Update(dt);          // times move; listeners run at the end of the call
//   state.Apply(skeleton);     // the pose: bones, slot colours, attachments, draw order
//
// Apply sets what the tracks' timelines key and leaves the rest: a bone keyed
// on track 0 is its setup value plus (rotation, translation) or times (scale)
// the animation's, blended by weight with the setup pose while a mix runs; a
// higher track blends over what the tracks below gave. Attachments and draw
// order come from the heaviest entry keying them. An entry returned here stays
// valid until it ends (replaced and mixed out, or its track cleared).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton/Skeleton.h"
#include "engine/core/Event.h"

namespace engine::skeleton {

class TrackEntry {
public:
    int trackIndex() const { return m_Track; }
    const SkeletonClip* animation() const { return m_Animation; }
    bool loop = false;
    float timeScale = 1;
    float trackTime = 0;  // seconds since it started, times its time scale
    float mixDuration = 0;
    float mixTime = 0;
    float delay = 0;  // a queued entry waits this long into the one before it
    // The time its timelines are applied at: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
    bool IsComplete() const;
    TrackEntry* mixingFrom() const { return m_From.get(); }
    TrackEntry* next() const { return m_Next.get(); }

private:
    friend class AnimationState;
    int m_Track = 0;
    const SkeletonClip* m_Animation = nullptr;
    std::unique_ptr<TrackEntry> m_From, m_Next;
    float m_Elapsed = 0;  // real seconds on its track, for the queue
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();

    // Null (and a warning) for an unknown animation.
    TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
    // Plays after the track's last queued entry: `delay` seconds after it began,
    // or, with a delay of 0 or less, at its end plus the delay.
    TrackEntry* AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    int trackCount() const { return static_cast<int>(m_Tracks.size()); }

    void Update(float delta);
    // False when no track has an entry.
    bool Apply(Skeleton& skeleton);

    float timeScale = 1;
    Event<TrackEntry&> Start, End, Complete;
    Event<TrackEntry&, const EventData&> EventFired;

private:
    struct Queued {
        int kind;  // 0 start, 1 end, 2 complete, 3 event
        TrackEntry* entry;
        const EventData* event;
    };
    const SkeletonClip* Find(std::string_view name) const;
    std::unique_ptr<TrackEntry> MakeEntry(int track, const SkeletonClip* clip, bool loop);
    void SetCurrent(int track, std::unique_ptr<TrackEntry> entry);
    void Advance(TrackEntry& e, float delta);
    void Retire(std::unique_ptr<TrackEntry> e);
    void Drain();
    void ApplyTrack(Skeleton& skeleton, TrackEntry& current, bool first);
    void Accumulate(const TrackEntry& e, float weight, Skeleton& skeleton);

    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<std::unique_ptr<TrackEntry>> m_Tracks;
    std::vector<Queued> m_Queue;
    std::vector<std::unique_ptr<TrackEntry>> m_Retired;  // alive until their events ran
    bool m_Draining = false;

    // Scratch of Apply, one per bone / slot.
    struct Sum {
        float v[4] = {0, 0, 0, 0};
        float weight = 0;
        void Clear() { *this = Sum{}; }
    };
    std::vector<Sum> m_Rotate, m_Translate, m_Scale, m_Color;
    struct Pick {
        float weight = -1;
        const Timeline* timeline = nullptr;
        float time = 0;
    };
    std::vector<Pick> m_Attachment;
    Pick m_DrawOrder;
};

}  // namespace engine::skeleton
