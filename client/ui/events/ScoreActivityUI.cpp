/*
 * Shows one target of a score event and leads on to its stage, rewards, story and ranking board.
 * The opener supplies both m_Data and m_ScoreTargetType, which together select the table rows;
 * nothing here sets the target type itself. SetData draws from the stores and is repeated on
 * refresh codes, while the handlers look their rows up afresh on each click. The score, the
 * player's standing and the board are all stored under the ID of the stage row, so that row is
 * needed both for drawing and for the ranking requests.
 */
#include "client/ui/events/ScoreActivityUI.h"

#include "client/boot/SceneLoader.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/ui/events/ActivityProgress.h"
#include "client/ui/events/EventCommon.h"
#include "client/ui/events/WindowActivityRank.h"
#include "client/ui/events/WindowScoreActivityReward.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/stage/StageServices.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// SetData writes into the widgets that GetChilds finds, so the two must stay in this order.
bool ScoreActivityUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("ScoreActivityUI.Init");
    SetMenuShow(false, true, true, false);  // the frame's background is the home page, which would cover this screen
    GetChilds();
    SetData();
    return true;
}

void ScoreActivityUI::SetMenuState() {
    SetMenuShow(false, true, true, false);  // the frame's background is the home page, which would cover this screen
    MainMenu::SetMenuState();
}

// Runs when the player comes back to this page. The screen below has to be shown again because
// this page is drawn over it; then the page itself is redrawn, as scores may have changed
// meanwhile.
void ScoreActivityUI::UpdateData() {
    UIManager::ShowPreviousUI();
    SetData();
}

// Coming back needs UpdateData, which also restores the screen below, while a score update needs
// just the redraw.
void ScoreActivityUI::Refresh(ERefresh code, IRefreshData*) {
    switch (code) {
        case ERefresh::eER_BackRefresh: UpdateData(); break;
        case ERefresh::eER_EnterStage: OnReceiveStage(); break;
        case ERefresh::eER_ScoreActivity: SetData(); break;
        default: break;
    }
}

void ScoreActivityUI::GetChilds() {
    // Keeps a repeated Init from adding a second set of click listeners.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    // Being static, the prefix can be used in the lambda below without a capture.
    static constexpr const char* W = "screen/window/";
    auto path = [](const char* p) { return std::string(W) + p; };
    m_TitleTxt = UIElement::Get<engine::UIText>(root, path("title"));
    m_TimeTxt = UIElement::Get<engine::UIText>(root, path("time"));
    m_ContentTxt = UIElement::Get<engine::UIText>(root, path("content"));
    m_StageBtn = UIElement::Get<engine::Button>(root, path("buttons/stage_btn"));
    m_RewardBtn = UIElement::Get<engine::Button>(root, path("buttons/reward_btn"));
    m_RewardHint = UIElement::Find(root, path("buttons/reward_btn/hint"));
    m_StoryBtn = UIElement::Get<engine::Button>(root, path("buttons/story_btn"));
    m_GoalBar = UIElement::Get<engine::Image>(root, path("goal/bar/fill"));
    m_GoalTxt = UIElement::Get<engine::UIText>(root, path("goal/txt"));
    m_LockLabel = UIElement::Find(root, path("goal/lock"));
    m_UnlockLabel = UIElement::Find(root, path("goal/unlock"));
    m_NameTxt = UIElement::Get<engine::UIText>(root, path("self/name"));
    m_LevelTxt = UIElement::Get<engine::UIText>(root, path("self/level"));
    m_AvatarBG = UIElement::Get<engine::Image>(root, path("self/bg"));
    m_Avatar = UIElement::Get<engine::Image>(root, path("self/avatar"));
    m_AvatarFrame = UIElement::Get<engine::Image>(root, path("self/frame"));
    m_RankStar = UIElement::Get<engine::Image>(root, path("self/star"));
    m_RankTxt = UIElement::Get<engine::UIText>(root, path("self/rank"));
    m_ScoreTxt = UIElement::Get<engine::UIText>(root, path("self/score"));
    m_RankBtn = UIElement::Get<engine::Button>(root, path("rank/more_btn"));
    // The object names count from 1, so index 0 looks for char_rank01. A row that is not found
    // leaves its slot null, and SetData skips it.
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* go = UIElement::Find(root, engine::Format("screen/window/rank/char_rank0{0}", i + 1)))
            m_List[i] = std::make_unique<WindowScoreRankElement>(go);
    engine::Ref<ScoreActivityUI> self(this);
    // Capturing by reference is enough for bind, which is used only inside this method. The
    // listener outlives the method, so it copies self and the method pointer.
    auto bind = [&](engine::Button* b, void (ScoreActivityUI::*f)()) {
        if (b) b->onClick.AddListener([self, f] { if (self) (self.get()->*f)(); });
    };
    // The back button is not kept in a member, since nothing needs it after the listener is added.
    bind(UIElement::Get<engine::Button>(root, "screen/btn_back"), &ScoreActivityUI::BackBtnClick);
    bind(m_StageBtn.get(), &ScoreActivityUI::OpenMapInfoWindow);
    bind(m_RewardBtn.get(), &ScoreActivityUI::OpenScoreActivityRewardWindow);
    bind(m_StoryBtn.get(), &ScoreActivityUI::WatchGuideStory);
    bind(m_RankBtn.get(), &ScoreActivityUI::OpenScoreActivityRankWindow);
    Util::SetScreenSize("screen", transform());
}

