/*
 * Holds the beat map of a song: a list of nodes at integer positions plus the tempo, length and
 * offset that turn positions into seconds. Register hooks the JSON reader into the asset factory,
 * and FromJson rejects a malformed map with a reason instead of loading half of it. The editing
 * methods change the list by position and leave the node they displaced in tempNode. The playing
 * side asks which nodes are due to appear, and that answer depends on I_EndPos, which GetNodeCount
 * derives from the song length; call it again after changing the time or tempo.
 */
#include "client/ui/stage/minigames/BeatNodes.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "client/common/WrapInt.h"
#include "engine/assets/AssetFactory.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

// Casting a float outside the int32 range is undefined, so the limits are tested first. 2147483647
// has no exact float, hence the test against 2147483648 with >=. 7.9 gives 7, -7.9 gives -7, and
// NaN gives 0.
int32_t SaturatingTrunc(float x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483648.0f) return INT32_MAX;
    if (x <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(x);
}

namespace {
// Hit position plus live time, free of overflow.
int64_t Plus(int32_t a, int32_t b) { return static_cast<int64_t>(a) + b; }
}  // namespace

// The generate position is where the node appears, its live time ahead of the hit: position 40
// with live time 8 appears at 32. It is computed once here, so nodes are replaced whole instead of
// having single fields edited.
BaseNode::BaseNode(int32_t beatPos, enum_BeatType type, int32_t liveTime)
    : i_BeatPos(beatPos), e_Type(type), i_BeatLiveTime(liveTime), i_GeneratePos(WrapInt::Sub(beatPos, liveTime)) {}

const std::string& BeatNodes::StaticClassName() {
    static const std::string n = "BeatNodes";
    return n;
}

// The static initialiser runs once, so calling this repeatedly registers a single loader. A map
// that fails to parse is logged under its asset name and yields null.
void BeatNodes::Register() {
    static const bool done = [] {
        engine::AssetFactory::Register(StaticClassName(), [](const engine::AssetSource& s) -> engine::AssetPtr {
            std::string error;
            auto map = FromJson(std::string(s.name), {reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size()}, &error);
            if (!map) engine::Debug::LogError("BeatNodes " + std::string(s.name) + ": " + error);
            return map;
        });
        return true;
    }();
    (void)done;
}

BeatNodes::BeatNodes(std::string name) : engine::DataAsset(std::move(name), StaticClassName()) {}

