"""The harbour of each port, built from its character, its region and a seed of its own.

A harbour is drawn in its own frame: origin on the coastline, +z out to sea, +x along
the coast. Every harbour keeps the same berth row (the ships lie 115 m off the coast,
parallel to the quay) and leaves the water along that row open all the way out past
the quay's end on the mouth side, so a ship that leaves her berth going ahead sails
out along the coast without meeting a harbour wall. The rest differs from port to
port: the quay's length, the breakwater (straight or with a dog-leg, one or two),
what closes the basin's far end (a mole, a container terminal, a ferry berth), what
lies in the basin (a marina, a fishing harbour, an oil pier), the buildings behind
the quay, the cranes on it, the town on the hill and the lighthouse of the region.

A harbour is laid out with its mouth towards -x; a port whose `mouth` is "+x" gets
the mirror image (berths included, headings turned), so both kinds exist.
"""
import math
import random
import zlib

# Heights (m above the still water line), shared with gen_world.
LAND_TOP = 15.0
QUAY_TOP = 3.5
LAND_BOTTOM = -40.0
SEA_WALL_DEPTH = 3.0
QUAY_FACE = 50.0
RADAR_LAYER = 8

# The berth row, for a harbour whose mouth lies towards -x: x along the quay, z off
# the coast. A hull of up to 240 m lies at each ordinary berth and the special berth
# takes the largest liner; 65 m of water stay between the quay face and the berth line.
ORDINARY_BERTHS = [(-620, 115), (-280, 115), (60, 115)]
SPECIAL_BERTH = (500, 120)
# The water the berthed ships take and the lane they leave by: nothing solid may
# stand in z < BERTH_LANE on the mouth side of the closed end.
BERTH_LANE = 170.0
CLOSED_END = 690.0  # m: the basin's far end may begin here (the special berth's hull ends at 650)
# Cranes along the quay: the gantries' and jib cranes' extent (along, up, across the
# quay), the pitches a gang of them may stand at, how far a gang may stand off the
# middle of the berth it works, and the part of the quay they keep to.
GANTRY_SIZE, JIB_SIZE = (26, 62, 27), (12, 34, 12)
GANTRY_PITCHES, JIB_PITCHES = (36, 44, 52, 60), (24, 30, 38, 46)
GANG_OFFSETS = (-60, -40, -20, 0, 20, 40, 60)
CRANE_CLEAR_OF_QUAY_END = 60.0
CRANES_END = 640.0
# The draws a harbour's own stream once made for its cranes' places (still drawn,
# so what follows in the stream is unchanged).
QUAY_CRANE_SLOTS = [-600, -420, -240, -60, 120, 300, 480]
JIB_CRANE_SLOTS = [-700, -520, -380, -200, -20, 160, 340, 560]
CRANE_STREAM = 7919

LIGHTHOUSE_LIGHT = {"lightIntensity": 4, "lightRange": 200, "flashPeriod": 5, "flashOn": 0.8}
MOUTH_LIGHT_GLOW = {"lightIntensity": 2.5, "lightRange": 12}
QUAY_LAMP_GLOW = {"lightIntensity": 2, "lightRange": 10}
LAMP_POST_HEIGHT = 8.0
QUAY_LAMP_SETBACK = 4.0

GREY = {"quay": [0.56, 0.55, 0.52, 1], "quay_face": [0.40, 0.39, 0.37, 1], "breakwater": [0.46, 0.45, 0.43, 1],
        "breakwater_face": [0.33, 0.32, 0.31, 1], "parapet": [0.52, 0.51, 0.49, 1], "sea_wall": [0.42, 0.40, 0.37, 1],
        "post": [0.2, 0.21, 0.22, 1], "lamp": [1.0, 0.95, 0.7, 1], "red_lamp": [1.0, 0.15, 0.1, 1],
        "green_lamp": [0.2, 1.0, 0.35, 1], "bollard": [0.12, 0.12, 0.13, 1], "fender": [0.09, 0.09, 0.1, 1],
        "timber": [0.45, 0.36, 0.27, 1], "tank": [0.88, 0.88, 0.86, 1], "tank_roof": [0.62, 0.63, 0.64, 1],
        "yard": [0.36, 0.36, 0.37, 1], "dolphin": [0.3, 0.3, 0.3, 1], "pipe": [0.75, 0.7, 0.2, 1],
        "hull_white": [0.93, 0.93, 0.92, 1]}

