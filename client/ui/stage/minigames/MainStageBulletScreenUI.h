#pragma once
// The message elimination game "ui_mainstage_bulletscreen" (stage event 6): for
// 30 seconds comments scroll right to left across eight lanes; a coloured one
// tapped is eliminated and scores its attribute's base score, a white one tapped
// costs a penalty. The tapped comment's reply is typed into the talk line and
// bubbles float up. The shown score ramps towards the true one and is reported
// while it moves; the true score goes to the performance at the end. The first
// time, a five-step tutorial walks the player through one comment
// (MainStageBulletScreenNovice.cpp).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/stage/IMainStagePerformanceUI.h"
#include "client/ui/stage/minigames/BulletScreenParts.h"
#include "client/ui/stage/minigames/EliminateStageData.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class SystemLockState;
class SystemUnlockQueryRow;
class ZyMainMapQueryRow;
namespace ZyUI {
class WindowNoviceTeaching;
}
namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class UIText;
}  // namespace engine

class MainStageBulletScreenUI : public MainMenu, public ISpecialEventUI {
public:
    static constexpr int32_t TRAIL_COUNT = 8;
    static constexpr int32_t NO_REPEAT = 3;
    static constexpr int32_t PLAY_TIME = 30;
    static constexpr int32_t kNoviceBulletID = 3;  // the tutorial's comment: performance row 3

    ~MainStageBulletScreenUI() override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh, IRefreshData*) override {}
    void SetMenuState() override;
    void OnBackKey() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // ISpecialEventUI
    std::string GetName() const override;
    void Pause() override;
    void Resume() override;

    // The inputs the performance sets before it pushes the screen.
    void SetInputs(const ZyMainMapQueryRow* stage, int32_t teamTotalScore, std::function<void(int32_t)> updateScore,
                   std::function<void(int32_t)> endGame, std::function<void()> endPerformance);

    // Called by the comments and the talk area.
    int32_t OnBulletClick(TextBullet* bullet);
    void OnBulletDestroy(TextBullet* bullet);
    void OnSendTalk();
    void OnTypeFinish();

    // Pools.
    void AddBullet(int32_t trailNo, const TimingBulletData& data);
    TextBullet* GenTextBullet();
    void RecycleBullet(TextBullet* bullet);
    BulletScreenBubble* GenBubble();
    void BubbleDestroy(BulletScreenBubble* bubble);

    // A uniform pick of the first TRAIL_COUNT − NO_REPEAT positions, moved to the end.
    int32_t RandomGetTrailNo();
    // The shown score one frame on: up at the increase speed, down at the decrease speed, never past the true score.
    static int32_t StepShowScore(int32_t shown, int32_t current, float deltaTime, float increaseSpeed, float decreaseSpeed);
    void SetEndCountDown(int32_t seconds);

    // Inputs.
    const ZyMainMapQueryRow* StageData = nullptr;
    int32_t TeamTotalScore = 0;
    std::function<void(int32_t)> UpdateScore, EndGame;
    std::function<void()> EndPerformance;

    float m_Timer = 0;
    std::vector<TimingBulletData> m_BulletDataList;
    size_t m_BulletDataIt = 0;  // the next comment to show; == size once all are shown
    std::vector<int32_t> m_RandomTrailList;
    int32_t m_CurrentScore = 0, m_ShowScore = 0;
    float m_IncreaseScoreSpeed = 1000, m_DecreaseScoreSpeed = 1000;
    bool m_IsPause = false, m_StateBeforePause = false, m_ExecuteNovice = false, m_CanEliminateBullet = true;
    TextBullet* m_SelectedTextBullet = nullptr;
    EliminateStageData m_EliminateStageData;
    const SystemLockState* m_SystemLockState = nullptr;
    const SystemUnlockQueryRow* m_NoviceRow = nullptr;
    engine::Ref<ZyUI::WindowNoviceTeaching> m_WindowNoviceTeaching;
    bool m_GameEnded = false;
    // The tutorial's step (0 none, 1 to 5; 6 reported; -1 stopped without its comment).
    int32_t m_NoviceStep = 0;
    TextBullet* m_NoviceBullet = nullptr;

    std::vector<std::unique_ptr<BulletTrail>> m_Trails;
    std::vector<std::unique_ptr<TextBullet>> m_AllTextBullets;
    std::vector<TextBullet*> m_TextBulletPool;
    std::vector<std::unique_ptr<BulletScreenBubble>> m_AllBubbles;
    std::vector<BulletScreenBubble*> m_Bubbles;
    std::unique_ptr<ShowTyping> m_ShowTyping;

    engine::Ref<engine::Image> m_SecH, m_SecT, m_SecU, m_CharBG;
    engine::Ref<engine::GameObject> m_BulletPool, m_BulletTemplate, m_BubbleTemplate, m_BubblesArea;
    engine::Ref<engine::Button> m_SendBtn;
    engine::Ref<engine::UIText> m_TalkText, m_HintText, m_ScoreText;

private:
    void FindChilds();
    void InitEliminateStageData();
    void InitCharBG();
    void InitBulletData();
    void InitialRandomTrailList();
    void PerformBullet();
    void CreateBubble(TextBullet* bullet);
    int32_t DoUpdateScore();
    void SetEndCountDigit(engine::Image* image, int32_t digit, bool show);

    // The tutorial (MainStageBulletScreenNovice.cpp).
    void InitNoviceTeaching();
    void SetNoviceTeachingSetting(ZyUI::WindowNoviceTeaching* w);
    void FirstHint();
    engine::Routine FirstHintWait();
    void SecondHint();
    void ThirdHint();
    void FourthHint();
    void FifthHint();
    engine::Routine FifthHintWait();
    void EnableEliminateBullet();
    void NoviceEffectOnBullet(bool resist);

    int32_t m_ShownSeconds = -1;
    bool m_Found = false;
};
