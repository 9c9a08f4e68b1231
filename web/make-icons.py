#!/usr/bin/env python3
"""Makes the installed page's icons from the game's icon art: 192 and 512 px, and a maskable 512 px one
whose art keeps inside the circle a launcher may cut it to. Python's standard library only.

    make-icons.py ICON.png OUTPUT-FOLDER
"""

import os
import struct
import sys
import zlib


def read_png(path):
    with open(path, 'rb') as source:
        data = source.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(f'{path} is no PNG')
    position, idat = 8, b''
    while position < len(data):
        length, kind = struct.unpack('>I4s', data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or colour != 6 or interlace:
                raise ValueError(f'{path}: only 8-bit RGBA without interlacing is read')
        elif kind == b'IDAT':
            idat += body
        position += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, rows


def paeth_rows(pixels):
    """The rows under PNG's Paeth filter, which takes about a third off smooth art."""
    previous = bytes(len(pixels[0]))
    for row in pixels:
        filtered = bytearray(len(row))
        for i, value in enumerate(row):
            left = row[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            filtered[i] = (value - (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        yield b'\4' + bytes(filtered)
        previous = row


def write_png(path, size, pixels):
    raw = b''.join(paeth_rows(pixels))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
                  + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def sample(width, height, rows, x, y):
    """The art's colour at (x, y) in its own pixels, bilinear, alpha-weighted so edges keep their colour."""
    x0, y0 = min(max(int(x), 0), width - 1), min(max(int(y), 0), height - 1)
    x1, y1 = min(x0 + 1, width - 1), min(y0 + 1, height - 1)
    fx, fy = min(max(x - x0, 0), 1), min(max(y - y0, 0), 1)
    total, colour = 0.0, [0.0, 0.0, 0.0]
    for px, py, weight in ((x0, y0, (1 - fx) * (1 - fy)), (x1, y0, fx * (1 - fy)), (x0, y1, (1 - fx) * fy),
                           (x1, y1, fx * fy)):
        pixel = rows[py][px * 4:px * 4 + 4]
        alpha = pixel[3] * weight
        total += alpha
        for c in range(3):
            colour[c] += pixel[c] * alpha
    if total == 0:
        return (0, 0, 0, 0)
    return tuple(round(c / total) for c in colour) + (round(total),)


def icon(art, size, inset, background):
    """The art scaled to size minus inset on each side, over background (None: transparent)."""
    width, height, rows = art
    inner = size - 2 * inset
    pixels = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            if inset <= x < size - inset and inset <= y < size - inset:
                r, g, b, a = sample(width, height, rows, (x - inset + 0.5) * width / inner - 0.5,
                                    (y - inset + 0.5) * height / inner - 0.5)
            else:
                r, g, b, a = 0, 0, 0, 0
            if background is not None:
                r, g, b = (round((c * a + k * (255 - a)) / 255) for c, k in zip((r, g, b), background))
                a = 255
            row += bytes((r, g, b, a))
        pixels.append(row)
    return pixels


def main():
    if len(sys.argv) != 3:
        print('usage: make-icons.py ICON.png OUTPUT-FOLDER', file=sys.stderr)
        return 2
    art = read_png(sys.argv[1])
    os.makedirs(sys.argv[2], exist_ok=True)
    width, height, rows = art
    # The purple behind the slot machine, so the mask's cut lands in the art's own colour.
    background = tuple(rows[height // 2][8 * width // 256 * 4 + 4 * 12:][:3])
    for name, size, inset, behind in (('luckyreels-192.png', 192, 0, None), ('luckyreels-512.png', 512, 0, None),
                                      ('luckyreels-maskable-512.png', 512, 96, background)):
        write_png(os.path.join(sys.argv[2], name), size, icon(art, size, inset, behind))
    return 0


if __name__ == '__main__':
    sys.exit(main())
