// The card discussion board and report windows and the card growth cells on the
// packed sample world: the popular messages first, the 30-minute rule at its
// boundaries, the input cut and banned words, the report reasons, and an exp
// cell held until the card's cap stops it, sending its count once on release.
#include "client/net/ReceiveData.h"
#include "client/net/SetupText.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CardMessageDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/cards/CardCells.h"
#include "client/ui/cards/CardTypes.h"
#include "client/ui/cards/WindowCardDiscuss.h"
#include "client/ui/widgets/gestures/PressGestures.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/shops/ShopTest.h"
#include "tests/client/ui/widgets/WidgetTestUtil.h"

namespace {

using namespace shoptest;
// Drives the card discussion board, its report window and the exp and heart cells, and checks what
// they show and what they send. Requests end in Lua functions that note each call as one
// comma-joined string; Requests() returns those strings and empties the list, so a bare call to it
// drops what came before. Answers from the server are played by running a Lua chunk that sets
// globals and then passing a flow and an operation number to ReceiveData. The windows load over
// several frames, so tests wait with Until before they touch them.
constexpr int32_t kCard = 1002, kPlayer = 4242;

// Adds the card windows, the Lua recorders and a known player id to the shop fixture. The id
// matters because a message counts as the player's own by its writer.
class CardCellsTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterCardTypes();
        SetupText::review = 1;
        // select("#", ...) counts nil arguments too, so a missing argument shows up as "nil" in
        // the string. UIAddCardExp gets its items through the global UseExpItem and not as
        // arguments, so they are added as id=count, for example "302=3". With several items the
        // order of pairs would be open; the tests here use one.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIQueryMessage", "UILeaveMessage", "UIAppraiseMessage", "UIReportMessage", "UIAddCardExp" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    if name == "UIAddCardExp" then
                        for id, count in pairs(UseExpItem or {}) do parts[#parts + 1] = id .. "=" .. count end
                    end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
        Player().SetID(kPlayer);
    }
    void TearDown() override {
        // The setting is global and would carry over into later tests, so it goes back to 0 here.
        SetupText::review = 0;
        ShopTest::TearDown();
    }
    // The chunk runs first because UpdateData reads the globals it sets. Clearing the stack then
    // puts the flow at index 1 and the operation at index 2, whatever the chunk left behind. If
    // the chunk fails, the assert ends this helper but not the calling test.
    void Flow(int32_t flow, int32_t op, const std::string& chunk) {
        ASSERT_EQ(luaL_dostring(m_L, chunk.c_str()), 0) << lua_tostring(m_L, -1);
        lua_settop(m_L, 0);
        lua_pushinteger(m_L, flow);
        lua_pushinteger(m_L, op);
        ReceiveData::UpdateData(flow, m_L);
        lua_settop(m_L, 0);
    }
    // A board's first load: (id, likes, seconds ago, writer).
    void Board(const std::vector<std::tuple<int, int, int, int>>& messages) {
        // Times from the server clock as it is now (it runs with the frames).
        const int32_t now = DB::System()->CurrentServerTime();
        std::string list;
        for (auto [id, likes, ago, writer] : messages) {
            // The age is turned into a server time: 10 seconds ago becomes now - 10. The id also
            // goes into the name and the content, so the messages differ from one another.
            const std::string n = std::to_string(id), t = std::to_string(now - ago);
            list += "{ MessageID = " + n + ", TimeStamp = " + t + ", WriteTime = " + t + ", State = 1, Likes = " +
                    std::to_string(likes) + ", CardID = 1002, CharacterID = " + std::to_string(writer) +
                    ", CharacterName = \"玩家" + n + "\", Content = \"留言" + n + "\" },";
        }
        // The comma after the last message is legal in a Lua table. On flow 64 these tests use
        // operation 2 for a first load, 0 for a single later message and 4 for a report.
        Flow(64, 2, "CardMessageInfo = { " + list + " }");
    }
    // The expectations here don't stop the test, and the cast gives null for a window of another
    // type, so callers assert on the result before using it.
    WindowCardDiscuss* OpenBoard() {
        const ZyCardQueryRow* card = QueryDB::Card()->GetDataByID(kCard);
        EXPECT_TRUE(WindowCardDiscuss::Open(card));
        EXPECT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_card_discuss); }));
        return dynamic_cast<WindowCardDiscuss*>(UIManager::GetWindowUI(EUI::window_card_discuss));
    }
    // The message ids of the shown cells, hot ones marked with "*".
    static std::vector<std::string> Shown(WindowCardDiscuss* w) {
        std::vector<std::string> out;
        // A cell can be without data or hidden, so both are tested, the data first because the id
        // is read through it.
        for (auto& cell : w->m_CardDiscussList)
            if (cell->m_Data && cell->m_Item->activeSelf())
                out.push_back(std::to_string(cell->m_Data->MessageID) + (cell->m_Hot->activeSelf() ? "*" : ""));
        return out;
    }
    // Confirms the box through its real button. A missing box ends this helper alone, so the
    // caller's own expectations still run.
    void Yes() {
        WindowCheck* box = Box();
        ASSERT_TRUE(box);
        Click(UIElement::Find(box->gameObject(), "window/btn_ok"));
    }
};

