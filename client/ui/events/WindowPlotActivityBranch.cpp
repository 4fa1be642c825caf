/*
 * Lets the player choose between two story endings and shows what each one requires. SetData reads
 * the stage record and closes the window if an ending is already chosen; otherwise it checks the
 * branch rules and draws both panels. A click only sends the choice. The window reacts when the
 * plot activity update code arrives and SetData runs again.
 */
#include "client/ui/events/WindowPlotActivityBranch.h"

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/PlotActivityDB.h"
#include "client/tables/ActivityScoreQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TableEnums.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/events/EventCommon.h"
#include "client/ui/events/PlotActivityRules.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

// The order follows the route number minus one: route 1 uses "character1" and route 5 uses "npc".
constexpr const char* kPictures[5] = {"character1", "character2", "character3", "character4", "npc"};

void FindEnding(engine::GameObject* root, const char* base, WindowPlotActivityBranch::Ending& e) {
    engine::GameObject* panel = UIElement::Find(root, base);
    e.m_Button = panel ? panel->GetComponent<engine::Button>() : nullptr;
    e.m_Image = UIElement::Get<engine::Image>(panel, "background/image");
    for (int i = 0; i < 5; ++i)
        e.m_Images[i] = UIElement::Get<engine::Image>(panel, engine::Format("background/image/{0}", kPictures[i]));
    e.m_Mask = UIElement::Find(panel, "background/mask");
    e.m_ScoreText = UIElement::Get<engine::UIText>(panel, "score");
    e.m_ContentText = UIElement::Get<engine::UIText>(panel, "content");
}

// A closed ending stays visible, but it is masked and its button does not respond, so the player
// can still read the requirement.
void DrawEnding(WindowPlotActivityBranch::Ending& e, bool open, int32_t route, int32_t personal, int32_t partner,
                const PlotActivityQueryRow* instruction) {
    ShopCommon::SetInteractable(e.m_Button.get(), open);
    UIElement::Show(e.m_Mask, !open);
    // Route 2 copies m_Images[1]. A route outside 1 to 5 would index past the array, so it leaves
    // the picture alone.
    if (route >= 1 && route <= 5) EventCommon::CopySprite(e.m_Image.get(), e.m_Images[route - 1].get());
    // Routes 1 to 4 follow the leads of those numbers: their pictures show them.
    Shows::Person(e.m_Image.get(), route >= 1 && route <= 4 ? Shows::Character(ECharType::ECT_Man, route) : std::string());
    // These are the required scores, not the player's own: a row with 30 personal and 20 partner
    // prints "30+20".
    EventCommon::SetText(e.m_ScoreText.get(), engine::Format("{0}+{1}", personal, partner));
    if (!instruction) return;
    const TextQueryTable* texts = QueryDB::Text();
    // A message id of 0 or an id with no text row leaves the description unchanged.
    if (const auto* text = texts && instruction->m_ConditionMsgID ? texts->GetDataByID(instruction->m_ConditionMsgID) : nullptr)
        EventCommon::SetText(e.m_ContentText.get(), text->m_txt);
}

}  // namespace

void WindowPlotActivityBranch::GetChilds() {
    engine::GameObject* root = gameObject();
    FindEnding(root, "window/happy_end", m_HappyEnd);
    FindEnding(root, "window/normal_end", m_NormalEnd);
    // The happy ending is way A and the normal ending way B. SetData pairs the panels with the
    // gates the same way, so both places must change together.
    if (engine::Button* b = m_HappyEnd.m_Button.get())
        b->onClick.AddListener([this] { SelectBranch(static_cast<int32_t>(EStageWayEndType::eSWT_WayA)); });
    if (engine::Button* b = m_NormalEnd.m_Button.get())
        b->onClick.AddListener([this] { SelectBranch(static_cast<int32_t>(EStageWayEndType::eSWT_WayB)); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([this] { CloseBtnClick(); });
    Util::SetScreenSize("window", transform());
}

void WindowPlotActivityBranch::Init() {
    if (m_Data) SetData();
}

void WindowPlotActivityBranch::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_UpdatePlotActivity) SetData();
}

// Nothing is marked as chosen locally and the window stays open; it closes once SetData finds a
// chosen way in the stage record.
void WindowPlotActivityBranch::SelectBranch(int32_t way) {
    if (m_Data) SendData::SelectPlotActivityBranchRoute(m_Data->ID(), m_Data->m_TypeValue, static_cast<EStageWayEndType>(way));
}

void WindowPlotActivityBranch::SetData() {
    if (!m_Data || !DB::IsValid()) return;
    const auto route = DB::PlotActivity()->GetPlotActivityStageData(m_Data->ID(), m_Data->m_TypeValue);
    // Checked before any drawing, so a window opened or refreshed after the choice closes instead
    // of offering it again.
    if (route->m_StageWayEndType != EStageWayEndType::eSWT_None) {
        CloseBtnClick();
        return;
    }
    // The way type serves both as the route that picks the pictures and as the target type for the
    // instruction rows, so it is set before either is used.
    m_PlotTargetType = route->m_StageWayType;
    const auto score = DB::PlotActivity()->GetPlotActivityData(m_Data->ID(), m_Data->m_TypeValue);
    const ActivityScoreQueryTable* gates = QueryDB::ActivityScore();
    const auto open = PlotActivityRules::CheckBranch(gates, *score);
    // When the rules report nothing to draw, both panels keep their present state and the gate row
    // below is not read.
    if (!open.drawn) return;
    // The gate row depends on how often the story was reset, so the required scores can differ
    // from one run to the next.
    const ActivityScoreQueryRow* row = PlotActivityRules::GateRow(gates, score->m_ResetTimes);
    const PlotActivityQueryTable* table = QueryDB::PlotActivity();
    // Finds the row that describes one ending within the current group and route. Without the
    // table it yields null, and DrawEnding then skips the description.
    auto instruction = [&](EPlotConditionProgram p) {
        return table ? table->GetDataByGroupTargetTypeConditionProgram(m_Data->m_TypeValue, m_PlotTargetType, static_cast<int32_t>(p))
                     : nullptr;
    };
    DrawEnding(m_HappyEnd, open.wayA, m_PlotTargetType, row->m_PersonalStageBranchA, row->m_PartnerStageBranchA,
               instruction(EPlotConditionProgram::ePCP_BranchAInstruction));
    DrawEnding(m_NormalEnd, open.wayB, m_PlotTargetType, row->m_PersonalStageBranchB, row->m_PartnerStageBranchB,
               instruction(EPlotConditionProgram::ePCP_BranchBInstruction));
}
