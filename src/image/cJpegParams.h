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
#include <QStringList>
#include <functional>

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
    // applied, so that its own keys are read from then on; a set read from the master
    // keys gets its own keys with those values in the same write, so that a reader
    // after the mark (or after a crash) finds the master's values, not the defaults.
    static cJpegParams ReadMaster(const QString& iniFile = {});
    // A reader that never writes (the image import) passes markApplied false.
    static cJpegParams ReadSet(int set, const QString& iniFile = {}, bool markApplied = true);
    // Writes the five keys under this record's Name suffix; false at the first key the
    // file does not take.
    bool Write(const QString& iniFile = {}) const;

    // The first quality from 100 down to 1 whose encoding is at most fileSizeKb x 1000
    // bytes (the bytes in *encoded); 0 when none is. tried hears of each quality before
    // it is tried; *encodeFailed (when given) tells a failed encoding from a too large one.
    static int FindQualityForSize(const QImage& image, int fileSizeKb, int subsamp, bool progressive,
                                  QByteArray* encoded = nullptr, const std::function<void(int quality)>& tried = {},
                                  bool* encodeFailed = nullptr);

    // Saves image to path (a system path) with this record. A missing picture or a size
    // that no quality reaches shows the "ファイルセーブエラー" box and writes nothing
    // (false). A failing write throws VbError; the old file stays.
    bool SaveJpeg(const QImage& image, const QString& path) const;

    // Writes the set's keys and JpegParamsApplied<Name> = 1 into the file (one write).
    void WriteApplied(const QString& iniFile) const;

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

// The other image property settings of SysDat<n>.ini that the photo register edits and
// the image import reads: [ImageProperty] resize and watermark keys, [ResizeSet]
// ResSet<slot>, [SecretSet] Set<slot> (slots 0-28 but 3 and 10) and [DefaultEasyComment]
// ImageDef_<k|z|p>_<slot>. Reading clamps numbers to their ranges and reads an option
// value outside its choices as the key's default.
struct cImageProperty {
    static constexpr int kSlots = 29;           // 0..28; 28 stands for every later photo
    static constexpr int kKinds = 3;            // 0 居住用, 1 事業用, 2 駐車場

    int AspectResize = 0;      // 0 fit within, 1 stretch
    bool NotResize = true;     // images within the size stay as they are
    int SelectResize = 1;      // 0 preset, 1 width x height, 2 ratio
    int FixedSize = 0;         // preset 0..6 (FixedSizeText)
    int SpecWidth = 640;       // 0..4096
    int SpecHeight = 640;      // 0..4096
    double RatioSize = 1.0;    // 0.1..5
    bool SourceResize = true;
    QString FontName = QStringLiteral("ＭＳ Ｐゴシック");
    double FontSize = 9;       // read as a whole number, written with up to four decimals
    bool FontBold = false, FontItalic = false, FontUnderline = false, FontStrikeOut = false;
    QString SecretString;
    int SecretOpacity = 30;    // 0..100
    int SecretBorder = 0;      // 0 dark, 1 bright
    int SecretAlign = 0;       // 0 whole image, 1 fixed area
    int SecretAlignPos = 0;    // 0..8, row by row from the top left
    int SecretAlignWidth = 100;  // 0..4096
    int SecretAlignHeight = 100; // 0..4096
    bool ResSet[kSlots] = {};
    bool SecretSet[kSlots] = {};
    // Default short comments per property kind and slot (slots 1, 2, 4-8, 11-28).
    QString DefaultEasyComment[kKinds][kSlots];

    // The seven presets, "320 × 240" ... "1600 × 1200".
    static const QStringList& FixedSizeTexts();
    // Whether a slot has a ResSet / Set key (all but 3 and 10).
    static bool hasSlotKey(int slot) { return slot >= 0 && slot < kSlots && slot != 3 && slot != 10; }
    // Whether a slot has a default short comment (plans and photos).
    static bool hasComment(int slot) { return slot == 1 || slot == 2 || (slot >= 4 && slot <= 8) || (slot >= 11 && slot < kSlots); }
    // "_k", "_z", "_p".
    static QString kindPart(int kind);

    static cImageProperty Read(const QString& iniFile = {});
    // The settings as the picture import applies them: Read, with the resize keys and the
    // slot flags as stored. RatioSize is the leading number of its text, unclamped (0 for
    // none; "0.5倍" gives 0.5); SpecWidth/SpecHeight unclamped (a size over 4096 is refused
    // by the resize); FixedSize negative as 0, above 6 kept (no preset: no size);
    // AspectResize and SelectResize as stored (another choice sizes nothing); NotResize, and
    // each ResSet/Set flag, only when stored as 1; SecretBorder and SecretAlign non-zero as 1.
    static cImageProperty ReadForImport(const QString& iniFile = {});
    // Writes every key (comments of slots 1-28 of the three kinds, 3, 9 and 10 empty);
    // false when the file did not take them all.
    bool Write(const QString& iniFile = {}) const;
    // Writes the [DefaultEasyComment] keys alone, as Write does.
    void WriteComments(const QString& iniFile = {}) const;
};
