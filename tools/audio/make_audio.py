#!/usr/bin/python3
"""Writes every sound clip of the game into assets/Audio/Clips: the sound effects as 16-bit mono WAV,
synthesised here; the music loops synthesised and the voice lines spoken by espeak-ng, both encoded to
Ogg Vorbis with oggenc. Each clip gets its descriptor (name, data file, length in seconds) and its
address in assets/catalog.json. The output is the same on every run: noise comes from generators
seeded by the clip's name, and the encoder's stream serial is fixed.

Run: /usr/bin/python3 tools/audio/make_audio.py   (needs espeak-ng and vorbis-tools; see scripts/setup)
"""

import json
import math
import pathlib
import random
import struct
import subprocess
import sys
import tempfile
import wave

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
CLIPS = ASSETS / "Audio" / "Clips"
ADDRESS = "Assets/05.Audio/Clips/"
RATE = 22050
TWO_PI = 2.0 * math.pi

# ---- building blocks: a sound is a list of floats at RATE ----


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def tone(freq, seconds, shape="sine", vibrato=0.0, glide_to=None):
    """A tone whose frequency may glide linearly to `glide_to`."""
    n = int(round(seconds * RATE))
    out, phase = [], 0.0
    for i in range(n):
        f = freq if glide_to is None else freq + (glide_to - freq) * i / max(1, n - 1)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TWO_PI * 6.0 * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TWO_PI * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "saw":
            v = 2.0 * p - 1.0
        else:  # triangle
            v = 4.0 * abs(p - 0.5) - 1.0
        out.append(v)
    return out


def noise(seconds, seed, cutoff=1.0):
    """White noise through a one-pole low-pass; cutoff 1 leaves it white."""
    rng = random.Random(seed)
    out, y = [], 0.0
    for _ in range(int(round(seconds * RATE))):
        y += cutoff * (rng.uniform(-1.0, 1.0) - y)
        out.append(y)
    return out


def envelope(sound, attack=0.005, release=0.05, hold_curve=1.0):
    """Linear attack, then a decay shaped by hold_curve (0 flat, higher falls faster), linear release."""
    n = len(sound)
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    out = []
    for i, v in enumerate(sound):
        g = min(1.0, i / a) * min(1.0, (n - 1 - i) / r)
        if hold_curve:
            g *= (1.0 - i / n) ** hold_curve
        out.append(v * g)
    return out


def mix(*parts):
    """Sums (offset seconds, sound, gain) parts into one sound."""
    length = max(int(round(o * RATE)) + len(s) for o, s, _ in parts)
    out = [0.0] * length
    for offset, sound, gain in parts:
        start = int(round(offset * RATE))
        for i, v in enumerate(sound):
            out[start + i] += v * gain
    return out


def fit(sound, seconds):
    n = int(round(seconds * RATE))
    return (sound + [0.0] * n)[:n]


def normalise(sound, peak):
    top = max((abs(v) for v in sound), default=0.0)
    return [v * peak / top for v in sound] if top > 0 else sound


def seamless(sound, fade):
    """A loop whose end crossfades into its start, so it repeats without a click."""
    f = int(fade * RATE)
    body = sound[: len(sound) - f]
    tail = sound[len(sound) - f :]
    for i in range(f):
        k = i / f
        body[i] = body[i] * k + tail[i] * (1.0 - k)
    return body


def chime(notes, step, each, shape="sine", curve=2.0):
    return mix(*[(i * step, envelope(tone(f, each, shape), release=0.02, hold_curve=curve), 1.0)
                 for i, f in enumerate(notes)])


def whoosh(seconds, seed, rise=True):
    """Filtered noise swelling and falling: passing a car."""
    n = noise(seconds, seed, 0.35)
    out = []
    for i, v in enumerate(n):
        x = i / len(n)
        g = math.sin(math.pi * (x ** (0.6 if rise else 1.4)))
        out.append(v * g * g)
    return out


def crash(seconds, seed, thump=70.0):
    body = envelope(noise(seconds, seed, 0.6), attack=0.001, release=0.05, hold_curve=3.0)
    low = envelope(tone(thump, seconds * 0.6, glide_to=thump * 0.5), attack=0.001, hold_curve=2.0)
    return mix((0, body, 1.0), (0, low, 0.9))


