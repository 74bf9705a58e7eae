#!/usr/bin/env python3
"""Generate the small binary/resource assets used by the cube simulator.

Writes these files (by default next to this script):

  icon.xpm   32x32 application icon: an isometric 3x3x3 cube, compiled into
             the program with  #include "icon.xpm"  and  wxIcon(icon_xpm).
  icons/vantor-48.png, icons/vantor-128.png, icons/vantor-256.png
             the same cube for the desktop's icon theme, smoothly scaled
             (RGBA, the edges anti-aliased).
  icons/vantor.svg
             the same cube as a scalable picture.
  twist.wav  short mechanical click played when a layer turn finishes.
  reset.wav  short rising chime played when the cube is reset/solved.

Everything is synthesised here from scratch with the standard library only.
All randomness comes from a fixed seed, so running the script again produces
byte-for-byte identical files.

Usage:  python3 make_assets.py [OUTPUT_DIR]
"""

import math
import os
import random
import struct
import sys
import wave
import zlib

SEED = 0x5EED_C0BE

# ---------------------------------------------------------------------------
# Icon
# ---------------------------------------------------------------------------

ICON_SIZE = 32

# Isometric projection in the classic 2:1 pixel-art style.  The cube's rear
# top corner sits at the top middle of the icon; the two horizontal cube axes
# run down-right and down-left with slope 1/2, the vertical axis runs down.
#
# The numbers are chosen so that everything lands on whole pixels: one
# sticker pitch is 5 pixels (4 of sticker, 1 of dark gap) both across and
# down, and every sloped grid line passes a quarter pixel away from the pixel
# centres, so each line is drawn as a clean 2-across/1-down staircase.
ISO_A = 15.0          # horizontal extent of one cube edge, in pixels
ISO_B = 15.0          # vertical length of the upright cube edges
TOP = (15.5, 0.25)    # screen position of the cube's rear top corner

GAP_RGB = (0x16, 0x16, 0x1A)

# Per face: (highlight, base, shadow).  The light comes from the upper left,
# so the top face is brightest and the right-hand face darkest.
FACE_TONES = {
    "top": ((0xFF, 0xFF, 0xFF), (0xEC, 0xEC, 0xE6), (0xC4, 0xC4, 0xBE)),
    "left": ((0xF2, 0x4A, 0x3E), (0xD2, 0x26, 0x1E), (0x9E, 0x16, 0x12)),
    "right": ((0x3C, 0xC2, 0x5A), (0x1E, 0x9A, 0x3E), (0x12, 0x6E, 0x2A)),
}


def _face_uv(px, py):
    """Map a pixel centre to (face, u, v, du, dv), or None if off the cube.

    u and v are the in-plane face coordinates (0..1 across the face).  du and
    dv are how many face units one pixel step spans when measured across the
    u-lines and v-lines of the sticker grid; they let the caller test "within
    half a pixel of a grid line" in screen terms.  Points up to half a pixel
    outside a face still count, so the dark outline is drawn all round.
    """
    a, b = ISO_A, ISO_B
    x = px - TOP[0]
    y = py - TOP[1]

    def inside(u, v, du, dv):
        return -0.5 * du < u < 1.0 + 0.5 * du and -0.5 * dv < v < 1.0 + 0.5 * dv

    # Top face:  P = TOP + u*(a, a/2) + v*(-a, a/2)
    #   x = a*(u - v),  y = a/2*(u + v)
    # At a fixed column, one pixel down moves both u and v by 1/a.
    s = 2.0 * y / a
    d = x / a
    u = (s + d) / 2.0
    v = (s - d) / 2.0
    if inside(u, v, 1.0 / a, 1.0 / a):
        # Swap so that (0, 0) is the left-hand (far) corner and the sticker
        # highlight ends up on the side facing the light.
        return "top", v, u, 1.0 / a, 1.0 / a

    # Front-left face:  P = TOP + (-a, a/2) + u*(a, a/2) + w*(0, b)
    u = (x + a) / a
    w = (y - a / 2.0 - u * a / 2.0) / b
    if inside(u, w, 1.0 / a, 1.0 / b):
        return "left", u, w, 1.0 / a, 1.0 / b

    # Front-right face:  P = TOP + (0, a) + u*(a, -a/2) + w*(0, b)
    u = x / a
    w = (y - a + u * a / 2.0) / b
    if inside(u, w, 1.0 / a, 1.0 / b):
        return "right", u, w, 1.0 / a, 1.0 / b
    return None


