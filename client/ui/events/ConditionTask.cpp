/*
 * Task rows are worked out here in separate steps from a kind number and its variables. GetText
 * fills in the wording, Layout turns that wording and the player's record into bars, and
 * TaskProgress::Apply draws a bar. Apart from that, ButtonOf picks the button state, and TargetOf
 * or MissionTargetOf describes a destination as plain data. GoPage takes that description, applies
 * the lock check and passes it to Open, which loads the screen. GetText, Layout, ButtonOf and
 * TargetOf each test the kind on their own, so a new kind has to be considered in all four.
 */
#include "client/ui/events/ConditionTask.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ItemmallData.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareProgress.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/events/TaskServices.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/shops/ItemmallUI.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/stage/MapUI.h"
#include "client/ui/wish/WishUI.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace ConditionTask {

namespace {

using EUI = UIName::EUI;

// The text of a row, and whether the row exists.
bool TextOf(int32_t id, std::string& out) {
    // `out` is written only when the row is found, so a caller's earlier value survives a miss.
    const TextQueryTable* table = QueryDB::Text();
    const TextQueryRow* row = table ? table->GetDataByID(id) : nullptr;
    if (!row) return false;
    out = row->m_txt;
    return true;
}
// A missing row gives an empty string, for callers that don't need to tell it from an empty text.
std::string TextOr(int32_t id) {
    std::string out;
    TextOf(id, out);
    return out;
}

// The chapter number is an offset from eTI_2021_Chapter0, so chapter 3 reads the entry three after
// it; those entries must stay consecutive. 0 means no chapter and gives an empty text.
std::string ChapterText(int32_t n) {
    return n == 0 ? std::string() : Util::GetTextIndex(static_cast<ETextIndex>(static_cast<int32_t>(ETextIndex::eTI_2021_Chapter0) + n));
}

std::string CardLabel(int32_t id) {
    const CardQueryTable* cards = QueryDB::Card();
    const ZyCardQueryRow* card = id != 0 && cards ? cards->GetDataByID(id) : nullptr;
    return card ? ShopCommon::CardTitle(*card) : std::string();
}

std::string CurrencyName(int32_t id) {
    const CurrencyQueryTable* table = QueryDB::Currency();
    const CurrencyQueryRow* row = table ? table->GetDataByID(id) : nullptr;
    return row ? row->m_CurrencyTextID : std::string();
}

// A negative shelf is refused before the cast, since -1 would turn into 4294967295 as an unsigned
// ID. The fetched pointer is tested as well as the call's result.
std::string GoodsName(int32_t shelf) {
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    std::shared_ptr<SShelvesInfoData> goods;
    if (!mall || shelf < 0 || !mall->GetShelvesItemFromID(static_cast<uint32_t>(shelf), goods) || !goods) return {};
    return goods->m_kGoodsName;
}

// The qualifier row 11563 + n (empty for 0).
std::string Qualifier(int32_t n) { return n == 0 ? std::string() : TextOr(11563 + n); }

bool InRange(int32_t k, int32_t lo, int32_t hi) { return k >= lo && k <= hi; }

}  // namespace

// 0 stands for no actor and gives an empty name, as does a missing table or row. The lookup goes
// by group ID within ECT_Man.
std::string GetMainActorName(int32_t actor) {
    if (actor == 0) return {};
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* row = chars ? chars->GetDataByGroupID(ECharType::ECT_Man, actor) : nullptr;
    return row ? row->m_Name : std::string();
}

