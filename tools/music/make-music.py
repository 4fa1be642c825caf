#!/usr/bin/env python3
"""Writes the sample world's music and sounds: every piece of music as MIDI (Debian's
python3-mido), rendered with FluidSynth through a General MIDI sound font
(fluid-soundfont-gm), and the interface sounds synthesised here with an envelope. All
of them are 16-bit mono WAV files at 22050 Hz in OUT/audio/, which zy-pack packs as
the audio folder's files.

    tools/music/make-music.py --out DIR [--soundfont FILE] [--keep-midi]

The music:
  bgm_login  a quieter theme: piano, strings and a music box, 96 a minute, 8 bars (in the
             pack for the loader's tests; the login scene plays bgm001)
  bgm001     the login and home theme: electric piano, bass and light drums, 104 a minute,
             8 bars
  bgm002     the show theme: brass, bass and drums, 120 a minute, 8 bars
  music_000, music_001   the rhythm game's songs at 144 a minute, 12 s and 11 s long, as
             long as their beat maps (content/musicgame) play, with a sharp accent on
             every beat a note of the map falls on
  c1001, c1002, login_voice_*   the characters' and the login screen's short calls (a
             rising motif each)
The sounds: se_click, ui005, ui007, ui102, ui105, ui106, ui126, scene002 (taps, a refusal,
the tap game's hits, a confirm and the banner chime)."""
import argparse, array, json, math, os, random, shutil, subprocess, sys, tempfile, wave

import mido

RATE = 22050
TPB = 480  # MIDI ticks a beat
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DRUMS = 9  # MIDI channel 10
KICK, SNARE, CLOSED_HAT, CLAP, CRASH, TAMBOURINE = 36, 38, 42, 39, 49, 54


class Song:
    """Tracks of notes in beats: note(channel, start beat, length in beats, pitch, velocity)."""

    def __init__(self, bpm):
        self.bpm = bpm
        self.programs = {}  # channel -> General MIDI program
        self.events = []    # (tick, order, message)

    def program(self, channel, number):
        self.programs[channel] = number

    def note(self, channel, start, length, pitch, velocity=90):
        on = int(round(start * TPB))
        off = int(round((start + length) * TPB))
        self.events.append((on, 1, mido.Message("note_on", channel=channel, note=pitch, velocity=velocity)))
        self.events.append((max(on + 1, off - 1), 0, mido.Message("note_off", channel=channel, note=pitch, velocity=0)))

    def chord(self, channel, start, length, pitches, velocity=70):
        for p in pitches:
            self.note(channel, start, length, p, velocity)

    def save(self, path):
        mid = mido.MidiFile(ticks_per_beat=TPB)
        track = mido.MidiTrack()
        mid.tracks.append(track)
        track.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.bpm), time=0))
        for channel, number in sorted(self.programs.items()):
            track.append(mido.Message("program_change", channel=channel, program=number, time=0))
            track.append(mido.Message("control_change", channel=channel, control=91, value=40, time=0))  # reverb
        now = 0
        for tick, _, msg in sorted(self.events, key=lambda e: (e[0], e[1])):
            track.append(msg.copy(time=tick - now))
            now = tick
        track.append(mido.MetaMessage("end_of_track", time=TPB))
        mid.save(path)


# --- the pieces ---------------------------------------------------------------------------
C4 = 60
MAJOR = [0, 2, 4, 5, 7, 9, 11]