def _near_grid_line(t, step):
    """True if t is within half a pixel (step = one pixel) of k/3, k=0..3."""
    return any(abs(t - k / 3.0) < 0.5 * step for k in range(4))


def _sample(px, py):
    """Colour of the cube at a pixel centre, or None for the background."""
    hit = _face_uv(px, py)
    if hit is None:
        return None
    face, u, v, du, dv = hit

    if _near_grid_line(u, du) or _near_grid_line(v, dv):
        return GAP_RGB

    # Position inside the sticker, 0..1 on each axis; light the corner that
    # faces the upper left and darken the opposite one.
    su = (u * 3.0) % 1.0
    sv = (v * 3.0) % 1.0
    hi, base, lo = FACE_TONES[face]
    shade = su + sv
    if shade < 0.7:
        return hi
    if shade > 1.5 or (su > 0.7 and sv > 0.7):
        return lo
    return base


def render_icon():
    """Return a list of rows; each row is a list of RGB tuples or None."""
    return [[_sample(x + 0.5, y + 0.5) for x in range(ICON_SIZE)]
            for y in range(ICON_SIZE)]


# Two-character pixel codes.  Avoid '"' and '\\' so the strings stay plain.
_XPM_CHARS = (
    ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "0123456789+@$%&*=-;:>,<1/()[]{}!~^|`'_"
)


def make_xpm(rows, name="icon_xpm"):
    colours = []
    for row in rows:
        for c in row:
            if c is not None and c not in colours:
                colours.append(c)
    colours.sort()

    codes = {None: "  "}
    pool = [a + b for a in _XPM_CHARS for b in _XPM_CHARS]
    for c, code in zip(colours, pool):
        codes[c] = code

    lines = ["/* XPM */", "static const char *const %s[] = {" % name]
    lines.append('"%d %d %d 2",' % (ICON_SIZE, ICON_SIZE, len(colours) + 1))
    lines.append('"   c None",')
    for c in colours:
        lines.append('"%s c #%02X%02X%02X",' % ((codes[c],) + tuple(c)))
    for k, row in enumerate(rows):
        text = "".join(codes[c] for c in row)
        sep = "," if k + 1 < len(rows) else ""
        lines.append('"%s"%s' % (text, sep))
    lines.append("};")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------
# Larger icons

PNG_SIZES = (48, 128, 256)

# Samples per pixel along each axis when scaling the icon up: enough for
# smooth edges, few enough to keep the script quick.
SUPERSAMPLE = 3


def render_scaled(size):
    """The 32-pixel design drawn at `size` pixels: rows of RGBA tuples.

    Every output pixel averages SUPERSAMPLE x SUPERSAMPLE samples of the same
    geometry in icon units, so the gaps and outline keep their proportions
    and the edges get partial transparency."""
    scale = size / float(ICON_SIZE)
    n = SUPERSAMPLE
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            r = g = b = covered = 0
            for j in range(n):
                for i in range(n):
                    c = _sample((x + (i + 0.5) / n) / scale, (y + (j + 0.5) / n) / scale)
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        covered += 1
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((int(round(r / covered)), int(round(g / covered)),
                            int(round(b / covered)), int(round(255.0 * covered / (n * n)))))
        rows.append(row)
    return rows


