"""The new free game's start airplane in a save, as e2e_save_reader lists it on standard input:
its minimum crew (2 pilots, 4 stewards of "a486dx2") are the user's objects, each named from
the texts of the chosen airline's theme (never a bare label) and paid as its level, base pay,
the user's difficulty and the airline's salary scale give; the staff name pools are saved.
Exit 1 with the reasons on standard error.
    crew.py DATA < listing"""
import math
import os
import re
import sys

data = sys.argv[1]
problems = []


def ini(path):
    """The parameters of an entry with those it imports (its own win)."""
    values = {}
    for line in open(path, encoding="latin-1"):
        line = line.split("//")[0].strip()
        if "=" in line:
            key, value = (part.strip() for part in line.split("=", 1))
            values[key] = value
    if "import" in values:
        imported = ini(os.path.join(data, "init", *values["import"].split("\\")) + ".ini")
        imported.update(values)
        values = imported
    return values


objects, free = {}, {}
for line in sys.stdin:
    parts = line.rstrip("\n").split(" ")
    if parts[0] == "object":
        fields = {"path": parts[2]}
        rest = " ".join(parts[3:])
        name = re.search(r" ?objectname=(.*)$", rest)
        if name:
            fields["objectname"] = name.group(1)
            rest = rest[: name.start()]
        fields.update(item.split("=", 1) for item in rest.split())
        objects[fields.get("id", parts[1])] = fields
    elif parts[0] == "staffnames":
        free[int(parts[1])] = int(parts[2])

avatar = next((o for o in objects.values() if o.get("useractorlist")), None)
airplane = next((o for o in objects.values() if o["path"] == "airplane\\a486dx2\\a486dx2"), None)
if not avatar or not airplane:
    sys.exit("no avatar with user objects or no start airplane in the save")
theme = avatar["path"].split("\\")[-1]
owned = set(avatar["useractorlist"].split(","))
texts = {}
for line in open(os.path.join(data, "text", "en.txt"), encoding="utf-16"):
    cells = line.rstrip("\n").split("\t")
    if len(cells) > 2:
        texts[(cells[0].lower(), cells[1].lower())] = cells[2]


def names(folder):
    return {texts.get((folder, "%s%02d" % (theme, i))) for i in range(20)} - {None}


difficulty = int(avatar.get("difficultylevel", "1"))
scale = float(avatar.get("salaryscale", "1"))
factor = max(1, int(float(ini(os.path.join(data, "init", "balance", "..ini")).get("difficultycostfactor", "1"))))
for key, kind, count in (("pilotidlist", "pilot", 2), ("stewardidlist", "steward", 4)):
    crew = [n for n in airplane.get(key, "").split(",") if n]
    if len(crew) != count:
        problems.append("%s holds %d members, not %d" % (key, len(crew), count))
    for number in crew:
        member = objects.get(number)
        if not member:
            problems.append("%s names object %s, which the save lacks" % (key, number))
            continue
        folder, _, entry = member["path"].rpartition("\\")
        params = ini(os.path.join(data, "init", *folder.split("\\"), entry + ".ini"))
        what = "%s %s (%s)" % (kind, number, member["path"])
        if folder != "staff\\employees" or params.get("kind") != kind:
            problems.append("%s is no %s of staff\\employees" % (what, kind))
        if number not in owned:
            problems.append("%s is not the user's" % what)
        gender = "female" if params.get("male") == "0" else "male"
        first, _, last = member.get("objectname", "").partition(" ")
        if member.get("objectnameuserdefined") != "1" or first not in names("stafffirstname" + gender) or \
                last not in names("stafflastname"):
            problems.append("%s is named %r, not from the %s texts of %s" % (what, member.get("objectname"),
                                                                             gender, theme))
        level, base = int(params.get("skilllevel", "0")), int(params.get("basesalary", "0"))
        standard = level * (base * difficulty // factor if difficulty > 0 else base)
        salary = math.trunc(standard * scale + 0.5)
        if member.get("defaultsalary") != str(standard) or member.get("salary") != str(salary):
            problems.append("%s earns %s of %s, not %d of %d" % (what, member.get("salary"),
                                                               member.get("defaultsalary"), salary, standard))
if not free:
    problems.append("no staff names saved")
elif free.get(0) != 400 - 6:
    problems.append("player 0 has %s free staff names, not %d" % (free.get(0), 400 - 6))
for problem in problems:
    print("crew: " + problem, file=sys.stderr)
sys.exit(1 if problems else 0)
