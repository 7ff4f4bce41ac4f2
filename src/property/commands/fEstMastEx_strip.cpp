// fEstMastEx: the image strip picGazou(0..10). tmrInterval refreshes it: one tick looks
// at the file of every box (existence and update time, no decoding), draws a box again
// only when its Tag (the update time drawn last) is empty or older than the file, and
// draws the caption and publish markers over the cached picture when they change. The
// timer is single-shot and each tick re-arms it, so a slow tick never piles up.
//
// Pictures: icon mode (chkButtonImage off) shows the kind's icon with the file name;
// preview mode stretches the file over the box (a movie shows its file type icon, a
// panorama page and the sheet their own pictures). A file that cannot be decoded shows
// the kind's icon and name. The icons and sheet pictures are drawn here.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "core/config/SettingsFile.h"
#include "core/config/cImageObject.h"
#include "image/cImageKit.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "photo/cPlanRoomDraw.h"
#include "property/register/fEstMastEx.h"

namespace {

// Three pieces of state per box work together: the Tag with the last drawn time, m_stripBase with
// the picture before any caption, and m_stripKey describing what was last composed on the label.
// The tick finds the slot and flags of a box, has stripDraw fill the base when the Tag is stale,
// then lets stripCaption compose a marked copy for the label. The option clicks draw nothing
// themselves: they empty Tags and leave the work to the next tick. The remaining methods test
// dropped files, keep an image folder per slot in the settings, and choose a movie file.
enum class Icon { Gensi, Plan, Draw, Photo, Map, Movie, GoPano };

// The path matters for box 10 alone, where gopano.html in any letter case marks a panorama. Boxes
// 4 to 8 reach Photo through the default case.
Icon iconOf(int box, const QString& path) {
    switch (box) {
    case 0: return Icon::Gensi;
    case 1:
    case 2: return Icon::Plan;
    case 3: return Icon::Draw;
    case 9: return Icon::Map;
    case 10: return path.contains(u"gopano.html", Qt::CaseInsensitive) ? Icon::GoPano : Icon::Movie;
    default: return Icon::Photo;
    }
}

// The 32 x 32 kind icons: a coloured tile with the kind's character.
const QPixmap& kindIcon(Icon icon) {
    // Each icon is painted on its first request and then reused, so the returned reference stays
    // valid for the whole run. QPixmap and the application font need a running QApplication, which
    // is why nothing is painted at start-up.
    static std::array<QPixmap, 7> cache;
    QPixmap& p = cache[size_t(icon)];
    if (!p.isNull())
        return p;
    struct Look {
        QColor back;
        const char16_t* text;
    };
    // The rows stand in the order of the Icon values, because the enum value is the index: Map is
    // 4 and takes the fifth row, 地. A new icon needs its row at the same position and a larger
    // cache.
    static const Look looks[] = {{QColor(160, 160, 160), u"原"}, {QColor(64, 128, 192), u"間"},
                                 {QColor(0, 150, 100), u"図"},   {QColor(220, 120, 40), u"写"},
                                 {QColor(60, 160, 60), u"地"},   {QColor(150, 60, 160), u"動"},
                                 {QColor(200, 40, 80), u"P"}};
    const Look& l = looks[size_t(icon)];
    p = QPixmap(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(l.back.darker(150), 1));
    g.setBrush(l.back);
    // The half-pixel offset centres the 1 pixel pen on whole pixels, so the outline stays sharp
    // although antialiasing is on.
    g.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
    QFont f = QApplication::font();
    f.setPixelSize(18);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString::fromUtf16(l.text));
    return p;
}

