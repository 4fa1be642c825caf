// The new-chat, call and outing banners against the test clock: items shown one
// after another for the start tween's duration plus 5 s, the tutorial's items kept,
// the call banner's answer and hang-up, and the outing banner's wait and drop.
#include "tests/client/ui/story/chat/PhoneSceneTest.h"

#include "client/boot/SceneLoader.h"
#include "client/common/Util.h"
#include "client/tables/LineQueryTable.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/social/SocialTypes.h"
#include "client/ui/story/chat/PhonePopups.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

using namespace phonetest;

namespace {

// Feeds the banner handlers by hand: items go straight into a handler's queue, Show() is called,
// and frames then run until the banner's window appears, changes its item or goes away. The
// windows are judged by the item they hold and the text they show, and the queues by what is left
// in them. The queues and the DB stores are shared between handler, window and test, so a store
// entry or an open scene has to be in place before Show(). A window pointer is good only while its
// window exists, which is why the closing checks ask UIManager instead.
class PhonePopupsTest : public PhoneSceneTest {
protected:
    LineMessageHandler* Chats() { return MessageCenter::Handler<LineMessageHandler>(EMessageType::eMT_LineMessage); }
    PhoneMessageHandler* Calls() { return MessageCenter::Handler<PhoneMessageHandler>(EMessageType::eMT_PhoneMessage); }
    OutDoorMessageHandler* Outings() { return MessageCenter::Handler<OutDoorMessageHandler>(EMessageType::eMT_OutDoor); }
    template <class W>
    W* Window(UIName::EUI eui) {
        // A failed wait is reported here but does not stop the test, because ASSERT macros work
        // only in functions returning void. Callers therefore check the pointer themselves; it is
        // also null when the window is of another class than W.
        EXPECT_TRUE(Until([&] { return UIManager::IsExistWindowUI(eui); })) << UIName::GetUIName(eui);
        return dynamic_cast<W*>(UIManager::GetWindowUI(eui));
    }
    // Seconds of the test clock until the predicate holds (frames of the default step).
    float SecondsUntil(const std::function<bool()>& pred, float limit = 30) {
        // Reaching the limit also ends the loop and returns about that many seconds without
        // failing, so a caller that ignores the result must check the outcome itself. A predicate
        // that already holds gives 0.
        const float start = engine::Time::time();
        while (!pred() && engine::Time::time() - start < limit) Frames(1);
        return engine::Time::time() - start;
    }
};

TEST_F(PhonePopupsTest, TwoChatsShowOneAfterTheOtherAndTheWindowClosesAfterTheSecond) {
    Chats()->m_LineMessageQueue.push_back(std::make_shared<LineData>(1));
    // The ids run 1, 4 and later 3, so the order seen below has to come from the queue and not
    // from sorting by id.
    Chats()->m_LineMessageQueue.push_back(std::make_shared<LineData>(4));
    ASSERT_TRUE(Chats()->CanShow());
    Chats()->Show();
    auto* w = Window<WindowLine>(UIName::EUI::window_line);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->m_LineData);
    EXPECT_EQ(w->m_LineData->m_Id, 1);
    // Both durations are read while the window lives, because the last expectation is computed
    // after it has gone.
    const float start = w->m_TweenerStart->duration(), end = w->m_TweenerEnd->duration();
    EXPECT_EQ(w->m_ContentText->text(), "光，今天的練習辛苦了。");
    // A chat arriving meanwhile joins the same run.
    Chats()->m_LineMessageQueue.push_back(std::make_shared<LineData>(3));
    const float first = SecondsUntil([&] { return w->m_LineData->m_Id != 1; });
    // One turn is the start tween, the delay and the end tween; the next item replaces the old one
    // only after all three.
    EXPECT_NEAR(first, start + PhoneBannerBase::DELAY_TIME + end, 0.1f);
    EXPECT_EQ(w->m_LineData->m_Id, 4);
    EXPECT_EQ(w->m_ContentText->text(), "聽說cat又跑出去玩了。") << "%c% without a main pet";
    SecondsUntil([&] { return w->m_LineData->m_Id != 4; });
    EXPECT_EQ(w->m_LineData->m_Id, 3);
    // The predicate asks UIManager and leaves w alone, since w points to nothing valid once the
    // window is destroyed.
    const float last = SecondsUntil([] { return !UIManager::IsExistWindowUI(UIName::EUI::window_line); });
    EXPECT_NEAR(last, start + PhoneBannerBase::DELAY_TIME + end, 0.5f);
    EXPECT_TRUE(Chats()->m_LineMessageQueue.empty());
}

