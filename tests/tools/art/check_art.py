#!/usr/bin/env python3
"""Runs every art script of tools/art on a copy of content/ and compares what they write
with the committed files: pictures by their pixels, JSON by its parsed values (the kinds
of numbers included), anything else by its bytes. A script changed without its output
committed, or output committed that the scripts no longer write, fails here.
Usage: check_art.py SOURCE_DIR"""
import io, json, os, shutil, subprocess, sys, tempfile

from PIL import Image

# Other scripts copy the pictures these two draw.
FIRST = ["make-wish-art.py", "make-home-art.py"]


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