// Top-level keys may be absent and then keep the member defaults, but a key of the wrong type
// fails the load. On failure the result is null and the reason goes to error, which may itself be
// null.
std::shared_ptr<BeatNodes> BeatNodes::FromJson(std::string name, std::string_view text, std::string* error) {
    using nlohmann::json;
    auto fail = [error](const std::string& why) -> std::shared_ptr<BeatNodes> {
        if (error) *error = why;
        return nullptr;
    };
    // With exceptions switched off, broken text gives a discarded value, which is no object and so
    // fails the next test.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_object()) return fail("not a JSON object");
    auto map = std::make_shared<BeatNodes>(std::move(name));
    // An absent key counts as success and leaves out untouched. The value is read as 64 bits so
    // that 2147483648 is refused instead of being cut down to 32.
    auto integer = [&](const char* key, int32_t& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number_integer()) return false;
        const int64_t v = it->get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int32_t>(v);
        return true;
    };
    auto number = [&](const char* key, float& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) return false;
        // Beyond single precision is no time either: it would be written out as null.
        out = it->get<float>();
        return std::isfinite(out);
    };
    // The last branch of the chain takes whatever is left, so a new key needs its own branch as
    // well as a place in the list, or it would overwrite I_EndPos.
    for (const char* k : {"I_BeatPerMinute", "I_ConstNodePerBeat", "I_NodePerBeat", "I_LiveTime", "I_EndPos"}) {
        int32_t* field = std::string_view(k) == "I_BeatPerMinute"      ? &map->I_BeatPerMinute
                         : std::string_view(k) == "I_ConstNodePerBeat" ? &map->I_ConstNodePerBeat
                         : std::string_view(k) == "I_NodePerBeat"      ? &map->I_NodePerBeat
                         : std::string_view(k) == "I_LiveTime"         ? &map->I_LiveTime
                                                                       : &map->I_EndPos;
        if (!integer(k, *field)) return fail(std::string(k) + " is no 32-bit integer");
    }
    if (!number("F_Time", map->F_Time)) return fail("F_Time is no number");
    if (!number("F_BeatStartOffset", map->F_BeatStartOffset)) return fail("F_BeatStartOffset is no number");
    // A null clip is accepted like an absent one and keeps the default.
    if (auto it = j.find("AC_ClipToPlay"); it != j.end()) {
        if (it->is_string()) map->AC_ClipToPlay = it->get<std::string>();
        else if (!it->is_null()) return fail("AC_ClipToPlay is no clip name");
    }
    if (auto it = j.find("l_Nodes"); it != j.end()) {
        if (!it->is_array()) return fail("l_Nodes is no list");
        map->l_Nodes.reserve(it->size());
        for (const json& n : *it) {
            if (!n.is_object()) return fail("a node is no object");
            // Unlike the top-level reader, this one treats an absent key as a failure: a node has
            // no sensible default position.
            auto field = [&](const char* key, int32_t& out) {
                auto f = n.find(key);
                if (f == n.end() || !f->is_number_integer()) return false;
                const int64_t v = f->get<int64_t>();
                if (v < INT32_MIN || v > INT32_MAX) return false;
                out = static_cast<int32_t>(v);
                return true;
            };
            int32_t pos = 0, type = 0, live = 0;
            if (!field("i_BeatPos", pos) || !field("e_Type", type) || !field("i_BeatLiveTime", live))
                return fail("a node needs the integers i_BeatPos, e_Type and i_BeatLiveTime");
            // Type 1 becomes Single and any other number Invalid, so an unknown type does not fail
            // the load. Nodes keep the order of the text; nothing sorts them here.
            map->l_Nodes.emplace_back(pos, type == 1 ? enum_BeatType::Single : enum_BeatType::Invalid, live);
        }
    }
    // Checked last, when the fields have their final values.
    if (std::string why = map->Fault(); !why.empty()) return fail(why);
    return map;
}

// An empty string means the map is usable. A time of 0 passes; -0.5 does not.
std::string BeatNodes::Fault() const {
    if (F_Time < 0) return engine::Format("F_Time {0} is negative: the song would never start", F_Time);
    return {};
}

// Generate positions are left out because the node constructor derives them again. I_EndPos is
// left out too; GetNodeCount computes it from F_Time and the tempo.
std::string BeatNodes::ToJson() const {
    nlohmann::json nodes = nlohmann::json::array();
    for (const BaseNode& n : l_Nodes)
        nodes.push_back({{"i_BeatPos", n.i_BeatPos}, {"e_Type", static_cast<int32_t>(n.e_Type)}, {"i_BeatLiveTime", n.i_BeatLiveTime}});
    nlohmann::json j = {{"l_Nodes", nodes},
                        {"I_BeatPerMinute", I_BeatPerMinute},
                        {"I_ConstNodePerBeat", I_ConstNodePerBeat},
                        {"I_NodePerBeat", I_NodePerBeat},
                        {"F_BeatStartOffset", F_BeatStartOffset},
                        {"AC_ClipToPlay", AC_ClipToPlay},
                        {"F_Time", F_Time},
                        {"I_LiveTime", I_LiveTime}};
    return j.dump();
}

