// The feeding window and the record window on their sample templates, with the
// box and record cells on theirs.
#include <fstream>

#include "client/assets/ResourceLoader.h"
#include "client/store/core/SystemDB.h"
#include "client/store/core/SystemLockData.h"
#include "client/tables/QueryDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/CatRecords.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/events/TaskServices.h"
#include "client/ui/pet/CatControl.h"
#include "client/ui/pet/CatGraphic.h"
#include "client/ui/pet/PetFlows.h"
#include "client/ui/pet/WindowCat.h"
#include "client/ui/pet/WindowCatRecord.h"
#include "client/ui/widgets/lock/LockerServices.h"
#include "engine/core/DateTime.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/assets/Texture.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using shoptest::EUI;
using shoptest::kNow;

// Adds a stored pet and recorders for the pet requests to the shop fixture. The tests open a
// window or instantiate a cell template, then read the result by element path, through the
// window's own lists or from the recorded requests.
class PetWindowsTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Replaces five global Lua functions with recorders, so a tap leaves a line such as
        // "UIRewardTreasure,0" instead of sending anything. The base SetUp must run first, since
        // m_L and the Requests table are used here but not created. select("#", ...) counts nil
        // arguments too, so they are recorded as "nil".
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIFeedPet", "UIEquipPet", "UIUnlockTreasure", "UIRewardTreasure",
                                    "UIBuyTreasureSpeedUp" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
        auto pet = std::make_unique<ZyDB::PetData>();
        pet->m_ID = 1;
        pet->m_Name = "花花";
        pet->m_Skin = 500;
        // Chosen close to the limit of 100, so that one fish can of 30 goes over it and brings up
        // the question in the feeding test.
        pet->m_Food = 95;
        pet->m_IsShow = true;
        pet->m_Equips[0] = ZyDB::PetEquipData(702, 1);
        pet->m_Equips[1] = ZyDB::PetEquipData(0, 0);
        pet->m_Equips[2] = ZyDB::PetEquipData(0, 0);
        // The store takes ownership here and the local pointer is empty afterwards, which is why
        // the tests reach the pet through Pet().
        DB::Cat()->UpdatePet(1, std::move(pet));
    }
    static ZyDB::PetData* Pet() { return DB::Cat()->MainPet(); }
    // The one number serves as both constructor arguments, so a test names a held item by its
    // table id alone.
    static void Hold(int32_t itemID, int32_t amount) {
        auto item = std::make_shared<ZyItemData>(itemID, itemID);
        item->Amount = amount;
        DB::Item()->AddItem(item);
    }
    // Fills a goods entry of the cat class. The id is used as the list index as well, value is the
    // class value the shop page orders by, and a sell of 0 marks goods that are not on sale.
    static void Shop(uint32_t id, uint32_t value, uint32_t item, ECurrencyType unit, uint32_t price, int16_t sell = 1) {
        auto g = std::make_shared<ShopInfoData>();
        g->m_nGoods_id = id;
        g->m_nGoods_Class = EShopGoodsClass::eSGC_Cat;
        g->m_nGoods_Class_Value = value;
        g->m_nGoods_index = id;
        g->m_nGoods_itemid = item;
        g->m_nGoods_PriceUnit = {unit, ECurrencyType::eCI_None};
        g->m_nPrice = price;
        g->m_nSell = sell;
        DB::Itemmall()->AddShopData(g);
    }
    // A path that does not exist counts as inactive, just like an element hidden by itself or by a
    // parent. An EXPECT_FALSE on it therefore says nothing about whether the element exists.
    static bool Active(engine::GameObject* root, const char* path) {
        engine::GameObject* go = UIElement::Find(root, path);
        return go && go->activeInHierarchy();
    }
    // Month and day carry no leading zero, so 5 March reads 3月5日.
    static std::string MonthDay(const engine::DateTime& d) {
        return std::to_string(d.month) + "月" + std::to_string(d.day) + "日";
    }
    // The records' texts of the window's visible rows.
    static std::vector<std::string> Rows(WindowCatRecord* w) {
        std::vector<std::string> out;
        // Inactive cells are skipped because the window's item list can hold more cells than the
        // current page uses.
        for (const auto& item : w->Items())
            if (item->gameObject()->activeSelf()) out.push_back(TextAt(item->gameObject(), "content"));
        return out;
    }
};

