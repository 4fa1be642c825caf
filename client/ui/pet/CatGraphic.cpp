/*
 * Draws one pet from its table rows: the exterior id leads to skeleton data and a sheet, the worn
 * equipment to sprites, and both to a skin that can be packed into one atlas. Init and the equip
 * switches lead to Refresh, which loads the exterior first and then forces SetAnimation, because
 * accessories need a live skeleton and the current clip. Both steps end in SetAccessories, which
 * compares the wanted items with m_Has, loads sprites, rebuilds the skin if needed and puts the
 * items into the slots for the clip and facing. PoseOf and the placement table must agree on slot
 * and template names.
 */
#include "client/ui/pet/CatGraphic.h"

#include "client/assets/ResourceLoader.h"
#include "client/store/social/CatRecords.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/PetEquipQueryTable.h"
#include "client/tables/PetExteriorQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/anim/skeleton/SkeletonAnimation.h"
#include "engine/anim/skeleton/SkeletonData.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

using engine::skeleton::Skin;

namespace {
// One place on the skeleton where an accessory can appear. The template names the base skin's
// attachment that is cloned for the picture, and the suffix completes the icon name. Hat and cap
// share template and suffix; the shawl has its own.
struct Placement {
    const char* slot;         // hat slot; H becomes C or X
    const char* capTemplate;  // hat and cap template
    const char* shawlTemplate;
    const char* capSuffix;
    const char* shawlSuffix;
};
// A slot reads as pose number, letter and side, so 02_H2 is pose 2, side 2, with the B templates.
// Poses 2, 3 and 4 have two sides, the others one. The last row, pose 6, borrows the templates and
// suffixes of pose 1.
constexpr Placement kPlacementTable[CatGraphic::kPlacements] = {
    {"01_H1", "01_cap_A", "01_shawl_A", "_1_3", "01_3"}, {"02_H1", "02_cap_A", "02_shawl_A", "_2_2", "02_2"},
    {"02_H2", "02_cap_B", "02_shawl_B", "_2_3", "02_3"}, {"03_H1", "03_cap_A", "03_shawl_A", "_2_0", "02_0"},
    {"03_H2", "03_cap_B", "03_shawl_B", "_2_1", "02_1"}, {"04_H1", "04_cap_A", "04_shawl_A", "_1_1", "01_1"},
    {"04_H2", "04_cap_B", "04_shawl_B", "_1_2", "01_2"}, {"05_H1", "05_cap_A", "05_shawl_A", "_1_0", "01_0"},
    {"06_H1", "01_cap_A", "01_shawl_A", "_1_3", "01_3"},
};
// Indexed by Accessory, so the order must follow kHat, kCap, kShawl.
const char kLetter[3] = {'H', 'C', 'X'};

// Overwrites the character at index 3: 02_H2 becomes 02_C2 for a cap and 02_X2 for a shawl. Slot
// names in the table must keep their letter there.
std::string SlotFor(CatGraphic::Accessory a, const char* hatSlot) {
    std::string s = hatSlot;
    s[3] = kLetter[a];
    return s;
}
std::string TemplateFor(CatGraphic::Accessory a, const Placement& p) {
    return a == CatGraphic::kShawl ? p.shawlTemplate : p.capTemplate;
}
}  // namespace

const char* CatGraphic::ClipName(CatAni ani, bool* loops) {
    // The order follows the CatAni values: 4 (WalkRight) gives move03. The digits of the move and
    // jump names equal the pose number PoseOf picks for the same value.
    static const char* const names[] = {"stand01", "society01", "move01", "move05", "move03",
                                        "move04",  "move02",    "jump03", "jump02"};
    const auto i = static_cast<int32_t>(ani);
    if (i < 0 || i > 8) {
        if (loops) *loops = true;
        return "stand01";
    }
    // The two jumps, 7 and 8, play once; the others repeat.
    if (loops) *loops = i < 7;
    return names[i];
}

// Builds the names instead of searching the table. A hat with WalkRight gives slot 03_H2 and
// attachment 03_cap_B facing right, 03_H1 and 03_cap_A facing left. Society gives slot 06_H1 but
// attachment 01_cap_A, because pose 6 reuses the templates of pose 1.
CatGraphic::Pose CatGraphic::PoseOf(Accessory which, CatAni ani, bool left) {
    // Pose number and side: 1 for the mirrored (or either) side, 2 for the right.
    int pose = 1;
    bool sided = false;
    switch (ani) {
        case CatAni::Society: pose = 6; break;
        case CatAni::WalkBack: pose = 5; break;
        case CatAni::WalkRight:
        case CatAni::JumpUp: pose = 3; sided = true; break;
        case CatAni::WalkRightTop: pose = 4; sided = true; break;
        case CatAni::WalkRightBottom:
        case CatAni::JumpDown: pose = 2; sided = true; break;
        default: pose = 1; break;
    }
    const int side = sided && !left ? 2 : 1;
    Pose out;
    out.slot = "0" + std::to_string(pose) + "_" + kLetter[which] + std::to_string(side);
    const int tpl = pose == 6 ? 1 : pose;
    out.attachment = "0" + std::to_string(tpl) + (which == kShawl ? "_shawl_" : "_cap_") + (side == 2 ? "B" : "A");
    return out;
}

