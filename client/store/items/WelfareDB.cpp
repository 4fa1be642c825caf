/*
 * Keeps the welfare definitions and the player's progress in memory and answers lookups on both.
 * For each kind, an add goes through AddRow, which files a new row by id and then in the kind's
 * group index; a reload runs the same indexing over the by-id rows, so both paths build the index
 * alike. Group lookups read only the index, so code that replaces a by-id dictionary directly must
 * call the kind's reload afterwards. Progress sits in separate dictionaries keyed by event id,
 * alone or with a second id, and clearing definitions leaves it alone. GetCurrentStepQueryRow is
 * where the two halves meet.
 */
#include "client/store/items/WelfareDB.h"

#include <algorithm>
#include <utility>

#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

// Stores a new row by id and files it with `index`; a null row or a known id is ignored.
template <class Row, class Index>
void AddRow(WelfareDB::QueryById<Row>& byId, std::shared_ptr<Row> row, Index&& index) {
    // A known id returns before indexing, so adding the same row twice cannot list it twice in its
    // group. It also means that new values under a known id have no effect until the kind is
    // cleared.
    if (!row || byId.Contains(row->ID())) return;
    // The pointer is copied here, not moved, because the index call below still uses row.
    byId.Set(row->ID(), row);
    index(row);
}

// Rebuilds a group index from the by-id order.
template <class Row, class Groups, class Index>
void Reload(const WelfareDB::QueryById<Row>& byId, Groups& groups, Index&& index) {
    // The index functions only append or keep the first entry, so old groups have to go first.
    // Otherwise a second reload would list each row twice, and where the first row wins the old
    // one would stay.
    groups.clear();
    // AddRow refuses null rows, but a dictionary put in place from elsewhere never passed through
    // it, so nulls are skipped before index dereferences them.
    for (const auto& [id, row] : byId)
        if (row) index(row);
}

// Makes the index step for kinds whose group is a plain list; key selects the row member that
// holds the group number. The result keeps a reference to groups, so it must not outlive that map.
template <class Row>
auto ListIndex(WelfareDB::QueryGroups<Row>& groups, int32_t Row::*key) {
    // operator[] creates the list on a group's first row. Rows 11 and 12, both of group 3, give
    // groups[3] = {11, 12}, in the order they come in.
    return [&groups, key](const std::shared_ptr<Row>& row) { groups[(*row).*key].push_back(row); };
}

// Gives a shared copy, so the caller's row survives a later clear of the store. An unknown id
// gives null, and so does a stored null row.
template <class Row>
std::shared_ptr<Row> Find(const WelfareDB::QueryById<Row>& byId, int32_t id) {
    const std::shared_ptr<Row>* row = byId.Find(id);
    return row ? *row : nullptr;
}

// Looks up without creating: operator[] would leave an empty group behind for each unknown number
// asked about. The pointer leads into the map itself; adding other groups to an unordered_map does
// not move the element.
template <class Map>
auto* FindGroup(Map& groups, int32_t group) {
    auto it = groups.find(group);
    return it == groups.end() ? nullptr : &it->second;
}

}  // namespace

// Starts in the same state that SetLuckyTreeResult leaves after a zero key.
WelfareDB::WelfareDB() { m_LuckyTreeResult.Clear(); }

// --- recommended activities ---

void WelfareDB::AddRecommendActivityQueryData(std::shared_ptr<RecommendActivityQueryData> row) {
    // The hook has to come before the add: std::move below empties row, and row.get() would then
    // be null.
    ZY_HOTFIX("WelfareDB.AddRecommendActivityQueryData", row.get());
    AddRow(AllRecommendActivityQueryInfo, std::move(row), [this](const auto& r) {
        // If ids 5 and 9 share a type and type value and 5 came first, TryAdd keeps 5. Both are
        // still found by id, but GetRecommendDataByTypeID gives 5.
        AllRecommendActivityQueryGroupInfo[r->m_Type].TryAdd(r->m_TypeValue, r);
    });
}

