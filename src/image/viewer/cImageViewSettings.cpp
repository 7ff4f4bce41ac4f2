/*
 * Reads and writes the image viewer's settings and those of its edit bar, both in one section of
 * an ini file. Reading without a file name raises error 17, while writing without one does
 * nothing. Reader fetches the single values, and the Read methods then bring several of them into
 * range, so a damaged file still gives usable numbers there. The JPEG parameter sets and the image
 * properties read and write themselves; cImageViewSettings calls them and joins their results with
 * its own.
 */
#include "image/viewer/cImageViewSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QGuiApplication>
#include <QScreen>

#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

namespace {

// Both classes share this section; prefixes such as "EditBar." and "PanWindow." keep names like
// Left and Top apart.
const QString kSection = QStringLiteral("ImageProperty");
using Keys = QList<std::pair<QString, std::optional<QString>>>;

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The shortest decimal form: "640", "1.5".
QString number(double v) { return QString::number(v, 'g', 15); }

// Called before a Reader is built, so that a missing file name ends in an error and does not pass
// for a file full of defaults.
void requireFile(const QString& iniFile) {
    if (iniFile.isEmpty())
        throw VbError(17, VbError::describe(17));
}

class Reader {
public:
    // The path is converted once here. The Write methods convert it with the same call, so reading
    // and writing reach the same file.
    explicit Reader(const QString& iniFile) : m_file(AppEnv::nativePath(iniFile)) {}
    int integer(const char* key, int def) const {
        return IniFile::readInt(m_file, kSection, QString::fromLatin1(key), def);
    }
    // Any number other than 0 counts as on, though flag() writes only 1 or 0.
    bool on(const char* key, int def) const { return integer(key, def) != 0; }
    // Trimming comes before the cut, so outer blanks do not use up the limit of 1023.
    QString text(const char* key, const QString& def) const {
        return TextCodec::cp932Left(IniFile::readString(m_file, kSection, QString::fromLatin1(key), def).trimmed(),
                                    1023);
    }
    // A number with an optional fraction; text that does not start with one reads 0.
    double decimal(const char* key, const QString& def) const {
        // The scan takes one sign, then digits and points, and ignores the rest: "12.5px" gives
        // 12.5 and "1e3" gives 1. A run that is no number, such as "1.2.3", or an empty one gives
        // 0. The default is text and goes through the same scan, but it stands in only for a value
        // the file does not supply, not for an unreadable one.
        const QString t = text(key, def);
        qsizetype end = 0;
        if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
            ++end;
        while (end < t.size() && (t[end].isDigit() || t[end] == u'.'))
            ++end;
        bool ok = false;
        const double v = t.left(end).toDouble(&ok);
        return ok && std::isfinite(v) ? v : 0.0;
    }

private:
    QString m_file;
};

} // namespace

cImageViewEditBar cImageViewEditBar::Read(const QString& iniFile) {
    requireFile(iniFile);
    const Reader r(iniFile);
    cImageViewEditBar b;
    // Position, colours and font size are taken as the file has them; only the three stamp
    // components below are limited.
    b.Left = r.integer("EditBar.Left", 0);
    b.Top = r.integer("EditBar.Top", 0);
    b.ForeColor = r.integer("EditBar.ForeColor", 0);
    b.BackColor = r.integer("EditBar.BackColor", 16777215);
    b.FontName = r.text("EditBar.FontName", QStringLiteral("ＭＳ ゴシック"));
    b.FontSize = r.integer("EditBar.FontSize", 9);
    b.FontBold = r.on("EditBar.FontBold", 0);
    b.FontItalic = r.on("EditBar.FontItalic", 0);
    b.FontStrikeOut = r.on("EditBar.FontStrikeOut", 0);
    b.FontUnderline = r.on("EditBar.FontUnderline", 0);
    // Each component is held to 0 to 255: 300 becomes 255 and -5 becomes 0.
    b.StampTransRed = std::clamp(r.integer("EditBar.StampTransRed", 0), 0, 255);
    b.StampTransGreen = std::clamp(r.integer("EditBar.StampTransGreen", 0), 0, 255);
    b.StampTransBlue = std::clamp(r.integer("EditBar.StampTransBlue", 0), 0, 255);
    b.StampBmpFile = r.text("EditBar.StampBmpFile", QString());
    return b;
}

void cImageViewEditBar::Write(const QString& iniFile) const {
    if (iniFile.isEmpty())
        return;
    // The key names must match those in Read letter for letter, or a saved value would come back
    // as its default.
    const Keys keys{
        {QStringLiteral("EditBar.Left"), QString::number(Left)},
        {QStringLiteral("EditBar.Top"), QString::number(Top)},
        {QStringLiteral("EditBar.ForeColor"), QString::number(ForeColor)},
        {QStringLiteral("EditBar.BackColor"), QString::number(BackColor)},
        {QStringLiteral("EditBar.FontName"), FontName},
        {QStringLiteral("EditBar.FontSize"), QString::number(FontSize)},
        {QStringLiteral("EditBar.FontBold"), flag(FontBold)},
        {QStringLiteral("EditBar.FontItalic"), flag(FontItalic)},
        {QStringLiteral("EditBar.FontStrikeOut"), flag(FontStrikeOut)},
        {QStringLiteral("EditBar.FontUnderline"), flag(FontUnderline)},
        {QStringLiteral("EditBar.StampTransRed"), QString::number(StampTransRed)},
        {QStringLiteral("EditBar.StampTransGreen"), QString::number(StampTransGreen)},
        {QStringLiteral("EditBar.StampTransBlue"), QString::number(StampTransBlue)},
        {QStringLiteral("EditBar.StampBmpFile"), StampBmpFile},
    };
    IniFile::writeKeys(AppEnv::nativePath(iniFile), kSection, keys);
}

