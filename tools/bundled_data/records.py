"""Record rows, the CSV text form, and the list operations of the data tools
(reverse, the warnings-list maker) as the editors do them."""

import math
import struct

FIELDS = {
    "rou": ["description", "gradients_file", "speeds_file", "warnings_file", "places_file",
            "neutrals_file", "scheds_file", "pws_number", "distance"],
    "cls": ["description", "data_file", "effort_file"],
    "sch": ["description", "stations_file", "timing_file", "signals_file", "start_time"],
    "gra": ["gradient", "until"],
    "spd": ["fastSpeed", "hstSpeed", "slowSpeed", "fastToSlow", "slowToFast", "fastType", "slowType", "until"],
    "wng": ["fastWarn", "hstWarn", "slowWarn", "start", "hstAt", "fastAt", "slowAt"],
    "plc": ["name", "until"],
    "ntl": ["until"],
    "stn": ["name", "dep", "last", "mintime", "random", "notify", "platform", "stop", "until"],
    "tmg": ["stopped", "time", "distance"],
    "sgl": ["until", "visible", "type", "junction", "range", "junc_range", "change_speed", "time",
            "random", "slow_random", "random_slow", "random_fast", "aws_fitted",
            "crossing_speed_slow", "crossing_speed_fast", "blockage"],
    "lmd": ["weight", "max_te", "red_te", "up_yellow_te", "yellow_te", "overload_trip", "max_cont",
            "notch_at_0", "max_cont_at", "count_max", "trip_count", "max_speed", "trip_speed",
            "min_locos", "max_locos", "min_load", "max_load", "air_brake", "vacuum_brake",
            "eth_index", "brake_curve", "range_bottom", "range_top", "loco_type"],
    "tef": ["mph", "te"],
}

FLOAT_FIELDS = {"until", "distance", "start", "hstAt", "fastAt", "slowAt", "notify", "platform",
                "stop", "visible", "range", "junc_range", "change_speed", "crossing_speed_slow",
                "crossing_speed_fast", "weight", "max_te", "red_te", "up_yellow_te", "yellow_te",
                "max_cont_at", "count_max", "trip_count", "te"}


def f32(x):
    """The value a 32-bit float field holds."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


def float_text(x):
    """Shortest decimal text that reads back to the same 32-bit float."""
    v = f32(x)
    if v == int(v) and abs(v) < 1e7:
        return str(int(v))
    for digits in range(1, 10):
        text = "%.*g" % (digits, v)
        if f32(float(text)) == v:
            return text
    return repr(v)


def centred(name):
    """A place or station name as the editors store it: centred on 80 columns."""
    return " " * ((80 - len(name)) // 2) + name


def field_text(name, value):
    if isinstance(value, str):
        if value != value.strip() or "," in value or '"' in value:
            return '"' + value.replace('"', '""') + '"'
        return value
    if name in FLOAT_FIELDS:
        return float_text(value)
    return str(int(value))


def write_csv(path, ext, rows, comments=()):
    fields = FIELDS[ext]
    lines = ["# " + c for c in comments]
    lines.append(",".join(fields))
    for row in rows:
        lines.append(",".join(field_text(f, row[f]) for f in fields))
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


# --- the editors' list operations --------------------------------------------

def reverse_list(rows, pivot, negate_gradient=False, swap_crossovers=False):
    """The editors' R command: the list in the opposite order, each record
    taking as its until the pivot minus the until of the record before it in
    the old order; the old head becomes the last record, at 400.0 miles."""
    pivot = f32(pivot)      # typed in as a float
    out = []
    for i in range(len(rows) - 1, -1, -1):
        r = dict(rows[i])
        r["until"] = f32(pivot - f32(rows[i - 1]["until"])) if i > 0 else 400.0
        if negate_gradient:
            r["gradient"] = -r["gradient"]
        if swap_crossovers:
            r["fastToSlow"], r["slowToFast"] = r["slowToFast"], r["fastToSlow"]
        out.append(r)
    return out


def make_warnings(speeds):
    """The warning editor's M command: one record for each speed section whose
    successor has a lower non-zero limit on some line, then the closing record."""
    lines = (("fastSpeed", "fastWarn", "fastAt", 8000.0),
             ("hstSpeed", "hstWarn", "hstAt", 15000.0),
             ("slowSpeed", "slowWarn", "slowAt", 8000.0))
    out = []
    for rec, nxt in zip(speeds, speeds[1:]):
        if not any(0 < nxt[s] < rec[s] for s, _, _, _ in lines):
            continue
        start = f32(rec["until"])
        w = {"fastWarn": 0, "hstWarn": 0, "slowWarn": 0, "start": start,
             "hstAt": 0.0, "fastAt": 0.0, "slowAt": 0.0}
        for speed, warn, at, k in lines:
            old, new = rec[speed], nxt[speed]
            if new < old:
                w[warn] = new
                w[at] = f32(start - (old * old - new * new) / k - old / 300.0 - 0.2)
        candidates = [w["hstAt"], w["slowAt"]]
        if w["fastAt"] != 0 and w["fastAt"] < 99999.99:
            candidates.append(w["fastAt"])
        earliest = min((c for c in candidates if c != 0), default=0.0)
        for at in ("hstAt", "fastAt", "slowAt"):
            if w[at] == 0:
                w[at] = earliest
        out.append(w)
    out.append({"fastWarn": 0, "hstWarn": 0, "slowWarn": 0, "start": 400.0,
                "hstAt": 400.0, "fastAt": 400.0, "slowAt": 400.0})
    return out


def effort_curve(max_te, rhp, last_mph):
    """Adhesion-limited effort up to where the rail power takes over, then
    375 x rail horsepower / mph; 0 beyond the last speed the class reaches."""
    table = []
    for mph in range(200):
        if mph > last_mph:
            table.append(0.0)
        elif mph == 0:
            table.append(float(max_te))
        else:
            table.append(float(min(max_te, math.floor(375.0 * rhp / mph))))
    return table
