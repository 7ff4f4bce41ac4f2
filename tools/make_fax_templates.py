#!/usr/bin/env python3
"""Writes the shipped FAX sheet template workbooks share/Temp/Fax_Template.xlsx and
share/Temp/FaxTemplate_Owner.xlsx (Office Open XML, inline strings).

Every sheet holds the header markers ("**住所", "**送付先", ...) and one data row of
item markers ("**" + a field of the property query or a computed item); each sheet is
also written as its "（バス徒歩非表示）" variant without the walk column.

    python3 tools/make_fax_templates.py        # from the repository root

With --xls PATH it writes instead the same Fax_Template workbook in the binary .xls
format (BIFF8, through Debian's python3-xlwt), as an office that brings its own .xls
templates has them; the tests keep one such copy (tests/platform_print/xls/).
"""
import os
import sys
import zipfile
from xml.sax.saxutils import escape

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "share", "Temp")

STYLES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<fonts count="5">
<font><sz val="11"/><name val="ＭＳ Ｐゴシック"/></font>
<font><b/><sz val="18"/><name val="ＭＳ Ｐゴシック"/></font>
<font><b/><sz val="10"/><name val="ＭＳ Ｐゴシック"/></font>
<font><b/><sz val="14"/><name val="ＭＳ Ｐゴシック"/></font>
<font><sz val="10"/><name val="ＭＳ Ｐゴシック"/></font>
</fonts>
<fills count="3">
<fill><patternFill patternType="none"/></fill>
<fill><patternFill patternType="gray125"/></fill>
<fill><patternFill patternType="solid"><fgColor rgb="FFD9D9D9"/><bgColor indexed="64"/></patternFill></fill>
</fills>
<borders count="2">
<border><left/><right/><top/><bottom/><diagonal/></border>
<border><left style="thin"><color rgb="FF000000"/></left><right style="thin"><color rgb="FF000000"/></right><top style="thin"><color rgb="FF000000"/></top><bottom style="thin"><color rgb="FF000000"/></bottom><diagonal/></border>
</borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="9">
<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>
<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf>
<xf numFmtId="0" fontId="2" fillId="2" borderId="1" xfId="0" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf>
<xf numFmtId="0" fontId="0" fillId="0" borderId="1" xfId="0" applyAlignment="1"><alignment horizontal="left" vertical="center" wrapText="1"/></xf>
<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0" applyAlignment="1"><alignment horizontal="right" vertical="center"/></xf>
<xf numFmtId="0" fontId="3" fillId="0" borderId="0" xfId="0" applyAlignment="1"><alignment horizontal="left" vertical="center"/></xf>
<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0" applyAlignment="1"><alignment horizontal="left" vertical="center" wrapText="1"/></xf>
<xf numFmtId="0" fontId="4" fillId="0" borderId="1" xfId="0" applyAlignment="1"><alignment horizontal="left" vertical="center" wrapText="1"/></xf>
<xf numFmtId="0" fontId="2" fillId="2" borderId="1" xfId="0" applyAlignment="1"><alignment horizontal="center" vertical="center" wrapText="1"/></xf>
</cellXfs>
<cellStyles count="1"><cellStyle name="標準" xfId="0" builtinId="0"/></cellStyles>
</styleSheet>
"""
TITLE, LABEL, BOX, DATE, COMPANY, MESSAGE, DATA, HEAD = 1, 2, 3, 4, 5, 6, 7, 8


def col_name(c):
    s = ""
    c += 1
    while c:
        c, r = divmod(c - 1, 26)
        s = chr(65 + r) + s
    return s


class Sheet:
    def __init__(self, name, widths):
        self.name = name
        self.widths = widths
        self.cells = {}    # (row, col) -> (text, style)
        self.heights = {}
        self.merges = []

    def put(self, row, col, text, style=0, span=1):
        for c in range(col, col + span):
            self.cells[(row, c)] = (text if c == col else "", style)
        if span > 1:
            self.merges.append((row, col, col + span - 1))

    def xml(self):
        out = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
               '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
               'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">',
               '<sheetFormatPr defaultRowHeight="13.5"/>', '<cols>']
        for i, w in enumerate(self.widths):
            out.append('<col min="%d" max="%d" width="%s" customWidth="1"/>' % (i + 1, i + 1, w))
        out.append('</cols><sheetData>')
        for r in sorted({r for r, _ in self.cells} | set(self.heights)):
            attrs = ' r="%d"' % (r + 1)
            if r in self.heights:
                attrs += ' ht="%s" customHeight="1"' % self.heights[r]
            out.append('<row%s>' % attrs)
            for c in sorted(c for rr, c in self.cells if rr == r):
                text, style = self.cells[(r, c)]
                ref = "%s%d" % (col_name(c), r + 1)
                if text:
                    out.append('<c r="%s" s="%d" t="inlineStr"><is><t>%s</t></is></c>' % (ref, style, escape(text)))
                else:
                    out.append('<c r="%s" s="%d"/>' % (ref, style))
            out.append('</row>')
        out.append('</sheetData>')
        if self.merges:
            out.append('<mergeCells count="%d">' % len(self.merges))
            out.extend('<mergeCell ref="%s%d:%s%d"/>' % (col_name(c1), r + 1, col_name(c2), r + 1)
                       for r, c1, c2 in self.merges)
            out.append('</mergeCells>')
        out.append('<pageMargins left="0.5" right="0.5" top="0.6" bottom="0.6" header="0.3" footer="0.3"/>')
        out.append('<pageSetup paperSize="9" orientation="landscape"/>')
        out.append('</worksheet>')
        return "".join(out)


def fax_sheet(name, message, columns):
    """columns: (heading, item key, width); a heading starting with ** is a header marker."""
    widths = [c[2] for c in columns]
    n = len(columns)
    s = Sheet(name, widths)
    half = n // 2
    s.heights[0] = 30
    s.put(0, 0, "ＦＡＸ送信票", TITLE, n)
    s.heights[1] = 20
    s.put(1, 0, "**会社名", COMPANY, half)
    s.put(1, n - 3, "**日付", DATE, 3)
    rows = [("送付先", "**送付先", "発信元", "**発信元"),
            ("FAX番号", "**ToFAX番号", "住所", "**住所"),
            ("電話番号", "**To電話番号", "連絡先", None)]
    for k, (l1, v1, l2, v2) in enumerate(rows):
        r = 2 + k
        s.heights[r] = 18
        s.put(r, 0, l1, LABEL)
        s.put(r, 1, v1, BOX, half - 1)
        s.put(r, half, l2, LABEL)
        if v2:
            s.put(r, half + 1, v2, BOX, n - half - 1)
        else:
            rest = n - half - 1
            s.put(r, half + 1, "**From電話番号", BOX, rest // 2)
            s.put(r, half + 1 + rest // 2, "**FromFAX番号", BOX, rest - rest // 2)
    s.heights[5] = 18
    s.put(5, 0, "件名", LABEL)
    s.put(5, 1, "**要件", BOX, n - 1)
    s.heights[6] = 8
    s.heights[7] = 30
    s.put(7, 0, message, MESSAGE, n)
    s.heights[8] = 20
    s.heights[9] = 18
    for c, (heading, key, _) in enumerate(columns):
        s.put(8, c, heading, HEAD)
        s.put(9, c, "**" + key, DATA)
    return s


AGENT = [("**H物件番号", "物件番号", 10), ("物件名", "物件名", 20), ("所在地", "住所1", 24),
         ("沿線", "沿線", 12), ("**H駅名", "駅名", 10), ("徒歩", "徒歩", 7), ("間取", "間取", 9),
         ("賃料", "賃料", 11), ("管理費", "共益費_管理費", 10), ("状況", "物件状況", 9)]
OWNER = [("**H物件番号", "物件番号", 10), ("物件名", "物件名", 22), ("号室", "号室", 7),
         ("所在地", "住所1", 26), ("間取", "間取", 9), ("賃料", "賃料", 11),
         ("状況", "物件状況", 9), ("確認日", "確認日", 11)]
CUSTOMER = [("**H物件番号", "物件番号", 10), ("物件名", "物件名", 20), ("所在地", "住所1", 24),
            ("沿線", "沿線", 12), ("**H駅名", "駅名", 10), ("徒歩", "徒歩", 7), ("間取", "間取", 9),
            ("賃料", "賃料", 11), ("管理費", "共益費_管理費", 10), ("諸費用", "諸費用(全て)", 16)]

FAX_TEMPLATE = [
    ("元付業者向け", "いつもお世話になっております。下記物件につきまして、現在の募集状況のご確認をお願いいたします。", AGENT),
    ("客付業者向け", "いつもお世話になっております。下記物件をご案内いたします。ご紹介のほどよろしくお願いいたします。", AGENT),
    ("顧客マッチング通常", "ご希望の条件に合う物件をご案内いたします。", CUSTOMER),
    ("顧客マッチング商談中", "ご案内した物件は商談中となりました。", CUSTOMER),
    ("顧客マッチング成約済", "ご案内した物件は成約済となりました。", CUSTOMER),
    ("顧客マッチング部屋止", "ご案内した物件は現在ご案内を停止しております。", CUSTOMER),
    ("顧客マッチング賃料変更", "ご案内した物件の賃料が変更になりました。",
     CUSTOMER[:8] + [("賃料変更", "賃料変更", 11)] + CUSTOMER[8:]),
]
OWNER_TEMPLATE = [("オーナー向け", "いつもお世話になっております。お預かりしている物件の状況をご報告いたします。", OWNER)]


def all_sheets_of(sheets):
    out = []
    for name, message, columns in sheets:
        out.append(fax_sheet(name, message, columns))
        out.append(fax_sheet(name + "（バス徒歩非表示）", message,
                             [c for c in columns if c[1] not in ("徒歩", "バス")]))
    return out


def xls_workbook(path, sheets):
    """The same workbook as workbook() in the binary .xls format."""
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    grey = 0x21
    book.set_colour_RGB(grey, 0xD9, 0xD9, 0xD9)
    black = 0x08

    def font(size, bold=False):
        f = xlwt.Font()
        f.name = "ＭＳ Ｐゴシック"
        f.height = size * 20
        f.bold = bold
        return f

    def style(f, horz=None, wrap=False, boxed=False, filled=False):
        s = xlwt.XFStyle()
        s.font = f
        if horz is not None:
            s.alignment.horz = horz
            s.alignment.vert = xlwt.Alignment.VERT_CENTER
        s.alignment.wrap = 1 if wrap else 0
        if boxed:
            for side in ("left", "right", "top", "bottom"):
                setattr(s.borders, side, xlwt.Borders.THIN)
                setattr(s.borders, side + "_colour", black)
        if filled:
            s.pattern.pattern = xlwt.Pattern.SOLID_PATTERN
            s.pattern.pattern_fore_colour = grey
        return s

    A = xlwt.Alignment
    plain = font(11)
    styles = {
        0: style(plain),
        TITLE: style(font(18, True), A.HORZ_CENTER),
        LABEL: style(font(10, True), A.HORZ_CENTER, boxed=True, filled=True),
        BOX: style(plain, A.HORZ_LEFT, wrap=True, boxed=True),
        DATE: style(plain, A.HORZ_RIGHT),
        COMPANY: style(font(14, True), A.HORZ_LEFT),
        MESSAGE: style(plain, A.HORZ_LEFT, wrap=True),
        DATA: style(font(10), A.HORZ_LEFT, wrap=True, boxed=True),
        HEAD: style(font(10, True), A.HORZ_CENTER, wrap=True, boxed=True, filled=True),
    }
    for s in all_sheets_of(sheets):
        ws = book.add_sheet(s.name)
        ws.row_default_height = 270
        for i, w in enumerate(s.widths):
            ws.col(i).width = int(w * 256)
        for r, ht in s.heights.items():
            ws.row(r).height = int(ht * 20)
            ws.row(r).height_mismatch = 1
        covered = {(r, c) for r, c1, c2 in s.merges for c in range(c1 + 1, c2 + 1)}
        for (r, c), (text, st) in sorted(s.cells.items()):
            if (r, c) not in covered:
                ws.write(r, c, text, styles[st])
        for r, c1, c2 in s.merges:  # the covered cells: blanks of the first cell's style
            ws.merge(r, r, c1, c2, styles[s.cells[(r, c1)][1]])
        ws.left_margin = ws.right_margin = 0.5
        ws.top_margin = ws.bottom_margin = 0.6
        ws.header_margin = ws.footer_margin = 0.3
        ws.paper_size_code = 9
        ws.portrait = 0
    book.save(path)


def workbook(path, sheets):
    all_sheets = all_sheets_of(sheets)
    types = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
             '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">',
             '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>',
             '<Default Extension="xml" ContentType="application/xml"/>',
             '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>',
             '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>']
    rels = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">']
    book = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
            '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>']
    for i, s in enumerate(all_sheets, 1):
        types.append('<Override PartName="/xl/worksheets/sheet%d.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' % i)
        rels.append('<Relationship Id="rId%d" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet%d.xml"/>' % (i, i))
        book.append('<sheet name="%s" sheetId="%d" r:id="rId%d"/>' % (escape(s.name), i, i))
    n = len(all_sheets) + 1
    rels.append('<Relationship Id="rId%d" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>' % n)
    types.append('</Types>')
    rels.append('</Relationships>')
    book.append('</sheets></workbook>')
    root_rels = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                 '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                 '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>'
                 '</Relationships>')
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        def put(name, text):
            info = zipfile.ZipInfo(name, date_time=(2016, 6, 14, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, text.encode("utf-8"))
        put("[Content_Types].xml", "".join(types))
        put("_rels/.rels", root_rels)
        put("xl/workbook.xml", "".join(book))
        put("xl/_rels/workbook.xml.rels", "".join(rels))
        put("xl/styles.xml", STYLES)
        for i, s in enumerate(all_sheets, 1):
            put("xl/worksheets/sheet%d.xml" % i, s.xml())


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--xls":
        xls_workbook(sys.argv[2], FAX_TEMPLATE)
        sys.exit(0)
    os.makedirs(OUT, exist_ok=True)
    workbook(os.path.join(OUT, "Fax_Template.xlsx"), FAX_TEMPLATE)
    workbook(os.path.join(OUT, "FaxTemplate_Owner.xlsx"), OWNER_TEMPLATE)
