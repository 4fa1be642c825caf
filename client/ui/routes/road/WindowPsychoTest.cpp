/*
 * Runs a personality quiz through three pages in one window: a cover, the questions and the
 * result. Init loads the rows of one test group and shows the cover; StartTest and SubmitTest then
 * move m_Page forward and redraw through SetPage. Each submitted answer adds one to a tally in
 * m_ResultCount, and ResultOf turns that tally into the result key, both for the result page and
 * for the request EndTest sends. Finishing group 1 also opens the choice of the main lead.
 */
#include "client/ui/routes/road/WindowPsychoTest.h"

#include <algorithm>
#include <string>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/PsychoTestDB.h"
#include "client/tables/PsychoTestQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/routes/road/RouteWindows.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

// The window's heights: the cover's, and the questions' and result's.
constexpr float kCoverHeight = 760;
constexpr float kPageHeight = 980;

const engine::Color kAnswerColour = engine::Color32(79, 81, 106, 255);
const engine::Color kChosenColour = engine::Color(1, 1, 1, 1);

void Bind(engine::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}

// A missing table or row gives an empty string, so the pages blank a text instead of keeping an
// earlier one.
std::string StageText(int32_t id) {
    const StageTextQueryTable* t = QueryDB::StageText();
    const ZyStageTextQueryRow* row = t ? t->GetDataByID(id) : nullptr;
    return row ? row->m_Content : std::string();
}

}  // namespace

// Picks the key from 1 to 4 with the highest count; other keys are ignored. The comparison is
// strict, so a tie goes to the lower key: counts of 1 for key 1 and 2 each for keys 2 and 4 give
// 2. An empty tally gives 1.
int32_t WindowPsychoTest::ResultOf(const std::map<int32_t, int32_t>& counts) {
    auto count = [&counts](int32_t key) {
        auto it = counts.find(key);
        return it == counts.end() ? 0 : it->second;
    };
    int32_t result = 1;
    for (int32_t key = 1; key <= 4; ++key)
        if (count(key) > count(result)) result = key;
    return result;
}

