/*
 * Drives the hub screen of a story event, from drawing it to opening the windows and stages that
 * branch off it. The opener has to put the event into m_Data before Init runs; SetData then reads
 * the player's route and progress from the stores and picks the table rows that match. The route,
 * stage data and score data it keeps are what the button handlers work from later, so a handler
 * depends on an earlier SetData that ran to its end. Server requests go out from the handlers, and
 * Refresh redraws from the stores when an update code arrives.
 */
#include "client/ui/events/PlotActivityUI.h"

#include "client/common/EventScreenServices.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/PlotActivityDB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/ActivityScoreQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/events/EventCommon.h"
#include "client/ui/events/PlotActivityRules.h"
#include "client/ui/events/WindowActivityRank.h"
#include "client/ui/events/WindowPlotActivityBranch.h"
#include "client/ui/events/PlotActivityMemoryUI.h"
#include "client/ui/events/PlotActivityPartnerUI.h"
#include "client/ui/events/PlotActivityShopUI.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/WindowItemmall.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/stage/StageServices.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

// UpdateRanking relies on this order: the first path is the player's own row, and board entry i
// goes to path i + 1.
constexpr const char* kRankRows[4] = {"screen/ranking/char_self", "screen/ranking/char_rank01", "screen/ranking/char_rank02",
                                      "screen/ranking/char_rank03"};

// Sets the data before SetUI puts the screen up, so that the screen has it when it starts to draw.
// The callback holds its own shared pointer, which keeps the event data alive however late the
// load completes.
template <class T>
void PushWithData(UIName::EUI eui, const std::shared_ptr<RecommendActivityQueryData>& data) {
    UIManager::LoadUI<T>(eui, false, [data](T* ui) {
        ui->m_Data = data;
        UIManager::SetUI(ui);
    });
}

// The event packages of the item mall, by their index among the class's shelves.
std::shared_ptr<SShelvesInfoData> Package(uint32_t index) {
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    ItemmallDB::GoodsList list;
    // Null covers three cases alike: the mall store is not there, the package shelf cannot be
    // read, or no goods have this index. Callers take null to mean that there is nothing to offer.
    // If two goods had the same index, the first in the list would win.
    if (!mall || !mall->GetTypeShelvesItems(EShelvesGoodsClass::eSHC_ActivityPackage, list)) return nullptr;
    for (const auto& goods : list)
        if (goods && goods->m_nGoods_index == index) return goods;
    return nullptr;
}

}  // namespace

void PlotActivityUI::GetChilds() {
    // Init may run more than once on the same screen object. A second pass would add a second
    // listener to each button, and one click would then act twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_BackgroundImage = UIElement::Get<engine::Image>(root, "screen/background/image");
    m_ContentText = UIElement::Get<engine::UIText>(root, "screen/content");
    m_MemoryButton = UIElement::Get<engine::Button>(root, "screen/button_memory");
    m_MemoryText = UIElement::Get<engine::UIText>(root, "screen/button_memory/text");
    for (int i = 0; i < 4; ++i)
        m_RankItems[i] = std::make_unique<PlotActivityRankItem>(UIElement::Find(root, kRankRows[i]), IALoader);
    m_MoreRankButton = UIElement::Get<engine::Button>(root, "screen/ranking/button_more");
    m_StageButton = UIElement::Get<engine::Button>(root, "screen/button_stage");
    m_DialogButton = UIElement::Get<engine::Button>(root, "screen/button_dialog");
    m_PartnerButton = UIElement::Get<engine::Button>(root, "screen/button_partner");
    m_PersonalScoreText = UIElement::Get<engine::UIText>(root, "screen/score/personal/text");
    m_PartnerScoreText = UIElement::Get<engine::UIText>(root, "screen/score/partner/text");
    m_ShopButton = UIElement::Get<engine::Button>(root, "screen/button_shop");
    m_PackageButton1 = UIElement::Get<engine::Button>(root, "screen/button_package01");
    m_PackageButton2 = UIElement::Get<engine::Button>(root, "screen/button_package02");
    // The listeners capture a Ref and test it at click time, so a click that comes after the
    // screen object is gone does nothing.
    engine::Ref<PlotActivityUI> self(this);
    auto bind = [self](engine::Button* b, void (PlotActivityUI::*fn)()) {
        if (b) b->onClick.AddListener([self, fn] { if (self) (self.get()->*fn)(); });
    };
    bind(m_MemoryButton.get(), &PlotActivityUI::OpenMemoryWindow);
    bind(m_MoreRankButton.get(), &PlotActivityUI::OpenRankWindow);
    bind(m_StageButton.get(), &PlotActivityUI::OpenStageWindow);
    bind(m_DialogButton.get(), &PlotActivityUI::EnterDialogStage);
    bind(m_PartnerButton.get(), &PlotActivityUI::OpenPartnerWindow);
    bind(m_ShopButton.get(), &PlotActivityUI::OpenShop);
    // The package buttons cannot go through bind, because their handler takes an index. The
    // numbers 1 and 2 must match those SetData uses to show or hide the same buttons.
    if (engine::Button* b = m_PackageButton1.get()) b->onClick.AddListener([self] { if (self) self->OpenPackageWindow(1); });
    if (engine::Button* b = m_PackageButton2.get()) b->onClick.AddListener([self] { if (self) self->OpenPackageWindow(2); });
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/btn_back")) b->onClick.AddListener([self] { if (self) self->BackBtnClick(); });
    Util::SetScreenSize("screen", transform());
}

