#!/usr/bin/env python3
"""Writes the sailing world: the game scene (assets/scenes/GameScene.json) with its
land tiles, region groups, port anchors and berths, and one harbour model per port
(assets/Ports/<region>/<port>.json).

The sea spans 150 km east-west (x) and 100 km north-south (z) from the chart's
origin. Each region is an island tile with its ports on the coast; a few islets
lie between them. A harbour is drawn in its own frame: origin on the coastline,
+z out to sea, +x along the coast. Its quay runs along the shore, a breakwater
with a lighthouse shelters it, warehouses and cranes stand behind the quay, and
the berths lie in the basin far enough off the quay face for the largest hull.

Run from the repository root after changing the tables: tools/gen_world.py
"""
import json
import math
import os
import random
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harbour_layouts  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# Region order is fixed: index in the world spawner's port list -> region name.
# (name, tile centre x, tile centre z, island size m, [(port, edge, offset along edge m)])
REGIONS = [
    ("Asia", 125000, 72000, 12000, [("Kaiwan", "S", 0), ("Sorabaya", "W", -2000), ("Tenmori", "N", 1000)]),
    ("Australia", 130000, 18000, 12000, [("Wallarup", "N", -1500), ("Coralhaven", "W", 2000)]),
    ("Europe", 75000, 82000, 12000,
     [("Default", "S", -2500), ("Ostervik", "S", 2500), ("Calvara", "E", 0), ("Hollmouth", "W", 1500)]),
    ("NorthAmerica_01", 20000, 80000, 12000, [("Caswell", "S", 0), ("Fairhaven", "E", 1000)]),
    ("NorthAmerica_02", 15000, 48000, 12000, [("Redbay", "E", -2000), ("Saltmarsh", "E", 2500), ("Pelican", "S", 0)]),
    ("Africa", 80000, 38000, 12000, [("Zanara", "N", 0), ("Kelibi", "W", -1500), ("Mossport", "E", 1000)]),
    ("SouthAmerica", 35000, 15000, 12000, [("Puertoluz", "N", -2000), ("Valdoria", "E", 0)]),
]
# Small islands of open water: (name, x, z, size m).
ISLETS = [("Islet_01", 50000, 62000, 2000), ("Islet_02", 102000, 50000, 2500), ("Islet_03", 58000, 8000, 1800),
          ("Islet_04", 104000, 94000, 1500), ("Islet_05", 143000, 45000, 2000)]
# Open-water start: (x, z, yaw).
OCEAN_SPAWN = (70000, 66000, 0)

# Seaward heading of each coast, as a yaw in degrees.
EDGE_YAW = {"N": 0, "E": 90, "S": 180, "W": 270}

# The islands rise clear of the highest storm crest (about 12 m); the quay apron
# and the breakwaters stay low, walls a storm sea may break over, and a sea wall
# along the coast behind the apron holds up the land the sheds stand on. The apron
# stands clear of the moderate seas' crests (about 3.2 m in snow), and the quay,
# breakwaters, moles and sea wall stand on the sea bed, far below the deepest
# storm trough (about 12 m), so a sea that breaks over them finds solid stone
# under it and never a slab's underside. The harbours themselves are laid out in
# tools/harbour_layouts.py.
from harbour_layouts import LAND_TOP, QUAY_TOP, LAND_BOTTOM  # noqa: E402

