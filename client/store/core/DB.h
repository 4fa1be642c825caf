#pragma once
// The store root: one scene component that owns the 39 feature stores, the
// plain objects in which the client keeps its copy of the player's server
// state. Handlers and screens fetch a store through DB at each use, because
// ReSet (every return to login) replaces them all at once:
//
//   if (!DB::IsValid()) return;            // handlers: drop the update silently
//   DB::System()->SetSyncServerTime(t);    // never keep the pointer across frames
//
// Each store has a slot, in creation order. A slot is filled by its store's
// own code: it names its class in the creation table of DB.cpp (kStoreSlots) and
// adds its static accessor below, so an accessor exists only for a store that
// does and none gives null. DB::FillStoreSlot replaces a slot's factory at run
// time (the creation order and the resets are tested through it). An empty
// slot creates nothing; the first creation lists the empty slots once.
//
// The root has no per-frame work: it disables itself when it registers.
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "client/common/ComponentSingleton.h"

class CharDB;
class SystemDB;
class MiscDB;
class ItemDB;
class GachaCounterDB;
class WelfareDB;
class ActivityDB;
namespace ZyDB {
class CatDB;
class PVPDB;
class NewVoiceDB;
}
class ChannelDB;
class TourConcertDB;
class OutDoorDB;
class ARDB;
class CardMessageDB;
class FurnitureDB;
class CardDB;
class TeamDB;
class MemoryDB;
class AvatarFrameDB;
class ItemmallDB;
class FundDB;
class ExchangeActivityDB;
class PuzzleGachaDB;
class LineDB;
class FBDB;
class RecordDB;
class NewsDB;
class FriendDB;
class MailDB;
class StarTrainingDB;
class AchievementDB;
class PlotActivityDB;
class StageDB;
class MissionDB;
class BuffDB;
class PsychoTestDB;
class DailyDialogGiftDB;
namespace ZyDB {
class RedPointDB;
}

// Deletes a store as the class it was made as.
struct DBStoreDeleter {
    void (*m_Delete)(void*) = nullptr;
    void operator()(void* p) const {
        if (m_Delete) m_Delete(p);
    }
};

class DB : public ComponentSingleton<DB> {
public:
    // The feature stores, in their creation order.
    enum class EStoreSlot : int32_t {
        eSS_CharDB, eSS_CardDB, eSS_ItemDB, eSS_LineDB, eSS_FBDB, eSS_RecordDB, eSS_NewsDB, eSS_ChannelDB,
        eSS_StageDB, eSS_FriendDB, eSS_MailDB, eSS_TeamDB, eSS_PVPDB, eSS_AchievementDB, eSS_MissionDB,
        eSS_ActivityDB, eSS_ItemmallDB, eSS_SystemDB, eSS_CatDB, eSS_MemoryDB, eSS_OutDoorDB, eSS_ARDB,
        eSS_BuffDB, eSS_RedPointDB, eSS_MiscDB, eSS_StarTrainingDB, eSS_TourConcertDB, eSS_NewVoiceDB,
        eSS_PsychoTestDB, eSS_GachaCounterDB, eSS_FundDB, eSS_WelfareDB, eSS_ExchangeActivityDB,
        eSS_PlotActivityDB, eSS_AvatarFrameDB, eSS_CardMessageDB, eSS_FurnitureDB, eSS_PuzzleGachaDB,
        eSS_DailyDialogGiftDB,
        eSS_Count
    };
    static constexpr size_t StoreCount = static_cast<size_t>(EStoreSlot::eSS_Count);

    // A store owned by the root, of the class its slot names.
    using StoreDeleter = DBStoreDeleter;
    using StorePtr = std::unique_ptr<void, StoreDeleter>;
    using StoreFactory = StorePtr (*)();
    template <class T>
    static StorePtr MakeStore() {
        return StorePtr(new T(), StoreDeleter{[](void* p) { delete static_cast<T*>(p); }});
    }

    // The class name of a slot ("CardDB").
    static std::string_view StoreName(EStoreSlot slot);
    // Whether a slot has a factory.
    static bool IsStoreSlotFilled(EStoreSlot slot);
    // Replaces a slot's factory (null empties it); takes effect at the next
    // creation or ReSet. For tests and for a store that registers at run time.
    static void FillStoreSlot(EStoreSlot slot, StoreFactory factory);
    // Puts back the factories of the creation table.
    static void RestoreStoreSlots();

    // New-player flag (login screen sets it, the home screen clears it); ReSet keeps it.
    bool IsFirst = false;