def engine(seconds, base, seed):
    """An engine's firing: a few harmonics of whole cycles over the length, so it loops."""
    cycles = round(base * seconds)
    f = cycles / seconds
    rough = noise(seconds, seed, 0.05)
    out = []
    for i in range(int(round(seconds * RATE))):
        t = i / RATE
        v = (math.sin(TWO_PI * f * t) + 0.6 * math.sin(TWO_PI * 2 * f * t + 0.3)
             + 0.35 * math.sin(TWO_PI * 3 * f * t + 1.1) + 0.2 * math.sin(TWO_PI * 0.5 * f * t))
        out.append(v * (1.0 + 0.3 * rough[i]))
    return out


# ---- music: a four-bar loop of bass, chords and beat per scene ----

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name, octave):
    return 440.0 * 2 ** ((NOTE[name[0]] + (1 if name.endswith("#") else -1 if name.endswith("b") else 0)
                          + 12 * (octave - 4) - 9) / 12.0)


def music(bpm, chords, lead, seed, shape="triangle", drive=1.0):
    beat = 60.0 / bpm
    bar = 4 * beat
    parts = []
    for b, (root, third, fifth) in enumerate(chords):
        t0 = b * bar
        for k in range(4):  # bass on every beat
            parts.append((t0 + k * beat, envelope(tone(pitch(root, 2), beat * 0.9, "saw"), hold_curve=1.5), 0.35))
        for n in (root, third, fifth):  # a held chord
            parts.append((t0, envelope(tone(pitch(n, 4), bar, shape), attack=0.03, release=0.1, hold_curve=0.6), 0.12))
        for k in range(8):  # hats on the eighths, kick and snare on the beats
            parts.append((t0 + k * beat / 2, envelope(noise(0.05, f"{seed}{b}{k}"), attack=0.001, hold_curve=3), 0.15))
        for k in range(4):
            if k % 2 == 0:
                parts.append((t0 + k * beat, envelope(tone(110, 0.18, glide_to=45), attack=0.001, hold_curve=2), 0.6 * drive))
            else:
                parts.append((t0 + k * beat, envelope(noise(0.15, f"{seed}s{b}{k}", 0.5), attack=0.001, hold_curve=2), 0.35 * drive))
    for i, (name, octave, beats) in enumerate(lead):
        start = sum(l[2] for l in lead[:i]) * beat
        if name != "-":
            parts.append((start, envelope(tone(pitch(name, octave), beats * beat * 0.95, "square", vibrato=0.004),
                                          attack=0.01, hold_curve=0.8), 0.1))
    return fit(mix(*parts), len(chords) * bar)


MUSIC = {
    "MusicCity": lambda: music(128, [("A", "C#", "E"), ("F#", "A", "C#"), ("D", "F#", "A"), ("E", "G#", "B")],
                               [("E", 5, 1), ("C#", 5, 1), ("A", 4, 2), ("F#", 5, 2), ("E", 5, 2), ("D", 5, 1),
                                ("F#", 5, 1), ("A", 5, 2), ("G#", 5, 2), ("B", 5, 2)], "city"),
    "MusicDesert": lambda: music(110, [("D", "F", "A"), ("C", "E", "G"), ("Bb", "D", "F"), ("A", "C#", "E")],
                                 [("D", 5, 2), ("E", 5, 1), ("F", 5, 1), ("A", 5, 4), ("G", 5, 2), ("F", 5, 2),
                                  ("E", 5, 2), ("C#", 5, 2)], "desert", "sine"),
    "MusicSnow": lambda: music(100, [("E", "G", "B"), ("C", "E", "G"), ("G", "B", "D"), ("D", "F#", "A")],
                               [("B", 5, 3), ("G", 5, 1), ("E", 5, 4), ("D", 5, 2), ("F#", 5, 2), ("A", 5, 4)],
                               "snow", "sine", 0.6),
    "MusicBoss": lambda: music(150, [("E", "G", "B"), ("E", "G", "B"), ("C", "E", "G"), ("D", "F#", "A")],
                               [("E", 5, 1), ("E", 5, 1), ("G", 5, 1), ("E", 5, 1), ("B", 5, 2), ("A", 5, 2),
                                ("G", 5, 2), ("F#", 5, 2), ("E", 5, 4)], "boss", "saw", 1.3),
    "MusicGarage": lambda: music(96, [("C", "E", "G"), ("A", "C", "E"), ("F", "A", "C"), ("G", "B", "D")],
                                 [("G", 5, 2), ("E", 5, 2), ("A", 5, 2), ("G", 5, 2), ("F", 5, 2), ("E", 5, 2),
                                  ("D", 5, 4)], "garage", "triangle", 0.5),
    "MusicSettlement": lambda: music(90, [("F", "A", "C"), ("C", "E", "G"), ("D", "F", "A"), ("Bb", "D", "F")],
                                     [("C", 6, 2), ("A", 5, 2), ("G", 5, 4), ("A", 5, 2), ("F", 5, 2), ("D", 5, 4)],
                                     "settle", "sine", 0.4),
    "MusicNewCar": lambda: music(120, [("G", "B", "D"), ("C", "E", "G"), ("D", "F#", "A"), ("G", "B", "D")],
                                 [("D", 5, 1), ("G", 5, 1), ("B", 5, 2), ("A", 5, 1), ("B", 5, 1), ("D", 6, 2),
                                  ("C", 6, 2), ("B", 5, 2), ("G", 5, 4)], "newcar", "square", 0.8),
}