// The 320 x 240 sheet pictures: normal (ruled page) and simple (plain frame).
const QPixmap& sheetPicture(bool simple) {
    static std::array<QPixmap, 2> cache;
    // Entry 0 holds the ruled page and entry 1 the plain frame; like the kind icons, each is
    // painted once and then shared.
    QPixmap& p = cache[simple ? 1 : 0];
    if (!p.isNull())
        return p;
    p = QPixmap(320, 240);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(QPen(QColor(0, 90, 160), 4));
    g.drawRect(8, 8, 304, 224);
    if (!simple) {
        g.setPen(QPen(QColor(120, 160, 200), 2));
        // Draws eight rules, at y = 40, 64 and so on up to 208; the next one, 232, would run into
        // the frame's lower edge.
        for (int y = 40; y < 230; y += 24)
            g.drawLine(20, y, 300, y);
        g.fillRect(20, 16, 120, 16, QColor(0, 90, 160));
        g.fillRect(180, 60, 110, 90, QColor(220, 230, 240));
    } else {
        g.fillRect(20, 20, 280, 30, QColor(220, 230, 240));
    }
    return p;
}

// The lowest byte is red and the third one blue, the reverse of the usual RRGGBB reading. So
// 0x00FFFF is yellow (red 255, green 255, blue 0) and 0xFFFF00 is cyan.
QColor vbColor(unsigned int bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

QFont stripFont(int points, bool bold) {
    QFont f = QApplication::font();
    f.setPointSize(points);
    f.setBold(bold);
    f.setStyleStrategy(QFont::NoAntialias); // captions keep their pure colours
    return f;
}

} // namespace

// ---- timer ----

void fEstMastEx::StripTimerStop() {
    if (m_tmrInterval != nullptr)
        m_tmrInterval->stop();
}

void fEstMastEx::StripTimerStart() {
    // The m_unloaded test keeps a tick that is still finishing from arming the timer again for a
    // window that has already been unloaded.
    if (m_tmrInterval != nullptr && !m_unloaded) {
        m_tmrInterval->setInterval(200);
        m_tmrInterval->start();
    }
}

// Turns a box of the visible page into its image slot. Photos of page 0 use slots 4 to 8; later
// pages continue at 13, because the slots between belong to other pictures: page 1, box 4 gives 5
// + 4 + 4 = 13, and page 2, box 8 gives 10 + 8 + 4 = 22. Boxes 0, 3, 9 and 10 do not page and are
// their own slot.
int fEstMastEx::StripSlot(int box) const {
    if (box == 1 || box == 2)
        return MadoriSlideToGazouIndex(VbControl::tag(ctl<QWidget>(u"pbMadoriSlide"_qs, 0)).trimmed().toInt(), box);
    if (box >= 4 && box <= 8) {
        const int p = VbControl::tag(ctl<QWidget>(u"pbPicSlide"_qs, 0)).trimmed().toInt();
        return p == 0 ? box : p * 5 + box + 4;
    }
    return box;
}

