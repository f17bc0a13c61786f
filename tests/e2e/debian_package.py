"""The Debian package made by CPack: it holds both programs, the database
with its help pages and the manual pages under /usr, declares ncurses among
its dependencies and recommends SDL2; unpacked with dpkg-deb -x into a
scratch folder, its kolmatrax started in an empty folder reaches the main
menu and finds its help."""

import argparse
import glob
import os
import shutil
import subprocess
import tempfile

from tmux_harness import Checker, Session

parser = argparse.ArgumentParser()
parser.add_argument('--build', required=True, help='the build folder to package')
parser.add_argument('--cpack', default='cpack')
args = parser.parse_args()
check = Checker()

if not shutil.which('dpkg-deb'):
    print('dpkg-deb is missing: package test skipped')
    raise SystemExit(77)

work = tempfile.mkdtemp(prefix='kolmatrax-deb-')
try:
    made = subprocess.run([args.cpack, '--config', os.path.join(args.build, 'CPackConfig.cmake'), '-B', work],
                          capture_output=True, text=True)
    check.equal(made.returncode, 0, 'cpack: %s%s' % (made.stdout, made.stderr))
    packages = glob.glob(os.path.join(work, 'kolmatrax_*.deb'))
    check.equal(len(packages), 1, 'one package made: %s' % os.listdir(work))
    package = packages[0]

    fields = subprocess.run(['dpkg-deb', '-f', package, 'Package', 'Depends', 'Recommends'],
                            capture_output=True, text=True).stdout
    check.check('Package: kolmatrax' in fields, 'package name: %s' % fields)
    depends = next((line for line in fields.splitlines() if line.startswith('Depends:')), '')
    check.check('libncursesw6' in depends, 'ncurses is a dependency: %s' % depends)
    check.check('sdl2' not in depends.lower(), 'SDL2 is not required: %s' % depends)
    check.check('libsdl2' in fields, 'SDL2 is recommended: %s' % fields)

    tree = os.path.join(work, 'unpacked')
    unpacked = subprocess.run(['dpkg-deb', '-x', package, tree], capture_output=True, text=True)
    check.equal(unpacked.returncode, 0, 'dpkg-deb -x: %s' % unpacked.stderr)
    usr = os.path.join(tree, 'usr')
    for program in ('kolmatrax', 'kolmatrax-data'):
        check.check(os.access(os.path.join(usr, 'bin', program), os.X_OK), 'bin/%s is packaged' % program)
    database = os.path.join(usr, 'share', 'kolmatrax', 'db')
    for name in ('ROUTE.rou', 'CLASS.cls', 'intro.hlp', 'keys.hlp'):
        check.check(os.path.isfile(os.path.join(database, name)), '%s is packaged' % name)
    for page in ('man6/kolmatrax.6', 'man1/kolmatrax-data.1'):
        check.check(os.path.isfile(os.path.join(usr, 'share', 'man', page)), 'manual page %s is packaged' % page)

    empty = os.path.join(work, 'empty')
    os.mkdir(empty)
    with Session(os.path.join(usr, 'bin', 'kolmatrax'), empty) as s:
        s.wait_for('D - Drive a Train', 11, 24)
        s.keys('h', 'b', 'j')
        s.wait_for(' Summary of Control Keys ', 1, 27)
        check.check(not s.shows('ERROR'), 'the packaged help is found', s)
        s.keys('h', 's', 's', 'f')
        s.wait_for('Thank you for playing KOLMATRAX - Press a Key', 15, 15)
        s.keys('z')
        check.equal(s.exit_status(), 0, 'exit status')
    check.equal(os.listdir(empty), [], 'nothing written to the working folder')
finally:
    shutil.rmtree(work, ignore_errors=True)

check.finish()