cImageViewSettings cImageViewSettings::Read(const QString& iniFile) {
    requireFile(iniFile);
    cImageViewSettings s;
    cJpegParams master = cJpegParams::ReadMaster(iniFile);
    // Replaces whatever subsampling the file gave; the numbered sets below get the same value, so
    // all sets in the map agree.
    master.setJpegSubsamp(2);
    // Sets are filed under their own Key(), so two sets with equal keys would leave only the later
    // one.
    s.JpegParamSets.insert(master.Key(), master);
    for (int k : kSetNumbers) {
        cJpegParams set = cJpegParams::ReadSet(k, iniFile, true);
        set.setJpegSubsamp(2);
        s.JpegParamSets.insert(set.Key(), set);
    }
    s.Property = cImageProperty::Read(iniFile);

    const Reader r(iniFile);
    s.AutoResize = r.on("AutoResize", 0);
    // Held as a double and limited to 0 to 16777215. A missing key gives the upper limit, but text
    // that is no number gives 0.
    s.RotateBackColor = std::clamp(r.decimal("RotateBackColor", QStringLiteral("16777215")), 0.0, 16777215.0);
    s.CutRotate = r.on("CutRotate", 1);
    s.SourceRotate = r.on("SourceRotate", 1);
    s.ShowRuler = r.on("ShowRuler", 0);
    s.ShowGrid = r.on("ShowGrid", 0);
    // The leading-number rule: an empty value, as written for an empty span, reads 0.
    s.GridSpan = QString::number(qint64(r.decimal("GridSpan", QStringLiteral("10"))));
    s.DispUnit = r.integer("DispUnit", 0);
    // An unknown unit falls back to 0 and is not moved to the nearest valid one: 7 becomes 0, not
    // 2.
    if (s.DispUnit < 0 || s.DispUnit > 2)
        s.DispUnit = 0;
    s.ShowToolTip = r.on("ShowToolTip", 1);
    s.PanWindowLeft = r.integer("PanWindow.Left", 0);
    s.PanWindowTop = r.integer("PanWindow.Top", 0);
    // A position outside the screen's work area starts over at 0.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // right() and bottom() of a QRect are the last pixels inside it, so the limits themselves
        // are valid: in an area 1920 wide starting at 0, 1919 stays and 1920 becomes 0. The two
        // axes are tested separately, and without a primary screen the position stays as read.
        const QRect area = screen->availableGeometry();
        if (s.PanWindowLeft < area.left() || s.PanWindowLeft > area.right())
            s.PanWindowLeft = 0;
        if (s.PanWindowTop < area.top() || s.PanWindowTop > area.bottom())
            s.PanWindowTop = 0;
    }
    s.PanWindowSize = r.integer("PanWindow.Size", 250);
    s.ShowPanWindow = r.on("ShowPanWindow", 0);
    s.AutoSecret = r.on("AutoSecret", 0);
    s.OldDialog = r.on("OldDialog", 0);
    s.DialogBoxMode = r.integer("DialogBoxMode", 0);
    return s;
}

// Returns true only if every part was written. An empty file name also gives true, since nothing
// was asked for that could fail.
bool cImageViewSettings::Write(const QString& iniFile) const {
    if (iniFile.isEmpty())
        return true;
    bool written = true;
    // The call stands left of && on purpose: with written first, one failed set would keep the
    // later ones from being written at all.
    for (const cJpegParams& set : JpegParamSets)
        written = set.Write(iniFile) && written;
    written = Property.Write(iniFile) && written;
    // GridSpan goes out as the text it is and may be empty. RotateBackColor passes through
    // number(), whose 15 digits hold its largest value, 16777215, without an exponent.
    const Keys keys{
        {QStringLiteral("AutoResize"), flag(AutoResize)},
        {QStringLiteral("RotateBackColor"), number(RotateBackColor)},
        {QStringLiteral("CutRotate"), flag(CutRotate)},
        {QStringLiteral("SourceRotate"), flag(SourceRotate)},
        {QStringLiteral("ShowRuler"), flag(ShowRuler)},
        {QStringLiteral("ShowGrid"), flag(ShowGrid)},
        {QStringLiteral("GridSpan"), GridSpan},
        {QStringLiteral("DispUnit"), QString::number(DispUnit)},
        {QStringLiteral("ShowToolTip"), flag(ShowToolTip)},
        {QStringLiteral("PanWindow.Left"), QString::number(PanWindowLeft)},
        {QStringLiteral("PanWindow.Top"), QString::number(PanWindowTop)},
        {QStringLiteral("PanWindow.Size"), QString::number(PanWindowSize)},
        {QStringLiteral("ShowPanWindow"), flag(ShowPanWindow)},
        {QStringLiteral("AutoSecret"), flag(AutoSecret)},
        {QStringLiteral("OldDialog"), flag(OldDialog)},
    };
    // Again the write comes first, so these keys are saved even when a JPEG set or the properties
    // failed.
    return IniFile::writeKeys(AppEnv::nativePath(iniFile), kSection, keys) && written;
}
