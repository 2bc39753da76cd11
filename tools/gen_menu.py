#!/usr/bin/env python3
"""Writes the menu's layout (assets/UI/Menu.json): the home window with the mode
switch, the vessel list, the experience bar and medal, the mission strip and the
mission's text, the ports map drawn from the game scene's ports, the Play
buttons, and the news, rate, exit and options windows, in reference units of a
1280 x 720 canvas, in the HUD's look. Run it after changing the layout here, the
mission catalogue or the ports of the world."""
import copy
import json
import math
import os
import xml.etree.ElementTree as ET

import gen_hud as h
from gen_hud import rect, stretch, image, text, button, call, node, label, wide_button, panel, window

ROOT = h.ROOT
MISSION_SLOTS = 20
SHIP_NAMES = [("greyhond", "Greyhond"), ("derom", "Derom"), ("griffin", "Griffin"), ("emma_jearsk", "Emma Jearsk"),
              ("rms_tatinic", "RMS Tatinic"), ("aa_veta", "AA Veta"), ("isar_way", "Isar Way"), ("placy", "Placy"),
              ("silver_lining", "Silver Lining"), ("serendipity", "Serendipity"), ("hadri", "Hadri")]
MEDALS = [("Deckhand", [0.55, 0.6, 0.68, 1]), ("Bronze", [0.8, 0.5, 0.25, 1]), ("Silver", [0.82, 0.85, 0.9, 1]),
          ("Gold", h.GOLD)]
TITLE = [1, 0.9, 0.6, 1]
M = "#Safe/Main/"


# The menu camera's fixed distance from the quay's stand, per vessel: the rules'
# own table, but never closer than 1.15 of her length (rounded up to ten metres),
# so that from astern the camera stands off her stern and across her beam she
# fits between the panels. The small craft keep their distance from the table.
CAMERA_DISTANCES = {"greyhond": 80, "derom": 90, "griffin": 100, "emma_jearsk": 200, "rms_tatinic": 200,
                    "aa_veta": 100, "isar_way": 100, "placy": 100, "silver_lining": 70, "serendipity": 70,
                    "hadri": 110}
CAMERA_DISTANCE_PER_LENGTH = 1.15


def vessel_length(vessel):
    """The length of the vessel's look in her template."""
    def look(o):
        if isinstance(o, dict):
            if o.get("type") == "VesselLook":
                return o
            o = list(o.values())
        if isinstance(o, list):
            for v in o:
                found = look(v)
                if found:
                    return found
        return None
    with open(os.path.join(ROOT, "assets", "Ships", vessel + ".json")) as f:
        return look(json.load(f))["length"]


def camera_distances():
    out = []
    for vessel, distance in CAMERA_DISTANCES.items():
        framed = int(math.ceil(CAMERA_DISTANCE_PER_LENGTH * vessel_length(vessel) / 10.0)) * 10
        out.append({"vessel": vessel, "distance": max(distance, framed)})
    return out


def reward_vessels():
    tree = ET.parse(os.path.join(ROOT, "assets", "Missions.xml"))
    return {e.get("reward") for e in tree.iter() if e.get("reward") not in (None, "NULL")}


def world_ports():
    """The ports of the game scene's world: (region, port, x, z) in the world's order."""
    with open(os.path.join(ROOT, "assets", "scenes", "GameScene.json")) as f:
        scene = json.load(f)
    found = []

    def walk(o):
        n = o.get("name", "")
        if n.endswith("Ports") and n != "Ports":
            for c in o.get("children", []):
                found.append((n[:-len("Ports")], c["name"], c["position"][0], c["position"][2]))
        for c in o.get("children", []):
            walk(c)
    for o in scene["objects"]:
        walk(o)
    return found


