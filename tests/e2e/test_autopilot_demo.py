"""kolmatrax --autopilot at 80x25: the usual set-up, then the autopilot
drives the train in the cab in real time to the run report; and a second
drive that the player pauses and ends with X, as in a normal drive."""

import os
import shutil
import tempfile

from fixture_db import write_autopilot_database
from tmux_harness import Checker, Session, parse_args

args = parse_args()
program = os.path.join(args.bin, 'kolmatrax') + ' --autopilot'
check = Checker()
folder = tempfile.mkdtemp(prefix='kolmatrax-autopilot-')
write_autopilot_database(folder)


def set_up(s):
    """Route, schedule and class as listed; a Mark 1 rake at full load; time
    runs double above 20 mph."""
    s.wait_for('D - Drive a Train', 11, 24)
    s.keys('d')
    s.wait_for('  **  SELECT A ROUTE  **  ', 2, 10)
    s.keys('q')
    s.wait_for('  **  SELECT A SCHEDULE  **  ', 2, 10)
    s.keys('q')
    s.wait_for('  **  SELECT A CLASS  **  ', 2, 10)
    s.keys('q')
    s.wait_for('  POWER EFFICIENCY  ', 12, 26)
    s.keys('e')
    s.wait_for('  TRAIN SELECT - AIR BRAKES  ', 1, 20)
    s.keys('a')
    s.wait_for('  STANDARD RAKES  ', 5, 40)
    s.keys('R')
    s.wait_for('  Current Load: 5', 3, 0)
    s.keys('q')
    s.wait_for('  Current Load: 5 (Maximum 14, Minimum 4)', 4, 0)
    s.keys('q')
    s.wait_for('  LOAD SELECT  ', 2, 32)
    s.keys('b')
    s.wait_for('  DOUBLE TIME SPEED  ', 12, 25)
    s.keys('a')
    s.wait_for('  QUADRUPLE TIME SPEED  ', 12, 24)
    s.keys('a')
    s.wait_for('Press a Key to Begin Your Drive', 23, 24)
    s.keys('x')
    s.wait_for('POWER SETTING:', 2, 3)


try:
    with Session(program, folder) as s:
        set_up(s)
        # Nobody touches the controls: the autopilot waits for the right-away,
        # drives, and stops at Burton.
        s.wait_for('Right Away - Proceed when ready', 19, timeout=40)
        s.wait_for('Burton', timeout=60)
        s.wait_for('End of your turn - please await report', 19, timeout=120)
        s.wait_for(' SUCCESSFUL COMPLETION OF RUN ', 1, 25, timeout=40)
        check.check(s.shows('Your overall rating is', 4), 'the report rates the drive', s)
        check.check(not s.shows('Exceeding the line or train speed'), 'no speeding', s)
        s.keys('s')
        s.wait_for('D - Drive a Train', 11, 24)
        s.keys('f')
        s.wait_for('Thank you for playing KOLMATRAX - Press a Key', 15, 15)
        s.keys('z')
        check.equal(s.exit_status(), 0, 'exit status')

    with Session(program, folder) as s:
        set_up(s)
        s.wait_for('Right Away - Proceed when ready', 19, timeout=40)
        s.wait_for('GREEN SECTOR POWER OUTPUT', 5, 15, timeout=20)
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
