#pragma once
// 2D skeleton data: bones, slots, skins of attachments, events and animations,
// read from our own JSON (the asset class "SkeletonDataAsset"). Shared by every
// skeleton made from it; what changes per figure lives in Skeleton.h.
//
// JSON:
//   {"skeleton": {"width": 200, "height": 300},
//    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 50, "rotation": 0,
//               "scaleX": 1, "scaleY": 1, "length": 40}],               // parents before children
//    "slots": [{"name": "body", "bone": "body", "attachment": "body", "color": [1, 1, 1, 1]}],  // draw order
//    "skins": [{"name": "default", "attachments": {"body": {"body":
//        {"type": "region", "sprite": "sprite:figure_body", "x": 0, "y": 0, "rotation": 0,
//         "scaleX": 1, "scaleY": 1, "width": 100, "height": 120, "color": [1, 1, 1, 1]}}}}],
//    "events": [{"name": "step", "int": 0, "float": 0, "string": ""}],
//    "animations": {"idle": {
//        "bones": {"body": {"rotate": [[0, 0], [0.5, 10]], "translate": [[0, 0, 0]], "scale": [[0, 1, 1]]}},
//        "slots": {"body": {"color": [[0, 1, 1, 1, 1]], "attachment": [[0, "body"], [0.5, null]]}},
//        "drawOrder": [[0.25, ["hat", "body"]]],
//        "events": [[0.5, "step"]]}},
//    "defaultMix": 0, "mixes": [{"from": "idle", "to": "walk", "duration": 0.2}]}
// A mesh attachment: {"type": "mesh", "sprite": ..., "vertices": [x, y, ...] (bone space),
// "uvs": [u, v, ...] (0..1 of the sprite, v up), "triangles": [...]}.
// Timeline keys are [time, values...], linear between keys; a key may end with
// "stepped" to hold its value until the next. Rotations and translations add to
// the setup pose, scales multiply it. Draw-order keys list slots in drawing
// order; slots left out follow in setup order.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetFactory.h"
#include "engine/core/Math.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace engine::skeleton {

struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    Color color = Color::white();
    std::string attachmentName;  // setup attachment ("" none)
};

enum class AttachmentType { Region = 0, Mesh = 1 };

class Attachment {
public:
    virtual ~Attachment() = default;
    const std::string& name() const { return m_Name; }
    virtual AttachmentType type() const = 0;
    const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    Color color = Color::white();
    virtual std::shared_ptr<Attachment> Copy() const = 0;
    // A copy that shows another picture. With useOriginalRegionSize a region
    // keeps its width and height; else it takes the picture's pixel size.
    std::shared_ptr<Attachment> GetRemappedClone(std::shared_ptr<Sprite> sprite, bool useOriginalRegionSize = false) const;

protected:
    Attachment(std::string name, std::shared_ptr<Sprite> sprite) : m_Name(std::move(name)), m_Sprite(std::move(sprite)) {}
    friend class Skin;
    friend class SkeletonDataReader;
    std::string m_Name;
    std::shared_ptr<Sprite> m_Sprite;
};

class RegionAttachment : public Attachment {
public:
    RegionAttachment(std::string name, std::shared_ptr<Sprite> sprite) : Attachment(std::move(name), std::move(sprite)) {}
    AttachmentType type() const override { return AttachmentType::Region; }
    std::shared_ptr<Attachment> Copy() const override { return std::make_shared<RegionAttachment>(*this); }
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    // Corners in bone space: bottom-left, top-left, top-right, bottom-right.
    void LocalCorners(Vector2 out[4]) const;
};

class MeshAttachment : public Attachment {
public:
    MeshAttachment(std::string name, std::shared_ptr<Sprite> sprite) : Attachment(std::move(name), std::move(sprite)) {}
    AttachmentType type() const override { return AttachmentType::Mesh; }
    std::shared_ptr<Attachment> Copy() const override { return std::make_shared<MeshAttachment>(*this); }
    std::vector<Vector2> vertices;  // bone space
    std::vector<Vector2> uvs;       // 0..1 of the sprite, v up
    std::vector<int32_t> triangles;
};