// Has to index exactly as the add does: a change to one lambda belongs in the other too, or
// lookups would answer differently after a restore.
void WelfareDB::ReloadRecommendActivity() {
    ZY_HOTFIX("WelfareDB.ReloadRecommendActivity");
    Reload(AllRecommendActivityQueryInfo, AllRecommendActivityQueryGroupInfo, [this](const auto& r) {
        AllRecommendActivityQueryGroupInfo[r->m_Type].TryAdd(r->m_TypeValue, r);
    });
}

// Both maps go together. Rows left by id would make AddRow ignore the same ids when they are added
// again, and groups left behind would keep answering with old rows.
void WelfareDB::ClearRecommendActivityQueryData() {
    ZY_HOTFIX("WelfareDB.ClearRecommendActivityQueryData");
    AllRecommendActivityQueryInfo.Clear();
    AllRecommendActivityQueryGroupInfo.clear();
}

std::shared_ptr<RecommendActivityQueryData> WelfareDB::GetRecommendActivityData(int32_t id) const {
    ZY_HOTFIX_R("WelfareDB.GetRecommendActivityData", id);
    return Find(AllRecommendActivityQueryInfo, id);
}

// The type leads to a second map from type value to row, so a caller can walk all values of one
// type. FindGroup takes an int32_t group, hence the direct find on the enum key.
WelfareDB::RecommendByTypeValue* WelfareDB::GetRecommendDataByType(ERecommendActivityType type) {
    ZY_HOTFIX_R("WelfareDB.GetRecommendDataByType", type);
    auto it = AllRecommendActivityQueryGroupInfo.find(type);
    return it == AllRecommendActivityQueryGroupInfo.end() ? nullptr : &it->second;
}

// Looks up the type first and then the type value; a miss at either gives null and adds no entry.
std::shared_ptr<RecommendActivityQueryData> WelfareDB::GetRecommendDataByTypeID(ERecommendActivityType type,
                                                                                int32_t typeValue) const {
    ZY_HOTFIX_R("WelfareDB.GetRecommendDataByTypeID", type, typeValue);
    auto it = AllRecommendActivityQueryGroupInfo.find(type);
    if (it == AllRecommendActivityQueryGroupInfo.end()) return nullptr;
    const auto* row = it->second.Find(typeValue);
    return row ? *row : nullptr;
}

// --- growth funds ---

void WelfareDB::AddFundQueryData(std::shared_ptr<FundQueryData> row) {
    ZY_HOTFIX("WelfareDB.AddFundQueryData", row.get());
    AddRow(AllFundQueryInfo, std::move(row), ListIndex(AllFundQueryGroupInfo, &FundQueryData::m_GroupId));
}

void WelfareDB::ReloadFund() {
    ZY_HOTFIX("WelfareDB.ReloadFund");
    // The index map is named twice on purpose: Reload clears it through one argument and ListIndex
    // refills it through the other, so both must be the same map.
    Reload(AllFundQueryInfo, AllFundQueryGroupInfo, ListIndex(AllFundQueryGroupInfo, &FundQueryData::m_GroupId));
}

void WelfareDB::ClearFundQueryData() {
    ZY_HOTFIX("WelfareDB.ClearFundQueryData");
    AllFundQueryInfo.Clear();
    AllFundQueryGroupInfo.clear();
}

std::shared_ptr<FundQueryData> WelfareDB::GetFundData(int32_t id) const {
    ZY_HOTFIX_R("WelfareDB.GetFundData", id);
    return Find(AllFundQueryInfo, id);
}

// The rows stand in the order they were filed; nothing here sorts them by a fund field.
WelfareDB::QueryList<FundQueryData>* WelfareDB::GetFundDataByGroup(int32_t group) {
    ZY_HOTFIX_R("WelfareDB.GetFundDataByGroup", group);
    return FindGroup(AllFundQueryGroupInfo, group);
}

// --- passes ---