// The template is text row 11520 + kind, so kind 5 reads row 11525, and without that row the
// result is empty. The kind then decides which variables fill the template, and in what order.
// `copy` matters for kinds 7 to 12, 14, 15 and 36, while `event` is read only for a bookmark of
// kind 36 and may be null.
std::string GetText(ETaskCopy copy, const TaskVars& v, const RecommendActivityQueryData* event) {
    std::string f;
    if (!TextOf(11520 + v.kind, f)) return {};
    const bool step = copy == ETaskCopy::Step;
    const int32_t k = v.kind;
    std::string out;
    if (InRange(k, 1, 4)) out = engine::Format(f, GetMainActorName(v.v1), ChapterText(v.v2));
    else if (k == 5) out = engine::Format(f, GetMainActorName(v.v1));
    else if (k == 6) out = engine::Format(f, v.v1 == 1 ? TextOr(11563) : std::string());
    else if (InRange(k, 7, 12)) out = engine::Format(f, Qualifier(v.v1), GetMainActorName(step ? v.v1 : v.v2));
    else if (k == 13 || k == 16) out = engine::Format(f, CardLabel(v.v1));
    else if (k == 14 || k == 15) out = step ? engine::Format(f, CardLabel(v.v1)) : engine::Format(f, CardLabel(v.v1), v.v3);
    else if (k == 20 || k == 23 || k == 26 || k == 29) out = engine::Format(f, CurrencyName(v.v1));
    else if (InRange(k, 21, 31)) out = engine::Format(f, v.v2, CurrencyName(v.v1));
    else if (k == 36) {
        if (step) out = engine::Format(f, v.v1 == 1 ? TextOr(11569) : std::string());
        else {
            const bool same = event && v.v1 == event->m_TypeValue;
            out = engine::Format(f, event ? event->m_Title : std::string(), same ? TextOr(11569) : std::string());
        }
    } else if (k == 37) out = engine::Format(f, GoodsName(v.v1));
    else if (k == 43 || k == 48) {
        f = TextOr(k == 43 ? 11572 : 11577);
        out = f;
    } else if (InRange(k, 44, 47)) {
        f = TextOr(11573 + (k - 44));
        out = engine::Format(f, v.v2);
    } else out = f;
    // An empty formatted result falls back to the unfilled template.
    return out.empty() ? f : out;
}

// A null record counts as no progress. Kinds with a sub-goal use both bars: the first runs to v2
// with m_SubNum, the second to v3 with m_Num. Other kinds use one bar to v3 and leave bar2 at its
// default, hidden.
Bars Layout(ETaskCopy copy, const TaskVars& v, const WelfareData* r, int32_t now, const std::string& text) {
    Bars b;
    b.bar1.shown = true;
    const int32_t k = v.kind;
    const int32_t num = r ? r->m_Num : 0;
    if (k == 21 || k == 24 || k == 44 || k == 22 || k == 25 || k == 45) {
        int32_t sub = r ? r->m_SubNum : 0;
        const bool resets = k == 21 || k == 24 || k == 44;
        // A sub-count past its reset time is drawn as 0; the record itself isn't touched. With v2
        // = 5, m_SubNum = 3 and m_ResetTime = 100, the bar shows 3 of 5 at time 100 and 0 of 5 at
        // 101. A completed task keeps its count.
        if (resets && r && !r->m_Complete && r->m_ResetTime < now) sub = 0;
        b.bar1 = {true, text, v.v2, sub};
        b.bar2 = {true, TextOr(static_cast<int32_t>(ETextIndex::eTI_11571_HasCompleted)), v.v3, num};
    } else if (k == 28 || k == 31 || k == 47) {
        // The bookmark wording gets v2 appended with no separator; the step wording stays as it
        // is.
        b.bar1 = {true, copy == ETaskCopy::Bookmark ? engine::Format("{0}{1}", text, v.v2) : text, v.v3, num};
    } else {
        b.bar1 = {true, text, v.v3, num};
    }
    return b;
}

// Completion outranks the kind, so a finished task can be claimed even when its kind has a
// disabled go-to. A null record counts as unfinished.
EButton ButtonOf(int32_t kind, const WelfareData* r) {
    if (r && r->m_Complete) return r->m_HasGet ? EButton::Claimed : EButton::Claim;
    if (kind == 8 || kind == 13 || InRange(kind, 20, 34) || kind == 36) return EButton::GoDisabled;
    return EButton::Go;
}