void fEstMastEx::tmrInterval_Timer() {
    // Stopping first also covers a direct call while a tick is still pending; the start at the end
    // then leaves just one shot waiting.
    StripTimerStop();
    const qint32 no = GetBukkenNo();
    // Without a property number or after a failed read, all boxes take the blank branch below,
    // which drops their pictures and Tags.
    const bool shown = no >= 1 && ReadResult == 0;
    const int cls = VbControl::tag(ctl<QWidget>(u"cobClass"_qs)).trimmed().toInt();
    const int madoriPage = VbControl::tag(ctl<QWidget>(u"pbMadoriSlide"_qs, 0)).trimmed().toInt();
    const int photoPage = VbControl::tag(ctl<QWidget>(u"pbPicSlide"_qs, 0)).trimmed().toInt();
    const bool readOnly = m_masterCallType == 2;
    // Indexed by box number, so entry 0 stays false and entries 1 and 2 match pbPlan(1) and
    // pbPlan(2).
    bool planShow[3] = {false, false, false};
    bool sheetExists = false;
    cImageObject& images = ImageObject();
    images.setSymbolIndex(-1);
    for (int box = 0; box <= 10; ++box) {
        auto* pic = ctl<QLabel>(u"picGazou"_qs, box);
        if (pic == nullptr)
            continue;
        // The box counts as disabled until its lookup has succeeded. stripCaption reads this
        // state, so a blank box and one whose lookup threw both get the white caption.
        pic->setEnabled(false);
        try {
            if (!shown) {
                pic->setFrameShape(QFrame::NoFrame);
                if (!m_stripBase[box].isNull() || !VbControl::tag(pic).isEmpty()) {
                    m_stripBase[box] = QPixmap();
                    m_stripKey[box].clear();
                }
                VbControl::setTag(pic, QString());
                stripCaption(box, false);
                continue;
            }
            pic->setFrameShape(QFrame::Box);
            // The same mapping as StripSlot, but using the page numbers read once before the loop,
            // so all boxes of one tick agree on the page.
            const int slot = box == 1 || box == 2 ? MadoriSlideToGazouIndex(madoriPage, box)
                             : box >= 4 && box <= 8   ? (photoPage == 0 ? box : photoPage * 5 + box + 4)
                                                      : box;
            bool publish = false;
            qint32 member = 0;
            if (box == 1 || box == 2) {
                // The flag tables are zero-based and run on across pages: page 1, box 2 is entry 1
                // * 2 + 2 - 1 = 3. A negative page becomes a huge size_t and fails the bounds
                // test, so it falls back like an entry past the end. The lookup goes by the Old
                // tables, while ShowKoukaiFlags paints the ribbons from MadoriFlags and
                // PhotoFlags.
                const size_t e = size_t(madoriPage * 2 + box - 1);
                const ImageFlag f = e < MadoriFlagsOld.size() ? MadoriFlagsOld[e] : ImageFlag{};
                publish = f.publish;
                member = f.member ? 1 : 0;
            } else if (box >= 4 && box <= 8) {
                const size_t e = size_t(photoPage * 5 + box - 4);
                // A photo past the end of the table takes ImageFlagDefault, not a blank ImageFlag
                // as the plans do. stripCaption has to use the same fallback, or the member mark
                // would not fit the file that was looked up.
                const ImageFlag f = e < PhotoFlagsOld.size() ? PhotoFlagsOld[e] : ImageFlagDefault;
                publish = f.publish;
                member = f.member ? 1 : 0;
            } else if (box == 10) {
                publish = SingleFlagOld.publish;
                member = SingleFlagOld.member ? 1 : 0;
            }
            const PublishFlag pf = publishFlag(publish);
            // A non-zero result is the branch without a file: the cached picture and the Tag go,
            // so a file that appears later is drawn at the next tick.
            if (images.Check(no, slot, cls, pf, member)) {
                // Without a plan picture the pbPlan button depends on the plan drawing object
                // being there with Tag "True" and on the window not being read-only. With a
                // picture, PlanExists decides instead.
                if (box == 1 || box == 2)
                    planShow[box] = m_planRoomDraw && m_planRoomDraw->Tag == u"True" && !readOnly;
                if (!VbControl::tag(pic).isEmpty() || !m_stripBase[box].isNull()) {
                    m_stripBase[box] = QPixmap();
                    m_stripKey[box].clear();
                }
                VbControl::setTag(pic, QString());
                if (box == 10)
                    if (auto* pano = ctl<QWidget>(u"pbGoPano"_qs))
                        pano->setEnabled(true);
            } else {
                // The movie has its own path lookup; the other boxes are found by slot.
                const QString path = box == 10 ? images.MoviePath(no, cls, pf, member)
                                               : images.SlotFilePath(no, slot, cls, pf, member);
                // With a movie file present, the panorama button is enabled only when that file is
                // a panorama. An empty box enables it too, in the branch above.
                if (box == 10)
                    if (auto* pano = ctl<QWidget>(u"pbGoPano"_qs))
                        pano->setEnabled(path.contains(u"gopano.html", Qt::CaseInsensitive));
                if (box == 1 || box == 2)
                    planShow[box] = PlanExists(no, slot, cls, publish, member);
                if (box == 3)
                    sheetExists = true;
                QString time = images.GetUpdateTime(no, slot, cls, pf, member);
                const QString tag = VbControl::tag(pic);
                // An unreadable time falls back to the Tag, so a picture already drawn is kept
                // instead of being drawn again.
                if (time.isEmpty())
                    time = tag;
                // "yyyy/mm/dd hh:mm:ss" texts compare as their moments do
                if (tag.isEmpty() || tag.size() != 19 || time.compare(tag) > 0) {
                    // The Tag is set after the drawing: if stripDraw throws, the old Tag stays and
                    // the next tick tries again.
                    stripDraw(box, slot, path, true);
                    VbControl::setTag(pic, time);
                }
            }
            // This must come before stripCaption, which takes the caption colour and the map mark
            // from the enabled state.
            pic->setEnabled(true);
            stripCaption(box, !VbControl::tag(pic).isEmpty());
        } catch (const std::exception&) {
            // one box that cannot be looked at never stops the strip
            stripCaption(box, false);
        }
    }
    const bool planAllowed = !readOnly && RegisterState != 3;
    for (int i = 1; i <= 2; ++i)
        if (auto* plan = ctl<QWidget>(u"pbPlan"_qs, i))
            plan->setVisible(planShow[i] && planAllowed);
    if (auto* view = ctl<QWidget>(u"rbnDrawView"_qs))
        view->setVisible(sheetExists);
    // Exceptions of a single box are caught inside the loop, so a box that fails still lets the
    // pass reach this line and keeps the strip running.
    StripTimerStart();
}