// The widgets have to be found before SetData, which writes into them. The result is true even if
// SetData finds no event or rows to draw.
bool PlotActivityUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("PlotActivityUI.Init");
    SetMenuShow(false, false, true, false);
    GetChilds();
    SetData();
    return true;
}

// Sets the same flags as Init before the base class does its part. Change both places together, or
// the menu will differ between opening the screen and restoring its state.
void PlotActivityUI::SetMenuState() {
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

// The payload is not read; each case takes what it needs from the stores. A ranking update redraws
// just the four rows, which spares reloading the background and texts.
void PlotActivityUI::Refresh(ERefresh code, IRefreshData*) {
    switch (code) {
        case ERefresh::eER_BackRefresh:
        case ERefresh::eER_UpdatePlotActivity: SetData(); break;
        case ERefresh::eER_EnterStage: OnReceiveStage(); break;
        case ERefresh::eER_ScoreRanking: UpdateRanking(); break;
        default: break;
    }
}

// Finds a row by event group, current route and program. The route comes from m_PlotTargetType, so
// a call made before SetData has set it would search route 0. Null means no table, no event or no
// such row, and callers must test for it.
const PlotActivityQueryRow* PlotActivityUI::RowOf(int32_t program) const {
    const PlotActivityQueryTable* table = QueryDB::PlotActivity();
    return table && m_Data ? table->GetDataByGroupTargetTypeConditionProgram(m_Data->m_TypeValue, m_PlotTargetType, program)
                           : nullptr;
}

void PlotActivityUI::SetData() {
    if (!m_Data || !DB::IsValid()) return;
    m_PlotActivityStageData = DB::PlotActivity()->GetPlotActivityStageData(m_Data->ID(), m_Data->m_TypeValue);
    // The route has to be known before any row is looked up, since both the row list below and
    // RowOf use it as a key.
    m_PlotTargetType = m_PlotActivityStageData->m_StageWayType;
    const PlotActivityQueryTable* table = QueryDB::PlotActivity();
    const auto* rows = table ? table->GetDataByGroupTargetType(m_Data->m_TypeValue, m_PlotTargetType) : nullptr;
    // A route without rows ends the redraw here, and the widgets keep what they showed before. On
    // a first draw m_PlotActivityData then stays null, which makes CheckScore return false and
    // EnterDialogStage do nothing.
    if (!rows || rows->empty()) {
        m_PlotActivityQueryRows.clear();
        return;
    }
    // Copies the list of pointers, not the rows themselves, which still belong to the table.
    m_PlotActivityQueryRows = *rows;
    // The picture name is the row's text plus a suffix: a value of "forest" loads "forest_0".
    if (const auto* page = RowOf(static_cast<int32_t>(EPlotConditionProgram::ePCP_SeparatePage)))
        EventCommon::LoadIcon(IALoader, m_BackgroundImage.get(), page->m_ConditionVar2 + "_0");
    if (const auto* info = RowOf(static_cast<int32_t>(EPlotConditionProgram::ePCP_InstructionPage)))
        EventCommon::SetText(m_ContentText.get(), Util::GetTextIndex(static_cast<ETextIndex>(info->m_ConditionMsgID)));
    EStageType base{};
    EStageClass stageClass{};
    const auto* chapter = RowOf(static_cast<int32_t>(EPlotConditionProgram::ePCP_StageChapter));
    const MainMapQueryTable* map = QueryDB::MainMap();
    // RouteStages fills stageClass for the current route, and a false result skips the label. The
    // memory button is named after the chapter of the first stage in the list; if the chapter row,
    // the stages or the text is missing, it keeps its earlier label.
    if (chapter && map && PlotActivityRules::RouteStages(m_PlotTargetType, base, stageClass))
        if (const auto* stages = map->GetPlotActivityStages(stageClass, chapter->m_ConditionVar1); stages && !stages->empty()) {
            const StageTextQueryTable* texts = QueryDB::StageText();
            const int32_t nameID = stages->front()->m_ChapterNameID;
            // A chapter name ID of 0 counts as no name and is not looked up.
            if (const auto* text = texts && nameID ? texts->GetDataByID(nameID) : nullptr)
                EventCommon::SetText(m_MemoryText.get(), text->m_Content);
        }
    UpdateRanking();
    // Kept in a member because CheckScore and EnterDialogStage judge the same score data that is
    // displayed here.
    m_PlotActivityData = DB::PlotActivity()->GetPlotActivityData(m_Data->ID(), m_Data->m_TypeValue);
    EventCommon::SetText(m_PersonalScoreText.get(), engine::Format("{0}", m_PlotActivityData->m_Score));
    EventCommon::SetText(m_PartnerScoreText.get(), engine::Format("{0}", m_PlotActivityData->GetPartnerScore()));
    // A button without a package is hidden rather than left to open nothing.
    UIElement::Show(m_PackageButton1, Package(1) != nullptr);
    UIElement::Show(m_PackageButton2, Package(2) != nullptr);
}

// Runs both as part of SetData and alone from Refresh, so it needs its own checks for the event
// and the stores.
void PlotActivityUI::UpdateRanking() {
    if (!m_Data || !DB::IsValid()) return;
    ActivityDB* activity = DB::Activity();
    const int32_t id = m_Data->ID(), group = m_Data->m_TypeValue;
    if (m_RankItems[0]) {
        // The row receives the screen's current loader before it draws, instead of relying on the
        // one it was built with.
        m_RankItems[0]->m_IALoader = IALoader;
        m_RankItems[0]->SetData(activity->GetSelfRankingData(id, group), true);
    }
    const auto& board = activity->GetLeaderBoardData(id, group);
    // Rows past the end of the board are still set, with null, so that no old entry stays behind.
    // With two entries on the board, rows 1 and 2 are filled and row 3 gets null.
    for (size_t i = 0; i < 3; ++i)
        if (auto& row = m_RankItems[i + 1]) {
            row->m_IALoader = IALoader;
            row->SetData(i < board.size() ? board[i].get() : nullptr, false);
        }
}

// Returns whether the scores pass and, on failure, may also open a message box naming the missing
// personal and partner amounts. Without score data it fails silently.
bool PlotActivityUI::CheckScore() {
    if (!m_PlotActivityData) return false;
    const auto check = PlotActivityRules::CheckScore(QueryDB::ActivityScore(), *m_PlotActivityData);
    if (check.pass) return true;
    // The rules decide whether a failure is worth telling the player, so a false result does not
    // imply that a box was opened.
    if (check.message)
        Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                              engine::Format(Util::GetTextIndex(ETextIndex::eTI_11124_ScoreNotEnough), check.missingPersonal,
                                             check.missingPartner));
    return false;
}

