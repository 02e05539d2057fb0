#!/usr/bin/env python3
"""Writes the sample placement programs and CAD component lists used by the
tests. Run it from this folder after changing a sample; the files it writes
are kept in the repository.

Program files follow the machine's own layout: GBK text, CR LF line ends
with an extra LF after header and data lines, lengths in millimetres."""

DATE, TIME = "2026/01/05", "08:30:00"


def mm(hundredths):
    return "%g" % (hundredths / 100.0)


def program(name, panel_type, stacks, panels, comps, trays, calib, pcbfile=""):
    out = []
    w = out.append
    w("separated\r\n")
    w("FILE,%s\r\n" % name)
    w("PCBFILE,%s\r\n" % pcbfile)
    w("DATE,%s\r\n" % DATE)
    w("TIME,%s\r\n" % TIME)
    w("PANELYPE,%d\r\n\n" % panel_type)
    w("Table,No.,ID,DeltX,DeltY,FeedRates,Note,Height,Speed,Status,SizeX,SizeY,nPullStripSpeed\r\n\n")
    for i, (sid, dx, dy, feed, note, h, speed, status, sx, sy, pull) in enumerate(stacks):
        w("Station,%d,%d,%s,%s,%d,%s,%s,%d,%d,%d,%d,%d\r\n\n"
          % (i, sid, mm(dx), mm(dy), feed, note, mm(h), speed, status, sx, sy, pull))
    w("\r\n\r\n")
    if panel_type == 1:
        w("Table,No.,ID,IntervalX,IntervalY,NumX,NumY\r\n\n")
        for i, (pid, x, y, nx, ny) in enumerate(panels):
            w("Panel_Array,%d,%d,%s,%s,%d,%d\r\n\n" % (i, pid, mm(x), mm(y), nx, ny))
    else:
        w("Table,No.,ID,DeltX,DeltY\r\n\n")
        for i, (pid, x, y) in enumerate(panels):
            w("Panel_Coord,%d,%d,%s,%s\r\n\n" % (i, pid, mm(x), mm(y)))
    w("\r\n\r\n")
    w("Table,No.,ID,PHead,STNo.,DeltX,DeltY,Angle,Height,Skip,Speed,Explain,Note\r\n\n")
    for i, (cid, head, st, x, y, angle, h, skip, speed, explain, note) in enumerate(comps):
        w("EComponent,%d,%d,%d,%d,%s,%s,%s,%s,%d,%d,%s,%s\r\n\n"
          % (i, cid, head, st, mm(x), mm(y), mm(angle), mm(h), skip, speed, explain, note))
    w("\r\n\r\n")
    w("Table,No.,ID,CenterX,CenterY,IntervalX,IntervalY,NumX,NumY,Start\r\n\n")
    for i, (tid, cx, cy, lx, ly, nx, ny, start) in enumerate(trays):
        w("ICTray,%d,%d,%s,%s,%s,%s,%d,%d,%d\r\n\n" % (i, tid, mm(cx), mm(cy), mm(lx), mm(ly), nx, ny, start))
    w("\r\n\r\n")
    kind, alg, finished, points, factor, angle = calib
    w("Table,No.,nType,nAlg,nFinished\r\n\n")
    w("PcbCalib,0,%d,%d,%d\n" % (kind, alg, finished))
    w("\r\n")
    w("Table,No.,ID,offsetX,offsetY,Note\r\n\n")
    for i, (pid, x, y, note) in enumerate(points):
        w("CalibPoint,%d,%d,%s,%s,%s\n" % (i, pid, mm(x), mm(y), note))
    w("\r\n")
    w("Table,No.,PCBX1,PCBY1,PCBX2,PCBY2,PCBX3,PCBY3,SMTX1,SMTY1,SMTX2,SMTY2,SMTX3,SMTY3,DeltaAngle\r\n\n")
    w("CalibFator,0,%s,%s\r\n\n" % (",".join("%d" % v for v in factor), "%g" % angle))
    with open("programs/" + name, "wb") as f:
        f.write("".join(out).encode("gbk"))