// ---- drawing ----

void fEstMastEx::stripDraw(int box, int slot, const QString& path, bool hasFile) {
    Q_UNUSED(slot);
    Q_UNUSED(hasFile);
    auto* pic = ctl<QLabel>(u"picGazou"_qs, box);
    // The picture is made for the area inside the frame; the full widget size stands in while that
    // area is still empty.
    const QSize size = pic->contentsRect().size().isEmpty() ? pic->size() : pic->contentsRect().size();
    QPixmap canvas(size);
    canvas.fill(Qt::white);
    QPainter g(&canvas);
    const QString native = AppEnv::nativePath(path);
    const QFileInfo info(native);
    const QString date = info.lastModified().toString(u"yyyy/MM/dd"_qs);
    const bool preview = ctl<VbCheckBox>(u"chkButtonImage"_qs)->value() == 1;
    const Icon icon = iconOf(box, path);
    // Shared by icon mode and by the fallback for a file that cannot be decoded. In a box 120
    // high, t is 44, or 36 with the date line; the icon then starts at 34, the name at 69 and the
    // date one text line lower.
    auto drawIconAndName = [&] {
        int t = (size.height() - 32) / 2;
        if (ImageDateDisp == 1)
            t -= 8;
        g.drawPixmap((size.width() - 32) / 2, t - 2, kindIcon(icon));
        g.setFont(stripFont(9, false));
        g.setPen(Qt::black);
        // Panoramas share one file name, so the name of the containing folder is shown to tell
        // them apart.
        const QString name = icon == Icon::GoPano ? info.dir().dirName() : info.fileName();
        const int line = g.fontMetrics().height();
        g.drawText(QRect(0, t + 33, size.width(), line), Qt::AlignHCenter | Qt::AlignTop, name.toLower());
        if (ImageDateDisp == 1)
            g.drawText(QRect(0, t + 33 + line, size.width(), line), Qt::AlignHCenter | Qt::AlignTop, date);
    };
    if (!preview) {
        drawIconAndName();
    } else {
        bool drawn = true;
        if (box == 10) {
            // The system may deliver an icon smaller than 32 x 32, so it is centred by its own
            // size.
            const QPixmap p = icon == Icon::GoPano ? kindIcon(icon) : QFileIconProvider().icon(info).pixmap(32, 32);
            g.drawPixmap((size.width() - p.width()) / 2, (size.height() - p.height()) / 2, p);
        } else if (box == 3) {
            g.drawPixmap(QRect(QPoint(0, 0), size), sheetPicture(DrawViewMode != 0));
        } else {
            // Auto-transform applies the orientation stored in the photo. When the reader knows
            // the image size beforehand, it is asked to deliver the box size directly, which
            // spares building the full image in memory. A turned photo then comes out with its
            // sides swapped, and drawImage stretches it to the box; proportions are not kept.
            QImageReader reader(native);
            reader.setAutoTransform(true);
            const QSize full = reader.size();
            if (full.isValid())
                reader.setScaledSize(size);
            const QImage image = reader.read();
            // Counts attempts, so a file that fails to decode is included.
            ++StripDecodes;
            if (image.isNull())
                drawn = false;
            else
                g.drawImage(QRect(QPoint(0, 0), size), image);
        }
        if (!drawn) {
            drawIconAndName();
        } else if (ImageDateDisp == 1) {
            g.setFont(stripFont(9, false));
            const int line = g.fontMetrics().height();
            g.fillRect(0, size.height() - line, size.width(), line, Qt::black);
            g.setPen(Qt::white);
            g.drawText(QRect(0, size.height() - line, size.width(), line), Qt::AlignCenter, date);
        }
    }
    // The painter has to be finished before the canvas is copied into the cache. Clearing the key
    // afterwards makes stripCaption compose the label anew even when caption and flags are
    // unchanged.
    g.end();
    m_stripBase[box] = canvas;
    m_stripKey[box].clear();
    ++StripDraws[size_t(box)];
}

