/*
 * Gives UI elements geometry or texture coordinates other than the usual ones. The graphics and
 * the mesh effect do their work on the VertexHelper they are handed, so their results last until
 * the next rebuild. ImageScrollingUVs builds no mesh; it moves the raw image's texture rectangle a
 * little in each Update.
 */
#include "client/ui/widgets/effects/MeshGraphics.h"

#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/VertexHelper.h"
#include "engine/ui/EventTrigger.h"

// --- NonDrawingGraphic ---------------------------------------------------------------

void NonDrawingGraphic::OnPopulateMesh(engine::VertexHelper& vh) { vh.Clear(); }

// The action runs on the press itself, not on a completed click. An empty action is accepted and
// does nothing.
void NonDrawingGraphic::Add_OnClickEvent(std::function<void()> action) {
    ZY_HOTFIX("NonDrawingGraphic.Add_OnClickEvent");
    auto* trigger = gameObject()->AddComponent<engine::EventTrigger>();
    trigger->AddEntry(engine::EventTriggerType::PointerDown).callback.AddListener([action](engine::BaseEventData*) {
        if (action) action();
    });
}

// --- UIDrawMesh ----------------------------------------------------------------------

std::shared_ptr<engine::Texture2D> UIDrawMesh::mainTexture() const {
    // Plain white (no texture) without a material.
    return m_MaterialObject ? m_MaterialObject->mainTexture() : nullptr;
}

void UIDrawMesh::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    SetMaterialDirty();
}

void UIDrawMesh::OnPopulateMesh(engine::VertexHelper& vh) { ConvertMesh(vh); }

void UIDrawMesh::ConvertMesh(engine::VertexHelper& vh) {
    ZY_HOTFIX("UIDrawMesh.ConvertMesh");
    vh.Clear();
    // A mesh set in m_mesh wins. The filter's mesh is looked up on each rebuild and not stored, so
    // a different mesh in the filter shows at the next rebuild.
    std::shared_ptr<engine::Mesh> mesh = m_mesh;
    if (!mesh)
        if (auto* filter = GetComponent<engine::MeshFilter>()) mesh = filter->sharedMesh();
    // The helper is already cleared, so having no mesh means drawing nothing and not keeping the
    // old shape.
    if (!mesh) return;
    const std::vector<engine::Vector3>& vertices = mesh->vertices();
    const std::vector<engine::Vector2>& uvs = mesh->uv();
    const engine::Vector3 centre = mesh->bounds().center;
    const engine::Color32 c = engine::Color32(color());
    std::vector<engine::UIVertex> stream;
    const std::vector<int32_t> triangles = mesh->triangles();
    stream.reserve(triangles.size());
    for (int32_t index : triangles) {
        // Each index yields one vertex, even an invalid one, which keeps the default vertex.
        // Skipping it would shift the groups of three and break every later triangle.
        engine::UIVertex v = engine::UIVertex::simpleVert();
        if (index >= 0 && static_cast<size_t>(index) < vertices.size()) {
            // Centring comes before scaling: with x = 3, a centre of 1 and a scale of 2, the
            // result is 4. The bounds' centre therefore lands on the element's origin at any
            // scale.
            v.position = (vertices[static_cast<size_t>(index)] - centre) * m_scale;
            v.color = c;
            // A mesh may have fewer texture coordinates than vertices; the remaining vertices keep
            // the default coordinate.
            if (static_cast<size_t>(index) < uvs.size()) v.uv0 = uvs[static_cast<size_t>(index)];
        }
        stream.push_back(v);
    }
    vh.AddUIVertexTriangleStream(stream);
}

// --- CustomUV1 -----------------------------------------------------------------------

void CustomUV1::ModifyMesh(engine::VertexHelper& vh) {
    ZY_HOTFIX("CustomUV1.ModifyMesh");
    // The smallest of the three counts keeps both lookups in range: with 4 vertices and 2
    // coordinates, only vertices 0 and 1 change.
    const int n = std::min<int>(std::min<int>(4, vh.currentVertCount()), static_cast<int>(uv.size()));
    for (int i = 0; i < n; ++i) {
        engine::UIVertex v;
        // The whole vertex is read first so that writing it back changes uv1 and keeps its
        // position, colour and first coordinate.
        vh.PopulateUIVertex(v, i);
        v.uv1 = uv[static_cast<size_t>(i)];
        vh.SetUIVertex(v, i);
    }
}

// --- ImageScrollingUVs ---------------------------------------------------------------

void ImageScrollingUVs::Start() {
    ZY_HOTFIX("ImageScrollingUVs.Start");
    // An image set beforehand is kept. If none is found, the error is logged once here and Update
    // returns early.
    if (!uiTexture) uiTexture = GetComponent<engine::RawImage>();
    if (!uiTexture) engine::Debug::LogError("RawImage not exist!");
}

void ImageScrollingUVs::Update() {
    ZY_HOTFIX("ImageScrollingUVs.Update");
    engine::RawImage* image = uiTexture.get();
    if (!image) return;
    engine::Rect r = image->uvRect();
    // Scaling by the frame time keeps the speed independent of the frame rate: speedX 100 and a
    // 0.02 second frame give -2. The same offset goes to x and y, while the rectangle's size stays
    // as it was.
    const float d = -speedX * engine::Time::deltaTime();
    r.x += d;
    r.y += d;
    image->SetUvRect(r);
}
