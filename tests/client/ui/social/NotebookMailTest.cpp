// The notebook's skeleton and its mail tab, the mail window and the take-all
// window over the packed sample world's templates and tables, with the real
// mail store and a Lua state that records the requests.
#include <gtest/gtest.h>

#include "client/store/core/RedPointDB.h"

#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardData.h"
#include "client/store/social/MailDB.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/ui/social/MailWindows.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/social/SocialServices.h"
#include "client/ui/social/SocialTypes.h"
#include "client/ui/wish/WishServices.h"
#include "client/ui/wish/WishTypes.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using shoptest::EUI;
using shoptest::kNow;

// Checks the notebook's tabs, its mail tab, the mail window and the take-all window against the
// real mail store. A test puts mails into the store or hands one to OpenMail, opens the screen or
// window, and then drives it by toggles, button methods and refresh codes. Requests to the server
// end up in a Lua recorder, and reading Requests() empties it. The later tests follow a take-all
// result that the notebook keeps back while a new card is being shown.
class NotebookMailTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterSocialTypes();
        // Replaces the two requests this tab can send by recorders that write the name and
        // arguments joined by commas. A script that fails to load gives a result other than 0 and
        // stops the test here.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIConfirmMail", "UIRemoveRedPoint" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
        // Remembered because a test changes the offset, which is shared by the whole process;
        // TearDown puts it back.
        m_Offset = engine::LocalTime::UtcOffsetSeconds();
    }
    // Undoes what outlives a single test, the red-point service's registration and the time
    // offset, before the base class takes down the rest.
    void TearDown() override {
        SocialRedPointService::HasRedPoint.Clear();
        engine::LocalTime::SetUtcOffsetSeconds(m_Offset);
        ShopTest::TearDown();
    }
    // MailTime takes the deadline, which is what the store orders by and the window prints. The
    // title is made from the uid, so a cell's title tells which mail it shows.
    static MailDataPtr Mail(int32_t uid, int32_t deadline, std::vector<std::pair<int32_t, int32_t>> items = {},
                            std::string sender = "經紀公司") {
        auto m = std::make_shared<MailData>();
        m->MailUID(uid);
        m->MailTime(deadline);
        m->SenderName(std::move(sender));
        m->MailTitle("信件" + std::to_string(uid));
        m->MailContent("內容");
        m->MailIcon("mail_show");
        for (auto [id, amount] : items) {
            auto item = std::make_shared<ZyItemData>(0, id);
            item->Amount = amount;
            m->ItemDatas().push_back(item);
        }
        return m;
    }
    // A page of -1 leaves SetPage uncalled, so the notebook chooses its starting tab itself, as it
    // does when opened from the home screen.
    NotebookUI* OpenNotebook(int32_t page = -1) {
        return OpenScreen<NotebookUI>(EUI::ui_notebook, [page](NotebookUI* ui) {
            if (page >= 0) ui->SetPage(page);
        });
    }
    // The mail must be set before Init, which draws from it. The callback holds its own shared
    // pointer, so the mail lives on until the window is ready.
    WindowMail* OpenMail(const MailDataPtr& mail) {
        return OpenWindow<WindowMail>(EUI::window_mail, [mail](WindowMail* w) {
            w->m_Data = mail;
            w->Init();
        });
    }
    static std::vector<std::string> CellNames(NotebookUI* ui) {
        std::vector<std::string> names;
        // A hidden cell gets a "-" after its name, so "Empty-" is a surplus cell that is kept but
        // not shown.
        for (auto& c : ui->m_MailElements) names.push_back(c->m_Element->name() + (c->m_Element->activeSelf() ? "" : "-"));
        return names;
    }
    void Seconds(double s) { m_Rt->Seconds(s); }
    int m_Offset = 0;
};

