#!/usr/bin/env python3
"""Writes the pictures of the decorate page: the cones and their thumbnails, a scoop and an ice-box
tub for every recipe of the catalogue, the locked tub, the syrups and sprinkles (thumbnail and placed
piece), the cone's plate and the two trays.

Scoops take each flavour's colours and pieces from cream_layers.py, so a scoop is the same cream the
bowl made. A two-flavour scoop is the first flavour with a swirl of the second, as in the bowl.

All scoops share one dome (only the drippy skirt differs), so a syrup cap fits every scoop: place a
syrup with its top edge on the top edge of the scoop's canvas (3 units above the scoop's pivot).

Random draws are seeded by id, so a rerun writes the same files.
Run from the repository root: python3 tools/art/decorate_art.py
"""

import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # no cache folder left in the checkout
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cream_layers as cl  # noqa: E402  (flavour colours and pieces)

f = cl.f
mix = cl.mix_hex
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ART = os.path.join(ROOT, "assets", "art")


def svg(w, h, comment, defs, body):
    return cl.svg(w, h, comment, defs, body)


def write(folder, name, text):
    cl.write(os.path.join(ART, folder), name, text)


def radial(gid, stops, cx, cy, r):
    s = "".join('<stop offset="%s" stop-color="%s"/>' % (f(o), c) for o, c in stops)
    return ('    <radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s</radialGradient>\n'
            % (gid, f(cx), f(cy), f(r), s))


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%s" stop-color="%s"/>' % (f(o), c) for o, c in stops)
    return ('    <linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>\n'
            % (gid, f(x1), f(y1), f(x2), f(y2), s))


def bez(p0, p1, p2, p3, t):
    u = 1 - t
    return (u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
            u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1])


# --- cones ----------------------------------------------------------------------------------------
# 300 x 450, the rim's middle at y = 50 (the pivot), the tip at y = 440.

CONES = {
    "cone_waffle": dict(top="#FFDD96", bottom="#EFA350", grid="#D08838", emboss="#FFEFC8", line="#B8702A",
                        rim_top="#FFE7B0", rim_bottom="#F5BC6A", what="a golden waffle cone"),
    "cone_chocolate": dict(top="#A86E4A", bottom="#6E4028", grid="#4E2C18", emboss="#C08A64", line="#4A2814",
                           rim_top="#B07A55", rim_bottom="#7E4C30", what="a chocolate waffle cone", dots=True),
    "cone_strawberry": dict(top="#FFC6D4", bottom="#FF8FAE", grid="#E0698A", emboss="#FFE6EE", line="#C94B72",
                            rim_top="#FFD8E2", rim_bottom="#FFA8BF", what="a pink strawberry wafer cone"),
    "cone_rainbow": dict(top="#FFE7B0", bottom="#F5BC6A", grid="#B98AB0", emboss="#FFFFFF", line="#A8709A",
                         rim_top="#FFF6E5", rim_bottom="#FFE3EC", what="a rainbow cone in pastel stripes",
                         stripes=["#FF9DB8", "#FFE066", "#7FE0C4", "#8FD3FF", "#C9B2FF"]),
}

CONE_BODY = "M38,66 L262,66 L162,430 Q150,450 138,430 Z"
CONE_RIM = (16, 22, 268, 58, 28)  # x, y, width, height, corner radius


def cone_art(cid, c, k=1.0, pre=""):
    """The cone's defs and body; k thickens the outlines for small copies."""
    defs = linear(pre + "body", [(0, c["top"]), (1, c["bottom"])])
    defs += linear(pre + "rim", [(0, c["rim_top"]), (1, c["rim_bottom"])])
    defs += '    <clipPath id="%sbodyClip"><path d="%s"/></clipPath>\n' % (pre, CONE_BODY)
    body = '  <path d="%s" fill="url(#%sbody)"/>\n' % (CONE_BODY, pre)
    body += '  <g clip-path="url(#%sbodyClip)">\n' % pre
    if "stripes" in c:
        # wide diagonal bands, light at the top, through all the pastel colours
        for i in range(-4, 12):
            col = c["stripes"][i % len(c["stripes"])]
            x0 = -200 + i * 56
            body += '    <path d="M%d,40 L%d,40 L%d,470 L%d,470 Z" fill="%s"/>\n' % (
                x0, x0 + 56, x0 + 56 + 250, x0 + 250, col)
    # waffle grid: a light emboss line beside each groove reads as little raised squares
    grooves = ""
    for i in range(-6, 10):
        x = -120 + i * 52
        grooves += "M%d,40 l330,430 M%d,40 l-330,430 " % (x, x + 540)
    op = "0.55" if "stripes" in c else "0.9"
    body += '    <path d="%s" transform="translate(0 6)" fill="none" stroke="%s" stroke-width="%s" opacity="%s"/>\n' % (
        grooves, c["emboss"], f(4 * k), op)
    body += '    <path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="%s"/>\n' % (
        grooves, c["grid"], f(7 * k), "0.45" if "stripes" in c else "0.85")
    # shade on the right, gleam on the left, the rim's shadow at the top
    body += '    <path d="M186,60 L270,60 L150,450 Z" fill="%s" opacity="0.16"/>\n' % c["line"]
    body += '    <rect x="0" y="60" width="300" height="34" fill="%s" opacity="0.22"/>\n' % c["line"]
    body += "  </g>\n"
    body += ('  <path d="M76,108 L136,340" fill="none" stroke="#FFFFFF" stroke-width="%s" stroke-linecap="round" opacity="0.45"/>\n'
             % f(11 * k))
    body += '  <path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>\n' % (
        CONE_BODY, c["line"], f(8 * k))
    x, y, w, h, r = CONE_RIM
    body += '  <rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="url(#%srim)" stroke="%s" stroke-width="%s"/>\n' % (
        x, y, w, h, r, pre, c["line"], f(8 * k))
    if "stripes" in c:
        # sugar pearls along the rim
        cols = c["stripes"]
        for i in range(9):
            body += '  <circle cx="%d" cy="%d" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>\n' % (
                46 + i * 26, 54 if i % 2 else 48, f(6 + k), cols[i % len(cols)], mix(cols[i % len(cols)], "#5A3A5A", 0.35), f(2 * k))
    elif c.get("dots"):
        for i, dx in enumerate(range(44, 262, 30)):
            body += '  <rect x="%d" y="%d" width="14" height="6" rx="3" fill="#FFF6E5" opacity="0.9" transform="rotate(%d %d %d)"/>\n' % (
                dx, 46 + (i % 2) * 8, (-30, 25, 60, -10)[i % 4], dx + 7, 49 + (i % 2) * 8)
    else:
        for dx in range(54, 250, 34):
            body += '  <path d="M%d,38 L%d,64" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.35"/>\n' % (
                dx, dx, c["grid"], f(5 * k))
    body += ('  <path d="M44,34 L240,34" fill="none" stroke="#FFFFFF" stroke-width="%s" stroke-linecap="round" opacity="0.75"/>\n'
             % f(7 * k))
    return defs, body


