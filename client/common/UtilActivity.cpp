// Util: the openers of the score, mission, complex and plot events.
#include <string>

#include "client/boot/SceneLoader.h"
#include "client/common/EventScreenServices.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/PlotActivityDB.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/MissionActivityQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/template/TypeRegistry.h"
#include "engine/text/Format.h"

namespace {

using Data = std::shared_ptr<RecommendActivityQueryData>;

constexpr const char* kDialogScene = "DialogScene";

// How many target types the kind's table holds for the group; -1 (logged) when
// it holds no row of the group at all.
template <class Table>
int32_t TargetCount(const Table* table, const RecommendActivityQueryData& data, const char* opener) {
    // A missing table and a group without rows both end as a null pointer here, so both are logged
    // and answered with -1. The opener's name goes into the log line to tell which event kind
    // failed.
    const auto* targets = table ? table->GetDataByGroup(data.m_TypeValue) : nullptr;
    if (!targets) {
        engine::Debug::LogError(engine::Format("{0}: event {1} names group {2}, which the event table does not hold", opener,
                                               data.m_ID, data.m_TypeValue));
        return -1;
    }
    // A group that is present but holds no entries gives 0, not -1, and the openers then treat it
    // like a group with several targets.
    return static_cast<int32_t>(targets->size());
}

template <class Table>
auto FirstTarget(const Table* table, int32_t group) {
    // Dereferences the table, the group and its first entry unchecked, so it may be called only
    // after TargetCount has returned 1 for the same table and group. The key of that single entry
    // is the target type.
    return table->GetDataByGroup(group)->begin()->first;
}

// Loads the selection screen of an event kind. The callback captures the shared pointer by value,
// so the event stays alive until the screen has loaded, even if the caller has dropped it.
void OpenSelect(UIName::EUI eui, const Data& data) {
    // Every full screen is a home-screen kind; a bare template gets the base.
    UIManager::LoadUI<MainMenu>(eui, false, [data](MainMenu* ui) {
        // The event is handed over before SetUI, so whatever SetUI starts on the screen finds its
        // data in place.
        EventScreenService::SetSelectData.Call(ui, data);
        UIManager::SetUI(ui);
    });
}

// The guide story's hand-off, then the dialogue scene.
void PlayGuideStory(ZyDB::EDialogPlayType playType, const std::string& eventName) {
    // Stored before the load starts, because the scene loader is given only the scene name and a
    // flag, neither the story nor its kind.
    DB::Misc()->SetDialogEvent(playType, eventName);
    SceneLoader::LoadSceneAsync(kDialogScene, false);
}

// Sends two requests for the same event and key. The meaning of keyID depends on the caller: score
// and complex events pass the row's m_ID, plot events pass the group.
void RequestRanks(int32_t recommendID, int32_t keyID) {
    SendData::GetSelfScoreRank(recommendID, keyID);
    SendData::GetScoreRank(recommendID, keyID, 3);
}

// Tells OpenScreen whether to call ShowPreviousUI once the new screen is set. Score and mission
// events ask for it, complex and plot events do not.
enum class AfterPush { None, ShowPrevious };

// A screen name from table data: "ui_" and lower-case letters, digits and '_' only,
// so a row can name no path or other asset kind.
bool IsScreenName(const std::string& name) {
    // The prefix alone is refused, so the shortest name accepted has four characters, such as
    // "ui_a", and the longest has 64.
    if (name.size() <= 3 || name.size() > 64 || name.compare(0, 3, "ui_") != 0) return false;
    // Capitals, dots, slashes and the bytes of non-ASCII characters all fall outside these ranges:
    // "ui_a/b" and "ui_A" are both refused.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// `expectedClass`, when given, is the class the template's root must carry; a
// template without it is refused and its copy destroyed before anything runs on it.
void OpenScreen(const std::string& name, const Data& data, int32_t targetType, AfterPush after, bool ranks, int32_t rankKey,
                const char* expectedClass = nullptr) {
    // An empty name ends quietly, with no log line; only a name that is present but malformed is
    // reported as an error.
    if (name.empty()) return;
    if (!IsScreenName(name)) {
        engine::Debug::LogError(engine::Format("event {0}: the event table names the screen \"{1}\", which is no screen template; nothing opens",
                                               data->m_ID, name));
        return;
    }
    // No expected class becomes an empty string, which the callback reads as "do not check".
    // Everything the callback needs is captured by value, so it can run after this call has
    // returned.
    std::string expected = expectedClass ? expectedClass : "";
    UIManager::LoadUI<MainMenu>(name, false, [data, targetType, after, ranks, rankKey, expected, name](MainMenu* ui) {
        if (!expected.empty()) {
            const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(ui);
            // Compares the exact class name, so a template whose root is of a class derived from
            // the expected one is refused as well.
            if (!type || type->name() != expected) {
                engine::Debug::LogError(engine::Format("event {0}: the template \"{1}\" is no {2} screen; nothing opens", data->m_ID,
                                                       name, expected));
                // Destroys the whole game object of the loaded copy, not just its MainMenu
                // component. Returning here also means that no rank request is sent for a screen
                // that never opened.
                engine::Destroy(ui->gameObject());
                return;
            }
        }
        // The order matters: the screen receives its event and target type, then it is set, and
        // only then may ShowPreviousUI run on top of that.
        EventScreenService::SetActivityData.Call(ui, data, targetType);
        UIManager::SetUI(ui);
        if (after == AfterPush::ShowPrevious) UIManager::ShowPreviousUI();
        // Ranks are requested only when the screen has loaded and passed the class check, so a
        // refused name or template causes no network traffic.
        if (ranks) RequestRanks(data->m_ID, rankKey);
    });
}

}  // namespace

// Skips the selection screen when there is nothing to select: a group with exactly one target type
// goes straight to OpenScoreActivityUI, any other count opens the selection.
void Util::OpenScoreActivitySelectUI(const Data& data) {
    ZY_HOTFIX_S("Util.OpenScoreActivitySelectUI", data.get());
    if (!data) return;
    const ScoreActivityQueryTable* table = QueryDB::ScoreActivity();
    const int32_t count = TargetCount(table, *data, "OpenScoreActivitySelectUI");
    // TargetCount has already logged the reason, so the opener just stops.
    if (count < 0) return;
    if (count == 1)
        OpenScoreActivityUI(data, FirstTarget(table, data->m_TypeValue));
    else
        OpenSelect(UIName::EUI::ui_scoreactivity_select, data);
}

// Same route as the score events, but counted in the mission table, whose groups are separate from
// those of the other kinds.
void Util::OpenMissionActivitySelectUI(const Data& data) {
    ZY_HOTFIX_S("Util.OpenMissionActivitySelectUI", data.get());
    if (!data) return;
    const MissionActivityQueryTable* table = QueryDB::MissionActivity();
    const int32_t count = TargetCount(table, *data, "OpenMissionActivitySelectUI");
    if (count < 0) return;
    if (count == 1)
        OpenMissionActivityUI(data, FirstTarget(table, data->m_TypeValue));
    else
        OpenSelect(UIName::EUI::ui_missionactivity_select, data);
}

// Same route again with the complex table; a single target type leads directly to
// OpenComplexActivityUI.
void Util::OpenComplexActivitySelectUI(const Data& data) {
    ZY_HOTFIX_S("Util.OpenComplexActivitySelectUI", data.get());
    if (!data) return;
    const ComplexActivityQueryTable* table = QueryDB::ComplexActivity();
    const int32_t count = TargetCount(table, *data, "OpenComplexActivitySelectUI");
    if (count < 0) return;
    if (count == 1)
        OpenComplexActivityUI(data, FirstTarget(table, data->m_TypeValue));
    else
        OpenSelect(UIName::EUI::ui_complexactivity_select, data);
}

// Unlike the other three, this decides by the stage data stored for the player and not by counting
// table rows, which is why it needs a valid DB.
void Util::OpenPlotActivitySelectUI(const Data& data) {
    ZY_HOTFIX_S("Util.OpenPlotActivitySelectUI", data.get());
    if (!data || !DB::IsValid()) return;
    const auto stage = DB::PlotActivity()->GetPlotActivityStageData(data->m_ID, data->m_TypeValue);
    // A way other than 0 is used as the target type and opens that screen directly; 0 means there
    // is no way to go by, so the selection opens.
    if (stage->m_StageWayType != 0)
        OpenPlotActivityUI(data, stage->m_StageWayType);
    else
        OpenSelect(UIName::EUI::ui_plotactivity_select, data);
}

// Looks up two rows of the same group and target type: the guide-story row decides whether a
// dialogue comes first, the target-stage row names the screen. A call does one or the other, never
// both.
void Util::OpenScoreActivityUI(const Data& data, EScoreTargetType targetType) {
    ZY_HOTFIX_S("Util.OpenScoreActivityUI", data.get(), targetType);
    const ScoreActivityQueryTable* table = QueryDB::ScoreActivity();
    if (!data || !table || !DB::IsValid()) return;
    const int32_t group = data->m_TypeValue;
    const int32_t target = static_cast<int32_t>(targetType);
    const ScoreActivityQueryRow* guide =
        table->GetDataByGroupTargetTypeConditionProgram(group, target, static_cast<int32_t>(EScoreConditionProgram::eSCP_GuideStory));
    // The story plays only if the row exists, names a story and has not been watched for this
    // event, group and target type. Otherwise control falls through to the screen.
    if (guide && !guide->m_Value2.empty() &&
        !DB::Activity()->HasWatchScoreGuideStory(data->m_ID, guide->m_Group, guide->m_ScoreTargetType)) {
        // The dialogue scene is not passed the event, so it is left in DB::Activity before the
        // scene load. CurrentWatchActivityData is one field shared by all four kinds, while each
        // kind has its own target type field.
        DB::Activity()->CurrentWatchActivityData = data;
        DB::Activity()->ScoreTargetType = guide->m_ScoreTargetType;
        PlayGuideStory(ZyDB::EDialogPlayType::eDPT_ScoreActivity, guide->m_Value2);
        return;
    }
    const ScoreActivityQueryRow* row =
        table->GetDataByGroupTargetTypeConditionProgram(group, target, static_cast<int32_t>(EScoreConditionProgram::eSCP_TargetStage));
    if (!row) return;
    // The row's own m_ID serves as the rank key here, and the previous screen is shown again after
    // the push.
    OpenScreen(row->m_InterfaceIcon, data, static_cast<int32_t>(row->m_ScoreTargetType), AfterPush::ShowPrevious, true, row->m_ID);
}

void Util::OpenMissionActivityUI(const Data& data, EMissionTargetType targetType) {
    ZY_HOTFIX_S("Util.OpenMissionActivityUI", data.get(), targetType);
    const MissionActivityQueryTable* table = QueryDB::MissionActivity();
    if (!data || !table || !DB::IsValid()) return;
    // The guide-story row also names the screen: without it nothing opens.
    const MissionActivityQueryRow* guide = table->GetDataByGroupTargetTypeConditionProgram(
        data->m_TypeValue, static_cast<int32_t>(targetType), static_cast<int32_t>(EMissionConditionProgram::eECP_GuideStory));
    if (!guide) return;
    // With no story named, or one already watched, the same row goes on to supply the screen.
    if (!guide->m_Value2.empty() &&
        !DB::Activity()->HasWatchMissionGuideStory(data->m_ID, guide->m_Group, guide->m_MissionTargetType)) {
        DB::Activity()->CurrentWatchActivityData = data;
        DB::Activity()->MissionTargetType = guide->m_MissionTargetType;
        PlayGuideStory(ZyDB::EDialogPlayType::eDPT_MissionActivity, guide->m_Value2);
        return;
    }
    // Mission events ask for no ranks, so the key of 0 is not used.
    OpenScreen(guide->m_InterfaceIcon, data, static_cast<int32_t>(guide->m_MissionTargetType), AfterPush::ShowPrevious, false, 0);
}

// Follows the score opener step by step with the complex table, except that the final screen is
// pushed without ShowPreviousUI.
void Util::OpenComplexActivityUI(const Data& data, EComplexTargetType targetType) {
    ZY_HOTFIX_S("Util.OpenComplexActivityUI", data.get(), targetType);
    const ComplexActivityQueryTable* table = QueryDB::ComplexActivity();
    if (!data || !table || !DB::IsValid()) return;
    const int32_t group = data->m_TypeValue;
    const int32_t target = static_cast<int32_t>(targetType);
    const ComplexActivityQueryRow* guide =
        table->GetDataByGroupTargetTypeConditionProgram(group, target, static_cast<int32_t>(EComplexConditionProgram::eCCP_GuideStory));
    if (guide && !guide->m_Value2.empty() &&
        !DB::Activity()->HasWatchComplexGuideStory(data->m_ID, guide->m_Group, guide->m_ComplexTargetType)) {
        DB::Activity()->CurrentWatchActivityData = data;
        DB::Activity()->ComplexTargetType = guide->m_ComplexTargetType;
        PlayGuideStory(ZyDB::EDialogPlayType::eDPT_ComplexActivity, guide->m_Value2);
        return;
    }
    const ComplexActivityQueryRow* row =
        table->GetDataByGroupTargetTypeConditionProgram(group, target, static_cast<int32_t>(EComplexConditionProgram::eCCP_TargetStage));
    if (!row) return;
    OpenScreen(row->m_InterfaceIcon, data, static_cast<int32_t>(row->m_ComplexTargetType), AfterPush::None, true, row->m_ID);
}

// Here the story name comes from m_ConditionVar2, and the screen from the first row of the group
// and target type, whatever condition program that row has.
void Util::OpenPlotActivityUI(const Data& data, EPlotTargetType targetType) {
    ZY_HOTFIX_S("Util.OpenPlotActivityUI", data.get(), targetType);
    const PlotActivityQueryTable* table = QueryDB::PlotActivity();
    if (!data || !table || !DB::IsValid()) return;
    const int32_t group = data->m_TypeValue;
    const int32_t target = static_cast<int32_t>(targetType);
    const PlotActivityQueryRow* guide =
        table->GetDataByGroupTargetTypeConditionProgram(group, target, static_cast<int32_t>(EPlotConditionProgram::ePCP_GuideStory));
    if (guide && !guide->m_ConditionVar2.empty() &&
        !DB::Activity()->HasWatchPlotGuideStory(data->m_ID, guide->m_Group, guide->m_PlotTargetType)) {
        DB::Activity()->CurrentWatchActivityData = data;
        DB::Activity()->PlotTargetType = guide->m_PlotTargetType;
        PlayGuideStory(ZyDB::EDialogPlayType::eDPT_PlotActivity, guide->m_ConditionVar2);
        return;
    }
    const auto* rows = table->GetDataByGroupTargetType(group, target);
    if (!rows || rows->empty()) return;
    // The screen gets 0 as its target type and the group as its rank key. This is the one opener
    // that demands a class, so a template whose root is not PlotActivityUI is destroyed.
    OpenScreen(rows->front()->m_Interface, data, 0, AfterPush::None, true, group, "PlotActivityUI");
}

// Takes the way as a plain number and has its own hook name, distinct from the enum overload. A
// number that no row carries finds neither story nor screen, and nothing opens.
void Util::OpenPlotActivityUI(const Data& data, int32_t stageWayType) {
    ZY_HOTFIX_S("Util.OpenPlotActivityUIByWay", data.get(), stageWayType);
    OpenPlotActivityUI(data, static_cast<EPlotTargetType>(stageWayType));
}
