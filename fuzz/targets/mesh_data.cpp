// Meshes kept as data: a text either reads as a mesh whose triangles index its
// vertices or is refused; a read mesh gives its bounds.
#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/render/MeshAsset.h"
#include "fuzz/FuzzTarget.h"

ZY_FUZZ_TARGET(mesh_data) {
    auto mesh = engine::MeshFromJson("fuzz", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!mesh) return 0;
    const auto triangles = mesh->triangles();
    ZY_FUZZ_CHECK(triangles.size() % 3 == 0);
    for (const int32_t i : triangles) ZY_FUZZ_CHECK(i >= 0 && static_cast<size_t>(i) < mesh->vertices().size());
    (void)mesh->bounds();
    return 0;
}
