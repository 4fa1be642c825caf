/*
 * Runs the story map screen, where normal, hard and daily stages share one list of cells. Changes
 * of mode, chapter or server state lead to SetData, which settles on a chapter the player may see
 * and then refills the drop-down, cells, character panel and hints from it. Each mode keeps its
 * own stored chapter, while m_CurrentChapter holds the one on show. The selection is split between
 * m_NowSelect here and m_NowSelecetMainMapStage in the StageDB, which outlives a refill. GetChilds
 * has to run before SetData, since it finds the widgets and hooks up their listeners.
 */
#include "client/ui/stage/MapUI.h"

#include <algorithm>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CharStateQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/home/HomeServices.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/stage/OpUI.h"
#include "client/ui/stage/StageServices.h"
#include "client/ui/stage/WindowStarAmountReward.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using EUI = UIName::EUI;

namespace {
// Heights SetSelect counts for one stage cell and for the next-chapter cell when it works out the
// scroll position.
constexpr float kRow = 115.0f, kNextRow = 95.0f;
// The one normal chapter that can show the reset cell, and then only while m_NowMainStageState
// equals kWayEnd.
constexpr int32_t kResetChapter = 12;
constexpr int32_t kWayEnd = 3;

// Null while the DB is not valid, so callers test the result before they use it.
StageDB* Stages() { return DB::IsValid() ? DB::Stage() : nullptr; }
const CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }
// The bond value of the way the player is on. Reads as 0 when player data is missing or m_WayType
// lies outside CharKizu, so callers can compare it with a limit without further tests. The sign is
// tested before the cast, because a negative way would turn into a huge index.
int32_t Bond() {
    const CharData* c = Player();
    const StageDB* s = Stages();
    if (!c || !s || s->m_WayType < 0 || static_cast<size_t>(s->m_WayType) >= c->CharKizu.size()) return 0;
    return c->CharKizu[static_cast<size_t>(s->m_WayType)];
}
// The chapter's bond limit; false when the Level table has no row for it.
bool KizuLimit(int32_t chapter, int32_t& limit) {
    const LevelQueryTable* t = QueryDB::Level();
    const ZyLevelQueryRow* row = t ? t->GetDataByID(chapter) : nullptr;
    if (!row) return false;
    limit = row->m_ChapterKizuLimit;
    return true;
}
// The found flag tells a missing row from a row whose text is empty, as both return an empty
// string.
std::string TextOf(int32_t id, bool& found) {
    const TextQueryTable* t = QueryDB::Text();
    const TextQueryRow* row = t ? t->GetDataByID(id) : nullptr;
    found = row != nullptr;
    return row ? row->m_txt : std::string();
}
// A missing table or a failed read gives 0. The value is set back to 0 on failure, so nothing
// GetIntValue may have written to it gets through.
int32_t Param(EParamIndex id) {
    int32_t v = 0;
    if (const ParameterQueryTable* p = QueryDB::Param(); !p || !p->GetIntValue(id, v)) v = 0;
    return v;
}
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

MapUI::MapUI() = default;

MapUI::~MapUI() {
    // The open-stage notice waits for a cell of this screen; none is left.
    MessageCenter::ClearMessage(EMessageType::eMT_OpenStage);
}

