#pragma once
// One pet drawn as a 2D skeleton figure: the skeleton and material of its
// exterior, up to three accessories (hat, cap, shawl) put onto the skeleton's
// attachment templates, and one of nine clips facing right or mirrored.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class DataAsset;
class Image;
class Material;
class SkeletonGraphic;
class Sprite;
class Texture2D;
namespace skeleton {
class Skin;
}
}  // namespace engine
namespace ZyDB {
class PetData;
}
class PetExteriorQueryRow;

class CatGraphic : public engine::Behaviour {
public:
    enum class CatAni : int32_t {
        Stand = 0, Society = 1, Walk = 2, WalkBack = 3, WalkRight = 4,
        WalkRightTop = 5, WalkRightBottom = 6, JumpUp = 7, JumpDown = 8,
    };
    static constexpr int32_t kFallbackExterior = 500;
    static constexpr int kPlacements = 9;
    enum Accessory { kHat = 0, kCap = 1, kShawl = 2 };

    // Clip name and looping of a clip ("stand01" looping for any other value).
    static const char* ClipName(CatAni ani, bool* loops);
    // The slot and attachment that show an accessory in a clip and facing.
    struct Pose {
        std::string slot;
        std::string attachment;
    };
    static Pose PoseOf(Accessory which, CatAni ani, bool left);

    // Where skeleton data and icons come from (the resource loader's by default).
    using DataRequest = std::function<void(const std::string&, std::function<void(std::shared_ptr<engine::DataAsset>)>)>;
    using IconFetch = std::function<std::shared_ptr<engine::Sprite>(const std::string&)>;
    void SetDataRequest(DataRequest r) { m_DataRequest = std::move(r); }
    void SetIconFetch(IconFetch f) { m_IconFetch = std::move(f); }

    void Init(ZyDB::PetData* pet, bool showEquip);
    void Refresh();
    void EnableEquip();
    void DisableEquip();
    void SetExterior(const PetExteriorQueryRow* row);
    void SetAnimation(CatAni ani, bool left, bool forced);

    CatAni CurrentAni() const { return m_CurrentAni; }
    bool IsLeft() const { return m_IsLeft; }
    bool IsShowEquip() const { return m_IsShowEquip; }
    const PetExteriorQueryRow* CurrentExterior() const { return m_CurrentExterior; }
    engine::SkeletonGraphic* Figure() const { return m_Skeleton; }
    const std::string& CurrentName(Accessory a) const { return m_Current[a]; }
    bool Applied(Accessory a) const { return m_Has[a]; }
    const std::shared_ptr<engine::Material>& SourceMaterial() const { return m_SourceMaterial; }
    const std::shared_ptr<engine::Texture2D>& RuntimeAtlas() const { return m_RuntimeAtlas; }
    const std::shared_ptr<engine::Material>& RuntimeMaterial() const { return m_RuntimeMaterial; }
    int RebuildCount() const { return m_RebuildCount; }
    bool repack = true;

private:
    struct Wanted {
        bool has[3] = {false, false, false};
        std::string name[3];
    };
    Wanted WantedAccessories() const;
    const PetExteriorQueryRow* PetExterior() const;
    void SetExteriorById(int32_t id);
    void SetExteriorRow(const PetExteriorQueryRow* row);
    void SetAccessories(bool forced);
    bool LoadPictures(Accessory a, const std::string& fileName);
    void RebuildSkin();
    void PlaceAccessories();

    CatAni m_CurrentAni = CatAni::Society;
    bool m_IsLeft = false;
    bool m_IsShowEquip = true;
    std::shared_ptr<engine::skeleton::Skin> m_CustomSkin;
    engine::SkeletonGraphic* m_Skeleton = nullptr;
    ZyDB::PetData* m_PetData = nullptr;
    const PetExteriorQueryRow* m_CurrentExterior = nullptr;
    bool m_ExteriorChanged = false;
    bool m_Has[3] = {false, false, false};
    std::string m_CurrentSlot[3];
    std::string m_Wanted[3];
    std::string m_Current[3];
    std::string m_BaseSkinName = "default";
    std::shared_ptr<engine::Material> m_SourceMaterial;
    std::array<std::array<std::shared_ptr<engine::Sprite>, kPlacements>, 3> m_Pictures;
    std::shared_ptr<engine::Texture2D> m_RuntimeAtlas;
    std::shared_ptr<engine::Material> m_RuntimeMaterial;
    engine::Image* m_SpriteLoader = nullptr;  // hidden picture icons load into
    DataRequest m_DataRequest;
    IconFetch m_IconFetch;
    int m_RebuildCount = 0;
};