NO_CALIB = (0, 0, 0, [(1, 0, 0, ""), (2, 0, 0, ""), (3, 0, 0, "")], [0] * 12, 0.0)

# One board, Chinese comments, small values that must survive exactly.
program("single.dpv", 0,
        stacks=[(1, 29, -29, 4, "0603-10K", 50, 60, 6, 160, 80, 0),
                (2, 3, 0, 8, "电容-100nF", 60, 0, 6, 100, 50, 20),
                (3, -125, 1250, 12, "LED红色", 80, 40, 14, 0, 0, 0)],
        panels=[(1, 0, 0)],
        comps=[(1, 1, 1, 1250, 320, 9000, 50, 6, 60, "R1", "0603-10K"),
               (2, 2, 1, 29, -29, -9000, 50, 6, 60, "R2", "0603-10K"),
               (3, 1, 2, 3, 4550, 18000, 60, 7, 0, "C1", "电容-100nF"),
               (4, 2, 3, 10001, 9999, -4550, 80, 2, 40, "D1", "LED红色")],
        trays=[],
        calib=(0, 1, 1, [(1, 1250, 320, "R1"), (2, 10001, 9999, "D1"), (3, 0, 0, "NULL")],
               [1250, 320, 10001, 9999, 0, 0, 101250, 50320, 110003, 60001, 0, 0], 0.0123),
        pcbfile="demo_top.csv")

# A 3 x 2 array, boards 2 and 6 not placed, one component skipped.
program("array.dpv", 1,
        stacks=[(1, 0, 0, 4, "0402-1K", 30, 0, 6, 100, 50, 0),
                (2, 0, 0, 4, "0402-4.7K", 30, 0, 6, 100, 50, 0)],
        panels=[(1, 2500, 4000, 3, 2), (2, 0, 0, 2, 2), (6, 0, 0, 2, 2)],
        comps=[(1, 1, 1, 500, 500, 0, 30, 6, 0, "R1", "0402-1K"),
               (2, 1, 2, 1500, 500, 9000, 30, 7, 0, "R2", "0402-4.7K"),
               (3, 2, 1, 500, 1500, 0, 30, 6, 0, "R3", "0402-1K"),
               (4, 2, 2, 1500, 1500, 0, 30, 6, 0, "R4", "0402-4.7K")],
        trays=[],
        calib=NO_CALIB)

# Three boards at their own positions.
program("coord.dpv", 0,
        stacks=[(1, 0, 0, 8, "SOT23", 110, 50, 6, 290, 130, 0)],
        panels=[(1, 1000, 1000), (2, 6000, 1000), (3, 1000, 7000)],
        comps=[(1, 1, 1, 200, 300, 0, 110, 6, 50, "Q1", "SOT23"),
               (2, 1, 1, 800, 300, 18000, 110, 6, 50, "Q2", "SOT23")],
        trays=[],
        calib=NO_CALIB)

# Two feeders and two IC trays (stacks 65 and 66; IC trays are numbered
# 60 to 79).
program("trays.dpv", 0,
        stacks=[(1, 50, -25, 4, "R0603", 50, 20, 6, 160, 80, 30),
                (5, 0, 0, 8, "C0603", 60, 0, 6, 100, 50, 0),
                (65, 0, 0, 0, "QFP44", 150, 20, 12, 1200, 1200, 0),
                (66, 0, 0, 0, "SOP8", 175, 30, 12, 500, 400, 0)],
        panels=[(1, 0, 0)],
        comps=[(1, 1, 1, 1000, 2000, 0, 50, 6, 20, "R1", "R0603"),
               (2, 1, 5, 1500, 2000, 9000, 60, 6, 0, "C1", "C0603"),
               (3, 1, 65, 3000, 3000, 0, 150, 12, 20, "U1", "QFP44"),
               (4, 1, 66, 6000, 3000, 9000, 175, 12, 30, "U2", "SOP8")],
        trays=[(65, 10000, 10000, 13000, 14005, 4, 3, 5),
               (66, 25000, 10000, 32000, 12000, 8, 3, 40)],
        calib=NO_CALIB)