struct PopularCase {
    const char* name;
    std::vector<std::tuple<int, int, int, int>> messages;  // id, likes, seconds ago, writer
    std::vector<std::string> shown;
};

TEST_F(CardCellsTest, PopularMessagesComeFirstThenTheOthersNewestFirst) {
    // With likes 1, 2 and 5, messages 3 and 2 are popular, most likes first, and a single like is
    // not enough. With likes 9, 8, 7, 6 and 1, the first three fill the popular places. Message 14
    // drops to the ordinary ones in spite of its 6 likes and stands before 15 because it is 50
    // seconds old against 100.
    const PopularCase cases[] = {
        {"likes 1, 2, 5", {{1, 1, 30, 7}, {2, 2, 20, 7}, {3, 5, 10, 7}}, {"3*", "2*", "1"}},
        {"five liked, three kept",
         {{11, 9, 500, 7}, {12, 8, 400, 7}, {13, 7, 300, 7}, {14, 6, 50, 7}, {15, 1, 100, 7}},
         {"11*", "12*", "13*", "14", "15"}},
    };
    WindowCardDiscuss* w = OpenBoard();
    ASSERT_TRUE(w);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIQueryMessage,1002,0,0"});
    EXPECT_EQ(TextAt(w->gameObject(), "window/title/txt_title"), "沈知遠-寫給你的旋律");
    EXPECT_TRUE(w->m_NoMessageGo->activeSelf());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The messages of the previous case would otherwise stay in the store and compete for the
        // popular places.
        DB::CardMessage()->m_CardMessageDict.clear();
        Board(c.messages);
        EXPECT_EQ(Shown(w), c.shown);
        EXPECT_FALSE(w->m_NoMessageGo->activeSelf());
    }
    // Another player's text stays as it is, braces and all.
    Flow(64, 0, "CardMessageInfo = { { MessageID = 20, TimeStamp = 1, WriteTime = 1, State = 1, Likes = 0, CardID = 1002,"
                " CharacterID = 8, CharacterName = \"{0}\", Content = \"{1}%s%\" } }");
    bool found = false;
    for (auto& cell : w->m_CardDiscussList)
        if (cell->m_Data && cell->m_Data->MessageID == 20) {
            found = true;
            EXPECT_EQ(cell->m_Content->text(), "{1}%s%");
            EXPECT_EQ(cell->m_Name->text(), "{0}");
        }
    // Without this check the test would pass even if no cell held message 20, since the loop would
    // compare nothing.
    EXPECT_TRUE(found);
}

struct CoolDownCase {
    const char* name;
    int ownAgo;  // seconds since the own last message; -1: none
    const char* box;  // the box's text; empty: sent at once
};

