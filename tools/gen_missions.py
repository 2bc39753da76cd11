#!/usr/bin/env python3
"""Writes the numbered missions from one table: the mission catalogue
(assets/Missions.xml) and one template per mission
(assets/New Missions/Mission NN.json).

A mission is a chain of waypoints. Points are given in world metres, or in a
port's harbour frame (origin on the coastline, +z out to sea, +x along the quay;
the harbour mouth lies towards -x, past the breakwater's end at x = -500), so the
tables read like sailing directions. Waypoint order is the order of the
template's children, which is the order the ship reports them in.

Each waypoint's text is shown when that waypoint is completed: it tells the
player what to do next. `brinmoor missions` checks every waypoint against the
land and the harbour works.

Run from the repository root after changing the tables: tools/gen_missions.py
"""
import json
import math
import os
import sys
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_world  # noqa: E402  (the world's ports, in the same folder)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# Hull lengths (m) of the vessels missions recommend; trigger sizes follow them.
LENGTH = {"greyhond": 22, "derom": 32, "griffin": 95, "isar_way": 110, "placy": 100, "aa_veta": 125,
          "silver_lining": 27, "serendipity": 18, "hadri": 160}


def rebase_references(obj, base):
    """A template's "#path" references, made to name the same objects once the
    template is a child `base` of another file."""
    if isinstance(obj, dict):
        return {k: rebase_references(v, base) for k, v in obj.items()}
    if isinstance(obj, list):
        return [rebase_references(v, base) for v in obj]
    if isinstance(obj, str) and obj.startswith("#"):
        return base + ("/" + obj[1:] if len(obj) > 1 else "")
    return obj


def ports():
    out = {}
    for region, tx, tz, size, plist in gen_world.REGIONS:
        for port, edge, offset in plist:
            (ax, az), yaw = gen_world.anchor_of(tx, tz, size, edge, offset)
            out[port] = (ax, az, yaw)
    return out


PORTS = ports()


def H(port, hx, hz):
    """A point of a port's harbour frame, in world metres."""
    ax, az, yaw = PORTS[port]
    x, z = gen_world.rotate(yaw, hx, hz)
    return (ax + x, az + z)


def W(x, z):
    return (x, z)


def harbour_yaw(port, local_yaw):
    return (PORTS[port][2] + local_yaw) % 360


def bearing(a, b):
    """Heading from a to b in degrees (0 = +z, 90 = +x)."""
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 360


# One step: (point, text, options). Options: "timed", "jump", "hidden", "handover"
# (an airdrop step: its completion goes to the drop script).
def S(point, text, *opts):
    return (point, text, set(opts))


AIRDROP = "airdrop"
PROP = "prop"

