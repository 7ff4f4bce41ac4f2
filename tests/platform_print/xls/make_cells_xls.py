#!/usr/bin/python3
"""Wrote Cells.xls and Small.xls beside this file once (Debian's python3-xlwt); the tests
read the committed files and never run this script.

    /usr/bin/python3 tests/platform_print/xls/make_cells_xls.py

What it holds, for XlsTemplateReportTest: numbers of every stored form (RK integers,
RK hundredths and halves in one MULRK, a NUMBER, a lone negative RK), TRUE and FALSE,
two long strings that cross the shared string table's CONTINUE records (UTF-16 and
8-bit), a rich text, fonts (italic, underline, colour), a palette colour set by the
workbook, border kinds and colours, alignments, a vertical merge, a hidden row and
column, portrait B4 paper with its margins, and a second sheet. Small.xls: one sheet of
two cells, whose few records a test moves into the compound file's mini stream.
"""
import os
import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))

book = xlwt.Workbook(encoding="utf-8")
book.set_colour_RGB(0x21, 0x12, 0x34, 0x56)
ws = book.add_sheet("書式見本")

# Numbers: A1:C1 adjacent RKs (one MULRK), E1 a NUMBER, G1 a lone RK.
ws.write(0, 0, 1200)
ws.write(0, 1, 0.5)
ws.write(0, 2, 3.14)
ws.write(0, 4, 1234.5678901)
ws.write(0, 6, -7)
ws.write(1, 0, True)
ws.write(1, 1, False)

# Strings that cross the CONTINUE records of the shared string table.
ws.write(2, 0, "".join("物件%03d、" % i for i in range(900)))
ws.write(2, 1, "".join("Room %04d; " % i for i in range(1200)))
ws.write(2, 2, "短い")

rich_bold = xlwt.Font()
rich_bold.bold = True
ws.write_rich_text(3, 0, ("太字", ("と普通", rich_bold), "の文字"))

italic = xlwt.Font()
italic.name = "IPAexGothic"
italic.height = 9 * 20
italic.italic = True
italic.underline = xlwt.Font.UNDERLINE_SINGLE
italic.colour_index = 0x0A  # red in the default palette
s = xlwt.XFStyle()
s.font = italic
s.alignment.horz = xlwt.Alignment.HORZ_CENTER_ACROSS_SEL
s.alignment.vert = xlwt.Alignment.VERT_TOP
s.pattern.pattern = xlwt.Pattern.SOLID_PATTERN
s.pattern.pattern_fore_colour = 0x21
s.borders.left = xlwt.Borders.MEDIUM
s.borders.right = xlwt.Borders.THICK
s.borders.top = xlwt.Borders.HAIR
s.borders.bottom = xlwt.Borders.DASHED
s.borders.left_colour = 0x0A
s.borders.right_colour = 0x0C
s.borders.top_colour = 0x21
s.borders.bottom_colour = 0x40
ws.write(4, 3, "見本", s)

m = xlwt.XFStyle()
m.alignment.horz = xlwt.Alignment.HORZ_JUSTIFIED
m.alignment.vert = xlwt.Alignment.VERT_CENTER
m.alignment.wrap = 1
ws.write_merge(5, 6, 0, 1, "縦結合", m)

ws.write(7, 0, "隠し行")
ws.row(7).hidden = 1
ws.row(5).height = 600
ws.row(5).height_mismatch = 1
ws.col(0).width = 12 * 256
ws.col(2).hidden = 1

ws.paper_size_code = 12
ws.portrait = 1
ws.left_margin = 1.0
ws.right_margin = 0.8
ws.top_margin = 1.2
ws.bottom_margin = 0.4

second = book.add_sheet("二枚目")
second.write(0, 0, "**日付")

book.save(os.path.join(HERE, "Cells.xls"))

small = xlwt.Workbook(encoding="utf-8")
one = small.add_sheet("小さい")
one.write(1, 1, "**送付先")
one.write(2, 0, 42)
small.save(os.path.join(HERE, "Small.xls"))