TEST_F(CardCellsTest, TheThirtyMinuteRuleAtItsBoundaries) {
    // The wait is 1800 seconds. At exactly 1800 the message may be replaced after a question. At
    // 1799 one second is left, which shows as 0 because minutes are rounded down; at 1200 there
    // are 600 seconds left, so 10 minutes.
    const CoolDownCase cases[] = {
        {"no own message", -1, ""},
        {"exactly 1800 s ago", 1800, "新的留言將取代你先前的留言，確定要留言嗎？"},
        {"1799 s ago", 1799, "留言冷卻中，0分鐘後才能再留言。"},
        {"1200 s ago", 1200, "留言冷卻中，10分鐘後才能再留言。"},
    };
    WindowCardDiscuss* w = OpenBoard();
    ASSERT_TRUE(w);
    // Drops the query sent by opening the board, so the cases below see their own requests.
    Requests();
    // Nothing typed: at least one word.
    w->OnSendMessage();
    EXPECT_EQ(BoxText(), "請至少輸入一個字");
    CloseBox();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DB::CardMessage()->m_CardMessageDict.clear();
        // Writing as kPlayer makes this the player's own message. With -1 the board stays empty
        // and no waiting time applies.
        if (c.ownAgo >= 0) Board({{1, 0, c.ownAgo, kPlayer}});
        w->m_MessageInputField->SetText("好喜歡");
        w->OnSendMessage();
        if (std::string(c.box).empty()) {
            EXPECT_EQ(Requests(), std::vector<std::string>{"UILeaveMessage,1002,好喜歡"});
            EXPECT_EQ(w->m_MessageInputField->text(), "");
            continue;
        }
        EXPECT_EQ(BoxText(), c.box);
        if (c.ownAgo >= 1800) {
            w->m_MessageInputField->SetText("改過的留言");  // the text as it is at the Yes
            Yes();
            EXPECT_EQ(Requests(), std::vector<std::string>{"UILeaveMessage,1002,改過的留言"});
            // After a confirmed replacement the text stays in the field, whereas the direct send
            // above empties it.
            EXPECT_EQ(w->m_MessageInputField->text(), "改過的留言");
        } else {
            CloseBox();
            EXPECT_TRUE(Requests().empty());
        }
        Frames(5);
    }
}

TEST_F(CardCellsTest, InputIsFilteredAndCutWithoutSplittingAPair) {
    // Lengths are in UTF-16 units, and the emoji takes two. After 24 letters it would reach 26,
    // over the limit of 25, so the whole pair goes and 24 letters remain. After 23 letters it ends
    // exactly at 25 and stays.
    const std::tuple<const char*, std::string, size_t, std::string> cases[] = {
        {"26 characters", std::string(26, 'a'), 25, std::string(25, 'a')},
        {"banned word", "你這個笨蛋", 25, "你這個**"},
        {"pair at the cut", std::string(24, 'a') + "😀", 25, std::string(24, 'a')},
        {"pair inside", std::string(23, 'a') + "😀", 25, std::string(23, 'a') + "😀"},
        {"comment of 41", std::string(41, 'b'), 40, std::string(40, 'b')},
    };
    for (const auto& [name, in, units, out] : cases) EXPECT_EQ(CardBoardText::FixInput(in, units), out) << name;
    WindowCardDiscuss* w = OpenBoard();
    ASSERT_TRUE(w);
    // The input has 26 units. Banned words are masked before the cut, so the last word becomes two
    // stars and the cut to 25 removes one of them. Cutting first would leave half of the word,
    // which no longer matches and would stay readable.
    w->m_MessageInputField->SetText(std::string(20, 'x') + "大笨蛋和垃圾");
    EXPECT_EQ(w->m_MessageInputField->text(), std::string(20, 'x') + "大**和*");
}

TEST_F(CardCellsTest, AReportNeedsAReasonAndSendsItsPosition) {
    WindowCardDiscuss* w = OpenBoard();
    ASSERT_TRUE(w);
    Board({{5, 0, 100, 77}});
    ASSERT_EQ(Shown(w), std::vector<std::string>{"5"});
    Requests();
    Click(UIElement::Find(w->m_CardDiscussList[0]->m_Item.get(), "btn_report"));
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_card_report); }));
    auto* r = dynamic_cast<WindowCardReport*>(UIManager::GetWindowUI(EUI::window_card_report));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->m_ToggleList.size(), 4u);
    // No reason is chosen yet: the toast appears and the window stays open, so the player can go
    // on.
    r->OnSend();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"請選擇檢舉原因"});
    EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_card_report));
    r->m_ToggleList[2]->SetIsOn(true);
    r->m_ReportInputField->SetText(std::string(45, 'c'));
    EXPECT_EQ(r->m_ReportInputField->text(), std::string(40, 'c'));
    r->OnSend();
    // The parts are the writer 77, the card 1002, the message 5, the reason and the text. Reasons
    // count from 1, so the toggle at index 2 is sent as 3.
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIReportMessage,77,1002,5,3," + std::string(40, 'c')});
    const std::vector<std::string> toasts = Toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "檢舉已送出，感謝你的回報"), toasts.end());
    // The window takes some frames to go, so its end is waited for.
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_card_report); }));
    // Reported: the cell hides its report button.
    Flow(64, 4, "CardMessageInfo = { { CardID = 1002, Messages = { { MessageID = 5 } } } }");
    EXPECT_FALSE(w->m_CardDiscussList[0]->m_ReportBtn->gameObject()->activeSelf());
    EXPECT_TRUE(w->m_CardDiscussList[0]->m_Reported->activeSelf());
}

