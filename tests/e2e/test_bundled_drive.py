"""A new player on the bundled database, once for each line: D, the route,
schedule and class (the first ones, or found with M), one locomotive, a
standard rake, and within a minute the cab at the line's London terminus;
the right-away, brakes off, power on, the train moves off; then the pause
ends the drive and the program."""

import os
import time

from cab_session import leave_drive_and_finish
from tmux_harness import Checker, Session, parse_args

args = parse_args()
program = os.path.join(args.bin, 'kolmatrax')
check = Checker()

# One row per line. route/sched/cls: None takes the first entry (which the
# row names), a text is found with M. eth: the class supplies train heating.
# notch: the power notch to start with, one the class gives at a stand
# without an overload trip.
LINES = [
    dict(route=None, route_text="East Coast Main Line: London King's Cross to Peterborough",
         sched_text='17:00 Class 91', cls=None, cls_text='Class 20 diesel', number_prompt='Input loco 1 number (20001 - 20228)',
         number='20006', eth=False, cab='  20006 (MAX SPEED  75 MPH) ', station="London King's Cross",
         depart='Stopped in Station. Due to depart 17:00', clock='16:59:', line_speed=' 25 MPH', notch='3'),
    dict(route='Victoria to Brighton', route_text='London to Brighton Main Line: Victoria to Brighton',
         sched_text='07:30 Gatwick Express', cls='on electric power', cls_text='Class 73/1 electro-diesel on electric',
         number_prompt='Input loco 1 number (73101 - 73142)', number='73109', eth=True,
         cab='  73109 (MAX SPEED  90 MPH) ', station='London Victoria',
         depart='Stopped in Station. Due to depart 07:30', clock='07:29:', line_speed=' 15 MPH', notch='2'),
]


def choose(s, title, pattern, text, what):
    s.wait_for(title, 2, 10)
    if pattern is not None:
        s.keys('m')
        s.wait_for('Input the match pattern:', 1, 1)
        s.line(pattern)
        s.wait_for(title, 2, 10)
    check.equal(s.text(9, 0, len(text)), text, what)
    check.equal(s.attr(9, 0), 0x20, 'every file of the ' + what + ' is there', s)
    s.keys('q')


def reach_the_cab_and_move_off(row):
    with Session(program, args.db) as s:
        s.wait_for('D - Drive a Train', 11, 24)
        began = time.monotonic()
        s.keys('d')
        choose(s, '  **  SELECT A ROUTE  **  ', row['route'], row['route_text'], 'route')
        choose(s, '  **  SELECT A SCHEDULE  **  ', None, row['sched_text'], 'schedule')
        choose(s, '  **  SELECT A CLASS  **  ', row['cls'], row['cls_text'], 'class')

        s.wait_for('  NUMBER OF LOCOMOTIVES  ', 12, 24)
        s.keys('1')
        s.wait_for(row['number_prompt'], 14, 19)
        s.line(row['number'])
        s.wait_for('  POWER EFFICIENCY  ', 12, 26)
        s.keys('e')
        s.wait_for('  BRAKE TYPE  ', 12, 30)
        s.keys('a')

        # Mark 2 air-conditioned menu, standard rake R: six coaches.
        s.wait_for('  TRAIN SELECT - AIR BRAKES  ', 1, 20)
        s.keys('c')
        s.wait_for('  STANDARD RAKES  ', 5, 40)
        s.keys('r')
        s.wait_for('  Current Load: 6', 4, 0)
        s.keys('q')
        s.wait_for('  Current Load: 6 (Maximum 10, Minimum 1)', 4, 0)
        s.keys('q')
        if row['eth']:
            s.wait_for('  ETH SELECT  ', 2, 33)
            s.keys('b')
        s.wait_for('  LOAD SELECT  ', 2, 32)
        s.keys('b')
        s.wait_for('  DOUBLE TIME SPEED  ', 12, 25)
        s.keys('b')
        s.wait_for('  QUADRUPLE TIME SPEED  ', 12, 24)
        s.keys('d')
        s.wait_for('  TRAIN DETAILS  ', 1, 31)
        check.equal(s.text(8, 24, 31), 'Coach Tare Weight  : 195.0 Tons', 'the rake of six coaches', s)
        s.keys('x')

        # The cab, standing in the terminus with the brakes on.
        s.wait_for(row['cab'], 0, 25)
        check.check(time.monotonic() - began < 60, 'from D to the cab within a minute')
        s.wait_for(row['station'], 12, (80 - len(row['station'])) // 2)
        s.wait_for(row['depart'], 19, 20)
        check.equal(s.text(7, 13, 6), row['clock'], 'the clock in the minute before the booked start', s)

        # Fast-forward to the right-away, release the brakes, take power.
        # F fast-forwards for two frames: held down, the key repeats.
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and not s.shows('Right Away - Proceed when ready', 19, 24):
            s.keys('f')
            time.sleep(0.05)
        s.wait_for('Right Away - Proceed when ready', 19, 24, timeout=5)
        # RELEASE springs back to RUNNING after half a second: put it there again.
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and not s.shows('75 lbs', 3, 64):
            s.keys('q')
            time.sleep(0.25)
        s.wait_for('75 lbs', 3, 64, timeout=5)
        s.keys(row['notch'])
        s.wait_for(row['line_speed'], 10, 16, timeout=20)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and s.text(7, 39, 3).strip() in ('', '0'):
            time.sleep(0.5)
        check.check(s.text(7, 39, 3).strip() not in ('', '0'), 'the train moves off', s)

        s.keys('0')
        leave_drive_and_finish(s)
        check.equal(s.exit_status(), 0, 'exit status')


for line in LINES:
    reach_the_cab_and_move_off(line)

check.finish()
