#include "agent/fax/FaxExport.h"

#include "core/config/ConfigSetting.h"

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

} // namespace FaxExport

namespace {

class NoOfficeAutomation : public IOfficeAutomation {
public:
    bool available() const override { return false; }
};

NoOfficeAutomation g_none;
IOfficeAutomation* g_installed = nullptr;

} // namespace

IOfficeAutomation& IOfficeAutomation::instance() { return g_installed != nullptr ? *g_installed : g_none; }
void IOfficeAutomation::setInstance(IOfficeAutomation* automation) { g_installed = automation; }
