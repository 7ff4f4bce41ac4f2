// fReinsGet: reading the REINS list by key, the all-rows toggle, the brokerage-fee key
// filter, the delivery date of a row and the station resolution against the masters.
//
// Line and station texts of a row come from the file: they reach the masters' queries
// as bound values only.

#include <QLabel>
#include <QPushButton>

#include "core/config/ConfigSetting.h"
#include "exchange/reins/ReinsConvert.h"
#include "exchange/reins/fReinsGet.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/SelectAllToggle.h"

namespace {

// The marks are compared as whole texts, including the two leading blanks. RunImport looks for the
// same text under its own constant, so both must change together.
const QString kOn = QStringLiteral("  ■");
const QString kOff = QStringLiteral("  □");

// For these two list kinds, lines and stations are looked up by their レインズ numbers; the others go
// by name.
bool olderCodes() { return fReinsGet::ReinsArea() == 0 || fReinsGet::ReinsArea() == 1; }

// The first row of a query of bound values, or an empty recordset.
ldb::Recordset first(ldb::Database& db, const QString& sql, const QVariantList& values) {
    return db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, values);
}

} // namespace

QString fReinsGet::GetCellText(int row, const QString& key) const {
    const int col = m_grid->ColIndex(key);
    // A missing column or a row outside the grid reads as empty text, so callers cannot tell it
    // from an empty cell.
    if (col < 0 || row < 0 || row >= m_grid->Rows())
        return {};
    return ReinsConvert::Trim(m_grid->TextMatrix(row, col));
}

QString fReinsGet::ConvDeliveryDate(int row, int colYearMonth, int colJun, bool isNewReins) const {
    // Column numbers come from the caller and may be -1 for a missing column; such a cell counts
    // as empty in the conversion.
    auto cell = [this, row](int col) {
        if (col < 0 || col >= m_grid->Cols() || row < 0 || row >= m_grid->Rows())
            return QString();
        return ReinsConvert::Trim(m_grid->TextMatrix(row, col));
    };
    return ReinsConvert::ConvDeliveryDate(cell(colYearMonth), cell(colJun), isNewReins);
}

void fReinsGet::ChkGet_Click(bool down) {
    auto* all = ctl<QPushButton>(QStringLiteral("ChkGet"));
    // With no data rows the button springs back, so it cannot show a selection that does not
    // exist.
    if (m_grid->Rows() <= 1) {
        all->setChecked(false);
        SelectAllToggle::show(*all, false, QStringLiteral("全件取込"), QStringLiteral("全件解除"));
        return;
    }
    SelectAllToggle::show(*all, down, QStringLiteral("全件取込"), QStringLiteral("全件解除"));
    const int markCol = m_grid->ColIndex(QStringLiteral("取込"));
    const int kindCol = m_grid->ColIndex(QStringLiteral("種別"));
    if (markCol < 0)
        return;
    const int redraw = m_grid->Redraw();
    m_grid->setRedraw(0);
    for (int r = 1; r < m_grid->Rows(); ++r) {
        // Both the row flag and the present cell text must say unknown. A row whose 種別 no longer
        // reads 不明 can be marked although its flag is still 1.
        const bool unknown = m_grid->RowData(r).toInt() == 1 && kindCol >= 0 && m_grid->TextMatrix(r, kindCol) == u"不明";
        m_grid->setTextMatrix(r, markCol, down && !unknown ? kOn : kOff);
    }
    // If painting was off on entry it is turned on here, so the new marks become visible.
    m_grid->setRedraw(redraw == 0 ? 2 : redraw);
}

void fReinsGet::txTesuryo_KeyPress(int& keyAscii) {
    // Backspace, Tab and Enter pass untouched; they edit or leave the box and add no character to
    // the number.
    if (keyAscii == VbKeys::AsciiBack || keyAscii == 9 || keyAscii == VbKeys::AsciiReturn)
        return;
    const QString text = ctl<VbTextBox>(QStringLiteral("txTesuryo"))->text();
    // A digit is accepted while the box holds fewer than four characters, the point included:
    // after "12.5" no further digit fits. The point itself is limited to one but not by length.
    if (keyAscii >= '0' && keyAscii <= '9' && text.size() < 4)
        return;
    if (keyAscii == '.' && !text.contains(u'.'))
        return;
    keyAscii = 0;
}

// ---- stations ----

