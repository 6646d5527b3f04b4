#!/usr/bin/env python3
"""Every relative link and picture of the README and the pages in doc/ points
at a file of the source tree, and a link to a heading (#...) at a heading of
that page, named as GitHub names it.

    doc_links.py SOURCE_FOLDER
"""
import pathlib
import re
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")
FENCE = re.compile(r"^```.*?^```", re.S | re.M)
CODE = re.compile(r"`[^`\n]*`")


def slug(heading):
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower())
    return text.replace(" ", "-")


def anchors(page):
    text = FENCE.sub("", page.read_text(encoding="utf-8"))
    return {slug(m.group(1)) for m in re.finditer(r"^#+\s+(.*)$", text, re.M)}


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    pages = [root / "README.md"] + sorted((root / "doc").glob("*.md"))
    broken = []
    for page in pages:
        text = CODE.sub("", FENCE.sub("", page.read_text(encoding="utf-8")))
        for target in LINK.findall(text):
            if re.match(r"[a-z]+:", target):
                continue
            path, _, anchor = target.partition("#")
            file = (page.parent / path).resolve() if path else page
            where = f"{page.relative_to(root)}: {target}"
            if not file.is_file():
                broken.append(f"{where}: no file {file}")
            elif root not in file.parents:
                broken.append(f"{where}: outside the source tree")
            elif anchor and (file.suffix != ".md" or anchor not in anchors(file)):
                broken.append(f"{where}: no heading #{anchor}")
    for line in broken:
        print("FAIL:", line)
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