// Looks up the widgets and adds the listeners once. Without the m_Found guard a second Init would
// add each listener again, so one click would act twice, and would append the gift items a second
// time.
void MapUI::GetChilds() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_Background = UIElement::Get<engine::Image>(root, "screen/background");
    // The template stays hidden; SetStagesData clones it for each cell it lacks.
    m_StageTemplate = UIElement::Find(root, "screen/scrollview/viewport/content/stage");
    UIElement::Show(m_StageTemplate, false);
    engine::Ref<MapUI> self(this);
    // The order must match the values of EMenuUIMapMode: the index is cast to the mode in the
    // listener, and SetData uses the mode as the index to switch the toggle on.
    static constexpr const char* kToggles[] = {"screen/chapter/btn_normal", "screen/chapter/btn_hard",
                                               "screen/chapter/btn_daily"};
    for (size_t i = 0; i < m_ModeToggles.size(); ++i) {
        m_ModeToggles[i] = UIElement::Get<engine::Toggle>(root, kToggles[i]);
        if (engine::Toggle* t = m_ModeToggles[i].get())
            t->onValueChanged.AddListener([self, i](bool on) {
                if (self) self->ChangeMapMode(on, static_cast<EMenuUIMapMode>(i));
            });
    }
    m_ChapterDropDown = UIElement::Get<engine::Dropdown>(root, "screen/chapter/dropdownlist_chapter");
    if (engine::Dropdown* d = m_ChapterDropDown.get())
        d->onValueChanged.AddListener([self](int v) { if (self) self->SelectChapter(v); });
    m_ChapterName = UIElement::Get<engine::UIText>(root, "screen/chapter/txt_chapter");
    m_StageNext = UIElement::Find(root, "screen/scrollview/viewport/content/stage_next");
    m_StageNextSelect = UIElement::Find(root, "screen/scrollview/viewport/content/stage_next/select");
    m_StageReset = UIElement::Find(root, "screen/scrollview/viewport/content/stage_reset");
    UIElement::Show(m_StageNext, false);
    UIElement::Show(m_StageReset, false);
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/scrollview/viewport/content/stage_next"))
        b->onClick.AddListener([self] { if (self) self->NextChapter(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/scrollview/viewport/content/stage_reset"))
        b->onClick.AddListener([self] { if (self) self->ClearActorWay(); });
    m_MapScrollBar = UIElement::Get<engine::Scrollbar>(root, "screen/scrollview/scrollbar");
    m_Content = UIElement::Get<engine::RectTransform>(root, "screen/scrollview/viewport/content");
    m_View = UIElement::Get<engine::RectTransform>(root, "screen/scrollview/viewport");
    m_Char = UIElement::Find(root, "screen/char");
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/char/tween_size/img_CharFrame"))
        b->onClick.AddListener([self] { if (self) self->OpenWindowFan(); });
    m_TweenClose = UIElement::Get<engine::Tween>(root, "screen/char/tween_close");
    m_TweenOpen = UIElement::Get<engine::Tween>(root, "screen/char/tween_open");
    // The list is resized when closing ends but when opening starts, so it gives up the space
    // before the panel unfolds and takes it back only after the panel has folded.
    if (engine::Tween* t = m_TweenClose.get()) t->onForwardEnd.AddListener([self] { if (self) self->ResizeScrollRect(); });
    if (engine::Tween* t = m_TweenOpen.get()) t->onForwardStart.AddListener([self] { if (self) self->ResizeScrollRect(); });
    m_Avatar = UIElement::Get<engine::Image>(root, "screen/char/charavatar/avatar");
    for (size_t k = 0; k < 2; ++k) {
        const std::string path = engine::Format("screen/char/tween_size/img_CharFrame/Slider_way{0}", k + 1);
        m_WaySliders[k] = UIElement::Get<engine::Slider>(root, path);
        m_WayValues[k] = UIElement::Get<engine::UIText>(root, path + "/value");
    }
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/char/btn_showway"))
        b->onClick.AddListener([self] { if (self) self->SwitchShowWay(); });
    m_KizuValue = UIElement::Get<engine::UIText>(root, "screen/char/kizu_value");
    // One row per shortcut button: its path, the method it runs and the member that receives its
    // hint object, so one loop can wire them all.
    struct Shortcut {
        const char* path;
        void (MapUI::*open)();
        engine::Ref<engine::GameObject>* hint;
    };
    const Shortcut shortcuts[] = {{"screen/chapter/btn_phone", &MapUI::OpenPhoneUI, &m_PhoneHint},
                                  {"screen/chapter/btn_outdoor", &MapUI::OpenOutDoorUI, &m_OutDoorHint},
                                  {"screen/chapter/btn_puzzlegacha", &MapUI::OpenPuzzleGacha, &m_PuzzleHint},
                                  {"screen/chapter/btn_card", &MapUI::OpenCardUI, &m_CardHint},
                                  {"screen/chapter/btn_character", &MapUI::OpenAvatarWindow, &m_CharacterHint}};
    for (const Shortcut& s : shortcuts) {
        *s.hint = UIElement::Find(root, std::string(s.path) + "/hint");
        // Copied out of the table because the listener outlives it; a reference to s would dangle
        // once GetChilds returns.
        auto open = s.open;
        if (auto* b = UIElement::Get<engine::Button>(root, s.path))
            b->onClick.AddListener([self, open] {
                // A press is dropped when UIBtnReaction returns false, so that test covers all
                // five shortcuts and the open methods don't repeat it.
                if (self && self->UIBtnReaction()) (self.get()->*open)();
            });
    }
    UIElement::Show(UIElement::Find(root, "screen/chapter/btn_puzzlegacha"), true);
    m_ScrollRect = UIElement::Get<engine::ScrollRect>(root, "screen/scrollview");
    if (engine::ScrollRect* s = m_ScrollRect.get())
        s->onValueChanged.AddListener([self](engine::Vector2 p) { if (self) self->SetScrollBtn(p); });
    m_DownArrow = UIElement::Find(root, "screen/scrollview/btn_DownArrow");
    m_TopArrow = UIElement::Find(root, "screen/scrollview/btn_TopArrow");
    m_StarAmount = UIElement::Find(root, "screen/staramount");
    m_StarClosePart = UIElement::Find(root, "screen/staramount/closepart");
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/staramount/total"))
        b->onClick.AddListener([self] { if (self) self->SwitchStarAmount(); });
    m_StarSlider = UIElement::Get<engine::Slider>(root, "screen/staramount/closepart/slider");
    m_StarTotal = UIElement::Get<engine::UIText>(root, "screen/staramount/total/amount");
    m_StarFinish = UIElement::Find(root, "screen/staramount/total/finish");
    m_StarNotFinish = UIElement::Find(root, "screen/staramount/total/notfinish");
    for (const char* g : {"gift01", "gift02", "gift03"})
        if (engine::GameObject* go = UIElement::Find(root, std::string("screen/staramount/closepart/") + g))
            m_StarGifts.push_back(std::make_unique<StarAmountRewardItem>(go));
    Util::SetScreenSize("screen", transform());
}

// The widgets are looked up before SetData fills them; the other way round the first fill would
// find only null references.
bool MapUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("MapUI.Init");
    SetMenuShow(false, true, true, false);
    GetChilds();
    SetData();
    return true;
}

void MapUI::SetMenuState() {
    ZY_HOTFIX("MapUI.SetMenuState");
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

// A return to this screen refills everything and also checks for a pending way choice, while a
// pop-up refresh leaves the cells and the scroll position alone.
void MapUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("MapUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_BackRefresh:
            SetData();
            SetHint();
            CheckWindowSelectWay();
            Util::PlayLoginBgm(false);
            break;
        case ERefresh::eER_PopUpRefresh: SetPopUp(); break;
        case ERefresh::eER_Menu_Map: SetData(); break;
        case ERefresh::eER_EnterStage: OnReceiveStage(); break;
        default: break;
    }
}

// Destroys card screens that exist but are not on top. One that is on top is spared, as it is the
// screen now in view.
void MapUI::OnLeaveTop() {
    ZY_HOTFIX("MapUI.OnLeaveTop");
    if (!UIManager::main) return;
    for (EUI card : {EUI::ui_card, EUI::ui_card_detail})
        if (UIManager::IsExistUI(card) && !UIManager::IsTopUI(card)) UIManager::main->DestroyUI(card);
}

void MapUI::ChangeMapMode(EMenuUIMapMode mode) {
    ZY_HOTFIX("MapUI.ChangeMapMode", static_cast<int32_t>(mode));
    m_NowMode = mode;
    SetData();
}

// Switching modes makes one toggle report off and another on. Only the on report counts, or the
// mode being left would be loaded again.
void MapUI::ChangeMapMode(bool isOn, EMenuUIMapMode mode) {
    if (isOn) ChangeMapMode(mode);
}

// The furthest chapter reached in a mode. Daily has no such progress and gives 0, which also holds
// its stored chapter at 0 or below in CheckAndGetCurrentChapter.
int32_t MapUI::OpenChapter(EMenuUIMapMode mode) const {
    const StageDB* s = Stages();
    if (!s) return 0;
    switch (mode) {
        case EMenuUIMapMode::eMM_Normal: return s->m_MainStageOpen.m_Chapter;
        case EMenuUIMapMode::eMM_Hard: return s->m_HardStageOpen.m_Chapter;
        default: return 0;
    }
}

// Returns a pointer so that SetData and SelectChapter can write the chapter back to the mode it
// belongs to. Null for a mode value outside the three.
int32_t* MapUI::StoredChapter() {
    switch (m_NowMode) {
        case EMenuUIMapMode::eMM_Normal: return &m_MainChapter;
        case EMenuUIMapMode::eMM_Hard: return &m_HardChapter;
        case EMenuUIMapMode::eMM_Daily: return &m_DailyChapter;
    }
    return nullptr;
}

// Rebuilds the screen for m_NowMode. The chapter comes first because the later steps read
// m_CurrentChapter, and the settled value is written back so that NextChapter counts on from what
// is shown. ResizeScrollRect follows SetMainActorData because it reads whether the character panel
// is active.
void MapUI::SetData() {
    ZY_HOTFIX("MapUI.SetData");
    int32_t* stored = StoredChapter();
    const auto index = static_cast<size_t>(m_NowMode);
    if (!stored || index >= m_ModeToggles.size()) return;
    const int32_t chapter = CheckAndGetCurrentChapter(*stored, m_Newest);
    *stored = chapter;
    m_CurrentChapter = chapter;
    if (engine::Toggle* t = m_ModeToggles[index].get()) t->SetIsOn(true);
    // The jump to the newest chapter is used up by one fill; left set, it would override each
    // chapter the player picks afterwards.
    m_Newest = false;
    SetDropDownData();
    SetStagesData();
    SetMainActorData();
    SetStarAmountData();
    ResizeScrollRect();
    // No selected stage while the next cell shows means the next cell itself is the selection. The
    // layout is rebuilt first because the new position is worked out from the content height,
    // which the refilled cells may have changed.
    if (!m_NowSelect && m_StageNext && m_StageNext->activeSelf()) {
        UIElement::Show(m_StageNextSelect, true);
        if (engine::RectTransform* c = m_Content.get()) {
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(c);
            if (engine::Scrollbar* bar = m_MapScrollBar.get()) bar->SetValue(0);
            const engine::Vector3 p = c->localPosition();
            c->SetLocalPosition({p.x, c->rect().height + 200, p.z});
        }
    } else {
        UIElement::Show(m_StageNextSelect, false);
    }
    SetHint();
    SetOP();
}

// Turns a stored chapter into one that may be shown. It is capped at the open chapter, and in
// normal mode lowered further until the bond meets the chapter's limit. With bond 30 and limits of
// 50, 40 and 25 for chapters 5, 4 and 3, a stored 5 becomes 3. Chapter 1 is the floor and its
// limit is not looked up.
int32_t MapUI::CheckAndGetCurrentChapter(int32_t chapter, bool isNewest) {
    ZY_HOTFIX_R("MapUI.CheckAndGetCurrentChapter", chapter, isNewest);
    const int32_t open = OpenChapter(m_NowMode);
    if (open < chapter || isNewest) chapter = open;
    if (m_NowMode != EMenuUIMapMode::eMM_Normal || chapter < 2) return chapter;
    const int32_t bond = Bond();
    const int32_t kept = chapter;
    int32_t limit = 0;
    while (chapter > 1) {
        // With a limit missing from the table the walk can't be trusted to stop at the right
        // place, so the capped chapter is returned as it was before any lowering.
        if (!KizuLimit(chapter, limit)) return kept;
        if (limit <= bond) break;
        --chapter;
    }
    return chapter;
}

// An entry's index is taken as its chapter number, both by SetValue here and by SelectChapter. The
// loop includes count, so an open chapter of 3 asks for four texts, chapters 0 to 3; daily asks
// for one.
void MapUI::SetDropDownData() {
    ZY_HOTFIX("MapUI.SetDropDownData");
    engine::Dropdown* d = m_ChapterDropDown.get();
    if (!d) return;
    int32_t base = 0, count = 0;
    if (m_NowMode == EMenuUIMapMode::eMM_Daily) {
        base = static_cast<int32_t>(ETextIndex::eTI_2039_DailyChapter);
    } else {
        base = Param(EParamIndex::e102_NoramlStageName);
        count = OpenChapter(m_NowMode);
    }
    std::vector<std::string> options;
    for (int32_t i = 0; i <= count; ++i) {
        bool found = false;
        std::string t = TextOf(base + i, found);
        if (found) options.push_back(std::move(t));
    }
    d->ClearOptions();
    d->AddOptions(options);
    // Setting the value can fire the change listener, which would run SelectChapter and from there
    // SetData again in the middle of this fill. The flag makes SelectChapter return at once.
    m_IgnoreDropDownTrigger = true;
    d->SetValue(m_CurrentChapter);
    m_IgnoreDropDownTrigger = false;
}

// Handles a choice in the drop-down. Normal mode needs the chapter to be open and the bond to be
// high enough, hard mode only needs it open, and daily takes nothing but 0. The range test stands
// before CheckKizuna, so its message box appears only for chapters that are open.
void MapUI::SelectChapter(int32_t v) {
    ZY_HOTFIX("MapUI.SelectChapter", v);
    if (m_IgnoreDropDownTrigger) return;
    bool accepted = false;
    switch (m_NowMode) {
        case EMenuUIMapMode::eMM_Normal: accepted = v >= 0 && v <= OpenChapter(m_NowMode) && CheckKizuna(v); break;
        case EMenuUIMapMode::eMM_Hard: accepted = v >= 0 && v <= OpenChapter(m_NowMode); break;
        case EMenuUIMapMode::eMM_Daily: accepted = v == 0; break;
    }
    int32_t* stored = StoredChapter();
    if (!stored) return;
    if (accepted) {
        *stored = v;
        SetData();
        return;
    }
    // Not guarded: where the drop-down reports this change it comes back as a choice.
    if (engine::Dropdown* d = m_ChapterDropDown.get()) d->SetValue(*stored);
}

// Tells whether the bond allows a chapter, and if not shows how much is lacking: limit 80 with
// bond 65 reports 15. Has a visible effect, so it should be called only in answer to a player's
// action. A chapter without a Level row counts as having limit 0.
bool MapUI::CheckKizuna(int32_t chapter) {
    ZY_HOTFIX_R("MapUI.CheckKizuna", chapter);
    if (chapter <= 1) return true;
    int32_t limit = 0;
    if (!KizuLimit(chapter, limit)) limit = 0;
    const int32_t bond = Bond();
    if (bond >= limit) return true;
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          engine::Format(Util::GetTextIndex(ETextIndex::eTI_2007_KizuNotEnough), limit - bond));
    return false;
}

