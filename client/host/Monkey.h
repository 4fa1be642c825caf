#pragma once
// Random play: a player's thumb on the running client, through the engine's input
// queue (no window needed). For as long as it lives, on the current runtime, it
// queues one input after a random pause of client time: a tap at a random point, a
// tap on a random interactable widget of the top layer (the last open window, else
// the top screen, else the scene), the back key, a double tap, a long press or a
// drag. The same seed gives the same choices; each input is one log line with all
// it did ("monkey 12 at 34.50 s: tap 360,640 on ui_menu/bot/btn_card"), so a
// failing run can be replayed by hand or by its lines.
//
//   Monkey monkey(7);   // zy1 --monkey 7
//
// A player who goes on playing: the question whether to quit is answered with the
// back key, not with its yes button.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

class Monkey {
public:
    enum class Kind { Tap, WidgetTap, Back, DoubleTap, LongPress, Drag };

    explicit Monkey(uint64_t seed);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    uint64_t seed() const { return m_Seed; }
    uint64_t inputs() const { return m_Inputs; }
    uint64_t Count(Kind kind) const { return m_Counts[static_cast<size_t>(kind)]; }
    const std::string& lastLine() const { return m_LastLine; }
    // Client time of the last back key, and whether it was pressed while a window was open.
    double lastBackAt() const { return m_LastBackAt; }

    static const char* KindName(Kind kind);

private:
    void OnFrame();
    void Next(double now);
    void Emit(double now, const std::string& what);
    // The top layer's root: the last open window, else the top screen, else null (the scene).
    static engine::GameObject* TopLayer();
    static bool AsksToQuit();
    engine::Vector2 RandomPoint();
    uint64_t Draw();
    double Uniform(double lo, double hi);
    int Below(int n);

    uint64_t m_Seed = 0;
    uint64_t m_State = 0;
    uint64_t m_Inputs = 0;
    uint64_t m_Counts[6] = {};
    double m_NextAt = 0;
    double m_LastBackAt = -1;
    // A pending second half: the second tap of a double tap, the release of a long press.
    bool m_PendingRelease = false;
    bool m_PendingSecondTap = false;
    double m_PendingAt = 0;
    engine::Vector2 m_PendingPoint;
    std::string m_LastLine;
    engine::Connection m_Frame;
};
