#pragma once
// The sample world's movie clips, made at build time: pictures and a tone drawn
// here, encoded by the ffmpeg program, so every clip is the project's own.
//
// A recipe (a content ".video" file) names the clip's file and its form:
//   {"file": "Data/op.mp4", "length": 3, "width": 360, "height": 640, "fps": 30,
//    "codec": "h264", "tone": 440}
// codec "h264" writes H.264 with AAC sound (mp4), "vp8" VP8 with Vorbis (webm).
// Each picture carries its own index in two grey blocks near its bottom edge
// (ClipFrameCode), so a test can tell which picture a decoder showed.
#include <cstdint>
#include <string>
#include <vector>

namespace zypack {

struct ClipRecipe {
    std::string file;
    double length = 3;
    int width = 360, height = 640, fps = 30;
    std::string codec = "h264";
    double tone = 440;  // Hz; 0: no sound track
};

// The RGBA pixels of picture `index` (rows top to bottom).
void DrawClipPicture(const ClipRecipe& r, int index, std::vector<uint8_t>& rgba);
// Encodes the clip into `path`; false with `error` set.
bool MakeClip(const ClipRecipe& r, const std::string& path, std::string& error);

// Where the index blocks sit and how they read: block k (0 low, 1 high) holds
// the grey (digit k of the index in base 16) × 16 + 8.
struct ClipFrameCode {
    static int BlockCenterX(int width, int block) { return block == 0 ? width / 4 : 3 * width / 4; }
    static int BlockCenterY(int height) { return height - height / 16; }
    static int Decode(int greyLow, int greyHigh) { return (greyHigh / 16) * 16 + greyLow / 16; }
};

}  // namespace zypack
