#!/usr/bin/env python3
"""Writes the panda: the parlour's red panda in every pose (assets/art/panda/<pose>), the two
pictures laid over a pose to blink and to talk (panda/blink, panda/mouth_open), and the pictures
its speech bubble shows (assets/art/ui/bubble/<id>), made from the game's own art.

Every pose shares one canvas and one head, so the blink and the open mouth fit any pose and a
change of pose never makes the panda jump; only the paws, the eyes and the mouth differ.

Run from the repository root: python3 tools/art/panda_art.py
"""

import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ART = os.path.join(ROOT, "assets", "art")
W, H = 375, 425

DEFS = """  <defs>
    <radialGradient id="fur" gradientUnits="userSpaceOnUse" cx="160" cy="120" r="260">
      <stop offset="0" stop-color="#FFB36B"/><stop offset="0.55" stop-color="#F0843C"/><stop offset="1" stop-color="#D9652A"/>
    </radialGradient>
    <radialGradient id="body" gradientUnits="userSpaceOnUse" cx="180" cy="330" r="200">
      <stop offset="0" stop-color="#F59552"/><stop offset="1" stop-color="#C9581F"/>
    </radialGradient>
    <linearGradient id="dark" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#7A3F2A"/><stop offset="1" stop-color="#55291A"/>
    </linearGradient>
    <radialGradient id="cheek" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#FF4F7B" stop-opacity="0.5"/><stop offset="1" stop-color="#FF4F7B" stop-opacity="0"/>
    </radialGradient>
  </defs>
"""

BODY = """    <!-- shoulders and chest -->
    <path d="M40,430 C44,350 100,300 186,298 C270,298 326,346 334,430 Z" fill="url(#body)" stroke="#A8481A" stroke-width="12"/>
"""
LEFT_ARM_DOWN = """    <path d="M40,430 C42,376 64,344 104,326 C126,352 130,396 124,430 Z" fill="url(#dark)" stroke="#3F1E12" stroke-width="12"/>
"""
RIGHT_ARM_DOWN = """    <path d="M334,430 C332,376 310,344 270,326 C248,352 244,396 250,430 Z" fill="url(#dark)" stroke="#3F1E12" stroke-width="12"/>
"""

HEAD = """    <!-- ears -->
    <path d="M56,118 C40,70 52,30 80,22 C110,16 140,46 146,78 Z" fill="url(#fur)" stroke="#A8481A" stroke-width="12"/>
    <path d="M74,94 C66,66 72,44 86,40 C104,38 118,58 122,76 Z" fill="#4A2418"/>
    <path d="M64,108 C52,72 60,36 80,28" fill="none" stroke="#FFF6E5" stroke-width="10"/>
    <path d="M254,78 C262,44 292,16 322,22 C350,30 360,70 342,118 Z" fill="url(#fur)" stroke="#A8481A" stroke-width="12"/>
    <path d="M278,76 C284,56 298,38 314,40 C328,44 334,66 326,94 Z" fill="#4A2418"/>
    <path d="M334,108 C346,72 338,36 318,28" fill="none" stroke="#FFF6E5" stroke-width="10"/>
    <!-- head -->
    <path d="M198,56 C278,56 334,102 336,168 C338,238 276,290 198,290 C120,290 60,240 62,168 C64,102 118,56 198,56 Z" fill="url(#fur)" stroke="#A8481A" stroke-width="12"/>
    <path d="M96,128 C104,100 130,78 164,70" fill="none" stroke="#FFD2A8" stroke-width="10" opacity="0.9"/>
    <!-- the cream mask: eyebrows, cheeks and muzzle -->
    <ellipse cx="150" cy="118" rx="26" ry="14" transform="rotate(-14 150 118)" fill="#FFF6E5"/>
    <ellipse cx="248" cy="118" rx="26" ry="14" transform="rotate(14 248 118)" fill="#FFF6E5"/>
    <path d="M84,196 C96,160 130,160 150,184 C170,206 176,236 198,238 C220,236 226,206 246,184 C266,160 300,160 312,196 C318,240 268,280 198,282 C128,280 78,240 84,196 Z" fill="#FFF6E5" stroke="#E8CFA8" stroke-width="6"/>
    <!-- tear stripes -->
    <path d="M138,186 C130,210 132,234 144,252" fill="none" stroke="#B4562A" stroke-width="12" opacity="0.7"/>
    <path d="M258,186 C266,210 264,234 252,252" fill="none" stroke="#B4562A" stroke-width="12" opacity="0.7"/>
    <ellipse cx="112" cy="226" rx="20" ry="12" fill="url(#cheek)"/>
    <ellipse cx="286" cy="226" rx="20" ry="12" fill="url(#cheek)"/>
    <!-- nose -->
    <path d="M180,206 Q198,196 216,206 Q212,222 198,226 Q184,222 180,206 Z" fill="#3A2018" stroke="#2B1710" stroke-width="5"/>
    <ellipse cx="191" cy="206" rx="6" ry="3" fill="#FFFFFF" opacity="0.6"/>
    <path d="M198,226 L198,234" fill="none" stroke="#3A2018" stroke-width="6"/>
"""

