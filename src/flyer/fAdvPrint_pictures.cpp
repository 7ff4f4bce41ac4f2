// fAdvPrint: the pictures of the normal frames (the picture lists filled from the
// property's image rows, the files of the chosen pictures, drawing them fitted into
// the frame's picture box) and the frame selection by the picture boxes.
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTabBar>

#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/shellkt/mShellKt_text.h"
#include "flyer/AdvPictureBox.h"
#include "flyer/AdvPictureList.h"
#include "flyer/fAdvPrint.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"
#include "property/search/cSQLUtilities.h"
#include "ui/Twips.h"

namespace {

// Fills the picture lists of a frame and draws the chosen pictures into its box. ShowFramePicture
// runs the whole path: FillPictureLists reads the image rows, RedrawFramePicture finds the
// property by the number in the number box's Tag, and DrawFramePictures draws the placeholder,
// resolves the files and fits them in. While the lists are being filled, m_pictureListFilling
// holds back redraws. Positions are calculated in twips and divided by the twips per pixel only
// when drawing, with 15 used if that value is not positive.
int twips() { return TwipsPerPixel > 0 ? TwipsPerPixel : 15; }

bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(AppEnv::nativePath(path)).isFile();
}

bool isNoImage(const QString& path) {
    return path.contains(QStringLiteral("noimage.bmp"), Qt::CaseInsensitive);
}

// Layout 9 has a single list per frame and no suffix; the others have two, so layout 4 with which
// 2 gives cboImageSelect4_2.
QString listName(int layout, int which) {
    return layout == 9 ? QStringLiteral("cboImageSelect9")
                       : QStringLiteral("cboImageSelect") + QString::number(layout) + u'_' + QString::number(which);
}

// The picture rectangles in twips (x1, y1, x2, y2) of a box of the given scale size.
struct Rects {
    QRect first;
    QRect second;
};

// Half of a twips figure, a half rounded to the even whole number.
int halfEven(int value) { return static_cast<int>(VbConvert::roundHalfEven(value / 2.0)); }

// Layout 2 puts the pictures one above the other below a strip of 750 twips; otherwise they stand
// side by side. At 15 twips per pixel and a height of 3750, the first ends at 750 + 1500 = 2250
// and the second runs from 2280 to 3720. Side by side with a width of 3030, x2 is 1500 and the
// second runs from 1530 to 3000.
Rects pictureRects(int layout, int sw, int sh) {
    const int m = twips();
    Rects r;
    if (layout == 2) {
        const int y2 = 750 + halfEven(sh - 750);
        r.first = QRect(QPoint(m, 750), QPoint(sw - 2 * m, y2));
        r.second = QRect(QPoint(m, y2 + 2 * m), QPoint(sw - 2 * m, sh - 2 * m));
    } else {
        const int x2 = halfEven(sw - 2 * m);
        r.first = QRect(QPoint(m, m), QPoint(x2, sh - 2 * m));
        r.second = QRect(QPoint(x2 + 2 * m, m), QPoint(2 * x2, sh - 2 * m));
    }
    return r;
}

// x1 .. x2 as twips coordinates (QRect's right() is x2 here, width() x2 - x1 + 1).
int x1(const QRect& r) { return r.left(); }
int y1(const QRect& r) { return r.top(); }
int x2(const QRect& r) { return r.right(); }
int y2(const QRect& r) { return r.bottom(); }

} // namespace

// Only puts the path together; whether the file exists is checked in GetPicturePath.
QString fAdvPrint::NoPicturePath() {
    return ImageObject().programFolder() + ImageObject().JPEGSourcePath() + QStringLiteral("noimage.bmp");
}

AdvPictureBox* fAdvPrint::pictureBox(int layout, int index) const {
    return ctl<AdvPictureBox>(QStringLiteral("picGazou") + QString::number(layout), index);
}

// ---- picture lists ----

