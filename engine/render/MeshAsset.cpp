/*
 * Builds a Mesh from JSON with a "vertices" list of [x, y, z] and an optional flat "triangles"
 * list, and registers this as the asset reader for the Mesh class. The data is checked while it is
 * read, and the first problem ends the call with null. Vertices go into the mesh before triangles,
 * because SetTriangles tests indices against the vertices already set.
 */
#include "engine/render/MeshAsset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFactory.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> MeshFromJson(std::string name, std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the test below catches it.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    const auto fail = [&](const char* why) -> std::shared_ptr<Mesh> {
        Debug::LogError("Mesh " + name + ": " + why);
        return nullptr;
    };
    if (!j.is_object() || !j.contains("vertices") || !j["vertices"].is_array()) return fail("no vertex list");
    std::vector<Vector3> vertices;
    for (const auto& v : j["vertices"]) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            return fail("a vertex is not [x, y, z]");
        vertices.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
    }
    std::vector<int32_t> triangles;
    if (j.contains("triangles") && j["triangles"].is_array())
        for (const auto& i : j["triangles"]) {
            if (!i.is_number_integer()) return fail("a triangle index is not an integer");
            // Read as 64 bits and range-checked before narrowing: 4294967296 cast straight to
            // int32_t would become 0 and pass.
            const auto n = i.get<int64_t>();
            if (n < 0 || n >= static_cast<int64_t>(vertices.size())) return fail("a triangle index is out of range");
            triangles.push_back(static_cast<int32_t>(n));
        }
    if (triangles.size() % 3 != 0) return fail("the triangle list is not a multiple of three");
    auto mesh = std::make_shared<Mesh>(std::move(name));
    if (!mesh->SetVertices(std::move(vertices)) || !mesh->SetTriangles(std::move(triangles), 0))
        return fail("refused by the mesh");
    return mesh;
}

void RegisterMeshAssetReader() {
    // Repeat calls do nothing, and a reader registered earlier for this class stays in place.
    if (AssetFactory::Has(Mesh::StaticClassName())) return;
    AssetFactory::Register(Mesh::StaticClassName(), [](const AssetSource& s) -> AssetPtr {
        return MeshFromJson(std::string(s.name),
                            std::string_view(reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size()));
    });
}

}  // namespace engine