// Copies field by field, including tempNode and I_EndPos, so a new member has to be added here
// too. The nodes are values, so edits to the copy do not reach this map.
std::shared_ptr<BeatNodes> BeatNodes::Clone() const {
    auto copy = std::make_shared<BeatNodes>(name());
    copy->l_Nodes = l_Nodes;
    copy->I_BeatPerMinute = I_BeatPerMinute;
    copy->I_ConstNodePerBeat = I_ConstNodePerBeat;
    copy->I_NodePerBeat = I_NodePerBeat;
    copy->F_BeatStartOffset = F_BeatStartOffset;
    copy->AC_ClipToPlay = AC_ClipToPlay;
    copy->F_Time = F_Time;
    copy->I_LiveTime = I_LiveTime;
    copy->I_EndPos = I_EndPos;
    copy->tempNode = tempNode;
    return copy;
}

// At 120 beats per minute and 4 nodes per beat this is 60 / 120 / 4 = 0.125 seconds. A tempo of 0
// gives infinity, not a crash, as the division is in float.
float BeatNodes::SecondsPerNode() const {
    return 60.0f / static_cast<float>(I_BeatPerMinute) / static_cast<float>(I_ConstNodePerBeat);
}

void BeatNodes::Clear() { l_Nodes.clear(); }

// Each Single node is worth one point; Invalid nodes count nothing.
int32_t BeatNodes::GetPerfectScore() const {
    return static_cast<int32_t>(std::count_if(l_Nodes.begin(), l_Nodes.end(),
                                              [](const BaseNode& n) { return n.e_Type == enum_BeatType::Single; }));
}

// SetNode finds its insertion place by assuming ascending positions, so a list loaded out of order
// needs this first. Nodes at the same position keep their relative order.
void BeatNodes::ForceSort() {
    // A stable sort: a comparison that never answers "equal" is no strict weak order.
    std::stable_sort(l_Nodes.begin(), l_Nodes.end(), [](const BaseNode& a, const BaseNode& b) { return a.i_BeatPos < b.i_BeatPos; });
}

bool BeatNodes::ContainsNode(int32_t pos) const { return GetNodeByPos(pos) != nullptr; }

// Computes the appearing position in 64 bits, so an extreme pair cannot wrap round and match by
// accident.
bool BeatNodes::ContainsNodeByLiveTime(int32_t pos) const {
    return std::any_of(l_Nodes.begin(), l_Nodes.end(),
                       [pos](const BaseNode& n) { return static_cast<int64_t>(n.i_BeatPos) - n.i_BeatLiveTime == pos; });
}

// Replaces the first node at this position or inserts a new one, with the map's current I_LiveTime
// either way. tempNode keeps the replaced node and is empty after an insert, which tells the two
// cases apart.
void BeatNodes::SetNode(int32_t pos, enum_BeatType type) {
    BaseNode node(pos, type, I_LiveTime);
    for (BaseNode& n : l_Nodes)
        if (n.i_BeatPos == pos) {
            tempNode = n;
            n = node;
            return;
        }
    tempNode.reset();
    // Inserting before the first larger position keeps an ascending list ascending: 20 goes
    // between 10 and 30. With none larger, the node goes at the end.
    auto at = std::find_if(l_Nodes.begin(), l_Nodes.end(), [pos](const BaseNode& n) { return n.i_BeatPos > pos; });
    l_Nodes.insert(at, node);
}

// The pointer leads into l_Nodes, so inserting, removing or sorting nodes makes it unusable.
const BaseNode* BeatNodes::GetNodeByPos(int32_t pos) const {
    for (const BaseNode& n : l_Nodes)
        if (n.i_BeatPos == pos) return &n;
    return nullptr;
}

// Changes an existing node and never inserts, unlike SetNode. A missing position is logged and
// clears tempNode.
void BeatNodes::AdjustNode(int32_t pos, enum_BeatType type) {
    for (BaseNode& n : l_Nodes)
        if (n.i_BeatPos == pos) {
            tempNode = n;
            n = BaseNode(pos, type, I_LiveTime);
            return;
        }
    tempNode.reset();
    engine::Debug::LogError("Can't Adjust A Unexisted Node!Pos:" + std::to_string(pos));
}

