// Navigation data: bytes either read as a whole, consistent mesh or are refused;
// a read mesh writes back the same bytes, goes to the navigation system and
// answers position and path queries across its bounds.
#include <memory>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/TestSupport.h"

ZY_FUZZ_TARGET(nav_data) {
    static std::unique_ptr<zytest::TestRuntime> runtime =
        std::make_unique<zytest::TestRuntime>(zyfuzz::ScratchDir() + "/persistent");
    const std::vector<uint8_t> bytes(data, data + size);
    auto mesh = engine::NavMeshData::FromBytes("fuzz", bytes);
    if (!mesh) return 0;
    ZY_FUZZ_CHECK(mesh->ToBytes() == bytes);
    ZY_FUZZ_CHECK(mesh->polygonCount() > 0 && mesh->linkCount() >= 0);
    if (!engine::NavMesh::AddNavMeshData(mesh)) return 0;
    const engine::Bounds b = mesh->bounds();
    const engine::Vector3 lo = b.min(), hi = b.max(), mid = b.center;
    engine::NavMeshHit hit;
    engine::NavMeshPath path;
    for (const engine::Vector3& p : {lo, hi, mid}) (void)engine::NavMesh::SamplePosition(p, hit, 10, engine::NavMesh::AllAreas);
    (void)engine::NavMesh::CalculatePath(lo, hi, engine::NavMesh::AllAreas, path);
    (void)engine::NavMesh::CalculatePath(hi, mid, engine::NavMesh::AllAreas, path);
    runtime->Frames(1);
    engine::NavMesh::RemoveAllNavMeshData();
    return 0;
}
