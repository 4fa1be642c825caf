/*
 * Drives a pet around its room by turning a layout of walk and jump points into a graph and
 * playing one move at a time as a coroutine. Init requests the figure and builds the graph, then
 * shows or hides the pet; showing it starts NextOrder, which hands an order to OrderRoutine, which
 * calls NextOrder again when the move ends. The order queue, the current node and the
 * m_CanOrdering flag are the state these steps share. The current node changes only on arrival or
 * when the pet is placed, so searches start from the last node reached, not from a point between
 * nodes. The layout setters at the end must have run before Init, because the graph is built
 * there.
 */
#include "client/ui/pet/CatControl.h"

#include <algorithm>
#include <cmath>

#include "client/assets/ResourceLoader.h"
#include "client/store/social/CatRecords.h"
#include "client/tables/PetQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/pet/CatGraphic.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using engine::Vector2;
using EMoveType = PetMoveOrder::EMoveType;
using EMoveNodeType = PetMoveNode::EMoveNodeType;

PetMoveOrder PetMoveNode::GetNextOrder() const {
    if (m_MoveOrders.empty()) return {};
    // The size is used as the upper bound, so this relies on Range leaving that bound out. An
    // order stored twice is drawn twice as often.
    return m_MoveOrders[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_MoveOrders.size())))];
}

// Walk and jump points share one numbering: walk nodes take 0 to w-1 and jump nodes w to n-1. With
// 4 walk nodes, index 4 is the first jump node. The door index and the jump links use these
// numbers, so they are range-checked before BuildGraph indexes with them.
std::string CatControl::ValidateArea(const PetMoveArea& area, bool needJumpNode) {
    const int32_t w = static_cast<int32_t>(area.WalkNodes.size());
    const int32_t n = w + static_cast<int32_t>(area.JumpNodes.size());
    if (n == 0) return "the layout has no nodes";
    if (area.OutDoorNodeIndex < 0 || area.OutDoorNodeIndex >= n) return "the door index is outside the nodes";
    std::vector<bool> hasWay(static_cast<size_t>(n), false);
    for (const auto& j : area.JumpMap) {
        if (j.From < 0 || j.From >= n || j.To < 0 || j.To >= n) return "a jump link is outside the nodes";
        // A link can be used both ways, so each end gains a way out unless the other end is the
        // door.
        if (j.To != area.OutDoorNodeIndex) hasWay[static_cast<size_t>(j.From)] = true;
        if (j.From != area.OutDoorNodeIndex) hasWay[static_cast<size_t>(j.To)] = true;
    }
    // Walk nodes reach every other walk node.
    int32_t nonDoorWalks = 0;
    // Counts the walk nodes a pet may wander to. With walk nodes 0, 1 and 2 and door 0 the count
    // is 2, so node 1 still has one other target. With only nodes 0 and 1 it is 1, node 1 has none
    // left, and it needs a jump link.
    for (int32_t i = 0; i < w; ++i) nonDoorWalks += i != area.OutDoorNodeIndex;
    for (int32_t i = 0; i < w; ++i) {
        const int32_t others = nonDoorWalks - (i != area.OutDoorNodeIndex ? 1 : 0);
        if (others > 0) hasWay[static_cast<size_t>(i)] = true;
    }
    // Random wandering rejects the door as a target, so a node leading only there would leave the
    // pet idling on it for good.
    for (int32_t i = 0; i < n; ++i)
        if (!hasWay[static_cast<size_t>(i)]) return "node " + std::to_string(i) + " has no way but the door";
    // Node JUMP_TARGET_NODE must exist, which takes at least one more node than its index.
    if (needJumpNode && n <= JUMP_TARGET_NODE) return "fewer than 11 nodes";
    return {};
}

