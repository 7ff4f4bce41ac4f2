#include "map/mPAtlasHelper.h"

#include "core/shellkt/mShellKt_numbers.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/JpegWriter.h"
#include "platform/vb/VbError.h"

#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

#include <cmath>
#include <limits>

namespace mPAtlasHelper {

namespace {

void saveMessage(const QString& text) {
    MsgBox::show(text, MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("画像保存エラー"));
}

QImage capture(QPaintDevice* device, int width, int height) {
    QImage shot;
    if (auto* widget = dynamic_cast<QWidget*>(device))
        shot = widget->grab(QRect(0, 0, width, height)).toImage();
    else if (auto* image = dynamic_cast<QImage*>(device))
        shot = image->copy(0, 0, width, height);
    else if (auto* pixmap = dynamic_cast<QPixmap*>(device))
        shot = pixmap->copy(0, 0, width, height).toImage();
    if (shot.isNull())
        return {};
    return shot.convertToFormat(QImage::Format_RGB888);
}

} // namespace

bool SaveImageFromDC(const QString& path, ImageHolder& holder, QPaintDevice* device, std::int32_t width,
                     std::int32_t height) {
    holder.kind = 0;
    holder.image = QImage();
    if (device && width > 0 && height > 0) {
        holder.image = capture(device, width, height);
        if (!holder.image.isNull())
            holder.kind = 1;
    }
    return SaveImageAsJpeg(path, holder);
}

bool SaveImageAsJpeg(const QString& path, ImageHolder& holder) {
    if (holder.kind == 0 || holder.image.isNull()) {
        saveMessage(QStringLiteral("保存可能な画像が読み込まれていません。"));
        return false;
    }
    if (holder.kind != 1) {
        saveMessage(QStringLiteral("保存できない形式です。"));
        return false;
    }
    holder.errorCode = 0;
    if (holder.image.format() != QImage::Format_RGB888) {
        const QImage converted = holder.image.convertToFormat(QImage::Format_RGB888);
        if (converted.isNull())
            holder.errorCode = SaveConvertFailed;
        else
            holder.image = converted;
    }
    QByteArray bytes;
    if (holder.errorCode == 0) {
        JpegWriter::Options options;
        options.quality = 75;
        options.subsampling = JpegWriter::Sub444;
        options.progressive = false;
        bytes = JpegWriter::encode(holder.image, options);
        if (bytes.isEmpty())
            holder.errorCode = SaveEncodeFailed;
    }
    if (holder.errorCode == 0) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            holder.errorCode = SaveWriteFailed;
    }
    if (holder.errorCode != 0) {
        saveMessage(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。\nエラーコード：") +
                    QString::number(holder.errorCode));
        return false;
    }
    return true;
}

QString GetResultLevelText(std::int32_t level, const QString& productCode) {
    static const char* const proAtlas[] = {"都道府県レベル", "市区町村レベル", "町大字レベル",
                                           "丁目字レベル",   "街区・親地番レベル", "住居番号・地番レベル"};
    static const char* const geo[] = {"地番レベル", "街区レベル", "地番区域レベル", "不定", "検索エラー", "検索エラー"};
    const char* const* names = nullptr;
    if (productCode.startsWith(QLatin1String("PROATLASSV")) || productCode.startsWith(QLatin1String("PROATLASW")))
        names = proAtlas;
    else if (productCode.startsWith(QLatin1String("GEO")))
        names = geo;
    QString name;
    if (names)
        name = (level >= 1 && level <= 6) ? QString::fromUtf8(names[level - 1]) : QStringLiteral("検索エラー");
    return QString::number(level) + QStringLiteral(" : ") + name;
}

void DrawCrossMark(QPainter& painter, std::int32_t x, std::int32_t y) {
    const QPoint c(x, y);
    painter.drawLine(c, QPoint(x - 20, y));
    painter.drawLine(c, QPoint(x + 20, y));
    painter.drawLine(c, QPoint(x, y - 20));
    painter.drawLine(c, QPoint(x, y + 20));
    painter.drawArc(QRect(x - 10, y - 10, 20, 20), 90 * 16, 360 * 16);
}

QString FormatDegreeText(std::int32_t milliArcSec) {
    const double degrees = mShellKt::RoundUp(MilliArcSecToDegree(milliArcSec), 8);
    return QString::number(degrees, 'g', QLocale::FloatingPointShortest) + QStringLiteral("度 ");
}

std::int32_t DegreeToMilliArcSec(double degrees) {
    const double v = std::nearbyint(degrees * 3600000.0);
    if (!(v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()))
        throw VbError(6, VbError::describe(6));
    return static_cast<std::int32_t>(v);
}

double MilliArcSecToDegree(std::int32_t milliArcSec) { return milliArcSec / 3600000.0; }

double DmsToDegree(double degrees, double minutes, double seconds) {
    return minutes / 60.0 + degrees + seconds / 3600.0;
}

double DmsToMilliArcSec(double degrees, double minutes, double seconds) {
    return DegreeToMilliArcSec(DmsToDegree(degrees, minutes, seconds));
}

} // namespace mPAtlasHelper
