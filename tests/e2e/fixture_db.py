"""A small database for the end-to-end tests, written record by record in
the files' own little-endian layouts: one route with one schedule whose only
station is the last, where the train already stands, and one locomotive
class."""

import os
import struct


def _text(value, width):
    data = value.encode('ascii')
    if len(data) >= width:
        raise ValueError('%r does not fit a %d-byte field' % (value, width))
    return data + b'\0' * (width - len(data))


def _write(folder, name, records):
    with open(os.path.join(folder, name), 'wb') as out:
        for record in records:
            out.write(record)


def route(description, files, pws_number, distance):
    names = [_text(files, 8)] * 6
    return struct.pack('<80s8s8s8s8s8s8sif', _text(description, 80), *names, pws_number, distance)


def schedule(description, files, start_time):
    return struct.pack('<80s8s8s8si', _text(description, 80), _text(files, 8), _text(files, 8),
                       _text(files, 8), start_time)


def loco_class(description, files):
    return struct.pack('<80s8s8s', _text(description, 80), _text(files, 8), _text(files, 8))


def station(name, dep, last, mintime, random, notify, platform, stop, until):
    centred = ' ' * ((80 - len(name)) // 2) + name
    return struct.pack('<80s12siiiffff', _text(centred, 80), _text(dep, 12), last, mintime, random,
                       notify, platform, stop, until)


def signal(until, visible, sig_type):
    # until, visible, type, junction, range, junc_range, change_speed, time,
    # random, slow_random, random_slow, random_fast, aws_fitted,
    # crossing_speed_slow, crossing_speed_fast, blockage
    return struct.pack('<ffiifffiiiiiiffi', until, visible, sig_type, 0, 0.0, 0.0, 0.0, 0,
                       0, 0, 0, 0, 0, 0.0, 0.0, 100)


def loco_data(**fields):
    data = dict(weight=117.0, max_te=62000.0, red_te=55000.0, up_yellow_te=45000.0, yellow_te=35000.0,
                overload_trip=0, max_cont=9, notch_at_0=5, max_cont_at=30.0, count_max=1.0, trip_count=20.0,
                max_speed=95, trip_speed=100, min_locos=1, max_locos=1, min_load=4, max_load=14,
                air_brake=1, vacuum_brake=0, eth_index=0, brake_curve=0, range_bottom=47401,
                range_top=47401, loco_type=1)
    data.update(fields)
    floats = struct.pack('<5f', data['weight'], data['max_te'], data['red_te'], data['up_yellow_te'],
                         data['yellow_te'])
    ints = struct.pack('<3i', data['overload_trip'], data['max_cont'], data['notch_at_0'])
    floats2 = struct.pack('<3f', data['max_cont_at'], data['count_max'], data['trip_count'])
    rest = struct.pack('<13i', *(data[name] for name in (
        'max_speed', 'trip_speed', 'min_locos', 'max_locos', 'min_load', 'max_load', 'air_brake',
        'vacuum_brake', 'eth_index', 'brake_curve', 'range_bottom', 'range_top', 'loco_type')))
    record = floats + ints + floats2 + rest
    assert len(record) == 96
    return record


def effort_table(max_te, falls_to_zero_at=120):
    entries = [max(0.0, max_te * (1.0 - i / falls_to_zero_at)) for i in range(200)]
    return struct.pack('<200f', *entries)


def write_drive_database(folder, loco_fields=None, pws_number=0):
    """Route "Fixture Main Line" (KXFIX files), schedule "0700 Fixture
    Terminus" (KXT07) starting at 07:00 with the train standing at the only
    station, which is the last; class "Class 47 Fixture" (C47FX)."""
    os.makedirs(folder, exist_ok=True)
    _write(folder, 'ROUTE.rou', [route('Fixture Main Line', 'KXFIX', pws_number, 30.0),
                                 route('Missing Line', 'KXNONE', 0, 20.0)])
    _write(folder, 'KXFIX.gra', [struct.pack('<if', 0, 400.0)])
    # fast, hst, slow, fast-to-slow, slow-to-fast, fast type, slow type, until
    _write(folder, 'KXFIX.spd', [struct.pack('<7if', 90, 90, 0, 0, 0, 2, 100, 400.0)])
    _write(folder, 'KXFIX.wng', [struct.pack('<3i4f', 0, 0, 0, 400.0, 400.0, 400.0, 400.0)])
    _write(folder, 'KXFIX.plc', [struct.pack('<80sf', _text('Fixture Terminus'.center(40), 80), 400.0)])
    _write(folder, 'KXFIX.ntl', [struct.pack('<f', 400.0)])
    _write(folder, 'KXFIX.sch', [schedule('0700 Fixture Terminus', 'KXT07', 7 * 3600)])
    # The run begins at 0.15 miles, within the stopping range of its only
    # station: the driver's turn ends there.
    _write(folder, 'KXT07.stn', [station('Fixture Terminus', '', 1, 0, 10, 0.0, 0.05, 0.1, 0.3)])
    _write(folder, 'KXT07.tmg', [struct.pack('<iif', 0, 0, 400.0)])
    _write(folder, 'KXT07.sgl', [signal(400.0, 399.0, 10)])
    _write(folder, 'CLASS.cls', [loco_class('Class 47 Fixture', 'C47FX')])
    fields = dict(loco_fields or {})
    _write(folder, 'C47FX.lmd', [loco_data(**fields)])
    _write(folder, 'C47FX.tef', [effort_table(fields.get('max_te', 62000.0))])


def write_autopilot_database(folder):
    """Route "Autopilot Line" (APL files): 0.7 miles, up 1 in 200 to 0.4
    miles and down after, 50 mph, a neutral section ending at 0.3 miles. Its
    schedule "0900 Autopilot Stopper" starts with the train on the open line
    (no station to wait in, so a drive gets going at once); a passing timing
    point at 0.35 miles booked at run second -25; the only stop Burton, the
    last, stopping range 0.55 to 0.65 miles, booked at 30 (the five-coach
    train of the end-to-end tests runs them in about -26 and 29 at its
    fastest, so that a drive to time has little in hand and takes about 85 s
    of real time, part of it at double time); a 4-aspect signal at
    0.3 and the buffer stops at 0.8.
    Class "Class 47 Fixture" (C47FX), as in write_drive_database."""
    os.makedirs(folder, exist_ok=True)
    _write(folder, 'ROUTE.rou', [route('Autopilot Line', 'APL', 0, 1.0)])
    _write(folder, 'APL.gra', [struct.pack('<if', 200, 0.4), struct.pack('<if', -200, 400.0)])
    _write(folder, 'APL.spd', [struct.pack('<7if', 50, 50, 0, 0, 0, 2, 100, 0.1),
                               struct.pack('<7if', 50, 50, 0, 0, 0, 2, 100, 400.0)])
    _write(folder, 'APL.wng', [struct.pack('<3i4f', 0, 0, 0, 400.0, 400.0, 400.0, 400.0)])
    _write(folder, 'APL.plc', [struct.pack('<80sf', _text('Autopilot Line'.center(40), 80), 400.0)])
    _write(folder, 'APL.ntl', [struct.pack('<f', 0.3), struct.pack('<f', 400.0)])
    _write(folder, 'APL.sch', [schedule('0900 Autopilot Stopper', 'APL09', 9 * 3600)])
    _write(folder, 'APL09.stn', [station('Burton', '', 1, 30, 10, 0.45, 0.5, 0.55, 0.65)])
    _write(folder, 'APL09.tmg', [struct.pack('<iif', 0, -25, 0.35)])
    home = struct.pack('<ffiifffiiiiiiffi', 0.3, 0.1, 1, 0, 0.0, 0.0, 150.0, -100, 0, 0, 0, 0, 0, 0.0, 0.0, 300)
    _write(folder, 'APL09.sgl', [home, signal(0.8, 0.5, 10)])
    _write(folder, 'CLASS.cls', [loco_class('Class 47 Fixture', 'C47FX')])
    _write(folder, 'C47FX.lmd', [loco_data()])
    _write(folder, 'C47FX.tef', [effort_table(62000.0)])
