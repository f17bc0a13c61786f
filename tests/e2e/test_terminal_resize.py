"""A terminal made smaller than 80x25 during a drive shows what size is
needed instead of a clipped cab, and the whole cab is drawn again once the
terminal is large enough; the drive goes on as before."""

import os
import shutil
import tempfile
import time

from cab_session import drive_to_cab, write_standing_database
from tmux_harness import Checker, Session, parse_args

NEEDED = 'KOLMATRAX needs a terminal of at least 80 columns by 25 rows'

args = parse_args()
program = os.path.join(args.bin, 'kolmatrax')
check = Checker()
folder = tempfile.mkdtemp(prefix='kolmatrax-resize-')
write_standing_database(folder)


def cab_rows(s):
    return [s.text(row)[:80] for row in range(25)]


def steady_rows(s):
    """The cab's rows that stay put while the train stands (the clocks tick)."""
    first = cab_rows(s)
    time.sleep(1.2)
    second = cab_rows(s)
    return {row: text for row, (text, again) in enumerate(zip(first, second)) if text == again}


def whole_text(s):
    """The screen as one string: the terminal wraps the message at its width."""
    return ''.join(''.join(cell[0] for cell in row) for row in s.grid())


def wait_for_message(s, width, height):
    wanted = ' '.join((NEEDED, '(this one is %d by %d).' % (width, height), 'Make it larger to go on.'))
    deadline = time.time() + 5
    while wanted not in whole_text(s):
        if time.time() > deadline:
            return False
        time.sleep(0.05)
    return True


def resize(s, width, height):
    s._tmux('resize-window', '-t', 't', '-x', str(width), '-y', str(height))


try:
    with Session(program, folder) as s:
        drive_to_cab(s)
        before = steady_rows(s)
        check.check(len(before) > 15, 'most of the cab stands still while the train does', s)

        for width, height in ((60, 20), (100, 24), (79, 40)):
            resize(s, width, height)
            check.check(wait_for_message(s, width, height), '%dx%d: the needed size is shown' % (width, height), s)
            check.equal(len(s.grid()[0]), width, 'the terminal is %d wide' % width)
            check.check('POWER SETTING' not in whole_text(s), '%dx%d: no clipped cab' % (width, height), s)

        resize(s, 80, 25)
        s.wait_for('POWER SETTING:', 2, 3, timeout=5)
        check.check('KOLMATRAX needs' not in whole_text(s), 'the message is gone', s)
        after = cab_rows(s)
        for row, text in sorted(before.items()):
            check.equal(after[row], text, 'cab row %d drawn again' % row, s)

        # Larger than needed: the cab at the top left, the rest blank.
        resize(s, 100, 30)
        time.sleep(0.5)
        s.wait_for('POWER SETTING:', 2, 3, timeout=5)
        check.check('KOLMATRAX needs' not in whole_text(s), 'no message on a larger terminal', s)
        check.equal(s.text(27, 0, 100).strip(), '', 'nothing below the cab', s)

        # And the drive ends as any other would on a signal.
        resize(s, 80, 25)
        s.wait_for('POWER SETTING:', 2, 3, timeout=5)
        os.kill(s.program_pid('kolmatrax'), 15)
        check.equal(s.exit_status(), 143, 'SIGTERM ends the drive')
        restored, detail = s.terminal_restored()
        check.check(restored, 'terminal restored after the resizes: %r' % (detail,))
finally:
    shutil.rmtree(folder, ignore_errors=True)

check.finish()
