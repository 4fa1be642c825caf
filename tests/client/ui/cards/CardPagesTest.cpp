// The card screen's frame and pages on the packed sample world: each page opens
// with its tab, the home screen's card button turns a stacked screen to its team
// page, the list cells draw their card and open one detail screen, a new card is
// revealed, a friend's card without its row; the team page's covered pick cells and
// speakers; the compose taps (where to get, the gold offer, the box and its Yes)
// and the decompose cells.
#include <gtest/gtest.h>

#include <set>

#include "client/common/Util.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardData.h"
#include "client/tables/CardQueryTable.h"
#include "client/store/player/TeamDB.h"
#include "client/ui/cards/CardDetailUI.h"
#include "client/ui/cards/CardListItem2.h"
#include "client/ui/cards/CardPages.h"
#include "client/ui/cards/CardTeamPage.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/framework/home/HomeServices.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "client/ui/widgets/windows/CommonWindowTypes.h"
#include "client/ui/widgets/windows/WindowGetWay.h"
#include "client/ui/wish/WishTypes.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;

// Drives the card screen through its own handlers on a sample world and checks what the cells,
// windows and stored fields hold afterwards. Each test fills the card, item or team stores first,
// because the screen draws from them when it opens, and then opens the screen at a page number.
// Taps are made by calling the cell's or the screen's method directly, followed by waiting for
// frames or for a condition, since screens and pictures load over time. Requests meant for the
// server end in Lua stubs that record them as text, so a test can assert both what was sent and
// that nothing was.
class CardPagesTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterCardTypes();
        RegisterWishTypes();
        RegisterCommonWindowTypes();
        // Has to follow the base set-up, which supplies m_L. The two global senders are replaced
        // by recorders that append the function name and its arguments to Requests, joined by
        // commas: UIComposeCard(1001) is kept as "UIComposeCard,1001". Counting with select("#")
        // keeps nil arguments, and the extra parentheses cut select's result down to one value.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIComposeCard", "UISetTeamMembers" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
    }
    // Level and star are written to the stored card itself, so a test calls this before opening
    // the screen and may go on changing the returned card, for example its Num.
    static CardData* Card(int32_t id, int32_t lv, int32_t star) {
        CardData* card = DB::Card()->AddCardByID(id);
        card->Lv = lv;
        card->Star = star;
        return card;
    }
    // The entry's own id is derived from the item id, 201 giving 900201, so different items do not
    // collide. To change an amount later, tests edit the stored entry and do not call this twice
    // for one item.
    static void Hold(int32_t item, int32_t amount) {
        auto entry = std::make_shared<ZyItemData>(900000 + item, item);
        entry->Amount = amount;
        DB::Item()->AddItem(entry);
    }
    // The page is set before SetUI, so the screen comes up on that page without a switch. It is
    // captured by value because the callback can run after this call's arguments are gone. A
    // timeout only records a failure here, as a function returning a value cannot use ASSERT, so
    // callers check the pointer.
    CardUI* OpenCards(int32_t page) {
        UIManager::LoadUI<CardUI>(EUI::ui_card, false, [page](CardUI* ui) {
            ui->m_Page = page;
            UIManager::SetUI(ui);
        });
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_card); }));
        return UIManager::GetUI<CardUI>(EUI::ui_card);
    }
    static ScrollView* List(CardUI* ui, const char* page) {
        return UIElement::Get<ScrollView>(ui->gameObject(), engine::Format("screen/{0}/list", page));
    }
    // The shown star slots of a cell and how many of them are lit.
    static std::pair<int, int> Stars(engine::GameObject* cell) {
        // Slots that are switched off are skipped, and a slot without its light child counts as
        // shown but unlit. A cell with no stars object gives {0, 0}. A card of 3 stars with seven
        // slots gives {7, 3}.
        int shown = 0, lit = 0;
        engine::GameObject* stars = UIElement::Find(cell, "stars");
        for (int i = 0; stars && i < stars->transform()->childCount(); ++i) {
            engine::GameObject* s = stars->transform()->GetChild(i)->gameObject();
            if (!s->activeSelf()) continue;
            ++shown;
            if (engine::GameObject* light = UIElement::Find(s, "star00_light"); light && light->activeSelf()) ++lit;
        }
        return {shown, lit};
    }
    // Looks at the whole parent chain, so an active object on a hidden page counts as not shown. A
    // missing path also gives false, which means a false result alone does not prove that the
    // object exists.
    static bool ShownInTree(engine::GameObject* root, const char* path) {
        engine::GameObject* go = UIElement::Find(root, path);
        return go && go->activeInHierarchy();
    }
};