TEST_F(NotebookMailTest, FromTheHomeScreenItOpensOnTheMailTabWithOneCellPerMailInStoreOrder) {
    // Mail 5 is added first but ends two days after mail 6, so finding 6 in the first cell proves
    // the order by deadline.
    DB::Mail()->AddMailData(Mail(5, kNow + 3 * 86400));
    DB::Mail()->AddMailData(Mail(6, kNow + 86400));
    // Loaded without the helper, so no page is set beforehand and the default is what gets tested.
    UIManager::LoadUI<NotebookUI>(EUI::ui_notebook, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_notebook); }));
    NotebookUI* ui = UIManager::GetUI<NotebookUI>(EUI::ui_notebook);
    EXPECT_EQ(ui->m_Page, 0);
    EXPECT_TRUE(ui->m_MailInit);
    // Only the tab on show has been built; the other two wait for their first show.
    EXPECT_FALSE(ui->m_FriendInit);
    EXPECT_FALSE(ui->m_TrainInit);
    EXPECT_EQ(CellNames(ui), (std::vector<std::string>{"0", "1"}));
    // The nearer deadline first, as the store orders them.
    EXPECT_EQ(TextAt(ui->m_MailElements[0]->m_Element.get(), "txt_title"), "信件6");
    EXPECT_EQ(TextAt(ui->m_MailElements[1]->m_Element.get(), "txt_sender"), "寄件者：經紀公司");
    EXPECT_FALSE(ui->m_MailTemplate->activeSelf());
    EXPECT_FALSE(Shown(ui->gameObject(), "screen/page_mail/no_mail"));
    EXPECT_FALSE(Shown(ui->gameObject(), "screen/page_mail/btn_getall"));
    EXPECT_EQ(TextAt(ui->gameObject(), "screen/page_mail/txt_limit"), "信箱最多保存 100 封信件，逾期的信件將自動刪除");
    EXPECT_TRUE(ui->m_BotMenuShow);
    EXPECT_TRUE(ui->m_CurrencyShow);
    EXPECT_FALSE(ui->m_BgShow);
    EXPECT_FALSE(ui->m_NameLvShow);

    // A claimed mail goes; code 40 redraws and the surplus cell hides as "Empty".
    DB::Mail()->RemoveMailData(6);
    UIManager::OnRefresh(ERefresh::eER_Mail, nullptr);
    // With mail 6 gone, mail 5 moves up into cell 0 and the second cell is hidden, not destroyed.
    EXPECT_EQ(CellNames(ui), (std::vector<std::string>{"0", "Empty-"}));
    DB::Mail()->RemoveMailData(5);
    UIManager::OnRefresh(ERefresh::eER_Mail, nullptr);
    EXPECT_TRUE(Shown(ui->gameObject(), "screen/page_mail/no_mail"));
    DB::Mail()->AddMailData(Mail(7, kNow + 86400));
    UIManager::OnRefresh(ERefresh::eER_Mail, nullptr);
    EXPECT_FALSE(Shown(ui->gameObject(), "screen/page_mail/no_mail"));
    // Still two cells: the new mail takes over the first one instead of adding a third.
    EXPECT_EQ(CellNames(ui), (std::vector<std::string>{"0", "Empty-"}));
}

