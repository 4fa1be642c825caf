// The tour concert screens that zy1 --device open= reaches, on the sample world's tour.
#include <string>

#include "client/host/SampleOpen.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/TourConcertDB.h"
#include "client/tables/DispatchQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/tour/ExchangeShopUI.h"
#include "client/net/SendData.h"
#include "client/store/social/PVPDB.h"
#include "client/ui/tour/StarHistoryUI.h"
#include "client/ui/tour/StarRankUI.h"
#include "client/ui/tour/StarTeamUI.h"
#include "client/ui/tour/StarUI.h"
#include "client/ui/tour/TourBattleScore.h"
#include "client/ui/tour/TourScreens.h"

namespace {

// The tour of the first tour concert event the world sent.
bool TourKey(ConcertKey& key) {
    // A null anywhere on the way (no database, no welfare store, no rows of this type) ends in
    // false and leaves key as the caller passed it.
    WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    auto* rows = welfare ? welfare->GetRecommendDataByType(ERecommendActivityType::eRAT_TourConcert) : nullptr;
    if (!rows) return false;
    // Null rows are skipped, so the first usable row wins; a list holding nothing but null rows
    // counts as no tour.
    for (const auto& [value, row] : *rows)
        if (row) {
            key = ConcertKey(row->ID(), row->m_TypeValue);
            return true;
        }
    return false;
}

// Finds a stage of the tour's concert group by its zero-based place in the list. A negative loc
// means the open stage: GetOpenStage counts from 1, so an answer of 3 becomes index 2. Gives null
// without a table, without the group, or when the index falls outside the list.
const ZyMainMapQueryRow* StageAt(const ConcertKey& key, int32_t loc) {
    const MainMapQueryTable* map = QueryDB::MainMap();
    const auto* rows = map ? map->m_TourConcertGroups.Find(key.ConcertGroup) : nullptr;
    if (!rows) return nullptr;
    if (loc < 0) loc = DB::TourConcert()->GetOpenStage(key) - 1;
    // The sign is tested before the cast, since a negative loc turned into size_t would be a huge
    // number. An open stage of 0 gives -1 here and so null.
    return loc >= 0 && static_cast<size_t>(loc) < rows->size() ? (*rows)[static_cast<size_t>(loc)] : nullptr;
}

// The strongest three cards of level 20 or more.
std::vector<int32_t> TopTeam() {
    // The team has three slots whatever the player owns: with two qualifying cards the third slot
    // stays 0.
    std::vector<int32_t> team(3, 0);
    int32_t recommended = 0;
    // The list arrives sorted downwards, so its first entries are the ones wanted. The call needs
    // a variable for its last argument; its value is not used here.
    const CardDB::CardList cards = DB::Card()->GetLimitLvCardsAfterSort(
        20, ZyType::EFilterTeamType::EFT_All, ZyType::ESortSequenceType::eSST_Down, nullptr, recommended);
    for (size_t i = 0; i < cards.size() && i < team.size(); ++i) team[i] = cards[i]->ID;
    return team;
}

}  // namespace

