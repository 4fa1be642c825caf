#pragma once
// Materials: a name, a shader name and named properties (textures with their
// offset and scale, colours, floats, vectors) that the renderer reads, and a
// stencil state kept in the usual stencil properties ("_Stencil",
// "_StencilComp", "_StencilOp", "_StencilReadMask", "_StencilWriteMask",
// "_ColorMask"), so code that sets them by name and code that sets the state
// see one value.
//
//   auto m = std::make_shared<engine::Material>("fx", "Particles/Additive");
//   m->SetTexture("_MainTex", tex);
//   m->SetTextureOffset("_MainTex", {0.5f, 0});
//   m->SetColor("_Color", {1, 1, 1, 0.5f});
//
// What the renderer honours: "_MainTex" (with offset, scale and the texture's
// wrap mode), "_Color" (times the vertex colour), "_CutOff" (pixels of a lower
// alpha are not drawn), the stencil state and the colour write mask.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class Texture2D;

enum class CompareFunction { Disabled = 0, Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5,
                             NotEqual = 6, GreaterEqual = 7, Always = 8 };
enum class StencilOp { Keep = 0, Zero = 1, Replace = 2, IncrementSaturate = 3, DecrementSaturate = 4, Invert = 5,
                       IncrementWrap = 6, DecrementWrap = 7 };
// Bits of a colour write mask.
namespace ColorWriteMask {
constexpr int Alpha = 1, Blue = 2, Green = 4, Red = 8, All = 15;
}

struct StencilState {
    int reference = 0;
    CompareFunction compare = CompareFunction::Always;
    StencilOp pass = StencilOp::Keep;
    int readMask = 255, writeMask = 255;
    int colorMask = ColorWriteMask::All;
    // Whether drawing with it reads or writes the stencil at all.
    bool UsesStencil() const {
        return (compare != CompareFunction::Always && compare != CompareFunction::Disabled) ||
               (pass != StencilOp::Keep && writeMask != 0);
    }
    bool operator==(const StencilState&) const = default;
};

class Material : public Asset {
public:
    Material(std::string name, std::string shaderName = "UI/Default");
    // A copy with the same shader, properties and stencil (an instance of `source`).
    Material(const Material& source);
    static const std::string& StaticClassName();
    const std::string& ClassName() const override { return StaticClassName(); }

    const std::string& shader() const { return m_Shader; }
    void SetShader(std::string name) { m_Shader = std::move(name); }
    int renderQueue() const { return m_RenderQueue; }
    void SetRenderQueue(int q) { m_RenderQueue = q; }

    // Any property of that name, of any kind.
    bool HasProperty(std::string_view name) const;

    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureScale(std::string_view name) const;  // (1, 1) unless set
    void SetTextureScale(std::string_view name, Vector2 scale);
    Color GetColor(std::string_view name) const;  // white unless set
    void SetColor(std::string_view name, Color c);
    float GetFloat(std::string_view name) const;  // 0 unless set
    void SetFloat(std::string_view name, float v);
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 v);

    // The main texture and colour ("_MainTex", "_Color").
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 v) { SetTextureOffset("_MainTex", v); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 v) { SetTextureScale("_MainTex", v); }

    // The stencil state from the stencil properties (those unset read as the defaults).
    StencilState stencil() const;
    void SetStencil(const StencilState& s);

    // Counts every change, so renderers can tell a material changed in place.
    uint32_t version() const { return m_Version; }

private:
    struct TextureSlot {
        std::shared_ptr<Texture2D> texture;
        Vector2 offset{0, 0}, scale{1, 1};
    };
    std::string m_Shader;
    int m_RenderQueue = 3000;
    std::map<std::string, TextureSlot, std::less<>> m_Textures;
    std::map<std::string, Color, std::less<>> m_Colors;
    std::map<std::string, float, std::less<>> m_Floats;
    std::map<std::string, Vector4, std::less<>> m_Vectors;
    uint32_t m_Version = 0;
};

// The toolkit's shared stencil materials: one material per base material and
// stencil state, counted by its users, so graphics with the same state share one.
//
//   auto m = StencilMaterial::Add(base, 1, StencilOp::Replace, CompareFunction::Always, 0);
//   ...
//   StencilMaterial::Remove(m);   // dropped with its last user
class StencilMaterial {
public:
    // Null base: a material of shader "UI/Default" stands in.
    static std::shared_ptr<Material> Add(const std::shared_ptr<Material>& base, int stencilID, StencilOp op,
                                         CompareFunction compare, int colorWriteMask, int readMask = 255,
                                         int writeMask = 255);
    static void Remove(const std::shared_ptr<Material>& material);
    static void ClearAll();
    static size_t Count();
};

}  // namespace engine
