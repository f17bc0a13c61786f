"""A drive that stays in the cab: the fixture database with a second, far
station as the last one, so the train stands in its first station waiting
for the right-away until the test is done with it."""

import os
import struct

from fixture_db import station, write_drive_database


def write_standing_database(folder):
    """The fixture database (one locomotive, five coaches) whose schedule
    starts in Fixture Terminus and ends at Far End, 20 miles on."""
    write_drive_database(folder, loco_fields=dict(eth_index=60))
    with open(os.path.join(folder, 'KXT07.stn'), 'wb') as out:
        out.write(station('Fixture Terminus', '07:05', 0, 300, 10, 0.0, 0.05, 0.1, 0.3))
        out.write(station('Far End', '', 1, 0, 10, 19.0, 19.8, 20.0, 20.2))


def choose_first_train(s):
    """From the main menu on a fixture database: the first route, schedule
    and class, power efficiency E, and a Mark 1 standard rake of five
    coaches, kept. The set-up goes on with the heating or load question."""
    s.wait_for('D - Drive a Train', 11, 24)
    s.keys('d')
    for title in ('  **  SELECT A ROUTE  **  ', '  **  SELECT A SCHEDULE  **  ', '  **  SELECT A CLASS  **  '):
        s.wait_for(title, 2, 10)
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


def drive_to_cab(s):
    """From the main menu through the set-up with the first choice everywhere
    to the cab of 47401."""
    choose_first_train(s)
    s.wait_for('  ETH SELECT  ', 2, 33)
    s.keys('b')
    s.wait_for('  LOAD SELECT  ', 2, 32)
    s.keys('b')
    s.wait_for('  DOUBLE TIME SPEED  ', 12, 25)
    s.keys('b')
    s.wait_for('  QUADRUPLE TIME SPEED  ', 12, 24)
    s.keys('d')
    s.wait_for('  TRAIN DETAILS  ', 1, 31)
    s.keys('x')
    s.wait_for('POWER SETTING:', 2, 3)


def leave_drive_and_finish(s):
    """From the cab: the pause, X to end the drive, F at the main menu and a
    key for the farewell; the program then ends."""
    s.keys('p')
    s.keys('X')
    s.wait_for('D - Drive a Train', 11, 24)
    s.keys('f')
    s.wait_for('Thank you for playing KOLMATRAX - Press a Key', 15, 15)
    s.keys('x')