# What each region builds with: warehouse walls, roofs, the walls and roofs of the
# town, the office blocks' height, the cranes' paint and the lighthouse (style,
# tower colour, band colour). Lighthouse styles: 0 round with a band, 1 octagonal
# with a coloured top, 2 square stone, 3 banded, 4 a skeleton tower.
REGION_LOOKS = {
    "Europe": {"sheds": [[0.55, 0.27, 0.2, 1], [0.62, 0.6, 0.55, 1], [0.26, 0.33, 0.45, 1]],
               "roof": [0.58, 0.24, 0.16, 1], "walls": [0.9, 0.86, 0.76, 1], "grass": [0.33, 0.43, 0.24, 1],
               "office": (14, 26), "crane": [0.92, 0.62, 0.12, 1], "lighthouse": (0, [0.96, 0.96, 0.94, 1], [0.78, 0.1, 0.1, 1])},
    "Asia": {"sheds": [[0.72, 0.74, 0.76, 1], [0.35, 0.5, 0.62, 1], [0.6, 0.62, 0.58, 1]],
             "roof": [0.28, 0.33, 0.42, 1], "walls": [0.88, 0.88, 0.86, 1], "grass": [0.28, 0.45, 0.26, 1],
             "office": (24, 60), "crane": [0.2, 0.45, 0.72, 1], "lighthouse": (1, [0.95, 0.95, 0.95, 1], [0.8, 0.15, 0.12, 1])},
    "Australia": {"sheds": [[0.78, 0.74, 0.62, 1], [0.5, 0.56, 0.52, 1], [0.66, 0.4, 0.25, 1]],
                  "roof": [0.6, 0.63, 0.6, 1], "walls": [0.93, 0.9, 0.82, 1], "grass": [0.45, 0.46, 0.26, 1],
                  "office": (12, 30), "crane": [0.9, 0.88, 0.82, 1], "lighthouse": (4, [0.95, 0.95, 0.95, 1], [0.8, 0.2, 0.12, 1])},
    "NorthAmerica_01": {"sheds": [[0.55, 0.2, 0.17, 1], [0.55, 0.57, 0.58, 1], [0.86, 0.84, 0.78, 1]],
                        "roof": [0.25, 0.25, 0.27, 1], "walls": [0.92, 0.92, 0.9, 1], "grass": [0.27, 0.38, 0.22, 1],
                        "office": (12, 22), "crane": [0.75, 0.14, 0.1, 1], "lighthouse": (3, [0.95, 0.95, 0.93, 1], [0.1, 0.1, 0.11, 1])},
    "NorthAmerica_02": {"sheds": [[0.7, 0.64, 0.5, 1], [0.3, 0.42, 0.36, 1], [0.6, 0.6, 0.62, 1]],
                        "roof": [0.35, 0.26, 0.2, 1], "walls": [0.82, 0.86, 0.9, 1], "grass": [0.36, 0.44, 0.25, 1],
                        "office": (16, 40), "crane": [0.15, 0.35, 0.2, 1], "lighthouse": (3, [0.95, 0.95, 0.93, 1], [0.75, 0.12, 0.1, 1])},
    "Africa": {"sheds": [[0.84, 0.74, 0.56, 1], [0.75, 0.55, 0.38, 1], [0.9, 0.9, 0.86, 1]],
               "roof": [0.7, 0.4, 0.25, 1], "walls": [0.95, 0.93, 0.88, 1], "grass": [0.5, 0.46, 0.3, 1],
               "office": (12, 28), "crane": [0.88, 0.72, 0.15, 1], "lighthouse": (2, [0.82, 0.7, 0.5, 1], [0.95, 0.95, 0.93, 1])},
    "SouthAmerica": {"sheds": [[0.85, 0.6, 0.3, 1], [0.35, 0.55, 0.6, 1], [0.8, 0.78, 0.7, 1]],
                     "roof": [0.66, 0.32, 0.2, 1], "walls": [0.95, 0.85, 0.6, 1], "grass": [0.25, 0.42, 0.2, 1],
                     "office": (14, 34), "crane": [0.85, 0.2, 0.15, 1], "lighthouse": (1, [0.98, 0.85, 0.15, 1], [0.1, 0.1, 0.11, 1])},
}
CONTAINER_COLOURS = [([0.7, 0.15, 0.1, 1], [0.85, 0.4, 0.1, 1]), ([0.1, 0.3, 0.6, 1], [0.2, 0.55, 0.75, 1]),
                     ([0.15, 0.45, 0.2, 1], [0.8, 0.75, 0.7, 1]), ([0.85, 0.7, 0.1, 1], [0.5, 0.5, 0.52, 1]),
                     ([0.55, 0.2, 0.45, 1], [0.85, 0.85, 0.85, 1])]

