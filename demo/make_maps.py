#!/usr/bin/env python3
"""Draws the nine sample maps (map1.jpg ... map9.jpg) and the reader's page background (bg.jpg).

The maps are plain outline sketches made with ImageMagick: sea and land, a few rivers, the places
that the map's subject needs, routes where it has them, and the map's title in a cartouche. Their
sizes differ on purpose: some are larger than a 1920 x 1080 screen and one is smaller than the
viewer, so that the viewer's scroll bars and its centring both show.

Coordinates are longitude and latitude (or, for the two city plans, fractions of the picture).
"""

import argparse
import math
import os
import shutil
import subprocess
import sys

FONT_DIR = "/usr/share/fonts/truetype/liberation"
SERIF = os.path.join(FONT_DIR, "LiberationSerif-Regular.ttf")
SERIF_BOLD = os.path.join(FONT_DIR, "LiberationSerif-Bold.ttf")
SERIF_ITALIC = os.path.join(FONT_DIR, "LiberationSerif-Italic.ttf")

LAND = "#efe5c9"
SEA = "#bcd5e6"
COAST = "#5d7f9b"
RIVER = "#5d8fbf"
INK = "#3b2f22"

MEDITERRANEAN = [
    (10, 40.5), (18, 40.5), (19.5, 40.0), (20.2, 39.5), (20.7, 38.8), (21.1, 38.3), (21.6, 37.6),
    (21.7, 36.8), (22.4, 36.4), (22.8, 36.8), (23.2, 36.4), (23.0, 37.4), (23.6, 37.9),
    (24.0, 37.7), (24.1, 38.2), (23.5, 38.9), (22.9, 39.3), (23.3, 39.6), (22.6, 40.3),
    (22.9, 40.6), (23.8, 40.2), (24.4, 40.9), (25.5, 40.9), (26.0, 40.7), (26.2, 40.3),
    (26.2, 40.0), (26.3, 39.4), (26.8, 39.0), (26.8, 38.6), (27.1, 38.3), (27.3, 37.9),
    (27.4, 37.3), (28.0, 36.8), (29.0, 36.6), (30.0, 36.2), (30.6, 36.8), (31.5, 36.7),
    (32.5, 36.1), (33.5, 36.2), (34.6, 36.8), (35.8, 36.8), (36.2, 36.6), (35.9, 36.1),
    (35.9, 35.5), (35.9, 35.0), (35.6, 34.4), (35.37, 33.56), (35.2, 33.27), (35.07, 32.93),
    (34.96, 32.83), (34.89, 32.5), (34.75, 32.05), (34.65, 31.8), (34.45, 31.5), (34.2, 31.3),
    (33.5, 31.1), (32.6, 31.1), (32.3, 31.3), (31.8, 31.5), (31.0, 31.6), (30.4, 31.5),
    (29.9, 31.25), (28.5, 30.9), (27.0, 31.4), (25.0, 31.6), (23.0, 32.2), (21.0, 32.9),
    (20.0, 32.0), (18.0, 30.5), (10, 30.5),
]
BLACK_SEA = [
    (26.7, 40.4), (27.5, 40.9), (29.0, 41.0), (29.2, 41.2), (31.0, 41.2), (33.0, 42.0),
    (35.0, 42.0), (37.0, 41.1), (40.0, 41.0), (41.5, 41.5), (41.5, 45), (27.0, 45), (28.0, 41.6),
    (27.0, 41.0),
]
GULF_OF_SUEZ = [(32.5, 30.0), (32.65, 29.6), (33.7, 27.0), (34.5, 27.0), (33.2, 28.6), (32.6, 29.9)]
GULF_OF_AQABA = [(34.9, 29.55), (35.0, 29.5), (34.8, 27.0), (34.6, 27.0)]
RED_SEA = [(33.7, 27.0), (34.5, 27.0), (34.6, 27.0), (34.8, 27.0), (36.0, 26.0), (33.5, 26.0)]
PERSIAN_GULF = [(48.0, 30.0), (49.0, 30.0), (50.5, 29.3), (51, 27), (48.5, 27), (48.3, 29.0)]
CYPRUS = [(32.3, 34.7), (32.3, 35.1), (33.0, 35.35), (34.6, 35.7), (34.0, 35.0), (33.0, 34.6)]
CRETE = [(23.5, 35.3), (24.5, 35.6), (26.3, 35.3), (25.5, 35.0), (24.0, 35.2)]

