#!/usr/bin/env python3
"""Writes the vessel templates assets/Ships/<id>.json and the traffic templates
assets/ShipsProps/Prop_*.json from one table of hulls and looks.

Masses come from the ship catalogue (assets/Ships.xml), so the hull, its inertia
and the catalogue cannot drift apart. Run from anywhere; commit the output.

Conventions of the templates: origin amidships on the design waterline, +z to
the bow, +x to starboard, y up; the keel at y = -draft, the main deck at
y = depth - draft.
"""
import json
import math
import pathlib
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"

# The buoyancy rule holds a point where it lies 1 m below the water height plus
# the offset. With an offset of +1 the points ride on the surface, so points on
# the design waterline float the hull there; and since they lie level with the
# centre of mass, a heeled hull's points never swing past it (points hung deep
# below it would, at the heel where their depth equals their spread, and the
# restoring moment would turn into a capsizing one).
BUOYANCY_OFFSET_Y = 1.0
POINT_Y = BUOYANCY_OFFSET_Y - 1.0

# Depth factor (distMultiplier / 5) -> share of the rise cap of 2 g. Nearly
# closed at rest (factor 1 of 5), so a settling hull creeps up instead of
# bouncing; opening with depth, so a hull pushed under by a wave comes back.
# Keys are [depth factor / 5, share, in tangent, out tangent]; flat at the rest
# depth so the curve never dips below zero there.
BUOYANCY_CURVE = [[0, 0, 0, 0], [0.2, 0.004, 0, 0], [0.4, 0.25, 1.5, 1.5], [0.7, 0.7, 1.5, 1.5], [1, 1, 1, 1]]

# Helm response. The helm torque is fixed (2e6 N m, 2e7 for the special
# vessel); the yaw inertia and the rigid body's angular drag set how fast a hull
# answers it. TURN_DIAMETER_L is the aimed-for tactical diameter in hull
# lengths, YAW_LAG_S the time the yaw rate takes to build (longer for big hulls).
HELM_TORQUE = 2.0e6
SPECIAL_HELM_TORQUE = 2.0e7
TURN_DIAMETER_L = 3.0
MAX_YAW_RATE = 0.3  # rad/s, the cap of the motion model
WATER_DRAG = 0.495  # 1/s: 0.5 x the motion model's water drag 0.99
G = 9.81
# Seakeeping. The buoyancy points pull a hull toward the slope they sample, the
# righting rule turns it back upright at 1/s, and the water (1/s) and the rigid
# body's angular drag damp it; a slow swell then tilts the hull by the share
# w^2 / (w^2 + d) of its slope, w being the pitch and roll natural frequency the
# point spread gives and d the summed damping. Natural periods of hulls grow with
# the root of their length, so w^2 = d x SEAKEEPING_LENGTH / L and the share is
# SEAKEEPING_LENGTH / (SEAKEEPING_LENGTH + L): a 22 m boat rides three quarters
# of a storm wave's slope, a 240 m ship, which spans the wave, a fifth of it.
SEAKEEPING_LENGTH = 27.0  # m
WATER_ANGULAR_DRAG = 1.0  # 1/s: 0.5 x the motion model's roll and pitch damping 2
MAX_ARM_L = 1.5  # the points sample the sea at most this many hull lengths out

WHITE = [0.93, 0.93, 0.91, 1]
OFF_WHITE = [0.86, 0.84, 0.78, 1]
BLACK = [0.08, 0.08, 0.09, 1]
RED_BOTTOM = [0.55, 0.1, 0.08, 1]
NAVY = [0.1, 0.15, 0.3, 1]
TEAK = [0.55, 0.4, 0.25, 1]
STEEL_DECK = [0.35, 0.37, 0.36, 1]
GREEN_DECK = [0.25, 0.4, 0.3, 1]
BUFF = [0.82, 0.62, 0.3, 1]
CONTAINER_COLOURS = [[0.1, 0.5, 0.7, 1], [0.75, 0.2, 0.15, 1], [0.85, 0.55, 0.1, 1],
                     [0.2, 0.5, 0.25, 1], [0.6, 0.6, 0.62, 1], [0.15, 0.25, 0.55, 1]]