// The slope's size picks the clip and the sign of vx picks the mirroring. A move of (-10, 4) has
// slope -0.4 and gives WalkRight mirrored; (10, -8) has -0.8 and gives WalkRightBottom. Slopes of
// exactly 0.5 or -0.5 already count as diagonal.
CatGraphic::CatAni CatControl::WalkClip(float vx, float vy, bool& mirrored) {
    using A = CatGraphic::CatAni;
    const float s = engine::Mathf::Approximately(vx, 0) ? 0.0f : vy / vx;
    mirrored = vx < 0;
    if (s > -0.5f && s < 0.5f) return A::WalkRight;
    if (s > -1.0f && s < 1.0f) return vy > 0 ? A::WalkRightTop : A::WalkRightBottom;
    // From a slope of 1 upwards the front and back clips are used, and these are not mirrored:
    // (-10, 20) has slope -2 and gives WalkBack.
    mirrored = false;
    return vy > 0 ? A::WalkBack : A::Walk;
}

// t is 0 at height 0 and 1 at yMin. With yMin -400 and y -200, t is 0.5, giving 0.425 for walking
// and 0.45 for jumping; at yMin both forms meet at 0.5. Heights beyond either end are clamped, and
// a yMin of 0 counts as t = 1 to avoid dividing by zero.
float CatControl::PerspectiveScale(float y, float yMin, bool jump) {
    float t = yMin != 0 ? y / yMin : 1.0f;
    t = engine::Mathf::Clamp01(t);
    return jump ? 0.4f + 0.1f * t : 0.35f + 0.15f * t;
}

void CatControl::Init(ZyDB::PetData* pet) {
    m_PetData = pet;
    // The child lookups and the fade listener are set up once. A second listener would make
    // OnFadeOutEnd run twice for one fade and take two orders from the queue.
    if (!m_IsInit) {
        auto* tr = transform();
        if (auto* t = tr->Find("rawImage")) m_RawImage = t->gameObject()->GetComponent<engine::RawImage>();
        if (auto* t = tr->Find("tweener_fadein")) m_TweenerFadeIn = t->gameObject()->GetComponent<engine::Tween>();
        if (auto* t = tr->Find("tweener_fadeout")) m_TweenerFadeOut = t->gameObject()->GetComponent<engine::Tween>();
        if (m_TweenerFadeOut) m_TweenerFadeOut->onForwardEnd.AddListener([this] { OnFadeOutEnd(); });
        m_IsInit = true;
    }
    CreateFigure();
    BuildGraph();
    if (m_MoveNodes.empty()) {
        m_CurrentNode = 0;
    } else {
        // A repeated Init keeps the pet on its node as long as the new graph still has that index.
        if (m_CurrentNode < 0 || m_CurrentNode >= static_cast<int32_t>(m_MoveNodes.size())) m_CurrentNode = 0;
        PlacePet(m_MoveNodes[static_cast<size_t>(m_CurrentNode)]->Position());
        // Node 0's height becomes the reference at which the pet is drawn at scale 0.5.
        m_YMin = m_MoveNodes[0]->Position().y;
    }
    if (!pet || !pet->m_IsShow || pet->m_IsOut)
        Hide();
    else
        Show();
}

void CatControl::CreateFigure() {
    // The image stays off until AttachFigure gives it a texture, so a failed load shows no
    // picture.
    if (m_RawImage) m_RawImage->SetEnabled(false);
    // Each request gets a new number. If Init runs again before the answer arrives, the older
    // callback sees a different number and destroys its instance instead of attaching it.
    const uint32_t request = ++m_FigureRequest;
    auto done = [this, request, ref = engine::Ref<engine::Behaviour>(this)](engine::GameObject* instance) {
        if (!ref || request != m_FigureRequest) {
            if (instance) engine::Destroy(instance);
            return;
        }
        AttachFigure(instance);
    };
    // A custom source delivers a finished instance, while the resource loader delivers a template
    // that still has to be instantiated.
    if (m_TemplateRequest) {
        m_TemplateRequest("cat_graphic", done);
        return;
    }
    auto* adapter = ResourceLoader::Adapter();
    if (!adapter) {
        engine::Debug::LogError("CatControl: no resource loader for \"cat_graphic\"");
        return;
    }
    adapter->RequestUI_Prefab("cat_graphic", [done](std::shared_ptr<engine::Template> t) {
        if (!t) {
            engine::Debug::LogError("CatControl: the template \"cat_graphic\" could not be loaded");
            return;
        }
        done(t->Instantiate());
    });
}

