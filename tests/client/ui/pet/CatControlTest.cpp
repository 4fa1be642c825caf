/*
 * Puts a room pet on a small graph of nodes and steps time to check how it idles, walks, jumps and
 * leaves through the door node. Tests that need a room build it with MakeRoom, change the layout,
 * pet or tween where needed, call Init and then advance with Frames, 30 to the second. Walk nodes
 * are numbered first and jump nodes after them, so layout, jump pairs and door index have to
 * change together. Expected positions come from elapsed time and distance, so moving a coordinate
 * also moves the time windows checked here.
 */
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "tests/client/ui/pet/PetTest.h"

using pettest::PetTest;
using Ani = CatGraphic::CatAni;
using MT = PetMoveOrder::EMoveType;

namespace {

// Walk nodes 0..3 (3 is the door), jump node 4 up from 1 and jump node 5 up from 4.
PetMoveArea FixtureArea() {
    PetMoveArea a;
    a.PetMoveAreaType = EPetMoveAreaType::ePMAT_Cat;
    a.WalkNodes = {{100, 200}, {200, 150}, {300, 100}, {400, 150}};
    a.JumpNodes = {{200, 300}, {300, 380}};
    // Each pair is a jump up from the first node to the second; the graph adds the way down
    // itself. The four walk nodes take 0 to 3, so one more walk node would shift these indices.
    a.JumpMap = {{1, 4}, {4, 5}};
    a.InnerRewardNodes = {{120, 220}};
    a.OutDoorNodeIndex = 3;
    return a;
}

class CatControlTest : public PetTest {
protected:
    CatControl* MakeRoom(PetMoveArea area = FixtureArea()) {
        auto* go = engine::GameObject::Create("pet");
        engine::GameObject::Create("rawImage", go)->AddComponent<engine::RawImage>();
        for (const char* n : {"tweener_fadein", "tweener_fadeout"}) {
            auto* tw = engine::GameObject::Create(n, go)->AddComponent<engine::TweenScale>();
            tw->SetDuration(0.5f);
            tw->SetEnabled(false);
        }
        auto* c = go->AddComponent<CatControl>();
        c->PetMoveAreaList = {std::move(area)};
        c->SetTemplateRequest([this](const std::string& name, std::function<void(engine::GameObject*)> cb) {
            requested.push_back(name);
            cb(MakeFigure());
        });
        return c;
    }
    std::vector<std::string> requested;
};

// Flattens a node's orders into pairs of target index and move type, so one comparison covers
// targets, types and sequence.
std::vector<std::pair<int, MT>> Orders(const PetMoveNode& n) {
    std::vector<std::pair<int, MT>> out;
    for (auto& o : n.MoveOrders()) out.emplace_back(o.MoveNode()->Index(), o.MoveType());
    return out;
}

}  // namespace