# Each mission: title, description, vessel, reward, xp, weather, hour, start yaw
# (None = towards the first leg), kind, steps, extras.
MISSIONS = [
    dict(name="Harbour Exit", vessel="greyhond", xp=100, weather="SUNNY", hour=10,
         info="Take the pilot boat off her berth and out of the harbour of Default.",
         yaw=harbour_yaw("Default", 270), steps=[
             S(H("Default", -620, 115), "Steer along the quay towards the harbour mouth.", "tutorial"),
             S(H("Default", -760, 380), "Turn out through the mouth, leaving the red light to port."),
             S(H("Default", -760, 950), "Open water ahead. Head for the last marker."),
             S(H("Default", -300, 1700), ""),
         ]),
    dict(name="Coastal Hop", vessel="greyhond", xp=150, weather="PARTLY_CLOUDY", hour=16,
         info="Run west along the coast to Ostervik and wait in its basin.",
         steps=[
             S(H("Default", -300, 1700), "Follow the coast west towards Ostervik."),
             S(W(75000, 74300), "Keep going: the harbour of Ostervik lies ahead."),
             S(H("Ostervik", -760, 1000), "Turn in through the harbour mouth."),
             S(H("Ostervik", -760, 380), "Stop inside the marker and hold until it empties."),
             S(H("Ostervik", -250, 360), "", "timed"),
         ]),
    dict(name="Station Keeping", vessel="derom", xp=200, weather="CLOUDY", hour=8,
         info="Hold the tug on two stations off Calvara while the pilots come aboard.",
         steps=[
             S(H("Calvara", 0, 1400), "Go to the first station and hold there until the marker empties."),
             S(H("Calvara", 450, 1800), "Well held. Now the second station, and hold again.", "timed"),
             S(H("Calvara", -350, 2100), "Done. Return to the harbour approach.", "timed"),
             S(H("Calvara", -850, 1300), ""),
         ]),
    dict(name="Supplies from the Sky", vessel="greyhond", xp=250, weather="RAINY", hour=11, kind=AIRDROP,
         info="An airplane drops three crates off Hollmouth. Pick each one up where it lands.",
         steps=[
             S(H("Hollmouth", 0, 1400), "Sail to the marker to meet the airplane."),
             S(H("Hollmouth", 0, 1700), "Here it comes! Wait for the crate to land, then sail to it.", "handover"),
             S(H("Hollmouth", 800, 2900), "Got it! The next crate is on its way.", "handover"),
             S(H("Hollmouth", -900, 3600), "Got it! One more crate to go.", "handover"),
             S(H("Hollmouth", 300, 4700), "", "handover"),
         ]),
    dict(name="Night Watch", vessel="silver_lining", xp=300, weather="SUNNY", hour=23,
         info="Round the south-east cape of Europe by night and anchor off Calvara.",
         steps=[
             S(H("Default", -300, 1700), "Head east along the dark coast."),
             S(W(82600, 74700), "Round the cape and steer north."),
             S(W(82700, 80000), "Calvara's lights are ahead. Go into the marker off its mouth."),
             S(H("Calvara", -900, 1100), "Stop and hold inside the marker until dawn watch takes over.", ),
             S(H("Calvara", -300, 900), "", "timed"),
         ]),
    dict(name="Turn Her Round", vessel="derom", xp=350, weather="PARTLY_CLOUDY", hour=9, kind=PROP,
         info="A drifting tug lies across the fairway off Ostervik. Push her bow round to head north, then report at the marker.",
         prop=dict(template="Prop_Derom", at=W(72000, 74000), yaw=300, target=0),
         steps=[
             S(H("Ostervik", 0, 1300), "Push the drifting tug's bow round with yours until she heads north (000), "
               "then come into the marker beside her."),
             S(W(72250, 73550), ""),
         ]),
    dict(name="Crossing to the New World", vessel="serendipity", xp=400, weather="PARTLY_CLOUDY", hour=13,
         info="Cross the western sea from Hollmouth to Fairhaven. Use the jump button for the long leg.",
         steps=[
             S(H("Hollmouth", 0, 1400), "Head west for the open sea."),
             S(W(60000, 82500), "A long way west: press Jump to travel to the next marker."),
             S(W(30500, 79500), "Fairhaven is ahead. Go into the marker off its mouth.", "jump"),
             S(H("Fairhaven", -900, 1100), "Hold inside the harbour marker until it empties."),
             S(H("Fairhaven", -300, 800), "", "timed"),
         ]),
    dict(name="Storm Passage", vessel="isar_way", xp=450, weather="STORMY", hour=17,
         info="Take the ro-ro ferry south through a storm from Caswell to Redbay.",
         steps=[
             S(H("Caswell", 0, 1500), "Steer south for Redbay. Mind the swell."),
             S(W(23500, 62000), "Halfway. Keep her heading south."),
             S(W(23200, 52500), "Redbay is ahead. Go into the approach marker."),
             S(H("Redbay", 0, 1200), ""),
         ]),
    dict(name="Lightning Drop", vessel="serendipity", xp=500, weather="LIGHTNING", hour=20, kind=AIRDROP,
         info="Crates come down off Zanara in a thunderstorm. Pick up all four.",
         steps=[
             S(H("Zanara", 0, 1400), "Sail to the marker to meet the airplane."),
             S(H("Zanara", 0, 1700), "Watch the sky: sail to the crate once it floats.", "handover"),
             S(H("Zanara", 1000, 2800), "Got one! Follow the airplane to the next.", "handover"),
             S(H("Zanara", -800, 3400), "Two done. Keep after the airplane.", "handover"),
             S(H("Zanara", -1500, 2300), "Three! The last one is coming down.", "handover"),
             S(H("Zanara", 600, 4000), "", "handover"),
         ]),
    dict(name="Cargo for the Cape", vessel="aa_veta", xp=550, weather="CLOUDY", hour=7, reward="hadri",
         info="Bring the cargo ship from off Default to Zanara. Jump the open sea between.",
         steps=[
             S(H("Default", 0, 1800), "Head south for Africa: press Jump to travel to the next marker."),
             S(W(79000, 62000), "Press Jump again for the African coast.", "jump"),
             S(W(80000, 47500), "Zanara is ahead. Stop inside the marker off its mouth.", "jump"),
             S(H("Zanara", -300, 2200), "", "timed"),
         ]),
    dict(name="Pilot Boarding", vessel="greyhond", xp=600, weather="SNOWY", hour=15,
         info="Meet three ships off Mossport in falling snow and hold beside each.",
         steps=[
             S(H("Mossport", 0, 1300), "Hold at the first ship's marker until it empties."),
             S(H("Mossport", 700, 1900), "Aboard. Next ship to the north-east.", "timed"),
             S(H("Mossport", -600, 2500), "Aboard. The last ship waits further out.", "timed"),
             S(H("Mossport", 200, 3200), "All pilots delivered. Back to the harbour approach.", "timed"),
             S(H("Mossport", -900, 1200), ""),
         ]),
    dict(name="Ferry Line", vessel="griffin", xp=650, weather="PARTLY_CLOUDY", hour=12,
         info="Run the passenger ferry from Redbay to Saltmarsh and on to Pelican.",
         steps=[
             S(H("Redbay", 0, 1300), "Passengers aboard. South along the coast for Saltmarsh."),
             S(H("Saltmarsh", -200, 1300), "Stop inside the marker and hold for the passengers.", ),
             S(H("Saltmarsh", 200, 1500), "All aboard. Round the cape for Pelican.", "timed"),
             S(W(22800, 40600), "Pelican is west. Make for the approach marker."),
             S(H("Pelican", 0, 1400), ""),
         ]),
    dict(name="Racing the Squall", vessel="silver_lining", xp=700, weather="RAINY", hour=18,
         info="Race the squall from Puertoluz round to Valdoria.",
         steps=[
             S(H("Puertoluz", 0, 1400), "Full ahead east along the coast!"),
             S(W(42500, 22500), "Round the corner and run south."),
             S(H("Valdoria", 900, 1500), "Into the Valdoria approach marker."),
             S(H("Valdoria", -900, 1100), ""),
         ]),
    dict(name="Tanker in the Way", vessel="derom", xp=750, weather="PARTLY_CLOUDY", hour=14, kind=PROP,
         info="A stalled tug blocks the Kaiwan approach. Turn her to head east, then report at the marker.",
         prop=dict(template="Prop_Derom", at=W(125300, 64300), yaw=40, target=90),
         steps=[
             S(H("Kaiwan", 300, 1300), "Push the stalled tug round with your bow until she heads east (090), "
               "then come into the marker beside her."),
             S(W(124800, 64000), ""),
         ]),
    dict(name="Islet Survey", vessel="serendipity", xp=800, weather="SUNNY", hour=6,
         info="Survey the waters round the islet east of Africa at dawn.",
         steps=[
             S(W(102000, 47200), "Start of the survey. Keep the islet to port."),
             S(W(104800, 50000), "Hold here for the sounding.", ),
             S(W(105200, 50200), "Sounding done. On round the north side.", "timed"),
             S(W(102000, 52900), "Round the west side."),
             S(W(99100, 50000), "Back to the start to close the loop."),
             S(W(101500, 47300), ""),
         ]),
    dict(name="Asian Run", vessel="placy", xp=850, weather="PARTLY_CLOUDY", hour=10,
         info="Bring the coastal cargo ship from Kaiwan round to Sorabaya.",
         steps=[
             S(H("Kaiwan", 0, 1600), "West along the coast for the island's corner."),
             S(W(117500, 64500), "Round the corner and steer north."),
             S(W(117300, 70000), "Sorabaya is ahead. Stop in its approach marker."),
             S(H("Sorabaya", -300, 1500), "", "timed"),
         ]),
    dict(name="Southern Cross", vessel="griffin", xp=900, weather="SUNNY", hour=21, kind=AIRDROP,
         info="Crates for Wallarup come down by night. Pick both up with the ferry.",
         steps=[
             S(H("Wallarup", 0, 1500), "Sail to the marker to meet the airplane."),
             S(H("Wallarup", 0, 1900), "Watch for the crate's parachute, then sail to it.", "handover"),
             S(H("Wallarup", 1200, 3000), "Got it. One more to come.", "handover"),
             S(H("Wallarup", -1000, 3800), "", "handover"),
         ]),
    dict(name="Coral Reef Patrol", vessel="isar_way", xp=950, weather="CLOUDY", hour=16,
         info="Patrol the Coralhaven approaches and hold at two reef stations.",
         steps=[
             S(H("Coralhaven", 0, 1500), "Out to the first reef station and hold."),
             S(H("Coralhaven", 900, 2400), "Station kept. On to the second.", "timed"),
             S(H("Coralhaven", -900, 2600), "Station kept. Back to the approach.", "timed"),
             S(H("Coralhaven", 0, 1400), ""),
         ]),
    dict(name="Storm over Tenmori", vessel="hadri", xp=1000, weather="STORMY", hour=2,
         info="Bring the bulk carrier in to Tenmori through a night storm.",
         steps=[
             S(W(126000, 83500), "Steer for Tenmori. Hold her steady in the swell."),
             S(H("Tenmori", 600, 2200), "Into the approach and stop in the marker."),
             S(H("Tenmori", 0, 1500), "", "timed"),
         ]),
    dict(name="Grand Tour", vessel="serendipity", xp=1200, weather="PARTLY_CLOUDY", hour=15, reward="rms_tatinic",
         info="From Default round the world's seas and back. Jump the long legs.",
         steps=[
             S(H("Default", -300, 1700), "Press Jump to travel to Africa."),
             S(W(80000, 47500), "Press Jump for Asia.", "jump"),
             S(W(118000, 66000), "Press Jump for the New World.", "jump"),
             S(W(27500, 72000), "Last leg: sail in to Caswell's approach.", "jump"),
             S(H("Caswell", 0, 1400), "Hold in the marker to finish the tour."),
             S(H("Caswell", 300, 1100), "", "timed"),
         ]),
]


