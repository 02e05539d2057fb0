#!/usr/bin/env python3
"""Whole-program figures of smt against the ctrlsim program.

    tools/bench-program.py BUILD OUT.json [--runs N] [--idle SECONDS]

Each run prepares a fresh working directory, starts ctrlsim on a
pseudo-terminal and smt against it (on a private Xvfb display, or the
offscreen platform without Xvfb), and measures:
  - start-up: from the start of the process until the home page is shown
    online (the "system started" event the home page's first show writes to
    smt.db; the self-check must have reported "InitSys success!");
  - idle: CPU share (of one core) and resident memory of smt over the next
    SECONDS seconds online on the home page, from /proc, and the number of
    shared libraries it has mapped then.
Writes the lists of figures per run to OUT.json.
"""
import argparse
import json
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

SRC = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICKS = os.sysconf("SC_CLK_TCK")


def wait_for(test, timeout, step=0.01):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if test():
            return True
        time.sleep(step)
    return test()


def started_rows(db):
    if not os.path.exists(db):
        return 0
    try:
        con = sqlite3.connect("file:%s?mode=ro" % db, uri=True, timeout=0.2)
        try:
            return con.execute("SELECT count(*) FROM log WHERE type = 4 AND content = 1").fetchone()[0]
        finally:
            con.close()
    except sqlite3.Error:
        return 0


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def shared_libraries(pid):
    libs = set()
    with open("/proc/%d/maps" % pid) as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 6 and ".so" in os.path.basename(fields[5]):
                libs.add(fields[5])
    return len(libs)


def start_display():
    """A private Xvfb display, or None (offscreen) when there is no Xvfb."""
    if not shutil.which("Xvfb"):
        return None, None
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x576x24",
                             "-nolisten", "tcp"], pass_fds=(write,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    with os.fdopen(read, "rb") as f:
        number = f.readline().strip()
    if not number:
        xvfb.terminate()
        xvfb.wait()
        return None, None
    return xvfb, ":" + number.decode()


def stop(proc):
    if proc and proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def one_run(build, display, idle):
    work = tempfile.mkdtemp(prefix="smt-bench-")
    ctrlsim = smt = None
    try:
        subprocess.run([os.path.join(SRC, "tools", "prepare-work.sh"), build, work], check=True)
        link = os.path.join(work, "ctrlsim.tty")
        with open(os.path.join(work, "ctrlsim.log"), "wb") as log:
            ctrlsim = subprocess.Popen([os.path.join(build, "tools", "ctrlsim", "ctrlsim"), link,
                                        os.path.join(work, "smt_param.db")],
                                       stdout=subprocess.DEVNULL, stderr=log)
        if not wait_for(lambda: os.path.islink(link), 5):
            raise RuntimeError("ctrlsim did not start")
        with open(os.path.join(work, "serial.ini"), "w") as f:
            f.write("[SerialComm]\nport=%s\nbaud=115200\n" % link)

        env = dict(os.environ, SMT_SIM_CAMERA="1")
        if display:
            env["DISPLAY"] = display
            env.pop("QT_QPA_PLATFORM", None)
        else:
            env["QT_QPA_PLATFORM"] = "offscreen"
        out_path = os.path.join(work, "smt.out")
        with open(out_path, "wb") as out:
            begin = time.monotonic()
            smt = subprocess.Popen([os.path.join(build, "app", "smt")], cwd=work, env=env,
                                   stdout=out, stderr=subprocess.STDOUT)
        db = os.path.join(work, "smt.db")
        if not wait_for(lambda: started_rows(db) > 0 or smt.poll() is not None, 60, 0.005):
            raise RuntimeError("smt did not reach the home page in 60 s")
        startup = time.monotonic() - begin
        if smt.poll() is not None:
            raise RuntimeError("smt ended during start-up (exit %s)" % smt.returncode)
        with open(out_path, "rb") as f:
            if b"InitSys success!" not in f.read():
                raise RuntimeError("smt came up offline")

        t0, c0 = time.monotonic(), cpu_ticks(smt.pid)
        time.sleep(idle)
        t1, c1 = time.monotonic(), cpu_ticks(smt.pid)
        if smt.poll() is not None:
            raise RuntimeError("smt ended while idle")
        return {"startup_s": startup,
                "idle_cpu_pct": 100.0 * (c1 - c0) / TICKS / (t1 - t0),
                "idle_rss_mib": rss_kib(smt.pid) / 1024.0,
                "shared_libraries": shared_libraries(smt.pid)}
    finally:
        stop(smt)
        stop(ctrlsim)
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("out")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--idle", type=float, default=10.0)
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    xvfb, display = start_display()
    results = {"display": "Xvfb" if display else "offscreen", "runs": []}
    try:
        for _ in range(args.runs):
            results["runs"].append(one_run(build, display, args.idle))
    except (RuntimeError, OSError, subprocess.CalledProcessError) as e:
        results["error"] = str(e)
        print("bench-program: %s" % e, file=sys.stderr)
    finally:
        stop(xvfb)
    with open(args.out, "w") as f:
        json.dump(results, f, indent=1)
    return 1 if "error" in results else 0


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *a: sys.exit(143))
    sys.exit(main())