EYES = {
    "open": """    <ellipse cx="148" cy="160" rx="24" ry="27" fill="#3A2018"/>
    <circle cx="140" cy="150" r="10" fill="#FFFFFF"/><circle cx="156" cy="170" r="4.5" fill="#FFFFFF"/>
    <ellipse cx="250" cy="160" rx="24" ry="27" fill="#3A2018"/>
    <circle cx="242" cy="150" r="10" fill="#FFFFFF"/><circle cx="258" cy="170" r="4.5" fill="#FFFFFF"/>
""",
    # Laughing: upturned arcs.
    "happy": """    <path d="M124,170 Q148,136 172,170" fill="none" stroke="#3A2018" stroke-width="11"/>
    <path d="M226,170 Q250,136 274,170" fill="none" stroke="#3A2018" stroke-width="11"/>
""",
    # Tasting: closed, content, lashes down.
    "closed": """    <path d="M124,158 Q148,182 172,158" fill="none" stroke="#3A2018" stroke-width="10"/>
    <path d="M226,158 Q250,182 274,158" fill="none" stroke="#3A2018" stroke-width="10"/>
""",
    # Surprised: round and wide, small bright pupils.
    "wide": """    <ellipse cx="148" cy="158" rx="27" ry="31" fill="#FFFFFF" stroke="#3A2018" stroke-width="6"/>
    <circle cx="148" cy="162" r="14" fill="#3A2018"/><circle cx="143" cy="156" r="5" fill="#FFFFFF"/>
    <ellipse cx="250" cy="158" rx="27" ry="31" fill="#FFFFFF" stroke="#3A2018" stroke-width="6"/>
    <circle cx="250" cy="162" r="14" fill="#3A2018"/><circle cx="245" cy="156" r="5" fill="#FFFFFF"/>
    <path d="M122,112 Q146,96 170,106" fill="none" stroke="#B4562A" stroke-width="8"/>
    <path d="M228,106 Q252,96 276,112" fill="none" stroke="#B4562A" stroke-width="8"/>
""",
}

MOUTHS = {
    "smile": """    <path d="M168,232 Q182,256 198,240 Q214,256 228,232" fill="#FF8FA8" stroke="#3A2018" stroke-width="6"/>
""",
    "laugh": """    <path d="M164,236 Q198,236 232,236 Q228,276 198,278 Q168,276 164,236 Z" fill="#C2415E" stroke="#3A2018" stroke-width="6"/>
    <path d="M178,262 Q198,252 218,262 Q210,274 198,274 Q186,274 178,262 Z" fill="#FF8FA8"/>
""",
    # "Mmm": lips pressed in a pleased wave, the tongue's tip licking the corner.
    "mmm": """    <path d="M170,240 Q184,250 198,242 Q212,250 226,240" fill="none" stroke="#3A2018" stroke-width="6"/>
    <path d="M222,244 Q232,246 234,256 Q226,262 220,252 Z" fill="#FF8FA8" stroke="#3A2018" stroke-width="4"/>
""",
    "oh": """    <ellipse cx="198" cy="252" rx="14" ry="17" fill="#C2415E" stroke="#3A2018" stroke-width="6"/>
    <ellipse cx="198" cy="260" rx="8" ry="6" fill="#FF8FA8"/>
""",
}


