/*
 * Keeps the bulk mail report twice: as plain text in m_text and as one block per line in the text
 * box. Customer lines are built by CustLine and pass through AddResultLine like the headings, so
 * both copies grow together. ColorNGLines finds its lines by searching the shown text, so it
 * depends on the exact marks CustLine writes. Without a box only the text copy is kept.
 */
#include "customer/search/cAllSendReport.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

QString fiveDigits(std::int32_t n) {
    // The sign stands outside the padding: 42 gives 00042, -42 gives -00042, and 123456 stays
    // whole. Widening before the negation keeps the lowest 32-bit value from overflowing.
    return n < 0 ? u'-' + QString::number(-qint64(n)).rightJustified(5, u'0') : QString::number(n).rightJustified(5, u'0');
}

} // namespace

cAllSendReport::cAllSendReport(QTextEdit* box) : m_box(box) {}

QString cAllSendReport::CustLine(std::int32_t custNo, const QString& name, const QString& address, std::int32_t index,
                                 const QString& message, bool ng) {
    return QStringLiteral("No.") + fiveDigits(index) + QStringLiteral(" : ") +
           (ng ? QStringLiteral(" *NG* ") : QStringLiteral("  OK  ")) + QStringLiteral(" [ ") + fiveDigits(custNo) + u' ' +
           name + u' ' + address + QStringLiteral(" ] ") + message;
}

void cAllSendReport::AddResultLine(const QString& text) {
    m_text += text + QStringLiteral("\r\n");
    if (m_box == nullptr)
        return;
    QTextCursor cursor(m_box->document());
    if (m_coloured) {
        // The whole text is plain again, as after setting it anew.
        cursor.select(QTextCursor::Document);
        cursor.setCharFormat(QTextCharFormat());
        m_coloured = false;
    }
    cursor.movePosition(QTextCursor::End);
    QString shown = text;
    shown.remove(u'\r');
    cursor.insertText(shown + u'\n', QTextCharFormat());
    m_box->setTextCursor(cursor);
    m_box->ensureCursorVisible();
}

void cAllSendReport::AddCustResultLine(std::int32_t custNo, const QString& name, const QString& address,
                                       std::int32_t index, const QString& message, bool ng) {
    AddResultLine(CustLine(custNo, name, address, index, message, ng));
}

void cAllSendReport::ColorNGLines() {
    if (m_box == nullptr)
        return;
    // The box holds the report line by line (one block per line).
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    QTextCursor cursor(m_box->document());
    for (QTextBlock block = m_box->document()->begin(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        const qsizetype s = line.indexOf(QStringLiteral("No."));
        if (s < 0)
            continue;
        if (line.indexOf(QStringLiteral("*NG*"), s) < 0)
            continue;
        cursor.setPosition(block.position() + int(s));
        // A block's length counts its separator, so the selection ends one short: a block at 100
        // with length 21 is painted up to 120.
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(red);
        m_coloured = true;
    }
    QTextCursor start(m_box->document());
    start.movePosition(QTextCursor::Start);
    m_box->setTextCursor(start);
}
