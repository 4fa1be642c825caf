// Beat maps: a text either reads as a map or says why not; a read map writes out
// and reads back the same, and every question the rhythm screen asks of it
// answers without fault.
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/stage/minigames/BeatNodes.h"
#include "fuzz/FuzzTarget.h"

ZY_FUZZ_TARGET(beat_map) {
    std::string error;
    auto map = BeatNodes::FromJson("fuzz", std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!map) {
        ZY_FUZZ_CHECK(!error.empty());
        return 0;
    }
    const std::string text = map->ToJson();
    auto again = BeatNodes::FromJson("fuzz", text, &error);
    ZY_FUZZ_CHECK(again != nullptr);
    ZY_FUZZ_CHECK(again->ToJson() == text);

    auto play = map->Clone();
    const int32_t counted = play->GetNodeCount();
    ZY_FUZZ_CHECK(counted >= 0 && static_cast<size_t>(counted) <= play->l_Nodes.size());
    ZY_FUZZ_CHECK(play->GetPerfectScore() >= 0);
    play->ForceSort();
    std::vector<const BaseNode*> due;
    for (const BaseNode& n : play->GetNodes()) {
        play->GetGenerateNodesByPos(n.i_GeneratePos, due);
        ZY_FUZZ_CHECK(due.size() <= play->l_Nodes.size());
        (void)play->GetNoteTimeSec(n.i_BeatPos);
        (void)play->BeatsCenterWithOffset(n.i_BeatPos, n.e_Type, play->SecondsPerNode());
        ZY_FUZZ_CHECK(play->GetNodeIndex(n.i_BeatPos) >= 0);
    }
    (void)play->GetTotalBeatsCenterWithOffset(play->SecondsPerNode());
    if (!play->l_Nodes.empty()) {
        const int32_t pos = play->l_Nodes.front().i_BeatPos;
        play->AdjustNode(pos, enum_BeatType::Single);
        play->RemoveNode(pos);
        play->SetNode(pos, enum_BeatType::Single);
        ZY_FUZZ_CHECK(play->ContainsNode(pos));
    }
    return 0;
}
