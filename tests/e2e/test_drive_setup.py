"""The real kolmatrax at 80x25 through a whole drive on a small database:
main menu, route (with the red line of a route whose files are missing, and a
search), schedule, class, the number screens, the formation, heating and
load, time speeds, the train details with the PWS list, the cab, the stop at
the last station, the run report and back at the main menu."""

import os
import shutil
import tempfile

from fixture_db import write_drive_database
from tmux_harness import Checker, Session, parse_args

args = parse_args()
program = os.path.join(args.bin, 'kolmatrax')
check = Checker()
folder = tempfile.mkdtemp(prefix='kolmatrax-drive-')
write_drive_database(folder, loco_fields=dict(max_locos=2, range_top=47420, eth_index=60))

try:
    with Session(program, folder) as s:
        s.wait_for('D - Drive a Train', 11, 24)
        s.keys('d')

        # Routes: the first has all its files (green), the second has none (red).
        s.wait_for('  **  SELECT A ROUTE  **  ', 2, 10)
        check.equal(s.attr(2, 10), 0x17, 'route title colour', s)
        check.equal(s.text(9, 0, 17), 'Fixture Main Line', 'current route line')
        check.equal(s.attr(9, 0), 0x20, 'a route with every file is green', s)
        check.equal(s.text(10, 0, 12), 'Missing Line', 'the next route below')
        check.equal(s.text(16, 0, 15), ' N - Next Route', 'key list')
        s.keys('n')
        s.wait_for('Missing Line', 9, 0)
        check.equal(s.attr(9, 0), 0x40, 'a route with missing files is red', s)
        check.equal(s.text(8, 0, 17), 'Fixture Main Line', 'the route above')
        s.keys('f')
        s.wait_for('Fixture Main Line', 9, 0)
        s.keys('m')
        s.wait_for(' Input the match pattern: ', 1, 0)
        s.line('Missing')
        s.wait_for('Missing Line', 9, 0)
        s.keys('p')
        s.wait_for('Fixture Main Line', 9, 0)
        s.keys('q')

        s.wait_for('  **  SELECT A SCHEDULE  **  ', 2, 10)
        check.equal(s.attr(2, 10), 0x50, 'schedule title colour', s)
        check.equal(s.text(9, 0, 21), '0700 Fixture Terminus', 'the schedule')
        check.equal(s.attr(9, 0), 0x20, 'schedule files present', s)
        s.keys('q')

        s.wait_for('  **  SELECT A CLASS  **  ', 2, 10)
        check.equal(s.attr(2, 10), 0x47, 'class title colour', s)
        check.equal(s.text(9, 0, 16), 'Class 47 Fixture', 'the class')
        s.keys('q')

        # Two locomotives (shift-2), numbered 47405 and, after a repeat is refused, 47412.
        s.wait_for('  NUMBER OF LOCOMOTIVES  ', 12, 24)
        check.equal(s.text(14, 20, 33), 'Input the number of locos (1 - 2)', 'count prompt')
        s.keys('7')
        s.keys('@')
        s.wait_for('Input loco 1 number (47401 - 47420)', 14, 19)
        check.equal(s.attr(12, 24), 0x40, 'number title colour', s)
        s.line('47405')
        s.wait_for('Input loco 2 number (47401 - 47420)', 14, 19)
        s.line('47405')
        s.wait_for('Input loco 2 number (47401 - 47420)', 14, 19)
        s.line('47412')

        s.wait_for('  POWER EFFICIENCY  ', 12, 26)
        s.keys('e')

        # Air brakes only: no brake question; a Mark 1 rake of five coaches.
        s.wait_for('  TRAIN SELECT - AIR BRAKES  ', 1, 20)
        check.equal(s.text(4, 0, 41), '  Current Load: 0 (Maximum 14, Minimum 4)', 'empty train')
        check.equal(s.text(7, 2, 43), 'Not enough vehicles - add more of the train', 'load warning')
        check.equal(s.attr(7, 2), 0x71, 'warning colour', s)
        s.keys('a')
        s.wait_for('  TRAIN SELECT - MARK 1 COACHES  ', 1, 20)
        s.wait_for('  STANDARD RAKES  ', 5, 40)
        s.keys('R')
        s.wait_for('  Current Load: 5', 3, 0)
        check.equal(s.text(4, 0, 23), '  Current ETH Index: 18', 'rake heating demand')
        s.keys('q')
        s.wait_for('  Current Load: 5 (Maximum 14, Minimum 4)', 4, 0)
        s.keys('q')

        s.wait_for('  ETH SELECT  ', 2, 33)
        check.equal(s.text(7, 27, 26), 'ETH INDEX of TRAIN:     18', 'train heating')
        s.keys('b')
        s.wait_for('  LOAD SELECT  ', 2, 32)
        check.equal(s.text(7, 22, 37), 'Maximum Possible Load of Train: 15.70', 'full load')
        s.keys('b')

        s.wait_for('  DOUBLE TIME SPEED  ', 12, 25)
        s.keys('b')
        s.wait_for('  QUADRUPLE TIME SPEED  ', 12, 24)
        s.keys('d')

        s.wait_for('  TRAIN DETAILS  ', 1, 31)
        expected = [
            'Loco Number(s)     : 47405 + 47412',
            'Power Efficiency   : 100.00 %',
            'Train Vehicles     : 5',
            'Brake Type         : Air',
            'Locomotive Weight  : 234.0 Tons',
            'Coach Tare Weight  : 179.0 Tons',
            'Passenger Load etc : 15.7 Tons',
            'Coach Net Weight   : 194.7 Tons',
            'Total Train Weight : 428.7 Tons',
            'Maximum Loco Speed : 95 MPH',
            'Maximum Train Speed: 95 MPH',
            'Estimated ETH Load : 18',
        ]
        for i, line in enumerate(expected):
            check.equal(s.text(3 + i, 24, len(line)), line, 'details row %d' % (3 + i), s)
        check.equal(s.attr(20, 5), 0x17, 'the details screen is blue')
        check.equal(s.text(16, 29, 20), '  PWS RESTRICTIONS  ', 'restrictions title')
        check.equal(s.text(18, 23, 33), 'No PWS Restrictions are in force.', 'no restrictions on this route')
        check.equal(s.text(23, 24, 31), 'Press a Key to Begin Your Drive', 'start prompt')
        s.keys('x')

        # The cab: the train stands in its last station, the turn ends there.
        s.wait_for('  47405 +  47412 (MAX SPEED  95 MPH) ', 0, 20)
        check.equal(s.text(2, 3, 14), 'POWER SETTING:', 'cab frame')
        check.equal(s.attr(2, 3), 0x13, 'cab colour', s)
        s.wait_for('End of your turn - please await report', 19, timeout=15)
        s.wait_for(' SUCCESSFUL COMPLETION OF RUN ', 1, 25, timeout=40)
        check.check(s.shows('Your overall rating is 100.0%.', 4), 'a clean run rates 100 per cent', s)
        check.check(s.shows('No penalties were incurred. Excellent driving indeed!', 5), 'no penalties', s)
        s.keys('s')

        s.wait_for('D - Drive a Train', 11, 24)
        s.keys('f')
        s.wait_for('Thank you for playing KOLMATRAX - Press a Key', 15, 15)
        s.keys('z')
        check.equal(s.exit_status(), 0, 'exit status')
        restored, detail = s.terminal_restored()
        check.check(restored, 'terminal back in its normal mode: %r' % (detail,))
finally:
    shutil.rmtree(folder, ignore_errors=True)

check.finish()