// Filters m_AllStages by the open position, so that list must be set first. With the position at
// chapter 4, stage 6, all of chapter 3 passes, chapter 4 passes up to and including stage 6, and
// chapter 5 is left out. Daily has no position, so all its rows pass; their gates are handled by
// the cells.
std::vector<const ZyMainMapQueryRow*> MapUI::GetOpenedStages() const {
    std::vector<const ZyMainMapQueryRow*> open;
    const StageDB* s = Stages();
    if (!s) return open;
    const OpenChapterStage* pos = m_NowMode == EMenuUIMapMode::eMM_Normal ? &s->m_MainStageOpen
                                  : m_NowMode == EMenuUIMapMode::eMM_Hard ? &s->m_HardStageOpen
                                                                          : nullptr;
    for (const ZyMainMapQueryRow* row : m_AllStages) {
        if (!row) continue;
        if (!pos || row->m_Chapter < pos->m_Chapter || (row->m_Chapter == pos->m_Chapter && row->m_Stage <= pos->m_Stage))
            open.push_back(row);
    }
    return open;
}

bool MapUI::NextShown() const { return m_StageNext && m_StageNext->activeSelf(); }

// Fills the cells for the current chapter and then decides the selection and the cells at the end
// of the list. When the store has no rows it returns early and leaves the previous cells standing.
void MapUI::SetStagesData() {
    ZY_HOTFIX("MapUI.SetStagesData");
    StageDB* s = Stages();
    if (!s) return;
    std::optional<StageDB::Rows> rows = s->GetTargetStages(m_CurrentChapter, m_NowMode);
    if (!rows || rows->empty()) return;
    m_AllStages = std::move(*rows);
    const ZyMainMapQueryRow* first = m_AllStages.front();
    // The first row speaks for the whole chapter: its name and background are used for the screen.
    // Rows may be null, hence the test.
    if (first) {
        const StageTextQueryTable* texts = QueryDB::StageText();
        if (const ZyStageTextQueryRow* name = texts ? texts->GetDataByID(first->m_ChapterNameID) : nullptr)
            ShopCommon::SetText(m_ChapterName.get(), name->m_Content);
        ShopCommon::LoadIcon(IALoader, m_Background.get(), first->m_MapName);
    }
    m_OpenStages = GetOpenedStages();
    // Cells are reused by position and cloned only when the list has grown. From 8 cells to 5
    // stages, the last three are kept and given a null row below.
    for (size_t i = 0; i < m_OpenStages.size(); ++i) {
        if (m_MapStageItems.size() < i + 1) {
            engine::GameObject* go = m_StageTemplate ? Util::NewElement(m_StageTemplate.get()) : nullptr;
            if (!go) break;
            m_MapStageItems.push_back(std::make_unique<MapStageItem>(go));
        }
        m_MapStageItems[i]->SetData(m_OpenStages[i]);
    }
    for (size_t i = m_OpenStages.size(); i < m_MapStageItems.size(); ++i) m_MapStageItems[i]->SetData(nullptr);
    const auto openCount = static_cast<int32_t>(m_OpenStages.size());
    // More open stages than at the last fill means there is something new, so the remembered
    // selection is dropped and the last open stage can take its place.
    if (MaxStage < openCount) s->m_NowSelecetMainMapStage = nullptr;
    // A stage asked for from elsewhere. It is discarded if it isn't open or belongs to another
    // way, and opened if it lies in this chapter. If it is valid but in another chapter, the
    // request stays in place for a later fill.
    if (const ZyMainMapQueryRow* asked = s->m_NowSelecetCardStage) {
        const EStageClassType cls =
            asked->m_Type == EStageType::eST_Challenge ? EStageClassType::eSC_Hard : EStageClassType::eSC_Main;
        if (!s->IsStageOpen(cls, asked) || !s->IsStageSameWay(asked)) {
            s->m_NowSelecetCardStage = nullptr;
        } else if (asked->m_Chapter == m_CurrentChapter) {
            const MainMapQueryTable* map = QueryDB::MainMap();
            s->m_NowSelecetMainMapStage = map ? map->GetDataByID(asked->ID()) : asked;
            SetSelect(s->m_NowSelecetMainMapStage);
            StageWindowService::OpenWindowMap.Call(s->m_NowSelecetMainMapStage);
            // Cleared once served, or the next fill would open the stage window again.
            s->m_NowSelecetCardStage = nullptr;
            MaxStage = openCount;
        }
    }
    const ZyMainMapQueryRow* last = m_OpenStages.empty() ? nullptr : m_OpenStages.back();
    // Falls back on the last open stage when no selection is remembered, when the remembered one
    // belongs to another class of stages, or when this screen has none selected yet.
    if (last && (!s->m_NowSelecetMainMapStage || s->m_NowSelecetMainMapStage->m_Class != last->m_Class || !m_NowSelect))
        SetSelect(last);
    if (const ZyMainMapQueryRow* sel = m_NowSelect) {
        const int32_t open = m_NowMode == EMenuUIMapMode::eMM_Hard ? s->m_HardStageOpen.m_Chapter
                                                                   : s->m_MainStageOpen.m_Chapter;
        // True at the front of progress: the selected stage is in the open chapter, or it is the
        // final stage of the chapter just before it. In a chapter of 10 rows, that final stage is
        // the one with m_Stage 9.
        const bool current = sel->m_Chapter == open ||
                             (open == sel->m_Chapter + 1 && sel->m_Stage == static_cast<int32_t>(m_AllStages.size()) - 1);
        if (current && m_OpenStages.size() == m_AllStages.size()) {
            // The whole chapter is open and its last stage has a star, so nothing here is left to
            // play and the selection moves off the stages.
            const StageCompleteData* done = last ? s->GetCompleteStageData(last->ID()) : nullptr;
            if (done && done->GetStar() >= 1) SetSelect(nullptr);
        } else {
            // Applied again although the row is unchanged, because the cells have just been
            // refilled and need their selected state and scroll position.
            SetSelect(m_NowSelect);
        }
    }
    MaxStage = openCount;
    const int32_t state = s->m_NowMainStageState;
    bool next = false;
    switch (m_NowMode) {
        case EMenuUIMapMode::eMM_Daily: next = false; break;
        case EMenuUIMapMode::eMM_Hard: next = m_CurrentChapter < s->m_HardStageOpen.m_Chapter; break;
        case EMenuUIMapMode::eMM_Normal:
            // At the open chapter itself the cell still shows for states 1 to 4. NextChapter then
            // answers a click according to the state, for example with the way choice for 2.
            next = m_CurrentChapter < s->m_MainStageOpen.m_Chapter || (state >= 1 && state <= 4);
            break;
    }
    UIElement::Show(m_StageNext, next);
    // Cells cloned during this fill were added to the same content, so the next cell is moved
    // behind them to stay at the end of the list.
    if (next && m_StageNext) m_StageNext->transform()->SetAsLastSibling();
    const bool reset = m_NowMode == EMenuUIMapMode::eMM_Normal && m_CurrentChapter == kResetChapter && state == kWayEnd;
    UIElement::Show(m_StageReset, reset);
    if (reset && m_StageReset) m_StageReset->transform()->SetAsLastSibling();
    // In normal mode state 3 also falls in the range of 1 to 4 above, so the next cell was just
    // switched on; it is taken off again here to leave only the reset cell.
    if (m_CurrentChapter == kResetChapter && state == kWayEnd) UIElement::Show(m_StageNext, false);
    // Has to follow the lines that show or hide the next cell, as NextShown reads its active flag.
    if (NextShown() && !s->m_NowSelecetMainMapStage) SetSelect(nullptr);
}

