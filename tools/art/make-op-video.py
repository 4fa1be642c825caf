#!/usr/bin/env python3
"""Makes the opening clip the story map plays (ui_op): ten seconds drawn from the sample
world's own pictures (the home room with the player in it, the wish stage's light, two performers' cards, the
login sky) with the login theme under it, encoded by Debian's ffmpeg:
   content/movie/op.mp4      H.264 360x640 at 30 pictures a second, AAC sound
   content/prefab/op.video   the recipe zy-pack reads: the movie copied to Data/op.mp4
The music is tools/music's login theme, rendered by FluidSynth (fluidsynth, fluid-soundfont-gm).
Run from the repository root, after make-home-art.py and make-wish-art.py:
   python3 tools/art/make-op-video.py"""
import array, json, os, shutil, tempfile

from PIL import Image
from artkit import people
from artkit.draw import DYN, ICON
from artkit.movie import ease, encode, picture, sparkles, theme, words, write_wav

W, H, FPS, SECONDS = 360, 640, 30, 10
OUT = "content/movie/op.mp4"
RECIPE = "content/prefab/op.video"
INK = (120, 60, 100, 255)
WHITE = (255, 255, 255, 255)


class Scenes:
    def __init__(self):
        self.home = picture(DYN + "home_bg.png", (W, H))
        self.wish = picture(DYN + "wish_bg.png", (W, H))
        self.sky = picture(DYN + "login_bg.png", (W, H))
        self.left = picture(ICON + "card_2002_1.png", (200, 300))
        self.right = picture(ICON + "card_1001_1_0.png", (180, 320))
        self.player = people.figure(0, 150, 230)  # the player, on the room's rug


    def room(self, t):
        """The home room, slowly nearer, the player standing on its rug; the title comes in above her."""
        k = 1.0 + 0.06 * t / 3.5
        room = self.home.copy()
        room.alpha_composite(self.player, ((W - self.player.width) // 2, 562 - self.player.height))
        big = room.resize((int(W * k), int(H * k)), Image.BICUBIC)
        im = big.crop(((big.width - W) // 2, (big.height - H) // 2, (big.width - W) // 2 + W, (big.height - H) // 2 + H))
        sparkles(im, t, 1, 10)
        words(im, (W // 2, 262), "今天也要閃耀", 34, WHITE, INK, ease((t - 0.8) / 1.0))  # clear above her head
        return im

    def stage(self, t):
        """The wish stage's light; two performers step in from the sides."""
        im = self.wish.copy()
        sparkles(im, t, 2)
        s = ease(t / 1.4)
        im.alpha_composite(self.left, (int(-200 + 210 * s), 250))
        im.alpha_composite(self.right, (int(W - 170 * s), 230))
        a = ease((t - 1.2) / 0.8)
        words(im, (W // 2, 150), "和她們一起", 30, INK, WHITE, a)
        words(im, (W // 2, 195), "站上舞台吧", 30, INK, WHITE, a)
        return im

    def title(self, t):
        """The login sky and the title."""
        im = self.sky.copy()
        sparkles(im, t, 3, 24)
        words(im, (W // 2, 290), "星光舞台", 56, WHITE, INK, ease(t / 1.0), 4)
        words(im, (W // 2, 360), "開演", 30, INK, WHITE, ease((t - 0.8) / 0.8))
        return im

    def frame(self, i):
        t = i / FPS
        cuts = [(0.0, self.room), (3.5, self.stage), (7.0, self.title)]
        k = max(j for j, (start, _) in enumerate(cuts) if t >= start)
        start, scene = cuts[k]
        im = scene(t - start).convert("RGB")
        # The last 0.4 s of a scene dissolve into the next one's first picture.
        if k + 1 < len(cuts) and t > cuts[k + 1][0] - 0.4:
            im = Image.blend(im, cuts[k + 1][1](0.0).convert("RGB"), (t - (cuts[k + 1][0] - 0.4)) / 0.4)
        # In from black, out to black.
        dark = max(ease(1 - t / 0.8), ease((t - (SECONDS - 0.8)) / 0.8))
        if dark > 0: im = Image.blend(im, Image.new("RGB", (W, H), (0, 0, 0)), dark)
        return im


def music(work):
    """The login theme's first ten seconds, faded out at the end (22.05 kHz mono WAV)."""
    rate, pcm = theme("login_theme", work)
    n = rate * SECONDS
    pcm = (pcm + array.array("h", [0] * n))[:n]
    fade = int(rate * 1.5)
    for i in range(fade):
        pcm[n - 1 - i] = int(pcm[n - 1 - i] * i / fade)
    out = os.path.join(work, "op.wav")
    write_wav(out, rate, pcm)
    return out


def main():
    scenes = Scenes()
    with tempfile.TemporaryDirectory() as work:
        sound = music(work)
        os.makedirs(os.path.dirname(OUT), exist_ok=True)
        encode((scenes.frame(i) for i in range(FPS * SECONDS)), (W, H), FPS, sound, os.path.join(work, "op.mp4"))
        shutil.copyfile(os.path.join(work, "op.mp4"), OUT)
    with open(RECIPE, "w") as f:
        json.dump({"file": "Data/op.mp4", "movie": "movie/op.mp4", "length": SECONDS, "width": W, "height": H}, f)
        f.write("\n")


if __name__ == "__main__":
    main()