void fAdvPrint::FillPictureLists(int layout, int index, qint32 number) {
    AdvPictureList::PropertyPictures pictures;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM 画像マスタ WHERE (種類=1 OR 種類=2 OR 種類=4) AND 物件番号=? ORDER BY 表示順 ASC"),
        ldb::RecordsetKind::Snapshot, 0, {number});
    for (; !rs.eof(); rs.moveNext()) {
        // Kinds 1 and 2 are collected as plans and photos in display order, while kind 4 only
        // notes that a map exists.
        const int kind = static_cast<int>(VbConvert::Val(rs.field(QStringLiteral("種類")).text()));
        const AdvPictureList::Picture picture{static_cast<int>(VbConvert::Val(rs.field(QStringLiteral("表示順")).text())),
                                              VbConvert::Val(rs.field(QStringLiteral("公開")).text()) != 0};
        if (kind == 1)
            pictures.plans << picture;
        else if (kind == 2)
            pictures.photos << picture;
        else if (kind == 4)
            pictures.hasMap = true;
    }
    rs.close();
    // Filling changes the selection of the lists, which can ask for a redraw each time.
    // RedrawFramePicture returns at once while this is set, so nothing is drawn from half-filled
    // lists.
    m_pictureListFilling = true;
    for (int which = 1; which <= (layout == 9 ? 1 : 2); ++which) {
        auto* list = ctl<VbComboBox>(listName(layout, which), index);
        AdvPictureList::FillPictureList(list, pictures);
        // The width is given in twips: at 15 per pixel, 1552 becomes 103 pixels.
        list->setDropDownWidth(1552 / twips());
    }
    m_pictureListFilling = false;
}

// Finds the image row behind a list entry from its text: "写真12" gives kind 2 and display order 12,
// and a text without 写真 counts as kind 1. A missing row and a database error both return false;
// publish and member may be used only after true.
bool fAdvPrint::ReadPictureFlags(qint32 number, const QString& entry, bool& publish, int& member) {
    const int kind = entry.contains(QStringLiteral("写真")) ? 2 : 1;
    QString digits;
    // The number starts after the two characters of the kind and ends at the first character that
    // is not a digit. Without digits the order is 0.
    for (const QChar c : entry.mid(2)) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs =
            db.openRecordset(QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
                             ldb::RecordsetKind::Snapshot, 0, {number, kind, digits.toInt()});
        if (rs.eof())
            return false;
        publish = VbConvert::Val(rs.field(QStringLiteral("公開")).text()) != 0;
        member = static_cast<int>(VbConvert::Val(rs.field(QStringLiteral("画像公開")).text()));
        return true;
    } catch (const AppError&) {
        return false;
    }
}

QString fAdvPrint::GetPicturePath(qint32 number, int code, int cls, bool publish, int member) {
    const QString path = ImageObject().ImagePath(number, code, cls, publishFlag(publish), member);
    if (fileExists(path))
        return path;
    return fileExists(NoPicturePath()) ? NoPicturePath() : QString();
}

QString fAdvPrint::GetChosenPicturePath(VbComboBox* list, qint32 number, int cls) {
    const int i = list->currentIndex();
    if (i < 0)
        return NoPicturePath();
    const int code = list->itemData(i);
    QString result = NoPicturePath();
    bool publish = false;
    int member = 0;
    if (code == 9)
        result = GetPicturePath(number, 9, cls, false, 0);
    else if (ReadPictureFlags(number, list->itemText(i), publish, member))
        result = GetPicturePath(number, code, cls, publish, member);
    list->setTag(QString::number(code));
    return result;
}

// ---- drawing ----

void fAdvPrint::DrawPicturePlaceholder(AdvPictureBox* box, int layoutNumber) {
    const int m = twips();
    QPainter p;
    box->beginDrawing(p);
    p.setPen(Qt::black);
    const QFontMetrics fm(p.font());
    // layoutNumber is not the layout itself: 1, 2 and 3 stand for the layouts 2, 4 and 9. The last
    // has one picture per frame, so a single centred word is enough.
    if (layoutNumber == 3) {
        const QString text = QStringLiteral("画像");
        // drawText expects the baseline, not the top edge, hence the added ascent.
        p.drawText(QPoint((box->width() - fm.horizontalAdvance(text)) / 2, (box->height() - fm.height()) / 2 + fm.ascent()),
                   text);
        return;
    }
    const Rects r = pictureRects(layoutNumber == 1 ? 2 : 4, box->ScaleWidth(), box->ScaleHeight());
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    int n = 1;
    for (const QRect& rect : {r.first, r.second}) {
        p.drawRect(QRect(QPoint(x1(rect) / m, y1(rect) / m), QPoint(x2(rect) / m, y2(rect) / m)));
        const QString text = QStringLiteral("画像") + QString::number(n++);
        // Font measures are in pixels and are brought to twips here, so they can be combined with
        // the rectangles; the results are divided back for drawing.
        const int w = fm.horizontalAdvance(text) * m;
        const int x = layoutNumber == 1 ? (x2(rect) - w) / 2 : (x1(rect) + x2(rect) - w) / 2;
        const int y = (y1(rect) + y2(rect) - fm.height() * m) / 2;
        p.drawText(QPoint(x / m, y / m + fm.ascent()), text);
    }
}

