/*
 * Runs the album screen: it binds the three tabs, shows the achievement categories with their
 * completion rates and opens a category as a sorted list of cells. GetChilds finds the objects and
 * adds the listeners, and both Init and the list openers call it before touching them. A tile
 * click stores the category's rows in AchievementData, from which SetAchievementListData picks one
 * row per group and fills the cells. A cell only sends its claim; the rates, dots and an opened
 * list are redrawn when an eER_AchievementList refresh arrives. m_PageState records the open page
 * and decides what the back button does.
 */
#include "client/ui/profile/AchievementUI.h"

#include <algorithm>

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/player/AchievementDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/profile/WindowAchievement.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

constexpr const char* kTiles = "screen/pages/tab_achievement/page_achievement/";
constexpr const char* kList = "screen/pages/tab_achievement/page_achievement_list/";

const AchievementDB* Records() { return DB::IsValid() ? DB::Achievement() : nullptr; }
ZyDB::RedPointDB* Dots() { return DB::IsValid() ? DB::RedPoint() : nullptr; }
// Without a valid DB or a record store, both this and IsReward answer false, so a row is shown as
// unfinished instead of the call failing.
bool IsComplete(int32_t id) { return Records() && Records()->GetIsComplete(id); }
bool IsReward(int32_t id) { return Records() && Records()->GetIsReward(id); }

void SetText(const engine::Ref<engine::UIText>& t, const std::string& s) { ShopCommon::SetText(t.get(), s); }

// Used only for the log text when a category has no rows.
const char* FlagName(EAchievementFlag f) {
    switch (f) {
        case EAchievementFlag::eAF_None: return "eAF_None";
        case EAchievementFlag::eAF_Type1: return "eAF_Type1";
        case EAchievementFlag::eAF_Type2: return "eAF_Type2";
        case EAchievementFlag::eAF_Type3: return "eAF_Type3";
        case EAchievementFlag::eAF_Type4: return "eAF_Type4";
        case EAchievementFlag::eAF_Max: return "eAF_Max";
    }
    return "?";
}

// An empty result tells the list cell to skip loading an icon.
std::string CurrencyIcon(ECurrencyType c) {
    const CurrencyQueryTable* t = QueryDB::Currency();
    const CurrencyQueryRow* r = t ? t->GetDataByID(static_cast<int32_t>(c)) : nullptr;
    return r ? r->m_CurrencyIcon : std::string();
}

}  // namespace

// --- category tile ---

AchievementElement::AchievementElement(engine::GameObject* item, EAchievementFlag type) : m_Item(item), m_Type(type) {
    m_CompleteNum = UIElement::Get<engine::UIText>(item, "txt_rate");
    m_Btn = UIElement::Get<engine::Button>(item, "btn");
    m_Btn2 = UIElement::Get<engine::Button>(item, "btn2");
    // Both buttons do the same. Their listeners hold a raw this, so the tile must not move;
    // GetChilds keeps it behind a unique_ptr.
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { ClickAchievement(); });
    if (engine::Button* b = m_Btn2.get()) b->onClick.AddListener([this] { ClickAchievement(); });
}

int32_t AchievementElement::GetAchievementFinishRate(EAchievementFlag type) {
    const AchievementQueryTable* table = QueryDB::Achievement();
    const AchievementQueryTable::IdMap* rows = table ? table->GetAchievementByType(type) : nullptr;
    // An empty category returns early, which also keeps the division below from dividing by zero.
    if (!rows || rows->empty()) {
        engine::Debug::LogError(engine::Format("Not Found Achievement Type:{0}", FlagName(type)));
        return 0;
    }
    int32_t completed = 0;
    for (const auto& [id, row] : *rows)
        if (IsComplete(id)) ++completed;
    // Integer division cuts the fraction off: 3 of 8 gives 300 / 8 = 37, and 100 appears only when
    // all rows are complete. Completion counts here, whether or not the reward was claimed.
    return completed * 100 / static_cast<int32_t>(rows->size());
}

void AchievementElement::SetData() { SetText(m_CompleteNum, engine::Format("{0}%", GetAchievementFinishRate(m_Type))); }

void AchievementElement::ClickAchievement() {
    ZY_HOTFIX("AchievementElement.ClickAchievement");
    if (auto* ui = UIManager::GetUI<AchievementUI>(UIName::EUI::ui_achievement)) ui->SetPageAchievementList(m_Type);
}