namespace {
GoTarget Target(EGoShape shape, EUI ui, int32_t arg = 0) {
    GoTarget t;
    t.shape = shape;
    t.ui = ui;
    t.arg = arg;
    return t;
}
// Works on its own copy, so it can wrap a Target call directly. Without this wrapper `locked`
// stays false and GoPage skips the lock check.
GoTarget Lock(GoTarget t, ESystemLockType type, int32_t id = 0) {
    t.locked = true;
    t.lockType = type;
    t.lockTypeID = id;
    return t;
}
// Map modes are kept as integers because GoTarget has one `arg` for every shape; Open casts it
// back.
constexpr int32_t kNormal = static_cast<int32_t>(EMenuUIMapMode::eMM_Normal);
constexpr int32_t kHard = static_cast<int32_t>(EMenuUIMapMode::eMM_Hard);
}  // namespace

// Only kinds 37, 39 and 40 depend on `copy`: a step opens the plain screen, while a bookmark goes
// on to the pool in v1 or to the cat window. The default target returned at the end has shape
// None, which GoPage refuses.
GoTarget TargetOf(ETaskCopy copy, const TaskVars& v) {
    using L = ESystemLockType;
    using S = EGoShape;
    const bool step = copy == ETaskCopy::Step;
    const int32_t k = v.kind;
    if (k == 1 || k == 2) return Target(S::Map, EUI::ui_map, kNormal);
    if (k == 3 || k == 4) return Lock(Target(S::Map, EUI::ui_map, kHard), L::eSUT_DifficultStage);
    if (k == 5) return Lock(Target(S::HomeDate, EUI::window_date), L::eSUT_Date);
    if (k == 6) return Lock(Target(S::Plain, EUI::ui_star), L::eSUT_Star);
    if (k == 7) return Lock(Target(S::Card, EUI::ui_card, ENP_DeCompose), L::eSUT_CardSystem, 4);
    if (InRange(k, 8, 16)) return Target(S::Card, EUI::ui_card, ENP_All);
    if (k == 17) return Lock(Target(S::Plain, EUI::ui_fans), L::eSUT_CharSystem, 2);
    if (k == 18 || k == 19) return Lock(Target(S::Notebook, EUI::ui_notebook, NotebookUI::ENP_Friend), L::eSUT_NoteBook);
    if (k == 35) return Lock(Target(S::Plain, EUI::ui_part), L::eSUT_CharSystem, 1);
    if (k == 37)
        return Lock(step ? Target(S::Plain, EUI::ui_wish) : Target(S::WishPool, EUI::ui_wish, v.v1), L::eSUT_Gacha);
    if (k == 38) return Lock(Target(S::Plain, EUI::ui_cat), L::eSUT_Cat);
    if (k == 39 || k == 40)
        return Lock(step ? Target(S::Plain, EUI::ui_cat) : Target(S::CatWindow, EUI::ui_cat, k == 40 ? 1 : 0), L::eSUT_Cat);
    if (k == 41) return Lock(Target(S::Plain, EUI::ui_show), L::eSUT_Entertainment);
    if (k == 42) return Lock(Target(S::Notebook, EUI::ui_notebook, NotebookUI::ENP_Training), L::eSUT_StarTraining);
    if (InRange(k, 43, 47))
        return Target(S::Itemmall, EUI::ui_itemmall, static_cast<int32_t>(ItemmallUI::EItemmallUIPageType::EIP_Recommend));
    return {};  // 0, 20 to 34, 36, 48 and unknown kinds
}

