#!/usr/bin/env python3
"""Opens every screen and window of the sample world and checks what it shows.

    tools/gallery/gallery.py BUILD_DIR [--jobs N] [--out DIR] [--after S] [--findings FILE] [--update-docs] [NAME...]

Every form `zy1 --open-list` prints (or only the NAMEs given, a form or a bare name) runs in
its own zy1 process against its own sample servers, as tools/run-sample-world.sh starts
them, at most --jobs (4) at once: the client logs in, opens the form once the home screen
is up, and takes its screenshot, the texts on screen and its audit --after (3) seconds
later. Two more runs: the home screen first (open=home: a game day's first run, so the
day's sign-in page comes and is closed by its back button), which also prepares the data
folder every other run starts from (bundles patched, today's sign-in seen), and the login
screen before its tap.

A run fails on an error or warning line of the client or the servers (a missing picture,
row, text, sound or asset is logged as one), on a form that does not open, on a text on
screen that still holds a placeholder ({0}, %n%), on a blank screenshot and on each finding
of the client's audit of the screen (zy1 --ui-audit, engine/ui/ScreenAudit.h): a character
drawn as the missing-glyph box, a text its box cuts without an ellipsis, an element drawn
partly outside the screen, a button whose centre another element takes the tap from (a
finding of the home screen's own run is not counted again where the home screen shows), and on
what the screens say, all runs together (truth.py): one person with two faces or two people
with one, an item with two pictures, an owned count the store does not hold, a name with
markup, a number past its cap, a placeholder number or people named by a running number. The
screenshots, each run's log, texts and audit, and index.html, a contact sheet of every
screen, go to DIR (BUILD_DIR/gallery); --findings FILE lists every failing run's problems
one a line ("form<TAB>kind<TAB>text"). A finding tools/gallery/known-findings.txt lists (by
form, kind and path, with why it stays) is not a failure; a listed one a run no longer shows is,
so the list only shrinks. The exit status is 0 when no run failed.

The README's two pictures (docs/home.png, docs/wish.png) are the home screen's and the wish
page's screenshots at half size: a run of either fails when the picture in docs/ no longer
shows what the run shows (more than 2% of it differs, compared at 90x160, so a changed text
or picture counts and a byte does not); --update-docs writes them anew instead.
"""
import argparse
import concurrent.futures
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

import truth

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUN = os.path.join(ROOT, "tools", "run-sample-world.sh")

# What a run's output holds that the check counts as a fault.
PROBLEM = re.compile(r"^\[(Error|Warning|Exception)\]|^zy-server: |^run: |^zy-install: .*(cannot|refused|bad)")
PLACEHOLDER = re.compile(r"\{\d+(:[^}]*)?\}|%[A-Za-z]\w*%")
# Taken by a run once it has a screenshot; a run that takes longer has hung.
RUN_LIMIT_S = 90
# The README's pictures: the run whose screenshot each is, at half size.
DOCS = {"(home)": "docs/home.png", "ui_wish": "docs/wish.png"}
DOCS_SIZE = (360, 640)
# Compared at this size, a cell differs when a channel differs by more than DOCS_STEP; a
# picture is stale past DOCS_SHARE of its cells (today's pictures differ from a stale one
# in some 20% of them, and two runs of today's world in none).
DOCS_CELLS, DOCS_STEP, DOCS_SHARE = (90, 160), 32, 0.02
# Findings the sample world still shows, each with why (form, kind, path, why): they are not
# failures, and one that no longer occurs is.
KNOWN = os.path.join(ROOT, "tools", "gallery", "known-findings.txt")
# What the client's audit of a screen finds (zy1 --ui-audit).
AUDIT_CHECKS = ("glyph", "text", "offscreen", "covered", "upscale", "mask", "over", "rowcut")


def file_name(form):
    return re.sub(r"[^A-Za-z0-9_.-]", "_", form)