TEST_F(PetWindowsTest, TheRecordWindowPagesTodayAndTwoDaysAgo) {
    // The page dates are compared with this server date while the records are stamped from kNow,
    // so both have to fall on the same day.
    const engine::DateTime today = DB::System()->CurrentServerDateTime();
    // Two records today, none yesterday, one two days ago, one too old.
    DB::Cat()->UpdateEventRecord(ZyDB::PetEventRecord(1, 1, kNow - 60, 0));
    DB::Cat()->UpdateEventRecord(ZyDB::PetEventRecord(1, 2, kNow - 30, 150));
    DB::Cat()->UpdateEventRecord(ZyDB::PetEventRecord(1, 3, kNow - 2 * 86400, 0));
    DB::Cat()->UpdateEventRecord(ZyDB::PetEventRecord(1, 1, kNow - 4 * 86400, 0));
    auto* w = OpenWindow<WindowCatRecord>(EUI::window_cat_record, [](WindowCatRecord* w) { w->Init(); });
    ASSERT_TRUE(w);
    engine::GameObject* root = w->gameObject();
    EXPECT_EQ(w->m_PetData, Pet());  // the main pet when the opener set none
    EXPECT_EQ(TextAt(root, "window/txt_name"), "花花");
    // Four records make two pages: today's pair shares one, the day without records gets none, and
    // the record from four days ago is dropped.
    ASSERT_EQ(w->m_DayPetEventRecords.size(), 2u);
    EXPECT_EQ(TextAt(root, "window/txt_date"), MonthDay(today));
    // Within a day the newest record comes first: event 2 from 30 seconds ago stands above event 1
    // from 60 seconds ago, although it was added later.
    EXPECT_EQ(Rows(w), (std::vector<std::string>{"貓咪在外面度過了美好的時光。\n獲得免費鑽石 x30",
                                                  "貓咪在家裡找到了一個驚喜！\n獲得鮮魚罐頭 x1"}));
    EXPECT_FALSE(Active(root, "window/nodata"));
    // Newest page: only the older-day button.
    EXPECT_TRUE(Active(root, "window/btn_prev"));
    EXPECT_FALSE(Active(root, "window/btn_next"));

    // Page 0 is the newest day, so going to the previous, older day raises m_Index from 0 to 1.
    w->PrevPage();
    EXPECT_EQ(w->m_Index, 1);
    EXPECT_EQ(TextAt(root, "window/txt_date"), MonthDay(today.AddDays(-2)));
    EXPECT_EQ(Rows(w), (std::vector<std::string>{"貓咪交到了新朋友。\n獲得練習辛苦了 x1"}));
    EXPECT_FALSE(Active(root, "window/btn_prev"));
    EXPECT_TRUE(Active(root, "window/btn_next"));
    w->PrevPage();  // wraps round to the newest
    EXPECT_EQ(w->m_Index, 0);
    // With two pages this wraps as well: the newer side of page 0 is the last page. The methods
    // wrap even though the window hides the button at that end.
    w->NextPage();
    EXPECT_EQ(w->m_Index, 1);

    // A refresh that leaves fewer pages shows the empty page; the newer-day button leads back.
    DB::Cat()->RemovePetEventRecord(1, 3, kNow - 2 * 86400);
    // Only today's page is left now, but m_Index stays at 1, one past the end. That is why no rows
    // show, and why the step to the newer day lands on 0, where today's two records are.
    w->Refresh(ERefresh::eER_Cat, nullptr);
    EXPECT_TRUE(Rows(w).empty());
    EXPECT_TRUE(Active(root, "window/nodata"));
    EXPECT_TRUE(Active(root, "window/btn_next"));
    w->NextPage();
    EXPECT_EQ(w->m_Index, 0);
    EXPECT_EQ(Rows(w).size(), 2u);
}