TEST_F(CardPagesTest, EachPageOpensWithItsTabOnAndItsPageDrawn) {
    // Three copies make this card the one entry of the decompose page, while 1003 keeps the count
    // it was added with and is expected only in the card list.
    Card(1001, 10, 1)->Num = 3;
    Card(1003, 20, 2);
    Hold(201, 7);  // fragments of card 1001
    struct Case {
        int32_t page;
        const char* tab;
        const char* root;
    };
    const Case cases[] = {{0, "team", "page_team"}, {1, "card", "page_card"}, {2, "compose", "page_compose"},
                          {3, "decompose", "page_decompose"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        CardUI* ui = OpenCards(c.page);
        ASSERT_TRUE(ui);
        // All four tabs and roots are checked for each opened page, so a page left visible beside
        // the right one fails too.
        for (const Case& other : cases) {
            auto* tab = UIElement::Get<engine::Toggle>(ui->gameObject(), engine::Format("screen/tabs/{0}", other.tab));
            ASSERT_TRUE(tab);
            EXPECT_EQ(tab->isOn(), other.page == c.page) << other.tab;
            EXPECT_EQ(ShownInTree(ui->gameObject(), engine::Format("screen/{0}", other.root).c_str()), other.page == c.page)
                << other.root;
        }
        // Only the opened page has its data built: two held cards, one card with fragments, or one
        // card with spare copies. The other lists stay empty.
        EXPECT_EQ(ui->m_PageCardData.size(), c.page == 1 ? 2u : 0u);
        EXPECT_EQ(ui->m_PageComposeData.size(), c.page == 2 ? 1u : 0u);
        EXPECT_EQ(ui->m_PageDecomposeData.size(), c.page == 3 ? 1u : 0u);
        // The wait lets the screen leave the stack before the next round, which would otherwise
        // meet the old instance with its old page and data.
        ui->BackBtnClick();
        ASSERT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_card); }));
    }
}

TEST_F(CardPagesTest, TheHomeCardButtonTurnsAStackedListToTheTeamPageBeforeItComesUp) {
    CardData* card = Card(1001, 10, 1);
    CardUI* ui = OpenCards(1);
    ASSERT_TRUE(ui);
    // The detail screen is put on top first, so the card screen is stacked and not the top one
    // when the service call reaches it.
    UIManager::LoadUI<CardDetailUI>(EUI::ui_card_detail, false, [card](CardDetailUI* d) {
        d->cardData = card;
        UIManager::SetUI(d);
    });
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_card_detail); }));
    // The home screen's card button (and the story map's) on a stacked screen.
    HomeScreenService::CardUI_SetTeamPage.Call(ui);
    // Page and toggles are checked while the detail screen is still on top, which shows that the
    // switch does not wait for the card screen to return.
    EXPECT_EQ(ui->m_Page, 0);
    EXPECT_TRUE(UIElement::Get<engine::Toggle>(ui->gameObject(), "screen/tabs/team")->isOn());
    EXPECT_FALSE(UIElement::Get<engine::Toggle>(ui->gameObject(), "screen/tabs/card")->isOn());
    UIManager::LoadUI(EUI::ui_card, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_card); }));
    // The same instance has to come back. A newly built screen could show the team page without
    // proving that the stacked one was turned.
    EXPECT_EQ(UIManager::GetUI<CardUI>(EUI::ui_card), ui);
    EXPECT_TRUE(ShownInTree(ui->gameObject(), "screen/page_team"));
}

