# A window capture as xwd writes it, and the pixels inside a convex outline of it.
import struct


def read(path):
    """The capture's width, height and a reader of the (r, g, b) of its pixel (x, y)."""
    data = open(path, "rb").read()
    h = struct.unpack(">25I", data[:100])
    header, width, height, order, bpp, line, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
    shifts = [((m & -m).bit_length() - 1, m) for m in h[14:17]]

    def at(x, y):
        o = header + ncolors * 12 + y * line + x * (bpp // 8)
        p = int.from_bytes(data[o:o + bpp // 8], "little" if order == 0 else "big")
        return [(p & m) >> s for s, m in shifts]
    return width, height, at


def inside(quad, px, py):
    """Whether the point lies inside the convex outline quad (corners in turn): on the same side
    of all its edges."""
    sides = [(bx - ax) * (py - ay) - (by - ay) * (px - ax) for (ax, ay), (bx, by) in zip(quad, quad[1:] + quad[:1])]
    return all(v > 0 for v in sides) or all(v < 0 for v in sides)


def patches(points, gap=0):
    """The patches of a set of pixels (x, y), largest first; the set is used up. Pixels join
    4-connected, or with GAP, where they lie at most GAP pixels apart along both axes."""
    steps = [(dx, dy) for dx in range(-gap, gap + 1) for dy in range(-gap, gap + 1)] if gap else [(1, 0), (-1, 0), (0, 1), (0, -1)]
    found = []
    while points:
        todo, patch = [points.pop()], []
        while todo:
            x, y = todo.pop()
            patch.append((x, y))
            for dx, dy in steps:
                n = (x + dx, y + dy)
                if n in points:
                    points.remove(n)
                    todo.append(n)
        found.append(patch)
    return sorted(found, key=len, reverse=True)


def middle(patch):
    """The patch's pixel nearest its mean: on the patch even where it bends, so a click there
    lands on what it shows."""
    mx, my = sum(p[0] for p in patch) / len(patch), sum(p[1] for p in patch) / len(patch)
    return min(patch, key=lambda p: (p[0] - mx) ** 2 + (p[1] - my) ** 2)