TEST_F(PetWindowsTest, NoRecordsShowTheNoDataMarkAndTodaysDate) {
    // Together with the paging test this pins the cut-off: a record from two days ago is listed,
    // one from three days ago is not.
    DB::Cat()->UpdateEventRecord(ZyDB::PetEventRecord(1, 1, kNow - 3 * 86400, 0));  // older than two days
    auto* w = OpenWindow<WindowCatRecord>(EUI::window_cat_record, [](WindowCatRecord* w) { w->Init(); });
    ASSERT_TRUE(w);
    engine::GameObject* root = w->gameObject();
    EXPECT_TRUE(w->m_DayPetEventRecords.empty());
    EXPECT_TRUE(Active(root, "window/nodata"));
    EXPECT_FALSE(Active(root, "window/btn_prev"));
    EXPECT_FALSE(Active(root, "window/btn_next"));
    // With no page to take a date from, the label falls back to the server's current day.
    EXPECT_EQ(TextAt(root, "window/txt_date"), MonthDay(DB::System()->CurrentServerDateTime()));
    EXPECT_TRUE(Rows(w).empty());
}

// The sample world has no pet tutorial row of kind 11, id 3: closing starts nothing.
TEST_F(PetWindowsTest, ClosingTheRecordWindowStartsNoTutorialWithoutItsRow) {
    // Checks the precondition first, so that a sample table that gains this row fails here and not
    // at the less obvious count of played below.
    ASSERT_EQ(QueryDB::SystemUnlcok()->GetSystemUnlocksByTypeID(ESystemLockType::eSUT_Cat, 3), nullptr);
    int played = 0;
    LockerNoviceService::PlayNovice.Fill([&](const SystemUnlockQueryRow*) {
        ++played;
        return true;
    });
    auto* w = OpenWindow<WindowCatRecord>(EUI::window_cat_record, [](WindowCatRecord* w) { w->Init(); });
    ASSERT_TRUE(w);
    UIManager::OnDestroyWindowUI(w->gameObject());
    // Closing is given one frame to take effect before the window list and the counter are read.
    Frames(1);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_cat_record));
    EXPECT_EQ(played, 0);
    LockerNoviceService::PlayNovice.Clear();
}

