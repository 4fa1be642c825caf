#pragma once
// The pet walking about its room: a movement graph built from the room layout
// of the pet's class, random orders drawn from it, shortest paths by
// breadth-first search, one order at a time as a routine. It also makes the
// figure ("cat_graphic", a camera drawing the pet into an off-screen texture
// the room shows in its "rawImage").
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class GameObject;
class RawImage;
class RenderTexture;
class Template;
class Tween;
}  // namespace engine
namespace ZyDB {
class PetData;
}
#include "client/ui/pet/CatGraphic.h"
using CatGraphicAni = CatGraphic::CatAni;

enum class EPetMoveAreaType : int32_t { ePMAT_None = 0, ePMAT_Cat = 1, ePMAT_Dog = 2 };

struct PetMoveJumpPath {
    int32_t From = 0;
    int32_t To = 0;
};

// One room layout (points in the room's anchored coordinates).
struct PetMoveArea {
    EPetMoveAreaType PetMoveAreaType = EPetMoveAreaType::ePMAT_None;
    std::vector<engine::Vector2> WalkNodes;
    std::vector<engine::Vector2> JumpNodes;
    std::vector<PetMoveJumpPath> JumpMap;
    std::vector<engine::Vector2> InnerRewardNodes;
    int32_t OutDoorNodeIndex = 0;
};

class PetMoveNode;

class PetMoveOrder {
public:
    enum class EMoveType : int32_t { eMT_None = 0, eMT_Walk = 1, eMT_JumpUp = 2, eMT_JumpDown = 3 };
    PetMoveOrder() = default;
    PetMoveOrder(PetMoveNode* node, EMoveType type) : m_MoveNode(node), m_MoveType(type) {}
    PetMoveNode* MoveNode() const { return m_MoveNode; }
    EMoveType MoveType() const { return m_MoveType; }

private:
    PetMoveNode* m_MoveNode = nullptr;  // none for idle
    EMoveType m_MoveType = EMoveType::eMT_None;
};

class PetMoveNode {
public:
    enum class EMoveNodeType : int32_t { eMNT_None = 0, eMNT_Walk = 1, eMNT_Jump = 2 };
    PetMoveNode(int32_t index, EMoveNodeType type, engine::Vector2 position)
        : m_Index(index), m_NodeType(type), m_Position(position) {}
    int32_t Index() const { return m_Index; }
    EMoveNodeType NodeType() const { return m_NodeType; }
    engine::Vector2 Position() const { return m_Position; }
    void SetPosition(float x, float y) { m_Position = {x, y}; }
    const std::vector<PetMoveOrder>& MoveOrders() const { return m_MoveOrders; }
    void AddMoveOrder(const PetMoveOrder& order) { m_MoveOrders.push_back(order); }
    // A uniform random order (the engine's random source); idle when there is none.
    PetMoveOrder GetNextOrder() const;

private:
    int32_t m_Index;
    EMoveNodeType m_NodeType;
    engine::Vector2 m_Position;
    std::vector<PetMoveOrder> m_MoveOrders;
};

class CatControl : public engine::Behaviour {
public:
    static constexpr float IDLE_TIME = 5.0f;
    static constexpr float WALK_SPEED = 40.0f;
    static constexpr int32_t JUMP_TARGET_NODE = 10;
    // Random orders drawn before a node is taken as having no way but the door.
    static constexpr int kMaxDraws = 64;

    std::vector<PetMoveArea> PetMoveAreaList;

    // The layouts as a template writes them: parallel lists, each entry tagged
    // with the index of its layout (a point's z, a jump link's third value).
    void SetAreaTypesField(std::vector<int32_t> types);
    void SetWalkNodesField(std::vector<engine::Vector3> nodes);
    void SetJumpNodesField(std::vector<engine::Vector3> nodes);
    void SetJumpMapField(std::vector<engine::Vector3> links);  // (From, To, layout)
    void SetInnerRewardNodesField(std::vector<engine::Vector3> nodes);
    void SetOutDoorNodeIndexField(std::vector<int32_t> doors);
    std::vector<int32_t> AreaTypesField() const;
    std::vector<engine::Vector3> WalkNodesField() const;
    std::vector<engine::Vector3> JumpNodesField() const;
    std::vector<engine::Vector3> JumpMapField() const;
    std::vector<engine::Vector3> InnerRewardNodesField() const;
    std::vector<int32_t> OutDoorNodeIndexField() const;
    static constexpr size_t kMaxAreas = 8;

