/*
 * Builds the feature stores from a table of factories and connects them to the rest of the client.
 * When the root registers, OnInitialize fills the service points first and then creates the stores
 * in table order; ReSet creates them again and loads the local cache. The service functions look
 * the root up when they are called and hold no store pointer, so they remain right after a ReSet.
 * The factories live outside the root and can be swapped while running, with effect from the next
 * creation.
 */
#include "client/store/core/DB.h"

#include <string>

#include "client/common/CommonServices.h"
#include "client/common/EnumValues.h"
#include "client/net/FlowHandlers.h"
#include "client/net/NetServices.h"
#include "client/store/player/AvatarFrameDB.h"
#include "client/store/player/BuffDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/MemoryDB.h"
#include "client/store/player/MissionDB.h"
#include "client/store/player/PlayerStore.h"
#include "client/store/player/StageDB.h"
#include "client/store/player/StarTrainingDB.h"
#include "client/store/player/TeamDB.h"
#include "client/store/core/LocalCache.h"
#include "client/store/core/MiscDB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/core/RedPointStore.h"
#include "client/store/core/SystemDB.h"
#include "client/store/core/UpdateDataVersionData.h"
#include "client/store/core/UpdateLockData.h"
#include "client/store/items/GachaCounterDB.h"
#include "client/store/items/ExchangeActivityDB.h"
#include "client/store/items/FundDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/PuzzleGachaDB.h"
#include "client/store/items/ItemServices.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/AchievementDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/EventStore.h"
#include "client/store/player/PlotActivityDB.h"
#include "client/store/player/PsychoTestDB.h"
#include "client/store/player/CardMessageDB.h"
#include "client/store/player/UpdateCardMessageData.h"
#include "client/store/social/ARDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/FBDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FurnitureDB.h"
#include "client/store/social/LineDB.h"
#include "client/store/social/ChannelDB.h"
#include "client/store/social/MailDB.h"
#include "client/store/social/NewVoiceDB.h"
#include "client/store/social/PVPDB.h"
#include "client/store/social/TourConcertDB.h"
#include "client/store/social/NewsDB.h"
#include "client/store/social/OutDoorDB.h"
#include "client/store/social/RecordDB.h"
#include "client/store/social/SocialStoreServices.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

// The table is indexed by EStoreSlot, so its rows must follow the order of that enum. Stores are
// held as void pointers and Get casts them to the class the caller names, so a row in the wrong
// place would hand out an object as another class without a compile error.
struct StoreSlot {
    std::string_view name;
    DB::StoreFactory factory;
};