# Each port's trade and the side its harbour mouth opens to (along the coast, seen
# from the sea: -x or +x of the harbour's frame). Default and Ostervik keep the
# layout their first missions are written for.
PORT_CHARACTERS = {
    "Kaiwan": ("container", "+x"), "Sorabaya": ("oil", "-x"), "Tenmori": ("fishing", "+x"),
    "Wallarup": ("ferry", "-x"), "Coralhaven": ("marina", "+x"),
    "Default": ("container", "-x"), "Ostervik": ("ferry", "-x"), "Calvara": ("marina", "+x"),
    "Hollmouth": ("oil", "+x"),
    "Caswell": ("fishing", "-x"), "Fairhaven": ("ferry", "+x"),
    "Redbay": ("oil", "-x"), "Saltmarsh": ("marina", "+x"), "Pelican": ("container", "-x"),
    "Zanara": ("container", "+x"), "Kelibi": ("fishing", "-x"), "Mossport": ("oil", "+x"),
    "Puertoluz": ("marina", "-x"), "Valdoria": ("container", "+x"),
}
CLASSIC_PORTS = {"Default", "Ostervik"}

COLORS = {
    "land": [0.34, 0.42, 0.24, 1], "islet": [0.52, 0.48, 0.34, 1], "cliff": [0.42, 0.39, 0.34, 1],
    "sand": [0.83, 0.76, 0.56, 1], "dune": [0.55, 0.56, 0.36, 1], "village_roof": [0.55, 0.3, 0.22, 1],
    "village_walls": [0.9, 0.88, 0.82, 1],
}


def r(v):
    return round(v, 3)


def rotate(yaw, x, z):
    """A point of a frame turned by `yaw` degrees (positive turns +z towards +x)."""
    a = math.radians(yaw)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


RADAR_LAYER = 8


def shape(name, role, center, size, color, solid=True, kind="BOX", emissive=False, tag=None, light=None, trim=None):
    """One piece of land or harbour: its look, and a collider of the same extent when solid.
    A lamp's `light` gives its glow (lightIntensity, lightRange, flashPeriod, flashOn)."""
    look = {"type": "WorldShape", "shape": kind, "role": role, "center": [0, 0, 0],
            "size": [r(s) for s in size], "color": color}
    if trim:
        look["trim"] = trim
    if emissive:
        look["emissive"] = True
    if light:
        look.update(light)
    obj = {"name": name, "position": [r(c) for c in center], "components": [look]}
    if solid:
        obj["components"].append({"type": "BoxCollider", "size": [r(s) for s in size]})
        obj["layer"] = RADAR_LAYER  # land and harbour works echo on the radar
    if tag:
        obj["tag"] = tag
    return obj


def box_between(y0, y1):
    """Centre height and height of a block from y0 up to y1."""
    return (y0 + y1) / 2, y1 - y0


def port_template(name, region, position, yaw):
    """The harbour model, and the traffic's keep-out zone round it (for the port's anchor)."""
    character, mouth = PORT_CHARACTERS[name]
    area = {"name": "PortArea", "tag": "Port", "position": [0, 0, 330],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1800, 120, 700]}]}
    pieces, fence = harbour_layouts.build(name, region, character, mouth, classic=name in CLASSIC_PORTS)
    return {"name": name, "tag": "Port", "position": [r(position[0]), 0, r(position[1])],
            "rotation": [0, yaw, 0], "children": [area] + pieces}, fence


def anchor_of(tile_x, tile_z, size, edge, offset):
    yaw = EDGE_YAW[edge]
    half = size / 2
    # The coast point in the island's frame, with the seaward direction as +z.
    x, z = rotate(yaw, offset, half)
    return (tile_x + x, tile_z + z), yaw


def land_tile(name, x, z, size, color, ports=()):
    cy, h = box_between(LAND_BOTTOM, LAND_TOP)
    land = shape("Land", "LAND", (0, cy, 0), (size, h, size), color, tag="Land", trim=COLORS["cliff"])
    return {"name": name, "position": [x, 0, z],
            "children": [land, shoal_fence(size)] + relief(name, size, color, ports)}


