#!/usr/bin/env python3
"""Makes the prologue a new player's opening story plays (the dialogue scene's prologue
video): three minutes drawn from the sample world's own pictures (the city at dusk, the
practice room, the four leads' cards on the stage, the live stream's comments, the wish
stage, the login sky) with three of its themes under them, encoded by Debian's ffmpeg:
   content/movie/prologue.mp4      H.264 360x640 at 12 pictures a second, AAC sound (mono)
   content/prefab/prologue.video   the recipe zy-pack reads: the movie copied to Data/prologue.mp4
The scene pauses the video at 7, 30, 72.5, 84, 99, 133 and 164 s to offer to go on, and a tap
jumps it to 19.5, 35, 77.5, 89, 104, 138 and 170 s: each stretch between holds its scene
quietly, so the story reads the same with or without it. The music is tools/music's login,
home and show themes, rendered by FluidSynth (fluidsynth, fluid-soundfont-gm), mixed with
its loudest sample at half of full scale, so the encoded sound stays well below 0 dBFS.
Run from the repository root, after make-home-art.py, make-wish-art.py and the card art:
   python3 tools/art/make-prologue-video.py"""
import array, json, math, os, shutil, tempfile

from PIL import Image
from artkit.draw import DYN, ICON
from artkit.movie import ease, encode, picture, sound_peak, sparkles, theme, words, write_wav

W, H, FPS, SECONDS = 360, 640, 12, 180
OUT = "content/movie/prologue.mp4"
RECIPE = "content/prefab/prologue.video"
INK = (120, 60, 100, 255)
WHITE = (255, 255, 255, 255)
# The scene's pause points and where a tap on one goes on (seconds of video).
PAUSES = (7, 30, 72.5, 84, 99, 133, 164)
TARGETS = (19.5, 35, 77.5, 89, 104, 138, 170)
LEADS = (("card_1001_1", "林柏宇", "每天最晚離開練習室的，一定是我。"),
         ("card_1002_1", "沈知遠", "這首歌……想先唱給妳聽。"),
         ("card_1003_1", "顧星辰", "舞台上的光，我全都要。"),
         ("card_1004_1", "韓以澈", "下課了！今天也一起練習吧！"))
COMMENTS = ("第一次看直播！", "好期待！", "加油～", "這首歌好好聽", "星夢少年團！", "今天也好帥", "我會一直支持！")


class Pan:
    """A background slowly panned and zoomed: `k` the zoom at the start, `dk` what it gains a second."""

    def __init__(self, path, k=1.0, dk=0.01, dx=0.0):
        src = Image.open(path).convert("RGB")
        self.big = src.resize((int(W * 1.3), int(H * 1.3)), Image.BICUBIC)
        self.k, self.dk, self.dx = k, dk, dx

    def at(self, t):
        k = min(1.3, self.k + self.dk * t)
        w, h = W * 1.3 / k, H * 1.3 / k
        cx = self.big.width / 2 + self.dx * t
        x0 = max(0, min(self.big.width - w, cx - w / 2))
        y0 = (self.big.height - h) / 2
        return self.big.resize((W, H), Image.BILINEAR, box=(x0, y0, x0 + w, y0 + h)).convert("RGBA")