NILE = [(31.2, 31.5), (31.0, 30.8), (31.2, 30.0), (31.3, 29.0), (30.8, 27.0)]
EUPHRATES = [(38.5, 39.8), (38.3, 38.5), (38.0, 37.0), (38.4, 36.0), (40.2, 35.0), (41.5, 34.3),
             (43.3, 33.2), (44.3, 32.0), (46.0, 31.0), (47.5, 30.6), (48.0, 30.0)]
TIGRIS = [(40.5, 38.4), (41.5, 37.5), (42.7, 36.8), (43.2, 36.3), (43.5, 35.0), (44.4, 33.3),
          (45.5, 32.5), (47.0, 31.2), (47.5, 30.6)]
JORDAN = [(35.62, 33.25), (35.6, 33.0), (35.59, 32.9), (35.56, 32.71), (35.58, 32.4),
          (35.55, 32.1), (35.55, 31.78)]


def ellipse(lon, lat, rx, ry, steps=36):
    return [(lon + rx * math.cos(2 * math.pi * k / steps), lat + ry * math.sin(2 * math.pi * k / steps))
            for k in range(steps)]


GALILEE = ellipse(35.585, 32.82, 0.06, 0.1)
DEAD_SEA = ellipse(35.5, 31.5, 0.075, 0.3)
MEROM = ellipse(35.62, 33.1, 0.025, 0.03)

PLACES = {
    "Ur": (46.1, 30.96), "Haran": (39.03, 36.87), "Babylon": (44.42, 32.54),
    "Nineveh": (43.15, 36.36), "Damascus": (36.3, 33.5), "Jerusalem": (35.22, 31.78),
    "Memphis": (31.25, 29.85), "Shechem": (35.28, 32.21), "Hebron": (35.1, 31.53),
    "Beersheba": (34.8, 31.25), "Bethel": (35.22, 31.93), "Antioch": (36.16, 36.2),
    "Tarsus": (34.9, 36.9), "Ephesus": (27.34, 37.94), "Corinth": (22.9, 37.9),
    "Athens": (23.72, 37.97), "Philippi": (24.28, 41.01), "Thessalonica": (22.95, 40.64),
    "Troas": (26.15, 39.75), "Berea": (22.2, 40.52), "Salamis": (33.9, 35.18),
    "Paphos": (32.4, 34.75), "Perga": (30.85, 36.96), "Antioch of Pisidia": (31.19, 38.3),
    "Iconium": (32.5, 37.87), "Lystra": (32.3, 37.6), "Derbe": (33.4, 37.35),
    "Caesarea": (34.89, 32.5), "Neapolis": (24.4, 40.94), "Miletus": (27.28, 37.53),
    "Rameses": (31.83, 30.8), "Succoth": (32.1, 30.55), "Marah": (32.9, 29.6),
    "Elim": (33.1, 29.3), "Mount Sinai": (33.97, 28.54), "Kadesh-barnea": (34.42, 30.69),
    "Ezion-geber": (34.98, 29.55), "Mount Nebo": (35.73, 31.77), "Jericho": (35.44, 31.87),
    "Ai": (35.26, 31.92), "Gibeon": (35.18, 31.85), "Hazor": (35.57, 33.02), "Dan": (35.65, 33.25),
    "Samaria": (35.19, 32.28), "Megiddo": (35.18, 32.58), "Gaza": (34.45, 31.5),
    "Joppa": (34.75, 32.05), "Tyre": (35.2, 33.27), "Sidon": (35.37, 33.56),
    "Bethlehem": (35.2, 31.7), "Nazareth": (35.3, 32.7), "Capernaum": (35.57, 32.88),
    "Cana": (35.34, 32.75), "Bethsaida": (35.63, 32.91), "Caesarea Philippi": (35.69, 33.25),
    "Tiberias": (35.53, 32.79), "Sychar": (35.29, 32.2), "Bethany": (35.26, 31.77),
    "Gadara": (35.68, 32.65), "Nain": (35.35, 32.63), "Emmaus": (35.0, 31.84),
    "Mount Carmel": (35.05, 32.73), "Gilgal": (35.49, 31.86), "Mahanaim": (35.68, 32.2),
    "Rabbah": (35.93, 31.95), "Penuel": (35.7, 32.19), "Tirzah": (35.35, 32.3),
}