# A program to run on the simulated controller: one board, calibrated onto
# the machine unchanged, six components from three feeders. The simulated up
# camera shows a 2.64 x 1.32 mm component: stack 1 has that size, stack 2
# gives none, stack 3 (5 x 4 mm) does not match it.
program("demo.dpv", 0,
        stacks=[(1, 0, 0, 4, "0603-10K", 50, 0, 6, 264, 132, 0),
                (2, 0, 0, 4, "0805-1uF", 60, 0, 6, 0, 0, 0),
                (3, 0, 0, 8, "SOP8", 175, 0, 6, 500, 400, 0)],
        panels=[(1, 0, 0)],
        comps=[(1, 1, 1, 1000, 2000, 0, 50, 6, 0, "R1", "0603-10K"),
               (2, 1, 1, 2000, 2000, 9000, 50, 6, 0, "R2", "0603-10K"),
               (3, 1, 2, 3000, 2000, 0, 60, 6, 0, "C1", "0805-1uF"),
               (4, 1, 2, 4000, 2000, -9000, 60, 6, 0, "C2", "0805-1uF"),
               (5, 1, 3, 5000, 3000, 0, 175, 6, 0, "U1", "SOP8"),
               (6, 1, 1, 6000, 3000, 18000, 50, 6, 0, "R3", "0603-10K")],
        trays=[],
        calib=(0, 0, 1, [(1, 0, 0, ""), (2, 10000, 0, ""), (3, 0, 0, "NULL")],
               [0, 0, 10000, 0, 0, 0, 0, 0, 10000, 0, 0, 0], 0.0))

# The run programs, cycling through demo.dpv's three feeders. Fed over a
# slow line, sixteen components still have some queued after a stop that
# is answered at once; eighty after a stop that waits out its three tries,
# also on a loaded machine.
def run_program(name, count):
    program(name, 0,
            stacks=[(1, 0, 0, 4, "0603-10K", 50, 0, 6, 264, 132, 0),
                    (2, 0, 0, 4, "0805-1uF", 60, 0, 6, 0, 0, 0),
                    (3, 0, 0, 8, "SOP8", 175, 0, 6, 500, 400, 0)],
            panels=[(1, 0, 0)],
            comps=[(i + 1, 1, i % 3 + 1, 1000 + 500 * i, 2000 + 1000 * (i % 2), 9000 * (i % 4 - 1),
                    (50, 60, 175)[i % 3], 6, 0, "P%d" % (i + 1), ("0603-10K", "0805-1uF", "SOP8")[i % 3])
                   for i in range(count)],
            trays=[],
            calib=(0, 0, 1, [(1, 0, 0, ""), (2, 10000, 0, ""), (3, 0, 0, "NULL")],
                   [0, 0, 10000, 0, 0, 0, 0, 0, 10000, 0, 0, 0], 0.0))


run_program("long.dpv", 16)
run_program("longer.dpv", 80)

# A CAD list from both board sides: quoted cells (one with a comma),
# Chinese comments, a short row and a row without designator.
csv_lines = [
    '"Designator","Footprint","Mid X","Mid Y","Ref X","Ref Y","Pad X","Pad Y","Layer","Rotation","Comment"',
    '"R1","0603","12.50mm","3.2mm","0","0","0","0","T","90","10K"',
    '"R2","0603","20.05mm","3.2mm","0","0","0","0","T","180","10k"',
    '"C1","C0603, 10uF","7.25mm","-4.03mm","0","0","0","0","B","0","电容,10uF"',
    '"C2","0402","1.01mm","0.29mm","0","0","0","0","B","-90","4.7K"',
    '"U1","SOIC8","30mm","15mm","0","0","0","0","T","270","芯片"',
    '"R9","0603","1mm","1mm","0","0","0","0","T"',
    '"","0603","1mm","1mm","0","0","0","0","T","0","10K"',
]
with open("cad/two_sided.csv", "wb") as f:
    f.write(("\r\n".join(csv_lines) + "\r\n").encode("gbk"))
