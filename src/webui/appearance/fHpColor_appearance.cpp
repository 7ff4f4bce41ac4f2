// The website appearance editor: the binding between a settings record and the
// controls, the colours of the three previews, and the colour and font texts.
#include "webui/appearance/fHpColor.h"

#include <cmath>
#include <exception>
#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextEdit>

#include "core/os/ProcessFiles.h"
#include "core/os/mWin32Api.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/SysFile_homepage.h"
#include "core/syslib/SysLib_input.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"

namespace {

// Builds the object name of one element of a control array: nm("lineBukken", 3) gives
// "lineBukken(3)". The lookups with findChild, control and ctl match these names exactly, so the
// format must stay equal to the object names of the form.
QString nm(const QString& base, int i) { return base + u'(' + QString::number(i) + u')'; }

// Returns a reference into the global settings, so writing through it changes the stored record;
// the drawing methods take a copy instead. A kind other than 0 or 1 selects HpChusya, and an area
// other than 1 selects element 0, so no argument can index outside the arrays.
HpPageSetting& record(int kind, int area) {
    auto& kinds = kind == 0 ? HpKyojyu : kind == 1 ? HpJigyo : HpChusya;
    return kinds[area == 1 ? 1 : 0];
}

// The trailing slash matters: callers append prefix, stem and extension directly to the result.
QString optionFolder() { return AppFolder() + QStringLiteral("Html/option/"); }

// A text read as a whole number the way the controls' values are converted: a
// non-number fails with 13, a value outside 16 bits with 6 (overflow).
std::int16_t toInt16(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        throw VbError(13, QStringLiteral("型が一致しません。"));
    // Rounds halves to the even neighbour under the default rounding mode, so "2.5" gives 2 and
    // "3.5" gives 4. The range is tested after rounding: "32767.4" passes as 32767, while
    // "32767.5" becomes 32768 and fails with 6.
    const double rounded = std::nearbyint(value);
    if (rounded < -32768 || rounded > 32767)
        throw VbError(6, QStringLiteral("オーバーフローしました。"));
    return std::int16_t(rounded);
}

// The number at the start of a text ("12px" 12, "" 0), to the nearest 16-bit integer.
std::int16_t leadingInt16(const QString& text) {
    // The pattern has no exponent part, so "1e3" yields 1. The match may include leading blanks,
    // which toInt16 trims, and a fraction is rounded there: "-3.7px" gives -4. A text that does
    // not begin with a number gives 0 instead of an error, but a leading number beyond 16 bits
    // still fails with 6.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? toInt16(m.captured(0)) : std::int16_t(0);
}

// The widget has to be a QAbstractButton, because the result of the cast is used directly. Check
// boxes and option buttons both qualify.
std::int16_t ticked(const QWidget* box) { return qobject_cast<const QAbstractButton*>(box)->isChecked() ? 1 : 0; }

// Loads a picture of the option folder; a missing file fails (53).
void showPicture(QLabel* target, const QString& path) {
    // Testing for the file first separates the two failures: 53 for a file that is not there, 481
    // for one that Qt cannot decode. The label is touched last, so after either error it still
    // shows its previous picture.
    if (!QFile::exists(path))
        throw VbError(53, QStringLiteral("ファイルが見つかりません。"), QDir::toNativeSeparators(path));
    QPixmap picture(path);
    if (picture.isNull())
        throw VbError(481, QStringLiteral("ピクチャが不正です。"), QDir::toNativeSeparators(path));
    target->setPixmap(picture);
}

// Copies a chosen file whole over its published name (unless it is that file) and
// stamps it now; a failed copy keeps the published file and fails with 75.
void publish(const QString& source, const QString& target) {
    // Copying a file onto itself is skipped together with the time stamp. Both sides are compared
    // as absolute paths, so a relative and an absolute spelling of the same place count as equal.
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
        return;
    QString error;
    if (!ProcessFiles::copyInto(source, target, &error))
        throw VbError(75, QStringLiteral("パス名が無効です。"), QDir::toNativeSeparators(source) + u' ' + error);
    mWin32Api::SetFileTimeNow(target);
}

// Every file of the option folder whose name starts with prefix + stem, but keep.
void removeStemFiles(const QString& prefixStem, const QString& keep = {}) {
    const QDir dir(optionFolder());
    // The kept file is put into the same absolute form as the directory entries, otherwise the
    // comparison below would miss it. With no file to keep the string is empty and equals no
    // entry, so every match is removed.
    const QString kept = keep.isEmpty() ? QString() : QFileInfo(keep).absoluteFilePath();
    // The wildcard covers each extension, and also longer names that begin with the same stem, so
    // a new file kind in this folder needs a stem that does not start with an existing one. The
    // first file that cannot be removed ends the loop with 70; those before it are already gone.
    for (const QFileInfo& f : dir.entryInfoList({prefixStem + u'*'}, QDir::Files))
        if (f.absoluteFilePath() != kept && !QFile::remove(f.absoluteFilePath()))
            throw VbError(70, QStringLiteral("書き込みできません。"), QDir::toNativeSeparators(f.absoluteFilePath()));
}

} // namespace

// ---- colour values on controls ------------------------------------------------------

static QColor qtColour(qint32 value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

void fHpColor::setBackColor(QWidget* w, qint32 colour) {
    // The number itself is kept as a dynamic property, and backColor reads it from there. The
    // palette could not give it back: qtColour uses the low 24 bits, red in the lowest byte
    // (0x0000FF is pure red), so the upper byte of a system colour would be lost.
    w->setProperty("backColor", colour);
    QPalette pal = w->palette();
    // Three roles are set because widget types paint their background from different ones: plain
    // widgets and labels from Window, text inputs from Base, buttons from Button.
    pal.setColor(QPalette::Window, qtColour(colour));
    pal.setColor(QPalette::Base, qtColour(colour));
    pal.setColor(QPalette::Button, qtColour(colour));
    w->setPalette(pal);
    // Without this a label or plain widget would leave its background to the parent and the Window
    // colour would not show.
    w->setAutoFillBackground(true);
}

// Counterpart of setBackColor for text: WindowText serves labels and Text serves inputs. The
// property is what foreColor, and through it the save, reads back.
void fHpColor::setForeColor(QWidget* w, qint32 colour) {
    w->setProperty("foreColor", colour);
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, qtColour(colour));
    pal.setColor(QPalette::Text, qtColour(colour));
    w->setPalette(pal);
}

// A control that was never given a colour reports kWindowBackground, so a save still gets a number
// for it.
qint32 fHpColor::backColor(const QWidget* w) {
    const QVariant v = w->property("backColor");
    return v.isValid() ? v.toInt() : kWindowBackground;
}

// A control without a stored text colour counts as black (0).
qint32 fHpColor::foreColor(const QWidget* w) {
    const QVariant v = w->property("foreColor");
    return v.isValid() ? v.toInt() : 0;
}

void fHpColor::setLine(QWidget* line, qint32 colour, int width) {
    setBackColor(line, colour);
    // The requested width is stored apart from the geometry, because the widget is drawn at least
    // 1 pixel thick: a border of 0 shows as 1 pixel, yet ControlsToSetting reads 0 back from this
    // property.
    line->setProperty("borderWidth", width);
    // The longer side tells the direction: a 200 x 1 line with width 5 becomes 200 x 5, a 1 x 200
    // line becomes 5 x 200, and a square counts as horizontal. The length is left alone, and it
    // must stay greater than the thickness for the next call to find the same direction.
    if (line->width() >= line->height())
        line->resize(line->width(), std::max(1, width));
    else
        line->resize(std::max(1, width), line->height());
}