def mode_switch():
    def tab(name, caption, x, mode):
        return node(name, rect((0.5, 1), (210, 48), (x, -22), pivot=(0.5, 1)),
                    image(h.BUTTON, "RoundedRect", cornerRadius=14), button(click=[call("SetGameMode", mode)]),
                    children=[label("Caption", caption, 21, stretch(), font="DejaVuSans-Bold", effect="Shadow"),
                              node("Mark", rect((0.5, 0), (150, 4), (0, 5), pivot=(0.5, 0)), image(h.ACCENT),
                                   active=False)])
    return node("Modes", rect((0.5, 1), (440, 70), (0, 0), pivot=(0.5, 1)), children=[
        tab("Missions", "Missions", -110, 0), tab("FreeSailing", "Free Sailing", 110, 1)])


def top_buttons():
    def small(name, caption, x, click):
        return wide_button(name, rect((1, 1), (118, 44), (x, -24), pivot=(1, 1)), caption, click, size=18)
    return [small("OptionsButton", "Options", -280, [call("ShowWindow", "Options")]),
            small("NewsButton", "News", -152, [call("ShowWindow", "News")]),
            small("ExitButton", "Exit", -24, [call("ShowWindow", "Exit")])]


CARD = (100, 75)        # a vessel's button: its portrait on top, the name under it
PICTURE = (94, 53)      # 16:9, as the portraits are drawn
CARD_GAP = (8, 5)
CARD_COLUMNS = 3


def vessel_picture(ship, r):
    """The vessel's portrait, drawn from its model while the menu runs (see
    src/visuals/VesselPicture.h); until it is there the frame behind shows."""
    return node("Picture", r, image(h.WHITE, raycastTarget=False), {"type": "VesselPicture", "vessel": ship})


def vessel_list(rewards):
    buttons = []
    w, hgt = CARD
    top = rect((0.5, 1), PICTURE, (0, -3), pivot=(0.5, 1))
    for i, (ship, shown) in enumerate(SHIP_NAMES):
        reward = ship in rewards
        col, row = i % CARD_COLUMNS, i // CARD_COLUMNS
        comps = [rect((0, 1), (w, hgt), (10 + col * (w + CARD_GAP[0]), -row * (hgt + CARD_GAP[1]))),
                 image(h.BUTTON, "RoundedRect", cornerRadius=8),
                 button(click=[call("SelectVessel", ship)]),
                 {"type": "CustomButton", "btnType": "VESSEL", "isShip": True,
                  "objSelected": M + "Vessels/List/" + ship + "/Selected"}]
        if reward:
            comps.append({"type": "RewardVesselButton"})
        children = [node("Selected", stretch(), image([0.2, 0.62, 0.82, 0.95], "RoundedRect", cornerRadius=8,
                                                      raycastTarget=False), active=False),
                    node("Frame", top, image([0.05, 0.12, 0.2, 1], raycastTarget=False),
                         children=[label("Hull", "\u2693", 24, stretch(), color=[1, 1, 1, 0.3])]),
                    vessel_picture(ship, top),
                    label("Caption", shown, 14, rect((0.5, 0), (w - 4, 19), (0, 0), pivot=(0.5, 0)), effect="Shadow")]
        if reward:
            children.append(label("Reward", "\u2605", 17, rect((1, 1), (20, 20), (-4, -4), pivot=(1, 1)),
                                  color=h.GOLD, effect="Shadow"))
        buttons.append(node(ship, *comps, children=children))
    rows = (len(SHIP_NAMES) + CARD_COLUMNS - 1) // CARD_COLUMNS
    width = CARD_COLUMNS * w + (CARD_COLUMNS - 1) * CARD_GAP[0] + 20
    height = rows * hgt + (rows - 1) * CARD_GAP[1]
    return node("Vessels", rect((0, 1), (width, height + 46), (24, -90)), image(h.PANEL, "RoundedRect", cornerRadius=16),
                children=[label("Title", "Vessels", 20, rect((0, 1), (200, 30), (14, -6)), align="MiddleLeft",
                                color=TITLE, font="DejaVuSans-Bold"),
                          node("List", rect((0, 1), (width, height), (0, -36)), children=buttons)])