// --- list cell ---

AchievementListElement::AchievementListElement(engine::GameObject* item, ILoadAdapter* loader) : m_Item(item), IALoader(loader) {
    m_Title = UIElement::Get<engine::UIText>(item, "txt_title");
    m_Content = UIElement::Get<engine::UIText>(item, "txt_content");
    m_Icon = UIElement::Get<engine::Image>(item, "reward/icon");
    m_FrameRarityImage = UIElement::Get<engine::Image>(item, "reward/frame");
    m_ItemNum = UIElement::Get<engine::UIText>(item, "reward/txt_num");
    m_ProcessTxt = UIElement::Get<engine::UIText>(item, "txt_process");
    m_ProcessSlider = UIElement::Get<engine::Slider>(item, "slider");
    // Despite the field's name this is the img_unfinished object, and SetData shows it while the
    // goal has not been reached.
    m_Finish = UIElement::Find(item, "img_unfinished");
    m_FullFinish = UIElement::Find(item, "img_fullfinish");
    m_NotCompleteButton = UIElement::Find(item, "btn_notcomplete");
    m_CanGetButton = UIElement::Find(item, "btn_canget");
    m_HaveGetButton = UIElement::Find(item, "btn_haveget");
    if (auto* b = UIElement::Get<engine::Button>(item, "btn_canget")) b->onClick.AddListener([this] { GetReward(); });
}

// The result is never 0, so SetData can divide by it. Types 10 and 11 count as a single step
// whatever their third value holds; for other types a 0 there becomes 1.
int32_t AchievementListElement::NeedOf(const AchievementQueryRow& row) {
    if (row.m_achievementType == EAchievementType::eAT_Type10 || row.m_achievementType == EAchievementType::eAT_Type11) return 1;
    return row.m_achievementTypeValue3 != 0 ? row.m_achievementTypeValue3 : 1;
}

// The caller must set m_IsFinish and m_IsReward for this row first, as SetAchievementListData
// does; the method reads them but doesn't look them up. Null hides a cell that is not needed.
void AchievementListElement::SetData(const AchievementQueryRow* row) {
    ZY_HOTFIX("AchievementListElement.SetData");
    m_Data = row;
    if (!row) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    SetText(m_Title, row->m_achievementName);
    SetText(m_Content, row->m_content);
    const AchievementQueryTable* table = QueryDB::Achievement();
    UIElement::Show(m_Finish, !m_IsFinish);
    // This mark needs more than a claimed row: the row must also be the last of its group, so a
    // claimed middle stage doesn't show it.
    UIElement::Show(m_FullFinish, m_IsFinish && m_IsReward && table && table->IsLastGroupData(row->m_group, row->m_groupID));
    // The two flags select one of three buttons: unfinished, finished but unclaimed, or finished
    // and claimed.
    UIElement::Show(m_NotCompleteButton, !m_IsFinish);
    UIElement::Show(m_CanGetButton, m_IsFinish && !m_IsReward);
    UIElement::Show(m_HaveGetButton, m_IsFinish && m_IsReward);

    // Hidden first because cells are reused: a frame from an earlier item reward must not stay
    // around a currency reward. Only the item case shows it again.
    UIElement::Show(m_FrameRarityImage, false);
    std::string icon;
    bool setAmount = true;
    // For most reward types the first value is the amount. For an item it is the item id and the
    // second value is the amount, so values 1001 and 5 mean five of item 1001.
    int32_t amount = row->m_achievementRewardTypeValue1;
    using R = EAchievementRewardType;
    switch (row->m_rewardType) {
        case R::eART_Itemmall: icon = CurrencyIcon(ECurrencyType::eCI_PayGem); break;
        case R::eART_Coin: icon = CurrencyIcon(ECurrencyType::eCI_Gold); break;
        case R::eART_Item: {
            amount = row->m_achievementRewardTypeValue2;
            const ItemQueryTable* items = QueryDB::Item();
            const ZyItemQueryRow* item = items ? items->GetDataByID(row->m_achievementRewardTypeValue1) : nullptr;
            if (!item) break;
            icon = item->m_Icon;
            engine::Image* frame = m_FrameRarityImage.get();
            if (!frame) break;
            // Cards and card clips take the frame from the rarity of the card that m_Value1 points
            // to, and other items from their own quality. If the card row is missing, the frame
            // stays hidden.
            if (item->m_Type == EZyItemType::eIT_CardClip || item->m_Type == EZyItemType::eIT_Card) {
                const CardQueryTable* cards = QueryDB::Card();
                const ZyCardQueryRow* card = cards ? cards->GetDataByID(item->m_Value1) : nullptr;
                if (card) {
                    frame->gameObject()->SetActive(true);
                    ShopCommon::LoadIcon(IALoader, frame, Util::GetRarityFrameImg(card->m_RareType));
                }
            } else {
                frame->gameObject()->SetActive(true);
                ShopCommon::LoadIcon(IALoader, frame, Util::GetRarityFrameImg(item->m_Quality));
            }
            break;
        }
        case R::eART_HP: icon = "Energy"; break;
        case R::eART_Date: icon = CurrencyIcon(ECurrencyType::eCI_Date); break;
        default: setAmount = false; break;
    }
    if (!icon.empty() && m_Icon) ShopCommon::LoadIcon(IALoader, m_Icon.get(), icon);
    if (setAmount) SetText(m_ItemNum, std::to_string(amount));

    const int32_t need = NeedOf(*row);
    // Progress is capped at the need, so a count of 12 against 10 reads as 10 of 10 and the slider
    // stops at 1. Without records it is 0.
    const int32_t reached = std::min(Records() ? Records()->GetAchievementProcess(row->m_ID) : 0, need);
    SetText(m_ProcessTxt, Util::GetTextIndexFormat(ETextIndex::eTI_103_AmountAndNeed, reached, need));
    // The casts keep the fraction: 3 of 10 gives 0.3, where integer division would give 0. The
    // value is set without notifying the slider's listeners, as it is no user input.
    if (engine::Slider* s = m_ProcessSlider.get()) s->SetValueWithoutNotify(static_cast<float>(reached) / static_cast<float>(need));
}

