"""The real line reader at its prompts: Backspace, keys typed ahead of a
prompt, Ctrl-D as an empty answer, a number too large for its type, a line
longer than the reader's buffer (its rest dropped), Ctrl-C, and a real end
of input."""

import os
import shutil
import signal
import tempfile

from fixture_db import write_drive_database
from tmux_harness import Checker, Session, parse_args

args = parse_args()
program = os.path.join(args.bin, 'kolmatrax')
check = Checker()
folder = tempfile.mkdtemp(prefix='kolmatrax-line-')
write_drive_database(folder, loco_fields=dict(max_locos=2, range_top=47420, eth_index=60))
PROMPT = ' Input the match pattern: '
ROUTES = '  **  SELECT A ROUTE  **  '


def settle(s, text, row, col):
    """Gives the screen a few seconds to show text; the check that follows
    says what was wrong if it never does."""
    try:
        s.wait_for(text, row, col, timeout=3.0)
    except AssertionError:
        pass


def to_the_routes(s):
    s.wait_for('D - Drive a Train', 11, 24)
    s.keys('d')
    s.wait_for('Fixture Main Line', 9, 0)


def search_prompt(s):
    to_the_routes(s)

    # Backspace typed at the prompt.
    s.keys('m')
    s.wait_for(PROMPT, 1, 0)
    s.keys('Missinx')
    s.wait_for(PROMPT + 'Missinx', 1, 0)
    s.keys('BSpace')
    s.wait_for(PROMPT + 'Missin ', 1, 0)
    s.line('g')
    s.wait_for(ROUTES, 2, 10)
    check.equal(s.text(9, 0, 12), 'Missing Line', 'Backspace at the prompt edits the pattern', s)
    s.keys('f')
    s.wait_for('Fixture Main Line', 9, 0)

    # The same keys typed ahead of the prompt, in one burst.
    s.burst('m', 'Missinx', 'BSpace', 'g', 'Enter')
    settle(s, 'Missing Line', 9, 0)
    check.equal(s.text(9, 0, 12), 'Missing Line', 'Backspace typed ahead of the prompt edits it too', s)
    s.keys('f')
    s.wait_for('Fixture Main Line', 9, 0)

    # Ctrl-D at the prompt is an empty answer: the route screen comes back.
    s.keys('m')
    s.wait_for(PROMPT, 1, 0)
    s.keys('C-d')
    settle(s, ROUTES, 2, 10)
    check.check(s.shows(ROUTES, 2, 10) and s.shows('Fixture Main Line', 9, 0),
                'Ctrl-D at the search prompt gives an empty pattern, not the end of the program', s)


def number_prompts(s):
    to_the_routes(s)
    s.keys('q')
    s.wait_for('  **  SELECT A SCHEDULE  **  ', 2, 10)
    s.keys('q')
    s.wait_for('  **  SELECT A CLASS  **  ', 2, 10)
    s.keys('q')
    s.wait_for('  NUMBER OF LOCOMOTIVES  ', 12, 24)
    s.keys('@')
    loco_1 = 'Input loco 1 number (47401 - 47420)'
    s.wait_for(loco_1, 14, 19)

    # 2^32 + 47405 does not wrap round into the range.
    s.line('4295014701')
    settle(s, 'Input loco 2 number', 14, 19)
    check.check(s.shows(loco_1, 14, 19), 'a number too large for an int is refused', s)

    # Ctrl-D at a number: asked again.
    s.keys('C-d')
    settle(s, loco_1, 14, 19)
    check.check(s.shows(loco_1, 14, 19) and os.path.exists(os.path.join(s.work, 'status')) is False,
                'Ctrl-D at a running number asks again', s)

    # A line longer than the reader's 80 bytes: the 79 characters it holds
    # are the answer; the rest is dropped with the bell, never the next answer.
    s.line('47405' + ' ' * 74 + '47412')
    settle(s, 'Input loco 2 number', 14, 19)
    check.check(s.shows('Input loco 2 number', 14, 19), 'the rest of an over-long line is no answer', s)
    s.line('47412')
    s.wait_for('  POWER EFFICIENCY  ', 12, 26)

    os.kill(s.program_pid('kolmatrax'), signal.SIGTERM)
    check.equal(s.exit_status(), 128 + signal.SIGTERM, 'exit status after SIGTERM')
    restored, detail = s.terminal_restored()
    check.check(restored, 'terminal restored: %r' % (detail,))


def interrupted_prompt(s):
    # An interrupt while a line is typed ends the program as at any other
    # time. (Sent with kill: Ctrl-C in the pane would end the wrapper too.)
    to_the_routes(s)
    s.keys('m')
    s.wait_for(PROMPT, 1, 0)
    s.keys('Mis')
    s.wait_for(PROMPT + 'Mis', 1, 0)
    os.kill(s.program_pid('kolmatrax'), signal.SIGINT)
    check.equal(s.exit_status(), 128 + signal.SIGINT, 'interrupt at a prompt')
    restored, detail = s.terminal_restored()
    check.check(restored, 'interrupt at a prompt: terminal restored: %r' % (detail,))


def input_ends_at_a_prompt(s):
    # Standard input closed at a line prompt: a clean end.
    check.equal(s.exit_status(), 0, 'end of input at a prompt')
    restored, detail = s.terminal_restored()
    check.check(restored, 'end of input at a prompt: terminal restored: %r' % (detail,))


def scenario(command, steps):
    """Runs steps on a fresh session; a screen that never comes is a failure
    like any other, and the other scenarios still run."""
    with Session(command, folder) as s:
        try:
            steps(s)
        except Exception as failure:  # a screen that never came, a session that died
            check.check(False, '%s: %s' % (steps.__name__, failure))


try:
    scenario(program, search_prompt)
    scenario(program, number_prompts)
    scenario(program, interrupted_prompt)
    scenario("printf 'dm' | %s" % program, input_ends_at_a_prompt)
finally:
    shutil.rmtree(folder, ignore_errors=True)

check.finish()