TEST_F(CardPagesTest, ListCellsDrawTheirCardAndATapOpensOneDetailScreen) {
    CardData* ssr = Card(1003, 25, 3);  // SSR: seven star slots
    CardData* r = Card(1001, 12, 2);    // R: five, shown evolved
    r->IsEvolve = true;
    r->IsShowEvolve = true;
    CardUI* ui = OpenCards(1);
    ASSERT_TRUE(ui);
    ScrollView* list = List(ui, "page_card");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->liveCount(), 2);
    struct Case {
        const CardData* card;
        std::string lv, name, picture;
        std::pair<int, int> stars;
    };
    // The rows are in the expected list order, SSR before R. The middle number of the picture name
    // follows the evolved look: 1 for the plain card 1003, 2 for card 1001, whose two evolve flags
    // were set before the screen opened.
    const Case cases[] = {{ssr, "Lv.25", "星空下的承諾", "card_1003_1_1", {7, 3}}, {r, "Lv.12", "練習室的夜晚", "card_1001_2_1", {5, 2}}};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        auto* cell = dynamic_cast<CardPageCardItem*>(list->liveCell(i));
        ASSERT_TRUE(cell);
        engine::GameObject* go = cell->gameObject();
        EXPECT_EQ(cell->CardData, c.card);
        EXPECT_EQ(go->name(), std::to_string(i));
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(TextAt(go, "txt_lv"), c.lv);
        EXPECT_EQ(TextAt(go, "txt_name"), c.name);
        EXPECT_EQ(Stars(go), c.stars) << c.name;
        auto* picture = UIElement::Get<engine::Image>(go, "img_bg/img_card");
        ASSERT_TRUE(picture);
        // The sprite arrives some frames after the cell is drawn, so its name is polled for, while
        // the texts and stars can be read at once.
        EXPECT_TRUE(Until([&] { return picture->sprite() && picture->sprite()->name() == c.picture; })) << c.picture;
    }
    auto* first = dynamic_cast<CardPageCardItem*>(list->liveCell(0));
    auto* second = dynamic_cast<CardPageCardItem*>(list->liveCell(1));
    first->OpenDetailUI();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_card_detail); }));
    auto* detail = UIManager::GetUI<CardDetailUI>(EUI::ui_card_detail);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->cardData, ssr);
    // A detail screen in the stack: a second tap does nothing.
    second->OpenDetailUI();
    // Nothing can be waited for when a tap should do nothing, so a few frames pass to give a wrong
    // second screen time to appear.
    Frames(10);
    EXPECT_EQ(UIManager::GetUI<CardDetailUI>(EUI::ui_card_detail), detail);
    EXPECT_EQ(detail->cardData, ssr);
    // A filter that keeps one card: no cell past it shows.
    ui->m_CardFilter[1] = {false, false, true, false};
    ui->FilterRefresh(0);
    ASSERT_EQ(ui->m_PageCardData.size(), 1u);
    EXPECT_TRUE(list->liveCell(0)->gameObject()->activeSelf());
    // The list may keep its cell objects after the data shrinks from two cards to one, so leftover
    // cells are judged by being inactive and not by the live count.
    for (int i = 1; i < list->liveCount(); ++i) EXPECT_FALSE(list->liveCell(i)->gameObject()->activeSelf()) << i;
}

TEST_F(CardPagesTest, ANewCardIsRevealedOnlyForAPayloadOfACardTheTableHas) {
    Card(1001, 10, 1);
    CardUI* ui = OpenCards(1);
    ASSERT_TRUE(ui);
    struct Case {
        const char* name;
        int32_t id;  // 0: no payload
        bool shown;
    };
    // The two cases that must show nothing run first. The reveal window opened by the last case
    // would still exist and make them fail.
    for (const Case& c : {Case{"no payload", 0, false}, Case{"a card the table lacks", 99999, false}, Case{"a card", 1002, true}}) {
        SCOPED_TRACE(c.name);
        CardUpdateData card;
        card.ID = c.id;
        card.IsNew = true;
        // Id 0 stands for the null payload. The update lives on the stack and is passed by
        // address, so it has to outlive the call.
        UIManager::OnRefresh(ERefresh::eER_UpdateNewCard, c.id ? &card : nullptr);
        Frames(20);
        EXPECT_EQ(UIManager::IsExistWindowUI(EUI::window_getcard), c.shown);
    }
}

TEST_F(CardPagesTest, AFriendsCardWithoutItsRowIsLoggedAndAZeroStarCardShowsNoStar) {
    // The cell is built by hand with the children it looks up and a single star object, so this
    // test needs no card screen. The object belongs to no screen and is destroyed at the end.
    engine::GameObject* item = engine::GameObject::Create("main_card");
    for (const char* child : {"img", "frame", "bg", "attr"}) engine::GameObject::Create(child, item)->AddComponent<engine::Image>();
    engine::GameObject::Create("txt_lv", item)->AddComponent<engine::UIText>();
    engine::GameObject* stars = engine::GameObject::Create("stars", item);
    engine::GameObject::Create("star00", stars);
    CardListItem2 cell(item);
    cell.IALoader = ResourceLoader::Adapter();
    cell.m_CardData = std::make_shared<CardData>(1003, 25, 3, false);
    cell.SetData();
    // The hierarchy had only one star, so the cell made the other two itself for a 3-star card.
    ASSERT_EQ(cell.m_Stars.size(), 3u);
    // The same cell for a card of 0 stars whose id the table lacks.
    cell.m_CardData = std::make_shared<CardData>(99999, 4, 0, false);
    cell.SetData();
    EXPECT_TRUE(m_Log->Contains("Lost CardData ID = 99999"));
    EXPECT_TRUE(item->activeSelf());
    EXPECT_EQ(cell.m_Lv->text(), "Lv.4");
    // The star objects made for the previous card stay in the cell and have to be switched off.
    // Otherwise a reused cell would show the old card's stars.
    for (auto& s : cell.m_Stars) EXPECT_FALSE(s->activeSelf());
    cell.m_CardData.reset();
    cell.SetData();
    EXPECT_FALSE(item->activeSelf());
    engine::Destroy(item);
}

