// The lessons screen on its sample template: the finish-at-once cost, the slot
// countdowns, cancelling, the attribute cap, collecting (restored when refused),
// the buttons, the figures and each slot's attribute mark and colour.
#include <algorithm>
#include <vector>

#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/AllAttrQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/profile/AlbumTypes.h"
#include "client/ui/profile/CompanyUI.h"
#include "client/ui/profile/PartUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "tests/client/ui/events/TaskTestFixture.h"

namespace {

using EUI = UIName::EUI;

// Runs the lessons screen against lessons written straight into the item store, with the outgoing
// calls replaced by Lua recorders. Nothing answers those calls, so a test plays the answer itself
// by sending a refresh. Lessons() fills the store, Screen() opens the window on it, and the slots,
// rows and buttons are then read directly. A change to the store after the window is open needs a
// refresh before the screen is checked. Lessons are numbered from 0 in the store but from 1 in the
// calls.
class LessonsTest : public tasktest::TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        RegisterAlbumTypes();
        // Defines one recorder for each name; every pass of the loop has its own n, so each
        // function reports its own name. A call without arguments is recorded with empty brackets,
        // as "UIGetAllTrainingExp()". The arguments are walked with ipairs, which stops at the
        // first nil, so a nil and whatever follows it would be missing from the string.
        ASSERT_EQ(luaL_dostring(m_L, R"lua(
            for _, n in ipairs({"UIUseTrainingItem", "UICancelTraining", "UIGetTrainingExp", "UIGetAllTrainingExp", "UIFastFinish"}) do
                _G[n] = function(...)
                    local parts = {}
                    for i, v in ipairs({...}) do parts[i] = tostring(v) end
                    Sent[#Sent + 1] = n .. "(" .. table.concat(parts, ",") .. ")"
                end
            end)lua"),
                  0);
        // Starts from an empty list with no lesson running, which PartUsingLoc marks with -1.
        Items()->ClearPartItem();
        Items()->PartUsingLoc = -1;
    }
    void TearDown() override {
        // The expert bonus lives in the global card store, and one test sets it to 15; it must not
        // reach the attribute values of later tests.
        DB::Card()->m_ExpertAttr.Set(EBaseAttrDataType::eBAD_Attr1, 0);
        NoticeServices::WindowAchievement_Open.Clear();
        HomeScreenService::AchievementBack.Clear();
        TaskTest::TearDown();
    }
    static ItemDB* Items() { return DB::Item(); }
    // Without the level-up toast of the flow.
    static void SetAttr(EBaseAttrDataType type, int32_t lv, int32_t exp) {
        // The same level and experience fill both pairs of BaseAttrData, so the two cannot differ
        // in these tests.
        DB::Char()->GetCharData()->BaseAttr().Set(type, BaseAttrData(lv, exp, lv, exp));
    }
    // Lessons in slot order: (item, state, seconds left).
    static void Lessons(std::initializer_list<std::tuple<int32_t, EPartType, int32_t>> list) {
        Items()->ClearPartItem();
        Items()->PartUsingLoc = -1;
        int32_t loc = 0;
        // Positions follow the order of the list from 0, and PartUsingLoc is set to the running
        // lesson's position. List at most one running lesson, since a later one would replace the
        // earlier position.
        for (auto [item, state, left] : list) {
            Items()->AddPartItem(std::make_unique<PartItemData>(item, state, left, loc));
            if (state == EPartType::ePT_Using) Items()->PartUsingLoc = loc;
            ++loc;
        }
    }
    PartUI* Screen() {
        UIManager::LoadUI<PartUI>(EUI::ui_part, true);
        Until([] { return UIManager::IsTopUI(EUI::ui_part); });
        Frames(1);
        return UIManager::GetUI<PartUI>(EUI::ui_part);
    }
    WindowCheck* Box() {
        auto box = [] { return dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check)); };
        // Waits for the box to exist and to finish opening, as it can be found before it is open.
        // The result may still be null after the wait, so callers check it.
        Until([&] { return box() && box()->IsOpened(); }, 30);
        return box();
    }
    static std::vector<const PartItemData*> Drawn(const PartUI& ui) {
        std::vector<const PartItemData*> out;
        // Keeps a slot only if it has data and its lesson part is visible, because a slot may hold
        // data while hidden. The pointers are the store's own objects, so tests can compare
        // identity; clearing the store invalidates them.
        for (const auto& slot : ui.m_PartTrainingItems)
            if (slot->m_Data && Shown(slot->m_Use)) out.push_back(slot->m_Data);
        return out;
    }
};