# id: kind, length, beam, depth, draft, block coefficient, colours, layout, special
VESSELS = {
    "greyhond": dict(kind="pilot boat", L=22, B=6.0, D=3.2, T=1.6, Cb=0.45,
                     hull=[0.85, 0.2, 0.1, 1], bottom=BLACK, deck=STEEL_DECK, layout="pilot"),
    "derom": dict(kind="harbour tug", L=32, B=11.0, D=5.0, T=3.0, Cb=0.55,
                  hull=[0.12, 0.12, 0.14, 1], bottom=RED_BOTTOM, deck=[0.6, 0.2, 0.15, 1], layout="tug"),
    "griffin": dict(kind="passenger ferry", L=95, B=16.0, D=6.0, T=3.6, Cb=0.55,
                    hull=NAVY, bottom=RED_BOTTOM, deck=GREEN_DECK, layout="ferry"),
    "emma_jearsk": dict(kind="container ship", L=240, B=32.2, D=19.0, T=11.0, Cb=0.62,
                        hull=[0.45, 0.6, 0.75, 1], bottom=RED_BOTTOM, deck=STEEL_DECK, layout="container"),
    "rms_tatinic": dict(kind="ocean liner", L=270, B=28.0, D=20.0, T=10.0, Cb=0.68,
                        hull=BLACK, bottom=RED_BOTTOM, deck=TEAK, layout="liner", special=True),
    "aa_veta": dict(kind="cargo ship", L=125, B=19.0, D=10.0, T=7.5, Cb=0.75,
                    hull=[0.2, 0.3, 0.22, 1], bottom=RED_BOTTOM, deck=STEEL_DECK, layout="cargo"),
    "isar_way": dict(kind="ro-ro ferry", L=110, B=18.0, D=7.0, T=3.5, Cb=0.52,
                     hull=WHITE, bottom=NAVY, deck=STEEL_DECK, layout="roro"),
    "placy": dict(kind="coastal cargo", L=100, B=17.0, D=8.5, T=7.0, Cb=0.82,
                  hull=[0.55, 0.15, 0.12, 1], bottom=BLACK, deck=STEEL_DECK, layout="coaster"),
    "silver_lining": dict(kind="motor yacht", L=27, B=6.5, D=3.0, T=1.5, Cb=0.38,
                          hull=[0.75, 0.77, 0.8, 1], bottom=NAVY, deck=TEAK, layout="yacht"),
    "serendipity": dict(kind="motor yacht", L=18, B=5.0, D=2.5, T=1.2, Cb=0.36,
                        hull=WHITE, bottom=[0.1, 0.3, 0.55, 1], deck=TEAK, layout="yacht"),
    "hadri": dict(kind="bulk carrier", L=160, B=24.0, D=13.0, T=7.5, Cb=0.8,
                  hull=[0.2, 0.2, 0.22, 1], bottom=RED_BOTTOM, deck=[0.5, 0.3, 0.2, 1], layout="bulk"),
}

# Hull shape by layout: bowLength, bowRake, sternWidth, sternLength, sheer,
# bulwarkHeight, portholeRows.
HULL_SHAPES = {
    "pilot": (0.3, 0.35, 0.75, 0.05, 0.4, 0.9, 0),
    "tug": (0.25, 0.15, 0.7, 0.12, 0.6, 1.0, 0),
    "ferry": (0.22, 0.3, 0.8, 0.08, 1.2, 1.1, 2),
    "container": (0.18, 0.25, 0.85, 0.1, 2.0, 1.5, 0),
    "liner": (0.2, 0.3, 0.55, 0.12, 3.5, 1.2, 3),
    "cargo": (0.15, 0.2, 0.7, 0.1, 1.5, 1.2, 0),
    "roro": (0.2, 0.3, 0.95, 0.05, 1.0, 1.0, 1),
    "coaster": (0.12, 0.15, 0.75, 0.1, 1.2, 1.2, 0),
    "yacht": (0.35, 0.4, 0.7, 0.05, 0.5, 0.9, 1),
    "bulk": (0.12, 0.15, 0.75, 0.1, 1.6, 1.3, 0),
}

# Traffic templates and the vessel whose hull and look they carry.
PROPS = {"Prop_Derom": "derom", "Prop_Griffin": "griffin",
         "Prop_Emma_Jearsk": "emma_jearsk", "Prop_EmmaJearsk": "emma_jearsk"}


def catalogue():
    """Mass and top-speed figure of each vessel id, from the ship catalogue."""
    tree = ET.parse(ASSETS / "Ships.xml")
    out = {}
    for ship in tree.getroot().find("Ships").findall("Ship"):
        out[ship.get("name")] = dict(mass=float(ship.findtext("Mass", "0")),
                                     maxSpeed=float(ship.findtext("MaxSpeed", "0")))
    return out


def r(x):
    """Rounds figures for the files (centimetres, and a few significant digits for big numbers)."""
    if isinstance(x, list):
        return [r(v) for v in x]
    if abs(x) >= 1e4:
        return float(f"{x:.4g}")
    return round(x, 3) + 0.0


def block(cx, cy, cz, sx, sy, sz, color=WHITE, windows=True, deck_height=2.8):
    """A superstructure box standing with its foot at height cy."""
    return dict(center=r([cx, cy + sy / 2, cz]), size=r([sx, sy, sz]), color=color, windows=windows,
                deckHeight=r(min(deck_height, sy)))


