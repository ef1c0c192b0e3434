#!/usr/bin/python3
"""Times one Pillow operation for the image benchmarks, which run this script
and report its figure beside their own.

Usage:
  Pillow_bench.py reduce WIDTH HEIGHT BITS FACTOR
  Pillow_bench.py rotate WIDTH HEIGHT BITS right|left
  Pillow_bench.py resize WIDTH HEIGHT TO_WIDTH TO_HEIGHT box|bilinear [BITS]

BITS 24 works on an RGB image, BITS 32 on an RGBA image, BITS 8 on a
palette image (resize takes 24 unless told). reduce uses
Image.reduce, which refuses palette images, so an 8-bit source is first
converted to RGB as part of the same job; rotate uses Image.transpose;
resize uses Image.resize. Prints the median processor milliseconds of one
operation (comparable with the benchmark's CPU column when the machine is
busy) and the number of runs. Pillow makes a new image every call (its block
cache reuses memory between calls).
"""
import os
import statistics
import sys
import time

from PIL import Image


def random_image(width, height, bits):
    if bits == 8:
        image = Image.frombytes("P", (width, height), os.urandom(width * height))
        image.putpalette(os.urandom(768))
        return image
    if bits == 32:
        return Image.frombytes("RGBA", (width, height), os.urandom(width * height * 4))
    return Image.frombytes("RGB", (width, height), os.urandom(width * height * 3))


def reduce_job(width, height, bits, factor):
    source = random_image(int(width), int(height), int(bits))
    if int(bits) == 8:
        return lambda: source.convert("RGB").reduce(int(factor))
    return lambda: source.reduce(int(factor))


def rotate_job(width, height, bits, direction):
    source = random_image(int(width), int(height), int(bits))
    method = {"right": Image.Transpose.ROTATE_270, "left": Image.Transpose.ROTATE_90}[direction]
    return lambda: source.transpose(method)


def resize_job(width, height, to_width, to_height, filter_name, bits="24"):
    source = random_image(int(width), int(height), int(bits))
    resample = {"box": Image.Resampling.BOX, "bilinear": Image.Resampling.BILINEAR}[filter_name]
    size = (int(to_width), int(to_height))
    return lambda: source.resize(size, resample)


JOBS = {"reduce": reduce_job, "rotate": rotate_job, "resize": resize_job}


def main():
    job = JOBS[sys.argv[1]](*sys.argv[2:])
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