// ---- colour and font texts -------------------------------------------------------------

QString fHpColor::SwapColorText(const QString& text) {
    // A text that is not exactly six characters long gives an empty string, which ColorValue turns
    // into error 13.
    if (text.size() != 6)
        return QString();
    return SysLib::SwapColorHex(text);
}

// Takes 64 bits, so a negative qint32 from backColor arrives with its sign; the cast to quint32
// further down restores the eight hex digits, for example -2147483643 becomes 80000005.
QString fHpColor::ColorToText(qint64 value) {
    const QString plain = SysLib::ColorToHtml(value);
    if (!plain.isEmpty())
        return plain;
    // Values beyond 24 bits (system colours) are rearranged by the same rule on their digits.
    QString hex = QString::number(quint32(value), 16).toUpper();
    while (hex.size() < 6)
        hex.prepend(u'0');
    // Takes the last pair, the second pair and the first pair of digits. For 80000005 these are
    // 05, 00 and 80, giving "050080"; the fifth and sixth digits of an eight-digit value do not
    // appear. The result has six characters, so ColorValue accepts its length again.
    return hex.right(2) + hex.mid(2, 2) + hex.left(2);
}

qint32 fHpColor::ColorValue(const QString& text) {
    const QString swapped = SwapColorText(text);
    bool ok = false;
    // ok stays false when the swapped text is empty, so an empty or wrongly sized colour fails
    // just like one with non-hex characters. Six hex digits reach at most FFFFFF, which fits
    // qint32. Callers with an optional colour must test for an empty text before calling.
    const qint32 value = swapped.isEmpty() ? 0 : swapped.toInt(&ok, 16);
    if (!ok)
        throw VbError(13, QStringLiteral("型が一致しません。"), QStringLiteral("&H") + swapped);
    return value;
}

// ---- previews ------------------------------------------------------------------------

void fHpColor::paintLabels(const QString& array, int count, bool background, qint32 colour) {
    // The count is an upper limit, not a promise: the loop ends at the first index without a
    // control. A caller can therefore pass 1000 to mean the whole array, but a gap in the
    // numbering would leave the labels after it unpainted.
    for (int i = 0; i < count; ++i) {
        QWidget* w = findChild<QWidget*>(nm(array, i));
        if (!w)
            break;
        background ? setBackColor(w, colour) : setForeColor(w, colour);
    }
}

QString fHpColor::installedFace(int page, const QString& face) const {
    // When the face is not installed, the fallback is the family of the widget font of the page's
    // txtFont box, not the face written in its text.
    return mWin32Api::FontExists(face) ? face : ctl<QLineEdit>(nm(QStringLiteral("txtFont"), page))->font().family();
}

// Applies a face to the samples of one page (0 list, 1 station, 2 detail) and records the whole
// font in the page's txtFont box. Size, bold and italic are not shown on the samples; they live in
// that text, from which ControlsToSetting takes the font on saving.
void fHpColor::ApplyPageFont(int page, const QString& face, const QString& size, bool bold, bool italic) {
    // Only the face changes on the sample texts; row cells and detail contents keep theirs.
    static const std::array<QStringList, 3> samples{
        QStringList{QStringLiteral("lblEnsenFont"), QStringLiteral("lblEkiFont"), QStringLiteral("lblTokuTitleFont"), QStringLiteral("lblSyubetu1Font"),
                    QStringLiteral("lblSyubetu2Font"), QStringLiteral("lblTokuLeftFont"), QStringLiteral("lblTokuRightFont"),
                    QStringLiteral("lblIchiToTop")},
        QStringList{QStringLiteral("lblEkiNew1"), QStringLiteral("lblNew7"), QStringLiteral("lblEkiToIchiran"), QStringLiteral("lblEkiToTop"),
                    QStringLiteral("lblEkiTtlFont")},
        QStringList{QStringLiteral("lblShoTtlFont")}};
    // A copy, because the shared static lists must not grow with each call when the three common
    // names are appended.
    QStringList arrays = samples[page];
    arrays << QStringLiteral("lblTitle") << QStringLiteral("lblKoushinbi") << QStringLiteral("lblYoteibi");
    const auto setFace = [&](QWidget* w) {
        QFont f = w->font();
        f.setFamily(face);
        w->setFont(f);
    };
    for (const QString& array : arrays) {
        // Three kinds of name are told apart in this order: a control with the plain name, one of
        // the common arrays, and any other array, which is walked from index 0 to the first gap.
        // Testing the plain name first spares single labels a fruitless search for "(0)".
        if (QWidget* single = findChild<QWidget*>(array)) {
            setFace(single);
            continue;
        }
        // In these arrays the index is the page number, so one element is changed. Walking them
        // from 0 would give the other two pages this page's face.
        if (array == u"lblTitle" || array == u"lblKoushinbi" || array == u"lblYoteibi") {
            setFace(control(nm(array, page)));
            continue;
        }
        for (int i = 0;; ++i) {
            QWidget* w = findChild<QWidget*>(nm(array, i));
            if (!w)
                break;
            setFace(w);
        }
    }
    // The format is face,size,bold,italic, for example "Arial,12px,False,True". ControlsToSetting
    // splits at the commas and relies on this order.
    ctl<QLineEdit>(nm(QStringLiteral("txtFont"), page))
        ->setText(face + u',' + size + u',' + (bold ? QStringLiteral("True") : QStringLiteral("False")) + u','
                  + (italic ? QStringLiteral("True") : QStringLiteral("False")));
}