TEST_F(PetWindowsTest, TheFeedingWindowListsFoodAndDecorationsAndTheirSlots) {
    // Three fish cans and one red hat are held. The straw hat, 703, is left out on purpose, so
    // that its cell shows the state of an item that is not held.
    Hold(701, 3);
    Hold(702, 1);
    auto* w = OpenWindow<WindowCat>(EUI::window_cat, [](WindowCat* w) { w->Init(); });
    ASSERT_TRUE(w);
    Frames(30);
    engine::GameObject* root = w->gameObject();
    EXPECT_EQ(w->m_SelectedPetData, Pet());
    EXPECT_EQ(TextAt(root, "window/txt_name"), "花花");
    EXPECT_FALSE(Active(root, "window/status"));
    EXPECT_FALSE(Active(root, "window/auto"));
    // Slot 0 wears the red hat (limit 3); the others are empty.
    EXPECT_TRUE(Active(root, "window/slots/slot0/icon"));
    EXPECT_EQ(TextAt(root, "window/slots/slot0/txt_amount"), "使用中 1/3");
    EXPECT_FALSE(Active(root, "window/slots/slot1/icon"));
    EXPECT_FALSE(Active(root, "window/slots/slot2/txt_amount"));
    // Food first, then the three decorations, in table order.
    std::vector<int32_t> ids;
    // Item 705 stands before 702, which shows that the grouping into food and decorations comes
    // before the order by id.
    for (const auto* r : w->m_PetItemQueryRows) ids.push_back(r->m_Id);
    EXPECT_EQ(ids, (std::vector<int32_t>{701, 705, 702, 703, 704}));
    ScrollView* list = w->PetList();
    ASSERT_TRUE(list);
    // The search passes over null cells and cells without a row, so the predicate tests both
    // before it reads the id.
    auto* can = list->Find<WindowCatPetItem>([](WindowCatPetItem* c) { return c && c->ItemQueryRow && c->ItemQueryRow->m_Id == 701; });
    auto* straw = list->Find<WindowCatPetItem>([](WindowCatPetItem* c) { return c && c->ItemQueryRow && c->ItemQueryRow->m_Id == 703; });
    ASSERT_TRUE(can && straw);
    EXPECT_EQ(TextAt(can->gameObject(), "txt_amount"), "x3");
    EXPECT_EQ(TextAt(can->gameObject(), "txt_name"), "鮮魚罐頭");
    // Not held: the cell's button is off.
    EXPECT_FALSE(UIElement::Get<engine::Button>(straw->gameObject(), "button")->interactable());
    EXPECT_TRUE(UIElement::Get<engine::Button>(can->gameObject(), "button")->interactable());
    // A tap on the fish can: 95 + 30 passes 100, so it asks first.
    UIElement::Get<engine::Button>(can->gameObject(), "button")->onClick.Invoke();
    EXPECT_EQ(BoxText(), "飽足度將超過上限，確定要餵食嗎？");
    // The question alone must not feed the pet: no request may have been recorded while the box is
    // still open.
    EXPECT_TRUE(Requests().empty());
    CloseBox();
    // The figure wears the hat of slot 0.
    ASSERT_TRUE(w->Graphic());
    // Item 702 in equip slot 0 reaches the figure as the icon name hat_red, the base to which the
    // pose suffixes are added.
    EXPECT_EQ(w->Graphic()->CurrentName(CatGraphic::kHat), "hat_red");
}

TEST_F(PetWindowsTest, TheShopPageFiltersGoodsAndKeepsItsSelection) {
    Hold(701, 3);
    // Of these four goods two remain. 7403 drops out because its sell value is 0, 7404 because
    // item 99999 has no table row, and 7401 comes before 7402 by class value, 1 before 2.
    Shop(7401, 1, 701, ECurrencyType::eCI_Gold, 120);
    Shop(7403, 1, 702, ECurrencyType::eCI_Gold, 80, 0);   // not on sale
    Shop(7404, 1, 99999, ECurrencyType::eCI_Gold, 10);    // no item row
    Shop(7402, 2, 703, ECurrencyType::eCI_PayGem, 60);
    auto* w = OpenWindow<WindowCat>(EUI::window_cat, [](WindowCat* w) { w->Init(); });
    ASSERT_TRUE(w);
    Frames(30);
    engine::GameObject* root = w->gameObject();
    // False means the shop page and true the item page.
    w->SetToggleOn(false);
    Frames(1);
    EXPECT_TRUE(Active(root, "window/bottom/pages/shop"));
    EXPECT_FALSE(Active(root, "window/bottom/pages/item"));
    // Class value 1 first, then 2; the first listed is selected.
    std::vector<uint32_t> shown;
    for (const auto& c : w->m_WindowCatShopItems)
        if (c->gameObject()->activeSelf()) shown.push_back(c->Goods()->m_nGoods_id);
    EXPECT_EQ(shown, (std::vector<uint32_t>{7401, 7402}));
    ASSERT_TRUE(w->m_SelectedShopInfoData);
    EXPECT_EQ(w->m_SelectedShopInfoData->m_nGoods_id, 7401u);
    // The child e0008 marks the selected cell, so it has to be on for the first cell and off for
    // the second, and to move over after the tap further down.
    EXPECT_TRUE(Active(w->m_WindowCatShopItems[0]->gameObject(), "e0008"));
    EXPECT_FALSE(Active(w->m_WindowCatShopItems[1]->gameObject(), "e0008"));
    EXPECT_EQ(TextAt(w->m_WindowCatShopItems[1]->gameObject(), "price/txt_price"), "60");
    // Common prefix of the detail paths. The string joined in each call below lives until that
    // whole call ends, so its c_str() stays valid while the path is looked up.
    const char* D = "window/bottom/pages/shop/detail/";
    EXPECT_EQ(TextAt(root, (std::string(D) + "txt_name").c_str()), "鮮魚罐頭");
    EXPECT_EQ(TextAt(root, (std::string(D) + "txt_food").c_str()), "飽足度+30");
    EXPECT_EQ(TextAt(root, (std::string(D) + "txt_have").c_str()), "擁有：3");
    EXPECT_EQ(TextAt(root, (std::string(D) + "btn_buy/txt_price").c_str()), "120");

    // A tap on the straw hat selects it; food text hides for a decoration.
    w->m_WindowCatShopItems[1]->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(w->m_SelectedShopInfoData->m_nGoods_id, 7402u);
    EXPECT_EQ(TextAt(root, (std::string(D) + "txt_name").c_str()), "小草帽");
    EXPECT_FALSE(Active(root, (std::string(D) + "txt_food").c_str()));
    EXPECT_TRUE(Active(w->m_WindowCatShopItems[1]->gameObject(), "e0008"));
    // A refresh keeps the selection; other codes are ignored.
    w->Refresh(ERefresh::eER_Shop, nullptr);
    // 7402 is not the first in the list, so a refresh that fell back to the default choice would
    // show up here as 7401.
    EXPECT_EQ(w->m_SelectedShopInfoData->m_nGoods_id, 7402u);
    // The buy button opens the buy window on the selected goods.
    w->BuyButton();
    EXPECT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_cat_buy); }));
}