def layout(v):
    """Superstructure blocks, funnels, masts and cargo of a vessel, by its layout."""
    L, B, deck = v["L"], v["B"], v["D"] - v["T"]
    blocks, funnels, masts, cargo, cargo_colours = [], [], [], "NONE", []
    kind = v["layout"]
    if kind == "pilot":
        blocks.append(block(0, deck, 0.05 * L, 0.7 * B, 2.3, 0.32 * L, OFF_WHITE))
        masts.append(dict(base=r([0, deck + 2.3, 0.05 * L]), height=3.0))
    elif kind == "tug":
        blocks.append(block(0, deck, 0.12 * L, 0.6 * B, 2.6, 0.3 * L, WHITE))
        blocks.append(block(0, deck + 2.6, 0.16 * L, 0.45 * B, 2.4, 0.16 * L, WHITE))
        funnels.append(dict(base=r([0, deck + 2.6, -0.04 * L]), radius=0.9, height=3.0, color=[0.85, 0.6, 0.1, 1],
                            topColor=BLACK))
        masts.append(dict(base=r([0, deck + 5.0, 0.16 * L]), height=4.0))
    elif kind == "ferry":
        blocks.append(block(0, deck, -0.02 * L, 0.92 * B, 2.8, 0.7 * L, WHITE))
        blocks.append(block(0, deck + 2.8, 0.02 * L, 0.85 * B, 2.8, 0.55 * L, WHITE))
        blocks.append(block(0, deck + 5.6, 0.22 * L, 0.6 * B, 2.4, 0.1 * L, WHITE))
        funnels.append(dict(base=r([0, deck + 5.6, -0.12 * L]), radius=1.6, height=4.5, color=NAVY,
                            topColor=BLACK))
        masts.append(dict(base=r([0, deck + 8.0, 0.22 * L]), height=5.0))
        masts.append(dict(base=r([0, deck + 5.6, -0.2 * L]), height=8.0))
        cargo, cargo_colours = "PASSENGERS", [[0.9, 0.5, 0.1, 1]]
    elif kind == "container":
        blocks.append(block(0, deck, -0.3 * L, 0.9 * B, 22.0, 0.06 * L, WHITE))
        blocks.append(block(0, deck + 22.0, -0.3 * L, B, 3.0, 0.05 * L, WHITE))
        funnels.append(dict(base=r([0, deck, -0.38 * L]), radius=3.5, height=16.0, color=[0.45, 0.6, 0.75, 1],
                            topColor=BLACK))
        masts.append(dict(base=r([0, deck + 25.0, -0.3 * L]), height=8.0))
        masts.append(dict(base=r([0, deck, 0.44 * L]), height=12.0))
        cargo, cargo_colours = "CONTAINERS", CONTAINER_COLOURS
    elif kind == "liner":
        for i, (h, length, width) in enumerate([(3.0, 0.72, 0.96), (3.0, 0.64, 0.92), (3.0, 0.55, 0.88),
                                                  (2.8, 0.42, 0.8)]):
            blocks.append(block(0, deck + 3.0 * i, -0.02 * L, width * B, h, length * L, WHITE))
        blocks.append(block(0, deck + 11.8, 0.2 * L, 0.5 * B, 2.6, 0.05 * L, WHITE))
        for z in (0.16, 0.05, -0.06, -0.17):
            funnels.append(dict(base=r([0, deck + 11.8, z * L]), radius=3.2, height=18.0, color=BUFF,
                                topColor=BLACK))
        masts.append(dict(base=r([0, deck, 0.36 * L]), height=30.0))
        masts.append(dict(base=r([0, deck, -0.36 * L]), height=28.0))
        cargo, cargo_colours = "PASSENGERS", [[0.95, 0.9, 0.7, 1]]
    elif kind == "cargo":
        blocks.append(block(0, deck, -0.36 * L, 0.85 * B, 11.0, 0.12 * L, WHITE))
        funnels.append(dict(base=r([0, deck + 11.0, -0.41 * L]), radius=1.8, height=5.0, color=BLACK,
                            topColor=[0.75, 0.2, 0.15, 1]))
        for z in (0.3, 0.05, -0.2):
            masts.append(dict(base=r([0.3 * B, deck, z * L]), height=14.0))
        masts.append(dict(base=r([0, deck + 11.0, -0.34 * L]), height=6.0))
        masts.append(dict(base=r([0, deck, 0.45 * L]), height=12.0))  # the foremast, for the masthead light
        cargo, cargo_colours = "HATCHES", [[0.25, 0.35, 0.55, 1]]
    elif kind == "roro":
        blocks.append(block(0, deck, -0.04 * L, B, 9.0, 0.86 * L, WHITE))
        blocks.append(block(0, deck + 9.0, 0.2 * L, 0.9 * B, 3.0, 0.18 * L, WHITE))
        funnels.append(dict(base=r([0.3 * B, deck + 9.0, -0.3 * L]), radius=1.4, height=5.0, color=WHITE,
                            topColor=[0.1, 0.3, 0.6, 1]))
        funnels.append(dict(base=r([-0.3 * B, deck + 9.0, -0.3 * L]), radius=1.4, height=5.0, color=WHITE,
                            topColor=[0.1, 0.3, 0.6, 1]))
        masts.append(dict(base=r([0, deck + 12.0, 0.2 * L]), height=5.0))
        masts.append(dict(base=r([0, deck + 9.0, -0.38 * L]), height=10.0))
        cargo, cargo_colours = "VEHICLES", [[0.8, 0.8, 0.8, 1], [0.2, 0.2, 0.25, 1], [0.7, 0.1, 0.1, 1]]
    elif kind == "coaster":
        blocks.append(block(0, deck, -0.38 * L, 0.9 * B, 9.0, 0.12 * L, WHITE))
        funnels.append(dict(base=r([0, deck + 9.0, -0.43 * L]), radius=1.3, height=3.5, color=[0.55, 0.15, 0.12, 1],
                            topColor=BLACK))
        masts.append(dict(base=r([0, deck, 0.42 * L]), height=9.0))
        masts.append(dict(base=r([0, deck + 9.0, -0.36 * L]), height=5.0))
        cargo, cargo_colours = "HATCHES", [[0.3, 0.32, 0.3, 1]]
    elif kind == "yacht":
        blocks.append(block(0, deck, -0.02 * L, 0.82 * B, 2.1, 0.55 * L, WHITE))
        blocks.append(block(0, deck + 2.1, -0.06 * L, 0.7 * B, 1.7, 0.3 * L, WHITE))
        masts.append(dict(base=r([0, deck + 3.8, -0.04 * L]), height=2.2))
    elif kind == "bulk":
        blocks.append(block(0, deck, -0.38 * L, 0.85 * B, 14.0, 0.1 * L, WHITE))
        funnels.append(dict(base=r([0, deck + 14.0, -0.42 * L]), radius=2.2, height=6.0, color=BLACK,
                            topColor=[0.85, 0.55, 0.1, 1]))
        for z in (0.28, 0.08, -0.12):
            masts.append(dict(base=r([0, deck, z * L]), height=18.0))
        cargo, cargo_colours = "HATCHES", [[0.55, 0.3, 0.2, 1]]
    return blocks, funnels, masts, cargo, cargo_colours