def cones():
    for cid, c in CONES.items():
        defs, body = cone_art(cid, c)
        write("cones", cid, svg(300, 450, "%s, open side up; the pivot is the middle of its rim, where the first "
                                "scoop sits." % c["what"].capitalize(), defs, body))
        d2, b2 = cone_art(cid, c, k=1.9)
        s = 0.42
        body = '  <ellipse cx="112" cy="190" rx="30" ry="6" fill="#7A4A2E" opacity="0.15"/>\n'
        body += '  <g transform="rotate(-16 100 100) translate(%s 6) scale(%s)">\n%s  </g>\n' % (f(100 - 150 * s), f(s), b2)
        write("cones_thumb", cid, svg(200, 200, "The strip's picture of %s." % c["what"], d2, body))


# --- scoops ---------------------------------------------------------------------------------------
# Drawn in a 340 x 285 frame, written on a 350 x 300 canvas shifted by SHIFT (sizes stay whole pixels
# at the bake's zoom); pivot at the bottom middle. The dome is the same for every scoop; the skirt at
# y = 229 is wavy and two or three drips hang from it to about y = 277 (10 units above the pivot).

SW, SH = 350, 300
SHIFT = (5, 10)
DOME_L = ((26, 229), (-6, 150), (56, 18), (170, 18))
DOME_R = ((170, 18), (284, 18), (346, 150), (314, 229))
SKIRT_Y = 229
MID_Y = 140  # the ball's middle


def dome_path():
    (a, b, c, d), (_, e, g, h) = DOME_L, DOME_R
    return "M%d,%d C%d,%d %d,%d %d,%d C%d,%d %d,%d %d,%d" % (a + b + c + d + e + g + h)


def skirt(rnd, drips):
    """The bottom edge from right to left: scallops with drips among them."""
    x, y = 314.0, float(SKIRT_Y)
    n = 7
    xs = [314 - (314 - 26) * i / n for i in range(n + 1)]
    out = ""
    for i in range(n):
        xa, xb = xs[i], xs[i + 1]
        ya = y if i == 0 else ya_next
        ya_next = SKIRT_Y + rnd.uniform(-3, 3) if i < n - 1 else SKIRT_Y
        w = xa - xb
        if i in drips:
            length = rnd.uniform(30, 46)
            m = (xa + xb) / 2 + rnd.uniform(-3, 3)
            yb = ya + length
            out += " C%s,%s %s,%s %s,%s" % (f(xa - 4), f(ya + length * 0.45), f(xa - 1), f(yb), f(m), f(yb))
            out += " C%s,%s %s,%s %s,%s" % (f(xb + 1), f(yb), f(xb + 4), f(ya_next + length * 0.45), f(xb), f(ya_next))
        else:
            d = rnd.uniform(8, 13)
            out += " C%s,%s %s,%s %s,%s" % (f(xa - w * 0.1), f(ya + d * 1.35), f(xb + w * 0.1), f(ya_next + d * 1.35), f(xb), f(ya_next))
    return out + " Z", xs


def pick_drips(rnd):
    slots = [1, 2, 3, 4, 5]
    first = rnd.choice(slots)
    rest = [s for s in slots if abs(s - first) > 1]
    chosen = {first, rnd.choice(rest)}
    if rnd.random() < 0.5:
        more = [s for s in [0, 6] + slots if all(abs(s - c) > 1 for c in chosen)]
        if more:
            chosen.add(rnd.choice(more))
    return chosen


def in_dome(x, y, margin=0.0):
    # an ellipse a little inside the dome, cut above the skirt
    return ((x - 170) / (150 - margin)) ** 2 + ((y - MID_Y) / (124 - margin)) ** 2 < 1 and y < SKIRT_Y - 16 - margin * 0.3


def spread(rnd, count, ok, min_d=62, tries=3000):
    pts = []
    for _ in range(tries):
        if len(pts) >= count:
            break
        x, y = rnd.uniform(40, 300), rnd.uniform(50, 210)
        if ok(x, y) and all((x - px) ** 2 + (y - py) ** 2 > min_d ** 2 for px, py in pts):
            pts.append((x, y))
    return pts


def swirl_band(phase, offset, hw0, hw1):
    """A wavy band rising to the right across the scoop, as a closed outline."""
    top, bottom = [], []
    for i in range(25):
        x = -30 + 400 * i / 24
        yc = MID_Y + offset - 0.42 * (x - 170) + 16 * math.sin(x / 48 + phase)
        hw = hw0 + (hw1 - hw0) * i / 24 + 6 * math.sin(x / 30 + phase * 2)
        top.append((x, yc - hw))
        bottom.append((x, yc + hw))
    return top, bottom


def band_contains(top, bottom, x, y, margin=0):
    for (x0, t0), (x1, t1), (_, b0), (_, b1) in zip(top, top[1:], bottom, bottom[1:]):
        if x0 <= x <= x1:
            k = (x - x0) / (x1 - x0)
            return t0 + (t1 - t0) * k + margin < y < b0 + (b1 - b0) * k - margin
    return False