TEST_F(LessonsTest, FinishingAtOnceCostsAUnitForEveryStartedMinute) {
    // Parameter 411 is 10 gems a unit.
    using P = EPartType;
    struct Case {
        std::vector<std::tuple<int32_t, P, int32_t>> lessons;
        int32_t cost;
    };
    // In the first case 59 seconds start 1 minute and 3600 are 60, so 61 units at 10 gems make
    // 610. Exactly 60 seconds is one unit and 61 is two. Waiting lessons are charged like the
    // running one, while finished ones add nothing.
    const Case cases[] = {
        {{{601, P::ePT_Using, 59}, {601, P::ePT_Waiting, 3600}}, 610},
        {{{601, P::ePT_Using, 120}}, 20},
        {{{601, P::ePT_Using, 1}}, 10},
        {{{601, P::ePT_Using, 60}, {602, P::ePT_Finish, 0}}, 10},
        {{{601, P::ePT_Using, 61}}, 20},
        {{{602, P::ePT_Finish, 0}}, 0},
    };
    for (const Case& c : cases) {
        Items()->ClearPartItem();
        int32_t loc = 0;
        // This loop does not set PartUsingLoc as Lessons() does; the cost has to come from the
        // lessons' own states and times.
        for (auto [item, state, left] : c.lessons) Items()->AddPartItem(std::make_unique<PartItemData>(item, state, left, loc++));
        EXPECT_EQ(PartUI::FastFinishCost(), c.cost) << c.lessons.size();
    }
}

TEST_F(LessonsTest, CountdownsShowMinutesAndSeconds) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // Minutes are not carried into hours: 3725 seconds is 62 * 60 + 5, shown as 62:05. Both parts
    // are padded to two digits, and the minutes grow to three from 6000 seconds on.
    const Case cases[] = {{3725, "62:05"}, {59, "00:59"}, {0, "00:00"}, {6000, "100:00"}, {600, "10:00"}};
    for (const Case& c : cases) EXPECT_EQ(PartTrainingItem::TimeText(c.seconds), c.text);
    Lessons({{601, EPartType::ePT_Using, 3725}, {602, EPartType::ePT_Waiting, 1800}, {603, EPartType::ePT_Finish, 0}});
    PartUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->m_PartTrainingItems[0]->m_CDTime->text(), "62:05");
    EXPECT_TRUE(Shown(ui->m_PartTrainingItems[0]->m_Using));
    // A waiting lesson shows the time it will take, 1800 seconds as 30:00, without the running
    // mark.
    EXPECT_EQ(ui->m_PartTrainingItems[1]->m_CDTime->text(), "30:00");
    EXPECT_FALSE(Shown(ui->m_PartTrainingItems[1]->m_Using));
    EXPECT_FALSE(Shown(ui->m_PartTrainingItems[2]->m_CDTime));
    EXPECT_TRUE(Shown(ui->m_PartTrainingItems[2]->m_Completed));
    EXPECT_FALSE(Shown(ui->m_PartTrainingItems[2]->m_CancelBtn));
    EXPECT_TRUE(Shown(ui->m_PartTrainingItems[3]->m_NotUse));
    EXPECT_EQ(ui->m_UsingText->text(), "課程 3/6");  // every lesson held: running, waiting or done
    // The running lesson trains attribute 1: its figure shows, the others not.
    EXPECT_TRUE(Shown(ui->m_Charactrers[1]));
    EXPECT_FALSE(Shown(ui->m_Charactrers[0]));
    // The tick is played by hand: the store's countdown is lowered by one second and the refresh
    // makes the slot read it again.
    Items()->PartItems()[0]->m_ShowCDTime = 3724;
    ui->Refresh(ERefresh::eER_UpdateTrainingCD, nullptr);
    EXPECT_EQ(ui->m_PartTrainingItems[0]->m_CDTime->text(), "62:04");
    // The chooser hides the figures, and the countdown's next tick leaves them hidden.
    ui->OpenPartArea();
    Items()->PartItems()[0]->m_ShowCDTime = 3723;
    ui->Refresh(ERefresh::eER_UpdateTrainingCD, nullptr);
    EXPECT_EQ(ui->m_PartTrainingItems[0]->m_CDTime->text(), "62:03");
    for (const auto& figure : ui->m_Charactrers) EXPECT_FALSE(Shown(figure));
    ui->ClosePartArea();
    EXPECT_TRUE(Shown(ui->m_Charactrers[1]));
}

