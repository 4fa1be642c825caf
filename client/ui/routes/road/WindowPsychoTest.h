#pragma once
// The personality quiz window window_mindtest: a cover, one page per question
// with up to four answers, then the result the answers pointed to most often.
// The end reports the result and destroys the window; the quiz of group 1 then
// opens the first choice of the main lead. The counts live only in the window:
// closing it any other way sends nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "client/ui/framework/WindowUI.h"

class PsychoTestQueryRow;
class RecommendActivityQueryData;
namespace engine {
class Button;
class GameObject;
class Image;
class Toggle;
class ToggleGroup;
class UIText;
}  // namespace engine

class WindowPsychoTest : public WindowUI {
public:
    enum class EPsychoTestPage : int32_t {
        ePTP_Cover = 0,
        ePTP_Option = 1,
        ePTP_Result = 2,
    };

    // The key with the most answers among 1 to 4: a tie goes to the smaller key,
    // no answers give 1.
    static int32_t ResultOf(const std::map<int32_t, int32_t>& counts);

    void GetChilds() override;
    void Init() override;

    void SetPage(EPsychoTestPage page);
    void SetPageCover();
    void SetPageOption();
    void SetPageResult();
    void StartTest();
    void SetOption(bool on, int32_t index);
    void SubmitTest();
    void EndTest();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    bool m_IsDefault = false;
    const PsychoTestQueryRow* m_PsychoTestCover = nullptr;
    std::vector<const PsychoTestQueryRow*> m_PsychoTestOptions;
    std::vector<const PsychoTestQueryRow*> m_PsychoTestResults;
    int32_t m_ID = 0;
    int32_t m_Group = 1;
    int32_t m_Page = 1;
    int32_t m_MaxPage = 0;
    int32_t m_SelectedOption = -1;
    std::map<int32_t, int32_t> m_ResultCount{{1, 0}, {2, 0}, {3, 0}, {4, 0}};

    engine::Ref<engine::GameObject> m_PageCover, m_PageOption, m_PageResult;
    engine::Ref<engine::UIText> m_CoverTitle, m_CoverContent, m_RewardText;
    engine::Ref<engine::Button> m_SkipButton, m_StartButton;
    engine::Ref<engine::UIText> m_QuestionText, m_SubmitButtonText, m_PageNumberText;
    engine::Ref<engine::Toggle> m_Options[4];
    engine::Ref<engine::UIText> m_OptionsText[4];
    engine::Ref<engine::ToggleGroup> m_OptionsToggleGroup;
    engine::Ref<engine::Button> m_SubmitButton, m_EndButton;
    engine::Ref<engine::Image> m_ResultTitles[4];
    engine::Ref<engine::UIText> m_ResultContentText, m_NameText;
    engine::Ref<engine::Image> m_ResultImage;

private:
    // This page's answers, in table order.
    std::vector<const PsychoTestQueryRow*> PageOptions() const;
};