// --- team page ---

class CardTeamPageTest : public CardPagesTest {
protected:
    void SetUp() override {
        CardPagesTest::SetUp();
        // Five held cards against three members leave 1006 and 1008 as the non-members. Every team
        // gets the same three members, so the panels on either side also have three possible
        // speakers.
        for (int32_t id : {1001, 1003, 1004, 1006, 1008}) Card(id, 10, 1);
        for (int32_t t = 0; t < 5; ++t) DB::Team()->GetTeamData(t)->m_IDs = {1001, 1003, 1004};
    }
    // Looks the cell up anew on each call, because a selection can redraw the list. Null means
    // that the window's list, or a live cell of this type at the index, is absent.
    static CardWindowTeamItem* PickCell(CardUI* ui, int32_t index) {
        ScrollView* list = UIElement::Get<ScrollView>(ui->gameObject(), "window_team/window/scrollview");
        return list ? dynamic_cast<CardWindowTeamItem*>(list->liveCell(index)) : nullptr;
    }
};

TEST_F(CardTeamPageTest, AfterANonMemberIsChosenOnlyTheMembersAndItTakeTaps) {
    CardUI* ui = OpenCards(0);
    ASSERT_TRUE(ui);
    ui->StartSelectMode(0);
    ui->ResetSelect();
    ui->SetWindowTeamData();
    ASSERT_EQ(ui->m_WindowTeamData.size(), 5u);  // the three members, then 1006 and 1008
    // Picks 1006, the first row after the members. Positions 0 to 2 of m_SelectLoc are team slots,
    // 3 and up mean a non-member, and -1 means that nothing is chosen.
    ui->SelectWindowItem(ui->m_WindowTeamData[3]->ID, 3);
    ASSERT_GE(ui->m_SelectLoc, 3);  // a non-member's pick position
    for (int32_t i = 0; i < 5; ++i) {
        CardWindowTeamItem* cell = PickCell(ui, i);
        ASSERT_TRUE(cell) << i;
        // With 1006 chosen, a tap makes sense on a member to be replaced or on 1006 itself, so of
        // the five rows only index 4, card 1008, is covered.
        const bool usable = i < 3 || i == 3;
        EXPECT_EQ(ShownInTree(cell->gameObject(), "img_bg/cantuse"), !usable) << i;
        EXPECT_EQ(ShownInTree(cell->gameObject(), "img_bg/using"), i < 3) << i;
        EXPECT_EQ(ShownInTree(cell->gameObject(), "select"), i == 3) << i;
    }
    // The label counts from one, so the member at index 1 reads as number 2.
    EXPECT_EQ(TextAt(PickCell(ui, 1)->gameObject(), "img_bg/using/txt_using"),
              engine::Format(Util::GetTextIndex(ETextIndex::eTI_603_TeamingNum), 2));
    // A covered cell ignores its tap; a member cell takes the chosen card.
    const int32_t chosen = ui->m_WindowTeamData[3]->ID;
    // The chosen id was read beforehand, so the later comparison does not depend on the window
    // data staying in the same order after the taps.
    PickCell(ui, 4)->Select();
    EXPECT_GE(ui->m_SelectLoc, 3);
    EXPECT_EQ(ui->m_TempTeamCards, (std::vector<int32_t>{1001, 1003, 1004}));
    PickCell(ui, 1)->Select();
    // 1006 takes the place of 1003 in the working copy and the other two keep their slots.
    // Completing the swap also clears the choice.
    EXPECT_EQ(ui->m_TempTeamCards, (std::vector<int32_t>{1001, chosen, 1004}));
    EXPECT_EQ(ui->m_SelectLoc, -1);
    // A tab while the window is open closes it without sending; the panel shows the stored team.
    Requests();
    ui->SetPage(true, ECardUIPageType::ENP_Card);
    EXPECT_FALSE(ui->m_IsSelectMode);
    EXPECT_TRUE(Requests().empty());
    // Panel 1 is the one in the middle. It is back on 1001, 1003, 1004, so the swap lived only in
    // m_TempTeamCards and was dropped with the window.
    EXPECT_EQ(ui->m_CardTeamPages[1]->m_CardUITeam->m_TeamCards, (std::vector<int32_t>{1001, 1003, 1004}));
}

