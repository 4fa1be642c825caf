#pragma once
// The avatar frames the player owns (DB::AvatarFrame()); every player owns the
// default frame 999. Only grows until the next return to login.
#include <cstdint>
#include <set>

class AvatarFrameDB {
public:
    static constexpr int32_t kDefaultFrame = 999;

    AvatarFrameDB() : m_AvatarFrames{kDefaultFrame} {}

    const std::set<int32_t>& AvatarFrames() const { return m_AvatarFrames; }
    void AddAvatarFrame(int32_t id) { m_AvatarFrames.insert(id); }
    bool HasAvatarFrame(int32_t id) const { return m_AvatarFrames.contains(id); }

    std::set<int32_t> m_AvatarFrames;
};
