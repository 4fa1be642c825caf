"""Movies from the sample world's pictures and music: the easing, captions and sparkles the
clips share, the themes of tools/music rendered by FluidSynth, and the encoding with Debian's
ffmpeg that gives the same bytes on every x86-64 CPU."""
import array, importlib.util, math, os, shutil, subprocess, wave

from PIL import Image
from .draw import caption

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


def picture(path, size):
    return Image.open(path).convert("RGBA").resize(size, Image.BICUBIC)


def ease(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def words(im, xy, s, size, ink, outline, alpha, width=3):
    """A bold caption laid over `im` at `alpha` (0..1)."""
    if alpha <= 0: return
    layer = caption(Image.new("RGBA", im.size, (0, 0, 0, 0)), xy, s, size, ink, bold=True, outline=outline, width=width)
    if alpha < 1: layer.putalpha(layer.getchannel("A").point(lambda v: int(v * alpha)))
    im.alpha_composite(layer)


def sparkles(im, t, seed, count=18):
    """Soft stars drifting down, the same for the same time."""
    W, H = im.size
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    px = layer.load()
    for k in range(count):
        x0 = (seed * 97 + k * 53) % W
        speed = 25 + (k * 37) % 40
        y0 = (k * 131 + seed * 17) % H
        cx, cy = x0 + 12 * math.sin(t * 1.3 + k), (y0 + speed * t) % H
        r = 2 + k % 3
        glow = 0.5 + 0.5 * math.sin(t * 4 + k * 1.7)
        for dy in range(-r * 2, r * 2 + 1):
            for dx in range(-r * 2, r * 2 + 1):
                d = math.hypot(dx, dy) / (r * 2)
                x, y = int(cx) + dx, int(cy) + dy
                if d < 1 and 0 <= x < W and 0 <= y < H:
                    px[x, y] = (255, 250, 235, int(200 * (1 - d) * glow))
    im.alpha_composite(layer)


def _music_script():
    spec = importlib.util.spec_from_file_location("make_music", os.path.join("tools", "music", "make-music.py"))
    mm = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mm)
    return mm


def theme(name, work):
    """A theme of tools/music (its function's name) rendered once: (sample rate, 16-bit mono samples)."""
    mm = _music_script()
    song, beats = getattr(mm, name)()
    path = os.path.join(work, name + ".wav")
    mm.render(song, beats, path, SOUNDFONT, work, False)
    with wave.open(path, "rb") as w:
        return w.getframerate(), array.array("h", w.readframes(w.getnframes()))


def write_wav(path, rate, pcm):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def encode(frames, size, fps, sound, out, crf=26, audio_rate="96k", channels=2):
    """Pictures (RGB images from an iterable) and a WAV into an H.264 and AAC movie at `out`.
    The same pictures and sound give the same bytes on every x86-64 CPU: one thread, bit-exact
    flags, x264's CPU-independent mode (its AVX-512 kernels steer rate control apart from the
    AVX2 ones) and none of ffmpeg's own CPU routes (its AAC encoder decides otherwise with FMA3
    than without)."""
    if not shutil.which("ffmpeg"): raise SystemExit("movie: ffmpeg is missing: apt-get install ffmpeg")
    W, H = size
    enc = subprocess.Popen(
        ["ffmpeg", "-v", "error", "-y", "-cpuflags", "0", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", "%dx%d" % (W, H),
         "-r", str(fps), "-i", "-", "-i", sound, "-map", "0:v", "-map", "1:a",
         "-c:v", "libx264", "-preset", "medium", "-crf", str(crf), "-pix_fmt", "yuv420p", "-threads", "1",
         "-x264-params", "threads=1:cpu-independent=1", "-c:a", "aac", "-b:a", audio_rate, "-ar", "44100", "-ac", str(channels),
         "-shortest", "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact",
         "-flags:a", "+bitexact", "-movflags", "+faststart", out],
        stdin=subprocess.PIPE)
    for im in frames:
        enc.stdin.write(im.tobytes())
    enc.stdin.close()
    if enc.wait() != 0: raise SystemExit("movie: ffmpeg failed")


def sound_peak(path):
    """The loudest decoded sample of a movie's sound, as a share of full scale."""
    raw = subprocess.run(["ffmpeg", "-v", "error", "-cpuflags", "0", "-i", path, "-map", "0:a", "-f", "f32le", "-"],
                         check=True, stdout=subprocess.PIPE).stdout
    samples = array.array("f", raw)
    return max((abs(v) for v in samples), default=0.0)
