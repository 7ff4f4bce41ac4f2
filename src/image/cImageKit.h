#pragma once
// The imaging wrapper the windows use to turn pictures into JPEG files, measure
// picture files and draw pictures onto paint devices (picture boxes: images or
// pixmaps; widgets can be captured only). Paths are system paths.
//
// Results: the conversions return a path ("" on failure or cancel), the others 0 or
// -1. With DispErr set every failure shows one message box; otherwise nothing is
// shown. No error leaves an operation, and no image outlives the one that read it.

#include <QImage>
#include <QString>

#include <cstdint>

class QPaintDevice;

class cImageKit {
public:
    cImageKit();

    // Start folder of ConvertFromFile's open dialog; "" is ignored, a value gets a
    // trailing "\" when it ends in no separator.
    const QString& InitPath() const { return m_initPath; }
    void setInitPath(const QString& value);
    // Extensions without dots, ";"-separated; "" is ignored.
    const QString& OpenExt() const { return m_openExt; }
    void setOpenExt(const QString& value);
    bool DispErr() const { return m_dispErr; }
    void setDispErr(bool value) { m_dispErr = value; }

    // Converts srcFileName ("" = ask the user) to the JPEG file dstFileName; a JPEG
    // source is copied as it is. Returns the source path, "" on failure or cancel.
    QString ConvertFromFile(const QString& dstFileName, const QString& srcFileName, bool bAntiAlias = false);
    QString ConvertFromClipBrd(const QString& dstFileName);
    QString ConvertFromhDC(QPaintDevice* hDC, std::int32_t nWidthPixel, std::int32_t nHeightPixel,
                           const QString& dstFileName);

    // The size and bit count of the file's first image; the outputs stay on failure.
    std::int16_t GetPropFromFile(const QString& sFileName, std::int32_t& nWidthPixel, std::int32_t& nHeightPixel,
                                 std::int32_t& nBitCount);
    // Draws the file's first image at its own size at (dstLeft, dstTop).
    std::int16_t OpenFromFile(const QString& sFileName, QPaintDevice* hDC, std::int32_t dstWidth,
                              std::int32_t dstHeight, std::int32_t dstLeft, std::int32_t dstTop);
    // Draws the file's first image fitted into the box (bAdjust keeps its proportions).
    std::int16_t StrechFromFile(const QString& sFileName, QPaintDevice* hDC, std::int32_t dstWidth,
                                std::int32_t dstHeight, std::int32_t dstLeft, std::int32_t dstTop, bool bAdjust);
    // Draws the picture of one device fitted into a box of another.
    std::int16_t StrechFromhDC(QPaintDevice* srchDC, std::int32_t srcWidth, std::int32_t srcHeight,
                               QPaintDevice* dsthDC, std::int32_t dstWidth, std::int32_t dstHeight,
                               std::int32_t dstLeft, std::int32_t dstTop, bool bAdjust);
    // A smooth stretched copy; 0 even when the copy itself fails.
    std::int16_t StretchBltFromhDC(QPaintDevice* srchDC, std::int32_t srcWidth, std::int32_t srcHeight,
                                   QPaintDevice* dsthDC, std::int32_t dstWidth, std::int32_t dstHeight,
                                   std::int32_t dstLeft, std::int32_t dstTop);
    // Sets the file's last-write time to now; silent when the file cannot be opened.
    static void TimeStumpChange(const QString& strTargetFile);

    // The size a w x h image gets in a W x H box: the box itself, or with bAdjust the
    // largest size of the image's proportions that fits (rounded half to even).
    // Throws VbError 11 for a zero divisor and 6 for a size beyond 32 bits.
    static void FitImageSize(std::int32_t w, std::int32_t h, std::int32_t W, std::int32_t H, bool bAdjust,
                             std::int32_t& outW, std::int32_t& outH);

    // Whether a picture of this size may be taken in: 1 to 4096 pixels each way.
    // Otherwise the system's message is shown (exclamation icon, the title given or the
    // program's) and false returned.
    static bool CheckPixelSize(std::int32_t width, std::int32_t height, const QString& title = {});
    // The page picker over a file of several images (system path): the 0-based page the
    // user takes, -1 after Cancel or when the file cannot be shown (*errorCode: 0 after
    // Cancel, else the reader's code).
    static std::int16_t ChoosePage(const QString& sFileName, int* errorCode = nullptr);
    // Whether a path names a picture file the tools read: one of the words jpg, jpeg,
    // bmp, png, pcx, fpx, tif, tiff, gif anywhere in it, in any letter case.
    static bool IsReadableFile(const QString& sFileName);
    // Reads one page (0-based) of a picture file (system path): the picture, the file's
    // page count and, on failure, the reader's error code (PictureFile::Error).
    static bool ReadPage(const QString& sFileName, int page, QImage& image, int& pageCount, int& errorCode);

private:
    void message(const QString& text) const;
    template <typename T, typename F>
    T guarded(T failure, F&& body) const;
    bool WriteJpegFile(const QString& path, const QImage& image) const;
    std::int16_t drawOnto(QPaintDevice* hDC, const QImage& image, std::int32_t dstWidth, std::int32_t dstHeight,
                          std::int32_t dstLeft, std::int32_t dstTop) const;
    std::int16_t readFirstImage(const QString& sFileName, QImage& image) const;
    std::int16_t fitAndDraw(QImage image, std::int32_t w, std::int32_t h, QPaintDevice* hDC, std::int32_t dstWidth,
                            std::int32_t dstHeight, std::int32_t dstLeft, std::int32_t dstTop, bool bAdjust) const;

    QString m_initPath;
    QString m_openExt = QStringLiteral("jpg;jpeg;bmp;png;pcx;fpx;tif;tiff;gif");
    bool m_dispErr = false;
};