def experience():
    medal_looks = [node("Look%d" % i, rect(), image(c, "Circle"), active=False) for i, (_, c) in enumerate(MEDALS)]
    bar = node("Bar", rect((0, 0.5), (250, 18), (80, -6)), image([0, 0, 0, 0.55], "RoundedRect", cornerRadius=8),
               {"type": "Slider", "fillRect": M + "ExpSlot/Exp/Bar/Fill", "interactable": False},
               children=[node("Fill", stretch(), image(h.GOLD, "RoundedRect", cornerRadius=8))])
    return node("ExpSlot", rect((1, 0), (420, 80), (-24, 180), pivot=(1, 0)), children=[
        node("Exp", stretch(), image(h.PANEL, "RoundedRect", cornerRadius=16), children=[
            node("Medal", rect((0, 0.5), (52, 52), (14, 0)), image(MEDALS[0][1], "Circle"),
                 children=[label("Star", "\u2605", 28, stretch(), color=[0.1, 0.1, 0.12, 0.8])]),
            label("Tier", MEDALS[0][0], 18, rect((0, 0.5), (200, 26), (80, 18)), align="MiddleLeft",
                  color=TITLE, font="DejaVuSans-Bold"),
            label("Xp", "0 xp", 17, rect((1, 0.5), (120, 26), (-14, 18)), align="MiddleRight"),
            bar, node("Looks", rect(), children=medal_looks)])])


def mission_strip():
    w = 56
    buttons = [node("Start", rect((0, 0.5), (0, 0)))]
    for k in range(MISSION_SLOTS):
        base = M + "Missions/View/Strip/BtnMission%d/" % (k + 1)
        buttons.append(node("BtnMission%d" % (k + 1), rect((0, 0.5), (w, w), (10 + k * (w + 10), 0), pivot=(0, 0.5)),
                            image(h.BUTTON, "RoundedRect", cornerRadius=12),
                            button(click=[call("SelectMission", k)]),
                            {"type": "CustomButton", "btnType": "MISSION", "objSelected": base + "Selected",
                             "objLock": base + "Lock", "textName": base + "Label"},
                            children=[node("Selected", stretch(), image(h.ACCENT, "Ring", thickness=4,
                                                                        raycastTarget=False), active=False),
                                      label("Label", "%02d" % (k + 1), 22, stretch(), font="DejaVuSans-Bold",
                                            effect="Shadow"),
                                      node("Lock", stretch(), active=False, children=[
                                          node("Shackle", rect((0.5, 0.5), (16, 18), (0, 6)),
                                               image(h.DIM, "Ring", thickness=3, raycastTarget=False)),
                                          node("Body", rect((0.5, 0.5), (22, 16), (0, -5)),
                                               image([0.75, 0.8, 0.88, 0.55], "RoundedRect", cornerRadius=3,
                                                     raycastTarget=False))])]))
    return node("Missions", rect((0.5, 0), (820, 76), (-60, 20), pivot=(0.5, 0)),
                image(h.PANEL, "RoundedRect", cornerRadius=16), children=[
                    node("View", stretch((8, 4)), {"type": "RectMask"},
                         {"type": "ScrollView", "content": M + "Missions/View/Strip", "horizontal": True,
                          "vertical": False},
                         children=[node("Strip", rect((0, 0.5), (1320, 64), pivot=(0, 0.5)), children=buttons)])])


def mission_text():
    return [
        node("MissionTitle", rect((1, 1), (420, 44), (-24, -96), pivot=(1, 1)), children=[
            label("Text", "", 28, stretch(), align="MiddleLeft", font="DejaVuSans-Bold", color=TITLE, effect="Shadow")]),
        # Short enough to clear the experience panel where wide screens bring it up.
        node("MissionInfo", rect((1, 1), (420, 200), (-24, -146), pivot=(1, 1)),
             image(h.PANEL, "RoundedRect", cornerRadius=16), children=[
                 label("Text", "", 19, stretch((18, 40)), align="UpperLeft", wrap=True),
                 label("Xp", "", 22, rect((1, 0), (200, 34), (-16, 10), pivot=(1, 0)), align="MiddleRight",
                       color=h.GOLD, font="DejaVuSans-Bold")]),
        node("AllMissions", rect((1, 1), (420, 30), (-24, -350), pivot=(1, 1)), children=[
            label("Text", "Every mission is open. New voyages are on their way.", 16, stretch(), color=h.ACCENT)]),
    ]