TEST_F(CatControlTest, GraphFromTheLayout) {
    auto* c = MakeRoom();
    c->Init(&pet);
    const auto& nodes = c->MoveNodes();
    ASSERT_EQ(nodes.size(), 6u);
    using V = std::vector<std::pair<int, MT>>;
    // A walk node is linked to every other walk node in index order, with its jumps after them.
    // The pair {1, 4} appears twice: as a jump up on node 1 and as a jump down on node 4.
    EXPECT_EQ(Orders(*nodes[0]), (V{{1, MT::eMT_Walk}, {2, MT::eMT_Walk}, {3, MT::eMT_Walk}}));
    EXPECT_EQ(Orders(*nodes[1]), (V{{0, MT::eMT_Walk}, {2, MT::eMT_Walk}, {3, MT::eMT_Walk}, {4, MT::eMT_JumpUp}}));
    EXPECT_EQ(Orders(*nodes[4]), (V{{1, MT::eMT_JumpDown}, {5, MT::eMT_JumpUp}}));
    EXPECT_EQ(Orders(*nodes[5]), (V{{4, MT::eMT_JumpDown}}));
    EXPECT_EQ(nodes[4]->NodeType(), PetMoveNode::EMoveNodeType::eMNT_Jump);
    // The figure: "cat_graphic" drawn into a 1024 x 1024 target the picture shows.
    EXPECT_EQ(requested, std::vector<std::string>{"cat_graphic"});
    ASSERT_TRUE(c->GetRenderTexture());
    EXPECT_EQ(c->GetRenderTexture()->width(), 1024);
    EXPECT_EQ(c->GetRenderTexture()->depth(), 24);
    EXPECT_EQ(c->GetRenderTexture()->format(), engine::RenderTextureFormat::ARGB32);
    auto* raw = c->transform()->Find("rawImage")->gameObject()->GetComponent<engine::RawImage>();
    EXPECT_EQ(raw->texture().get(), c->GetRenderTexture().get());
    EXPECT_TRUE(raw->enabled());
    ASSERT_TRUE(c->GetCatGraphic());
    EXPECT_EQ(c->GetCatGraphic()->CurrentExterior()->m_Id, 500);
    // The figure goes with the room element.
    engine::Ref<engine::GameObject> cat(c->Cat());
    engine::Destroy(c->gameObject());
    Frames(1);
    EXPECT_FALSE(cat);
}

TEST_F(CatControlTest, ShortestPathsTakeTheFirstOrderFound) {
    auto* c = MakeRoom();
    c->Init(&pet);
    // A path leaves out the start and ends with the target. A pet already on the target and an
    // unknown index such as 9 both give an empty path.
    struct Case {
        int from, to;
        std::vector<int32_t> path;
    } cases[] = {{0, 5, {1, 4, 5}}, {5, 2, {4, 1, 2}}, {2, 2, {}}, {0, 3, {3}}, {0, 9, {}}};
    for (auto& k : cases) {
        c->PlaceOn(k.from);
        EXPECT_EQ(c->PathTo(k.to), k.path) << k.from << "->" << k.to;
    }
}

TEST_F(CatControlTest, WalkClipBySlope) {
    // The clip depends on the ratio of y to x: 0.4 still counts as level, 0.7 picks a diagonal
    // clip, and 1 downward or 2 upward picks Walk or WalkBack, which are not mirrored. An x of 0
    // gives the level clip unmirrored, while the tiniest negative x mirrors it.
    struct Case {
        float x, y;
        Ani ani;
        bool mirrored;
    } cases[] = {{10, 0, Ani::WalkRight, false},        {-10, 4, Ani::WalkRight, true},
                 {0, 10, Ani::WalkRight, false},        {-1e-45f, 10, Ani::WalkRight, true},
                 {10, 7, Ani::WalkRightTop, false},     {-10, 7, Ani::WalkRightTop, true},
                 {10, -7, Ani::WalkRightBottom, false}, {-10, -7, Ani::WalkRightBottom, true},
                 {10, 20, Ani::WalkBack, false},        {-10, 20, Ani::WalkBack, false},
                 {-10, -20, Ani::Walk, false},          {10, -10, Ani::Walk, false}};
    for (auto& k : cases) {
        // Starts as the opposite of the expected value, so the check fails if WalkClip leaves the
        // flag unwritten.
        bool mirrored = !k.mirrored;
        EXPECT_EQ(CatControl::WalkClip(k.x, k.y, mirrored), k.ani) << k.x << "," << k.y;
        EXPECT_EQ(mirrored, k.mirrored) << k.x << "," << k.y;
    }
    // Without the jump form, half the base height lowers the scale from 0.5 to 0.425. With it the
    // ratio is clamped: 400 / 200 counts as 1 and -5 / 200 as 0.
    EXPECT_FLOAT_EQ(CatControl::PerspectiveScale(200, 200, false), 0.5f);
    EXPECT_FLOAT_EQ(CatControl::PerspectiveScale(100, 200, false), 0.425f);
    EXPECT_FLOAT_EQ(CatControl::PerspectiveScale(400, 200, true), 0.5f);
    EXPECT_FLOAT_EQ(CatControl::PerspectiveScale(-5, 200, true), 0.4f);
}