TEST_F(NotebookMailTest, AGoToWithTabTwoBuildsOnlyTheTrainingTabAndEachTabOnItsFirstShow) {
    DB::Mail()->AddMailData(Mail(5, kNow + 86400));
    NotebookUI* ui = OpenNotebook(2);
    ASSERT_TRUE(ui);
    // The page was set before the screen appeared, so the mail tab was never on show and has
    // neither its flag nor any cells.
    EXPECT_TRUE(ui->m_TrainInit);
    EXPECT_FALSE(ui->m_MailInit);
    EXPECT_TRUE(ui->m_Tabs[2]->isOn());
    EXPECT_TRUE(ui->m_MailElements.empty());
    EXPECT_TRUE(Shown(ui->gameObject(), "screen/page_training"));
    EXPECT_FALSE(Shown(ui->gameObject(), "screen/page_mail"));

    ui->m_Tabs[1]->SetIsOn(true);
    EXPECT_EQ(ui->m_Page, 1);
    // The same rule holds one level down: showing the friends tab builds its first page, and the
    // key page waits for its own toggle.
    EXPECT_TRUE(ui->m_FriendInit);
    EXPECT_TRUE(ui->m_AllFriendInit);
    EXPECT_FALSE(ui->m_GetKeyFriendInit);
    ui->m_FriendTabs[1]->SetIsOn(true);
    EXPECT_EQ(ui->m_FriendPage, 1);
    EXPECT_TRUE(ui->m_GetKeyFriendInit);

    ui->m_Tabs[0]->SetIsOn(true);
    EXPECT_TRUE(ui->m_MailInit);
    EXPECT_EQ(CellNames(ui), (std::vector<std::string>{"0"}));
    // The filter's three keys with their defaults.
    EXPECT_EQ(ui->m_TrainingFriendFilter[0], (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ui->m_TrainingFriendFilter[2], (std::vector<bool>{true, false, true, true, true}));
}

TEST_F(NotebookMailTest, OpeningAMailRemovesItsDotOnlyWhenItHasOneAndNeverClaims) {
    struct Case {
        bool dot;
        std::vector<std::string> sent;
    };
    for (const Case& c : {Case{true, {"UIRemoveRedPoint,21,8"}}, Case{false, {}}}) {
        // The dot store's own mail dots, as flow 47 leaves them.
        DB::RedPoint()->RemoveRedPoint(ERedPointType::eRPT_Mail, {8, 9});
        auto dots = std::make_shared<ZyDB::RedPointDB::IdSet>();
        if (c.dot) dots->insert(8);
        // Mail 9 has a dot in both rounds, so in the second one the window must look for its own
        // mail's id and not just for the presence of some mail dot.
        dots->insert(9);
        DB::RedPoint()->AddRedPoint(ERedPointType::eRPT_Mail, dots);
        WindowMail* w = OpenMail(Mail(8, kNow + 86400, {{1, 100}}));
        ASSERT_TRUE(w);
        // The mail has an attachment, yet the claim request is absent: opening removes the dot and
        // nothing more.
        EXPECT_EQ(Requests(), c.sent) << c.dot;
        UIManager::OnDestroyWindowUI(w->gameObject());
        Frames(2);
    }
}

TEST_F(NotebookMailTest, TheDeadlineIsTheDevicesLocalTimeToTheMinute) {
    engine::LocalTime::SetUtcOffsetSeconds(8 * 3600);
    // 2027-01-15 07:59:59 UTC is 15:59 in UTC+8.
    const int32_t deadline = 1800000000 - 1800000000 % 86400 + 7 * 3600 + 59 * 60 + 59;
    // The date is worked out with the offset added by hand. The deadline is one second before
    // 08:00 UTC, so local time is 15:59:59, and the window must cut the seconds and show 15:59,
    // not round up to 16:00.
    const engine::DateTime t = engine::DateTime::FromEpochSeconds(deadline + 8 * 3600);
    WindowMail* w = OpenMail(Mail(9, deadline, {}, "<color=red>小雨</color>"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_Time->text(), engine::Format("截止：{0}/{1:00}/{2:00} 15:59", t.year, t.month, t.day));
    // The sender's markup is drawn as typed.
    EXPECT_EQ(w->m_From->text(), "寄件者：<color=red>小雨</color>");
    EXPECT_FALSE(w->m_From->supportRichText());
    EXPECT_FALSE(w->m_Content->supportRichText());
}

TEST_F(NotebookMailTest, AClaimPastACurrencyCapSendsNothingUntilConfirmed) {
    const CurrencyQueryRow* gold = QueryDB::Currency()->GetDataByID(1);
    ASSERT_TRUE(gold);
    // Leaves room for 50, so the attached 100 would pass the limit by 50 and the claim has to ask
    // first.
    Player().Currency[1] = gold->m_CurrencyLimit - 50;

    WindowMail* w = OpenMail(Mail(10, kNow + 86400, {{1, 100}}));
    ASSERT_TRUE(w);
    w->GetBtnClick();
    EXPECT_NE(BoxText().find("將超過持有上限"), std::string::npos) << BoxText();
    EXPECT_TRUE(Requests().empty());
    Box()->OnNoButton();
    Frames(3);
    // Declining closes only the question. The mail window stays, so the claim can be tried again
    // from it.
    EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_mail));
    EXPECT_TRUE(Requests().empty());

    w->GetBtnClick();
    Box()->OnYesButton();
    Frames(3);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIConfirmMail,10"}));

    // Within the cap (and without attachments) the claim goes at once.
    Until([] { return !UIManager::IsExistWindowUI(EUI::window_mail); });
    // Without attachments no currency can pass its limit, so the request goes out with no question
    // in between.
    w = OpenMail(Mail(11, kNow + 86400));
    ASSERT_TRUE(w);
    w->GetBtnClick();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIConfirmMail,11"}));
}

