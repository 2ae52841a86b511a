#!/usr/bin/env python3
"""Writes the byte fixtures of the submission tool's tests.

The files are built here, from the layouts, with Python's own Shift-JIS
codec, so that they do not come from the code they check. Run it from this
directory; the files it writes are committed.
"""

import struct


def sjis(text):
    return text.encode("cp932")


def i16(value):
    return struct.pack("<h", value)


def counted(text):
    b = sjis(text)
    return struct.pack("<H", len(b)) + b


def fixed(text, n):
    b = sjis(text)
    assert len(b) <= n
    return b + b" " * (n - len(b))


def record(body, length):
    assert len(body) <= length, (len(body), length)
    return body + b"\0" * (length - len(body))


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


# --- Souhu951.dat for a known input -------------------------------------------
# Product 13, the player "やまだたろう" (12 bytes: the field keeps 10), the
# sender "Mさくらだはなこのはは" (21 bytes: the 20th byte would be the first
# half of "は", so it becomes a space), 平成 and 女 (0, 0), born 3-12-31,
# the address "東京都練馬区", and a comment of 150 full-width characters of
# which the field keeps the first 100.
COMMENT = ("さんすうがすきです。" * 15)
assert len(COMMENT) == 150
details = (
    i16(13)
    + sjis("やまだたろう")[:10]
    + sjis("Mさくらだはなこのは") + b" "
    + i16(0) + i16(0)
    + i16(3) + i16(12) + i16(31)
    + fixed("東京都練馬区", 30)
    + sjis(COMMENT[:100])
)
assert len(details) == 272
write("Souhu951_expected.dat", record(details, 532))

# --- Kiroku32.dat: four whole study records and a cut-off fifth -----------------
def study(kind, topic, stamp, answered, right, seconds, passed):
    body = (i16(kind) + i16(topic) + stamp.encode("ascii") + i16(10) + i16(answered)
            + i16(right) + i16(seconds) + i16(-1 if passed else 0))
    assert len(body) == 30
    return body


records = [
    study(1, 1, "20240401 093000 ", 10, 9, 300, True),
    study(2, 5, "20240402 170512 ", 10, 5, 412, False),
    study(1, 2, "20240403 080000 ", 7, 6, 1200, True),
    study(2, 40, "20240404 235959 ", 10, 10, 95, True),
]
fifth = study(1, 3, "20240405 101010 ", 10, 8, 333, True)
write("Kiroku32.dat", b"".join(records) + fifth[:17])
write("Souhu952_expected.dat", b"".join(records))

# --- カズリン year 1: city1.dat (28-byte records) and Player1.dat (30) -------
CITIES1 = ["札幌", "青森", "盛岡", "仙台", "秋田", "山形", "福島", "水戸", "宇都宮", "前橋",
           "さいたま", "千葉", "東京", "横浜", "新潟", "富山", "金沢", "福井", "  甲府", "長野"]
write("kazrin1_city1.dat",
      b"".join(record(i16(k + 1) + fixed(name, 20) + i16(7) + i16(8) + i16(9), 28)
               for k, name in enumerate(CITIES1)))


def kazrin_lower(laps, progress, name, exam_marker):
    return record(i16(0) + i16(laps) + i16(progress) + counted(name) + i16(1) + i16(2) + i16(3)
                  + i16(exam_marker) + i16(4), 30)


write("kazrin1_Player1.dat",
      kazrin_lower(0, 19, "たろう", 1)
      + kazrin_lower(1, 20, "はなこ", 3)
      + kazrin_lower(0, 0, "じろう", 0))

# --- カズリン year 3: city3.dat (48, counted names) and Player3.dat (30) -----
CITIES3 = ["ロンドン", "パリ", "ローマ", "カイロ", "ペキン"]
write("kazrin3_city3.dat",
      b"".join(record(i16(k + 1) + counted(name) + b"\x01" * 10 + counted("メモ"), 48)
               for k, name in enumerate(CITIES3)))
write("kazrin3_Player3.dat",
      kazrin_lower(2, 3, "けん", 0)
      + kazrin_lower(0, 0, "ゆみ", 4)
      + b"".join(kazrin_lower(0, 1, "ひと" + str(k), 1) for k in range(3, 8)))

# --- カズリン year 5: city5.dat (88, fixed names) and Player5.dat (36) -------
CITIES5 = ["ニューヨーク", "シドニー", "リマ"]
write("kazrin5_city5.dat",
      b"".join(record(i16(k + 1) + fixed(name, 20) + i16(1) + i16(2) + fixed("x", 20) + i16(3), 88)
               for k, name in enumerate(CITIES5)))


def kazrin_upper(laps, progress, name, first, second):
    return record(i16(0) + i16(laps) + i16(0) + i16(progress) + fixed(name, 10) + i16(first)
                  + i16(0) + i16(second) + i16(0), 36)


write("kazrin5_Player5.dat",
      kazrin_upper(1, 2, "ひろし", 0, 4)
      + kazrin_upper(0, 0, "さくら", 0, 0)
      + kazrin_upper(3, 3, "cut", 1, 1)[:20])

# --- ヌマロ year 3: the drill program's Player3.dat (28) --------------------
def numaro(laps, progress, name, practice, exam):
    return record(i16(0) + i16(laps) + i16(progress) + counted(name) + i16(practice) + i16(1)
                  + i16(exam) + i16(2), 28)


write("numaro3_Player3.dat",
      numaro(2, 7, "たろう", 3, 9)
      + numaro(0, 0, "はなこ", 0, 0)
      + numaro(0, 40, "じろう", 0, 12)
      + numaro(1, 39, "ながいなまえ", 5, 0))