// Redraws the list preview from the stored record of the pressed kind and CurrentMode. The labels
// it paints are also the source ControlsToSetting reads on saving, so a colour that is not painted
// here would be saved with whatever the label held before.
void fHpColor::DrawListPreview() {
    const int kind = pressedKind();
    const HpPageSetting r = record(kind, CurrentMode);
    const int area = CurrentMode == 1 ? 1 : 0;
    // The two type colours come from the general settings and not from the page record. Kinds 0
    // and 1 have two different pairs; the remaining kind has one, which is painted on both rows.
    const HpColorPair& first = kind == 0 ? HpGeneralSetting.IchiranSingle[area]
                               : kind == 1 ? HpGeneralSetting.IchiranTempo[area]
                                           : HpGeneralSetting.IchiranChusya[area];
    const HpColorPair& second = kind == 0 ? HpGeneralSetting.IchiranFamily[area]
                                : kind == 1 ? HpGeneralSetting.IchiranJimusho[area]
                                            : HpGeneralSetting.IchiranChusya[area];
    paintLabels(QStringLiteral("lblEnsenBg"), 1, true, ColorValue(r.IchiranTitle.BackColor));
    paintLabels(QStringLiteral("lblEnsenFont"), 1, false, ColorValue(r.IchiranTitle.FontColor));
    paintLabels(QStringLiteral("lblEkiBg"), 3, true, ColorValue(r.IchiranTitle.BackColor));
    paintLabels(QStringLiteral("lblEkiFont"), 3, false, ColorValue(r.IchiranTitle.FontColor));
    paintLabels(QStringLiteral("lblSyubetu1Bg"), 3, true, ColorValue(first.BackColor));
    paintLabels(QStringLiteral("lblSyubetu1Font"), 3, false, ColorValue(first.FontColor));
    paintLabels(QStringLiteral("lblSyubetu2Bg"), 3, true, ColorValue(second.BackColor));
    paintLabels(QStringLiteral("lblSyubetu2Font"), 3, false, ColorValue(second.FontColor));
    setBackColor(control(QStringLiteral("lblTokuTitleBg")), ColorValue(r.IchiranTokuTitle.BackColor));
    setForeColor(control(QStringLiteral("lblTokuTitleFont")), ColorValue(r.IchiranTokuTitle.FontColor));
    // The page font first: the heading below is measured in it.
    ApplyPageFont(0, installedFace(0, r.Bukken.Font), r.Bukken.FontSize, r.Bukken.FontBold, r.Bukken.FontItalic);
    {
        // The heading takes the width of its text and stands centred on its bar.
        auto* heading = ctl<QLabel>(QStringLiteral("lblTokuTitleFont"));
        const QWidget* bar = control(QStringLiteral("lblTokuTitleBg"));
        heading->setText(HpGeneralSetting.TokuName);
        // The size hint depends on the text and font just set, so the order of text, resize and
        // move matters. For a bar at x 100 with width 300 and a heading 80 wide, the next line
        // gives 100 + 150 - 40 = 210.
        heading->resize(heading->sizeHint().width(), heading->height());
        heading->move(bar->x() + bar->width() / 2 - heading->width() / 2, heading->y());
    }
    paintLabels(QStringLiteral("lblTokuLeftBg"), 2, true, ColorValue(r.IchiranTokuLeftTitle.BackColor));
    paintLabels(QStringLiteral("lblTokuLeftFont"), 2, false, ColorValue(r.IchiranTokuLeftTitle.FontColor));
    paintLabels(QStringLiteral("lblTokuRightBg"), 2, true, ColorValue(r.IchiranTokuRightTitle.BackColor));
    paintLabels(QStringLiteral("lblTokuRightFont"), 2, false, ColorValue(r.IchiranTokuRightTitle.FontColor));
    setForeColor(control(QStringLiteral("lblKoushinbi(0)")), ColorValue(r.Bukken.UpdateColor));
    setForeColor(control(QStringLiteral("lblYoteibi(0)")), ColorValue(r.Bukken.NextUpdateColor));
    setForeColor(control(QStringLiteral("lblTitle(0)")), ColorValue(r.Bukken.Title));
    const qint32 border = ColorValue(r.Bukken.BorderColor);
    for (int i = 0; i < 16; ++i)
        setLine(control(nm(QStringLiteral("lineBukken"), i)), border, i < 8 ? r.Bukken.BorderWidth : 1);
    // This line is more than a sample: ControlsToSetting reads the page's border colour and width
    // from PreViewLine, so it must be set with the same values as the preview lines.
    setLine(control(QStringLiteral("PreViewLine(0)")), border, r.Bukken.BorderWidth);
    ctl<QLineEdit>(QStringLiteral("TxBorderWidth(0)"))->setText(QString::number(r.Bukken.BorderWidth));
    paintLogos(r, ImagePrefix(kind, pressedArea()));
    // Each kind has two consecutive rows, one per mode: kind 1 with mode 1 is row 3. Column 3
    // holds the page colour as text. Empty means no colour and is shown white; passing it to
    // ColorValue would fail with 13.
    const QString bc = ListPageValues[kind * 2 + CurrentMode][3];
    const qint32 page = bc.isEmpty() ? 0xFFFFFF : ColorValue(bc);
    setBackColor(control(QStringLiteral("picIchiran")), page);
    setBackColor(control(QStringLiteral("PicBackColor(0)")), page);
    clearTiles(0);
    paintBackgroundImage(0);
}

void fHpColor::DrawStationPreview() {
    const int kind = pressedKind();
    ctl<QAbstractButton>(QStringLiteral("ssMode(0)"))->setChecked(true);
    const HpPageSetting r = record(kind, CurrentMode);
    paintLabels(QStringLiteral("lblEkiTtlBg"), 10, true, ColorValue(r.EkiTitle.BackColor));
    // There are up to two text labels for each title background, hence 20 against 10.
    paintLabels(QStringLiteral("lblEkiTtlFont"), 20, false, ColorValue(r.EkiTitle.FontColor));
    paintLabels(QStringLiteral("lblEkiOddBg"), 10, true, ColorValue(r.EkiOddLine.BackColor));
    paintLabels(QStringLiteral("lblEkiOddFont"), 10, false, ColorValue(r.EkiOddLine.FontColor));
    paintLabels(QStringLiteral("lblEkiEvenBg"), 10, true, ColorValue(r.EkiEvenLine.BackColor));
    paintLabels(QStringLiteral("lblEkiEvenFont"), 10, false, ColorValue(r.EkiEvenLine.FontColor));
    setForeColor(control(QStringLiteral("lblEkiNew1")), ColorValue(r.Explanation));
    setForeColor(control(QStringLiteral("lblNew7")), ColorValue(r.Explanation));
    setForeColor(control(QStringLiteral("lblKoushinbi(1)")), ColorValue(r.Station.UpdateColor));
    setForeColor(control(QStringLiteral("lblYoteibi(1)")), ColorValue(r.Station.NextUpdateColor));
    setForeColor(control(QStringLiteral("lblTitle(1)")), ColorValue(r.Station.Title));
    const qint32 border = ColorValue(r.Station.BorderColor);
    // isHidden tells whether this line itself was hidden. isVisible would also be false while the
    // page around it is not on screen, and the wrong line would then be taken for the right edge.
    const bool lastShown = !control(QStringLiteral("lineStation(14)"))->isHidden();
    for (int i = 0; i < 14; ++i)
        setLine(control(nm(QStringLiteral("lineStation"), i)), border, i == 0 || i == 3 || i == 4 ? r.Station.BorderWidth : 1);
    // The right edge: line 14 when shown, else line 13; a hidden line 14 keeps its width.
    QWidget* last = control(QStringLiteral("lineStation(14)"));
    if (lastShown)
        setLine(last, border, r.Station.BorderWidth);
    else {
        // Colours the hidden line without setLine, which would also change its thickness and its
        // stored width.
        setBackColor(last, border);
        setLine(control(QStringLiteral("lineStation(13)")), border, r.Station.BorderWidth);
    }
    setLine(control(QStringLiteral("PreViewLine(1)")), border, r.Station.BorderWidth);
    ctl<QLineEdit>(QStringLiteral("TxBorderWidth(1)"))->setText(QString::number(r.Station.BorderWidth));
    ApplyPageFont(1, installedFace(1, r.Station.Font), r.Station.FontSize, r.Station.FontBold, r.Station.FontItalic);
    // The featured categories and the display items of the kind shown.
    ReadTokusenList();
    const QString bc = StationPageValues[kind * 2 + CurrentMode][3];
    const qint32 page = bc.isEmpty() ? 0xFFFFFF : ColorValue(bc);
    for (const QString& name : {QStringLiteral("picEkibetu"), QStringLiteral("frmChangeMode(0)"), QStringLiteral("PicBackColor(1)")})
        setBackColor(control(name), page);
    clearTiles(1);
    paintBackgroundImage(1);
}