void CatGraphic::Init(ZyDB::PetData* pet, bool showEquip) {
    if (!m_Skeleton) m_Skeleton = gameObject()->GetComponent<engine::SkeletonGraphic>();
    m_IsShowEquip = showEquip;
    m_PetData = pet;
    Refresh();
}

// Falls back to row 500 both without a pet and when the pet's id has no row. SetExteriorRow falls
// back the same way, so Refresh compares against the row that would be loaded.
const PetExteriorQueryRow* CatGraphic::PetExterior() const {
    const auto* table = QueryDB::PetExterior();
    if (!table) return nullptr;
    const PetExteriorQueryRow* row = m_PetData ? table->GetDataByID(m_PetData->m_Skin) : nullptr;
    return row ? row : table->GetDataByID(kFallbackExterior);
}

// Hidden equipment still reports its file name, with has left false. SetAccessories can therefore
// keep the loaded pictures, and showing the same item again needs no new fetch.
CatGraphic::Wanted CatGraphic::WantedAccessories() const {
    Wanted w;
    if (!m_PetData) return w;
    const auto* items = QueryDB::Item();
    const auto* equips = QueryDB::PetEquip();
    for (const auto& [key, e] : m_PetData->m_Equips) {
        (void)key;
        if (e.m_nAmount < 1 || !items || !equips) continue;
        const auto* item = items->GetDataByID(e.m_ID);
        if (!item) continue;
        const auto* equip = equips->GetDataByID(item->m_Value4);
        if (!equip) continue;
        // m_EquipSlot counts from 1: 1 becomes kHat and 3 becomes kShawl, while 0 or 4 falls
        // outside the arrays and is skipped.
        const int slot = static_cast<int>(equip->m_EquipSlot) - 1;
        if (slot < 0 || slot > 2) continue;
        w.has[slot] = m_IsShowEquip;
        w.name[slot] = equip->m_FileName;  // the last one met wins
    }
    return w;
}

void CatGraphic::Refresh() {
    // A failed load leaves m_CurrentExterior as it was, so the difference remains and the next
    // Refresh tries again.
    const bool exteriorChanged = PetExterior() != m_CurrentExterior;
    const auto w = WantedAccessories();
    bool changed = exteriorChanged;
    for (int i = 0; i < 3; ++i) changed |= w.has[i] != m_Has[i];
    if (!changed) return;
    SetExteriorById(m_PetData ? m_PetData->m_Skin : kFallbackExterior);
    // Forced because clip and facing are unchanged here; unforced, SetAnimation would return at
    // once and a newly loaded skeleton would get no clip.
    SetAnimation(m_CurrentAni, m_IsLeft, true);
}

void CatGraphic::EnableEquip() {
    m_IsShowEquip = true;
    Refresh();
}

void CatGraphic::DisableEquip() {
    m_IsShowEquip = false;
    Refresh();
}

void CatGraphic::SetExterior(const PetExteriorQueryRow* row) { SetExteriorRow(row); }

void CatGraphic::SetExteriorById(int32_t id) {
    const auto* table = QueryDB::PetExterior();
    const PetExteriorQueryRow* row = table ? table->GetDataByID(id) : nullptr;
    SetExteriorRow(row);
}

