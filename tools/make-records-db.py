#!/usr/bin/env python3
"""Fills table "log" of a records database with a machine's year of events,
for the record page benchmarks:

    tools/make-records-db.py PATH [ROWS]

ROWS (default 1,000,000) rows, one every ~30 seconds back from now, in the
writers' layout (time as 14-digit text, type, content, val); about one in
twenty is an alarm. The database must already hold the writers' tables
(the benchmark opens it with the writer's schema first); existing rows are
replaced.
"""
import datetime
import random
import sqlite3
import sys


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    path = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) == 3 else 1000000
    rng = random.Random(29)
    now = datetime.datetime.now().replace(microsecond=0)
    db = sqlite3.connect(path)
    db.execute("PRAGMA synchronous = OFF")
    db.execute("DELETE FROM log")

    def generate():
        for i in range(rows):
            t = now - datetime.timedelta(seconds=30 * i + rng.randrange(30))
            kind = 0 if rng.randrange(20) == 0 else rng.randrange(1, 7)
            content = rng.randrange(1, 19) if kind == 0 else rng.randrange(0, 8)
            val = -9999.0 if kind in (0, 1, 5, 6) else float(rng.randrange(0, 100))
            yield (t.strftime("%Y%m%d%H%M%S"), kind, content, val)

    db.executemany("INSERT INTO log (time, type, content, val) VALUES (?,?,?,?)", generate())
    db.commit()
    db.close()


if __name__ == "__main__":
    main()