void WelfareDB::IndexPass(const PassQueryData& row) {
    // Each fund group belongs to one pass: a second claim keeps the first and the
    // pass's other groups are still filed.
    auto claim = [&](int32_t group) {
        // emplace leaves an existing entry alone and reports it, where operator[] would overwrite
        // the owner. If pass 7 holds group 22 and pass 8 brings 22 and 23, 22 stays with 7 and a
        // warning is logged, while 23 goes to 8.
        auto [it, added] = AllPassQueryGroupInfo.emplace(group, row.m_ID);
        if (!added)
            engine::Debug::LogWarning(engine::Format("WelfareDB: fund group {0} of pass {1} already belongs to pass {2}",
                                                     group, row.m_ID, it->second));
    };
    // Paid groups are claimed before the free one. A group named in both places of one pass also
    // logs the warning, with that pass as both claimant and owner, and the mapping does not
    // change.
    for (int32_t group : row.m_PaidFundGroup) claim(group);
    claim(row.m_FreeFundGroup);
}

void WelfareDB::AddPassQueryData(std::shared_ptr<PassQueryData> row) {
    ZY_HOTFIX("WelfareDB.AddPassQueryData", row.get());
    // This index holds pass ids instead of rows, so IndexPass needs only a reference and keeps no
    // share in the row.
    AddRow(AllPassQueryInfo, std::move(row), [this](const auto& r) { IndexPass(*r); });
}

// Claims are replayed in by-id order, so a disputed group goes to the earliest pass again, and its
// warning is logged again.
void WelfareDB::ReloadPass() {
    ZY_HOTFIX("WelfareDB.ReloadPass");
    Reload(AllPassQueryInfo, AllPassQueryGroupInfo, [this](const auto& r) { IndexPass(*r); });
}

void WelfareDB::ClearPassQueryData() {
    ZY_HOTFIX("WelfareDB.ClearPassQueryData");
    AllPassQueryInfo.Clear();
    AllPassQueryGroupInfo.clear();
}

std::shared_ptr<PassQueryData> WelfareDB::GetPassData(int32_t id) const {
    ZY_HOTFIX_R("WelfareDB.GetPassData", id);
    return Find(AllPassQueryInfo, id);
}

// Gives an id, not a row; GetPassData turns it into the pass.
int32_t WelfareDB::GetPassIdByFundGroup(int32_t fundGroup) const {
    ZY_HOTFIX_R("WelfareDB.GetPassIdByFundGroup", fundGroup);
    auto it = AllPassQueryGroupInfo.find(fundGroup);
    return it == AllPassQueryGroupInfo.end() ? 0 : it->second;
}

// --- lucky trees ---

void WelfareDB::AddLuckyTreeQueryData(std::shared_ptr<LuckyTreeQueryData> row) {
    ZY_HOTFIX("WelfareDB.AddLuckyTreeQueryData", row.get());
    AddRow(AllLuckyTreeQueryInfo, std::move(row),
           ListIndex(AllLuckyTreeInfoQueryGroupDict, &LuckyTreeQueryData::m_GroupId));
}

void WelfareDB::ReloadLuckyTree() {
    ZY_HOTFIX("WelfareDB.ReloadLuckyTree");
    Reload(AllLuckyTreeQueryInfo, AllLuckyTreeInfoQueryGroupDict,
           ListIndex(AllLuckyTreeInfoQueryGroupDict, &LuckyTreeQueryData::m_GroupId));
}

// Drops definitions only: tree states, taken lists and the current result are progress and stay.
void WelfareDB::ClearLuckyTreeData() {
    ZY_HOTFIX("WelfareDB.ClearLuckyTreeData");
    AllLuckyTreeQueryInfo.Clear();
    AllLuckyTreeInfoQueryGroupDict.clear();
}

WelfareDB::QueryList<LuckyTreeQueryData>* WelfareDB::GetLuckyTreeDataByGroup(int32_t group) {
    ZY_HOTFIX_R("WelfareDB.GetLuckyTreeDataByGroup", group);
    return FindGroup(AllLuckyTreeInfoQueryGroupDict, group);
}

// --- bookmark missions ---

void WelfareDB::AddBookmarkQueryData(std::shared_ptr<BookmarkQueryData> row) {
    ZY_HOTFIX("WelfareDB.AddBookmarkQueryData", row.get());
    // Group, then numbering, then a list, so bookmarks that share both numbers are all kept. Rows
    // 1 and 2 in group 4 with numbering 1 give AllBookmarkQueryGroupInfo[4][1] = {1, 2}.
    AddRow(AllBookmarkQueryInfo, std::move(row),
           [this](const auto& r) { AllBookmarkQueryGroupInfo[r->m_Group][r->m_Numbering].push_back(r); });
}

