#!/usr/bin/env python3
"""Checks a compiled help file the way the Help page will use it: it opens with an independent
CHM reader, holds the table of contents and home page under the names the page asks for, and
every table-of-contents entry, link, picture and style sheet inside it resolves to a file in it.

Usage: check-help-file.py vorn.chm
"""
import html.parser
import os
import posixpath
import subprocess
import sys
import tempfile
import urllib.parse

CONTENTS = 'Table of Contents.hhc'
HOME = 'Introduction/introduction.html'


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.targets = []   # links, pictures and style sheets
        self.entries = []   # table-of-contents entries (Name, Local)
        self._name = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for key in ('href', 'src'):
            if attrs.get(key):
                self.targets.append(attrs[key])
        if tag == 'param':
            name, value = (attrs.get('name') or '').lower(), attrs.get('value')
            if name == 'name':
                self._name = value
            elif name == 'local':
                self.entries.append((self._name, value))


def internal(target):
    parts = urllib.parse.urlsplit(target)
    return not parts.scheme and not parts.netloc and parts.path


def main():
    chm = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        result = subprocess.run(['extract_chmLib', chm, folder], capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f'{chm}: not a readable CHM file: {result.stdout}{result.stderr}')
        files = set()
        for root, _, names in os.walk(folder):
            for name in names:
                files.add(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, '/'))
        for needed in (CONTENTS, HOME):
            if needed not in files:
                failures.append(f'missing {needed}')

        if CONTENTS in files:
            toc = Links()
            toc.feed(open(os.path.join(folder, CONTENTS), encoding='latin-1').read())
            if not toc.entries:
                failures.append('the table of contents has no entries')
            for name, local in toc.entries:
                if not name:
                    failures.append(f'a table-of-contents entry for {local} has no name')
                if urllib.parse.urlsplit(local).path not in files:
                    failures.append(f'table of contents: "{name}" -> {local} is not in the file')

        pages = sorted(f for f in files if f.endswith('.html'))
        for page in pages:
            links = Links()
            links.feed(open(os.path.join(folder, page), encoding='latin-1').read())
            for target in links.targets:
                if not internal(target):
                    continue
                path = posixpath.normpath(posixpath.join(posixpath.dirname(page), urllib.parse.urlsplit(target).path))
                if path not in files:
                    failures.append(f'{page}: link {target} is not in the file')
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(1)
    print(f'{chm}: {len(pages)} pages, every entry and link resolves')


if __name__ == '__main__':
    main()
