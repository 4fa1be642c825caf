/*
 * Holds the live pose of one figure and turns it into triangles. The constructor ties each bone
 * and slot to its entry in the shared data, applies the setup pose and computes the world
 * matrices. After that, callers or an AnimationState change local bone values, slot colours,
 * attachments and draw order; UpdateWorldTransform must then run before BuildMesh, which reads the
 * world matrices as they stand. Skins supply attachments by slot and name, with the default skin
 * as fallback.
 */
#include "engine/anim/skeleton/Skeleton.h"

#include <cmath>

#include "engine/assets/Texture.h"

namespace engine::skeleton {

void Bone::SetToSetupPose() {
    x = m_Data->x;
    y = m_Data->y;
    rotation = m_Data->rotation;
    scaleX = m_Data->scaleX;
    scaleY = m_Data->scaleY;
}

// The angle of the bone's x axis in the world, taken from the first matrix column. Mirroring shows
// in it: a root bone at 30 degrees under a skeleton scaleX of -1 gives 150.
float Bone::WorldRotationX() const { return std::atan2(c, a) * Mathf::Rad2Deg; }

// Clearing a vector keeps its capacity, so one mesh reused every frame soon stops allocating.
void SkeletonMesh::Clear() {
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
    parts.clear();
    drawn.clear();
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {
    m_Bones.resize(m_Data->bones.size());
    // These raw pointers stay valid because m_Data shares ownership of the data. They must be set
    // before SetToSetupPose, which reads through them.
    for (size_t i = 0; i < m_Bones.size(); ++i) m_Bones[i].m_Data = &m_Data->bones[i];
    m_Slots.resize(m_Data->slots.size());
    for (size_t i = 0; i < m_Slots.size(); ++i) m_Slots[i].m_Data = &m_Data->slots[i];
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int i = m_Data->FindBoneIndex(name);
    return i < 0 ? nullptr : &m_Bones[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int i = m_Data->FindSlotIndex(name);
    return i < 0 ? nullptr : &m_Slots[static_cast<size_t>(i)];
}

bool Skeleton::SetSkin(std::string_view name) {
    auto skin = m_Data->FindSkin(name);
    if (!skin) return false;
    SetSkin(std::move(skin));
    return true;
}

// A null skin just unsets the current one, and the slots keep what they show.
void Skeleton::SetSkin(std::shared_ptr<Skin> skin) {
    if (skin == m_Skin) return;
    if (skin) {
        if (m_Skin) {
            // What the old skin put in a slot gives way to the new skin's of the same name.
            for (auto& e : m_Skin->GetAttachments()) {
                Slot& slot = m_Slots[static_cast<size_t>(e.slotIndex)];
                // A slot that was given something else since is left alone. If the new skin has no
                // attachment of that name, the old one stays visible.
                if (slot.m_Attachment != e.attachment) continue;
                if (auto replacement = skin->GetAttachment(e.slotIndex, e.name)) slot.m_Attachment = std::move(replacement);
            }
        } else {
            // With no skin before, slots go by their setup names; where the new skin lacks one,
            // the slot keeps what it has, such as the default skin's attachment.
            for (auto& slot : m_Slots) {
                if (slot.m_Data->attachmentName.empty()) continue;
                if (auto a = skin->GetAttachment(slot.m_Data->index, slot.m_Data->attachmentName)) slot.m_Attachment = std::move(a);
            }
        }
    }
    // Assigned last, since the loop above still needs the old skin.
    m_Skin = std::move(skin);
}

std::shared_ptr<Attachment> Skeleton::GetAttachment(int slotIndex, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (m_Skin)
        if (auto a = m_Skin->GetAttachment(slotIndex, name)) return a;
    if (auto def = m_Data->defaultSkin()) return def->GetAttachment(slotIndex, name);
    return nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    const int i = m_Data->FindSlotIndex(slotName);
    if (i < 0) return false;
    if (attachmentName.empty()) {
        m_Slots[static_cast<size_t>(i)].m_Attachment.reset();
        return true;
    }
    auto a = GetAttachment(i, attachmentName);
    // An unknown attachment leaves the slot as it was.
    if (!a) return false;
    m_Slots[static_cast<size_t>(i)].m_Attachment = std::move(a);
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : m_Bones) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    m_DrawOrder.resize(m_Slots.size());
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        Slot& s = m_Slots[i];
        m_DrawOrder[i] = static_cast<int>(i);
        s.color = s.m_Data->color;
        // The lookup goes through the current skin, so a reset keeps the skin and undoes other
        // attachment changes. An empty setup name empties the slot.
        s.m_Attachment = GetAttachment(static_cast<int>(i), s.m_Data->attachmentName);
    }
}

void Skeleton::UpdateWorldTransform() {
    // Parents come before their children in the data.
    for (Bone& bone : m_Bones) {
        const float r = bone.rotation * Mathf::Deg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        // The local matrix is rotation times scale: scaleX stretches the first column, scaleY the
        // second.
        const float la = cs * bone.scaleX, lb = -sn * bone.scaleY, lc = sn * bone.scaleX, ld = cs * bone.scaleY;
        if (bone.parent() < 0) {
            // The skeleton's scale multiplies whole rows, so it acts along the world axes. With
            // scaleX -1 and x 100, a root at 20 lands at 80. Child bones inherit this through
            // their parent and must not apply it again.
            bone.a = la * scaleX;
            bone.b = lb * scaleX;
            bone.c = lc * scaleY;
            bone.d = ld * scaleY;
            bone.worldX = bone.x * scaleX + x;
            bone.worldY = bone.y * scaleY + y;
            continue;
        }
        // The parent's matrix has to be from this same pass, hence the order rule. Under a parent
        // at the origin turned by 90 degrees, a child at x 10 ends up at (0, 10).
        const Bone& p = m_Bones[static_cast<size_t>(bone.parent())];
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
    }
}

namespace {
// The sprite's texture rectangle in 0..1, v up: left, bottom, right, top.
void SpriteUV(const Sprite* s, float uv[4]) {
    // The whole texture is the answer when there is no usable sprite texture. Otherwise v is
    // flipped, as the rectangle counts y from the top: y 20 and height 30 in a texture 100 high
    // give v from 0.5 to 0.8.
    uv[0] = 0;
    uv[1] = 0;
    uv[2] = 1;
    uv[3] = 1;
    if (!s || !s->texture() || s->texture()->width() <= 0 || s->texture()->height() <= 0) return;
    const float w = static_cast<float>(s->texture()->width()), h = static_cast<float>(s->texture()->height());
    const Rect r = s->rect();
    uv[0] = r.x / w;
    uv[2] = (r.x + r.width) / w;
    uv[1] = 1.0f - (r.y + r.height) / h;
    uv[3] = 1.0f - r.y / h;
}
}  // namespace

void Skeleton::BuildMesh(SkeletonMesh& out, const std::shared_ptr<Texture2D>& overrideTexture) const {
    out.Clear();
    for (int slotIndex : m_DrawOrder) {
        const Slot& slot = m_Slots[static_cast<size_t>(slotIndex)];
        const Attachment* a = slot.attachment().get();
        if (!a) continue;
        const Bone& bone = m_Bones[static_cast<size_t>(slot.bone())];
        const Color32 tint(color * slot.color * a->color);
        // Tested after conversion to 8 bits. A slot skipped here adds no vertices and is not
        // listed in drawn either.
        if (tint.a == 0) continue;
        float uv[4];
        SpriteUV(a->sprite().get(), uv);
        // Attachment indices start at 0, so they are shifted by the vertices already in the mesh.
        const int32_t base = static_cast<int32_t>(out.vertices.size());
        const size_t firstIndex = out.triangles.size();
        if (a->type() == AttachmentType::Region) {
            Vector2 corners[4];
            static_cast<const RegionAttachment*>(a)->LocalCorners(corners);
            // Left bottom, left top, right top, right bottom: this must match the order of
            // LocalCorners, or the image appears turned or flipped.
            const Vector2 cornerUV[4] = {{uv[0], uv[1]}, {uv[0], uv[3]}, {uv[2], uv[3]}, {uv[2], uv[1]}};
            for (int i = 0; i < 4; ++i) {
                out.vertices.push_back(bone.LocalToWorld(corners[i]));
                out.uvs.push_back(cornerUV[i]);
                out.colors.push_back(tint);
            }
            // Two triangles share the diagonal from corner 0 to corner 2; with base 8 they are 8,
            // 9, 10 and 8, 10, 11.
            for (int32_t t : {0, 1, 2, 0, 2, 3}) out.triangles.push_back(base + t);
        } else {
            // Whatever is not a region is cast to a mesh unchecked, so a new attachment type needs
            // its own branch.
            const auto* m = static_cast<const MeshAttachment*>(a);
            for (size_t i = 0; i < m->vertices.size(); ++i) {
                out.vertices.push_back(bone.LocalToWorld(m->vertices[i]));
                // Mesh coordinates run from 0 to 1 inside the sprite: 0.5 in a sprite spanning 0.2
                // to 0.6 becomes 0.4. There must be one uv per vertex.
                out.uvs.push_back({uv[0] + m->uvs[i].x * (uv[2] - uv[0]), uv[1] + m->uvs[i].y * (uv[3] - uv[1])});
                out.colors.push_back(tint);
            }
            for (int32_t t : m->triangles) out.triangles.push_back(base + t);
        }
        std::shared_ptr<Texture2D> texture = overrideTexture;
        if (!texture && a->sprite()) texture = a->sprite()->texture();
        const int count = static_cast<int>(out.triangles.size() - firstIndex);
        // Only neighbours in draw order are merged, since joining others would change what covers
        // what. Textures A, A, B, A give three parts; an override texture gives one.
        if (!out.parts.empty() && out.parts.back().texture == texture)
            out.parts.back().indexCount += count;
        else
            out.parts.push_back({texture, static_cast<int>(firstIndex), count});
        out.drawn.emplace_back(slot.data().name, a->name());
    }
}

}  // namespace engine::skeleton
