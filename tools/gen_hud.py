#!/usr/bin/env python3
"""Writes the game scene's HUD layout (assets/UI/HUD.json): the controls, readouts,
radar, chart, pause and options, result windows and tutorial, in reference units of
a 1280 x 720 canvas. Run it after changing the layout here; the file is the data the
game reads."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

PANEL = [0.03, 0.08, 0.14, 0.78]
PANEL_SOLID = [0.04, 0.10, 0.17, 0.94]
BUTTON = [0.09, 0.20, 0.31, 0.88]
ACCENT = [0.35, 0.85, 1.0, 1.0]
WHITE = [1, 1, 1, 1]
DIM = [1, 1, 1, 0.35]
GOLD = [1.0, 0.82, 0.3, 1]
RED = [0.95, 0.25, 0.2, 1]


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=None, anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot if pivot is not None else anchor), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def stretch(inset=(0, 0)):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "sizeDelta": [-2 * inset[0], -2 * inset[1]], "anchoredPosition": [0, 0]}


def image(color, shape=None, **kw):
    c = {"type": "Image", "color": color}
    if shape:
        c["shape"] = shape
    c.update(kw)
    return c


def text(t, size=22, align="MiddleCenter", color=WHITE, **kw):
    c = {"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": color, "wrap": kw.pop("wrap", False)}
    c.update(kw)
    return c


def button(press=None, release=None, click=None):
    c = {"type": "Button"}
    if press:
        c["onPress"] = press
    if release:
        c["onRelease"] = release
    if click:
        c["onClick"] = click + [{"call": "ClickSound", "arg": 0}]
    return c


def call(name, arg=None):
    c = {"call": name}
    if arg is not None:
        c["arg"] = arg
    return c


def node(name, *components, children=(), active=True, rotation=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    if rotation is not None:
        o["rotation"] = [0, 0, rotation]
    o["components"] = [c for c in components if c]
    if children:
        o["children"] = list(children)
    return o


def label(name, t, size, r, active=True, **kw):
    return node(name, r, text(t, size, **kw), active=active)


def icon_button(name, r, caption, click, size=20, children=(), active=True):
    return node(name, r, image(BUTTON, "RoundedRect", cornerRadius=14), button(click=click), active=active,
                children=[label("Caption", caption, size, stretch(), effect="Shadow")] + list(children))


# --- the default HUD --------------------------------------------------------------

def readouts():
    return node("Readouts", rect((0, 1), (300, 120), (24, -20)), image(PANEL, "RoundedRect", cornerRadius=16),
                children=[
                    label("Speed", "0.0 kn", 38, rect((0, 1), (170, 52), (16, -10)), align="MiddleLeft",
                          font="DejaVuSans-Bold", effect="Shadow"),
                    label("Heading", "000\u00b0", 30, rect((1, 1), (110, 52), (-16, -10)), align="MiddleRight",
                          color=ACCENT, effect="Shadow"),
                    node("HullBar", rect((0, 0), (268, 16), (16, 18)), image([0, 0, 0, 0.55], "RoundedRect", cornerRadius=6),
                         children=[node("Fill", stretch(), image([0.2, 0.8, 0.25, 1], "RoundedRect", cornerRadius=6,
                                                                     fillMethod="Horizontal", fillAmount=1))]),
                    label("Hull", "Hull 100%", 16, rect((0, 0), (268, 22), (16, 38)), align="MiddleLeft",
                          color=[0.85, 0.92, 1, 1]),
                ])


def thrust_group():
    def bar(name, y, caption):
        return node(name, rect((0.5, 0), (96, 30), (0, y), pivot=(0.5, 0.5)),
                    image(ACCENT, "RoundedRect", cornerRadius=8), active=False,
                    children=[label("Caption", caption, 15, stretch(), color=[0.02, 0.1, 0.16, 1],
                                    font="DejaVuSans-Bold")])

    def lever_button(name, y, rot, d):
        return node(name, rect((0.5, 0), (110, 78), (0, y), pivot=(0.5, 0.5)),
                    image(BUTTON, "RoundedRect", cornerRadius=16),
                    button(press=[call("ToggleThrustDown", d), call("ChangeShipThrust", d)],
                           release=[call("ToggleThrustUp", d)]),
                    children=[node("Tint", rect((0.5, 0.5), (70, 40)), image(DIM, "Chevron", thickness=9),
                                   rotation=rot)])

    # No panel behind the lever: its buttons and bars stand on their own, and the
    # software rasteriser pays for every translucent pixel.
    return node("Thrust", rect((0, 0), (124, 330), (95, 45)), {"type": "CustomButtonThrust"},
                children=[
                    lever_button("Up", 285, 0, 1),
                    bar("Full", 215, "FULL"), bar("Slow", 178, "SLOW"),
                    node("Stop", rect((0.5, 0), (96, 20), (0, 146), pivot=(0.5, 0.5)),
                         text("\u2014 STOP \u2014", 13, color=DIM)),
                    bar("Astern", 114, "ASTERN"),
                    lever_button("Down", 45, 180, -1),
                ])


def helm():
    def side(name, x, rot, d):
        return node(name, rect((0.5, 0), (112, 72), (x, 14), pivot=(0.5, 0)),
                    image(BUTTON, "RoundedRect", cornerRadius=16),
                    button(press=[call("BtnHeadingDown", d), call("ChangeShipHeading", d)],
                           release=[call("BtnHeadingUp", d), call("ChangeShipHeading", 0)]),
                    children=[node("Highlight", stretch(), image([0.35, 0.85, 1, 0.25], "RoundedRect", cornerRadius=16),
                                   active=False),
                              node("Tint", rect((0.5, 0.5), (40, 50)), image(DIM, "Chevron", thickness=9),
                                   rotation=rot)])

    # The row sits low and flat: the ship in the default view stands just above it.
    return [side("HelmLeft", -140, 90, -1),
            node("StopShip", rect((0.5, 0), (124, 72), (0, 14), pivot=(0.5, 0)),
                 image([0.55, 0.12, 0.1, 0.9], "RoundedRect", cornerRadius=16), button(click=[call("StopShip")]),
                 children=[label("Caption", "STOP", 28, stretch(), font="DejaVuSans-Bold", effect="Shadow")]),
            side("HelmRight", 140, -90, 1)]


def top_right():
    row, col = -20, lambda i: -24 - 80 * i
    return [
        icon_button("PauseButton", rect((1, 1), (68, 68), (col(0), row)), "II", [call("TogglePause")], 26),
        icon_button("MapButton", rect((1, 1), (68, 68), (col(1), row)), "MAP", [call("ToggleMap")], 18),
        icon_button("CameraButton", rect((1, 1), (68, 68), (col(2), row)), "", [call("ChangeCamera")],
                    children=[label("Number", "01", 24, stretch(), font="DejaVuSans-Bold"),
                              label("Cam", "CAM", 11, rect((0.5, 0), (60, 16), (0, 4), pivot=(0.5, 0)), color=DIM)]),
        node("CamFixed", rect((1, 1), (68, 68), (col(3), row)), image(BUTTON, "RoundedRect", cornerRadius=14),
             button(click=[call("ChangeFixedFreeCamera")]),
             children=[label("Locked", "FIXED", 15, stretch()), label("Unlocked", "FREE", 15, stretch(), active=False)]),
        icon_button("CenterCam", rect((1, 1), (68, 68), (col(4), row)), "\u21ba", [call("CenterCamera")], 30),
        node("ZoomIn", rect((0, 1), (64, 56), (180, -152)), image(BUTTON, "RoundedRect", cornerRadius=14),
             button(press=[call("ZoomInOut", -2)], release=[call("ZoomInOut", 0)]),
             children=[label("Caption", "+", 30, stretch())]),
        node("ZoomOut", rect((0, 1), (64, 56), (252, -152)), image(BUTTON, "RoundedRect", cornerRadius=14),
             button(press=[call("ZoomInOut", 2)], release=[call("ZoomInOut", 0)]),
             children=[label("Caption", "\u2212", 30, stretch())]),
        icon_button("TimeButton", rect((0, 1), (148, 56), (24, -152)), "", [call("CycleTimeScale")],
                    children=[label("Rate", "Time x1", 20, stretch())]),
    ]


def right_column():
    return [
        node("Anchor", rect((1, 0), (104, 104), (-24, 441)), image(BUTTON, "Circle"),
             button(click=[call("ChangeAnchor")]),
             children=[
                 node("Ring", rect((0.5, 0.5), (96, 96)), image([1, 1, 1, 0], "Ring", thickness=7,
                                                                fillMethod="Radial360", fillAmount=0, fillOrigin=2)),
                 label("Symbol", "\u2693", 40, rect((0.5, 0.5), (60, 60), (0, 10))),
                 node("Down", rect((0.5, 0), (46, 18), (-24, 12)), image(WHITE, "RoundedRect", cornerRadius=6),
                      children=[label("Caption", "DOWN", 11, stretch(), color=[0.02, 0.1, 0.16, 1])]),
                 node("Up", rect((0.5, 0), (46, 18), (24, 12)), image(WHITE, "RoundedRect", cornerRadius=6),
                      children=[label("Caption", "UP", 11, stretch(), color=[0.02, 0.1, 0.16, 1])]),
             ]),
        label("AnchorCaption", "", 20, rect((1, 0), (220, 30), (-140, 478), pivot=(1, 0)), align="MiddleRight",
              effect="Shadow"),
        icon_button("Lights", rect((1, 0), (104, 64), (-24, 361)), "LIGHTS", [call("ChangeLight")], 16,
                    children=[node("LightIcon", rect((0.5, 1), (16, 16), (0, -4), pivot=(0.5, 1)),
                                   image([1, 0.9, 0.4, 1], "Circle"), active=False)]),
        label("LightCaption", "", 20, rect((1, 0), (420, 30), (-140, 378), pivot=(1, 0)), align="MiddleRight",
              effect="Shadow"),
        icon_button("Horn", rect((1, 0), (104, 64), (-24, 281)), "HORN", [call("PlayHorn")], 16),
    ]


def radar():
    return node("Radar", rect((1, 0), (220, 220), (-95, 45)), image([0.02, 0.12, 0.08, 0.85], "Ring", thickness=110),
                {"type": "RadarManager", "displaySize": [220, 220]},
                children=[
                    node("RingHalf", rect((0.5, 0.5), (110, 110)), image([0.4, 1, 0.5, 0.3], "Ring", thickness=2)),
                    node("Bow", rect((0.5, 1), (14, 12), (0, -4), pivot=(0.5, 1)), image([0.4, 1, 0.5, 0.8], "Arrow",
                                                                                           thickness=3)),
                    node("Sweep", rect((0.5, 0.5), (4, 220)), children=[
                        node("Line", rect((0.5, 0.5), (3, 108), (0, 54), pivot=(0.5, 0.5)), image([0.5, 1, 0.6, 0.7]))]),
                    node("Blips", stretch()),
                    node("Own", rect((0.5, 0.5), (8, 14)), image(WHITE, "Arrow", thickness=3)),
                ])


def default_ui():
    return node("DefaultUI", stretch(), children=[
        readouts(), thrust_group(), *helm(), *top_right(), *right_column(), radar(),
        label("Notification", "", 26, rect((0.5, 0), (600, 40), (0, 272), pivot=(0.5, 0)), effect="Shadow",
              color=[1, 0.95, 0.8, 1]),
        label("AnchorAlert", "", 30, rect((0.5, 0.5), (600, 44), (0, 120)), font="DejaVuSans-Bold", color=RED,
              effect="Outline", effectColor=[0, 0, 0, 0.7]),
        node("Jump", rect((1, 0), (104, 64), (-140, 281)), image(BUTTON, "RoundedRect", cornerRadius=14),
             button(click=[call("JumpTravel"), call("ClickSound", 0)]),
             {"type": "SmallInfoShake", "animCure": [[0, -4], [0.5, 0], [1, 4]], "animSpeed": 1.5}, active=False,
             children=[node("Glow", rect((0.5, 0.5), (124, 84)),
                            image([1.0, 0.82, 0.3, 0], "RoundedRect", cornerRadius=18, raycastTarget=False),
                            {"type": "GlowAnim", "glowType": "ALPHA", "speed": 0.8,
                             "alphaAnimCurve": [[0, 0], [1, 0.4]]}),
                       label("Caption", "JUMP", 16, stretch(), effect="Shadow")]),
        node("Waypoint", rect((0.5, 0.5), (48, 48)), active=False, children=[
            node("Icon", stretch(), image([1, 0.55, 0.1, 1], "Ring", thickness=6, raycastTarget=False)),
            node("Arrow", rect((0.5, 0.5), (22, 26)), image([1, 0.55, 0.1, 1], "Arrow", thickness=5,
                                                          raycastTarget=False)),
        ]),
    ])


# --- windows ----------------------------------------------------------------------

def window(name, *children, dim=0.55, active=False, components=()):
    # The dim reaches past the safe area to the screen's edges; the window's own
    # content stays inside it.
    veil = node("Dim", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                        "sizeDelta": [2400, 1200], "anchoredPosition": [0, 0]}, image([0, 0, 0, dim]))
    return node(name, stretch(), *components, active=active, children=[veil] + list(children))


def panel(size, *children, pos=(0, 0), color=PANEL_SOLID):
    return node("Panel", rect((0.5, 0.5), size, pos), image(color, "RoundedRect", cornerRadius=22),
                children=list(children))


def wide_button(name, r, caption, click, color=BUTTON, size=22):
    return node(name, r, image(color, "RoundedRect", cornerRadius=14), button(click=click),
                children=[label("Caption", caption, size, stretch(), effect="Shadow")])


def chart():
    return window("Map",
                  label("Title", "Chart", 30, rect((0.5, 1), (400, 50), (0, -18), pivot=(0.5, 1)),
                        font="DejaVuSans-Bold", color=[1, 0.9, 0.6, 1]),
                  wide_button("Close", rect((1, 1), (140, 56), (-24, -18)), "Close", [call("CloseWindow")]),
                  node("Chart", rect((0.5, 0.5), (900, 600), (0, -24)), image([0.10, 0.25, 0.38, 1], "RoundedRect",
                                                                              cornerRadius=6, raycastTarget=False),
                       children=[
                           node("Land", rect((0, 0), (900, 600), pivot=(0, 0))),
                           node("Track", rect((0, 0), (900, 600), pivot=(0, 0))),
                           node("Ports", rect((0, 0), (900, 600), pivot=(0, 0))),
                           node("Ship", rect((0, 0), (30, 30), pivot=(0.5, 0.5)), children=[
                               node("Halo", stretch(), image([1, 1, 1, 0.9], "Circle")),
                               node("Dot", rect((0.5, 0.5), (24, 24)), image([1, 0.4, 0.15, 1], "Circle")),
                               node("Heading", rect((0.5, 0.5), (16, 22)), image(WHITE, "Arrow", thickness=4)),
                           ]),
                       ]),
                  dim=0.8)


def options_tab():
    def row_label(t, y):
        return label("Label" + t, t, 20, rect((0, 1), (170, 40), (30, y)), align="MiddleLeft")

    def choice(name, caption, x, y, op, arg):
        return node(name, rect((0, 1), (130, 44), (x, y)), image(BUTTON, "RoundedRect", cornerRadius=12),
                    button(click=[call(op, arg)]),
                    children=[label("Caption", caption, 17, stretch()),
                              node("Mark", rect((0.5, 0), (100, 4), (0, 4), pivot=(0.5, 0)), image(ACCENT))])

    def volume(name, y, op):
        # A slider to drag or click, with a step down and up at its ends for keys and pads.
        p = "#Safe/Pause/Panel/Options/" + name + "/Slider/"
        return node(name, rect((0, 1), (560, 44), (30, y)), children=[
            label("Label", name, 20, rect((0, 0.5), (170, 40), pivot=(0, 0.5)), align="MiddleLeft"),
            wide_button("Less", rect((0, 0.5), (50, 44), (180, 0), pivot=(0, 0.5)), "\u2212", [call(op, -0.1)], size=24),
            node("Slider", rect((0, 0.5), (230, 40), (249, 0), pivot=(0, 0.5)),
                 {"type": "Slider", "value": 1, "fillRect": p + "Fill", "handleRect": p + "Handle",
                  "onValueChanged": [call("Set" + op)]},
                 children=[
                     node("Track", {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5],
                                    "pivot": [0.5, 0.5], "sizeDelta": [0, 14], "anchoredPosition": [0, 0]},
                          image([0, 0, 0, 0.5], "RoundedRect", cornerRadius=6)),
                     node("Fill", {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5],
                                   "pivot": [0, 0.5], "sizeDelta": [0, 14], "anchoredPosition": [0, 0]},
                          image(ACCENT, "RoundedRect", cornerRadius=6, raycastTarget=False)),
                     node("Handle", rect((1, 0.5), (26, 26), pivot=(0.5, 0.5)),
                          image(WHITE, "Circle", raycastTarget=False)),
                 ]),
            wide_button("More", rect((0, 0.5), (50, 44), (498, 0), pivot=(0, 0.5)), "+", [call(op, 0.1)], size=24),
        ])

    return node("Options", stretch(), {
        "type": "OptionsManager",
        "graphicsMarks": ["#Safe/Pause/Panel/Options/Fast/Mark", "#Safe/Pause/Panel/Options/Good/Mark",
                          "#Safe/Pause/Panel/Options/Beautiful/Mark"],
        "controllerMarks": ["#Safe/Pause/Panel/Options/LeverLeft/Mark", "#Safe/Pause/Panel/Options/LeverRight/Mark"],
        "soundControl": "#Safe/Pause/Panel/Options/Master/Slider",
        "musicControl": "#Safe/Pause/Panel/Options/Music/Slider",
        "effectsControl": "#Safe/Pause/Panel/Options/Effects/Slider",
        "nmeaMark": "#Safe/Pause/Panel/Options/Nmea/Mark",
        "nmeaAddressField": "#Safe/Pause/Panel/Options/NmeaAddress",
        "nmeaStatusText": "#Safe/Pause/Panel/Options/NmeaStatus"}, children=[
        row_label("Graphics", -80),
        choice("Fast", "Fast", 200, -80, "ChooseGraphics", 0),
        choice("Good", "Good", 340, -80, "ChooseGraphics", 1),
        choice("Beautiful", "Beautiful", 480, -80, "ChooseGraphics", 2),
        row_label("Controls", -135),
        choice("LeverLeft", "Lever left", 200, -135, "ChooseController", 0),
        choice("LeverRight", "Lever right", 340, -135, "ChooseController", 1),
        volume("Master", -195, "MasterVolume"),
        volume("Music", -250, "MusicVolume"),
        volume("Effects", -305, "EffectsVolume"),
        # The instruments feed to a chart plotter (NMEA 0183 over UDP), off by default.
        row_label("Chart plotter", -362),
        choice("Nmea", "NMEA out", 200, -362, "ToggleNmeaFeed", 0),
        # The plotter's address, typed: press it (or Enter on it), type, Enter keeps it.
        node("NmeaAddress", rect((0, 1), (270, 44), (340, -362)),
             image([0.01, 0.04, 0.08, 0.9], "RoundedRect", cornerRadius=8),
             {"type": "InputField", "textComponent": "#Safe/Pause/Panel/Options/NmeaAddress/Text", "characterLimit": 48,
              "onClick": [call("ClickSound", 0)]},
             children=[label("Text", "", 17, stretch((10, 0)), align="MiddleLeft", color=[0.85, 0.92, 1, 1])]),
        # Up to three lines, left of Back: why an address was not taken.
        label("NmeaStatus", "Off", 15, rect((0, 1), (260, 60), (200, -410)), align="UpperLeft", color=DIM, wrap=True),
    ])


def pause():
    tab = lambda name, caption, x, op: node(name, rect((0.5, 1), (200, 48), (x, -18), pivot=(0.5, 1)),
                                             image([1, 1, 1, 0.2], "RoundedRect", cornerRadius=12),
                                             button(click=[call(op)]),
                                             children=[label("Caption", caption, 20, stretch(), color=[0.02, 0.1, 0.16, 1],
                                                             font="DejaVuSans-Bold")])
    return window("Pause",
                  panel((640, 440),
                        tab("TabOther", "Game", -105, "BtnOther"), tab("TabOptions", "Options", 105, "BtnOptions"),
                        node("Other", stretch(), children=[
                            label("Paused", "Paused", 34, rect((0.5, 1), (400, 50), (0, -90), pivot=(0.5, 1)),
                                  font="DejaVuSans-Bold", color=[1, 0.9, 0.6, 1]),
                            wide_button("Resume", rect((0.5, 1), (300, 58), (0, -170), pivot=(0.5, 1)), "Resume",
                                        [call("CloseWindow")]),
                            wide_button("Restart", rect((0.5, 1), (300, 58), (0, -240), pivot=(0.5, 1)), "Restart",
                                        [call("ShowAskWindow", "Restart")]),
                            wide_button("MainMenu", rect((0.5, 1), (300, 58), (0, -310), pivot=(0.5, 1)), "Main Menu",
                                        [call("ShowAskWindow", "MainMenu")]),
                        ]),
                        options_tab(),
                        node("Ask", stretch(), image([0, 0, 0, 0.6], "RoundedRect", cornerRadius=22),
                             active=False, children=[
                                 node("Box", rect((0.5, 0.5), (440, 210)), image(PANEL_SOLID, "RoundedRect", cornerRadius=18),
                                      children=[
                                          label("Question", "", 26, rect((0.5, 1), (400, 60), (0, -30), pivot=(0.5, 1))),
                                          wide_button("Yes", rect((0.5, 0), (160, 56), (-95, 28), pivot=(0.5, 0)), "Yes",
                                                      [call("AskWindow", 1)], color=[0.55, 0.12, 0.1, 0.95]),
                                          wide_button("No", rect((0.5, 0), (160, 56), (95, 28), pivot=(0.5, 0)), "No",
                                                      [call("AskWindow", 0)]),
                                      ])])),
                  components=[{"type": "PauseManager", "objOptions": "#Safe/Pause/Panel/Options",
                               "objOther": "#Safe/Pause/Panel/Other", "objAsk": "#Safe/Pause/Panel/Ask",
                               "askText": "#Safe/Pause/Panel/Ask/Box/Question",
                               "headerOptions": "#Safe/Pause/Panel/TabOptions",
                               "headerOther": "#Safe/Pause/Panel/TabOther"}])


def end_mission():
    star = lambda i: node("Star%d" % i, rect((0.5, 1), (90, 90), (-110 + 110 * i, -100), pivot=(0.5, 0.5)),
                          text("\u2605", 80, color=GOLD, effect="Shadow"), active=False)
    return window("EndMission",
                  panel((600, 430),
                        node("Title", rect((0.5, 1), (520, 56), (0, -190), pivot=(0.5, 0.5)),
                             text("Mission Completed", 36, font="DejaVuSans-Bold", color=[1, 0.9, 0.6, 1],
                                  effect="Shadow"), active=False),
                        star(0), star(1), star(2),
                        node("XpBar", rect((0.5, 1), (420, 20), (0, -250), pivot=(0.5, 0.5)),
                             image([0, 0, 0, 0.5], "RoundedRect", cornerRadius=8),
                             children=[node("Fill", stretch(), image(GOLD, "RoundedRect", cornerRadius=8,
                                                                     fillMethod="Horizontal", fillAmount=0))]),
                        label("Xp", "", 26, rect((0.5, 1), (300, 36), (0, -286), pivot=(0.5, 0.5)), color=GOLD),
                        node("Buttons", rect((0.5, 0), (560, 70), (0, 24), pivot=(0.5, 0)), active=False, children=[
                            wide_button("Menu", rect((0.5, 0.5), (220, 58), (-120, 0)), "Main Menu",
                                        [call("LoadScene", "MenuScene")]),
                            wide_button("Again", rect((0.5, 0.5), (220, 58), (120, 0)), "Sail Again",
                                        [call("LoadScene", "Restart")]),
                        ])),
                  components=[{"type": "EndMissionManager", "mainMenuTransf": "#Safe/EndMission/Panel/Buttons",
                               "xpLabel": "#Safe/EndMission/Panel/Xp", "xpBar": "#Safe/EndMission/Panel/XpBar/Fill",
                               "starRects": ["#Safe/EndMission/Panel/Star0", "#Safe/EndMission/Panel/Star1",
                                             "#Safe/EndMission/Panel/Star2"],
                               "titleRect": "#Safe/EndMission/Panel/Title"}])


def fail_window(name, banner, title):
    p = "#Safe/" + name + "/Panel/"
    return window(name,
                  panel((600, 380),
                        node("Banner", rect((0.5, 1), (600, 80), (0, -80), pivot=(0.5, 0.5)),
                             image([0.55, 0.1, 0.08, 0.95]), active=False,
                             children=[label("Caption", banner, 36, stretch(), font="DejaVuSans-Bold", effect="Shadow")]),
                        node("Title", rect((0.5, 1), (520, 50), (0, -170), pivot=(0.5, 0.5)),
                             text(title, 24, color=[0.9, 0.92, 1, 1]), active=False),
                        node("Buttons", rect((0.5, 0), (560, 70), (0, 24), pivot=(0.5, 0)), active=False, children=[
                            wide_button("Restart", rect((0.5, 0.5), (220, 58), (-120, 0)), "Try Again",
                                        [call("LoadScene", "Restart")]),
                            wide_button("Menu", rect((0.5, 0.5), (220, 58), (120, 0)), "Main Menu",
                                        [call("LoadScene", "MenuScene")]),
                        ])),
                  components=[{"type": "FailMissionManager", "mainMenuTransf": p + "Buttons",
                               "bannerRect": p + "Banner", "titleRect": p + "Title"}])


def tutorial():
    return node("Tutorial", stretch(), active=False, children=[
        node("Background", stretch(), image([0, 0, 0, 0], raycastTarget=False)),
        node("BlockAll", stretch(), image([0, 0, 0, 0]), active=False),
        node("BlockControls", rect((0.5, 0), (1280, 420), pivot=(0.5, 0)), image([0, 0, 0, 0.001])),
        node("Panel", rect((0.5, 0.5), (720, 110), (0, 40)), image(PANEL, "RoundedRect", cornerRadius=18),
             children=[label("Text", "", 24, stretch((24, 10)), wrap=True, effect="Shadow")]),
        node("Hand", rect((0.5, 0.5), (64, 64)),
             {"type": "HandAnim", "animCurve": [[0, 0.85], [0.5, 1.0], [1, 1.2]], "animRate": 0.1,
              "listCircle": ["#Safe/Tutorial/Hand/Ring0", "#Safe/Tutorial/Hand/Ring1", "#Safe/Tutorial/Hand/Ring2"]},
             children=[
            node("Ring0", rect((0.5, 0.5), (80, 80)), image([1, 0.85, 0.3, 0.8], "Ring", thickness=4, raycastTarget=False),
                 active=False),
            node("Ring1", rect((0.5, 0.5), (110, 110)), image([1, 0.85, 0.3, 0.5], "Ring", thickness=3, raycastTarget=False),
                 active=False),
            node("Ring2", rect((0.5, 0.5), (140, 140)), image([1, 0.85, 0.3, 0.3], "Ring", thickness=2, raycastTarget=False),
                 active=False),
            node("Dot", stretch(), image([1, 0.85, 0.3, 0.95], "Circle", raycastTarget=False)),
            label("Finger", "\u261d", 40, stretch(), color=[0.1, 0.1, 0.1, 1]),
        ]),
    ])


def hud():
    d = "#Safe/DefaultUI/"
    manager = {
        "type": "HudManager",
        "defaultUIObj": "#Safe/DefaultUI", "pauseObj": "#Safe/Pause", "alertObj": "#Safe/Alert",
        "EndMissionObj": "#Safe/EndMission", "FailMissionObj": "#Safe/FailMission", "FailSailingObj": "#Safe/FailSailing",
        "mapObj": "#Safe/Map",
        "listObjWindow": ["#Safe/DefaultUI", "#Safe/Pause", "#Safe/Map", "#Safe/EndMission", "#Safe/FailMission",
                          "#Safe/FailSailing"],
        "optionsManager": "#Safe/Pause/Panel/Options", "thrustControl": d + "Thrust",
        "objLight": d + "Lights/LightIcon", "objCamFixed": d + "CamFixed", "objCenterCam": d + "CenterCam",
        "objInfoBox": "#Safe/InfoBox", "jumpObj": d + "Jump", "wipObj": "#Wip", "objAnchorAlert": d + "AnchorAlert",
        "objCamLock": [d + "CamFixed/Locked", d + "CamFixed/Unlocked"],
        "tutorialObj": "#Safe/Tutorial", "handTransform": "#Safe/Tutorial/Hand",
        "listHudElements": [d + "MapButton", d + "Thrust/Down", d + "Thrust/Up"],
        "blockTouchObj": ["#Safe/Tutorial/BlockAll", "#Safe/Tutorial/BlockControls"],
        "mapImgSize": [900, 600],
    }
    view = {
        "type": "HudView",
        "notification": d + "Notification", "lightCaption": d + "LightCaption", "anchorCaption": d + "AnchorCaption",
        "anchorAlert": d + "AnchorAlert", "cameraNumber": d + "CameraButton/Number",
        "info": "#Safe/InfoBox/Text", "infoShadow": "#Safe/InfoBox/Shadow", "tutorial": "#Safe/Tutorial/Panel/Text",
        "timeScale": d + "TimeButton/Rate", "speed": d + "Readouts/Speed", "heading": d + "Readouts/Heading",
        "hull": d + "Readouts/Hull",
        "anchorDown": d + "Anchor/Down", "anchorUp": d + "Anchor/Up", "anchorRing": d + "Anchor/Ring",
        "hullFill": d + "Readouts/HullBar/Fill", "waypointIcon": d + "Waypoint/Icon",
        "tutorialBackground": "#Safe/Tutorial/Background",
        "waypointIconRect": d + "Waypoint", "waypointArrow": d + "Waypoint/Arrow",
        "thrustGroup": d + "Thrust", "radarGroup": d + "Radar", "hullBar": d + "Readouts/HullBar",
        "btnUp": d + "Thrust/Up", "btnDown": d + "Thrust/Down", "btnLeft": d + "HelmLeft", "btnRight": d + "HelmRight",
        "tintUp": d + "Thrust/Up/Tint", "tintDown": d + "Thrust/Down/Tint", "tintLeft": d + "HelmLeft/Tint",
        "tintRight": d + "HelmRight/Tint", "barSlow": d + "Thrust/Slow", "barFull": d + "Thrust/Full",
        "barAstern": d + "Thrust/Astern", "highlightRight": d + "HelmRight/Highlight",
        "highlightLeft": d + "HelmLeft/Highlight",
        "radar": d + "Radar", "radarBlips": d + "Radar/Blips", "radarSweep": d + "Radar/Sweep",
        "chart": "#Safe/Map/Chart", "landParent": "#Safe/Map/Chart/Land", "shipMarker": "#Safe/Map/Chart/Ship", "shipHeading": "#Safe/Map/Chart/Ship/Heading",
        "trackParent": "#Safe/Map/Chart/Track", "portsParent": "#Safe/Map/Chart/Ports",
    }
    return node("HUD", {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortOrder": 10},
                manager, view, children=[
                    node("Safe", {"type": "RectTransform"}, {"type": "SafeArea"}, children=[
                        default_ui(),
                        node("InfoBox", rect((0.5, 0), (480, 100), (0, 160), pivot=(0.5, 0)),
                             image(PANEL, "RoundedRect", cornerRadius=16), active=False, children=[
                                 label("Shadow", "", 22, stretch((20, 8)), wrap=True, color=[0, 0, 0, 0.6]),
                                 label("Text", "", 22, stretch((20, 8)), wrap=True)]),
                        node("Alert", stretch(), {"type": "AlertAnims", "text": "#Safe/Alert/Sinking",
                                                  "img": "#Safe/Alert/Banner", "color": RED[:3]},
                             active=False, children=[
                            node("Banner", rect((0.5, 0.5), (820, 74), (0, 140)),
                                 image([0.95, 0.25, 0.2, 0.35], "RoundedRect", cornerRadius=18, raycastTarget=False)),
                            label("Sinking", "Your ship is sinking!", 40, rect((0.5, 0.5), (800, 60), (0, 140)),
                                  font="DejaVuSans-Bold", color=RED, effect="Outline", effectColor=[0, 0, 0, 0.8])]),
                        chart(), pause(), end_mission(),
                        fail_window("FailMission", "Mission Failed", "Your ship was lost before the last waypoint."),
                        fail_window("FailSailing", "Ship Lost", "Your ship went down."),
                        tutorial(),
                    ]),
                    # The start-up cover: nothing drawn, so the opening fade shows the sea coming up.
                    node("Wip", stretch()),
                ])


def main():
    with open(os.path.join(ROOT, "assets", "UI", "HUD.json"), "w") as f:
        json.dump(hud(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