// Scales the picture to the largest size that fits the area, keeping its proportions, and centres
// it; small pictures are enlarged too. The area is given in twips.
void fAdvPrint::DrawImageFitted(const QString& path, AdvPictureBox* box, int x, int y, int w, int h) {
    if (path.isEmpty())
        return;
    const QImage origin(AppEnv::nativePath(path));
    if (origin.isNull())
        return;   // a damaged file or one no loader reads: the frame stays without it
    const int m = twips();
    const double sw = origin.width() * m;
    const double sh = origin.height() * m;
    double a = 0;
    // The longer side is fitted first and the other one checked. At 15 twips per pixel, 400 x 300
    // pixels are 6000 x 4500 twips; in an area of 3000 x 1125 the width gives 0.5, but the height
    // of 2250 is too much, so 0.25 applies. The picture becomes 1500 x 1125 and moves 750 to the
    // right.
    if (origin.width() >= origin.height()) {
        a = w / sw;
        if (static_cast<int>(sh * a) > h)
            a = h / sh;
    } else {
        a = h / sh;
        if (static_cast<int>(sw * a) > w)
            a = w / sw;
    }
    const int W = static_cast<int>(sw * a);
    const int H = static_cast<int>(sh * a);
    const int left = x + (w - W) / 2;
    const int top = y + (h - H) / 2;
    QPainter p;
    box->beginDrawing(p);
    p.drawImage(QRect(left / m, top / m, W / m, H / m), origin);
}

// Redraws one frame from the record rs stands on. The picture lists must be filled already,
// because their current entries decide which files are drawn.
void fAdvPrint::DrawFramePictures(int layout, int index, const ldb::Recordset& rs) {
    AdvPictureBox* box = pictureBox(layout, index);
    const auto number = static_cast<qint32>(VbConvert::Val(rs.field(QStringLiteral("物件番号")).text()));
    const int cls = rs.fieldIndex(QStringLiteral("物件分類")) >= 0
                        ? static_cast<int>(VbConvert::Val(rs.field(QStringLiteral("物件分類")).text()))
                        : 0;
    // The order matters: the old picture is cleared, the placeholder drawn, and the pictures laid
    // over it, so an area without a picture still shows its label.
    box->clearPicture();
    DrawPicturePlaceholder(box, layout == 2 ? 1 : layout == 4 ? 2 : 3);
    // The screen now holds a frame choice that a kind change in the search window would drop.
    m_controlChanged = true;
    if (layout == 9) {
        const QString path = GetChosenPicturePath(ctl<VbComboBox>(listName(9, 1), index), number, cls);
        DrawImageFitted(path, box, 0, 0, box->ScaleWidth(), box->ScaleHeight());
        return;
    }
    const QString first = GetChosenPicturePath(ctl<VbComboBox>(listName(layout, 1), index), number, cls);
    const QString second = GetChosenPicturePath(ctl<VbComboBox>(listName(layout, 2), index), number, cls);
    const Rects r = pictureRects(layout, box->ScaleWidth(), box->ScaleHeight());
    const QString single = isNoImage(second) ? first : second;
    const bool both = !isNoImage(first) && !isNoImage(second);
    if (layout == 2) {
        if (both) {
            DrawImageFitted(first, box, x1(r.first), y1(r.first) + 15, x2(r.first) - x1(r.first), y2(r.first) - y1(r.first));
            DrawImageFitted(second, box, x1(r.second), y1(r.second), x2(r.second) - x1(r.second), y2(r.second) - y1(r.second));
        } else {
            // A single picture keeps the height of one half and is moved to the middle of the
            // space below the strip. With a box height of 3750 and 15 twips per pixel it starts at
            // (2280 - 750) / 2 + 750 = 1515.
            DrawImageFitted(single, box, x1(r.first), (y1(r.second) - 750) / 2 + 750, x2(r.first) - x1(r.first),
                            y2(r.first) - y1(r.first));
        }
        QString type;
        // For kind 1 the type text comes from the 種別 and 種目コード fields, otherwise from タイプ.
        if (m_currentSyubetu == 1)
            type = mShellKt::GetParkingText(static_cast<int>(VbConvert::Val(rs.field(QStringLiteral("種別")).text())),
                                            rs.field(QStringLiteral("種目コード")).text(), false);
        else
            type = mShellKt::ExpandTypeName(rs.field(QStringLiteral("タイプ")).text());
        const double rent = VbConvert::Val(rs.field(QStringLiteral("賃料")).text());
        const QString rentText = rent > 0 ? mShellKt::FormatComma(rent, 4) + QStringLiteral("円") : QString();
        // Begun only after DrawImageFitted has finished with its own painter, since Qt allows one
        // active painter per paint device. The texts thus also lie on top of the pictures.
        QPainter p;
        box->beginDrawing(p);
        QFont font = p.font();
        font.setPointSize(12);
        p.setFont(font);
        p.setPen(Qt::black);
        const QFontMetrics fm(font);
        // Positions are in pixels from here on. The type stands on the second text line; station
        // and rent share the third, with the rent aligned right. A rent of 0 or less gives an
        // empty text.
        p.drawText(QPoint(0, fm.height() + fm.ascent()), type);
        p.drawText(QPoint(0, 2 * fm.height() + fm.ascent()), rs.field(QStringLiteral("駅名")).text());
        p.drawText(QPoint(box->width() - fm.horizontalAdvance(rentText), 2 * fm.height() + fm.ascent()), rentText);
        return;
    }
    if (both) {
        DrawImageFitted(first, box, x1(r.first) + 15, y1(r.first) + 15, x2(r.first) - x1(r.first) - 15,
                        y2(r.first) - y1(r.first) - 15);
        DrawImageFitted(second, box, x1(r.second) + 30, y1(r.second) + 15, x2(r.second) - x1(r.second) - 15,
                        y2(r.second) - y1(r.second) - 15);
    } else {
        // A single picture gets the width of both halves together instead of one half.
        DrawImageFitted(single, box, x1(r.first) + 15, y1(r.first) + 15, x2(r.second) - 30, y2(r.second) - 30);
    }
}

