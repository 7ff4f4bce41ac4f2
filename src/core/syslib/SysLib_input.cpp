/*
 * Small independent helpers for forms and texts: they refill and colour controls, select one
 * address of a list, quote lines, delete files, widen half-width kana and build an ORDER BY
 * clause. The helpers that take a widget do nothing when it is null. The one state kept between
 * calls is the replaceable Ctrl-key probe. ColorToHtml finishes its work in SwapColorHex and
 * MakeOrderBy takes its direction through SortDirection, so a change to either of those also
 * changes its caller.
 */
#include "core/syslib/SysLib_input.h"

#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/SqlText.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextConvert.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScopeGuard>

namespace SysLib {

namespace {

// The range includes the voiced marks U+FF9E and U+FF9F, so a mark stays in the same run as the
// kana before it. The half-width punctuation lies just below, at U+FF61 to U+FF65.
bool isHalfKana(QChar c) { return c.unicode() >= 0xFF66 && c.unicode() <= 0xFF9F; }

} // namespace

namespace {
// The function-local static is built on first use, so the probe can be set or asked at any point
// of program start.
std::function<bool()>& ctrlKeyProbe() {
    static std::function<bool()> probe;
    return probe;
}
} // namespace

bool IsCtrlKeyDown() {
    if (ctrlKeyProbe())
        return ctrlKeyProbe()();
    // Asks for the keys held at this moment; keyboardModifiers() would give the state as of the
    // last event received.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void setCtrlKeyProbe(std::function<bool()> probe) { ctrlKeyProbe() = std::move(probe); }

void FillDayCombo(int year, int month, QComboBox* box) {
    if (!box)
        return;
    // Has to be read before clear(), which empties the box and its current text.
    const QString shown = box->currentText();
    // Stays 0 for a month outside 1 to 12, so the loop below adds no days. For February, 2024
    // gives 29 and 1900 gives 28, a century year not divisible by 400.
    int last = 0;
    if (month >= 1 && month <= 12) {
        if (month == 4 || month == 6 || month == 9 || month == 11)
            last = 30;
        else if (month == 2)
            last = QDate::isLeapYear(year) && year != 0 ? 29 : 28;
        else
            last = 31;
    }
    QStringList items;
    items.reserve(last + 1);
    items.append(QString());
    for (int d = 1; d <= last; ++d)
        items.append(d < 10 ? u'0' + QString::number(d) : QString::number(d));
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(mShellKt::FindComboIndex(box, shown, true));
}

void SetHighlightBackColor(QWidget* control, bool highlighted) {
    if (!control)
        return;
    const QColor c = highlighted ? kFocusBackColor : kNormalBackColor;
    // The colour value has red in its low byte and blue in its third: the focus colour A0FFFF
    // becomes 0xFFFFA0.
    VbControl::setBackColor(control, unsigned(c.red()) | unsigned(c.green()) << 8 | unsigned(c.blue()) << 16);
}

bool IsUrl(const QString& text) {
    return text.contains(QStringLiteral("http://"), Qt::CaseInsensitive) ||
           text.contains(QStringLiteral("https://"), Qt::CaseInsensitive);
}

void SelectAddressAtCaret(QLineEdit* box) {
    if (!box || box->text().isEmpty())
        return;
    const int caret = box->cursorPosition();
    // Position in the whole text where the current part begins. In "a@x;b@y" the parts begin at 0
    // and 4, the extra 1 per step being the semicolon.
    int start = 0;
    for (const QString& part : box->text().split(u';')) {
        const int len = int(part.size());
        // Both ends count: in that text caret 3, just before the semicolon, selects the first
        // address and caret 4 the second. Blanks around an address are selected with it.
        if (caret >= start && caret <= start + len) {
            box->setSelection(start, len);
            return;
        }
        start += len + 1;
    }
}

// Only CR LF separates lines; a lone LF stays inside its line. A text that ends in CR LF gets a
// last line holding just the prefix. With the prefix "> ", the lines "a" and "b" become "> a" and
// "> b".
QString QuoteLines(const QString& text, const QString& prefix) {
    if (text.isEmpty())
        return prefix + text;
    QString out;
    out.reserve(text.size() + prefix.size() * 4);
    for (const QString& part : text.split(QStringLiteral("\r\n"))) {
        if (!out.isEmpty())
            out += QStringLiteral("\r\n");
        out += prefix + part;
    }
    return out;
}

void DeleteFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        const QString native = AppEnv::nativePath(path);
        const QFileInfo info(native);
        if (!info.exists() || info.isDir())
            continue;
        QFile f(native);
        // Windows refuses to delete a read-only file, so the write permissions are added to the
        // existing ones first. Neither result is looked at, so one failure does not stop the rest
        // of the list.
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        f.remove();
    }
}