# Waters kept clear of traffic (m): half-width of the lane along each leg, radius
# round each mark and round the mission's ship, and how far ahead of her bow a
# traffic ship must see them clear.
KEEP_CLEAR = dict(lane=400, mark=700, ship=400, look=600)


def trigger_size(vessel, timed):
    length = LENGTH[vessel]
    side = max(60.0, 2.5 * length) if not timed else max(120.0, 3.0 * length + 60)
    return [round(side, 1), 40, round(side, 1)]


def mission_template(number, m):
    steps = m["steps"]
    children, waypoints = [], []
    first_leg = bearing(steps[0][0], steps[1][0]) if len(steps) > 1 else 0
    start_yaw = m.get("yaw", first_leg)
    for i, (point, text, opts) in enumerate(steps):
        name = f"WP{i:02d}"
        yaw = start_yaw if i == 0 else (bearing(steps[i - 1][0], point))
        children.append({"name": name, "tag": "Waypoint", "position": [round(point[0], 1), 0, round(point[1], 1)],
                         "rotation": [0, round(yaw, 1), 0],
                         "components": [{"type": "BoxCollider", "isTrigger": True,
                                         "size": trigger_size(m["vessel"], "timed" in opts)}]})
        wp = {"transform": f"#{name}", "text": text}
        if "timed" in opts:
            wp["useTime"] = True
        if "jump" in opts:
            wp["canJumpToMe"] = True
        if "hidden" in opts:
            wp["isVisible"] = False
        if "tutorial" in opts or "handover" in opts:
            wp["autoChangeWaypoint"] = False
        waypoints.append(wp)
    runtime = {"type": "MissionManagerNew", "weather": m["weather"], "hour": m["hour"], "listWaypoints": waypoints}
    # Traffic keeps out of the route still to sail and away from the mission's ship:
    # lanes as wide as the biggest vessel's turns at the marks, and a look-ahead
    # longer than a container ship's turn.
    waters = {"type": "KeepClearWaters", "laneHalfWidth": KEEP_CLEAR["lane"], "markRadius": KEEP_CLEAR["mark"],
              "shipRadius": KEEP_CLEAR["ship"], "lookAhead": KEEP_CLEAR["look"]}
    components = [runtime, waters]
    if m.get("kind") == AIRDROP:
        components.append({"type": "MissionAirplaneDrop", "airplane": "Missions/Airplane", "drop": "Missions/Crate"})
    if m.get("kind") == PROP:
        prop = m["prop"]
        with open(os.path.join(ROOT, "assets", "ShipsProps", prop["template"] + ".json")) as f:
            ship = json.load(f)
        # She lies stopped in the water: the sea holds her against a push, so a
        # push off her centre swings her round.
        for c in ship["components"]:
            if c["type"] == "Rigidbody":
                c["drag"] = 1.0
                c["angularDrag"] = 1.0
            if c["type"] == "PropShipController":
                c["waitForOrders"] = True  # until the mission orders her on
        # Her references ("#BuoyancyPoints/Bow") name her own objects; inside the
        # mission they start at her.
        ship = rebase_references(ship, "#" + ship["name"])
        ship["position"] = [prop["at"][0], 0, prop["at"][1]]
        ship["rotation"] = [0, prop["yaw"], 0]
        children.append(ship)
        runtime["propShip"] = "#" + ship["name"]
        waters["ships"] = ["#" + ship["name"]]
        runtime["targetPropRot"] = [0, prop["target"], 0]
    return {"name": f"Mission {number:02d}", "components": components, "children": children}