// Takes ownership of the instance and replaces the earlier figure. A null instance is ignored and
// leaves the current one in place.
void CatControl::AttachFigure(engine::GameObject* instance) {
    if (!instance) return;
    if (m_Cat) engine::Destroy(m_Cat.get());
    m_Cat = engine::Ref<engine::GameObject>(instance);
    // The figure is kept across scene loads, so OnDestroy has to destroy it explicitly.
    engine::DontDestroyOnLoad(instance);
    m_CatCamera = instance->GetComponentInChildren<engine::Camera>(true);
    m_CatGraphic = nullptr;
    if (auto* t = instance->transform()->Find("canvas/cat")) m_CatGraphic = t->gameObject()->GetComponent<CatGraphic>();
    if (m_CatGraphic) m_CatGraphic->Init(m_PetData, true);
    // The texture is created once and reused when a later figure replaces this one.
    if (!m_RenderTexture) {
        m_RenderTexture = std::make_shared<engine::RenderTexture>(1024, 1024, 24, engine::RenderTextureFormat::ARGB32);
        m_RenderTexture->Create();
    }
    if (m_CatCamera) m_CatCamera->SetTargetTexture(m_RenderTexture);
    if (m_RawImage) {
        m_RawImage->SetTexture(m_RenderTexture);
        m_RawImage->SetEnabled(true);
    }
    ApplyScale(false);
}

void CatControl::OnDestroy() {
    if (m_Cat) engine::Destroy(m_Cat.get());
    m_Cat = {};
    m_CatGraphic = nullptr;
    m_CatCamera = nullptr;
    if (m_RenderTexture) m_RenderTexture->Release();
}

// Starts from an empty graph, so each early return leaves no nodes and NextOrder then produces
// nothing but idle orders.
void CatControl::BuildGraph() {
    m_MoveNodes.clear();
    m_PetMoveArea = nullptr;
    m_AreaUsable = m_JumpUsable = false;
    const PetQueryRow* row = nullptr;
    if (m_PetData && QueryDB::Pet()) row = QueryDB::Pet()->GetDataByID(m_PetData->m_ID);
    if (!row) {
        engine::Debug::LogWarning("CatControl: pet " + std::to_string(m_PetData ? m_PetData->m_ID : 0) +
                                  " has no pet row; it stays idle");
        return;
    }
    for (const auto& area : PetMoveAreaList)
        if (static_cast<int32_t>(area.PetMoveAreaType) == static_cast<int32_t>(row->m_PetClass)) {
            // Points into PetMoveAreaList, so that list must not grow or shrink until the graph is
            // built again.
            m_PetMoveArea = &area;
            break;
        }
    if (!m_PetMoveArea) {
        engine::Debug::LogWarning("CatControl: no room layout for pet class " +
                                  std::to_string(static_cast<int32_t>(row->m_PetClass)) + "; the pet stays idle");
        return;
    }
    if (auto why = ValidateArea(*m_PetMoveArea, false); !why.empty()) {
        engine::Debug::LogWarning("CatControl: the room layout is not usable (" + why + "); the pet stays idle");
        return;
    }
    m_AreaUsable = true;
    // Checked separately, so a room with too few nodes for ToJumpNode can still be walked in.
    m_JumpUsable = ValidateArea(*m_PetMoveArea, true).empty();
    const auto& a = *m_PetMoveArea;
    int32_t index = 0;
    // The index runs on from the walk nodes into the jump nodes, matching the numbering
    // ValidateArea checked. Nodes are held by pointer, so the addresses stored in orders stay
    // valid while the vector grows.
    for (const auto& p : a.WalkNodes) m_MoveNodes.push_back(std::make_unique<PetMoveNode>(index++, EMoveNodeType::eMNT_Walk, p));
    for (const auto& p : a.JumpNodes) m_MoveNodes.push_back(std::make_unique<PetMoveNode>(index++, EMoveNodeType::eMNT_Jump, p));
    const size_t n = m_MoveNodes.size();
    // Each pair of walk nodes is linked in both directions, so 3 walk nodes give 6 orders. The
    // door is linked too if it is a walk node; only the random draw leaves it out.
    for (size_t i = 0; i < n; ++i) {
        if (m_MoveNodes[i]->NodeType() != EMoveNodeType::eMNT_Walk) continue;
        for (size_t j = i + 1; j < n; ++j) {
            if (m_MoveNodes[j]->NodeType() != EMoveNodeType::eMNT_Walk) continue;
            m_MoveNodes[i]->AddMoveOrder({m_MoveNodes[j].get(), EMoveType::eMT_Walk});
            m_MoveNodes[j]->AddMoveOrder({m_MoveNodes[i].get(), EMoveType::eMT_Walk});
        }
    }
    // From is the lower end of a link: From to To jumps up, and the way back jumps down.
    for (const auto& j : a.JumpMap) {
        auto* from = m_MoveNodes[static_cast<size_t>(j.From)].get();
        auto* to = m_MoveNodes[static_cast<size_t>(j.To)].get();
        from->AddMoveOrder({to, EMoveType::eMT_JumpUp});
        to->AddMoveOrder({from, EMoveType::eMT_JumpDown});
    }
    m_VisitedNodes.reserve(n);
}