# The characters a port may have, what each builds, and the ports that have it.
CHARACTERS = ("container", "ferry", "fishing", "oil", "marina")


def r(v):
    return round(v, 3)


def box_between(y0, y1):
    """Centre height and height of a block from y0 up to y1."""
    return (y0 + y1) / 2, y1 - y0


class Harbour:
    """Collects the pieces of one harbour, laid out with its mouth towards -x and
    mirrored on the way out when the port's mouth is towards +x."""

    def __init__(self, mirror):
        self.mirror = mirror
        self.pieces = []
        self.names = {}

    def _name(self, base):
        n = self.names.get(base, 0) + 1
        self.names[base] = n
        return base if n == 1 else f"{base}_{n:02d}"

    def add(self, name, role, center, size, color, kind="BOX", solid=True, yaw=0.0, trim=None, accent=None,
            variant=None, seed=None, emissive=False, light=None, colliders=None, tag=None):
        """One part; solid parts carry a collider of their extent (or the boxes in
        `colliders`, (centre, size) in the part's frame, for a sloped part)."""
        look = {"type": "WorldShape", "shape": kind, "role": role, "center": [0, 0, 0],
                "size": [r(s) for s in size], "color": color}
        if trim:
            look["trim"] = trim
        if accent:
            look["accent"] = accent
        if variant:
            look["variant"] = variant
        if seed is not None:
            look["seed"] = seed
        if emissive:
            look["emissive"] = True
        if light:
            look.update(light)
        x, y, z = center
        if self.mirror:
            x, yaw = -x, -yaw
        obj = {"name": self._name(name), "position": [r(x), r(y), r(z)], "components": [look]}
        if yaw:
            obj["rotation"] = [0, r(yaw % 360), 0]
        if solid and colliders is None:
            obj["components"].append({"type": "BoxCollider", "size": [r(s) for s in size]})
        if solid or colliders:
            obj["layer"] = RADAR_LAYER  # land and harbour works echo on the radar
        if colliders:
            obj["children"] = [{"name": f"Step_{i + 1}", "layer": RADAR_LAYER, "position": [r(c) for c in cc],
                                "components": [{"type": "BoxCollider", "size": [r(s) for s in ss]}]}
                               for i, (cc, ss) in enumerate(colliders)]
        if tag:
            obj["tag"] = tag
        self.pieces.append(obj)
        return obj

    def wall(self, name, role, x0, x1, z0, z1, top, color, face, solid=True):
        """A block standing on the sea bed from x0..x1, z0..z1 up to `top`."""
        cy, h = box_between(LAND_BOTTOM, top)
        return self.add(name, role, ((x0 + x1) / 2, cy, (z0 + z1) / 2), (x1 - x0, h, z1 - z0), color, trim=face,
                        solid=solid)

    def on_land(self, name, role, x, z, size, color, kind="BOX", **kw):
        return self.add(name, role, (x, LAND_TOP + size[1] / 2, z), size, color, kind=kind, **kw)

    def on_quay(self, name, role, x, z, size, color, kind="BOX", **kw):
        return self.add(name, role, (x, QUAY_TOP + size[1] / 2, z), size, color, kind=kind, **kw)

    def lamp_post(self, name, x, z, color, light, base=QUAY_TOP):
        """A post with its lamp on top, standing on the quay or breakwater."""
        cy, h = box_between(base, base + LAMP_POST_HEIGHT)
        self.add(name + "Post", "QUAY", (x, cy, z), (0.35, h, 0.35), GREY["post"], trim=GREY["post"], solid=False)
        self.add(name, "LAMP", (x, base + LAMP_POST_HEIGHT + 0.4, z), (0.9, 0.8, 0.9), color, solid=False,
                 emissive=True, light=light)