void fEstMastEx::stripCaption(int box, bool hasFile) {
    auto* pic = ctl<QLabel>(u"picGazou"_qs, box);
    const int madoriPage = VbControl::tag(ctl<QWidget>(u"pbMadoriSlide"_qs, 0)).trimmed().toInt();
    const int photoPage = VbControl::tag(ctl<QWidget>(u"pbPicSlide"_qs, 0)).trimmed().toInt();
    QString caption;
    bool member = false;
    switch (box) {
    case 0: caption = QStringLiteral("原紙"); break;
    case 1:
    case 2: {
        // Numbering runs on across pages: page 1, box 2 is plan 4 and uses entry 3, the same entry
        // the tick reads. For photos, page 1, box 4 is number 6 and entry 5.
        const int n = madoriPage * 2 + box;
        caption = (m_syubetu == 2 ? QStringLiteral("図") : QStringLiteral("間取")) + QString::number(n);
        const size_t e = size_t(n - 1);
        member = e < MadoriFlagsOld.size() && MadoriFlagsOld[e].member;
        break;
    }
    case 3: caption = QStringLiteral("図面"); break;
    case 9: caption = QStringLiteral("地図"); break;
    case 10:
        caption = QStringLiteral("動画");
        member = SingleFlagOld.member;
        break;
    default: {
        const int n = photoPage * 5 + box - 3;
        caption = QStringLiteral("写真") + QString::number(n);
        const size_t e = size_t(n - 1);
        member = e < PhotoFlagsOld.size() ? PhotoFlagsOld[e].member : ImageFlagDefault.member;
        break;
    }
    }
    const bool enabled = pic->isEnabled();
    const bool map = box == 9 && enabled && GoogleMap();
    // The box's size belongs to the key: a box the layout has resized since its last
    // drawing is drawn again at its own size.
    const QSize size = pic->contentsRect().size().isEmpty() ? pic->size() : pic->contentsRect().size();
    // Everything that changes the composed look must be part of the key, or the label keeps its
    // old image. The first photo, enabled, with a file, without member or map mark, in a 160 x 120
    // box gives 写真1|1100|160x120.
    const QString key = caption + u'|' + QString::number(int(enabled)) + QString::number(int(hasFile))
                        + QString::number(int(member)) + QString::number(int(map)) + u'|'
                        + QString::number(size.width()) + u'x' + QString::number(size.height());
    if (pic->property("Caption").toString() != caption)
        pic->setProperty("Caption", caption);
    // Stands before the early return, so the ribbon follows the map's member setting even when the
    // box image itself needs no change.
    if (box == 9)
        if (auto* ribbon = ctl<QToolButton>(u"spKaiin"_qs, 9); ribbon != nullptr && ribbon->isChecked() != GoogleMapKaiin())
            ImageRibbonLook(ribbon, GoogleMapKaiin());
    // The null test covers a label that has no pixmap yet, whatever the key says.
    if (key == m_stripKey[size_t(box)] && !pic->pixmap().isNull())
        return;
    m_stripKey[size_t(box)] = key;
    const QPixmap& base = m_stripBase[size_t(box)];
    // The canvas is a copy. Painting on it leaves m_stripBase without captions, so a later change
    // of caption or marks needs no new decoding. A base of another size is only scaled here;
    // stripDraw makes it at the new size when the file is next drawn.
    QPixmap canvas = base.isNull()            ? QPixmap(size)
                     : base.size() == size ? base
                                           : base.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A new QPixmap has undefined contents, so a box without a picture is filled with the window
    // colour first.
    if (m_stripBase[size_t(box)].isNull())
        canvas.fill(pic->palette().color(QPalette::Window));
    QPainter g(&canvas);
    g.setFont(stripFont(12, true));
    // The baseline comes from the caption's own ink: a kanji drawn from a fallback font
    // rises above the font's ascent and would lose its top row of pixels.
    const QRect text = g.fontMetrics().boundingRect(caption);
    const QRect ink = g.fontMetrics().tightBoundingRect(caption);
    // Ink above the baseline has a negative top: with an ascent of 15 and an ink top of -17 the
    // result is 18.
    const int ascent = std::max(g.fontMetrics().ascent(), -ink.top() + 1);
    g.fillRect(QRect(0, 0, std::max(text.width(), ink.right() + 1) + 2, std::max(g.fontMetrics().height(), ascent + ink.bottom() + 1) + 2),
               Qt::white);
    // The black text lies one pixel right and down and must be painted first, so that the coloured
    // text ends up over its shadow.
    g.setPen(Qt::black);
    g.drawText(1, 1 + ascent, caption);
    // Green with a file, yellow without; white in a box without a property (over its black shadow).
    g.setPen(!enabled ? QColor(Qt::white) : hasFile ? vbColor(0x00FF00) : vbColor(0x00FFFF));
    g.drawText(0, ascent, caption);
    // With a radius of 7 the mark touches the top edge and ends 3 pixels before the right one.
    // Member and map marks share this place; they cannot meet, because box 9 is excluded from the
    // member mark and is the only one with a map mark.
    const QPoint centre(size.width() - 10, 7);
    if (member && box != 0 && box != 3 && box != 9) {
        g.setPen(Qt::black);
        g.setBrush(vbColor(0xFFFF00));
        g.drawEllipse(centre, 7, 7);
    }
    if (map) {
        g.setPen(Qt::black);
        g.setBrush(vbColor(0x80C0FF));
        g.drawEllipse(centre, 7, 7);
        g.setFont(stripFont(9, false));
        g.drawText(size.width() - 14, 2 + g.fontMetrics().ascent(), QStringLiteral("G"));
    }
    g.end();
    // The caption stands at the top left whatever the box's size.
    pic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pic->setPixmap(canvas);
}

