/*
 * Keeps the process-wide table of sorting layers and, for each runtime, the list of enabled
 * renderers that Renderer::All() hands out. Renderers enter that list in OnEnable and leave it in
 * OnDisable or their destructor, with m_Listed recording whether they are in it. Materials and
 * meshes start out shared and are replaced by a private copy the first time a caller asks for one
 * to change. RegisterRenderTypes ties the component properties to the same setters and getters
 * that code uses.
 */
#include "engine/render/Renderer.h"
#include "engine/render/MeshAsset.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/assets/Texture.h"
#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/template/TypeRegistry.h"

namespace engine {

// --- sorting layers ----------------------------------------------------------------

namespace {
struct Layers {
    std::mutex mutex;
    // Layers are only ever appended, so positions never shift: the first one added gets id 1 and
    // rank 1.
    std::vector<std::pair<std::string, int>> list{{"Default", 0}};  // name, id; drawing rank = position
    int nextId = 1;
};
Layers& L() {
    static Layers l;
    return l;
}
}  // namespace

int SortingLayer::NameToID(std::string_view name) {
    auto& l = L();
    std::lock_guard lock(l.mutex);
    for (auto& [n, id] : l.list)
        if (n == name) return id;
    // This is also the id of "Default", so a misspelt name passed to SetSortingLayerName puts the
    // renderer on that layer.
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    auto& l = L();
    std::lock_guard lock(l.mutex);
    for (auto& [n, i] : l.list)
        if (i == id) return n;
    return {};
}

int SortingLayer::GetLayerValueFromID(int id) {
    auto& l = L();
    std::lock_guard lock(l.mutex);
    for (size_t k = 0; k < l.list.size(); ++k)
        if (l.list[k].second == id) return static_cast<int>(k);
    return 0;
}

int SortingLayer::Add(std::string name) {
    auto& l = L();
    std::lock_guard lock(l.mutex);
    // The search and the insertion share one lock, so two threads adding the same name get the
    // same id.
    for (auto& [n, id] : l.list)
        if (n == name) return id;
    const int id = l.nextId++;
    l.list.emplace_back(std::move(name), id);
    return id;
}

// --- renderers ------------------------------------------------------------------------

namespace {
// The enabled renderers of each runtime, in the order they were enabled.
std::map<const Runtime*, std::vector<Renderer*>>& Lists() {
    // Unlike the layer table this map has no lock, so renderers must not be enabled, disabled or
    // destroyed on several threads at once.
    static std::map<const Runtime*, std::vector<Renderer*>> lists;
    return lists;
}
}  // namespace

const std::vector<Renderer*>& Renderer::All() {
    // Static because the function returns a reference. The list returned is the live one: enabling
    // or disabling a renderer while looping over it invalidates the iterators.
    static const std::vector<Renderer*> none;
    if (!Runtime::HasCurrent()) return none;
    auto& lists = Lists();
    auto it = lists.find(&Runtime::Current());
    return it == lists.end() ? none : it->second;
}

Renderer::~Renderer() {
    if (!m_Listed) return;
    // Searches the lists of all runtimes, since the current one may no longer be the one the
    // renderer was enabled under. A pointer left behind would dangle.
    for (auto& [rt, list] : Lists()) std::erase(list, this);
}

void Renderer::OnEnable() {
    if (m_Listed) return;
    Lists()[&Runtime::Current()].push_back(this);
    m_Listed = true;
}

void Renderer::OnDisable() {
    if (!m_Listed) return;
    for (auto& [rt, list] : Lists()) std::erase(list, this);
    m_Listed = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    m_Materials = std::move(m);
    // m_Instanced runs parallel to m_Materials and must keep its size. Every slot counts as shared
    // again, even if it was given an instance: passing the result of materials() back in makes the
    // next material() copy "X (Instance)" to "X (Instance) (Instance)".
    m_Instanced.assign(m_Materials.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (m_Materials.empty()) {
        m_Materials.push_back(std::move(m));
        m_Instanced.push_back(false);
    } else {
        m_Materials[0] = std::move(m);
        m_Instanced[0] = false;
    }
}

std::shared_ptr<Material> Renderer::material() {
    if (m_Materials.empty()) return nullptr;
    // A null slot stays null and unmarked, so a material set there later is still copied on first
    // use.
    if (!m_Instanced[0] && m_Materials[0]) {
        auto copy = std::make_shared<Material>(*m_Materials[0]);
        copy->SetName(m_Materials[0]->name() + " (Instance)");
        // The copy takes the slot itself, so sharedMaterial() returns the instance from here on.
        m_Materials[0] = std::move(copy);
        m_Instanced[0] = true;
    }
    return m_Materials[0];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    // Slots are copied one by one, so a material used in two slots ends up as two separate
    // instances.
    for (size_t i = 0; i < m_Materials.size(); ++i) {
        if (m_Instanced[i] || !m_Materials[i]) continue;
        auto copy = std::make_shared<Material>(*m_Materials[i]);
        copy->SetName(m_Materials[i]->name() + " (Instance)");
        m_Materials[i] = std::move(copy);
        m_Instanced[i] = true;
    }
    return m_Materials;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    // Both are tested because SetMesh(nullptr) sets m_Own with no mesh; a new, empty one is then
    // made below.
    if (m_Own && m_Mesh) return m_Mesh;
    auto copy = std::make_shared<Mesh>(m_Mesh ? m_Mesh->name() + " Instance" : std::string("Mesh"));
    if (m_Mesh) {
        // The sub-mesh count is set before the loop fills sub-meshes by index, and the vertices
        // before the triangles that refer to them. Only the data listed here is carried over, so
        // anything new a mesh holds needs its own line.
        copy->SetSubMeshCount(m_Mesh->subMeshCount());
        copy->SetVertices(m_Mesh->vertices());
        copy->SetNormals(m_Mesh->normals());
        copy->SetTangents(m_Mesh->tangents());
        copy->SetUV(m_Mesh->uv());
        copy->SetUV2(m_Mesh->uv2());
        copy->SetBoneWeights(m_Mesh->boneWeights());
        for (int32_t s = 0; s < m_Mesh->subMeshCount(); ++s) copy->SetTriangles(m_Mesh->GetTriangles(s), s);
    }
    m_Mesh = std::move(copy);
    m_Own = true;
    return m_Mesh;
}

void RegisterRenderTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a repeated call returns at once. The flag is a plain bool, so the
    // first call must not race with another.
    done = true;
    using R = TypeRegistry;
    // A scene's camera, for what draws on a camera's planes (the video player).
    R::Register<Camera>("Camera")
        .Property("m_ClearFlags", &Camera::SetClearFlags, &Camera::clearFlags)
        .Property("m_Depth", &Camera::SetDepth, &Camera::depth)
        .Property("m_FieldOfView", &Camera::SetFieldOfView, &Camera::fieldOfView)
        .Property("m_BackGroundColor", &Camera::SetBackgroundColor, &Camera::backgroundColor)
        .Property("m_CullingMask", &Camera::SetCullingMask, &Camera::cullingMask)
        .Property("m_NearClipPlane", &Camera::SetNearClipPlane, &Camera::nearClipPlane)
        .Property("m_FarClipPlane", &Camera::SetFarClipPlane, &Camera::farClipPlane);
    RegisterMeshAssetReader();
    // Loaded materials pass through SetSharedMaterials and so start out shared.
    R::Register<Renderer>("Renderer")
        .Property("m_SortingLayerID", &Renderer::SetSortingLayerID, &Renderer::sortingLayerID)
        .Property("m_SortingOrder", &Renderer::SetSortingOrder, &Renderer::sortingOrder)
        .Property("m_Materials", &Renderer::SetSharedMaterials, &Renderer::sharedMaterials);
    // Adds no properties of its own; the sorting and material ones are declared on "Renderer",
    // which it names as its base.
    R::Register<MeshRenderer>("MeshRenderer").Base("Renderer");
    R::Register<SpriteRenderer>("SpriteRenderer")
        .Base("Renderer")
        .Property("m_Sprite", &SpriteRenderer::SetSprite, &SpriteRenderer::sprite)
        .Property("m_Color", &SpriteRenderer::SetColor, &SpriteRenderer::color)
        .Property("m_FlipX", &SpriteRenderer::SetFlipX, &SpriteRenderer::flipX)
        .Property("m_FlipY", &SpriteRenderer::SetFlipY, &SpriteRenderer::flipY);
    R::Register<MeshFilter>("MeshFilter").Property("m_Mesh", &MeshFilter::SetSharedMesh, &MeshFilter::sharedMesh);
}

}  // namespace engine
