"""The real kolmatrax at 80x25, from the main menu into the help: the main
help menu, a sub-menu, one page read from the database folder, keys other
than H ignored on the page, and back by S to the main menu."""

import os
import time

from tmux_harness import Checker, Session, parse_args

args = parse_args()
program = os.path.join(args.bin, 'kolmatrax')
check = Checker()
with open(os.path.join(args.db, 'intro.hlp')) as page:
    first_line = page.readline().rstrip('\n')

with Session(program, args.db) as s:
    s.wait_for('H - Help and Information', 12, 24)
    s.keys('h')
    s.wait_for(' KOLMATRAX MAIN HELP MENU ', 10, 23)
    check.equal(s.attr(10, 23), 0x40, 'help menu title colour', s)
    check.equal(s.text(13, 26, 19), 'B - Using KOLMATRAX', 'help menu entry')
    check.equal(s.attr(13, 26), 0x17, 'help menu entries are light grey on blue', s)
    check.equal(s.attr(22, 5), 0x17, 'the help menu screen is blue', s)
    check.equal(s.attr(3, 20), 0x20, 'under the green title box', s)

    s.keys('A')
    s.wait_for(' About KOLMATRAX ', 10, 28)
    check.equal(s.text(15, 26, 23), 'D - Information Sources', 'general help entry')
    s.keys('a')
    s.wait_for(' Introducing KOLMATRAX ', 1, 29)
    s.wait_for('Press `H` to continue with HELP', 23, 23)
    check.equal(s.text(3).rstrip(), first_line, 'the page comes from intro.hlp in the database folder', s)
    check.equal(s.attr(1, 29), 0x40, 'page title colour', s)
    check.equal(s.attr(3, 0), 0x17, 'page text colour', s)

    before = s.screen()
    s.keys('s', 'Space', 'q', 'A')
    time.sleep(0.5)
    check.equal(s.screen(), before, 'only H leaves a page')

    s.keys('H')
    s.wait_for(' About KOLMATRAX ', 10, 28)
    s.keys('s')
    s.wait_for(' KOLMATRAX MAIN HELP MENU ', 10, 23)
    s.keys('S')
    s.wait_for('F - Finish Playing Kolmatrax', 15, 22)
    check.equal(s.attr(12, 24), 0x07, 'the main menu is light grey on black again', s)
    check.equal(s.attr(20, 5), 0x07, 'the main menu screen is black again', s)
    s.keys('f')
    s.wait_for('Thank you for playing KOLMATRAX - Press a Key', 15, 15)
    s.keys('z')
    check.equal(s.exit_status(), 0, 'exit status')

check.finish()
