#!/usr/bin/env python3
"""Draws the train that stands on the bridge deck: train.svg.

Side view of a steam train running to the left: locomotive, tender and three
passenger cars. Every vehicle is a single black polygon (wheels included as
many-sided arcs merged into the outline) and carries white polygons for its
windows and doors: 5 black silhouettes and 19 white details, 24 polygons in
all, without outlines and without a background. The drawing is 473 x 49 units
and the program stretches it to 473 x 49 pixels; wheel bottoms touch y = 49.

Usage: train.py OUTPUT.svg
"""
import math
import sys

WIDTH, HEIGHT = 473, 49
RAIL = 49.0            # wheel bottoms stand on the road surface line
ARC_STEP_DEG = 15      # wheel arcs as 24-sided circles


def wheel_arc(cx, r, line_y):
    """Points of a wheel standing on the rail, from where its rim crosses the
    horizontal line line_y on the right, down round the bottom, to the left
    crossing. y grows downwards as in SVG."""
    cy = RAIL - r
    dy = line_y - cy
    if abs(dy) >= r:
        raise ValueError("body line does not cut the wheel")
    # angle measured from +x, counter-clockwise in the picture (y down: sin > 0 is below)
    start = math.degrees(math.asin(dy / r))          # right crossing
    end = 180.0 - start                               # left crossing
    points = []
    steps = max(2, int(math.ceil((end - start) / ARC_STEP_DEG)))
    for i in range(steps + 1):
        a = math.radians(start + (end - start) * i / steps)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def roof(x0, x1, eave_y, crown_y, n=12):
    """Low arched coach roof from left eave to right eave."""
    pts = []
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        # flat in the middle, curving down steeply at the eaves
        u = 2 * t - 1
        y = crown_y + (eave_y - crown_y) * abs(u) ** 4
        pts.append((x, y))
    return pts


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def locomotive(x):
    """Tender locomotive, chimney to the left. Occupies x .. x+104.5."""
    p = []
    # front buffer, buffer beam, running board and smokebox
    p += [(x + 0, 30.5), (x + 4, 30.5), (x + 4, 27.5), (x + 11, 27.5), (x + 11, 20)]
    p += [(x + 11.6, 18.2), (x + 13.2, 16.6), (x + 15.5, 16)]
    # chimney with its lip
    p += [(x + 17.5, 16), (x + 17.5, 6), (x + 16.3, 5.2), (x + 16.3, 2.5),
          (x + 25.7, 2.5), (x + 25.7, 5.2), (x + 24.5, 6), (x + 24.5, 16)]
    # steam dome
    for i in range(9):
        a = math.radians(180 - 180 * i / 8)
        p.append((x + 44 + 5.2 * math.cos(a), 16 - 6.5 * math.sin(a) ** 0.8))
    # safety valves
    p += [(x + 56, 16), (x + 56, 12.5), (x + 57, 11.5), (x + 60, 11.5), (x + 61, 12.5), (x + 61, 16)]
    # cab with overhanging roof
    p += [(x + 75, 16), (x + 75, 8), (x + 73.5, 7.6), (x + 73.5, 6), (x + 75, 5),
          (x + 100.5, 5), (x + 102, 6), (x + 102, 7.6), (x + 100.5, 8)]
    # cab rear, drawbar stub towards the tender
    p += [(x + 100.5, 31), (x + 104.5, 31), (x + 104.5, 33.5), (x + 100.5, 33.5), (x + 100.5, 37)]
    # underside from the back to the front: trailing wheel, three coupled
    # driving wheels, leading wheel; frames at y = 37 between them
    frame = 37.0
    wheels = 34.0      # frames are cut away between the driving wheels
    p += [(x + 98.5, frame), (x + 98.5, 41.5)]
    p += wheel_arc(x + 93, 5.2, 41.5)
    p += [(x + 87.5, 41.5), (x + 87.5, wheels)]
    for cx in (x + 76, x + 56.5, x + 37):
        p += wheel_arc(cx, 9.0, wheels)
    p += [(x + 26, wheels), (x + 26, 37), (x + 24, 37), (x + 24, 39)]   # cylinder block
    p += [(x + 20.5, 39), (x + 20.5, 41)]
    p += wheel_arc(x + 14.5, 5.2, 41)
    p += [(x + 8.5, 41), (x + 8.5, 37), (x + 4, 37), (x + 4, 34), (x + 0, 34)]
    details = [rect(x + 81, 10.5, x + 93, 19.5)]      # cab window
    return p, details