def cargo_bays(v, blocks):
    """The open deck between the superstructure blocks, where the cargo stands."""
    L, B, deck = v["L"], v["B"], v["D"] - v["T"]
    kind = v["layout"]
    if kind == "container":
        aft = blocks[0]["center"][2] + blocks[0]["size"][2] / 2 + 2
        return [dict(center=r([0, deck + 6.5, (aft + 0.4 * L) / 2]), size=r([0.94 * B, 13.0, 0.4 * L - aft]))]
    if kind in ("cargo", "coaster", "bulk"):
        aft = blocks[0]["center"][2] + blocks[0]["size"][2] / 2 + 2
        fore = 0.38 * L
        return [dict(center=r([0, deck + 0.75, (aft + fore) / 2]), size=r([0.7 * B, 1.5, fore - aft]))]
    if kind == "roro":
        return [dict(center=r([0, deck + 1.0, -0.04 * L]), size=r([0.9 * B, 2.0, 0.8 * L]))]
    if kind in ("ferry", "liner"):
        top = max(blocks, key=lambda b: b["center"][1] + b["size"][1] / 2)
        return [dict(center=r([0, top["center"][1] + top["size"][1] / 2 + 0.5, -0.1 * L]),
                     size=r([0.6 * B, 1.0, 0.2 * L]))]
    return []