def ports_map():
    ports = world_ports()
    xs = [p[2] for p in ports]
    zs = [p[3] for p in ports]
    size = (560, 260)
    pad = 30

    def at(x, z):
        return (pad + (x - min(xs)) / (max(xs) - min(xs)) * (size[0] - 2 * pad),
                pad + (z - min(zs)) / (max(zs) - min(zs)) * (size[1] - 2 * pad))

    regions, port_refs = {}, []
    for region, port, x, z in ports:
        regions.setdefault(region, []).append((port, x, z))
    region_nodes = []
    for region, items in regions.items():
        dots = []
        for port, x, z in items:
            dots.append(node(port, rect((0, 0), (18, 18), at(x, z), pivot=(0.5, 0.5)),
                             image([1, 0.85, 0.3, 1], "Circle"), button(click=[call("SelectPort", port + "_" + region)]),
                             {"type": "PortItem", "id": port, "unlocked": port == "Default" and region == "Europe",
                              "defaultColor": [1, 0.85, 0.3, 1], "selectedColor": h.ACCENT}))
            port_refs.append(M + "Ports/Chart/" + region + "/" + port)
        cx = sum(at(x, z)[0] for _, x, z in items) / len(items)
        cy = max(at(x, z)[1] for _, x, z in items)
        region_nodes.append(node(region, stretch(), children=dots + [
            label("Name", region.replace("_0", " ").replace("North", "North ").replace("South", "South "), 13,
                  rect((0, 0), (160, 20), (cx, cy + 22), pivot=(0.5, 0.5)), color=[0.8, 0.88, 1, 0.7])]))
    info = node("PortInfo", rect((0, 0), (150, 60), (90000, 90000), pivot=(0.5, 0.5)),
                image(h.PANEL_SOLID, "RoundedRect", cornerRadius=10),
                {"type": "PortInfoAnim", "listChildObj": [M + "Ports/Chart/PortInfo/Name", M + "Ports/Chart/PortInfo/Hint"]},
                children=[label("Name", "", 19, rect((0.5, 1), (140, 28), (0, -4), pivot=(0.5, 1)), font="DejaVuSans-Bold",
                                color=TITLE),
                          label("Hint", "start here", 14, rect((0.5, 0), (140, 22), (0, 4), pivot=(0.5, 0)),
                                color=h.ACCENT)])
    chart = node("Chart", rect((0.5, 1), size, (0, -44), pivot=(0.5, 1)), image([0.05, 0.2, 0.32, 0.9],
                                                                                 "RoundedRect", cornerRadius=12),
                 children=region_nodes + [info])
    progress = node("Progress", rect((0.5, 0), (420, 14), (0, 22), pivot=(0.5, 0)),
                    image([0, 0, 0, 0.55], "RoundedRect", cornerRadius=6),
                    {"type": "Slider", "fillRect": M + "Ports/Progress/Fill", "interactable": False},
                    children=[node("Fill", stretch(), image(h.ACCENT, "RoundedRect", cornerRadius=6))])
    box = node("Ports", rect((1, 1), (600, 370), (-24, -90), pivot=(1, 1)), image(h.PANEL, "RoundedRect", cornerRadius=16),
               active=False, children=[
                   label("Title", "Choose your port", 22, rect((0.5, 1), (400, 34), (0, -6), pivot=(0.5, 1)),
                         font="DejaVuSans-Bold", color=TITLE),
                   chart, progress,
                   label("ProgressCaption", "Ports discovered", 14, rect((0.5, 0), (300, 20), (0, 40), pivot=(0.5, 0)),
                         color=[0.8, 0.88, 1, 0.8])])
    return box, port_refs