TEST_F(CatControlTest, IdleThenAWalkAtFortyUnitsNeverToTheDoor) {
    // JumpMap has to be cleared with JumpNodes, as its pairs name nodes 4 and 5, which are then
    // gone. With walks alone the length of a cycle can be bounded.
    PetMoveArea walkOnly = FixtureArea();
    walkOnly.JumpNodes.clear();
    walkOnly.JumpMap.clear();
    auto* c = MakeRoom(walkOnly);
    c->Init(&pet);
    auto* g = c->GetCatGraphic();
    Frames(1);
    EXPECT_TRUE(g->CurrentAni() == Ani::Society || g->CurrentAni() == Ani::Stand);
    EXPECT_EQ(c->CurrentNode(), 0);
    int moves = 0, last = 0;
    for (int f = 0; f < 30 * 120; ++f) {
        Frames(1);
        EXPECT_NE(c->CurrentNode(), 3);
        if (c->CurrentNode() != last) {
            ++moves;
            last = c->CurrentNode();
        }
    }
    // Every cycle is 5 s idle and one walk of at most 200/40 = 5 s: at least 12 moves in 120 s.
    EXPECT_GE(moves, 10);
}

TEST_F(CatControlTest, WalkTakesDistanceOverSpeed) {
    auto* c = MakeRoom();
    c->Init(&pet);
    c->GoOutdoor();  // node 0 to the door: 300 x, -50 y, 304.1 units: 7.6 s at 40 a second
    Frames(1);
    EXPECT_EQ(c->GetCatGraphic()->CurrentAni(), Ani::WalkRight);
    EXPECT_FALSE(c->GetCatGraphic()->IsLeft());
    // This makes 211 frames, 7.03 s or about 281 of the 304.1 units, so x is near 377. The 20
    // frames further down reach 7.7 s, just past the arrival that hides the pet.
    Frames(30 * 7);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_GT(c->PetPosition().x, 370);
    EXPECT_LT(c->PetPosition().x, 400);
    // Lower in the room is nearer: the scale follows the height over node 0's.
    const float s = CatControl::PerspectiveScale(c->PetPosition().y, 200, false);
    EXPECT_FLOAT_EQ(c->transform()->localScale().x, s);
    Frames(20);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_EQ(c->CurrentNode(), 3);
}

TEST_F(CatControlTest, JumpWaitsThenMoves) {
    PetMoveArea a = FixtureArea();
    // The second walk node gives node 0 a move that does not lead to the door, without which the
    // layout would be refused. The jump node then has index 2.
    a.WalkNodes = {{200, 150}, {400, 150}};
    a.JumpNodes = {{200, 300}};  // the door, up from node 0
    a.JumpMap = {{0, 2}};
    a.OutDoorNodeIndex = 2;
    auto* c = MakeRoom(a);
    c->Init(&pet);
    c->GoOutdoor();
    // A jump takes 1 s: the pet stands for 0.3 s, then covers the distance in the remaining 0.7 s.
    Frames(7);  // 0.23 s: still standing
    EXPECT_EQ(c->GetCatGraphic()->CurrentAni(), Ani::JumpUp);
    EXPECT_FLOAT_EQ(c->PetPosition().y, 150);
    Frames(13);  // 0.67 s: k = 0.37 of 0.7
    // The share covered is 0.367 / 0.7 = 0.52, so y is about 228.6. That is 1.52 times node 0's
    // height, which is why the scale below is clamped.
    EXPECT_NEAR(c->PetPosition().y, 150 + 150 * (0.6667f - 0.3f) / 0.7f, 1.0f);
    EXPECT_FLOAT_EQ(c->transform()->localScale().x, 0.5f);  // the jump form, t clamped to 1
    Frames(12);  // past 1 s
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_EQ(c->CurrentNode(), 2);
}

