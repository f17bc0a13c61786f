"""The data tools' validation rules, restated so that the generator refuses to
write a list the check would warn about. Each function returns a list of
findings (empty when the list is good)."""


def _distance(rows, key, n, out):
    for i, r in enumerate(rows, 1):
        if r[key] < 0.0:
            out.append(f"node {i}: {key} below 0")
        if r[key] > 400.0:
            out.append(f"node {i}: {key} above 400")


def check_gra(rows):
    out = []
    _distance(rows, "until", len(rows), out)
    for i, (a, b) in enumerate(zip(rows, rows[1:]), 1):
        if b["until"] <= a["until"]:
            out.append(f"node {i}: distance not below next")
        if b["gradient"] == a["gradient"]:
            out.append(f"node {i}: gradient same as next")
    for i, r in enumerate(rows, 1):
        g = abs(r["gradient"])
        if g and not 25 <= g <= 3000:
            out.append(f"node {i}: gradient out of range")
    return out


def check_spd(rows):
    out = []
    _distance(rows, "until", len(rows), out)
    for i, (a, b) in enumerate(zip(rows, rows[1:]), 1):
        if b["until"] <= a["until"]:
            out.append(f"node {i}: distance not below next")
        if a["fastToSlow"] and b["slowSpeed"] < a["fastToSlow"]:
            out.append(f"node {i}: fast to slow faster than next slow")
        if a["fastToSlow"] and b["slowSpeed"] == 0:
            out.append(f"node {i}: fast to non-existent slow")
        if b["slowToFast"] and a["slowSpeed"] < b["slowToFast"]:
            out.append(f"node {i + 1}: slow to fast faster than previous slow")
        if b["slowToFast"] and a["slowSpeed"] == 0:
            out.append(f"node {i + 1}: non-existent slow to fast")
        if a["slowSpeed"] and not b["slowSpeed"] and not b["slowToFast"]:
            out.append(f"node {i + 1}: slow line ends abruptly")
    for i, r in enumerate(rows, 1):
        if r["fastSpeed"] == 0:
            out.append(f"node {i}: no fast speed")
        for k in ("fastSpeed", "slowSpeed", "fastToSlow", "slowToFast", "hstSpeed"):
            if not 0 <= r[k] <= 150:
                out.append(f"node {i}: {k} out of range")
        if r["hstSpeed"] < r["fastSpeed"]:
            out.append(f"node {i}: HST slower than fast")
        if r["fastSpeed"] < r["slowSpeed"]:
            out.append(f"node {i}: fast slower than slow")
        if not 0 <= r["fastType"] <= 3 or not 100 <= r["slowType"] <= 104:
            out.append(f"node {i}: line type out of range")
    return out


def check_wng(rows):
    out = []
    _distance(rows, "start", len(rows), out)
    pts = (("hstAt", "hst"), ("fastAt", "fast"), ("slowAt", "slow"))
    for i, (a, b) in enumerate(zip(rows, rows[1:]), 1):
        if b["start"] <= a["start"]:
            out.append(f"node {i}: start not below next")
        for key, word in pts:
            if b[key] != 0 and b[key] <= a["start"]:
                out.append(f"node {i}: next {word} point not beyond start")
            if b[key] != 0 and b[key] <= a[key]:
                out.append(f"node {i}: next {word} point not beyond this one")
    for i, r in enumerate(rows, 1):
        for key, _ in pts:
            if not 0.0 <= r[key] <= 400.0:
                out.append(f"node {i}: {key} out of range")
        for k in ("fastWarn", "slowWarn", "hstWarn"):
            if not 0 <= r[k] <= 150:
                out.append(f"node {i}: {k} out of range")
        if r["fastWarn"] and r["fastWarn"] < r["slowWarn"]:
            out.append(f"node {i}: fast warn slower than slow")
        if r["hstWarn"] and r["hstWarn"] < r["fastWarn"]:
            out.append(f"node {i}: hst warn slower than fast")
        if not (r["fastWarn"] or r["slowWarn"] or r["hstWarn"]) and r["start"] != 400.0:
            out.append(f"node {i}: redundant")
    return out


def check_until_rising(rows):
    out = [f"node {i}: empty name" for i, r in enumerate(rows, 1) if "name" in r and not r["name"].strip()]
    _distance(rows, "until", len(rows), out)
    for i, (a, b) in enumerate(zip(rows, rows[1:]), 1):
        if b["until"] <= a["until"]:
            out.append(f"node {i}: distance not below next")
    return out