void fHpColor::DrawDetailPreview() {
    const int kind = pressedKind();
    ctl<QAbstractButton>(QStringLiteral("ssMode(2)"))->setChecked(true);
    const HpPageSetting r = record(kind, CurrentMode);
    // 1000 stands for all the labels there are; paintLabels stops at the first missing index.
    paintLabels(QStringLiteral("lblShoTtlBg"), 1000, true, ColorValue(r.ShousaiTitle.BackColor));
    paintLabels(QStringLiteral("lblShoTtlFont"), 1000, false, ColorValue(r.ShousaiTitle.FontColor));
    paintLabels(QStringLiteral("lblShoCntsBg"), 1000, true, ColorValue(r.ShousaiContents.BackColor));
    paintLabels(QStringLiteral("lblShoCntsFont"), 1000, false, ColorValue(r.ShousaiContents.FontColor));
    setForeColor(control(QStringLiteral("lblKoushinbi(2)")), ColorValue(r.Description.UpdateColor));
    setForeColor(control(QStringLiteral("lblYoteibi(2)")), ColorValue(r.Description.NextUpdateColor));
    setForeColor(control(QStringLiteral("lblTitle(2)")), ColorValue(r.Description.Title));
    const qint32 border = ColorValue(r.Description.BorderColor);
    for (int i = 0;; ++i) {
        QWidget* line = findChild<QWidget*>(nm(QStringLiteral("lineDescription"), i));
        if (!line)
            break;
        setLine(line, border, i < 4 ? r.Description.BorderWidth : 1);
    }
    setLine(control(QStringLiteral("PreViewLine(2)")), border, r.Description.BorderWidth);
    ctl<QLineEdit>(QStringLiteral("TxBorderWidth(2)"))->setText(QString::number(r.Description.BorderWidth));
    ApplyPageFont(2, installedFace(2, r.Description.Font), r.Description.FontSize, r.Description.FontBold, r.Description.FontItalic);
    // The fields the kind's detail items can use, and its detail items from the table.
    MakeFieldList();
    ReadDescriptionItems(false, false);
    const QString bc = DetailPageValues[kind * 2 + CurrentMode][3];
    const qint32 page = bc.isEmpty() ? 0xFFFFFF : ColorValue(bc);
    for (const QString& name : {QStringLiteral("picShousai"), QStringLiteral("frmChangeMode(1)"), QStringLiteral("PicBackColor(2)")})
        setBackColor(control(name), page);
    clearTiles(2);
    paintBackgroundImage(2);
}

// ---- record to controls ------------------------------------------------------------------