TEST_F(CatControlTest, GoOutdoorFromThreeDistances) {
    // Next to the door: one move, then hidden.
    {
        auto* c = MakeRoom();
        c->Init(&pet);
        Frames(1);
        c->GoOutdoor();
        EXPECT_TRUE(c->gameObject()->activeSelf());
        // The walk needs 7.6 s; the cap of 10 s makes a pet that never arrives fail the next check
        // instead of hanging the test.
        for (int i = 0; i < 30 * 10 && c->gameObject()->activeSelf(); ++i) Frames(1);
        EXPECT_FALSE(c->gameObject()->activeSelf());
        EXPECT_EQ(c->CurrentNode(), 3);
        EXPECT_FALSE(c->CanOrdering());
        engine::Destroy(c->gameObject());
    }
    // On the door: hidden at once.
    {
        auto* c = MakeRoom();
        c->Init(&pet);
        c->PlaceOn(3);
        c->GoOutdoor();
        EXPECT_FALSE(c->gameObject()->activeSelf());
        engine::Destroy(c->gameObject());
    }
    // Three moves away: fades out where it is, shows on node 1 and walks through the door.
    {
        auto* c = MakeRoom();
        c->Init(&pet);
        c->PlaceOn(5);
        c->GoOutdoor();
        // The path from 5 is 4, 1, 3, but only its last two entries are queued: node 1, where the
        // pet reappears, and node 3, the walk it then makes.
        ASSERT_EQ(c->OrderQueue().size(), 2u);
        EXPECT_EQ(c->OrderQueue()[0].MoveNode()->Index(), 1);
        auto* fadeOut = c->transform()->Find("tweener_fadeout")->gameObject()->GetComponent<engine::Tween>();
        EXPECT_TRUE(fadeOut->enabled());
        // 16 frames are 0.53 s, so the pet has walked for about one frame, or 40 / 30 = 1.3 units.
        Frames(16);  // the 0.5 s fade-out ends
        EXPECT_FALSE(fadeOut->enabled());
        EXPECT_EQ(c->CurrentNode(), 1);
        EXPECT_NEAR(c->PetPosition().x, 200, 4);  // one frame on from node 1
        EXPECT_EQ(c->GetCatGraphic()->CurrentAni(), Ani::WalkRight);  // 1 -> 3: 200 x, 0 y
        for (int i = 0; i < 30 * 10 && c->gameObject()->activeSelf(); ++i) Frames(1);
        EXPECT_FALSE(c->gameObject()->activeSelf());
        EXPECT_EQ(c->CurrentNode(), 3);
    }
}

TEST_F(CatControlTest, BackHomeOfAHiddenPetStaysHidden) {
    pet.m_IsShow = false;
    auto* c = MakeRoom();
    c->Init(&pet);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    c->PlaceOn(2);
    c->BackHome();
    EXPECT_EQ(c->CurrentNode(), 0);
    EXPECT_EQ(c->PetPosition().x, 100);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    // A shown pet that is out stays shown on Refresh.
    pet.m_IsShow = true;
    pet.m_IsOut = true;
    c->Refresh();
    EXPECT_TRUE(c->gameObject()->activeSelf());
}

