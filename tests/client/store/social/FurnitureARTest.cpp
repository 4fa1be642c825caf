// Flows 67 and 41 through their handlers: the owned furniture and the room's
// layout, the AR images and the toast of a newly unlocked one.
#include "client/store/social/ARDB.h"
#include "client/store/social/FurnitureDB.h"
#include "client/store/social/UpdateARData.h"
#include "client/store/social/UpdateFurnitureData.h"
#include "engine/core/Scene.h"
#include "tests/client/store/StoreFlowTest.h"

namespace {

class FurnitureARTest : public storetest::StoreFlowTest {
protected:
    void Furniture67(int32_t op, const std::string& table) {
        Flow(&UpdateFurnitureData::OnUpdateFurnitureData, 67, op, "FurnitureInfo = " + table);
    }
    void AR41(int32_t op, const std::string& table) { Flow(&UpdateARData::OnUpdateARData, 41, op, "ARInfo = " + table); }
    FurnitureDB& Furniture() { return *DB::Furniture(); }
    // The toasts queued since the last call.
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        if (auto* h = Notices<SystemMessageHandler>(EMessageType::eMT_SystemMessage)) {
            for (const SystemMessagePacket& p : h->m_SystemMessageQueue) texts.push_back(p.Content);
            h->m_SystemMessageQueue.clear();
        }
        return texts;
    }
    static std::vector<int32_t> Layout(const FurnitureLayoutData& l) {
        return {l.m_Wall,     l.m_Floor,          l.m_Window, l.m_Carpet,   l.m_Sofa,     l.m_Showcase,
                l.m_Wardrobe, l.m_Bed, l.m_WallDecoration, l.m_Desk, l.m_Bookcase, l.m_Decoration};
    }
};

TEST_F(FurnitureARTest, OwnedFurnitureByKindAndTheLayout) {
    EXPECT_EQ(Layout(Furniture().FurnitureLayout()),
              (std::vector<int32_t>{1, 101, 201, 701, 301, 401, 501, 601, 801, 901, 1001, 1101}));
    // 102 and 101 are both floors, 301 a sofa; 999 is no furniture.
    Furniture67(1, "{{ID = 102, Amount = 1}, {ID = 301, Amount = 2}, {ID = 101, Amount = 3}, {ID = 102, Amount = 4},"
                   " {ID = 999, Amount = 1}, {ID = 301, Amount = 0}}");
    const auto& map = Furniture().m_FurnitureMap;
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.At(0).first, EFurniture::eF_Floor);  // kinds in order of first report
    const std::vector<FurniteData>& floors = map.At(0).second;
    ASSERT_EQ(floors.size(), 2u);
    EXPECT_EQ(floors[0].m_ID, 102);
    EXPECT_EQ(floors[0].m_Amount, 4);  // the second amount replaces the first
    EXPECT_EQ(floors[1].m_ID, 101);
    ASSERT_EQ(map.At(1).second.size(), 1u);
    EXPECT_EQ(map.At(1).second[0].m_Amount, 0);  // an amount of 0 keeps its entry
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "999"));

    // A place the message lacks becomes 0; the held layout object stays.
    const FurnitureLayoutData* held = &Furniture().FurnitureLayout();
    Furniture67(2, "{Wall = 2, Floor = 102, Window = 202, Sofa = 302, Showcase = 402, Wardrobe = 502, Bed = 602,"
                   " WallDecoration = 802, Desk = 902, Bookcase = 1002, Decoration = 1102}");
    EXPECT_EQ(&Furniture().FurnitureLayout(), held);
    EXPECT_EQ(Layout(*held), (std::vector<int32_t>{2, 102, 202, 0, 302, 402, 502, 602, 802, 902, 1002, 1102}));

    for (int32_t op : {0, 3}) Furniture67(op, "{{ID = 201, Amount = 1}}");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: eUFOP_None"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 3"));
    EXPECT_EQ(map.size(), 2u);
    EXPECT_TRUE(Codes().empty());  // the furniture flow tells no screen

    DB::instance()->ReSet();
    EXPECT_TRUE(DB::Furniture()->m_FurnitureMap.empty());
    EXPECT_EQ(DB::Furniture()->FurnitureLayout().m_Carpet, 701);
}

TEST_F(FurnitureARTest, ImagesAreKeptOnceAndANewOneIsToastedWhenAScreenCanShowIt) {
    AR41(0, "{{ID = 1}, {ID = 2}}");
    EXPECT_TRUE(Toasts().empty());
    AR41(1, "{{ID = 2}, {ID = 4}}");  // 4 is Boyu's: text 311
    EXPECT_EQ(Toasts(), std::vector<std::string>{"解鎖了林柏宇的AR照片"});
    EXPECT_EQ(DB::AR()->ARList(), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_TRUE(DB::AR()->ContainsAR(4));
    EXPECT_FALSE(DB::AR()->ContainsAR(3));
    EXPECT_TRUE(Codes().empty());

    // An id without a row is kept without a toast; an empty list toasts nothing.
    AR41(1, "{{ID = 5}, {ID = 77}}");
    AR41(1, "{}");
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(DB::AR()->ARList(), (std::vector<int32_t>{1, 2, 4, 5, 77}));

    // During a stage performance: kept, no toast.
    Stack(UIName::EUI::ui_mainstage_performance);
    AR41(1, "{{ID = 3}}");
    EXPECT_TRUE(Toasts().empty());
    EXPECT_TRUE(DB::AR()->ContainsAR(3));
    m_Manager->m_UI.clear();

    // With no screen up: no toast either.
    UIManager::UnhookPreemptTopUI();
    DB::instance()->ReSet();
    AR41(1, "{{ID = 1}}");
    EXPECT_TRUE(Toasts().empty());
    EXPECT_TRUE(DB::AR()->ContainsAR(1));

    AR41(2, "{{ID = 2}}");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 2"));
    EXPECT_FALSE(DB::AR()->ContainsAR(2));
}

TEST_F(FurnitureARTest, NoToastInTheDialogueScene) {
    engine::DontDestroyOnLoad(m_Home->gameObject());
    engine::SceneManager::RegisterScene("DialogScene", [] {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("DialogScene"));
    Frames(1);
    ASSERT_TRUE(m_Manager->IsInStagePerformanceUI());
    AR41(1, "{{ID = 2}}");
    EXPECT_TRUE(Toasts().empty());
    EXPECT_TRUE(DB::AR()->ContainsAR(2));
}

}  // namespace