    // Where the figure template comes from (the resource loader's by default).
    using TemplateRequest = std::function<void(const std::string&, std::function<void(engine::GameObject*)>)>;
    void SetTemplateRequest(TemplateRequest r) { m_TemplateRequest = std::move(r); }

    void Init(ZyDB::PetData* pet);
    void Refresh();
    void GoOut();
    void GoOutdoor();
    void BackHome();
    void ToJumpNode();
    const PetMoveArea* GetPetMoveArea() const { return m_PetMoveArea; }

    // Puts the pet on a node at once (node 0 for a bad index).
    void PlaceOn(int32_t node);
    // Takes a made figure instance (what the template request's callback does).
    void AttachFigure(engine::GameObject* instance);

    // Read-outs.
    int32_t CurrentNode() const { return m_CurrentNode; }
    const std::vector<std::unique_ptr<PetMoveNode>>& MoveNodes() const { return m_MoveNodes; }
    const std::deque<PetMoveOrder>& OrderQueue() const { return m_OrderQueue; }
    bool CanOrdering() const { return m_CanOrdering; }
    CatGraphic* GetCatGraphic() const { return m_CatGraphic; }
    engine::GameObject* Cat() const { return m_Cat.get(); }
    const std::shared_ptr<engine::RenderTexture>& GetRenderTexture() const { return m_RenderTexture; }
    engine::Vector2 PetPosition() const;
    // The path the search gives from the current node (node indices, in order).
    std::vector<int32_t> PathTo(int32_t target);

    // Checks a layout; "" when it is usable, else why not.
    static std::string ValidateArea(const PetMoveArea& area, bool needJumpNode);
    // Perspective scale at a height; the jump form uses 0.4 + 0.1 t.
    static float PerspectiveScale(float y, float yMin, bool jump);
    // The walk clip by slope (v.x about 0 counts as slope 0).
    static CatGraphicAni WalkClip(float vx, float vy, bool& mirrored);

protected:
    void OnDestroy() override;

private:
    using Callback = std::function<void()>;
    void CreateFigure();
    void BuildGraph();
    void SetPath(int32_t target);
    void NextOrder(Callback callback);
    void StopOrder();
    void Show();
    void Hide();
    void OnFadeOutEnd();
    void PlacePet(engine::Vector2 p);
    void ApplyScale(bool jump);
    void Play(int ani, bool left);
    int32_t DoorNode() const;
    engine::Routine OrderRoutine(PetMoveOrder order, Callback callback);
    engine::Routine Idle();
    engine::Routine Walk(PetMoveNode* target);
    engine::Routine Jump(PetMoveNode* target, bool up);

    engine::Ref<engine::GameObject> m_Cat;
    engine::Camera* m_CatCamera = nullptr;
    CatGraphic* m_CatGraphic = nullptr;
    engine::RawImage* m_RawImage = nullptr;
    engine::Tween* m_TweenerFadeIn = nullptr;
    engine::Tween* m_TweenerFadeOut = nullptr;
    bool m_IsInit = false;
    std::shared_ptr<engine::RenderTexture> m_RenderTexture;
    ZyDB::PetData* m_PetData = nullptr;
    const PetMoveArea* m_PetMoveArea = nullptr;
    bool m_AreaUsable = false;
    bool m_JumpUsable = false;
    int32_t m_CurrentNode = 0;
    std::vector<std::unique_ptr<PetMoveNode>> m_MoveNodes;
    engine::RoutineHandle m_OrderRoutine;
    std::deque<PetMoveOrder> m_OrderQueue;
    bool m_CanOrdering = false;
    float m_YMin = 0;
    std::deque<int32_t> m_QueuedNodes;
    std::vector<bool> m_VisitedNodes;
    std::unordered_map<int32_t, int32_t> m_NodesDistance;
    std::unordered_map<int32_t, int32_t> m_PrevNodes;
    TemplateRequest m_TemplateRequest;
    uint32_t m_FigureRequest = 0;  // drops a late answer of an older request
};