// -1 matches no node index, so the random draw rejects nothing and SetPath(-1) leaves an empty
// queue.
int32_t CatControl::DoorNode() const { return m_AreaUsable ? m_PetMoveArea->OutDoorNodeIndex : -1; }

Vector2 CatControl::PetPosition() const {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) return rt->anchoredPosition();
    auto p = transform()->localPosition();
    return {p.x, p.y};
}

void CatControl::PlacePet(Vector2 p) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform()))
        rt->SetAnchoredPosition(p);
    else
        transform()->SetLocalPosition({p.x, p.y, transform()->localPosition().z});
}

void CatControl::ApplyScale(bool jump) {
    const float s = PerspectiveScale(PetPosition().y, m_YMin, jump);
    transform()->SetLocalScale({s, s, 1});
}

void CatControl::Play(int ani, bool left) {
    if (m_CatGraphic) m_CatGraphic->SetAnimation(static_cast<CatGraphic::CatAni>(ani), left, false);
}

// This also replaces the live order queue, so the pet will follow the returned path once its
// present order ends.
std::vector<int32_t> CatControl::PathTo(int32_t target) {
    SetPath(target);
    std::vector<int32_t> out;
    for (const auto& o : m_OrderQueue) out.push_back(o.MoveNode() ? o.MoveNode()->Index() : -1);
    return out;
}

// Breadth-first search from the current node. The queue is cleared before the checks, so a bad
// target, an unreachable one or the current node itself leaves it empty.
void CatControl::SetPath(int32_t target) {
    m_OrderQueue.clear();
    const int32_t n = static_cast<int32_t>(m_MoveNodes.size());
    if (target < 0 || target >= n || m_CurrentNode < 0 || m_CurrentNode >= n || target == m_CurrentNode) return;
    m_QueuedNodes.clear();
    m_VisitedNodes.assign(static_cast<size_t>(n), false);
    m_NodesDistance.clear();
    m_PrevNodes.clear();
    for (int32_t i = 0; i < n; ++i) {
        m_NodesDistance[i] = n - 1;
        m_PrevNodes[i] = -1;
    }
    m_VisitedNodes[static_cast<size_t>(m_CurrentNode)] = true;
    m_NodesDistance[m_CurrentNode] = 0;
    m_QueuedNodes.push_back(m_CurrentNode);
    while (!m_QueuedNodes.empty()) {
        const int32_t at = m_QueuedNodes.front();
        m_QueuedNodes.pop_front();
        for (const auto& o : m_MoveNodes[static_cast<size_t>(at)]->MoveOrders()) {
            const int32_t to = o.MoveNode()->Index();
            if (m_VisitedNodes[static_cast<size_t>(to)]) continue;
            // Marked when queued, not when taken out, so a node enters the queue once and keeps
            // the predecessor on a shortest route.
            m_VisitedNodes[static_cast<size_t>(to)] = true;
            m_NodesDistance[to] = m_NodesDistance[at] + 1;
            m_PrevNodes[to] = at;
            m_QueuedNodes.push_back(to);
        }
    }
    if (m_PrevNodes[target] < 0) return;
    std::deque<PetMoveOrder> path;
    // Walks back from the target to the start, whose predecessor is -1, and pushes each order to
    // the front. From node 0 to a jump node 5 linked from walk node 2, it finds 5 and then 2, and
    // the queue becomes walk to 2, jump up to 5.
    for (int32_t step = target; m_PrevNodes[step] >= 0; step = m_PrevNodes[step]) {
        for (const auto& o : m_MoveNodes[static_cast<size_t>(m_PrevNodes[step])]->MoveOrders())
            if (o.MoveNode()->Index() == step) {
                path.push_front(o);
                break;
            }
    }
    m_OrderQueue = std::move(path);
}