def catalogue():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- The numbered missions, generated by tools/gen_missions.py; entry N is",
             '     "New Missions/Mission NN". Nothing may stand between the Mission elements. -->',
             "<MissionCollection>", "  <Missions>"]
    for m in MISSIONS:
        lines.append(f"    <Mission name={quoteattr(m['name'])} info={quoteattr(m['info'])} "
                     f"recomendedVessel={quoteattr(m['vessel'])} reward={quoteattr(m.get('reward', 'NULL'))}>")
        lines.append(f"      <XP>{m['xp']}</XP>")
        lines.append("      <RequiredStars>0</RequiredStars>")
        lines.append("    </Mission>")
    lines += ["  </Missions>", "</MissionCollection>", ""]
    return "\n".join(lines)


def main():
    assert len(MISSIONS) == 20, len(MISSIONS)
    folder = os.path.join(ROOT, "assets", "New Missions")
    os.makedirs(folder, exist_ok=True)
    for i, m in enumerate(MISSIONS, start=1):
        with open(os.path.join(folder, f"Mission {i:02d}.json"), "w") as f:
            json.dump(mission_template(i, m), f, indent=1)
            f.write("\n")
    with open(os.path.join(ROOT, "assets", "Missions.xml"), "w") as f:
        f.write(catalogue())


if __name__ == "__main__":
    main()
