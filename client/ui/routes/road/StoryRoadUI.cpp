/*
 * Draws how far the main story has come for one lead, by reading the stores and tables and writing
 * the results into sliders, texts and object visibility. StoryRoadUI::Init finds the widgets first
 * and then calls SetData, which redraws the scores and endings and hands the lead's number to the
 * chapter items. An item gathers the open position, the branch, the stage count and the bond
 * check, and leaves the decision on what to show to Compute, which works from its arguments alone.
 * IsEndingObtained serves both the drawing of the endings and the hints, so the two agree on what
 * counts as held.
 */
#include "client/ui/routes/road/StoryRoadUI.h"

#include <algorithm>
#include <string>

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/OutDoorDB.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace {

void Bind(engine::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}

// The fallback covers both a null table and a value that GetIntValue reports as unreadable, so
// callers need no check of their own.
int32_t ParamOr(const ParameterQueryTable* p, EParamIndex id, int32_t fallback) {
    int32_t v = 0;
    return p && p->GetIntValue(id, v) ? v : fallback;
}

// The ending outings of leads 1, 3 and 4 (A, B, double); lead 2 has none.
EParamIndex EndingParam(int32_t lead, int32_t ending, bool& has) {
    using P = EParamIndex;
    // Rows go by lead and columns by ending, the reverse of kObtained in HintInfo. The parameter
    // names number the rows 1 to 3, so lead 3 reads the Char2 entries and lead 4 the Char3
    // entries: lead 4 with ending 2 gives row 2, column 1, e33_Char3HEOutDoor.
    static constexpr P kTable[3][3] = {{P::e21_Char1NEOutDoor, P::e31_Char1HEOutDoor, P::e41_Char1DOutDoor},
                                       {P::e22_Char2NEOutDoor, P::e32_Char2HEOutDoor, P::e42_Char2DDOutDoor},
                                       {P::e23_Char3NEOutDoor, P::e33_Char3HEOutDoor, P::e43_Char3DOutDoor}};
    const int32_t row = lead == 1 ? 0 : lead == 3 ? 1 : lead == 4 ? 2 : -1;
    has = row >= 0 && ending >= 1 && ending <= 3;
    // When has is false the returned index is mere filler, so the caller must test has before
    // using it.
    return has ? kTable[row][ending - 1] : P::e21_Char1NEOutDoor;
}

}  // namespace

// --- StoryRoadItem ---

StoryRoadItem::StoryRoadItem(engine::GameObject* go, int32_t chapter, int32_t way) : m_Chpater(chapter), m_Way(way) {
    m_Eexcute = UIElement::Find(go, "execute");
    m_Finish = UIElement::Find(go, "finish");
    // The gauge sits on the lit medallion, so a greyed chapter shows no empty bar.
    m_Process = UIElement::Get<engine::Slider>(go, "icon/process");
    m_Icon = UIElement::Find(go, "icon");
    m_Icon_Disable = UIElement::Find(go, "icon_disable");
    m_Line = UIElement::Find(go, "line");
    m_Line_Disable = UIElement::Find(go, "line_disable");
}

// With o = 5, s = 3, n = 10 and the bond met, shared chapter 4 is finished, chapter 5 is in
// progress with its bar at 0.3, and chapter 6 is grey. Without the bond the execute mark falls
// back to chapter 4, which then loses its finish mark, while chapter 5 keeps the 0.3 bar but has
// no mark.
StoryRoadItemView StoryRoadItem::Compute(int32_t c, int32_t w, int32_t o, int32_t s, int32_t n, int32_t e, bool wayEnd, bool bond) {
    StoryRoadItemView v;
    // A chapter without stages of the lead shows an empty bar rather than dividing by 0.
    const float open = n > 0 ? static_cast<float>(s) / static_cast<float>(n) : 0.0f;
    // Used for shared chapters and for the chosen branch alike. Finish is the opposite of execute
    // here, so a passed chapter shows exactly one of the two marks.
    auto passed = [&] {
        v.progress = 1;
        v.execute = c == o - 1 && !bond;
        v.finish = !v.execute;
    };
    if (w == 0) {
        if (c == o) {
            v.progress = open;
            v.execute = bond;
        } else if (c < o) {
            passed();
        }
    } else if (e == w) {
        // Chapter 12 is split off because no chapter follows it, so the open position can never
        // move past it. Its finish mark comes from wayEnd instead, which also takes the execute
        // mark away.
        if (c == o && c != 12) {
            v.progress = open;
            v.execute = bond;
        } else if (c == o) {
            v.progress = open;
            v.execute = bond && !wayEnd;
            v.finish = wayEnd;
        } else if (c < o) {
            passed();
        }
    }
    // From chapter 10 on, an item of the branch not taken is grey even when its chapter is open.
    // Neither case above applied to it, so it also keeps the empty bar and no marks; with e = 0
    // this holds for both branches.
    v.grey = c > o || (c >= 10 && e != w);
    return v;
}