def nav_lamps(v, blocks, masts):
    """The lamps of the five light configurations, placed on the masts, the bridge and the ends.

    Underway: masthead light (a second, higher one aft on vessels of 50 m and more),
    sidelights at the bridge wings, a stern light. At anchor: an all-round white
    light forward and a lower one aft. Not under command: two all-round reds in a
    vertical line; restricted in ability to manoeuvre: red, white, red.
    """
    L, B, deck = v["L"], v["B"], v["D"] - v["T"]
    underway = ["UNDERWAY", "NOT_UNDER_COMMAND_UNDERWAY", "RESTRICTED_MANEUVERABILITY"]
    lamps = []

    def lamp(pos, color, arc, groups):
        lamps.append(dict(position=r(list(pos)), color=color, arc=arc, groups=groups))

    # Masthead and signal lights stand on the centreline (crane posts to the side carry none).
    centre = [m for m in masts if abs(m["base"][0]) < 0.01] or masts
    fore_mast = max(centre, key=lambda m: m["base"][2])
    top = fore_mast["base"][1] + fore_mast["height"]
    mx, mz = fore_mast["base"][0], fore_mast["base"][2]
    lamp([mx, top, mz], "WHITE", "MASTHEAD", ["UNDERWAY", "RESTRICTED_MANEUVERABILITY"])
    if L >= 50:
        aft_masts = [m for m in centre if m is not fore_mast and m["base"][2] < mz]
        if aft_masts:
            m = min(aft_masts, key=lambda m: m["base"][2])
            lamp([m["base"][0], max(m["base"][1] + m["height"], top + 4.5), m["base"][2]], "WHITE", "MASTHEAD",
                 ["UNDERWAY", "RESTRICTED_MANEUVERABILITY"])
    wings = max(blocks, key=lambda b: b["center"][2] + b["size"][2] / 2 if b["windows"] else -1e9)
    # No higher above the hull than three quarters of the forward masthead light.
    wy = min(wings["center"][1] + wings["size"][1] / 2 - 0.5, deck + 0.75 * (top - deck))
    wz = wings["center"][2] + wings["size"][2] / 2 - 0.5
    wx = wings["size"][0] / 2 + 0.1
    lamp([-wx, wy, wz], "RED", "PORT_SIDE", underway)
    lamp([wx, wy, wz], "GREEN", "STARBOARD_SIDE", underway)
    lamp([0, deck + 1.5, -0.5 * L + 0.3], "WHITE", "STERN", underway)
    lamp([0, deck + 2.5 + 0.02 * L, 0.5 * L - 0.5], "WHITE", "ALL_ROUND", ["ANCHORED"])
    lamp([0, deck + 1.5, -0.5 * L + 0.6], "WHITE", "ALL_ROUND", ["ANCHORED"])
    step = max(1.0, 0.01 * L)
    signals = ["NOT_UNDER_COMMAND", "NOT_UNDER_COMMAND_UNDERWAY"]
    lamp([mx, top - 1.5 * step, mz], "RED", "ALL_ROUND", signals + ["RESTRICTED_MANEUVERABILITY"])
    lamp([mx, top - 2.5 * step, mz], "WHITE", "ALL_ROUND", ["RESTRICTED_MANEUVERABILITY"])
    lamp([mx, top - 3.5 * step, mz], "RED", "ALL_ROUND", ["RESTRICTED_MANEUVERABILITY"])
    lamp([mx, top - 2.5 * step, mz + 0.01], "RED", "ALL_ROUND", signals)
    return lamps


def bridge(blocks, v):
    """Where the helmsman stands: on top of the block that reaches highest, at its forward face."""
    top = max(blocks, key=lambda b: b["center"][1] + b["size"][1] / 2)
    y = top["center"][1] + top["size"][1] / 2 - 0.8
    z = top["center"][2] + top["size"][2] / 2 - 0.6
    return [0, y, z]


def look_at(position, target):
    """Euler angles (pitch, yaw, 0) in degrees that point +z from position at target."""
    dx, dy, dz = (t - p for t, p in zip(target, position))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.asin(-dy / math.sqrt(dx * dx + dy * dy + dz * dz)))
    return r([pitch, yaw, 0])


def dynamics(v, mass, max_speed, special):
    """Rigid body settings and buoyancy point spread for the aimed-for helm and sea response.

    The helm torque is fixed, so the yaw inertia and the angular drag alone set
    the turn: the drag gives the lag, the inertia the steady rate. The inertia is
    the same about all three axes: a hull whose pitch or roll inertia is far from
    its yaw inertia trades angular momentum between them as it tilts, and would
    yaw in a swell with the helm amidships. The buoyancy points then sit as far
    out as gives pitch and roll the natural frequency of the seakeeping rule above
    (on small hulls that is beyond the hull's sides: the points only sample the
    sea, and a wave far longer than the hull has the same slope there).
    """
    L, B = v["L"], v["B"]
    top_speed = max_speed / 3.8 / WATER_DRAG
    yaw_lag = 1.0 + 0.035 * L  # seconds for the yaw rate to build
    angular_drag = 1.0 / yaw_lag
    yaw_rate = min(2 * top_speed / (TURN_DIAMETER_L * L), MAX_YAW_RATE)
    torque = SPECIAL_HELM_TORQUE if special else HELM_TORQUE
    inertia = torque / (angular_drag * yaw_rate)
    # Two points at +-a, each taking g / 5 per metre of depth: w^2 = 2 g m a^2 / (5 I).
    omega2 = (WATER_ANGULAR_DRAG + angular_drag) * SEAKEEPING_LENGTH / L
    arm = min(math.sqrt(omega2 * inertia * 5 / (2 * G * mass)), MAX_ARM_L * L)
    return dict(angularDrag=r(angular_drag), inertiaTensor=r([inertia] * 3), armL=r(arm), armB=r(arm))


