#include "image/cJpegParams.h"

#include "core/config/SettingsPaths.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/JpegWriter.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"

namespace {

const QString kSection = QStringLiteral("ImageProperty");
const QString kSaveError = QStringLiteral("ファイルセーブエラー");

QString fileOrDefault(const QString& iniFile) {
    return iniFile.isEmpty() ? SettingsPaths::sysDatFile() : iniFile;
}

cPrivateProfile profile(const QString& file, const QString& key, int defaultValue) {
    cPrivateProfile p;
    p.setFileName(file);
    p.setSectionName(kSection);
    p.setKeyName(key);
    p.setDefault(defaultValue);
    return p;
}

std::int16_t readInt(const QString& file, const QString& key, int defaultValue) {
    return static_cast<std::int16_t>(profile(file, key, defaultValue).GetInteger());
}

void writeText(const QString& file, const QString& key, const QString& value) {
    profile(file, key, 0).SetString(value);
}

} // namespace

void cJpegParams::readFrom(const QString& file, const QString& suffix) {
    m_savePriority = readInt(file, QStringLiteral("SavePriority") + suffix, 1);
    m_quantum = readInt(file, QStringLiteral("JpegQuantum") + suffix, 75);
    m_fileSize = readInt(file, QStringLiteral("JpegFileSize") + suffix, 100);
    m_progressive = readInt(file, QStringLiteral("JpegProgressive") + suffix, 0);
    m_subsamp = readInt(file, QStringLiteral("JpegSubsamp") + suffix, 2);
    // Only 4:4:4 is offered when a record is read.
    if (m_subsamp != 2)
        m_subsamp = 2;
}

cJpegParams cJpegParams::ReadMaster(const QString& iniFile) {
    const QString file = fileOrDefault(iniFile);
    cJpegParams p;
    p.setKey(QStringLiteral("MASTER"));
    p.readFrom(file, QString());
    return p;
}

cJpegParams cJpegParams::ReadSet(int set, const QString& iniFile) {
    const QString file = fileOrDefault(iniFile);
    const QString number = QString::number(set);
    const QString applied = QStringLiteral("JpegParamsApplied") + number;
    cJpegParams p;
    p.setKey(QStringLiteral("PARAMS") + number);
    p.setName(number);
    p.readFrom(file, readInt(file, applied, 0) != 0 ? number : QString());
    writeText(file, applied, QStringLiteral("1"));
    return p;
}

void cJpegParams::Write(const QString& iniFile) const {
    const QString file = fileOrDefault(iniFile);
    writeText(file, QStringLiteral("SavePriority") + m_name, QString::number(m_savePriority));
    writeText(file, QStringLiteral("JpegQuantum") + m_name, m_quantum == 0 ? QStringLiteral("75") : QString::number(m_quantum));
    writeText(file, QStringLiteral("JpegFileSize") + m_name,
              m_fileSize == 0 ? QStringLiteral("100") : QString::number(m_fileSize));
    writeText(file, QStringLiteral("JpegProgressive") + m_name, QString::number(m_progressive));
    writeText(file, QStringLiteral("JpegSubsamp") + m_name, QString::number(m_subsamp));
}

int cJpegParams::FindQualityForSize(const QImage& image, int fileSizeKb, int subsamp, bool progressive,
                                    QByteArray* encoded) {
    if (image.isNull())
        return 0;
    // Converted once, not once per trial.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const qint64 limit = static_cast<qint64>(fileSizeKb) * 1000;
    for (int quality = 100; quality >= 1; --quality) {
        QByteArray bytes = JpegWriter::encode(rgb, {quality, subsamp, progressive});
        if (bytes.isEmpty())
            return 0;
        if (bytes.size() <= limit) {
            if (encoded)
                *encoded = std::move(bytes);
            return quality;
        }
    }
    return 0;
}

bool cJpegParams::SaveJpeg(const QImage& image, const QString& path) const {
    if (image.isNull()) {
        MsgBox::show(QStringLiteral("保存可能な画像が読み込まれていません。"), MsgBox::vbOKOnly | MsgBox::vbCritical,
                     kSaveError);
        return false;
    }
    QByteArray bytes;
    if (m_savePriority == 0) {
        bytes = JpegWriter::encode(image, {m_quantum == 0 ? 75 : m_quantum, m_subsamp, m_progressive != 0});
    } else if (FindQualityForSize(image, m_fileSize == 0 ? 100 : m_fileSize, m_subsamp, m_progressive != 0, &bytes) <= 0) {
        MsgBox::show(QStringLiteral("指定のファイルサイズに保存できません。\r\n画質を指定して保存するか、画像サイズを小さくしてください。"),
                     MsgBox::vbOKOnly | MsgBox::vbCritical, kSaveError);
        return false;
    }
    if (bytes.isEmpty())
        return false;
    SafeFile::write(AppEnv::nativePath(path), bytes, QStringLiteral("cJpegParams.SaveJpeg"));
    return true;
}