// The pet stays where the cancelled move left it, and the current node remains the last one
// reached.
void CatControl::StopOrder() {
    if (m_OrderRoutine) StopRoutine(m_OrderRoutine);
    m_OrderRoutine = {};
}

// Starts the front order, or refills an empty queue first. The callback travels along with the
// orders and fires once, when the queue has run dry. Hide as callback clears m_CanOrdering, which
// ends the loop; without a callback the loop goes round again and starts the new idle order.
void CatControl::NextOrder(Callback callback) {
    while (m_CanOrdering) {
        if (!m_OrderQueue.empty()) {
            PetMoveOrder order;
            // While the fade-out runs, the pet idles and the queue is left untouched, because
            // OnFadeOutEnd needs both remaining orders.
            if (m_TweenerFadeOut && m_TweenerFadeOut->enabled()) {
                order = {};
            } else {
                order = m_OrderQueue.front();
                m_OrderQueue.pop_front();
            }
            StopOrder();
            m_OrderRoutine = StartRoutine(OrderRoutine(order, std::move(callback)));
            return;
        }
        // A refill is one idle order followed by at most one random move, so the pet rests between
        // moves.
        m_OrderQueue.push_back({});
        if (!m_MoveNodes.empty()) {
            // Capped: a node whose draws keep giving the door falls back to idling.
            const auto& node = *m_MoveNodes[static_cast<size_t>(m_CurrentNode)];
            for (int i = 0; i < kMaxDraws; ++i) {
                auto o = node.GetNextOrder();
                // An order without a node means this node has no ways at all, so the idle order
                // alone remains.
                if (!o.MoveNode()) break;
                if (o.MoveNode()->Index() != DoorNode()) {
                    m_OrderQueue.push_back(o);
                    break;
                }
            }
        }
        if (callback) {
            auto cb = std::move(callback);
            // Cleared explicitly because a moved-from function has no guaranteed state, and the
            // next pass must not call it again.
            callback = nullptr;
            cb();
        }
    }
}

engine::Routine CatControl::OrderRoutine(PetMoveOrder order, Callback callback) {
    while (!m_CatGraphic) co_await engine::NextFrame();
    switch (order.MoveType()) {
        case EMoveType::eMT_Walk:
            co_await Walk(order.MoveNode());
            break;
        case EMoveType::eMT_JumpUp:
        case EMoveType::eMT_JumpDown:
            co_await Jump(order.MoveNode(), order.MoveType() == EMoveType::eMT_JumpUp);
            break;
        default:
            co_await Idle();
            break;
    }
    // The handle is dropped first because NextOrder calls StopOrder, which would otherwise stop
    // the very routine that is running this line.
    m_OrderRoutine = {};
    NextOrder(std::move(callback));
}

