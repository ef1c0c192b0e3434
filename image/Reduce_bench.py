#!/usr/bin/python3
"""Times Pillow's integer reduction for Reduce_bench.cpp, which runs this
script and reports its figure beside its own.

Usage: Reduce_bench.py WIDTH HEIGHT BITS FACTOR
BITS 24 reduces an RGB image with Image.reduce; BITS 8 a palette image,
which Pillow must first convert to RGB (reduce refuses palette images), as
the same job. Prints the median processor milliseconds of one reduction and
the number of runs. Pillow makes a new image every call (its block cache
reuses memory between calls).
"""
import os
import statistics
import sys
import time

from PIL import Image


def main():
    width, height, bits, factor = (int(a) for a in sys.argv[1:5])
    if bits == 8:
        source = Image.frombytes("P", (width, height), os.urandom(width * height))
        source.putpalette(os.urandom(768))
        job = lambda: source.convert("RGB").reduce(factor)
    else:
        source = Image.frombytes("RGB", (width, height), os.urandom(width * height * 3))
        job = lambda: source.reduce(factor)
    job()  # warm-up
    times = []
    deadline = time.perf_counter() + 2.0
    while len(times) < 5 or (time.perf_counter() < deadline and len(times) < 200):
        start = time.process_time()
        job()
        times.append(time.process_time() - start)
    print(f"{statistics.median(times) * 1000:.3f} {len(times)}")


if __name__ == "__main__":
    main()
