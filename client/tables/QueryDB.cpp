/*
 * Fills the table registry and serves its slots, all from one macro list that pairs a property
 * name with a table class. The list is expanded three times: into the fetch steps of the fill,
 * into the array of class names, and into the static accessors. A fill runs from InitDB through
 * the fetcher to SetTable, which checks, builds and stores one table; the accessors later read the
 * same slots. InitDB must therefore run on the registered object before a reader can get a table.
 * A new table needs its include and list row here, plus its forward declaration, accessor and slot
 * in the header.
 */
#include "client/tables/QueryDB.h"

#include "client/assets/ResourceLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/text/Format.h"

#include "client/tables/LevelQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ExpertQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/tables/DialogQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/SelectQueryTable.h"
#include "client/tables/NewsQueryTable.h"
#include "client/tables/RecordQueryTable.h"
#include "client/tables/LineQueryTable.h"
#include "client/tables/FBQueryTable.h"
#include "client/tables/AbilityQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/AllAttrQueryTable.h"
#include "client/tables/TextLimitQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/DropQueryTable.h"
#include "client/tables/StarAppraiseQueryTable.h"
#include "client/tables/CharStateQueryTable.h"
#include "client/tables/PVPQueryTable.h"
#include "client/tables/EntertainmentPerformanceQueryTable.h"
#include "client/tables/EntertainmentStageQueryTable.h"
#include "client/tables/AchievementQueryTable.h"
#include "client/tables/MissionQueryTable.h"
#include "client/tables/MissionRewardQueryTable.h"
#include "client/tables/AlbumQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/SigninQueryTable.h"
#include "client/tables/SquareupActivityQueryTable.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/tables/MissionActivityQueryTable.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/tables/MemoryQueryTable.h"
#include "client/tables/CatQueryTable.h"
#include "client/tables/ARQueryTable.h"
#include "client/tables/FavorQueryTable.h"
#include "client/tables/BuffQueryTable.h"
#include "client/tables/ChannelQueryTable.h"
#include "client/tables/TrainingQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/tables/NPCPasserQueryTable.h"
#include "client/tables/DispatchQueryTable.h"
#include "client/tables/StageComboQueryTable.h"
#include "client/tables/StageComboSheetQueryTable.h"
#include "client/tables/ChatIconQueryTable.h"
#include "client/tables/HelperQueryTable.h"
#include "client/tables/NewVoiceNPCQueryTable.h"
#include "client/tables/MailQueryTable.h"
#include "client/tables/StarAmountQueryTable.h"
#include "client/tables/PsychoTestQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/ActivityScoreQueryTable.h"
#include "client/tables/PushQueryTable.h"
#include "client/tables/AvatarFrameQueryTable.h"
#include "client/tables/LoginVoiceQueryTable.h"
#include "client/tables/PetQueryTable.h"
#include "client/tables/PetExteriorQueryTable.h"
#include "client/tables/PetEquipQueryTable.h"
#include "client/tables/FurnitureQueryTable.h"
#include "client/tables/MessageEliminatePerformanceQueryTable.h"
#include "client/tables/MessageEliminateTextQueryTable.h"
#include "client/tables/RankingRewardQueryTable.h"
#include "client/tables/CardSublimationQueryTable.h"
#include "client/tables/DailyDialogGiftQueryTable.h"
#include "client/tables/PVPScheduleQueryTable.h"

// Registry order: the order of the fill.
#define ZY_QUERY_DB_TABLES(X) \
    X(Level, LevelQueryTable) \
    X(Card, CardQueryTable) \
    X(Expert, ExpertQueryTable) \
    X(MainMap, MainMapQueryTable) \
    X(Text, TextQueryTable) \
    X(StageText, StageTextQueryTable) \
    X(Dialog, DialogQueryTable) \
    X(Char, CharQueryTable) \
    X(Select, SelectQueryTable) \
    X(News, NewsQueryTable) \
    X(Record, RecordQueryTable) \
    X(Line, LineQueryTable) \
    X(FB, FBQueryTable) \
    X(Ability, AbilityQueryTable) \
    X(Item, ItemQueryTable) \
    X(AllAttr, AllAttrQueryTable) \
    X(TextLimit, TextLimitQueryTable) \
    X(Param, ParameterQueryTable) \
    X(Drop, DropQueryTable) \
    X(StarAppraise, StarAppraiseQueryTable) \
    X(CharState, CharStateQueryTable) \
    X(PVP, PVPQueryTable) \
    X(EntertainmentPerformance, EntertainmentPerformanceQueryTable) \
    X(EntertainmentStage, EntertainmentStageQueryTable) \
    X(Achievement, AchievementQueryTable) \
    X(Mission, MissionQueryTable) \
    X(MissionReward, MissionRewardQueryTable) \
    X(Album, AlbumQueryTable) \
    X(Currency, CurrencyQueryTable) \
    X(Signin, SigninQueryTable) \
    X(SquareupActivity, SquareupActivityQueryTable) \
    X(ScoreActivity, ScoreActivityQueryTable) \
    X(MissionActivity, MissionActivityQueryTable) \
    X(ComplexActivity, ComplexActivityQueryTable) \
    X(OutDoor, OutDoorQueryTable) \
    X(Memory, MemoryQueryTable) \
    X(Cat, CatQueryTable) \
    X(AR, ARQueryTable) \
    X(Favor, FavorQueryTable) \
    X(Buff, BuffQueryTable) \
    X(Channel, ChannelQueryTable) \
    X(Training, TrainingQueryTable) \
    X(SystemUnlcok, SystemUnlockQueryTable) \
    X(NPCPasser, NPCPasserQueryTable) \
    X(Dispatch, DispatchQueryTable) \
    X(StageCombo, StageComboQueryTable) \
    X(StageComboSheet, StageComboSheetQueryTable) \
    X(ChatIcon, ChatIconQueryTable) \
    X(Helper, HelperQueryTable) \
    X(NewVoiceNPC, NewVoiceNPCQueryTable) \
    X(Mail, MailQueryTable) \
    X(StarAmount, StarAmountQueryTable) \
    X(PsychoTest, PsychoTestQueryTable) \
    X(PlotActivity, PlotActivityQueryTable) \
    X(ActivityScore, ActivityScoreQueryTable) \
    X(Push, PushQueryTable) \
    X(AvatarFrame, AvatarFrameQueryTable) \
    X(LoginVoice, LoginVoiceQueryTable) \
    X(Pet, PetQueryTable) \
    X(PetExterior, PetExteriorQueryTable) \
    X(PetEquip, PetEquipQueryTable) \
    X(Furniture, FurnitureQueryTable) \
    X(MessageEliminatePerformance, MessageEliminatePerformanceQueryTable) \
    X(MessageEliminateText, MessageEliminateTextQueryTable) \
    X(RankingReward, RankingRewardQueryTable) \
    X(CardSublimation, CardSublimationQueryTable) \
    X(DailyDialogGift, DailyDialogGiftQueryTable)