engine::Routine CatControl::Idle() {
    // Values 30 to 99 play Society and 0 to 29 play Stand, a 70 to 30 split.
    const int r = engine::Random::Range(0, 100);
    Play(static_cast<int>(r > 29 ? CatGraphic::CatAni::Society : CatGraphic::CatAni::Stand), false);
    ApplyScale(false);
    co_await engine::WaitForSeconds(IDLE_TIME);
}

// Moves in a straight line at WALK_SPEED, so 120 units take 3 seconds. A stopped walk never
// reaches the node update, so the pet still counts as being on its old node.
engine::Routine CatControl::Walk(PetMoveNode* target) {
    const Vector2 start = PetPosition();
    const Vector2 end = target->Position();
    const Vector2 v{end.x - start.x, end.y - start.y};
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    bool mirrored = false;
    const auto clip = WalkClip(v.x, v.y, mirrored);
    Play(static_cast<int>(clip), mirrored);
    float d = 0;
    while (true) {
        // Tested before the division below, so a walk of zero length ends here without dividing by
        // zero.
        if (d >= length) {
            m_CurrentNode = target->Index();
            co_return;
        }
        d += engine::Time::deltaTime() * WALK_SPEED;
        // Capped at 1 so that a long frame cannot carry the pet past the node.
        const float k = std::min(d / length, 1.0f);
        PlacePet({start.x + v.x * k, start.y + v.y * k});
        ApplyScale(false);
        co_await engine::NextFrame();
    }
}

engine::Routine CatControl::Jump(PetMoveNode* target, bool up) {
    const Vector2 start = PetPosition();
    const Vector2 end = target->Position();
    const Vector2 v{end.x - start.x, end.y - start.y};
    Play(static_cast<int>(up ? CatGraphic::CatAni::JumpUp : CatGraphic::CatAni::JumpDown), v.x < 0);
    // The negative start holds the pet in place for 0.3 seconds while the clip already plays. It
    // then travels for 0.7 seconds, whatever the distance: at k = 0.35 it is halfway, and the
    // whole jump takes about 1 second.
    float k = -0.3f;
    while (true) {
        k += engine::Time::deltaTime();
        const float f = engine::Mathf::Clamp01(k / 0.7f);
        PlacePet({start.x + v.x * f, start.y + v.y * f});
        ApplyScale(true);
        co_await engine::NextFrame();
        if (k >= 0.7f) {
            m_CurrentNode = target->Index();
            co_return;
        }
    }
}

void CatControl::Show() {
    gameObject()->SetActive(true);
    // Must be set before NextOrder, which does nothing while it is false. A running order is left
    // alone, so repeated calls do not restart the pet.
    m_CanOrdering = true;
    if (!m_OrderRoutine) NextOrder(nullptr);
}

void CatControl::Hide() {
    // Blocks NextOrder until the next Show. The current node is kept, so wandering resumes from
    // it.
    m_CanOrdering = false;
    StopOrder();
    m_OrderQueue.clear();
    gameObject()->SetActive(false);
}

void CatControl::Refresh() {
    if (!m_PetData || !m_PetData->m_IsShow) {
        Hide();
        return;
    }
    Show();
    if (m_CatGraphic) m_CatGraphic->Refresh();
}

// With the queue emptied, NextOrder reaches the callback straight away, so the pet vanishes within
// this call and does not walk to the door.
void CatControl::GoOut() {
    StopOrder();
    m_OrderQueue.clear();
    NextOrder([this] { Hide(); });
    if (m_CanOrdering) Hide();
}

// Keeps only the last two orders of the way to the door. For a path 12, 4, 0 that leaves 4 and 0:
// the pet fades out where it is, OnFadeOutEnd puts it on 4, and it walks from there to 0 and is
// hidden. A path of one order, or a missing fade-out, skips the fade and plays the queue directly.
void CatControl::GoOutdoor() {
    SetPath(DoorNode());
    while (m_OrderQueue.size() > 2) m_OrderQueue.pop_front();
    if (m_OrderQueue.size() == 2 && m_TweenerFadeOut) {
        if (m_TweenerFadeIn) {
            m_TweenerFadeIn->SetDirection(engine::Tween::Direction::Forward);
            m_TweenerFadeIn->SetNormalizedTime(0);
            m_TweenerFadeIn->SetEnabled(false);
        }
        m_TweenerFadeOut->SetDirection(engine::Tween::Direction::Forward);
        m_TweenerFadeOut->SetNormalizedTime(0);
        m_TweenerFadeOut->PlayForward();
        return;
    }
    StopOrder();
    // No orders means that the pet is already at the door or that no route to it exists.
    if (m_OrderQueue.empty()) {
        Hide();
        return;
    }
    NextOrder([this] { Hide(); });
}