    // --- the stores of the singleton root (found or created through instance) ---
    static CharDB* Char() { return instance()->Get<CharDB>(EStoreSlot::eSS_CharDB); }
    static SystemDB* System() { return instance()->Get<SystemDB>(EStoreSlot::eSS_SystemDB); }
    static MiscDB* Misc() { return instance()->Get<MiscDB>(EStoreSlot::eSS_MiscDB); }
    static ItemDB* Item() { return instance()->Get<ItemDB>(EStoreSlot::eSS_ItemDB); }
    static GachaCounterDB* GachaCounter() { return instance()->Get<GachaCounterDB>(EStoreSlot::eSS_GachaCounterDB); }
    static WelfareDB* Welfare() { return instance()->Get<WelfareDB>(EStoreSlot::eSS_WelfareDB); }
    static ActivityDB* Activity() { return instance()->Get<ActivityDB>(EStoreSlot::eSS_ActivityDB); }
    static ZyDB::CatDB* Cat() { return instance()->Get<ZyDB::CatDB>(EStoreSlot::eSS_CatDB); }
    static OutDoorDB* OutDoor() { return instance()->Get<OutDoorDB>(EStoreSlot::eSS_OutDoorDB); }
    static ARDB* AR() { return instance()->Get<ARDB>(EStoreSlot::eSS_ARDB); }
    static CardMessageDB* CardMessage() { return instance()->Get<CardMessageDB>(EStoreSlot::eSS_CardMessageDB); }
    static FurnitureDB* Furniture() { return instance()->Get<FurnitureDB>(EStoreSlot::eSS_FurnitureDB); }
    static CardDB* Card() { return instance()->Get<CardDB>(EStoreSlot::eSS_CardDB); }
    static TeamDB* Team() { return instance()->Get<TeamDB>(EStoreSlot::eSS_TeamDB); }
    static MemoryDB* Memory() { return instance()->Get<MemoryDB>(EStoreSlot::eSS_MemoryDB); }
    static AvatarFrameDB* AvatarFrame() { return instance()->Get<AvatarFrameDB>(EStoreSlot::eSS_AvatarFrameDB); }
    static ItemmallDB* Itemmall() { return instance()->Get<ItemmallDB>(EStoreSlot::eSS_ItemmallDB); }
    static FundDB* Fund() { return instance()->Get<FundDB>(EStoreSlot::eSS_FundDB); }
    static ExchangeActivityDB* ExchangeActivity() {
        return instance()->Get<ExchangeActivityDB>(EStoreSlot::eSS_ExchangeActivityDB);
    }
    static PuzzleGachaDB* PuzzleGacha() { return instance()->Get<PuzzleGachaDB>(EStoreSlot::eSS_PuzzleGachaDB); }
    static LineDB* Line() { return instance()->Get<LineDB>(EStoreSlot::eSS_LineDB); }
    static FBDB* FB() { return instance()->Get<FBDB>(EStoreSlot::eSS_FBDB); }
    static RecordDB* Record() { return instance()->Get<RecordDB>(EStoreSlot::eSS_RecordDB); }
    static NewsDB* News() { return instance()->Get<NewsDB>(EStoreSlot::eSS_NewsDB); }
    static FriendDB* Friend() { return instance()->Get<FriendDB>(EStoreSlot::eSS_FriendDB); }
    static MailDB* Mail() { return instance()->Get<MailDB>(EStoreSlot::eSS_MailDB); }
    static StarTrainingDB* StarTraining() { return instance()->Get<StarTrainingDB>(EStoreSlot::eSS_StarTrainingDB); }
    static AchievementDB* Achievement() { return instance()->Get<AchievementDB>(EStoreSlot::eSS_AchievementDB); }
    static PlotActivityDB* PlotActivity() { return instance()->Get<PlotActivityDB>(EStoreSlot::eSS_PlotActivityDB); }
    static StageDB* Stage() { return instance()->Get<StageDB>(EStoreSlot::eSS_StageDB); }
    static MissionDB* Mission() { return instance()->Get<MissionDB>(EStoreSlot::eSS_MissionDB); }
    static BuffDB* Buff() { return instance()->Get<BuffDB>(EStoreSlot::eSS_BuffDB); }
    static ChannelDB* Channel() { return instance()->Get<ChannelDB>(EStoreSlot::eSS_ChannelDB); }
    static TourConcertDB* TourConcert() { return instance()->Get<TourConcertDB>(EStoreSlot::eSS_TourConcertDB); }
    static ZyDB::PVPDB* PVP() { return instance()->Get<ZyDB::PVPDB>(EStoreSlot::eSS_PVPDB); }
    static ZyDB::NewVoiceDB* NewVoice() { return instance()->Get<ZyDB::NewVoiceDB>(EStoreSlot::eSS_NewVoiceDB); }
    static ZyDB::RedPointDB* RedPoint() { return instance()->Get<ZyDB::RedPointDB>(EStoreSlot::eSS_RedPointDB); }
    static PsychoTestDB* PsychoTest() { return instance()->Get<PsychoTestDB>(EStoreSlot::eSS_PsychoTestDB); }
    static DailyDialogGiftDB* DailyDialogGift() {
        return instance()->Get<DailyDialogGiftDB>(EStoreSlot::eSS_DailyDialogGiftDB);
    }

    // The store in a slot on this root, or nothing for an empty slot. T must be
    // the slot's class.
    template <class T>
    T* Get(EStoreSlot slot) const {
        return static_cast<T*>(m_Stores[static_cast<size_t>(slot)].get());
    }
    void* GetStore(EStoreSlot slot) const { return m_Stores[static_cast<size_t>(slot)].get(); }

    // Replaces every store by a new, empty one in creation order, then reloads
    // the local cache into them.
    void ReSet();

    // Fills the registration points of other subsystems that the stores built
    // here serve (the server clock for the shared helpers, ...). Runs when a
    // root registers; idempotent.
    static void RegisterServices();

protected:
    void OnInitialize() override;

private:
    void CreateStores();

    std::array<StorePtr, StoreCount> m_Stores;
};