TEST_F(PhonePopupsTest, TheTutorialChatStaysUntilTappedAndOpensTheChatScene) {
    Hold(2, false);
    // The queued item is the stored one that Hold has just written, so this line depends on the
    // one before it.
    Chats()->m_LineMessageQueue.push_back(DB::Line()->GetLineByID(2));
    Chats()->Show();
    auto* w = Window<WindowLine>(UIName::EUI::window_line);
    ASSERT_TRUE(w);
    // 360 frames, which is 12 s at 30 frames a second: longer than an ordinary banner's turn.
    Frames(30 * 12);
    EXPECT_TRUE(UIManager::IsExistWindowUI(UIName::EUI::window_line)) << "chat 2 stays";
    Click(w->m_LineButton->gameObject());
    ASSERT_TRUE(Until([] { return InScene("LineSystem"); }));
    ASSERT_TRUE(DB::Line()->m_nowReadingLine);
    EXPECT_EQ(DB::Line()->m_nowReadingLine->m_Id, 2);
    EXPECT_FALSE(UIManager::IsExistWindowUI(UIName::EUI::window_line));
}

TEST_F(PhonePopupsTest, NoBannerComesForTheChatOpenOnTheScreenButOneComesForAnother) {
    // The chat being read is set before its scene loads. The queue below gets another object with
    // the same id 3, so a chat must be recognised as open by its id, not by its pointer.
    DB::Line()->m_nowReadingLine = std::make_shared<LineData>(3);
    SceneLoader::LoadSceneAsync("LineSystem", false);
    ASSERT_TRUE(Until([] { return InScene("LineSystem"); }));
    Chats()->m_LineMessageQueue.push_back(std::make_shared<LineData>(3));
    Chats()->m_LineMessageQueue.push_back(std::make_shared<LineData>(4));
    Chats()->Show();
    auto* w = Window<WindowLine>(UIName::EUI::window_line);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->m_LineData);
    EXPECT_EQ(w->m_LineData->m_Id, 4) << "chat 3 is the one being read";
    SecondsUntil([] { return !UIManager::IsExistWindowUI(UIName::EUI::window_line); });
    // SecondsUntil returns quietly at its limit, so the closing is asserted here before the second
    // half starts.
    ASSERT_FALSE(UIManager::IsExistWindowUI(UIName::EUI::window_line));
    // Only the open chat: no banner shows at all.
    Chats()->m_LineMessageQueue.push_back(std::make_shared<LineData>(3));
    Chats()->Show();
    // Gives Show() time to open a window; without these frames the wait for its absence could
    // succeed before anything had happened.
    Frames(3);
    ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(UIName::EUI::window_line); }, 10));
    EXPECT_TRUE(Chats()->m_LineMessageQueue.empty());
}

TEST_F(PhonePopupsTest, AChatWithAMissingSenderClosesTheWindowAndLeavesTheRestQueued) {
    auto broken = std::make_shared<LineData>(1);
    // The row is copied so that the bad sender stays out of the table other LineData objects read.
    // The chat then points at this local copy, which has to outlive its use by the banner.
    LineQueryRow row = *broken->m_Data;
    row.m_NameID = 999;  // no such character
    broken->m_Data = &row;
    Chats()->m_LineMessageQueue.push_back(broken);
    Chats()->m_LineMessageQueue.push_back(std::make_shared<LineData>(3));
    Chats()->Show();
    // Only the wait matters here. Without it the next check could pass before the window had
    // opened.
    Window<WindowLine>(UIName::EUI::window_line);
    ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(UIName::EUI::window_line); }, 60));
    ASSERT_EQ(Chats()->m_LineMessageQueue.size(), 1u) << "for the next notice pass";
    EXPECT_EQ(Chats()->m_LineMessageQueue.front()->m_Id, 3);
    Chats()->m_LineMessageQueue.clear();
}

TEST_F(PhonePopupsTest, TheTutorialCallStaysAndAnsweringOpensTheCallSceneWhileHangingUpKeepsTheNextCall) {
    // Puts record 1 into the store, where the next line looks it up; the second call is built
    // directly and needs no entry.
    DB::Record()->UpdateRecord(1, 1000, false, false);
    Calls()->m_PhoneMessageQueue.push_back(DB::Record()->GetRecordByID(1));
    Calls()->m_PhoneMessageQueue.push_back(std::make_shared<RecordData>(2));
    Calls()->Show();
    auto* w = Window<WindowPhone>(UIName::EUI::window_phone);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_NameText->text(), "林柏宇");
    Frames(30 * 12);
    ASSERT_TRUE(UIManager::IsExistWindowUI(UIName::EUI::window_phone)) << "record 1 stays until answered";
    // Hanging up closes the window; the second call waits for the next pass.
    Click(w->m_HangUpButton->gameObject());
    ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(UIName::EUI::window_phone); }));
    ASSERT_EQ(Calls()->m_PhoneMessageQueue.size(), 1u);
    Calls()->Show();
    // The first window is gone, so the pointer has to be fetched again before the second call is
    // examined.
    w = Window<WindowPhone>(UIName::EUI::window_phone);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_NameText->text(), "沈知遠");
    w->IsNovice = true;  // the tutorial keeps it
    Frames(30 * 12);
    ASSERT_TRUE(UIManager::IsExistWindowUI(UIName::EUI::window_phone));
    Click(w->m_AnswerButton->gameObject());
    ASSERT_TRUE(Until([] { return InScene("PhoneSystem"); }));
    // The answered call is the second one, so id 2 also shows that nothing of the call hung up on
    // was kept as the current record.
    EXPECT_EQ(DB::Record()->m_NowReadingRecord->m_Id, 2);
}

