#!/usr/bin/env python3
"""The gallery's list of known findings (tools/gallery/known-findings.txt): a listed finding is
taken off its run, one not listed stays a failure, and a listed one its form's run no longer
shows becomes one (the list only shrinks); a form that did not run is not judged. The committed
list reads, names audit kinds only and lists each finding once.
Usage: check_known.py SOURCE_DIR"""
import os
import sys
import tempfile

SOURCE = sys.argv[1] if len(sys.argv) > 1 else "."
sys.path.insert(0, os.path.join(SOURCE, "tools", "gallery"))
import gallery  # noqa: E402

failures = []


def expect(cond, what):
    if not cond:
        failures.append(what)


class Run:
    def __init__(self, form, problems):
        self.form, self.problems = form, list(problems)


known = {("ui_a", "upscale", "UIManager/ui_a/bg"): "drawn small on purpose",
         ("ui_a", "over", "UIManager/ui_a/tag"): "gone since",
         ("ui_b", "mask", "UIManager/ui_b/avatar"): "its form did not run"}
a = Run("ui_a", [("upscale", "UIManager/ui_a/bg: picture bg drawn at 4.0 times its 180x320 pixels"),
                 ("rowcut", "UIManager/ui_a/list/row: the list's mask cuts this row")])
seen = gallery.apply_known([a], known)
expect(seen == 1, "one listed finding seen, not %d" % seen)
kinds = [k for k, _ in a.problems]
expect("upscale" not in kinds, "the listed finding is taken off its run")
expect("rowcut" in kinds, "a finding not listed stays a failure")
gone = [t for k, t in a.problems if k == "known"]
expect(len(gone) == 1 and "UIManager/ui_a/tag" in gone[0], "a listed finding no longer found fails: %s" % gone)
expect(not any("ui_b" in t for _, t in a.problems), "a form that did not run is not judged")

with tempfile.TemporaryDirectory() as tmp:
    good = os.path.join(tmp, "good.txt")
    with open(good, "w", encoding="utf-8") as f:
        f.write("# why each stays\n\nui_a\tupscale\tUIManager/ui_a/bg\tdrawn small on purpose\n")
    expect(gallery.read_known(good) == {("ui_a", "upscale", "UIManager/ui_a/bg"): "drawn small on purpose"},
           "comments and blank lines are skipped")
    bad = os.path.join(tmp, "bad.txt")
    with open(bad, "w", encoding="utf-8") as f:
        f.write("ui_a\tupscale\tUIManager/ui_a/bg\n")  # no why
    try:
        gallery.read_known(bad)
        failures.append("a line without its why is refused")
    except SystemExit:
        pass

lines = []
if os.path.exists(gallery.KNOWN):
    with open(gallery.KNOWN, encoding="utf-8") as f:
        lines = [l.rstrip("\n").split("\t") for l in f if l.strip() and not l.startswith("#")]
listed = gallery.read_known(gallery.KNOWN)
expect(len(listed) == len(lines), "each finding listed once")
expect(all(k in gallery.AUDIT_CHECKS for _, k, _ in listed), "only audit kinds are listed")

for f in failures:
    print("check_known: " + f)
print("check_known: %s" % ("FAIL" if failures else "ok"))
sys.exit(1 if failures else 0)
