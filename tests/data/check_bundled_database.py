"""Checks the compiled bundled database (build/db) with the data tools
themselves: every file passes `kolmatrax-data check` without a warning, the
route and class catalogues are sorted by description, every file a catalogue
names exists, the route lists end at 400.0 miles, every warning list is the
one the warning editor makes from its speed list, and the up direction of
each route is the editors' reverse of the down one.

    check_bundled_database.py --tool build/kolmatrax-data --db build/db
"""

import argparse
import csv
import io
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'bundled_data'))

from records import f32, make_warnings, reverse_list  # noqa: E402

ROUTE_LISTS = ('gra', 'spd', 'wng', 'plc', 'ntl')
SCHEDULE_LISTS = ('stn', 'tmg', 'sgl')
# The up direction of each route and the pivot its lists were reversed about.
REVERSED = {'PBOKX': ('KXPBO', 76.51), 'CARSET': ('SETCAR', 71.84)}

failures = []


def fail(message):
    failures.append(message)
    print('FAIL: ' + message)


def run(tool, *args):
    return subprocess.run([tool, *args], capture_output=True, text=True)


def dump(tool, path):
    """The records of a binary file as dicts of text values, from its CSV form."""
    result = run(tool, 'dump', path)
    if result.returncode != 0:
        fail('dump %s: status %d: %s' % (path, result.returncode, result.stderr.strip()))
        return []
    lines = [line for line in result.stdout.splitlines() if line and not line.startswith('#')]
    return list(csv.DictReader(io.StringIO('\n'.join(lines))))


def numbers(rows):
    out = []
    for row in rows:
        converted = {}
        for key, value in row.items():
            try:
                converted[key] = int(value)
            except ValueError:
                try:
                    converted[key] = f32(float(value))
                except ValueError:
                    converted[key] = value
        out.append(converted)
    return out


def string_compare_sorted(descriptions):
    """Sorted as the catalogue editors' bubble sort leaves them."""
    keys = [d.encode('ascii') for d in descriptions]
    return all(a <= b for a, b in zip(keys, keys[1:]))


def check_every_file(tool, db):
    names = sorted(n for n in os.listdir(db) if os.path.splitext(n)[1][1:] in
                   ROUTE_LISTS + SCHEDULE_LISTS + ('rou', 'cls', 'sch', 'lmd', 'tef'))
    if not names:
        fail('no database files in ' + db)
    for name in names:
        result = run(tool, 'check', os.path.join(db, name))
        if result.returncode != 0 or 'WARNING' in result.stdout:
            fail('check %s: status %d\n%s%s' % (name, result.returncode, result.stdout, result.stderr))
    return names


def check_catalogues(tool, db):
    routes = dump(tool, os.path.join(db, 'ROUTE.rou'))
    classes = dump(tool, os.path.join(db, 'CLASS.cls'))
    if len(routes) < 4 or len(classes) < 12:
        fail('%d routes and %d classes, fewer than bundled' % (len(routes), len(classes)))
    for label, rows in (('route', routes), ('class', classes)):
        if not string_compare_sorted([r['description'] for r in rows]):
            fail(label + ' catalogue not sorted by description')
    for r in routes:
        for field, ext in (('gradients_file', 'gra'), ('speeds_file', 'spd'), ('warnings_file', 'wng'),
                           ('places_file', 'plc'), ('neutrals_file', 'ntl'), ('scheds_file', 'sch')):
            if not os.path.exists(os.path.join(db, r[field] + '.' + ext)):
                fail('%s names the missing %s.%s' % (r['description'], r[field], ext))
        schedules = dump(tool, os.path.join(db, r['scheds_file'] + '.sch'))
        if len(schedules) < 2:
            fail(r['description'] + ': fewer than two schedules')
        for s in schedules:
            for field, ext in (('stations_file', 'stn'), ('timing_file', 'tmg'), ('signals_file', 'sgl')):
                if not os.path.exists(os.path.join(db, s[field] + '.' + ext)):
                    fail('%s names the missing %s.%s' % (s['description'], s[field], ext))
    for c in classes:
        for field, ext in (('data_file', 'lmd'), ('effort_file', 'tef')):
            if not os.path.exists(os.path.join(db, c[field] + '.' + ext)):
                fail('%s names the missing %s.%s' % (c['description'], c[field], ext))
    return routes


def check_route(tool, db, base):
    lists = {ext: numbers(dump(tool, os.path.join(db, '%s.%s' % (base, ext)))) for ext in ROUTE_LISTS}
    for ext, key in (('gra', 'until'), ('spd', 'until'), ('plc', 'until'), ('ntl', 'until'), ('wng', 'start')):
        if not lists[ext] or lists[ext][-1][key] != 400.0:
            fail('%s.%s does not end with a record at 400.0 miles' % (base, ext))
    # The limit of the head record applies only once the train has passed it.
    if lists['spd'] and lists['spd'][0]['until'] >= 0.15:
        fail('%s.spd: the first record must be passed at the start (0.15 miles)' % base)
    made = make_warnings(lists['spd'])
    if len(made) != len(lists['wng']) or any(
            any(a[k] != b[k] for k in a) for a, b in zip(made, lists['wng'])):
        fail('%s.wng is not the list the warning editor makes from %s.spd' % (base, base))
    return lists


def check_reversed(up, down, pivot, base):
    expected = {
        'gra': reverse_list(down['gra'], pivot, negate_gradient=True),
        'spd': reverse_list(down['spd'], pivot, swap_crossovers=True),
        'plc': reverse_list(down['plc'], pivot),
    }
    for ext, rows in expected.items():
        if rows != up[ext]:
            fail('%s.%s is not the reverse of the down list about %.2f' % (base, ext, pivot))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--tool', required=True)
    parser.add_argument('--db', required=True)
    args = parser.parse_args()
    check_every_file(args.tool, args.db)
    routes = check_catalogues(args.tool, args.db)
    lists = {r['gradients_file']: check_route(args.tool, args.db, r['gradients_file']) for r in routes}
    for up, (down, pivot) in REVERSED.items():
        if up in lists and down in lists:
            check_reversed(lists[up], lists[down], pivot, up)
    if failures:
        print('%d failures' % len(failures))
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