void BeatNodes::RemoveNode(int32_t pos) {
    auto it = std::find_if(l_Nodes.begin(), l_Nodes.end(), [pos](const BaseNode& n) { return n.i_BeatPos == pos; });
    if (it == l_Nodes.end()) {
        tempNode.reset();
        return;
    }
    // The node is copied before the erase destroys it.
    tempNode = *it;
    l_Nodes.erase(it);
}

// Wants an exact match and returns the first in list order, even if several nodes appear at this
// position.
const BaseNode* BeatNodes::GetGenerateNodeByPos(int32_t pos) const {
    for (const BaseNode& n : l_Nodes)
        if (n.i_GeneratePos == pos) return &n;
    return nullptr;
}

// Returns the nodes already due, not just those appearing now: at 32 a node at 40 with live time 8
// is in, one at 41 is not. Earlier nodes come back on each call, so the caller must track which it
// has handled.
std::vector<BaseNode> BeatNodes::GetGenerateNodesByPos(int32_t pos) const {
    std::vector<BaseNode> out;
    for (const BaseNode& n : l_Nodes)
        if (n.i_GeneratePos <= pos && n.i_BeatPos <= I_EndPos) out.push_back(n);
    return out;
}

// Same selection without copying nodes, for a vector the caller reuses. The pointers hold until
// l_Nodes changes.
void BeatNodes::GetGenerateNodesByPos(int32_t pos, std::vector<const BaseNode*>& out) const {
    out.clear();
    for (const BaseNode& n : l_Nodes)
        if (n.i_GeneratePos <= pos && n.i_BeatPos <= I_EndPos) out.push_back(&n);
}

int32_t BeatNodes::GetNodeIndex(int32_t pos) const {
    for (size_t i = 0; i < l_Nodes.size(); ++i)
        if (l_Nodes[i].i_BeatPos == pos) return static_cast<int32_t>(i);
    return -1;
}

// Besides counting, this refreshes I_EndPos, so it is not const. 60 seconds at 0.125 per node end
// at 480. A node counts if its position plus live time fits: 472 with live time 8 does, 473 does
// not.
int32_t BeatNodes::GetNodeCount() {
    I_EndPos = SaturatingTrunc(F_Time / SecondsPerNode());
    int32_t count = 0;
    for (const BaseNode& n : l_Nodes)
        if (Plus(n.i_BeatPos, n.i_BeatLiveTime) <= I_EndPos) ++count;
    return count;
}

// Maps the time of each Single node to its index in l_Nodes: position 40 at 0.125 gives key 5.0.
// If two nodes share a time the later index wins, and the indices hold until the list changes.
std::map<float, int32_t> BeatNodes::GetTotalBeatsCenterWithOffset(float f_beatEach) const {
    std::map<float, int32_t> out;
    for (size_t i = 0; i < l_Nodes.size(); ++i)
        if (l_Nodes[i].e_Type == enum_BeatType::Single)
            out[static_cast<float>(l_Nodes[i].i_BeatPos) * f_beatEach] = static_cast<int32_t>(i);
    return out;
}

// Gives one time for a Single node and an empty list for other types. Position 40 at 0.125 with an
// offset of 0.5 gives 5.5.
std::vector<float> BeatNodes::BeatsCenterWithOffset(int32_t pos, enum_BeatType type, float f_beatEach) const {
    if (type != enum_BeatType::Single) return {};
    return {static_cast<float>(pos) * f_beatEach + F_BeatStartOffset};
}

// Position 40 at 120 beats and 4 nodes per beat is 40 * 60 / 480 = 5 seconds, without
// F_BeatStartOffset.
float BeatNodes::GetNoteTimeSec(int32_t pos) const {
    return static_cast<float>(pos) * 60.0f / static_cast<float>(WrapInt::Mul(I_BeatPerMinute, I_ConstNodePerBeat));
}