// An exp cell as the card detail screen's level-up page holds it.
class ExpCellTest : public CardCellsTest {
protected:
    void SetUp() override {
        CardCellsTest::SetUp();
        engine::GameObject* canvas = widgettest::MakeCanvas("canvas")->gameObject();
        engine::GameObject* root = widgettest::MakeRect("cell", canvas)->gameObject();
        widgettest::MakeGraphic<engine::Image>("icon", root);
        widgettest::MakeGraphic<engine::Image>("frame", root);
        widgettest::MakeGraphic<engine::UIText>("txt_info", root);
        widgettest::MakeGraphic<engine::UIText>("txt_num", root);
        auto* add = widgettest::MakeGraphic<engine::Image>("btn_add", root)->gameObject()->AddComponent<LongPress>();
        // Both times are exact in binary and are multiples of the 0.25 second frames used by Hold,
        // so the number of repeats doesn't hang on rounding.
        add->m_LeadTime = 0.5f;
        add->m_Period = 0.25f;
        m_Press = add;
        m_Cell = std::make_unique<LevelUpExpItem>(root);
        m_Row = QueryDB::Item()->GetDataByID(302);  // 500 exp each
        m_Held = std::make_shared<ZyItemData>(100002, 302);
        m_Card = std::make_unique<CardData>(kCard, 10);
        m_Card->Exp = 0;
        m_Cell->m_Data = m_Row;
        m_Cell->m_ItemData = m_Held;
        // The cell gets a plain pointer, so m_Card has to live longer than the cell.
        m_Cell->m_CardData = m_Card.get();
        // The detail screen's rule over its cells: exp plus pending below the cap.
        CardDetailExpService::CheckExpCanUse.Fill([this] {
            // The check runs before an item is added and compares what is pending so far. The item
            // that crosses the cap is therefore still accepted, and the next one is refused.
            const LevelUpExpItem* cells[] = {m_Cell.get()};
            return m_Card->Exp + LevelUpExpItem::PendingExp(cells) < m_Cap;
        });
        CardDetailExpService::UpdateExpPreview.Fill([this] { ++m_Previews; });
    }
    void TearDown() override {
        // Both callbacks capture this and sit in static members, so they are cleared before the
        // fixture is gone.
        CardDetailExpService::CheckExpCanUse.Clear();
        CardDetailExpService::UpdateExpPreview.Clear();
        // Members are destroyed in reverse order, which would end m_Card before m_Cell. Resetting
        // the cell here keeps its pointer to the card valid for as long as the cell lives.
        m_Cell.reset();
        CardCellsTest::TearDown();
    }
    // Held for `frames` quarter-second frames, then released.
    void Hold(int frames) {
        // The whole press goes through the LongPress component, so the cell sees the same repeats
        // and release as from a finger. The release is what sends the count.
        engine::PointerEventData e;
        m_Press->OnPointerDown(e);
        Frames(frames, 0.25f);
        m_Press->OnPointerUp(e);
    }
    std::unique_ptr<LevelUpExpItem> m_Cell;
    const ZyItemQueryRow* m_Row = nullptr;
    std::shared_ptr<ZyItemData> m_Held;
    std::unique_ptr<CardData> m_Card;
    LongPress* m_Press = nullptr;
    // Starts at 0, which refuses the first item already, so a test has to set it before it expects
    // anything to be added.
    int64_t m_Cap = 0;
    int m_Previews = 0;
};