bool StoryRoadItem::CheckKizuna(int32_t chapter) {
    ZY_HOTFIX_SR("StoryRoadItem.CheckKizuna", chapter);
    // Chapter 0, which SetData passes when there is no stage store, returns here too.
    if (chapter < 2) return true;
    const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    const StageDB* stages = DB::IsValid() ? DB::Stage() : nullptr;
    int32_t bond = 0;
    // m_WayType indexes CharKizu directly, hence the range check. An index outside it, or a
    // missing store, leaves the bond at 0, which fails a limit above 0.
    if (player && stages && stages->m_WayType >= 0 && static_cast<size_t>(stages->m_WayType) < player->CharKizu.size())
        bond = player->CharKizu[static_cast<size_t>(stages->m_WayType)];
    const LevelQueryTable* levels = QueryDB::Level();
    const ZyLevelQueryRow* row = levels ? levels->GetDataByID(chapter) : nullptr;
    // A chapter without a level row asks no bond, as the story map reads it.
    return bond >= (row ? row->m_ChapterKizuLimit : 0);
}

void StoryRoadItem::SetData(int32_t lead) {
    const StageDB* stages = DB::IsValid() ? DB::Stage() : nullptr;
    // Without a stage store the open chapter is 0, so Compute makes all items grey with empty
    // bars.
    const int32_t o = stages ? stages->m_MainStageOpen.m_Chapter : 0;
    const int32_t s = stages ? stages->m_MainStageOpen.m_Stage : 0;
    const int32_t e = stages ? stages->m_WayEndType : 0;
    const bool wayEnd = stages && stages->m_NowMainStageState == static_cast<int32_t>(EStageEndJudgeType::eSEJ_WayEnd);
    int32_t n = 0;
    if (const MainMapQueryTable* map = QueryDB::MainMap()) {
        // The count comes from the class numbered lead + 1, so lead 1 reads class 2. A missing
        // chapter or class leaves n at 0.
        const MainMapQueryTable::ChapterClassRows& groups =
            m_Way == 0 ? map->m_NormalSceneGroups : m_Way == 1 ? map->m_NormalWayASceneGroups : map->m_NormalWayBSceneGroups;
        if (const auto* classes = groups.Find(m_Chpater))
            if (const auto* rows = classes->Find(static_cast<EStageClass>(lead + 1))) n = static_cast<int32_t>(rows->size());
    }
    // The bond is checked for the open chapter o, not for this item's own chapter, because the
    // answer decides whether the execute mark stands on o or on the chapter before it.
    m_View = Compute(m_Chpater, m_Way, o, s, n, e, wayEnd, CheckKizuna(o));
    if (engine::Slider* bar = m_Process.get()) bar->SetValueWithoutNotify(m_View.progress);
    UIElement::Show(m_Eexcute, m_View.execute);
    UIElement::Show(m_Finish, m_View.finish);
    UIElement::Show(m_Icon, !m_View.grey);
    UIElement::Show(m_Line, !m_View.grey);
    UIElement::Show(m_Icon_Disable, m_View.grey);
    UIElement::Show(m_Line_Disable, m_View.grey);
}

// --- StoryRoadUI ---

