/*
 * Writes one style sheet through a PageWriter and builds the declaration lines that fill it. The
 * CssForm builders turn stored settings into finished declarations, checking the characters in
 * text() first, and rule() frames them between a selector and a closing brace. An empty string is
 * the shared sign for a declaration to leave out: the optional builders return it and rule() skips
 * it.
 */
#include "web/styles/CssSheet.h"

#include <QLocale>
#include <QRegularExpression>

#include "core/shellkt/mShellKt_forms.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"

CssSheet::CssSheet(const QString& systemPath) : m_writer(systemPath, PageWriter::Encoding::Utf8WithBom) {}

void CssSheet::line(QStringView text) { m_writer.writeLine(text); }

// The selector must bring its own opening brace, as in "* {". The declarations are built before
// the call, so a form that throws leaves no half-written rule.
void CssSheet::rule(QStringView selector, std::initializer_list<QString> declarations) {
    m_writer.writeLine(selector);
    for (const QString& d : declarations)
        if (!d.isEmpty())
            m_writer.writeLine(d);
    m_writer.writeLine(u"}");
}

void CssSheet::close() {
    // A sheet put in place waits for the disk: on a thread, so the window keeps answering
    // (a held sheet is only recorded, at once).
    if (PageWriter::holding())
        m_writer.close();
    else
        mShellKt::RunServed([this] { m_writer.close(); });
}

namespace CssForm {

QString text(const QString& stored) {
    static const QString unsafe = QStringLiteral(";{}<>\"'\\\r\n");
    for (const QChar c : stored)
        if (unsafe.contains(c))
            throw VbError(5, QStringLiteral("スタイルシートに書けない文字を含む設定値です：") + stored,
                          QStringLiteral("CssSheet"));
    return stored;
}

QString lower(const QString& stored) { return text(stored).toLower(); }

bool isSize(const QString& stored) {
    // Digits are required on both sides of the point, so ".5", "5." and "+5" are refused.
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return plain.match(stored.trimmed()).hasMatch();
}

double number(const QString& stored) {
    if (!isSize(stored))
        throw VbError(13, VbError::describe(13), QStringLiteral("CssSheet"));
    // isSize ignores outer blanks, so they are trimmed again before the conversion; "11.5" gives
    // 12.
    return VbConvert::roundHalfEven(QLocale::c().toDouble(stored.trimmed()));
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3". From 1e15 up the result
// turns to exponent form.
QString decimal(double value) { return QString::number(value, 'g', 15); }

QString color(const QString& stored) { return QStringLiteral("    color: #") + lower(stored) + u';'; }

QString background(const QString& stored) {
    return QStringLiteral("    background-color: #") + lower(stored) + u';';
}

QString backgroundIfSet(const QString& stored) { return stored.isEmpty() ? QString() : background(stored); }

QString sizeAsStored(const QString& stored) { return QStringLiteral("    font-size: ") + text(stored) + QStringLiteral("px;"); }

QString size(double pixels) { return QStringLiteral("    font-size: ") + decimal(pixels) + QStringLiteral("px;"); }

QString family(const QString& font) { return QStringLiteral("    font-family: '") + text(font) + QStringLiteral("' ;"); }

QString bold(bool on) { return on ? QStringLiteral("    font-weight: bold;") : QString(); }

QString italic(bool on) { return on ? QStringLiteral("    font-style: italic;") : QString(); }

} // namespace CssForm