TEST_F(CardTeamPageTest, TheCurrentPanelKeepsItsSpeakerAndTheSidePanelsDrawAgain) {
    // Seeded before the screen opens, because speakers are drawn at random and the run has to
    // repeat.
    engine::Random::InitState(7);
    CardUI* ui = OpenCards(0);
    ASSERT_TRUE(ui);
    const int32_t speaker = ui->m_CardTeamPages[1]->TalkIndex();
    ASSERT_GE(speaker, 0);
    ASSERT_LT(speaker, 3);
    std::set<int32_t> sides;
    for (int i = 0; i < 40; ++i) {
        // Each redraw has to leave the middle panel's speaker alone, while the two side panels
        // between them must reach all three members over the 40 rounds.
        ui->SetPageTeamData();
        EXPECT_EQ(ui->m_CardTeamPages[1]->TalkIndex(), speaker);
        sides.insert(ui->m_CardTeamPages[0]->TalkIndex());
        sides.insert(ui->m_CardTeamPages[2]->TalkIndex());
    }
    EXPECT_EQ(sides, (std::set<int32_t>{0, 1, 2}));
    // The speaker slid in with the next team stays with it after the switch's redraw.
    const int32_t incoming = ui->m_CardTeamPages[2]->TalkIndex();
    // Panel 2 holds the team about to slide in, so its speaker is noted before the switch. The 40
    // frames let the slide and the redraw after it finish.
    ui->NextTeam();
    Frames(40);
    EXPECT_EQ(ui->m_CardTeamPages[1]->TalkIndex(), incoming);
    // The speaker says its own card's line.
    const std::vector<int32_t>& members = ui->m_CardTeamPages[1]->m_CardUITeam->m_TeamCards;
    ASSERT_LT(static_cast<size_t>(incoming), members.size());
    const CardData* said = DB::Card()->GetCardByID(members[static_cast<size_t>(incoming)]);
    ASSERT_TRUE(said && said->data);
    EXPECT_EQ(TextAt(ui->gameObject(), "screen/page_team/team/current_team/talk_area/bubble/txt_talk"), said->data->m_MsgStr);
    // Guards the comparison above, which would also pass if both the line and the bubble were
    // empty.
    EXPECT_NE(said->data->m_MsgStr, "");
}

// --- compose and decompose ---