void fHpColor::SettingToControls(int kind) {
    // Fills the controls from the record of the given kind and CurrentMode. The three draws below
    // take the kind from the pressed button instead, so kind has to be the pressed one for
    // previews and controls to show the same record.
    const QString prefix = ImagePrefix(kind, ctl<QAbstractButton>(QStringLiteral("OpMode(0)"))->isChecked() ? 0 : 1);
    const HpPageSetting r = record(kind, CurrentMode);
    const auto& images = ImageFileTable[kind * 2 + CurrentMode];
    // An empty slot in the image table means no extension was recorded; the picture is then looked
    // for as .gif.
    const auto ext = [&](int slot) { return images[slot].isEmpty() ? QStringLiteral(".gif") : images[slot]; };
    DrawListPreview();
    DrawStationPreview();
    DrawDetailPreview();

    // The pictures and the extra-tag preview are shown once every value control is filled:
    // one that fails is reported then, and a save never collects controls left unfilled.
    std::vector<std::function<void()>> shows;
    const QString option = optionFolder();
    const auto picture = [&](const QString& name, const QString& path) {
        // Name and path are captured by value because the step runs at the end of the method, when
        // the temporaries passed to this lambda no longer exist.
        shows.push_back([this, name, path] { showPicture(ctl<QLabel>(name), path); });
    };
    picture(QStringLiteral("picNew1"), option + prefix + QStringLiteral("pic_new") + ext(0));
    picture(QStringLiteral("ImgNew(0)"), option + prefix + QStringLiteral("pic_new") + ext(0));
    picture(QStringLiteral("picNew7"), option + prefix + QStringLiteral("pic_new1") + ext(2));
    picture(QStringLiteral("ImgNew(1)"), option + prefix + QStringLiteral("pic_new1") + ext(2));
    for (int i = 0; i < 2; ++i)
        showUnscaled(ctl<QLabel>(nm(QStringLiteral("ImgNew"), i)), 840, 375);
    ctl<QLineEdit>(QStringLiteral("txtNewDate(0)"))->setText(QString::number(r.NewMark1.Dates));
    ctl<QLineEdit>(QStringLiteral("txtNewDate(1)"))->setText(QString::number(r.NewMark2.Dates));
    ctl<QLineEdit>(QStringLiteral("txtNewComments(0)"))->setText(r.NewMark1.Explanatory);
    ctl<QLineEdit>(QStringLiteral("txtNewComments(1)"))->setText(r.NewMark2.Explanatory);
    picture(QStringLiteral("picSyodan"), option + prefix + QStringLiteral("syodan") + ext(11));
    picture(QStringLiteral("picReach"), option + prefix + QStringLiteral("reach") + ext(13));

    ctl<QAbstractButton>(QStringLiteral("ChkLink"))->setChecked(r.LinkMode == 1);
    ctl<QAbstractButton>(QStringLiteral("ChkLinkPop"))->setChecked(r.LinkPop == 1);
    for (int i = 0; i < 2; ++i) {
        ctl<QLineEdit>(nm(QStringLiteral("txtLinkTitle"), i))->setText(r.LinkTitle[i]);
        ctl<QLineEdit>(nm(QStringLiteral("txtLinkAddress"), i))->setText(r.LinkAddress[i]);
        ctl<QLineEdit>(nm(QStringLiteral("txtLinkComents"), i))->setText(r.LinkComents[i]);
        auto* target = ctl<QComboBox>(nm(QStringLiteral("CombTarget"), i));
        // The index is checked first because QComboBox accepts one outside its range silently and
        // ends with no selection; the next save would then store -1 as the target.
        if (r.LinkTarget[i] < 0 || r.LinkTarget[i] >= target->count())
            throw VbError(380, QStringLiteral("プロパティの値が不正です。"), target->objectName());
        target->setCurrentIndex(r.LinkTarget[i]);
    }
    // The three sample links follow the link settings: underlined unless LinkMode is 1, and all in
    // the unvisited colour. The two PicLinkColor boxes hold the colours a save reads back.
    const qint32 linkColour = ColorValue(r.LinkColor);
    for (const QString& name : {QStringLiteral("lblIchiToTop"), QStringLiteral("lblEkiToIchiran"), QStringLiteral("lblEkiToTop")}) {
        QWidget* label = control(name);
        QFont f = label->font();
        f.setUnderline(r.LinkMode != 1);
        label->setFont(f);
        setForeColor(label, linkColour);
    }
    setBackColor(control(QStringLiteral("PicLinkColor(0)")), linkColour);
    setBackColor(control(QStringLiteral("PicLinkColor(1)")), ColorValue(r.LinkVisited));
    LoadSeigenSetting();
    ctl<QAbstractButton>(QStringLiteral("ChkPageCut"))->setChecked(r.PageCutFlg != 0);
    // setChecked does not emit clicked, so the click handler is called by hand to follow the new
    // state.
    ChkPageCut_Click();
    ctl<QLineEdit>(QStringLiteral("TxPageCutCnt"))->setText(QString::number(r.PageCut));
    // PicMake adds up four options: 1 layout, 2 picture, 4 map, 8 local map. 13 is 8 + 4 + 1, so
    // local map, map and layout are ticked, while 13 & 2 is 0 and picture stays clear. A value
    // above 15 ticks the local map box and none of the others. ControlsToSetting builds the same
    // sum.
    const int make = r.PicMake;
    ctl<QAbstractButton>(QStringLiteral("chkLocalMap"))->setChecked(make >= 8);
    ctl<QAbstractButton>(QStringLiteral("chkMakeMap"))->setChecked((make >= 4 && make <= 7) || (make >= 12 && make <= 15));
    ctl<QAbstractButton>(QStringLiteral("ChkMakeLayOut"))->setChecked(make >= 1 && make <= 15 && make % 2 == 1);
    ctl<QAbstractButton>(QStringLiteral("ChkMakePicture"))->setChecked(make >= 2 && make <= 15 && (make & 2) != 0);
    const std::array<std::pair<const char16_t*, std::int16_t>, 11> boxes{{
        {u"chkLocalLinkArea", r.LocalLinkArea}, {u"chkImageLinkTarget", r.ImageLinkTarget}, {u"chkWebComent", r.WebComentNonApear},
        {u"chkWebCommentLeft", r.WebCommentLeft}, {u"ChkNowrap", r.Nowrap}, {u"ChkPicField", r.PicField}, {u"chkDetailPos", r.DetailPos},
        {u"chkBukkenNoHide", r.BukkenNoHide}, {u"chkNewIconbr", r.NewIconbr}, {u"chkTopLinkHide", r.TopLinkHide}, {u"chkIconHide", r.IconHide},
    }};
    // Ticked for exactly 1; any other stored number shows as unticked and is saved as 0
    // afterwards.
    for (const auto& [name, value] : boxes)
        ctl<QAbstractButton>(QString::fromUtf16(name))->setChecked(value == 1);
    // The three sort choices are kept in SortSettings. ControlsToSetting does not collect them, so
    // they do not reach the record through that method.
    SortSettings = {Sort{r.StationSortItem, r.StationSortOrder}, Sort{r.SyuSortItem, r.SyuSortOrder}, Sort{r.SrchSortItem, r.SrchSortOrder}};
    ShowStationSort();
    ShowSyuSort();
    ShowSrchSort();
    ctl<QAbstractButton>(nm(QStringLiteral("OpTokusen"), r.TokuPosition))->setChecked(true);
    ctl<QAbstractButton>(QStringLiteral("chkSearchCGI"))->setChecked(r.SearchCgi == 1);
    ctl<QAbstractButton>(nm(QStringLiteral("OpRelationLink"), r.RelationLink))->setChecked(true);
    setBackColor(control(QStringLiteral("PicBackColor(3)")), ColorValue(r.YachinColor[0]));
    setBackColor(control(QStringLiteral("PicBackColor(4)")), ColorValue(r.YachinColor[1]));
    ctl<QLineEdit>(QStringLiteral("txtBreadcrumb(0)"))->setText(r.BreadcrumbBukkenText.trimmed());
    ctl<QLineEdit>(QStringLiteral("txtBreadcrumb(1)"))->setText(r.BreadcrumbAreaText.trimmed());
    // The four option buttons form two pairs: 0 and 1 for the station page, 2 and 3 for the detail
    // page. The text boxes are numbered differently: 2 holds the station text and 3 the detail
    // text.
    ctl<QAbstractButton>(r.BreadcrumbStation != 0 ? QStringLiteral("optBreadcrumb(1)") : QStringLiteral("optBreadcrumb(0)"))->setChecked(true);
    ctl<QLineEdit>(QStringLiteral("txtBreadcrumb(2)"))->setText(r.BreadcrumbStationText.trimmed());
    ctl<QAbstractButton>(r.BreadcrumbDescription != 0 ? QStringLiteral("optBreadcrumb(3)") : QStringLiteral("optBreadcrumb(2)"))->setChecked(true);
    ctl<QLineEdit>(QStringLiteral("txtBreadcrumb(3)"))->setText(r.BreadcrumbDescriptionText.trimmed());
    ctl<QAbstractButton>(QStringLiteral("chkBrowserPrev"))->setChecked(r.PreviewBrowse == 1);
    const int area = pressedArea();
    const int type = ctl<QComboBox>(QStringLiteral("cmbType"))->currentIndex();
    // One check box serves three flags, and the type selected in cmbType decides which is shown.
    // With nothing selected (-1) the tick is left as it is. The flag comes from the record of the
    // pressed area, not from the copy r.
    if (type >= 0 && type <= 2) {
        const HpPageSetting& stored = record(kind, area);
        const std::int16_t css = type == 0 ? stored.AddTagCssB : type == 1 ? stored.AddTagCssC : stored.AddTagCssS;
        ctl<QAbstractButton>(QStringLiteral("chkAddTagCss"))->setChecked(css == 1);
    }
    // Queued after the pictures. Type, kind and area are fixed now, while the position button is
    // read when the step runs.
    shows.push_back([this, type, kind, area] {
        MakeAddTagPreview(type, kind, area, ctl<QAbstractButton>(QStringLiteral("OpAddTagPosition(0)"))->isChecked() ? 0 : 1);
    });
    if (HpGeneralSetting.Design == 1) {
        auto* pages = ctl<QComboBox>(QStringLiteral("cmbTypeCT"));
        pages->clear();
        QStringList entries{QStringLiteral("物件一覧ヘッダ"), QStringLiteral("物件一覧フッタ"), QStringLiteral("駅別一覧ヘッダ"), QStringLiteral("駅別一覧フッタ")};
        // The two extra entries move the last one: 詳細画面 stands at index 4 without them and at
        // index 6 with them. Code that works with the index of this box has to allow for both.
        if (r.SearchCgi != 0)
            entries << QStringLiteral("駅別一覧ヘッダ(物件ソート)") << QStringLiteral("駅別一覧フッタ(物件ソート)");
        entries << QStringLiteral("詳細画面");
        pages->addItems(entries);
        pages->setCurrentIndex(0);
    }
    for (int i = 0; i < 3; ++i)
        ctl<QLineEdit>(nm(QStringLiteral("txtTouPageUrl"), i))
            ->setText(HpGeneralSetting.Syousai + QStringLiteral("g_bukken%1.html").arg(i));
    SetLinkSettings(r);

    // Every step runs even when an earlier one fails, so one missing picture does not keep the
    // later ones from being shown. The first error is kept and thrown after the loop; further
    // errors are dropped.
    std::exception_ptr failed;
    for (const auto& show : shows) {
        try {
            show();
        } catch (...) {
            if (!failed)
                failed = std::current_exception();
        }
    }
    if (failed)
        std::rethrow_exception(failed);
}