// Marks the row in all cells and works out where to scroll; 1 is the top and 0 the bottom. For
// stage 8 of 12 in a view 800 high with no next cell, offset is 4.5 * 115 = 517.5, room is 1380 -
// 800 + 20 = 600, and the bar goes to about 0.14. Stages up to 3 give a negative offset, which
// becomes 0 and so the top. A null row scrolls to the bottom, where the next cell is.
void MapUI::SetSelect(const ZyMainMapQueryRow* row) {
    ZY_HOTFIX("MapUI.SetSelect", row);
    m_NowSelect = row;
    for (auto& cell : m_MapStageItems) cell->SetSelect(row);
    if (row && row->m_Chapter == m_CurrentChapter) {
        float offset = (static_cast<float>(row->m_Stage) - 3.5f) * kRow;
        if (offset < 0) offset = 0;
        float content = static_cast<float>(m_OpenStages.size()) * kRow;
        if (NextShown()) content += kNextRow;
        const float view = m_View ? m_View->rect().height : 0.0f;
        // A list shorter than its view has nothing to scroll: the top.
        const float room = content - view + 20.0f;
        m_ScrollBarValue = room > 0 ? Clamp01(1.0f - offset / room) : 1.0f;
        UIElement::Show(m_StageNextSelect, false);
    } else {
        m_ScrollBarValue = 0;
    }
    engine::Ref<MapUI> self(this);
    // Delayed so that the cells can settle before the bar moves. One fill may call SetSelect
    // several times; SetPos reads m_ScrollBarValue when it runs, so the last call decides.
    Invoke("SetPos", 0.1f, [self] { if (self) self->SetPos(); });
}