def player_badge():
    """The signed-in player: picture, name and the cloud-save status line."""
    return node("Player", rect((0, 0), (140, 106), (24, 20)), image(h.PANEL, "RoundedRect", cornerRadius=14),
                children=[
                    node("DefaultPicture", rect(), image([0.55, 0.7, 0.85, 1], "Circle"), active=False),
                    node("Picture", rect((0.5, 1), (36, 36), (0, -6), pivot=(0.5, 1)),
                         image([0.55, 0.7, 0.85, 1], "Circle"),
                         children=[label("Mark", "\u2693", 20, stretch(), color=[0.1, 0.15, 0.22, 0.85])]),
                    label("Name", "Guest", 16, rect((0.5, 1), (132, 22), (0, -43), pivot=(0.5, 1)),
                          font="DejaVuSans-Bold", color=TITLE),
                    label("Status", "", 13, rect((0.5, 0), (132, 34), (0, 4), pivot=(0.5, 0)), wrap=True,
                          color=[0.8, 0.88, 1, 0.85])])


def play_buttons():
    r = lambda: rect((1, 0), (260, 70), (-24, 20), pivot=(1, 0))
    return [wide_button("Play", r(), "Play", [call("Play")], color=[0.12, 0.45, 0.25, 0.95], size=28),
            wide_button("PlayFreeSailing", r(), "Set Sail", [call("Play")], color=[0.12, 0.45, 0.25, 0.95], size=28),
            node("PlayLocked", r(), image([0.25, 0.25, 0.28, 0.9], "RoundedRect", cornerRadius=14), active=False,
                 children=[label("Caption", "Locked: win it in a mission", 19, stretch(), color=h.DIM)])]


def dialog(name, title, body, buttons, size=(560, 300)):
    return window(name, panel(size,
                              label("Title", title, 32, rect((0.5, 1), (500, 50), (0, -26), pivot=(0.5, 1)),
                                    font="DejaVuSans-Bold", color=TITLE),
                              label("Body", body, 20, rect((0.5, 1), (480, 110), (0, -86), pivot=(0.5, 1)), wrap=True),
                              *buttons), dim=0.35, components=[{"type": "UiWindow"}])


def two_buttons(a, b):
    return [wide_button(a[0], rect((0.5, 0), (200, 58), (-110, 26), pivot=(0.5, 0)), a[1], a[2], color=a[3]),
            wide_button(b[0], rect((0.5, 0), (200, 58), (110, 26), pivot=(0.5, 0)), b[1], b[2])]


def news():
    slides = [node("Slide%d" % i, rect(), image(c, "RoundedRect", cornerRadius=14), active=False)
              for i, c in enumerate([[0.1, 0.35, 0.55, 1], [0.6, 0.42, 0.18, 1], [0.18, 0.45, 0.32, 1]])]
    w = window("News", panel((640, 420),
                             label("Title", "Harbour News", 32, rect((0.5, 1), (500, 50), (0, -22), pivot=(0.5, 1)),
                                   font="DejaVuSans-Bold", color=TITLE),
                             node("Picture", rect((0.5, 1), (560, 120), (0, -84), pivot=(0.5, 1)),
                                  image([0.1, 0.35, 0.55, 1], "RoundedRect", cornerRadius=14),
                                  {"type": "SpriteSlideShowAnim", "img": "#Safe/News/Panel/Picture",
                                   "listSprite": ["#Safe/News/Panel/Picture/Slides/Slide%d" % i for i in range(3)]},
                                  children=[node("Slides", rect(), children=slides),
                                            label("Caption", "\u2693  Twenty missions  \u00b7  eleven vessels  \u00b7  "
                                                  "nineteen ports", 20, stretch(), effect="Shadow")]),
                             label("Body", "New in port: sail free from any harbour you have discovered, "
                                   "win the Hadri in the missions, and earn medals for every vessel.", 20,
                                   rect((0.5, 1), (560, 110), (0, -220), pivot=(0.5, 1)), wrap=True),
                             wide_button("Close", rect((0.5, 0), (220, 58), (0, 26), pivot=(0.5, 0)), "Set course",
                                         [call("ShowWindow", "Main")])),
               dim=0.35, components=[{"type": "UiWindow"}])
    return w