# Relief: hills inland with villages and woods, ridges above stretches of cliff, and
# beaches on stretches of open coast, where the sand runs from the land's edge down
# under the water. The coast either side of a port keeps its harbour and town.
# The sand reaches 90 m out, so a ship leaving a harbour along its berth row (115 m
# off the coast) passes the beaches further along the coast.
BEACH_REACH = 90.0    # m from the coast out to where the sand lies BEACH_FOOT under water
BEACH_FOOT = -4.0
BEACH_STEPS = 3       # colliders under the slope, each as high as the sand at its seaward edge
PORT_CLEARANCE = 1700.0  # m along the coast either side of a port
COAST_SEGMENTS = 4


def beach(name, cx, cz, yaw, length):
    """A beach from the coast point (cx, cz) out to sea along `yaw`, `length` along the coast."""
    cy, h = box_between(BEACH_FOOT, LAND_TOP)
    sx, sz = rotate(yaw, 0, BEACH_REACH / 2)
    steps = []
    for k in range(BEACH_STEPS):
        z0 = -BEACH_REACH / 2 + k * BEACH_REACH / BEACH_STEPS
        top = LAND_TOP - (k + 1) / BEACH_STEPS * (LAND_TOP - BEACH_FOOT)
        scy, sh = box_between(LAND_BOTTOM, top)
        steps.append({"name": f"Step_{k + 1}", "layer": RADAR_LAYER,
                      "position": [0, r(scy - cy), r(z0 + BEACH_REACH / BEACH_STEPS / 2)],
                      "components": [{"type": "BoxCollider", "size": [r(length), r(sh), r(BEACH_REACH / BEACH_STEPS)]}]})
    obj = shape(name, "BEACH", (cx + sx, cy, cz + sz), (length, h, BEACH_REACH), COLORS["sand"], solid=False,
                kind="WEDGE", trim=COLORS["dune"])
    obj["rotation"] = [0, yaw, 0]
    obj["layer"] = RADAR_LAYER
    obj["children"] = steps
    return obj


def hill(name, cx, cz, yaw, size, height, color, houses, seed):
    obj = shape(name, "HILL", (cx, LAND_TOP + height / 2, cz), (size[0], height, size[1]), color, solid=False,
                kind="HILL", trim=COLORS["village_roof"])
    look = obj["components"][0]
    look.update({"accent": COLORS["village_walls"], "seed": seed})
    if houses:
        look["variant"] = houses
    if yaw:
        obj["rotation"] = [0, yaw, 0]
    return obj


def relief(name, size, color, ports):
    rng = random.Random(zlib.crc32(name.encode()))
    half = size / 2
    out = []
    if not ports:
        # An islet: one rounded hill, and sand on a side or two.
        out.append(hill("Hill", 0, 0, 0, (size * 0.6, size * 0.55), rng.choice((30, 45, 60)), color, 0,
                        rng.randint(0, 99999)))
        for edge in rng.sample(EDGE_ORDER, rng.randint(1, 2)):
            x, z = rotate(EDGE_YAW[edge], 0, half)
            out.append(beach(f"Beach_{edge}", x, z, EDGE_YAW[edge], size - 400))
        return out
    # Hills inland, clear of the ports' towns along the coast.
    for i in range(rng.randint(4, 6)):
        w, d = rng.uniform(1800, 3800), rng.uniform(1800, 3800)
        reach = half - max(w, d) / 2 - 1300
        out.append(hill(f"Hill_{i + 1}", rng.uniform(-reach, reach), rng.uniform(-reach, reach), rng.uniform(0, 90),
                        (w, d), rng.choice((70, 110, 160, 220)), color, rng.choice((0, 0, 0, 1)), rng.randint(0, 99999)))
    # The open coast, a quarter of an edge at a time.
    seg = size / COAST_SEGMENTS
    for edge in EDGE_ORDER:
        yaw = EDGE_YAW[edge]
        for k in range(COAST_SEGMENTS):
            along = -half + (k + 0.5) * seg
            if any(e == edge and abs(off - along) < seg / 2 + PORT_CLEARANCE for _, e, off in ports):
                continue
            x, z = rotate(yaw, along, half)
            roll = rng.random()
            if roll < 0.45:
                out.append(beach(f"Beach_{edge}{k + 1}", x, z, yaw, seg - 300))
            elif roll < 0.8:
                # A ridge standing back from the cliff's edge.
                ix, iz = rotate(yaw, along, half - 280)
                out.append(hill(f"Ridge_{edge}{k + 1}", ix, iz, yaw, (seg * 0.9, 520), rng.choice((35, 50, 70)),
                                color, 0, rng.randint(0, 99999)))
    return out