// Locks here are chosen per action and needn't match the similar kind in TargetOf: EMA_ShowFinish
// opens ui_show without a lock key, while kind 41 carries one.
GoTarget MissionTargetOf(EMissionActionType action, int32_t actionValue01) {
    using A = EMissionActionType;
    using L = ESystemLockType;
    using S = EGoShape;
    switch (action) {
        case A::EMA_PVPWin:
        case A::EMA_PVPFinish: return Lock(Target(S::Plain, EUI::ui_star), L::eSUT_Star);
        case A::EMA_NormalFinish:
        case A::EMA_Normal3Star: return Target(S::Map, EUI::ui_map, kNormal);
        case A::EMA_HardFinish:
        case A::EMA_Hard3Star: return Lock(Target(S::Map, EUI::ui_map, kHard), L::eSUT_DifficultStage);
        case A::EMA_FanLvUp: return Lock(Target(S::Plain, EUI::ui_fans), L::eSUT_CharSystem, 2);
        case A::EMA_CardDecompose: return Lock(Target(S::Card, EUI::ui_card, ENP_DeCompose), L::eSUT_CardSystem, 4);
        case A::EMA_CardLvUp: return Target(S::Card, EUI::ui_card, ENP_All);
        case A::EMA_FriendHp: return Target(S::Notebook, EUI::ui_notebook, NotebookUI::ENP_Friend);
        case A::EMA_NormalGacha:
        case A::EMA_SpecialGacha: return Lock(Target(S::Plain, EUI::ui_wish), L::eSUT_Gacha);
        case A::EMA_Date: return Lock(Target(S::DateScreen, EUI::ui_date, actionValue01), L::eSUT_Date);
        case A::EMA_Part: return Lock(Target(S::Plain, EUI::ui_part), L::eSUT_CharSystem, 1);
        case A::EMA_ShowFinish: return Target(S::Plain, EUI::ui_show);
        case A::EMA_CatFeed:
        case A::EMA_CatTreasure: return Target(S::Plain, EUI::ui_cat);
        default: return {};
    }
}

// Only a found row whose m_Id is reported locked refuses. A missing table, row, database or
// character store lets the player through without a message.
bool CheckSystemUnlock(ESystemLockType type, int32_t typeID) {
    ZY_HOTFIX_SR("ConditionTask.CheckSystemUnlock", type, typeID);
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    const SystemUnlockQueryRow* row = table ? table->GetSystemUnlocksByTypeID(type, typeID) : nullptr;
    if (!row || !DB::IsValid() || !DB::Char() || !DB::Char()->GetSystemLockData().IsLock(row->m_Id)) return true;
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                     Util::GetTextIndex(static_cast<ETextIndex>(row->m_HintID)));
    return false;
}

// Shape None is turned away before the lock check, so it never raises the lock message. True means
// the opening was requested; a screen that fails to load inside Open isn't reported back.
bool GoPage(const GoTarget& t) {
    if (t.shape == EGoShape::None) return false;
    if (t.locked && !CheckSystemUnlock(t.lockType, t.lockTypeID)) return false;
    Open(t);
    return true;
}