def options():
    tab = copy.deepcopy(h.options_tab())
    raw = json.dumps(tab).replace("#Safe/Pause/Panel/Options", "#Safe/Options/Panel/Options")
    tab = json.loads(raw)
    # Tall enough for every row of the options, the chart plotter's with its
    # address and state too, above Back.
    return window("Options", panel((640, 520),
                                   label("Title", "Options", 30, rect((0.5, 1), (400, 44), (0, -22), pivot=(0.5, 1)),
                                         font="DejaVuSans-Bold", color=TITLE),
                                   tab,
                                   wide_button("Back", rect((1, 0), (150, 50), (-24, 20), pivot=(1, 0)), "Back",
                                               [call("ShowWindow", "Main")])),
                  dim=0.35, components=[{"type": "UiWindow"}])


def focus_frame():
    """The white frame the keys and the gamepad move from button to button."""
    bar = lambda name, a0, a1, size: node(name, {"type": "RectTransform", "anchorMin": a0, "anchorMax": a1,
                                                 "pivot": [0.5, 0.5], "sizeDelta": size, "anchoredPosition": [0, 0]},
                                          image([1, 1, 1, 0.95], raycastTarget=False))
    return node("Focus", stretch(), active=False, children=[
        bar("Top", [0, 1], [1, 1], [10, 4]), bar("Bottom", [0, 0], [1, 0], [10, 4]),
        bar("Left", [0, 0], [0, 1], [4, 10]), bar("Right", [1, 0], [1, 1], [4, 10])])


