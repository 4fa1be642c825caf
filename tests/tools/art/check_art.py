#!/usr/bin/env python3
"""Runs every art script of tools/art on a copy of content/ and compares what they write
with the committed files: pictures by their pixels, JSON by its parsed values (the kinds
of numbers included), movies by their decoded pictures and sound, anything else by its
bytes. A script changed without its output committed, or output committed that the scripts
no longer write, fails here.
Usage: check_art.py SOURCE_DIR"""
import array, io, json, math, os, shutil, subprocess, sys, tempfile

from PIL import Image, ImageChops, ImageMath, ImageStat

# Other scripts copy the pictures these draw.
FIRST = ["make-wish-art.py", "make-home-art.py", "make-pet-art.py", "make-pet-hub-art.py"]


def typed(v):
    """A parsed JSON value in which 1, 1.0 and true are told apart."""
    if isinstance(v, dict): return {k: typed(x) for k, x in v.items()}
    if isinstance(v, list): return [typed(x) for x in v]
    if isinstance(v, bool): return ("bool", v)
    if isinstance(v, int): return ("int", v)
    if isinstance(v, float): return ("float", v)
    return v


def same_picture(a, b):
    try:
        x, y = Image.open(io.BytesIO(a)), Image.open(io.BytesIO(b))
        return (x.mode, x.size, x.info.get("transparency"), x.tobytes()) == \
               (y.mode, y.size, y.info.get("transparency"), y.tobytes())
    except OSError:
        return False


def same_json(a, b):
    try:
        return typed(json.loads(a)) == typed(json.loads(b))
    except ValueError:
        return False


# A movie's script writes the same bytes on every x86-64 CPU; another build of the encoder
# may not. Such a movie is the same when its pictures and sound are: each picture within
# 40 dB PSNR of the committed one and no 16x16 block of it under 20 dB (x264's AVX-512 and
# AVX2 kernels, before its CPU-independent mode, differed by 42.7 dB at worst over a picture
# and 28.0 dB over a block; two characters of a caption changed give 39.0 and 8.5 dB), and
# the sound within 25 dB SNR (ffmpeg's AAC encoder with and without FMA3: 30.8 dB).
MOVIE_PSNR_DB = 40.0
MOVIE_BLOCK_PSNR_DB = 20.0
MOVIE_SNR_DB = 25.0


def psnr(mse):
    return 10 * math.log10(255 * 255 / mse) if mse > 0 else math.inf


def picture_gap(x, y, w, h):
    """The PSNR of two grey pictures over the whole and over their worst 16x16 block."""
    a, b = Image.frombytes("L", (w, h), x), Image.frombytes("L", (w, h), y)
    d = ImageChops.difference(a, b).convert("F")
    sq = ImageMath.eval("d * d", d=d)
    whole = ImageStat.Stat(sq).mean[0]
    worst = sq.reduce(16).getextrema()[1]
    return psnr(whole), psnr(worst)


def decoded(path, stream, fmt, extra=()):
    run = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-map", "0:" + stream, *extra, "-f", fmt, "-"],
                         capture_output=True)
    return run.stdout if run.returncode == 0 else None


def movie_size(path):
    run = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                          "stream=width,height,r_frame_rate", "-of", "csv=p=0", path], capture_output=True, text=True)
    return run.stdout.strip() if run.returncode == 0 else None


def same_movie(a, b):
    """Why two movie files differ in what they show or sound, or None when they do not."""
    with tempfile.TemporaryDirectory() as tmp:
        pa, pb = os.path.join(tmp, "a.mp4"), os.path.join(tmp, "b.mp4")
        with open(pa, "wb") as f: f.write(a)
        with open(pb, "wb") as f: f.write(b)
        size = movie_size(pa)
        if size is None or size != movie_size(pb): return "other picture size or rate"
        w, h = (int(v) for v in size.split(",")[:2])
        va, vb = decoded(pa, "v", "rawvideo", ("-pix_fmt", "gray")), decoded(pb, "v", "rawvideo", ("-pix_fmt", "gray"))
        if va is None or vb is None or len(va) != len(vb): return "other pictures"
        n = w * h
        for i in range(0, len(va), n):
            x, y = va[i:i + n], vb[i:i + n]
            if x == y: continue
            whole, block = picture_gap(x, y, w, h)
            if whole < MOVIE_PSNR_DB or block < MOVIE_BLOCK_PSNR_DB:
                return "picture %d at %.1f dB (a block at %.1f dB)" % (i // n, whole, block)
        sa, sb = decoded(pa, "a", "s16le", ("-ac", "1")), decoded(pb, "a", "s16le", ("-ac", "1"))
        if (sa is None) != (sb is None): return "sound on one side only"
        if sa is None or sa == sb: return None
        if len(sa) != len(sb): return "sound of another length"
        x, y = array.array("h", sa), array.array("h", sb)
        signal = sum(v * v for v in x)
        noise = sum((p - q) * (p - q) for p, q in zip(x, y))
        snr = 10 * math.log10(signal / noise) if signal else -math.inf
        return None if snr >= MOVIE_SNR_DB else "sound at %.1f dB" % snr


def files(top):
    for folder, _, names in os.walk(top):
        for n in names:
            yield os.path.relpath(os.path.join(folder, n), top)


def main(source):
    art = os.path.join(source, "tools", "art")
    scripts = FIRST + sorted(n for n in os.listdir(art) if n.startswith("make-") and n.endswith(".py") and n not in FIRST)
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        shutil.copytree(os.path.join(source, "content"), os.path.join(tmp, "content"))
        shutil.copytree(art, os.path.join(tmp, "tools", "art"), ignore=shutil.ignore_patterns("__pycache__"))
        # The opening clip's script renders its music with the music script.
        shutil.copytree(os.path.join(source, "tools", "music"), os.path.join(tmp, "tools", "music"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        for s in scripts:
            run = subprocess.run([sys.executable, os.path.join("tools", "art", s)], cwd=tmp, capture_output=True, text=True)
            if run.returncode != 0:
                problems.append("%s failed (%d):\n%s" % (s, run.returncode, run.stderr[-2000:]))
        committed = os.path.join(source, "content")
        for rel in sorted(files(os.path.join(tmp, "content"))):
            with open(os.path.join(tmp, "content", rel), "rb") as f: new = f.read()
            path = os.path.join(committed, rel)
            if not os.path.exists(path):
                problems.append("content/%s is written but not committed" % rel)
                continue
            with open(path, "rb") as f: old = f.read()
            if new == old: continue
            if rel.endswith(".png"):
                if not same_picture(old, new): problems.append("content/%s: other pixels" % rel)
            elif rel.endswith(".mp4"):
                why = same_movie(old, new)
                if why: problems.append("content/%s: %s" % (rel, why))
            elif not same_json(old, new):
                problems.append("content/%s: other content" % rel)
    for p in problems[:40]: print(p)
    if problems:
        print("%d problems: run the art scripts (tools/art/README.md) and commit what they write" % len(problems))
        return 1
    print("%d art scripts write the committed content" % len(scripts))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
