"""Ctrl-C, Ctrl-\\ and Ctrl-Z reach the program as keys in raw mode; they
act as at a shell prompt wherever the player is: Ctrl-C ends the program as
SIGINT does (terminal restored, recording closed, status 130), Ctrl-\\ as
SIGQUIT does, and Ctrl-Z suspends it until the shell's fg, which draws the
screen again. The cab's row 1 says when the drive is paused."""

import os
import shlex
import shutil
import signal
import tempfile
import time

from cab_session import drive_to_cab, write_standing_database
from tmux_harness import Checker, Session, parse_args

args = parse_args()
program = os.path.join(args.bin, 'kolmatrax')
check = Checker()
database = tempfile.mkdtemp(prefix='kolmatrax-db-')
write_standing_database(database)
scratch = tempfile.mkdtemp(prefix='kolmatrax-keys-')


def at_menu(s):
    s.wait_for('D - Drive a Train', 11, 24)


def in_help(s):
    at_menu(s)
    s.keys('h')
    s.wait_for(' KOLMATRAX MAIN HELP MENU ', 10, 23)


def in_set_up(s):
    at_menu(s)
    s.keys('d')
    s.wait_for('  **  SELECT A ROUTE  **  ', 2, 10)


def in_cab(s):
    drive_to_cab(s)


def in_pause(s):
    drive_to_cab(s)
    s.keys('p')
    s.wait_for('PAUSED - R resumes, X (capital) ends the drive', 1, 4)


try:
    places = (('main menu', at_menu), ('help', in_help), ('set-up', in_set_up), ('cab', in_cab),
              ('pause', in_pause))
    for place, reach in places:
        recording = os.path.join(scratch, 'ctrl-c.kxr')
        with Session('%s --db %s --record %s' % (program, database, recording), scratch) as s:
            reach(s)
            s.burst('C-c')
            check.equal(s.exit_status(), 128 + signal.SIGINT, 'Ctrl-C in the %s: status 130' % place)
            restored, detail = s.terminal_restored()
            check.check(restored, 'Ctrl-C in the %s: terminal restored: %r' % (place, detail))
        with open(recording) as f:
            tail = f.read()
        check.check(tail.endswith('\n') and not tail.rstrip().endswith('end'),
                    'Ctrl-C in the %s: the recording is whole up to the key, without its end' % place)

    with Session('%s --db %s' % (program, database), scratch) as s:
        in_cab(s)
        s.burst('C-\\')
        check.equal(s.exit_status(), 128 + signal.SIGQUIT, 'Ctrl-\\ in the cab ends as SIGQUIT')
        restored, detail = s.terminal_restored()
        check.check(restored, 'Ctrl-\\: terminal restored: %r' % (detail,))

    # Ctrl-Z under a shell with job control: stopped, the terminal the
    # shell's, then fg brings the screen back as it was.
    stopped = os.path.join(scratch, 'stopped')
    for place, reach, row, col, text in (('main menu', at_menu, 11, 24, 'D - Drive a Train'),
                                         ('cab', in_cab, 2, 3, 'POWER SETTING:')):
        if os.path.exists(stopped):
            os.remove(stopped)
        # In a shell of its own: a job-control shell whose resumed job dies of
        # SIGINT ends itself the same way, and its status is then the job's.
        command = 'bash -c %s' % shlex.quote('set -m; %s --db %s; touch %s; sleep 1; fg' % (program, database, stopped))
        with Session(command, scratch) as s:
            reach(s)
            s.burst('C-z')
            for _ in range(100):
                if os.path.exists(stopped):
                    break
                time.sleep(0.05)
            check.check(os.path.exists(stopped), 'Ctrl-Z in the %s stops the program' % place, s)
            check.check(not s.shows(text, row, col), 'Ctrl-Z in the %s: the shell has the terminal' % place, s)
            s.wait_for(text, row, col)
            check.check(s.shows('KOLMATRAX' if place == 'main menu' else 'BRAKE HANDLE :'),
                        'fg after Ctrl-Z in the %s draws the whole screen again' % place, s)
            s.burst('C-c')
            check.equal(s.exit_status(), 128 + signal.SIGINT, 'the resumed program still ends by Ctrl-C')
finally:
    shutil.rmtree(database, ignore_errors=True)
    shutil.rmtree(scratch, ignore_errors=True)

check.finish()
