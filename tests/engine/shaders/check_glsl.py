#!/usr/bin/env python3
"""Compiles every GLSL program of a folder with the OpenGL device's prelude inserted behind
its "#version 120" line, the stage taken from the name (x.vert.glsl, x.frag.glsl), and checks
that every program the folder's shader texts name is one of them.

check_glsl.py <glslangValidator> <GlslPrelude.cpp> <folder>
"""
import pathlib
import re
import subprocess
import sys
import tempfile


def prelude(source):
    text = pathlib.Path(source).read_text()
    start = text.index('R"(') + 3
    return text[start:text.index(')"', start)]


def missing_programs(folder, programs):
    """The programs named by the folder's shader texts that are not in the folder."""
    present = {program.name.lower() for program in programs}
    missing = []
    for text in sorted(pathlib.Path(folder).glob('*.nsf')):
        for name in re.findall(r'[VP]SProgram\s+"([^"]+)"', text.read_text()):
            if name.lower() not in present:
                missing.append(f'{text.name}: names {name}, which is not in the folder')
    return missing


def main():
    validator, prelude_source, folder = sys.argv[1:4]
    inserted = prelude(prelude_source)
    programs = sorted(pathlib.Path(folder).glob('*.glsl'))
    if not programs:
        print(f'no GLSL programs in {folder}')
        return 1
    failures = 0
    for line in missing_programs(folder, programs):
        print(line)
        failures += 1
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
