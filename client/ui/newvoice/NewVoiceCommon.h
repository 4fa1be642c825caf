#pragma once
// What the new voice screens share: the room and the player's place in it, the
// stage row of an event and difficulty, the difficulty names, a member's cell
// (avatar, level, name, attribute sums, support text), an item cell, and the
// room's notices (swap requests and answers, refused invitations, leaving).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "client/store/social/NewVoiceDB.h"
#include "client/common/Refresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CardData;
class ILoadAdapter;
class ZyMainMapQueryRow;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

namespace NewVoiceCommon {

ZyDB::NewVoiceDB* Voice();
// The room, or nothing while the player is in none.
ZyDB::NewVoiceStageData* Room();
// The player's own id (0 before the player record).
int32_t MyID();
// The player's own member record of the room, or nothing.
ZyDB::NewVoicePlayerData* Me();

ZyDB::NewVoicePlayerData* FindMember(const std::shared_ptr<ZyDB::NewVoiceTeam>& team, int32_t id);
ZyDB::NewVoicePlayerData* MemberAt(const std::shared_ptr<ZyDB::NewVoiceTeam>& team, int32_t position);

// The new voice stage of a stage group at a difficulty, or nothing.
const ZyMainMapQueryRow* StageRowOfGroup(int32_t group, int32_t difficulty);
// The same for an event id (its m_TypeValue is the group).
const ZyMainMapQueryRow* StageRow(int32_t recommendID, int32_t difficulty);
// The stage texts of m_StageNameID and m_StageInfoID ("" without a row).
std::string StageName(const ZyMainMapQueryRow* row);
std::string StageInfo(const ZyMainMapQueryRow* row);
// Texts 9001 to 9005 for difficulties 1 to 5, empty otherwise.
std::string DifficultyName(int32_t difficulty);
// Another player's name as a format argument of a rich text: no tag can form.
std::string EscapeMarkup(const std::string& text);

// Base attribute k (1 to 4) of a card, 0 when it has none.
int32_t BaseAttrOf(const CardData& card, int32_t k);
// The four base attribute sums over a member's cards.
std::array<int32_t, 4> CardSums(const std::shared_ptr<ZyDB::CardList>& cards);

// Avatar, frame, level, name, the four sums and the support text of a member or
// an invitable player: children "avatar", "frame", "lv", "name", "attr1".."attr4",
// "support" under the cell (missing children are skipped).
class MemberCell {
public:
    void Bind(engine::GameObject* cell);
    void Draw(ILoadAdapter* loader, int32_t icon, bool iconEvolve, int32_t frame, int32_t level, const std::string& name,
              const std::shared_ptr<ZyDB::CardList>& cards, bool withSupport);

    engine::Ref<engine::GameObject> m_Cell;
    engine::Ref<engine::Image> m_Avatar, m_Frame;
    engine::Ref<engine::UIText> m_Level, m_Name, m_Support;
    std::array<engine::Ref<engine::UIText>, 4> m_Attrs;
};

// One item cell: "number", "name", "icon", "frame" under the cell. Fill hides the
// cell when the item has no row; card and card-clip items take the frame of the
// card's rarity (hidden without a card row), others the item's quality.
class ItemCell {
public:
    void Bind(engine::GameObject* cell);
    // `name` empty: the item row's name.
    bool Fill(ILoadAdapter* loader, int32_t itemID, int32_t count, const std::string& name);

    engine::Ref<engine::GameObject> m_Cell;
    engine::Ref<engine::UIText> m_NumberText, m_NameText;
    engine::Ref<engine::Image> m_Image, m_FrameRarityImage;
};

// The room's notices as the room, invitation and team screens show them.
// A payload of another type, or a player not in the room, shows nothing.
void OnRequestChangePosition(IRefreshData* data);
void OnReplyChangePosition(IRefreshData* data);
void OnReplyInvite(IRefreshData* data);
// Toast 9208, then back to the entry screen when it is in the stack, else home.
void OnLeaveNewVoiceRoom();

}  // namespace NewVoiceCommon