void WelfareDB::ReloadBookmark() {
    ZY_HOTFIX("WelfareDB.ReloadBookmark");
    Reload(AllBookmarkQueryInfo, AllBookmarkQueryGroupInfo,
           [this](const auto& r) { AllBookmarkQueryGroupInfo[r->m_Group][r->m_Numbering].push_back(r); });
}

void WelfareDB::ClearBookmarkQueryData() {
    ZY_HOTFIX("WelfareDB.ClearBookmarkQueryData");
    AllBookmarkQueryInfo.Clear();
    AllBookmarkQueryGroupInfo.clear();
}

// Gives the group's whole numbering map; each entry in it is a list that may hold several rows.
WelfareDB::BookmarkByNumbering* WelfareDB::GetBookmarkDataByGroup(int32_t group) {
    ZY_HOTFIX_R("WelfareDB.GetBookmarkDataByGroup", group);
    return FindGroup(AllBookmarkQueryGroupInfo, group);
}

// --- steps ---

void WelfareDB::AddStepQueryData(std::shared_ptr<StepQueryData> row) {
    ZY_HOTFIX("WelfareDB.AddStepQueryData", row.get());
    // A second row with the same m_Group and m_Step is kept by id but not in the index, so
    // GetCurrentStepQueryRow does not consider it.
    AddRow(AllStepQueryInfo, std::move(row),
           [this](const auto& r) { AllStepQueryGroupInfo[r->m_Group].TryAdd(r->m_Step, r); });
}

void WelfareDB::ReloadStep() {
    ZY_HOTFIX("WelfareDB.ReloadStep");
    Reload(AllStepQueryInfo, AllStepQueryGroupInfo,
           [this](const auto& r) { AllStepQueryGroupInfo[r->m_Group].TryAdd(r->m_Step, r); });
}

// Progress in m_StepDict is untouched, so it applies again once rows with the same ids are added.
void WelfareDB::ClearStepQueryData() {
    ZY_HOTFIX("WelfareDB.ClearStepQueryData");
    AllStepQueryInfo.Clear();
    AllStepQueryGroupInfo.clear();
}

WelfareDB::StepByNumber* WelfareDB::GetStepDataByGroup(int32_t group) {
    ZY_HOTFIX_R("WelfareDB.GetStepDataByGroup", group);
    return FindGroup(AllStepQueryGroupInfo, group);
}

// Walks the group in index order, with no sorting by step number here, and stops at the first
// unfinished step. With step 1 complete and taken and step 2 complete but untaken, it gives step
// 2; once 2 is taken, a step 3 without progress is next.
std::shared_ptr<StepQueryData> WelfareDB::GetCurrentStepQueryRow(int32_t recommendID, int32_t group) const {
    ZY_HOTFIX_R("WelfareDB.GetCurrentStepQueryRow", recommendID, group);
    auto it = AllStepQueryGroupInfo.find(group);
    if (it == AllStepQueryGroupInfo.end()) return nullptr;
    std::shared_ptr<StepQueryData> last;
    for (const auto& [step, row] : it->second) {
        // Progress is stored under the row id, not the step number. The row is dereferenced
        // without a check because AddRow and Reload file no null rows.
        const WelfareData* progress = GetStepData(recommendID, row->m_ID);
        // A step without a record counts as not started and is therefore current. Both flags are
        // needed: a complete step whose reward is untaken still holds the player.
        if (!progress || !(progress->m_Complete && progress->m_HasGet)) return row;
        last = row;
    }
    // Reached when no step is left open, with last on the final row walked; a group without steps
    // leaves it null.
    return last;
}

// --- exchanges ---

void WelfareDB::AddExchangeQueryData(std::shared_ptr<ExchangeQueryData> row) {
    ZY_HOTFIX("WelfareDB.AddExchangeQueryData", row.get());
    AddRow(AllExchangeQueryInfo, std::move(row), ListIndex(AllExchangeQueryGroupInfo, &ExchangeQueryData::m_Group));
}

