#include "client/tables/QueryTableClasses.h"

#include <iterator>
#include <mutex>

#include "engine/assets/AssetFactory.h"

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

namespace {

template <class T>
std::shared_ptr<IQueryTableInfo> Make() {
    return std::make_shared<T>();
}

#define ZY_TABLE_CLASS(TABLE) QueryTableClass{TABLE::TypeName, Make<TABLE>},

// The 67 registered tables in registry order, then the one the registry never takes.
const QueryTableClass kClasses[] = {
    ZY_TABLE_CLASS(LevelQueryTable)
    ZY_TABLE_CLASS(CardQueryTable)
    ZY_TABLE_CLASS(ExpertQueryTable)
    ZY_TABLE_CLASS(MainMapQueryTable)
    ZY_TABLE_CLASS(TextQueryTable)
    ZY_TABLE_CLASS(StageTextQueryTable)
    ZY_TABLE_CLASS(DialogQueryTable)
    ZY_TABLE_CLASS(CharQueryTable)
    ZY_TABLE_CLASS(SelectQueryTable)
    ZY_TABLE_CLASS(NewsQueryTable)
    ZY_TABLE_CLASS(RecordQueryTable)
    ZY_TABLE_CLASS(LineQueryTable)
    ZY_TABLE_CLASS(FBQueryTable)
    ZY_TABLE_CLASS(AbilityQueryTable)
    ZY_TABLE_CLASS(ItemQueryTable)
    ZY_TABLE_CLASS(AllAttrQueryTable)
    ZY_TABLE_CLASS(TextLimitQueryTable)
    ZY_TABLE_CLASS(ParameterQueryTable)
    ZY_TABLE_CLASS(DropQueryTable)
    ZY_TABLE_CLASS(StarAppraiseQueryTable)
    ZY_TABLE_CLASS(CharStateQueryTable)
    ZY_TABLE_CLASS(PVPQueryTable)
    ZY_TABLE_CLASS(EntertainmentPerformanceQueryTable)
    ZY_TABLE_CLASS(EntertainmentStageQueryTable)
    ZY_TABLE_CLASS(AchievementQueryTable)
    ZY_TABLE_CLASS(MissionQueryTable)
    ZY_TABLE_CLASS(MissionRewardQueryTable)
    ZY_TABLE_CLASS(AlbumQueryTable)
    ZY_TABLE_CLASS(CurrencyQueryTable)
    ZY_TABLE_CLASS(SigninQueryTable)
    ZY_TABLE_CLASS(SquareupActivityQueryTable)
    ZY_TABLE_CLASS(ScoreActivityQueryTable)
    ZY_TABLE_CLASS(MissionActivityQueryTable)
    ZY_TABLE_CLASS(ComplexActivityQueryTable)
    ZY_TABLE_CLASS(OutDoorQueryTable)
    ZY_TABLE_CLASS(MemoryQueryTable)
    ZY_TABLE_CLASS(CatQueryTable)
    ZY_TABLE_CLASS(ARQueryTable)
    ZY_TABLE_CLASS(FavorQueryTable)
    ZY_TABLE_CLASS(BuffQueryTable)
    ZY_TABLE_CLASS(ChannelQueryTable)
    ZY_TABLE_CLASS(TrainingQueryTable)
    ZY_TABLE_CLASS(SystemUnlockQueryTable)
    ZY_TABLE_CLASS(NPCPasserQueryTable)
    ZY_TABLE_CLASS(DispatchQueryTable)
    ZY_TABLE_CLASS(StageComboQueryTable)
    ZY_TABLE_CLASS(StageComboSheetQueryTable)
    ZY_TABLE_CLASS(ChatIconQueryTable)
    ZY_TABLE_CLASS(HelperQueryTable)
    ZY_TABLE_CLASS(NewVoiceNPCQueryTable)
    ZY_TABLE_CLASS(MailQueryTable)
    ZY_TABLE_CLASS(StarAmountQueryTable)
    ZY_TABLE_CLASS(PsychoTestQueryTable)
    ZY_TABLE_CLASS(PlotActivityQueryTable)
    ZY_TABLE_CLASS(ActivityScoreQueryTable)
    ZY_TABLE_CLASS(PushQueryTable)
    ZY_TABLE_CLASS(AvatarFrameQueryTable)
    ZY_TABLE_CLASS(LoginVoiceQueryTable)
    ZY_TABLE_CLASS(PetQueryTable)
    ZY_TABLE_CLASS(PetExteriorQueryTable)
    ZY_TABLE_CLASS(PetEquipQueryTable)
    ZY_TABLE_CLASS(FurnitureQueryTable)
    ZY_TABLE_CLASS(MessageEliminatePerformanceQueryTable)
    ZY_TABLE_CLASS(MessageEliminateTextQueryTable)
    ZY_TABLE_CLASS(RankingRewardQueryTable)
    ZY_TABLE_CLASS(CardSublimationQueryTable)
    ZY_TABLE_CLASS(DailyDialogGiftQueryTable)
    ZY_TABLE_CLASS(PVPScheduleQueryTable)
};

}  // namespace

std::span<const QueryTableClass> QueryTableClasses::All() { return kClasses; }

const QueryTableClass* QueryTableClasses::Find(std::string_view className) {
    for (const QueryTableClass& c : kClasses)
        if (c.className == className) return &c;
    return nullptr;
}

std::shared_ptr<IQueryTableInfo> QueryTableClasses::Create(std::string_view className) {
    const QueryTableClass* c = Find(className);
    return c ? c->create() : nullptr;
}

void QueryTableClasses::RegisterAssetReaders() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const QueryTableClass& c : kClasses) {
            engine::AssetFactory::Register(std::string(c.className), [create = c.create](const engine::AssetSource& s) -> engine::AssetPtr {
                std::shared_ptr<IQueryTableInfo> table = create();
                table->SetName(std::string(s.name));
                // Conversion faults are logged row by row; the table loads all the same.
                table->ImportSheet(std::string_view(reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size()), s.name);
                return table;
            });
        }
    });
}
