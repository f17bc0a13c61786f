"""The real kolmatrax at 80x25: title box, main menu, keys ignored, the
farewell, a clean exit, and almost no processor time while waiting."""

import os
import time

from tmux_harness import Checker, Session, cpu_seconds, parse_args

args = parse_args()
program = os.path.join(args.bin, 'kolmatrax')
check = Checker()

with Session(program, args.db) as s:
    s.wait_for('F - Finish Playing Kolmatrax', 15, 22)
    for row in range(2, 9):
        check.check(all(s.attr(row, col) == 0x20 for col in range(20, 53)),
                    'title box row %d is black on green from column 20 to 52' % row, s)
        check.equal(s.attr(row, 19), 0x07, 'left of the box, row %d' % row)
        check.equal(s.attr(row, 53), 0x07, 'right of the box, row %d' % row)
    check.equal(s.text(3, 20, 33), '  KOLMATRAX - RAILWAY SIMULATOR  ', 'title line')
    check.equal(s.text(4, 20, 33), '          Version 1.02           ', 'version line')
    check.equal(s.text(11, 24, 17), 'D - Drive a Train', 'drive line')
    check.equal(s.text(12, 24, 24), 'H - Help and Information', 'help line')
    check.equal(s.text(15, 22, 28), 'F - Finish Playing Kolmatrax', 'finish line')
    check.equal(s.attr(11, 24), 0x07, 'menu colour')

    # Waiting at the menu costs almost nothing.
    pid = s.program_pid('kolmatrax')
    used_before, started = cpu_seconds(pid), time.time()
    time.sleep(3.0)
    share = (cpu_seconds(pid) - used_before) / (time.time() - started)
    check.check(share < 0.01, 'waiting at the menu used %.2f%% of a core' % (share * 100))

    before = s.screen()
    s.keys('Space', 'x', 'Q', '7')
    time.sleep(0.5)
    check.equal(s.screen(), before, 'a space and unknown keys change nothing')

    s.keys('F')
    s.wait_for('Thank you for playing KOLMATRAX - Press a Key', 15, 15)
    check.check(s.program_pid('kolmatrax') > 0, 'the farewell waits for a key')
    s.keys('z')
    check.equal(s.exit_status(), 0, 'exit status')
    restored, detail = s.terminal_restored()
    check.check(restored, 'terminal back in its normal mode: %r' % (detail,))

check.finish()