void MapUI::SetPos() {
    if (engine::RectTransform* c = m_Content.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    if (engine::Scrollbar* bar = m_MapScrollBar.get()) bar->SetValue(Clamp01(m_ScrollBarValue));
}

// Records the selection here and in the store without marking cells or scrolling, unlike
// SetSelect, which leaves the store alone.
void MapUI::SetSelfSelect(const ZyMainMapQueryRow* row) {
    if (StageDB* s = Stages()) s->m_NowSelecetMainMapStage = row;
    m_NowSelect = row;
}

// The character panel needs a chosen way, so it is hidden for way 0 and throughout daily mode.
void MapUI::SetMainActorData() {
    ZY_HOTFIX("MapUI.SetMainActorData");
    const StageDB* s = Stages();
    const bool show = s && s->m_WayType != 0 && m_NowMode != EMenuUIMapMode::eMM_Daily;
    UIElement::Show(m_Char, show);
    if (!show) return;
    const CharData* c = Player();
    const auto way = static_cast<size_t>(s->m_WayType);
    // A negative way becomes a huge value in the cast above and fails this test too.
    if (c && way < c->CharState.size()) {
        const CharStateQueryTable* states = QueryDB::CharState();
        if (const CharStateQueryRow* row = states ? states->GetDataByID(c->CharState[way]) : nullptr)
            ShopCommon::LoadIcon(IALoader, m_Avatar.get(), row->m_Avatar);
        Shows::Person(m_Avatar.get(), Shows::Character(ECharType::ECT_Man, static_cast<int32_t>(way)));
    }
    for (size_t k = 0; k < 2; ++k) {
        int32_t r = DB::Char() ? DB::Char()->GetRoadBytType(static_cast<CharDB::EEndWayType>(k + 1)) : 0;
        // Capped at 200, the full length of the slider. A value of 150 fills 0.75 of it; 260 shows
        // as 200 in the text as well.
        if (r > 200) r = 200;
        if (engine::Slider* sl = m_WaySliders[k].get()) sl->SetValue(static_cast<float>(r) / 200.0f);
        ShopCommon::SetText(m_WayValues[k].get(), std::to_string(r));
    }
    ShopCommon::SetText(m_KizuValue.get(), std::to_string(Bond()));
}

// Folds or unfolds the way panel. Presses are ignored while either tween is running, so the flag
// can't get out of step with the animation.
void MapUI::SwitchShowWay() {
    ZY_HOTFIX("MapUI.SwitchShowWay");
    if ((m_TweenClose && m_TweenClose->enabled()) || (m_TweenOpen && m_TweenOpen->enabled())) return;
    engine::Tween* t = m_IsWayShow ? m_TweenClose.get() : m_TweenOpen.get();
    // Flipped before the tween plays, because the tween's start and end listeners call
    // ResizeScrollRect, which reads it.
    m_IsWayShow = !m_IsWayShow;
    if (t) {
        t->SetDirection(engine::Tween::Direction::Forward);
        t->ResetToBeginning();
        t->PlayForward();
    }
}

// Fits the list between the character panel and the star panel. The unfolded way panel takes 90
// units more at the top (260 against 170), but only if the character is on show, and the star part
// takes 110 more at the bottom.
void MapUI::ResizeScrollRect() {
    ZY_HOTFIX("MapUI.ResizeScrollRect");
    auto* rect = m_ScrollRect ? dynamic_cast<engine::RectTransform*>(m_ScrollRect->transform()) : nullptr;
    if (!rect) return;
    const bool charShown = m_Char && m_Char->activeSelf();
    engine::Vector2 max = rect->offsetMax();
    max.y = m_IsWayShow && charShown ? -260.0f : -170.0f;
    rect->SetOffsetMax(max);
    engine::Vector2 min = rect->offsetMin();
    min.y = m_IsStarShow ? 310.0f : 200.0f;
    rect->SetOffsetMin(min);
}

void MapUI::SetStarAmountData() {
    ZY_HOTFIX("MapUI.SetStarAmountData");
    UIElement::Show(m_StarAmount, false);
    if (engine::Slider* sl = m_StarSlider.get()) sl->SetValue(0);
    ShopCommon::SetText(m_StarTotal.get(), "");
    UIElement::Show(m_StarFinish, false);
    UIElement::Show(m_StarNotFinish, false);
    for (auto& g : m_StarGifts) g->SetData();
}

void MapUI::SwitchStarAmount() {
    ZY_HOTFIX("MapUI.SwitchStarAmount");
    m_IsStarShow = !m_IsStarShow;
    if (m_IsStarShow) UIElement::Show(m_StarClosePart, true);
    // Reads m_IsStarShow for the bottom edge, so the flag is flipped first.
    ResizeScrollRect();
}

// Answers the next cell. A chapter that is already open is simply stepped into, with a bond check
// in normal mode.
void MapUI::NextChapter() {
    ZY_HOTFIX("MapUI.NextChapter");
    const StageDB* s = Stages();
    if (!s) return;
    if (m_NowMode == EMenuUIMapMode::eMM_Hard) {
        if (m_HardChapter < s->m_HardStageOpen.m_Chapter) {
            ++m_HardChapter;
            SetData();
        }
        return;
    }
    if (m_NowMode != EMenuUIMapMode::eMM_Normal) return;
    if (m_MainChapter < s->m_MainStageOpen.m_Chapter && CheckKizuna(m_MainChapter + 1)) {
        ++m_MainChapter;
        SetData();
        return;
    }
    // With no further chapter open, the state says what the player has to do first: 1 opens the
    // psycho test, 2 the way choice if the bond suffices, and 4 tells that the map is not
    // released. Other values do nothing.
    switch (s->m_NowMainStageState) {
        case 1: StageWindowService::OpenWindowPsychoTest.Call(); break;
        case 2:
            if (CheckKizuna(m_MainChapter + 1)) StageWindowService::OpenWindowSelectWay.Call(nullptr);
            break;
        case 4: Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_2172_MapUnReleased); break;
        default: break;
    }
}

