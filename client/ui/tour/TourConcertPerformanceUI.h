#pragma once
// The tour contest played back: four attribute rounds and the guard round, each
// counting both sides' scores up, with the cards' HP losses after rounds 1 to 4.
// The scores are computed once before anything shows; the finish request goes
// out once, from the last round or a confirmed skip.
#include <array>
#include <memory>
#include <vector>

#include "client/store/social/TourConcertDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/tour/PlaybackPauseSet.h"
#include "client/ui/tour/TourBattleScore.h"
#include "client/ui/tour/TourConcertCards.h"
#include "engine/core/Routine.h"

class ZyMainMapQueryRow;
namespace engine {
class Image;
class Tween;
class UIText;
}  // namespace engine

enum class ETourConcertPerformanceState : int32_t {
    eTPS_None = 0,
    eTPS_Attr1 = 1,
    eTPS_Attr2 = 2,
    eTPS_Attr3 = 3,
    eTPS_Attr4 = 4,
    eTP_Protect = 5,
    eTPS_End = 6,
};

class TourConcertPerformanceUI : public MainMenu {
public:
    static constexpr float SCORE_SPEED = 2.0f;

    bool Init(IAsyncRequestLoad* request) override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}
    void OnBackKey() override;

    void GetChilds();
    void CaculateScore();
    void InitData();  // the fill step
    void SetData();   // starts the round of m_State
    void PlayPlusScore();
    engine::Routine PlayRandom();
    void StopPlusScore();
    void PlayNext();
    void FinishConcertTour();
    void EndConcertTour();
    void SetHpData();
    float GetAttrWeight(int32_t k) const;
    void SkipPerformance();
    void Pause();
    void Resume();

    int32_t m_StageID = 0;
    std::vector<int32_t> m_TeamID;
    ConcertKey m_ConcertKey;
    const ZyMainMapQueryRow* m_SceneData = nullptr;
    TourConcertEnemyData* m_EnemyData = nullptr;
    TourBattle::ContestScore m_Score;
    int32_t m_WinnerScore = 0;
    ETourConcertPerformanceState m_State = ETourConcertPerformanceState::eTPS_Attr1;
    bool m_SendFinishLock = false;
    PlaybackPauseSet m_PauseSet;

    std::array<std::unique_ptr<TourConcertPerformanceCard>, 3> m_PlayerCards, m_EnemyCards;
    engine::Ref<engine::Image> m_PlayerAvatar, m_PlayerFrame, m_EnemyAvatar, m_EnemyFrame, m_PlayerBar, m_EnemyBar;
    engine::Ref<engine::UIText> m_PlayerName, m_EnemyName, m_PlayerTotal, m_EnemyTotal, m_PlayerRound, m_EnemyRound, m_TagTxt;
    std::array<engine::Ref<engine::GameObject>, 4> m_TagImgs;
    engine::Ref<engine::Tween> m_TagTween, m_PlayerScoreTween, m_EnemyScoreTween, m_DisappearTween;

private:
    int32_t RoundScore(const TourBattle::SideScore& side, int32_t s) const;
    int32_t NowScore(const TourBattle::SideScore& side, int32_t s) const;
    bool m_Found = false;
    engine::RoutineHandle m_PlusScore;
    engine::Connection m_TagEnd, m_DisappearEnd;
};