class Prologue:
    def __init__(self):
        self.city = Pan(ICON + "bg0002_0.png", 1.0, 0.012)
        self.room = Pan(ICON + "bg0001_0.png", 1.05, 0.008, -1.5)
        self.stage = Pan(ICON + "bg0011.png", 1.0, 0.004)
        self.spot = Pan(DYN + "newvoice_stage.png", 1.0, 0.01)
        self.home = Pan(DYN + "home_bg.png", 1.08, 0.004, 1.0)
        self.wish = Pan(DYN + "wish_bg.png", 1.0, 0.006)
        self.sky = Pan(DYN + "login_bg.png", 1.0, 0.003)
        self.me = picture(DYN + "loading_char.png", (150, 300))
        self.leads = [picture(ICON + card + ".png", (300, 450)) for card, _, _ in LEADS]
        self.small = [picture(ICON + card + ".png", (120, 180)) for card, _, _ in LEADS]

    # Each scene draws its picture at t seconds from its own start.
    def city_scene(self, t):
        im = self.city.at(t)
        sparkles(im, t, 1, 8)
        words(im, (W // 2, 440), "這座城市，", 30, WHITE, INK, ease((t - 1.0) / 0.8))
        words(im, (W // 2, 485), "每天都有人在追夢。", 30, WHITE, INK, ease((t - 2.5) / 0.8))
        return im

    def room_scene(self, t):
        im = self.room.at(t)
        s = ease(t / 1.6)
        im.alpha_composite(self.me, (int(-150 + 250 * s), 300))
        words(im, (W // 2, 110), "那年春天，", 28, INK, WHITE, ease((t - 1.2) / 0.8))
        words(im, (W // 2, 155), "我成了經紀公司的新人。", 28, INK, WHITE, ease((t - 2.4) / 0.8))
        return im

    def leads_scene(self, t):
        """The four leads in turn on the stage, each with his name and a line."""
        im = self.stage.at(t)
        sparkles(im, t, 4, 10)
        if t < 3.0:
            words(im, (W // 2, 300), "他們是", 30, WHITE, INK, ease(t / 0.6) * (1 - ease((t - 2.4) / 0.6)))
            words(im, (W // 2, 350), "「星夢少年團」", 34, WHITE, INK, ease((t - 0.8) / 0.6) * (1 - ease((t - 2.4) / 0.6)))
            return im
        turn = min(3, int((t - 3.0) // 8.6))
        u = t - 3.0 - turn * 8.6
        card, name, line = LEADS[turn]
        s = ease(u / 1.0)
        side = -1 if turn % 2 == 0 else 1
        im.alpha_composite(self.leads[turn], (int(30 + side * (1 - s) * 330), 170))
        words(im, (W // 2, 110), name, 34, WHITE, INK, ease((u - 0.8) / 0.6))
        words(im, (W // 2, 580), line, 22, WHITE, INK, ease((u - 1.6) / 0.8))
        return im

    def group_scene(self, t):
        im = self.stage.at(37.5 + t)
        for i, card in enumerate(self.small):
            im.alpha_composite(card, (int(i * 80), int(250 + 30 * (i % 2) + 8 * math.sin(t * 2 + i))))
        sparkles(im, t, 5, 12)
        return im

    def spot_scene(self, t):
        im = self.spot.at(t)
        sparkles(im, t, 6, 14)
        words(im, (W // 2, 520), "第一次站上舞台，", 30, WHITE, INK, ease((t - 1.0) / 0.8))
        words(im, (W // 2, 565), "燈光亮起的那一刻。", 30, WHITE, INK, ease((t - 2.4) / 0.8))
        return im

    def live_scene(self, t):
        """The home room as a live stream: comments fly across from the right."""
        im = self.home.at(t)
        for k, c in enumerate(COMMENTS):
            start = k * 1.3
            if t < start: continue
            x = W + 10 - (t - start) * 90
            if x < -200: continue
            words(im, (int(x), 120 + (k * 67) % 300), c, 22, WHITE, INK, 1.0, 2)
        words(im, (W // 2, 540), "直播的留言，", 28, INK, WHITE, ease((t - 1.0) / 0.8))
        words(im, (W // 2, 582), "一則一則飄過來。", 28, INK, WHITE, ease((t - 2.4) / 0.8))
        return im

    def wish_scene(self, t):
        im = self.wish.at(t)
        sparkles(im, t, 7, 20)
        for i, card in enumerate(self.small):
            a = ease((t - 2.0 - i * 1.2) / 0.8)
            if a <= 0: continue
            layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
            layer.alpha_composite(card, (40 + (i % 2) * 160, 170 + (i // 2) * 200))
            if a < 1: layer.putalpha(layer.getchannel("A").point(lambda v: int(v * a)))
            im.alpha_composite(layer)
        first = 1 - ease((t - 13.0) / 0.8)
        words(im, (W // 2, 90), "每一次許願，", 30, INK, WHITE, ease((t - 0.6) / 0.8) * first)
        words(im, (W // 2, 135), "都是一次新的相遇。", 30, INK, WHITE, ease((t - 1.8) / 0.8) * first)
        words(im, (W // 2, 90), "和他們一起，", 30, INK, WHITE, ease((t - 14.0) / 0.8))
        words(im, (W // 2, 135), "唱出屬於我們的歌。", 30, INK, WHITE, ease((t - 15.2) / 0.8))
        return im

    def title_scene(self, t):
        im = self.sky.at(t)
        sparkles(im, t, 3, 24)
        words(im, (W // 2, 290), "星光舞台", 56, WHITE, INK, ease((t - 1.0) / 1.2), 4)
        words(im, (W // 2, 360), "序章", 30, INK, WHITE, ease((t - 2.6) / 0.8))
        return im

    def end_scene(self, t):
        im = self.sky.at(26 + t)
        words(im, (W // 2, 320), "故事，就從這裡開始。", 28, WHITE, INK, ease((t - 0.5) / 0.8) * (1 - ease((t - 7.0) / 1.0)))
        return im

    def cuts(self):
        """(start second, scene, scene time at the cut): each pause's stretch goes on with its scene."""
        return [(0.0, self.city_scene, 0.0), (19.5, self.room_scene, 0.0), (35.0, self.leads_scene, 0.0),
                (72.5, self.group_scene, 0.0), (77.5, self.spot_scene, 0.0), (89.0, self.live_scene, 0.0),
                (104.0, self.wish_scene, 0.0), (138.0, self.title_scene, 0.0), (170.0, self.end_scene, 0.0)]

    def frame(self, i):
        t = i / FPS
        cuts = self.cuts()
        k = max(j for j, (start, _, _) in enumerate(cuts) if t >= start)
        start, scene, offset = cuts[k]
        im = scene(t - start + offset).convert("RGB")
        # The last half second of a scene dissolves into the next one's first picture.
        if k + 1 < len(cuts) and t > cuts[k + 1][0] - 0.5:
            nxt = cuts[k + 1]
            im = Image.blend(im, nxt[1](nxt[2]).convert("RGB"), (t - (nxt[0] - 0.5)) / 0.5)
        # In from black, out to black.
        dark = max(ease(1 - t / 1.0), ease((t - (SECONDS - 1.5)) / 1.5))
        if dark > 0: im = Image.blend(im, Image.new("RGB", (W, H), (0, 0, 0)), dark)
        return im


def music(work):
    """The login theme to the leads, the home theme to the wish, the show theme to the title
    and the login theme again at the end, crossfaded; its loudest sample at half of full scale."""
    parts = [("login_theme", 0.0), ("home_theme", 35.0), ("show_theme", 104.0), ("login_theme", 164.0)]
    rendered = {}
    for name, _ in parts:
        if name not in rendered: rendered[name] = theme(name, work)
    rate = rendered["login_theme"][0]
    n = rate * SECONDS
    mix = [0.0] * n
    cross = int(rate * 1.5)
    for i, (name, begin) in enumerate(parts):
        loop = rendered[name][1]
        a = int(begin * rate)
        b = int(parts[i + 1][1] * rate) + cross if i + 1 < len(parts) else n
        for j in range(a, min(b, n)):
            g = 1.0
            if i > 0 and j < a + cross: g = (j - a) / cross
            if i + 1 < len(parts) and j >= b - cross: g = min(g, (b - j) / cross)
            mix[j] += g * loop[(j - a) % len(loop)]
    fade = int(rate * 3)
    for i in range(fade):
        mix[n - 1 - i] *= i / fade
    peak = max(1.0, max(abs(v) for v in mix))
    pcm = array.array("h", [int(round(v * 0.5 * 32767 / peak)) for v in mix])
    out = os.path.join(work, "prologue.wav")
    write_wav(out, rate, pcm)
    return out


def main():
    clip = Prologue()
    with tempfile.TemporaryDirectory() as work:
        sound = music(work)
        os.makedirs(os.path.dirname(OUT), exist_ok=True)
        movie = os.path.join(work, "prologue.mp4")
        encode((clip.frame(i) for i in range(FPS * SECONDS)), (W, H), FPS, sound, movie, crf=30, audio_rate="48k", channels=1)
        peak = sound_peak(movie)
        if peak >= 1.0: raise SystemExit("make-prologue-video: the sound reaches %.3f of full scale" % peak)
        shutil.copyfile(movie, OUT)
    with open(RECIPE, "w") as f:
        json.dump({"file": "Data/prologue.mp4", "movie": "movie/prologue.mp4", "length": SECONDS, "width": W, "height": H}, f)
        f.write("\n")


if __name__ == "__main__":
    main()