# ---- effects, each to its stated length ----


def countdown():
    beep = lambda f, s: envelope(tone(f, s, "square"), release=0.03, hold_curve=0.5)  # noqa: E731
    return mix((0.0, beep(660, 0.25), 0.6), (1.0, beep(660, 0.25), 0.6), (2.0, beep(660, 0.25), 0.6),
               (3.0, beep(1320, 0.5), 0.7))


def siren():
    out = []
    for k in range(4):
        out += tone(960 if k % 2 == 0 else 770, 0.5, "triangle")
    return out


def stinger(notes, step, tail):
    return mix((0, chime([pitch(n, o) for n, o in notes], step, step * 2.5, "triangle", 1.2), 1.0),
               (step * (len(notes) - 1), envelope(tone(pitch(*notes[-1]), tail, "sine"), hold_curve=1.5), 0.8))


EFFECTS = {
    "EngineLoop": (2.0, lambda: engine(2.0, 62, "engine"), True),
    "EngineStart": (2.2, lambda: mix((0, envelope(tone(25, 0.6, "saw", glide_to=45), hold_curve=0), 0.5),
                                     (0.5, envelope(engine(1.7, 70, "start"), attack=0.2, release=0.3, hold_curve=0.4), 1.0)), False),
    "AmbulanceAlert": (2.0, lambda: envelope(siren(), release=0.1, hold_curve=0), False),
    "Back": (0.25, lambda: envelope(tone(520, 0.25, glide_to=330), hold_curve=2), False),
    "Confirm": (0.3, lambda: chime([660, 990], 0.08, 0.2), False),
    "PageTurn": (0.3, lambda: envelope(noise(0.3, "page", 0.25), attack=0.02, hold_curve=2), False),
    "CheckPointPass": (1.0, lambda: chime([784, 988, 1175, 1568], 0.1, 0.6), False),
    "CheckPointMiss": (0.6, lambda: envelope(tone(220, 0.6, "square", glide_to=150), hold_curve=1), False),
    "ChestDrop": (1.0, lambda: mix((0, crash(0.5, "chest", 55), 1.0), (0.3, crash(0.3, "chest2", 80), 0.4)), False),
    "ChestOpen": (1.8, lambda: mix((0, envelope(noise(0.3, "creak", 0.1), hold_curve=1), 0.5),
                                   (0.25, chime([1047, 1319, 1568, 2093, 2637], 0.12, 0.9), 0.8)), False),
    "Coin": (0.4, lambda: chime([1319, 1976], 0.06, 0.34, "square", 3), False),
    "CoinBag": (0.8, lambda: chime([1319, 1568, 1976, 1568, 2093], 0.08, 0.4, "square", 3), False),
    "GetCoins": (1.2, lambda: chime([1319, 1568, 1976, 2349, 2637, 3136], 0.1, 0.6, "square", 3), False),
    "Countdown": (3.5, countdown, False),
    "Magnet": (0.7, lambda: envelope(tone(300, 0.7, "sine", vibrato=0.08, glide_to=900), hold_curve=0.5), False),
    "NitroBig": (1.6, lambda: mix((0, envelope(noise(1.6, "nitrobig", 0.5), attack=0.05, hold_curve=1.2), 0.8),
                                  (0, envelope(tone(200, 1.6, "saw", glide_to=700), hold_curve=1.2), 0.4)), False),
    "NitroSmall": (1.2, lambda: mix((0, envelope(noise(1.2, "nitrosmall", 0.5), attack=0.05, hold_curve=1.5), 0.8),
                                    (0, envelope(tone(250, 1.2, "saw", glide_to=600), hold_curve=1.5), 0.3)), False),
    "OilCan": (0.6, lambda: envelope(tone(180, 0.6, "sine", vibrato=0.2, glide_to=90), hold_curve=1), False),
    "Points": (0.5, lambda: chime([880, 1320], 0.07, 0.4), False),
    "Prize": (1.5, lambda: stinger([("C", 5), ("E", 5), ("G", 5), ("C", 6)], 0.12, 1.0), False),
    "ProgressFill": (0.8, lambda: envelope(tone(400, 0.8, "triangle", glide_to=1200), hold_curve=0.3), False),
    "PropertyUp": (0.9, lambda: chime([523, 659, 784, 1047], 0.09, 0.5, "triangle"), False),
    "RaceLost": (3.0, lambda: stinger([("G", 4), ("F#", 4), ("F", 4), ("E", 4)], 0.4, 1.6), False),
    "RaceWin": (3.5, lambda: stinger([("C", 5), ("E", 5), ("G", 5), ("C", 6), ("E", 6)], 0.18, 2.4), False),
    "Ramp": (0.6, lambda: envelope(tone(250, 0.6, "saw", glide_to=500), hold_curve=1.5), False),
    "Repair": (0.9, lambda: mix((0, chime([600, 800], 0.15, 0.3, "square", 3), 0.6),
                                (0.35, chime([900, 1200], 0.15, 0.4), 0.8)), False),
    "TimeBonus": (0.9, lambda: chime([988, 1319, 1976], 0.1, 0.6), False),
    "TimeBonusDouble": (1.1, lambda: chime([988, 1319, 1976, 1319, 1976], 0.1, 0.6), False),
    # The player car's rig.
    "Overtake": (0.6, lambda: whoosh(0.6, "overtake"), False),
    "PerfectOvertake": (0.9, lambda: mix((0, whoosh(0.6, "perfect"), 0.8), (0.2, chime([1568, 2093], 0.08, 0.6), 0.5)), False),
    "Sprint": (1.2, lambda: mix((0, envelope(noise(1.2, "sprint", 0.7), attack=0.02, hold_curve=1.0), 0.9),
                                (0, envelope(tone(120, 1.2, "saw", glide_to=360), hold_curve=1.0), 0.5)), False),
    "Crash": (0.8, lambda: crash(0.8, "crash"), False),
    "FlyBrake": (0.7, lambda: mix((0, crash(0.25, "land", 60), 0.9),
                                  (0.1, envelope(tone(1400, 0.6, "saw", vibrato=0.03, glide_to=1100), hold_curve=1.5), 0.2)), False),
    "ProtectActive": (0.8, lambda: envelope(tone(400, 0.8, "triangle", vibrato=0.05, glide_to=1600), hold_curve=0.8), False),
    "ProtectDeactive": (0.7, lambda: envelope(tone(1400, 0.7, "triangle", vibrato=0.05, glide_to=300), hold_curve=0.8), False),
    "Death": (1.5, lambda: mix((0, crash(1.2, "death", 45), 1.0), (0.2, crash(0.6, "death2", 90), 0.6)), False),
    "Brake": (0.8, lambda: envelope(mix((0, tone(1700, 0.8, "saw", vibrato=0.02, glide_to=1300), 0.4),
                                        (0, noise(0.8, "brake", 0.8), 0.3)), attack=0.02, hold_curve=1.0), False),
}

