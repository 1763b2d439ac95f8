# A figure's outline in window captures: the pixels that are shades of a model's material
# colour (a lit matte surface: the colour darkened to the level of its brightest channel),
# the figures they make, and how much a figure's outline changes from one capture to another
# once its movement is taken out.
import re

import xwd_image


def scene_colour(source, name):
    """The colour (r, g, b), 0 to 255, of the constant NAME in tools/scenegen/SceneBuilders.h
    under the source folder: "kPassengerYellow[3] = {1.0f, 0.9f, 0.0f}"."""
    text = open(source + "/tools/scenegen/SceneBuilders.h", encoding="utf-8").read()
    found = re.search(r"\b%s\[3\]\s*=\s*\{([^}]*)\}" % name, text)
    if not found:
        raise SystemExit("no colour %s in tools/scenegen/SceneBuilders.h" % name)
    return tuple(round(255 * float(v.strip().rstrip("f"))) for v in found.group(1).split(","))


def shade_mask(path, colour, tol, box=None):
    """The pixels (x, y) of the capture at PATH (inside the box x0 y0 x1 y1) that are a shade
    of COLOUR: within TOL of it darkened to their brightest channel's level, at least a third
    of it."""
    width, height, at = xwd_image.read(path)
    x0, y0, x1, y1 = box or (0, 0, width, height)
    top = colour.index(max(colour))
    mask = set()
    for y in range(max(0, y0), min(height, y1)):
        for x in range(max(0, x0), min(width, x1)):
            p = at(x, y)
            k = p[top] / colour[top]
            if k >= 1 / 3 and all(abs(c - k * w) <= tol for c, w in zip(p, colour)):
                mask.add((x, y))
    return mask


def figures(mask, gap):
    """The mask's figures, largest first: its pixels grouped where they lie at most GAP pixels
    apart along both axes (a figure's arm and its body, parted by a line of shading, stay one).
    Each is a list of its pixels."""
    return xwd_image.patches(set(mask), gap)


def centroid(figure):
    return (sum(p[0] for p in figure) / len(figure), sum(p[1] for p in figure) / len(figure))


def bounds(figure):
    xs, ys = [p[0] for p in figure], [p[1] for p in figure]
    return min(xs), min(ys), max(xs), max(ys)


def change(a, b):
    """How much the outline of figure B differs from A's once its movement is taken out: B
    moved onto A's centroid and scaled to A's area (a figure walking nearer grows), read at
    each pixel about A; the pixels in one and not the other over those in either, at the best
    of a few half-pixel offsets (so that rounding is no change)."""
    (ax, ay), (bx, by) = centroid(a), centroid(b)
    k = (len(b) / len(a)) ** 0.5
    first, second = set(a), set(b)
    x0, y0, x1, y1 = bounds(a)
    margin = max(x1 - x0, y1 - y0) // 3 + 2
    best = 1.0
    for ox in (-0.5, 0.0, 0.5):
        for oy in (-0.5, 0.0, 0.5):
            both = either = 0
            for y in range(y0 - margin, y1 + margin + 1):
                for x in range(x0 - margin, x1 + margin + 1):
                    mapped = (round(bx + ox + (x - ax) * k), round(by + oy + (y - ay) * k))
                    one, other = (x, y) in first, mapped in second
                    both += one and other
                    either += one or other
            best = min(best, 1.0 - both / either if either else 1.0)
    return best
