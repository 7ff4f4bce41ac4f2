#!/usr/bin/env python3
"""Draws the pictures the website pages load from the site's option/ folder (map pictures,
buttons, status and "new" icons, the recommended page's marks), and the search button of
the search-script pages (--search, into DaDivu/image/).

With --headings it draws the heading pictures of the list pages (the station and the
area lists of each kind, public and member area) into option/.

Each picture is an HTML box drawn by headless Chromium into one screenshot, cut out
and written as a GIF (palette of the colours used, first colour transparent where the
box asks for it). Run by hand when a picture changes:

    tools/make_map_pictures.py share/Html/option
    tools/make_map_pictures.py share/Html/option reference.gif up-new.gif   # only these
    tools/make_map_pictures.py --search share/site/DaDivu/image
    tools/make_map_pictures.py --headings share/Html/option
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

# name, width, height, HTML inside the box, transparent background
KINDS = [('k_', '#c0392b'), ('z_', '#1f618d'), ('p_', '#1e8449')]
PICTURES = [
    ('maphelp.gif', 96, 24, '<div class="btn">地図の使い方</div>', False),
    ('tab_bukken.gif', 120, 24, '<div class="tab">物件リスト</div>', False),
    ('tab_local.gif', 120, 24, '<div class="tab local">地域情報リスト</div>', False),
    ('descript.gif', 96, 22, '<div class="btn">詳細を見る</div>', False),
    ('point.gif', 32, 32, '<div class="pin" style="background:#d62d20"></div>', True),
    ('key.gif', 50, 38, '<div class="key">会員<br>限定</div>', False),
]
for prefix, colour in KINDS:
    for member in ('', 'kaiin_'):
        PICTURES.append((prefix + member + 'syodan.gif', 80, 22,
                         '<div class="badge" style="background:%s">商談中</div>' % colour, False))
        PICTURES.append((prefix + member + 'reach.gif', 80, 22,
                         '<div class="badge" style="background:#777">成約済</div>', False))
        # first "new" icon (today's arrivals and updates), second (within a week of arrival)
        PICTURES.append((prefix + member + 'pic_new.gif', 48, 20,
                         '<div class="badge square" style="background:#e60012">NEW</div>', False))
        PICTURES.append((prefix + member + 'pic_new1.gif', 48, 20,
                         '<div class="badge square" style="background:#f39800">NEW</div>', False))
PICTURES += [
    ('reference.gif', 96, 22, '<div class="btn square">お問い合わせ</div>', False),
    # recommended page: new property, changed rent, a cell without a picture
    ('up-new.gif', 36, 16, '<div class="mark" style="background:#e60012">新着</div>', False),
    ('up-down.gif', 56, 16, '<div class="mark" style="background:#1f618d">賃料変更</div>', False),
    ('nowprinting.gif', 120, 90, '<div class="key now"><span>NOW PRINTING<br><small>画像準備中</small></span></div>', False),
    # recommended page: the cell picture of a property under negotiation, contracted, held
    ('pic_syodan.gif', 120, 90, '<div class="key now" style="color:#c0392b"><span>商談中</span></div>', False),
    ('pic_reach.gif', 120, 90, '<div class="key now" style="color:#555"><span>成約済</span></div>', False),
    ('pic_stop.gif', 120, 90, '<div class="key now" style="color:#1f618d"><span>部屋止</span></div>', False),
]
for n in range(1, 5):
    PICTURES.append(('layout%d.gif' % n, 50, 38, '<div class="key">間取%d<br>会員</div>' % n, False))
for n in range(1, 21):
    PICTURES.append(('picture%d.gif' % n, 50, 38, '<div class="key">写真%d<br>会員</div>' % n, False))
# The list pages' headings: 309 x 50, the size the appearance editor shows them in.
HEADING_PICTURES = []
for prefix, colour in KINDS:
    for member in ('', 'kaiin_'):
        mark = '<span class="member">会員</span>' if member else ''
        HEADING_PICTURES.append((prefix + member + 'pic_bukenichiran.gif', 309, 50,
                                 '<div class="heading" style="border-color:%s;color:%s">%s物件一覧</div>'
                                 % (colour, colour, mark), False))
        HEADING_PICTURES.append((prefix + member + 'pic_areaichiran.gif', 309, 50,
                                 '<div class="heading" style="border-color:%s;color:%s">%sエリア別物件一覧</div>'
                                 % (colour, colour, mark), False))
SEARCH_PICTURES = [('search.gif', 88, 26, '<div class="btn">この条件で検索</div>', False)]

STYLE = """
body { margin: 0; background: #ff00ff; font-family: 'Noto Sans CJK JP', sans-serif; }
.box { position: absolute; overflow: hidden; }
.box > div { box-sizing: border-box; width: 100%; height: 100%; display: flex;
  align-items: center; justify-content: center; text-align: center; }
.btn { background: #2e6da4; color: #fff; font-size: 12px; border-radius: 4px; }
.tab { background: #f0ad4e; color: #fff; font-size: 12px; font-weight: bold;
  border-radius: 6px 6px 0 0; }
.tab.local { background: #5cb85c; }
.badge { color: #fff; font-size: 12px; font-weight: bold; border-radius: 3px; }
.mark { color: #fff; font-size: 10px; font-weight: bold; }
.square { border-radius: 0; }
.now { font-size: 14px !important; line-height: 18px !important; font-weight: bold; }
.now small { font-size: 11px; font-weight: normal; }
.key { background: #eee; color: #555; font-size: 10px; line-height: 12px; border: 1px solid #aaa; }
.heading { background: #fff; font-size: 22px; font-weight: bold; border-left: 10px solid;
  border-bottom: 2px solid; justify-content: flex-start !important; padding-left: 14px; }
.member { font-size: 12px; color: #fff; background: #b8860b; border-radius: 3px; padding: 2px 5px;
  margin-right: 8px; }
.pin { width: 18px !important; height: 18px !important; margin: 3px 0 0 4px;
  border-radius: 50% 50% 50% 0; transform: rotate(-45deg); border: 2px solid #fff; }
"""


def layout(pictures):
    x, y, row, boxes = 4, 4, 0, []
    for name, w, h, html, clear in pictures:
        if x + w > 1200:
            x, y, row = 4, y + row + 4, 0
        boxes.append((name, x, y, w, h, html, clear))
        x += w + 4
        row = max(row, h)
    return boxes, y + row + 4


def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, idat, width = 8, b'', 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour in (2, 6)
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for r in range(height):
        f = raw[r * (stride + 1)]
        line = bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, channels)])
        prev = line
    return rows


def lzw(indices):
    # Codes of 9 bits with a clear code before the table would grow: plain but valid.
    clear, end, out, bits, nbits, count = 256, 257, bytearray(), 0, 0, 0

    def put(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += 9
        while nbits >= 8:
            out.append(bits & 255)
            bits >>= 8
            nbits -= 8

    put(clear)
    for i in indices:
        if count == 250:
            put(clear)
            count = 0
        put(i)
        count += 1
    put(end)
    if nbits:
        out.append(bits & 255)
    return out


def write_gif(path, pixels, transparent):
    h, w = len(pixels), len(pixels[0])
    palette, indices = [], []
    key = (255, 0, 255)
    if transparent:
        palette.append(key)
    for row in pixels:
        for p in row:
            if transparent and max(abs(p[0] - 255), p[1], abs(p[2] - 255)) < 60:
                p = key
            elif not transparent and p == key:
                p = (255, 255, 255)
            if p not in palette:
                if len(palette) == 256:
                    p = min(palette, key=lambda q: sum((a - b) ** 2 for a, b in zip(p, q)))
                else:
                    palette.append(p)
            indices.append(palette.index(p))
    table = b''.join(bytes(p) for p in palette) + b'\0' * (3 * (256 - len(palette)))
    gif = b'GIF89a' + struct.pack('<HHBBB', w, h, 0xF7, 0, 0) + table
    if transparent:
        gif += b'\x21\xF9\x04\x01\0\0\0\0'
    gif += b'\x2C' + struct.pack('<HHHHB', 0, 0, w, h, 0) + b'\x08'
    data = lzw(indices)
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        gif += bytes([len(chunk)]) + chunk
    gif += b'\0\x3B'
    open(path, 'wb').write(gif)


def main():
    choice = {'--search': SEARCH_PICTURES, '--headings': HEADING_PICTURES}.get(sys.argv[1])
    target = sys.argv[2] if choice is not None else sys.argv[1]
    names = sys.argv[2:] if choice is None else []
    pictures = choice if choice is not None else [p for p in PICTURES if not names or p[0] in names]
    boxes, height = layout(pictures)
    html = '<html><head><meta charset="utf-8"><style>%s</style></head><body>' % STYLE
    for name, x, y, w, h, inner, clear in boxes:
        html += '<div class="box" style="left:%dpx;top:%dpx;width:%dpx;height:%dpx">%s</div>' % (x, y, w, h, inner)
    html += '</body></html>'
    with tempfile.TemporaryDirectory() as tmp:
        page = os.path.join(tmp, 'sheet.html')
        shot = os.path.join(tmp, 'sheet.png')
        open(page, 'w', encoding='utf-8').write(html)
        subprocess.run(['chromium', '--headless', '--no-sandbox', '--disable-gpu', '--hide-scrollbars',
                        '--window-size=1210,%d' % height, '--screenshot=' + shot, 'file://' + page],
                       check=True, capture_output=True)
        sheet = read_png(shot)
    for name, x, y, w, h, inner, clear in boxes:
        write_gif(os.path.join(target, name), [row[x:x + w] for row in sheet[y:y + h]], clear)
        print(name)


main()