def _png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def make_png(rows):
    """An 8-bit RGBA PNG file of the rows, every row unfiltered."""
    height = len(rows)
    width = len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw.extend(pixel)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header)
            + _png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _png_chunk(b"IEND", b""))


# Each face as the map from its (u, v) coordinates, as _face_uv returns
# them, to icon coordinates: the inverse of the projections there.
def _face_point(face, u, v):
    a, b = ISO_A, ISO_B
    if face == "top":
        x, y = a * (v - u), a / 2.0 * (u + v)
    elif face == "left":
        x, y = -a + u * a, a / 2.0 + u * a / 2.0 + v * b
    else:
        x, y = u * a, a - u * a / 2.0 + v * b
    return TOP[0] + x, TOP[1] + y


# The tone regions of one sticker, in its own (su, sv) square, as in
# _sample: the square inside the gaps, the highlight corner and the shadow.
_GAP = 3.0 * 0.5 / ISO_A    # half a pixel of gap, in sticker units
_INNER = [(_GAP, _GAP), (1 - _GAP, _GAP), (1 - _GAP, 1 - _GAP), (_GAP, 1 - _GAP)]
_HIGHLIGHT = [(_GAP, _GAP), (0.7 - _GAP, _GAP), (_GAP, 0.7 - _GAP)]
_SHADOW = [(0.5 + _GAP, 1 - _GAP), (0.7, 0.8), (0.7, 0.7), (0.8, 0.7),
           (1 - _GAP, 0.5 + _GAP), (1 - _GAP, 1 - _GAP)]


def _svg_polygon(face, points, colour):
    coords = " ".join("%.3f,%.3f" % _face_point(face, u, v) for u, v in points)
    return '  <polygon points="%s" fill="#%02x%02x%02x"/>' % ((coords,) + tuple(colour))