def shoal_fence(size):
    """The keep-out zone's edge: four thin walls SHOAL_MARGIN off the coast. Only its
    edge is a collider, so the ships inside it are not told every step that they are."""
    reach, length = size / 2 + SHOAL_MARGIN, size + 2 * SHOAL_MARGIN + SHOAL_WALL
    walls = [("North", (0, reach), (length, SHOAL_WALL)), ("South", (0, -reach), (length, SHOAL_WALL)),
             ("East", (reach, 0), (SHOAL_WALL, length)), ("West", (-reach, 0), (SHOAL_WALL, length))]
    return {"name": "Shoal", "children": [
        {"name": n, "tag": "Shoal", "layer": 9, "position": [r(px), 0, r(pz)], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [r(sx), 40, r(sz)]}]} for n, (px, pz), (sx, sz) in walls]}


# Traffic. Free traffic keeps off the coasts: a keep-out zone (edged by triggers on layer 9,
# which only the traffic's rays see, and which the traffic spawner rejects) reaches
# SHOAL_MARGIN beyond each island. Each region has a ferry between two of its ports
# (off their mouths, round the island's corners, there and back), a coaster that
# rounds the island with a curve at each corner, and an airplane circuit above it.
SHOAL_MARGIN = 300.0
SHOAL_WALL = 10.0         # m, thickness of the zone's edge
FERRY_OFFSET = 3000.0     # m off the coast: port mouths and the ferry's corners (clear of the harbour approaches)
COASTAL_OFFSET = 4500.0   # m off the coast: the coaster's round
CURVE_REACH = 1500.0      # m along each coast where a corner's curve begins and ends
AIRPLANE_HEIGHT = 450.0
AIRPLANE_RADIUS = 9000.0
PATH_SHIPS = {"ferry": ("ShipsProps/Prop_Griffin", 8.0), "coaster": ("ShipsProps/Prop_Derom", 6.0)}
AIRPLANE = ("ShipsProps/Airplane", 70.0)
EDGE_ORDER = ["N", "E", "S", "W"]  # clockwise seen from above
# Corner after each edge, going clockwise: (sign of x, sign of z).
CORNER_AFTER = {"N": (1, 1), "E": (1, -1), "S": (-1, -1), "W": (-1, 1)}


def yaw_towards(a, b):
    return r(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 360)


def waypoint(name, p, towards, height=0.0, children=None):
    o = {"name": name, "position": [r(p[0]), r(height), r(p[1])], "rotation": [0, yaw_towards(p, towards), 0]}
    if children:
        o["children"] = children
    return o


def corner(tx, tz, reach, edge):
    sx, sz = CORNER_AFTER[edge]
    return tx + sx * reach, tz + sz * reach


