"""Writes the fallback face cut down to what the main face lacks.

The text takes a glyph from the main face (NanumSquareRoundB) when it has one and from the
fallback (NanumGothicBold) only otherwise, with line metrics from the main face; so the page
needs of the fallback only the code points the main face leaves out. That is most of its
Hangul syllables, but under half of its size.

    python3 fallback-font.py MAIN.ttf FALLBACK.ttf OUT.ttf
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def code_points(path):
    return set(TTFont(path, lazy=True).getBestCmap())


def main(main_face, fallback_face, out):
    wanted = code_points(fallback_face) - code_points(main_face)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.recalc_bounds = False
    options.hinting = False  # the text is drawn from a distance field; no hinting is read
    font = subset.load_font(fallback_face, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    subset.save_font(font, out, options)
    print(f"fallback font: {len(wanted)} code points the main face lacks -> {out}")


if __name__ == "__main__":
    main(*sys.argv[1:4])
