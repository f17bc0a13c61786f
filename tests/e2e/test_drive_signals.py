"""SIGINT, SIGTERM and SIGHUP in the middle of a drive: the program ends
with the signal and the terminal is back in its normal mode (the line
discipline as before, the alternate screen left, the cursor shown)."""

import os
import shutil
import signal
import tempfile

from cab_session import drive_to_cab, write_standing_database
from tmux_harness import Checker, Session, parse_args

args = parse_args()
program = os.path.join(args.bin, 'kolmatrax')
check = Checker()
folder = tempfile.mkdtemp(prefix='kolmatrax-signals-')
write_standing_database(folder)

try:
    for name, number in (('SIGINT', signal.SIGINT), ('SIGTERM', signal.SIGTERM), ('SIGHUP', signal.SIGHUP)):
        with Session(program, folder) as s:
            drive_to_cab(s)
            s.keys('3')  # the train is being driven: a key in the cab, frames running
            os.kill(s.program_pid('kolmatrax'), number)
            check.equal(s.exit_status(), 128 + number, '%s during a drive: exit status' % name, s)
            restored, detail = s.terminal_restored()
            check.check(restored, '%s during a drive: terminal restored: %r' % (name, detail))
finally:
    shutil.rmtree(folder, ignore_errors=True)

check.finish()