TEST_F(CardPagesTest, AComposeTapGetsTheFragmentsOffersGoldOrAsksThenSends) {
    Hold(201, 7);  // of card 1001 (R): 30 make the card, for 500 gold (parameter 313)
    auto gold = Goods(9101, EShelvesGoodsType::eEGT_Gacha, ECurrencyType::eCI_PayGem, 60, EShelvesGoodsClass::eSHC_Pay, 2);
    Add(gold);
    // One gold short of the cost of 500, so the second tap below is refused for gold alone, once
    // the fragments suffice.
    Player().SetGold(499);
    CardUI* ui = OpenCards(2);
    ASSERT_TRUE(ui);
    ScrollView* list = List(ui, "page_compose");
    ASSERT_TRUE(list);
    auto* cell = dynamic_cast<CardPageComposeItem*>(list->liveCell(0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(TextAt(cell->gameObject(), "slider/txt_num"), "7/30");
    auto* slider = UIElement::Get<engine::Slider>(cell->gameObject(), "slider");
    ASSERT_TRUE(slider);
    // The bar holds the plain fraction, 7 / 30 or about 0.23, matching the "7/30" label.
    EXPECT_FLOAT_EQ(slider->value(), 7.0f / 30.0f);
    EXPECT_EQ(TextAt(cell->gameObject(), "txt_name"), "練習室的夜晚");
    Requests();
    // Too few fragments: where to get them.
    cell->ClickSelf();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_getway); }));
    auto* getway = dynamic_cast<WindowGetWay*>(UIManager::GetWindowUI(EUI::window_getway));
    ASSERT_TRUE(getway && getway->m_ClipData);
    EXPECT_EQ(getway->m_ClipData->ID, 1001);
    // The window is removed and two frames pass, so it cannot be mistaken for the result of the
    // next tap.
    UIManager::OnDestroyWindowUI(getway->gameObject());
    Frames(2);
    // Enough fragments, too little gold: the gold offer, no request.
    DB::Item()->GetItem(201)->Amount = 30;
    // The amount was changed directly in the store, so the page is rebuilt by hand and the cell
    // fetched again, as a rebuild may put another cell at index 0.
    ui->SetPageComposeData();
    cell = dynamic_cast<CardPageComposeItem*>(list->liveCell(0));
    cell->ClickSelf();
    // rfind with position 0 matches only at the start of the text, so this checks the box's
    // opening words and leaves the rest open.
    EXPECT_EQ(BoxText().rfind("金幣不足", 0), 0u) << BoxText();
    CloseBox();
    // Gold enough: the box names the cost and only Yes sends.
    Player().SetGold(500);
    // 500 is exactly the cost, so together with the refusal at 499 this fixes the limit as "at
    // least the cost".
    cell->ClickSelf();
    EXPECT_EQ(BoxText(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_3005_CardComposeCost), 500));
    EXPECT_TRUE(Requests().empty());
    Box()->OnYesButton();
    // Reading Requests also empties it, so the last check of this test sees only what the second
    // Yes would send.
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIComposeCard,1001"});
    CloseBox();
    // The fragments gone while the box was open: Yes sends nothing.
    cell->ClickSelf();
    WindowCheck* box = Box();
    ASSERT_TRUE(box);
    DB::Item()->GetItem(201)->Amount = 0;
    // The tap passed its checks while 30 fragments were held, so Yes has to check the amount again
    // when it is pressed.
    box->OnYesButton();
    EXPECT_TRUE(Requests().empty());
}

TEST_F(CardPagesTest, DecomposeCellsShowTheSpareCopiesAndTheChoiceAndTheButtonItsLabel) {
    Card(1001, 10, 1)->Num = 3;
    CardUI* ui = OpenCards(3);
    ASSERT_TRUE(ui);
    ScrollView* list = List(ui, "page_decompose");
    ASSERT_TRUE(list);
    auto* cell = dynamic_cast<CardPageDecomposeItem*>(list->liveCell(0));
    ASSERT_TRUE(cell);
    engine::GameObject* go = cell->gameObject();
    // Three copies held show as 2, because one copy always stays with the player.
    EXPECT_EQ(TextAt(go, "txt_num"), engine::Format(Util::GetTextIndex(ETextIndex::eTI_3004_CardNumber), 2));
    EXPECT_FALSE(ShownInTree(go, "badge"));
    EXPECT_FALSE(ShownInTree(go, "btn_decrease"));
    engine::GameObject* page = UIElement::Find(ui->gameObject(), "screen/page_decompose");
    // With nothing chosen the button offers to select all. Once both spare copies are chosen it
    // turns to cancel, as checked further down.
    EXPECT_TRUE(Shown(page, "btn_selectall/select"));
    EXPECT_FALSE(Shown(page, "btn_selectall/cancel"));
    // The cell is fetched again for each tap, since a tap can redraw the list and leave an older
    // pointer on another row.
    for (int i = 0; i < 3; ++i) dynamic_cast<CardPageDecomposeItem*>(list->liveCell(0))->AddSelect();
    cell = dynamic_cast<CardPageDecomposeItem*>(list->liveCell(0));
    EXPECT_EQ(cell->m_SelectNum, 2);  // the third tap is ignored
    EXPECT_EQ(TextAt(cell->gameObject(), "badge/txt"), engine::Format(Util::GetTextIndex(ETextIndex::eTI_103_AmountAndNeed), 2, 2));
    EXPECT_TRUE(ShownInTree(cell->gameObject(), "btn_decrease"));
    EXPECT_EQ(TextAt(page, "txt_select"), engine::Format(Util::GetTextIndex(ETextIndex::eTI_3003_CardSelect), 2));
    EXPECT_FALSE(Shown(page, "btn_selectall/select"));
    EXPECT_TRUE(Shown(page, "btn_selectall/cancel"));
    // No material held: 0.
    EXPECT_EQ(TextAt(page, "txt_held"), "0");
}

}  // namespace