// ---- view options ----

void fEstMastEx::chkButtonImage_Click() {
    auto* check = ctl<VbCheckBox>(u"chkButtonImage"_qs);
    check->setText(check->value() == 1 ? QStringLiteral("プレビュー") : QStringLiteral("アイコン"));
    // An empty Tag makes the next tick draw the box in the new mode, if it has a file.
    for (int i = 0; i <= 10; ++i)
        VbControl::setTag(ctl<QWidget>(u"picGazou"_qs, i), QString());
}

void fEstMastEx::rbnDrawView_Click() {
    auto* view = ctl<QToolButton>(u"rbnDrawView"_qs);
    DrawViewMode = view->isChecked() ? 1 : 0;
    view->setText(DrawViewMode == 1 ? QStringLiteral("簡易") : QStringLiteral("通常"));
    // The mode affects the sheet picture alone, so box 3 is the only one drawn again.
    VbControl::setTag(ctl<QWidget>(u"picGazou"_qs, 3), QString());
}

// ---- drops, folders, movie dialog ----

int fEstMastEx::DropFileCheck(int box, const QString& file) const {
    const QString list = box == 10 ? QStringLiteral("mpg;mpeg;avi;wmv") : cImageKit().OpenExt();
    // Anywhere in the path, as the system always took it ("scan.tif.txt" counts as tif).
    for (const QString& accepted : list.split(u';', Qt::SkipEmptyParts))
        if (file.lastIndexOf(u'.' + accepted.trimmed(), -1, Qt::CaseInsensitive) >= 0)
            return 0;
    return -1;
}

