"""Every schedule of the built bundled database is kept by its natural class
in the run-time calculator, section by section: the calculator's drive
(every signal clear) reaches the run report, and for every station and
timing point the booked running time since the departure from the stop
before it lies 2 to 10 % beyond the calculated one, plus at most the half
minute to which booked times are rounded up. Sections are timed from each
stop's departure because a train may not leave before its booked departure;
a margin measured from the start would compound along the run.

    check_bundled_runtimes.py --tool build/kolmatrax-data --db build/db
"""

import argparse
import csv
import io
import subprocess
import sys

LOW, HIGH = 0.02, 0.10
ROUNDING = 30  # seconds: booked times are whole half-minutes, rounded up


def dump(tool, path):
    out = subprocess.run([tool, 'dump', path], capture_output=True, text=True, check=True).stdout
    return list(csv.DictReader(io.StringIO(out)))


def section_faults(row):
    """What is wrong with one row's section; nothing when it is kept."""
    if not row['calculated_run_secs']:
        return "not reached by the calculator's drive" if row['booked_run_secs'] else None
    booked = int(row['booked_run_secs'])
    calculated = int(row['calculated_run_secs'])
    if booked < calculated * (1 + LOW):
        return 'booked %d s, calculated %d s: less than %d %% margin' % (booked, calculated, LOW * 100)
    if booked > calculated * (1 + HIGH) + ROUNDING:
        return 'booked %d s, calculated %d s: more than %d %% margin and the rounding' % (booked, calculated,
                                                                                          HIGH * 100)
    return None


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
            rows = list(csv.DictReader(io.StringIO(result.stdout)))
            # The first row is the station the train starts from: no section ends there.
            for row in rows[1:]:
                fault = section_faults(row)
                if fault:
                    print('FAIL: %s: %s at %s miles: %s' % (name, row['name'], row['mileage'], fault))
                    failures += 1
            print('%s: %d sections checked' % (name, len(rows) - 1))
    if failures:
        print('%d failures' % failures)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
