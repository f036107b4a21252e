#!/usr/bin/env python3
"""Writes the expected batch files of the save tests, encoded by Python's own codecs.

The test builds the same batch in the grid, saves it in each character set and compares the bytes.
"@VERSION@" stands for the program version and is replaced by the test.
"""

HEADER = [
    "+INFO,a@example.org,Password,SEQUENCED,BIRTHS{cp}",
    "#,9z,A Transcriber,Northshire,1890B1A0012.KVX,5-Jan-2024,N,N,N,A,105,@VERSION@",
    "#,Second fiche",
    "+F,1890,Mar,,105,F12R3,7-Mar-2026",
    "+PAGE,12",
]
DATA = [
    "ADAMS,John Henry,Leeds,9b,12",
    "B\u00c9RANGER,Zo\u00eb,Bath,5c,12",
    "#COMMENT a note, with commas",
    'CLARK,"Mary, Ann",Derby,7b,12',
    "+PAGE,13",
    "DAVIS,Ma\u00f1uel,Ely,3a,13",
]
SETS = {
    "rolvane": ("cp1252", ""),
    "utf-8": ("utf-8", ",utf-8"),
    "cp437": ("cp437", ",cp437"),
    "cp850": ("cp850", ",cp850"),
    "macintosh": ("mac_roman", ",macintosh"),
}

for name, (codec, field) in SETS.items():
    lines = [HEADER[0].format(cp=field)] + HEADER[1:] + DATA
    # The version placeholder is plain ASCII in every set.
    data = b"".join(line.encode(codec) + b"\r\n" for line in lines)
    with open(f"batch_{name}.KVX", "wb") as f:
        f.write(data)