// The memory, partner and shop screens share this screen's event object rather than getting a copy
// of it.
void PlotActivityUI::OpenMemoryWindow() { PushWithData<PlotActivityMemoryUI>(UIName::EUI::ui_plotactivity_memory, m_Data); }
void PlotActivityUI::OpenPartnerWindow() { PushWithData<PlotActivityPartnerUI>(UIName::EUI::ui_plotactivity_partner, m_Data); }
void PlotActivityUI::OpenShop() { PushWithData<PlotActivityShopUI>(UIName::EUI::ui_plotactivity_shop, m_Data); }

void PlotActivityUI::OpenRankWindow() {
    if (!m_Data) return;
    auto data = m_Data;
    UIManager::LoadWindowUI<WindowPlotActivityRank>(UIName::EUI::window_plotactivity_rank, [data](WindowPlotActivityRank* w) {
        w->m_Data = data;
        w->Init();
    });
    // Sent without waiting for the window to finish loading, so neither the load nor the answer
    // can be assumed to come first.
    SendData::GetScoreRank(data->ID(), data->m_TypeValue, 100);
}

void PlotActivityUI::OpenStageWindow() {
    const auto* target = RowOf(static_cast<int32_t>(EPlotConditionProgram::ePCP_TargetStage));
    const MainMapQueryTable* map = QueryDB::MainMap();
    // A target value of 0 means that no stage is set, and the click then ends without opening a
    // window.
    const ZyMainMapQueryRow* row = target && map && target->m_ConditionVar1 ? map->GetDataByID(target->m_ConditionVar1) : nullptr;
    if (!row || !DB::IsValid()) return;
    // Recorded before the map window opens, so that the stage store already names the event this
    // visit belongs to.
    DB::Stage()->m_CurrentRecommendActivity = m_Data;
    StageWindowService::OpenWindowMap.Call(row);
}

