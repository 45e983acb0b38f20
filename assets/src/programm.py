#!/usr/bin/env python3
"""Renders the page about the program (programm.png) from programm.txt.

Black text on white, one bit per pixel, 714 x 1010 pixels. Text is set with
ImageMagick's caption: in Liberation Sans without anti-aliasing, so every
glyph comes out crisp at one bit. The body size is the largest of a few
candidates for which the whole text still fits between the margins, so the
page stays well filled when the text changes. A line drawing of an arch with
hangers and loads is drawn for the "[bild]" block.

Usage: programm.py TEXT OUTPUT.png   (needs python3 and ImageMagick's convert)
"""
import math
import os
import subprocess
import sys
import tempfile

PAGE_W, PAGE_H = 714, 1010
MARGIN_X, MARGIN_TOP, MARGIN_BOTTOM = 40, 32, 24
TEXT_W = PAGE_W - 2 * MARGIN_X
FONTS = "/usr/share/fonts/truetype/liberation2"
SANS = os.path.join(FONTS, "LiberationSans-Regular.ttf")
SANS_BOLD = os.path.join(FONTS, "LiberationSans-Bold.ttf")
SANS_ITALIC = os.path.join(FONTS, "LiberationSans-Italic.ttf")
BODY_SIZES = [16, 15.5, 15, 14.5, 14]
LIST_INDENT = 30
# The drawing's labels: arch, hangers, deck, loads, bearings. "[bild]" draws it
# with these; "[bild A|B|C|D|E]" with the five given in this order.
FIGURE_LABELS = ["Bogen", "Hänger", "Fahrbahn", "Lasten", "Auflager"]


def run(args):
    subprocess.run(["convert"] + args, check=True)


def height_of(path):
    out = subprocess.run(["identify", "-format", "%h", path], check=True,
                         capture_output=True, text=True).stdout
    return int(out)


def parse(path):
    """Blocks as (kind, text); kinds: title, section, para, item, figure, caption."""
    blocks, current = [], []
    with open(path, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if not line.startswith("# ")]
    lines.append("")
    for line in lines:
        if line.strip():
            current.append(line.strip())
            continue
        if not current:
            continue
        text = " ".join(current)
        current = []
        if text.startswith("== "):
            blocks.append(("section", text[3:]))
        elif text.startswith("= "):
            blocks.append(("title", text[2:]))
        elif text == "[bild]":
            blocks.append(("figure", FIGURE_LABELS))
        elif text.startswith("[bild ") and text.endswith("]"):
            labels = [label.strip() for label in text[6:-1].split("|")]
            if len(labels) != len(FIGURE_LABELS):
                raise ValueError(f"[bild ...] needs {len(FIGURE_LABELS)} labels: {text}")
            blocks.append(("figure", labels))
        elif text.startswith("~ "):
            blocks.append(("caption", text[2:]))
        elif len(text) > 2 and text[0].isdigit() and ". " in text[:4]:
            number, rest = text.split(". ", 1)
            blocks.append(("item", (number + ".", rest)))
        else:
            blocks.append(("para", text))
    return blocks


def text_block(out, text, font, size, width, gravity="West", spacing=0):
    run(["+antialias", "-background", "white", "-fill", "black", "-font", font,
         "-pointsize", str(size), "-interline-spacing", str(spacing),
         "-gravity", gravity, "-size", f"{width}x", "caption:" + text, out])


