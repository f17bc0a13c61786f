"""Every schedule of the compiled bundled database is kept by its natural
class in the run-time calculator: the calculator's drive (every signal
clear) reaches the run report, and each station's earliest departure and
each timing point lies 2 to 10 % beyond the time the drive reached it.

    check_bundled_runtimes.py --tool build/kolmatrax-data --db build/db
"""

import argparse
import csv
import io
import subprocess
import sys

LOW, HIGH = 2.0, 10.0


def dump(tool, path):
    out = subprocess.run([tool, 'dump', path], capture_output=True, text=True, check=True).stdout
    return list(csv.DictReader(io.StringIO(out)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--tool', required=True)
    parser.add_argument('--db', required=True)
    args = parser.parse_args()
    failures = 0
    routes = dump(args.tool, args.db + '/ROUTE.rou')
    for r, route in enumerate(routes, 1):
        schedules = dump(args.tool, '%s/%s.sch' % (args.db, route['scheds_file']))
        for s, schedule in enumerate(schedules, 1):
            result = subprocess.run([args.tool, 'runtime', '--db', args.db, '--route', str(r), '--sched', str(s),
                                     '--csv'], capture_output=True, text=True)
            name = '%s / %s' % (route['description'], schedule['description'])
            if result.returncode != 0:
                print('FAIL: %s: the calculator\'s drive did not reach the report (status %d)\n%s%s'
                      % (name, result.returncode, result.stdout, result.stderr))
                failures += 1
                continue
            rows = [row for row in csv.DictReader(io.StringIO(result.stdout)) if row['name'] != 'TOTAL']
            # The first row is the station the train starts from.
            for row in rows[1:]:
                margin = float(row['margin_percent'])
                if not LOW <= margin <= HIGH:
                    print('FAIL: %s: %s at %s miles booked %s s, reached %s s: margin %.1f %%'
                          % (name, row['name'], row['mileage'], row['booked_secs'], row['achieved_secs'], margin))
                    failures += 1
            print('%s: %d rows checked' % (name, len(rows) - 1))
    if failures:
        print('%d failures' % failures)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
