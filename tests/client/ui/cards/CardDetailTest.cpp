// The card detail screen on the packed sample world: the card block (name, picture
// and its placement by rarity), the level tab at the cap, paging a one-card list,
// the tap on the card, the level-up box without items, the preview's level effect,
// refresh 22 with and without a gain (the bar animation keeps running when a second
// answer arrives), the evolved-picture toggle redrawing at once; and a message cell
// of the discussion board (banned, liked).
#include <gtest/gtest.h>

#include "client/common/Util.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CardMessageDB.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/cards/CardCells.h"
#include "client/ui/cards/CardDetailUI.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/cards/WindowCardDiscuss.h"
#include "client/ui/shops/ItemmallUI.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;

// Opens the card detail screen on cards put straight into the store and reads back the texts,
// pictures and active objects of its scene. The screen holds a pointer to the card, so a test
// changes that card in place and then calls SetData or sends the card refresh to have it drawn.
// SetData draws the card as it stands, while a refresh after an exp gain lets the bar count up
// over frames. Screens and pictures load over frames too, which is why the checks on them wait
// with Until. Items that a test needs are added before the screen opens.
class CardDetailTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterCardTypes();
        // The recorders replace the global request functions, so a call leaves a string such as
        // "UIChangeCardEvolveShow,1004,true" in the Requests list.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIChangeCardEvolveShow", "UIAppraiseMessage", "UIAddCardExp" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
    }
    // The total exp at which a level starts for a rarity, not the exp needed within the level. The
    // difference of two neighbouring levels is the length of the bar.
    static int32_t E(int32_t lv, EZyRareType rare) { return QueryDB::Level()->GetDataExpByIDRare(lv, rare); }
    // Exp is set to the start of the level, so Lv and Exp agree and the bar begins at 0. The
    // rarity comes from the card itself, so the card has to be added first.
    static CardData* Card(int32_t id, int32_t lv, int32_t star) {
        CardData* card = DB::Card()->AddCardByID(id);
        card->Lv = lv;
        card->Star = star;
        card->Exp = E(lv, card->GetRareType());
        return card;
    }
    static void Hold(int32_t item, int32_t amount) {
        // The first number is made from the item id, 900301 for item 301, so entries for different
        // items don't collide.
        auto entry = std::make_shared<ZyItemData>(900000 + item, item);
        entry->Amount = amount;
        DB::Item()->AddItem(entry);
    }
    CardUI* OpenCards() {
        UIManager::LoadUI<CardUI>(EUI::ui_card, false, [](CardUI* ui) {
            // The page is set before SetUI brings the screen up.
            ui->m_Page = 1;
            UIManager::SetUI(ui);
        });
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_card); }));
        return UIManager::GetUI<CardUI>(EUI::ui_card);
    }
    CardDetailUI* OpenDetail(CardData* card) {
        UIManager::LoadUI<CardDetailUI>(EUI::ui_card_detail, false, [card](CardDetailUI* ui) {
            // The card is handed over before SetUI, so the screen already has it when it comes to
            // the top.
            ui->cardData = card;
            UIManager::SetUI(ui);
        });
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_card_detail); }));
        return UIManager::GetUI<CardDetailUI>(EUI::ui_card_detail);
    }
    static bool ShownInTree(engine::GameObject* root, const char* path) {
        engine::GameObject* go = UIElement::Find(root, path);
        // activeInHierarchy also takes a hidden parent into account, which is needed for tabs
        // whose contents stay active themselves. A path that isn't found gives false as well, so a
        // false result alone doesn't prove that the object exists.
        return go && go->activeInHierarchy();
    }
    // The first number of an "a/b" text.
    static int Numerator(const std::string& text) { return std::atoi(text.substr(0, text.find('/')).c_str()); }
};

