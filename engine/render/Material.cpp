/*
 * Keeps a material's properties in four maps by name, and shares stencil variants of materials
 * between users. Getters return a default for a missing name and leave the maps alone, while
 * property setters create the entry and raise m_Version. The stencil state has no field of its
 * own: SetStencil writes it as floats and stencil() rebuilds it from them. StencilMaterial stamps
 * a state on a copy of a base material and keeps it in a mutex-guarded table, where each Add is
 * paired with one Remove.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <mutex>
#include <tuple>
#include <vector>

#include "engine/assets/Texture.h"

namespace engine {

const std::string& Material::StaticClassName() {
    static const std::string n = "Material";
    return n;
}

Material::Material(std::string name, std::string shaderName) : Asset(std::move(name)), m_Shader(std::move(shaderName)) {}

// Copies the property maps but shares the textures they point to. m_Version is left out and starts
// at 0, so it says nothing about the source's version.
Material::Material(const Material& source)
    : Asset(source.name()),
      m_Shader(source.m_Shader),
      m_RenderQueue(source.m_RenderQueue),
      m_Textures(source.m_Textures),
      m_Colors(source.m_Colors),
      m_Floats(source.m_Floats),
      m_Vectors(source.m_Vectors) {}

bool Material::HasProperty(std::string_view name) const {
    return m_Textures.count(name) || m_Colors.count(name) || m_Floats.count(name) || m_Vectors.count(name);
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    auto it = m_Textures.find(name);
    return it == m_Textures.end() ? nullptr : it->second.texture;
}

namespace {
// Finds or creates the entry for a name. The maps' std::less<> lets find take the string_view
// directly, so a std::string is built only for a new name. A new texture slot has no texture,
// offset (0, 0) and scale (1, 1), so an offset may be set before its texture and survives
// SetTexture.
template <class M>
auto& Slot(M& map, std::string_view name) {
    auto it = map.find(name);
    if (it == map.end()) it = map.emplace(std::string(name), typename M::mapped_type{}).first;
    return it->second;
}
}  // namespace

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    Slot(m_Textures, name).texture = std::move(texture);
    ++m_Version;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto it = m_Textures.find(name);
    return it == m_Textures.end() ? Vector2{0, 0} : it->second.offset;
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    Slot(m_Textures, name).offset = offset;
    ++m_Version;
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    auto it = m_Textures.find(name);
    return it == m_Textures.end() ? Vector2{1, 1} : it->second.scale;
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    Slot(m_Textures, name).scale = scale;
    ++m_Version;
}

Color Material::GetColor(std::string_view name) const {
    auto it = m_Colors.find(name);
    return it == m_Colors.end() ? Color::white() : it->second;
}
void Material::SetColor(std::string_view name, Color c) {
    Slot(m_Colors, name) = c;
    ++m_Version;
}
float Material::GetFloat(std::string_view name) const {
    auto it = m_Floats.find(name);
    return it == m_Floats.end() ? 0.0f : it->second;
}
void Material::SetFloat(std::string_view name, float v) {
    Slot(m_Floats, name) = v;
    ++m_Version;
}
Vector4 Material::GetVector(std::string_view name) const {
    auto it = m_Vectors.find(name);
    return it == m_Vectors.end() ? Vector4{} : it->second;
}
void Material::SetVector(std::string_view name, Vector4 v) {
    Slot(m_Vectors, name) = v;
    ++m_Version;
}

// Unset properties take the StencilState defaults, not GetFloat's 0, which would turn a missing
// mask into 0. Floats are cut to int, then enums are clamped and masks trimmed: a _StencilComp of
// 12 becomes 8 (Always), a _StencilReadMask of 300 becomes 44.
StencilState Material::stencil() const {
    StencilState s;
    auto get = [this](std::string_view n, int def) {
        auto it = m_Floats.find(n);
        return it == m_Floats.end() ? def : static_cast<int>(it->second);
    };
    s.reference = get("_Stencil", 0);
    s.compare = static_cast<CompareFunction>(
        std::clamp(get("_StencilComp", static_cast<int>(CompareFunction::Always)), 0, 8));
    s.pass = static_cast<StencilOp>(std::clamp(get("_StencilOp", 0), 0, 7));
    s.readMask = get("_StencilReadMask", 255) & 255;
    s.writeMask = get("_StencilWriteMask", 255) & 255;
    s.colorMask = get("_ColorMask", ColorWriteMask::All) & ColorWriteMask::All;
    return s;
}

void Material::SetStencil(const StencilState& s) {
    SetFloat("_Stencil", static_cast<float>(s.reference));
    SetFloat("_StencilComp", static_cast<float>(s.compare));
    SetFloat("_StencilOp", static_cast<float>(s.pass));
    SetFloat("_StencilReadMask", static_cast<float>(s.readMask));
    SetFloat("_StencilWriteMask", static_cast<float>(s.writeMask));
    SetFloat("_ColorMask", static_cast<float>(s.colorMask));
}

// --- StencilMaterial -------------------------------------------------------------

namespace {

// A shared material with its key, the base and the state. Holding base keeps it alive, so its
// address can't pass to another material while the entry is compared by pointer.
struct StencilEntry {
    std::shared_ptr<Material> base;
    StencilState state;
    std::shared_ptr<Material> material;
    int users = 0;
};

std::mutex g_StencilMutex;
std::vector<StencilEntry>& StencilEntries() {
    static std::vector<StencilEntry> entries;
    return entries;
}

const std::shared_ptr<Material>& DefaultBase() {
    static const std::shared_ptr<Material> m = std::make_shared<Material>("Default UI Material", "UI/Default");
    return m;
}

}  // namespace

std::shared_ptr<Material> StencilMaterial::Add(const std::shared_ptr<Material>& base, int stencilID, StencilOp op,
                                               CompareFunction compare, int colorWriteMask, int readMask,
                                               int writeMask) {
    // Null stands for one process-wide base, so calls without a base share entries too.
    const std::shared_ptr<Material>& b = base ? base : DefaultBase();
    StencilState s;
    s.reference = stencilID;
    s.pass = op;
    s.compare = compare;
    // Masks are trimmed before the lookup so that equal bits match: a readMask of 511 finds the
    // entry made with 255.
    s.colorMask = colorWriteMask & ColorWriteMask::All;
    s.readMask = readMask & 255;
    s.writeMask = writeMask & 255;
    std::lock_guard lock(g_StencilMutex);
    for (auto& e : StencilEntries()) {
        if (e.base == b && e.state == s) {
            ++e.users;
            return e.material;
        }
    }
    auto m = std::make_shared<Material>(*b);
    m->SetName("Stencil Id:" + std::to_string(stencilID) + ", Op:" + std::to_string(static_cast<int>(op)) +
               ", Comp:" + std::to_string(static_cast<int>(compare)) + ", WriteMask:" + std::to_string(s.writeMask) +
               ", ReadMask:" + std::to_string(s.readMask) + ", ColorMask:" + std::to_string(s.colorMask) + " (" +
               b->name() + ")");
    m->SetStencil(s);
    StencilEntries().push_back({b, s, m, 1});
    return m;
}

void StencilMaterial::Remove(const std::shared_ptr<Material>& material) {
    if (!material) return;
    std::lock_guard lock(g_StencilMutex);
    auto& entries = StencilEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].material != material) continue;
        // Two Adds with the same key need two Removes: users goes from 2 to 1 to 0, and the entry
        // is erased at 0. Holders of the shared_ptr keep the material alive, but the next Add
        // makes a new one.
        if (--entries[i].users <= 0) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// Drops entries whatever their user count; a later Remove for one of those materials finds no
// match and does nothing.
void StencilMaterial::ClearAll() {
    std::lock_guard lock(g_StencilMutex);
    StencilEntries().clear();
}

// Counts distinct pairs of base and state, not users.
size_t StencilMaterial::Count() {
    std::lock_guard lock(g_StencilMutex);
    return StencilEntries().size();
}

}  // namespace engine
