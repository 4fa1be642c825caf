#pragma once
// The star arena fight played back on the client: both sides' scores from the
// current arena stage row, counted up in four phases (base, then one per card),
// the phase winners, a closing animation by result and ranks, then one finish
// request with both totals. The server's answer closes the screen.
#include <array>
#include <cstdint>
#include <memory>

#include "client/store/social/PVPDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/tour/PlaybackPauseSet.h"
#include "engine/core/Routine.h"

class PVPQueryRow;
namespace engine {
class Animator;
class GameObject;
class Image;
class UIText;
}  // namespace engine

// One side's scores: the base and the three cards.
class PVPScoreData {
public:
    // The player's side (enemy null) or the opponent's, against the stage row.
    PVPScoreData() = default;
    PVPScoreData(const PVPQueryRow* row, const ZyDB::PvPRankingData* enemy);

    int32_t m_BaseScore = 0;
    int32_t m_Card1Score = 0;
    int32_t m_Card2Score = 0;
    int32_t m_Card3Score = 0;

    // Phase 0 the base, 1 to 3 the cards.
    int32_t Phase(int32_t j) const;
    // The sum of the four, wrapping as 32-bit values do.
    int32_t Total() const;
};

class StarPerformanceUI : public MainMenu {
public:
    static constexpr float m_Track1Time = 6.0f;
    static constexpr float m_Track2Time = 4.0f;
    static constexpr float m_Track3Time = 4.0f;
    static constexpr float m_Track4Time = 4.0f;
    static constexpr float m_TrackWinLose = 2.5f;
    static constexpr const char* CharScoreAnimationWinName = "starperformance_win";
    static constexpr const char* CharScoreAnimationWinNoRankName = "starperformance_win_no_rank";
    static constexpr const char* CharScoreAnimationLoseName = "starperformance_lose";
    // The delayed end step's name, cancelled when the finish went out.
    static constexpr const char* kEndCall = "EndPeroformance";

    bool Init(IAsyncRequestLoad* request) override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}
    void OnDestroy() override;

    void GetChilds();
    void SetData();
    void CaculateBattle();
    void SetPlayData();
    engine::Routine UpdateScore();
    void SetFinalScore();
    void PlayWinLose();
    void EndPeroformance();
    void Skip();
    void Pause();
    void Resume();

    ZyDB::PvPRankingDataPtr m_EnemyRankingData;
    PVPScoreData m_PlayerData, m_EnemyData;
    float m_HigherScore = 0.0f;
    bool m_IsPlayerWin = false;
    std::array<bool, 4> m_WinLose{};
    bool m_PlayEnd = false;
    bool m_RankEnd = false;
    // The finish request went out; it goes out once.
    bool m_SendFinish = false;
    // The closing animation played, for tests and the log.
    const char* m_ClosingState = "";
    PlaybackPauseSet m_PauseSet;

    // One side of the board.
    struct Side {
        engine::Ref<engine::UIText> m_Total;
        engine::Ref<engine::Image> m_Bar;
        std::array<engine::Ref<engine::UIText>, 3> m_Talk;
        std::array<engine::Ref<engine::Image>, 3> m_Pic1, m_Pic2;
        std::array<engine::Ref<engine::GameObject>, 3> m_Pic2Group;
        std::array<engine::Ref<engine::UIText>, 4> m_PhaseScore;
        std::array<engine::Ref<engine::GameObject>, 4> m_Win, m_Lose;
    };
    Side m_Player, m_Enemy;
    engine::Ref<engine::UIText> m_EnemyName;
    engine::Ref<engine::UIText> m_PlayerName;
    engine::Ref<engine::Image> m_PlayerAvatar, m_PlayerFrame, m_EnemyAvatar, m_EnemyFrame;
    engine::Ref<engine::UIText> m_PlayerRankBefore, m_PlayerRankAfter, m_EnemyRankBefore, m_EnemyRankAfter;
    engine::Ref<engine::Animator> m_Animator;

private:
    // The phase's score text and the total text count together: the phase shows the
    // whole part of shown, the total before + that (before: the earlier phases'
    // scores, as their texts show them); the bar: (before + shown) / the higher total.
    void DrawShown(Side& side, int32_t phase, int32_t before, float shown);
    void DrawCounted(Side& side, int32_t phase, int32_t before, int32_t whole, float shown);
    // A phase's win and lose marks: the base's once it has counted up, a card's with the loser's dimming.
    void ShowPhaseResult(int32_t phase, bool shown);
    void Grey(Side& side, size_t slot);
    int32_t OwnRank() const;
    bool m_Found = false;
    engine::RoutineHandle m_Counting;
};