// Takes index before layout, the reverse of ShowFramePicture and ClearFramePicture; as both are
// int, the compiler does not notice a swap.
void fAdvPrint::RedrawFramePicture(int index, int layout) {
    if (m_pictureListFilling)
        return;
    VbTextBox* box = numberBox(layout, index);
    // The number is read from the Tag, as the visible text may be a property code. An empty text
    // or Tag means that the frame holds no property, and its picture is left alone.
    const QString number = mShellKt::GetCommaItem(box->tag(), 1);
    if (box->text().isEmpty() || number.isEmpty())
        return;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const cSQLUtilities queries;
    // The Tag does not say which class the property belongs to, so adv0 is asked first and then
    // adv1. If neither has the number, the frame keeps its present picture.
    for (const char* base : {"adv0", "adv1"}) {
        ldb::Recordset rs = db.openRecordset(queries.GetQueryCollection(QString::fromLatin1(base)) +
                                                 QStringLiteral(" WHERE 物件番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number.toInt()});
        if (!rs.eof()) {
            DrawFramePictures(layout, index, rs);
            return;
        }
    }
}

void fAdvPrint::ShowFramePicture(int layout, int index) {
    const QString number = mShellKt::GetCommaItem(numberBox(layout, index)->tag(), 1);
    if (number.isEmpty())
        return;
    // The lists have to be filled before the redraw, which draws whatever entries are selected in
    // them.
    FillPictureLists(layout, index, number.toInt());
    RedrawFramePicture(index, layout);
}

// Brings back the empty frame with its placeholder only; the number box, its Tag and the picture
// lists are not changed.
void fAdvPrint::ClearFramePicture(int layout, int index) {
    AdvPictureBox* box = pictureBox(layout, index);
    box->clearPicture();
    DrawPicturePlaceholder(box, layout == 2 ? 1 : layout == 4 ? 2 : 3);
}

// ---- frame selection ----

void fAdvPrint::picGazou_Click(int layout, int index) {
    // Layouts 2, 4 and 9 use the entries 0, 1 and 2, the same ones VSFlexGrid1_DblClick reads as
    // tab - 2.
    m_normalSelected[static_cast<size_t>(layout == 2 ? 0 : layout == 4 ? 1 : 2)] = index;
    // Every frame of the layout is visited, so the mark of the frame selected before is taken away
    // as well.
    for (int k = 0; k < (layout == 9 ? 9 : layout); ++k)
        pictureBox(layout, k)->setSelected(k == index);
}