# Labels that would run into a neighbour's go below their dot instead of beside it.
LABEL_BELOW = {"Bethany", "Neapolis", "Lystra", "Capernaum", "Corinth", "Miletus"}

REGIONS_TRIBES = [
    ("ASHER", 35.2, 33.05), ("NAPHTALI", 35.5, 33.15), ("ZEBULUN", 35.3, 32.8),
    ("ISSACHAR", 35.45, 32.6), ("MANASSEH", 35.2, 32.45), ("MANASSEH", 35.95, 32.8),
    ("GAD", 35.8, 32.05), ("EPHRAIM", 35.15, 32.1), ("DAN", 34.85, 31.92),
    ("BENJAMIN", 35.35, 31.85), ("JUDAH", 35.0, 31.45), ("REUBEN", 35.85, 31.6),
    ("SIMEON", 34.7, 31.15),
]


class Frame:
    """Longitude and latitude bounds mapped onto a picture."""

    def __init__(self, width, height, lon0, lon1, lat0, lat1):
        self.width, self.height = width, height
        self.lon0, self.lon1, self.lat0, self.lat1 = lon0, lon1, lat0, lat1

    def xy(self, lon, lat):
        x = (lon - self.lon0) / (self.lon1 - self.lon0) * self.width
        y = (self.lat1 - lat) / (self.lat1 - self.lat0) * self.height
        return x, y


def pts(frame, points):
    return " ".join("%.1f,%.1f" % frame.xy(lon, lat) for lon, lat in points)


def segments(coords):
    """A run of joined lines. ImageMagick 6 strokes an open polyline with a stray closing edge,
    so the run is drawn as separate line primitives instead."""
    return " ".join("line %s %s" % (a, b) for a, b in zip(coords, coords[1:]))


def route(frame, points):
    return segments(["%.1f,%.1f" % frame.xy(lon, lat) for lon, lat in points])


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