// Attachments by slot and name. A skeleton looks in its skin, then in the
// data's default skin.
class Skin {
public:
    explicit Skin(std::string name) : m_Name(std::move(name)) {}
    const std::string& name() const { return m_Name; }
    void SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment);
    std::shared_ptr<Attachment> GetAttachment(int slotIndex, std::string_view name) const;
    void RemoveAttachment(int slotIndex, std::string_view name);
    // Copies every entry of `other` in (replacing those of the same slot and name).
    void AddSkin(const Skin& other);
    struct Entry {
        int slotIndex;
        std::string name;
        std::shared_ptr<Attachment> attachment;
    };
    // In slot order, then name order.
    std::vector<Entry> GetAttachments() const;
    size_t size() const { return m_Attachments.size(); }

    // A skin holding copies of this one's attachments whose pictures are packed
    // into one new texture of at most `maxAtlasSize` pixels a side, `padding`
    // pixels around each picture (RGBA, 8 bits a channel, no mip-maps). Null,
    // with `error` set, when the pictures do not fit or have no pixels.
    std::shared_ptr<Skin> GetRepackedSkin(const std::string& newName, std::shared_ptr<Texture2D>& outTexture,
                                          std::string* error, int maxAtlasSize = 1024, int padding = 2) const;

private:
    std::string m_Name;
    std::map<std::pair<int, std::string>, std::shared_ptr<Attachment>, std::less<>> m_Attachments;
};

struct EventData {
    std::string name;
    int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One animation's timelines.
struct Timeline {
    enum class Kind { Rotate, Translate, Scale, Color, Attachment, DrawOrder, Event };
    Kind kind = Kind::Rotate;
    int target = -1;  // bone or slot index
    struct Key {
        float time = 0;
        float v[4] = {0, 0, 0, 0};
        bool stepped = false;
        std::string name;           // attachment keys ("" none), event keys
        std::vector<int> order;     // draw-order keys: slot indices in drawing order
        bool hasName = false;       // attachment keys: false for null
    };
    std::vector<Key> keys;
    // The values at `time` (before the first key: the first; after the last: the last).
    void Values(float time, float out[4]) const;
    // The key in force at `time` (step), -1 before the first.
    int KeyAt(float time) const;
};

class SkeletonClip {
public:
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;
    bool Animates(Timeline::Kind kind, int target) const;
};

class SkeletonData {
public:
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::shared_ptr<Skin>> skins;  // [0] is "default" when the data has one
    std::vector<EventData> events;
    std::vector<SkeletonClip> animations;
    float width = 0, height = 0;
    float defaultMix = 0;
    std::map<std::pair<std::string, std::string>, float> mixes;

    int FindBoneIndex(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;
    std::shared_ptr<Skin> FindSkin(std::string_view name) const;
    std::shared_ptr<Skin> defaultSkin() const { return FindSkin("default"); }
    const SkeletonClip* FindAnimation(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    float GetMix(std::string_view from, std::string_view to) const;
};

}  // namespace engine::skeleton

namespace engine {

// The skeleton data as an asset (what the loader hands out by name, e.g.
// "card0001_SkeletonData"). A data asset, so code that takes any data asset takes it.
class SkeletonDataAsset : public DataAsset {
public:
    static const std::string& StaticClassName();  // "SkeletonDataAsset"
    SkeletonDataAsset(std::string name, std::shared_ptr<skeleton::SkeletonData> data)
        : DataAsset(std::move(name), StaticClassName()), m_Data(std::move(data)) {}

    // Null with `error` set when the text is not skeleton data; `resolver` finds the pictures.
    static std::shared_ptr<SkeletonDataAsset> FromJson(std::string name, std::string_view json,
                                                       const AssetResolver* resolver, std::string* error);

    const std::shared_ptr<skeleton::SkeletonData>& GetSkeletonData() const { return m_Data; }
    // The textures its attachments draw from, in order of first use.
    std::vector<std::shared_ptr<Texture2D>> textures() const;

private:
    std::shared_ptr<skeleton::SkeletonData> m_Data;
};

}  // namespace engine