TEST_F(PhonePopupsTest, AnOutingWaitsForTheFavourWindowAndItsWindowDropsTheRestWhenDestroyed) {
    const OutDoorQueryTable* table = QueryDB::OutDoor();
    ASSERT_TRUE(table);
    std::vector<const OutDoorQueryRow*> rows;
    // Probes the ids one by one because there may be gaps, and stops at three rows. At least two
    // are needed: one to show and one still queued when the window is destroyed.
    for (int32_t id = 101; id < 300 && rows.size() < 3; ++id)
        if (const OutDoorQueryRow* r = table->GetDataByID(id)) rows.push_back(r);
    ASSERT_GE(rows.size(), 2u);
    // A favour-value window is on screen: the first outing shows 2.5 s later.
    RegisterSocialTypes();
    ASSERT_TRUE(UIManager::LoadWindowUI<WindowUI>(UIName::EUI::window_favor_value, [](WindowUI*) {}));
    // The favour window must be up before Show(), or there would be nothing for the outing to wait
    // for.
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(UIName::EUI::window_favor_value); }));
    for (const OutDoorQueryRow* r : rows) Outings()->m_OutDoorQueue.push_back(r);
    Outings()->Show();
    auto* w = Window<WindowOutDoor>(UIName::EUI::window_out_door);
    ASSERT_TRUE(w);
    // The outing window exists before it has an outing; a null row marks the waiting time, which
    // is measured from the moment the window is found.
    const float wait = SecondsUntil([&] { return w->m_OutDoorQueryRow != nullptr; });
    EXPECT_NEAR(wait, WindowOutDoor::kFavorWait, 0.1f);
    EXPECT_EQ(w->m_NameText->text(), rows[0]->m_EventName);
    // Destroyed early: the outings not yet shown are dropped.
    w->DestroyWindow();
    // The queue is checked two frames later, so the drop may come with the window's teardown and
    // not only inside the call. w is not used again.
    Frames(2);
    EXPECT_TRUE(Outings()->m_OutDoorQueue.empty());
}

TEST_F(PhonePopupsTest, AChatWhoseHintIsAPictureSaysSoInsteadOfShowingIt) {
    struct Case {
        int32_t hint;  // the dialogue row of the chat's hint
        std::string shown;
    };
    const Case cases[] = {
        {412, Util::GetTextIndex(ETextIndex::eTI_2515_GetPhoto)},    // "[Photo]photo_01"
        {402, Util::GetTextIndex(ETextIndex::eTI_2514_GetTexture)},  // "[Texture]sticker_01"
        {1, "光，今天的練習辛苦了。"},
    };
    std::vector<LineQueryRow> rows;
    // The chats keep pointers to elements of this vector. Without the reserve, a later push_back
    // could move the rows and leave the earlier pointers dangling.
    rows.reserve(std::size(cases));
    for (const Case& c : cases) {
        // Each case starts from row 3 and changes only the hint, so the sender's line is the same
        // for all three.
        rows.push_back(*QueryDB::Line()->GetDataByID(3));
        rows.back().m_HintContent = c.hint;
        auto line = std::make_shared<LineData>(3);
        line->m_Data = &rows.back();
        Chats()->m_LineMessageQueue.push_back(line);
    }
    Chats()->Show();
    auto* w = Window<WindowLine>(UIName::EUI::window_line);
    ASSERT_TRUE(w);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].hint);
        // All three chats have id 3, so the row's address tells them apart: for i = 1 the wait
        // ends when the banner holds the chat pointing at rows[1].
        ASSERT_TRUE(Until([&] { return w->m_LineData && w->m_LineData->m_Data == &rows[i]; }, 30 * 12));
        EXPECT_EQ(w->m_TalkerText->text(), "沈知遠傳來了新訊息");
        EXPECT_EQ(w->m_ContentText->text(), cases[i].shown);
    }
    // Waiting for the close also keeps the local rows alive for as long as the banner may read
    // them.
    ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(UIName::EUI::window_line); }, 30 * 12));
}

}  // namespace