void StoryRoadUI::GetChilds() {
    engine::GameObject* root = gameObject();
    const std::string s = "screen/";
    m_SliderWay1 = UIElement::Get<engine::Slider>(root, s + "score/way1/slider");
    m_Way1Value = UIElement::Get<engine::UIText>(root, s + "score/way1/txt_value");
    m_SliderWay2 = UIElement::Get<engine::Slider>(root, s + "score/way2/slider");
    m_Way2Value = UIElement::Get<engine::UIText>(root, s + "score/way2/txt_value");
    m_Items.clear();
    int32_t index = 1;
    auto add = [&](int32_t chapter, int32_t way) {
        // Items are numbered in the order of the add calls: 01 to 09 are the shared chapters, 10
        // and 11 are chapter 10 on branches 1 and 2, and 15 is chapter 12 on branch 2. The index
        // moves on even when an object is missing, so a gap drops one item without shifting the
        // later ones.
        engine::GameObject* go = UIElement::Find(root, engine::Format("{0}road/item{1:00}", s, index++));
        if (!go) {
            engine::Debug::LogWarning(engine::Format("StoryRoadUI: no item for chapter {0} way {1}", chapter, way));
            return;
        }
        m_Items.push_back(std::make_unique<StoryRoadItem>(go, chapter, way));
    };
    for (int32_t chapter = 1; chapter <= 9; ++chapter) add(chapter, 0);
    for (int32_t chapter = 10; chapter <= 12; ++chapter) {
        add(chapter, 1);
        add(chapter, 2);
    }
    for (int32_t k = 0; k < 4; ++k) {
        m_NEEnds[k] = UIElement::Find(root, engine::Format("{0}ends/end_ne/story/lead0{1}", s, k + 1));
        m_HEEnds[k] = UIElement::Find(root, engine::Format("{0}ends/end_he/story/lead0{1}", s, k + 1));
    }
    m_NEStory = UIElement::Find(root, s + "ends/end_ne/story");
    m_NEStoryGet = UIElement::Find(root, s + "ends/end_ne/get");
    m_NEBtn = UIElement::Get<engine::Button>(root, s + "ends/end_ne");
    m_HEStory = UIElement::Find(root, s + "ends/end_he/story");
    m_HEStoryGet = UIElement::Find(root, s + "ends/end_he/get");
    m_HEBtn = UIElement::Get<engine::Button>(root, s + "ends/end_he");
    m_DStory = UIElement::Find(root, s + "ends/end_double/story");
    m_DStoryGet = UIElement::Find(root, s + "ends/end_double/get");
    m_DoubleBtn = UIElement::Get<engine::Button>(root, s + "ends/end_double");
    engine::Ref<StoryRoadUI> self(this);
    Bind(m_NEBtn.get(), [self] { if (self) self->HintInfo(1); });
    Bind(m_HEBtn.get(), [self] { if (self) self->HintInfo(2); });
    Bind(m_DoubleBtn.get(), [self] { if (self) self->HintInfo(3); });
    Util::SetScreenSize("screen", transform());
}

bool StoryRoadUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("StoryRoadUI.Init");
    // Must come before SetData, which loops over m_Items and writes to the widgets found here.
    GetChilds();
    SetMenuShow(false, false, true, false);
    SetData();
    return true;
}

