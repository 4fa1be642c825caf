#pragma once
// Reference images: a drawn picture against a stored PNG, with a small
// per-pixel tolerance. A failing comparison writes the picture and a
// difference image (changed pixels in red over a faded copy) beside the build,
// under test-output/; ZY_UPDATE_REFERENCES=1 stores the picture as the new
// reference instead.
#include <string>

namespace engine {
class Texture2D;
}

namespace zytest {

struct ImageMatch {
    bool ok = false;
    std::string message;  // what differed and where the pictures went
};

// `channelTolerance`: how far a channel may differ; `badShare`: the share of
// pixels allowed beyond it (antialiasing on edges).
ImageMatch MatchReference(const engine::Texture2D& actual, const std::string& referencePath, int channelTolerance = 8,
                          double badShare = 0.002);

// Two drawn pictures alike, a pixel matching when an expected one within
// `reach` pixels does (0: the same pixel); a failing comparison writes both and
// the difference under test-output/ as <name>.actual.png, .expected.png and .diff.png.
ImageMatch MatchPictures(const engine::Texture2D& actual, const engine::Texture2D& expected, const std::string& name,
                         int channelTolerance, double badShare, int reach = 0);

}  // namespace zytest