// Searches by condition type, whereas RowByProgram searches by condition program. Both take a
// plain int32_t, so the compiler will not notice a value of the wrong enum; it would simply look
// for a different row. Null means no table, no event or no match.
const ScoreActivityQueryRow* ScoreActivityUI::RowByCondition(int32_t condition) const {
    const ScoreActivityQueryTable* table = QueryDB::ScoreActivity();
    return table && m_Data ? table->GetDataByGroupTargetTypeConditionType(m_Data->m_TypeValue, m_ScoreTargetType, condition) : nullptr;
}

const ScoreActivityQueryRow* ScoreActivityUI::RowByProgram(int32_t program) const {
    const ScoreActivityQueryTable* table = QueryDB::ScoreActivity();
    return table && m_Data ? table->GetDataByGroupTargetTypeConditionProgram(m_Data->m_TypeValue, m_ScoreTargetType, program) : nullptr;
}

// Draws in three steps: the event's texts, the player's name and avatar, then everything that
// depends on the score rows. The middle step does not need those rows, so it still appears when
// they are missing.
void ScoreActivityUI::SetData() {
    ZY_HOTFIX("ScoreActivityUI.SetData");
    if (!m_Data || !DB::IsValid()) return;
    EventCommon::SetText(m_TitleTxt.get(), m_Data->m_Title);
    EventCommon::SetText(m_TimeTxt.get(), m_Data->m_Time);
    EventCommon::SetText(m_ContentTxt.get(), m_Data->m_Content);
    const CharData* player = DB::Char()->GetCharData();
    EventCommon::SetText(m_NameTxt.get(), player->Name());
    Shows::Name(m_NameTxt.get(), Shows::Self());
    EventCommon::SetText(m_LevelTxt.get(), engine::Format("Lv.{0}", player->LV()));
    const CardQueryTable* cards = QueryDB::Card();
    // The player's icon is a card ID. It selects the artwork in the card table and, further down,
    // the owned card whose evolved state decides between two pictures.
    const ZyCardQueryRow* row = cards ? cards->GetDataByID(player->Icon()) : nullptr;
    if (row) {
        const CardData* owned = DB::Card() ? DB::Card()->GetCardByID(player->Icon()) : nullptr;
        // The second picture needs a card that is both owned and evolved; a card the player does
        // not own falls back to the first. The suffix is then added, so an icon named "a" loads as
        // "a_3".
        const std::string& icon = owned && owned->IsEvolve ? row->m_Lv2Icon : row->m_Lv1Icon;
        EventCommon::LoadIcon(IALoader, m_Avatar.get(), engine::Format("{0}_3", icon));
        Shows::Person(m_Avatar.get(), Shows::Self());
        EventCommon::LoadIcon(IALoader, m_AvatarBG.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type4, row));
    }
    const auto* goal = RowByCondition(static_cast<int32_t>(EScoreConditionType::eSCT_FullGoal));
    const auto* stage = RowByCondition(static_cast<int32_t>(EScoreConditionType::eSCT_GoStage));
    // Without both rows the method stops here, leaving the goal, standing, board, story button and
    // reward hint as they were.
    if (!goal || !stage) return;
    ActivityDB* activity = DB::Activity();
    const int32_t id = m_Data->ID();
    // The score is filed under the stage row's ID, while the amount to reach comes from the goal
    // row. A player without a record has a score of 0.
    const ActivityData* record = activity->GetActivityData(id, stage->m_ID);
    const int32_t score = record ? record->m_Num : 0;
    EventCommon::SetText(m_ScoreTxt.get(), engine::Format("{0}", score));
    // A goal of 0 gives an empty bar rather than a division by zero.
    const float progress = ActivityProgress::Ratio(score, goal->m_Value1);
    if (engine::Image* bar = m_GoalBar.get()) bar->SetFillAmount(progress);
    EventCommon::SetText(m_GoalTxt.get(), engine::Format("{0}/{1}", score, goal->m_Value1));
    // The two conditions are opposites, so exactly one is true; reaching the goal exactly already
    // counts as unlocked. With a goal of 0 the empty bar means the lock label is shown.
    UIElement::Show(m_LockLabel, progress < 1.0f);
    UIElement::Show(m_UnlockLabel, progress >= 1.0f);
    const ActivityRankingData* self = activity->GetSelfRankingData(id, stage->m_ID);
    // A ranking of 0 is treated like having no entry. Rank 2 shows its medal with the number
    // hidden, and rank 5 shows the number as well. An unranked player gets the unranked text and
    // the icon for position 4.
    if (self && self->m_Ranking != 0) {
        EventCommon::SetText(m_RankTxt.get(), engine::Format("{0}", self->m_Ranking));
        UIElement::Show(m_RankTxt, self->m_Ranking > 3);
        EventCommon::LoadIcon(IALoader, m_RankStar.get(), EventCommon::MedalName(self->m_Ranking));
    } else {
        EventCommon::SetText(m_RankTxt.get(), Util::GetTextIndex(ETextIndex::eTI_10701_UnRank));
        UIElement::Show(m_RankTxt, true);
        EventCommon::LoadIcon(IALoader, m_RankStar.get(), EventCommon::MedalName(4));
    }
    // Tests self again because the unranked branch is also reached with a null entry. An entry
    // whose ranking is 0 still supplies its own frame.
    EventCommon::LoadIcon(IALoader, m_AvatarFrame.get(), EventCommon::FrameIcon(self ? self->m_AvatarFrame : 999));
    // Ranks count from 1 and the slots from 0, so slot 0 asks for rank 1. Loader and data must
    // both be set before the row's SetData draws them.
    for (int n = 0; n < 3; ++n)
        if (auto& top = m_List[n]) {
            top->IALoader = IALoader;
            top->m_Data = activity->GetLeaderBoardRankData(id, stage->m_ID, n + 1);
            top->SetData();
        }
    const auto* guide = RowByProgram(static_cast<int32_t>(EScoreConditionProgram::eSCP_GuideStory));
    // Uses the same condition as WatchGuideStory, so the button is not offered when a click would
    // do nothing.
    UIElement::Show(m_StoryBtn, guide && !guide->m_Value2.empty());
    SetHint();
}

