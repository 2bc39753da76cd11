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
# under it and never a slab's underside.
LAND_TOP = 15.0      # m above the still water line
QUAY_TOP = 3.5       # m, quay apron and breakwaters
SEA_WALL_DEPTH = 3.0  # m of the apron the sea wall takes, from the coastline out
LAND_BOTTOM = -40.0  # m, well below any keel

QUAY_FACE = 50.0     # m from the coastline to the quay edge
# Berths of the basin in the harbour's frame: x along the quay, z off the coast.
# A hull of up to 240 m lies at each ordinary berth and the special berth takes the
# largest liner; 65 m of water stay between the quay face and the berth line.
ORDINARY_BERTHS = [(-620, 115), (-280, 115), (60, 115)]
SPECIAL_BERTH = (500, 120)

# Harbour lights. The lighthouse stands on the breakwater (x, z) with one flash
# every five seconds; the mouth light is steady red; the quay lamps stand along
# the quay face, every 100 m.
LIGHTHOUSE = (790, 650)
LIGHTHOUSE_LIGHT = {"lightIntensity": 4, "lightRange": 200, "flashPeriod": 5, "flashOn": 0.8}
MOUTH_LIGHT = (-490, 650)
MOUTH_LIGHT_GLOW = {"lightIntensity": 2.5, "lightRange": 12}
LAMP_POST_HEIGHT = 8.0
QUAY_LAMP_SETBACK = 4.0
QUAY_LAMP_XS = [-800 + 100 * i for i in range(17)]
QUAY_LAMP_GLOW = {"lightIntensity": 2, "lightRange": 10}

COLORS = {
    "land": [0.34, 0.42, 0.24, 1], "islet": [0.52, 0.48, 0.34, 1], "quay": [0.56, 0.55, 0.52, 1],
    "breakwater": [0.42, 0.41, 0.39, 1], "sea_wall": [0.47, 0.45, 0.42, 1], "crane": [0.92, 0.62, 0.12, 1],
    "boom": [0.85, 0.55, 0.1, 1],
    "lighthouse": [0.95, 0.95, 0.93, 1], "band": [0.8, 0.1, 0.1, 1], "lamp": [1.0, 0.95, 0.7, 1],
    "mouth_lamp": [1.0, 0.15, 0.1, 1], "post": [0.2, 0.21, 0.22, 1],
    "sheds": [[0.55, 0.25, 0.18, 1], [0.25, 0.38, 0.55, 1], [0.82, 0.78, 0.66, 1], [0.4, 0.45, 0.4, 1]],
}


def r(v):
    return round(v, 3)


def rotate(yaw, x, z):
    """A point of a frame turned by `yaw` degrees (positive turns +z towards +x)."""
    a = math.radians(yaw)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


RADAR_LAYER = 8


def shape(name, role, center, size, color, solid=True, kind="BOX", emissive=False, tag=None, light=None):
    """One piece of land or harbour: its look, and a collider of the same extent when solid.
    A lamp's `light` gives its glow (lightIntensity, lightRange, flashPeriod, flashOn)."""
    look = {"type": "WorldShape", "shape": kind, "role": role, "center": [0, 0, 0],
            "size": [r(s) for s in size], "color": color}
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


def lamp_post(name, x, z, color, light):
    """A post with its lamp on top, standing on the quay or breakwater."""
    post_cy, post_h = box_between(QUAY_TOP, QUAY_TOP + LAMP_POST_HEIGHT)
    return [shape(name + "Post", "QUAY", (x, post_cy, z), (0.35, post_h, 0.35), COLORS["post"], solid=False),
            shape(name, "LAMP", (x, QUAY_TOP + LAMP_POST_HEIGHT + 0.4, z), (0.9, 0.8, 0.9), color, solid=False,
                  emissive=True, light=light)]


def box_between(y0, y1):
    """Centre height and height of a block from y0 up to y1."""
    return (y0 + y1) / 2, y1 - y0