void WelfareDB::ReloadExchange() {
    ZY_HOTFIX("WelfareDB.ReloadExchange");
    Reload(AllExchangeQueryInfo, AllExchangeQueryGroupInfo,
           ListIndex(AllExchangeQueryGroupInfo, &ExchangeQueryData::m_Group));
}

void WelfareDB::ClearExchangeQueryData() {
    ZY_HOTFIX("WelfareDB.ClearExchangeQueryData");
    AllExchangeQueryInfo.Clear();
    AllExchangeQueryGroupInfo.clear();
}

WelfareDB::QueryList<ExchangeQueryData>* WelfareDB::GetExchangeDataByGroup(int32_t group) {
    ZY_HOTFIX_R("WelfareDB.GetExchangeDataByGroup", group);
    return FindGroup(AllExchangeQueryGroupInfo, group);
}

// --- reward buffs ---

void WelfareDB::AddRewardBuffQueryData(std::shared_ptr<RewardBuffQueryData> row) {
    ZY_HOTFIX("WelfareDB.AddRewardBuffQueryData", row.get());
    AddRow(AllRewardBuffQueryInfo, std::move(row),
           ListIndex(AllRewardBuffQueryGroupInfo, &RewardBuffQueryData::m_Group));
}

// Call it before a batch of adds; it changes capacity, not content. With 10 rows in 4 groups and
// 50 more to come, it asks for 60 and 54, enough even if each new row opens its own group. The
// lists inside the groups still grow by themselves.
void WelfareDB::ReserveRewardBuffQueryData(size_t more) {
    AllRewardBuffQueryInfo.reserve(AllRewardBuffQueryInfo.size() + more);
    AllRewardBuffQueryGroupInfo.reserve(AllRewardBuffQueryGroupInfo.size() + more);
}

void WelfareDB::ReloadRewardBuff() {
    ZY_HOTFIX("WelfareDB.ReloadRewardBuff");
    Reload(AllRewardBuffQueryInfo, AllRewardBuffQueryGroupInfo,
           ListIndex(AllRewardBuffQueryGroupInfo, &RewardBuffQueryData::m_Group));
}

void WelfareDB::ClearRewardBuffQueryData() {
    ZY_HOTFIX("WelfareDB.ClearRewardBuffQueryData");
    AllRewardBuffQueryInfo.Clear();
    AllRewardBuffQueryGroupInfo.clear();
}

std::shared_ptr<RewardBuffQueryData> WelfareDB::GetRewardBuffData(int32_t id) const {
    ZY_HOTFIX_R("WelfareDB.GetRewardBuffData", id);
    return Find(AllRewardBuffQueryInfo, id);
}

WelfareDB::QueryList<RewardBuffQueryData>* WelfareDB::GetRewardBuffDataByGroup(int32_t group) {
    ZY_HOTFIX_R("WelfareDB.GetRewardBuffDataByGroup", group);
    return FindGroup(AllRewardBuffQueryGroupInfo, group);
}

// --- online rewards ---

void WelfareDB::AddOnlineRewardQueryData(std::shared_ptr<OnlineRewardQueryData> row) {
    ZY_HOTFIX("WelfareDB.AddOnlineRewardQueryData", row.get());
    AddRow(AllOnlineRewardQueryInfo, std::move(row),
           ListIndex(AllOnlineRewardQueryGroupInfo, &OnlineRewardQueryData::m_Group));
}

void WelfareDB::ReloadOnlineReward() {
    ZY_HOTFIX("WelfareDB.ReloadOnlineReward");
    Reload(AllOnlineRewardQueryInfo, AllOnlineRewardQueryGroupInfo,
           ListIndex(AllOnlineRewardQueryGroupInfo, &OnlineRewardQueryData::m_Group));
}

// Only definitions go: m_OnlineRewardDict and OnlineRewardCountDown are not reset.
void WelfareDB::ClearOnlineRewardQueryData() {
    ZY_HOTFIX("WelfareDB.ClearOnlineRewardQueryData");
    AllOnlineRewardQueryInfo.Clear();
    AllOnlineRewardQueryGroupInfo.clear();
}