TEST_F(LessonsTest, ASlotShowsItsAttributeInTheAttributeTablesColourAndMark) {
    // One lesson of each attribute (items 601 to 604 train attributes 1 to 4).
    Lessons({{601, EPartType::ePT_Waiting, 60}, {602, EPartType::ePT_Waiting, 60}, {603, EPartType::ePT_Waiting, 60},
             {604, EPartType::ePT_Finish, 0}});
    PartUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    const AllAttrQueryTable* attrs = QueryDB::AllAttr();
    ASSERT_NE(attrs, nullptr);
    const char* texts[4] = {"決斷+20", "創意+10", "親和+40", "行動+30"};
    std::vector<const engine::Sprite*> marks;
    for (int32_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k + 1);
        const PartTrainingItem& slot = *ui->m_PartTrainingItems[static_cast<size_t>(k)];
        EXPECT_EQ(slot.m_AttrTxt->text(), texts[k]);
        // Slots count from 0 and attribute ids from 1, hence k + 1. Only red, green and blue are
        // compared, not alpha.
        const engine::Color want = attrs->GetAttrColorByTypeID(EAllAttrType::eAA_BaseAttrDataType, k + 1);
        const engine::Color got = slot.m_AttrTxt->color();
        EXPECT_FLOAT_EQ(got.r, want.r);
        EXPECT_FLOAT_EQ(got.g, want.g);
        EXPECT_FLOAT_EQ(got.b, want.b);
        // the mark is the template's picture of that attribute
        ASSERT_NE(slot.m_AttrIcon->sprite(), nullptr);
        EXPECT_EQ(slot.m_AttrIcon->sprite(), slot.m_AttrImgs[static_cast<size_t>(k)]->sprite());
        marks.push_back(slot.m_AttrIcon->sprite().get());
    }
    // four attributes, four marks
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(std::unique(marks.begin(), marks.end()), marks.end());
}

TEST_F(LessonsTest, CancellingTheRunningLessonAsksAQueuedOneDoesNot) {
    Lessons({{601, EPartType::ePT_Using, 300}, {602, EPartType::ePT_Waiting, 1800}});
    PartUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    // The second slot is sent as 2. A waiting lesson is cancelled without a question, so the call
    // is there at once.
    ui->m_PartTrainingItems[1]->Cancel();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UICancelTraining(2)"});
    ClearSent();
    // For the running lesson nothing may be sent until the box is answered with yes; the empty
    // list proves that the press alone does not cancel.
    ui->m_PartTrainingItems[0]->Cancel();
    EXPECT_TRUE(Sent().empty());
    WindowCheck* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_TxtContentMid->text(), "確定要取消「決斷講義」的培訓嗎？");
    box->OnYesButton();
    Until([this] { return !Sent().empty(); }, 30);
    EXPECT_EQ(Sent(), std::vector<std::string>{"UICancelTraining(1)"});
}