def paw(cx, cy, rx=36, ry=40, angle=0):
    """A dark paw with pink pads towards us."""
    t = ' transform="rotate(%g %g %g)"' % (angle, cx, cy) if angle else ""
    return (
        '    <g%s><ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="url(#dark)" stroke="#3F1E12" stroke-width="12"/>\n'
        '    <ellipse cx="%g" cy="%g" rx="16" ry="13" fill="#FFB8CA"/>\n'
        '    <circle cx="%g" cy="%g" r="7" fill="#FFB8CA"/><circle cx="%g" cy="%g" r="7" fill="#FFB8CA"/>'
        '<circle cx="%g" cy="%g" r="7" fill="#FFB8CA"/></g>\n'
        % (t, cx, cy, rx, ry, cx + 2, cy + 14, cx - 18, cy - 16, cx, cy - 24, cx + 18, cy - 16)
    )


def marks(paths):
    return "".join(
        '    <path d="%s" fill="none" stroke="#FFFCF4" stroke-width="8" opacity="0.9"/>\n' % d for d in paths
    )


# Each pose: the arms behind the head, the eyes, the mouth and what goes in front of the face.
POSES = {
    "wave": dict(
        comment="waving hello, the right paw up beside its head",
        behind=LEFT_ARM_DOWN
        + """    <path d="M262,326 C284,306 296,270 300,226 L350,222 C356,286 348,360 338,430 L276,430 C276,392 272,352 262,326 Z" fill="url(#dark)" stroke="#3F1E12" stroke-width="12"/>
""",
        eyes="open",
        mouth="smile",
        front=paw(328, 206) + marks(["M352,138 C362,146 366,156 366,166", "M290,142 C284,150 282,160 284,168"]),
    ),
    "point": dict(
        comment="pointing up and out to its right, where its speech bubble is",
        behind=LEFT_ARM_DOWN
        + """    <path d="M258,330 C290,312 318,282 334,246 L368,262 C356,310 330,360 300,430 L262,430 C266,396 266,360 258,330 Z" fill="url(#dark)" stroke="#3F1E12" stroke-width="12"/>
""",
        eyes="open",
        mouth="smile",
        front="""    <!-- the pointing paw: a fist with one pad-tipped finger out -->
    <path d="M338,220 L358,172" fill="none" stroke="#3F1E12" stroke-width="34"/>
    <path d="M338,220 L358,172" fill="none" stroke="#6A3523" stroke-width="18"/>
    <circle cx="358" cy="172" r="7" fill="#FFB8CA"/>
    <ellipse cx="346" cy="238" rx="32" ry="30" fill="url(#dark)" stroke="#3F1E12" stroke-width="12"/>
    <ellipse cx="340" cy="246" rx="13" ry="10" fill="#FFB8CA"/>
""",
    ),
    "cheer": dict(
        comment="cheering, both paws thrown up high, laughing",
        behind="""    <path d="M44,430 C40,360 40,300 30,214 L78,204 C92,270 108,320 124,360 C128,390 126,410 124,430 Z" fill="url(#dark)" stroke="#3F1E12" stroke-width="12"/>
    <path d="M330,430 C334,360 334,300 344,214 L296,204 C282,270 266,320 250,360 C246,390 248,410 250,430 Z" fill="url(#dark)" stroke="#3F1E12" stroke-width="12"/>
""",
        eyes="happy",
        mouth="laugh",
        front=paw(48, 190, angle=-12)
        + paw(326, 190, angle=12)
        + marks(["M20,130 C14,120 14,108 18,98", "M62,122 C64,112 70,104 78,100", "M356,130 C362,120 362,108 358,98",
                 "M312,122 C310,112 304,104 296,100"])
        + """    <path d="M187,28 l5,-14 l5,14 l14,5 l-14,5 l-5,14 l-5,-14 l-14,-5 Z" fill="#FFE066" stroke="#E8B93A" stroke-width="3"/>
""",
    ),
    "taste": dict(
        comment="tasting, eyes closed, a little spoon of ice cream at its lips: mmm",
        behind=LEFT_ARM_DOWN
        + """    <path d="M262,330 C286,318 300,300 300,282 L346,290 C348,330 340,380 330,430 L270,430 C272,396 270,360 262,330 Z" fill="url(#dark)" stroke="#3F1E12" stroke-width="12"/>
""",
        eyes="closed",
        mouth="mmm",
        front="""    <!-- the spoon, handle in the paw, a dab of pink cream at the mouth -->
    <path d="M314,280 L244,252" fill="none" stroke="#B9DCF2" stroke-width="10"/>
    <ellipse cx="238" cy="250" rx="16" ry="10" transform="rotate(22 238 250)" fill="#D6EEFF" stroke="#7CB8DE" stroke-width="4"/>
    <ellipse cx="236" cy="246" rx="11" ry="7" transform="rotate(22 236 246)" fill="#FF9DB8"/>
"""
        + paw(322, 292, rx=32, ry=34)
        + """    <path d="M106,122 q6,-10 14,-4 M112,108 q6,-10 14,-4" fill="none" stroke="#FF7A9A" stroke-width="5"/>
""",
    ),
    "surprise": dict(
        comment="surprised, paws up at its cheeks, eyes wide, mouth a little round oh",
        behind="""    <path d="M44,430 C40,370 50,320 70,286 L112,300 C112,340 122,380 124,430 Z" fill="url(#dark)" stroke="#3F1E12" stroke-width="12"/>
    <path d="M330,430 C334,370 324,320 304,286 L262,300 C262,340 252,380 250,430 Z" fill="url(#dark)" stroke="#3F1E12" stroke-width="12"/>
""",
        eyes="wide",
        mouth="oh",
        front=paw(88, 262, rx=32, ry=36, angle=-20)
        + paw(310, 262, rx=32, ry=36, angle=20)
        + marks(["M40,150 L20,140", "M44,180 L22,184", "M334,150 L354,140", "M330,180 L352,184"]),
    ),
}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def pose_svg(name, p):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (W, H, W, H)
        + "  <!-- The parlour's red panda, %s. Every pose shares this canvas and head, so the blink and\n"
        "       the talking mouth laid over it fit. Made by tools/art/panda_art.py. -->\n" % p["comment"]
        + DEFS
        + '  <g stroke-linejoin="round" stroke-linecap="round">\n'
        + BODY
        + p["behind"]
        + HEAD
        + EYES[p["eyes"]]
        + MOUTHS[p["mouth"]]
        + p["front"]
        + "  </g>\n</svg>\n"
    )