def figure(out, size, names):
    """An arch with hangers, the deck hanging from it and the loads on the deck."""
    w, h = TEXT_W, 196
    left, right = 100, w - 100
    spring_y, rise = 142, 118
    span = right - left

    def arch_y(x):
        u = (x - left) / span * 2 - 1
        return spring_y - rise * (1 - u * u)

    def pts(points):
        return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)

    xs = [left + span * i / 60 for i in range(61)]
    arch = [(x, arch_y(x)) for x in xs]
    inner = [(x, y + 7) for x, y in arch][5:-5]
    deck_top, deck_bottom = spring_y - 4, spring_y + 6
    d = ["stroke black", "fill none", "stroke-width 2", f"polyline {pts(arch)}",
         "stroke-width 1", f"polyline {pts(inner)}",
         f"rectangle {left - 20},{deck_top} {right + 20},{deck_bottom}"]
    # hangers with their suspension points, and the loads under the deck
    n = 9
    hangers = [round(left + span * i / (n + 1)) for i in range(1, n + 1)]   # whole pixels: even lines
    tip = deck_bottom + 40
    for x in hangers:
        y = arch_y(x)
        d += ["stroke-width 1", "fill none", f"line {x:.1f},{y + 7:.1f} {x:.1f},{deck_top}",
              "fill black", f"circle {x:.1f},{y + 3.5:.1f} {x + 3:.1f},{y + 3.5:.1f}",
              "fill none", "stroke-width 2", f"line {x:.1f},{deck_bottom + 6} {x:.1f},{tip - 8}",
              "stroke-width 1", "fill black",
              f"polygon {x - 5:.1f},{tip - 10} {x + 5:.1f},{tip - 10} {x:.1f},{tip}"]
    # bearings on hatched ground
    for x in (left, right):
        d += ["stroke-width 1", "fill white",
              f"polygon {x - 12},{deck_bottom + 16} {x + 12},{deck_bottom + 16} {x},{deck_bottom}",
              "fill none", f"line {x - 26},{deck_bottom + 16} {x + 26},{deck_bottom + 16}"]
        for k in range(-26, 26, 6):
            d.append(f"line {x + k},{deck_bottom + 24} {x + k + 6},{deck_bottom + 16}")
    # leader from the label to the first hanger
    first = hangers[0]
    d += ["stroke-width 1", "fill none",
          f"line 64,{spring_y - 66} {first - 3:.1f},{(arch_y(first) + deck_top) / 2:.1f}"]
    small = max(12, round(size * 0.85))
    labels = [
        (w / 2 - 20, arch_y(w / 2) - 8, names[0]),
        (10, spring_y - 62, names[1]),
        (right + 26, deck_bottom - 1, names[2]),
        (right + 8, tip + 2, names[3]),
        (12, deck_bottom + 22, names[4]),
    ]
    args = ["+antialias", "-size", f"{w}x{h}", "xc:white", "-draw", "\n".join(d),
            "-stroke", "none", "-fill", "black", "-font", SANS_ITALIC, "-pointsize", str(small)]
    for x, y, text in labels:
        args += ["-annotate", f"+{x:.0f}+{y:.0f}", text]
    run(args + [out])


def render(blocks, size, tmp):
    """Renders all blocks at body size `size`; returns (pieces, total height)."""
    pieces = []
    for i, (kind, text) in enumerate(blocks):
        out = os.path.join(tmp, f"b{i:02d}.png")
        if kind == "title":
            text_block(out, text, SANS_BOLD, round(size * 1.55), TEXT_W)
            gap_before, gap_after = 0, round(size * 0.6)
        elif kind == "section":
            text_block(out, text, SANS_BOLD, round(size * 1.2), TEXT_W)
            gap_before, gap_after = round(size * 0.9), round(size * 0.4)
        elif kind == "para":
            text_block(out, text, SANS, size, TEXT_W, spacing=round(size * 0.2))
            gap_before, gap_after = 0, round(size * 0.7)
        elif kind == "caption":
            text_block(out, text, SANS_ITALIC, round(size * 0.9), TEXT_W, gravity="Center")
            gap_before, gap_after = 0, round(size * 0.4)
        elif kind == "figure":
            figure(out, size, text)
            gap_before, gap_after = round(size * 0.2), round(size * 0.3)
        elif kind == "item":
            number, rest = text
            num = os.path.join(tmp, f"n{i:02d}.png")
            body = os.path.join(tmp, f"t{i:02d}.png")
            text_block(num, number, SANS_BOLD, size, LIST_INDENT)
            text_block(body, rest, SANS, size, TEXT_W - LIST_INDENT, spacing=round(size * 0.2))
            run(["-background", "white", num, body, "+append", "-gravity", "NorthWest", out])
            gap_before, gap_after = 0, round(size * 0.5)
        else:
            raise ValueError(kind)
        pieces.append((out, gap_before, gap_after))
    y = 0
    for out, before, after in pieces:
        y += before + height_of(out) + after
    return pieces, y


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, target = sys.argv[1], sys.argv[2]
    blocks = parse(source)
    room = PAGE_H - MARGIN_TOP - MARGIN_BOTTOM
    with tempfile.TemporaryDirectory() as tmp:
        for size in BODY_SIZES:
            pieces, height = render(blocks, size, tmp)
            if height <= room:
                break
        else:
            sys.exit(f"text does not fit on the page even at {BODY_SIZES[-1]} px")
        args = ["-size", f"{PAGE_W}x{PAGE_H}", "xc:white"]
        y = MARGIN_TOP
        for out, before, after in pieces:
            y += before
            args += [out, "-geometry", f"+{MARGIN_X}+{y}", "-composite"]
            y += height_of(out) + after
        args += ["-threshold", "50%", "-type", "bilevel", "-depth", "1",
                 "-define", "png:bit-depth=1", "-define", "png:color-type=0",
                 "-strip", "PNG:" + target]
        run(args)
        print(f"{target}: body text {size} px, text ends at row {y} of {PAGE_H}")


if __name__ == "__main__":
    main()