TEST_F(PetWindowsTest, TheBookmarkGoToReachesTheShopToggle) {
    auto* w = OpenWindow<WindowCat>(EUI::window_cat, [](WindowCat* w) { w->Init(); });
    ASSERT_TRUE(w);
    Frames(30);
    // Goes through the service that other screens call instead of the window's own method, so this
    // also checks that the service has a handler. Visiting the shop first means that the later
    // call has to bring about a real change back to the item tab.
    TaskScreenService::WindowCat_SetToggleOn.Call(w, false);
    Frames(1);
    EXPECT_TRUE(UIElement::Get<engine::Toggle>(w->gameObject(), "window/bottom/toggles/tab_shop")->isOn());
    TaskScreenService::WindowCat_SetToggleOn.Call(w, true);
    Frames(1);
    EXPECT_TRUE(UIElement::Get<engine::Toggle>(w->gameObject(), "window/bottom/toggles/tab_item")->isOn());
}

// The box and record cells on their sample templates.
TEST_F(PetWindowsTest, TheBoxCellDrawsLockTimeAndRipeness) {
    std::shared_ptr<engine::Template> tpl;
    // The template arrives through a callback that may run in a later frame, so the test waits
    // until tpl is set before it instantiates anything.
    ResourceLoader::Adapter()->RequestUI_Prefab("cat_treasure_item", [&](std::shared_ptr<engine::Template> t) { tpl = t; });
    ASSERT_TRUE(Until([&] { return tpl != nullptr; }));
    engine::GameObject* root = tpl->Instantiate();
    engine::GameObject* element = UIElement::Find(root, "box");
    ASSERT_TRUE(element);
    // Input for one box with what the cell must then show. When shown is false the remaining
    // fields are not looked at.
    struct Case {
        ZyDB::PetTreasureData data;
        bool shown, lock, time, ripe;
        std::string text;
    };
    auto box = [](int32_t loc, bool unlock, int32_t event, int32_t end) {
        ZyDB::PetTreasureData d;
        d.m_Location = loc;
        d.m_IsUnlock = unlock;
        d.m_EventID = event;
        d.m_EventEndTime = end;
        return d;
    };
    // The end time of the first case lies 3725 seconds ahead: 3600 + 120 + 5, shown as 01:02:05.
    // All cases draw on the same element, so each must undo what the one before left: the lock of
    // the second case has to be gone again in the third.
    Case cases[] = {
        {box(0, true, 4, kNow + 3725), true, false, true, false, "01:02:05"},  // ripening
        {box(1, false, 0, 0), true, true, false, false, ""},                   // locked
        {box(0, true, 4, kNow - 5), true, false, false, true, ""},             // ripe: ready, no run-out time
        {box(2, true, 0, kNow - 5), false, false, false, false, ""},           // box 2 without event: hidden
    };
    for (auto& k : cases) {
        // A new cell object is built around the shared element in each pass. The loop takes k by
        // reference, so the pointer given to SetData points into the array and outlives the cell.
        CatTreasureItem item(element, ResourceLoader::Adapter(), k.data.m_Location);
        item.SetData(&k.data);
        EXPECT_EQ(element->activeSelf(), k.shown) << k.data.m_Location;
        if (!k.shown) continue;
        EXPECT_EQ(Active(element, "button_lock"), k.lock);
        EXPECT_EQ(Active(element, "time"), k.time);
        EXPECT_EQ(Active(element, "ready"), k.ripe);
        if (k.time) {
            EXPECT_EQ(TextAt(element, "time"), k.text);
        }
        EXPECT_EQ(item.IsRipePlaying(), k.ripe);
        // A box that is not ripe must leave its gift at rest, without turn or scale; only the ripe
        // effect may change these.
        if (!k.ripe) {
            EXPECT_EQ(UIElement::Find(element, "gift")->transform()->localRotation(), engine::Quaternion::identity());
            EXPECT_EQ(UIElement::Find(element, "gift")->transform()->localScale(), engine::Vector3::one());
        }
    }
    // The ripe box's tap collects it.
    auto ripe = box(0, true, 4, kNow - 5);
    CatTreasureItem item(element, ResourceLoader::Adapter(), 0);
    item.SetData(&ripe);
    element->GetComponent<engine::Button>()->onClick.Invoke();
    // Comparing the whole list shows that the tap sends exactly one request, although four earlier
    // cells were built on this element, and that drawing them sent none. The 0 is the box's
    // location.
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIRewardTreasure,0"});
    engine::Destroy(root);
}

