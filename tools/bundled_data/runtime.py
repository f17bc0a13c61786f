"""A quick run-time estimate, used to book the schedules: the train runs at
the limit where it can, accelerates with full power (the physics of the cab:
effort curve, ETH drag, resistances, gravity) and brakes at a steady rate
for the next lower limit or stop. The bundled tests check the booked times
against the program's own run-time calculator; this estimate only gives the
first figures."""

import math

DX = 0.002   # miles per step


def coach_resistance(train, a):
    r = train["mk1"] * (2.5 + a / 22.1 + a * a / 1105)
    r += train["mk2"] * (2.23 + a / 20.2 + a * a / 1010)
    r += train["mk2ac"] * (2.23 + a / 20.2 + a * a / 1195)
    r += (train["mk3"] + train["mk4"]) * (1.62 + a / 53.04 + a * a / 1399.1)
    r += train["parcels"] * (2.5 + a / 22.1 + a * a / 1105)
    return r + 2.23 * train["load"]


def loco_resistance(cls, n, a):
    w, t = cls["weight"], cls["loco_type"]
    if t == 3:
        return n * w * (2.23 + a / 20.2 + a * a / 1010) + a * a / 9.5733
    if t in (4, 5, 6):
        if cls["range_bottom"] in (313001, 314201, 314207, 315801, 315842, 507001, 508101):
            return n * w * (2.23 + a / 20.2 + a * a / 1195) + a * a / 9.5733
        return n * w * (1.62 + a / 53.04 + a * a / 1399.1) + a * a / 9.5733
    if t == 10:
        term = w * (1.42 + a / 100.1 + a * a / 528.5)
    elif cls["range_bottom"] == 55001:
        term = w * (3.4 + a * a / 600)
    else:
        term = w * (3.06 + a * a / 666.666)
    return term + term * 0.75 * (n - 1)


def brake_force(cls, n, train, a):
    k1 = 93 + 2.8 * a - 0.029 * a * a
    k3 = 139 + 2.03 * a - 0.015 * a * a
    f = (train["mk1"] + train["mk2"] + train["mk2ac"] + train["parcels"]) * k1
    f += (train["mk3"] + train["mk4"]) * k3
    f += cls["weight"] * n * (k3 if cls["brake_curve"] else k1)
    return f


def effort(cls, curve, n, train, v):
    whole = int(v)
    frac = v - whole
    c = curve[whole] - frac * (curve[whole] - curve[min(whole + 1, 199)])
    eth = train["eth"]
    drag = 80.0 * eth if v < 0.5 else min(eth * 2513.4 / v, 80.0 * eth)
    e = c - drag / n
    if not cls["overload_trip"]:
        e = min(e, cls["max_te"])
    return max(e, 0.0) * n


def estimate(cls, curve, n, train, limit_at, grad_at, stops, start, end, brake_share=0.45):
    """Running seconds from `start` (at rest) to every position up to `end`.
    `limit_at(x)` is the limit in force at x, `grad_at(x)` the 1-in-N there,
    `stops` the positions where the train comes to rest. Returns (xs, times,
    peak overload count)."""
    weight = cls["weight"] * n + train["tare"] + train["load"]
    steps = int(round((end - start) / DX)) + 1
    xs = [start + i * DX for i in range(steps)]
    vmax = [max(5.0, min(limit_at(x), train["max_speed"]) - 1.0) for x in xs]
    for s in stops:
        i = min(int(round((s - start) / DX)), steps - 1)
        vmax[i] = 0.0
    vmax[-1] = 0.0
    # backward pass: braking curves
    for i in range(steps - 2, -1, -1):
        v = vmax[i + 1]
        decel = brake_share * brake_force(cls, n, train, v) / (weight * 102.142)
        vmax[i] = min(vmax[i], math.sqrt(v * v + 2 * decel * 3600 * DX))
    times = [0.0]
    v = 0.0
    count = peak = 0.0
    for i in range(steps - 1):
        x = xs[i]
        g = grad_at(x)
        grav = weight * 2240.0 / g if g else 0.0
        te = effort(cls, curve, n, train, v)
        net = te - grav - coach_resistance(train, v) - loco_resistance(cls, n, v)
        acc = net / (weight * 102.142)
        v2 = v * v + 2 * acc * 3600 * DX
        vn = math.sqrt(v2) if v2 > 0 else 0.0
        vn = min(vn, vmax[i + 1])
        if vn <= 0.0 and vmax[i + 1] > 0:
            raise RuntimeError(f"train stalls at {x:.2f} miles")
        mean = (v + vn) / 2
        dt = DX * 3600 / mean if mean > 0 else 0.0
        if cls["overload_trip"] and vn > v:
            per = te / n
            xx = (per - cls["up_yellow_te"]) / (cls["red_te"] - cls["up_yellow_te"])
            count = max(0.0, count + xx ** 3 * dt)
            peak = max(peak, count)
        times.append(times[-1] + dt)
        v = vn
    return xs, times, peak