// Jumps straight to a chapter that is open. The bond isn't checked here, but SetData lowers a
// normal chapter to one the bond allows: asked for 6 with bond enough only for 4, the screen shows
// 4 and m_MainChapter ends up as 4.
void MapUI::GoToChapter(int32_t chapter) {
    ZY_HOTFIX("MapUI.GoToChapter", chapter);
    const StageDB* s = Stages();
    if (!s) return;
    if (m_NowMode == EMenuUIMapMode::eMM_Hard) {
        if (chapter <= s->m_HardStageOpen.m_Chapter) {
            m_HardChapter = chapter;
            SetData();
        }
        return;
    }
    if (m_NowMode != EMenuUIMapMode::eMM_Normal) return;
    if (chapter <= s->m_MainStageOpen.m_Chapter) {
        m_MainChapter = chapter;
        SetData();
        return;
    }
    switch (s->m_NowMainStageState) {
        case 1: StageWindowService::OpenWindowPsychoTest.Call(); break;
        case 2:
            if (CheckKizuna(m_MainChapter)) StageWindowService::OpenWindowSelectWay.Call(nullptr);
            break;
        case 4: Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_2172_MapUnReleased); break;
        default: break;
    }
}

void MapUI::OpenStage(int32_t stageID) {
    ZY_HOTFIX("MapUI.OpenStage", stageID);
    // Also reaches the spare cells, whose row SetStagesData has set to null.
    for (auto& cell : m_MapStageItems) cell->OpenStage(stageID);
}

