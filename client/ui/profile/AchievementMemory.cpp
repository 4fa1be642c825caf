/*
 * Fills the album's memory tab and starts memories from it. A tile click passes its type to
 * SetPageMemoryList, which swaps the tile page for the list page and resets the detail tab;
 * SetMemoryListData then turns the table rows of that type and detail into cells. Dots come from
 * the red-point store by two routes: toggles and cells read it at once, while tiles receive a
 * shared set of types and apply it only when their animation fires an event. GetMemoryChilds has
 * to run first, since it finds the objects that the other album methods use.
 */
#include "client/ui/profile/AchievementMemory.h"

#include <algorithm>

#include "client/boot/SceneLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/player/MemoryDB.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/profile/AchievementUI.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/windows/WindowGetWay.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

constexpr const char* kMemTiles = "screen/pages/tab_memory/page_memory/";
constexpr const char* kMemList = "screen/pages/tab_memory/page_memory_list/";

// Null while the DB is not valid. Callers test the pointer, and a missing store then simply means
// no dots.
ZyDB::RedPointDB* Dots() { return DB::IsValid() ? DB::RedPoint() : nullptr; }
void SetText(const engine::Ref<engine::UIText>& t, const std::string& s) { ShopCommon::SetText(t.get(), s); }

// The time is compared exactly. This works because SetMemoryAnimEvent computes nearEnd from the
// same clip length and constant on each call, so an event added earlier is found again.
bool HasEvent(const engine::AnimationClip& clip, const char* name, float time) {
    return std::any_of(clip.events().begin(), clip.events().end(),
                       [&](const engine::AnimationEvent& e) { return e.functionName == name && e.time == time; });
}

}  // namespace

// --- type tile ---

MemoryElement::MemoryElement(engine::GameObject* item, EMemoryType type) : m_Item(item), m_Type(type) {
    m_Btn = UIElement::Get<engine::Button>(item, "btn");
    // The listener holds a raw this, so the element must keep its address for as long as the
    // button can be clicked; GetMemoryChilds keeps it behind a unique_ptr.
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { OpenMemoryList(); });
}

// Looks the album up by its UI name instead of keeping a pointer to it; if none is found, the
// click does nothing.
void MemoryElement::OpenMemoryList() {
    ZY_HOTFIX("MemoryElement.OpenMemoryList");
    if (auto* ui = UIManager::GetUI<AchievementUI>(UIName::EUI::ui_achievement)) ui->SetPageMemoryList(m_Type);
}

// --- list cell ---

MemoryListElement::MemoryListElement(engine::GameObject* item) : m_Item(item) {
    m_Number = UIElement::Get<engine::UIText>(item, "num/txt_number");
    m_Title = UIElement::Get<engine::UIText>(item, "txt_title");
    m_SubTitle = UIElement::Get<engine::UIText>(item, "txt_subtitle");
    m_ReadBtn = UIElement::Find(item, "btn_read");
    m_NotOpen = UIElement::Find(item, "btn_notopen");
    m_Hint = UIElement::Find(item, "hint");
    if (auto* b = UIElement::Get<engine::Button>(item, "btn_read")) b->onClick.AddListener([this] { OpenMemory(); });
    if (auto* b = UIElement::Get<engine::Button>(item, "btn_notopen")) b->onClick.AddListener([this] { OpenFromWindow(); });
}

// Cells are reused for other rows, so each part that depends on the row is set again here. Null
// hides the cell and also clears m_Data, which makes a later OpenMemory return at once.
void MemoryListElement::SetData(const MemoryQueryRow* row) {
    ZY_HOTFIX("MemoryListElement.SetData");
    m_Data = row;
    if (!row) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    SetText(m_Number, std::to_string(row->m_Sort));
    SetText(m_Title, row->m_MemoryName);
    SetText(m_SubTitle, row->m_SubTitle);
    // Without a valid DB or memory store the row counts as locked. The two buttons take opposite
    // values, so a cell offers either reading or the window, not both.
    const bool unlocked = DB::IsValid() && DB::Memory() && DB::Memory()->IsUnlock(row->m_Id);
    UIElement::Show(m_ReadBtn, unlocked);
    UIElement::Show(m_NotOpen, !unlocked);
    if (m_Hint) UIElement::Show(m_Hint, Dots() && Dots()->HasRedPoint(ERedPointType::eRPT_Memory, row->m_Id));
}

