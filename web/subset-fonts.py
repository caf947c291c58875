#!/usr/bin/env python3
"""Cuts the browser build's fonts down to the glyphs the game's texts can draw: every character of
printable ASCII (digits, scores like "12 - 3", "x2", "1/3") and every other character that appears
in the game's sources (the Japanese texts, punctuation such as "！" and "…"). Both faces get the same
set: a Japanese text is drawn in the Japanese face whole, its digits and Latin letters included.

    subset-fonts.py --sources SRC_DIR --out OUT_DIR FONT...     (needs fontTools: python3-fonttools)
"""
import argparse
import sys
from pathlib import Path

try:
    from fontTools import subset
except ImportError:
    sys.exit("subset-fonts.py needs fontTools (Debian: apt-get install python3-fonttools)")


def characters(source_dir):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(Path(source_dir).rglob("*")):
        if path.suffix in (".cpp", ".h") and path.is_file():
            chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) >= 0x80)
    return chars


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sources", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("fonts", nargs="+")
    args = parser.parse_args()
    chars = characters(args.sources)
    options = subset.Options()
    options.layout_features = ["*"]  # kerning and the rest of what the faces have
    options.hinting = True  # drawn as on the desktop, by the fonts' own hinting
    options.name_IDs = ["*"]
    options.notdef_outline = True
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for font_path in args.fonts:
        font = subset.load_font(font_path, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text="".join(sorted(chars)))
        subsetter.subset(font)
        subset.save_font(font, str(out / Path(font_path).name), options)
    print(f"fonts cut to {len(chars)} characters")


if __name__ == "__main__":
    main()