TEST_F(PetWindowsTest, TheRecordCellShowsTimeAndContentAndHidesWithout) {
    std::shared_ptr<engine::Template> tpl;
    ResourceLoader::Adapter()->RequestUI_Prefab("cat_record_item", [&](std::shared_ptr<engine::Template> t) { tpl = t; });
    ASSERT_TRUE(Until([&] { return tpl != nullptr; }));
    engine::GameObject* root = tpl->Instantiate();
    engine::GameObject* element = UIElement::Find(root, "item");
    ASSERT_TRUE(element);
    CatRecordItem row(element);
    ZyDB::PetEventRecord record(1, 2, kNow - 30, 150);
    // The record is passed by pointer, and null is a valid value meaning an unused row, which
    // hides the cell as checked at the end.
    row.SetData(&record);
    EXPECT_TRUE(element->activeSelf());
    // The expected text comes from the cell class's own formatter, so this checks that the time is
    // shown but does not fix its format.
    EXPECT_EQ(TextAt(element, "time"), CatRecordItem::TimeText(record));
    EXPECT_EQ(TextAt(element, "content"), "貓咪在外面度過了美好的時光。\n獲得免費鑽石 x30");
    row.SetData(nullptr);
    EXPECT_FALSE(element->activeSelf());
    engine::Destroy(root);
}

