#!/usr/bin/env python3
"""Writes the fixed corpus of every fuzz target into corpus/<target>/.

Run from anywhere; the files are small and checked in, so this is only needed
to change them. Photo seeds are made with ImageMagick's `convert`."""
import os
import struct
import subprocess
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CAPACITIES = [120, 50, 50, 50, 250, 4, 12, 50, 120, 50, 50, 120, 50, 120, 250,
              50, 50, 50, 50, 50, 250, 2, 250, 250, 250, 250, 250, 250]
RECORD = sum(c + 1 for c in CAPACITIES)
assert RECORD == 3376


def put(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def record(texts=None, lengths=None, fill=b'\0'):
    texts = texts or {}
    out = bytearray()
    for i, cap in enumerate(CAPACITIES):
        text = texts.get(i, b'')
        length = lengths.get(i, len(text)) if lengths else len(text)
        body = (text + fill * cap)[:cap]
        out += bytes([length]) + body
    return bytes(out)


def card(name, for_sale=True):
    return record({0: name, 1: b'Set Base', 2: 'Pokémon'.encode('cp1252'), 3: b'4/102', 5: b'1999',
                   6: b'12,50', 20: 'Nota con la ì'.encode('cp1252'), 21: 'Sì'.encode('cp1252') if for_sale else b'No',
                   22: b'certificato.pdf', 25: b'Certificato'})


# --- records and catalogs
plain = card(b'Charizard')
over = record({i: b'X' * 3 for i in range(28)}, lengths={i: 255 for i in range(28)}, fill=b'Y')
unassigned = record({0: b'\x81\x8d\x8f\x90\x9d', 1: b' \x81 ', 21: b'\x8dS\xec', 27: b'\x9d' * 250})
controls = record({0: b'\x00\x01 Mew \x1f\x7f', 2: b'\t\r\n', 5: b'\xff\xff\xff\xff', 6: b'abc'},
                  lengths={6: 12}, fill=b'\x1f')
blank_sale = record({0: b'Senza flag', 21: b'  '})

put('record', 'plain', plain)
put('record', 'length-above-capacity', over)
put('record', 'unassigned-bytes', unassigned)
put('record', 'control-characters', controls)
put('record', 'fragment', plain[:700])
put('record', 'empty', b'')

put('catalog', 'empty', b'')
put('catalog', 'one-record', plain)
put('catalog', 'records-and-fragment', plain + card(b'Pikachu', False) + blank_sale + plain[:1000])
put('catalog', 'fragment-only', plain[:RECORD - 1])
put('catalog', 'damaged-records', over + unassigned + controls)
put('catalog', 'all-0xff', b'\xff' * (RECORD * 2 + 5))

# --- password store
with open(os.path.join(HERE, '..', '..', 'resources', 'app', 'unins000.dll'), 'rb') as f:
    shipped = f.read()
put('passwordstore', 'shipped', shipped)
put('passwordstore', 'utf16-bom', '\ufeff[Accesso]\r\nValore=7663\r\n'.encode('utf-16-le'))
put('passwordstore', 'utf8-bom-lf', b'\xef\xbb\xbf[accesso]\nvalore = 76635E65C6943D30B5B9C3FA84CD\n')
put('passwordstore', 'missing-section', b'[Altro]\r\nValore=76635E\r\n')
put('passwordstore', 'missing-key', b'[Accesso]\r\nChiave=76635E\r\n[Dopo]\r\n')
put('passwordstore', 'not-hex', b'[Accesso]\r\nValore=7G63\r\n')
put('passwordstore', 'odd-digits-quoted', b'[Accesso]\r\nValore="76635"\r')
put('passwordstore', 'binary', bytes(range(256)) * 2)
put('passwordstore', 'long-value', b'[Accesso]\r\nValore=' + b'A1' * 3000 + b'\r\n')
put('passwordstore', 'many-blank-lines', b'\r\n' * 2000 + b'[Accesso]\nValore=00')
put('passwordstore', 'no-line-end', b'[Accesso]Valore=76')
put('passwordstore', 'empty', b'')

# --- photos
def png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)


with tempfile.TemporaryDirectory() as tmp:
    def convert(args, ext):
        out = os.path.join(tmp, 'out.' + ext)
        subprocess.run(['convert'] + args + [out], check=True)
        with open(out, 'rb') as f:
            return f.read()

    jpeg = convert(['-size', '24x16', 'gradient:red-blue', '-quality', '60'], 'jpg')
    png = convert(['-size', '12x9', 'xc:yellow'], 'png')
    bmp = convert(['-size', '10x6', 'xc:green', '-type', 'TrueColor'], 'bmp')
    gif = convert(['-size', '8x8', 'xc:white'], 'gif')