def menu():
    rewards = reward_vessels()
    ports_box, port_refs = ports_map()
    main = node("Main", stretch(), children=[
        label("Game", "BRINMOOR", 30, rect((0, 1), (240, 50), (30, -24)), align="MiddleLeft",
              font="DejaVuSans-Bold", color=TITLE, effect="Shadow"),
        mode_switch(), *top_buttons(), vessel_list(rewards), experience(), mission_strip(), *mission_text(),
        ports_box, *play_buttons(), player_badge()])
    manager = {
        "type": "UIManager",
        "listObjWindow": ["#Safe/Main", "#Safe/Exit", "#Safe/News", "#Safe/Rate", "#Safe/Options"],
        "mainObj": "#Safe/Main", "exitObj": "#Safe/Exit", "newsObj": "#Safe/News", "rateObj": "#Safe/Rate",
        "optionsObj": "#Safe/Options",
        "playObj": M + "Play", "playFreeSailingObj": M + "PlayFreeSailing", "playLockedObj": M + "PlayLocked",
        "scrollMissionsObj": M + "Missions", "textMissionTitleObj": M + "MissionTitle",
        "missionInfoObj": M + "MissionInfo", "newMissionsMsgObj": M + "AllMissions", "portsMapObj": M + "Ports",
        "modeMarks": [M + "Modes/Missions/Mark", M + "Modes/FreeSailing/Mark"],
        "expRectTransform": M + "ExpSlot/Exp",
        "textMissionTitle": M + "MissionTitle/Text", "textMissionInfo": M + "MissionInfo/Text",
        "textMissionXP": M + "MissionInfo/Xp", "textShipName": M + "ExpSlot/Exp/Xp", "textMedal": M + "ExpSlot/Exp/Tier",
        "xpSlider": M + "ExpSlot/Exp/Bar", "medalImg": M + "ExpSlot/Exp/Medal",
        "metalSprites": [M + "ExpSlot/Exp/Looks/Look%d" % i for i in range(4)],
        "medalNames": [n for n, _ in MEDALS],
        "optionsManager": "#Safe/Options/Panel/Options",
        "listPorts": port_refs, "portInfo": M + "Ports/Chart/PortInfo", "textPortInfo": M + "Ports/Chart/PortInfo/Name",
        "portUnlockedProgress": M + "Ports/Progress",
    }
    cloud = {"type": "PlayGamesManager", "spriteUser": M + "Player/DefaultPicture", "imgUser": M + "Player/Picture",
             "textUsername": M + "Player/Name", "textCloudSave": M + "Player/Status"}
    buttons = {"type": "ButtonManager", "missionParent": M + "Missions/View/Strip",
               "rectObjMission": M + "Missions/View/Strip/BtnMission1", "vesselParent": M + "Vessels/List"}
    rate = dialog("Rate", "Enjoying Brinmoor?", "If the sea has treated you well, a rating helps other captains "
                  "find the harbour.", two_buttons(("RateNow", "Rate it", [call("GoToStoreLink"), call("ShowWindow", "Main")],
                                                    [0.12, 0.45, 0.25, 0.95]),
                                                   ("Later", "Later", [call("ShowWindow", "Main")])))
    exit_w = dialog("Exit", "Leave the harbour?", "Your progress is kept for your next voyage.",
                    two_buttons(("Quit", "Quit", [call("ExitGame")], [0.55, 0.12, 0.1, 0.95]),
                                ("Stay", "Stay", [call("ShowWindow", "Main")])))
    return node("Menu", {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortOrder": 10},
                manager, buttons, cloud, {"type": "MenuShipSpawner", "cameraDistances": camera_distances()}, {"type": "MenuFocus", "ring": "#Focus",
                                                                   "preferred": ["Play", "PlayFreeSailing", "Confirm", "Close", "Stay", "Later", "Back"]}, children=[
                    node("Safe", {"type": "RectTransform"}, {"type": "SafeArea"}, children=[
                        main, news(), rate, exit_w, options()]),
                    focus_frame(),
                ])


def reward_window():
    """The reward window's template (assets/RewardManager.json): a picture (the
    vessel's portrait) and a display name per vessel."""
    # Each hides itself once it has asked for its portrait; the window shows their looks.
    pictures = [node(ship, rect(), image(h.WHITE), {"type": "VesselPicture", "vessel": ship},
                     {"type": "DisableOnStart"}) for ship, _ in SHIP_NAMES]
    p = "#Safe/Window/"
    return node("RewardManager", {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                                  "sortOrder": 20},
                {"type": "RewardManager", "window": "#Safe/Window", "textTitle": p + "Panel/Title",
                 "textName": p + "Panel/Name", "img": p + "Panel/Frame/Picture", "background": p + "Background",
                 "listKeys": [ship for ship, _ in SHIP_NAMES],
                 "listValues": ["#Pictures/" + ship for ship, _ in SHIP_NAMES],
                 "nameKeys": [ship for ship, _ in SHIP_NAMES], "nameValues": [n for _, n in SHIP_NAMES],
                 "animCurve": [1, 1.06, 1.1, 1.06, 1]},
                children=[
                    node("Pictures", rect(), children=pictures),
                    node("Safe", stretch(), children=[
                        node("Window", stretch(), {"type": "UiWindow"}, active=False, children=[
                            node("Background", stretch(), image([0, 0, 0, 0.8])),
                            panel((560, 420),
                                  label("Title", "", 26, rect((0.5, 1), (500, 44), (0, -26), pivot=(0.5, 1)),
                                        color=[0.85, 0.92, 1, 1]),
                                  # Room round the picture for its pulse (up to 1.1 times its size).
                                  node("Frame", rect((0.5, 1), (336, 196), (0, -170), pivot=(0.5, 0.5)),
                                       image([0.3, 0.45, 0.7, 1], "RoundedRect", cornerRadius=12),
                                       children=[label("Hull", "\u2693", 90, stretch(), color=[1, 1, 1, 0.85]),
                                                 node("Picture", stretch((18, 13.5)), image(h.WHITE))]),
                                  label("Name", "", 36, rect((0.5, 1), (500, 50), (0, -280), pivot=(0.5, 1)),
                                        font="DejaVuSans-Bold", color=h.GOLD, effect="Shadow"),
                                  wide_button("Confirm", rect((0.5, 0), (220, 58), (0, 24), pivot=(0.5, 0)), "Great!",
                                              [call("ShowNextReward")]))])])])


def main():
    with open(os.path.join(ROOT, "assets", "UI", "Menu.json"), "w") as f:
        json.dump(menu(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    with open(os.path.join(ROOT, "assets", "RewardManager.json"), "w") as f:
        json.dump(reward_window(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