TEST_F(CardDetailTest, TheCardBlockNamesTheCardAndPlacesItsPictureByRarity) {
    struct Case {
        int32_t id;
        std::string name, picture;
        bool fills;
    };
    const Case cases[] = {
        {1002, "沈知遠-寫給你的旋律", "card_1002_1_0", true},  // SR
        {1003, "顧星辰-星空下的承諾", "card_1003_1_0", true},  // SSR
        {1001, "林柏宇-練習室的夜晚", "card_1001_1_0", false},  // R
        {1004, "韓以澈-午後的籃球場", "card_1004_1_0", false},  // N
    };
    CardDetailUI* ui = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CardData* card = Card(c.id, 5, 1);
        // The screen is opened for the first case and then reused; later cases swap cardData and
        // redraw, so leftovers of the previous placement would show up here.
        if (!ui) ui = OpenDetail(card);
        ASSERT_TRUE(ui);
        ui->cardData = card;
        ui->SetData();
        EXPECT_EQ(TextAt(ui->gameObject(), "bg/txt_name"), c.name);
        auto* picture = UIElement::Get<engine::Image>(ui->gameObject(), "bg/card/img_card");
        ASSERT_TRUE(picture);
        EXPECT_TRUE(Until([&] { return picture->sprite() && picture->sprite()->name() == c.picture; }));
        auto* rect = UIElement::Get<engine::RectTransform>(ui->gameObject(), "bg/card/img_card");
        // SR and SSR pictures fill their parent's anchors with no offset. For the others the
        // offsets -360 and 360 add 720 to the width and nothing to the height, and the middle lies
        // at (0, -150), which is the anchored position checked below.
        EXPECT_EQ(rect->offsetMax(), c.fills ? engine::Vector2(0, 0) : engine::Vector2(360, -150));
        EXPECT_EQ(rect->offsetMin(), c.fills ? engine::Vector2(0, 0) : engine::Vector2(-360, -150));
        EXPECT_EQ(rect->anchoredPosition(), c.fills ? engine::Vector2(0, 0) : engine::Vector2(0, -150));
    }
    // Evolved and shown evolved: the toggle of the evolve tab switches the picture at once.
    CardData* card = ui->cardData;
    // The card is the one of the last case, 1004. Its picture name goes from card_1004_1_0 to
    // card_1004_2_0 when the evolved look is on.
    card->IsEvolve = true;
    card->IsShowEvolve = false;
    ui->SetData();
    // Empties the list, so that the toggle's request stands alone in the next check.
    Requests();
    ui->ChangeShowEvolve(true);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIChangeCardEvolveShow,1004,true"});
    auto* picture = UIElement::Get<engine::Image>(ui->gameObject(), "bg/card/img_card");
    EXPECT_TRUE(Until([&] { return picture->sprite() && picture->sprite()->name() == "card_1004_2_0"; }));
}

TEST_F(CardDetailTest, AtItsCapTheLevelTabSaysMaxAndTheButtonOnlyToasts) {
    // With items in hand, the missing glow at level 20 comes from the cap and not from a lack of
    // items.
    Hold(301, 9);
    CardData* card = Card(1001, 20, 1);  // R: cap 20 before evolving
    ASSERT_EQ(card->MaxLv, 20);
    CardDetailUI* ui = OpenDetail(card);
    ASSERT_TRUE(ui);
    EXPECT_EQ(TextAt(ui->gameObject(), "bot/level/txt_lv"), "20/20");
    EXPECT_EQ(TextAt(ui->gameObject(), "bot/level/txt_exp"), Util::GetTextIndex(ETextIndex::eTI_215_Max));
    EXPECT_FLOAT_EQ(UIElement::Get<engine::Slider>(ui->gameObject(), "bot/level/bar")->value(), 0.0f);
    EXPECT_FALSE(Shown(ui->gameObject(), "bot/level/btn_confirm/glow"));
    // Below the cap with items enough, the glow shows.
    card->Lv = 12;
    card->Exp = E(12, card->GetRareType());
    ui->SetData();
    EXPECT_TRUE(Shown(ui->gameObject(), "bot/level/btn_confirm/glow"));
    EXPECT_EQ(TextAt(ui->gameObject(), "bot/level/txt_lv"), "12/20");
    // The card stands at the very start of level 12, so 0 is gained, out of the start of level 13
    // minus the start of level 12.
    EXPECT_EQ(TextAt(ui->gameObject(), "bot/level/txt_exp"),
              engine::Format("0/{0}", E(13, card->GetRareType()) - E(12, card->GetRareType())));
}

TEST_F(CardDetailTest, WithoutExpItemsTheButtonAsksToVisitTheItemMallOnItsLovePage) {
    CardDetailUI* ui = OpenDetail(Card(1001, 12, 1));
    ASSERT_TRUE(ui);
    Requests();
    // No exp items were added in this test, so the button opens the question instead of sending
    // anything.
    ui->LevelUp();
    EXPECT_EQ(BoxText(), Util::GetTextIndex(ETextIndex::eTI_3034_NotEnoughToItemmall));
    EXPECT_TRUE(Requests().empty());
    Box()->OnYesButton();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_itemmall); }));
    EXPECT_EQ(UIManager::GetUI<ItemmallUI>(EUI::ui_itemmall)->m_Page, ItemmallUI::EItemmallUIPageType::EIP_Love);
}

