#!/usr/bin/env python3
"""Makes the seed corpus of a fuzz target from its tests: the string literals of their sources (adjacent ones
joined) and their data files, one seed a file named by its hash. Texts the readers take in code page 932 are
also seeded in that code page."""
import hashlib
import pathlib
import re
import sys

TOP = pathlib.Path(__file__).resolve().parent.parent

# The statements of the engine's mended faults, which both engine targets start from.
ENGINE_REGRESSIONS = ["fuzz/regressions/EngineRunFuzz/*", "fuzz/regressions/EngineTranslateFuzz/*"]

# target: (test sources whose literals are seeds, data files whose lines are seeds, whole files as seeds, cp932)
TARGETS = {
    "IniFuzz": (["Lib/Platform/Ini/tests/*.cpp"], [], ["demo/batch/*.ini"], True),
    "DbConFuzz": (["Lib/DbCon/tests/*.cpp", "demo/tests/SettingsFilesTest.cpp"], [], [], True),
    "BatchFileFuzz": (["Exe/romo2/tests/Batch*.cpp"], [], ["demo/batch/*.ini"], True),
    "Cp932Fuzz": (["Lib/Platform/Text/tests/*.cpp"], [], [], True),
    "FormulaFuzz": (["Lib/Formula/tests/*.cpp"], [], [], False),
    "EngineTranslateFuzz": (["Lib/Platform/Db/Engine/tests/*.cpp"],
                            ["Lib/Platform/Db/Engine/tests/data/*"], ENGINE_REGRESSIONS, False),
    "EngineRunFuzz": (["Lib/Platform/Db/Engine/tests/*.cpp"], ["Lib/Platform/Db/Engine/tests/data/*"],
                      ENGINE_REGRESSIONS, False),
}



def chains():
    """Calculated fields as the SQL generator writes a formula, of lengths past what one nested call per operator
    takes: operands of the demo's sales table joined by + - * /, each divisor guarded, in both dialects' spellings,
    alone, in a condition and inside the null function of a SUM."""
    columns = ["AMOUNT", "QTY", "UNIT_PRICE"]
    # A divisor v guarded by t, the divisor with its own divisors guarded.
    guards = {"O": "decode({t},NULL,NULL,0,NULL,{v})",
              "S": "(CASE {t} WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE {v} END)"}
    null_function = {"O": "nvl", "S": "ISNULL"}
    for dialect, guard in guards.items():
        for operands in (32, 100, 101, 400, 1000):
            field = columns[0]
            for i in range(1, operands):
                op = "+*-/"[(i - 1) % 4]
                column = columns[i % len(columns)]
                field += op + (guard.format(t=column, v=column) if op == "/" else column)
            yield f"SELECT SALES_NO, {field} FROM SALES_TBL".encode()
            yield f"SELECT SALES_NO FROM SALES_TBL WHERE {field} > 0 ORDER BY {field}".encode()
            yield f"SELECT {null_function[dialect]}(SUM({field}),0) FROM SALES_TBL".encode()
            yield f"UPDATE SALES_TBL SET AMOUNT = {field}".encode()
        # Divisions nested in brackets, each divisor guarded by a test of itself.
        guarded, value = "QTY", "QTY"
        for _ in range(30):
            guarded, value = ("AMOUNT/" + guard.format(t="(" + guarded + ")", v="(" + value + ")"),
                              "AMOUNT/(" + value + ")")
        yield f"SELECT {null_function[dialect]}(SUM({guarded}),0) FROM SALES_TBL".encode()
    yield ("UPDATE SALES_TBL SET AMOUNT = " + "-(" * 60 + "AMOUNT" + " - QTY)" * 60).encode()


# target: seeds made here rather than read from the tests
GENERATED = {"EngineTranslateFuzz": chains, "EngineRunFuzz": chains}

# A run of adjacent C++ string literals, plain or raw, with any encoding prefix.
LITERAL = re.compile(r'(?:(?:u8|u|U|L)?(?:R"([^(\s]*)\((?:.|\n)*?\)\1"|"(?:[^"\\\n]|\\.)*")\s*)+')
PIECE = re.compile(r'(?:u8|u|U|L)?(?:R"([^(\s]*)\(((?:.|\n)*?)\)\1"|"((?:[^"\\\n]|\\.)*)")')
ESCAPE = re.compile(rb'\\(x[0-9A-Fa-f]{1,2}|[0-7]{1,3}|.)')
SIMPLE = {b"n": b"\n", b"r": b"\r", b"t": b"\t", b"v": b"\v", b"f": b"\f", b"a": b"\a", b"b": b"\b"}


def unescape(body):
    def one(m):
        e = m.group(1)
        if e[:1] == b"x":
            return bytes([int(e[1:], 16)])
        if e[:1].isdigit():
            return bytes([int(e, 8) & 0xFF])
        return SIMPLE.get(e, e)
    return ESCAPE.sub(one, body.encode("utf-8"))


def literals(text):
    # Comments would make a literal of their apostrophes' neighbours; drop line comments first.
    text = re.sub(r"^\s*//.*$", "", text, flags=re.M)
    for run in LITERAL.finditer(text):
        value = b""
        for piece in PIECE.finditer(run.group(0)):
            value += piece.group(2).encode("utf-8") if piece.group(2) is not None else unescape(piece.group(3))
        yield value


def data_lines(text):
    for line in text.splitlines():
        # Corpus lines name their dialect before a "|"; the statement follows.
        m = re.match(r"^[OSB~?=]?\|\s?(.*)$", line)
        if m:
            yield m.group(1).encode("utf-8")


def seeds(target):
    sources, data, whole, cp932 = TARGETS[target]
    found = []
    for pattern in sources:
        for path in sorted(TOP.glob(pattern)):
            found.extend(literals(path.read_text(encoding="utf-8")))
    for pattern in data:
        for path in sorted(TOP.glob(pattern)):
            found.extend(data_lines(path.read_text(encoding="utf-8")))
    for pattern in whole:
        found.extend(path.read_bytes() for path in sorted(TOP.glob(pattern)))
    if target in GENERATED:
        found.extend(GENERATED[target]())
    if cp932:
        for value in list(found):
            try:
                found.append(value.decode("utf-8").encode("cp932"))
            except (UnicodeDecodeError, UnicodeEncodeError):
                pass
    return {value for value in found if value}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in TARGETS:
        sys.exit("usage: seeds.py {%s} FOLDER" % "|".join(TARGETS))
    out = pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for value in seeds(sys.argv[1]):
        (out / hashlib.sha1(value).hexdigest()).write_bytes(value)


if __name__ == "__main__":
    main()