void MemoryListElement::OpenMemory() {
    ZY_HOTFIX("MemoryListElement.OpenMemory");
    if (!m_Data) return;
    // The dot's visibility, set by SetData from the store, decides whether a removal is sent, so
    // opening the same memory again sends nothing. This step precedes the event check, so a row
    // without an event name still loses its dot.
    if (m_Hint && m_Hint->activeSelf()) {
        SendData::RemoveRedPoint(ERedPointType::eRPT_Memory, m_Data->m_Id);
        m_Hint->SetActive(false);
    }
    if (m_Data->m_EventName.empty() || !DB::IsValid()) return;
    // The load call below names no memory, so the choice and its dialogue event have to be stored
    // before the scene is requested.
    if (MemoryDB* memories = DB::Memory()) memories->CurrentMemory = m_Data;
    if (MiscDB* misc = DB::Misc()) misc->SetDialogEvent(ZyDB::EDialogPlayType::eDPT_Memory, m_Data->m_EventName);
    SceneLoader::LoadSceneAsync("DialogScene", false);
}

void MemoryListElement::OpenFromWindow() {
    ZY_HOTFIX("MemoryListElement.OpenFromWindow");
    // The callback captures the row rather than the cell, so the window keeps the clicked memory
    // even if the cell is given another row before the window is ready.
    const MemoryQueryRow* row = m_Data;
    UIManager::LoadWindowUI<WindowGetWayMemory>(UIName::EUI::window_getway_memory, [row](WindowGetWayMemory* w) {
        w->m_Data = row;
        w->Init();
    });
}

// --- tile dots ---

void AnimMemoryHint::SetMemoryAnimEvent(engine::Animator* animator) {
    // A set m_Animator marks the component as done, so a second call adds nothing. It is set even
    // if no clip name contains kClip.
    if (m_Animator || !animator) return;
    for (const auto& clip : animator->animationClips()) {
        if (!clip || clip->name().find(kClip) == std::string::npos) continue;
        // The clip is shared by every tile and every album made: add its two events once.
        const float nearEnd = clip->length() - kBeforeEnd;
        // For a clip of 2.0 seconds, Reset belongs at 0 and SetMemoryPageHint at 1.7. The strings
        // repeat the names of this component's methods, so renaming a method means changing its
        // string here and in the checks below.
        engine::AnimationEvent reset, show;
        reset.functionName = "Reset";
        show.time = nearEnd;
        show.functionName = "SetMemoryPageHint";
        if (!HasEvent(*clip, "Reset", 0)) clip->AddEvent(reset);
        if (!HasEvent(*clip, "SetMemoryPageHint", nearEnd)) clip->AddEvent(show);
        break;
    }
    m_Animator = animator;
}

void AnimMemoryHint::AddMemoryPageHintObject(EMemoryType type, engine::GameObject* dot) { m_MemoryPageHints[type] = dot; }

void AnimMemoryHint::Reset() {
    for (auto& [type, dot] : m_MemoryPageHints) UIElement::Show(dot, false);
}

// A set that was not handed over yet counts as empty and hides the dots. Each component registers
// the dot of its own tile, so all tiles can share one set and still get separate answers.
void AnimMemoryHint::SetMemoryPageHint() {
    for (auto& [type, dot] : m_MemoryPageHints) UIElement::Show(dot, m_MemorySet && m_MemorySet->count(type) > 0);
}

// --- the album's memory tab ---

