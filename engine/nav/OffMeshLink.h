#pragma once
// An off-mesh link placed in a scene: from the position of `startTransform`
// to that of `endTransform`. The navigation builder collects enabled links
// with both ends set (NavMeshBuilder::CollectSources).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// The values game data uses ("LinkTypeManual" ...).
enum class OffMeshLinkType { LinkTypeManual = 0, LinkTypeDropDown = 1, LinkTypeJumpAcross = 2 };
const char* OffMeshLinkTypeName(OffMeshLinkType type);

// The link an agent is on or about to take.
struct OffMeshLinkData {
    bool activated = false;  // agents may use it
    bool valid = false;      // there is such a link
    Vector3 startPos;
    Vector3 endPos;
    OffMeshLinkType linkType = OffMeshLinkType::LinkTypeManual;
};

class OffMeshLink : public Behaviour {
public:
    Ref<Transform> startTransform;
    Ref<Transform> endTransform;
    bool biDirectional = true;
    int area = 0;
};

}  // namespace engine