def port_seed(port):
    return zlib.crc32(port.encode()) % 100000


def berths(mirror):
    """The berths (name, x, z, yaw) in the port's frame, bows towards the mouth."""
    sign, yaw = (-1, 90) if mirror else (1, 270)
    out = [(f"Berth_{i + 1:02d}", sign * x, z, yaw) for i, (x, z) in enumerate(ORDINARY_BERTHS)]
    out.append(("SpecialBerth", sign * SPECIAL_BERTH[0], SPECIAL_BERTH[1], yaw))
    return out


def build(port, region, character, mouth, classic=False):
    """The pieces of a port's harbour and the traffic's keep-out zone round it. `classic` keeps the layout the home port's
    first missions are written for (a straight breakwater at z = 650 from the
    mole to x = -500, the mouth beyond it)."""
    seed = port_seed(port)
    rng = random.Random(seed)
    look = REGION_LOOKS[region]
    h = Harbour(mirror=(mouth == "+x"))

    # The quay along the coast, the sea wall behind it, its edge furniture.
    quay_x0 = -850 if classic else rng.choice((-900, -860, -800, -760))
    quay_x1 = 880
    h.wall("Quay", "QUAY", quay_x0, quay_x1, 0, QUAY_FACE, QUAY_TOP, GREY["quay"], GREY["quay_face"])
    h.wall("SeaWall", "QUAY", quay_x0, quay_x1, 0, SEA_WALL_DEPTH, LAND_TOP, GREY["sea_wall"], GREY["sea_wall"])
    length = quay_x1 - quay_x0
    mid = (quay_x0 + quay_x1) / 2
    h.on_quay("Bollards", "QUAY", mid, QUAY_FACE - 1.2, (length - 10, 1.0, 1.0), GREY["bollard"], kind="BOLLARDS",
              solid=False, variant=rng.randint(0, 2))
    h.add("Fenders", "QUAY", (mid, (0.3 + QUAY_TOP) / 2, QUAY_FACE + 0.5), (length - 10, QUAY_TOP - 0.3, 1.0),
          GREY["fender"], kind="FENDERS", trim=GREY["timber"], variant=rng.randint(0, 2))
    for i, x in enumerate(range(int(quay_x0) + 50, int(quay_x1) - 20, 100)):
        h.lamp_post(f"QuayLamp_{i + 1:02d}", x, QUAY_FACE - QUAY_LAMP_SETBACK, GREY["lamp"], QUAY_LAMP_GLOW)

    # The breakwater: from the closed end towards the mouth, maybe with a dog-leg
    # towards the coast at its head, and sometimes a second, detached one inside.
    zb = 650 if classic else rng.choice((560, 590, 620, 650))
    width = 30 if classic else rng.choice((24, 30, 36))
    head = -500 if classic else rng.choice((-520, -440, -360, -280))
    closed = "mole" if classic else {"container": "terminal", "ferry": "mole"}.get(
        character, rng.choice(("mole", "mole", "angled")))
    bw_x1 = 835
    h.wall("Breakwater", "BREAKWATER", head, bw_x1, zb - width / 2, zb + width / 2, QUAY_TOP, GREY["breakwater"],
           GREY["breakwater_face"])
    cy, hh = box_between(QUAY_TOP, QUAY_TOP + 2.2)
    h.add("WaveWall", "BREAKWATER", ((head + bw_x1) / 2, cy, zb + width / 2 - 1.5), (bw_x1 - head, hh, 3),
          GREY["parapet"], trim=GREY["breakwater_face"])
    head_x, head_z = head, zb
    dogleg = not classic and rng.random() < 0.5
    if dogleg:
        # A short arm turned in towards the coast, a round head at its end.
        arm = 160
        yaw = 35  # turns +x towards -z a little: the arm runs from the head towards the coast and the mouth
        cx, cz = head - arm / 2 * 0.82, zb - arm / 2 * 0.57
        cyb, hb = box_between(LAND_BOTTOM, QUAY_TOP)
        h.add("BreakwaterArm", "BREAKWATER", (cx, cyb, cz), (arm, hb, width), GREY["breakwater"],
              trim=GREY["breakwater_face"], yaw=yaw)
        head_x, head_z = head - arm * 0.82, zb - arm * 0.57
    cyh, hh2 = box_between(LAND_BOTTOM, QUAY_TOP)
    h.add("BreakwaterHead", "BREAKWATER", (head_x, cyh, head_z), (width + 12, hh2, width + 12), GREY["breakwater"],
          kind="CYLINDER")
    second = not classic and character in ("fishing", "marina", "oil") and rng.random() < 0.6
    if second:
        # An inner breakwater off the closed end shelters the inner basin.
        z2 = zb - rng.choice((150, 190, 230))
        x0 = rng.choice((120, 230, 330))
        h.wall("InnerBreakwater", "BREAKWATER", x0, 640, z2 - 10, z2 + 10, QUAY_TOP, GREY["breakwater"],
               GREY["breakwater_face"])
        if rng.random() < 0.5:
            # Its root turns in to meet the mole, closing the inner basin on that side.
            h.wall("InnerBreakwater", "BREAKWATER", 640, 806, z2 - 10, z2 + 10, QUAY_TOP, GREY["breakwater"],
                   GREY["breakwater_face"])

    # The closed end of the basin.
    if closed == "terminal":
        h.wall("Terminal", "QUAY", CLOSED_END, 900, QUAY_FACE - 1, zb - width / 2, QUAY_TOP, GREY["yard"],
               GREY["quay_face"])
    elif closed == "angled":
        cyb, hb = box_between(LAND_BOTTOM, QUAY_TOP)
        h.add("Mole", "BREAKWATER", (800, cyb, (QUAY_FACE + zb) / 2), (30, hb, zb - QUAY_FACE + 40), GREY["breakwater"],
              trim=GREY["breakwater_face"], yaw=-8)
    else:
        h.wall("Mole", "BREAKWATER", 805, 835, QUAY_FACE - 1, zb - width / 2 + 1, QUAY_TOP, GREY["breakwater"],
               GREY["breakwater_face"])

    # The lighthouse of the region, on the breakwater's head or at its corner
    # with the mole; the harbour mouth shows a red light at the other.
    style, tower, band = look["lighthouse"]
    at_head = not classic and rng.random() < 0.5
    lx, lz = ((head_x, head_z) if at_head else (bw_x1 - 30, zb))
    height = rng.choice((24, 28, 32, 36)) if not classic else 30
    diameter = 8 if style != 4 else 10
    h.add("Lighthouse", "LIGHTHOUSE", (lx, QUAY_TOP + height / 2, lz), (diameter, height, diameter), tower,
          kind="LIGHTHOUSE", trim=band, accent=GREY["post"] if style != 2 else [0.95, 0.95, 0.93, 1],
          variant=style)
    h.add("LighthouseLamp", "LAMP", (lx, QUAY_TOP + height * 0.865, lz), (3.4, height * 0.11, 3.4), GREY["lamp"],
          solid=False, kind="CYLINDER", emissive=True, light=LIGHTHOUSE_LIGHT)
    mx, mz = (quay_x0 + 20, QUAY_FACE - 6) if at_head else (head_x, head_z)
    h.lamp_post("MouthLight", mx, mz, GREY["green_lamp"] if at_head else GREY["red_lamp"], MOUTH_LIGHT_GLOW)

    cranes(h, rng, character, look, quay_x0, closed, zb, width, seed)
    basin(h, rng, character, look, zb, width, head, second, seed)
    buildings(h, rng, character, look, quay_x0, quay_x1, seed)
    fence = traffic_fence(h.mirror, min(quay_x0, head_x - (width + 12) / 2), max(quay_x1, 900), zb + width / 2)
    return h.pieces, fence


