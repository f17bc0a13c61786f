"""A new player on the bundled database: D, the first route, schedule and
class, one locomotive, a standard rake, and within a minute the cab at
King's Cross; the right-away, brakes off, power on, the train moves off
towards Gasworks Tunnel; then the pause ends the drive and the program."""

import os
import time

from cab_session import leave_drive_and_finish
from tmux_harness import Checker, Session, parse_args

args = parse_args()
program = os.path.join(args.bin, 'kolmatrax')
check = Checker()

with Session(program, args.db) as s:
    s.wait_for('D - Drive a Train', 11, 24)
    began = time.monotonic()
    s.keys('d')

    s.wait_for('  **  SELECT A ROUTE  **  ', 2, 10)
    first_route = "East Coast Main Line: London King's Cross to Peterborough"
    check.equal(s.text(9, 0, len(first_route)), first_route, 'the first route')
    check.equal(s.attr(9, 0), 0x20, 'every file of the first route is there', s)
    check.equal(s.text(10, 0, 20), 'East Coast Main Line', 'its up direction follows')
    s.keys('q')

    s.wait_for('  **  SELECT A SCHEDULE  **  ', 2, 10)
    check.equal(s.text(9, 0, 14), '17:00 Class 91', 'the first schedule')
    check.equal(s.attr(9, 0), 0x20, 'every file of the first schedule is there', s)
    s.keys('q')

    s.wait_for('  **  SELECT A CLASS  **  ', 2, 10)
    check.equal(s.text(9, 0, 15), 'Class 20 diesel', 'the first class')
    check.equal(s.attr(9, 0), 0x20, 'its data and effort files are there', s)
    s.keys('q')

    s.wait_for('  NUMBER OF LOCOMOTIVES  ', 12, 24)
    s.keys('1')
    s.wait_for('Input loco 1 number (20001 - 20228)', 14, 19)
    s.line('20006')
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
    # A Class 20 has no train heating: no heating question.
    s.wait_for('  LOAD SELECT  ', 2, 32)
    s.keys('b')
    s.wait_for('  DOUBLE TIME SPEED  ', 12, 25)
    s.keys('b')
    s.wait_for('  QUADRUPLE TIME SPEED  ', 12, 24)
    s.keys('d')
    s.wait_for('  TRAIN DETAILS  ', 1, 31)
    check.equal(s.text(8, 24, 31), 'Coach Tare Weight  : 195.0 Tons', 'the rake of six coaches', s)
    s.keys('x')

    # The cab, standing in King's Cross with the brakes on.
    s.wait_for('  20006 (MAX SPEED  75 MPH) ', 0, 25)
    check.check(time.monotonic() - began < 60, 'from D to the cab within a minute')
    s.wait_for('London King\'s Cross', 12, 30)
    s.wait_for('Stopped in Station. Due to depart 17:00', 19, 20)
    check.equal(s.text(7, 13, 6), '16:59:', 'the clock in the minute before the booked start', s)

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
    s.keys('3')
    s.wait_for(' 25 MPH', 10, 16, timeout=20)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and s.text(7, 39, 3).strip() in ('', '0'):
        time.sleep(0.5)
    check.check(s.text(7, 39, 3).strip() not in ('', '0'), 'the train moves off', s)

    s.keys('0')
    leave_drive_and_finish(s)
    check.equal(s.exit_status(), 0, 'exit status')

check.finish()
