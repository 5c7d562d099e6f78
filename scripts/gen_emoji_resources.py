#!/usr/bin/env python3
"""Builds the keyboard's emoji resources from the Unicode data that scripts/setup installs.

  emoji_catalog.json      {"items": [{"e", "n", "ja", "v", "t", "var": [{"e", "n", "ja", "v"}]}]}
  emoji_keywords_ja.json  {emoji: [keywords]}

Sources: the Emoji test file of the "unicode-data" package (the fully-qualified sequences
with their English names and emoji versions) and the Japanese annotations of the
"unicode-cldr-core" package (spoken names and keywords). Usage:

  scripts/gen_emoji_resources.py [OUTPUT_DIR]     (default: resources/emoji)

The output is deterministic, so a rerun over the same packages gives the same bytes.
"""

import json
import os
import re
import sys
import xml.etree.ElementTree as ET

EMOJI_TEST = "/usr/share/unicode/emoji/emoji-test.txt"
CLDR_DIR = "/usr/share/unicode/cldr/common"
ANNOTATIONS = [
    os.path.join(CLDR_DIR, "annotations", "ja.xml"),
    os.path.join(CLDR_DIR, "annotationsDerived", "ja.xml"),
]

# Emoji test groups to keyboard tabs; the "Component" group (bare skin tones and hair
# styles) is not offered on its own.
GROUP_TABS = {
    "Smileys & Emotion": "face",
    "People & Body": "people",
    "Animals & Nature": "animals",
    "Food & Drink": "food",
    "Travel & Places": "places",
    "Activities": "objects",
    "Objects": "objects",
    "Symbols": "symbols",
    "Flags": "symbols",
}
SKIPPED_GROUPS = {"Component"}

SKIN_TONES = {chr(c) for c in range(0x1F3FB, 0x1F400)}
VS16 = "\uFE0F"

LINE = re.compile(
    r"^(?P<cps>[0-9A-F ]+?)\s*;\s*(?P<status>[a-z-]+)\s*#\s*\S+\s+E(?P<ver>\d+\.\d+)\s+(?P<name>.+)$"
)


def fail(message):
    sys.stderr.write("gen_emoji_resources: " + message + "\n")
    sys.exit(1)


def read_sequences(path):
    """The fully-qualified sequences in file order: (emoji, English name, version, tab)."""
    sequences = []
    group = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("# group:"):
                group = line[len("# group:"):].strip()
                if group not in GROUP_TABS and group not in SKIPPED_GROUPS:
                    fail("unknown group " + repr(group))
                continue
            if not line or line.startswith("#"):
                continue
            m = LINE.match(line)
            if not m:
                fail("unreadable line " + repr(line))
            if m.group("status") != "fully-qualified" or group in SKIPPED_GROUPS:
                continue
            emoji = "".join(chr(int(cp, 16)) for cp in m.group("cps").split())
            sequences.append((emoji, m.group("name"), float(m.group("ver")), GROUP_TABS[group]))
    return sequences


def read_annotations(paths):
    """Spoken names and keyword lists by code points without U+FE0F; a later file only adds."""
    names, keywords = {}, {}
    for path in paths:
        root = ET.parse(path).getroot()
        for node in root.iter("annotation"):
            cp = node.get("cp")
            text = (node.text or "").strip()
            if not cp or not text:
                continue
            if node.get("type") == "tts":
                names.setdefault(cp, text)
            else:
                words = []
                for word in text.split("|"):
                    word = word.strip()
                    if word and word not in words:
                        words.append(word)
                keywords.setdefault(cp, words)
    return names, keywords


def reduced(emoji):
    return "".join(c for c in emoji if c not in SKIN_TONES and c != VS16)


def build(sequences, names, keywords):
    items = []
    item_by_reduced = {}
    item_by_name = {}
    toned = []
    for emoji, name, version, tab in sequences:
        if any(c in SKIN_TONES for c in emoji):
            toned.append((emoji, name, version))
            continue
        item = {"e": emoji, "n": name, "ja": names.get(emoji.replace(VS16, ""), name),
                "v": version, "t": tab, "var": []}
        key = reduced(emoji)
        if key in item_by_reduced:
            fail("two items reduce to " + repr(key))
        item_by_reduced[key] = item
        item_by_name.setdefault(name, item)
        items.append(item)

    for emoji, name, version in toned:
        # Sequences of two people with different tones have no untoned form of their own
        # (the neutral form is a single code point); they belong to the item of the same name.
        item = item_by_reduced.get(reduced(emoji)) or item_by_name.get(name.split(":")[0])
        if item is None:
            fail("no item for " + repr(name))
        item["var"].append({"e": emoji, "n": name,
                            "ja": names.get(emoji.replace(VS16, ""), name), "v": version})

    item_keywords = {}
    for item in items:
        words = keywords.get(item["e"].replace(VS16, ""))
        if words:
            item_keywords[item["e"]] = words
    return items, item_keywords


def dumps(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def catalog_text(items):
    lines = []
    for item in items:
        record = {k: item[k] for k in ("e", "n", "ja", "v", "t")}
        if item["var"]:
            record["var"] = item["var"]
        lines.append(dumps(record))
    return '{"items":[\n' + ",\n".join(lines) + "\n]}\n"


def keywords_text(item_keywords):
    lines = [dumps(emoji) + ":" + dumps(words) for emoji, words in item_keywords.items()]
    return "{\n" + ",\n".join(lines) + "\n}\n"


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = argv[1] if len(argv) > 1 else os.path.join(here, "..", "resources", "emoji")
    for path in [EMOJI_TEST] + ANNOTATIONS:
        if not os.path.isfile(path):
            fail(path + " is missing: run scripts/setup")
    sequences = read_sequences(EMOJI_TEST)
    names, keywords = read_annotations(ANNOTATIONS)
    items, item_keywords = build(sequences, names, keywords)
    os.makedirs(out_dir, exist_ok=True)
    for file_name, text in (("emoji_catalog.json", catalog_text(items)),
                            ("emoji_keywords_ja.json", keywords_text(item_keywords))):
        with open(os.path.join(out_dir, file_name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    variants = sum(len(item["var"]) for item in items)
    without_ja = sum(1 for item in items if item["ja"] == item["n"]) + sum(
        1 for item in items for v in item["var"] if v["ja"] == v["n"])
    print("%d items, %d variants, %d without a Japanese name, %d with keywords"
          % (len(items), variants, without_ja, len(item_keywords)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