bool fReinsGet::ResolveStation(const QString& lineText, const QString& stationText) {
    const bool codes = olderCodes();
    // Both the duplicate check and the confirmation window read these members, so values of the
    // previous row must not survive. -1 means not found.
    EkiNo = EkiOrder = EnsenNo = EnsenOrder = -1;
    // A name from the file is kept as a fallback if the masters do not know it. A code is no name,
    // so there the names start empty.
    EkiName = codes ? QString() : stationText;
    EnsenName = codes ? QString() : lineText;
    bool found = false;
    if (!lineText.isEmpty() && !stationText.isEmpty()) {
        ldb::Recordset line =
            codes ? first(m_db, QStringLiteral("SELECT * FROM 沿線マスタ WHERE レインズ沿線番号=?"), {lineText})
                  : first(m_db, QStringLiteral("SELECT * FROM 沿線マスタ WHERE 沿線名=? OR 表示名=?"), {lineText, lineText});
        if (!line.eof()) {
            // The station query needs this master number, not the text from the file, so the line
            // has to be resolved first.
            EnsenNo = qint32(line[u"沿線番号"].toLong());
            EnsenName = line[u"沿線名"].text();
            EnsenOrder = qint32(line[u"表示順位"].toLong());
        }
        const bool lineFound = !line.eof();
        line.close();
        if (lineFound) {
            // Masters may hold a station with or without the ending: the text 渋谷 matches both 渋谷
            // and 渋谷駅.
            const QString withEki = stationText + QStringLiteral("駅");
            ldb::Recordset station =
                codes ? first(m_db, QStringLiteral("SELECT * FROM 駅名マスタ WHERE 沿線番号=? AND レインズ駅番号=?"),
                              {EnsenNo, stationText})
                      : first(m_db,
                              QStringLiteral("SELECT * FROM 駅名マスタ WHERE 沿線番号=? AND (駅名=? OR 表示名=? OR 駅名=? OR 表示名=?)"),
                              {EnsenNo, stationText, stationText, withEki, withEki});
            if (!station.eof()) {
                EkiNo = qint32(station[u"駅番号"].toLong());
                EkiName = station[u"駅名"].text();
                EkiOrder = qint32(station[u"表示順位"].toLong());
                found = true;
            }
            station.close();
        }
    }
    // With EkiCheck at 1 an unresolved row is let through, and the numbers that were not found
    // stay at -1.
    return found || EkiCheck == 1;
}

// Works like ResolveStation but leaves the window's members alone, so a condition can be built
// without disturbing the resolved station. An empty result means the line or station is not in the
// masters, and BuildSimilarCondition then drops that field.
QString fReinsGet::LookupStationCode(int row, const QString& wanted, bool byName) {
    auto raw = [this, row](const QString& key) {
        const int col = m_grid->ColIndex(key);
        return col < 0 || row < 0 || row >= m_grid->Rows() ? QString() : m_grid->TextMatrix(row, col);
    };
    const QString lineText = byName ? raw(ConfigSetting.TrainNm) : raw(QStringLiteral("沿線番号"));
    ldb::Recordset line =
        byName ? first(m_db, QStringLiteral("SELECT 沿線番号 FROM 沿線マスタ WHERE 沿線名=? OR 表示名=?"), {lineText, lineText})
               : first(m_db, QStringLiteral("SELECT 沿線番号 FROM 沿線マスタ WHERE レインズ沿線番号=?"), {lineText});
    if (line.eof()) {
        line.close();
        return {};
    }
    const qint64 lineNo = line[u"沿線番号"].toLong();
    line.close();
    // The line number is enough here, so the station query is spared.
    if (wanted == u"沿線番号")
        return QString::number(lineNo);
    const QString stationText = byName ? raw(ConfigSetting.StationNm) : raw(QStringLiteral("駅番号"));
    ldb::Recordset station =
        byName ? first(m_db, QStringLiteral("SELECT 駅番号 FROM 駅名マスタ WHERE 沿線番号=? AND (駅名=? OR 表示名=?)"),
                       {lineNo, stationText, stationText})
               : first(m_db, QStringLiteral("SELECT 駅番号 FROM 駅名マスタ WHERE 沿線番号=? AND レインズ駅番号=?"),
                       {lineNo, stationText});
    const QString result = station.eof() ? QString() : QString::number(station[u"駅番号"].toLong());
    station.close();
    return result;
}

QString& fReinsGet::NormalizeDash(QString& text) {
    // Changes the caller's text in place and returns that same text, so "1ー2ー3" becomes "1-2-3".
    text.replace(u'ー', u'-');
    return text;
}