TEST_F(LessonsTest, AnAttributeAtTheCapRefusesTheLessonItem) {
    // Parameter 13 caps the attributes at 50; only the current level counts.
    struct Case {
        int16_t lv;
        bool sent;
    };
    // The limit is inclusive: 49 may still train, 50 may not, and a level already above the cap is
    // refused as well.
    const Case cases[] = {{49, true}, {50, false}, {51, false}, {1, true}};
    auto item = std::make_shared<ZyItemData>(900001, 601);
    item->Amount = 2;
    for (const Case& c : cases) {
        ClearSent();
        // Toasts pile up over the cases, so the count is taken before the press and exactly one
        // more is expected after a refusal.
        const size_t toasts = Toasts().size();
        SetAttr(EBaseAttrDataType::eBAD_Attr1, c.lv, 0);
        // The cell is built without a template or owner, so this exercises only SetData and
        // UseItem. The call carries 601, the second value given to the item, and not 900001.
        PartPartItem cell(nullptr, nullptr);
        cell.SetData(item, 0);
        cell.UseItem();
        Frames(2);
        if (c.sent) {
            EXPECT_EQ(Sent(), std::vector<std::string>{"UIUseTrainingItem(601)"}) << c.lv;
        } else {
            EXPECT_TRUE(Sent().empty()) << c.lv;
            ASSERT_EQ(Toasts().size(), toasts + 1) << c.lv;
            EXPECT_EQ(Toasts().back(), "此屬性已達等級上限。") << c.lv;
        }
    }
}

