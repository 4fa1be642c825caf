/*
 * Fills the home banner's pages and handles taps on them. The controller's SetData turns the shown
 * events into page items, adds the daily page and lets the base list lay them out. Each cell then
 * copies its item into the ElementBanner on its own object, whose Init loads the picture. A tap
 * goes by the same copied type: an event goes to MainMenuActivityItem::Launch, the daily page to
 * the story map.
 */
#include "client/ui/framework/home/BannerLoop.h"

#include <algorithm>

#include "client/assets/ResourceLoader.h"
#include "client/store/core/DB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/home/HomeServices.h"
#include "client/ui/framework/home/MainMenuActivityItem.h"
#include "client/ui/widgets/WidgetTypes.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace ZyUI {

namespace {
constexpr size_t kMaxEvents = 5;
constexpr int32_t kDailyMode = 2;  // EMenuUIMapMode.eMM_Daily
}  // namespace

void ElementBanner::Awake() { GetChilds(); }

void ElementBanner::GetChilds() { FindChilds(); }

void ElementBanner::FindChilds() {
    m_Icon = gameObject()->GetComponent<engine::Image>();
    m_Button = gameObject()->GetComponent<engine::Button>();
    if (m_Button) m_Button->onClick.AddListener([this] { ClickBtnBanner(); });
}

// A page of type eBDT_None, or an event page without a record, keeps the picture it had; the
// result is true in those cases too.
bool ElementBanner::Init() {
    ZY_HOTFIX_R("ElementBanner.Init");
    if (m_BannerDataType == EBannerDataType::eBDT_Daliy)
        LoadRecordIcon(ResourceLoader::Adapter(), m_IconName, m_Icon.get(), false);
    else if (m_BannerDataType == EBannerDataType::eBDT_Activity && m_Data)
        LoadRecordIcon(ResourceLoader::Adapter(), m_Data->m_IconM, m_Icon.get(), false);
    return true;
}

bool ElementBanner::CheckSystemUnlock(ERecommendActivityType type) { return MainMenuActivityItem::CheckSystemUnlock(type); }

void ElementBanner::ClickBtnBanner() {
    ZY_HOTFIX("ElementBanner.ClickBtnBanner");
    if (m_BannerDataType == EBannerDataType::eBDT_Daliy) {
        UIManager::LoadUI<ZyUI::UI>(UIName::EUI::ui_map, false, [](ZyUI::UI* map) {
            // The mode is set on the loaded map before SetUI gets it; the false passed to LoadUI
            // leaves that call to this callback.
            HomeScreenService::MapUI_SetMapMode.Call(map, kDailyMode);
            UIManager::SetUI(map);
        });
    } else if (m_BannerDataType == EBannerDataType::eBDT_Activity) {
        if (m_Data) MainMenuActivityItem::Launch(m_Data, ELauncher::Banner, engine::Ref<engine::GameObject>(gameObject()));
    }
}

// Overwrites all three fields, whatever the item's type, so that neither Init nor a later tap can
// work with the record or icon name of an earlier item. A null item leaves the cell as it was.
void BannerLoopTableViewCell::UpdateContent(const std::shared_ptr<ElementBannerData>& item) {
    ElementBanner* e = GetElement();
    if (!e || !item) return;
    e->m_BannerDataType = item->m_BannerDataType;
    e->m_IconName = item->m_IconName;
    e->m_Data = item->m_BannerData;
    e->Init();
}

ElementBanner* BannerLoopTableViewCell::GetElement() { return gameObject()->GetComponent<ElementBanner>(); }

void BannerLoopTableViewController::Init() {
    ZY_HOTFIX("BannerLoopTableViewController.Init");
    if (bInit) RunStart();
    SetData();
}

void BannerLoopTableViewController::SetData() {
    ZY_HOTFIX("BannerLoopTableViewController.SetData");
    std::vector<std::shared_ptr<RecommendActivityQueryData>> records;
    if (DB::IsValid() && DB::Welfare() && DB::Activity()) {
        for (int32_t id : DB::Activity()->GetShowActivities(false))
            records.push_back(DB::Welfare()->GetRecommendActivityData(id));
    }
    // Null records are still in the list here and sort as 0, and equal m_Sort values keep the
    // order of GetShowActivities: 3, 1, null, 1 becomes null, 1, 1, 3.
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return (a ? a->m_Sort : 0) < (b ? b->m_Sort : 0);
    });
    tableData.clear();
    for (const auto& r : records) {
        // Counts accepted pages, not records, so a null record or one without an m_IconM uses up
        // no place. Of eight records with two such among them, the first five of the other six are
        // taken.
        if (tableData.size() >= kMaxEvents) break;
        if (r && !r->m_IconM.empty()) tableData.push_back(std::make_shared<ElementBannerData>(r));
    }
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    const SystemUnlockQueryRow* row = table ? table->GetSystemUnlocksByTypeID(ESystemLockType::eSUT_DailyStage, 0) : nullptr;
    // A missing table row or character store means no daily page, whereas CheckSystemUnlock lets
    // an event through in that case. Added after the loop, the page comes last and is not held
    // back by kMaxEvents.
    if (row && DB::IsValid() && DB::Char() && !DB::Char()->GetSystemLockData().IsLock(row->m_Id))
        tableData.push_back(std::make_shared<ElementBannerData>(EBannerDataType::eBDT_Daliy, "dailyactivity"));
    UpdateContents();
}

ElementBanner* BannerLoopTableViewController::GetNowData() {
    TableViewCellBase* cell = GetNowCell();
    return cell ? cell->gameObject()->GetComponent<ElementBanner>() : nullptr;
}

void RegisterBannerTypes() {
    using R = engine::TypeRegistry;
    RegisterScrollRectLoop<BannerLoopTableViewController>("BannerLoopTableViewController");
    R::Register<BannerLoopTableViewCell>("BannerLoopTableViewCell");
    R::Register<ElementBanner>("ElementBanner");
}

}  // namespace ZyUI
