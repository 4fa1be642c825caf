// The sample world's widget screen through the real loader: the list, the grid and
// the pager filled, driven through the input, and drawn against a reference picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/audio/AudioMgr.h"
#include "client/audio/SoundTypes.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/widgets/WidgetSample.h"
#include "client/ui/widgets/components/ToggleComponents.h"
#include "engine/render/FrameRenderer.h"
#include "engine/template/Template.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/framework/FrameworkTest.h"
#include "tests/support/ImageCompare.h"

namespace {

using namespace engine;

class WidgetSampleTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Screen::SetResolution(720, 1280);
        FrameRenderer::Reset();
        RegisterSoundTypes();
        // The sound manager of the first scene: the cells' sounds play through it.
        auto audio = IResources::Load<Template>("AudioMgr");
        ASSERT_TRUE(audio && audio->Instantiate());
        ResourceLoader::Instance()->RequestUI("ui_sample", [this](std::shared_ptr<Template> t) { tpl = std::move(t); });
        ASSERT_TRUE(Until([this] { return tpl != nullptr; }));
        root = tpl->Instantiate(nullptr, "ui_sample");
        ASSERT_TRUE(root);
        root->GetComponent<Canvas>()->SetSortingOrder(800);  // over the screen manager's own canvases
        sample = root->GetComponent<WidgetSample>();
        ASSERT_TRUE(sample);
        Frames(2);
    }
    void TearDown() override {
        FrameRenderer::Reset();
        FrameworkTest::TearDown();
    }
    // The numbers the live cells of a list show, in live order.
    static std::vector<std::string> Shown(const ScrollView* view) {
        std::vector<std::string> out;
        for (int i = 0; i < view->liveCount(); ++i) {
            auto* cell = static_cast<WidgetSampleCell*>(view->liveCell(i));
            out.push_back(cell->IsValid() ? cell->m_Text->text() : "-");
        }
        return out;
    }
    static std::vector<std::string> Pages(const WidgetSampleLoop* loop) {
        std::vector<std::string> out;
        for (const auto& c : loop->cells()) out.push_back(UIElement::Get<UIText>(c.get(), "txt")->text());
        return out;
    }
    std::shared_ptr<Template> tpl;
    GameObject* root = nullptr;
    WidgetSample* sample = nullptr;
};

TEST_F(WidgetSampleTest, TheListGridAndPagerAreFilledFromTheSample) {
    ScrollView* list = sample->m_List.get();
    ScrollView* grid = sample->m_Grid.get();
    WidgetSampleLoop* pager = sample->m_Pager.get();
    ASSERT_TRUE(list && grid && pager);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(list->cellsMade(), 7) << "six rows shown plus one";
    EXPECT_EQ(grid->liveCount(), 15) << "three columns of four rows plus one";
    EXPECT_EQ(Shown(grid).front(), "1");
    EXPECT_EQ(Shown(grid).back(), "15");
    EXPECT_EQ(Pages(pager), (std::vector<std::string>{"2", "3", "1", "2", "3"}));
    ASSERT_EQ(pager->pagePoints().size(), 3u);
    EXPECT_EQ(pager->pagePoints()[0]->sprite()->name(), "dot_on");
    EXPECT_EQ(pager->pagePoints()[1]->sprite()->name(), "dot_off");
    // The components on the cells: texts from the text table, sounds on the buttons.
    auto* cell = static_cast<WidgetSampleCell*>(list->liveCell(0));
    EXPECT_EQ(UIElement::Get<UIText>(cell->gameObject(), "btn/label")->text(), "確定");
    EXPECT_EQ(UIElement::Get<UIText>(grid->liveCell(0)->gameObject(), "lbl")->text(), "經驗值");
}

TEST_F(WidgetSampleTest, ItLooksLikeItsReferencePicture) {
    const Texture2D& frame = FrameRenderer::DrawFrame();
    EXPECT_EQ(frame.width(), 720);
    EXPECT_EQ(frame.height(), 1280);
    const auto m = zytest::MatchReference(frame, zytest::SourceDir() + "/tests/client/ui/widgets/reference/ui_sample.png");
    EXPECT_TRUE(m.ok) << m.message;
}

TEST_F(WidgetSampleTest, DragsTapsAndButtonsDriveTheWidgets) {
    ScrollView* list = sample->m_List.get();
    WidgetSampleLoop* pager = sample->m_Pager.get();
    // The list scrolled up by a drag shows later items in recycled cells.
    const Vector2 listCentre = Input::ScreenPointOf(list->gameObject());
    Input::QueueDrag(listCentre + Vector2{0, -150}, listCentre + Vector2{0, 250}, 8);
    Frames(12);
    EXPECT_GE(list->m_Index, 3);
    EXPECT_EQ(list->cellsMade(), 7);
    EXPECT_EQ(Shown(list).front(), std::to_string(list->m_Index + 1));

    // A toggle in a cell: its on picture and its label's colour follow it.
    Frames(40);
    GameObject* toggle = UIElement::Find(list->liveCell(2)->gameObject(), "toggle");
    Input::QueueClick(Input::ScreenPointOf(toggle));
    Frames(1);
    EXPECT_TRUE(toggle->GetComponent<Toggle>()->isOn());
    EXPECT_TRUE(UIElement::Find(toggle, "on")->activeSelf());
    EXPECT_FALSE(UIElement::Find(toggle, "off")->activeSelf());
    EXPECT_EQ(UIElement::Get<UIText>(toggle, "label")->color(), Color::white());

    // The next button turns the pager one page.
    Input::QueueClick(Input::ScreenPointOf(UIElement::Find(root, "pager/btn_next")));
    Frames(40);
    EXPECT_EQ(pager->GetNowIndex(), 1);
    EXPECT_EQ(pager->pagePoints()[1]->sprite()->name(), "dot_on");
    EXPECT_TRUE(AudioMgr::IsValid());
}

}  // namespace
