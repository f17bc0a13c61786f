"""Every way out leaves the terminal as it was found: signals, the end of
input, and a terminal too small to play in."""

import os
import signal
import time

from tmux_harness import Checker, Session, parse_args

args = parse_args()
program = os.path.join(args.bin, 'kolmatrax')
check = Checker()

for name, number in (('SIGINT', signal.SIGINT), ('SIGTERM', signal.SIGTERM), ('SIGHUP', signal.SIGHUP)):
    with Session(program, args.db) as s:
        s.wait_for('D - Drive a Train', 11, 24)
        os.kill(s.program_pid('kolmatrax'), number)
        check.equal(s.exit_status(), 128 + number, '%s exit status' % name)
        restored, detail = s.terminal_restored()
        check.check(restored, '%s: terminal restored: %r' % (name, detail))

# Standard input closed while the menu waits for a key: a clean end.
with Session("printf 'x ' | %s" % program, args.db) as s:
    check.equal(s.exit_status(), 0, 'end of input exit status')
    restored, detail = s.terminal_restored()
    check.check(restored, 'end of input: terminal restored: %r' % (detail,))

# Too small a terminal: one clear line and status 1, nothing drawn.
with Session(program, args.db, width=70, height=20) as s:
    check.equal(s.exit_status(), 1, 'small terminal exit status')
    check.check(s.shows('at least 80 columns by 25 rows'), 'the needed size is named', s)
    check.check(not s.shows('KOLMATRAX - RAILWAY SIMULATOR'), 'nothing is drawn', s)

check.finish()
