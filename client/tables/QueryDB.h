/*
 * Declares the registry as a singleton component that holds plain pointers to tables owned
 * elsewhere. Control enters through one of the two InitDB overloads on the registered object,
 * which write the private slots; from then on readers use the static accessors, which find the
 * object through Registered() and return the slot as a pointer to const. The table classes are
 * only forward declared, so a reader must also include the header of the table it wants to use.
 * The accessors are generated in the source file from its macro list, and their names here must
 * match that list.
 */
#pragma once
// The table registry: one slot per table, filled once at start-up from the
// resource loader and kept for the whole run. Every reader reaches a table
// through its static property:
//
//   if (const ItemQueryTable* items = QueryDB::Item())
//       if (const ZyItemQueryRow* row = items->GetDataByID(id)) ...
//
// A property gives nothing before the registry exists and is filled, and for
// every table after the first one the fill could not find.
#include <functional>
#include <span>
#include <string_view>

#include "client/common/ComponentSingleton.h"

// Forward declarations are enough because this header only handles pointers to these types. They
// keep every user of the registry from being recompiled when some table's row layout changes.
class ILoadAdapter;
// The common interface in which a fetcher returns its tables; the fill casts it down to the
// concrete class, so a table stored under the wrong name is refused and not misread.
class IQueryTableInfo;
class LevelQueryTable;
class CardQueryTable;
class ExpertQueryTable;
class MainMapQueryTable;
class TextQueryTable;
class StageTextQueryTable;
class DialogQueryTable;
class CharQueryTable;
class SelectQueryTable;
class NewsQueryTable;
class RecordQueryTable;
class LineQueryTable;
class FBQueryTable;
class AbilityQueryTable;
class ItemQueryTable;
class AllAttrQueryTable;
class TextLimitQueryTable;
class ParameterQueryTable;
class DropQueryTable;
class StarAppraiseQueryTable;
class CharStateQueryTable;
class PVPQueryTable;
class EntertainmentPerformanceQueryTable;
class EntertainmentStageQueryTable;
class AchievementQueryTable;
class MissionQueryTable;
class MissionRewardQueryTable;
class AlbumQueryTable;
class CurrencyQueryTable;
class SigninQueryTable;
class SquareupActivityQueryTable;
class ScoreActivityQueryTable;
class MissionActivityQueryTable;
class ComplexActivityQueryTable;
class OutDoorQueryTable;
class MemoryQueryTable;
class CatQueryTable;
class ARQueryTable;
class FavorQueryTable;
class BuffQueryTable;
class ChannelQueryTable;
class TrainingQueryTable;
class SystemUnlockQueryTable;
class NPCPasserQueryTable;
class DispatchQueryTable;
class StageComboQueryTable;
class StageComboSheetQueryTable;
class ChatIconQueryTable;
class HelperQueryTable;
class NewVoiceNPCQueryTable;
class MailQueryTable;
class StarAmountQueryTable;
class PsychoTestQueryTable;
class PlotActivityQueryTable;
class ActivityScoreQueryTable;
class PushQueryTable;
class AvatarFrameQueryTable;
class LoginVoiceQueryTable;
class PetQueryTable;
class PetExteriorQueryTable;
class PetEquipQueryTable;
class FurnitureQueryTable;
class MessageEliminatePerformanceQueryTable;
class MessageEliminateTextQueryTable;
class RankingRewardQueryTable;
class CardSublimationQueryTable;
class DailyDialogGiftQueryTable;
class PVPScheduleQueryTable;

// Holds no table itself: the slots do not own what they point to, and the class deletes nothing.
// Whoever supplies the tables through the fetcher must keep them alive for as long as readers may
// call the accessors.
class QueryDB : public ComponentSingleton<QueryDB> {
public:
    // Gives the table stored under a table class name, or nothing.
    using TableFetcher = std::function<IQueryTableInfo*(std::string_view className)>;

    // The fill: fetches each table by class name in registry order, builds its
    // indexes and keeps the fetched object itself. Stops with false, logging
    // "SetTable<{0}> table:{1} Property:{2}", at the first table it cannot find.
    bool InitDB(const TableFetcher& fetchTable);
    // The fill from the resource loader's tables (FetchTable by class name).
    bool InitDB(ILoadAdapter* loadAdapter);

    // The registered registry, or nothing: unlike instance(), never creates one
    // (a registry made by a stray read would be empty and keep the boot's from
    // being filled).
    static QueryDB* Registered() { return IsValid() ? instance() : nullptr; }

    // Every table class name, in the order of the fill.
    static std::span<const std::string_view> TableClassNames();