// Asks the store again instead of using the cell's flags, which date from the last fill. Nothing
// changes on screen here; an already claimed row sends no request.
void AchievementListElement::GetReward() {
    ZY_HOTFIX("AchievementListElement.GetReward");
    if (!m_Data) return;
    if (!IsComplete(m_Data->m_ID)) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_8009_CantGet));
        return;
    }
    if (!IsReward(m_Data->m_ID)) SendData::GetAchievementReward(m_Data->m_ID);
}

// --- screen ---

void AchievementUI::OnPreLoad(IAsyncRequestLoad*) {}

void AchievementUI::GetChilds() {
    // Init and the list openers all call this, in whichever order they come. The flag lets it run
    // once, since a second pass would add each listener twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    engine::Ref<AchievementUI> self(this);
    // The order matters: SetPageState casts the index of the active toggle straight to the page
    // state, so index 0 must stay the illustration tab, 1 the achievements and 2 the memories.
    const char* toggles[3] = {"toggle_illustration", "toggle_achievement", "toggle_memory"};
    for (size_t i = 0; i < 3; ++i) {
        m_Toggles[i] = UIElement::Get<engine::Toggle>(root, std::string("screen/toggles/") + toggles[i]);
        if (engine::Toggle* t = m_Toggles[i].get())
            t->onValueChanged.AddListener([self](bool) { if (self) self->SetPageState(); });
    }
    m_AchievementHint = UIElement::Find(root, "screen/toggles/toggle_achievement/hint");
    m_MemoryHint = UIElement::Find(root, "screen/toggles/toggle_memory/hint");
    m_PageIllustration = UIElement::Find(root, "screen/pages/tab_illustration/page_illustration");
    m_PageIllustrationList = UIElement::Find(root, "screen/pages/tab_illustration/page_illustration_list");
    m_PageMemory = UIElement::Find(root, "screen/pages/tab_memory/page_memory");
    m_PageMemoryList = UIElement::Find(root, "screen/pages/tab_memory/page_memory_list");
    m_PageAchievement = UIElement::Find(root, "screen/pages/tab_achievement/page_achievement");
    m_PageAchievementList = UIElement::Find(root, "screen/pages/tab_achievement/page_achievement_list");
    for (size_t i = 0; i < 4; ++i) {
        engine::GameObject* tile = UIElement::Find(root, engine::Format("{0}tile0{1}", kTiles, i + 1));
        // Tile index plus one is the category flag, so i = 0 is tile01 and eAF_Type1.
        // SetAchievementHint relies on the same mapping for the dots.
        m_Achievements[i] = std::make_unique<AchievementElement>(tile, static_cast<EAchievementFlag>(i + 1));
        m_AchievementFinishRate[i] = m_Achievements[i]->m_CompleteNum;
        m_AchievementTHint[i] = UIElement::Find(tile, "hint");
    }
    m_TypeTxt = UIElement::Get<engine::UIText>(root, std::string(kList) + "txt_type");
    m_AchievementListBar = UIElement::Get<engine::ScrollRect>(root, std::string(kList) + "scrollview");
    m_listElements.SetTemplate(UIElement::Find(root, std::string(kList) + "scrollview/viewport/content/item00"));
    GetMemoryChilds();
    GetIllustrationChilds();
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/btn_back"))
        b->onClick.AddListener([self] { if (self) self->AchievementBack(); });
    Util::SetScreenSize("screen", transform());
}

