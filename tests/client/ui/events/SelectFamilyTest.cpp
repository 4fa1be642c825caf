// The select family's other members over sample rows of group 5: cards in the
// order the table first names the targets, targets without a select row left
// out, the plate of target types outside 1 to 5 kept as the template has it, and
// each member answering only code 0 and its own code.
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/ui/events/ActivitySelectUI.h"
#include "engine/assets/Texture.h"
#include "engine/ui/Graphic.h"
#include "tests/client/ui/events/EventsUITest.h"

namespace {

using namespace eventuitest;
using shoptest::EUI;

class SelectFamilyTest : public EventsUITest {
protected:
    template <class S>
    S* Push(EUI eui, ERecommendActivityType type) {
        auto data = std::make_shared<RecommendActivityQueryData>(*m_Data);
        data->m_ID = 5301;
        data->m_Type = type;
        data->m_TypeValue = 5;
        return OpenScreen<S>(eui, [data](S* s) { s->m_Data = data; });
    }
    static std::string SpriteOf(const engine::Ref<engine::Image>& image) {
        return image && image->sprite() ? image->sprite()->name() : std::string("(none)");
    }
};

TEST_F(SelectFamilyTest, CardsFollowTheTablesTargetOrderAndOnlyTheOwnCodeRebuilds) {
    // Score group 5: select rows for targets 3, 1, 5 in that order; target 2 has none.
    auto* score = Push<ScoreActivitySelectUI>(EUI::ui_scoreactivity_select, ERecommendActivityType::eRAT_ScoreActivity);
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->m_Items.size(), 3u);
    const int32_t targets[] = {3, 1, 5};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<int32_t>(score->m_Items[i]->m_Row->m_ScoreTargetType), targets[i]) << i;
    EXPECT_EQ(SpriteOf(score->m_Items[2]->m_NameImage), SpriteOf(score->m_Items[2]->m_NameImages[4]));  // the NPC plate
    EXPECT_EQ(SpriteOf(score->m_Items[0]->m_NameImage), SpriteOf(score->m_Items[0]->m_NameImages[2]));
    // Not its code: the cards stay as they are; its own code and 0 refill them.
    score->m_Items[0]->m_Row = nullptr;
    for (ERefresh other : {ERefresh::eER_UpdatePlotActivity, ERefresh::eER_ComplexActivity, ERefresh::eER_MissionActivity})
        score->Refresh(other, nullptr);
    EXPECT_EQ(score->m_Items[0]->m_Row, nullptr);
    score->Refresh(ERefresh::eER_ScoreActivity, nullptr);
    ASSERT_NE(score->m_Items[0]->m_Row, nullptr);
    EXPECT_EQ(score->m_Items.size(), 3u);  // no new card

    // Complex group 5: target types 6 and 0 still get cards, with the template's plate.
    auto* complex = Push<ComplexActivitySelectUI>(EUI::ui_complexactivity_select, ERecommendActivityType::eRAT_ComplexActivity);
    ASSERT_NE(complex, nullptr);
    ASSERT_EQ(complex->m_Items.size(), 2u);
    EXPECT_EQ(static_cast<int32_t>(complex->m_Items[0]->m_Row->m_ComplexTargetType), 6);
    EXPECT_EQ(static_cast<int32_t>(complex->m_Items[1]->m_Row->m_ComplexTargetType), 0);
    EXPECT_EQ(SpriteOf(complex->m_Items[0]->m_NameImage), "ev_plate_1");
    complex->m_Items[1]->m_Row = nullptr;
    for (ERefresh other : {ERefresh::eER_UpdatePlotActivity, ERefresh::eER_ScoreActivity, ERefresh::eER_MissionActivity})
        complex->Refresh(other, nullptr);
    EXPECT_EQ(complex->m_Items[1]->m_Row, nullptr);
    complex->Refresh(ERefresh::eER_BackRefresh, nullptr);
    EXPECT_NE(complex->m_Items[1]->m_Row, nullptr);
}

}  // namespace
