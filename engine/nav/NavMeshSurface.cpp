/*
 * Bakes on enable and keeps the shared mesh data, which OnDisable needs to recognise its own mesh.
 */
#include "engine/nav/NavMeshSurface.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

namespace engine {

void NavMeshSurface::OnEnable() {
    std::vector<NavMeshBuildSource> sources;
    std::vector<NavMeshLinkData> links;
    NavMeshBuilder::CollectSources(gameObject(), layerMask, sources, links);
    m_Data = NavMeshBuilder::Build({}, sources, links);
    if (!m_Data) {
        Debug::LogWarning("NavMeshSurface: nothing walkable under " + gameObject()->name());
        return;
    }
    NavMesh::AddNavMeshData(m_Data);
}

void NavMeshSurface::OnDisable() {
    // Removal clears all navigation data, so it runs only while this surface's mesh is the current
    // one.
    if (m_Data && NavMesh::current() == m_Data) NavMesh::RemoveAllNavMeshData();
    m_Data.reset();
}

}  // namespace engine