def child(name, position=(0, 0, 0), rotation=None, **extra):
    o = {"name": name, "position": r(list(position))}
    if rotation:
        o["rotation"] = rotation
    o.update(extra)
    return o


def box(center, size, trigger=False):
    c = {"type": "BoxCollider", "center": r(center), "size": r(size)}
    if trigger:
        c["isTrigger"] = True
    return c


def hull_children(v, blocks, layer, dyn):
    """Colliders of the hull and its superstructure, and the buoyancy points."""
    L, B, D, T = v["L"], v["B"], v["D"], v["T"]
    colliders = [child("Hull", layer=layer, components=[box([0, D / 2 - T, 0], [B, D, L])])]
    colliders.append(child("Superstructure", layer=layer,
                           components=[box(b["center"], b["size"]) for b in blocks]))
    points = child("BuoyancyPoints", children=[
        child("Bow", (0, POINT_Y, dyn["armL"])),
        child("Stern", (0, POINT_Y, -dyn["armL"])),
        child("Port", (-dyn["armB"], POINT_Y, 0)),
        child("Starboard", (dyn["armB"], POINT_Y, 0)),
        child("Centre", (0, POINT_Y, 0)),
    ])
    return colliders + [points]


POINT_REFS = ["#BuoyancyPoints/Bow", "#BuoyancyPoints/Stern", "#BuoyancyPoints/Port",
              "#BuoyancyPoints/Starboard", "#BuoyancyPoints/Centre"]


def look_component(v, blocks, funnels, masts, cargo, cargo_colours, on_hull):
    bow, rake, stern_w, stern_l, sheer, bulwark, portholes = HULL_SHAPES[v["layout"]]
    return {"type": "VesselLook", "kind": v["kind"], "length": v["L"], "beam": v["B"], "depth": v["D"],
            "draft": v["T"], "blockCoefficient": v["Cb"],
            "bowLength": bow, "bowRake": rake, "sternWidth": stern_w, "sternLength": stern_l,
            "sheer": sheer, "bulwarkHeight": bulwark,
            "hullColor": v["hull"], "bottomColor": v["bottom"], "bootTopColor": v.get("boot", WHITE),
            "deckColor": v["deck"], "windowColor": [1, 0.85, 0.55, 1], "portholeRows": portholes,
            "superstructure": blocks, "funnels": funnels, "masts": masts,
            "cargo": cargo, "cargoColors": cargo_colours, "cargoBays": cargo_bays(v, blocks),
            "navLamps": nav_lamps(v, blocks, masts), "onHull": on_hull}


def on_hull(funnels, bridge_camera):
    """What stands on the drawn hull outside her model: it leans with her in a turn."""
    return (["#CameraPos/Cabin"] if bridge_camera else []) + [f"#Effects/Funnel{i + 1}" for i in range(len(funnels))]


