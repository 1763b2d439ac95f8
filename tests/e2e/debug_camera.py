# The debug location's master camera as the window shows it while nothing steers it (800 x
# 600, zoom 1 across the width): its eye at (-100, 0, 100) about the sample location's
# origin, turned as the generated location keeps it. Points are about that origin, which
# lies at (640, 640) on the ground.
import math
import re

ORIGIN = (640.0, 640.0)


def rot(a):
    # R(a) = Rz(a.z) Ry(a.y) Rx(a.x) with the engine's rows.
    cx, sx, cy, sy, cz, sz = (math.cos(a[0]), math.sin(a[0]), math.cos(a[1]), math.sin(a[1]),
                              math.cos(a[2]), math.sin(a[2]))
    rx = [[1, 0, 0], [0, cx, sx], [0, -sx, cx]]
    ry = [[cy, 0, -sy], [0, 1, 0], [sy, 0, cy]]
    rz = [[cz, sz, 0], [-sz, cz, 0], [0, 0, 1]]
    mul = lambda a, b: [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    return mul(mul(rz, ry), rx)


def col(m, j):
    return [m[0][j], m[1][j], m[2][j]]


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


camera = rot([0.0, 5.794493, 5.846853])
forward, left, up = col(camera, 0), col(camera, 1), col(camera, 2)
eye = [-100.0, 0.0, 100.0]


def project(p, eye, turn, zoom=1.0):
    """The window position (x, y in pixels, top row first) of the point p seen by a camera at
    eye turned by the matrix turn, with its zoom across the width."""
    d = [p[i] - eye[i] for i in range(3)]
    depth = dot(d, col(turn, 0))
    x = 0.5 - 0.5 * zoom * dot(d, col(turn, 1)) / depth
    y = 0.5 - 0.5 * zoom * dot(d, col(turn, 2)) / depth / 0.75
    return x * 800, y * 600


def view(p):
    """The window position of the point p seen by the debug location's camera."""
    return project(p, eye, camera)


def saved_block(text, name, folder):
    """The saved block of a location's object (text of its .loc file), up to the next object's
    name."""
    found = re.search(r"<name\.st>%s</name\.st>\s*<folder\.st>%s</folder\.st>((?:(?!<name\.st>).)*)" % (name, folder),
                      text, re.S)
    return found.group(1)


def saved_point(saved, tag):
    """A point of a saved block; a component left out is 0, a point left out is zero."""
    found = re.search(r"<%s>((?:(?!</%s>).)*)</%s>" % (tag, tag, tag), saved, re.S)
    values = []
    for c in "xyz":
        value = found and re.search(r"<%s\.f>([-+\d.eE]+)</%s\.f>" % (c, c), found.group(1))
        values.append(float(value.group(1)) if value else 0.0)
    return values


def stored_view(saved):
    """The eye, the turn and the zoom of a saved camera as the window shows it while nothing
    moves it: its eye offset turned with it from its place, its view angles on top of its
    turn."""
    place, angles = saved_point(saved, "translation"), saved_point(saved, "rotation")
    offset, heading = saved_point(saved, "offset"), saved_point(saved, "heading")
    turn = rot(angles)
    eye = [place[i] + sum(turn[i][j] * offset[j] for j in range(3)) for i in range(3)]
    view_turn = [[sum(turn[i][k] * rot(heading)[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    zoom = re.search(r"<zoom\.f>([-+\d.eE]+)</zoom\.f>", saved)
    return eye, view_turn, float(zoom.group(1)) if zoom else 1.0


def init_vector(init, entry, key):
    """The three numbers of a key in a file of the data's init folder ("/template/visitor.ini")."""
    found = re.search(r"^%s\s*=\s*([-\d.]+)\s*,\s*([-\d.]+)\s*,\s*([-\d.]+)" % key, open(init + entry).read(), re.M)
    return [float(v) for v in found.groups()]


def outline(points):
    """The convex outline of window points, corners in turn (the monotone chain)."""
    points = sorted(points)

    def half(chain):
        out = []
        for p in chain:
            while len(out) >= 2 and (out[-1][0] - out[-2][0]) * (p[1] - out[-2][1]) - \
                    (out[-1][1] - out[-2][1]) * (p[0] - out[-2][0]) <= 0:
                out.pop()
            out.append(p)
        return out[:-1]
    return half(points) + half(points[::-1])


def unproject(p, eye, turn, height, zoom=1.0):
    """The point at HEIGHT over the ground that the camera at eye, turned by the matrix turn,
    shows at the window position p (x, y in pixels, top row first): project's inverse there."""
    a = (0.5 - p[0] / 800) * 2 / zoom
    b = (0.5 - p[1] / 600) * 2 * 0.75 / zoom
    ray = [col(turn, 0)[i] + a * col(turn, 1)[i] + b * col(turn, 2)[i] for i in range(3)]
    t = (height - eye[2]) / ray[2]
    return [eye[i] + t * ray[i] for i in range(3)]