bool AchievementUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("AchievementUI.Init");
    // Has to come first, because the rates and dots below are written into objects found here.
    GetChilds();
    SetMenuShow(false, true, true, false);
    for (auto& tile : m_Achievements)
        if (tile) tile->SetData();
    SetIllustrationRate();
    SetHint();
    return true;
}

void AchievementUI::SetMenuState() {
    ZY_HOTFIX("AchievementUI.SetMenuState");
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

void AchievementUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("AchievementUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_BackRefresh: Util::PlayLoginBgm(false); break;
        case ERefresh::eER_AchievementList:
            // Before a category has been opened there are no rows to list, so only the rates and
            // dots are updated. The flag stays set after going back to the tiles, so the list is
            // then refreshed while hidden too.
            if (m_AchievementOpened) SetAchievementListData();
            SetAchievementRate();
            SetAchievementHint();
            break;
        case ERefresh::eER_AchievementMemoryHint: SetMemoryHint(); break;
        case ERefresh::eER_PlayerDataUpdate: UpdateIllustrationPages(); break;
        default: break;
    }
}

void AchievementUI::SetPageState() {
    // If two toggles are on at the moment of an event, the later index wins; if none is on, the
    // state falls back to 0.
    int32_t state = 0;
    for (size_t i = 0; i < m_Toggles.size(); ++i)
        if (m_Toggles[i] && m_Toggles[i]->isOn()) state = static_cast<int32_t>(i);
    m_PageState = static_cast<EAchievementUIPageState>(state);
}

void AchievementUI::AchievementBack() {
    ZY_HOTFIX("AchievementUI.AchievementBack");
    using S = EAchievementUIPageState;
    // Back from a list returns to the tiles of the same tab, while back from a tile page goes to
    // the base menu. The state must change together with the visible page, or the next press would
    // take the wrong branch.
    switch (m_PageState) {
        case S::EAS_Illustraion:
        case S::EAS_Achievement:
        case S::EAS_Memory: MainMenu::BackBtnClick(false); break;
        case S::EAS_AchievementList:
            m_PageState = S::EAS_Achievement;
            UIElement::Show(m_PageAchievement, true);
            UIElement::Show(m_PageAchievementList, false);
            break;
        case S::EAS_IllustrationList:
            m_PageState = S::EAS_Illustraion;
            UIElement::Show(m_PageIllustration, true);
            UIElement::Show(m_PageIllustrationList, false);
            // Leaving the illustration list has this extra step, which the other two lists don't
            // need.
            CloseShow();
            break;
        case S::EAS_MemoryList:
            m_PageState = S::EAS_Memory;
            UIElement::Show(m_PageMemory, true);
            UIElement::Show(m_PageMemoryList, false);
            break;
    }
}

void AchievementUI::SetAchievementRate() {
    for (auto& tile : m_Achievements)
        if (tile) tile->SetData();
}

int32_t AchievementUI::CategoryTextID(EAchievementFlag type) { return WindowAchievement::CategoryTextID(static_cast<int32_t>(type)); }