def make_svg():
    """The icon's cube as vector shapes on the same 32-unit canvas."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
             'viewBox="0 0 32 32">']
    for face in ("top", "left", "right"):
        hi, base, lo = FACE_TONES[face]
        # The dark body reaches half a pixel past the face: the outline.
        h = 0.5 / ISO_A
        w = 0.5 / (ISO_A if face == "top" else ISO_B)
        lines.append(_svg_polygon(face, [(-h, -w), (1 + h, -w), (1 + h, 1 + w), (-h, 1 + w)],
                                  GAP_RGB))
        for k in range(3):
            for m in range(3):
                def place(points):
                    return [((k + su) / 3.0, (m + sv) / 3.0) for su, sv in points]
                lines.append(_svg_polygon(face, place(_INNER), base))
                lines.append(_svg_polygon(face, place(_HIGHLIGHT), hi))
                lines.append(_svg_polygon(face, place(_SHADOW), lo))
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------
# Sounds
# ---------------------------------------------------------------------------

RATE = 22050
PEAK_DBFS = -6.0


def _finish(samples, fade_in_s, fade_out_s):
    """Apply fades, remove DC, normalise to PEAK_DBFS; return int16 values.

    The DC correction is shaped by the fade envelope itself, so both ends of
    the signal stay exactly at zero after it is applied.
    """
    n = len(samples)
    fi = max(1, int(fade_in_s * RATE))
    fo = max(1, int(fade_out_s * RATE))
    env = []
    for k in range(n):
        g = 1.0
        if k < fi:
            g *= 0.5 - 0.5 * math.cos(math.pi * k / fi)
        r = n - 1 - k
        if r < fo:
            g *= 0.5 - 0.5 * math.cos(math.pi * r / fo)
        env.append(g)

    x = [s * g for s, g in zip(samples, env)]
    dc = sum(x) / sum(env)
    x = [s - dc * g for s, g in zip(x, env)]

    peak = max(abs(s) for s in x) or 1.0
    target = 32767.0 * 10.0 ** (PEAK_DBFS / 20.0)
    scale = target / peak
    return [int(round(s * scale)) for s in x]


def make_twist(rng):
    """A soft plastic click: filtered noise burst plus a short low knock."""
    dur = 0.15
    n = int(dur * RATE)
    out = []

    # Band-limited noise: difference of two one-pole low-passes keeps the
    # body of the click in the low-mid range instead of a harsh hiss.
    lp_fast = 0.0
    lp_slow = 0.0
    a_fast = 1.0 - math.exp(-2.0 * math.pi * 3200.0 / RATE)
    a_slow = 1.0 - math.exp(-2.0 * math.pi * 350.0 / RATE)

    # A second, quieter contact a few milliseconds later gives the "clack"
    # of the layer seating into place.
    second = 0.028
    for k in range(n):
        t = k / RATE
        noise = rng.uniform(-1.0, 1.0)
        lp_fast += a_fast * (noise - lp_fast)
        lp_slow += a_slow * (noise - lp_slow)
        band = lp_fast - lp_slow

        env1 = math.exp(-t / 0.010)
        env2 = math.exp(-(t - second) / 0.014) if t >= second else 0.0
        click = band * (1.0 * env1 + 0.55 * env2)

        knock = 0.0
        knock += 0.45 * math.sin(2.0 * math.pi * 190.0 * t) * math.exp(-t / 0.030)
        if t >= second:
            t2 = t - second
            knock += 0.35 * math.sin(2.0 * math.pi * 260.0 * t2) * math.exp(-t2 / 0.035)
        out.append(click * 2.2 + knock)
    return _finish(out, 0.0008, 0.02)


def make_reset(rng):
    """A short rising three-note chime (A major arpeggio)."""
    dur = 0.5
    n = int(dur * RATE)
    notes = [(880.00, 0.000), (1108.73, 0.085), (1318.51, 0.170)]
    # (frequency ratio, relative level, decay time constant in seconds)
    partials = [(1.0, 1.00, 0.16), (2.0, 0.28, 0.08), (3.0, 0.10, 0.045),
                (4.2, 0.04, 0.025)]
    # Tiny random phase offsets per partial, purely cosmetic, but seeded.
    phases = [[rng.uniform(0.0, 2.0 * math.pi) for _ in partials] for _ in notes]
    attack = 0.004
    out = []
    for k in range(n):
        t = k / RATE
        s = 0.0
        for ni, (f0, start) in enumerate(notes):
            if t < start:
                continue
            tt = t - start
            att = min(1.0, tt / attack)
            level = 0.8 + 0.1 * ni      # let the top note ring a little more
            for pi_, (ratio, amp, tau) in enumerate(partials):
                s += (level * amp * att * math.exp(-tt / tau)
                      * math.sin(2.0 * math.pi * f0 * ratio * tt + phases[ni][pi_]))
        out.append(s)
    return _finish(out, 0.002, 0.06)


def write_wav(path, samples):
    data = struct.pack("<%dh" % len(samples), *samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


# ---------------------------------------------------------------------------


def main(argv):
    out_dir = argv[1] if len(argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(SEED)

    written = []

    path = os.path.join(out_dir, "icon.xpm")
    with open(path, "w", newline="\n") as f:
        f.write(make_xpm(render_icon()))
    written.append(path)

    icon_dir = os.path.join(out_dir, "icons")
    os.makedirs(icon_dir, exist_ok=True)
    for size in PNG_SIZES:
        path = os.path.join(icon_dir, "vantor-%d.png" % size)
        with open(path, "wb") as f:
            f.write(make_png(render_scaled(size)))
        written.append(path)

    path = os.path.join(icon_dir, "vantor.svg")
    with open(path, "w", newline="\n") as f:
        f.write(make_svg())
    written.append(path)

    path = os.path.join(out_dir, "twist.wav")
    write_wav(path, make_twist(rng))
    written.append(path)

    path = os.path.join(out_dir, "reset.wav")
    write_wav(path, make_reset(rng))
    written.append(path)

    for p in written:
        print("wrote %s (%d bytes)" % (p, os.path.getsize(p)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