def scoop_art(rid, flavours, pre="", sw=7.0, piece_scale=0.62, pieces=5, texture=True):
    """One scoop's defs and body in the 340 x 260 frame."""
    rnd = random.Random("scoop_" + rid)
    a = cl.FLAVOURS[flavours[0]]
    b = cl.FLAVOURS[flavours[1]] if len(flavours) > 1 else None
    bottom_edge, _ = skirt(rnd, pick_drips(rnd))
    outline = dome_path() + bottom_edge

    def grad(gid, fl):
        return radial(gid, [(0, fl["light"]), (0.55, fl["colour"]), (1, mix(fl["colour"], fl["dark"], 0.35))], 120, 70, 230)

    defs = grad(pre + "creamA", a)
    defs += '    <clipPath id="%sscoop"><path d="%s"/></clipPath>\n' % (pre, outline)
    body = '  <path d="%s" fill="url(#%screamA)"/>\n' % (outline, pre)
    body += '  <g clip-path="url(#%sscoop)">\n' % pre
    bands = []
    if b:
        defs += grad(pre + "creamB", b)
        phase = rnd.uniform(0, 6.28)
        for offset, hw0, hw1 in [(-8, 30, 50), (96, 10, 18)]:
            top, bot = swirl_band(phase, offset, hw0, hw1)
            bands.append((top, bot))
            body += '    <path d="%s" fill="url(#%screamB)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>\n' % (
                cl.smooth(top + bot[::-1]), pre, b["dark"], f(sw * 0.7))
            body += '    <path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.6"/>\n' % (
                cl.open_smooth(top[2:-2]), b["light"], f(sw * 0.9))
    # the skirt: a slightly deeper band under a soft ridge
    ridge = [(x, SKIRT_Y - 20 + 6 * math.sin(x / 21 + rnd.uniform(-0.2, 0.2))) for x in range(0, 350, 10)]
    body += '    <path d="%s L340,270 L0,270 Z" fill="%s" opacity="0.22"/>\n' % (cl.open_smooth(ridge), a["dark"])
    body += '    <path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.45"/>\n' % (
        cl.open_smooth(ridge[2:-2]), a["dark"], f(sw * 0.75))
    if texture:
        for _ in range(3):
            x, y = rnd.uniform(90, 250), rnd.uniform(70, 180)
            body += '    <path d="M%s,%s q%s,%s %s,%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.3"/>\n' % (
                f(x), f(y), f(rnd.uniform(12, 18)), f(-rnd.uniform(6, 10)), f(rnd.uniform(28, 38)), f(rnd.uniform(-3, 3)),
                a["dark"], f(sw * 0.7))
    for fl in [a, b]:
        if fl and "flecks" in fl:
            inside = (lambda x, y: True) if fl is a else (lambda x, y: any(band_contains(t, bo, x, y) for t, bo in bands))
            body += '    <g fill="%s" opacity="0.75">' % fl["flecks"]
            n = 0
            for _ in range(400):
                if n >= 34:
                    break
                x, y = rnd.uniform(30, 310), rnd.uniform(36, 225)
                if in_dome(x, y) and inside(x, y):
                    n += 1
                    body += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%d %s %s)"/>' % (
                        f(x), f(y), f(rnd.uniform(2, 3.2) * sw / 7), f(rnd.uniform(1.3, 2) * sw / 7), rnd.randint(-40, 40), f(x), f(y))
            body += "</g>\n"
    body += "  </g>\n"
    # outline over everything, then the gleam and the pieces
    body += '  <path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>\n' % (outline, a["dark"], f(sw))
    body += '  <ellipse cx="92" cy="70" rx="%s" ry="%s" transform="rotate(-38 92 70)" fill="#FFFFFF" opacity="0.55"/>\n' % (
        f(34), f(15))
    body += '  <circle cx="138" cy="42" r="%s" fill="#FFFFFF" opacity="0.6"/>\n' % f(7)
    body += ('  <path d="M40,172 C36,148 38,128 44,112" fill="none" stroke="#FFFFFF" stroke-width="%s" '
             'stroke-linecap="round" opacity="0.4"/>\n' % f(sw * 1.1))
    if a is cl.FLAVOURS["vanilla"] and not b:
        return defs, body
    drawn = []
    for fl, count in [(a, pieces if not b else max(2, pieces // 2)), (b, max(2, pieces - pieces // 2) if b else 0)]:
        if not fl or fl is cl.FLAVOURS["vanilla"]:
            continue
        if b:
            inb = fl is b
            ok = (lambda x, y, inb=inb: in_dome(x, y, 18) and
                  any(band_contains(t, bo, x, y, 12) for t, bo in bands) == inb)
        else:
            ok = (lambda x, y: in_dome(x, y, 18))
        for x, y in spread(rnd, count, lambda x, y: ok(x, y) and all((x - px) ** 2 + (y - py) ** 2 > 60 ** 2 for px, py in drawn)):
            drawn.append((x, y))
            s = piece_scale * rnd.uniform(0.9, 1.1)
            body += '  <g transform="translate(%s %s) scale(%s) rotate(%d)">%s</g>\n' % (
                f(x), f(y), f(s), rnd.randint(-35, 35), fl["piece"](rnd))
    return defs, body


def swirl_art(fid, pre="", sw=7.0, piece_scale=0.62, pieces=3, ymax=None):
    """A swirl of one flavour alone, to lie over any other flavour's scoop: a mix that is no recipe
    still shows both of its flavours. Kept inside the dome (a hair in from the outline, and above ymax
    when given), so the scoop underneath keeps its own edge and drips."""
    rnd = random.Random("swirl_" + fid)
    b = cl.FLAVOURS[fid]
    defs = radial(pre + "creamB", [(0, b["light"]), (0.55, b["colour"]), (1, mix(b["colour"], b["dark"], 0.35))],
                  120, 70, 230)
    defs += ('    <clipPath id="%sdome"><path d="%s Z" transform="translate(170 124) scale(0.975) '
             'translate(-170 -124)"/></clipPath>\n' % (pre, dome_path()))
    if ymax is not None:
        defs += '    <clipPath id="%sabove"><rect x="-40" y="-40" width="430" height="%s"/></clipPath>\n' % (pre, f(ymax + 40))
    phase = rnd.uniform(0, 6.28)
    bands = [swirl_band(phase, offset, hw0, hw1) for offset, hw0, hw1 in [(-8, 30, 50), (96, 10, 18)]]
    defs += '    <clipPath id="%sbands">%s</clipPath>\n' % (
        pre, "".join('<path d="%s"/>' % cl.smooth(t + bo[::-1]) for t, bo in bands))
    body = ('  <g clip-path="url(#%sabove)">\n' % pre) if ymax is not None else "  <g>\n"
    body += '  <g clip-path="url(#%sdome)">\n' % pre
    for top, bot in bands:
        body += '    <path d="%s" fill="url(#%screamB)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>\n' % (
            cl.smooth(top + bot[::-1]), pre, b["dark"], f(sw * 0.7))
        body += '    <path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.6"/>\n' % (
            cl.open_smooth(top[2:-2]), b["light"], f(sw * 0.9))
    if "flecks" in b:
        body += '    <g fill="%s" opacity="0.75">' % b["flecks"]
        n = 0
        for _ in range(600):
            if n >= 18:
                break
            x, y = rnd.uniform(30, 310), rnd.uniform(36, 225)
            if in_dome(x, y) and any(band_contains(t, bo, x, y) for t, bo in bands):
                n += 1
                body += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%d %s %s)"/>' % (
                    f(x), f(y), f(rnd.uniform(2, 3.2) * sw / 7), f(rnd.uniform(1.3, 2) * sw / 7), rnd.randint(-40, 40), f(x), f(y))
        body += "</g>\n"
    # the scoop's gleam, where the swirl covers it
    body += '    <g clip-path="url(#%sbands)">\n' % pre
    body += '      <ellipse cx="92" cy="70" rx="34" ry="15" transform="rotate(-38 92 70)" fill="#FFFFFF" opacity="0.55"/>\n'
    body += '      <circle cx="138" cy="42" r="7" fill="#FFFFFF" opacity="0.6"/>\n'
    body += '    </g>\n'
    body += "  </g>\n"
    if b is not cl.FLAVOURS["vanilla"]:
        ok = (lambda x, y: in_dome(x, y, 18) and any(band_contains(t, bo, x, y, 12) for t, bo in bands)
              and (ymax is None or y < ymax - 20))
        for x, y in spread(rnd, pieces, ok):
            s = piece_scale * rnd.uniform(0.9, 1.1)
            body += '  <g transform="translate(%s %s) scale(%s) rotate(%d)">%s</g>\n' % (
                f(x), f(y), f(s), rnd.randint(-35, 35), b["piece"](rnd))
    body += "  </g>\n"
    return defs, body


def swirls():
    """For every flavour, its swirl over a scoop and over a tub of the ice box."""
    for fid in sorted(cl.FLAVOURS):
        defs, body = swirl_art(fid)
        body = '  <g transform="translate(%d %d)">\n%s  </g>\n' % (SHIFT + (body,))
        write("scoops_swirl", fid, svg(SW, SH, "A swirl of %s ice cream, to lie over a scoop of another flavour; "
                                       "the pivot is the middle of the bottom edge, as the scoops'." % fid, defs, body))
        s = 0.46
        # Above the tub's rim, which the tub's own picture draws over the scoop.
        defs, body = swirl_art(fid, pre="s", sw=13, piece_scale=1.05, pieces=2, ymax=(112 - 14) / s)
        body = '  <g transform="translate(%s %s) scale(%s)">\n%s  </g>\n' % (f(100 - 170 * s), f(14), f(s), body)
        write("icebox_swirl", fid, svg(200, 200, "A swirl of %s ice cream, to lie over a tub of the ice box." % fid,
                                       defs, body))


def recipes():
    with open(os.path.join(ROOT, "assets", "data", "catalogue.json")) as src:
        data = json.load(src)
    return [(c["id"], c["ingredIds"]) for c in data["combos"]]


def scoops():
    for rid, ingreds in recipes():
        names = " and ".join(i for i in ingreds)
        defs, body = scoop_art(rid, ingreds)
        what = ("A scoop of %s ice cream" % names if len(ingreds) == 1 else
                "A scoop of %s ice cream swirled with %s" % (ingreds[0], ingreds[1]))
        body = '  <g transform="translate(%d %d)">\n%s  </g>\n' % (SHIFT + (body,))
        write("scoops", rid, svg(SW, SH, "%s: a round dome over a wavy, drippy skirt; the pivot is the middle "
                                 "of the bottom edge." % what, defs, body))
        write("icebox", rid, icebox_item(rid, ingreds))


# --- ice box --------------------------------------------------------------------------------------

TUB = "M38,124 L162,124 L150,184 Q148,194 138,194 L62,194 Q52,194 50,184 Z"


def tub(fill, line, stripe, rim):
    body = '  <ellipse cx="100" cy="192" rx="64" ry="5" fill="#7A4A2E" opacity="0.14"/>\n'
    body += '  <path d="%s" fill="%s"/>\n' % (TUB, fill)
    body += '  <g clip-path="url(#tub)">'
    for x in range(46, 164, 27):
        body += '<path d="M%d,120 L%d,200" stroke="%s" stroke-width="11"/>' % (x, x + (100 - x) // 8, stripe)
    body += "</g>\n"
    body += '  <path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round"/>\n' % (TUB, line)
    body += '  <rect x="28" y="112" width="144" height="24" rx="12" fill="%s" stroke="%s" stroke-width="7"/>\n' % (rim, line)
    body += '  <path d="M46,119 L110,119" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.8"/>\n'
    return body


def icebox_item(rid, ingreds):
    defs, scoop = scoop_art(rid, ingreds, pre="s", sw=13, piece_scale=1.05, pieces=3, texture=False)
    defs += '    <clipPath id="tub"><path d="%s"/></clipPath>\n' % TUB
    s = 0.46
    body = '  <g transform="translate(%s %s) scale(%s)">\n%s  </g>\n' % (f(100 - 170 * s), f(14), f(s), scoop)
    body += tub("#FFFFFF", "#6FB9E6", "#DDF1FF", "#CFEBFF")
    return svg(200, 200, "The ice box's tub of %s: a scoop sitting in a little striped cup." % " and ".join(ingreds), defs, body)


def locked():
    defs = '    <clipPath id="tub"><path d="%s"/></clipPath>\n' % TUB
    defs += linear("lid", [(0, "#F2F5F8"), (1, "#D3DAE2")])
    s = 0.46
    dome = dome_path() + " C300,%d 40,%d 26,%d Z" % (SKIRT_Y + 10, SKIRT_Y + 10, SKIRT_Y)
    body = '  <g transform="translate(%s 14) scale(%s)">\n' % (f(100 - 170 * s), f(s))
    body += '  <path d="%s" fill="url(#lid)" stroke="#A3AFBD" stroke-width="13" stroke-linejoin="round"/>\n' % dome
    body += '  <ellipse cx="92" cy="70" rx="34" ry="15" transform="rotate(-38 92 70)" fill="#FFFFFF" opacity="0.7"/>\n'
    body += "  </g>\n"
    q = "M-16,-14 C-16,-36 16,-36 16,-14 C16,2 0,2 0,16"
    body += '  <g transform="translate(100 70)">\n'
    body += '    <path d="%s" fill="none" stroke="#A3AFBD" stroke-width="24" stroke-linecap="round" stroke-linejoin="round"/>\n' % q
    body += '    <circle cx="0" cy="34" r="12" fill="#A3AFBD"/>\n'
    body += '    <path d="%s" fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>\n' % q
    body += '    <circle cx="0" cy="34" r="6" fill="#FFFFFF"/>\n'
    body += "  </g>\n"
    body += tub("#EEF1F5", "#A3AFBD", "#E1E6EC", "#DDE3EA")
    write("icebox", "locked", svg(200, 200, "A flavour not found yet: a grey tub with its lid on and a friendly "
                                  "question mark.", defs, body))


# --- trays ----------------------------------------------------------------------------------------


def frost_flake(x, y, r, op):
    arms = "".join("M0,0 L%s,%s " % (f(r * math.cos(a)), f(r * math.sin(a))) for a in [i * math.pi / 3 for i in range(6)])
    return ('  <path transform="translate(%s %s)" d="%s" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" '
            'opacity="%s"/>\n' % (f(x), f(y), arms, f(op)))


def snow_cap(rnd, x0, x1):
    """Snow lying along the top of a tray's rim, a few icicles hanging from it."""
    top, bottom = [], []
    n = max(2, int((x1 - x0) / 46))
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        top.append((x, (8 if i % 2 else 15) + rnd.uniform(-2, 2)))
    n = max(2, int((x1 - x0) / 38))
    for i in range(n, -1, -1):
        x = x0 + (x1 - x0) * i / n
        if 0 < i < n and i % 4 == 2:
            bottom += [(x + 7, 33), (x, 50 + rnd.uniform(-4, 6)), (x - 7, 33)]
        else:
            bottom.append((x, 31 + rnd.uniform(-1, 3)))
    pts = [(x0 - 14, 24)] + top + [(x1 + 14, 24)] + bottom
    return ('  <path d="%s" fill="#FFFFFF" stroke="#B3DDF4" stroke-width="4" stroke-linejoin="round"/>\n'
            '  <path d="%s" fill="none" stroke="#E2F3FC" stroke-width="5" stroke-linecap="round"/>\n'
            % (cl.smooth(pts), cl.open_smooth([(x, y + 12) for x, y in top[1:-1]])))


def tray(w, h, rim, rim_line, inner_line, light, deep, frosty, comment, name_folder, name):
    """A long rounded tray (either way round), like the mixing page's strip."""
    rnd = random.Random(name_folder + name)
    horiz = w >= h
    r = (h if horiz else w) * 0.32
    defs = linear("tray", [(0, light), (1, deep)], 0, 0, 0 if horiz else 1, 1 if horiz else 0)
    body = '  <rect x="24" y="30" width="%d" height="%d" rx="%s" fill="#7A4A2E" opacity="0.12"/>\n' % (w - 40, h - 40, f(r))
    body += '  <rect x="16" y="14" width="%d" height="%d" rx="%s" fill="%s" stroke="%s" stroke-width="10"/>\n' % (
        w - 32, h - 40, f(r), rim, rim_line)
    body += '  <rect x="36" y="32" width="%d" height="%d" rx="%s" fill="url(#tray)" stroke="%s" stroke-width="6"/>\n' % (
        w - 72, h - 76, f(r - 18), inner_line)
    if horiz:
        body += '  <path d="M%s,54 L%s,54" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.9"/>\n' % (
            f(r), f(w - r))
    else:
        body += '  <path d="M56,%s L56,%s" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.9"/>\n' % (
            f(r), f(h - r))
    if frosty:
        # snow lying on the rim and a few frost stars near the ends, the middle left clear
        body += snow_cap(rnd, 80 if horiz else 56, w - (80 if horiz else 56))
        if horiz:
            flakes = [(80, h * 0.5, 16), (130, h * 0.74, 10), (w - 86, h * 0.5, 16), (w - 140, h * 0.74, 10)]
        else:
            flakes = [(w * 0.45, 110, 16), (w * 0.7, 160, 10), (w * 0.42, h - 90, 16), (w * 0.72, h - 140, 10)]
        for x, y, rr in flakes:
            body += frost_flake(x, y, rr, 0.9)
        body += '  <g fill="#FFFFFF" opacity="0.8">'
        for _ in range(26):
            if horiz:
                x = rnd.choice([rnd.uniform(50, 260), rnd.uniform(w - 260, w - 50)])
                y = rnd.uniform(44, h - 60)
            else:
                x = rnd.uniform(44, w - 60)
                y = rnd.choice([rnd.uniform(50, 260), rnd.uniform(h - 260, h - 50)])
            body += '<circle cx="%s" cy="%s" r="%s"/>' % (f(x), f(y), f(rnd.uniform(2.5, 5)))
        body += "</g>\n"
    else:
        # a few sprinkles pressed into the rim
        cols = ["#FF7A9A", "#FFE066", "#7FE0C4", "#8FD3FF"]
        n = 0
        along = (w if horiz else h)
        pos = 90.0
        while pos < along - 90:
            c = cols[n % 4]
            n += 1
            if horiz:
                x, y = pos, 23 if n % 2 else h - 33
            else:
                x, y = 25 if n % 2 else w - 27, pos
            body += '  <rect x="%s" y="%s" width="18" height="7" rx="3.5" fill="%s" transform="rotate(%d %s %s)"/>\n' % (
                f(x - 9), f(y - 3.5), c, rnd.randint(-50, 50), f(x), f(y))
            pos += rnd.uniform(120, 200)
    write(name_folder, name, svg(w, h, comment, defs, body))


def trays():
    ice = dict(rim="#CFEBFF", rim_line="#6FB9E6", inner_line="#A9D7F3", light="#F6FCFF", deep="#DDF1FF", frosty=True)
    warm = dict(rim="#FFE3B8", rim_line="#E0A860", inner_line="#F2CC94", light="#FFFCF6", deep="#FFF0DC", frosty=False)
    tray(1500, 275, comment="The ice box: a frosty freezer tray, icy blue with snow on its rim and frost at the "
         "ends, clear in the middle for five tubs.", name_folder="icebox", name="strip_bg", **ice)
    tray(275, 1500, comment="The ice box standing up, for a strip along the side of the screen.",
         name_folder="icebox", name="strip_bg_tall", **ice)
    tray(1500, 275, comment="The toppings tray: warm cream with a wafer rim and a few sprinkles pressed into it.",
         name_folder="decorate", name="panel_bg", **warm)
    tray(275, 1500, comment="The toppings tray standing up, for a strip along the side of the screen.",
         name_folder="decorate", name="panel_bg_tall", **warm)


def plate():
    defs = radial("top", [(0, "#FFFFFF"), (0.7, "#F6FBFF"), (1, "#DDF0FB")], 220, 40, 260)
    defs += linear("foot", [(0, "#BFE3F8"), (1, "#8FC8EC")])
    body = '  <ellipse cx="250" cy="134" rx="150" ry="12" fill="#7A4A2E" opacity="0.15"/>\n'
    body += '  <path d="M196,84 L304,84 L324,128 Q326,136 316,136 L184,136 Q174,136 176,128 Z" fill="url(#foot)" stroke="#5FA8D8" stroke-width="8" stroke-linejoin="round"/>\n'
    body += '  <ellipse cx="250" cy="62" rx="232" ry="46" fill="#CFEBFF" stroke="#5FA8D8" stroke-width="8"/>\n'
    body += '  <ellipse cx="250" cy="58" rx="200" ry="34" fill="url(#top)" stroke="#A9D7F3" stroke-width="5"/>\n'
    body += '  <ellipse cx="250" cy="58" rx="46" ry="13" fill="#A9D7F3" stroke="#6FB9E6" stroke-width="5"/>\n'
    body += '  <path d="M92,50 C120,36 170,30 210,29" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.9"/>\n'
    body += '  <g fill="#FF9DB8">%s</g>\n' % "".join(
        '<circle cx="%s" cy="%s" r="5"/>' % (f(250 + 216 * math.cos(a)), f(62 + 40 * math.sin(a)))
        for a in [math.pi * (0.12 + 0.76 * i / 8) for i in range(9)])
    write("decorate", "plate", svg(500, 150, "The stand the cone is shown in: a sky-blue plate on a short foot, a "
                                   "little hollow in the middle for the cone's tip.", defs, body))


# --- syrups ---------------------------------------------------------------------------------------

SYRUPS = {
    "chocolate": dict(colour="#6A3A20", light="#A8704A", dark="#3F2010", bottle="#8A5232"),
    "strawberry": dict(colour="#F0406E", light="#FF9AB4", dark="#B01E48", bottle="#FF6F94"),
    "caramel": dict(colour="#E0902E", light="#FFD08A", dark="#9C5A18", bottle="#EFA548"),
    "blueberry": dict(colour="#4E52CC", light="#9FA3FF", dark="#262C8C", bottle="#6A6EE0"),
}


def dome_points(offset, ymax):
    pts = []
    for seg in (DOME_L, DOME_R):
        for i in range(24 if seg is DOME_L else 25):
            t = i / 24
            x, y = bez(*seg, t)
            dx, dy = bez(*seg, min(1, t + 0.01)), bez(*seg, max(0, t - 0.01))
            tx, ty = dx[0] - dy[0], dx[1] - dy[1]
            n = math.hypot(tx, ty) or 1
            # outward normal of a clockwise path (y down): (ty, -tx)
            nx, ny = ty / n, -tx / n
            x, y = x + nx * offset, y + ny * offset
            if y <= ymax:
                pts.append((x, y))
    return pts


def syrup_art(name, s):
    rnd = random.Random("syrup_" + name)
    top = dome_points(3, 126)
    xl, yl = top[0]
    xr, yr = top[-1]
    path = "M%s,%s" % (f(xl), f(yl))
    path += cl.open_smooth(top)[len("M%s,%s" % (f(xl), f(yl))):]
    # the lower edge from right to left: sagging in the middle, with drips of several lengths
    n = 8
    xs = [xr - (xr - xl) * i / n for i in range(n + 1)]

    def base(x):
        return 112 + 24 * (1 - ((x - 170) / 150) ** 2)

    drips = set(rnd.sample(range(1, n - 1), 3)) | {rnd.choice([0, n - 1])}
    tips = []
    for i in range(n):
        xa, xb = xs[i], xs[i + 1]
        ya = yr if i == 0 else base(xa)
        yb = yl if i == n - 1 else base(xb)
        w = xa - xb
        if i in drips:
            length = rnd.uniform(24, 46) if 0 < i < n - 1 else rnd.uniform(16, 28)
            yt = max(ya, yb) + length
            m = (xa + xb) / 2
            path += " C%s,%s %s,%s %s,%s" % (f(xa - 6), f(ya + (yt - ya) * 0.5), f(xa - 1), f(yt), f(m), f(yt))
            path += " C%s,%s %s,%s %s,%s" % (f(xb + 1), f(yt), f(xb + 6), f(yb + (yt - yb) * 0.5), f(xb), f(yb))
            tips.append((m, yt))
        else:
            d = rnd.uniform(6, 10)
            path += " C%s,%s %s,%s %s,%s" % (f(xa - w * 0.15), f(ya + d * 1.3), f(xb + w * 0.15), f(yb + d * 1.3), f(xb), f(yb))
    path += " Z"
    return path, tips


def syrups():
    for name, s in SYRUPS.items():
        path, tips = syrup_art(name, s)
        defs = radial("syrup", [(0, s["light"]), (0.5, s["colour"]), (1, s["dark"])], 110, 40, 240)
        body = '  <path d="%s" fill="url(#syrup)" stroke="%s" stroke-width="6" stroke-linejoin="round"/>\n' % (path, s["dark"])
        gleam = dome_points(-16, 80)
        gleam = [p for p in gleam if 52 < p[0] < 150]
        body += '  <path d="%s" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.65"/>\n' % (
            cl.open_smooth(gleam))
        body += '  <circle cx="178" cy="34" r="6" fill="#FFFFFF" opacity="0.65"/>\n'
        body += '  <path d="M236,44 C258,54 276,72 286,92" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.35"/>\n'
        for x, y in tips:
            body += '  <ellipse cx="%s" cy="%s" rx="4" ry="6" fill="#FFFFFF" opacity="0.55"/>\n' % (f(x - 5), f(y - 11))
        body = '  <g transform="translate(%d %d)">\n%s  </g>\n' % (SHIFT + (body,))
        write("toppings", "syrup_" + name, svg(SW, 200, "%s syrup poured over a scoop: a glossy cap that follows the "
                                               "scoop's dome and drips down its sides; the pivot is the middle of "
                                               "the top edge." % name.capitalize(), defs, body))
        write("toppings_thumb", "syrup_" + name, bottle(name, s))


def bottle(name, s):
    defs = linear("bottle", [(0, s["light"]), (0.35, s["bottle"]), (1, s["colour"])], 0, 0, 1, 0)
    defs += linear("cap", [(0, "#FFFFFF"), (1, "#F2E6D0")])
    body = '  <ellipse cx="88" cy="214" rx="58" ry="8" fill="#7A4A2E" opacity="0.15"/>\n'
    shape = "M44,92 C44,76 60,68 88,68 C116,68 132,76 132,92 L138,196 Q139,212 122,212 L54,212 Q37,212 38,196 Z"
    body += '  <path d="%s" fill="url(#bottle)" stroke="%s" stroke-width="7" stroke-linejoin="round"/>\n' % (shape, s["dark"])
    body += '  <path d="M58,100 L56,186" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="0.55"/>\n'
    # the label: a cream round with a drop in the syrup's colour
    body += '  <ellipse cx="90" cy="150" rx="32" ry="30" fill="#FFF6E5" stroke="%s" stroke-width="5"/>\n' % s["dark"]
    body += '  <path d="M90,128 C100,142 106,150 106,158 C106,168 98,174 90,174 C82,174 74,168 74,158 C74,150 80,142 90,128 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>\n' % (
        s["colour"], s["dark"])
    body += '  <ellipse cx="84" cy="156" rx="3.5" ry="6" fill="#FFFFFF" opacity="0.7"/>\n'
    # cap and nozzle
    body += '  <path d="M80,38 L96,38 L92,10 Q88,4 84,10 Z" fill="url(#cap)" stroke="#C9A67A" stroke-width="6" stroke-linejoin="round"/>\n'
    body += '  <rect x="56" y="34" width="64" height="40" rx="14" fill="url(#cap)" stroke="#C9A67A" stroke-width="7"/>\n'
    body += '  <path d="M66,44 L108,44" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>\n'
    # a drop running down from the cap
    body += '  <path d="M112,70 C114,80 116,88 116,94 C116,100 112,102 110,102 C106,102 104,98 105,93 C106,86 109,78 112,70 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>\n' % (
        s["colour"], s["dark"])
    return svg(175, 225, "The %s syrup's squeeze bottle, with a drop on its label." % name, defs, body)


# --- sprinkles ------------------------------------------------------------------------------------
# Each piece drawer draws about 50 units across, centred on the origin.

STRANDS = [("#FF7A9A", "#D4456A"), ("#FFE066", "#D9AE1E"), ("#7FE0C4", "#3FAE86"), ("#8FD3FF", "#4A9AD0"),
           ("#C9B2FF", "#8A6ED0")]


def strand(x, y, rot, col, k=1.0):
    fill, line = col
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="%s" '
            'transform="rotate(%d %s %s)"/>' % (f(x - 12 * k), f(y - 4.5 * k), f(24 * k), f(9 * k), f(4.5 * k),
                                                fill, line, f(2.5 * k), rot, f(x), f(y)))


def piece_rainbow():
    return (strand(-8, -11, 28, STRANDS[0]) + strand(10, -5, -48, STRANDS[1]) + strand(-9, 8, -14, STRANDS[2]) +
            strand(10, 13, 62, STRANDS[3]))


CHIP = "M0,-13 C4,-6 12,0 12,6 C12,13 6,15 0,15 C-6,15 -12,13 -12,6 C-12,0 -4,-6 0,-13 Z"


def chip(x, y, s, rot):
    return ('<g transform="translate(%s %s) rotate(%d) scale(%s)"><path d="%s" fill="#7A4A2E" stroke="#4A2814" '
            'stroke-width="3.5" stroke-linejoin="round"/><ellipse cx="-4" cy="3" rx="2.5" ry="4" fill="#B07A55"/></g>'
            % (f(x), f(y), rot, f(s), CHIP))


def piece_chips():
    return chip(-9, -4, 1.0, -12) + chip(10, 7, 0.9, 18)


HEART = "M0,20 C-14,10 -22,2 -22,-8 C-22,-16 -16,-21 -10,-21 C-5,-21 -2,-18 0,-14 C2,-18 5,-21 10,-21 C16,-21 22,-16 22,-8 C22,2 14,10 0,20 Z"


def piece_heart():
    return ('<path d="%s" fill="#FF7A9A" stroke="#D4456A" stroke-width="4" stroke-linejoin="round"/>'
            '<ellipse cx="-11" cy="-9" rx="5" ry="3" transform="rotate(-40 -11 -9)" fill="#FFFFFF" opacity="0.75"/>' % HEART)


def star_path(r_out, r_in):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = r_out if i % 2 == 0 else r_in
        pts.append((r * math.cos(a), r * math.sin(a)))
    return cl.poly(pts)


def piece_star():
    return ('<path d="%s" transform="translate(0 2)" fill="#FFE066" stroke="#E0B62E" stroke-width="4.5" stroke-linejoin="round"/>'
            '<ellipse cx="-5" cy="-5" rx="4" ry="2.5" transform="rotate(-30 -5 -5)" fill="#FFFFFF" opacity="0.8"/>'
            % star_path(21, 10))


def nut(x, y, rot, rnd):
    pts = []
    for i in range(6):
        a = 2 * math.pi * i / 6 + rnd.uniform(-0.25, 0.25)
        r = rnd.uniform(8, 11)
        pts.append((r * 1.25 * math.cos(a), r * math.sin(a)))
    face = [(px * 0.55 - 1.5, py * 0.5 - 2) for px, py in pts]
    return ('<g transform="translate(%s %s) rotate(%d)"><path d="%s" fill="#E8BE84" stroke="#A86A34" stroke-width="3.5" '
            'stroke-linejoin="round"/><path d="%s" fill="#F8DEB0"/></g>' % (f(x), f(y), rot, cl.poly(pts), cl.poly(face)))


def piece_nuts():
    rnd = random.Random("nuts")
    return nut(-9, -8, 20, rnd) + nut(10, -2, -30, rnd) + nut(-2, 12, 70, rnd)


def cherry(x, y, k=1.0, rot=0):
    """A glossy cherry on a curly stem: about 70 x 110 at k = 1, the fruit's middle at (x, y)."""
    return (
        '<g transform="translate(%s %s) rotate(%d) scale(%s)">'
        '<path d="M2,-28 C4,-52 14,-70 28,-80" fill="none" stroke="#3F8A2C" stroke-width="10" stroke-linecap="round"/>'
        '<path d="M2,-28 C4,-52 14,-70 28,-80" fill="none" stroke="#86C25C" stroke-width="4" stroke-linecap="round"/>'
        '<path d="M22,-74 C30,-90 50,-90 58,-82 C48,-70 32,-68 22,-74 Z" fill="#7CC85A" stroke="#3F8A2C" stroke-width="5" stroke-linejoin="round"/>'
        '<path d="M0,-26 C24,-40 44,-16 40,6 C36,28 16,36 0,34 C-16,36 -36,28 -40,6 C-44,-16 -24,-40 0,-26 Z" '
        'fill="url(#cherry)" stroke="#9E1C38" stroke-width="6" stroke-linejoin="round"/>'
        '<path d="M-2,-24 C0,-18 0,-14 -2,-10" fill="none" stroke="#9E1C38" stroke-width="4" stroke-linecap="round"/>'
        '<ellipse cx="-20" cy="-8" rx="10" ry="6" transform="rotate(-45 -20 -8)" fill="#FFFFFF" opacity="0.75"/>'
        '<circle cx="-8" cy="-20" r="3.5" fill="#FFFFFF" opacity="0.75"/>'
        "</g>" % (f(x), f(y), rot, f(k)))


CHERRY_DEFS = radial("cherry", [(0, "#FF8FA4"), (0.45, "#E8405E"), (1, "#B8203F")], -16, -14, 60)

SPRINKLES = {
    "rainbow": dict(piece=piece_rainbow, lid="#FF9DB8", lid_line="#D4456A", what="rainbow sugar strands"),
    "chocolate": dict(piece=piece_chips, lid="#B07A55", lid_line="#5E3520", what="chocolate chips"),
    "hearts": dict(piece=piece_heart, lid="#FFC9D6", lid_line="#D4456A", what="sugar hearts"),
    "stars": dict(piece=piece_star, lid="#8FD3FF", lid_line="#4A9AD0", what="sugar stars"),
    "nuts": dict(piece=piece_nuts, lid="#7FE0C4", lid_line="#3FAE86", what="chopped nuts"),
}


def shaker(name, sp):
    rnd = random.Random("shaker_" + name)
    jar = "M36,88 Q36,76 50,76 L126,76 Q140,76 140,88 L142,194 Q142,212 124,212 L52,212 Q34,212 34,194 Z"
    defs = linear("glass", [(0, "#FFFFFF"), (1, "#E6F4FC")])
    defs += linear("lid", [(0, mix(sp["lid"], "#FFFFFF", 0.35)), (1, sp["lid"])])
    defs += '    <clipPath id="jar"><path d="%s"/></clipPath>\n' % jar
    body = '  <ellipse cx="88" cy="214" rx="60" ry="8" fill="#7A4A2E" opacity="0.15"/>\n'
    body += '  <path d="%s" fill="url(#glass)"/>\n' % jar
    body += '  <g clip-path="url(#jar)">\n'
    # the jar filled to two thirds, pieces lying every which way
    y = 200
    row = 0
    while y > 112:
        x = 46 + (row % 2) * 16
        while x < 140:
            body += '    <g transform="translate(%s %s) scale(0.62) rotate(%d)">%s</g>\n' % (
                f(x + rnd.uniform(-4, 4)), f(y + rnd.uniform(-3, 3)), rnd.randint(0, 359), sp["piece"]())
            x += 30
        y -= 20
        row += 1
    body += "  </g>\n"
    body += '  <path d="%s" fill="none" stroke="#8FBFDC" stroke-width="7" stroke-linejoin="round"/>\n' % jar
    body += '  <path d="M50,96 L48,180" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="0.8"/>\n'
    # the shaker lid, domed, with holes
    body += '  <path d="M30,78 L30,62 Q30,34 88,30 Q146,34 146,62 L146,78 Z" fill="url(#lid)" stroke="%s" stroke-width="7" stroke-linejoin="round"/>\n' % sp["lid_line"]
    body += '  <rect x="24" y="66" width="128" height="22" rx="11" fill="url(#lid)" stroke="%s" stroke-width="7"/>\n' % sp["lid_line"]
    body += '  <g fill="%s">%s</g>\n' % (sp["lid_line"], "".join(
        '<circle cx="%d" cy="%d" r="4"/>' % (x, y) for x, y in [(68, 48), (88, 44), (108, 48), (78, 58), (98, 58)]))
    body += '  <path d="M52,46 Q66,38 80,37" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.8"/>\n'
    # two pieces jumping out
    body += '  <g transform="translate(150 20) scale(0.6) rotate(20)">%s</g>\n' % sp["piece"]()
    body += '  <g transform="translate(30 16) scale(0.5) rotate(-25)">%s</g>\n' % sp["piece"]()
    return svg(175, 225, "A shaker of %s: a glass jar with a holey lid." % sp["what"], defs, body)


def sprinkles():
    for name, sp in SPRINKLES.items():
        write("toppings", "sprinkle_" + name, svg(50, 50, "One piece of %s, as placed on the ice cream." % sp["what"], "",
                                                 '  <g transform="translate(25 25) scale(0.88)">%s</g>\n' % sp["piece"]()))
        write("toppings_thumb", "sprinkle_" + name, shaker(name, sp))
    write("toppings", "sprinkle_cherry", svg(100, 125, "A cherry for the top, on its curly stem.", CHERRY_DEFS,
                                            "  %s\n" % cherry(44, 86, 0.9)))
    body = '  <ellipse cx="88" cy="212" rx="68" ry="9" fill="#7A4A2E" opacity="0.15"/>\n'
    body += '  <ellipse cx="88" cy="150" rx="78" ry="16" fill="#A9D7F3" stroke="#6FB9E6" stroke-width="7"/>\n'
    body += "  %s\n  %s\n  %s\n" % (cherry(54, 144, 0.66, -14), cherry(120, 144, 0.66, 6), cherry(88, 124, 0.76, 0))
    body += ('  <path d="M10,150 Q16,208 88,208 Q160,208 166,150 A78,16 0 0 1 10,150 Z" fill="#CFEBFF" stroke="#6FB9E6" '
             'stroke-width="7" stroke-linejoin="round"/>\n')
    body += '  <path d="M30,176 Q52,194 88,196" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" opacity="0.85"/>\n'
    write("toppings_thumb", "sprinkle_cherry", svg(175, 225, "A little dish of cherries on their stems.", CHERRY_DEFS, body))


def main():
    cones()
    scoops()
    swirls()
    locked()
    trays()
    plate()
    syrups()
    sprinkles()


if __name__ == "__main__":
    main()
