# The market order that orders.sh's "signed" run takes, from the save reader's listing of the
# airline path's "orders" save: the first row of the market's tab (the unsigned orders by their
# cities' texts, as the order list sorts them) whose order the widebody can fly (its range and
# seats, data/init/airplane/widebody, the distance on a 6370 km earth as the port controller
# measures it), and the row it then takes among the signed orders of player 0. Prints
# "MARKETROW SIGNEDROW NUMBER PENALTY"; exit 1 when none fits within the eight rows.
#   pick.py LISTING DATA
import math
import sys

listing, data = sys.argv[1:3]


def ini(path):
    values = {}
    for line in open(path, encoding="latin-1"):
        if "=" in line and not line.lstrip().startswith("//"):
            key, value = line.split("=", 1)
            values[key.strip()] = value.split("//")[0].strip()
    return values


texts = {}
for line in open(f"{data}/text/en.txt", encoding="utf-16").read().splitlines():
    cells = line.split("\t")
    if len(cells) > 2 and cells[0].lower() == "port":
        texts[cells[1].lower()] = cells[2]
orders = {"unsigned": [], "signed0": []}
for line in open(listing, encoding="latin-1"):
    words = line.split()
    if len(words) > 3 and words[0] == "order" and words[1] in orders:
        values = dict(w.split("=", 1) for w in words[4:] if "=" in w)
        orders[words[1]].append((int(words[2]), values))


def key(order):
    values = order[1]
    return (texts.get(values["startport"], values["startport"]), texts.get(values["targetport"], values["targetport"]))


def distance(a, b):
    (lat1, lon1), (lat2, lon2) = ([math.radians(float(v)) for v in ini(f"{data}/init/port/{p}.ini")["globeposition"].split(",")[:2]]
                                  for p in (a, b))
    cosine = math.sin(lat1) * math.sin(lat2) + math.cos(lat1) * math.cos(lat2) * math.cos(lon1 - lon2)
    return 6370 * math.acos(max(-1.0, min(1.0, cosine)))


widebody = ini(f"{data}/init/airplane/widebody/widebody.ini")
market = sorted(orders["unsigned"], key=key)
for row, order in enumerate(market[:8]):
    values = order[1]
    if int(values["minpassenger"]) <= int(widebody["maxnumbookedseat"]) and \
            distance(values["startport"], values["targetport"]) <= float(widebody["range"]):
        signed = sorted(orders["signed0"] + [order], key=key)
        print(row, signed.index(order), order[0], values["penalty"])
        sys.exit(0)
sys.exit(1)
