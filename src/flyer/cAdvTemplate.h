#pragma once
// The flyer template renderer: holds one flyer template (a folder of text files under
// Adv\), the properties placed in the frames of each frame count, and the document
// settings of a flyer, and draws template flyers on a page document (the print
// preview's document). It draws only through platform/print; it owns no widget.
//
// Template folder of frame type t (0 = 1 frame, 1 = 2, 2 = 4, 3 = 8 frames):
// AppFolder() + "Adv\<TemplateName>\" + "1\", "2\", "4\" or "8\", holding Company.txt
// (line 1 the frame layout line "width,height,left1,top1,left2,top2,...", mm on the
// page; the other lines the company band), Bukken_k.txt (residential, 種別 0) and
// Bukken_j.txt (business, 種別 1), all CP932; a missing file is an empty text.
// Every other line is a template line of exactly the fields 0-28 (more are ignored):
// kind (TXT, Rec, LIN, IMG, PIC, compared exactly; any other kind draws nothing),
// positions and sizes in mm (positions plus the frame's origin), codes and flags as
// 16-bit integers, colours ("TXT": "&HRRGGBB", the "&H" optional; Rec and LIN: a
// Windows colour value, red in the low byte), texts. Field 25 (the text of TXT, the
// file of PIC) has its placeholders "[[ %name% ]]" filled (company, document and the
// drawn frame's property fields). A line that fails to read or draw shows the box
// "エラー情報" ("ErrNo：" n CR LF "ErrDescription：" text) and the next line is drawn.
//
// Calling orders:
//   choosing a template:  setTemplateName; ChangeTemplate; for each frame type:
//                         setFrameType, setVsPreview, ReloadBackImage (the company band
//                         as a new one-page A4 landscape document; reads the frame layout)
//   redrawing a preview:  setVsPreview, setFrameType, setDeadlineDate, setTitleCaption,
//                         setSelectMode, setSelectIndex, setDebugMode, DocumentByTemplateEx
//                         (the filled frames and the selection mark as the page's
//                         overlay, replacing the previous one)
//   frames:               SetDataByRecordset / ClearBukkenData at any time; nothing is
//                         drawn until the next DocumentByTemplateEx.
// A frame type whose layout was never read has no frames: nothing is hit, no frame is
// drawn. Frame types and indexes outside 0-3 / the frame count throw VbError 9.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/config/cImageObject.h"
#include "platform/print/PageDocument.h"

namespace ldb {
class Recordset;
}

class cAdvTemplate {
public:
    cAdvTemplate();

    // ---- properties (kept until set again) ----
    void setVsPreview(PageDocument* document) { m_preview = document; }
    void setFrameType(qint32 type) { m_frameType = type; }
    qint32 frameType() const { return m_frameType; }
    void setTemplateName(const QString& name) { m_templateName = name; }
    // Kept as a copy; nothing of the renderer reads it.
    void setContents(const QStringList& contents) { m_contents = contents; }
    void setTitleCaption(const QString& title) { m_titleCaption = title; }
    void setDeadlineDate(const QString& date) { m_deadlineDate = date; }
    void setSelectMode(bool on) { m_selectMode = on; }
    void setSelectIndex(qint16 index) { m_selectIndex = index; }
    void setDebugMode(bool on) { m_debugMode = on; }

    // ---- drawing ----
    // The filled frames of the frame type over page 1 of the preview's document (its
    // previous frames replaced), then the selection mark when SelectMode is on.
    void DocumentByTemplateEx();
    // Reads the template files of TemplateName for all four frame types.
    void ChangeTemplate();
    // A new one-page document on the preview with the company band of the frame type.
    void ReloadBackImage();

    // ---- frames ----
    // Puts the recordset's current property into a frame: its fields by name into the
    // frame's columns (the property master columns; null gives ""), 選択 "1".
    void SetDataByRecordset(int frameType, int frameIndex, const ldb::Recordset& rs);
    // Empties a frame: 選択 "-1", every other column "".
    void ClearBukkenData(int frameType, int frameIndex);

    // The placeholders of a text in order (repeats included); false and empty without any.
    bool GetFixedKeyFromText(const QString& text, QStringList& keys) const;

    // The frame of the frame type (1, 2 or 4 of types 1-3; never type 0) holding the
    // point (mm on the page; edges inclusive; the lowest index wins).
    bool CheckRectEnvelopmentJudging(qint32 frameType, double x, double y, qint16& index) const;

    struct FrameRect {
        double Left = 0, Top = 0, Width = 0, Height = 0;   // mm on the page
    };

private:
    struct TemplateTexts {
        QString FolderPath, CompanyText, ResidentialText, BusinessText;
    };
    struct FrameTable {
        std::vector<QStringList> rows;   // row 0 the header row, frame k in row k + 1
    };
    // One template line after reading (twips, codes, texts).
    struct TemplateLine;

    // cAdvTemplate.cpp
    FrameTable& table(int frameType, int frameIndex);
    int column(const QString& key) const;
    void StartDocument();
    void EndDocument();
    void ApplyPageSetup();
    void DrawTemplateText(const QString& text, int mode);
    void DrawFrames();
    void DrawSelection();
    void ResetColors();
    static QString ReadTemplateFile(const QString& path);

    // cAdvTemplate_lines.cpp
    void ReadFrameLayout(const QString& line);
    void DrawTemplateLine(const QString& line);
    void drawLine(const TemplateLine& t);
    void drawText(TemplateLine& t);
    void drawRoundRect(const TemplateLine& t);
    void drawPictureFile(const TemplateLine& t, const QString& file);
    void DrawRoundRectOutline(double left, double top, double right, double bottom, double c1, double c2, double c3,
                              double c4);
    void setDebugMarks(TemplateLine& t);

    // cAdvTemplate_values.cpp
    QString ResolveContent(const QString& text) const;
    QString keyValue(const QString& key) const;
    QString propertyValue(const QString& name) const;
    QString cell(const QString& column) const;
    QString pictureValue(const QString& name) const;

    QPointer<PageDocument> m_preview;
    qint32 m_frameType = 0;
    QString m_templateName, m_titleCaption, m_deadlineDate;
    QStringList m_contents;
    bool m_selectMode = false, m_debugMode = false;
    qint16 m_selectIndex = -1;

    QStringList m_columns;            // 選択, then the property master columns
    QHash<QString, int> m_columnIndex;   // by the lower-case key
    std::array<FrameTable, 4> m_frames;
    std::array<TemplateTexts, 4> m_texts;
    std::array<QList<FrameRect>, 4> m_layout;
    double m_offsetX = 0, m_offsetY = 0;   // mm
    int m_currentRow = -1;
    QString m_folder;                      // the template folder of the drawing
    // Picture flags of the property being drawn.
    QList<PublishFlag> m_publish;
    QList<qint32> m_member;
    bool m_pictureData = false;
};