BLINK = """    <!-- eyelids in the head's own fur (the same gradient, so they match it), the lashes closed -->
    <ellipse cx="148" cy="160" rx="28" ry="31" fill="url(#fur)"/>
    <ellipse cx="250" cy="160" rx="28" ry="31" fill="url(#fur)"/>
    <path d="M124,162 Q148,180 172,162" fill="none" stroke="#3A2018" stroke-width="9"/>
    <path d="M226,162 Q250,180 274,162" fill="none" stroke="#3A2018" stroke-width="9"/>
"""

MOUTH_OPEN = """    <!-- the smile covered in the mask's cream, an open mouth on it -->
    <ellipse cx="198" cy="244" rx="36" ry="17" fill="#FFF6E5"/>
    <path d="M198,226 L198,234" fill="none" stroke="#3A2018" stroke-width="6"/>
    <path d="M174,236 Q198,232 222,236 Q220,266 198,268 Q176,266 174,236 Z" fill="#C2415E" stroke="#3A2018" stroke-width="6"/>
    <path d="M184,256 Q198,248 212,256 Q206,264 198,264 Q190,264 184,256 Z" fill="#FF8FA8"/>
"""


def overlay_svg(comment, body):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (W, H, W, H)
        + "  <!-- %s Laid over any pose on the same canvas. Made by tools/art/panda_art.py. -->\n" % comment
        + DEFS
        + '  <g stroke-linejoin="round" stroke-linecap="round">\n'
        + body
        + "  </g>\n</svg>\n"
    )


