#pragma once
// Render textures: a texture a camera draws into (set as its target) and a raw
// image or a material shows. The pixels are kept like any texture's and are
// refreshed whenever a frame is drawn.
//
//   auto rt = std::make_shared<engine::RenderTexture>(256, 256, 16);
//   camera->SetTargetTexture(rt);
//   rawImage->SetTexture(rt);
#include <memory>

#include "engine/assets/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7 };

class RenderTexture : public Texture2D {
public:
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::ARGB32)
        : Texture2D("RenderTexture", width, height), m_Depth(depth), m_Format(format) {}
    static const std::string& StaticClassName();
    const std::string& ClassName() const override { return StaticClassName(); }

    int depth() const { return m_Depth; }  // bits of its depth buffer (kept as set; drawing sorts instead)
    RenderTextureFormat format() const { return m_Format; }
    bool Create() { return m_Created = width() > 0 && height() > 0; }
    void Release() { m_Created = false; }
    bool IsCreated() const { return m_Created; }

    // The texture ReadPixels reads from (null: the frame).
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> rt);

private:
    int m_Depth;
    RenderTextureFormat m_Format;
    bool m_Created = false;
};

}  // namespace engine