void MapUI::ClearActorWay() {
    ZY_HOTFIX("MapUI.ClearActorWay");
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_2035_ResetRoute,
                          MessageBoxAction([](const std::any&) {
                              // The store is fetched and the way read when the action runs, not
                              // when the box opens, so a change in between is taken into account.
                              if (const StageDB* s = Stages()) SendData::ClearActorWay(s->WayType());
                          }));
}

void MapUI::SetHint() {
    ZY_HOTFIX("MapUI.SetHint");
    UIElement::Show(m_PhoneHint, HomeRedPointService::IsMainMenuHint.Call(false, EMainMenuHint::Phone));
    UIElement::Show(m_OutDoorHint, HomeRedPointService::IsMainMenuHint.Call(false, EMainMenuHint::OutDoor));
    UIElement::Show(m_CharacterHint, HomeRedPointService::IsMainMenuHint.Call(false, EMainMenuHint::Company));
    UIElement::Show(m_CardHint, HomeRedPointService::IsMainMenuHint.Call(false, EMainMenuHint::Card));
    UIElement::Show(m_PuzzleHint, false);
    SetPopUp();
}

// SetHint ends here, and SetHint runs with each fill, even when another screen covers the map. The
// top test keeps pop-ups from appearing over that screen.
void MapUI::SetPopUp() {
    ZY_HOTFIX("MapUI.SetPopUp");
    if (!UIManager::IsTopUI(EUI::ui_map)) return;
    CheckStageUnlockPackage();
    MessageCenter::MapNotify();
}