# --- the bubble's pictures: the game's own art, small, with a finger or a motion mark on it.

_ids = [0]


def embed(rel, x, y, w, h, rotate=0):
    """Places assets/art/<rel>.svg in a box, its ids made unique so that two pictures never clash."""
    with open(os.path.join(ART, rel + ".svg")) as f:
        src = f.read()
    _ids[0] += 1
    pre = "e%d_" % _ids[0]
    src = re.sub(r"<!--.*?-->", "", src, flags=re.S)
    src = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (pre, m.group(1)), src)
    src = re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s%s)" % (pre, m.group(1)), src)
    src = re.sub(r'href="#([^"]+)"', lambda m: 'href="#%s%s"' % (pre, m.group(1)), src)
    m = re.search(r'<svg[^>]*viewBox="([^"]+)"[^>]*>', src)
    inner = src[m.end() : src.rindex("</svg>")]
    svg = '<svg x="%g" y="%g" width="%g" height="%g" viewBox="%s">%s</svg>' % (x, y, w, h, m.group(1), inner)
    if rotate:
        svg = '<g transform="rotate(%g %g %g)">%s</g>' % (rotate, x + w / 2, y + h / 2, svg)
    return "  " + svg + "\n"


def finger(tip_x, tip_y, size=90, rotate=-20):
    """The tutor hand, its fingertip at (tip_x, tip_y), with two tap rings around the tip."""
    w, h = size, size * 275 / 200
    x, y = tip_x - 0.36 * w, tip_y - 0.06 * h
    rings = (
        '  <circle cx="%g" cy="%g" r="16" fill="none" stroke="#FF7A9A" stroke-width="6" opacity="0.9"/>\n'
        '  <circle cx="%g" cy="%g" r="28" fill="none" stroke="#FF7A9A" stroke-width="5" opacity="0.45"/>\n'
        % (tip_x, tip_y, tip_x, tip_y)
    )
    hand = embed("game/finger", x, y, w, h)
    hand = '  <g transform="rotate(%g %g %g)">%s</g>\n' % (rotate, tip_x, tip_y, hand.strip())
    return rings + hand


def arrow_round(cx, cy, rx, ry):
    """A round arrow going about, for stirring and mixing."""
    return (
        '  <path d="M%g,%g A%g,%g 0 1 1 %g,%g" fill="none" stroke="#FF7A9A" stroke-width="9" stroke-linecap="round"/>\n'
        '  <path d="M%g,%g l-18,-6 l8,18 Z" fill="#FF7A9A" stroke="#FF7A9A" stroke-width="6" stroke-linejoin="round"/>\n'
        % (cx - rx, cy, rx, ry, cx + rx * 0.2, cy + ry, cx + rx * 0.2 + 4, cy + ry + 2)
    )


def shakes(points):
    return "".join(
        '  <path d="%s" fill="none" stroke="#8FD3FF" stroke-width="7" stroke-linecap="round"/>\n' % d for d in points
    )


def star(cx, cy, r, fill="#FFE066", stroke="#E8B93A"):
    import math

    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.48
        pts.append("%.1f,%.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '  <polygon points="%s" fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round"/>\n' % (
        " ".join(pts),
        fill,
        stroke,
    )


def sparkle(cx, cy, r):
    return (
        '  <path d="M%g,%g q%g,%g %g,%g q%g,%g %g,%g q%g,%g %g,%g q%g,%g %g,%g Z" fill="#FFFFFF" stroke="#FFC94A" '
        'stroke-width="3"/>\n'
        % (cx, cy - r, r * 0.2, r * 0.8, r, r, -r * 0.8, r * 0.2, -r, r, -r * 0.2, -r * 0.8, -r, -r, r * 0.8, -r * 0.2,
           r, -r)
    )