TEST_F(ExpCellTest, AHoldStopsAtTheCapAndSendsItsCountOnce) {
    m_Held->Amount = 10;
    m_Cap = 1200;  // 0, 500 and 1000 are below it: the third item passes the cap
    m_Cell->SetData();
    EXPECT_EQ(m_Cell->m_Num->text(), "10");
    // Lead 0.5 s, then a repeat every 0.25 s: 8 quarter-second frames give 7 repeats.
    Hold(8);
    EXPECT_EQ(m_Cell->m_UseNum, 3);
    EXPECT_EQ(m_Cell->m_Num->text(), "7");
    // The preview is updated for the three items added and not for the four refused repeats.
    EXPECT_EQ(m_Previews, 3);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIAddCardExp,1002,1,302=3"});
    // The pending count stays until the next redraw; a later hold adds nothing more.
    Hold(8);
    EXPECT_EQ(m_Cell->m_UseNum, 3);
    // The release goes by the pending count, which is still 3, and not by what this hold added.
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIAddCardExp,1002,1,302=3"});
    m_Cell->SetData();
    EXPECT_EQ(m_Cell->m_UseNum, 0);
}

TEST_F(ExpCellTest, HoldingThreeItemsAddsThreeAndTapsUseOne) {
    m_Held->Amount = 3;
    m_Cap = 1000000;
    m_Cell->SetData();
    // By the count above, 12 frames give 11 repeats. The three items held run out long before
    // that, and the cap is far away, so the amount is what ends the adding.
    Hold(12);
    EXPECT_EQ(m_Cell->m_UseNum, 3);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIAddCardExp,1002,1,302=3"});
    // A release after a hold that added nothing sends nothing: at the cap.
    m_Cell->SetData();
    // 0 + 0 < 0 is false, so the first repeat is already refused and nothing is pending at the
    // release.
    m_Cap = 0;
    Hold(12);
    EXPECT_TRUE(Requests().empty());
    // A tap uses one item when the cap allows.
    m_Cap = 1000000;
    m_Cell->OnClick();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIAddCardExp,1002,1,302=1"});
    // Without the item: text 3033 with its name, nothing sent.
    m_Held->Amount = 0;
    m_Cell->SetData();
    m_Cell->OnClick();
    Hold(4);  // and each repeat of the hold
    const std::vector<std::string> toasts = Toasts();
    // One toast comes from the tap and at least one more from the repeats of the hold.
    ASSERT_GE(toasts.size(), 2u);
    for (const auto& t : toasts) EXPECT_EQ(t, "中級經驗書不足");
    EXPECT_TRUE(Requests().empty());
}

TEST_F(ExpCellTest, HeartMarksLightUpToTheCardsStar) {
    const ZyCardQueryRow* row = QueryDB::Card()->GetDataByID(kCard);
    ASSERT_TRUE(row);
    engine::GameObject* canvas = widgettest::MakeCanvas("hearts")->gameObject();
    std::vector<std::unique_ptr<StarItem>> marks;
    for (int star = 2; star <= 7; ++star) {
        engine::GameObject* mark = widgettest::MakeRect("mark" + std::to_string(star), canvas)->gameObject();
        widgettest::MakeGraphic<engine::UIText>("txt_num", mark);
        engine::GameObject* dim = widgettest::MakeGraphic<engine::Image>("heart_dim", mark)->gameObject();
        // The bright heart is a child of the dim one, so it has to be created under it and not
        // under the mark.
        widgettest::MakeGraphic<engine::Image>("heart", dim);
        marks.push_back(std::make_unique<StarItem>(mark, star));
    }
    CardData card(kCard, 10);
    card.Star = 3;
    for (auto& m : marks) m->SetData(&card);
    for (auto& m : marks) {
        SCOPED_TRACE(m->m_Star);
        const int32_t hearts = row->GetStarReward(m->m_Star);
        EXPECT_EQ(m->m_Item->activeSelf(), hearts != 0);
        // A star without a reward hides its whole mark, so its text and hearts are not checked.
        if (!hearts) continue;
        EXPECT_EQ(m->m_TxtNum->text(), std::to_string(hearts));
        EXPECT_EQ(m->m_LoveStar->gameObject()->activeSelf(), m->m_Star <= 3);
        // For a card with 3 stars the marks 2 and 3 are fully opaque, and 4 to 7 are drawn at half
        // opacity if they have a reward.
        EXPECT_FLOAT_EQ(m->m_LoveStarNormal->color().a, m->m_Star <= 3 ? 1.0f : 0.5f);
    }
    DecomposeData entry(card, 2);
    EXPECT_EQ(entry.m_ID, kCard);
    EXPECT_EQ(entry.m_Num, 2);
    // Compared by pointer: the entry refers to the row in the card table, found from the card.
    EXPECT_EQ(entry.data, row);
}

}  // namespace