// Offers the way choice when hint data is waiting and at least one of its two end values is set.
// The window test prevents a second copy when the screen is returned to while the first is still
// there. Unlike NextChapter, it hands the hint data to the window.
void MapUI::CheckWindowSelectWay() {
    ZY_HOTFIX("MapUI.CheckWindowSelectWay");
    const StageDB* s = Stages();
    if (!s || !s->m_HintWayData) return;
    if (s->m_HintWayData->m_StoryNormalEnd == 0 && s->m_HintWayData->m_StoryGoodEnd == 0) return;
    if (UIManager::IsExistWindowUI(EUI::window_selectend)) return;
    StageWindowService::OpenWindowSelectWay.Call(s->m_HintWayData);
}

// Runs at the end of each fill, so the lock data has to stop it: either a locked or an already
// executed system ends the method before the screen is loaded.
void MapUI::SetOP() {
    ZY_HOTFIX("MapUI.SetOP");
    if (!DB::IsValid() || !DB::Char()) return;
    const int32_t id = Param(EParamIndex::e10_OpSystemID);
    const SystemLockData& locks = DB::Char()->GetSystemLockData();
    if (locks.IsLock(id) || locks.IsExecute(id)) return;
    UIManager::LoadUI<OpUI>(EUI::ui_op, false, [](OpUI* op) {
        // Set before SetUI, so the flag is in place by the time the screen is put up.
        op->m_AutoPlayChap04 = true;
        UIManager::SetUI(op);
    });
}

void MapUI::SetScrollBtn(engine::Vector2 position) {
    Util::ScrollRectHint(m_ScrollRect.get(), position, m_DownArrow.get(), m_TopArrow.get(), nullptr, nullptr);
}

void MapUI::OpenPhoneUI() {
    UIManager::LoadUI<MainMenu>(EUI::ui_phone, false, [](MainMenu* ui) { UIManager::SetUI(ui); });
}

void MapUI::OpenOutDoorUI() {
    UIManager::LoadUI<MainMenu>(EUI::ui_outdoor, true);
    SendData::LogSystemUse(13);
}

void MapUI::OpenPuzzleGacha() {
    UIManager::LoadUI<MainMenu>(EUI::ui_puzzle_gacha, false, [](MainMenu* ui) { UIManager::SetUI(ui); });
}

void MapUI::OpenCardUI() {
    // A card screen that already exists may be on another page, so it is sent to the team page
    // before it is loaded again.
    if (ZyUI::UI* card = UIManager::GetUI(UIName::GetUIName(EUI::ui_card)))
        HomeScreenService::CardUI_SetTeamPage.Call(card);
    UIManager::LoadUI<MainMenu>(EUI::ui_card, true);
    SendData::LogSystemUse(4);
}

void MapUI::OpenAvatarWindow() { UIManager::LoadUI<MainMenu>(EUI::ui_company, true); }

void MapUI::OpenWindowFan() {
    ZY_HOTFIX("MapUI.OpenWindowFan");
    const StageDB* s = Stages();
    const CharData* c = Player();
    // CharState is indexed by the way, so the range is checked first, with the sign tested ahead
    // of the cast as in Bond. Without a matching state row no window opens.
    if (!s || !c || s->m_WayType < 0 || static_cast<size_t>(s->m_WayType) >= c->CharState.size()) return;
    const CharStateQueryTable* states = QueryDB::CharState();
    const CharStateQueryRow* row = states ? states->GetDataByID(c->CharState[static_cast<size_t>(s->m_WayType)]) : nullptr;
    if (row) StageWindowService::OpenWindowFans.Call(row);
}