AMBIENT = ("AmbientTraffic", 6.0)

VOICES = {
    "VoiceNitro1": "Nitro!",
    "VoiceNitro2": "Boost!",
    "VoiceTeachingHi": "Hi there!",
    "VoiceTeachingWelcome": "Welcome to Nitro Lanes!",
    "VoiceTeachingReady": "Ready?",
    "VoiceTeachingLeft": "Swipe left to change lanes.",
    "VoiceTeachingRight": "Swipe right to change lanes.",
    "VoiceTeachingUP": "Swipe up to jump.",
    "VoiceTeachingPraise1": "Great driving!",
    "VoiceTeachingPraise2": "Nice!",
    "VoiceTeachingPraise3": "Well done!",
    "VoiceTeachingGO": "Go!",
    "VoiceLoginGame1": "Welcome back, racer!",
    "VoiceGetNewCar": "You got a new car!",
    "VoiceRisingStar": "You are a rising star!",
    "VoiceRoadRace1": "Road race! Beat the clock.",
    "VoiceRoadRace2": "Keep going!",
    "VoiceCheckPoint1": "Checkpoint!",
    "VoiceCheckPoint2": "Checkpoint passed!",
    "VoiceTimeOut": "Time is up!",
    "VoiceGameOn": "Game on!",
    "VoiceUnlockingChapter": "A new chapter is open!",
    "VoiceGetEnvelope": "You got a red envelope!",
    "VoiceSettle1": "Race over.",
    "VoiceSettle2": "Here are your results.",
    "VoiceResurrect": "Back in the race!",
    "VoiceAmbulance": "Ambulance behind you! Make way!",
    "VoiceGraphicGuideOvertake": "Pass cars closely to overtake them.",
    "VoiceGraphicGuideJump": "Hit a ramp to jump.",
    "VoiceGraphicGuideNos": "Grab nitro for a burst of speed.",
    "VoiceGraphicGuideTips": "Here is a tip.",
    "VoiceGraphicGuideAmbulance": "Let the ambulance through.",
    "VoiceGraphicGuideGoldCoins": "Collect the gold coins.",
    "VoiceGraphicGuideTrialRace": "Try this car in a trial race.",
    "VoiceGraphicGuidePointRace": "Score points to win.",
    "VoiceGraphicGuideOvertakeRace": "Overtake as many cars as you can.",
    "VoiceGraphicGuideRoadRace": "Reach the finish before the time runs out.",
    "VoiceGraphicGuideCheckPointRace": "Pass every checkpoint in its lane.",
    "VoiceGraphicGuideSpeedRace": "Keep your speed up.",
}