    // First in the order of the fill. No other slot is written before this one, so null here means
    // that no table at all is available. The accessors from here on are safe to call before the
    // fill in the sense that they return null, so each caller has to test the result.
    static const LevelQueryTable* Level();
    static const CardQueryTable* Card();
    static const ExpertQueryTable* Expert();
    static const MainMapQueryTable* MainMap();
    static const TextQueryTable* Text();
    static const StageTextQueryTable* StageText();
    static const DialogQueryTable* Dialog();
    static const CharQueryTable* Char();
    static const SelectQueryTable* Select();
    static const NewsQueryTable* News();
    static const RecordQueryTable* Record();
    static const LineQueryTable* Line();
    static const FBQueryTable* FB();
    static const AbilityQueryTable* Ability();
    static const ItemQueryTable* Item();
    static const AllAttrQueryTable* AllAttr();
    static const TextLimitQueryTable* TextLimit();
    // Reads m_ParameterQueryTable. The property is shorter than the table class, and the macro row
    // ties the two together, so search for the class name as well when tracing its uses.
    static const ParameterQueryTable* Param();
    static const DropQueryTable* Drop();
    static const StarAppraiseQueryTable* StarAppraise();
    static const CharStateQueryTable* CharState();
    static const PVPQueryTable* PVP();
    static const EntertainmentPerformanceQueryTable* EntertainmentPerformance();
    static const EntertainmentStageQueryTable* EntertainmentStage();
    static const AchievementQueryTable* Achievement();
    static const MissionQueryTable* Mission();
    static const MissionRewardQueryTable* MissionReward();
    static const AlbumQueryTable* Album();
    static const CurrencyQueryTable* Currency();
    static const SigninQueryTable* Signin();
    static const SquareupActivityQueryTable* SquareupActivity();
    // A different table from ActivityScore() further down, despite the similar name. The two
    // return unrelated types, so mixing them up does not compile when the result is given an
    // explicit type.
    static const ScoreActivityQueryTable* ScoreActivity();
    static const MissionActivityQueryTable* MissionActivity();
    static const ComplexActivityQueryTable* ComplexActivity();
    static const OutDoorQueryTable* OutDoor();
    static const MemoryQueryTable* Memory();
    static const CatQueryTable* Cat();
    static const ARQueryTable* AR();
    static const FavorQueryTable* Favor();
    static const BuffQueryTable* Buff();
    static const ChannelQueryTable* Channel();
    static const TrainingQueryTable* Training();
    // The spelling is part of the interface: the macro row uses the same letters, and callers must
    // too. The slot behind it is m_SystemUnlockQueryTable, spelled after the class, so a rename
    // has to change this declaration, the macro row and the callers together.
    static const SystemUnlockQueryTable* SystemUnlcok();
    static const NPCPasserQueryTable* NPCPasser();
    static const DispatchQueryTable* Dispatch();
    static const StageComboQueryTable* StageCombo();
    static const StageComboSheetQueryTable* StageComboSheet();
    static const ChatIconQueryTable* ChatIcon();
    static const HelperQueryTable* Helper();
    static const NewVoiceNPCQueryTable* NewVoiceNPC();
    static const MailQueryTable* Mail();
    static const StarAmountQueryTable* StarAmount();
    static const PsychoTestQueryTable* PsychoTest();
    static const PlotActivityQueryTable* PlotActivity();
    static const ActivityScoreQueryTable* ActivityScore();
    // Gives the rows of push titles and texts, whose asset name is "C_Push"; the registry itself
    // looks the table up as "PushQueryTable".
    static const PushQueryTable* Push();
    static const AvatarFrameQueryTable* AvatarFrame();
    static const LoginVoiceQueryTable* LoginVoice();
    static const PetQueryTable* Pet();
    static const PetExteriorQueryTable* PetExterior();
    static const PetEquipQueryTable* PetEquip();
    static const FurnitureQueryTable* Furniture();
    static const MessageEliminatePerformanceQueryTable* MessageEliminatePerformance();
    static const MessageEliminateTextQueryTable* MessageEliminateText();
    static const RankingRewardQueryTable* RankingReward();
    static const CardSublimationQueryTable* CardSublimation();
    // Last in the order of the fill. Its slot is written only after every earlier table was found
    // in the same run, so a result other than null means the whole fill has succeeded at least
    // once. A table appended to the macro list takes over this role.
    static const DailyDialogGiftQueryTable* DailyDialogGift();

protected:
    // Registration: keeps the registry's object across scene loads.
    void OnInitialize() override;

private:
    // Takes the slot by reference so that T is deduced from the member's type, which gives both
    // the class to cast to and the name to fetch. The body can stay in the source file because
    // only InitDB there uses it.
    template <class T>
    bool SetTable(T*& slot, const char* slotName, std::string_view property, const TableFetcher& fetchTable);

