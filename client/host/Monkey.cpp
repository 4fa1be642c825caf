/*
 * Plays the running client by queueing pseudo-random taps, key presses and drags from an
 * end-of-frame hook. OnFrame first finishes a half-done input, then waits for m_NextAt and hands
 * over to Next, which draws a kind by weight, queues the engine input and logs it through Emit.
 * Double taps and long presses leave their second half in the m_Pending fields for a later
 * OnFrame. The random choices all come from Draw, which advances m_State, so adding, dropping or
 * reordering a draw changes everything that follows for a given seed.
 */
#include "client/host/Monkey.h"

#include <algorithm>
#include <cmath>

#include "client/common/Util.h"
#include "client/tables/ETextIndex.h"
#include "client/ui/framework/UI.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowUI.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace {

// A thumb's pace: a look at the screen between two inputs.
constexpr double kMinPause = 0.35, kMaxPause = 1.9;
constexpr double kDoubleTapGap = 0.12;
constexpr double kMinHold = 0.7, kMaxHold = 1.6;
// How often each kind comes, out of their sum.
constexpr int kWeights[] = {26, 38, 9, 10, 8, 9};

// Walks from the object up to its root and puts each parent's name in front, giving
// "root/child/leaf". A null object gives an empty string.
std::string PathOf(const engine::GameObject* go) {
    std::string where;
    for (; go; go = go->parent()) where = go->name() + (where.empty() ? "" : "/" + where);
    return where;
}

std::string Point(engine::Vector2 p) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + "," + std::to_string(static_cast<int>(std::lround(p.y)));
}

// The upper bounds are exclusive: on a 720 wide screen x = 719 is inside and x = 720 is not.
bool OnScreen(engine::Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::width()) &&
           p.y < static_cast<float>(engine::Screen::height());
}

}  // namespace

// Without a current runtime no hook is added, so the object stays idle and its counters stay at
// zero.
Monkey::Monkey(uint64_t seed) : m_Seed(seed), m_State(seed) {
    if (!engine::Runtime::HasCurrent()) return;
    engine::UISystem::Get();
    m_Frame = engine::Runtime::Current().AddFrameHook(engine::FramePhase::EndOfFrame, [this] { OnFrame(); });
    m_NextAt = engine::Time::unscaledTimeAsDouble() + Uniform(kMinPause, kMaxPause);
    engine::Debug::Log(engine::Format("monkey: seed {0}", m_Seed));
}

Monkey::~Monkey() = default;

const char* Monkey::KindName(Kind kind) {
    switch (kind) {
        case Kind::Tap: return "tap";
        case Kind::WidgetTap: return "widget tap";
        case Kind::Back: return "back";
        case Kind::DoubleTap: return "double tap";
        case Kind::LongPress: return "long press";
        case Kind::Drag: return "drag";
    }
    return "?";
}

