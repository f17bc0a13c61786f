"""Checks the built bundled database (build/db), the derived files the build
made with the program's own tools included, with those tools: every file
passes `kolmatrax-data check` without a warning (and so every file a
catalogue names is there, and every route's gradients imply heights within
30 ft of its table of published heights, heights/BASE.csv), the route and
class catalogues are sorted by description, every route list ends with a
record at 400.0 miles, and the first line speed is passed at the start. It repeats no rule of the program:
what the warning editor and the reverse make is the program's own output.

    check_bundled_database.py --tool build/kolmatrax-data --db build/db
"""

import argparse
import csv
import io
import os
import subprocess
import sys

ROUTE_LISTS = (('gra', 'until'), ('spd', 'until'), ('wng', 'start'), ('plc', 'until'), ('ntl', 'until'))
DATABASE_EXTENSIONS = ('rou', 'cls', 'sch', 'gra', 'spd', 'wng', 'plc', 'ntl', 'stn', 'tmg', 'sgl', 'lmd', 'tef')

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
    return list(csv.DictReader(io.StringIO(result.stdout)))


def check_every_file(tool, db):
    names = sorted(n for n in os.listdir(db) if os.path.splitext(n)[1][1:] in DATABASE_EXTENSIONS)
    if not names:
        fail('no database files in ' + db)
    result = run(tool, 'check', *[os.path.join(db, n) for n in names])
    if result.returncode != 0 or 'WARNING' in result.stdout:
        fail('check: status %d\n%s%s' % (result.returncode, result.stdout, result.stderr))
    print('%d files checked' % len(names))


def byte_sorted(descriptions):
    """Sorted as the catalogue editors' bubble sort leaves them (the texts are ASCII)."""
    keys = [d.encode('ascii') for d in descriptions]
    return all(a <= b for a, b in zip(keys, keys[1:]))


def check_catalogues(tool, db):
    routes = dump(tool, os.path.join(db, 'ROUTE.rou'))
    classes = dump(tool, os.path.join(db, 'CLASS.cls'))
    if len(routes) < 4 or len(classes) < 12:
        fail('%d routes and %d classes, fewer than bundled' % (len(routes), len(classes)))
    for label, rows in (('route', routes), ('class', classes)):
        if not byte_sorted([r['description'] for r in rows]):
            fail(label + ' catalogue not sorted by description')
    for r in routes:
        if len(dump(tool, os.path.join(db, r['scheds_file'] + '.sch'))) < 2:
            fail(r['description'] + ': fewer than two schedules')
    return routes


def check_route(tool, db, route):
    for (ext, key), field in zip(ROUTE_LISTS, ('gradients_file', 'speeds_file', 'warnings_file', 'places_file',
                                              'neutrals_file')):
        name = '%s.%s' % (route[field], ext)
        rows = dump(tool, os.path.join(db, name))
        # The walking modules keep the last record current: it must lie past any run.
        if not rows or float(rows[-1][key]) != 400.0:
            fail(name + ' does not end with a record at 400.0 miles')
        # The limit of the head record applies only until the train passes it.
        if ext == 'spd' and rows and float(rows[0]['until']) >= 0.15:
            fail(name + ': the first record must be passed at the start (0.15 miles)')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--tool', required=True)
    parser.add_argument('--db', required=True)
    args = parser.parse_args()
    check_every_file(args.tool, args.db)
    for route in check_catalogues(args.tool, args.db):
        check_route(args.tool, args.db, route)
    if failures:
        print('%d failures' % len(failures))
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
