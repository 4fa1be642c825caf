/*
 * Turns a clip recipe into a movie file by drawing the pictures in memory and feeding their raw
 * pixels to an ffmpeg child process through a pipe. MakeClip checks the recipe, writes the tone to
 * a temporary WAV beside the clip, builds the command line, starts ffmpeg and then streams what
 * DrawClipPicture draws. The pipe ends have to be closed in the order shown, since ffmpeg takes
 * the end of the pipe as the end of the video. A picture depends only on the recipe and its index,
 * so it can be redrawn on its own.
 */
#include "tools/zy-pack/ClipMaker.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Files.h"

extern char** environ;

namespace zypack {

namespace {

#ifndef ZY_FFMPEG
#define ZY_FFMPEG "ffmpeg"
#endif

uint8_t Clamp8(double v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : std::lround(v)); }

// 16-bit PCM mono WAV of a sine tone.
std::vector<uint8_t> ToneWav(double hz, double seconds, int rate) {
    const uint32_t n = static_cast<uint32_t>(std::lround(seconds * rate));
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus two per sample.
    // One second at 44100 Hz gives 88200 data bytes and 88236 here.
    u32(36 + n * 2);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(n * 2);
    for (uint32_t i = 0; i < n; ++i) {
        const double s = 0.5 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / rate);
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))));
    }
    return b;
}

}  // namespace

void DrawClipPicture(const ClipRecipe& r, int index, std::vector<uint8_t>& rgba) {
    const int W = r.width, H = r.height;
    // The drawing below writes only the first three bytes of a pixel, so the alpha stays at this
    // 255.
    rgba.assign(static_cast<size_t>(W) * H * 4, 255);
    const double t = static_cast<double>(index) / r.fps;
    const int barX = static_cast<int>((index * 6) % W);
    // The bottom eighth is kept for the index: at height 640 it starts at row 560, and
    // ClipFrameCode::BlockCenterY reads row 600.
    const int codeTop = H - H / 8;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * W + x) * 4];
            if (y >= codeTop) {
                // The index, in two flat grey blocks.
                const int block = x < W / 2 ? 0 : 1;
                const int digit = block == 0 ? index % 16 : (index / 16) % 16;
                // The + 8 puts the grey mid-way in its band of 16, so small coding losses still
                // decode. Index 37 gives low digit 5 (grey 88) and high digit 2 (grey 40), read
                // back as 32 + 5. Index 256 looks like 0 again.
                const uint8_t g = static_cast<uint8_t>(digit * 16 + 8);
                p[0] = p[1] = p[2] = g;
                continue;
            }
            // Slow colour bands drifting down, and a white bar crossing the picture.
            const double v = static_cast<double>(y) / H;
            p[0] = Clamp8(128 + 110 * std::sin(2 * M_PI * (v + t * 0.25)));
            p[1] = Clamp8(128 + 110 * std::sin(2 * M_PI * (v + t * 0.25) + 2.1));
            p[2] = Clamp8(128 + 110 * std::sin(2 * M_PI * (v + t * 0.25) + 4.2));
            if (x >= barX && x < barX + W / 12) p[0] = p[1] = p[2] = 250;
        }
    }
}

bool MakeClip(const ClipRecipe& r, const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // Sizes must be even because yuv420p stores colour at half the width and height. Writing
    // !(length > 0) also refuses a NaN length.
    if (r.width <= 0 || r.height <= 0 || r.width % 2 || r.height % 2 || r.fps <= 0 || !(r.length > 0) || r.length > 240) {
        error = "bad clip form for " + path;
        return false;
    }
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string wav = path + ".tone.wav";
    // Raw pixels carry no header, so size, rate and pixel format must be stated before "-i pipe:0"
    // and match DrawClipPicture's buffer: 360x640 is 921600 bytes a picture.
    std::vector<std::string> args = {ZY_FFMPEG, "-hide_banner", "-loglevel", "error", "-y", "-f", "rawvideo",
                                     "-pix_fmt", "rgba", "-s", std::to_string(r.width) + "x" + std::to_string(r.height),
                                     "-r", std::to_string(r.fps), "-i", "pipe:0"};
    if (r.tone > 0) {
        const auto bytes = ToneWav(r.tone, r.length, 44100);
        if (!engine::Files::WriteAllBytes(wav, bytes.data(), bytes.size())) {
            error = "cannot write " + wav;
            return false;
        }
        args.insert(args.end(), {"-i", wav});
    }
    // One thread and no metadata: the same recipe gives the same bytes on every machine.
    if (r.codec == "h264")
        args.insert(args.end(), {"-c:v", "libx264", "-preset", "veryfast", "-crf", "16", "-pix_fmt", "yuv420p", "-g", "30"});
    else if (r.codec == "vp8")
        args.insert(args.end(), {"-c:v", "libvpx", "-b:v", "2M", "-crf", "8", "-g", "30", "-auto-alt-ref", "0"});
    else {
        error = "unknown codec " + r.codec + " for " + path;
        return false;
    }
    if (r.tone > 0) {
        if (r.codec == "h264") args.insert(args.end(), {"-c:a", "aac", "-b:a", "96k"});
        else args.insert(args.end(), {"-c:a", "libvorbis", "-q:a", "3"});
    }
    // The pipe ends after the last picture; the tone lasts as long, so both tracks end together.
    args.insert(args.end(), {"-threads", "1", "-map_metadata", "-1", "-fflags", "+bitexact", "-flags", "+bitexact", path});

    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = "cannot make a pipe";
        return false;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipeFds[0], 0);
    // The child must not keep the write end, or it would hold its own input open and never see it
    // end.
    posix_spawn_file_actions_addclose(&fa, pipeFds[1]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, so sr is what strerror gets.
    const int sr = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // With the parent's read end closed, a write after ffmpeg has gone fails instead of blocking
    // on a full pipe.
    close(pipeFds[0]);
    if (sr != 0) {
        close(pipeFds[1]);
        error = std::string("cannot run ffmpeg: ") + std::strerror(sr);
        return false;
    }
    // ffmpeg quitting early must not kill the packer.
    std::signal(SIGPIPE, SIG_IGN);
    const int frames = static_cast<int>(std::lround(r.length * r.fps));
    std::vector<uint8_t> rgba;
    bool wrote = true;
    for (int i = 0; i < frames && wrote; ++i) {
        DrawClipPicture(r, i, rgba);
        size_t off = 0;
        while (off < rgba.size()) {
            // A pipe may take less than a whole picture at once, so the loop goes on from the
            // bytes already accepted.
            const ssize_t n = write(pipeFds[1], rgba.data() + off, rgba.size() - off);
            if (n <= 0) {
                wrote = false;
                break;
            }
            off += static_cast<size_t>(n);
        }
    }
    // This close tells ffmpeg that the pictures are over. It must come before waitpid, or both
    // processes would wait for each other.
    close(pipeFds[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    // ffmpeg reads the tone file while it encodes, so the file can go only once the process has
    // ended.
    fs::remove(wav, ec);
    if (!wrote || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "ffmpeg could not encode " + path;
        return false;
    }
    return true;
}

}  // namespace zypack
