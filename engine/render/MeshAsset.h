#pragma once
// Meshes kept as data: {"vertices": [[x, y, z], ...], "triangles": [i, ...]}
// (one sub-mesh, three indices a triangle), the asset class "Mesh".
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Mesh;

// Null, with the reason logged, for text that is not such a mesh.
std::shared_ptr<Mesh> MeshFromJson(std::string name, std::string_view text);
// Registers the "Mesh" asset reader. Later calls do nothing.
void RegisterMeshAssetReader();

}  // namespace engine