def ferry_path(region, tx, tz, size, ports):
    """Between the first two ports of the region, off their mouths, round the corners
    on the shorter way, there and back."""
    half = size / 2
    (a_edge, a_off), (b_edge, b_off) = ports[0][1:], ports[1][1:]
    mouth = []
    for edge, off in ((a_edge, a_off), (b_edge, b_off)):
        x, z = rotate(EDGE_YAW[edge], off, half + FERRY_OFFSET)
        mouth.append((tx + x, tz + z))
    ia, ib = EDGE_ORDER.index(a_edge), EDGE_ORDER.index(b_edge)
    clockwise = (ib - ia) % 4
    if clockwise <= 2:
        edges = [EDGE_ORDER[(ia + k) % 4] for k in range(clockwise)]
    else:
        edges = [EDGE_ORDER[(ia - k - 1) % 4] for k in range(4 - clockwise)]
    reach = half + FERRY_OFFSET
    corners = [corner(tx, tz, reach, e) for e in edges]
    points = [mouth[0]] + corners + [mouth[1]] + corners[::-1]
    wps = [waypoint(f"WP{i:02d}", p, points[(i + 1) % len(points)]) for i, p in enumerate(points)]
    model, speed = PATH_SHIPS["ferry"]
    return {"name": f"Ferry_{region}", "components": [{
        "type": "PathFollow", "currentShip": model, "targetSpeed": speed, "loop": True}],
        "children": wps}


def coastal_path(region, tx, tz, size):
    """Round the island clockwise, a curve through each corner."""
    half = size / 2
    reach = half + COASTAL_OFFSET
    wps = []
    for i, edge in enumerate(EDGE_ORDER):
        cx, cz = corner(tx, tz, reach, edge)
        sx, sz = CORNER_AFTER[edge]
        # Along this edge towards the corner, then away from it along the next edge.
        if edge in ("N", "S"):
            start, end = (cx - sx * CURVE_REACH, cz), (cx, cz - sz * CURVE_REACH)
        else:
            start, end = (cx, cz - sz * CURVE_REACH), (cx - sx * CURVE_REACH, cz)
        wps.append(waypoint(f"Corner{i + 1}", start, (cx, cz), children=[
            waypoint("Start", start, (cx, cz)), waypoint("Control", (cx, cz), end), waypoint("End", end, end)]))
    model, speed = PATH_SHIPS["coaster"]
    return {"name": f"Coaster_{region}", "components": [{
        "type": "PathFollow", "currentShip": model, "targetSpeed": speed, "loop": True, "numPoints": 8}],
        "children": wps}


def airplane_path(region, tx, tz):
    """A circuit of twelve points above the island; a pause at the end, then again."""
    n = 12
    pts = [(tx + AIRPLANE_RADIUS * math.cos(2 * math.pi * k / n), tz - AIRPLANE_RADIUS * math.sin(2 * math.pi * k / n))
           for k in range(n + 1)]
    wps = [waypoint(f"WP{i:02d}", p, pts[min(i + 1, n)] if i < n else pts[1], AIRPLANE_HEIGHT)
           for i, p in enumerate(pts)]
    model, speed = AIRPLANE
    return {"name": f"Airplane_{region}", "components": [{
        "type": "PathFollow", "pathType": "AIRPLANE", "currentShip": model, "targetSpeed": speed, "waitToLoop": 3,
        "angleSpeed": 1.5}], "children": wps}


def airplane_template():
    """A twin-engined airliner drawn from boxes; no colliders (it flies high)."""
    white, grey, blue = [0.93, 0.93, 0.95, 1], [0.6, 0.62, 0.66, 1], [0.12, 0.25, 0.55, 1]
    parts = [shape("Fuselage", "BUILDING", (0, 0, 0), (4, 4, 36), white, solid=False, kind="CYLINDER"),
             shape("Wings", "BUILDING", (0, -0.6, 2), (34, 0.6, 6), grey, solid=False),
             shape("Tailplane", "BUILDING", (0, 0.8, -16), (12, 0.4, 3), grey, solid=False),
             shape("Fin", "BUILDING", (0, 4, -16), (0.5, 6, 4), blue, solid=False),
             shape("EnginePort", "BUILDING", (-7, -1.8, 3), (2, 2, 5), grey, solid=False, kind="CYLINDER"),
             shape("EngineStarboard", "BUILDING", (7, -1.8, 3), (2, 2, 5), grey, solid=False, kind="CYLINDER")]
    return {"name": "Airplane", "children": parts}