TEST_F(NotebookMailTest, AttachmentCellsShowClipMaskRarityAndFrameByKind) {
    WindowMail* w = OpenMail(Mail(12, kNow + 86400, {{201, 3}, {1101, 1}, {1, 500}, {1511, 1}}));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->m_List.m_Items.size(), 4u);
    // One row per attachment in the order of the mail: clip mark, mask, rarity badge, frame, and
    // the amount as text. The four kinds differ in which marks they show, so a cell that treats
    // two kinds alike fails in at least one column.
    struct Row {
        bool clip, mask, rarity, frame;
        std::string num;
    } rows[] = {{true, true, true, true, "x3"},
                {false, true, true, true, "x1"},
                {false, false, false, true, "x500"},
                {false, true, false, true, "x1"}};  // a fan: the mask, a frame by quality, no rarity
    for (size_t i = 0; i < 4; ++i) {
        WindowMailElement& c = *w->m_List.m_Items[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(c.m_Element->activeSelf());
        EXPECT_EQ(c.m_Clip->activeSelf(), rows[i].clip);
        EXPECT_EQ(c.m_Mask->activeSelf(), rows[i].mask);
        EXPECT_EQ(c.m_RarityImage->gameObject()->activeSelf(), rows[i].rarity);
        EXPECT_EQ(c.m_FrameRarityImage->gameObject()->activeSelf(), rows[i].frame);
        EXPECT_EQ(c.m_Num->text(), rows[i].num);
    }
    // Card clip 201 is of card 1001 (rarity 3): its badge picture is R's.
    EXPECT_EQ(w->m_List.m_Items[0]->m_RarityImage->sprite(), w->m_List.m_Items[0]->m_RarityImages[2]->sprite());
    // The cells are made from this template, which must stay hidden or the list would seem to hold
    // a fifth attachment.
    EXPECT_FALSE(w->m_List.m_Item00->activeSelf());
}

TEST_F(NotebookMailTest, ATakeAllResultWaitsWhileACardIsShownAndTheNewerOneOpensOnTheNextClose) {
    NotebookUI* ui = OpenNotebook();
    ASSERT_TRUE(ui);
    // Set by hand to stand for a card window that is still loading, which is what keeps the
    // results back.
    ui->m_IsGetCardLoading = true;
    auto result = [](int32_t id, int32_t amount) {
        ItemUpdateData d;
        auto item = std::make_shared<ZyItemData>(0, id);
        item->Amount = amount;
        d.AddItem(item);
        return d;
    };
    // Two results that differ in item and amount, so the window's text tells which one was kept.
    // There is room for one: the second replaces the first, and x5 is expected, not x100.
    ItemUpdateData first = result(1, 100), second = result(301, 5);
    UIManager::OnRefresh(ERefresh::eER_MailGetAll, &first);
    UIManager::OnRefresh(ERefresh::eER_MailGetAll, &second);
    Frames(5);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_getallmail));

    // The new-card window's close after its last card clears the flag through the notebook.
    WishNotebookService::ClearGetCardLoading.Call();
    EXPECT_FALSE(ui->m_IsGetCardLoading);
    // Clearing the flag does not open the window by itself; the pop-up code makes the notebook
    // look at the kept result again.
    UIManager::OnRefresh(ERefresh::eER_PopUpRefresh, nullptr);
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_getallmail); }));
    auto* w = dynamic_cast<WindowGetAllMail*>(UIManager::GetWindowUI(EUI::window_getallmail));
    ASSERT_TRUE(w && w->m_List.m_Items.size() == 1u);
    EXPECT_EQ(w->m_List.m_Items[0]->m_Num->text(), "x5");
    // The kept result is used up on opening, so a later pop-up code cannot show it a second time.
    EXPECT_FALSE(ui->m_GetAllMailItemData);
    // A payload of another type is ignored.
    IRefreshData other;
    UIManager::OnRefresh(ERefresh::eER_MailGetAll, &other);
    EXPECT_FALSE(ui->m_GetAllMailItemData);
}