// The creation table: one slot per store, in creation order. A store's own code
// puts its class here (DB::MakeStore<CardDB>) and adds its accessor to DB.h.
constexpr StoreSlot kStoreSlots[DB::StoreCount] = {
    {"CharDB", &DB::MakeStore<CharDB>},
    {"CardDB", &DB::MakeStore<CardDB>},
    {"ItemDB", &DB::MakeStore<ItemDB>},
    {"LineDB", &DB::MakeStore<LineDB>},
    {"FBDB", &DB::MakeStore<FBDB>},
    {"RecordDB", &DB::MakeStore<RecordDB>},
    {"NewsDB", &DB::MakeStore<NewsDB>},
    {"ChannelDB", &DB::MakeStore<ChannelDB>},
    {"StageDB", &DB::MakeStore<StageDB>},
    {"FriendDB", &DB::MakeStore<FriendDB>},
    {"MailDB", &DB::MakeStore<MailDB>},
    {"TeamDB", &DB::MakeStore<TeamDB>},
    {"PVPDB", &DB::MakeStore<ZyDB::PVPDB>},
    {"AchievementDB", &DB::MakeStore<AchievementDB>},
    {"MissionDB", &DB::MakeStore<MissionDB>},
    {"ActivityDB", &DB::MakeStore<ActivityDB>},
    {"ItemmallDB", &DB::MakeStore<ItemmallDB>},
    {"SystemDB", &DB::MakeStore<SystemDB>},
    {"CatDB", &DB::MakeStore<ZyDB::CatDB>},
    {"MemoryDB", &DB::MakeStore<MemoryDB>},
    {"OutDoorDB", &DB::MakeStore<OutDoorDB>},
    {"ARDB", &DB::MakeStore<ARDB>},
    {"BuffDB", &DB::MakeStore<BuffDB>},
    {"RedPointDB", &DB::MakeStore<ZyDB::RedPointDB>},
    {"MiscDB", &DB::MakeStore<MiscDB>},
    {"StarTrainingDB", &DB::MakeStore<StarTrainingDB>},
    {"TourConcertDB", &DB::MakeStore<TourConcertDB>},
    {"NewVoiceDB", &DB::MakeStore<ZyDB::NewVoiceDB>},
    {"PsychoTestDB", &DB::MakeStore<PsychoTestDB>},
    {"GachaCounterDB", &DB::MakeStore<GachaCounterDB>},
    {"FundDB", &DB::MakeStore<FundDB>},
    {"WelfareDB", &DB::MakeStore<WelfareDB>},
    {"ExchangeActivityDB", &DB::MakeStore<ExchangeActivityDB>},
    {"PlotActivityDB", &DB::MakeStore<PlotActivityDB>},
    {"AvatarFrameDB", &DB::MakeStore<AvatarFrameDB>},
    {"CardMessageDB", &DB::MakeStore<CardMessageDB>},
    {"FurnitureDB", &DB::MakeStore<FurnitureDB>},
    {"PuzzleGachaDB", &DB::MakeStore<PuzzleGachaDB>},
    {"DailyDialogGiftDB", &DB::MakeStore<DailyDialogGiftDB>},
};

// Copies the factories out of the constant table, giving FillStoreSlot an array it can change and
// RestoreStoreSlots the original values.
std::array<DB::StoreFactory, DB::StoreCount> TableFactories() {
    std::array<DB::StoreFactory, DB::StoreCount> f{};
    for (size_t i = 0; i < DB::StoreCount; ++i) f[i] = kStoreSlots[i].factory;
    return f;
}

// The working set that CreateStores reads, built from the table on first use and shared by the
// whole process.
std::array<DB::StoreFactory, DB::StoreCount>& Factories() {
    static std::array<DB::StoreFactory, DB::StoreCount> factories = TableFactories();
    return factories;
}

// Kept outside the root, so neither a ReSet nor a new root repeats the warning.
bool g_ReportedEmptySlots = false;

}  // namespace

std::string_view DB::StoreName(EStoreSlot slot) {
    const size_t i = static_cast<size_t>(slot);
    // The cast to size_t turns a negative slot into a huge number, so this one comparison rejects
    // both ends. The eSS_Count value is rejected too and gives an empty name.
    return i < StoreCount ? kStoreSlots[i].name : std::string_view();
}

bool DB::IsStoreSlotFilled(EStoreSlot slot) {
    const size_t i = static_cast<size_t>(slot);
    return i < StoreCount && Factories()[i] != nullptr;
}

void DB::FillStoreSlot(EStoreSlot slot, StoreFactory factory) {
    const size_t i = static_cast<size_t>(slot);
    // The store that exists now is not touched; a slot out of range is ignored.
    if (i < StoreCount) Factories()[i] = factory;
}

// Changes the factories alone. Stores made by a replaced factory live on until the next creation.
void DB::RestoreStoreSlots() { Factories() = TableFactories(); }