// The sample room: the cat's layout from the template, and the figure from "cat_graphic".
TEST_F(PetWindowsTest, TheSampleRoomLayoutIsUsableAndDrawsThePet) {
    std::shared_ptr<engine::Template> tpl;
    ResourceLoader::Adapter()->RequestUI_Prefab("cat_room", [&](std::shared_ptr<engine::Template> t) { tpl = t; });
    ASSERT_TRUE(Until([&] { return tpl != nullptr; }));
    engine::GameObject* root = tpl->Instantiate();
    auto* control = UIElement::Get<CatControl>(root, "room/pet");
    ASSERT_TRUE(control);
    ASSERT_EQ(control->PetMoveAreaList.size(), 1u);
    const PetMoveArea& area = control->PetMoveAreaList[0];
    EXPECT_EQ(area.PetMoveAreaType, EPetMoveAreaType::ePMAT_Cat);
    // Nodes share one numbering: the nine walk nodes are 0 to 8 and the two jump nodes follow as 9
    // and 10. So the jump from 6 to 10 ends on the second jump node, the door at 8 is the last
    // walk node, and Init later builds 11 nodes.
    EXPECT_EQ(area.WalkNodes.size(), 9u);
    EXPECT_EQ(area.JumpNodes.size(), 2u);
    ASSERT_EQ(area.JumpMap.size(), 2u);
    EXPECT_EQ(area.JumpMap[1].From, 6);
    EXPECT_EQ(area.JumpMap[1].To, 10);
    EXPECT_EQ(area.OutDoorNodeIndex, 8);
    EXPECT_EQ(area.InnerRewardNodes.size(), 3u);
    // An empty string means that no problem was found; otherwise the text would show up in the
    // failure message.
    EXPECT_EQ(CatControl::ValidateArea(area, true), "");

    ZyDB::PetData* pet = Pet();
    // Set before Init so that the pet counts as at home and its object is expected to be active
    // further down.
    pet->m_IsOut = false;
    control->Init(pet);
    ASSERT_EQ(control->MoveNodes().size(), 11u);
    EXPECT_EQ(control->GetPetMoveArea(), &control->PetMoveAreaList[0]);
    // Up from 5 to the sofa's back, down from it to 5; the door has its walks too.
    bool up = false, down = false;
    for (const auto& o : control->MoveNodes()[5]->MoveOrders())
        up |= o.MoveNode()->Index() == 9 && o.MoveType() == PetMoveOrder::EMoveType::eMT_JumpUp;
    for (const auto& o : control->MoveNodes()[9]->MoveOrders())
        down |= o.MoveNode()->Index() == 5 && o.MoveType() == PetMoveOrder::EMoveType::eMT_JumpDown;
    EXPECT_TRUE(up && down);
    // The path ends with the target itself, and node 10 is reached from 6, as its jump entry says.
    // This needs only the nodes, so it comes before the wait for the figure.
    EXPECT_EQ(control->PathTo(10), (std::vector<int32_t>{6, 10}));
    // The figure is loaded apart from the room and may arrive after Init returns, so its texture
    // is read only once it exists.
    ASSERT_TRUE(Until([&] { return control->GetCatGraphic() != nullptr; }));
    EXPECT_EQ(control->GetRenderTexture()->width(), 1024);
    EXPECT_TRUE(control->gameObject()->activeSelf());
    // A look at the room (build folder).
    Frames(10);
    const engine::Texture2D& frame = engine::FrameRenderer::DrawFrame();
    const auto bytes = frame.EncodeToPNG();
    std::ofstream(zytest::BuildDir() + "/pet_room.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The figure's camera drew the pet into the room's texture.
    const auto& picture = *control->GetRenderTexture();
    // Looks at every fourth pixel in both directions, one in sixteen, so more than 200 hits stand
    // for roughly 3200 pixels. The alpha limit of 200 leaves out faint edges and the empty parts
    // of the texture.
    int opaque = 0;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4) opaque += picture.GetPixel(x, y).a > 200;
    EXPECT_GT(opaque, 200);
    engine::Destroy(root);
}

}  // namespace