// NextEntry alone decides what the click leads to, from stage progress, scores and tables; the
// switch just carries it out. Both data members must have been filled by SetData, otherwise the
// click is ignored.
void PlotActivityUI::EnterDialogStage() {
    ZY_HOTFIX("PlotActivityUI.EnterDialogStage");
    if (!m_Data || !m_PlotActivityStageData || !m_PlotActivityData || !DB::IsValid()) return;
    const auto entry = PlotActivityRules::NextEntry(*m_PlotActivityStageData, *m_PlotActivityData, QueryDB::ActivityScore(),
                                                    QueryDB::MainMap());
    // A local copy for the callbacks below, which can run after this method has returned and so
    // must not depend on the screen still being there.
    auto data = m_Data;
    switch (entry.kind) {
        case PlotActivityRules::EEntry::Branch:
            UIManager::LoadWindowUI<WindowPlotActivityBranch>(UIName::EUI::window_plotactivity_branch,
                                                              [data](WindowPlotActivityBranch* w) {
                                                                  w->m_Data = data;
                                                                  w->Init();
                                                              });
            break;
        // Called for its message box; the result is not needed, because the entry has already been
        // refused.
        case PlotActivityRules::EEntry::ScoreFail: CheckScore(); break;
        // The reset request sits in the box's action, so opening the box sends nothing by itself.
        case PlotActivityRules::EEntry::Reset:
            Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_11123_ReSelect,
                                  MessageBoxAction([data](const std::any&) {
                                      SendData::ResetPlotActivityRoute(data->ID(), data->m_TypeValue);
                                  }));
            break;
        case PlotActivityRules::EEntry::Enter:
            // The event is recorded before the request goes out, so it is in place when the answer
            // arrives as eER_EnterStage and Refresh passes it on to OnReceiveStage. The stage
            // pointer is read in this case alone, so NextEntry must supply it along with Enter.
            DB::Stage()->m_CurrentRecommendActivity = m_Data;
            SendData::EnterActivityDialogStage(m_Data->ID(), m_Data->m_TypeValue, entry.stage->m_Id);
            break;
        case PlotActivityRules::EEntry::Stop: break;
    }
}

// Looks the package up again at click time, because the shelves may have changed since the button
// was drawn. If it is gone, nothing opens.
void PlotActivityUI::OpenPackageWindow(uint32_t index) {
    auto goods = Package(index);
    if (!goods) return;
    UIManager::LoadWindowUI<WindowItemmall>(UIName::EUI::window_itemmall, [goods](WindowItemmall* w) {
        w->m_Data = goods;
        w->Init();
    });
}