put('photo', 'small.jpg', jpeg)
put('photo', 'small.png', png)
put('photo', 'small.bmp', bmp)
put('photo', 'small.gif', gif)
put('photo', 'truncated.jpg', jpeg[:len(jpeg) // 2])
put('photo', 'header-only.jpg', jpeg[:20])
# The JPEG's frame header (SOF0) announcing 65500 x 65500.
sof = jpeg.find(b'\xff\xc0')
put('photo', 'huge-sof.jpg', jpeg[:sof + 5] + struct.pack('>HH', 65500, 65500) + jpeg[sof + 9:])
# A PNG whose header announces 40000 x 40000 (beyond the limit) and one of
# 9000 x 9000 (within it) with a few bytes of data.
ihdr_at = png.find(b'IHDR')
for name, side in (('huge-ihdr.png', 40000), ('lying-ihdr.png', 9000)):
    ihdr = struct.pack('>II', side, side) + png[ihdr_at + 12:ihdr_at + 17]
    put('photo', name, png[:ihdr_at - 4] + png_chunk(b'IHDR', ihdr) + png[ihdr_at + 21:])
# A BMP whose header announces 30000 x -30000 pixels over its 240 bytes.
put('photo', 'lying-header.bmp', bmp[:18] + struct.pack('<ii', 30000, -30000) + bmp[26:])
put('photo', 'text.jpg', b'questa non e una foto\n')
put('photo', 'empty.jpg', b'')
put('photo', 'svg.jpg', b'<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"/>')

# CSV files for the command-line import, as spreadsheets and editors save
# them.
HEADER = ['Titolo', 'Tipologia', 'Editore', 'Serie', 'Anno', 'Valore', 'In vendita', 'Note']
ROWS = [['Charizard', 'Set Base', 'Pokémon', '4/102', '1999', '250,00', 'sì', 'Prima edizione'],
        ['Blastoise', 'Set Base', 'Pokémon', '2/102', '1999', '80', 'no', '']]


def csv(rows, sep=';', end='\r\n', quote_all=False):
    def cell(text):
        if quote_all or any(c in text for c in (sep, '"', '\r', '\n')):
            return '"' + text.replace('"', '""') + '"'
        return text
    return end.join(sep.join(cell(c) for c in row) for row in rows) + end


put('csvimport', 'semicolon-crlf.csv', csv([HEADER] + ROWS).encode('utf-8'))
put('csvimport', 'bom-semicolon.csv', b'\xef\xbb\xbf' + csv([HEADER] + ROWS).encode('utf-8'))
put('csvimport', 'comma-lf.csv', csv([HEADER] + ROWS, sep=',', end='\n').encode('utf-8'))
put('csvimport', 'tab-cr.csv', csv([HEADER] + ROWS, sep='\t', end='\r').encode('utf-8'))
put('csvimport', 'windows-1252.csv', csv([HEADER] + ROWS + [['Mew', 'Promo', 'Pokémon', '8', '2000', '1.234,50',
                                                             'x', 'perfetta – €']]).encode('cp1252'))
put('csvimport', 'quoted-newlines.csv', csv([HEADER, ['Pikachu "Illustrator"', 'Promo', 'Pokémon', '', '1998',
                                                      '10,00', 'no', 'riga uno\r\nriga due; con ;\nfine']],
                                            quote_all=True).encode('utf-8'))
put('csvimport', 'unclosed-quote.csv', csv([HEADER]).encode('utf-8') + b'"Mewtwo;Promo\r\n')
put('csvimport', 'text-after-quote.csv', csv([HEADER]).encode('utf-8') + b'"Mewtwo"x;Promo\r\n')
put('csvimport', 'problems.csv', csv([HEADER, ['Lugia ✓', 'Neo', 'Pokémon', '9/111', '2000', 'tanto', 'forse',
                                               'x' * 300, 'di troppo']]).encode('utf-8'))
put('csvimport', 'duplicate-column.csv', csv([['Titolo', 'titolo'], ['Ho-Oh', 'Ho-Oh']]).encode('utf-8'))
put('csvimport', 'no-field-column.csv', csv([['Nome', 'Prezzo'], ['Ho-Oh', '5']]).encode('utf-8'))
put('csvimport', 'blank-lines.csv', b'\r\n\r\n' + csv([HEADER, [], ['Eevee']]).encode('utf-8') + b'\n\n;;;\r')
put('csvimport', 'unassigned-bytes.csv', b'Titolo;Note\r\nAbra\x81;\x8d\x8f\x90\x9d\r\n')
put('csvimport', 'no-final-line-end.csv', b'Titolo,Anno\nGengar,1999')
put('csvimport', 'empty.csv', b'')
