#include "agent/fax/FaxExport.h"

#include "agent/cFAX.h"
#include "agent/fax/FaxAgentValues.h"
#include "core/config/ConfigSetting.h"
#include "platform/vb/AppError.h"

namespace FaxExport {

double ColWidthToPixel(qint32 width) { return width * 4.1; }

double PixelToXlsColWidth(double pixels) {
    if (pixels == 0)
        return 0;
    return pixels < 13 ? pixels * 0.08 - 0.01 : pixels * 0.125 - 0.625;
}

QString ExportHeading(const QString& splitName) {
    if (splitName == u"物件状況(+)")
        return QStringLiteral("物件状況");
    if (splitName == u"諸費用(全て)")
        return QStringLiteral("諸費用");
    if (splitName == u"接道(全て)")
        return QStringLiteral("接道");
    return splitName;
}

QList<CoverBookmark> CoverBookmarks(int tab, const QString& agentName, const QString& tel, const QString& fax) {
    const QString crlf = QStringLiteral("\r\n");
    const bool tenant = tab == 1;
    const QString subject = tab == 0   ? QStringLiteral("物件確認のお願い")
                            : tenant ? QStringLiteral("物件のご案内")
                                     : QStringLiteral("成約状況の報告");
    return {{QStringLiteral("Address"), ConfigSetting.Address + crlf + QStringLiteral("TEL:") + ConfigSetting.Tel + crlf +
                                            QStringLiteral("FAX:") + ConfigSetting.Fax},
            {QStringLiteral("Company"), ConfigSetting.Company},
            {QStringLiteral("To"), (tenant ? QString() : agentName) + QStringLiteral("　御中")},
            {QStringLiteral("Tel"), tenant ? QString() : tel},
            {QStringLiteral("Fax"), tenant ? QString() : fax},
            {QStringLiteral("From"), ConfigSetting.Company},
            {QStringLiteral("Subject"), subject}};
}

ExportSheet MakeExportSheet(const cFAX& pattern, int tab, const QList<std::optional<FaxRecord>>& listRows,
                            bool colour) {
    ExportSheet out;
    const bool markColumn = tab != 2;
    const int first = markColumn ? 1 : 0;
    const qsizetype items = pattern.SplitItem.size();
    const int width = int(items) + first;
    QStringList heading(width);
    if (markColumn)
        heading[0] = QStringLiteral(" ");
    for (qsizetype k = 0; k < items; ++k)
        heading[first + k] = ExportHeading(pattern.SplitName.value(k));
    out.Rows << heading;
    // The used range ends at the last row written.
    int last = 0;
    for (int r = 0; r < listRows.size(); ++r)
        if (listRows[r])
            last = r + 1;
    for (int r = 0; r < last; ++r) {
        if (!listRows[r]) {
            // Unmarked rows: deleted on the agent tabs (their column A is blank), kept
            // blank on the owner tab.
            if (!markColumn)
                out.Rows << QStringList(width);
            continue;
        }
        QStringList cells(width);
        if (markColumn)
            cells[0] = QStringLiteral("□");
        for (qsizetype k = 0; k < items; ++k)
            cells[first + k] = FaxValues::GetDataBaseValue(*listRows[r], pattern.SplitItem, int(k), true, QStringLiteral("\r"));
        out.Rows << cells;
    }
    for (QStringList& row : out.Rows)
        for (QString& cell : row)
            if (cell.isEmpty())
                cell = QStringLiteral(" ");
    for (qsizetype k = 0; k < items && first + k < 26; ++k) {
        out.Columns << QString(QChar(u'A' + first + int(k)));
        out.Widths << PixelToXlsColWidth(ColWidthToPixel(pattern.SplitWidth.value(k).trimmed().toInt()));
        const QString pos = pattern.SplitPos.value(k);
        out.Alignments << (pos == u"左寄せ" ? -4131 : pos == u"右寄せ" ? -4152 : pos == u"中央寄せ" ? -4108 : 0);
    }
    out.TitleFont = pattern.TitleFont;
    out.BukkenFont = pattern.BukkenFont;
    out.TitleFontSize = pattern.TitleFontSize;
    out.BukkenFontSize = pattern.BukkenFontSize;
    if (colour) {
        out.Colours << std::pair{1, 34};
        for (int row = 3; row <= out.Rows.size() - 1; row += 2)
            out.Colours << std::pair{row, 35};
    }
    return out;
}

} // namespace FaxExport

namespace {

class NoOfficeAutomation : public IOfficeAutomation {
public:
    bool available() const override { return false; }
    void WriteExportWorkbook(const FaxExport::ExportSheet&, const QString&) override { unavailable(); }
    void MakeCoverDocument(const QString&, const QList<FaxExport::CoverBookmark>&, const QString&) override {
        unavailable();
    }

private:
    [[noreturn]] static void unavailable() {
        throw AppError(429, QStringLiteral("表計算・文書作成ソフトがありません。"), QStringLiteral("IOfficeAutomation"));
    }
};

NoOfficeAutomation g_none;
IOfficeAutomation* g_installed = nullptr;

} // namespace

IOfficeAutomation& IOfficeAutomation::instance() { return g_installed != nullptr ? *g_installed : g_none; }
void IOfficeAutomation::setInstance(IOfficeAutomation* automation) { g_installed = automation; }
