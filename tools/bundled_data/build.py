#!/usr/bin/env python3
"""Writes the bundled database as text (data/*.csv) from the fact tables.

    python3 tools/bundled_data/build.py [--out data]

The CSV files are the source the build compiles and a reviewer reads; this
script only saves typing: signals at a spacing, warning lists made from the
speed lists with the warning editor's own rule, the up direction made from
the down one by the editors' reverse operation, and schedules booked from a
run-time estimate. It refuses to write a list that breaks a validation rule.
"""

import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import classes  # noqa: E402
import facts  # noqa: E402
from records import (centred, effort_curve, f32, make_warnings, reverse_list,  # noqa: E402
                     write_csv)
import runtime  # noqa: E402
import validate  # noqa: E402

PAD = 1.06          # booked times: the estimate plus 6 %, counted from the start
RESEARCH = "shared/research/route-facts.md"
LOCO_RESEARCH = "shared/research/loco-facts.md"


class Findings(Exception):
    pass


def require_clean(name, findings):
    if findings:
        raise Findings(name + ": " + "; ".join(findings))


# --- route lists ------------------------------------------------------------

def speed_records(sections, loops, crossovers, x_speed, loop_speed, four_track):
    """Speed records from plain sections (until, fast, hst, slow, fast type),
    with crossover windows, passing loops, and the forced crossing where a
    slow line ends or begins. A crossover spans one short record."""
    cuts = {s[0] for s in sections}
    for c in crossovers:
        cuts |= {c, round(c + 0.2, 4)}
    for a, b in loops:
        cuts |= {a, round(a + 0.1, 4), round(b - 0.1, 4), b}
    bounds = [(0.0 if i == 0 else sections[i - 1][0], s) for i, s in enumerate(sections)]
    for i, (lo, s) in enumerate(bounds):
        if s[3] == 0 and i > 0 and sections[i - 1][3] > 0:
            cuts.add(round(lo + 0.2, 4))
        if s[3] == 0 and i + 1 < len(sections) and sections[i + 1][3] > 0:
            cuts.add(round(s[0] - 0.2, 4))
    cuts = sorted(cuts)

    def section_at(x):
        for i, (lo, s) in enumerate(bounds):
            if lo < x <= s[0]:
                return i, lo, s
        raise ValueError(x)

    rows = []
    prev = 0.0
    for cut in cuts:
        mid = (prev + cut) / 2
        i, lo, s = section_at(mid)
        until, fast, hst, slow, ftype = s
        rec = dict(fastSpeed=fast, hstSpeed=hst, slowSpeed=slow, fastToSlow=0, slowToFast=0,
                   fastType=ftype, slowType=102 if slow else 100, until=cut)
        if slow == 0 and i > 0 and sections[i - 1][3] > 0 and mid < lo + 0.2:
            rec["slowToFast"] = x_speed
        if slow == 0 and i + 1 < len(sections) and sections[i + 1][3] > 0 and mid > until - 0.2:
            rec["fastToSlow"] = x_speed
        for c in crossovers:
            if c < mid < c + 0.2:
                rec["fastToSlow"] = rec["slowToFast"] = x_speed
        for a, b in loops:
            if a < mid < a + 0.1:
                rec["fastToSlow"] = loop_speed
            elif b - 0.1 < mid < b:
                rec["slowToFast"] = loop_speed
            elif a + 0.1 < mid < b - 0.1:
                rec["slowSpeed"], rec["slowType"] = loop_speed, 104
        rows.append((i, rec))
        prev = cut
    # Merge the pieces of one section that say the same again; the sections
    # themselves stay (the short head record, passed at the start, and the
    # short last one, which is the head of the reversed list).
    merged = [rows[0]]
    for i, r in rows[1:]:
        j, last = merged[-1]
        if i == j and all(last[k] == r[k] for k in r if k != "until"):
            last["until"] = r["until"]
        else:
            merged.append((i, r))
    return [r for _, r in merged]


def neutral_rows(untils):
    return [{"until": u} for u in untils] + [{"until": 400.0}]


def up_neutrals(down_untils, pivot):
    # A section [u - 0.025, u] in the down direction lies at
    # [pivot - u, pivot - u + 0.025] in the up direction.
    return sorted(round(pivot - u + 0.025, 4) for u in down_untils)


# --- schedules ----------------------------------------------------------------