void AchievementUI::GetMemoryChilds() {
    // Called from GetChilds, which lets it run once. A second run would push the hint components
    // again and add a second listener to each toggle.
    engine::GameObject* root = gameObject();
    engine::Ref<AchievementUI> self(this);
    for (size_t i = 0; i < 5; ++i) {
        engine::GameObject* tile = UIElement::Find(root, engine::Format("{0}tile0{1}", kMemTiles, i + 1));
        // The index plus one serves as type and as object number: i = 2 gives tile03 and type 3.
        const auto type = static_cast<EMemoryType>(i + 1);
        m_Memorys[i] = std::make_unique<MemoryElement>(tile, type);
        engine::GameObject* dot = UIElement::Find(tile, "hint");
        // A tile without a dot object keeps its MemoryElement, and so its click, but gets no hint
        // component.
        if (!tile || !dot) continue;
        auto* hint = tile->GetComponent<AnimMemoryHint>();
        if (!hint) hint = tile->AddComponent<AnimMemoryHint>();
        m_AnimMemoryHints.push_back(hint);
        hint->SetMemoryAnimEvent(tile->GetComponent<engine::Animator>());
        hint->AddMemoryPageHintObject(type, dot);
    }
    m_MemoryName = UIElement::Get<engine::UIText>(root, std::string(kMemList) + "txt_name");
    for (size_t i = 0; i < 5; ++i) m_MemoryImgs[i] = UIElement::Find(root, engine::Format("{0}banners/banner0{1}", kMemList, i + 1));
    m_MemoryListNoData = UIElement::Find(root, std::string(kMemList) + "nodata");
    for (size_t j = 0; j < 4; ++j) {
        const std::string path = engine::Format("{0}toggles/toggle0{1}", kMemList, j + 1);
        m_MemoryToggles[j] = UIElement::Get<engine::Toggle>(root, path);
        if (engine::Toggle* t = m_MemoryToggles[j].get())
            t->onValueChanged.AddListener([self, j](bool) { if (self) self->SetMemoryDetailTypeToggle(static_cast<int32_t>(j)); });
        if (engine::GameObject* dot = UIElement::Find(root, path + "/hint"))
            m_MemoryToggleHints[static_cast<EMemoryDetailType>(j + 1)] = dot;
    }
    m_MemoryListElement.SetTemplate(UIElement::Find(root, std::string(kMemList) + "scrollview/viewport/content/item00"));
}

void AchievementUI::SetPageMemoryList(EMemoryType type) {
    ZY_HOTFIX("AchievementUI.SetPageMemoryList", static_cast<int32_t>(type));
    GetChilds();
    // The type is stored before the tabs are reset, because the toggles' listener rebuilds the
    // list from m_MemoryType. The explicit calls at the end fill the list and dots even if no
    // toggle changed its value.
    m_MemoryType = type;
    SetMemoryDetailType(EMemoryDetailType::eMDT_Main);
    m_PageState = EAchievementUIPageState::EAS_MemoryList;
    UIElement::Show(m_PageMemory, false);
    UIElement::Show(m_PageMemoryList, true);
    const int32_t t = static_cast<int32_t>(type);
    // Types 1 to 4 double as the character group id: type 3 shows the name found for group 3 and
    // banner03. Any other value gets the shared text and banner05. A missing character row leaves
    // the name empty.
    const bool lead = t >= 1 && t <= 4;
    if (lead) {
        const CharQueryTable* chars = QueryDB::Char();
        const ZyCharQueryRow* c = chars ? chars->GetDataByGroupID(ECharType::ECT_Man, t) : nullptr;
        SetText(m_MemoryName, c ? c->m_Name : std::string());
    } else {
        SetText(m_MemoryName, Util::GetTextIndex(ETextIndex::eTI_8005_Recommend));
    }
    const int32_t banner = lead ? t : 5;
    for (size_t i = 0; i < 5; ++i) UIElement::Show(m_MemoryImgs[i], static_cast<int32_t>(i) + 1 == banner);
    SetMemoryListData();
    SetMemoryDetailTypeToggleHint();
}

// A detail's value is its toggle index plus one, so detail 2 switches on index 1 and switches the
// other three off.
void AchievementUI::SetMemoryDetailType(EMemoryDetailType detail) {
    for (size_t j = 0; j < 4; ++j)
        if (engine::Toggle* t = m_MemoryToggles[j].get()) t->SetIsOn(static_cast<int32_t>(j) + 1 == static_cast<int32_t>(detail));
    m_DetailType = detail;
}