def check_stn(rows):
    out = []
    _distance(rows, "until", len(rows), out)
    for i, (a, b) in enumerate(zip(rows, rows[1:]), 1):
        if b["notify"] <= max(a["until"], a["stop"], a["platform"], a["notify"]):
            out.append(f"node {i}: overlapping")
        if b["mintime"] <= a["mintime"]:
            out.append(f"node {i}: mintime not below next")
    for i, r in enumerate(rows, 1):
        last = i == len(rows)
        if r["last"] != (1 if last else 0):
            out.append(f"node {i}: last flag wrong")
        if not r["notify"] < r["platform"] < r["stop"] < r["until"]:
            out.append(f"node {i}: notify/platform/stop/until out of order")
        if not 10 <= r["random"] <= 500:
            out.append(f"node {i}: random wait out of range")
        if len(r["dep"]) > 9 or len(r["name"]) > 79:
            out.append(f"node {i}: text too long")
    return out


def check_tmg(rows):
    out = []
    _distance(rows, "distance", len(rows), out)
    for i, (a, b) in enumerate(zip(rows, rows[1:]), 1):
        if b["distance"] < a["distance"]:
            out.append(f"node {i}: overlapping")
        if b["time"] < a["time"] + 30:
            out.append(f"node {i}: overlapping in time")
        elif (b["distance"] - a["distance"]) / ((b["time"] - a["time"]) / 3600.0) > 150:
            out.append(f"node {i}: ridiculous schedule")
    for i, r in enumerate(rows, 1):
        if r["time"] % 30:
            out.append(f"node {i}: time not a multiple of 30")
    return out


def check_sgl(rows):
    out = []
    _distance(rows, "until", len(rows), out)
    for i, (a, b) in enumerate(zip(rows, rows[1:]), 1):
        if b["until"] <= a["until"]:
            out.append(f"node {i}: distance not below next")
        if b["visible"] < a["until"]:
            out.append(f"node {i}: until beyond next visible")
    if rows and rows[0]["aws_fitted"]:
        out.append("node 1: AWS on the first signal")
    for i, r in enumerate(rows, 1):
        if r["visible"] > r["until"]:
            out.append(f"node {i}: visible beyond until")
        if r["range"] > r["until"] or (i < len(rows) and r["range"] >= r["until"]):
            out.append(f"node {i}: range beyond until")
        if not 0 <= r["type"] <= 13:
            out.append(f"node {i}: type")
        if r["junction"] and not 0 <= r["junction"] <= 3:
            out.append(f"node {i}: junction type")
        if r["junction"] and r["junc_range"] == 0:
            out.append(f"node {i}: junction without range")
        if not 0 <= r["change_speed"] <= 150:
            out.append(f"node {i}: change speed")
        if not -100 <= r["time"] <= 10000:
            out.append(f"node {i}: time")
        if not 0 <= r["random"] <= 50000:
            out.append(f"node {i}: random")
        if not 0 <= r["random_slow"] <= 1000 or not 0 <= r["random_fast"] <= 1000:
            out.append(f"node {i}: random to slow/fast")
        if not 0 <= r["crossing_speed_slow"] <= 150 or not 0 <= r["crossing_speed_fast"] <= 150:
            out.append(f"node {i}: crossing speed")
        if not 10 <= r["blockage"] <= 300:
            out.append(f"node {i}: blockage")
    return out


def check_lmd(r):
    out = []
    if not r["max_te"] >= r["red_te"] >= r["up_yellow_te"] >= r["yellow_te"]:
        out.append("effort thresholds out of order")
    if r["overload_trip"] and r["red_te"] == r["up_yellow_te"]:
        out.append("red equals upper yellow on a class with an overload trip")
    if not (r["air_brake"] or r["vacuum_brake"]):
        out.append("no brakes")
    if r["min_load"] > r["max_load"] or r["min_locos"] > r["max_locos"]:
        out.append("load or loco range")
    if r["range_bottom"] > r["range_top"]:
        out.append("number range")
    if r["max_speed"] > r["trip_speed"] or r["max_cont_at"] > r["max_speed"]:
        out.append("speeds")
    ranges = dict(weight=(50, 150), max_cont=(1, 9), notch_at_0=(1, 9), max_cont_at=(0, 150),
                  count_max=(0.2, 2), trip_count=(2, 100), max_speed=(50, 150),
                  trip_speed=(50, 150), min_locos=(1, 4), max_locos=(1, 4), min_load=(0, 20),
                  max_load=(0, 20), eth_index=(0, 100), loco_type=(0, 16))
    for k, (lo, hi) in ranges.items():
        if not lo <= r[k] <= hi:
            out.append(f"{k} out of range")
    return out


def check_tef(table):
    out = []
    for mph, (a, b) in enumerate(zip(table, table[1:])):
        if a < b:
            out.append(f"TE {mph} less than next")
    for mph, te in enumerate(table):
        if not 0 <= te <= 100000:
            out.append(f"TE {mph} out of range")
    return out