// Hides the hint when the red-dot store or the event is missing, so an unknown state never shows
// as a reward waiting.
void ScoreActivityUI::SetHint() {
    const ZyDB::RedPointDB* dots = DB::RedPoint();
    UIElement::Show(m_RewardHint, dots && m_Data && dots->IsScoreActivityHint(*m_Data));
}

void ScoreActivityUI::OpenMapInfoWindow() {
    if (!m_Data || !DB::IsValid()) return;
    // Checked at click time because the event can close while the page is open. The player is told
    // about that case, whereas a missing stage row below ends the click silently.
    if (!DB::Activity()->IsRecommendActivityValid(m_Data->ID())) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                         Util::GetTextIndex(ETextIndex::eTI_10854_AcitivityFunctionClose));
        return;
    }
    const auto* stage = RowByCondition(static_cast<int32_t>(EScoreConditionType::eSCT_GoStage));
    const MainMapQueryTable* map = QueryDB::MainMap();
    const ZyMainMapQueryRow* row = stage && map ? map->GetDataByID(stage->m_Value1) : nullptr;
    if (!row) return;
    StageWindowService::OpenWindowMap.Call(row);
}

// The window may finish loading after this page is gone. The callback therefore tests the Ref
// first, and in that case leaves the window without data and without calling Init.
void ScoreActivityUI::OpenScoreActivityRewardWindow() {
    engine::Ref<ScoreActivityUI> self(this);
    UIManager::LoadWindowUI<WindowScoreActivityReward>(UIName::EUI::window_scoreactivity_reward, [self](WindowScoreActivityReward* w) {
        if (!self) return;
        w->m_Data = self->m_Data;
        w->m_ScoreTargetType = self->m_ScoreTargetType;
        w->Init();
    });
}

void ScoreActivityUI::WatchGuideStory() {
    const auto* guide = RowByProgram(static_cast<int32_t>(EScoreConditionProgram::eSCP_GuideStory));
    if (!guide || guide->m_Value2.empty() || !DB::IsValid()) return;
    // The dialogue to play is stored before the scene load starts, so that it is already set when
    // the scene comes up.
    DB::Misc()->SetDialogEvent(ZyDB::EDialogPlayType::eDPT_None, guide->m_Value2);
    SceneLoader::LoadSceneAsync("DialogScene", false);
}

void ScoreActivityUI::OpenScoreActivityRankWindow() {
    // Looked up before the window is opened, because without the row's ID the board could not be
    // requested.
    const auto* stage = RowByCondition(static_cast<int32_t>(EScoreConditionType::eSCT_GoStage));
    if (!stage || !m_Data) return;
    engine::Ref<ScoreActivityUI> self(this);
    UIManager::LoadWindowUI<WindowScoreActivityRank>(UIName::EUI::window_scoreactivity_rank, [self](WindowScoreActivityRank* w) {
        if (!self) return;
        w->m_Data = self->m_Data;
        w->m_ScoreTargetType = self->m_ScoreTargetType;
        w->Init();
    });
    // Two requests are needed, one for the player's own standing and one for the board. They use
    // the same event and stage row IDs that SetData reads the rankings by.
    SendData::GetSelfScoreRank(m_Data->ID(), stage->m_ID);
    SendData::GetScoreRank(m_Data->ID(), stage->m_ID, 100);
}
