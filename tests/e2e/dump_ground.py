# The ground of a location as the objects dump (Shift+F3) lists it: its "ground SIDE CELL" and
# "heights ..." lines, read back as a height function over world x, y.


def ground_of(lines):
    side, cell = next(l for l in lines if l.startswith("ground ")).split()[1:]
    side, cell = int(side), float(cell)
    world = (side - 1) * cell
    heights = [float(v) * world for v in next(l for l in lines if l.startswith("heights ")).split(" ", 1)[1].split(",")]

    def ground(x, y):
        fx, fy = min(max(x / cell, 0), side - 1.001), min(max(y / cell, 0), side - 1.001)
        i, j = int(fx), int(fy)
        u, v = fx - i, fy - j
        h = lambda a, b: heights[a + b * side]
        return (h(i, j) * (1 - u) + h(i + 1, j) * u) * (1 - v) + (h(i, j + 1) * (1 - u) + h(i + 1, j + 1) * u) * v

    return ground