def tender(x):
    """Three-axle tender with a coal heap. Occupies x .. x+56."""
    p = []
    p += [(x + 0, 31), (x + 2.5, 31), (x + 2.5, 15), (x + 5, 15)]
    # coal heaped above the side sheets
    p += [(x + 5, 13.5), (x + 10, 11.5), (x + 17, 10.2), (x + 26, 9.8), (x + 34, 10.5),
          (x + 41, 12.0), (x + 46, 13.5), (x + 48.5, 13.5), (x + 48.5, 15)]
    p += [(x + 53, 15), (x + 53, 31), (x + 56, 31), (x + 56, 34), (x + 53, 34), (x + 53, 38.5)]
    frame = 38.5
    line = 41.0
    p += [(x + 51, frame), (x + 51, line)]
    for cx in (x + 43.5, x + 28, x + 12.5):
        p += wheel_arc(cx, 5.8, line)
    p += [(x + 5, line), (x + 5, frame), (x + 2.5, frame), (x + 2.5, 34), (x + 0, 34)]
    return p, []


def coach(x, length=99.0):
    """Four-wheel-bogie passenger coach. Occupies x .. x+length."""
    b0, b1 = x + 3, x + length - 3          # body ends; buffers stick out 3
    p = []
    p += [(x + 0, 31.5), (b0, 31.5), (b0, 11.5)]
    p += roof(b0 - 0.6, b1 + 0.6, 11.5, 6.5)
    p += [(b1, 11.5), (b1, 31.5), (x + length, 31.5), (x + length, 34.5), (b1, 34.5), (b1, 39)]
    frame, bogie = 39.0, 42.0
    r = 4.6
    for centre in (b1 - 13, b0 + 13):       # right bogie first: we walk right to left
        p += [(centre + 10, frame), (centre + 10, bogie)]
        p += wheel_arc(centre + 5.6, r, bogie)
        p += wheel_arc(centre - 5.6, r, bogie)
        p += [(centre - 10, bogie), (centre - 10, frame)]
    p += [(b0, frame), (b0, 34.5), (x + 0, 34.5)]
    # five windows and a door (the door at the right end, next to the vestibule)
    details = []
    win_w, gap = 9.5, 5.0
    wx = b0 + 6
    for _ in range(5):
        details.append(rect(wx, 15.5, wx + win_w, 24.5))
        wx += win_w + gap
    door_x = b1 - 11.5
    details.append(rect(door_x, 15, door_x + 6.5, 35.5))
    return p, details


def clean(points):
    """Drops repeated points; rounds to 0.01."""
    out = []
    for px, py in points:
        q = (round(px, 2), round(py, 2))
        if not out or out[-1] != q:
            out.append(q)
    if len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return out


def polygon(points, colour):
    coords = " ".join(f"{px:g},{py:g}" for px, py in clean(points))
    return f'  <polygon fill="{colour}" points="{coords}"/>'


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    vehicles = []
    vehicles.append(locomotive(1.0))
    vehicles.append(tender(107.5))
    vehicles.append(coach(166.5))
    vehicles.append(coach(269.0))
    vehicles.append(coach(371.5))

    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
        f'viewBox="0 0 {WIDTH} {HEIGHT}">',
        '  <!-- steam train, running to the left: locomotive, tender, three coaches -->',
    ]
    for outline, _ in vehicles:
        lines.append(polygon(outline, "#000000"))
    for _, details in vehicles:
        for d in details:
            lines.append(polygon(d, "#ffffff"))
    lines.append("</svg>")
    black = len(vehicles)
    white = sum(len(d) for _, d in vehicles)
    if (black, white) != (5, 19):
        sys.exit(f"expected 5 silhouettes and 19 details, drew {black} and {white}")
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
