#pragma once
// What the performance skip and the end of a mini-game need of the staged
// performance screen ui_mainstage_performance, and the mini-game screens' side
// of it. The performance screen derives from IMainStagePerformanceUI and gives
// its pause, resume, end and score phase; SkipPerformance and EndSpecialEvent
// are built here on them.
//
//   class MainStagePerformanceUI : public MainMenu, public IMainStagePerformanceUI { ... };
//   skipButton->onClick.AddListener([this] { SkipPerformance(); });
//   // a mini-game's closing routine: performance->EndSpecialEvent(score);
#include <cstdint>
#include <string>

class ZyMainMapQueryRow;
namespace engine {
class Object;
}  // namespace engine

// A mini-game screen, as the performance sees it.
class ISpecialEventUI {
public:
    virtual ~ISpecialEventUI() = default;
    // The screen's name for the screen manager.
    virtual std::string GetName() const = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

class IMainStagePerformanceUI {
public:
    virtual ~IMainStagePerformanceUI() = default;

    // Pause flag on; the mini-game screen, animators and particle systems paused.
    virtual void Pause() = 0;
    // Pause flag off; the mini-game screen resumed and, where allowed, the rest.
    virtual void Resume() = 0;
    // Stops the screen's routines, remembers where the skip happened and goes to the end state.
    virtual void EndPerformance() = 0;
    // The special-event score phase (a routine), then the special-event end state.
    virtual void StartSpecialEventScore() = 0;
    // The screen object the skip question's answers belong to; they do nothing once it is gone.
    virtual engine::Object* PerformanceObject() = 0;

    // The stage's event is the rhythm game (5) or the message game (6).
    bool UseSpecialRule() const;
    // The skip button and the back keys: ends at once with today's choice, else asks.
    void SkipPerformance();
    // A mini-game's final score: stored, the score phase started, the mini-game screen destroyed.
    void EndSpecialEvent(int32_t score);

    const ZyMainMapQueryRow* m_Data = nullptr;
    ISpecialEventUI* m_SpecialEventUI = nullptr;
    int32_t m_SpecialEventScore = 0;
    bool m_IsPause = false;
};