TEST_F(LessonsTest, ACollectedLessonHidesAtOnceAndComesBackWhenTheAnswerRefusesIt) {
    Lessons({{602, EPartType::ePT_Finish, 0}, {601, EPartType::ePT_Using, 300}});
    PartUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    const PartItemData* finished = Items()->PartItems()[0].get();
    // Collecting sends the slot's number and hides the lesson without waiting for an answer. Only
    // the drawing changes: the running lesson moves into the freed place while the store keeps
    // both.
    ui->m_PartTrainingItems[0]->Onclick();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIGetTrainingExp(1)"});
    EXPECT_EQ(Drawn(*ui), std::vector<const PartItemData*>{Items()->PartItems()[1].get()});  // the next one moves up
    EXPECT_EQ(Items()->PartItems().size(), 2u);  // the store is the server's
    // The answer redraws from the store: unchanged, so the lesson is back.
    UIManager::OnRefresh(ERefresh::eER_UpdatePart, nullptr);
    EXPECT_EQ(Drawn(*ui).front(), finished);
    // A running lesson's press only shows its countdown.
    ClearSent();
    // After the redraw the running lesson is back in the second slot, so this press reaches it and
    // not the finished one.
    ui->m_PartTrainingItems[1]->Onclick();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(LessonsTest, TheButtonsFollowTheSlots) {
    PartUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(Shown(ui->m_FinishButton));  // no lessons at all
    EXPECT_FALSE(Shown(ui->m_GetAllButton));
    EXPECT_TRUE(Shown(ui->m_Charactrers[0]));  // no lesson running: the first figure
    Lessons({{602, EPartType::ePT_Finish, 0}});
    // The store was changed with the window already open, so the refresh is what brings the
    // buttons up to date.
    ui->Refresh(ERefresh::eER_UpdatePart, nullptr);
    EXPECT_TRUE(Shown(ui->m_FinishButton));
    // With only a finished lesson there is nothing left to speed up: the button stays visible but
    // cannot be pressed and is drawn at half alpha, while the collect button works.
    EXPECT_FALSE(ui->m_FinishButton->interactable());
    EXPECT_FLOAT_EQ(ui->m_FinishButton->gameObject()->GetComponent<engine::Image>()->color().a, 0.5f);
    EXPECT_TRUE(ui->m_GetAllButton->interactable());
    ui->AllGet();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIGetAllTrainingExp()"});
    // An empty slot opens the chooser over the attributes.
    ui->m_PartTrainingItems[3]->Onclick();
    EXPECT_TRUE(Shown(ui->m_PartArea));
    EXPECT_FALSE(Shown(ui->m_Attrs));
    ui->ClosePartArea();
    EXPECT_FALSE(Shown(ui->m_PartArea));
}

TEST_F(LessonsTest, PendingExperienceThatCrossesALevelShowsTheGain) {
    // Level rows: m_AttrExp 0, 60, 140, 240 (level 3 from 60 up to 140); m_AttrValue 10, 20, 30, 40.
    SetAttr(EBaseAttrDataType::eBAD_Attr2, 2, 55);
    SetAttr(EBaseAttrDataType::eBAD_Attr3, 3, 70);
    // Attribute 2 goes from 55 to 65, past the 60 where level 3 begins, so its row shows the level
    // it will reach. Attribute 3 goes from 70 to 110, short of 140, and keeps its level.
    Lessons({{602, EPartType::ePT_Using, 300}, {603, EPartType::ePT_Waiting, 600}});  // +10 to 2, +40 to 3
    PartUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    PartAttrItem& crossing = *ui->m_PartAttrItems[1];  // 65: level 3
    PartAttrItem& within = *ui->m_PartAttrItems[2];    // 110: still level 3
    EXPECT_EQ(crossing.m_LvTxt->text(), "3");
    EXPECT_EQ(crossing.m_GainTxt->text(), "+10");
    // The up mark and the experience bar exclude each other: a row that will cross a level shows
    // the mark and the gain, the other only the bar.
    EXPECT_TRUE(Shown(crossing.m_Up));
    EXPECT_FALSE(Shown(crossing.m_ExpBar));
    EXPECT_EQ(within.m_LvTxt->text(), "3");
    EXPECT_FALSE(Shown(within.m_Up));
    EXPECT_FALSE(Shown(within.m_GainTxt));
    EXPECT_TRUE(Shown(within.m_ExpBar));
    // The running lesson counts with its full 10 although 300 seconds are left.
    EXPECT_EQ(PartAttrItem::PendingExp(EBaseAttrDataType::eBAD_Attr2), 10);
}

TEST_F(LessonsTest, TheCaptionsTellTheRowsApartFromTheProfilesValues) {
    // The profile shows level 3 of attribute 1 as 30+15 and attribute 2 at level 2; here the
    // first row shows 30 alone and the second the level its pending lesson reaches.
    DB::Card()->m_ExpertAttr.Set(EBaseAttrDataType::eBAD_Attr1, 15);
    SetAttr(EBaseAttrDataType::eBAD_Attr1, 3, 70);
    SetAttr(EBaseAttrDataType::eBAD_Attr2, 2, 55);
    Lessons({{602, EPartType::ePT_Using, 300}});  // +10 to 2: level 3
    PartUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    // The profile joins the base value and the expert bonus in one text; the row below must leave
    // the 15 out even though it is set in the store.
    EXPECT_EQ(CompanyUI::AttrValueText(30, 15), "30+15");
    EXPECT_EQ(ui->m_PartAttrItems[0]->m_ValueTxt->text(), "30");
    EXPECT_EQ(ui->m_PartAttrItems[1]->m_LvTxt->text(), "3");
    EXPECT_TRUE(Shown(ui->m_PartAttrItems[1]->m_Up));
    // Gives an empty string when the object is missing, inactive or without text. The searches
    // below then fail as a plain mismatch and print what was read, with no null pointer to follow.
    auto caption = [&](const char* path) {
        engine::GameObject* go = UIElement::Find(ui->m_Attrs.get(), path);
        auto* text = go ? go->GetComponent<engine::UIText>() : nullptr;
        return go && go->activeSelf() && text ? text->text() : std::string();
    };
    EXPECT_NE(caption("txt_base").find("不含專家加成"), std::string::npos) << caption("txt_base");
    // the arrow's caption is about the rows a lesson lifts a level, the pale bar's about the others
    EXPECT_NE(caption("legend/text").find("領取後升級的等級"), std::string::npos) << caption("legend/text");
    EXPECT_NE(caption("pending/text").find("已安排課程的經驗"), std::string::npos) << caption("pending/text");
    // under the panels, so the chooser hides them with the rows
    ui->OpenPartArea();
    // The captions were looked up under m_Attrs, so hiding it takes them off the screen together
    // with the rows.
    EXPECT_FALSE(Shown(ui->m_Attrs));
}

}  // namespace