void StoryRoadUI::SetMenuState() {
    ZY_HOTFIX("StoryRoadUI.SetMenuState");
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

// Left empty, so a refresh code does not redraw the road; SetData does that.
void StoryRoadUI::Refresh(ERefresh, IRefreshData*) {}

void StoryRoadUI::SetData() {
    ZY_HOTFIX("StoryRoadUI.SetData");
    SetSelectChar();
    for (auto& item : m_Items) item->SetData(m_NowSelectChar);
}

void StoryRoadUI::WayThresholds(const ParameterQueryTable* params, int32_t& single, int32_t& both) {
    single = ParamOr(params, EParamIndex::e51_WayScore, 150);
    both = ParamOr(params, EParamIndex::e52_DWayScore, 120);
}

bool StoryRoadUI::IsEndingObtained(int32_t lead, int32_t ending) {
    bool has = false;
    const EParamIndex param = EndingParam(lead, ending, has);
    if (!has) return false;
    const OutDoorDB* outings = DB::IsValid() ? DB::OutDoor() : nullptr;
    // An unreadable parameter makes this a lookup of id 0.
    return outings && outings->GetOutDoorDataByID(ParamOr(QueryDB::Param(), param, 0)) != nullptr;
}

void StoryRoadUI::SetSelectChar() {
    ZY_HOTFIX("StoryRoadUI.SetSelectChar");
    const CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
    // The capped scores are also the ones compared with the thresholds below, so a threshold above
    // kScoreLimit could never be reached.
    const int32_t score1 = std::min(chars ? chars->GetRoadBytType(ZyType::EEndWayType::EEW_Way1) : 0, kScoreLimit);
    const int32_t score2 = std::min(chars ? chars->GetRoadBytType(ZyType::EEndWayType::EEW_Way2) : 0, kScoreLimit);
    if (engine::Slider* bar = m_SliderWay1.get()) bar->SetValueWithoutNotify(static_cast<float>(score1) / kScoreLimit);
    if (engine::Slider* bar = m_SliderWay2.get()) bar->SetValueWithoutNotify(static_cast<float>(score2) / kScoreLimit);
    ShopCommon::SetText(m_Way1Value.get(), std::to_string(score1));
    ShopCommon::SetText(m_Way2Value.get(), std::to_string(score2));
    for (int32_t k = 0; k < 4; ++k) {
        UIElement::Show(m_NEEnds[k], k + 1 == m_NowSelectChar);
        UIElement::Show(m_HEEnds[k], k + 1 == m_NowSelectChar);
    }
    int32_t single = 0, both = 0;
    WayThresholds(QueryDB::Param(), single, both);
    // The double ending has its own, separate threshold. With 150 and 120, scores of 160 and 130
    // show endings A and double but not B.
    const bool shown[3] = {score1 >= single, score2 >= single, score1 >= both && score2 >= both};
    const engine::Ref<engine::GameObject>* groups[3] = {&m_NEStory, &m_HEStory, &m_DStory};
    const engine::Ref<engine::GameObject>* marks[3] = {&m_NEStoryGet, &m_HEStoryGet, &m_DStoryGet};
    for (int32_t i = 0; i < 3; ++i) {
        const bool obtained = IsEndingObtained(m_NowSelectChar, i + 1);
        UIElement::Show(*marks[i], obtained);
        // An ending already held stays shown whatever the scores are, so a score below the
        // threshold does not hide it again.
        UIElement::Show(*groups[i], obtained || shown[i]);
    }
}

void StoryRoadUI::HintInfo(int32_t ending) {
    ZY_HOTFIX("StoryRoadUI.HintInfo", ending);
    using T = ETextIndex;
    static constexpr T kObtained[3][3] = {{T::eTI_2212_Char1WayNE, T::eTI_2236_Char3WayNE, T::eTI_2239_Char4WayNE},
                                          {T::eTI_2228_Char1WayHE, T::eTI_2237_Char3WayHE, T::eTI_2240_Char4WayHE},
                                          {T::eTI_2231_Char1WayDouble, T::eTI_2238_Char3WayDouble, T::eTI_2241_Char4WayDouble}};
    static constexpr T kGeneric[3] = {T::eTI_2233_WayNEGet, T::eTI_2234_WayHEGet, T::eTI_2235_WayDoubleGet};
    if (ending < 1 || ending > 3) return;
    const int32_t lead = m_NowSelectChar;
    const int32_t column = lead == 1 ? 0 : lead == 3 ? 1 : lead == 4 ? 2 : -1;
    // Lead 2 has column -1 and gets the generic text, as does an ending not yet held. The column
    // test comes first, so kObtained is never indexed with -1.
    const T text = column >= 0 && IsEndingObtained(lead, ending) ? kObtained[ending - 1][column] : kGeneric[ending - 1];
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(text));
}
