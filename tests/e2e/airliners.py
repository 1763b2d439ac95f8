"""The parked airliners of a level and of its save as the save reader lists them, matched by
place, since a save numbers its objects afresh."""
import re
import sys


def by_place(path, key, parse):
    """{place: the parsed value of KEY, or None where the airliner has none}."""
    found = {}
    for line in open(path):
        if line.split()[2:3] == ["scenery\\airliner"]:
            at = re.search(r" translation=(\S+)", line).group(1)
            value = re.search(rf" {key}=(\S+)", line)
            found[at] = parse(value.group(1)) if value else None
    return found


def level_and_save(level_path, saved_path, key, parse):
    """Both listings by place; exits with the fault unless they hold the same two or more."""
    level, saved = by_place(level_path, key, parse), by_place(saved_path, key, parse)
    if len(level) < 2 or set(level) != set(saved):
        sys.exit(f"the level's airliners stand at {sorted(level)}, the save's at {sorted(saved)}")
    return level, saved