// Ends the move that went on during the fade, then uses the first remaining order as a jump cut:
// the pet is set on that node without walking, and only the last order is played.
void CatControl::OnFadeOutEnd() {
    StopOrder();
    if (!m_OrderQueue.empty()) {
        const auto first = m_OrderQueue.front();
        m_OrderQueue.pop_front();
        if (first.MoveNode()) {
            m_CurrentNode = first.MoveNode()->Index();
            PlacePet(first.MoveNode()->Position());
        }
    }
    // Must come before NextOrder, which hands out idle orders while this tween is enabled.
    m_TweenerFadeOut->SetEnabled(false);
    m_TweenerFadeOut->SetNormalizedTime(0);
    if (m_TweenerFadeIn) {
        m_TweenerFadeIn->SetNormalizedTime(0);
        m_TweenerFadeIn->PlayForward();
    }
    NextOrder([this] { Hide(); });
}

// Sets node and position together, and leaves the queue and any running order as they are.
void CatControl::PlaceOn(int32_t node) {
    if (node < 0 || node >= static_cast<int32_t>(m_MoveNodes.size())) node = 0;
    m_CurrentNode = node;
    if (!m_MoveNodes.empty()) PlacePet(m_MoveNodes[static_cast<size_t>(node)]->Position());
}

void CatControl::BackHome() {
    // Show comes first because NextOrder below needs m_CanOrdering. Any order it starts is stopped
    // again a few lines down.
    if (m_PetData && m_PetData->m_IsShow) Show();
    m_CurrentNode = 0;
    if (!m_MoveNodes.empty()) PlacePet(m_MoveNodes[0]->Position());
    StopOrder();
    m_OrderQueue.clear();
    // The idle order makes the pet rest on node 0 before a random move is drawn.
    m_OrderQueue.push_back({});
    NextOrder(nullptr);
}

// The path is searched from the last node reached, but the first move starts from where the pet
// stands. Without a callback, random wandering resumes after arrival.
void CatControl::ToJumpNode() {
    StopOrder();
    if (m_JumpUsable)
        SetPath(JUMP_TARGET_NODE);
    else
        engine::Debug::LogWarning("CatControl: the room has no node 10 to jump to");
    NextOrder(nullptr);
}

// --- the layouts' template form ---

using engine::Vector3;

namespace {
// The layout an entry tags, made when missing; none for a tag out of range.
PetMoveArea* AreaOf(std::vector<PetMoveArea>& areas, float tag) {
    // Written as a negated test so that NaN is rejected along with negative tags.
    if (!(tag >= 0) || tag >= static_cast<float>(CatControl::kMaxAreas)) {
        engine::Debug::LogWarning("CatControl: a layout entry names layout " + std::to_string(tag) + ", outside 0 to 7");
        return nullptr;
    }
    const size_t i = static_cast<size_t>(tag);
    // Gaps are filled with default layouts: tag 2 on an empty list creates three. Growth can move
    // the elements, so the returned pointer holds only until the next call.
    if (areas.size() <= i) areas.resize(i + 1);
    return &areas[i];
}
// Replaces one point list in the layouts and leaves their other lists alone, so the setters can
// run in any order. An entry (30, 40, 1) adds the point (30, 40) to layout 1.
template <class F>
void SetPoints(std::vector<PetMoveArea>& areas, const std::vector<Vector3>& in, F member) {
    for (auto& a : areas) (a.*member).clear();
    for (const Vector3& p : in)
        if (PetMoveArea* a = AreaOf(areas, p.z)) (a->*member).push_back({p.x, p.y});
}
// The reverse of SetPoints, grouped by layout: points tagged 1, 0, 1 come back as 0, 1, 1, with
// the order inside each layout kept.
template <class F>
std::vector<Vector3> GetPoints(const std::vector<PetMoveArea>& areas, F member) {
    std::vector<Vector3> out;
    for (size_t i = 0; i < areas.size(); ++i)
        for (const Vector2& p : areas[i].*member) out.push_back({p.x, p.y, static_cast<float>(i)});
    return out;
}
}  // namespace