QString WideHalfKana(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && !isHalfKana(text[i]))
        ++i;
    // Without any half-width kana the text goes back as it came, and no new string is built.
    if (i == n)
        return text;
    QString out;
    out.reserve(n);
    out.append(QStringView(text).left(i));
    while (i < n) {
        if (!isHalfKana(text[i])) {
            out.append(text[i++]);
            continue;
        }
        qsizetype j = i;
        // The whole run is converted in one call because a kana and its voiced mark merge into one
        // character: in "Aｶﾞ1" the run covers positions 1 and 2 and becomes "ガ", while "A" and "1"
        // are copied.
        while (j < n && isHalfKana(text[j]))
            ++j;
        out.append(TextConvert::toWideKatakana(text.mid(i, j - i)));
        i = j;
    }
    return out;
}

QString GetProductName() { return QStringLiteral("＠kelto-Tavlen"); }

QString SwapColorHex(const QString& hex) {
    // Only the length is tested, not whether the characters are hex digits. "FF8000" gives
    // "0080FF", and a second swap restores it.
    if (hex.size() != 6)
        return QString();
    return hex.mid(4, 2) + hex.mid(2, 2) + hex.left(2);
}

QString ColorToHtml(qint64 colour) {
    if (colour < 0 || colour > 0xFFFFFF)
        return QString();
    // The padding is needed because SwapColorHex rejects any length but six: 255 is "FF", padded
    // "0000FF", swapped "FF0000".
    return SwapColorHex(QString::number(colour, 16).toUpper().rightJustified(6, u'0'));
}

QString GetSyubetuLetter(int kind) {
    switch (kind) {
    case 0: return QStringLiteral("k");
    case 1: return QStringLiteral("z");
    default: return QString();
    }
}

QString GetPageKindLetter(int pageKind) {
    static const char16_t letters[] = u"sftjp";
    if (pageKind < 0 || pageKind > 4)
        return QString();
    return QString(QChar(letters[pageKind]));
}

QString SortDirection(const QString& text, const QString& def) {
    const QString mode = text.trimmed().toUpper();
    return mode == u"ASC" || mode == u"DESC" ? mode : def;
}

QString MakeOrderBy(const QString& sortItems, const QString& requiredItems, const QString& direction,
                    const QStringList& knownFields) {
    const QString safeDir = SortDirection(direction);
    QString out = QStringLiteral(" ORDER BY ");
    bool first = true;
    for (const QString& raw : mShellKt::MergeCommaList(sortItems, requiredItems)) {
        QString item = raw.trimmed();
        // Brackets around a name are optional; they are taken off so that the name can be compared
        // with the known fields.
        if (item.startsWith(u'[') && item.endsWith(u']') && item.size() >= 2)
            item = item.mid(1, item.size() - 2);
        const auto known = std::find_if(knownFields.begin(), knownFields.end(),
                                         [&](const QString& f) { return f.compare(item, Qt::CaseInsensitive) == 0; });
        if (known == knownFields.end())
            continue;
        // Tracked by a flag and not by position in the list, since skipped items must leave no
        // comma behind.
        if (!first)
            out += u',';
        first = false;
        // The known field's own spelling enters the clause, not the text of the setting, so letter
        // case in the settings does not matter.
        out += ldb::sqltext::bracketName(*known) + u' ' + safeDir;
    }
    return out;
}

} // namespace SysLib
