#include "core/shellkt/mShellKt_display.h"

#include "core/config/ConfigSetting.h"
#include "platform/vb/VbConvert.h"

namespace mShellKt {

QString FormatFloor(std::int32_t floor) {
    if (floor < 0)
        return u'B' + QString::number(-qint64(floor));
    return QString::number(floor);
}

std::int32_t ParseFloor(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ')
        ++b;
    while (e > b && text[e - 1] == u' ')
        --e;
    const QStringView t = QStringView(text).mid(b, e - b);
    if (t.isEmpty())
        return 0;
    double v;
    if (t.front() == u'B')
        v = -VbConvert::Val(t.mid(1));
    else
        v = VbConvert::Val(t);
    const double r = VbConvert::roundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return 0;
    return std::int32_t(r);
}

QString FormatFloorRange(std::int32_t storeys, std::int32_t floor, std::int32_t floorTo) {
    QString part;
    if (floor == 0) {
        if (storeys != 0)
            part = QStringLiteral("-");
    } else if (floorTo != 0) {
        part = FormatFloor(floor) + u'～' + FormatFloor(floorTo);
    } else {
        part = FormatFloor(floor);
    }
    if (storeys != 0)
        return part + u'／' + FormatFloor(storeys);
    if (!part.isEmpty())
        return part + QStringLiteral("／-");
    return QStringLiteral("-／-");
}

QString ExpandTypeName(const QString& typeCode) {
    if (typeCode == QStringLiteral("AP"))
        return QStringLiteral("アパート");
    if (typeCode == QStringLiteral("MS"))
        return QStringLiteral("マンション");
    if (typeCode == QStringLiteral("TH"))
        return QStringLiteral("テラスハウス");
    if (typeCode == QStringLiteral("Town"))
        return QStringLiteral("タウンハウス");
    if (typeCode == QStringLiteral("店・事"))
        return QStringLiteral("店舗・事務所");
    return typeCode;
}

bool EndsWithDigit(const QString& text) {
    if (text.isEmpty())
        return false;
    const char16_t c = text.back().unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９');
}

QString GetSyumokuText(int kind, const QString& code, bool parking) {
    if (kind == 2)
        return parking ? QStringLiteral("駐車場") : QString();
    if (kind != 0 && kind != 1)
        return QString();
    const auto& names = ConfigSetting.Syubetu[kind].SyumokuName;
    if (code == QStringLiteral("10"))
        return names[0];
    if (code == QStringLiteral("01"))
        return names[1];
    if (code == QStringLiteral("11"))
        return names[0] + u'･' + names[1];
    return QString();
}

QString AddBukkenNoText(const QString& number) {
    const QString& add = ConfigSetting.AddText;
    if (add.isEmpty())
        return number;
    return ConfigSetting.BukkenAddMode == 0 ? add + number : number + add;
}

} // namespace mShellKt