def sink_clip(v):
    """The hull settles by the stern with a list, then goes under."""
    L, D = v["L"], v["D"]
    return {"name": "sink", "keys": [
        {"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]},
        {"time": 4, "position": r([0, -0.3 * D, 0]), "rotation": [-2, 0, 4]},
        {"time": 10, "position": r([0, -1.1 * D, 0]), "rotation": [-8, 0, 9]},
        {"time": 20, "position": r([0, -(2 * D + 0.3 * L), 0]), "rotation": [-20, 0, 12]},
    ]}


def rigidbody(v, mass, dyn):
    return {"type": "Rigidbody", "mass": mass, "drag": 0, "angularDrag": dyn["angularDrag"],
            # The buoyancy rule brings its own gravity, spread over the five points.
            "useGravity": False, "isKinematic": False,
            "automaticCenterOfMass": False, "centerOfMass": [0, 0, 0],
            "automaticInertia": False, "inertiaTensor": dyn["inertiaTensor"]}


def effect(template, scale=1.0, lifetime=None):
    """The particle system of assets/Effects/<template>.json, sized for a vessel."""
    ps = json.loads((ASSETS / "Effects" / f"{template}.json").read_text())["components"][0]
    main, shape = ps["main"], ps["shape"]
    if isinstance(main.get("startSize"), list):
        main["startSize"] = r([x * scale for x in main["startSize"]])
    else:
        main["startSize"] = r(main.get("startSize", 1) * scale)
    if "boxSize" in shape:
        shape["boxSize"] = r([x * scale for x in shape["boxSize"]])
    if "radius" in shape:
        shape["radius"] = r(shape["radius"] * scale)
    if lifetime is not None:
        main["startLifetime"] = r(lifetime)
    return ps


def foam(v):
    """The foam on the water round the hull: bands along the sides, the bow wave
    and a trail astern, sized by the hull (the mesh is built from the look)."""
    L, B = v["L"], v["B"]
    clamp = lambda x, lo, hi: min(max(x, lo), hi)
    return child("Foam", components=[
        {"type": "MeshRenderer"},
        {"type": "HullFoam", "look": "#Model", "sideWidth": r(clamp(0.25 * B, 1.0, 6.0)),
         "bowWave": r(clamp(0.6 * B, 2.0, 18.0)), "wakeLength": r(clamp(1.1 * L, 25.0, 220.0)),
         "wakeWidth": r(clamp(1.8 * B, 8.0, 70.0))}])


def effects(v, funnels, controller):
    """The effects object: stern wake, hull wake, bow spray, funnel smoke and the
    sinking particles, with the controller that drives them and the lights."""
    L, B = v["L"], v["B"]
    scale = min(max(B / 6.0, 0.6), 5.0)
    # The wash along the hull lasts long enough to trail well astern of her.
    hull_life = max(10.0, L / 5.0)
    smoke = [child(f"Funnel{i + 1}", [f["base"][0], f["base"][1] + f["height"], f["base"][2]],
                   children=[child("Smoke", components=[effect("Smoke", max(1.0, f["radius"]))])])
             for i, f in enumerate(funnels)]
    sink_stations = [("Front", 0.35 * L), ("Middle", 0.0), ("Back", -0.35 * L)]
    sink = child("Sink", children=[
        child(name, (0, 0.5, z), children=[child("SinkFoam", components=[effect("SinkFoam", scale)]),
                                           child("SinkSmoke", components=[effect("SinkSmoke", scale)])])
        for name, z in sink_stations])
    controller = dict(controller)
    controller.update({
        "psBack": ["#Effects/BackParticlesPort/Wake", "#Effects/BackParticlesStarboard/Wake"],
        "psFront": ["#Effects/BowSpray"],
        "psEngineSmoke": [f"#Effects/Funnel{i + 1}/Smoke" for i in range(len(funnels))],
        "psCenter": "#Effects/CenterParticle/HullWake",
        "meshRenderer": "#Effects/Foam",
        "lightsArray": [{"obj": [f"#Model/Lamps/{s}"]} for s in LIGHT_SETS],
    })
    if controller["type"] == "ShipEffectsController":
        controller.update({
            "psSinkParent": "#Effects/Sink",
            **{f"psSink{name}": [f"#Effects/Sink/{name}/SinkFoam", f"#Effects/Sink/{name}/SinkSmoke"]
               for name, _ in sink_stations},
        })
    components = [controller]
    if controller["type"] == "ShipEffectsController":
        components.append({"type": "SinkingCues", "effects": "#Effects"})
    children = [
        child("BackParticlesPort", (-0.25 * B, 0.2, -0.5 * L), children=[
            child("Wake", components=[effect("Wake", scale)])]),
        child("BackParticlesStarboard", (0.25 * B, 0.2, -0.5 * L), children=[
            child("Wake", components=[effect("Wake", scale)])]),
        child("CenterParticle", (0, 0.2, 0.45 * L), children=[
            child("HullWake", components=[effect("HullWake", scale, [0.8 * hull_life, 1.2 * hull_life])])]),
        child("BowSpray", (0, 0.3, 0.47 * L), components=[effect("BowSpray", scale)]),
        foam(v),
        *smoke,
    ]
    if controller["type"] == "ShipEffectsController":
        children.append(sink)
    return child("Effects", components=components, children=children)


def cameras(v, blocks):
    L, deck = v["L"], v["D"] - v["T"]
    cabin = bridge(blocks, v)
    target = [0, deck, 0]
    outside1 = [0.7 * L + 10, 0.3 * L + 6, -0.8 * L - 10]  # off the starboard quarter
    outside2 = [-0.6 * L - 10, 0.2 * L + 4, 0.9 * L + 10]  # off the port bow
    return child("CameraPos", children=[
        child("Cabin", cabin, [4, 0, 0]),
        child("Outside1", outside1, look_at(outside1, target)),
        child("Outside2", outside2, look_at(outside2, target)),
    ])


def engine_sound(L):
    """The engine heard aboard: longer hulls carry bigger, slower-turning engines."""
    base = min(1.3, max(0.7, (50 / L) ** 0.25))
    return {"type": "ShipEngineSound", "clip": "Engine/ShipDiesel",
            "idlePitch": round(base * 0.75, 3), "fullPitch": round(base * 1.2, 3)}


def vessel_template(vid, v, cat):
    special = v.get("special", False)
    mass, max_speed = cat[vid]["mass"], cat[vid]["maxSpeed"]
    blocks, funnels, masts, cargo, cargo_colours = layout(v)
    dyn = dynamics(v, mass, max_speed, special)
    L, B, D, T = v["L"], v["B"], v["D"], v["T"]
    controller = {"type": "ShipController", "rb": "#", "centerOfMass": "#CenterOfMass",
                  "shipEffectsController": "#Effects", "shipEffectsObj": "#Effects", "special": special,
                  "buoyancyOffsetY": BUOYANCY_OFFSET_Y,
                  "backParticles": ["#Effects/BackParticlesPort", "#Effects/BackParticlesStarboard"],
                  "centerParticle": "#Effects/CenterParticle",
                  "listCameraPos": ["#CameraPos/Cabin", "#CameraPos/Outside1", "#CameraPos/Outside2"],
                  "buoyancyPoints": POINT_REFS, "buoyancyCurve": BUOYANCY_CURVE, "anim": "#Model"}
    return {
        "name": vid, "tag": "Player", "layer": 8,
        "components": [rigidbody(v, mass, dyn), controller, engine_sound(L)],
        "children": [
            child("Model", components=[look_component(v, blocks, funnels, masts, cargo, cargo_colours,
                                                      on_hull(funnels, True)),
                                       {"type": "Animation", "clips": [sink_clip(v)]}],
                  children=[child("Lamps", children=[child(s) for s in LIGHT_SETS])]),
            *hull_children(v, blocks, 8, dyn),
            # Reports waypoints and ports the hull sails into.
            child("Sensor", components=[box([0, D / 2 - T, 0], [B + 2, D + 2, L + 2], trigger=True)]),
            cameras(v, blocks),
            child("CenterOfMass"),
            effects(v, funnels, {"type": "ShipEffectsController", "shipController": "#"}),
        ],
    }


LIGHT_SETS = ["ANCHORED", "UNDERWAY", "NOT_UNDER_COMMAND", "NOT_UNDER_COMMAND_UNDERWAY",
              "RESTRICTED_MANEUVERABILITY"]


def prop_template(name, vid, v, cat):
    """A traffic ship: the same hull and motion model as the vessel, steered by its
    PropShipController; its light sets are the model's lamp groups, one per light type."""
    mass, max_speed = cat[vid]["mass"], cat[vid]["maxSpeed"]
    blocks, funnels, masts, cargo, cargo_colours = layout(v)
    dyn = dynamics(v, mass, max_speed, False)
    controller = {"type": "PropShipController", "rb": "#", "buoyancyOffsetY": BUOYANCY_OFFSET_Y,
                  "backParticles": ["#Effects/BackParticlesPort", "#Effects/BackParticlesStarboard"],
                  "buoyancyPoints": POINT_REFS, "buoyancyCurve": BUOYANCY_CURVE}
    lamps = child("Lamps", children=[child(s) for s in LIGHT_SETS])
    fx = effects(v, funnels, {"type": "PropShipEffectsController", "propShipController": "#"})
    return {
        "name": name, "tag": "PropShip", "layer": 8,
        "components": [rigidbody(v, mass, dyn), controller],
        "children": [
            child("Model", components=[look_component(v, blocks, funnels, masts, cargo, cargo_colours,
                                                      on_hull(funnels, False))],
                  children=[lamps]),
            *hull_children(v, blocks, 8, dyn),
            fx,
        ],
    }


def dumps(obj, indent=0):
    """JSON with objects spread over lines and short arrays of numbers kept on one."""
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(obj, dict):
        items = [f"{inner}{json.dumps(k)}: {dumps(v, indent + 2)}" for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(obj, list):
        flat = json.dumps(obj)
        if all(not isinstance(v, dict) for v in obj) and len(flat) <= 100:
            return flat.replace(".0,", ",").replace(".0]", "]")
        return "[\n" + ",\n".join(inner + dumps(v, indent + 2) for v in obj) + "\n" + pad + "]"
    if isinstance(obj, float) and obj.is_integer():
        return str(int(obj))
    return json.dumps(obj)


def write(path, obj):
    path.write_text(dumps(obj) + "\n")


def main():
    cat = catalogue()
    missing = sorted(set(VESSELS) - set(cat))
    if missing:
        raise SystemExit(f"not in assets/Ships.xml: {', '.join(missing)}")
    (ASSETS / "Ships").mkdir(exist_ok=True)
    (ASSETS / "ShipsProps").mkdir(exist_ok=True)
    for vid, v in VESSELS.items():
        write(ASSETS / "Ships" / f"{vid}.json", vessel_template(vid, v, cat))
    for name, vid in PROPS.items():
        write(ASSETS / "ShipsProps" / f"{name}.json", prop_template(name, vid, VESSELS[vid], cat))


if __name__ == "__main__":
    main()