WelfareDB::QueryList<OnlineRewardQueryData>* WelfareDB::GetOnlineRewardQueryDataByGroup(int32_t group) {
    ZY_HOTFIX_R("WelfareDB.GetOnlineRewardQueryDataByGroup", group);
    return FindGroup(AllOnlineRewardQueryGroupInfo, group);
}

// --- puzzle gachas ---

void WelfareDB::AddPuzzleGachaQueryData(std::shared_ptr<PuzzleGachaQueryData> row) {
    ZY_HOTFIX("WelfareDB.AddPuzzleGachaQueryData", row.get());
    AddRow(AllPuzzleGachaQueryInfo, std::move(row),
           ListIndex(AllPuzzleGachaQueryGroupInfo, &PuzzleGachaQueryData::m_CharType));
}

void WelfareDB::ReloadPuzzleGacha() {
    ZY_HOTFIX("WelfareDB.ReloadPuzzleGacha");
    // The key has to be the same member as in the add; another one here would make
    // GetPuzzleGachaDataByGroup answer differently after a reload.
    Reload(AllPuzzleGachaQueryInfo, AllPuzzleGachaQueryGroupInfo,
           ListIndex(AllPuzzleGachaQueryGroupInfo, &PuzzleGachaQueryData::m_CharType));
}

void WelfareDB::ClearPuzzleGachaQueryData() {
    ZY_HOTFIX("WelfareDB.ClearPuzzleGachaQueryData");
    AllPuzzleGachaQueryInfo.Clear();
    AllPuzzleGachaQueryGroupInfo.clear();
}

WelfareDB::QueryList<PuzzleGachaQueryData>* WelfareDB::GetPuzzleGachaDataByGroup(int32_t charType) {
    ZY_HOTFIX_R("WelfareDB.GetPuzzleGachaDataByGroup", charType);
    return FindGroup(AllPuzzleGachaQueryGroupInfo, charType);
}

// --- daily draws ---

void WelfareDB::AddDailyDrawQueryData(std::shared_ptr<DailyDrawQueryData> row) {
    ZY_HOTFIX("WelfareDB.AddDailyDrawQueryData", row.get());
    AddRow(AllDailyDrawQueryInfo, std::move(row), ListIndex(AllDailyDrawQueryGroupInfo, &DailyDrawQueryData::m_Group));
}

void WelfareDB::ReloadDailyDraw() {
    ZY_HOTFIX("WelfareDB.ReloadDailyDraw");
    Reload(AllDailyDrawQueryInfo, AllDailyDrawQueryGroupInfo,
           ListIndex(AllDailyDrawQueryGroupInfo, &DailyDrawQueryData::m_Group));
}

void WelfareDB::ClearDailyDrawQueryData() {
    ZY_HOTFIX("WelfareDB.ClearDailyDrawQueryData");
    AllDailyDrawQueryInfo.Clear();
    AllDailyDrawQueryGroupInfo.clear();
}

WelfareDB::QueryList<DailyDrawQueryData>* WelfareDB::GetDailyDrawQueryDataByGroup(int32_t group) {
    ZY_HOTFIX_R("WelfareDB.GetDailyDrawQueryDataByGroup", group);
    return FindGroup(AllDailyDrawQueryGroupInfo, group);
}

// --- progress ---

// No patch check: a patch cannot hand back the store's own record.
RecommendWelfareData& WelfareDB::GetOrNewWelfareData(int32_t recommendID) {
    // The search comes first so that a record is built only for a new event. The reference
    // returned stays good while other events are added, since a rehash of an unordered_map does
    // not move its elements.
    auto it = m_WelfareDataDict.find(recommendID);
    if (it == m_WelfareDataDict.end()) it = m_WelfareDataDict.emplace(recommendID, RecommendWelfareData(recommendID)).first;
    return it->second;
}

