#!/usr/bin/env python3
"""Writes the cream pictures of the mixing page: the liquid and stirring layers of the bowl
(assets/art/mixing/liquid_*, stir_*) and, for every cream ingredient, its raw heap, the two
mixed layers and the swirl that turns in the cream while it is mixed in (assets/art/cream_mix/<id>,
<id>_mix_1, <id>_mix_2, <id>_swirl).

The layers share the bowl's 700 x 450 canvas, so placed at the bowl's position they sit in its
opening. Every flavour is a colour plus a piece drawer; the same pieces make the raw heap and the
bits on the mixed surface. Random draws are seeded by id, so a rerun writes the same files.

Run from the repository root: python3 tools/art/cream_layers.py
"""

import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
MIXING = os.path.join(ROOT, "assets", "art", "mixing")
CREAM_MIX = os.path.join(ROOT, "assets", "art", "cream_mix")

# The surface of a full bowl: an ellipse just inside the opening; its near edge hides under the lip.
SX, SY, SRX, SRY = 350.0, 132.0, 292.0, 66.0


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def to_surface(u, v):
    return SX + SRX * u, SY + SRY * v


def poly(points):
    return "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points) + " Z"


def smooth(points):
    """Closed Catmull-Rom curve through the points, as cubic Beziers."""
    n = len(points)
    out = "M%s,%s" % (f(points[0][0]), f(points[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        out += " C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return out + " Z"


def open_smooth(points):
    out = "M%s,%s" % (f(points[0][0]), f(points[0][1]))
    n = len(points)
    for i in range(n - 1):
        p0, p1, p2 = points[max(i - 1, 0)], points[i], points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        out += " C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return out


def blob(cx, cy, rx, ry, rnd, wobble=0.06, n=10, phase=0.0):
    pts = []
    for i in range(n):
        a = phase + 2 * math.pi * i / n
        k = 1 + rnd.uniform(-wobble, wobble)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return smooth(pts)


def svg(w, h, comment, defs, body):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
        "  <!-- %s -->\n"
        "  <defs>\n%s  </defs>\n%s</svg>\n" % (w, h, w, h, comment, defs, body)
    )


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as out:
        out.write(text)


# --- pieces ---------------------------------------------------------------------------------------
# Each drawer returns SVG for one piece centred on the origin, about 50 units across at scale 1.


def piece_strawberry(rnd):
    return (
        '<path d="M0,-24 C16,-28 28,-14 24,2 C20,16 8,24 0,26 C-8,24 -20,16 -24,2 C-28,-14 -16,-28 0,-24 Z" '
        'fill="#FF5C7C" stroke="#C42A4E" stroke-width="6"/>'
        '<path d="M0,-14 C10,-16 16,-8 13,2 C10,10 4,14 0,15 C-4,14 -10,10 -13,2 C-16,-8 -10,-16 0,-14 Z" fill="#FFB3C4"/>'
        '<g fill="#FFE38A"><ellipse cx="-15" cy="-8" rx="2" ry="3"/><ellipse cx="16" cy="-6" rx="2" ry="3"/>'
        '<ellipse cx="-10" cy="14" rx="2" ry="3"/><ellipse cx="11" cy="14" rx="2" ry="3"/></g>'
        '<ellipse cx="-6" cy="-6" rx="4" ry="2.5" fill="#FFFFFF" opacity="0.7"/>'
    )


def piece_chocolate(rnd):
    return (
        '<rect x="-22" y="-20" width="44" height="40" rx="8" fill="#8E5634" stroke="#4E2C18" stroke-width="6"/>'
        '<path d="M-14,10 L-14,-10 Q-14,-13 -11,-13 L12,-13" fill="none" stroke="#B07650" stroke-width="4" stroke-linecap="round"/>'
        '<path d="M14,-10 L14,10 Q14,13 11,13 L-10,13" fill="none" stroke="#5E3520" stroke-width="4" stroke-linecap="round"/>'
    )


def piece_banana(rnd):
    dots = "".join(
        '<circle cx="%s" cy="%s" r="2.2"/>' % (f(9 * math.cos(a)), f(9 * math.sin(a)))
        for a in [i * 2 * math.pi / 5 + 0.3 for i in range(5)]
    )
    return (
        '<circle r="24" fill="#FFF1B5" stroke="#D9A93A" stroke-width="6"/>'
        '<circle r="15" fill="none" stroke="#F5DC86" stroke-width="3"/>'
        '<g fill="#B98A3A">%s</g>'
        '<ellipse cx="-9" cy="-12" rx="5" ry="3" transform="rotate(-30 -9 -12)" fill="#FFFFFF" opacity="0.8"/>' % dots
    )


def piece_mango(rnd):
    return (
        '<rect x="-21" y="-21" width="42" height="42" rx="11" fill="#FFB43C" stroke="#E0781C" stroke-width="6"/>'
        '<path d="M-21,-4 Q-21,-21 -4,-21 L21,-21 Q21,-10 10,-10 L-10,-10 Q-10,-4 -21,-4 Z" fill="#FFD27A"/>'
        '<ellipse cx="-8" cy="-13" rx="5" ry="2.5" fill="#FFFFFF" opacity="0.7"/>'
    )


def piece_blueberry(rnd):
    return (
        '<circle r="22" fill="#5A68DC" stroke="#2E3A9A" stroke-width="6"/>'
        '<path d="M0,-12 L2.5,-6 L8,-5 L3.5,-1 L5,5 L0,2 L-5,5 L-3.5,-1 L-8,-5 L-2.5,-6 Z" fill="#2E3A9A"/>'
        '<ellipse cx="-9" cy="-10" rx="6" ry="3.5" transform="rotate(-35 -9 -10)" fill="#FFFFFF" opacity="0.55"/>'
    )


def piece_mint(rnd):
    return (
        '<path d="M0,-26 C18,-18 22,6 0,26 C-22,6 -18,-18 0,-26 Z" fill="#6BD3A8" stroke="#2E9A72" stroke-width="6" stroke-linejoin="round"/>'
        '<path d="M0,-18 L0,20 M0,-4 L-9,-12 M0,6 L9,-2 M0,-4 L9,-12 M0,6 L-9,-2" fill="none" stroke="#2E9A72" stroke-width="3" stroke-linecap="round"/>'
        '<ellipse cx="-7" cy="-6" rx="3" ry="6" fill="#FFFFFF" opacity="0.45"/>'
    )


def wheel(fill, rind, flesh, pith):
    spokes = "".join(
        '<path d="M0,0 L%s,%s" />' % (f(15 * math.cos(a)), f(15 * math.sin(a)))
        for a in [i * 2 * math.pi / 7 for i in range(7)]
    )
    return (
        '<circle r="25" fill="%s" stroke="%s" stroke-width="6"/>'
        '<circle r="18" fill="%s"/>'
        '<g stroke="%s" stroke-width="3" stroke-linecap="round">%s</g>'
        '<circle r="3" fill="%s"/>'
        '<ellipse cx="-8" cy="-10" rx="5" ry="2.5" transform="rotate(-35 -8 -10)" fill="#FFFFFF" opacity="0.7"/>'
        % (fill, rind, flesh, pith, spokes, pith)
    )


def piece_lemon(rnd):
    return wheel("#FFE04A", "#D9AE1E", "#FFF08A", "#FFFBE0")


def piece_orange(rnd):
    return wheel("#FF9A3C", "#D8661A", "#FFB968", "#FFF0DC")


def piece_cherry(rnd):
    return (
        '<path d="M2,-16 C4,-28 12,-34 20,-36" fill="none" stroke="#3F8A2C" stroke-width="8" stroke-linecap="round"/>'
        '<path d="M2,-16 C4,-28 12,-34 20,-36" fill="none" stroke="#86C25C" stroke-width="3" stroke-linecap="round"/>'
        '<path d="M0,-14 C14,-22 26,-8 22,6 C18,20 6,24 0,22 C-6,24 -18,20 -22,6 C-26,-8 -14,-22 0,-14 Z" '
        'fill="#E23B5A" stroke="#9E1C38" stroke-width="6"/>'
        '<ellipse cx="-10" cy="-4" rx="6" ry="3.5" transform="rotate(-40 -10 -4)" fill="#FFFFFF" opacity="0.7"/>'
    )


def piece_caramel(rnd):
    return (
        '<rect x="-20" y="-17" width="40" height="34" rx="12" fill="#E6973A" stroke="#A8621E" stroke-width="6"/>'
        '<path d="M-12,-7 Q-4,-12 8,-10" fill="none" stroke="#FFD9A0" stroke-width="5" stroke-linecap="round"/>'
        '<circle cx="11" cy="6" r="2.5" fill="#FFD9A0"/>'
    )


def piece_cookie(rnd):
    pts = []
    n = 7
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.uniform(-0.2, 0.2)
        r = 23 * rnd.uniform(0.8, 1.1)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return (
        '<path d="%s" fill="#E2AA6A" stroke="#A86A34" stroke-width="6" stroke-linejoin="round"/>'
        '<g fill="#5E3520"><rect x="-10" y="-9" width="8" height="7" rx="2" transform="rotate(20 -6 -5)"/>'
        '<rect x="4" y="2" width="8" height="7" rx="2" transform="rotate(-15 8 5)"/><circle cx="6" cy="-10" r="3"/></g>'
        '<ellipse cx="-8" cy="8" rx="4" ry="2" fill="#FFF6E5" opacity="0.6"/>' % poly(pts)
    )


def piece_watermelon(rnd):
    return (
        '<path d="M-22,-18 L22,-18 Q26,-18 24,-14 L4,20 Q0,26 -4,20 L-24,-14 Q-26,-18 -22,-18 Z" '
        'fill="#FF5E6E" stroke="#C42A4E" stroke-width="6" stroke-linejoin="round"/>'
        '<path d="M-22,-18 L22,-18" stroke="#5DB43C" stroke-width="8" stroke-linecap="round"/>'
        '<g fill="#3B2418"><ellipse cx="-8" cy="-6" rx="2.2" ry="3.5"/><ellipse cx="7" cy="-6" rx="2.2" ry="3.5"/>'
        '<ellipse cx="0" cy="6" rx="2.2" ry="3.5"/></g>'
    )


def piece_coconut(rnd):
    return (
        '<path d="M-22,-14 Q0,-22 22,-14 L20,12 Q0,20 -20,12 Z" fill="#8A5A36" stroke="#5E3A22" stroke-width="6" stroke-linejoin="round"/>'
        '<path d="M-18,-12 Q0,-19 18,-12 L17,4 Q0,11 -17,4 Z" fill="#FFFFFF"/>'
        '<path d="M-10,12 L-8,16 M2,14 L3,18 M12,11 L14,15" stroke="#5E3A22" stroke-width="2.5" stroke-linecap="round"/>'
        '<ellipse cx="-6" cy="-8" rx="6" ry="2.5" fill="#EDE6DA"/>'
    )


def piece_vanilla(rnd):
    return (
        '<path d="M-26,6 C-14,-6 12,-10 26,-6 C14,0 -10,6 -26,10 Z" fill="#5E3A22" stroke="#3B2418" stroke-width="4" stroke-linejoin="round"/>'
        '<path d="M-18,4 C-6,-2 8,-4 18,-4" fill="none" stroke="#8A5A36" stroke-width="2.5" stroke-linecap="round"/>'
    )


# --- flavours -------------------------------------------------------------------------------------
# colour: the cream's fill, light: its lighter top, dark: outline and shade, piece: the bits,
# dollop: a raw picture that is a spoonful of cream with a few pieces rather than a heap,
# flecks: tiny dots on the surface.

FLAVOURS = {
    "vanilla": dict(colour="#FFF0C4", light="#FFFAE8", dark="#E2C27A", piece=piece_vanilla, dollop=True, flecks="#5E3A22"),
    "strawberry": dict(colour="#FF9DB8", light="#FFD0DD", dark="#D9567A", piece=piece_strawberry),
    "chocolate": dict(colour="#8E5A3A", light="#B07A55", dark="#5A3420", piece=piece_chocolate),
    "banana": dict(colour="#FCE7A0", light="#FFF6D2", dark="#D9B450", piece=piece_banana),
    "mango": dict(colour="#FFBE45", light="#FFDB8C", dark="#E0861E", piece=piece_mango),
    "blueberry": dict(colour="#9A9CF0", light="#C4C6FF", dark="#5558C4", piece=piece_blueberry),
    "mint": dict(colour="#9FE8CC", light="#D2F8EA", dark="#3FAE86", piece=piece_mint),
    "lemon": dict(colour="#FFEA4E", light="#FFF6A8", dark="#D9B81E", piece=piece_lemon),
    "orange": dict(colour="#FF9A45", light="#FFC48A", dark="#D8661A", piece=piece_orange),
    "cherry": dict(colour="#E2466A", light="#F27D98", dark="#A51E42", piece=piece_cherry),
    "caramel": dict(colour="#C98A44", light="#E8B676", dark="#9C5E22", piece=piece_caramel),
    "cookie": dict(colour="#E8D6BE", light="#F7EDDF", dark="#A88866", piece=piece_cookie, flecks="#5E3520"),
    "watermelon": dict(colour="#FF7A7A", light="#FFB0AA", dark="#D0404E", piece=piece_watermelon, flecks="#3B2418"),
    "coconut": dict(colour="#FBFAF6", light="#FFFFFF", dark="#C9B8A4", piece=piece_coconut),
}


# --- the bowl's surface ---------------------------------------------------------------------------


def surface_gradient(gid, light, colour, dark):
    return (
        '    <radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="290" cy="100" r="340" '
        'gradientTransform="translate(290 100) scale(1 0.4) translate(-290 -100)">\n'
        '      <stop offset="0" stop-color="%s"/><stop offset="0.6" stop-color="%s"/><stop offset="1" stop-color="%s"/>\n'
        "    </radialGradient>\n" % (gid, light, colour, mix_hex(colour, dark, 0.35))
    )


def surface_clip(cid):
    return '    <clipPath id="%s"><ellipse cx="%s" cy="%s" rx="%s" ry="%s"/></clipPath>\n' % (
        cid, f(SX), f(SY), f(SRX), f(SRY))


def surface(fill, dark):
    """The surface ellipse with a shaded back edge, where the cream meets the far wall."""
    return (
        '  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="7"/>\n'
        '  <path d="M%s,%s A%s,%s 0 0 1 %s,%s A%s,%s 0 0 0 %s,%s Z" fill="%s" opacity="0.25"/>\n'
        % (f(SX), f(SY), f(SRX), f(SRY), fill, dark,
           f(SX - SRX + 4), f(SY), f(SRX - 4), f(SRY - 4), f(SX + SRX - 4), f(SY),
           f(SRX - 4), f(SRY - 28), f(SX - SRX + 4), f(SY), dark)
    )


def gleam():
    return (
        '  <path d="M170,112 C220,96 280,90 330,90" fill="none" stroke="#FFFFFF" stroke-width="9" '
        'stroke-linecap="round" opacity="0.55"/>\n'
        '  <circle cx="356" cy="90" r="5" fill="#FFFFFF" opacity="0.55"/>\n'
    )


def mix_hex(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def spiral_band(turns, r0, r1, w0, w1, phase, steps=90):
    """A spiral arm in the unit disc mapped onto the surface, as a closed outline."""
    outer, inner = [], []
    total = turns * 2 * math.pi
    for i in range(steps + 1):
        t = i / steps
        a = phase + t * total
        r = r0 + (r1 - r0) * t
        w = w0 + (w1 - w0) * math.sin(min(1.0, t * 1.3) * math.pi / 2)
        outer.append(to_surface((r + w) * math.cos(a), (r + w) * math.sin(a)))
        inner.append(to_surface(max(0.0, r - w) * math.cos(a), max(0.0, r - w) * math.sin(a)))
    return smooth(outer + inner[::-1])


def spiral_line(turns, r0, r1, phase, steps=70):
    pts = []
    total = turns * 2 * math.pi
    for i in range(steps + 1):
        t = i / steps
        a = phase + t * total
        r = r0 + (r1 - r0) * t
        pts.append(to_surface(r * math.cos(a), r * math.sin(a)))
    return open_smooth(pts)


def surface_spots(rnd, count, vmin=-0.75, vmax=0.5, margin=0.86):
    """Spread-out points on the visible part of the surface (the near edge hides under the lip)."""
    pts = []
    tries = 0
    while len(pts) < count and tries < 4000:
        tries += 1
        u, v = rnd.uniform(-margin, margin), rnd.uniform(vmin, vmax)
        if u * u + v * v > margin * margin:
            continue
        x, y = to_surface(u, v)
        if all((x - px) ** 2 + ((y - py) * 3) ** 2 > 95 ** 2 for px, py in pts):
            pts.append((x, y))
    return pts


def bits(rnd, fl, count, scale):
    out = ""
    for x, y in surface_spots(rnd, count):
        s = scale * rnd.uniform(0.85, 1.1)
        out += '  <g transform="translate(%s %s) scale(%s %s) rotate(%d)">%s</g>\n' % (
            f(x), f(y), f(s), f(s * 0.72), rnd.randint(-40, 40), fl["piece"](rnd))
    return out


def flecks(rnd, colour, count):
    out = '  <g fill="%s" opacity="0.8">' % colour
    for _ in range(count):
        u, v = rnd.uniform(-0.9, 0.9), rnd.uniform(-0.85, 0.6)
        if u * u + v * v > 0.8:
            continue
        x, y = to_surface(u, v)
        out += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>' % (f(x), f(y), f(rnd.uniform(1.8, 3)), f(rnd.uniform(1.2, 2)))
    return out + "</g>\n"


def folds(colour, phase):
    """Soft ridges of whipped cream following the stir."""
    return '  <path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" opacity="0.5"/>\n' % (
        spiral_line(1.1, 0.15, 0.75, phase), colour)


# --- cream_mix ------------------------------------------------------------------------------------


def mix_1(fid, fl):
    rnd = random.Random(fid + "_1")
    defs = surface_gradient("cream", fl["light"], fl["colour"], fl["dark"]) + surface_clip("surface")
    body = surface("url(#cream)", fl["dark"])
    body += '  <g clip-path="url(#surface)">\n'
    body += folds(fl["light"], rnd.uniform(0, 6.28))
    body += '  <path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.3"/>\n' % (
        spiral_line(0.9, 0.3, 0.8, rnd.uniform(0, 6.28)), fl["dark"])
    if "flecks" in fl:
        body += flecks(rnd, fl["flecks"], 40)
    body += bits(rnd, fl, 9, 1.0)
    body += "  </g>\n" + gleam()
    name = fid.replace("_", " ")
    return svg(700, 450, "The bowl's cream mixed with %s: its colour, a few pieces on top." % name, defs, body)


# The second flavour's arm: turns, start and end radius, start and end half-width. Its inner edge
# ends outside the surface, so the clip leaves no straight cut; it covers a little over half.
ARM = (1.25, 0.0, 1.5, 0.08, 0.42)


def mix_2(fid, fl):
    rnd = random.Random(fid + "_2")
    phase = rnd.uniform(0, 6.28)
    defs = surface_gradient("cream", fl["light"], fl["colour"], fl["dark"]) + surface_clip("surface")
    band = spiral_band(ARM[0], ARM[1], ARM[2], ARM[3], ARM[4], phase)
    body = '  <g clip-path="url(#surface)">\n'
    body += '  <path d="%s" fill="url(#cream)" stroke="%s" stroke-width="7" stroke-linejoin="round"/>\n' % (band, fl["dark"])
    body += '  <clipPath id="arm"><path d="%s"/></clipPath>\n' % band
    body += '  <g clip-path="url(#arm)">\n'
    body += '  <path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" opacity="0.55"/>\n' % (
        spiral_line(ARM[0], ARM[1], ARM[2], phase), fl["light"])
    if "flecks" in fl:
        body += flecks(rnd, fl["flecks"], 40)
    pieces = ""
    for i in range(6):
        t = 0.3 + 0.11 * i
        a = phase + t * ARM[0] * 2 * math.pi
        r = ARM[1] + (ARM[2] - ARM[1]) * t
        if r > 0.85:
            continue
        x, y = to_surface(r * math.cos(a), r * math.sin(a))
        if y > SY + SRY * 0.55:
            continue
        s = 0.8 * rnd.uniform(0.85, 1.05)
        pieces += '  <g transform="translate(%s %s) scale(%s %s) rotate(%d)">%s</g>\n' % (
            f(x), f(y), f(s), f(s * 0.72), rnd.randint(-40, 40), fl["piece"](rnd))
    body += "  </g>\n" + pieces + "  </g>\n"
    name = fid.replace("_", " ")
    return svg(700, 450, "A second flavour, %s, swirled into the cream already in the bowl: one wide arm "
               "over about half of the surface." % name, defs, body)


def dollop(fl, rnd):
    """A soft spoonful of cream, three rounded tiers and a curl on top."""
    c, light, dark = fl["colour"], fl["light"], fl["dark"]
    g = ('  <path d="M30,170 C14,160 20,132 46,130 C40,106 62,90 86,98 C90,72 118,60 138,72 '
         'C156,58 186,70 184,96 C208,94 226,114 214,134 C236,140 238,164 220,172 C170,184 80,184 30,170 Z" '
         'fill="url(#raw)" stroke="%s" stroke-width="7" stroke-linejoin="round"/>\n'
         '  <path d="M48,132 C70,144 100,146 122,138" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.6"/>\n'
         '  <path d="M138,140 C164,146 192,142 212,134" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.6"/>\n'
         '  <path d="M88,100 C104,112 130,112 150,102" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.6"/>\n'
         '  <path d="M40,156 C46,146 56,142 68,140" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" opacity="0.8"/>\n'
         '  <path d="M110,76 C116,70 124,68 132,70" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.8"/>\n'
         % (dark, dark, dark, dark))
    return g


def raw(fid, fl):
    rnd = random.Random(fid + "_raw")
    defs = ('    <linearGradient id="raw" x1="0" y1="0" x2="0" y2="1">\n'
            '      <stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>\n'
            "    </linearGradient>\n" % (fl["light"], fl["colour"]))
    body = '  <ellipse cx="125" cy="180" rx="100" ry="13" fill="#7A4A2E" opacity="0.15"/>\n'
    if fl.get("dollop"):
        body += dollop(fl, rnd)
        if "flecks" in fl:
            body += '  <g fill="%s" opacity="0.8">' % fl["flecks"]
            for x, y in [(70, 150), (96, 158), (130, 152), (160, 160), (186, 146), (118, 112), (146, 118), (90, 118), (140, 84), (168, 106)]:
                body += '<ellipse cx="%d" cy="%d" rx="2.6" ry="1.8"/>' % (x + rnd.randint(-4, 4), y + rnd.randint(-4, 4))
            body += "</g>\n"
        spots = [(190, 160, 1.6, -24), (62, 164, 1.3, 160)]
        for x, y, s, r in spots:
            body += '  <g transform="translate(%d %d) scale(%s) rotate(%d)">%s</g>\n' % (x, y, f(s), r, fl["piece"](rnd))
        return svg(250, 200, "Raw %s for the bowl: a soft spoonful." % fid, defs, body)
    # rows of a rounded mound, each piece nudged so no two heaps stack alike
    spots = []
    for y, n, half in [(150, 4, 78), (118, 4, 64), (86, 3, 44), (58, 2, 22)]:
        for k in range(n):
            if y < 150 and rnd.random() < 0.15:
                continue
            x = 125 - half + 2 * half * k / max(1, n - 1)
            spots.append((x + rnd.uniform(-8, 8), y + rnd.uniform(-6, 6)))
    # a piece rolled off to one side
    spots.append((rnd.choice([40, 210]), 166))
    for x, y in sorted(spots, key=lambda p: p[1]):
        s = rnd.uniform(0.98, 1.2)
        body += '  <g transform="translate(%s %s) scale(%s) rotate(%d)">%s</g>\n' % (
            f(x), f(y), f(s), rnd.randint(-40, 40), fl["piece"](rnd))
    return svg(250, 200, "Raw %s for the bowl: a little heap of pieces." % fid, defs, body)


# --- the bowl's liquids and stirring --------------------------------------------------------------


def grains(rnd, count, cx, cy, rx, ry, vmax=0.55):
    out = '  <g fill="#FFFFFF" stroke="#B8C6D6" stroke-width="2" stroke-linejoin="round">'
    n = 0
    while n < count:
        u, v = rnd.uniform(-1, 1), rnd.uniform(-1, vmax)
        if u * u + v * v > 1:
            continue
        n += 1
        x, y = cx + rx * u, cy + ry * v
        out += '<rect x="%s" y="%s" width="9" height="9" rx="2" transform="rotate(%d %s %s)"/>' % (
            f(x - 4.5), f(y - 4.5), rnd.randint(0, 89), f(x), f(y))
    return out + "</g>\n"


def liquids():
    milk_defs = ('    <linearGradient id="milk" x1="0" y1="0" x2="0" y2="1">\n'
                 '      <stop offset="0" stop-color="#EEF3F8"/><stop offset="0.5" stop-color="#FFFFFF"/><stop offset="1" stop-color="#F6F8FB"/>\n'
                 "    </linearGradient>\n")
    body = ('  <ellipse cx="350" cy="150" rx="270" ry="56" fill="url(#milk)" stroke="#D3DEE8" stroke-width="7"/>\n'
            '  <path d="M84,150 A266,52 0 0 1 616,150 A266,30 0 0 0 84,150 Z" fill="#C9D6E2" opacity="0.35"/>\n'
            '  <path d="M190,128 C240,114 300,110 350,110" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round"/>\n'
            '  <path d="M420,124 C460,126 500,132 530,140" fill="none" stroke="#E2EAF2" stroke-width="6" stroke-linecap="round"/>\n')
    write(MIXING, "liquid_milk", svg(700, 450, "Milk in the bowl: a white pool low in the bowl.", milk_defs, body))

    cream_defs = surface_gradient("cream", "#FFF9DC", "#FFEEA8", "#E6C25E")
    body = surface("url(#cream)", "#E6C25E")
    body += ('  <path d="M120,136 C170,116 250,108 330,112 C380,114 420,124 450,138" fill="none" stroke="#FFF9DC" stroke-width="10" stroke-linecap="round" opacity="0.8"/>\n'
             '  <path d="M250,150 C300,140 380,138 470,148 C520,154 560,150 590,140" fill="none" stroke="#F0D27A" stroke-width="6" stroke-linecap="round" opacity="0.6"/>\n'
             '  <path d="M140,160 C180,166 220,166 250,162" fill="none" stroke="#F0D27A" stroke-width="6" stroke-linecap="round" opacity="0.5"/>\n')
    body += gleam()
    write(MIXING, "liquid_cream", svg(700, 450, "Cream poured over the milk: a thick pale-yellow layer up to the rim.", cream_defs, body))

    rnd = random.Random("sugar")
    body = grains(rnd, 90, SX, SY - 4, 250, 52)
    body += grains(rnd, 50, SX + 10, SY - 6, 110, 26)
    write(MIXING, "liquid_sugar", svg(700, 450, "Sugar sprinkled on the cream: loose grains, a little heap in the middle.", "", body))

    egg_defs = ('    <radialGradient id="yolk" cx="0.4" cy="0.35" r="0.7">\n'
                '      <stop offset="0" stop-color="#FFE27A"/><stop offset="0.6" stop-color="#FFB82E"/><stop offset="1" stop-color="#F59A1A"/>\n'
                "    </radialGradient>\n")
    rnd = random.Random("egg")
    white = blob(350, 128, 150, 46, rnd, wobble=0.1, n=9, phase=0.3)
    body = ('  <path d="%s" fill="#FFFDF6" fill-opacity="0.92" stroke="#E6DCC4" stroke-width="6" stroke-linejoin="round"/>\n'
            '  <ellipse cx="356" cy="122" rx="54" ry="34" fill="url(#yolk)" stroke="#E0861E" stroke-width="6"/>\n'
            '  <ellipse cx="338" cy="110" rx="16" ry="6" transform="rotate(-12 338 110)" fill="#FFFFFF" opacity="0.8"/>\n'
            '  <path d="M244,120 C260,108 280,102 296,100" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"/>\n' % white)
    write(MIXING, "liquid_egg", svg(700, 450, "The cracked egg on top: a round yolk in its white.", egg_defs, body))


def stirs():
    # From separate layers to one smooth cream: the base warms up, the milk and yolk swirls thin
    # out, and only soft spiral marks are left in the last step.
    steps = [
        dict(base="#FFEBA0", milk=(0.95, 0.12, 0.28), yolk=(0.7, 0.06, 0.09), grains=40, marks=0.0),
        dict(base="#FFEDB0", milk=(1.6, 0.07, 0.16), yolk=(1.4, 0.035, 0.05), grains=18, marks=0.25),
        dict(base="#FFF0BE", milk=(2.2, 0.035, 0.07), yolk=None, grains=0, marks=0.45),
        dict(base="#FFF3CC", milk=None, yolk=None, grains=0, marks=0.3),
    ]
    for i, st in enumerate(steps, 1):
        rnd = random.Random("stir%d" % i)
        dark = "#E2C27A"
        defs = surface_gradient("cream", "#FFFBEA", st["base"], dark) + surface_clip("surface")
        body = surface("url(#cream)", dark) + '  <g clip-path="url(#surface)">\n'
        if st["milk"]:
            turns, w0, w1 = st["milk"]
            body += '  <path d="%s" fill="#FFFFFF" opacity="0.9"/>\n' % spiral_band(turns, 0.04, 0.9, w0, w1, 0.6)
        if st["yolk"]:
            turns, w0, w1 = st["yolk"]
            body += '  <path d="%s" fill="#FFC23E" opacity="0.85"/>\n' % spiral_band(turns, 0.02, 0.7, w0, w1, 3.6)
        if st["marks"]:
            body += '  <path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" opacity="%s"/>\n' % (
                spiral_line(2.3, 0.04, 0.9, 1.8), dark, f(st["marks"]))
            body += '  <path d="%s" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" opacity="%s"/>\n' % (
                spiral_line(2.3, 0.1, 0.96, 1.8), f(st["marks"] + 0.2))
        if st["grains"]:
            body += grains(rnd, st["grains"], SX, SY, 240, 52)
        body += "  </g>\n" + gleam()
        what = ["the layers start to swirl together", "milk and yolk drawn out in a spiral",
                "nearly one colour, spiral marks left", "one smooth pale cream"][i - 1]
        write(MIXING, "stir_%d" % i, svg(700, 450, "Stirring, step %d of 4: %s." % (i, what), defs, body))


# The swirl is drawn round, on a 500 x 500 canvas; the game squashes it onto the surface and turns it.
SWIRL_C, SWIRL_R = 250.0, 235.0


def swirl(fid, fl):
    rnd = random.Random(fid + "_swirl")
    phase = rnd.uniform(0, 6.28)

    def disc(u, v):
        return SWIRL_C + SWIRL_R * u, SWIRL_C + SWIRL_R * v

    def arm(turns, r0, r1, w0, w1, ph, steps=90):
        outer, inner = [], []
        total = turns * 2 * math.pi
        for i in range(steps + 1):
            t = i / steps
            a = ph + t * total
            r = r0 + (r1 - r0) * t
            w = w0 + (w1 - w0) * math.sin(t * math.pi)
            outer.append(disc((r + w) * math.cos(a), (r + w) * math.sin(a)))
            inner.append(disc(max(0.0, r - w) * math.cos(a), max(0.0, r - w) * math.sin(a)))
        return smooth(outer + inner[::-1])

    def line(turns, r0, r1, ph, steps=70):
        total = turns * 2 * math.pi
        return open_smooth([disc((r0 + (r1 - r0) * i / steps) * math.cos(ph + i / steps * total),
                                 (r0 + (r1 - r0) * i / steps) * math.sin(ph + i / steps * total))
                            for i in range(steps + 1)])

    body = ""
    for k in range(2):
        ph = phase + k * math.pi
        body += '  <path d="%s" fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round" opacity="0.9"/>\n' % (
            arm(1.1, 0.05, 0.92, 0.03, 0.13, ph), fl["colour"], fl["dark"])
        body += '  <path d="%s" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round" opacity="0.8"/>\n' % (
            line(1.1, 0.08, 0.85, ph), fl["light"])
    name = fid.replace("_", " ")
    return svg(500, 500, "%s swirling into the cream while the mixer runs: two arms of its colour, drawn "
               "round; the game squashes it onto the bowl's surface and turns it." % name.capitalize(), "", body)


def main():
    liquids()
    stirs()
    for fid, fl in FLAVOURS.items():
        write(CREAM_MIX, fid, raw(fid, fl))
        write(CREAM_MIX, fid + "_mix_1", mix_1(fid, fl))
        write(CREAM_MIX, fid + "_mix_2", mix_2(fid, fl))
        write(CREAM_MIX, fid + "_swirl", swirl(fid, fl))


if __name__ == "__main__":
    main()