// Opens the screen called name and tells whether it could. The branches before the tour lookup
// need no running tour; those after it share key, and the last ones a stage too. What arg means
// depends on the screen: a page, an opponent, a row or a stage index.
bool SampleOpen::OpenTour(const std::string& name, int32_t arg) {
    if (name == "ui_newvoice_shop") {
        UIManager::LoadUI<NewVoiceShopUI>(UIName::EUI::ui_newvoice_shop, true);
        return true;
    }
    if (name == "ui_star") {
        UIManager::LoadUI<StarUI>(UIName::EUI::ui_star, true);
        return true;
    }
    if (name == "ui_star_team") {
        UIManager::LoadUI<StarTeamUI>(UIName::EUI::ui_star_team, true);
        return true;
    }
    if (name == "ui_star_rank") {
        // ARG 1: the reward page.
        UIManager::LoadUI<StarRankUI>(UIName::EUI::ui_star_rank, true, [arg](StarRankUI* ui) {
            if (arg == 1) ui->OnChangeToReward();
        });
        // Sent for both pages, as the query stands outside the callback that looks at arg.
        SendData::QueryLeaderboard();
        return true;
    }
    if (name == "ui_star_history") {
        UIManager::LoadUI<StarHistoryUI>(UIName::EUI::ui_star_history, true);
        return true;
    }
    if (name == "window_starrank") {
        // The offered opponent ARG (the first by default).
        ZyDB::PVPDB* arena = DB::IsValid() ? DB::PVP() : nullptr;
        // The empty test has to come first: front() on an empty list is undefined.
        if (!arena || arena->PvPRankingMatchData().empty()) return false;
        ZyDB::PvPRankingDataPtr data = arg > 0 ? arena->GetMatchData(arg) : arena->PvPRankingMatchData().front();
        if (!data) return false;
        OpenStarRankWindow(data);
        return true;
    }
    if (name == "ui_star_shop") {
        UIManager::LoadUI<StarShopUI>(UIName::EUI::ui_star_shop, true);
        return true;
    }
    ConcertKey key;
    // From here on a tour is required, so a name not matched above also ends here with false when
    // the world has none.
    if (!DB::IsValid() || !DB::TourConcert() || !TourKey(key)) return false;
    TourConcertDB* tours = DB::TourConcert();
    if (name == "ui_tourconcert") {
        TourScreens::OpenHub(key);
        return true;
    }
    if (name == "ui_tourconcert_protect") {
        TourScreens::OpenProtect(key);
        return true;
    }
    if (name == "ui_tourconcert_dispatch") {
        const DispatchQueryTable* table = QueryDB::Dispatch();
        const DispatchQueryTable::RowList rows = table ? table->GetDispatch(key.ConcertGroup) : DispatchQueryTable::RowList{};
        // Zero and negative values pick the first row; 2 picks the third, and an index past the
        // end opens nothing.
        const size_t i = arg > 0 ? static_cast<size_t>(arg) : 0;
        if (i >= rows.size()) return false;
        TourScreens::OpenDispatch(key, rows[i]);
        return true;
    }
    if (name == "ui_tourconcert_shop") {
        TourScreens::OpenShop();
        return true;
    }
    // The end screen uses arg as a switch and not as an index, so it asks for the open stage with
    // -1. The other screens pass arg through: 0 is the first stage, a negative value the open one.
    const ZyMainMapQueryRow* stage = StageAt(key, name == "ui_tourconcert_end" ? -1 : arg);
    if (!stage) return false;
    if (name == "window_tourconcert") {
        const TourConcertData* record = tours->GetTourConcertData(key, stage->ID());
        // The flag is true when a record exists, is finished and has its reward collected; a stage
        // without a record passes false.
        TourScreens::OpenStageWindow(key, stage, record && record->m_IsFinish && record->m_IsGetReward);
        return true;
    }
    if (name == "ui_tourconcert_team") {
        TourScreens::OpenTeam(key, stage->ID());
        return true;
    }
    if (name == "ui_tourconcert_performance") {
        // As the enter answer leaves the store: this tour, this stage, the strongest team.
        tours->m_NowConcertKey = key;
        tours->m_NowStageID = stage->ID();
        tours->m_NowTeamCards = TopTeam();
        TourScreens::OpenPerformance();
        return true;
    }
    if (name == "ui_tourconcert_end") {
        // The totals the playback counts for the strongest team: ARG 1 on the first stage, the
        // one already cleared (a win); otherwise on the open one, as the playback screen shows it.
        const ZyMainMapQueryRow* played = arg == 1 ? StageAt(key, 0) : stage;
        if (!played) return false;
        // Tour, stage and team go into the store before SetPerformanceData, which takes no
        // arguments. They stay there even when it fails and no screen opens.
        tours->m_NowConcertKey = key;
        tours->m_NowStageID = played->ID();
        tours->m_NowTeamCards = TopTeam();
        if (!tours->SetPerformanceData()) return false;
        const DispatchQueryTable* dispatch = QueryDB::Dispatch();
        // Without a character store the attributes stay empty and the score is still calculated.
        BaseAttrMap base;
        if (CharDB* chars = DB::Char()) base = chars->DisplayData().m_BaseAttr;
        TourBattle::CaculateScore(*tours, key, played, tours->m_NowTeamCards, base,
                                  dispatch ? dispatch->GetProtectCard(played->m_Chapter) : nullptr);
        // OpenEnd is given the stage number less one, so stage 1 is passed as 0.
        TourScreens::OpenEnd(key, played->m_Stage - 1);
        return true;
    }
    return false;
}