# Each picture is 200 x 200: what to touch, and how.
PICTURES = {
    "tap_tub": ("a finger tapping a tub of ice cream: pick a flavour",
                lambda: embed("icebox/strawberry", 10, 10, 150, 150) + finger(112, 118)),
    "tap_cone": ("a finger tapping an ice-cream cone",
                 lambda: embed("cones_thumb/cone_waffle", 0, 0, 170, 170, rotate=16) + finger(110, 112)),
    "tap_icecream": ("a finger tapping an ice cream on its cone: eat it",
                     lambda: embed("cones/cone_waffle", 44, 62, 84, 130) + embed("scoops/vanilla", 24, 8, 122, 105)
                     + finger(112, 96)),
    "tap_bowl": ("a finger tapping the mixing bowl: let's make ice cream",
                 lambda: embed("ui/book/help_bowl", 6, 30, 170, 145) + finger(118, 120)),
    "shake_jar": ("a jar of sprinkles shaking over the cone",
                  lambda: embed("toppings_thumb/sprinkle_rainbow", 30, 0, 140, 140, rotate=-24)
                  + shakes(["M22,40 Q12,60 22,80", "M178,40 Q188,60 178,80"])
                  + "".join('  <circle cx="%d" cy="%d" r="6" fill="%s"/>\n' % (x, y, c)
                            for x, y, c in [(80, 150, "#FF7A9A"), (104, 166, "#7FE0C4"), (126, 150, "#FFE066"),
                                            (94, 186, "#8FD3FF"), (120, 186, "#FF7A9A")])),
    "pour": ("the milk carton tipping into the bowl",
             lambda: embed("ui/book/help_bowl", 30, 60, 160, 136)
             + embed("mixing/milk", 0, -6, 90, 130, rotate=-55)
             + '  <path d="M84,64 Q96,84 98,110" fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round"/>\n'
             '  <path d="M84,64 Q96,84 98,110" fill="none" stroke="#CFE8FA" stroke-width="4" stroke-linecap="round"/>\n'),
    "stir": ("the spoon going round the bowl",
             lambda: embed("ui/book/help_bowl", 14, 62, 172, 146) + embed("mixing/spoon", 96, 0, 40, 132, rotate=22)
             + arrow_round(100, 62, 70, 24)),
    "mix": ("the hand mixer whizzing round the bowl",
            lambda: embed("ui/book/help_bowl", 14, 62, 172, 146) + embed("mixing/mixer", 60, -4, 90, 135)
            + arrow_round(100, 66, 78, 26)),
    "freeze": ("a finger on the ice machine's switch, and a snowflake",
               lambda: embed("freezing/switch_off", 24, 40, 120, 120) + finger(84, 100)
               + '  <g stroke="#8FD3FF" stroke-width="8" stroke-linecap="round">'
               '<path d="M160,20 L160,76 M136,34 L184,62 M136,62 L184,34"/></g>\n'),
    "star": ("a big golden star: well done",
             lambda: star(100, 104, 84) + sparkle(34, 36, 14) + sparkle(172, 158, 12) + sparkle(170, 30, 9)),
    "yum": ("a cone with a bite out of it and a heart: yummy",
            lambda: embed("cones/cone_waffle", 44, 62, 84, 130)
            + embed("scoops/strawberry", 24, 8, 122, 105)
            + '  <path d="M158,50 C158,34 178,30 182,46 C186,30 206,34 204,50 C202,66 182,74 182,84 C182,74 160,66 158,50 Z" '
            'transform="translate(-16 -10)" fill="#FF7A9A" stroke="#D4456A" stroke-width="5" stroke-linejoin="round"/>\n'),
}


def picture_svg(name, comment, body):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">\n'
        "  <!-- In the panda's speech bubble: %s. Made by tools/art/panda_art.py. -->\n" % comment
        + body
        + "</svg>\n"
    )


def main():
    for name, p in POSES.items():
        write(os.path.join(ART, "panda", name + ".svg"), pose_svg(name, p))
    write(os.path.join(ART, "panda", "blink.svg"), overlay_svg("The panda's eyes closed for a blink.", BLINK))
    write(os.path.join(ART, "panda", "mouth_open.svg"),
          overlay_svg("The panda's mouth open, mid-word: swapped with the smile it talks.", MOUTH_OPEN))
    for name, (comment, make) in PICTURES.items():
        write(os.path.join(ART, "ui", "bubble", name + ".svg"), picture_svg(name, comment, make()))


if __name__ == "__main__":
    main()