# ---- output ----


def write_wav(path, sound, rate=RATE):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", max(-32768, min(32767, int(round(v * 32767))))) for v in sound))


def wav_frames(path):
    with wave.open(str(path), "rb") as w:
        return w.getnframes(), w.getframerate()


def encode_ogg(wav_path, ogg_path, quality):
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", "1", "-o", str(ogg_path), str(wav_path)],
                   check=True)


def describe(name, data_file, frames, rate, catalog):
    record = {"name": name, "data": f"Audio/Clips/{data_file}", "length": round(frames / rate, 6)}
    (CLIPS / f"{name}.json").write_text(json.dumps(record, indent=2) + "\n", encoding="utf-8")
    catalog[ADDRESS + name] = f"Audio/Clips/{name}.json"


def speak(text, wav_path):
    subprocess.run(["espeak-ng", "-v", "en-us", "-s", "160", "-a", "120", "-w", str(wav_path), text], check=True)


def main():
    CLIPS.mkdir(parents=True, exist_ok=True)
    catalog_path = ASSETS / "catalog.json"
    catalog = json.loads(catalog_path.read_text(encoding="utf-8"))
    for old in CLIPS.glob("*.wav"):
        old.unlink()
    for old in CLIPS.glob("*.ogg"):
        old.unlink()

    for name, (seconds, make, loop) in EFFECTS.items():
        sound = fit(make(), seconds)
        # Headroom for a race's music, ambient loop, engine and a few one-shots sounding at once.
        sound = normalise(sound, 0.4 if loop else 0.6)
        write_wav(CLIPS / f"{name}.wav", sound)
        describe(name, f"{name}.wav", len(sound), RATE, catalog)

    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        ambient_name, ambient_seconds = AMBIENT
        rumble = mix((0, noise(ambient_seconds + 0.5, "ambient", 0.04), 1.0),
                     (0, noise(ambient_seconds + 0.5, "ambient-hiss", 0.3), 0.15))
        loops = {ambient_name: normalise(seamless(rumble, 0.5), 0.2)}
        for name, make in MUSIC.items():
            loops[name] = normalise(make(), 0.35)
        for name, sound in loops.items():
            wav_path = tmp / f"{name}.wav"
            write_wav(wav_path, sound)
            encode_ogg(wav_path, CLIPS / f"{name}.ogg", 1)
            describe(name, f"{name}.ogg", len(sound), RATE, catalog)
        for name, text in VOICES.items():
            wav_path = tmp / f"{name}.wav"
            speak(text, wav_path)
            frames, rate = wav_frames(wav_path)
            encode_ogg(wav_path, CLIPS / f"{name}.ogg", 2)
            describe(name, f"{name}.ogg", frames, rate, catalog)

    catalog_path.write_text(json.dumps(catalog, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")
    total = sum(p.stat().st_size for p in CLIPS.iterdir())
    print(f"make_audio: {len(EFFECTS) + len(MUSIC) + 1 + len(VOICES)} clips, {total / 1e6:.2f} MB in {CLIPS}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