TEST_F(CardDetailTest, PagingAOneCardListKeepsTheCardAndReturnsToTheLevelTab) {
    CardData* card = Card(1001, 12, 2);
    // The card list is opened first and the detail screen on top of it. With one card in the list,
    // a step forward and a step back both end on the same card.
    ASSERT_TRUE(OpenCards());
    CardDetailUI* ui = OpenDetail(card);
    ASSERT_TRUE(ui);
    // Leaves the level tab first, as otherwise the return to it could not be seen.
    ui->SetDetailTab(EZyDetailType::eDT_StarUp);
    ASSERT_FALSE(ShownInTree(ui->gameObject(), "bot/level"));
    // Any value other than 0 would do; it makes the reset by SetPage visible.
    ui->LastLv = 9;
    for (int32_t step : {1, -1}) {
        ui->SetPage(step);
        EXPECT_EQ(ui->cardData, card);
        EXPECT_EQ(ui->LastLv, 0);
        EXPECT_TRUE(ShownInTree(ui->gameObject(), "bot/level"));
        EXPECT_FALSE(ShownInTree(ui->gameObject(), "bot/star"));
        EXPECT_TRUE(UIElement::Get<engine::Toggle>(ui->gameObject(), "bot/tabs/level")->isOn());
        // Back to the star tab, so the step in the other direction starts from the same place.
        ui->SetDetailTab(EZyDetailType::eDT_StarUp);
    }
}

TEST_F(CardDetailTest, ATapOnTheCardBringsItToTheFrontAndTheNextSendsItBack) {
    CardDetailUI* ui = OpenDetail(Card(1001, 12, 1));
    ASSERT_TRUE(ui);
    engine::Transform* group = UIElement::Find(ui->gameObject(), "bg/card")->transform();
    const int last = group->parent()->childCount() - 1;
    // With a single child the first and the last place would be the same, and the moves below
    // would prove nothing.
    ASSERT_GT(last, 0);
    // Fixes the starting place, so the first tap really has to move the group.
    group->SetAsFirstSibling();
    ui->LookCard();
    EXPECT_EQ(group->GetSiblingIndex(), last);
    ui->LookCard();
    EXPECT_EQ(group->GetSiblingIndex(), 0);
}

TEST_F(CardDetailTest, ThePreviewReplaysTheLevelEffectOnlyWhenItReachesAHigherLevel) {
    Hold(302, 10);  // 500 exp each
    CardData* card = Card(1001, 5, 1);
    CardDetailUI* ui = OpenDetail(card);
    ASSERT_TRUE(ui);
    engine::GameObject* effect = UIElement::Find(ui->gameObject(), "e0016");
    ASSERT_TRUE(effect);
    LevelUpExpItem* cell = nullptr;
    // The cell is picked by item id, so the test doesn't depend on the order of the cells.
    for (auto& c : ui->m_ExpItems)
        if (c->m_Data && c->m_Data->m_Id == 302) cell = c.get();
    ASSERT_TRUE(cell);
    struct Step {
        int32_t use;
        bool replayed;
    };
    // LastLv 0 (after opening) never replays; then each new level does, the same level does not.
    for (const Step s : {Step{1, false}, Step{1, false}, Step{4, true}, Step{4, false}, Step{2, false}}) {
        SCOPED_TRACE(s.use);
        // Switched off before each step, so an active effect afterwards was started by this call
        // and not left from the one before.
        effect->SetActive(false);
        // The pending count is set directly, without a press. Four items give 2000 exp and reach a
        // higher level than one item with 500, so the effect plays once and not again for the same
        // count.
        cell->m_UseNum = s.use;
        ui->UpdateExpPreview();
        EXPECT_EQ(effect->activeSelf(), s.replayed);
        // LastLv follows the preview downwards too: going from 4 items to 2 plays no effect but
        // still stores the level for 1000 exp.
        EXPECT_EQ(ui->LastLv, QueryDB::Level()->GetCardLv(card->GetRareType(), card->Exp + 500 * s.use));
    }
    EXPECT_TRUE(ui->CheckExpCanUse());
}

