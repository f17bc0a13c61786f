"""Every source tag in the comments of data/ ([S3], [L21], ...) and in its
tables of heights is listed in data/SOURCES.md, so that a reader of the
repository can follow it; and every CSV text of data/ opens with at least one
comment line, where its sources or estimates are named.

    check_sources.py --data data
"""

import argparse
import glob
import os
import re
import sys

TAG = re.compile(r'\[([A-Z]+[0-9]+)\]')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--data', required=True)
    args = parser.parse_args()
    with open(os.path.join(args.data, 'SOURCES.md')) as f:
        listed = set(re.findall(r'^- \[([A-Z]+[0-9]+)\]', f.read(), re.M))
    failures = 0
    texts = sorted(glob.glob(os.path.join(args.data, '*.csv')) + glob.glob(os.path.join(args.data, 'heights', '*.csv')))
    for path in texts:
        with open(path) as f:
            text = f.read()
        if not text.startswith('#'):
            print('FAIL: %s: no comment line naming its sources' % path)
            failures += 1
        for tag in sorted(set(TAG.findall(text)) - listed):
            print('FAIL: %s: [%s] is not listed in SOURCES.md' % (path, tag))
            failures += 1
    print('%d files, %d sources listed' % (len(texts), len(listed)))
    if failures:
        print('%d failures' % failures)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