def degree(key, d, octave=0):
    """Pitch of scale degree d (0 = the key's tonic) of a major key, octaves up or down."""
    return key + 12 * (octave + d // 7) + MAJOR[d % 7]


def triad(key, d, octave=0):
    return [degree(key, d + k, octave) for k in (0, 2, 4)]


def login_theme():
    s = Song(96)
    s.program(0, 0)    # acoustic grand piano
    s.program(1, 48)   # strings
    s.program(2, 10)   # music box
    key = C4
    prog = [0, 5, 3, 4, 0, 5, 3, 4]  # I vi IV V, twice
    melody = [(0, 4), (1, 2), (2, 2), (4, 4), (3, 2), (2, 2), (1, 4), (4, 4),
              (5, 2), (4, 2), (2, 4), (3, 2), (2, 2), (1, 2), (0, 6)]
    for bar, d in enumerate(prog):
        s.chord(1, bar * 4, 4, triad(key, d, -1), 52)
        for k, i in enumerate((0, 2, 1, 2, 0, 2, 1, 2)):  # the chord broken in eighths
            s.note(0, bar * 4 + k * 0.5, 0.5, triad(key, d, 0)[i], 58)
    t = 0
    for d, length in melody:
        s.note(2, t, length * 0.5 * 0.9, degree(key, d, 1), 80)
        t += length * 0.5
    return s, 8 * 4


def home_theme():
    s = Song(104)
    s.program(0, 4)    # electric piano
    s.program(1, 33)   # finger bass
    s.program(2, 73)   # flute
    key = C4 + 5       # F major
    prog = [0, 3, 5, 4, 0, 3, 4, 0]
    for bar, d in enumerate(prog):
        b = bar * 4
        for k in range(4):
            s.chord(0, b + k, 0.45, triad(key, d, 0), 55 if k % 2 else 64)
        s.note(1, b, 1.5, degree(key, d, -2), 88)
        s.note(1, b + 2, 1.5, degree(key, d + 4, -2), 80)
        for k in range(8):
            s.note(DRUMS, b + k * 0.5, 0.25, CLOSED_HAT, 50 if k % 2 else 64)
        s.note(DRUMS, b, 0.5, KICK, 90)
        s.note(DRUMS, b + 2, 0.5, KICK, 80)
        s.note(DRUMS, b + 1, 0.5, SNARE, 60)
        s.note(DRUMS, b + 3, 0.5, SNARE, 60)
    tune = [4, 5, 4, 2, 3, 2, 1, 0, 2, 3, 4, 6, 5, 4, 2, 4,
            4, 5, 4, 2, 3, 2, 1, 3, 2, 1, 0, 1, 2, 1, 0, 0]
    for i, d in enumerate(tune):
        s.note(2, i * 1.0, 0.9, degree(key, d, 1), 72)
    return s, 8 * 4


def show_theme():
    s = Song(120)
    s.program(0, 61)   # brass section
    s.program(1, 38)   # synth bass
    s.program(2, 81)   # saw lead
    key = C4 + 2       # D major
    prog = [0, 0, 3, 4, 5, 3, 4, 4]
    for bar, d in enumerate(prog):
        b = bar * 4
        s.chord(0, b, 0.5, triad(key, d, 0), 80)
        s.chord(0, b + 1.5, 0.5, triad(key, d, 0), 72)
        s.chord(0, b + 3, 1, triad(key, d, 0), 76)
        for k in range(8):
            s.note(1, b + k * 0.5, 0.4, degree(key, d, -2) + (12 if k % 4 == 3 else 0), 90)
            s.note(DRUMS, b + k * 0.5, 0.25, CLOSED_HAT, 70)
        for k in (0, 1.5, 2, 3.5):
            s.note(DRUMS, b + k, 0.5, KICK, 100)
        for k in (1, 3):
            s.note(DRUMS, b + k, 0.5, SNARE, 92)
    s.note(DRUMS, 0, 1, CRASH, 90)
    s.note(DRUMS, 16, 1, CRASH, 90)
    riff = [(0, 0.5), (2, 0.5), (4, 1), (5, 0.5), (4, 0.5), (2, 1), (1, 0.5), (2, 0.5), (4, 2)]
    for start in (16, 24):
        t = start
        for d, length in riff:
            s.note(2, t, length * 0.9, degree(key, d, 1), 84)
            t += length
    return s, 8 * 4


def rhythm_song(beat_map, seconds):
    """144 a minute: drums on every beat, a bass and chords, and a clap with a high note on
    every beat a note of the map falls on (positions at 48 a beat)."""
    with open(os.path.join(ROOT, "content", "musicgame", beat_map), encoding="utf-8") as f:
        nodes = json.load(f)
    per = nodes["I_ConstNodePerBeat"]
    s = Song(nodes["I_BeatPerMinute"])
    s.program(0, 80)   # square lead
    s.program(1, 33)   # bass
    s.program(2, 5)    # electric piano
    key = C4 + 7       # G major
    beats = int(seconds * s.bpm / 60) + 1
    prog = [0, 4, 5, 3]
    for b in range(beats):
        d = prog[(b // 4) % 4]
        s.note(DRUMS, b, 0.5, KICK if b % 2 == 0 else SNARE, 96 if b % 4 == 0 else 80)
        s.note(DRUMS, b + 0.5, 0.25, CLOSED_HAT, 55)
        s.note(1, b, 0.45, degree(key, d, -2), 84)
        if b % 2 == 0:
            s.chord(2, b, 0.9, triad(key, d, 0), 50)
    taps = sorted({n["i_BeatPos"] / per for n in nodes["l_Nodes"]})
    for i, beat in enumerate(taps):
        d = prog[(int(beat) // 4) % 4]
        s.note(DRUMS, beat, 0.25, CLAP, 110)
        s.note(0, beat, 0.3, degree(key, d + (i % 3) * 2, 1), 100)
    return s, seconds * s.bpm / 60


def call_motif(notes, program, bpm=132):
    """A short rising motif: the characters' and the login screen's calls."""
    s = Song(bpm)
    s.program(0, program)
    t = 0
    for pitch, length in notes:
        s.note(0, t, length * 0.95, pitch, 92)
        t += length
    return s, t + 0.75


MUSIC = {
    "bgm_login": login_theme,
    "bgm001": home_theme,
    "bgm002": show_theme,
    "music_000": lambda: rhythm_song("musicgame_000.json", 12.0),
    "music_001": lambda: rhythm_song("beat_001.json", 11.0),
    "c1001": lambda: call_motif([(72, 0.25), (76, 0.25), (79, 0.5)], 11),     # vibraphone
    "c1002": lambda: call_motif([(67, 0.25), (71, 0.25), (74, 0.5)], 13),     # xylophone
    "login_voice_1": lambda: call_motif([(79, 0.5), (84, 0.75)], 9),           # glockenspiel
    "login_voice_morning": lambda: call_motif([(72, 0.25), (74, 0.25), (76, 0.25), (79, 0.5)], 9),
    "login_voice_night": lambda: call_motif([(76, 0.5), (72, 0.5), (67, 0.75)], 8),  # celesta
    "login_voice_xmas": lambda: call_motif([(76, 0.25), (76, 0.25), (76, 0.5), (79, 0.5)], 14),  # bells
}


# --- rendering ------------------------------------------------------------------------------
def render(song, beats, path, soundfont, workdir, keep_midi):
    mid = os.path.join(workdir, os.path.basename(path)[:-4] + ".mid")
    song.save(mid)
    if keep_midi: shutil.copyfile(mid, path[:-4] + ".mid")
    raw = mid[:-4] + ".raw.wav"
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.7", "-r", str(RATE), "-F", raw, soundfont, mid],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with wave.open(raw, "rb") as w:
        channels, width, frames = w.getnchannels(), w.getsampwidth(), w.readframes(w.getnframes())
    if width != 2: raise SystemExit("make-music: fluidsynth wrote %d-byte samples" % width)
    pcm = array.array("h", frames)
    if sys.byteorder != "little": pcm.byteswap()
    mono = [(sum(pcm[i:i + channels]) / channels) for i in range(0, len(pcm), channels)]
    # Exactly the piece's length: a loop ends on its bar, a song with its beat map.
    length = int(round(beats * 60.0 / song.bpm * RATE))
    mono = (mono + [0.0] * length)[:length]
    fade = min(len(mono), RATE // 50)  # 20 ms at each end, so a loop does not click
    for i in range(fade):
        mono[i] *= i / fade
        mono[-1 - i] *= i / fade
    write(path, mono, 0.85)


def write(path, samples, level=None):
    """16-bit mono; `level` brings the loudest sample to that share of full scale."""
    peak = max(1.0, max(abs(v) for v in samples))
    scale = level * 32767.0 / peak if level else min(1.0, 30000.0 / peak)
    out = array.array("h", (int(v * scale) for v in samples))
    if sys.byteorder != "little": out.byteswap()
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(out.tobytes())
    os.replace(tmp, path)


# --- interface sounds: tones and noise under an attack-decay envelope ---
def tone(parts, seconds, noise=0.0, seed=1):
    """parts: (frequency Hz, start s, attack s, decay s, level); a decaying partial each."""
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    out = [0.0] * n
    for freq, start, attack, decay, level in parts:
        s0 = int(start * RATE)
        for i in range(s0, n):
            t = (i - s0) / RATE
            env = t / attack if t < attack else math.exp(-(t - attack) / decay)
            if env < 1e-4 and t > attack: break
            v = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
            out[i] += level * env * v
    if noise:
        for i in range(n):
            t = i / RATE
            out[i] += noise * rnd.uniform(-1, 1) * math.exp(-t / 0.01)
    return [v * 20000 for v in out]


SOUNDS = {
    "se_click": lambda: tone([(1320, 0, 0.002, 0.03, 0.5)], 0.1, noise=0.2),
    "ui005": lambda: tone([(880, 0, 0.003, 0.05, 0.5), (1320, 0.05, 0.003, 0.06, 0.45)], 0.16),   # a confirm
    "ui007": lambda: tone([(330, 0, 0.004, 0.05, 0.6), (247, 0.06, 0.004, 0.07, 0.6)], 0.2),      # not enough
    "ui102": lambda: tone([(660, 0, 0.002, 0.04, 0.55), (990, 0, 0.002, 0.02, 0.2)], 0.12, noise=0.15),
    "ui105": lambda: tone([(880, 0, 0.002, 0.04, 0.55), (1760, 0, 0.002, 0.02, 0.2)], 0.12, noise=0.15),
    "ui106": lambda: tone([(523, 0, 0.003, 0.05, 0.5), (784, 0.04, 0.003, 0.08, 0.5)], 0.2),      # a bubble popped
    "ui126": lambda: tone([(784, 0, 0.003, 0.06, 0.45), (988, 0.06, 0.003, 0.06, 0.45),
                           (1175, 0.12, 0.003, 0.12, 0.45)], 0.32),                                # an exchange
    "scene002": lambda: tone([(1568, 0, 0.002, 0.12, 0.4), (2093, 0.08, 0.002, 0.18, 0.35)], 0.4),  # a banner chime
}


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("--soundfont", default="/usr/share/sounds/sf2/FluidR3_GM.sf2")
    ap.add_argument("--keep-midi", action="store_true")
    a = ap.parse_args()
    if not os.path.exists(a.soundfont):
        raise SystemExit("make-music: no sound font at %s (apt-get install fluid-soundfont-gm)" % a.soundfont)
    audio = os.path.join(a.out, "audio")
    os.makedirs(audio, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="zy-music-") as work:
        for name, make in MUSIC.items():
            song, beats = make()
            render(song, beats, os.path.join(audio, name + ".wav"), a.soundfont, work, a.keep_midi)
    for name, make in SOUNDS.items():
        write(os.path.join(audio, name + ".wav"), make())
    with open(os.path.join(a.out, "stamp"), "w") as f:
        f.write("\n".join(sorted(list(MUSIC) + list(SOUNDS))) + "\n")


if __name__ == "__main__":
    main()
