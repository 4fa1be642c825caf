#pragma once
// The score event's page for one target: title, period and description, the
// player's avatar, score and standing, the goal bar, the board's top three and
// the buttons to the event stage, the rewards, the guide story and the board.
// Drawn over the screen below, which the opener re-enables.
#include <cstdint>
#include <memory>

#include "client/ui/events/EventRankRows.h"
#include "client/ui/framework/MainMenu.h"

class RecommendActivityQueryData;
class ScoreActivityQueryRow;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

class ScoreActivityUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override;

    void SetData();
    void SetHint();
    void OpenMapInfoWindow();
    void OpenScoreActivityRewardWindow();
    void WatchGuideStory();
    void OpenScoreActivityRankWindow();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_ScoreTargetType = 0;
    std::unique_ptr<WindowScoreRankElement> m_List[3];

    engine::Ref<engine::UIText> m_TitleTxt, m_TimeTxt, m_ContentTxt, m_GoalTxt, m_NameTxt, m_LevelTxt, m_RankTxt, m_ScoreTxt;
    engine::Ref<engine::Button> m_StageBtn, m_RewardBtn, m_StoryBtn, m_RankBtn;
    engine::Ref<engine::GameObject> m_RewardHint, m_LockLabel, m_UnlockLabel;
    engine::Ref<engine::Image> m_GoalBar, m_Avatar, m_AvatarBG, m_AvatarFrame, m_RankStar;

private:
    void GetChilds();
    const ScoreActivityQueryRow* RowByCondition(int32_t condition) const;
    const ScoreActivityQueryRow* RowByProgram(int32_t program) const;
    bool m_Found = false;
};