class Sketch:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.unit = min(width, height) / 60.0
        self.args = ["-size", "%dx%d" % (width, height), "xc:" + LAND]

    def draw(self, *primitives, fill="none", stroke="none", width=1.0, dash=None):
        self.args += ["-fill", fill, "-stroke", stroke, "-strokewidth", "%.1f" % width]
        if dash:
            self.args += ["-draw", "stroke-dasharray %s %s" % (dash, " ".join(primitives))]
        else:
            self.args += ["-draw", "stroke-linecap round stroke-linejoin round " + " ".join(primitives)]

    def text(self, x, y, text, size, font=SERIF, fill=INK, gravity="center"):
        self.args += ["-stroke", "none", "-fill", fill, "-font", font, "-pointsize", "%.1f" % size,
                      "-gravity", "NorthWest", "-draw",
                      "gravity %s text %.1f,%.1f %s" % ("NorthWest", x, y, quote(text))]

    def label(self, x, y, text, size, font=SERIF, fill=INK):
        # Centred on (x, y) by an estimate of the text's width; exact centring is not needed.
        w = len(text) * size * 0.5
        self.text(x - w / 2, y - size * 0.6, text, size, font, fill)

    def finish(self, title, path):
        u = self.unit
        # Cartouche with the title in the upper left corner.
        size = max(14.0, u * 1.9)
        box_w = len(title) * size * 0.52 + 3 * u
        box_h = size * 2.2
        self.draw("rectangle %.1f,%.1f %.1f,%.1f" % (u, u, u + box_w, u + box_h),
                  fill="#fbf6e6", stroke=INK, width=max(1.0, u * 0.15))
        self.text(2.5 * u, u + box_h / 2 - size * 0.62, title, size, SERIF_BOLD)
        # North arrow in the upper right corner.
        cx, cy = self.width - 4 * u, 6 * u
        self.draw("polygon %.1f,%.1f %.1f,%.1f %.1f,%.1f" % (cx, cy - 3 * u, cx - u, cy + u, cx + u, cy + u),
                  fill=INK)
        self.text(cx - 0.55 * u, cy + 1.3 * u, "N", 1.6 * u, SERIF_BOLD)
        # Border.
        self.draw("rectangle %.1f,%.1f %.1f,%.1f" % (2, 2, self.width - 3, self.height - 3),
                  stroke=INK, width=3)
        self.text(u, self.height - 2.4 * u, "Quillmarsden sample map: a sketch, not to scale",
                  1.1 * u, SERIF_ITALIC)
        run(["convert"] + self.args + ["-quality", "88", path])


