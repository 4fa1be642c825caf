#pragma once
// A beat map: the song's tempo and grid, its clip, how long the game lasts and
// the beats to tap, each a node on the grid. Loaded through "musicgame_ab_map"
// as the data class "BeatNodes" (JSON with the fields below); a screen that plays
// a map plays its own Clone(), so GetNodeCount's write of I_EndPos stays off the
// loader's cached instance.
//
//   auto map = BeatNodes::FromJson("musicgame_001", text, &error);
//   int32_t counted = map->GetNodeCount();          // sets I_EndPos first
//   for (const BaseNode& n : map->GetGenerateNodesByPos(pos)) Spawn(n);
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

enum class enum_BeatType : int32_t { Invalid = -1, Single = 1 };

struct BaseNode {
    BaseNode() = default;
    // The generate position follows from the hit position and the live time.
    BaseNode(int32_t beatPos, enum_BeatType type, int32_t liveTime);

    int32_t i_BeatPos = 0;
    enum_BeatType e_Type = enum_BeatType::Invalid;
    int32_t i_BeatLiveTime = 0;
    int32_t i_GeneratePos = 0;
};

class BeatNodes : public engine::DataAsset {
public:
    static const std::string& StaticClassName();
    // Registers the reader of "BeatNodes" with the asset factory (once).
    static void Register();
    // Null (and the reason in `error`) when the text is no beat map; missing fields keep
    // the values of a new map.
    static std::shared_ptr<BeatNodes> FromJson(std::string name, std::string_view text, std::string* error = nullptr);
    std::string ToJson() const;
    // Why the rhythm game cannot play this map (empty: it can). A negative F_Time
    // would hold the song before its start for good.
    std::string Fault() const;

    explicit BeatNodes(std::string name = "BeatNodes");
    std::shared_ptr<BeatNodes> Clone() const;

    // Seconds per node: 60 / bpm / nodes per beat, single precision.
    float SecondsPerNode() const;

    void Clear();
    int32_t GetPerfectScore() const;
    std::vector<BaseNode>& GetNodes() { return l_Nodes; }
    const std::vector<BaseNode>& GetNodes() const { return l_Nodes; }
    void ForceSort();
    bool ContainsNode(int32_t pos) const;
    bool ContainsNodeByLiveTime(int32_t pos) const;
    void SetNode(int32_t pos, enum_BeatType type);
    const BaseNode* GetNodeByPos(int32_t pos) const;
    void AdjustNode(int32_t pos, enum_BeatType type);
    void RemoveNode(int32_t pos);
    const BaseNode* GetGenerateNodeByPos(int32_t pos) const;
    // Every node, in list order, due by `pos` and playable within I_EndPos (a new list).
    std::vector<BaseNode> GetGenerateNodesByPos(int32_t pos) const;
    // Fills `out` (cleared first) as GetGenerateNodesByPos does, without a new list each frame.
    void GetGenerateNodesByPos(int32_t pos, std::vector<const BaseNode*>& out) const;
    const BaseNode& GetNodeByIndex(int32_t i) const { return l_Nodes.at(static_cast<size_t>(i)); }
    int32_t GetNodeIndex(int32_t pos) const;
    int32_t GetNodeCount();
    std::map<float, int32_t> GetTotalBeatsCenterWithOffset(float f_beatEach) const;
    std::vector<float> BeatsCenterWithOffset(int32_t pos, enum_BeatType type, float f_beatEach) const;
    float GetNoteTimeSec(int32_t pos) const;

    std::vector<BaseNode> l_Nodes;
    int32_t I_BeatPerMinute = 144;
    int32_t I_ConstNodePerBeat = 48;
    int32_t I_NodePerBeat = 4;
    float F_BeatStartOffset = 0;
    // The song clip's asset name ("" when none).
    std::string AC_ClipToPlay;
    float F_Time = 30;
    int32_t I_LiveTime = 75;
    int32_t I_EndPos = 0;
    std::optional<BaseNode> tempNode;
};

// trunc(x) as a 32-bit integer, saturating at the ends of the range; NaN gives 0.
int32_t SaturatingTrunc(float x);
