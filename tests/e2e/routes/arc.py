# The pixel of the middle of the world map's line from START to TARGET on the route-planning map
# in the 800 x 600 window, as the game bends and raises it: the airports' markers of the level
# (named after the city in lower case), bent by START's curve amplitude towards TARGET times the
# markers' distance to the right of travel, raised by the arc height of the great-circle
# distance (globe positions on a 6370 km earth) within states\worldmap's limits, and projected
# with the location's camera (0, 0, 900 above the map, looking down, the map's +x up the screen
# and +y to its left, zoom 1 across the width, height / width 0.75).
#   arc.py DATA START TARGET
import math
import re
import sys

data, start, target = sys.argv[1:4]


def ini(path):
    values = {}
    for line in open(path, encoding="latin-1"):
        if "=" in line and not line.lstrip().startswith("//"):
            key, value = line.split("=", 1)
            values[key.strip()] = value.strip()
    return values


level = open(f"{data}/levels/worldmap_routeplanning.loc", encoding="latin-1").read()
markers = {name: (float(x), float(y)) for name, x, y in re.findall(
    r"<name.st>(\w+)</name.st>\s*<folder.st>location\\worldmap\\airport</folder.st>\s*<translation>\s*"
    r"<x.f>([-\d.]+)</x.f>\s*<y.f>([-\d.]+)</y.f>", level)}
ports = {p: ini(f"{data}/init/port/{p}.ini") for p in (start, target)}
a, b = (markers[ports[p]["cityname"].lower()] + (0.0,) for p in (start, target))
targets = [t.strip() for t in ports[start].get("targetportnamelist", "").split(",")]
amplitudes = [float(v) for v in ports[start].get("targetportcurveamplitudelist", "").split(",") if v.strip()]
bend = amplitudes[targets.index(target)] if target in targets[:len(amplitudes)] else 0.0

limits = ini(f"{data}/init/states/worldmap.ini")
low, high = float(limits["minheight"]), float(limits["maxheight"])
near, far = float(limits["mindistance"]), float(limits["maxdistance"])
lat1, lon1, lat2, lon2 = (math.radians(float(v)) for p in (start, target)
                          for v in ports[p]["globeposition"].split(",")[:2])
cosine = math.sin(lat1) * math.sin(lat2) + math.cos(lat1) * math.cos(lat2) * math.cos(lon1 - lon2)
distance = 6370 * math.acos(max(-1.0, min(1.0, cosine)))
height = min(1.0, max(0.0, (distance - near) / (far - near))) * (high - low) + low

d = [e - s for s, e in zip(a, b)]
length = math.sqrt(sum(c * c for c in d))
n = [c / length for c in d]
offset = (n[1] * length * bend, -n[0] * length * bend, height)
middle = [0.5 * s + 0.5 * e + o for s, e, o in zip(a, b, offset)]
depth = 900 - middle[2]
print(math.floor((0.5 - 0.5 * middle[1] / depth) * 800), math.floor((0.5 - 0.5 * middle[0] / depth / 0.75) * 600))
