#!/usr/bin/env python3
"""Reports where the deck's top edge lies in bridge.jpg.

The program draws the train and the arch relative to picture row 230, so the
road surface line must lie there and be level across the whole width. For a
set of columns this finds the row in which the picture turns from the light
sky to the darker deck (the strongest downward step in brightness between
rows 200 and 260) and prints it. Exits with 1 if a column is off by more
than 2 rows. Needs only python3 and ImageMagick's convert.
"""
import subprocess
import sys

EXPECTED_ROW = 230
TOLERANCE = 2


def load_gray(path):
    size = subprocess.run(["identify", "-format", "%w %h", path],
                          check=True, capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path, "-colorspace", "Gray", "-depth", "8", "gray:-"],
                          check=True, capture_output=True).stdout
    if len(data) != width * height:
        sys.exit(f"unexpected pixel data size for {path}")
    return width, height, data


def edge_row(width, data, column, first=200, last=260):
    def at(row):
        return data[row * width + column]
    best_row, best_step = None, 0
    for row in range(first + 1, last):
        step = at(row - 1) - at(row)
        if step > best_step:
            best_row, best_step = row, step
    return best_row, best_step


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "bridge.jpg"
    width, height, data = load_gray(path)
    columns = [0, width // 8, width // 4, 3 * width // 8, width // 2,
               5 * width // 8, 3 * width // 4, 7 * width // 8, width - 1]
    rows = []
    for column in columns:
        row, step = edge_row(width, data, column)
        rows.append(row)
        print(f"column {column:3d}: deck edge at row {row} (brightness step {step})")
    print(f"{path}: {width} x {height}, edge rows {min(rows)}..{max(rows)}, expected {EXPECTED_ROW}")
    if any(row is None or abs(row - EXPECTED_ROW) > TOLERANCE for row in rows):
        print("deck edge is not where the program expects it")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