// Not const, because it fetches the event through GetOrNewWelfareData: asking about an unseen
// event, even with an unknown kind, leaves an empty record behind and gives 0.
int32_t WelfareDB::GetWelfareCurrency(int32_t recommendID, EWelfareCurrencyType kind, int32_t currencyType) {
    ZY_HOTFIX_R("WelfareDB.GetWelfareCurrency", recommendID, kind, currencyType);
    RecommendWelfareData& data = GetOrNewWelfareData(recommendID);
    const RecommendWelfareData::CurrencyDict* dict = nullptr;
    // The switch only picks the dictionary; the currency lookup below is shared by the four kinds.
    switch (kind) {
        case EWelfareCurrencyType::eWCT_Get: dict = &data.m_CurrencyDict; break;
        case EWelfareCurrencyType::eWCT_DailyGet: dict = &data.m_DailyCurrencyDict; break;
        case EWelfareCurrencyType::eWCT_Use: dict = &data.m_UseCurrencyDict; break;
        case EWelfareCurrencyType::eWCT_DailyUse: dict = &data.m_DailyUseCurrencyDict; break;
        default: return 0;
    }
    // dict points to const, so looking up a missing currency cannot add it; the null result
    // becomes 0.
    const int32_t* amount = dict->Find(currencyType);
    return amount ? *amount : 0;
}

void WelfareDB::AddBookmarkData(int32_t recommendID, int32_t bookmarkID, WelfareData data) {
    ZY_HOTFIX("WelfareDB.AddBookmarkData", recommendID, bookmarkID);
    m_BookmarkDict.UpdateOrNewValue(recommendID, bookmarkID, data);
}

WelfareData* WelfareDB::GetBookmarkData(int32_t recommendID, int32_t bookmarkID) {
    ZY_HOTFIX_R("WelfareDB.GetBookmarkData", recommendID, bookmarkID);
    return m_BookmarkDict.TryGetValue(recommendID, bookmarkID);
}

void WelfareDB::AddStepData(int32_t recommendID, int32_t stepID, WelfareData data) {
    ZY_HOTFIX("WelfareDB.AddStepData", recommendID, stepID);
    m_StepDict.UpdateOrNewValue(recommendID, stepID, data);
}

WelfareData* WelfareDB::GetStepData(int32_t recommendID, int32_t stepID) {
    ZY_HOTFIX_R("WelfareDB.GetStepData", recommendID, stepID);
    return m_StepDict.TryGetValue(recommendID, stepID);
}

// The same lookup for const callers such as GetCurrentStepQueryRow, with a read-only result. Its
// hook has a name of its own, apart from the other overload's.
const WelfareData* WelfareDB::GetStepData(int32_t recommendID, int32_t stepID) const {
    ZY_HOTFIX_R("WelfareDB.GetStepData(const)", recommendID, stepID);
    return m_StepDict.TryGetValue(recommendID, stepID);
}

// State is kept per group, while the taken lists below are kept per tree, so the second key means
// something different in the two dictionaries.
void WelfareDB::UpdateLuckyTreeState(int32_t recommendID, int32_t group, int32_t state) {
    ZY_HOTFIX("WelfareDB.UpdateLuckyTreeState", recommendID, group, state);
    m_LuckyTreeState.UpdateOrNewValue(recommendID, group, state);
}

// A stored 0 and a missing entry give different answers, 0 and 1.
int32_t WelfareDB::GetLuckyTreeState(int32_t recommendID, int32_t group) const {
    ZY_HOTFIX_R("WelfareDB.GetLuckyTreeState", recommendID, group);
    const int32_t* state = m_LuckyTreeState.TryGetValue(recommendID, group);
    return state ? *state : 1;
}

// Sets the whole taken list, where AddLuckyTreeGetReward extends it by one index. From {1, 2}, an
// update with {4} leaves {4}, and adding 5 then gives {4, 5}.
void WelfareDB::UpdateLuckyTreeGetReward(int32_t recommendID, int32_t treeID, std::vector<int32_t> indexes) {
    ZY_HOTFIX("WelfareDB.UpdateLuckyTreeGetReward", recommendID, treeID);
    m_LuckyTreeGets.UpdateOrNewValue(recommendID, treeID, std::move(indexes));
}

