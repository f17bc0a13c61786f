"""cmake --install of the build into a staging folder (DESTDIR) under a
prefix, the installed tree then moved elsewhere: the programs, the database
folder with the help pages and the manual pages are in place, and the
installed kolmatrax, started in an empty folder, finds its help by its own
location; started in a folder holding a route catalogue it reads that
folder instead."""

import argparse
import os
import shutil
import subprocess
import tempfile

from fixture_db import write_drive_database
from tmux_harness import Checker, Session

parser = argparse.ArgumentParser()
parser.add_argument('--build', required=True, help='the build folder to install from')
parser.add_argument('--cmake', default='cmake')
args = parser.parse_args()
check = Checker()
PAGES = ['intro.hlp', 'author.hlp', 'bugs.hlp', 'te.hlp', 'rtdet.hlp', 'usintr.hlp', 'route.hlp', 'sched.hlp',
         'power.hlp', 'train.hlp', 'param.hlp', 'start.hlp', 'brake.hlp', 'aws.hlp', 'keys.hlp']

work = tempfile.mkdtemp(prefix='kolmatrax-install-')
try:
    stage = os.path.join(work, 'stage')
    environment = dict(os.environ, DESTDIR=stage)
    installed = subprocess.run([args.cmake, '--install', args.build, '--prefix', '/opt/kolmatrax'],
                               env=environment, capture_output=True, text=True)
    check.equal(installed.returncode, 0, 'cmake --install: %s%s' % (installed.stdout, installed.stderr))

    # Moved away from the prefix it was installed for: nothing may depend on it.
    tree = os.path.join(work, 'moved')
    shutil.move(os.path.join(stage, 'opt', 'kolmatrax'), tree)
    for program in ('kolmatrax', 'kolmatrax-data'):
        check.check(os.access(os.path.join(tree, 'bin', program), os.X_OK), 'bin/%s is installed' % program)
    database = os.path.join(tree, 'share', 'kolmatrax', 'db')
    for page in PAGES:
        check.check(os.path.isfile(os.path.join(database, page)), 'help page %s is installed' % page)
    check.check(not os.path.exists(os.path.join(database, '.stamp')), 'no build stamp in the database folder')
    for page in ('man6/kolmatrax.6', 'man1/kolmatrax-data.1'):
        path = os.path.join(tree, 'share', 'man', page)
        check.check(os.path.isfile(path), 'manual page %s is installed' % page)
        if os.path.isfile(path) and shutil.which('groff'):
            shown = subprocess.run(['groff', '-man', '-Tutf8', '-ww', '-z', path], capture_output=True, text=True)
            check.equal(shown.stderr, '', 'groff warnings for %s' % page)

    program = os.path.join(tree, 'bin', 'kolmatrax')
    with open(os.path.join(database, 'keys.hlp')) as page:
        first_line = page.readline().rstrip('\n')
    empty = os.path.join(work, 'empty')
    os.mkdir(empty)
    with Session(program, empty) as s:
        s.wait_for('H - Help and Information', 12, 24)
        s.keys('h', 'b', 'j')
        s.wait_for(' Summary of Control Keys ', 1, 27)
        check.equal(s.text(3).rstrip(), first_line, 'the installed help page is found', s)
        check.check(not s.shows('ERROR'), 'no error line', s)
        s.keys('h', 's', 's', 'f')
        s.wait_for('Thank you for playing KOLMATRAX - Press a Key', 15, 15)
        s.keys('z')
        check.equal(s.exit_status(), 0, 'exit status')
    check.equal(os.listdir(empty), [], 'nothing written to the working folder')

    own = os.path.join(work, 'own')
    write_drive_database(own)
    with Session(program, own) as s:
        s.wait_for('D - Drive a Train', 11, 24)
        s.keys('d')
        s.wait_for('  **  SELECT A ROUTE  **  ', 2, 10)
        check.equal(s.text(9, 0, 17), 'Fixture Main Line', 'a working folder with ROUTE.rou comes first', s)

    # A database named with --db that has no help pages: they come from the
    # installed database.
    with Session('%s --db %s' % (program, own), empty) as s:
        s.wait_for('H - Help and Information', 12, 24)
        s.keys('h', 'b', 'j')
        s.wait_for(' Summary of Control Keys ', 1, 27)
        check.equal(s.text(3).rstrip(), first_line, 'a page the --db folder lacks comes from the installed one', s)

    # The data tools' drives find the installed database as kolmatrax does,
    # and name the folder when it is not a database.
    tool = os.path.join(tree, 'bin', 'kolmatrax-data')
    runtime = subprocess.run([tool, 'runtime', '--csv'], cwd=empty, capture_output=True, text=True, timeout=300)
    check.equal(runtime.returncode, 0, 'runtime in an empty folder drives the installed database: %s'
                % runtime.stderr)
    check.check(runtime.stdout.startswith('mileage,name,'), 'runtime tables it: %r' % runtime.stdout[:80])
    refused = subprocess.run([tool, 'profile', '--db', empty], cwd=work, capture_output=True, text=True)
    check.equal((refused.returncode, refused.stderr),
                (2, 'kolmatrax-data profile: %s is not a database folder: it has no route catalogue ROUTE.rou '
                    '(name one with --db)\n' % empty), 'profile names a folder that is not a database')
finally:
    shutil.rmtree(work, ignore_errors=True)

check.finish()