QString fEstMastEx::ImageFolderRead(int slot) const {
    // Takes a slot, not a box number. Slots outside 0 to 28 share the nearest end key, so slot 30
    // reads ImgFdr28. An empty entry leads to the Temp folder below the application folder.
    const QString key = QStringLiteral("ImgFdr") + QString::number(std::clamp(slot, 0, 28));
    const QString folder = SettingsFile(SysEnvPath).readText(QStringLiteral("ImageFolder"), key).trimmed();
    return folder.isEmpty() ? AppFolder() + QStringLiteral("Temp\\") : folder;
}

void fEstMastEx::ImageFolderWrite(int box, const QString& folder) {
    QList<int> keys;
    // Takes a box and finds its slot on the visible page, since the folders are stored by slot.
    const int value = (box >= 1 && box <= 2) || (box >= 4 && box <= 8) ? StripSlot(box) : box;
    switch (FolderRegMode) {
    case 1:
        // Mode 1 remembers one folder per group: the four plan slots together, or all photo slots,
        // 4 to 8 and 13 to 28. The slots 9 to 12 between them are left out because they are not
        // photos.
        if (value == 1 || value == 2 || value == 11 || value == 12) {
            keys = {1, 2, 11, 12};
        } else if ((box >= 4 && box <= 8) || value >= 28) {
            for (int s = 4; s <= 8; ++s)
                keys << s;
            for (int s = 13; s <= 28; ++s)
                keys << s;
        } else {
            keys = {value};
        }
        break;
    case 2:
        for (int s = 0; s <= 28; ++s)
            keys << s;
        break;
    default:
        // The same limits as in ImageFolderRead, so a folder is read back from the key it was
        // written to.
        keys = {std::clamp(value, 0, 28)};
        break;
    }
    const SettingsFile env(SysEnvPath);
    for (int s : keys)
        env.write(QStringLiteral("ImageFolder"), QStringLiteral("ImgFdr") + QString::number(s), folder);
}

// The folder goes in as the starting place and comes back as the folder of the chosen file, with a
// closing slash. On cancel the result is empty and the folder stays as it was. A folder that is
// empty or no longer exists is replaced by the temporary source folder for the start.
QString fEstMastEx::MovieFileSelect(QString& folder) {
    const QString native = AppEnv::nativePath(folder);
    const QString start = !folder.isEmpty() && QFileInfo(native).isDir()
                              ? native
                              : AppEnv::nativePath(AppFolder() + ImageObject().TEMPSourcePath());
    const QString chosen = FileChooser::openFile(
        {.title = QString(),
         .folder = start,
         .filter = QStringLiteral("再生可能なﾑｰﾋﾞｰﾌｧｲﾙ (*.mpeg *.mpg *.avi *.wmv);;mpegﾌｧｲﾙ (*.mpeg *.mpg);;"
                                  "aviﾌｧｲﾙ (*.avi);;wmvﾌｧｲﾙ (*.wmv)")},
        this);
    AppEnv::makeAppFolderCurrent();  // the dialog may have moved it
    if (!chosen.isEmpty())
        folder = QFileInfo(chosen).absolutePath() + u'/';
    return chosen;
}