// splitmix64: the same numbers for a seed on every compiler and library.
uint64_t Monkey::Draw() {
    uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits of a draw, as many as a double holds exactly, and scales them into [0, 1).
// A draw with just its highest bit set gives 0.5, so Uniform(0.35, 1.9) returns 1.125.
double Monkey::Uniform(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(Draw() >> 11) * (1.0 / 9007199254740992.0);
}

// For n of 1 or less the answer is 0 and no draw is used up, so such a call does not move the
// sequence on.
int Monkey::Below(int n) { return n <= 1 ? 0 : static_cast<int>(Draw() % static_cast<uint64_t>(n)); }

// x and y are drawn in separate statements, which fixes their order; as arguments of one call the
// compiler could swap them.
engine::Vector2 Monkey::RandomPoint() {
    const float x = static_cast<float>(Below(engine::Screen::width()));
    const float y = static_cast<float>(Below(engine::Screen::height()));
    return {x, y};
}

// Searches the window stack from its end, so the window opened last wins. Null makes Next collect
// widgets from the whole scene.
engine::GameObject* Monkey::TopLayer() {
    UIManager* m = UIManager::main.get();
    if (!m) return nullptr;
    for (size_t i = m->m_WindowUI.size(); i-- > 0;)
        if (WindowUI* w = m->m_WindowUI[i].get(); w && w->gameObject()->activeInHierarchy()) return w->gameObject();
    // A scene's own screen (a chat, a call) sits over the stack, whose top is then hidden.
    if (ZyUI::UI* top = m->TopUI(); top && top->gameObject()->activeInHierarchy())
        if (engine::Canvas* canvas = top->GetCanvas(); !canvas || canvas->enabled()) return top->gameObject();
    return nullptr;
}

// Recognises the question by exact comparison with the text table's entry, so a text that differs
// in one character does not count.
bool Monkey::AsksToQuit() {
    WindowUI* last = UIManager::LastWindowUI();
    if (!last) return false;
    const std::string question = Util::GetTextIndex(ETextIndex::eTI_12001_QuitGame);
    std::vector<engine::UIText*> texts;
    last->gameObject()->GetComponentsInChildren<engine::UIText>(texts);
    return std::any_of(texts.begin(), texts.end(), [&](engine::UIText* t) { return t->text() == question; });
}

void Monkey::Emit(double now, const std::string& what) {
    ++m_Inputs;
    m_LastLine = engine::Format("monkey {0} at {1:0.00} s: {2}", m_Inputs, now, what);
    engine::Debug::Log(m_LastLine);
}

void Monkey::OnFrame() {
    const double now = engine::Time::unscaledTimeAsDouble();
    // A pending half blocks new inputs, so nothing else is queued between press and release or
    // between the two taps.
    if (m_PendingRelease || m_PendingSecondTap) {
        if (now < m_PendingAt) return;
        if (m_PendingRelease) engine::Input::QueueRelease(m_PendingPoint);
        else engine::Input::QueueClick(m_PendingPoint);
        m_PendingRelease = m_PendingSecondTap = false;
        // Replaces the time Next had set when the input began. A hold of 1.6 s with a pause of
        // 0.35 s would otherwise be followed by the next input at once.
        m_NextAt = now + Uniform(kMinPause, kMaxPause);
        return;
    }
    if (now < m_NextAt) return;
    Next(now);
}

void Monkey::Next(double now) {
    m_NextAt = now + Uniform(kMinPause, kMaxPause);
    int total = 0;
    for (int w : kWeights) total += w;
    // The weights add up to 100, so each is a percentage. A pick of 70 loses 26 and then 38,
    // leaving 6, which is below 9: the third kind, Back.
    int pick = Below(total);
    Kind kind = Kind::Tap;
    for (size_t i = 0; i < std::size(kWeights); ++i) {
        if (pick < kWeights[i]) {
            // The index is cast straight to Kind, so kWeights must keep the order of the enum.
            kind = static_cast<Kind>(i);
            break;
        }
        pick -= kWeights[i];
    }
    // Someone who goes on playing says no to the question whether to quit.
    if (AsksToQuit()) kind = Kind::Back;
    ++m_Counts[static_cast<size_t>(kind)];
    switch (kind) {
        case Kind::Back:
            engine::Input::QueueKey(engine::KeyCode::Escape);
            m_LastBackAt = now;
            Emit(now, "back");
            return;
        case Kind::WidgetTap: {
            std::vector<engine::Selectable*> all;
            if (engine::GameObject* root = TopLayer())
                root->GetComponentsInChildren<engine::Selectable>(all);
            else
                all = engine::FindObjectsOfType<engine::Selectable>();
            std::vector<std::pair<engine::Selectable*, engine::Vector2>> live;
            for (engine::Selectable* s : all) {
                if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
                // Only what is drawn: a widget under a switched-off canvas is not on screen.
                if (const auto* g = s->GetComponent<engine::Graphic>())
                    if (const engine::Canvas* c = g->canvas(); c && (!c->enabled() || (c->rootCanvas() && !c->rootCanvas()->enabled())))
                        continue;
                const engine::Vector2 p = engine::Input::ScreenPointOf(s->gameObject());
                if (OnScreen(p)) live.emplace_back(s, p);
            }
            // An empty list must not reach the indexing below, as Below(0) returns 0. The input
            // then becomes a plain tap and its count moves to that kind.
            if (!live.empty()) {
                const auto& [widget, p] = live[static_cast<size_t>(Below(static_cast<int>(live.size())))];
                engine::Input::QueueClick(p);
                Emit(now, "tap " + Point(p) + " on " + PathOf(widget->gameObject()));
                return;
            }
            --m_Counts[static_cast<size_t>(kind)];
            kind = Kind::Tap;
            ++m_Counts[static_cast<size_t>(kind)];
            [[fallthrough]];
        }
        case Kind::Tap: {
            const engine::Vector2 p = RandomPoint();
            engine::Input::QueueClick(p);
            Emit(now, "tap " + Point(p));
            return;
        }
        case Kind::DoubleTap: {
            const engine::Vector2 p = RandomPoint();
            engine::Input::QueueClick(p);
            m_PendingSecondTap = true;
            m_PendingPoint = p;
            m_PendingAt = now + kDoubleTapGap;
            Emit(now, engine::Format("double tap {0} gap {1:0.00} s", Point(p), kDoubleTapGap));
            return;
        }
        case Kind::LongPress: {
            const engine::Vector2 p = RandomPoint();
            const double hold = Uniform(kMinHold, kMaxHold);
            engine::Input::QueuePress(p);
            m_PendingRelease = true;
            m_PendingPoint = p;
            m_PendingAt = now + hold;
            Emit(now, engine::Format("long press {0} for {1:0.00} s", Point(p), hold));
            return;
        }
        case Kind::Drag: {
            const engine::Vector2 from = RandomPoint(), to = RandomPoint();
            // Between 4 and 13 frames; at 0.05 s a frame the longest drag adds 0.65 s to the
            // pause.
            const int frames = 4 + Below(10);
            engine::Input::QueueDrag(from, to, frames);
            m_NextAt += frames * 0.05;  // the drag ends before the next input starts
            Emit(now, engine::Format("drag {0} to {1} in {2} frames", Point(from), Point(to), frames));
            return;
        }
    }
}