void AchievementUI::SetPageAchievementList(EAchievementFlag type) {
    ZY_HOTFIX("AchievementUI.SetPageAchievementList", static_cast<int32_t>(type));
    GetChilds();
    m_PageState = EAchievementUIPageState::EAS_AchievementList;
    UIElement::Show(m_PageAchievementList, true);
    UIElement::Show(m_PageAchievement, false);
    // A flag outside the four categories leaves the title as it was.
    if (type >= EAchievementFlag::eAF_Type1 && type <= EAchievementFlag::eAF_Type4) {
        const TextQueryTable* texts = QueryDB::Text();
        const TextQueryRow* name = texts ? texts->GetDataByID(CategoryTextID(type)) : nullptr;
        SetText(m_TypeTxt, name ? name->m_txt : std::string());
    }
    const AchievementQueryTable* table = QueryDB::Achievement();
    // A pointer to the table's own map, not a copy. It is kept so that a later refresh can rebuild
    // the same category, and it is null when there is no table.
    AchievementData = table ? table->GetAchievementByType(type) : nullptr;
    m_AchievementOpened = true;
    SetAchievementListData();
}

// Lower keys come first: 0 for a reward waiting to be claimed, 1 for an unfinished row and 2 for a
// claimed one.
int32_t AchievementUI::SortKey(const AchievementQueryRow& row) {
    const bool complete = IsComplete(row.m_ID);
    if (!complete) return 1;
    return IsReward(row.m_ID) ? 2 : 0;
}

void AchievementUI::SetAchievementListData() {
    ZY_HOTFIX("AchievementUI.SetAchievementListData");
    m_ShowDict.clear();
    m_ShowList.clear();
    // Position 1 is the top of the scroll view, so each rebuild, including one caused by a
    // refresh, returns the list to its start.
    if (engine::ScrollRect* s = m_AchievementListBar.get()) s->SetVerticalNormalizedPosition(1);
    const AchievementQueryTable* table = QueryDB::Achievement();
    if (AchievementData && table) {
        for (const auto& [id, row] : *AchievementData) {
            // Shows one stage per group. A stage qualifies if it has no predecessor or the
            // predecessor's reward is claimed, and a later match overwrites an earlier one. With
            // only stage 1 of 3 claimed, stages 1 and 2 qualify and stage 2 remains; stage 3 waits
            // for the claim of 2. This relies on the map giving a group's stages in rising order.
            const AchievementQueryRow* before = table->GetDataByGroupID(row->m_group, row->m_groupID - 1);
            if (!before || IsReward(before->m_ID)) m_ShowDict[row->m_group] = row;
        }
    }
    for (const auto& [group, row] : m_ShowDict) m_ShowList.push_back(row);
    // If group 1 is claimed, group 2 unfinished and group 3 claimable, the order becomes 3, 2, 1.
    // Rows with equal keys follow their group number.
    std::stable_sort(m_ShowList.begin(), m_ShowList.end(), [](const AchievementQueryRow* x, const AchievementQueryRow* y) {
        const int32_t kx = SortKey(*x), ky = SortKey(*y);
        return kx != ky ? kx < ky : x->m_group < y->m_group;
    });
    ILoadAdapter* loader = IALoader;
    for (size_t i = 0; i < m_ShowList.size(); ++i) {
        AchievementListElement* cell = m_listElements.At(
            i, [loader](engine::GameObject* go) { return std::make_unique<AchievementListElement>(go, loader); });
        if (!cell) break;
        const AchievementQueryRow* row = m_ShowList[i];
        // Both flags are set before SetData, which picks the buttons and marks from them.
        cell->m_IsFinish = IsComplete(row->m_ID);
        cell->m_IsReward = IsReward(row->m_ID);
        cell->SetData(row);
    }
    // Cells made for a longer category stay in the list, so those past the current rows are
    // emptied and hidden.
    for (size_t i = m_ShowList.size(); i < m_listElements.size(); ++i) m_listElements[i]->SetData(nullptr);
    if (engine::GameObject* tpl = m_listElements.Template()) tpl->SetActive(false);
}

void AchievementUI::SetAchievementHint() {
    ZyDB::RedPointDB* dots = Dots();
    // The tab's dot asks about all categories, while each tile asks only about its own flag.
    // Without a store they are all hidden.
    UIElement::Show(m_AchievementHint, dots && dots->IsAchievementRewardAllHint());
    for (size_t i = 0; i < 4; ++i)
        UIElement::Show(m_AchievementTHint[i], dots && dots->IsAchievementRewardHint(static_cast<EAchievementFlag>(i + 1)));
}

void AchievementUI::SetHint() {
    SetAchievementHint();
    SetMemoryHint();
}