void WindowPsychoTest::GetChilds() {
    ZY_HOTFIX("WindowPsychoTest.GetChilds");
    engine::GameObject* root = gameObject();
    m_PageCover = UIElement::Find(root, "window/cover");
    m_PageOption = UIElement::Find(root, "window/option");
    m_PageResult = UIElement::Find(root, "window/result");
    m_CoverTitle = UIElement::Get<engine::UIText>(root, "window/cover/txt_title");
    m_CoverContent = UIElement::Get<engine::UIText>(root, "window/cover/txt_content");
    m_RewardText = UIElement::Get<engine::UIText>(root, "window/cover/txt_reward");
    m_SkipButton = UIElement::Get<engine::Button>(root, "window/cover/btn_skip");
    m_StartButton = UIElement::Get<engine::Button>(root, "window/cover/btn_start");
    m_QuestionText = UIElement::Get<engine::UIText>(root, "window/option/txt_question");
    m_PageNumberText = UIElement::Get<engine::UIText>(root, "window/option/txt_page");
    m_SubmitButton = UIElement::Get<engine::Button>(root, "window/option/btn_next");
    m_SubmitButtonText = UIElement::Get<engine::UIText>(root, "window/option/btn_next/text");
    m_OptionsToggleGroup = UIElement::Get<engine::ToggleGroup>(root, "window/option/options");
    // The handlers capture this reference and test it before each call, rather than holding a bare
    // this pointer.
    engine::Ref<WindowPsychoTest> self(this);
    // The slot number is captured by value, so each toggle reports its own index from 0 to 3,
    // while the object names count from 01.
    for (int32_t i = 0; i < 4; ++i) {
        const std::string path = engine::Format("window/option/options/option0{0}", i + 1);
        m_Options[i] = UIElement::Get<engine::Toggle>(root, path);
        m_OptionsText[i] = UIElement::Get<engine::UIText>(root, path + "/text");
        if (engine::Toggle* t = m_Options[i].get())
            t->onValueChanged.AddListener([self, i](bool on) { if (self) self->SetOption(on, i); });
    }
    for (int32_t i = 0; i < 4; ++i)
        m_ResultTitles[i] = UIElement::Get<engine::Image>(root, engine::Format("window/result/titles/title0{0}", i + 1));
    m_ResultContentText = UIElement::Get<engine::UIText>(root, "window/result/txt_content");
    m_NameText = UIElement::Get<engine::UIText>(root, "window/result/txt_name");
    m_ResultImage = UIElement::Get<engine::Image>(root, "window/result/img");
    m_EndButton = UIElement::Get<engine::Button>(root, "window/result/btn_end");
    Bind(m_StartButton.get(), [self] { if (self) self->StartTest(); });
    Bind(m_SkipButton.get(), [self] { if (self) self->EndTest(); });
    Bind(m_SubmitButton.get(), [self] { if (self) self->SubmitTest(); });
    Bind(m_EndButton.get(), [self] { if (self) self->EndTest(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
    // All pages start hidden, and SetPage reveals one. If Init returns early, none of them
    // appears.
    UIElement::Show(m_PageCover, false);
    UIElement::Show(m_PageOption, false);
    UIElement::Show(m_PageResult, false);
}

void WindowPsychoTest::Init() {
    ZY_HOTFIX("WindowPsychoTest.Init");
    // Either m_Data or m_IsDefault must be set before this call. Without data the default test
    // runs as id 0 in group 1, the group that leads on to the choice of a lead; when data is
    // present, its id and group are used whatever m_IsDefault says.
    if (!m_IsDefault && !m_Data) return;
    m_ID = m_Data ? m_Data->ID() : 0;
    m_Group = m_Data ? m_Data->m_TypeValue : 1;
    m_PsychoTestCover = nullptr;
    m_PsychoTestOptions.clear();
    m_PsychoTestResults.clear();
    if (const PsychoTestQueryTable* t = QueryDB::PsychoTest()) {
        m_PsychoTestCover = t->GetPsychoTestCoverByGroup(m_Group);
        if (const auto* options = t->GetPsychoTestOptionsByGroup(m_Group)) m_PsychoTestOptions = *options;
        if (const auto* results = t->GetPsychoTestResultsByGroup(m_Group)) m_PsychoTestResults = *results;
    }
    m_MaxPage = 0;
    // In option rows m_PhaseValue is the page number, so the highest one is the number of the last
    // page. No rows leave it at 0.
    for (const PsychoTestQueryRow* row : m_PsychoTestOptions) m_MaxPage = std::max(m_MaxPage, row->m_PhaseValue);
    SetPage(EPsychoTestPage::ePTP_Cover);
}

// The page's fill method runs last and reads the current state, so m_Page has to be set before the
// option page is asked for.
void WindowPsychoTest::SetPage(EPsychoTestPage page) {
    ZY_HOTFIX("WindowPsychoTest.SetPage", page);
    UIElement::Show(m_PageCover, page == EPsychoTestPage::ePTP_Cover);
    UIElement::Show(m_PageOption, page == EPsychoTestPage::ePTP_Option);
    UIElement::Show(m_PageResult, page == EPsychoTestPage::ePTP_Result);
    // the cover holds a picture and a button: a window cut to it, not the questions' full height
    engine::GameObject* window = UIElement::Find(gameObject(), "window");
    if (auto* frame = dynamic_cast<engine::RectTransform*>(window ? window->transform() : nullptr)) {
        // The size is read first and only its height replaced, which keeps the width from the
        // layout.
        engine::Vector2 size = frame->sizeDelta();
        size.y = page == EPsychoTestPage::ePTP_Cover ? kCoverHeight : kPageHeight;
        frame->SetSizeDelta(size);
    }
    switch (page) {
        case EPsychoTestPage::ePTP_Cover: SetPageCover(); break;
        case EPsychoTestPage::ePTP_Option: SetPageOption(); break;
        case EPsychoTestPage::ePTP_Result: SetPageResult(); break;
    }
}

void WindowPsychoTest::SetPageCover() {
    ZY_HOTFIX("WindowPsychoTest.SetPageCover");
    ShopCommon::SetText(m_CoverTitle.get(), m_PsychoTestCover ? StageText(m_PsychoTestCover->m_Title) : std::string());
    ShopCommon::SetText(m_CoverContent.get(), m_PsychoTestCover ? StageText(m_PsychoTestCover->m_Content) : std::string());
    const PsychoTestData* record = DB::IsValid() && DB::PsychoTest() ? DB::PsychoTest()->GetPsychoTest(m_ID, m_Group) : nullptr;
    // Skipping is offered only when the stored record says this test was completed before.
    UIElement::Show(m_SkipButton, record && record->m_IsCompleted);
    // The reward line appears if at least one result of the group carries a mail. Which of the two
    // texts it uses depends on a record existing at all, not on m_IsCompleted.
    const bool mail = std::any_of(m_PsychoTestResults.begin(), m_PsychoTestResults.end(),
                                  [](const PsychoTestQueryRow* row) { return row->m_Mail != 0; });
    UIElement::Show(m_RewardText, mail);
    if (mail)
        ShopCommon::SetText(m_RewardText.get(), Util::GetTextIndex(record ? ETextIndex::eTI_2202_MindTestGetReward
                                                                          : ETextIndex::eTI_2201_MindTestFirstReward));
}

// Returns the rows of the current page in table order. A row's position is also its toggle's
// index, so SetPageOption and SubmitTest must both see the same m_Page for the choice to match the
// answer.
std::vector<const PsychoTestQueryRow*> WindowPsychoTest::PageOptions() const {
    std::vector<const PsychoTestQueryRow*> page;
    for (const PsychoTestQueryRow* row : m_PsychoTestOptions)
        if (row->m_PhaseValue == m_Page) page.push_back(row);
    return page;
}

void WindowPsychoTest::SetPageOption() {
    ZY_HOTFIX("WindowPsychoTest.SetPageOption");
    const std::vector<const PsychoTestQueryRow*> answers = PageOptions();
    // The rows of a page repeat the question, so it is read from the first row and m_Title of the
    // others is not used.
    ShopCommon::SetText(m_QuestionText.get(), answers.empty() ? std::string() : StageText(answers.front()->m_Title));
    for (size_t i = 0; i < 4; ++i) {
        // A page with three answers fills slots 0 to 2 and hides slot 3; rows past the fourth are
        // not shown.
        const bool has = i < answers.size();
        UIElement::Show(m_Options[i], has);
        if (!has) continue;
        ShopCommon::SetText(m_OptionsText[i].get(), StageText(answers[i]->m_Content));
        if (engine::UIText* t = m_OptionsText[i].get()) t->SetColor(kAnswerColour);
    }
    // Clears the choice left from the previous page, so SubmitTest asks for a new one. The toggles
    // are then switched off without notifying, which keeps SetOption from running during the
    // redraw.
    m_SelectedOption = -1;
    for (auto& toggle : m_Options)
        if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(false);
    // With m_MaxPage at 5, pages 1 to 4 offer the next question and page 5 offers to end the test.
    ShopCommon::SetText(m_SubmitButtonText.get(), Util::GetTextIndex(m_Page < m_MaxPage ? ETextIndex::eTI_2203_NextQuestion
                                                                                        : ETextIndex::eTI_2204_TestEnd));
    ShopCommon::SetText(m_PageNumberText.get(), engine::Format("{0}/{1}", m_Page, m_MaxPage));
}

void WindowPsychoTest::SetPageResult() {
    ZY_HOTFIX("WindowPsychoTest.SetPageResult");
    const int32_t key = ResultOf(m_ResultCount);
    const PsychoTestQueryRow* row = nullptr;
    // In result rows m_PhaseValue holds the result key, not a page number as in option rows. The
    // first match wins, and without one the text is blanked and the image is left as it was.
    for (const PsychoTestQueryRow* r : m_PsychoTestResults)
        if (r->m_PhaseValue == key) {
            row = r;
            break;
        }
    ShopCommon::SetText(m_ResultContentText.get(), row ? StageText(row->m_Content) : std::string());
    // Result 1 shows the first title, 2 the third, 3 the fourth; the second is never shown.
    const int32_t shown = key == 1 ? 0 : key == 2 ? 2 : key == 3 ? 3 : -1;
    // Key 4 leaves shown at -1, which matches no index, so all four titles are hidden.
    for (int32_t i = 0; i < 4; ++i) UIElement::Show(m_ResultTitles[i], i == shown);
    const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    ShopCommon::SetText(m_NameText.get(), player ? player->Name() : std::string());
    if (row) ShopCommon::LoadIcon(IALoader, m_ResultImage.get(), row->m_Image + "_1");
}

void WindowPsychoTest::StartTest() {
    ZY_HOTFIX("WindowPsychoTest.StartTest");
    // Set before SetPage, since PageOptions filters by m_Page; question pages count from 1.
    m_Page = 1;
    SetPage(EPsychoTestPage::ePTP_Option);
}

void WindowPsychoTest::SetOption(bool on, int32_t index) {
    ZY_HOTFIX("WindowPsychoTest.SetOption", on, index);
    // Switching from slot 0 to slot 2 can report both an off and an on. The off event leaves
    // m_SelectedOption alone, so whichever comes first, the choice ends at 2.
    if (on) m_SelectedOption = index;
    for (int32_t i = 0; i < 4; ++i)
        if (engine::UIText* t = m_OptionsText[i].get()) t->SetColor(i == m_SelectedOption ? kChosenColour : kAnswerColour);
}

// Counts the chosen answer under its m_Result and moves on. Three pages answered with results 2, 3
// and 2 leave counts of 2 for key 2 and 1 for key 3, so the result page shows key 2.
void WindowPsychoTest::SubmitTest() {
    ZY_HOTFIX("WindowPsychoTest.SubmitTest");
    const std::vector<const PsychoTestQueryRow*> answers = PageOptions();
    // SetPageOption resets the choice to -1, so a page submitted without picking an answer stops
    // here with a message, and neither the tally nor the page changes.
    if (m_SelectedOption < 0 || m_SelectedOption > 3) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_2205_SelectAnswer));
        return;
    }
    // A toggle of a hidden slot cannot be chosen; a page without that answer counts nothing.
    if (static_cast<size_t>(m_SelectedOption) < answers.size()) ++m_ResultCount[answers[static_cast<size_t>(m_SelectedOption)]->m_Result];
    if (m_Page >= m_MaxPage) {
        SetPage(EPsychoTestPage::ePTP_Result);
        return;
    }
    // The page number goes up before the redraw, because SetPageOption reads it for the rows, the
    // button text and the page counter.
    ++m_Page;
    SetPage(EPsychoTestPage::ePTP_Option);
}

void WindowPsychoTest::EndTest() {
    ZY_HOTFIX("WindowPsychoTest.EndTest");
    // Both the skip button and the result page's button come here. The key is worked out again
    // from the tally, so it equals the one on the result page; a skip from the cover with nothing
    // tallied sends key 1.
    const int32_t key = ResultOf(m_ResultCount);
    SendData::PsychoTestComplete(m_ID, m_Group, key);
    if (m_Group == 1)
        UIManager::LoadWindowUI<WindowSelectChar>(UIName::EUI::window_selectchar, [](WindowSelectChar* w) {
            // The type is assigned before Init so that the window is set up for a first choice
            // rather than for a change.
            w->m_Type = ESelectCharPageType::eSCP_FirstSelect;
            w->Init();
        });
    DestroyWindow();
}
