"""kolmatrax --autopilot at 80x25: the usual set-up, then the autopilot
drives the train to time in the cab in real time to the run report, with
no penalty; and a second
drive that the player pauses and ends with X, as in a normal drive. The
first session is recorded: its replay has the autopilot drive again to the
same report, and kolmatrax-data profile --recording draws that drive's
speed over the line speeds."""

import os
import shutil
import subprocess
import tempfile

from cab_session import choose_first_train
from fixture_db import write_autopilot_database
from tmux_harness import Checker, Session, parse_args

args = parse_args()
program = os.path.join(args.bin, 'kolmatrax') + ' --autopilot'
data_tool = os.path.join(args.bin, 'kolmatrax-data')
check = Checker()


def without_prompt(report):
    """The report as the headless replay prints it: without the player's
    prompt to press S, which nobody is there to press."""
    return [line for line in report if "Press `S' to return" not in line]
folder = tempfile.mkdtemp(prefix='kolmatrax-autopilot-')
write_autopilot_database(folder)


def set_up(s):
    """Route, schedule and class as listed; a Mark 1 rake at full load; time
    runs double above 20 mph."""
    choose_first_train(s)
    s.wait_for('  LOAD SELECT  ', 2, 32)
    s.keys('b')
    s.wait_for('  DOUBLE TIME SPEED  ', 12, 25)
    s.keys('a')
    s.wait_for('  QUADRUPLE TIME SPEED  ', 12, 24)
    s.keys('a')
    s.wait_for('Press a Key to Begin Your Drive', 23, 24)
    s.keys('x')
    s.wait_for('POWER SETTING:', 2, 3)


def screen_lines(s):
    rows = [''.join(cell[0] for cell in row).rstrip() for row in s.grid()[:25]]
    return [row for row in rows if row]


try:
    recording = os.path.join(folder, 'demo.kxr')
    with Session('%s --record %s' % (program, recording), folder) as s:
        set_up(s)
        # Nobody touches the controls: the autopilot releases the brakes,
        # drives to time, and stops at Burton, the last stop, no earlier
        # than booked (about 85 s after the start at -60, part of it at
        # double time).
        s.wait_for('SECTOR POWER OUTPUT', 5, timeout=20)
        s.wait_for('End of your turn - please await report', 19, timeout=180)
        s.wait_for(' SUCCESSFUL COMPLETION OF RUN ', 1, 25, timeout=40)
        check.check(s.shows('Your overall rating is 100.0%', 4), 'the demonstration earns 100 %', s)
        check.check(s.shows('No penalties were incurred'), 'no penalties', s)
        check.check(not s.shows('early'), 'not early', s)
        report = screen_lines(s)
        s.keys('s')
        s.wait_for('D - Drive a Train', 11, 24)
        s.keys('f')
        s.wait_for('Thank you for playing KOLMATRAX - Press a Key', 15, 15)
        s.keys('z')
        check.equal(s.exit_status(), 0, 'exit status')

    with open(recording) as f:
        check.check('\no autopilot\n' in f.read(), 'the recording says the autopilot drove')
    result = subprocess.run([data_tool, 'replay', recording], cwd=folder, capture_output=True, text=True,
                            timeout=120)
    check.equal(result.returncode, 0, 'replay of the demonstration: %s' % result.stderr)
    check.equal(result.stdout.rstrip('\n').split('\n'), without_prompt(report),
                'the replay ends in the report seen, all but the player\'s prompt')

    result = subprocess.run([data_tool, 'profile', '--recording', recording, '--plain'], cwd=folder,
                            capture_output=True, text=True, timeout=120)
    check.equal(result.returncode, 0, 'profile of the recording: %s' % result.stderr)
    chart = result.stdout.splitlines()
    check.check(chart and chart[0].startswith('Drive 1 of demo.kxr - '), 'titled with the drive: %r' % chart[:1])
    check.check(all(len(line) <= 80 for line in chart), 'the chart fits 80 columns')
    # Rows 7 to 16 are the speed rows, the lowest (0 mph) last: the run is
    # drawn above it, where the train was moving.
    check.check(any('*' in line[8:] for line in chart[7:16]), 'the recorded speeds drawn: %s' % '\n'.join(chart))
    check.check(any('=' in line[8:] for line in chart[7:17]), 'over the line speeds')
    for bad, why in ((['--drive', '2'], 'holds 1 drive, not drive 2'), (['--route', '1'], 'excludes')):
        result = subprocess.run([data_tool, 'profile', '--recording', recording] + bad, cwd=folder,
                                capture_output=True, text=True, timeout=120)
        check.equal(result.returncode, 2, 'usage error for %r' % bad)
        check.check(why in result.stderr, '%r says why: %r' % (bad, result.stderr))

    with Session(program, folder) as s:
        set_up(s)
        s.wait_for('SECTOR POWER OUTPUT', 5, timeout=20)
        s.keys('p')
        s.keys('x')  # lower-case x is ignored in the pause
        s.keys('X')
        s.wait_for('D - Drive a Train', 11, 24, timeout=10)
        check.check(not s.shows('SUCCESSFUL COMPLETION'), 'no report after quitting', s)
        s.keys('f')
        s.wait_for('Thank you for playing KOLMATRAX - Press a Key', 15, 15)
        s.keys('z')
        check.equal(s.exit_status(), 0, 'exit status after quitting')
finally:
    shutil.rmtree(folder, ignore_errors=True)
check.finish()