def harbour_pieces(seed):
    cy, h = box_between(LAND_BOTTOM, QUAY_TOP)
    wall_cy, wall_h = box_between(LAND_BOTTOM, LAND_TOP)
    pieces = [
        shape("Quay", "QUAY", (0, cy, QUAY_FACE / 2), (1700, h, QUAY_FACE), COLORS["quay"]),
        shape("SeaWall", "QUAY", (0, wall_cy, SEA_WALL_DEPTH / 2), (1700, wall_h, SEA_WALL_DEPTH),
              COLORS["sea_wall"]),
        shape("Breakwater", "BREAKWATER", (150, cy, 650), (1300, h, 30), COLORS["breakwater"]),
        shape("Mole", "BREAKWATER", (820, cy, 350), (30, h, 600), COLORS["breakwater"]),
    ]
    # The lighthouse stands at the seaward corner of the breakwater and the mole,
    # seen from the whole basin and from the sea; the harbour mouth at the
    # breakwater's other head shows a red light.
    lx, lz = LIGHTHOUSE
    pieces.append(shape("Lighthouse", "LIGHTHOUSE", (lx, QUAY_TOP + 15, lz), (8, 30, 8), COLORS["lighthouse"],
                        kind="CYLINDER"))
    pieces.append(shape("LighthouseBand", "LIGHTHOUSE", (lx, QUAY_TOP + 24, lz), (8.4, 3, 8.4), COLORS["band"],
                        solid=False, kind="CYLINDER"))
    pieces.append(shape("LighthouseLamp", "LAMP", (lx, QUAY_TOP + 32, lz), (5, 4, 5), COLORS["lamp"], solid=False,
                        kind="CYLINDER", emissive=True, light=LIGHTHOUSE_LIGHT))
    mx, mz = MOUTH_LIGHT
    pieces += lamp_post("MouthLight", mx, mz, COLORS["mouth_lamp"], MOUTH_LIGHT_GLOW)
    # Lamp posts along the quay, a few metres back from its edge.
    for i, x in enumerate(QUAY_LAMP_XS):
        pieces += lamp_post(f"QuayLamp_{i + 1:02d}", x, QUAY_FACE - QUAY_LAMP_SETBACK, COLORS["lamp"], QUAY_LAMP_GLOW)
    # Warehouses on the land behind the sea wall, their sizes varied from port to port.
    for i in range(5):
        w = 90 + ((seed * 7 + i * 13) % 5) * 15
        d = 40 + ((seed + i * 3) % 3) * 10
        height = 12 + ((seed * 3 + i) % 4) * 4
        x = -700 + i * 330
        color = COLORS["sheds"][(seed + i) % len(COLORS["sheds"])]
        pieces.append(shape(f"Warehouse_{i + 1:02d}", "BUILDING", (x, LAND_TOP + height / 2, -30 - d / 2),
                            (w, height, d), color))
    # Cranes on the quay with their booms raised over the land side.
    for i, x in enumerate((-450, -110, 230, 650)):
        pieces.append(shape(f"Crane_{i + 1:02d}", "CRANE", (x, QUAY_TOP + 22, 18), (10, 44, 10), COLORS["crane"]))
        pieces.append(shape(f"CraneBoom_{i + 1:02d}", "CRANE", (x, QUAY_TOP + 44, -5), (4, 4, 56), COLORS["boom"],
                            solid=False))
    return pieces


def port_template(name, position, yaw, seed):
    area = {"name": "PortArea", "tag": "Port", "position": [0, 0, 330],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1800, 120, 700]}]}
    return {"name": name, "tag": "Port", "position": [r(position[0]), 0, r(position[1])],
            "rotation": [0, yaw, 0], "children": [area] + harbour_pieces(seed)}


def anchor_of(tile_x, tile_z, size, edge, offset):
    yaw = EDGE_YAW[edge]
    half = size / 2
    # The coast point in the island's frame, with the seaward direction as +z.
    x, z = rotate(yaw, offset, half)
    return (tile_x + x, tile_z + z), yaw


def land_tile(name, x, z, size, color):
    cy, h = box_between(LAND_BOTTOM, LAND_TOP)
    return {"name": name, "position": [x, 0, z],
            "children": [shape("Land", "LAND", (0, cy, 0), (size, h, size), color, tag="Land"), shoal_fence(size)]}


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
    seed = 0
    for region, tx, tz, size, ports in REGIONS:
        tiles.append(land_tile(region, tx, tz, size, COLORS["land"]))
        anchors, spawn_points = [], []
        for port, edge, offset in ports:
            assert "_" not in port, port
            (ax, az), yaw = anchor_of(tx, tz, size, edge, offset)
            berths = [{"name": f"Berth_{i + 1:02d}", "position": [bx, 0, bz], "rotation": [0, 90, 0]}
                      for i, (bx, bz) in enumerate(ORDINARY_BERTHS)]
            berths.append({"name": "SpecialBerth", "position": [SPECIAL_BERTH[0], 0, SPECIAL_BERTH[1]],
                           "rotation": [0, 90, 0]})
            anchors.append({"name": port, "position": [r(ax), 0, r(az)], "rotation": [0, yaw, 0],
                            "children": berths})
            base = f"#World/{region}Ports/{port}"
            spawn_points.append({"listSpawnPoint": [f"{base}/{b['name']}" for b in berths[:-1]],
                                 "spawnPointSpecial": f"{base}/SpecialBerth"})
            seed += 1
            out = os.path.join(ROOT, "assets", "Ports", region, port + ".json")
            os.makedirs(os.path.dirname(out), exist_ok=True)
            with open(out, "w") as f:
                json.dump(port_template(port, (ax, az), yaw, seed), f, indent=1)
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