def spawner_template():
    """The traffic spawner and its placement probe: a box trigger carried by a
    kinematic body (so it hears static triggers too), 400 m across."""
    return {"name": "AIManager", "components": [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "isTrigger": True, "size": [400, 40, 400]},
        {"type": "AIManager"}]}


def sea_state(name):
    with open(os.path.join(ROOT, "assets", "weather", "SeaStates.json")) as f:
        return json.load(f)[name]


def main():
    tiles, groups, regions, paths = [], [], [], []
    for region, tx, tz, size, ports in REGIONS:
        tiles.append(land_tile(region, tx, tz, size, COLORS["land"], ports))
        anchors, spawn_points = [], []
        for port, edge, offset in ports:
            assert "_" not in port, port
            (ax, az), yaw = anchor_of(tx, tz, size, edge, offset)
            mirror = PORT_CHARACTERS[port][1] == "+x"
            berths = [{"name": n, "position": [bx, 0, bz], "rotation": [0, byaw, 0]}
                      for n, bx, bz, byaw in harbour_layouts.berths(mirror)]
            model, fence = port_template(port, region, (ax, az), yaw)
            anchors.append({"name": port, "position": [r(ax), 0, r(az)], "rotation": [0, yaw, 0],
                            "children": berths + [fence]})
            base = f"#World/{region}Ports/{port}"
            spawn_points.append({"listSpawnPoint": [f"{base}/{b['name']}" for b in berths[:-1]],
                                 "spawnPointSpecial": f"{base}/SpecialBerth"})
            out = os.path.join(ROOT, "assets", "Ports", region, port + ".json")
            os.makedirs(os.path.dirname(out), exist_ok=True)
            with open(out, "w") as f:
                json.dump(model, f, indent=1)
                f.write("\n")
        groups.append({"name": region + "Ports", "children": anchors})
        paths += [ferry_path(region, tx, tz, size, ports), coastal_path(region, tx, tz, size),
                  airplane_path(region, tx, tz)]
        regions.append({"portTransform": [f"#World/{region}Ports/{a['name']}" for a in anchors],
                        "spawnPoints": spawn_points})
    for name, x, z, size in ISLETS:
        tiles.append(land_tile(name, x, z, size, COLORS["islet"]))

    ox, oz, oyaw = OCEAN_SPAWN
    world = {
        "name": "World",
        "components": [{
            "type": "EnvironmentSpawner",
            "worldTransform": [f"#World/Tiles/{t['name']}" for t in tiles],
            "listPorts": regions,
            "oceanSpawnPoint": "#World/OceanSpawnPoint",
        }],
        "children": [{"name": "Tiles", "children": tiles}] + groups +
                    [{"name": "OceanSpawnPoint", "position": [ox, 0, oz], "rotation": [0, oyaw, 0]},
                     {"name": "Paths", "children": paths}],
    }
    scene = {"objects": [
        {"name": "Loader", "components": [{"type": "Loader", "loadType": "GAME_SCENE",
                                           "aiManagerObj": "Utils/AIManager"}]},
        {"name": "DontDestroy", "components": [{"type": "DontDestroy"}]},
        {"name": "HUD", "components": [{"type": "HudLoader", "layout": "UI/HUD"}]},
        # The sea of a sunny day until the weather sets its own.
        {"name": "Ocean", "components": [dict({"type": "OceanManagerNew"}, **sea_state("SUNNY"))]},
        {"name": "Main Camera", "position": [0, 40, -125], "components": [{"type": "CameraController"}, {"type": "Camera"},
                                                                          {"type": "CameraTouchArea"}]},
        world,
    ]}
    for path, obj in (("Utils/AIManager.json", spawner_template()), ("ShipsProps/Airplane.json", airplane_template())):
        with open(os.path.join(ROOT, "assets", path), "w") as f:
            json.dump(obj, f, indent=1)
            f.write("\n")
    with open(os.path.join(ROOT, "assets", "scenes", "GameScene.json"), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