// Runs for the first creation and for each ReSet. While slot i is being built, the slots before it
// already hold new stores and those after it still hold the old ones, or nothing the first time.
void DB::CreateStores() {
    ZY_HOTFIX("DB.CreateStores");
    std::string empty;
    for (size_t i = 0; i < StoreCount; ++i) {
        const StoreFactory factory = Factories()[i];
        // Assigned right after its construction, dropping the old one.
        if (factory) {
            // The new store is fully constructed before the assignment deletes the old one, so
            // both exist for a moment. The deleter comes along with the pointer and deletes the
            // object as its real class.
            m_Stores[i] = factory();
        } else {
            // A slot emptied at run time must also lose the store an earlier factory made, or it
            // would survive the reset.
            m_Stores[i].reset();
            if (!empty.empty()) empty += ", ";
            empty += kStoreSlots[i].name;
        }
    }
    if (!empty.empty() && !g_ReportedEmptySlots) {
        g_ReportedEmptySlots = true;
        engine::Debug::LogWarning("DB: stores not registered yet, left out: " + empty);
    }
}

// Static and free of store pointers, so filling the points again when another root registers gives
// the same result.
void DB::RegisterServices() {
    ZY_HOTFIX_S("DB.RegisterServices");
    // The flows of the store core.
    StoreCoreFlowHandlers::UpdateLockData_OnUpdateLockData.Fill(
        &UpdateLockData::OnUpdateLockData, EnumValues<ZyNetwork::EUpdateLockOP>());
    StoreCoreFlowHandlers::UpdateDataVersionData_OnUpdateDataVersionData.Fill(
        &UpdateDataVersionData::OnUpdateDataVersionData, EnumValues<ZyNetwork::EUpdateDataVersionOP>());
    // The root and the clock as the request operations and the shared helpers see them.
    DBService::IsValid.Fill([] { return DB::IsValid(); });
    // Checks for a root first, so a request to reset does not create one just to reset it.
    DBService::ReSet.Fill([] {
        if (DB::IsValid()) DB::instance()->ReSet();
    });
    // Returns a copy with the kinds as plain integers, so the caller needs no store types and
    // holds nothing that a ReSet could invalidate. Without a root the list is empty.
    DBService::DataVersionDict.Fill([] {
        std::vector<std::pair<int32_t, int32_t>> versions;
        if (!DB::IsValid()) return versions;
        for (const auto& [kind, version] : DB::System()->DataVersionDict)
            versions.emplace_back(static_cast<int32_t>(kind), version);
        return versions;
    });
    SystemDBService::CurrentServerTime.Fill([]() -> int64_t { return DB::System()->CurrentServerTime(); });
    // The stores built beside the core fill their own slots.
    ItemServices::Register();
    // The pet, outing, furniture and AR flows and what the shared helpers read of the pet.
    SocialStoreServices::Register();
    PlayerFlowHandlers::UpdateCardMessageData_OnUpdateCardMessageData.Fill(
        &UpdateCardMessageData::OnUpdateCardMessageData, EnumValues<ZyNetwork::EUpdateCardMessageOP>());
    // The player stores' flows and what other subsystems read of them.
    PlayerStore::RegisterServices();
    // The achievement and event flows and the event openers' stores.
    EventStore::RegisterServices();
    // The dots, the quiz results and the daily gifts with their flows.
    RedPointStore::RegisterServices();
}

void DB::OnInitialize() {
    ZY_HOTFIX("DB.OnInitialize");
    SetEnabled(false);  // no per-frame work
    // Comes before CreateStores so that the service points are already filled while the store
    // constructors run.
    RegisterServices();
    CreateStores();
    // Only an object at the top of the scene is marked to survive scene loads; a child shares the
    // fate of its parent.
    if (gameObject() && !gameObject()->parent()) engine::DontDestroyOnLoad(gameObject());
}

// The cache is loaded after the stores are replaced, since anything loaded earlier would be thrown
// away with the old ones. IsFirst belongs to the root, not to a store, and so keeps its value.
void DB::ReSet() {
    ZY_HOTFIX("DB.ReSet");
    CreateStores();
    LocalCache::LoadCache();
}