void CatGraphic::SetExteriorRow(const PetExteriorQueryRow* row) {
    if (!row) {
        const auto* table = QueryDB::PetExterior();
        row = table ? table->GetDataByID(kFallbackExterior) : nullptr;
    }
    if (!row || row == m_CurrentExterior) return;
    if (!m_Skeleton) m_Skeleton = gameObject()->GetComponent<engine::SkeletonGraphic>();
    if (!m_Skeleton) return;
    std::shared_ptr<engine::SkeletonDataAsset> asset;
    // The request must call back before it returns: take writes to a local by reference, and the
    // result is tested right after. Data of another type casts to null and counts as a failed
    // load.
    auto take = [&asset](std::shared_ptr<engine::DataAsset> a) {
        asset = std::dynamic_pointer_cast<engine::SkeletonDataAsset>(std::move(a));
    };
    const std::string name = row->m_SpineName + "_SkeletonData";
    if (m_DataRequest)
        m_DataRequest(name, take);
    else if (auto* adapter = ResourceLoader::Adapter())
        adapter->RequestSpine(name, take);
    if (!asset) {
        engine::Debug::LogWarning("CatGraphic: no skeleton data \"" + name + "\"");
        return;
    }
    m_Skeleton->SetSkeletonDataAsset(asset);
    m_Skeleton->SetInitialSkinName("default");
    m_Skeleton->Initialize(true);
    m_BaseSkinName = "default";
    // The atlas's materials: one per sheet the data draws from, named after the sheet.
    m_SourceMaterial.reset();
    const auto textures = asset->textures();
    std::shared_ptr<engine::Material> exterior;
    const std::string wanted = row->m_ExteriorName + "_Material";
    for (const auto& t : textures) {
        auto m = std::make_shared<engine::Material>(t->name() + "_Material");
        m->SetTexture("_MainTex", t);
        if (!m_SourceMaterial) m_SourceMaterial = m;
        if (m->name() == wanted) exterior = m;  // the last match
    }
    // The first sheet is the default. A sheet named after m_ExteriorName replaces it, unless that
    // name is empty, "default" or matches no sheet.
    if (!row->m_ExteriorName.empty() && row->m_ExteriorName != "default" && exterior) m_SourceMaterial = exterior;
    // While this is set, RebuildSkin starts a new custom skin, dropping attachments cloned from
    // the previous skeleton's templates.
    m_ExteriorChanged = true;
    SetAccessories(false);
    m_ExteriorChanged = false;
    m_CurrentExterior = row;
}

void CatGraphic::SetAnimation(CatAni ani, bool left, bool forced) {
    if (!forced && ani == m_CurrentAni && left == m_IsLeft) return;
    bool loops = true;
    const char* clip = ClipName(ani, &loops);
    if (m_Skeleton && m_Skeleton->Skeleton()) {
        m_Skeleton->Skeleton()->SetScaleX(left ? -1.0f : 1.0f);
        // A clip the data lacks leaves the running animation alone, but clip and facing are still
        // recorded and the accessories placed for them.
        if (m_Skeleton->skeletonDataAsset()->GetSkeletonData()->FindAnimation(clip))
            m_Skeleton->AnimationState()->SetAnimation(0, clip, loops);
    }
    m_CurrentAni = ani;
    m_IsLeft = left;
    SetAccessories(forced);
}

// Returns true when the pictures were replaced, which makes the caller rebuild the skin. An empty
// name clears them and also returns true, even if they were already clear.
bool CatGraphic::LoadPictures(Accessory a, const std::string& fileName) {
    if (!m_Current[a].empty() && m_Current[a] == fileName) return false;
    m_Current[a] = fileName;
    IconFetch fetch = m_IconFetch;
    if (!fetch) {
        // Icons load synchronously into a hidden picture, whose sprite is taken.
        if (!m_SpriteLoader) {
            auto* go = engine::GameObject::Create("sprite_loader", gameObject());
            go->SetActive(false);
            m_SpriteLoader = go->AddComponent<engine::Image>();
        }
        fetch = [this](const std::string& n) -> std::shared_ptr<engine::Sprite> {
            auto* adapter = ResourceLoader::Adapter();
            if (!adapter) return nullptr;
            // Cleared first, so a load that sets nothing gives null instead of the previous icon's
            // sprite.
            m_SpriteLoader->SetSprite(nullptr);
            adapter->LoadIcon(n, m_SpriteLoader, false);
            return m_SpriteLoader->sprite();
        };
    }
    for (int i = 0; i < kPlacements; ++i) {
        const auto& p = kPlacementTable[i];
        // For the first placement a hat named cat fetches cat_1_3 and a shawl named cat fetches
        // cat01_3, as shawl suffixes have no leading underscore.
        m_Pictures[a][i] = fileName.empty() ? nullptr : fetch(fileName + (a == kShawl ? p.shawlSuffix : p.capSuffix));
    }
    return true;
}

void CatGraphic::SetAccessories(bool forced) {
    const auto w = WantedAccessories();
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        m_Wanted[i] = w.name[i];
        changed |= w.has[i] != m_Has[i];
    }
    // m_Has still holds the old state here, so an item just taken off is visited too. The |= calls
    // LoadPictures even when changed is already true.
    for (int i = 0; i < 3; ++i)
        if (w.has[i] || m_Has[i]) changed |= LoadPictures(static_cast<Accessory>(i), m_Wanted[i]);
    // Must precede the rebuild and the placing, which both read m_Has.
    for (int i = 0; i < 3; ++i) m_Has[i] = w.has[i];
    if (changed || forced || !m_IsShowEquip) RebuildSkin();
    PlaceAccessories();
}

