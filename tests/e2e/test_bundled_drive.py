"""A new player on the bundled database, one drive for each row of the
table: D, a route, schedule and class, the set-up, and within a minute the
cab standing in the first station. On the East Coast line the train is then
given the right-away, brakes off, power on, and moves off towards Gasworks
Tunnel; on the Great Western the Class 117 unit stands in Paddington. Then
the pause ends the drive and the program."""

import os
import time

from cab_session import leave_drive_and_finish
from tmux_harness import Checker, Session, parse_args

args = parse_args()
program = os.path.join(args.bin, 'kolmatrax')
check = Checker()

# Each drive: how many times N moves on from the first route, schedule and
# class, what each catalogue then shows, and the set-up after the class.
DRIVES = [
    dict(route_steps=0, route="East Coast Main Line: London King's Cross to Peterborough",
         sched_steps=0, sched='17:00 Class 91', class_steps=1, loco_class='Class 20 diesel',
         setup='class 20 with six coaches', number='20006', cab_title='  20006 (MAX SPEED  75 MPH) ',
         station="London King's Cross", depart='17:00', clock='16:59:', move_off=True),
    dict(route_steps=2, route='Great Western Main Line: London Paddington to Swindon',
         sched_steps=2, sched='10:35 Class 117', class_steps=0, loco_class='Class 117 DMU',
         setup='one class 117 unit', number='51340', cab_title='  51340 (MAX SPEED  70 MPH) ',
         station='London Paddington', depart='10:35', clock='10:34:', move_off=False),
]


def choose(s, title, steps, expected, what):
    s.wait_for(title, 2, 10)
    for _ in range(steps):
        s.keys('n')
    s.wait_for(expected, 9, 0)
    check.equal(s.attr(9, 0), 0x20, 'every file of ' + what + ' is there', s)
    s.keys('q')


def class_20_with_six_coaches(s, drive):
    s.wait_for('  NUMBER OF LOCOMOTIVES  ', 12, 24)
    s.keys('1')
    s.wait_for('Input loco 1 number (20001 - 20228)', 14, 19)
    s.line(drive['number'])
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


def one_class_117_unit(s, drive):
    # A unit takes no coaches, and its vacuum brakes leave nothing to choose.
    s.wait_for('  NUMBER OF UNITS  ', 12, 27)
    s.keys('1')
    s.wait_for('Input unit 1 number (51332 - 51373)', 14, 19)
    s.line(drive['number'])
    s.wait_for('  POWER EFFICIENCY  ', 12, 26)
    s.keys('e')
    s.wait_for('  DOUBLE TIME SPEED  ', 12, 25)
    s.keys('b')
    s.wait_for('  QUADRUPLE TIME SPEED  ', 12, 24)
    s.keys('d')
    s.wait_for('  TRAIN DETAILS  ', 1, 31)
    check.equal(s.text(5, 24, 27), 'Brake Type         : Vacuum', 'the unit\'s vacuum brakes', s)


SETUPS = {'class 20 with six coaches': class_20_with_six_coaches, 'one class 117 unit': one_class_117_unit}


def move_off(s):
    """Fast-forward to the right-away, release the brakes, take power."""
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


for drive in DRIVES:
    with Session(program, args.db) as s:
        s.wait_for('D - Drive a Train', 11, 24)
        began = time.monotonic()
        s.keys('d')
        choose(s, '  **  SELECT A ROUTE  **  ', drive['route_steps'], drive['route'], 'the route')
        choose(s, '  **  SELECT A SCHEDULE  **  ', drive['sched_steps'], drive['sched'], 'the schedule')
        choose(s, '  **  SELECT A CLASS  **  ', drive['class_steps'], drive['loco_class'], 'the class')
        SETUPS[drive['setup']](s, drive)
        s.keys('x')

        # The cab, standing in the first station with the brakes on.
        s.wait_for(drive['cab_title'], 0, 25)
        check.check(time.monotonic() - began < 60, 'from D to the cab within a minute')
        # Place names are centred on the 80 columns.
        s.wait_for(drive['station'], 12, (80 - len(drive['station'])) // 2)
        s.wait_for('Stopped in Station. Due to depart ' + drive['depart'], 19, 20)
        check.equal(s.text(7, 13, 6), drive['clock'], 'the clock in the minute before the booked start', s)
        if drive['move_off']:
            move_off(s)
        leave_drive_and_finish(s)
        check.equal(s.exit_status(), 0, 'exit status')

check.finish()
