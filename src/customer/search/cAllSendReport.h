#pragma once
// The send result box of the bulk mail (rtxtResult): lines ended by CR LF appended at
// the end, one line per customer of a batch with an OK or NG mark, headings and a count
// line per mail. ColorNGLines paints every per-customer NG line red; the next appended
// line drops all colour again, so a report is coloured only right after ColorNGLines.
// The box is read-only; nothing clears it while the window lives.

#include <QString>
#include <cstdint>

class QTextEdit;

class cAllSendReport {
public:
    explicit cAllSendReport(QTextEdit* box);

    void AddResultLine(const QString& text);
    // "No.<index 00000> : <mark> [ <number 00000> <name> <address> ] <message>".
    void AddCustResultLine(std::int32_t custNo, const QString& name, const QString& address, std::int32_t index,
                           const QString& message, bool ng);
    void ColorNGLines();

    // The report as written (lines ended by CR LF).
    QString Text() const { return m_text; }
    // The per-customer line of AddCustResultLine, without the line end.
    static QString CustLine(std::int32_t custNo, const QString& name, const QString& address, std::int32_t index,
                            const QString& message, bool ng);

private:
    QTextEdit* m_box;
    QString m_text;
    bool m_coloured = false;
};
