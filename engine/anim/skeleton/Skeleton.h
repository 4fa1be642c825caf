#pragma once
// One figure made from skeleton data: its bones' pose, its slots' colours and
// attachments, its skin, its draw order, and the triangles it draws.
//
//   skeleton::Skeleton sk(data);
//   sk.SetSkin("red");                  // attachments of the old skin swap for the new skin's
//   sk.SetAttachment("hat", "cap_A");   // by slot and attachment name
//   sk.SetScaleX(-1);                   // mirrored
//   sk.UpdateWorldTransform();          // bone matrices from the local values
//
// World transforms follow 2D rules: a bone's local rotation (degrees) and
// scales make a 2x2 matrix [a b; c d] and its x, y a translation, composed
// with its parent's; the root also takes the skeleton's scale and position.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton/SkeletonData.h"

namespace engine {
class Texture2D;
}

namespace engine::skeleton {

class Bone {
public:
    const BoneData& data() const { return *m_Data; }
    int parent() const { return m_Data->parent; }
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local
    // World transform, valid after UpdateWorldTransform.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    void SetToSetupPose();
    Vector2 LocalToWorld(Vector2 local) const { return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY}; }
    float WorldRotationX() const;  // degrees

private:
    friend class Skeleton;
    const BoneData* m_Data = nullptr;
};

class Slot {
public:
    const SlotData& data() const { return *m_Data; }
    int bone() const { return m_Data->bone; }
    Color color = Color::white();
    const std::shared_ptr<Attachment>& attachment() const { return m_Attachment; }
    void SetAttachment(std::shared_ptr<Attachment> a) { m_Attachment = std::move(a); }

private:
    friend class Skeleton;
    const SlotData* m_Data = nullptr;
    std::shared_ptr<Attachment> m_Attachment;
};

// The triangles of a figure, by texture, in drawing order.
struct SkeletonMesh {
    struct Part {
        std::shared_ptr<Texture2D> texture;
        int firstIndex = 0, indexCount = 0;  // into triangles
    };
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;  // v up: 0 the bottom of the texture
    std::vector<Color32> colors;
    std::vector<int32_t> triangles;
    std::vector<Part> parts;
    // What was drawn, slot by slot (slot name, attachment name).
    std::vector<std::pair<std::string, std::string>> drawn;
    void Clear();
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& data() const { return m_Data; }

    std::vector<Bone>& bones() { return m_Bones; }
    const std::vector<Bone>& bones() const { return m_Bones; }
    std::vector<Slot>& slots() { return m_Slots; }
    const std::vector<Slot>& slots() const { return m_Slots; }
    // Slot indices in drawing order.
    std::vector<int>& drawOrder() { return m_DrawOrder; }
    const std::vector<int>& drawOrder() const { return m_DrawOrder; }

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);
    int FindSlotIndex(std::string_view name) const { return m_Data->FindSlotIndex(name); }

    const std::shared_ptr<Skin>& skin() const { return m_Skin; }
    // Attachments shown from the old skin are swapped for the new skin's of the
    // same name; with no skin before, each slot shows its setup attachment.
    // False (and nothing changes) for an unknown name.
    bool SetSkin(std::string_view name);
    void SetSkin(std::shared_ptr<Skin> skin);
    // Looks in the skin, then in the default skin.
    std::shared_ptr<Attachment> GetAttachment(int slotIndex, std::string_view name) const;
    // "" empties the slot. False when the slot or the attachment is not there.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    float scaleX = 1, scaleY = 1;  // -1 mirrors
    float x = 0, y = 0;
    Color color = Color::white();
    float GetScaleX() const { return scaleX; }
    void SetScaleX(float s) { scaleX = s; }

    // The triangles of every slot with an attachment, in draw order, vertex
    // colours the skeleton's times the slot's times the attachment's. A texture
    // given as `overrideTexture` replaces every attachment's.
    void BuildMesh(SkeletonMesh& out, const std::shared_ptr<Texture2D>& overrideTexture = nullptr) const;

private:
    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<Bone> m_Bones;
    std::vector<Slot> m_Slots;
    std::vector<int> m_DrawOrder;
    std::shared_ptr<Skin> m_Skin;
};

}  // namespace engine::skeleton
