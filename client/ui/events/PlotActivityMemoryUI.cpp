/*
 * Lists the dialogue stages of a story event's chapter and replays a chosen one in the dialogue
 * scene. SetData turns the player's stored route into a stage class, finds the chapter in the
 * event table and gives each stage of that chapter to one row; a row's button then stores the
 * stage's dialogue file and changes scene. m_Data must be set before Init, which draws the list,
 * because Refresh does nothing.
 */
#include "client/ui/events/PlotActivityMemoryUI.h"

#include "client/boot/SceneLoader.h"
#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/PlotActivityDB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/ui/events/EventCommon.h"
#include "client/ui/events/PlotActivityRules.h"
#include "client/ui/framework/UIElement.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

// An ID of 0 means no text; then, as with an unknown ID, the label keeps what it had.
void SetStageText(engine::UIText* text, int32_t id) {
    const StageTextQueryTable* texts = QueryDB::StageText();
    if (const auto* row = texts && id ? texts->GetDataByID(id) : nullptr) EventCommon::SetText(text, row->m_Content);
}

}  // namespace

PlotActivityMemoryItem::PlotActivityMemoryItem(engine::GameObject* row) : m_Row(row) {
    m_NumberImage = UIElement::Get<engine::Image>(row, "number/image");
    for (int i = 0; i < 3; ++i)
        m_NumberImages[i] = UIElement::Get<engine::Image>(row, engine::Format("number/image/img_TitleDiamon0{0}", i + 1));
    m_NumberText = UIElement::Get<engine::UIText>(row, "number/text");
    m_TitleText = UIElement::Get<engine::UIText>(row, "title/main");
    m_SubTitleText = UIElement::Get<engine::UIText>(row, "title/sub");
    m_ReadButton = UIElement::Get<engine::Button>(row, "button_read");
    if (engine::Button* b = m_ReadButton.get()) b->onClick.AddListener([this] { ReadMemory(); });
}

// Null hides the row, which is how the screen's SetData clears rows it no longer needs. Stages
// whose type lies outside 30 to 44, the range the way is computed from below, are hidden too.
void PlotActivityMemoryItem::SetData(const ZyMainMapQueryRow* stage) {
    m_Data = stage;
    if (!stage) {
        UIElement::Show(m_Row, false);
        return;
    }
    const int32_t type = static_cast<int32_t>(stage->m_Type);
    if (type < 30 || type > 44) {
        UIElement::Show(m_Row, false);
        return;
    }
    // The types come in groups of three: base, way A, way B. Type 30 gives 0; type 37 gives (37 -
    // 30) % 3 = 1, so its stage 4 is shown as "A-4". The same number picks the sprite.
    const int32_t way = (type - 30) % 3;  // 0 base, 1 way A, 2 way B
    static constexpr const char* kPrefix[3] = {"", "A-", "B-"};
    EventCommon::SetText(m_NumberText.get(), engine::Format("{0}{1}", kPrefix[way], stage->m_Stage));
    EventCommon::CopySprite(m_NumberImage.get(), m_NumberImages[way].get());
    SetStageText(m_TitleText.get(), stage->m_ChapterNameID);
    SetStageText(m_SubTitleText.get(), stage->m_StageInfoID);
    // Without a completion record the row is still listed, but its button cannot be pressed.
    const StageCompleteData* done = DB::IsValid() && DB::Stage() ? DB::Stage()->GetCompleteStageData(stage->m_Id) : nullptr;
    ShopCommon::SetInteractable(m_ReadButton.get(), done && done->IsComplete());
    UIElement::Show(m_Row, true);
}

void PlotActivityMemoryItem::ReadMemory() {
    if (!m_Data || !DB::IsValid()) return;
    // The file name must be stored before the scene change, since the load call itself does not
    // carry it.
    DB::Misc()->SetDialogEvent(ZyDB::EDialogPlayType::eDPT_None, m_Data->m_FileName);
    SceneLoader::LoadSceneAsync("DialogScene", false);
}

void PlotActivityMemoryUI::GetChilds() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_BannerImage = UIElement::Get<engine::Image>(root, "screen/banner/background/image");
    for (int i = 0; i < 5; ++i)
        m_BannerImages[i] =
            UIElement::Get<engine::Image>(root, engine::Format("screen/banner/background/img_PlotMemoryBanner0{0}", i + 1));
    m_NameText = UIElement::Get<engine::UIText>(root, "screen/banner/name");
    m_Items.SetTemplate(UIElement::Find(root, "screen/scrollview/viewport/content/memory_item"));
    engine::Ref<PlotActivityMemoryUI> self(this);
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/btn_back")) b->onClick.AddListener([self] { if (self) self->BackBtnClick(); });
    Util::SetScreenSize("screen", transform());
}

bool PlotActivityMemoryUI::Init(IAsyncRequestLoad*) {
    SetMenuShow(false, false, true, false);
    GetChilds();
    SetData();
    return true;
}

void PlotActivityMemoryUI::SetMenuState() {
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

void PlotActivityMemoryUI::Refresh(ERefresh, IRefreshData*) {}

void PlotActivityMemoryUI::SetData() {
    if (!m_Data || !DB::IsValid()) return;
    m_PlotTargetType = DB::PlotActivity()->GetPlotActivityStageData(m_Data->ID(), m_Data->m_TypeValue)->m_StageWayType;
    EStageType base{};
    EStageClass stageClass{};
    // An unknown route ends the drawing here, before m_PlotTargetType is used as an index.
    if (!PlotActivityRules::RouteStages(m_PlotTargetType, base, stageClass)) return;
    // Route types count from 1, the banners from 0: route 3 takes m_BannerImages[2].
    EventCommon::CopySprite(m_BannerImage.get(), m_BannerImages[m_PlotTargetType - 1].get());
    const PlotActivityQueryTable* table = QueryDB::PlotActivity();
    if (!table) return;
    auto rowOf = [&](EPlotConditionProgram p) {
        return table->GetDataByGroupTargetTypeConditionProgram(m_Data->m_TypeValue, m_PlotTargetType, static_cast<int32_t>(p));
    };
    const CharQueryTable* chars = QueryDB::Char();
    if (const auto* name = rowOf(EPlotConditionProgram::ePCP_CharacterName))
        if (const auto* ch = chars && name->m_ConditionVar1 ? chars->GetDataByID(name->m_ConditionVar1) : nullptr)
            EventCommon::SetText(m_NameText.get(), ch->m_Name);
    const auto* chapter = rowOf(EPlotConditionProgram::ePCP_StageChapter);
    const MainMapQueryTable* map = QueryDB::MainMap();
    if (!chapter || !map) return;
    // m_ConditionVar1 of the ePCP_StageChapter row gives the chapter, and the stage class narrows
    // it to this route's stages.
    const auto* stages = map->GetPlotActivityStages(stageClass, chapter->m_ConditionVar1);
    if (!stages || stages->empty()) return;
    for (size_t i = 0; i < stages->size(); ++i)
        if (auto* row = m_Items.At(i, [](engine::GameObject* go) { return std::make_unique<PlotActivityMemoryItem>(go); }))
            row->SetData((*stages)[i]);
    // Rows left from a longer list are hidden, not destroyed: with 6 rows made and 4 stages, rows
    // 4 and 5 get null.
    for (size_t i = stages->size(); i < m_Items.size(); ++i) m_Items[i]->SetData(nullptr);
}