    // Each slot starts as null and is written only by SetTable; nothing resets it. A repeated fill
    // overwrites the slots one by one up to the first table it cannot find, and those after it
    // keep their earlier pointers. The slot name is built by the macros as m_ plus the class name,
    // while the order of these members has no effect on the fill.
    LevelQueryTable* m_LevelQueryTable = nullptr;
    CardQueryTable* m_CardQueryTable = nullptr;
    ExpertQueryTable* m_ExpertQueryTable = nullptr;
    MainMapQueryTable* m_MainMapQueryTable = nullptr;
    TextQueryTable* m_TextQueryTable = nullptr;
    StageTextQueryTable* m_StageTextQueryTable = nullptr;
    DialogQueryTable* m_DialogQueryTable = nullptr;
    CharQueryTable* m_CharQueryTable = nullptr;
    SelectQueryTable* m_SelectQueryTable = nullptr;
    NewsQueryTable* m_NewsQueryTable = nullptr;
    RecordQueryTable* m_RecordQueryTable = nullptr;
    LineQueryTable* m_LineQueryTable = nullptr;
    FBQueryTable* m_FBQueryTable = nullptr;
    AbilityQueryTable* m_AbilityQueryTable = nullptr;
    ItemQueryTable* m_ItemQueryTable = nullptr;
    AllAttrQueryTable* m_AllAttrQueryTable = nullptr;
    TextLimitQueryTable* m_TextLimitQueryTable = nullptr;
    // Named after the class and not after its property Param, as the macros require.
    ParameterQueryTable* m_ParameterQueryTable = nullptr;
    DropQueryTable* m_DropQueryTable = nullptr;
    StarAppraiseQueryTable* m_StarAppraiseQueryTable = nullptr;
    CharStateQueryTable* m_CharStateQueryTable = nullptr;
    PVPQueryTable* m_PVPQueryTable = nullptr;
    EntertainmentPerformanceQueryTable* m_EntertainmentPerformanceQueryTable = nullptr;
    EntertainmentStageQueryTable* m_EntertainmentStageQueryTable = nullptr;
    AchievementQueryTable* m_AchievementQueryTable = nullptr;
    MissionQueryTable* m_MissionQueryTable = nullptr;
    MissionRewardQueryTable* m_MissionRewardQueryTable = nullptr;
    AlbumQueryTable* m_AlbumQueryTable = nullptr;
    CurrencyQueryTable* m_CurrencyQueryTable = nullptr;
    SigninQueryTable* m_SigninQueryTable = nullptr;
    SquareupActivityQueryTable* m_SquareupActivityQueryTable = nullptr;
    ScoreActivityQueryTable* m_ScoreActivityQueryTable = nullptr;
    MissionActivityQueryTable* m_MissionActivityQueryTable = nullptr;
    ComplexActivityQueryTable* m_ComplexActivityQueryTable = nullptr;
    OutDoorQueryTable* m_OutDoorQueryTable = nullptr;
    MemoryQueryTable* m_MemoryQueryTable = nullptr;
    CatQueryTable* m_CatQueryTable = nullptr;
    ARQueryTable* m_ARQueryTable = nullptr;
    FavorQueryTable* m_FavorQueryTable = nullptr;
    BuffQueryTable* m_BuffQueryTable = nullptr;
    ChannelQueryTable* m_ChannelQueryTable = nullptr;
    TrainingQueryTable* m_TrainingQueryTable = nullptr;
    SystemUnlockQueryTable* m_SystemUnlockQueryTable = nullptr;
    NPCPasserQueryTable* m_NPCPasserQueryTable = nullptr;
    DispatchQueryTable* m_DispatchQueryTable = nullptr;
    StageComboQueryTable* m_StageComboQueryTable = nullptr;
    StageComboSheetQueryTable* m_StageComboSheetQueryTable = nullptr;
    ChatIconQueryTable* m_ChatIconQueryTable = nullptr;
    HelperQueryTable* m_HelperQueryTable = nullptr;
    NewVoiceNPCQueryTable* m_NewVoiceNPCQueryTable = nullptr;
    MailQueryTable* m_MailQueryTable = nullptr;
    StarAmountQueryTable* m_StarAmountQueryTable = nullptr;
    PsychoTestQueryTable* m_PsychoTestQueryTable = nullptr;
    PlotActivityQueryTable* m_PlotActivityQueryTable = nullptr;
    ActivityScoreQueryTable* m_ActivityScoreQueryTable = nullptr;
    PushQueryTable* m_PushQueryTable = nullptr;
    AvatarFrameQueryTable* m_AvatarFrameQueryTable = nullptr;
    LoginVoiceQueryTable* m_LoginVoiceQueryTable = nullptr;
    PetQueryTable* m_PetQueryTable = nullptr;
    PetExteriorQueryTable* m_PetExteriorQueryTable = nullptr;
    PetEquipQueryTable* m_PetEquipQueryTable = nullptr;
    FurnitureQueryTable* m_FurnitureQueryTable = nullptr;
    MessageEliminatePerformanceQueryTable* m_MessageEliminatePerformanceQueryTable = nullptr;
    MessageEliminateTextQueryTable* m_MessageEliminateTextQueryTable = nullptr;
    RankingRewardQueryTable* m_RankingRewardQueryTable = nullptr;
    CardSublimationQueryTable* m_CardSublimationQueryTable = nullptr;
    // Set last, so it is the final slot to change from null in a complete fill.
    DailyDialogGiftQueryTable* m_DailyDialogGiftQueryTable = nullptr;
};

// The registry under its namespace name as well.
namespace ZyDB {
using ::QueryDB;
}  // namespace ZyDB
