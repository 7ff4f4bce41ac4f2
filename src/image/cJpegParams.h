#pragma once
// How a picture is saved as JPEG: aim at a file size or at a quality, the quality,
// the size, progressive output and chroma subsampling. The records live in the data
// set's system\SysDat<n>.ini [ImageProperty]: the master record's keys carry no
// suffix ("JpegQuantum"), set i's keys carry i ("JpegQuantum1") once
// "JpegParamsApplied<i>" is set; until then a set reads the master's values.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>

class cJpegParams {
public:
    const QString& Key() const { return m_key; }
    void setKey(const QString& v) { m_key = v; }
    const QString& Name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    // 0 quality first, 1 file size first.
    std::int16_t SavePriority() const { return m_savePriority; }
    void setSavePriority(std::int16_t v) { m_savePriority = v; }
    std::int16_t JpegQuantum() const { return m_quantum; }
    void setJpegQuantum(std::int16_t v) { m_quantum = v; }
    // Target size in kilobytes of 1,000 bytes.
    std::int16_t JpegFileSize() const { return m_fileSize; }
    void setJpegFileSize(std::int16_t v) { m_fileSize = v; }
    std::int16_t JpegProgressive() const { return m_progressive; }
    void setJpegProgressive(std::int16_t v) { m_progressive = v; }
    // 0 4:1:1, 1 4:2:2, 2 4:4:4.
    std::int16_t JpegSubsamp() const { return m_subsamp; }
    void setJpegSubsamp(std::int16_t v) { m_subsamp = v; }

    // The master record ("MASTER", no suffix) and set i ("PARAMS" + i) of the settings
    // file (default: the selected data set's SysDat<n>.ini). Reading a set marks it
    // applied, so that its own keys are read from then on.
    static cJpegParams ReadMaster(const QString& iniFile = {});
    static cJpegParams ReadSet(int set, const QString& iniFile = {});
    // Writes the five keys under this record's Name suffix.
    void Write(const QString& iniFile = {}) const;

    // The first quality from 100 down to 1 whose encoding is at most fileSizeKb x 1000
    // bytes (the bytes in *encoded); 0 when none is.
    static int FindQualityForSize(const QImage& image, int fileSizeKb, int subsamp, bool progressive,
                                  QByteArray* encoded = nullptr);

    // Saves image to path (a system path) with this record. A missing picture or a size
    // that no quality reaches shows the "ファイルセーブエラー" box and writes nothing
    // (false). A failing write throws VbError; the old file stays.
    bool SaveJpeg(const QImage& image, const QString& path) const;

private:
    void readFrom(const QString& iniFile, const QString& suffix);

    QString m_key;
    QString m_name;
    std::int16_t m_savePriority = 1;
    std::int16_t m_quantum = 75;
    std::int16_t m_fileSize = 100;
    std::int16_t m_progressive = 0;
    std::int16_t m_subsamp = 2;
};
