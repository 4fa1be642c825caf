/*
 * Keeps the feed in two lists: shared records of the displayed posts, and bare ids of the player's
 * own posts still waiting. UpdateFB is the way in: it looks the id up in the feed table, refreshes
 * or creates the record, sorts, then hands the id to UpdateWaitData. The number of revealed lines
 * is not pushed by a timer here; it moves with the server clock when UpdatePlayTime is called on a
 * record.
 */
#include "client/store/social/FBDB.h"

#include <algorithm>

#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/tables/FBQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

namespace {

constexpr int32_t kYoungPostSeconds = 30;

const ZyFBQueryRow* FBRow(int32_t id) {
    const FBQueryTable* table = QueryDB::FB();
    return table ? table->GetDataByID(id) : nullptr;
}

bool IsOwnRow(const ZyFBQueryRow* row) { return row && row->m_Type == ECharType::ECT_Player; }

int32_t Now() { return DB::IsValid() ? DB::System()->CurrentServerTime() : 0; }

// a - b in 32 bits that wrap, as the server's times are.
int32_t Elapsed(int32_t a, int32_t b) {
    // Subtracting as unsigned avoids signed overflow, which is undefined: from 2147483642 to
    // -2147483644 comes out as 10 seconds.
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

DisplayFBData::DisplayFBData(int32_t id, bool isPost, int32_t getTime, bool isReply, int32_t replyAnswer)
    : m_DataID(id), m_IsPost(isPost), m_GetTime(getTime), m_IsReply(isReply), m_ReplyAnswer(replyAnswer),
      m_Data(FBRow(id)) {}

bool DisplayFBData::IsOwnPost() const { return IsOwnRow(m_Data); }

void DisplayFBData::UpdatePlayTime() {
    ZY_HOTFIX("DisplayFBData.UpdatePlayTime");
    const int32_t now = Now();
    int32_t lines = 0;
    if (m_IsReply)
        lines = Elapsed(now, m_ReplyTime) / kLineSeconds + 1;
    else if (IsOwnPost())
        lines = Elapsed(now, m_ReplyTime) / kLineSeconds;
    else
        lines = Elapsed(now, m_GetTime) / kLineSeconds;
    // Twelve seconds give 12 / 5 = 2 lines, or 3 for a reply; 40 seconds give 8, cut to 5. The
    // lower bound catches a start time ahead of the clock, where the quotient can be negative.
    m_PlayTime = std::clamp(lines, 0, kMaxPlayTime);
}

void FBDB::UpdateFB(int32_t id, bool isPost, int32_t getTime, bool isReply, int32_t replyAnswer) {
    ZY_HOTFIX("FBDB.UpdateFB", id, isPost, getTime, isReply, replyAnswer);
    const ZyFBQueryRow* row = FBRow(id);
    if (!row) return;
    const int32_t now = Now();
    // The held record is changed in place, so whoever shares the pointer sees the new values.
    // m_PlayTime keeps its old value until the next UpdatePlayTime.
    if (DisplayFBDataPtr held = GetDisplayData(id)) {
        held->m_IsPost = isPost;
        held->m_GetTime = getTime;
        held->m_IsReply = isReply;
        held->m_ReplyAnswer = replyAnswer;
        held->m_ReplyTime = now;
    } else if (!IsOwnRow(row) || isPost) {
        auto post = std::make_shared<DisplayFBData>(id, isPost, getTime, isReply, replyAnswer);
        // An arrival time ahead of the clock gives a negative age and so counts as young.
        if (Elapsed(now, getTime) < kYoungPostSeconds) {
            post->m_ReplyTime = now;
            post->m_PlayTime = 0;
        } else {
            post->m_PlayTime = DisplayFBData::kMaxPlayTime;
        }
        m_DisplayData.push_back(std::move(post));
    }
    // std::sort is not stable, so the id settles equal times; ids do not repeat here, because a
    // record is created only when none is held.
    std::sort(m_DisplayData.begin(), m_DisplayData.end(), [](const DisplayFBDataPtr& a, const DisplayFBDataPtr& b) {
        if (a->m_GetTime != b->m_GetTime) return a->m_GetTime > b->m_GetTime;
        return a->m_DataID < b->m_DataID;
    });
    // Runs even when no record was created above: that is how an own, unposted id reaches the wait
    // list.
    UpdateWaitData(id, isPost);
}

void FBDB::UpdateWaitData(int32_t id, bool isPost) {
    ZY_HOTFIX("FBDB.UpdateWaitData", id, isPost);
    if (!IsOwnRow(FBRow(id))) return;
    auto it = std::find(m_WaitData.begin(), m_WaitData.end(), id);
    if (isPost) {
        if (it != m_WaitData.end()) m_WaitData.erase(it);
    } else if (it == m_WaitData.end()) {
        m_WaitData.push_back(id);
    }
}

void FBDB::RemoveFB(int32_t id) {
    ZY_HOTFIX("FBDB.RemoveFB", id);
    auto it = std::find_if(m_DisplayData.begin(), m_DisplayData.end(),
                           [id](const DisplayFBDataPtr& p) { return p->m_DataID == id; });
    if (it == m_DisplayData.end()) return;
    m_DisplayData.erase(it);
    std::erase(m_WaitData, id);
}

bool FBDB::CanFBReply(int32_t id) const {
    ZY_HOTFIX_R("FBDB.CanFBReply", id);
    DisplayFBDataPtr post = GetDisplayData(id);
    return post && !post->m_IsReply;
}

DisplayFBDataPtr FBDB::GetDisplayData(int32_t id) const {
    ZY_HOTFIX_R("FBDB.GetDisplayData", id);
    for (const DisplayFBDataPtr& post : m_DisplayData)
        if (post->m_DataID == id) return post;
    return nullptr;
}
