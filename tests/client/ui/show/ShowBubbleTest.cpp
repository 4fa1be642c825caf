// The show game's bubbles on plain objects: the look from the record and the row,
// the motion with a fixed seed between the walls, the end line, a speed of 0, the
// touch while paused, and the removal after the bubble became inactive.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "client/tables/EntertainmentPerformanceQueryTable.h"
#include "client/ui/show/ShowGameParts.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "tests/support/TestSupport.h"

namespace {

using ZyUI::EntertainmentBubble;

class ShowBubbleTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Root = engine::GameObject::Create("spawn");
        m_End = engine::GameObject::Create("endline");
        m_End->transform()->SetPosition({0, 100, 0});
    }
    // A bubble object as the game's template has it: its image and button, and the three looks.
    engine::GameObject* MakeBubble(engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("bubble");
        go->transform()->SetParent(m_Root->transform());
        go->transform()->SetPosition(at);
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        for (const char* look : {"gift", "star", "note"}) {
            engine::GameObject* child = engine::GameObject::Create(look);
            child->transform()->SetParent(go->transform());
            child->AddComponent<engine::Image>()->SetSprite(std::make_shared<engine::Sprite>(look, nullptr, engine::Rect(0, 0, 1, 1)));
            child->SetActive(false);
        }
        go->SetActive(false);
        return go;
    }
    static EntertainmentPerformanceQueryRow Row(int32_t speed, int32_t mode, int32_t extra = 0) {
        EntertainmentPerformanceQueryRow row;
        row.m_Id = 7;
        row.m_MoveSpeed = speed;
        row.m_MoveMode = mode;
        row.m_ExtraScore = extra;
        return row;
    }
    static std::string Look(const EntertainmentBubble& b) {
        const auto& s = b.Image()->sprite();
        return s ? s->name() : std::string();
    }
    engine::GameObject* m_Root = nullptr;
    engine::GameObject* m_End = nullptr;
};

TEST_F(ShowBubbleTest, TheLookComesFromTheRecordThenTheRow) {
    const struct { std::optional<BubbleData> record; int32_t extra; const char* look; } cases[] = {
        {BubbleData(0, 3), 0, "gift"},
        {BubbleData(0, 3), 10, "gift"},
        {BubbleData(0, 0), 10, "star"},   // a record with drop 0 is not a gift
        {BubbleData(0, 0), 0, "note"},
        {std::nullopt, 10, "star"},
        {std::nullopt, 0, "note"},
    };
    for (const auto& c : cases) {
        const auto row = Row(4, 40, c.extra);
        EntertainmentBubble b(MakeBubble({0, 0, 0}), m_End, c.record, &row);
        EXPECT_EQ(Look(b), c.look);
        EXPECT_TRUE(b.Bubble()->activeSelf());
        EXPECT_TRUE(b.IsActive);
    }
}

TEST_F(ShowBubbleTest, MotionWithAFixedSeedSwingsBetweenTheWalls) {
    const auto row = Row(4, 40);
    engine::Random::InitState(20261219);
    const int r = engine::Random::Range(1, 5);
    const int direction = engine::Random::Range(0, 2) == 0 ? -1 : 1;
    engine::Random::InitState(20261219);
    EntertainmentBubble b(MakeBubble({10, -300, 0}), m_End, std::nullopt, &row);
    EXPECT_FLOAT_EQ(b.m_VerticalSpeed, 100.0f);  // (100 - (-300)) / 4
    EXPECT_FLOAT_EQ(b.m_HorizontalSpeed, 40.0f * static_cast<float>(r) / 4.0f);
    EXPECT_EQ(b.m_Direction, direction);
    EXPECT_FLOAT_EQ(b.m_LeftWall, -30.0f);
    EXPECT_FLOAT_EQ(b.m_RightWall, 50.0f);

    const float dt = 0.1f;
    int reversals = 0;
    engine::Vector3 at = b.Bubble()->transform()->position();
    int dir = b.m_Direction;
    while (b.IsActive) {
        b.Update(dt);
        if (!b.IsActive) break;
        const engine::Vector3 now = b.Bubble()->transform()->position();
        EXPECT_NEAR(now.y - at.y, 100.0f * dt, 1e-3f);
        EXPECT_NEAR(now.x - at.x, b.m_HorizontalSpeed * static_cast<float>(dir) * dt, 1e-3f);
        if ((now.x < -30.0f || now.x > 50.0f) != (b.m_Direction != dir)) ADD_FAILURE() << "reversal at x " << now.x;
        if (b.m_Direction != dir) ++reversals;
        dir = b.m_Direction;
        at = now;
    }
    EXPECT_TRUE(b.IsMiss);
    EXPECT_FALSE(b.IsGood);
    EXPECT_GE(b.Bubble()->transform()->position().y, 100.0f);
    if (r >= 2) {
        EXPECT_GT(reversals, 0);  // 4 s at 20 units/s or more cross an 80-unit span
    }
    // The next step marks it; the game removes it after drawing its effects.
    b.Update(dt);
    EXPECT_FALSE(b.IsDestory());
    b.RemoveIfDone();
    EXPECT_TRUE(b.IsDestory());
}

TEST_F(ShowBubbleTest, StraightUpAndTheEdgeCasesOfTheEndLine) {
    {
        const auto row = Row(4, 0);
        EntertainmentBubble b(MakeBubble({5, 0, 0}), m_End, std::nullopt, &row);
        for (int i = 0; i < 50 && b.IsActive; ++i) {
            const int dir = b.m_Direction;
            b.Update(0.1f);
            EXPECT_FLOAT_EQ(b.Bubble()->transform()->position().x, 5.0f);
            EXPECT_EQ(b.m_Direction, dir);  // a mode of 0 never reverses
        }
        EXPECT_TRUE(b.IsMiss);
    }
    {
        // At or above the end line: missed in the first step, without moving.
        const auto row = Row(4, 40);
        EntertainmentBubble b(MakeBubble({0, 100, 0}), m_End, std::nullopt, &row);
        b.Update(0.1f);
        EXPECT_TRUE(b.IsMiss);
        EXPECT_FALSE(b.IsActive);
        EXPECT_FLOAT_EQ(b.Bubble()->transform()->position().y, 100.0f);
    }
    for (int32_t speed : {0, -3}) {
        // A speed of 0 or less cannot rise: missed at the first step, no division by it.
        const auto row = Row(speed, 40);
        EntertainmentBubble b(MakeBubble({0, -200, 0}), m_End, std::nullopt, &row);
        EXPECT_FLOAT_EQ(b.m_VerticalSpeed, 0.0f);
        b.Update(0.1f);
        EXPECT_TRUE(b.IsMiss) << speed;
    }
}

TEST_F(ShowBubbleTest, APausedBubbleIgnoresTouchesUntilResumed) {
    const auto row = Row(4, 40);
    EntertainmentBubble b(MakeBubble({0, -200, 0}), m_End, std::nullopt, &row);
    b.Pause();
    EXPECT_FALSE(b.Image()->raycastTarget());
    b.OnPointerDown();
    EXPECT_FALSE(b.IsGood);
    EXPECT_TRUE(b.IsActive);
    b.Resume();
    EXPECT_TRUE(b.Image()->raycastTarget());
    b.OnPointerDown();
    EXPECT_TRUE(b.IsGood);
    EXPECT_FALSE(b.IsActive);
}

}  // namespace