void CatGraphic::RebuildSkin() {
    if (!m_Skeleton || !m_Skeleton->Skeleton()) return;
    auto* sk = m_Skeleton->Skeleton();
    const auto& data = *sk->data();
    if (m_ExteriorChanged || !m_CustomSkin) m_CustomSkin = std::make_shared<Skin>("custom skin");
    auto base = data.FindSkin(m_BaseSkinName);
    if (!base) return;
    ++m_RebuildCount;
    for (int a = 0; a < 3; ++a) {
        if (!m_Has[a]) continue;
        for (int i = 0; i < kPlacements; ++i) {
            const auto& pic = m_Pictures[a][i];
            if (!pic) continue;
            const auto& p = kPlacementTable[i];
            const int slot = data.FindSlotIndex(SlotFor(static_cast<Accessory>(a), p.slot));
            const std::string tpl = TemplateFor(static_cast<Accessory>(a), p);
            auto att = slot >= 0 ? base->GetAttachment(slot, tpl) : nullptr;
            if (!att) continue;
            // Stored under the template's own name, which is the name PoseOf returns, so
            // PlaceAccessories finds the picture instead of the blank template.
            m_CustomSkin->SetAttachment(slot, tpl, att->GetRemappedClone(pic, true));
        }
    }
    std::shared_ptr<Skin> next = m_CustomSkin;
    bool repacked = false;
    if (repack && m_CustomSkin->size() > 0) {
        Skin combined("repacked skin");
        if (auto def = data.defaultSkin()) {
            combined.AddSkin(*def);
            // The pictures are read from the exterior's sheet (same layout as the first).
            auto coat = m_SourceMaterial ? m_SourceMaterial->GetTexture("_MainTex") : nullptr;
            if (coat)
                for (const auto& e : def->GetAttachments()) {
                    const auto& sp = e.attachment ? e.attachment->sprite() : nullptr;
                    // Moving a picture keeps its rectangle, which fits only a sheet of equal size;
                    // pictures on sheets of another size stay where they are.
                    if (!sp || sp->texture() == coat || sp->texture()->width() != coat->width() ||
                        sp->texture()->height() != coat->height())
                        continue;
                    auto moved = std::make_shared<engine::Sprite>(sp->name(), coat, sp->rect(), sp->pivot());
                    combined.SetAttachment(e.slotIndex, e.name, e.attachment->GetRemappedClone(moved, true));
                }
        }
        // Added after the default skin, so the accessory pictures replace the templates of the
        // same slot and name.
        combined.AddSkin(*m_CustomSkin);
        std::shared_ptr<engine::Texture2D> atlas;
        std::string error;
        if (auto packed = combined.GetRepackedSkin("repacked skin", atlas, &error)) {
            m_RuntimeAtlas = atlas;
            // A copy, because the next rebuild reads the exterior's sheet from m_SourceMaterial,
            // which must not end up holding the atlas.
            m_RuntimeMaterial = m_SourceMaterial ? std::make_shared<engine::Material>(*m_SourceMaterial)
                                                 : std::make_shared<engine::Material>("repacked skin_Material");
            m_RuntimeMaterial->SetTexture("_MainTex", atlas);
            next = packed;
            repacked = true;
        } else {
            engine::Debug::LogWarning("CatGraphic: " + error);
        }
    }
    if (!repacked) {
        // Nothing to pack: the exterior's own sheet is drawn.
        m_RuntimeAtlas = m_SourceMaterial ? m_SourceMaterial->GetTexture("_MainTex") : nullptr;
        m_RuntimeMaterial = m_SourceMaterial;
    }
    sk->SetSkin(next);
    // This undoes earlier slot changes, so SetAccessories calls PlaceAccessories after a rebuild.
    sk->SetToSetupPose();
    m_Skeleton->Update(0);
    m_Skeleton->SetOverrideTexture(m_RuntimeAtlas);
}

void CatGraphic::PlaceAccessories() {
    if (!m_Skeleton || !m_Skeleton->Skeleton()) return;
    auto* sk = m_Skeleton->Skeleton();
    for (int a = 0; a < 3; ++a) {
        const auto pose = PoseOf(static_cast<Accessory>(a), m_CurrentAni, m_IsLeft);
        // Going from Society to WalkRight facing right moves a hat from 06_H1 to 03_H2; without
        // this the old slot would keep showing it.
        if (!m_CurrentSlot[a].empty() && m_CurrentSlot[a] != pose.slot) sk->SetAttachment(m_CurrentSlot[a], "");
        if (m_Has[a]) {
            sk->SetAttachment(pose.slot, pose.attachment);
            m_CurrentSlot[a] = pose.slot;
        } else if (auto* slot = sk->FindSlot(pose.slot); slot && slot->attachment() &&
                                                          slot->attachment()->name() == pose.attachment) {
            sk->SetAttachment(pose.slot, "");
        }
    }
    m_Skeleton->Update(0);
}
