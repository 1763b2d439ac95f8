#!/usr/bin/env python3
"""Compiles every GLSL program of a folder with the OpenGL device's prelude inserted behind
its "#version 120" line, the stage taken from the name (x.vert.glsl, x.frag.glsl).

check_glsl.py <glslangValidator> <GlslPrelude.cpp> <folder>
"""
import pathlib
import subprocess
import sys
import tempfile


def prelude(source):
    text = pathlib.Path(source).read_text()
    start = text.index('R"(') + 3
    return text[start:text.index(')"', start)]


def main():
    validator, prelude_source, folder = sys.argv[1:4]
    inserted = prelude(prelude_source)
    programs = sorted(pathlib.Path(folder).glob('*.glsl'))
    if not programs:
        print(f'no GLSL programs in {folder}')
        return 1
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        for program in programs:
            stage = program.name.split('.')[-2]
            if stage not in ('vert', 'frag'):
                print(f'{program.name}: the name gives no stage')
                failures += 1
                continue
            first, _, rest = program.read_text().partition('\n')
            if first.strip() != '#version 120':
                print(f'{program.name}: does not start with "#version 120"')
                failures += 1
                continue
            checked = pathlib.Path(scratch) / f'{program.stem}.{stage}'
            checked.write_text(first + '\n' + inserted + rest)
            result = subprocess.run([validator, str(checked)], capture_output=True, text=True)
            status = 'ok' if result.returncode == 0 else 'FAILED'
            print(f'{program.name}: {status}')
            if result.returncode != 0:
                print(result.stdout + result.stderr)
                failures += 1
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