// The listener ignores the new value, so this also runs for a toggle going off. Only a toggle that
// is on changes m_DetailType; the list and dots are rebuilt either way from the detail stored at
// that moment.
void AchievementUI::SetMemoryDetailTypeToggle(int32_t position) {
    if (position < 0 || position > 3) return;
    engine::Toggle* t = m_MemoryToggles[static_cast<size_t>(position)].get();
    if (t && t->isOn()) SetMemoryDetailType(static_cast<EMemoryDetailType>(position + 1));
    SetMemoryListData();
    SetMemoryDetailTypeToggleHint();
}

void AchievementUI::SetMemoryListData() {
    ZY_HOTFIX("AchievementUI.SetMemoryListData");
    const MemoryQueryTable* table = QueryDB::Memory();
    // Rows with m_Show 0 are left out here, so they count neither as cells nor against the no-data
    // notice. Without a table the list is empty and the notice shows.
    m_MemoryShowDict.clear();
    if (table)
        for (const MemoryQueryRow* row : table->GetMemoryByType(m_MemoryType, m_DetailType))
            if (row && row->m_Show != 0) m_MemoryShowDict.push_back(row);
    for (size_t i = 0; i < m_MemoryShowDict.size(); ++i) {
        MemoryListElement* cell = m_MemoryListElement.At(i, [](engine::GameObject* go) { return std::make_unique<MemoryListElement>(go); });
        if (!cell) break;
        cell->SetData(m_MemoryShowDict[i]);
    }
    // Hides cells left over from a longer list: with 7 cells made and 3 rows now, indexes 3 to 6
    // get null.
    for (size_t i = m_MemoryShowDict.size(); i < m_MemoryListElement.size(); ++i) m_MemoryListElement[i]->SetData(nullptr);
    UIElement::Show(m_MemoryListNoData, m_MemoryShowDict.empty());
    if (engine::GameObject* tpl = m_MemoryListElement.Template()) tpl->SetActive(false);
}

void AchievementUI::SetMemoryHint() {
    ZY_HOTFIX("AchievementUI.SetMemoryHint");
    ZyDB::RedPointDB* dots = Dots();
    UIElement::Show(m_MemoryHint, dots && dots->IsAchievementMemoryHint());
    // This only hands the tiles a new type set; their dots change at the next animation event. The
    // tab dot and the toggle dots change at once.
    if (!m_AnimMemoryHints.empty()) SetMemoryPageHint();
    SetMemoryDetailTypeToggleHint();
}

void AchievementUI::SetMemoryPageHint() {
    // A fresh set is built on each call, so a missing store or an empty id list also replaces the
    // old one and clears the tile dots at their next event.
    auto types = std::make_shared<AnimMemoryHint::TypeSet>();
    const MemoryQueryTable* table = QueryDB::Memory();
    ZyDB::RedPointDB* dots = Dots();
    if (auto ids = dots ? dots->GetRedPointByType(ERedPointType::eRPT_Memory) : nullptr) {
        for (int32_t id : *ids) {
            const MemoryQueryRow* row = table ? table->GetDataByID(id) : nullptr;
            if (!row) continue;
            types->insert(row->m_MemoryType);
            // There are five tiles, so once five types are found, further ids could not light
            // another dot.
            if (types->size() >= 5) break;
        }
    }
    std::shared_ptr<const AnimMemoryHint::TypeSet> shared = types;
    for (auto& hint : m_AnimMemoryHints)
        if (hint) hint->SetMemoryHintType(shared);
}

void AchievementUI::SetMemoryDetailTypeToggleHint() {
    ZyDB::RedPointDB* dots = Dots();
    auto ids = dots ? dots->GetRedPointByType(ERedPointType::eRPT_Memory) : nullptr;
    std::set<EMemoryDetailType> details;
    if (ids && !ids->empty()) {
        const MemoryQueryTable* table = QueryDB::Memory();
        for (int32_t id : *ids) {
            const MemoryQueryRow* row = table ? table->GetDataByID(id) : nullptr;
            // Dots of other types are skipped, because the four toggles describe only the type
            // whose list is open.
            if (!row || row->m_MemoryType != m_MemoryType) continue;
            details.insert(row->m_MemoryDetailType);
            if (details.size() >= 4) break;
        }
    }
    // Walks all registered toggle dots, so those without a match are switched off as well.
    for (auto& [detail, dot] : m_MemoryToggleHints) UIElement::Show(dot, details.count(detail) > 0);
}