// Fills the link texts, addresses and targets. Text box and target combo have separate numbers:
// the rows here use box + 2, but this does not hold for the whole array, as CombTarget(12) belongs
// to the restricted-display link and not to txtBukkenString(10). ControlsToSetting must use the
// same pairs.
void fHpColor::SetLinkSettings(const HpPageSetting& r) {
    const auto row = [this](int box, int combo, const HpLinkSetting& link) {
        ctl<QLineEdit>(nm(QStringLiteral("txtBukkenString"), box))->setText(link.Text);
        ctl<QLineEdit>(nm(QStringLiteral("txtBukkenLink"), box))->setText(link.Address);
        // The record stores a target by name and the combo shows it by index; Html converts here,
        // and the opposite way on saving.
        ctl<QComboBox>(nm(QStringLiteral("CombTarget"), combo))->setCurrentIndex(Html::GetLinkTargetIndex(link.Target));
    };
    row(0, 2, r.Top);
    row(1, 3, r.Ichiran);
    row(2, 4, r.AreaIchiran);
    row(8, 10, r.Touroku);
    row(12, 14, r.GoTopArea);
    // findChild is used so that a stored mode without a matching button leaves the options
    // unchanged. The handler is called by hand, since setChecked emits no clicked.
    if (auto* o = findChild<QAbstractButton*>(nm(QStringLiteral("optStationLinkMode"), r.StationLinkMode))) {
        o->setChecked(true);
        optStationLinkMode_Click(r.StationLinkMode);
    }
    ctl<QLineEdit>(QStringLiteral("txtBukkenString(10)"))->setText(r.StationLinkName);
    ctl<QLineEdit>(QStringLiteral("txtBukkenString(3)"))->setText(r.LayoutLinkName);
    ctl<QLineEdit>(QStringLiteral("txtBukkenString(4)"))->setText(r.PictureLinkName);
    ctl<QLineEdit>(QStringLiteral("txtBukkenString(5)"))->setText(r.MapLinkName);
    ctl<QLineEdit>(QStringLiteral("txtBukkenString(6)"))->setText(r.LocalLinkName);
    ctl<QLineEdit>(QStringLiteral("txtBukkenString(7)"))->setText(r.Request.Text);
    ctl<QComboBox>(QStringLiteral("CombTarget(11)"))->setCurrentIndex(Html::GetLinkTargetIndex(r.DescriptionLinkTarget));
}

// ---- controls to record -------------------------------------------------------------------