// Fills one slot. The name and property texts serve only the log; the lookup key is T::TypeName.
// The slot is untouched on failure, so it keeps whatever it held before, which is null on a first
// fill.
template <class T>
bool QueryDB::SetTable(T*& slot, const char* slotName, std::string_view property, const TableFetcher& fetchTable) {
    // An empty fetcher, a null result and a table of another class all end as null here, since
    // dynamic_cast passes null through and gives null on a type mismatch. The cast needs the full
    // table type, which is why the table headers are included above.
    T* table = dynamic_cast<T*>(fetchTable ? fetchTable(T::TypeName) : nullptr);
    if (!table) {
        // For the Push row this logs "SetTable<m_PushQueryTable> table:PushQueryTable
        // Property:PushQueryTable Push": the class name fills two places and the property comes
        // last.
        engine::Debug::LogError(
            engine::Format("SetTable<{0}> table:{1} Property:{2} {3}", slotName, T::TypeName, T::TypeName, property));
        return false;
    }
    // A table whose build reports a fault is kept all the same.
    table->BuildOnce();
    // Stored only after the build call, so an accessor does not hand out a table this fill has yet
    // to build.
    slot = table;
    return true;
}

// Not all or nothing: if the Card table is missing, the Level slot stays set, the Card slot and
// those after it are not written, and the result is false. Calling it again starts over from the
// first row.
bool QueryDB::InitDB(const TableFetcher& fetchTable) {
// The return sits in the macro body, so it leaves InitDB itself at the first failed row. The ##
// joins m_ to the class name, so each slot must be named exactly m_ plus its table class or the
// expansion does not compile.
#define ZY_SET_TABLE(PROPERTY, TABLE) \
    if (!SetTable(m_##TABLE, "m_" #TABLE, #PROPERTY, fetchTable)) return false;
    ZY_QUERY_DB_TABLES(ZY_SET_TABLE)
#undef ZY_SET_TABLE
    return true;
}

// Wraps the loader in a fetcher and runs the other overload, so both ways in share the same order,
// checks and logging.
bool QueryDB::InitDB(ILoadAdapter* loadAdapter) {
    // Checked up front because the lambda below dereferences the pointer for each table.
    if (!loadAdapter) {
        engine::Debug::LogError("QueryDB.InitDB: no resource loader");
        return false;
    }
    // The lambda converts to TableFetcher, which selects the other overload. It is used only
    // during this call and not stored, so capturing the raw pointer is enough. Its cast reaches
    // the common table interface and SetTable then casts on to the concrete class; a loaded object
    // that fails either cast counts as not found.
    return InitDB([loadAdapter](std::string_view className) -> IQueryTableInfo* {
        // The loader keeps its tables for the whole run; the registry holds them by pointer.
        return dynamic_cast<IQueryTableInfo*>(loadAdapter->FetchTable(std::string(className)).get());
    });
}

// The span points into a static array, so it stays valid after the return. Coming from the same
// list as the fill, names[0] is the Level table's class name and names[1] the Card table's.
std::span<const std::string_view> QueryDB::TableClassNames() {
#define ZY_TABLE_NAME(PROPERTY, TABLE) TABLE::TypeName,
    static constexpr std::string_view names[] = {ZY_QUERY_DB_TABLES(ZY_TABLE_NAME)};
#undef ZY_TABLE_NAME
    return names;
}

void QueryDB::OnInitialize() {
    // Only a root object is marked to persist; under a parent no call is made.
    if (gameObject()->parent() == nullptr) engine::DontDestroyOnLoad(gameObject());
}

// Writes one accessor per row. Push(), for example, returns m_PushQueryTable of the registered
// registry, or null if there is no registry. Going through Registered() keeps a read from creating
// one.
#define ZY_TABLE_PROPERTY(PROPERTY, TABLE) \
    const TABLE* QueryDB::PROPERTY() { \
        const QueryDB* db = Registered(); \
        return db ? db->m_##TABLE : nullptr; \
    }
// A row whose property has no matching declaration in the header fails to compile here.
ZY_QUERY_DB_TABLES(ZY_TABLE_PROPERTY)
#undef ZY_TABLE_PROPERTY