TEST_F(CatControlTest, LayoutValidationRefusesEachBadLayout) {
    EXPECT_EQ(CatControl::ValidateArea(FixtureArea(), false), "");
    // Each change makes the accepted fixture unusable. Index 6 is one past the last node. Every
    // node except the door also needs a move that does not lead to the door: with {3, 5}, node 5
    // could only jump down to door node 3, and with two walk nodes node 0 could only walk to it.
    struct Case {
        const char* what;
        std::function<void(PetMoveArea&)> spoil;
    } cases[] = {
        {"no nodes", [](PetMoveArea& a) { a.WalkNodes.clear(); a.JumpNodes.clear(); a.JumpMap.clear(); }},
        {"door outside", [](PetMoveArea& a) { a.OutDoorNodeIndex = 6; }},
        {"negative door", [](PetMoveArea& a) { a.OutDoorNodeIndex = -1; }},
        {"jump outside", [](PetMoveArea& a) { a.JumpMap.push_back({1, 6}); }},
        {"only the door", [](PetMoveArea& a) { a.JumpMap = {{1, 4}, {3, 5}}; }},
        {"two walk nodes, one the door", [](PetMoveArea& a) {
             a.WalkNodes.resize(2);
             a.JumpNodes.clear();
             a.JumpMap.clear();
             a.OutDoorNodeIndex = 1;
         }},
    };
    for (auto& k : cases) {
        PetMoveArea a = FixtureArea();
        k.spoil(a);
        EXPECT_NE(CatControl::ValidateArea(a, false), "") << k.what;
    }
    EXPECT_NE(CatControl::ValidateArea(FixtureArea(), true), "");  // 6 nodes: no node 10
    // A bad layout leaves the pet idle on node 0 with a log line; drawing never loops.
    PetMoveArea bad = FixtureArea();
    bad.OutDoorNodeIndex = 9;
    auto* c = MakeRoom(bad);
    c->Init(&pet);
    EXPECT_TRUE(m_Log->Contains("the room layout is not usable"));
    EXPECT_TRUE(c->MoveNodes().empty());
    // Called on an empty graph, this has to leave the pet where it is. Six seconds then run past
    // the first 5 s idle, when a next move would be due.
    c->ToJumpNode();
    Frames(30 * 6);
    EXPECT_EQ(c->CurrentNode(), 0);
    EXPECT_TRUE(c->gameObject()->activeSelf());
}

TEST_F(CatControlTest, AWalkToThePetsOwnPlaceEndsInItsFirstFrame) {
    PetMoveArea a = FixtureArea();
    a.WalkNodes = {{100, 200}, {100, 200}, {400, 150}};  // node 1 lies on node 0; 2 is the door
    a.JumpNodes.clear();
    a.JumpMap.clear();
    a.OutDoorNodeIndex = 2;
    auto* c = MakeRoom(a);
    c->Init(&pet);
    Frames(30 * 5);  // the first idle
    // The walk lasts 0 / 40 = 0 s, so dividing time by duration would give no usable position; a
    // NaN would fail the checks below. The loop stops on arrival.
    for (int i = 0; i < 3 && c->CurrentNode() == 0; ++i) Frames(1);
    EXPECT_EQ(c->CurrentNode(), 1) << "the only move not to the door, of no length";
    EXPECT_FLOAT_EQ(c->PetPosition().x, 100);
    EXPECT_FLOAT_EQ(c->PetPosition().y, 200);
}

TEST_F(CatControlTest, WhileTheFadeOutPlaysAnEndedOrderIsFollowedByIdlingAndThePathWaits) {
    auto* c = MakeRoom();
    // At 12 s the fade outlasts the 5 s idle, so an idle ends while it is still running.
    c->transform()->Find("tweener_fadeout")->gameObject()->GetComponent<engine::Tween>()->SetDuration(12);
    c->Init(&pet);
    c->PlaceOn(5);
    const engine::Vector2 at = c->PetPosition();
    c->GoOutdoor();
    ASSERT_EQ(c->OrderQueue().size(), 2u);
    Frames(30 * 8);  // the first idle (5 s) has ended inside the fade
    EXPECT_EQ(c->CurrentNode(), 5);
    EXPECT_EQ(c->OrderQueue().size(), 2u) << "the path is left for the fade's end";
    EXPECT_FLOAT_EQ(c->PetPosition().x, at.x);
    EXPECT_TRUE(c->GetCatGraphic()->CurrentAni() == Ani::Society || c->GetCatGraphic()->CurrentAni() == Ani::Stand);
    // 13 s in total: the pet has walked for about 1 s of the 5 s from node 1 to the door, so its
    // current node is still 1.
    Frames(30 * 5);  // past the fade's end: on node 1, walking through the door
    EXPECT_EQ(c->CurrentNode(), 1);
    EXPECT_EQ(c->GetCatGraphic()->CurrentAni(), Ani::WalkRight);
}