TEST_F(CardDetailTest, AGainAnimatesTheBarAndASecondAnswerExtendsItWithoutARestart) {
    CardData* card = Card(1001, 5, 1);
    const EZyRareType rare = card->GetRareType();
    CardDetailUI* ui = OpenDetail(card);
    ASSERT_TRUE(ui);
    engine::UIText* lv = UIElement::Get<engine::UIText>(ui->gameObject(), "bot/level/txt_lv");
    engine::UIText* exp = UIElement::Get<engine::UIText>(ui->gameObject(), "bot/level/txt_exp");
    // No gain (a star answer): the tab redraws at once.
    card->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr1, 777);
    UIManager::OnRefresh(ERefresh::eER_CardRefresh, nullptr);
    EXPECT_EQ(TextAt(ui->gameObject(), "bot/level/attrs/attr1_charm"), "777");
    // m_OriExp is the exp the bar has counted up to. Without a gain it equals the card's exp at
    // once.
    EXPECT_EQ(ui->m_OriExp, card->Exp);
    // The server's answer: level 7 reached.
    const int32_t from = card->Exp;
    // 5 above the start of level 7, so the target lies inside a level and not on its edge.
    card->Exp = E(7, rare) + 5;
    card->Lv = 7;
    UIManager::OnRefresh(ERefresh::eER_CardRefresh, nullptr);
    Frames(3);
    EXPECT_EQ(lv->text(), "5/20");  // still counting through level 5
    const int counted = Numerator(exp->text());
    EXPECT_GT(counted, 0);
    // A second answer while the bar runs: the total grows, the bar goes on from where it is.
    card->Exp = E(8, rare) + 5;
    card->Lv = 8;
    UIManager::OnRefresh(ERefresh::eER_CardRefresh, nullptr);
    // The total is measured from the exp before the first answer, not from the first answer's
    // target, so it covers the way from level 5 to 5 exp into level 8.
    EXPECT_EQ(ui->m_TotalDiffExp, card->Exp - from);
    Frames(1);
    EXPECT_EQ(lv->text(), "5/20");
    // A restart would throw the number back towards 0; going on from the same place can't make it
    // smaller while the level is unchanged.
    EXPECT_GE(Numerator(exp->text()), counted);
    ASSERT_TRUE(Until([&] { return ui->m_OriExp == card->Exp; }, 90));
    // The counted level and the shown one catch up with the card when the counting ends.
    EXPECT_EQ(ui->m_OriLv, 8);
    EXPECT_EQ(lv->text(), "8/20");
}

// --- a message cell of the discussion board ---

TEST_F(CardDetailTest, ABannedMessageTakesNoTapsAndALikedOneSendsNoSecondLike) {
    engine::GameObject* root = engine::GameObject::Create("message");
    engine::GameObject::Create("txt_name", root)->AddComponent<engine::UIText>();
    engine::GameObject::Create("txt_content", root)->AddComponent<engine::UIText>();
    engine::GameObject* like = engine::GameObject::Create("btn_like", root);
    like->AddComponent<engine::Image>();
    like->AddComponent<engine::Button>();
    engine::GameObject::Create("txt_likes", like)->AddComponent<engine::UIText>();
    engine::GameObject* report = engine::GameObject::Create("btn_report", root);
    report->AddComponent<engine::Image>();
    report->AddComponent<engine::Button>();
    engine::GameObject::Create("hot", root);
    engine::GameObject::Create("reported", root);
    // The cell is made by hand on a bare tree with the names it uses, so no board has to be open.
    CardDiscussItem cell(root);
    auto m = std::make_shared<CardMessage>();
    m->MessageID = 5;
    m->CardID = 1002;
    m->CharacterID = 77;
    m->Likes = 3;
    m->State = ECardMessageState::eCMS_Ban;
    cell.SetData(m);
    EXPECT_FALSE(cell.m_LikeBtn->interactable());
    EXPECT_FALSE(cell.m_ReportBtn->interactable());
    // A ban switches off both buttons but leaves the number of likes in view.
    EXPECT_EQ(cell.m_Likes->text(), "3");
    m->State = ECardMessageState::eCMS_Normal;
    cell.SetData(m);
    EXPECT_TRUE(cell.m_LikeBtn->interactable());
    EXPECT_EQ(cell.m_LikeImg->color(), engine::Color::white());
    // Two likes before the board redraws: two requests; once liked, none.
    Requests();
    cell.OnLike();
    cell.OnLike();
    // The outer parentheses are needed because the macro would take the comma between the braces
    // as the start of another argument.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIAppraiseMessage,77,1002,5", "UIAppraiseMessage,77,1002,5"}));
    // The like counts as given once the store has it, as after the server's answer. OnLike itself
    // doesn't mark the message, which is why two taps before this sent two requests.
    DB::CardMessage()->AddAppraiseMessage(1002, {5});
    cell.SetData(m);
    EXPECT_EQ(cell.m_LikeImg->color(), engine::Color(0, 0xF4 / 255.0f, 1, 1));
    cell.OnLike();
    EXPECT_TRUE(Requests().empty());
    // Reported: the label instead of the button.
    EXPECT_TRUE(cell.m_ReportBtn->gameObject()->activeSelf());
    DB::CardMessage()->AddReportMessage(1002, {5});
    cell.SetData(m);
    EXPECT_FALSE(cell.m_ReportBtn->gameObject()->activeSelf());
    EXPECT_TRUE(cell.m_Reported->activeSelf());
    // The tree has no parent that would take it down, so the test destroys it itself.
    engine::Destroy(root);
}

}  // namespace