def blank_reason(png):
    """Why the screenshot shows nothing, or None."""
    try:
        with Image.open(png) as im:
            small = im.convert("RGB").resize((90, 160))
    except (OSError, ValueError) as e:
        return "no screenshot (%s)" % e
    colors = small.getcolors(90 * 160)
    top = max(count for count, _ in colors)
    if top >= 0.97 * 90 * 160:
        return "blank screenshot (one colour over %d%% of it)" % (100 * top // (90 * 160))
    return None


def stale_share(doc, shot):
    """The share of the picture `doc` that no longer shows what `shot` shows (1 without it)."""
    try:
        with Image.open(doc) as a, Image.open(shot) as b:
            a, b = (im.convert("RGB").resize(DOCS_CELLS, Image.BOX) for im in (a, b))
    except (OSError, ValueError):
        return 1.0
    pa, pb = a.load(), b.load()
    w, h = DOCS_CELLS
    differ = sum(1 for y in range(h) for x in range(w) if max(abs(p - q) for p, q in zip(pa[x, y], pb[x, y])) > DOCS_STEP)
    return differ / (w * h)


def check_docs(runs, out_dir, update):
    """Each README picture against its run's screenshot: a problem of that run when stale."""
    for r in runs:
        doc = DOCS.get(r.form)
        shot = os.path.join(out_dir, r.name + ".png")
        if not doc or not os.path.exists(shot):
            continue
        path = os.path.join(ROOT, doc)
        share = stale_share(path, shot)
        if share <= DOCS_SHARE:
            continue
        if update:
            with Image.open(shot) as im:
                im.convert("RGB").resize(DOCS_SIZE, Image.LANCZOS).save(path, optimize=True)
            print("gallery: %s written from %s" % (doc, r.form), flush=True)
        else:
            r.problems.append(("docs", "%s is stale: %.0f%% of it differs from today's screen "
                               "(tools/gallery/gallery.py --update-docs writes it)" % (doc, 100 * share)))


# Screens whose content counts up for longer than the usual wait: shot once it has all arrived.
AFTER = {
    # The base counts over 6 s, then three cards over 4 s each: the last nearly counted, before
    # the closing panel covers them.
    "ui_star_performance": 17.8,
    # The first bubble's hint comes a second into the countdown and is typed out over 0.7 s.
    "ui_mainstage_random:5801": 4.5,
    # The character score pops first, then the total counts up to it over half a second; shot
    # while the score's caption still stands.
    "ui_mainstage_performance:1002": 3.6,
    # The first comment to answer comes 2.5 s in and is whole on screen 1.4 s later, just before
    # the first game's hint (at 4 s) stops the comments.
    "ui_mainstage_bulletscreen:1102": 3.9,
    # Each round takes 2.6 s: its attribute 0.4 s, the gains roll for 1 s, then the round's
    # result stands 1.2 s; shot in the second round's result, when the totals hold two rounds.
    "ui_tourconcert_performance": 4.6,
    # The ten-draw's show uncovers a piece each half second after a second's wait, while the coin
    # balance already holds the whole draw; shot on the results page it ends on, which lists the
    # coins the repeated pieces pay.
    "ui_puzzle_gacha:2": 8.0,
}


class Run:
    def __init__(self, form, extra_args, open_form=True, opens=None):
        self.form = form
        self.name = file_name(form)
        self.extra_args = extra_args
        self.open_form = open_form
        self.opens = opens or form  # what open= names
        self.known = set()  # audit findings of the home screen, counted in its own run only
        self.status = None
        self.seconds = 0.0
        self.problems = []  # (kind, text)
        self.lines = []

    def command(self, build, data, out_dir, after):
        png = os.path.join(out_dir, self.name + ".png")
        args = [RUN, build, "--data", data, "--screenshot", png, "--ui-audit", os.path.join(out_dir, self.name + ".audit")]
        if self.open_form:
            args += ["--device", "open=" + self.opens, "--screenshot-after-open", str(AFTER.get(self.form, after)),
                     "--ui-texts", os.path.join(out_dir, self.name + ".txt"), "--seconds", "60"]
        return args + self.extra_args

    def execute(self, build, base_data, accounts, out_dir, after):
        work = tempfile.mkdtemp(prefix="zy-gallery-")
        try:
            data = os.path.join(work, "data")
            if base_data:
                shutil.copytree(base_data, data, symlinks=True)
            acc = os.path.join(work, "accounts.txt")
            if accounts and os.path.exists(accounts):
                shutil.copyfile(accounts, acc)
            # Without the chat and call the world brings after each login: their banners
            # would stand over the top of every screenshot (window_line and window_phone show them).
            env = dict(os.environ, ZY_ACCOUNTS=acc, ZY_PHONE_NEWS="0")
            env.pop("DISPLAY", None)
            env.pop("WAYLAND_DISPLAY", None)
            start = time.monotonic()
            try:
                p = subprocess.run(self.command(build, data, out_dir, after), env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, timeout=RUN_LIMIT_S, cwd=work)
                out, self.status = p.stdout, p.returncode
            except subprocess.TimeoutExpired as e:
                out, self.status = e.stdout or b"", None
                self.problems.append(("hung", "no screenshot after %d s" % RUN_LIMIT_S))
            self.seconds = time.monotonic() - start
            text = out.decode("utf-8", "replace")
            with open(os.path.join(out_dir, self.name + ".log"), "w", encoding="utf-8") as f:
                f.write(text)
            self.lines = text.splitlines()
            self.check(out_dir)
            return data, acc, work
        except BaseException:
            shutil.rmtree(work, ignore_errors=True)
            raise

    def check(self, out_dir):
        seen = set()
        for line in self.lines:
            if line.startswith("run: sample servers:"):
                continue
            if PROBLEM.search(line) and line not in seen:
                seen.add(line)
                self.problems.append(("log", line))
        if self.status not in (0, None):
            self.problems.append(("exit", "zy1 ended with status %d" % self.status))
        if self.open_form and not any(l.endswith("zy1: open " + self.opens) for l in self.lines):
            self.problems.append(("open", "did not open"))
        texts = os.path.join(out_dir, self.name + ".txt")
        if self.open_form and os.path.exists(texts):
            with open(texts, encoding="utf-8") as f:
                for line in f:
                    where, _, shown = line.rstrip("\n").partition("\t")
                    if PLACEHOLDER.search(shown):
                        self.problems.append(("placeholder", "%s: %s" % (where, shown)))
        reason = blank_reason(os.path.join(out_dir, self.name + ".png"))
        if reason:
            self.problems.append(("blank", reason))
        audit = os.path.join(out_dir, self.name + ".audit")
        if os.path.exists(audit):
            with open(audit, encoding="utf-8") as f:
                for line in f:
                    check, _, rest = line.rstrip("\n").partition("\t")
                    if check in AUDIT_CHECKS:
                        path, _, why = rest.partition("\t")
                        problem = (check, "%s: %s" % (path, why))
                        if problem not in self.known:
                            self.problems.append(problem)
        elif self.status is not None:
            self.problems.append(("audit", "no audit of the screen"))


def read_known(path):
    """The findings known-findings.txt lists: {(form, kind, path): why}."""
    known = {}
    if not os.path.exists(path):
        return known
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 4 or not all(p.strip() for p in parts):
                raise SystemExit("%s:%d: not form<TAB>kind<TAB>path<TAB>why" % (path, n))
            known[tuple(parts[:3])] = parts[3]
    return known


def apply_known(runs, known):
    """Takes the listed findings off their runs, and adds to a run each listed finding of its
    form that it no longer shows (the list only shrinks). Returns how many listed ones were seen."""
    seen = set()
    for r in runs:
        kept = []
        for k, t in r.problems:
            key = (r.form, k, t.split(": ", 1)[0])
            if key in known:
                seen.add(key)
            else:
                kept.append((k, t))
        r.problems = kept
    ran = {r.form: r for r in runs}
    for key in sorted(known):
        if key[0] in ran and key not in seen:
            ran[key[0]].problems.append(("known", "%s %s is listed in %s but no longer found: take it off the list"
                                         % (key[1], key[2], os.path.relpath(KNOWN, ROOT))))
    return len(seen)


def write_sheet(out_dir, runs, total_s):
    failed = [r for r in runs if r.problems]
    cards = []
    for r in runs:
        items = "".join("<li class='%s'>%s</li>" % (k, html.escape(t)) for k, t in r.problems[:12])
        if len(r.problems) > 12:
            items += "<li>... %d more in the log</li>" % (len(r.problems) - 12)
        cards.append(
            "<figure class='%s'><a href='%s.png'><img src='%s.png' loading='lazy'></a>"
            "<figcaption><b>%s</b> <a href='%s.log'>log</a> %.0f s<ul>%s</ul></figcaption></figure>"
            % ("bad" if r.problems else "ok", r.name, r.name, html.escape(r.form), r.name, r.seconds, items))
    page = """<!doctype html><meta charset="utf-8"><title>Sample world: every screen</title>
<style>
body{font-family:sans-serif;background:#f6eef2;margin:12px}
main{display:flex;flex-wrap:wrap;gap:10px}
figure{margin:0;width:200px;background:#fff;border:2px solid #9c6;border-radius:6px;padding:4px}
figure.bad{border-color:#d33}
img{width:200px;display:block}
figcaption{font-size:11px;word-break:break-all}
ul{margin:2px 0;padding-left:14px;color:#a00}
</style>
<h1>Sample world: every screen</h1>
<p>%d runs, %d with problems, %.0f s. Each card is one <code>zy1 --device open=NAME</code> run;
a red card lists what its run logged or showed wrong.</p>
<main>%s</main>
""" % (len(runs), len(failed), total_s, "\n".join(cards))
    with open(os.path.join(out_dir, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("build")
    ap.add_argument("names", nargs="*")
    ap.add_argument("--jobs", type=int, default=int(os.environ.get("ZY_GALLERY_JOBS", "4")))
    ap.add_argument("--out")
    ap.add_argument("--after", type=float, default=3.0)
    ap.add_argument("--findings")
    ap.add_argument("--update-docs", action="store_true")
    a = ap.parse_intermixed_args()
    build = os.path.abspath(a.build)
    out_dir = os.path.abspath(a.out or os.path.join(build, "gallery"))
    zy1 = os.path.join(build, "client", "zy1")
    forms = subprocess.run([zy1, "--open-list"], check=True, stdout=subprocess.PIPE, text=True).stdout.split()
    if a.names:
        forms = [f for f in forms if f in a.names or f.split(":")[0] in a.names]
        unknown = [n for n in a.names if not any(f == n or f.split(":")[0] == n for f in forms)]
        forms += unknown  # a name the client does not list fails as not opened
    if os.path.isdir(out_dir):
        shutil.rmtree(out_dir)
    os.makedirs(out_dir)
    start = time.monotonic()

    # The home screen first, on a game day's first run: its data folder and accounts are where
    # every other run starts, the login screen's (not tapped) among them, as a device that ran
    # the client before today.
    home = Run("(home)", [], opens="home")
    base_data, base_accounts, base_work = home.execute(build, None, None, out_dir, a.after)
    login = Run("(login)", ["--no-autologin", "--screenshot-at", "3"], open_form=False)
    runs = [home, login] + [Run(f, []) for f in forms]
    # The home screen stays under every window: what its own run found is not found again.
    for r in runs[1:]:
        r.known = {p for p in home.problems if p[0] in AUDIT_CHECKS}
    try:
        def one(r):
            shutil.rmtree(r.execute(build, base_data, base_accounts, out_dir, a.after)[2], ignore_errors=True)
            return r

        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
            for r in pool.map(one, runs[1:]):
                mark = "ok  " if not r.problems else "FAIL"
                print("gallery: %s %-36s %4.1f s %s" % (mark, r.form, r.seconds,
                                                       r.problems[0][1][:120] if r.problems else ""), flush=True)
    finally:
        shutil.rmtree(base_work, ignore_errors=True)
    # What the screens say, over all runs: a fault of the home screen's own elements is told
    # in its own run only.
    audited = [truth.Run(r.form, *truth.read_audit(os.path.join(out_dir, r.name + ".audit"))) for r in runs]
    found = truth.check(audited, truth.pictures_people(os.path.join(ROOT, "content")))
    at_home = {(k, t.split(": ", 1)[0]) for f, k, t in found if f == home.form}
    for r in runs:
        for f, k, t in found:
            if f == r.form and (r is home or (k, t.split(": ", 1)[0]) not in at_home):
                r.problems.append((k, t))
    check_docs(runs, out_dir, a.update_docs)
    listed = apply_known(runs, read_known(KNOWN))
    total = time.monotonic() - start
    write_sheet(out_dir, runs, total)
    failed = [r for r in runs if r.problems]
    lines = sum(1 for r in runs for k, _ in r.problems if k == "log")
    texts = sum(1 for r in runs for k, _ in r.problems if k == "placeholder")
    blanks = sum(1 for r in runs for k, _ in r.problems if k == "blank")
    audit = {c: sum(1 for r in runs for k, _ in r.problems if k == c) for c in AUDIT_CHECKS + truth.KINDS}
    print("gallery: %d runs in %.0f s, %d failed: %d error or warning lines, %d unfilled placeholders, "
          "%d blank screenshots, %d missing glyphs, %d cut texts, %d elements off the screen, %d covered buttons, "
          "%d upscaled pictures, %d square pictures in round frames, %d drawn over pictures or texts, %d rows cut short, "
          "%d faces, %d item pictures, %d counts, %d names, %d caps, %d fillers, %d listed findings gone; %d listed findings "
          "still seen (%s); contact sheet %s"
          % (len(runs), total, len(failed), lines, texts, blanks, audit["glyph"], audit["text"], audit["offscreen"],
             audit["covered"], audit["upscale"], audit["mask"], audit["over"], audit["rowcut"], audit["face"],
             audit["item"], audit["count"], audit["name"], audit["cap"], audit["filler"],
             sum(1 for r in runs for k, _ in r.problems if k == "known"), listed, os.path.relpath(KNOWN, ROOT),
             os.path.join(out_dir, "index.html")))
    for r in failed:
        for k, t in r.problems:
            print("gallery: %s: %s: %s" % (r.form, k, t))
    if a.findings:
        with open(a.findings, "w", encoding="utf-8") as f:
            for r in failed:
                for k, t in r.problems:
                    f.write("%s\t%s\t%s\n" % (r.form, k, t))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