def hhmm(seconds):
    seconds %= 86400
    return "%02d:%02d" % (seconds // 3600, seconds // 60 % 60)


def ceil_to(x, step):
    return int(math.ceil(x / step) * step)


def station_row(name, centre, length, prev_until, first):
    platform = centre - length / 2
    until = centre + length / 2
    stop = until - min(0.12, 0.6 * length)     # the stopping range: the far part of the platform
    if first:
        notify, platform = 0.0, max(platform, 0.01)
    else:
        notify = max(prev_until + 0.02, platform - 1.25)
    return dict(name=centred(name), dep="", last=0, mintime=0, random=10,
                notify=round(notify, 4), platform=round(platform, 4),
                stop=round(stop, 4), until=round(until, 4))


class Route:
    """One direction of a route: its lists in that direction's mileage."""

    def __init__(self, base, description, gra, spd, plc, ntl, length, pws):
        self.base, self.description, self.length, self.pws = base, description, length, pws
        self.gra, self.spd, self.plc, self.ntl = gra, spd, plc, ntl
        self.wng = make_warnings(spd)
        self.schedules = []

    def limit_at(self, hst):
        spd = self.spd

        def limit(x):
            for r in spd:
                if x <= r["until"]:
                    return r["hstSpeed"] if hst else r["fastSpeed"]
            return spd[-1]["fastSpeed"]
        return limit

    def grad_at(self, x):
        for r in self.gra:
            if x <= r["until"]:
                return r["gradient"]
        return 0


def _load_calculated_legs():
    """Running seconds of each leg of each schedule (from a start to the next
    stop, by mileage) as the run-time calculator drove them: the autopilot
    with every signal clear, the natural class and train, seed 1. Recorded
    with the calculator's own drive loop; refresh after changing a route."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "calculated_legs.json")
    try:
        with open(path) as f:
            return json.load(f)
    except OSError:
        return {}


CALCULATED = _load_calculated_legs()


def _load_calculated_times():
    """Run seconds at which `kolmatrax-data runtime --csv` reached each
    station and timing point of each schedule (by mileage): where present,
    they are what the booked times are measured against."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "calculated_times.json")
    try:
        with open(path) as f:
            return json.load(f)
    except OSError:
        return {}


REACHED = _load_calculated_times()


def reached(base, mileage, fallback):
    return REACHED.get(base, {}).get("%.2f" % mileage, fallback)


def leg_timer(base, k, estimate_at):
    """Seconds from the departure of leg k to mileage x: the calculator's
    figure where it drove that far, else the estimate scaled by how the
    calculator compared with the estimate on this schedule."""
    legs = CALCULATED.get(base, {})
    points = legs.get(str(k), [])
    ratios = []
    for leg, pts in legs.items():
        if leg == "arrived" or len(pts) < 10:
            continue
        mid = pts[len(pts) // 2]
        if mid[1] > 60:
            ratios.append(mid[1] / max(1.0, LEG_ESTIMATES.get((base, int(leg)), lambda x: mid[1])(mid[0])))
    ratio = sorted(ratios)[len(ratios) // 2] if ratios else 1.0

    def at(x):
        if points and points[0][0] <= x <= points[-1][0]:
            for (m0, t0), (m1, t1) in zip(points, points[1:]):
                if m0 <= x <= m1:
                    return t0 + (t1 - t0) * ((x - m0) / (m1 - m0) if m1 > m0 else 0.0)
        return ratio * estimate_at(x)
    return at


LEG_ESTIMATES = {}


def book(route, cls_name, n_units, train, stops, passing, dwell, start_time, base=""):
    """Stations and timing points of a schedule from the run-time estimate.
    stops: [(name, centre, length)], passing: [(name, mileage)].

    Booked times are counted from the start, as the run-time calculator
    measures them: a timing point's time and a station's earliest departure
    (mintime) lie about 6 % beyond the calculated time of reaching them, the
    train leaving each station at its mintime. A passing point for which no
    whole half-minute lies 3 to 9 % beyond is not booked."""
    cls = next(c for c in classes.CLASSES if c["base"] == cls_name)
    curve = effort_curve(cls["max_te"], cls["rhp"], cls["trip_speed"] + 5)
    hst = 1 if train["max_speed"] >= 125 else 0
    stations, timing = [], []
    prev_until = 0.0
    for i, (name, centre, length) in enumerate(stops):
        stations.append(station_row(name, centre, length, prev_until, i == 0))
        prev_until = stations[-1]["until"]
    depart = 1.0            # the right-away at the first station comes at run second 1
    peak = 0.0
    for k in range(len(stations) - 1):
        a, b = stations[k], stations[k + 1]
        start = max(0.15, a["until"] - 0.04) if k else 0.15
        end = b["until"] - 0.04
        xs, times, pk = runtime.estimate(cls, curve, n_units, train, route.limit_at(hst),
                                         route.grad_at, [], start, end)
        peak = max(peak, pk)

        def estimate_at(x, start=start, times=times):
            i = min(max(int(round((x - start) / runtime.DX)), 0), len(times) - 1)
            return times[i]
        LEG_ESTIMATES[(base, k)] = estimate_at
        running = leg_timer(base, k, estimate_at)

        def at(x):
            return depart + running(x)
        for pname, px in passing:
            if start + 0.3 < px < b["notify"]:
                reach = reached(base, px, at(px))
                t = int(round(PAD * reach / 30.0)) * 30
                good = 1.03 * reach <= t <= 1.09 * reach
                if good and (not timing or t >= timing[-1]["time"] + 30):
                    timing.append(dict(stopped=0, time=t, distance=px))
        arrive = at(end)
        legs = CALCULATED.get(base, {})
        if k in legs.get("arrived", []) and legs.get(str(k)):
            arrive = depart + legs[str(k)][-1][1]     # the calculator's own stop, crawl included
        arrive = reached(base, b["until"], arrive)
        t = int(round(PAD * arrive / 30.0)) * 30
        if 1.03 * arrive <= t <= 1.09 * arrive:
            if timing and t < timing[-1]["time"] + 30:
                timing.pop()
            timing.append(dict(stopped=1, time=t, distance=b["platform"]))
        a["random"] = 10
        b["mintime"] = ceil_to(PAD * arrive, 10)
        b["dep"] = hhmm(start_time + b["mintime"])
        # The right-away comes at the mintime, or a random wait after arriving.
        depart = max(b["mintime"], arrive + 2 * 10) + 1
    first, last = stations[0], stations[-1]
    first["dep"] = hhmm(start_time)
    last["last"], last["dep"], last["random"] = 1, "", 10
    return stations, timing, peak


# --- signals -------------------------------------------------------------------

def signal(until, visible, stype, aws, **kw):
    row = dict(until=round(until, 4), visible=round(visible, 4), type=stype, junction=0,
               range=0.0, junc_range=0.0, change_speed=150.0, time=-100, random=20,
               slow_random=20, random_slow=0, random_fast=0, aws_fitted=aws,
               crossing_speed_slow=0.0, crossing_speed_fast=0.0, blockage=150)
    row.update(kw)
    return row


def crossover_windows(spd):
    """(start, junction type, speed) of every record that carries a crossover."""
    out = []
    for prev, r in zip(spd, spd[1:]):
        f2s, s2f = r["fastToSlow"], r["slowToFast"]
        if f2s or s2f:
            kind = 3 if f2s and s2f else (1 if f2s else 2)
            out.append((prev["until"], kind, max(f2s, s2f)))
    return out


def junction_fields(kind, speed, until, to_slow_chance, to_fast_chance):
    kw = dict(junction=kind, junc_range=round(until - 1.5, 4))
    if kind in (1, 3):
        kw.update(crossing_speed_slow=float(speed), random_slow=to_slow_chance)
    if kind in (2, 3):
        kw.update(crossing_speed_fast=float(speed), random_fast=to_fast_chance)
    if kind == 2:
        # A line that ends: every train on it must be crossed, so always.
        kw["random_fast"] = 0 if to_fast_chance is None else to_fast_chance
    return kw


def colour_light_signals(route, stations, express, all_stations):
    """Four-aspect colour lights with AWS: a starter at the first station,
    junction signals before every crossover, a starter beyond each platform
    where the train calls, fill-in signals at the spacing of the line, and the final
    signal beyond the last station (it never clears)."""
    first, last = stations[0], stations[-1]
    zones = [(s["platform"] - 0.05, s["until"] + 0.2) for s in all_stations]
    keys = {}
    keys[round(first["until"] + 0.08, 4)] = ("start", None)
    for start, kind, speed in crossover_windows(route.spd):
        if first["until"] + 0.5 < start < last["platform"] - 0.3:
            keys[round(start - 0.05, 4)] = ("junction", (kind, speed))
    for s in stations[1:-1]:
        keys[round(s["until"] + 0.2, 4)] = ("starter", s)
    final = round(last["until"] + 0.3, 4)
    keys[final] = ("final", None)
    positions = sorted(keys)
    fills = []
    for a, b in zip(positions, positions[1:]):
        # Closer in the terminal areas (75 mph and less); on the open line two
        # sections, the warning of a four-aspect signal, cover the braking
        # distance from 125 mph with the brake a careful driver plans with.
        spacing = 0.55 if b < 3.5 or a > route.length - 2.5 else 1.1
        count = int((b - a) / spacing)
        for i in range(1, count + 1):
            x = a + (b - a) * i / (count + 1)
            for lo, hi in zones:
                if lo <= x <= hi:
                    x = hi
            if all(abs(x - p) > 0.25 for p in positions) and all(abs(x - f) > 0.25 for f in fills):
                fills.append(round(x, 4))
    rows = []
    every = sorted([(p, keys[p]) for p in positions] + [(f, ("fill", None)) for f in fills])
    for n, (x, (kind, info)) in enumerate(every):
        prev = rows[-1]["until"] if rows else 0.0
        visible = max(prev, x - 0.35)
        sig = signal(x, visible, 1, 0 if not rows else 1, range=round(max(0.0, x - 3.0), 4))
        if kind == "start":
            sig.update(range=0.0, time=0, random=0, slow_random=0)
        elif kind == "junction":
            jkind, speed = info
            # An express is seldom turned onto the slow line and soon back.
            sig.update(junction_fields(jkind, speed, x, 30 if express else 4, 1 if express else 6))
        elif kind == "fill" and n % 15 == 7:
            # Now and then the signaller clears late: a double yellow that
            # steps up as the train comes on.
            sig.update(range=round(x - 2.0, 4), random=150, slow_random=150)
        rows.append(sig)
    return rows


def semaphore_signals(route, stations, boxes, express, colour_from, colour_end):
    """Absolute-block semaphores: at each box a distant (with AWS), a home
    and a starter; a home before a passing loop is its junction signal and the
    starter at the far end crosses trains back to the main line; a starter
    that stands close before the next box's distant carries that distant arm
    (a combined signal). Colour lights with AWS between colour_from and
    the positions in colour_from and at the end of the run named by colour_end
    ("start" or "final"): the Carlisle power-box area."""
    first, last = stations[0], stations[-1]
    loops = [(s, kind, speed) for s, kind, speed in crossover_windows(route.spd)]
    windows = {}
    for s, kind, speed in loops:
        windows.setdefault(kind, []).append((s, speed))
    plan = []   # (until, kind, info)
    plan.append((first["until"] + 0.1, "start", None))
    for name, pos, starter_off in boxes:
        if not first["until"] + 1.0 < pos < last["platform"] - 1.0:
            continue
        entry = [s for s, _ in windows.get(1, []) if abs(s - pos) < 1.0]
        if entry:
            e = entry[0]
            exit_ = min(s for s, _ in windows.get(2, []) if s > e)
            plan.append((e - 0.9, "distant", None))
            plan.append((e - 0.05, "loop_home", name))
            plan.append((exit_ - 0.05, "loop_starter", name))
        else:
            plan.append((pos - 0.9, "distant", None))
            plan.append((pos, "home", name))
            plan.append((pos + starter_off, "starter", name))
    for x in colour_from:
        plan.append((x, "colour", None))
    plan.append((last["until"] + 0.3, "final", None))
    if colour_end != "final":
        plan.append((last["until"] + 0.3 - 1.0, "distant", None))   # warns of the final home
    plan.sort()
    # A starter just before (or beyond) the next distant carries that distant's arm.
    merged = []
    for item in plan:
        if item[1] == "distant" and merged and merged[-1][1] == "starter" and item[0] - merged[-1][0] < 0.35:
            merged[-1] = (merged[-1][0], "combined", merged[-1][2])
            continue
        merged.append(item)
    rows = []
    for x, kind, info in merged:
        prev = rows[-1]["until"] if rows else 0.0
        if kind == "colour" or kind == colour_end:
            stype, sight, aws = 2, 0.35, 1
        elif kind == "final":
            stype, sight, aws = 6, 0.25, 0
        elif kind == "distant":
            stype, sight, aws = 5, 0.4, 1
        elif kind == "combined":
            stype, sight, aws = 12, 0.3, 1
        else:
            stype, sight, aws = 6, 0.25, 0
        sig = signal(x, max(prev, x - sight), stype, aws if rows else 0,
                     range=round(max(0.0, x - 2.5), 4), random=30, slow_random=30, blockage=100)
        if kind == "start":
            sig.update(range=0.0, time=0, random=0, slow_random=0)
        elif kind == "loop_home":
            sig.update(junction_fields(1, facts.SC_LOOP_SPEED, x, 12 if express else 5, None))
            sig["junc_range"] = round(x - 1.0, 4)
        elif kind == "loop_starter":
            sig.update(junction_fields(2, facts.SC_LOOP_SPEED, x, None, 0))
            sig["junc_range"] = round(x - 0.6, 4)
        elif kind in ("starter", "combined") and info in ("Garsdale", "Culgaith"):
            # The next box has not yet accepted the train: caution at the distant.
            sig.update(range=round(x - 0.7, 4), random=300, slow_random=300)
        rows.append(sig)
    return rows


# --- the database ------------------------------------------------------------

def ecml_routes():
    sections = []
    for until, fast, hst, slow in facts.ECML_SPEEDS:
        sections.append((until, fast, hst, slow, 1 if slow else 2))
    spd = speed_records(sections, [], facts.ECML_CROSSOVERS, facts.ECML_CROSSOVER_SPEED, 0, True)
    gra = [dict(gradient=g, until=u) for u, g in facts.ECML_GRADIENTS]
    plc = [dict(name=centred(n) if n else "", until=u) for n, u in facts.ECML_PLACES]
    down = Route("KXPBO", "East Coast Main Line: London King's Cross to Peterborough",
                 gra, spd, plc, neutral_rows(facts.ECML_NEUTRALS), facts.ECML_LENGTH, 2)
    p = facts.ECML_PIVOT
    up = Route("PBOKX", "East Coast Main Line: Peterborough to London King's Cross",
               reverse_list(gra, p, negate_gradient=True), reverse_list(spd, p, swap_crossovers=True),
               reverse_list(plc, p), neutral_rows(up_neutrals(facts.ECML_NEUTRALS, p)),
               facts.ECML_LENGTH, 2)
    return down, up


def sc_routes():
    sections = [(facts.mp(u) if u < 500 else 400.0, s, s, 0, t)
                for u, s, t in facts.SC_SPEED_SECTIONS_MP]
    loops = [(facts.mp(a), facts.mp(b)) for a, b in facts.SC_LOOPS_MP]
    spd = speed_records(sections, loops, [], 0, facts.SC_LOOP_SPEED, False)
    gra = [dict(gradient=g, until=facts.mp(u) if u < 500 else 400.0) for u, g in facts.SC_GRADIENTS_MP]
    plc = [dict(name=centred(n) if n else "", until=facts.mp(u) if u < 500 else 400.0)
           for n, u in facts.SC_PLACES_MP]
    down = Route("SETCAR", "Settle and Carlisle: Settle to Carlisle", gra, spd, plc,
                 neutral_rows([]), facts.SC_LENGTH, 2)
    p = facts.SC_PIVOT
    up = Route("CARSET", "Settle and Carlisle: Carlisle to Settle",
               reverse_list(gra, p, negate_gradient=True), reverse_list(spd, p, swap_crossovers=True),
               reverse_list(plc, p), neutral_rows([]), facts.SC_LENGTH, 2)
    return down, up


TRAINS = {
    # The trains each schedule is booked for: its natural class's fewest
    # locomotives or units, full load and heating; the Mark 4 rake V "10
    # coaches (with buffet)", the IC125 rake S, the Mark 2 air-con rake R.
    "mk4x10": dict(mk1=0, mk2=0, mk2ac=0, mk3=0, mk4=401.4, parcels=0, eth=68, load=38.45, max_speed=125),
    "ic125x8": dict(mk1=0, mk2=0, mk2ac=0, mk3=271.4, mk4=0, parcels=0, eth=56, load=29.6, max_speed=125),
    # The heaviest rake a Class 47/4 may take: parcels rake U, "12 vehicles".
    "parcelsx12": dict(mk1=0, mk2=0, mk2ac=0, mk3=0, mk4=0, parcels=366.0, eth=6, load=144.0, max_speed=95),
    "unit321x1": dict(mk1=0, mk2=0, mk2ac=0, mk3=0, mk4=0, parcels=0, eth=0, load=19.73, max_speed=100),
    "unit156x1": dict(mk1=0, mk2=0, mk2ac=0, mk3=0, mk4=0, parcels=0, eth=0, load=9.9, max_speed=75),
}
for _t in TRAINS.values():
    _t["tare"] = _t["mk1"] + _t["mk2"] + _t["mk2ac"] + _t["mk3"] + _t["mk4"] + _t["parcels"]


def in_direction(route_is_down, pivot, x):
    return x if route_is_down else round(pivot - x, 4)


def ecml_schedules(route, down):
    p = facts.ECML_PIVOT
    st = [(n, in_direction(down, p, c), L) for n, c, L, _ in facts.ECML_STATIONS]
    if not down:
        st = list(reversed(st))
    by = {s[0]: s for s in st}
    passing = sorted((n, in_direction(down, p, x)) for n, x in facts.ECML_TIMING_PLACES)
    passing.sort(key=lambda t: t[1])
    all_rows = [station_row(n, c, L, 0, False) for n, c, L in st]
    ends = ("London King's Cross", "Peterborough") if down else ("Peterborough", "London King's Cross")
    calls_321 = ["Finsbury Park", "Potters Bar", "Hatfield", "Welwyn Garden City", "Knebworth",
                 "Stevenage", "Hitchin", "Arlesey", "Biggleswade", "Sandy", "St Neots", "Huntingdon"]
    plans = [
        ("EXP", "Class 91 + 10 Mark 4: non-stop express", "C91", 1, "mk4x10", [], 120,
         (17, 0) if down else (8, 30), True),
        ("HST", "InterCity 125, Class 43: calls Stevenage", "C43", 2, "ic125x8", ["Stevenage"], 120,
         (10, 30) if down else (15, 10), True),
        ("STP", "Class 321/3: stopping train", "C3213", 1, "unit321x1", calls_321, 60,
         (7, 12) if down else (18, 5), False),
    ]
    out = []
    for tag, words, cls, n, train, calls, dwell, (hh, mm), express in plans:
        names = [ends[0]] + [c for c in (calls if down else list(reversed(calls)))] + [ends[1]]
        stops = [by[x] for x in names]
        start_time = hh * 3600 + mm * 60
        base = route.base[:3] + tag
        stations, timing, peak = book(route, cls, n, TRAINS[train], stops, passing, dwell, start_time, base)
        sigs = colour_light_signals(route, stations, express, all_rows)
        desc = "%02d:%02d %s" % (hh, mm, words)
        out.append(dict(base=base, description=desc, start_time=start_time, stations=stations,
                        timing=timing, signals=sigs, cls=cls, peak=peak))
    return out


def sc_schedules(route, down):
    p = facts.SC_PIVOT
    st = []
    for n, m, L, d_stop, u_stop, _ in facts.SC_STATIONS:
        st.append((n, in_direction(down, p, facts.mp(m)), L, d_stop if down else u_stop))
    if not down:
        st = list(reversed(st))
    passing = sorted(((n, in_direction(down, p, facts.mp(m))) for n, m in facts.SC_TIMING_PLACES_MP),
                     key=lambda t: t[1])
    boxes = []
    for name, m in facts.SC_BOXES:
        off = 0.3
        if down and name == "Low House Crossing":
            off = 1.45     # advanced starter, carrying Howe & Co's distant arm
        if not down and name == "Howe & Co's Siding":
            off = 1.45     # advanced starter, carrying Low House's distant arm
        boxes.append((name, in_direction(down, p, facts.mp(m)), off))
    boxes.sort(key=lambda b: b[1])
    colour = [in_direction(down, p, facts.mp(x)) for x in (306.9, 307.5)]
    all_stops = [(n, c, L) for n, c, L, s in st if s]
    plans = [
        ("EXP", "Class 47/4: Leeds - Carlisle, calls Appleby", "C474", 1, "parcelsx12",
         ["Appleby"], 120, (11, 44) if down else (9, 2), True),
        ("STP", "Class 156 Super Sprinter: all stations", "C1564", 1, "unit156x1",
         None, 60, (14, 20) if down else (16, 5), False),
    ]
    out = []
    for tag, words, cls, n, train, calls, dwell, (hh, mm), express in plans:
        if calls is None:
            stops = all_stops
        else:
            stops = [s for s in all_stops if s[0] in calls or s is all_stops[0] or s is all_stops[-1]]
        start_time = hh * 3600 + mm * 60
        base = ("SC" if down else "CS") + tag
        stations, timing, peak = book(route, cls, n, TRAINS[train], stops, passing, dwell, start_time, base)
        sigs = semaphore_signals(route, stations, boxes, express, colour, "final" if down else "start")
        out.append(dict(base=base,
                        description="%02d:%02d %s" % (hh, mm, words), start_time=start_time,
                        stations=stations, timing=timing, signals=sigs, cls=cls, peak=peak))
    return out


ROUTE_NOTES = {
    "KXPBO": ["East Coast Main Line, London King's Cross to Peterborough, down direction",
              "facts: " + RESEARCH + " section A (source tags [Sn] there)"],
    "PBOKX": ["East Coast Main Line, Peterborough to London King's Cross, up direction",
              "made from the down lists with the editors' reverse (pivot %.2f miles); "
              "up mileage = %.2f - down mileage" % (facts.ECML_PIVOT, facts.ECML_PIVOT)],
    "SETCAR": ["Settle and Carlisle, Settle to Carlisle, down direction",
               "mileage = Midland milepost - %.2f; facts: %s section B" % (facts.SC_ORIGIN_MP, RESEARCH)],
    "CARSET": ["Settle and Carlisle, Carlisle to Settle, up direction",
               "made from the down lists with the editors' reverse (pivot %.2f miles)" % facts.SC_PIVOT],
}

LIST_NOTES = {
    ("KXPBO", "gra"): ["1 in 110 to MP 2 [S3][S65]; Potters Bar summit [S60]; every other grade EST (route-facts A3)"],
    ("KXPBO", "spd"): ["fast/HST/slow limits EST except Copenhagen 60/40 [S3], Welwyn 105 HST [S64], Fletton 40 [S31]",
                       "crossover positions EST; two-track Welwyn stretch 21.0-23.5 EST bounds [S62]"],
    ("KXPBO", "ntl"): ["FICTIONAL neutral section positions: no public source found (route-facts A6)"],
    ("KXPBO", "wng"): ["made from KXPBO.spd by the warning editor's 'Make a warnings list' rule"],
    ("SETCAR", "gra"): ["1 in 100 Long Drag [S48][S71] and Ais Gill - Ormside [S47][S72]; 1 in 132 and level near Carlisle [S74]",
                        "station easings and the Eden valley grades EST (route-facts B2)"],
    ("SETCAR", "spd"): ["60 mph line speed [S39][S71]; Ribblehead Viaduct single line [S41], 30 mph EST;",
                        "Appleby 40 and Carlisle approach 40/30 EST; passing loops at Blea Moor [S76], Garsdale and Appleby EST"],
    ("SETCAR", "ntl"): ["not electrified: one record beyond the end of any run"],
    ("SETCAR", "wng"): ["made from SETCAR.spd by the warning editor's 'Make a warnings list' rule"],
}


def write_database(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    routes = []
    for down, up in (ecml_routes(), sc_routes()):
        routes += [down, up]
    for r in routes:
        down_base = {"PBOKX": "KXPBO", "CARSET": "SETCAR"}.get(r.base, r.base)
        for ext, rows, check in (("gra", r.gra, validate.check_gra), ("spd", r.spd, validate.check_spd),
                                 ("wng", r.wng, validate.check_wng), ("plc", r.plc, validate.check_until_rising),
                                 ("ntl", r.ntl, validate.check_until_rising)):
            require_clean(f"{r.base}.{ext}", check(rows))
            notes = ROUTE_NOTES[r.base] + LIST_NOTES.get((down_base, ext), [])
            if ext == "wng" and r.base != down_base:
                notes = ROUTE_NOTES[r.base] + ["made from %s.spd by the warning editor's 'Make a warnings list' rule" % r.base]
            write_csv(os.path.join(out_dir, f"{r.base}.{ext}.csv"), ext, rows, notes)
        if r.base in ("KXPBO", "PBOKX"):
            r.schedules = ecml_schedules(r, r.base == "KXPBO")
        else:
            r.schedules = sc_schedules(r, r.base == "SETCAR")
        for s in r.schedules:
            note = [f"{s['description']} ({r.description})",
                    "booked from a run-time estimate of its natural class plus 6 % (tools/bundled_data)"]
            require_clean(s["base"] + ".stn", validate.check_stn(s["stations"]))
            require_clean(s["base"] + ".tmg", validate.check_tmg(s["timing"]))
            require_clean(s["base"] + ".sgl", validate.check_sgl(s["signals"]))
            write_csv(os.path.join(out_dir, s["base"] + ".stn.csv"), "stn", s["stations"],
                      note + ["station mileages: see the route's research tags; platform lengths EST"])
            write_csv(os.path.join(out_dir, s["base"] + ".tmg.csv"), "tmg", s["timing"], note)
            write_csv(os.path.join(out_dir, s["base"] + ".sgl.csv"), "sgl", s["signals"],
                      note + ["signal positions and clearing chances EST: spacing for the era and line, "
                              "junction signals before every crossover or loop (route-facts A2, B4a)"])
        write_csv(os.path.join(out_dir, r.base + ".sch.csv"), "sch",
                  [dict(description=s["description"], stations_file=s["base"], timing_file=s["base"],
                        signals_file=s["base"], start_time=s["start_time"]) for s in r.schedules],
                  ["schedules of " + r.description])
    rou = sorted(routes, key=lambda r: r.description.encode())
    write_csv(os.path.join(out_dir, "ROUTE.rou.csv"), "rou",
              [dict(description=r.description, gradients_file=r.base, speeds_file=r.base,
                    warnings_file=r.base, places_file=r.base, neutrals_file=r.base, scheds_file=r.base,
                    pws_number=r.pws, distance=round(r.length, 2)) for r in rou],
              ["the bundled routes, sorted by description"])
    cls_sorted = sorted(classes.CLASSES, key=lambda c: c["description"].encode())
    write_csv(os.path.join(out_dir, "CLASS.cls.csv"), "cls",
              [dict(description=c["description"], data_file=c["base"], effort_file=c["base"])
               for c in cls_sorted], ["the bundled classes, sorted by description"])
    for c in classes.CLASSES:
        row = {k: c[k] for k in ("weight", "max_te", "red_te", "up_yellow_te", "yellow_te",
                                 "overload_trip", "max_cont", "notch_at_0", "max_cont_at",
                                 "trip_count", "max_speed", "trip_speed", "min_locos", "max_locos",
                                 "min_load", "max_load", "air_brake", "vacuum_brake", "eth_index",
                                 "brake_curve", "range_bottom", "range_top", "loco_type")}
        row["weight"] = round(row["weight"], 2)
        row["count_max"] = 1.0
        require_clean(c["base"] + ".lmd", validate.check_lmd(row))
        notes = [c["description"], "facts: " + LOCO_RESEARCH] + c["notes"]
        write_csv(os.path.join(out_dir, c["base"] + ".lmd.csv"), "lmd", [row], notes)
        table = effort_curve(c["max_te"], c["rhp"], c["trip_speed"] + 5)
        require_clean(c["base"] + ".tef", validate.check_tef(table))
        last = max(i for i, te in enumerate(table) if te > 0)
        write_csv(os.path.join(out_dir, c["base"] + ".tef.csv"), "tef",
                  [dict(mph=i, te=table[i]) for i in range(last + 1)],
                  [c["description"],
                   "effort = %d lbs (adhesion) up to %.1f mph, then 375 x %d rail hp / mph, to %d mph"
                   % (c["max_te"], 375.0 * c["rhp"] / c["max_te"], c["rhp"], last)] + c["notes"][:1])
    return routes


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "data"))
    parser.add_argument("--report", action="store_true", help="print each schedule's booked times")
    args = parser.parse_args()
    try:
        routes = write_database(args.out)
    except Findings as f:
        print("refused: " + str(f), file=sys.stderr)
        return 1
    if args.report:
        for r in routes:
            for s in r.schedules:
                print(f"{r.base} {s['base']}: {s['description']}; "
                      f"{len(s['stations'])} stations, {len(s['timing'])} timing points, "
                      f"{len(s['signals'])} signals, arrival {s['timing'][-1]['time'] / 60:.1f} min, "
                      f"peak overload count {s['peak']:.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