TEST_F(NotebookMailTest, ANewCardOpensItsWindowAndATakeAllResultWaitsUntilThatWindowCloses) {
    RegisterWishTypes();  // the get-card window's template names its type
    NotebookUI* ui = OpenNotebook();
    ASSERT_TRUE(ui);
    CardUpdateData unknown;
    unknown.ID = 4242;
    UIManager::OnRefresh(ERefresh::eER_UpdateNewCard, &unknown);
    // The flag must stay off here: no window would follow to clear it, and take-all results would
    // be kept back for good.
    EXPECT_FALSE(ui->m_IsGetCardLoading) << "a card the table lacks opens nothing";
    CardUpdateData card;
    card.ID = 1002;
    UIManager::OnRefresh(ERefresh::eER_UpdateNewCard, &card);
    EXPECT_TRUE(ui->m_IsGetCardLoading);
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_getcard); }));
    // From here on the flag no longer holds anything back, so the wait checked next comes from the
    // card window still being open.
    EXPECT_TRUE(Until([ui] { return !ui->m_IsGetCardLoading; })) << "cleared once the window is set up";
    ItemUpdateData result;
    auto item = std::make_shared<ZyItemData>(0, 301);
    item->Amount = 4;
    result.AddItem(item);
    UIManager::OnRefresh(ERefresh::eER_MailGetAll, &result);
    Frames(5);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_getallmail)) << "the card window is still open";
    ASSERT_TRUE(ui->m_GetAllMailItemData);
    // No pop-up code is sent by hand this time: closing the card window is enough to bring up the
    // kept result.
    UIManager::OnDestroyWindowUI(UIManager::GetWindowUI(EUI::window_getcard)->gameObject());
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_getallmail); }));
    auto* w = dynamic_cast<WindowGetAllMail*>(UIManager::GetWindowUI(EUI::window_getallmail));
    ASSERT_TRUE(w && w->m_List.m_Items.size() == 1u);
    EXPECT_EQ(w->m_List.m_Items[0]->m_Num->text(), "x4");
}

TEST_F(NotebookMailTest, OneBubbleAtATimeClosedThreeSecondsAfterOpeningOrAtATabSwitch) {
    NotebookUI* ui = OpenNotebook();
    ASSERT_TRUE(ui);
    // Two objects that are already on the page serve as bubbles, since SetNowBuff only has to
    // switch them on and off.
    engine::GameObject* a = UIElement::Find(ui->gameObject(), "screen/page_mail/no_mail");
    engine::GameObject* b = UIElement::Find(ui->gameObject(), "screen/page_mail/btn_getall");
    ui->SetNowBuff(a);
    Seconds(2.0);
    ui->SetNowBuff(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    // Four seconds in, the first bubble's three seconds have run out, but the second is only two
    // seconds old. It must stay open, so the timer has to start again with each bubble.
    Seconds(2.0);
    EXPECT_TRUE(b->activeSelf());  // 3 s from its own opening
    // Now 3.2 s after the second bubble opened, just past its time.
    Seconds(1.2);
    EXPECT_FALSE(b->activeSelf());
    ui->SetNowBuff(a);
    // The bubble was opened a moment ago, so it is the tab switch that closes it and not the
    // timer.
    ui->m_Tabs[1]->SetIsOn(true);
    EXPECT_FALSE(a->activeSelf());
}

}  // namespace
