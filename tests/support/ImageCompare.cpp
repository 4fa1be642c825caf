/*
 * Judges two RGBA pictures pixel by pixel and leaves PNGs on disk for whoever looks into a
 * failure. Both public entries end in Compare: MatchReference first loads its expected picture
 * from disk, while MatchPictures is handed one already drawn. The result starts as not ok, so each
 * early return only has to fill in the message. A passing comparison writes nothing.
 */
#include "tests/support/ImageCompare.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Files.h"
#include "tests/support/TestSupport.h"

namespace zytest {

namespace {
// The folder is made before the write, so a fresh build tree needs no preparation. This
// create_directories overload throws when the folder cannot be made; an empty encoding or a failed
// write gives false instead.
bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    const auto png = engine::Texture2D::EncodePNG(w, h, rgba.data());
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return !png.empty() && engine::Files::WriteAllBytes(path, png.data(), png.size());
}
ImageMatch Compare(const engine::Texture2D& actual, const engine::Texture2D& expected, const std::string& name, int tol,
                   double badShare, int reach, bool writeExpected);
}  // namespace

ImageMatch MatchReference(const engine::Texture2D& actual, const std::string& referencePath, int tol, double badShare) {
    ImageMatch m;
    const char* update = std::getenv("ZY_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        // Nothing is compared in this mode: ok tells only whether the new reference reached the
        // disk.
        m.ok = WritePng(referencePath, actual.width(), actual.height(), actual.pixels());
        m.message = m.ok ? "reference written: " + referencePath : "cannot write " + referencePath;
        return m;
    }
    const std::string name = std::filesystem::path(referencePath).stem().string();
    const std::string outDir = BuildDir() + "/test-output";
    std::vector<uint8_t> bytes;
    std::shared_ptr<engine::Texture2D> ref;
    if (engine::Files::ReadAllBytes(referencePath, bytes)) ref = engine::Texture2D::FromPNG(name, bytes.data(), bytes.size());
    // A file that cannot be read and one that does not decode both leave ref null. Either way the
    // match fails, so a new test cannot pass before its reference is stored.
    if (!ref) {
        WritePng(outDir + "/" + name + ".actual.png", actual.width(), actual.height(), actual.pixels());
        m.message = "no readable reference " + referencePath + " (picture in " + outDir + "; ZY_UPDATE_REFERENCES=1 stores it)";
        return m;
    }
    // Reach 0 compares each pixel with its own counterpart alone. The expected picture is not
    // written out, since it already exists as the reference file.
    return Compare(actual, *ref, name, tol, badShare, 0, false);
}

ImageMatch MatchPictures(const engine::Texture2D& actual, const engine::Texture2D& expected, const std::string& name,
                         int tol, double badShare, int reach) {
    return Compare(actual, expected, name, tol, badShare, reach, true);
}

namespace {
ImageMatch Compare(const engine::Texture2D& actual, const engine::Texture2D& expected, const std::string& name, int tol,
                   double badShare, int reach, bool writeExpected) {
    ImageMatch m;
    const std::string outDir = BuildDir() + "/test-output";
    const engine::Texture2D* ref = &expected;
    // The loop below indexes both pixel buffers with the width and height of the drawn picture, so
    // unequal sizes must leave here or it would read the wrong pixels or run past the end.
    if (ref->width() != actual.width() || ref->height() != actual.height()) {
        WritePng(outDir + "/" + name + ".actual.png", actual.width(), actual.height(), actual.pixels());
        m.message = "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) + " against " +
                    std::to_string(ref->width()) + "x" + std::to_string(ref->height());
        return m;
    }
    const auto& a = actual.pixels();
    const auto& r = ref->pixels();
    std::vector<uint8_t> diff(a.size());
    size_t bad = 0;
    int worst = 0;
    const int w = actual.width(), h = actual.height();
    for (size_t i = 0; i < a.size(); i += 4) {
        // The nearest match among the expected pixels within `reach`.
        const int x = static_cast<int>(i / 4 % static_cast<size_t>(w)), y = static_cast<int>(i / 4 / static_cast<size_t>(w));
        // One above 255, the largest possible channel difference, so the first candidate replaces
        // it.
        int d = 256;
        // The window is cut at the picture's edges: with reach 1 at x = 0 only columns 0 and 1 are
        // tried. The search stops at the first candidate within tol, so d is the true minimum only
        // for pixels that stay off.
        for (int ny = std::max(0, y - reach); ny <= std::min(h - 1, y + reach) && d > tol; ++ny)
            for (int nx = std::max(0, x - reach); nx <= std::min(w - 1, x + reach) && d > tol; ++nx) {
                const size_t j = (static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx)) * 4;
                int dj = 0;
                // The distance of two pixels is their largest channel difference, alpha included:
                // (10, 20, 30, 255) against (12, 15, 30, 255) gives 5.
                for (int c = 0; c < 4; ++c) dj = std::max(dj, std::abs(static_cast<int>(a[i + c]) - static_cast<int>(r[j + c])));
                d = std::min(d, dj);
            }
        worst = std::max(worst, d);
        const bool off = d > tol;
        bad += off;
        // A quarter of the average brightness on top of 160: black gives 160 and white 765 / 12 +
        // 160 = 223, so the value fits a byte and the red marks stand out.
        const uint8_t grey = static_cast<uint8_t>((r[i] + r[i + 1] + r[i + 2]) / 12 + 160);
        diff[i] = off ? 255 : grey;
        diff[i + 1] = off ? 0 : grey;
        diff[i + 2] = off ? 0 : grey;
        diff[i + 3] = 255;
    }
    const size_t pixels = a.size() / 4;
    // The limit itself still passes: 100 x 100 pixels with a share of 0.002 allow 20 bad pixels,
    // and the 21st fails.
    m.ok = static_cast<double>(bad) <= badShare * static_cast<double>(pixels);
    if (!m.ok) {
        WritePng(outDir + "/" + name + ".actual.png", actual.width(), actual.height(), a);
        WritePng(outDir + "/" + name + ".diff.png", actual.width(), actual.height(), diff);
        if (writeExpected) WritePng(outDir + "/" + name + ".expected.png", actual.width(), actual.height(), r);
        m.message = std::to_string(bad) + " of " + std::to_string(pixels) + " pixels differ by more than " +
                    std::to_string(tol) + " (worst " + std::to_string(worst) + "); picture and difference in " + outDir;
    }
    return m;
}
}  // namespace

}  // namespace zytest