# Traffic keeps out of harbours. Their quays, moles and breakwaters stand lower than
# the traffic's rays (5 m), so a ship that found her way into a basin would sail on
# until she lay against a mole she never saw. A keep-out zone like the coast's, on
# the layer only the traffic's rays see, runs HARBOUR_FENCE_MARGIN beyond the
# harbour's works on its three seaward sides and meets the coast at both ends. Its
# walls are thicker than a ship runs between two tests of that layer, so a ray never
# starts beyond a wall it has not yet reported. The zone stands with the port's
# anchor in the world, not with the harbour model: traffic sails near ports whose
# model is not built yet.
HARBOUR_FENCE_MARGIN = 150.0
HARBOUR_FENCE_WALL = 40.0
HARBOUR_FENCE_SPLAY = 35.0  # degrees the side walls lean in from the coast's normal
TRAFFIC_LAYER = 9


def traffic_fence(mirror, x0, x1, z1):
    """Trigger walls round the harbour from x0..x1 along the coast, out to z1: a
    seaward wall and two side walls that lean in over the harbour from the coast
    (the zone is wider along the shore), so a ship coming along the coast meets a
    side at a slant and is turned out to sea, not into the corner with the coast."""
    m, w = HARBOUR_FENCE_MARGIN, HARBOUR_FENCE_WALL
    xa, xb, zs = x0 - m - w / 2, x1 + m + w / 2, z1 + m + w / 2
    a = math.radians(HARBOUR_FENCE_SPLAY)
    reach, side = zs * math.tan(a), zs / math.cos(a) + w
    walls = [("Sea", ((xa + xb) / 2, zs), (xb - xa + w, w), 0.0),
             ("MouthSide", (xa - reach / 2, zs / 2), (w, side), HARBOUR_FENCE_SPLAY),
             ("ClosedSide", (xb + reach / 2, zs / 2), (w, side), -HARBOUR_FENCE_SPLAY)]
    sign = -1 if mirror else 1
    pieces = []
    for n, (x, z), (sx, sz), yaw in walls:
        wall = {"name": n, "tag": "Shoal", "layer": TRAFFIC_LAYER, "position": [r(sign * x), 0, r(z)],
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": [r(sx), 40, r(sz)]}]}
        if yaw:
            wall["rotation"] = [0, r((sign * yaw) % 360), 0]
        pieces.append(wall)
    return {"name": "Shoal", "children": pieces}


def cranes(h, rng, character, look, quay_x0, closed, zb, width, seed):
    """Quay gantries at a container port, portal jib cranes elsewhere; the booms
    over the berths are raised, so no ship's mast meets one."""
    paint, house = look["crane"], [0.92, 0.92, 0.9, 1]
    # Where the cranes stand comes from a stream of its own: the draws of the
    # harbour's own stream stay as they were, so the rest of every layout (and the
    # missions written round the home ports) is unchanged.
    places = random.Random(seed + CRANE_STREAM)
    if character == "container":
        count = len(rng.sample(QUAY_CRANE_SLOTS, rng.randint(4, 6)))
        for x in crane_places(places, count, GANTRY_SIZE[0], GANTRY_PITCHES, quay_x0):
            h.on_quay("Crane", "CRANE", x, 32, GANTRY_SIZE, paint, kind="GANTRY", trim=house, variant=1)
        if closed == "terminal":
            # Lowered booms over the terminal's own face, clear of the berth row.
            for z in range(260, int(zb - width / 2 - 60), 130):
                h.on_quay("Crane", "CRANE", CLOSED_END + 22, z, (26, 62, 27), paint, kind="GANTRY", trim=house,
                          yaw=-90)
            # The yard's stacks, under one collider as high as the highest of them.
            xs, zs = range(int(CLOSED_END) + 50, 860, 45), range(90, int(zb - width / 2 - 60), 70)
            for k, x0 in enumerate(xs):
                for j, z0 in enumerate(zs):
                    c, t = CONTAINER_COLOURS[(k * 3 + j + rng.randint(0, 4)) % len(CONTAINER_COLOURS)]
                    h.on_quay("Containers", "CARGO", x0 + 18, z0 + 27, (38, rng.choice((5.2, 7.8, 10.4)), 52), c,
                              kind="STACKS", trim=t, seed=rng.randint(0, 99999), solid=False)
            x0, x1, z0, z1 = xs[0] - 1, xs[-1] + 37, zs[0] + 1, zs[-1] + 53
            yard = h.add("ContainerYard", "CARGO", ((x0 + x1) / 2, QUAY_TOP + 5.2, (z0 + z1) / 2), (x1 - x0, 10.4, z1 - z0),
                         GREY["yard"], solid=True)
            yard["components"] = [c for c in yard["components"] if c["type"] != "WorldShape"]
    else:
        n = {"ferry": 2, "fishing": 3, "oil": 2, "marina": 2}[character]
        count = len(rng.sample(JIB_CRANE_SLOTS, n + rng.randint(0, 1)))
        for x in crane_places(places, count, JIB_SIZE[0], JIB_PITCHES, quay_x0):
            h.on_quay("Crane", "CRANE", x, 30, JIB_SIZE, paint, kind="GANTRY", trim=house, variant=2,
                      seed=rng.randint(0, 99999))


def crane_places(places, count, span, pitches, quay_x0):
    """Where `count` cranes of `span` m stand along the quay: in one gang or two,
    each working a berth, at a pitch of the port's own, so no two quays show their
    cranes in the same places."""
    pitch = places.choice(pitches)
    gangs = [count] if count < 3 or places.random() < 0.4 else [count // 2, count - count // 2]
    lo, hi = quay_x0 + CRANE_CLEAR_OF_QUAY_END + span / 2, CRANES_END - span / 2
    berths = sorted(places.sample([x for x, _ in ORDINARY_BERTHS] + [SPECIAL_BERTH[0]], len(gangs)))
    xs = []
    for size, berth in zip(gangs, berths):
        start = berth + places.choice(GANG_OFFSETS) - (size - 1) * pitch / 2
        # Each gang keeps a pitch clear of the one before it.
        start = max(start, xs[-1] + pitch) if xs else start
        xs += [start + k * pitch for k in range(size)]
    # The whole row slides back onto the quay where it overruns an end.
    shift = max(lo - xs[0], 0) or min(hi - xs[-1], 0)
    xs = [round(x + shift) for x in xs]
    assert lo <= xs[0] and xs[-1] <= hi, "the cranes overrun the quay"
    return xs


def basin(h, rng, character, look, zb, width, head, second, seed):
    """What lies in the basin, inside the breakwater and clear of the berth row."""
    inner = zb - width / 2
    if character == "marina":
        rows = rng.randint(2, 3)
        x0, x1 = rng.choice(((-420, 40), (-200, 300), (-100, 420)))
        for k in range(rows):
            z1 = inner - 6 - k * 34
            h.add("Pontoons", "QUAY", ((x0 + x1) / 2, -0.2, z1 - 8), (x1 - x0, 1.6, 16), GREY["timber"],
                  kind="PONTOONS", trim=[0.2, 0.3, 0.5, 1], accent=GREY["hull_white"], seed=seed + k)
    elif character == "fishing":
        # A fish pier from the breakwater, fishing boats along pontoons beside it.
        px = rng.choice((-260, -120, 60))
        pier_z0 = max(BERTH_LANE + 60, inner - 260)
        h.wall("FishPier", "QUAY", px - 10, px + 10, pier_z0, inner + 1, QUAY_TOP, GREY["quay"], GREY["quay_face"])
        for side in (-1, 1):
            x0, x1 = (px - 190, px - 14) if side < 0 else (px + 14, px + 190)
            h.add("FishingBoats", "QUAY", ((x0 + x1) / 2, -0.2, inner - 14), (x1 - x0, 1.6, 24), GREY["timber"],
                  kind="PONTOONS", variant=1, trim=[0.65, 0.15, 0.12, 1], accent=[0.92, 0.92, 0.9, 1],
                  seed=seed + side)
    elif character == "oil":
        # A slender jetty out from the mole with pipelines and loading arms, dolphins off its head.
        z = rng.choice((300, 340)) if not second else zb - width / 2 - 40
        if second:
            z = BERTH_LANE + 110
        h.wall("OilJetty", "QUAY", 500, 806, z - 6, z + 6, QUAY_TOP, GREY["quay"], GREY["quay_face"])
        cyp, hp = box_between(QUAY_TOP, QUAY_TOP + 1.2)
        h.add("Pipeline", "CARGO", (655, cyp, z), (300, hp, 4), GREY["pipe"], solid=False)
        for x in (520, 580):
            h.on_quay("LoadingArm", "CRANE", x, z, (10, 18, 10), GREY["pipe"], kind="GANTRY", variant=2,
                      trim=GREY["tank"], seed=x)
        for dx in (-40, 40):
            h.wall("Dolphin", "QUAY", 540 + dx - 4, 540 + dx + 4, z - 46, z - 38, QUAY_TOP, GREY["dolphin"],
                   GREY["dolphin"])
    elif character == "ferry":
        # A ferry berth against the mole: dolphins, a ramp down from the mole.
        for z in (230, 330, 430):
            cyd, hd = box_between(LAND_BOTTOM, QUAY_TOP + 1)
            h.add("Dolphin", "QUAY", (775, cyd, z), (7, hd, 7), GREY["dolphin"], kind="CYLINDER")
        cyr, hr = box_between(0.5, QUAY_TOP)
        h.add("Linkspan", "QUAY", (790, cyr, 480), (24, hr, 40), GREY["yard"], kind="WEDGE", trim=GREY["quay"],
              yaw=-90, colliders=[((0, -hr / 4, 0), (24, hr / 2, 40))])


def buildings(h, rng, character, look, quay_x0, quay_x1, seed):
    """Behind the quay on the land: sheds with their roofs, offices, the harbour
    master's tower near the mouth, what the port's trade needs, and the town on
    the hill behind."""
    roof, walls = look["roof"], look["walls"]
    # The harbour master watches the mouth.
    tower_h = rng.choice((24, 28, 32))
    h.on_land("HarbourMaster", "BUILDING", quay_x0 + 70, -22, (11, tower_h, 11), walls, kind="TOWER",
              trim=[0.2, 0.22, 0.25, 1])
    # Sheds in a row behind the sea wall, widths and heights of their own.
    x = quay_x0 + 110
    while x < quay_x1 - 80:
        w = rng.choice((60, 80, 100, 120))
        if x + w > quay_x1 - 20:
            break
        d = rng.choice((36, 44, 52))
        height = rng.choice((12, 15, 18, 21))
        h.on_land("Warehouse", "BUILDING", x + w / 2, -12 - d / 2, (w, height, d), rng.choice(look["sheds"]),
                  kind="GABLE", trim=roof, variant=1 if d > 48 else 0)
        x += w + rng.choice((14, 22, 30))
    # Offices in the second row.
    lo, hi = look["office"]
    # Offices keep clear of what the port's trade puts behind the sheds.
    office_x1 = {"oil": 150, "ferry": 450}.get(character, quay_x1 - 150)
    for i in range(rng.randint(2, 4)):
        w, d = rng.choice((20, 26, 34)), rng.choice((16, 20, 24))
        height = rng.randint(lo // 4, hi // 4) * 4
        h.on_land("Office", "BUILDING", rng.uniform(quay_x0 + 150, office_x1), -100 - i * 42 - d / 2,
                  (w, height, d), rng.choice((walls, [0.62, 0.66, 0.7, 1], [0.74, 0.7, 0.62, 1])),
                  trim=[0.4, 0.4, 0.42, 1], seed=rng.randint(0, 99999))
    if character == "oil":
        for i in range(rng.randint(4, 7)):
            d = rng.choice((30, 36, 44))
            h.on_land("Tank", "BUILDING", 260 + (i % 4) * 58, -110 - (i // 4) * 58, (d, rng.choice((14, 17, 20)), d),
                      GREY["tank"], kind="TANK", trim=GREY["tank_roof"])
    elif character == "fishing":
        for i in range(2):
            h.on_land("FishMarket", "BUILDING", -300 + i * 70, -82, (54, 10, 22), [0.92, 0.92, 0.9, 1], kind="GABLE",
                      trim=[0.25, 0.4, 0.6, 1])
    elif character == "ferry":
        h.on_land("FerryTerminal", "BUILDING", 600, -110, (70, 10, 28), [0.8, 0.84, 0.86, 1],
                  trim=[0.3, 0.35, 0.4, 1], seed=seed)
    # The town on the hill behind, thicker at a busy port.
    hill_x = rng.uniform(-300, 300)
    houses = {"container": 5, "oil": 3}.get(character, 9)
    hill_h = rng.choice((45, 60, 80, 100))
    h.add("Hill", "HILL", (hill_x, LAND_TOP + hill_h / 2, -660), (rng.choice((1400, 1700, 2000)), hill_h, 760),
          look["grass"], kind="HILL", trim=roof, accent=walls, variant=houses, seed=seed, solid=False)
