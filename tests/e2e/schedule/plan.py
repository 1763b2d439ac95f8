# The widebody's week plan as a save holds it (the save reader's lines, tests/e2e/save_reader.cpp),
# for schedule.sh: where its flights lie on the week plan's grid of the 800 x 600 window, and
# how two saves of it differ.
#   plan.py list OBJECTS                  the widebody's place in the airplane list: "ROW"
#   plan.py flights OBJECTS               each flight of its plan in order, one a line:
#                                         "NUMBER TYPE ROW COLUMN CELLS BOOKED LOCKED EVALUATED
#                                          DEPARTURE ARRIVAL START TARGET" (ROW -1 outside the week)
#   plan.py clock OBJECTS                 the clock's minute of the day
#   plan.py chain OBJECTS                 "ok", or where the plan's chain of ports and times breaks
#   plan.py period OBJECTS                the saved PERIODICSCHEDULE and the period a toggle gives
#   plan.py same OBJECTS OTHER            "ok" when both plans hold the same flights (their times,
#                                         ports, kinds and bookings), whatever their numbers
import re
import sys

MINUTE = 100  # ticks a game minute from start-up
DAY = 1440 * MINUTE
HALF = 30 * MINUTE
TYPES = {1: "route", 2: "order", 3: "auto", 4: "maintenance"}


def values(line):
    return dict(re.findall(r" ([a-z]+)=(\S*)", line))


def read(path):
    lines = open(path, encoding="latin-1").read().splitlines()
    clock = next(int(l.split()[1]) for l in lines if l.startswith("clock "))
    objects = [l for l in lines if l.startswith("object ")]
    # The player's: the rivals fly widebodies too.
    widebody = next(l for l in objects if re.match(r"object \d+ airplane\\widebody\\widebody ", l) and
                    values(l).get("playernumber") == "0")
    plane = values(widebody)
    flights = {}
    for l in lines:
        if l.startswith("flight "):
            v = values(l)
            if v.get("planeinstanceid") == plane["id"]:
                flights[int(l.split()[2])] = v
    plan = [int(n) for n in plane.get("flightentrylist", "").split(",") if n]
    return clock, objects, plane, plan, flights


def day_start(clock):
    return clock - clock % DAY


def main():
    what, path = sys.argv[1], sys.argv[2]
    clock, objects, plane, plan, flights = read(path)
    if what == "list":
        # The player's airplanes by name, as the list sorts them.
        player = plane["playernumber"]
        names = sorted(l.split(" objectname=", 1)[1] for l in objects
                       if re.match(r"object \d+ airplane\\(\S+)\\\1 ", l) and values(l).get("playernumber") == player
                       and " objectname=" in l)
        print(names.index(widebody_name(plane, objects)))
    elif what == "flights":
        start = day_start(clock)
        for number in plan:
            f = flights.get(number)
            if not f:
                continue
            dep, arr = int(f["departure"]), int(f["arrival"])
            slot = (dep - start) // HALF
            row, col = (slot // 48, slot % 48) if dep >= start and slot < 7 * 48 else (-1, -1)
            cells = max(1, -(-(arr - dep) // HALF))
            print(number, TYPES.get(int(f["type"]), "none"), row, col, cells, f.get("numbookedseat", 0),
                  f.get("locked", 0), f.get("evaluated", 0), dep, arr, f.get("startport", "-") or "-",
                  f.get("targetport", "-") or "-")
    elif what == "clock":
        print((clock % DAY) // MINUTE)
    elif what == "chain":
        entries = [flights[n] for n in plan if n in flights]
        for a, b in zip(entries, entries[1:]):
            ports = a.get("targetport", ""), b.get("startport", "")
            # A maintenance stays where the airplane is: it carries no ports.
            if ports[0] and ports[1] and ports[0] != ports[1]:
                print(f"{a.get('startport')}->{ports[0]} is followed by {ports[1]}->{b.get('targetport')}")
                return
            if int(a["arrival"]) > int(b["departure"]):
                print(f"a flight arriving at {a['arrival']} is followed by one departing at {b['departure']}")
                return
        print("ok")
    elif what == "period":
        start = day_start(clock)
        last = max((int(f["arrival"]) for n, f in flights.items() if n in plan), default=start)
        days = 0 if last <= start else -(-(last - start) // DAY)
        print(plane.get("periodicschedule", "none"), 0 if days > 7 else max(days, 1))
    elif what == "same":
        other_plan, other = read(sys.argv[3])[3:]
        fields = ("type", "startport", "targetport", "departure", "arrival", "numbookedseat", "evaluated")
        a = sorted(tuple(flights[n].get(k, "") for k in fields) for n in plan if n in flights)
        b = sorted(tuple(other[n].get(k, "") for k in fields) for n in other_plan if n in other)
        print("ok" if a == b else f"{a} against {b}")


def widebody_name(plane, objects):
    for l in objects:
        if values(l).get("id") == plane["id"] and " objectname=" in l:
            return l.split(" objectname=", 1)[1]
    return ""


main()