void Open(const GoTarget& t) {
    using S = EGoShape;
    // The callbacks below capture this value rather than `t`, so they don't depend on the caller's
    // target still existing when they run.
    const int32_t arg = t.arg;
    switch (t.shape) {
        case S::None: return;
        case S::Plain: UIManager::LoadUI(t.ui, true); return;
        // A map that is already up is switched with ChangeMapMode first. The loaded one gets its
        // mode before SetUI.
        case S::Map: {
            const auto mode = static_cast<EMenuUIMapMode>(arg);
            if (auto* open = dynamic_cast<MapUI*>(UIManager::GetUI(UIName::GetUIName(t.ui)))) open->ChangeMapMode(mode);
            UIManager::LoadUI<MapUI>(t.ui, false, [mode](MapUI* map) {
                if (!map) return;
                map->SetMapMode(mode);
                UIManager::SetUI(map);
            });
            return;
        }
        // The page is set on a card screen that is already there, and again on the loaded one
        // before it is passed to SetUI.
        case S::Card: {
            if (ZyUI::UI* open = UIManager::GetUI(UIName::GetUIName(t.ui))) TaskScreenService::CardUI_SetPage.Call(open, arg);
            UIManager::LoadUI<ZyUI::UI>(t.ui, false, [arg](ZyUI::UI* card) {
                if (!card) return;
                TaskScreenService::CardUI_SetPage.Call(card, arg);
                UIManager::SetUI(card);
            });
            return;
        }
        case S::Notebook:
            UIManager::LoadUI<NotebookUI>(t.ui, false, [arg](NotebookUI* book) {
                if (!book) return;
                book->SetPage(arg);
                UIManager::SetUI(book);
            });
            return;
        case S::Itemmall:
            UIManager::LoadUI<ItemmallUI>(t.ui, false, [arg](ItemmallUI* mall) {
                if (!mall) return;
                mall->SetPage(static_cast<ItemmallUI::EItemmallUIPageType>(arg));
                UIManager::SetUI(mall);
            });
            return;
        // The order is reversed here: SetUI comes first, and SetPage then receives the goods
        // number.
        case S::WishPool:
            UIManager::LoadUI<WishUI>(t.ui, false, [arg](WishUI* wish) {
                if (!wish) return;
                UIManager::SetUI(wish);
                wish->SetPage(static_cast<uint32_t>(arg));
            });
            return;
        // The window is requested inside the screen's callback, so it comes after ui_cat has been
        // set. Init runs before the toggle is chosen.
        case S::CatWindow:
            UIManager::LoadUI<ZyUI::UI>(t.ui, false, [arg](ZyUI::UI* cat) {
                if (!cat) return;
                UIManager::SetUI(cat);
                UIManager::LoadWindowUI<WindowUI>(UIName::EUI::window_cat, [arg](WindowUI* w) {
                    w->Init();
                    TaskScreenService::WindowCat_SetToggleOn.Call(w, arg == 1);
                });
            });
            return;
        // The home step must come before the window load, as the window is meant to open over the
        // home screen.
        case S::HomeDate:
            MainMenu::HomeBtnClick();
            UIManager::LoadWindowUI<WindowUI>(t.ui, [](WindowUI* w) { w->Init(); });
            return;
        case S::DateScreen:
            UIManager::LoadUI<ZyUI::UI>(t.ui, false, [arg](ZyUI::UI* date) {
                if (!date) return;
                TaskScreenService::DateUI_SetDateClass.Call(date, arg);
                UIManager::SetUI(date);
            });
            return;
    }
}

}  // namespace ConditionTask

// The three child names are what a template must provide. Each reference is tested before use, so
// a bar lacking one of them still updates the others.
TaskProgress::TaskProgress(engine::GameObject* go) : m_Go(go) {
    m_ConditionText = UIElement::Get<engine::UIText>(go, "txt_condition");
    m_NumText = UIElement::Get<engine::UIText>(go, "txt_num");
    m_Slider = UIElement::Get<engine::Slider>(go, "slider");
}

void TaskProgress::SetActive(bool on) { UIElement::Show(m_Go, on); }

void TaskProgress::SetCondition(const std::string& text) {
    if (engine::UIText* t = m_ConditionText.get()) t->SetText(text);
}

void TaskProgress::Update() {
    // A total of 0 is stored as 1 to avoid dividing by zero below; a current of 3 is then cut to 1
    // and shows as 1 of 1.
    if (m_TotalTasks == 0) m_TotalTasks = 1;
    // The min and max keep the lower bound from exceeding the upper one when the total is
    // negative, which std::clamp requires. With a total of 5, a current of 7 becomes 5.
    m_CurrentTasks = std::clamp(m_CurrentTasks, std::min(0, m_TotalTasks), std::max(0, m_TotalTasks));
    if (engine::UIText* t = m_NumText.get())
        t->SetText(Util::GetTextIndexFormat(ETextIndex::eTI_103_AmountAndNeed, m_CurrentTasks, m_TotalTasks));
    // Both sides are cast to float, since 3 / 5 in integers would be 0 instead of 0.6.
    if (engine::Slider* s = m_Slider.get())
        s->SetValueWithoutNotify(static_cast<float>(m_CurrentTasks) / static_cast<float>(m_TotalTasks));
}

// A hidden bar returns early and keeps its old text and numbers. Total and current are both set
// before Update, which clamps one against the other.
void TaskProgress::Apply(const ConditionTask::Bar& bar) {
    SetActive(bar.shown);
    if (!bar.shown) return;
    SetCondition(bar.text);
    SetTotalTasks(bar.total);
    SetCurrentTasks(bar.current);
    Update();
}