void WelfareDB::AddLuckyTreeGetReward(int32_t recommendID, int32_t treeID, int32_t index) {
    ZY_HOTFIX("WelfareDB.AddLuckyTreeGetReward", recommendID, treeID, index);
    // GetOrNewValue supplies a list when the tree has none, so the first taken reward needs no
    // earlier update.
    m_LuckyTreeGets.GetOrNewValue(recommendID, treeID).push_back(index);
}

// Null means that no list is stored. A stored list can also be empty, and
// GetLuckyTreeGetRewardCount gives 0 for both.
const std::vector<int32_t>* WelfareDB::GetLuckyTreeGetRewards(int32_t recommendID, int32_t treeID) const {
    ZY_HOTFIX_R("WelfareDB.GetLuckyTreeGetRewards", recommendID, treeID);
    return m_LuckyTreeGets.TryGetValue(recommendID, treeID);
}

// Counts entries, not distinct indexes: adding index 3 twice to a new list gives 2.
int32_t WelfareDB::GetLuckyTreeGetRewardCount(int32_t recommendID, int32_t treeID) const {
    ZY_HOTFIX_R("WelfareDB.GetLuckyTreeGetRewardCount", recommendID, treeID);
    const std::vector<int32_t>* list = m_LuckyTreeGets.TryGetValue(recommendID, treeID);
    return list ? static_cast<int32_t>(list->size()) : 0;
}

// A tree without a list answers false, the same as an index not in the list.
bool WelfareDB::IsLuckyTreeGetRewards(int32_t recommendID, int32_t treeID, int32_t index) const {
    ZY_HOTFIX_R("WelfareDB.IsLuckyTreeGetRewards", recommendID, treeID, index);
    const std::vector<int32_t>* list = m_LuckyTreeGets.TryGetValue(recommendID, treeID);
    return list && std::find(list->begin(), list->end(), index) != list->end();
}

void WelfareDB::RemoveLuckyTree(int32_t recommendID, int32_t treeID) {
    ZY_HOTFIX("WelfareDB.RemoveLuckyTree", recommendID, treeID);
    m_LuckyTreeGets.RemoveValue(recommendID, treeID);
}

// There is one result for the whole store, not one per event, so setting it for one event
// displaces what another had set.
bool WelfareDB::SetLuckyTreeResult(int32_t recommendID, int32_t treeID, int32_t index) {
    ZY_HOTFIX_R("WelfareDB.SetLuckyTreeResult", recommendID, treeID, index);
    // A single zero is enough to drop an earlier result: (5, 0, 2) gives false and also erases
    // what was there.
    if (recommendID == 0 || treeID == 0 || index == 0) {
        m_LuckyTreeResult.Clear();
        return false;
    }
    m_LuckyTreeResult.SetData(recommendID, treeID, index);
    return true;
}

void WelfareDB::AddOnlineRewardData(int32_t recommendID, int32_t onlineRewardID, OnlineRewardData data) {
    ZY_HOTFIX("WelfareDB.AddOnlineRewardData", recommendID, onlineRewardID);
    m_OnlineRewardDict.UpdateOrNewValue(recommendID, onlineRewardID, data);
}

OnlineRewardData* WelfareDB::GetOnlineRewardData(int32_t recommendID, int32_t onlineRewardID) {
    ZY_HOTFIX_R("WelfareDB.GetOnlineRewardData", recommendID, onlineRewardID);
    return m_OnlineRewardDict.TryGetValue(recommendID, onlineRewardID);
}

// The second key is the group, where step progress uses the row id, so the draws of one group
// share a single record.
void WelfareDB::AddDailyDrawData(int32_t recommendID, int32_t group, DailyDrawData data) {
    ZY_HOTFIX("WelfareDB.AddDailyDrawData", recommendID, group);
    m_DailyDrawDict.UpdateOrNewValue(recommendID, group, data);
}

DailyDrawData* WelfareDB::GetDailyDrawData(int32_t recommendID, int32_t group) {
    ZY_HOTFIX_R("WelfareDB.GetDailyDrawData", recommendID, group);
    return m_DailyDrawDict.TryGetValue(recommendID, group);
}