// The position in the list is the layout index. Entries from the ninth on are ignored, and layouts
// without an entry keep their type.
void CatControl::SetAreaTypesField(std::vector<int32_t> types) {
    for (size_t i = 0; i < types.size() && i < kMaxAreas; ++i)
        if (PetMoveArea* a = AreaOf(PetMoveAreaList, static_cast<float>(i)))
            a->PetMoveAreaType = static_cast<EPetMoveAreaType>(types[i]);
}
void CatControl::SetWalkNodesField(std::vector<Vector3> nodes) { SetPoints(PetMoveAreaList, nodes, &PetMoveArea::WalkNodes); }
void CatControl::SetJumpNodesField(std::vector<Vector3> nodes) { SetPoints(PetMoveAreaList, nodes, &PetMoveArea::JumpNodes); }
void CatControl::SetInnerRewardNodesField(std::vector<Vector3> nodes) {
    SetPoints(PetMoveAreaList, nodes, &PetMoveArea::InnerRewardNodes);
}
// Node indices arrive as floats and are rounded, so 3.9999 becomes 4 where a plain cast would give
// 3. Their range is checked later, when BuildGraph validates the layout.
void CatControl::SetJumpMapField(std::vector<Vector3> links) {
    for (auto& a : PetMoveAreaList) a.JumpMap.clear();
    for (const Vector3& l : links)
        if (PetMoveArea* a = AreaOf(PetMoveAreaList, l.z))
            a->JumpMap.push_back({static_cast<int32_t>(std::lround(l.x)), static_cast<int32_t>(std::lround(l.y))});
}
// Layouts without an entry keep the door they have, which is node 0 for a new layout.
void CatControl::SetOutDoorNodeIndexField(std::vector<int32_t> doors) {
    for (size_t i = 0; i < doors.size() && i < kMaxAreas; ++i)
        if (PetMoveArea* a = AreaOf(PetMoveAreaList, static_cast<float>(i))) a->OutDoorNodeIndex = doors[i];
}
std::vector<int32_t> CatControl::AreaTypesField() const {
    std::vector<int32_t> out;
    for (const auto& a : PetMoveAreaList) out.push_back(static_cast<int32_t>(a.PetMoveAreaType));
    return out;
}
std::vector<Vector3> CatControl::WalkNodesField() const { return GetPoints(PetMoveAreaList, &PetMoveArea::WalkNodes); }
std::vector<Vector3> CatControl::JumpNodesField() const { return GetPoints(PetMoveAreaList, &PetMoveArea::JumpNodes); }
std::vector<Vector3> CatControl::InnerRewardNodesField() const {
    return GetPoints(PetMoveAreaList, &PetMoveArea::InnerRewardNodes);
}
// Yields the same (From, To, layout) triples that SetJumpMapField reads, in layout order.
std::vector<Vector3> CatControl::JumpMapField() const {
    std::vector<Vector3> out;
    for (size_t i = 0; i < PetMoveAreaList.size(); ++i)
        for (const auto& l : PetMoveAreaList[i].JumpMap)
            out.push_back({static_cast<float>(l.From), static_cast<float>(l.To), static_cast<float>(i)});
    return out;
}
// One entry per layout, even for a default door, because the position in the list carries the
// layout index.
std::vector<int32_t> CatControl::OutDoorNodeIndexField() const {
    std::vector<int32_t> out;
    for (const auto& a : PetMoveAreaList) out.push_back(a.OutDoorNodeIndex);
    return out;
}