def run(command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise RuntimeError("%s failed: %s" % (command[0], result.stderr.strip()))


def geographic(width, height, bounds, title, path, places, routes=(), regions=(), regions_size=1.4,
               extra=None):
    frame = Frame(width, height, *bounds)
    s = Sketch(width, height)
    u = s.unit
    for shape in (MEDITERRANEAN, BLACK_SEA, GULF_OF_SUEZ, GULF_OF_AQABA, RED_SEA, PERSIAN_GULF,
                  GALILEE, DEAD_SEA, MEROM):
        s.draw("polygon " + pts(frame, shape), fill=SEA, stroke=COAST, width=max(1.0, u * 0.18))
    for island in (CYPRUS, CRETE):
        s.draw("polygon " + pts(frame, island), fill=LAND, stroke=COAST, width=max(1.0, u * 0.18))
    for river in (NILE, EUPHRATES, TIGRIS, JORDAN):
        s.draw(route(frame, river), stroke=RIVER, width=max(1.0, u * 0.25))
    for colour, points in routes:
        s.draw(route(frame, [PLACES[p] if isinstance(p, str) else p for p in points]),
               stroke=colour, width=max(1.5, u * 0.3), dash="%.0f %.0f" % (u * 0.9, u * 0.5))
    for name, lon, lat in regions:
        x, y = frame.xy(lon, lat)
        s.label(x, y, name, regions_size * u, SERIF_ITALIC, "#8a6d4a")
    for name in places:
        lon, lat = PLACES[name]
        x, y = frame.xy(lon, lat)
        r = max(2.5, u * 0.35)
        s.draw("circle %.1f,%.1f %.1f,%.1f" % (x, y, x + r, y), fill="#a33a2a", stroke=INK)
        if name in LABEL_BELOW:
            s.text(x - r, y + r * 1.2, name, 1.25 * u)
        else:
            s.text(x + r * 1.6, y - u * 0.75, name, 1.25 * u)
    if extra:
        extra(s, frame)
    s.finish(title, path)


def city_plan(width, height, title, path, labels, walls, temple):
    s = Sketch(width, height)
    u = s.unit

    def p(points):
        return " ".join("%.1f,%.1f" % (x * width, y * height) for x, y in points)

    def run_of(points):
        return segments(["%.1f,%.1f" % (x * width, y * height) for x, y in points])

    # Valleys: Kidron to the east, Hinnom to the west and south, Tyropoeon through the city.
    for valley in ([(0.80, 0.08), (0.78, 0.4), (0.74, 0.7), (0.66, 0.95)],
                   [(0.18, 0.3), (0.2, 0.6), (0.35, 0.9), (0.66, 0.95)],
                   [(0.45, 0.2), (0.52, 0.55), (0.62, 0.88)]):
        s.draw(run_of(valley), stroke="#9bb7cf", width=max(2.0, u * 0.6))
    s.draw("polygon " + p(walls), fill="#e4d3a8", stroke="#6b4f2a", width=max(2.0, u * 0.45))
    s.draw("rectangle %.1f,%.1f %.1f,%.1f" % (temple[0] * width, temple[1] * height,
                                             temple[2] * width, temple[3] * height),
           fill="#d9c28d", stroke="#6b4f2a", width=max(1.5, u * 0.3))
    for name, x, y, italic in labels:
        s.label(x * width, y * height, name, 1.5 * u, SERIF_ITALIC if italic else SERIF)
    s.finish(title, path)


def make_maps(out):
    palestine = (34.2, 36.6, 30.9, 33.6)
    geographic(2400, 1500, (25.0, 50.0, 27.5, 40.0), "The Biblical World of the Patriarchs",
               os.path.join(out, "map1.jpg"),
               ["Ur", "Haran", "Babylon", "Nineveh", "Damascus", "Shechem", "Bethel", "Hebron",
                "Beersheba", "Memphis"],
               routes=[("#a33a2a", ["Ur", "Babylon", (42.0, 34.5), (40.0, 36.0), "Haran",
                                    (37.5, 35.5), "Damascus", "Shechem", "Bethel", "Hebron",
                                    "Beersheba", (32.5, 30.8), "Memphis"])],
               regions=[("MESOPOTAMIA", 42.5, 35.5), ("CANAAN", 35.6, 32.6), ("EGYPT", 30.0, 28.8),
                        ("ARABIAN DESERT", 40.5, 31.0), ("GREAT SEA", 30.0, 33.5)],
               regions_size=2.0)
    geographic(1800, 1400, (30.3, 37.0, 27.6, 32.6), "The Exodus Route and Conquest of Canaan",
               os.path.join(out, "map2.jpg"),
               ["Rameses", "Succoth", "Marah", "Elim", "Mount Sinai", "Kadesh-barnea",
                "Ezion-geber", "Mount Nebo", "Jericho", "Ai", "Gibeon", "Jerusalem", "Hebron",
                "Memphis"],
               routes=[("#a33a2a", ["Rameses", "Succoth", (32.55, 30.05), "Marah", "Elim",
                                    (33.4, 28.9), "Mount Sinai", (34.6, 29.3), "Ezion-geber",
                                    "Kadesh-barnea", (35.4, 30.4), (35.9, 30.9), "Mount Nebo",
                                    "Jericho", "Ai", "Gibeon"])],
               regions=[("EGYPT", 31.0, 28.4), ("WILDERNESS OF SINAI", 33.4, 29.9),
                        ("EDOM", 35.6, 30.5), ("MOAB", 35.9, 31.3), ("CANAAN", 35.0, 32.2)],
               regions_size=1.8)
    geographic(900, 1300, palestine, "The Twelve Tribes of Israel", os.path.join(out, "map3.jpg"),
               ["Dan", "Hazor", "Megiddo", "Shechem", "Jerusalem", "Hebron", "Beersheba",
                "Gilgal"],
               regions=REGIONS_TRIBES, regions_size=1.5)
    geographic(1000, 1400, palestine, "The Divided Kingdoms of Israel and Judah",
               os.path.join(out, "map4.jpg"),
               ["Dan", "Samaria", "Tirzah", "Shechem", "Bethel", "Megiddo", "Penuel",
                "Jerusalem", "Hebron", "Beersheba", "Gaza", "Rabbah"],
               regions=[("ISRAEL", 35.4, 32.75), ("JUDAH", 35.0, 31.4), ("MOAB", 35.9, 31.3),
                        ("AMMON", 36.1, 32.05), ("PHILISTIA", 34.55, 31.6)],
               regions_size=2.0,
               extra=lambda s, f: s.draw(route(f, [(34.75, 32.0), (35.1, 31.98),
                                                                 (35.3, 31.95), (35.55, 31.9)]),
                                         stroke="#6b4f2a", width=max(1.5, s.unit * 0.3),
                                         dash="%.0f %.0f" % (s.unit * 0.4, s.unit * 0.4)))
    geographic(1100, 1500, palestine, "Palestine in the Time of Christ", os.path.join(out, "map5.jpg"),
               ["Tyre", "Caesarea Philippi", "Capernaum", "Nazareth", "Caesarea", "Samaria",
                "Sychar", "Joppa", "Jerusalem", "Bethlehem", "Jericho", "Gaza", "Gadara"],
               regions=[("GALILEE", 35.35, 32.9), ("SAMARIA", 35.2, 32.35), ("JUDEA", 35.05, 31.55),
                        ("PEREA", 35.75, 31.95), ("DECAPOLIS", 36.0, 32.6), ("IDUMEA", 34.85, 31.1)],
               regions_size=1.8)
    city_plan(640, 480, "Old Testament Jerusalem", os.path.join(out, "map6.jpg"),
              [("Temple", 0.63, 0.3, False), ("Ophel", 0.63, 0.5, False),
               ("City of David", 0.62, 0.66, False), ("Gihon Spring", 0.86, 0.58, False),
               ("Pool of Siloam", 0.55, 0.86, False), ("Kidron Valley", 0.87, 0.3, True),
               ("Hinnom Valley", 0.26, 0.86, True), ("Mishneh", 0.42, 0.42, False)],
              walls=[(0.52, 0.2), (0.72, 0.2), (0.74, 0.5), (0.68, 0.8), (0.58, 0.82),
                     (0.5, 0.65), (0.32, 0.58), (0.33, 0.3), (0.52, 0.3)],
              temple=(0.56, 0.22, 0.7, 0.36))
    city_plan(800, 600, "New Testament Jerusalem", os.path.join(out, "map7.jpg"),
              [("Temple", 0.66, 0.36, False), ("Antonia Fortress", 0.62, 0.17, False),
               ("Pool of Bethesda", 0.72, 0.1, False), ("Herod's Palace", 0.3, 0.45, False),
               ("Upper City", 0.38, 0.62, False), ("Lower City", 0.6, 0.7, False),
               ("Golgotha", 0.2, 0.24, False), ("Gethsemane", 0.9, 0.34, False),
               ("Mount of Olives", 0.9, 0.52, True), ("Pool of Siloam", 0.56, 0.9, False)],
              walls=[(0.26, 0.28), (0.5, 0.2), (0.58, 0.12), (0.76, 0.14), (0.78, 0.5),
                     (0.7, 0.82), (0.58, 0.86), (0.42, 0.8), (0.24, 0.66), (0.23, 0.4)],
              temple=(0.56, 0.22, 0.76, 0.5))
    geographic(1200, 1600, (34.6, 36.1, 31.3, 33.45), "The Ministry of Jesus",
               os.path.join(out, "map8.jpg"),
               ["Caesarea Philippi", "Bethsaida", "Capernaum", "Cana", "Nazareth", "Nain",
                "Tiberias", "Gadara", "Sychar", "Jericho", "Bethany", "Jerusalem", "Bethlehem",
                "Emmaus", "Tyre"],
               routes=[("#a33a2a", ["Nazareth", "Cana", "Capernaum", "Bethsaida",
                                    "Caesarea Philippi"]),
                       ("#2f6b3a", ["Capernaum", "Tiberias", (35.57, 32.45), (35.55, 32.0),
                                    "Jericho", "Bethany", "Jerusalem"]),
                       ("#5b3a8a", ["Jerusalem", "Sychar", "Nain", "Cana"])],
               regions=[("GALILEE", 35.3, 33.0), ("SAMARIA", 35.15, 32.35), ("JUDEA", 34.95, 31.6),
                        ("PEREA", 35.85, 31.95)], regions_size=1.8)

    def rome(s, f):
        x, y = f.xy(18.3, 38.7)
        s.draw("line %.1f,%.1f %.1f,%.1f" % (x + 6 * s.unit, y, x, y),
               stroke="#2f6b3a", width=max(1.5, s.unit * 0.3))
        s.text(x + s.unit, y - 2.2 * s.unit, "to Rome", 1.3 * s.unit, SERIF_ITALIC)

    geographic(2600, 1600, (18.0, 40.0, 30.5, 42.5), "The Missionary Journeys of Paul",
               os.path.join(out, "map9.jpg"),
               ["Antioch", "Tarsus", "Salamis", "Paphos", "Perga", "Antioch of Pisidia", "Iconium",
                "Lystra", "Derbe", "Troas", "Neapolis", "Philippi", "Thessalonica", "Berea",
                "Athens", "Corinth", "Ephesus", "Miletus", "Caesarea", "Jerusalem", "Damascus"],
               routes=[("#a33a2a", ["Antioch", "Salamis", "Paphos", "Perga", "Antioch of Pisidia",
                                    "Iconium", "Lystra", "Derbe"]),
                       ("#2f6b3a", ["Antioch", "Tarsus", "Derbe", "Lystra", "Iconium",
                                    "Antioch of Pisidia", "Troas", "Neapolis", "Philippi",
                                    "Thessalonica", "Berea", "Athens", "Corinth", "Ephesus",
                                    "Caesarea", "Jerusalem"]),
                       ("#5b3a8a", ["Antioch", "Tarsus", "Derbe", "Iconium", "Ephesus", "Troas",
                                    "Philippi", "Corinth", (24.5, 39.0), "Troas", "Miletus",
                                    (30.0, 35.3), "Tyre", "Caesarea", "Jerusalem"])],
               regions=[("MACEDONIA", 22.8, 41.3), ("ACHAIA", 22.0, 37.0), ("ASIA", 28.8, 38.7),
                        ("GALATIA", 32.5, 39.2), ("CILICIA", 34.5, 37.3), ("SYRIA", 37.0, 34.8),
                        ("GREAT SEA", 26.0, 33.8)],
               regions_size=2.0, extra=rome)


def make_background(out):
    # A quiet, light paper tone with a faint grain; the page text stays easy to read on it.
    run(["convert", "-size", "256x256", "xc:#f7f2e6", "-seed", "1769", "-attenuate", "0.25",
         "+noise", "Gaussian", "-blur", "0x1.2", "-fill", "#f7f2e6", "-colorize", "55%",
         "-quality", "90", os.path.join(out, "bg.jpg")])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("content_dir", help="folder that receives map1.jpg ... map9.jpg")
    parser.add_argument("program_dir", help="folder that receives bg.jpg")
    args = parser.parse_args()
    if shutil.which("convert") is None:
        print("make_maps: ImageMagick's convert is not installed", file=sys.stderr)
        return 1
    for font in (SERIF, SERIF_BOLD, SERIF_ITALIC):
        if not os.path.exists(font):
            print("make_maps: font missing: %s (package fonts-liberation)" % font, file=sys.stderr)
            return 1
    os.makedirs(args.content_dir, exist_ok=True)
    os.makedirs(args.program_dir, exist_ok=True)
    try:
        make_maps(args.content_dir)
        make_background(args.program_dir)
    except (RuntimeError, OSError) as e:
        print("make_maps: " + str(e), file=sys.stderr)
        return 1
    print("make_maps: nine maps and the page background written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