void fHpColor::ControlsToSetting(HpPageSetting& r, int kind, int area, bool previewOnly, FileSteps* fileSteps) {
    // With a list, file work is queued for the caller, otherwise it runs at once. Queuing means
    // that a failing conversion, such as letters in a day box, throws before any of these file
    // steps has run. The steps outlive this call, so they may capture values and this, but no
    // references to locals.
    const auto fileStep = [fileSteps](std::function<void()> step) {
        if (fileSteps)
            fileSteps->push_back(std::move(step));
        else
            step();
    };
    const QString prefix = ImagePrefix(kind, area);
    const QString option = optionFolder();
    // Slots used here: 0, 2, 4, 6, 11 and 13 hold extensions and the slot after each the chosen
    // file; 8 to 10 hold the chosen backgrounds and 16 the closed picture.
    auto& images = ImageFileTable[kind * 2 + area];
    const auto back = [this](const QString& name) { return ColorToText(backColor(control(name))); };
    const auto fore = [this](const QString& name) { return ColorToText(foreColor(control(name))); };

    r.IchiranTitle = {fore(QStringLiteral("lblEnsenFont(0)")), back(QStringLiteral("lblEnsenBg(0)"))};
    // The type colours are stored by the pressed kind, because the labels show that kind's colours
    // whatever kind is passed in. They go straight into HpGeneralSetting, not into r, and also
    // when previewOnly is set.
    const int shown = pressedKind();
    auto& pairs = HpGeneralSetting;
    const int a = area == 1 ? 1 : 0;
    if (shown == 0) {
        pairs.IchiranSingle[a] = {fore(QStringLiteral("lblSyubetu1Font(0)")), back(QStringLiteral("lblSyubetu1Bg(0)"))};
        pairs.IchiranFamily[a] = {fore(QStringLiteral("lblSyubetu2Font(0)")), back(QStringLiteral("lblSyubetu2Bg(0)"))};
    } else if (shown == 1) {
        pairs.IchiranTempo[a] = {fore(QStringLiteral("lblSyubetu1Font(0)")), back(QStringLiteral("lblSyubetu1Bg(0)"))};
        pairs.IchiranJimusho[a] = {fore(QStringLiteral("lblSyubetu2Font(0)")), back(QStringLiteral("lblSyubetu2Bg(0)"))};
    } else {
        // Both rows were painted from this single pair, so just the first row is read back.
        pairs.IchiranChusya[a] = {fore(QStringLiteral("lblSyubetu1Font(0)")), back(QStringLiteral("lblSyubetu1Bg(0)"))};
    }
    r.IchiranTokuTitle = {fore(QStringLiteral("lblTokuTitleFont")), back(QStringLiteral("lblTokuTitleBg"))};
    r.IchiranTokuLeftTitle = {fore(QStringLiteral("lblTokuLeftFont(0)")), back(QStringLiteral("lblTokuLeftBg(0)"))};
    r.IchiranTokuRightTitle = {fore(QStringLiteral("lblTokuRightFont(0)")), back(QStringLiteral("lblTokuRightBg(0)"))};
    r.EkiTitle = {fore(QStringLiteral("lblEkiTtlFont(0)")), back(QStringLiteral("lblEkiTtlBg(0)"))};
    r.EkiOddLine = {fore(QStringLiteral("lblEkiOddFont(0)")), back(QStringLiteral("lblEkiOddBg(0)"))};
    r.EkiEvenLine = {fore(QStringLiteral("lblEkiEvenFont(0)")), back(QStringLiteral("lblEkiEvenBg(0)"))};
    r.ShousaiTitle = {fore(QStringLiteral("lblShoTtlFont(0)")), back(QStringLiteral("lblShoTtlBg(0)"))};
    r.ShousaiContents = {fore(QStringLiteral("lblShoCntsFont(0)")), back(QStringLiteral("lblShoCntsBg(0)"))};

    r.LinkMode = ticked(control(QStringLiteral("ChkLink")));
    r.LinkPop = ticked(control(QStringLiteral("ChkLinkPop")));
    r.LinkColor = back(QStringLiteral("PicLinkColor(0)"));
    r.LinkVisited = back(QStringLiteral("PicLinkColor(1)"));
    // 3 is what remains when none of the options 0 to 2 is ticked.
    r.RelationLink = 3;
    for (int i = 0; i < 3; ++i)
        if (ctl<QAbstractButton>(nm(QStringLiteral("OpRelationLink"), i))->isChecked())
            r.RelationLink = std::int16_t(i);
    for (int i = 0; i < 2; ++i) {
        r.LinkTitle[i] = ctl<QLineEdit>(nm(QStringLiteral("txtLinkTitle"), i))->text();
        r.LinkAddress[i] = ctl<QLineEdit>(nm(QStringLiteral("txtLinkAddress"), i))->text();
        r.LinkComents[i] = ctl<QLineEdit>(nm(QStringLiteral("txtLinkComents"), i))->text();
        r.LinkTarget[i] = std::int16_t(ctl<QComboBox>(nm(QStringLiteral("CombTarget"), i))->currentIndex());
    }

    // An empty count box keeps the stored page size.
    if (const QString count = ctl<QLineEdit>(QStringLiteral("TxPageCutCnt"))->text(); !count.trimmed().isEmpty())
        r.PageCut = leadingInt16(count);
    r.PageCutFlg = ticked(control(QStringLiteral("ChkPageCut")));
    // Each tick is 0 or 1 and is weighted by its bit: layout and map together give 1 + 4 = 5,
    // which SettingToControls splits again.
    r.PicMake = std::int16_t(ticked(control(QStringLiteral("ChkMakeLayOut"))) + 2 * ticked(control(QStringLiteral("ChkMakePicture")))
                             + 4 * ticked(control(QStringLiteral("chkMakeMap"))) + 8 * ticked(control(QStringLiteral("chkLocalMap"))));
    r.LocalLinkArea = ticked(control(QStringLiteral("chkLocalLinkArea")));
    r.ImageLinkTarget = ticked(control(QStringLiteral("chkImageLinkTarget")));
    r.WebComentNonApear = ticked(control(QStringLiteral("chkWebComent")));
    r.WebCommentLeft = ticked(control(QStringLiteral("chkWebCommentLeft")));
    r.BukkenNoHide = ticked(control(QStringLiteral("chkBukkenNoHide")));
    r.NewIconbr = ticked(control(QStringLiteral("chkNewIconbr")));
    r.TopLinkHide = ticked(control(QStringLiteral("chkTopLinkHide")));
    r.IconHide = ticked(control(QStringLiteral("chkIconHide")));
    r.Nowrap = ticked(control(QStringLiteral("ChkNowrap")));
    r.DetailPos = ticked(control(QStringLiteral("chkDetailPos")));
    r.PicField = ticked(control(QStringLiteral("ChkPicField")));
    // lblEkiNew1 and lblNew7 are painted with the same colour, so reading one of them is enough.
    r.Explanation = fore(QStringLiteral("lblEkiNew1"));
    r.TokuPosition = ctl<QAbstractButton>(QStringLiteral("OpTokusen(0)"))->isChecked() ? 0 : 1;
    r.SearchCgi = ticked(control(QStringLiteral("chkSearchCGI")));

    // Icons and logos: the extension from the working table; a chosen file is published.
    const auto install = [&](QString& field, int extSlot, int fileSlot, const QString& stem, bool saveOnly, const std::function<void()>& between) {
        field = images[extSlot];
        if (between)
            between();
        // Both an extension and a chosen file are needed. An extension alone means that the
        // published picture stays. The step copies both paths, because the working table and the
        // stem may have changed or gone when it runs.
        if (!images[extSlot].isEmpty() && !images[fileSlot].isEmpty() && !(saveOnly && previewOnly))
            fileStep([source = images[fileSlot], target = option + prefix + stem + images[extSlot]] { publish(source, target); });
    };
    install(r.NewMark1.Ext, 0, 1, QStringLiteral("pic_new"), true, [&] {
        // Unlike the page count, this uses the strict conversion: an empty box or "7px" fails with
        // 13.
        r.NewMark1.Dates = toInt16(ctl<QLineEdit>(QStringLiteral("txtNewDate(0)"))->text());
        r.NewMark1.Explanatory = ctl<QLineEdit>(QStringLiteral("txtNewComments(0)"))->text();
    });
    install(r.NewMark2.Ext, 2, 3, QStringLiteral("pic_new1"), true, [&] {
        r.NewMark2.Dates = toInt16(ctl<QLineEdit>(QStringLiteral("txtNewDate(1)"))->text());
        r.NewMark2.Explanatory = ctl<QLineEdit>(QStringLiteral("txtNewComments(1)"))->text();
    });
    install(r.ReachExt, 13, 14, QStringLiteral("reach"), true, {});
    install(r.SyodanExt, 11, 12, QStringLiteral("syodan"), true, {});
    install(r.BukkenExt, 4, 5, QStringLiteral("pic_bukenichiran"), false, {});
    // The check box stands for the type selected now; the flags of the other two types keep their
    // stored values, and with no selection none is written.
    const int type = ctl<QComboBox>(QStringLiteral("cmbType"))->currentIndex();
    const std::int16_t css = ticked(control(QStringLiteral("chkAddTagCss")));
    if (type == 0)
        r.AddTagCssB = css;
    else if (type == 1)
        r.AddTagCssC = css;
    else if (type == 2)
        r.AddTagCssS = css;
    install(r.AreaExt, 6, 7, QStringLiteral("pic_areaichiran"), false, {});
    // Here the extension comes from the chosen file name itself: "a.b.png" gives ".png". During a
    // preview neither the extension nor the file changes, so the two stay in step.
    if (!images[16].isEmpty() && !previewOnly) {
        r.strSeigenExt = u'.' + QFileInfo(images[16]).suffix();
        fileStep([source = images[16], target = option + prefix + QStringLiteral("pic_bukken_closed") + r.strSeigenExt] { publish(source, target); });
    }

    // The three pages: font, colours, background and border.
    const std::array<HpStyleSetting*, 3> styles{&r.Bukken, &r.Station, &r.Description};
    const std::array<std::array<QString, 5>*, 3> values{&ListPageValues[kind * 2 + area], &StationPageValues[kind * 2 + area],
                                                         &DetailPageValues[kind * 2 + area]};
    // n means the same in all parallel sources: the style, the value table, the numbered controls
    // and image slot 8 + n, with 0 for the list, 1 for the station page and 2 for the detail page.
    for (int n = 0; n < 3; ++n) {
        HpStyleSetting& s = *styles[n];
        const QString font = ctl<QLineEdit>(nm(QStringLiteral("txtFont"), n))->text();
        // Parts missing from the text keep their stored values: "Arial,12px" sets face and size
        // and leaves bold and italic alone. An empty box leaves the whole font unchanged.
        if (!font.isEmpty()) {
            const QStringList parts = font.split(u',');
            s.Font = parts[0];
            if (parts.size() > 1)
                s.FontSize = SysFile::FontSizeText(parts[1]);
            if (parts.size() > 2)
                s.FontBold = VbConvert::CBool(parts[2]);
            if (parts.size() > 3)
                s.FontItalic = VbConvert::CBool(parts[3]);
        }
        s.UpdateColor = fore(nm(QStringLiteral("lblKoushinbi"), n));
        s.NextUpdateColor = fore(nm(QStringLiteral("lblYoteibi"), n));
        s.Title = fore(nm(QStringLiteral("lblTitle"), n));
        // Page colour and background extension come from the working table, columns 3 and 4, not
        // from the painted controls; a white preview may stand for an empty colour, and reading it
        // back would store white.
        s.bc = (*values[n])[3];
        s.bg = (*values[n])[4];
        QWidget* line = control(nm(QStringLiteral("PreViewLine"), n));
        s.BorderColor = ColorToText(backColor(line));
        // Reads the stored width rather than the line's thickness, which is never below 1 pixel.
        s.BorderWidth = std::int16_t(line->property("borderWidth").toInt());
        const QString& chosen = images[8 + n];
        // A chosen file with an extension replaces the background; neither of them removes the
        // published one. With an extension alone the published file stays, and with a file alone
        // nothing happens. previewOnly is not consulted, so these steps are also made for a
        // preview.
        if (!chosen.isEmpty() && !s.bg.isEmpty())
            fileStep([this, chosen, extension = s.bg, n, prefix] { CopyBackgroundImage(chosen, extension, n, prefix); });
        else if (chosen.isEmpty() && s.bg.isEmpty())
            fileStep([stem = prefix + (n == 0 ? QStringLiteral("bukken_bg") : n == 1 ? QStringLiteral("station_bg") : QStringLiteral("description_bg"))] {
                removeStemFiles(stem);
            });
    }

    // Reverse of the row lambda in SetLinkSettings; the box and combo numbers below have to match
    // the ones there.
    const auto link = [this](int box, int combo, HpLinkSetting& entry) {
        entry.Text = ctl<QLineEdit>(nm(QStringLiteral("txtBukkenString"), box))->text();
        entry.Address = ctl<QLineEdit>(nm(QStringLiteral("txtBukkenLink"), box))->text();
        entry.Target = Html::GetLinkTargetName(std::int16_t(ctl<QComboBox>(nm(QStringLiteral("CombTarget"), combo))->currentIndex()));
    };
    link(0, 2, r.Top);
    link(1, 3, r.Ichiran);
    link(12, 14, r.GoTopArea);
    link(2, 4, r.AreaIchiran);
    link(8, 10, r.Touroku);
    r.StationLinkName = ctl<QLineEdit>(QStringLiteral("txtBukkenString(10)"))->text();
    // When neither option is ticked the stored mode is kept, which fits SetLinkSettings leaving
    // the buttons alone for a mode it has no button for.
    if (ctl<QAbstractButton>(QStringLiteral("optStationLinkMode(0)"))->isChecked())
        r.StationLinkMode = 0;
    else if (ctl<QAbstractButton>(QStringLiteral("optStationLinkMode(1)"))->isChecked())
        r.StationLinkMode = 1;
    r.LayoutLinkName = ctl<QLineEdit>(QStringLiteral("txtBukkenString(3)"))->text();
    r.PictureLinkName = ctl<QLineEdit>(QStringLiteral("txtBukkenString(4)"))->text();
    r.MapLinkName = ctl<QLineEdit>(QStringLiteral("txtBukkenString(5)"))->text();
    r.LocalLinkName = ctl<QLineEdit>(QStringLiteral("txtBukkenString(6)"))->text();
    r.Request.Text = ctl<QLineEdit>(QStringLiteral("txtBukkenString(7)"))->text();
    r.DescriptionLinkTarget = Html::GetLinkTargetName(std::int16_t(ctl<QComboBox>(QStringLiteral("CombTarget(11)"))->currentIndex()));
    r.YachinColor[0] = back(QStringLiteral("PicBackColor(3)"));
    r.YachinColor[1] = back(QStringLiteral("PicBackColor(4)"));

    // With no option ticked the stored value stays.
    for (int i = 0; i < 3; ++i)
        if (ctl<QAbstractButton>(nm(QStringLiteral("opSeigenHyoji"), i))->isChecked())
            r.SeigenHyojiSet = std::int16_t(i);
    r.SeigenHyojiMongon = VbString::Trim(ctl<QTextEdit>(QStringLiteral("txtSeigenMongon"))->toPlainText());
    const auto orDefault = [](const QString& text, const QString& fallback) { return text.isEmpty() ? fallback : text; };
    // Three exclusive ways to offer contact: 0 mail, 1 link, 2 none. Each has its own text boxes,
    // and the empty ones are replaced by defaults, so modes 0 and 1 store a caption even if the
    // box was cleared. If none is ticked, all these fields stay as stored.
    if (ctl<QAbstractButton>(QStringLiteral("opLinkOrMail(0)"))->isChecked()) {
        r.SeigenHyojiLinkOrMail = 0;
        r.SeigenHyojiMoji = orDefault(ctl<QLineEdit>(QStringLiteral("txtHyojiMoji(0)"))->text(), QStringLiteral("お問い合わせ"));
        // An empty mail box stores the inquiry address ([Homepage] ToiawaseMA), the one the
        // box shows whenever the record holds no address of its own.
        r.SeigenHyojiAdress = orDefault(ctl<QLineEdit>(QStringLiteral("txtLinkOrMail(0)"))->text(), HpGeneralSetting.ToiawaseMA);
    } else if (ctl<QAbstractButton>(QStringLiteral("opLinkOrMail(1)"))->isChecked()) {
        r.SeigenHyojiLinkOrMail = 1;
        r.SeigenHyojiMoji = orDefault(ctl<QLineEdit>(QStringLiteral("txtHyojiMoji(1)"))->text(), QStringLiteral("お問い合わせ"));
        // The default address is relative: one folder up for pressed area 0 and two folders up for
        // the other.
        r.SeigenHyojiAdress = orDefault(ctl<QLineEdit>(QStringLiteral("txtLinkOrMail(1)"))->text(),
                                        pressedArea() == 0 ? QStringLiteral("../cf_cgi2/toiawase.htm") : QStringLiteral("../../cf_cgi2/toiawase.htm"));
        // The target is written in link mode alone; the other modes leave the stored one in place.
        r.SeigenHyojiTarget = std::int16_t(ctl<QComboBox>(QStringLiteral("CombTarget(12)"))->currentIndex());
    } else if (ctl<QAbstractButton>(QStringLiteral("opLinkOrMail(2)"))->isChecked()) {
        // Text and address are emptied so that nothing from a former mail or link setting remains
        // in the record.
        r.SeigenHyojiLinkOrMail = 2;
        r.SeigenHyojiMoji.clear();
        r.SeigenHyojiAdress.clear();
    }

    r.SeigenSet = ticked(control(QStringLiteral("chkSeigenSet")));
    r.MailToRough = ticked(control(QStringLiteral("chkMailToRough")));
    r.BreadcrumbBukkenText = ctl<QLineEdit>(QStringLiteral("txtBreadcrumb(0)"))->text().trimmed();
    r.BreadcrumbAreaText = ctl<QLineEdit>(QStringLiteral("txtBreadcrumb(1)"))->text().trimmed();
    // Anything but a ticked first option is stored as 1, matching SettingToControls, where each
    // non-zero value selects the second button.
    r.BreadcrumbStation = ctl<QAbstractButton>(QStringLiteral("optBreadcrumb(0)"))->isChecked() ? 0 : 1;
    r.BreadcrumbStationText = ctl<QLineEdit>(QStringLiteral("txtBreadcrumb(2)"))->text().trimmed();
    r.BreadcrumbDescription = ctl<QAbstractButton>(QStringLiteral("optBreadcrumb(2)"))->isChecked() ? 0 : 1;
    r.BreadcrumbDescriptionText = ctl<QLineEdit>(QStringLiteral("txtBreadcrumb(3)"))->text().trimmed();
    r.PreviewBrowse = ticked(control(QStringLiteral("chkBrowserPrev")));
}

void fHpColor::CopyBackgroundImage(const QString& source, const QString& extension, int page, const QString& prefix) {
    // The same three stems are spelled out in ControlsToSetting for removing a background; a
    // change has to be made in both places, or removal would miss the files published here.
    const QString stem = page == 0 ? QStringLiteral("bukken_bg") : page == 1 ? QStringLiteral("station_bg") : QStringLiteral("description_bg");
    const QString target = optionFolder() + prefix + stem + extension;
    // The extension is part of the name, so a new bukken_bg.png would not overwrite an old
    // bukken_bg.gif and both would remain. Clearing the stem first leaves one background per page.
    // The source is exempt because the chosen file may itself lie in this folder under the same
    // stem, and it is still needed for the copy.
    removeStemFiles(prefix + stem, source);
    publish(source, target);
}
