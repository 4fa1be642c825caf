// PNG pictures: bytes either decode to a picture whose pixels fill its size or
// say why not; a decoded picture encodes and decodes to the same pixels.
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "fuzz/FuzzTarget.h"

ZY_FUZZ_TARGET(png_picture) {
    std::string error;
    auto t = engine::Texture2D::FromPNG("fuzz.png", data, size, &error);
    if (!t) {
        ZY_FUZZ_CHECK(!error.empty());
        return 0;
    }
    ZY_FUZZ_CHECK(t->width() > 0 && t->height() > 0);
    ZY_FUZZ_CHECK(t->pixels().size() == static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4);
    const std::vector<uint8_t> png = engine::Texture2D::EncodePNG(t->width(), t->height(), t->pixels().data());
    ZY_FUZZ_CHECK(!png.empty());
    auto again = engine::Texture2D::FromPNG("again.png", png.data(), png.size(), &error);
    ZY_FUZZ_CHECK(again != nullptr);
    ZY_FUZZ_CHECK(again->pixels() == t->pixels());
    return 0;
}
