#pragma once
// The flyer preview window "印刷プレビュー": draws one flyer page as the flyer print
// screen arranged it (fAdvViewRequest) and prints it at once (PrintType 0: the window
// closes unseen) or shows it (1). Opened by name "fAdvView" through the window registry;
// every print or preview gets a new window, which shows the print screen again when it
// closes.
//
// Calling order (the factory keeps it): the picture codes, AdvMode and AdvTemplate,
// ReadParameter, Document_Print. Document_Print throws what the drawing throws (the
// caller shows it). Normal mode draws the layout of the frame type (1 two, 2 four, 3
// eight frames) onto the page VsPreview shows and hides the tools of the other layouts;
// template mode draws through the screen's renderer and releases it.
//
// Company band: with ViewFlg, the layout's band Draw\DrawADV<2|4|8>.dcf is copied into
// this process's scratch of that band (DrawScratch); answering No to the save question
// at closing puts the copy back in one step. The appearance (AdvParameter of SysInf.ini)
// is written by Yes. Placement: entry 22 of the window-state table (rule B).
//
// Toolbar atbMenu (ui/ToolBar): every chosen tool reaches ToolbarCommand by ID. Font and
// colour tools change the appearance in memory and redraw through Document_Print with
// the stored arguments (a colour redraw ignores commands until it ends); the company
// font is also written into the band file's text items. Export writes the page shown
// (JPEG, metafile) or the document (PDF) whole; mail attaches the page as JPEG from this
// process's work folder.
//
// Split: fAdvView.cpp (window, load, unload, registration), fAdvView_print.cpp
// (Document_Print, document set-up, feature lists, template mode, frame origins),
// _layout2/_layout4/_layout8.cpp (the normal layouts), _heading.cpp (heading line,
// feature legend), _band.cpp (company band), _tools.cpp (toolbar), _export.cpp.

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>

#include "core/config/cImageObject.h"
#include "flyer/AdvParameter.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

class PageDocument;
class PrintPreview;
class ToolBar;
class cAdvTemplate;
class cDrawItem;

class fAdvView : public QWidget {
    Q_OBJECT
public:
    // printScreen: shown again when the window closes (may be null).
    explicit fAdvView(QWidget* printScreen);
    ~fAdvView() override;

    static void registerWindow();

    // The picture codes of the normal frames (999 none), as the print screen chose them.
    void setImage2_1(const QList<int>& codes) { m_image2_1 = codes; }
    void setImage2_2(const QList<int>& codes) { m_image2_2 = codes; }
    void setImage4_1(const QList<int>& codes) { m_image4_1 = codes; }
    void setImage4_2(const QList<int>& codes) { m_image4_2 = codes; }
    void setImage9(const QList<int>& codes) { m_image9 = codes; }
    void setAdvMode(int mode) { m_advMode = mode; }
    const QList<int>& Image2_1() const { return m_image2_1; }
    const QList<int>& Image2_2() const { return m_image2_2; }
    const QList<int>& Image4_1() const { return m_image4_1; }
    const QList<int>& Image4_2() const { return m_image4_2; }
    const QList<int>& Image9() const { return m_image9; }
    int AdvMode() const { return m_advMode; }
    void setAdvTemplate(cAdvTemplate* renderer) { m_advTemplate = renderer; }
    cAdvTemplate* AdvTemplate() const { return m_advTemplate; }

    // The appearance from and to system\SysInf.ini.
    void ReadParameter();
    bool WriteParameter();
    AdvParameter& Parameter() { return m_parameter; }
    // The toolbar's font and colour tools mark a change; closing then asks to save.
    void setParameterChanged(bool changed) { m_parameterChanged = changed; }
    bool ParameterChanged() const { return m_parameterChanged; }

    // Draws the page; see the header comment. frameType: normal 1-3, template 0-3.
    void Document_Print(int frameType, int categoryType, const QStringList& contents, const QString& titleCaption,
                        const QString& deadlineDate, int printDate, int printType, bool viewFlg);

    // Construction year and month of an era code as the flyer prints it.
    static QString TikuNengetsu_Conv(const QString& wareki);

    // The feature lists by kind (0-2): entry n the feature 特色No n (name, flyer flag).
    struct Feature {
        QString name;
        bool onFlyer = false;
    };
    const QList<Feature>& FlyerFeatures(int kind) const { return m_features[size_t(kind)]; }

    // Drawing helpers of the layouts, on the page being drawn.
    // The publish flags of the property's picture slots (ImageTable::Photo_KokaiDataSet;
    // class 0 T_取扱物件, else T_不要物件); true only when it has image rows.
    void ResetPictureFlags();
    bool GetPicturePublishFlags(qint32 number, qint32 cls);
    const QList<PublishFlag>& PicturePublish() const { return m_publish; }
    const QList<qint32>& PictureMember() const { return m_member; }
    // The picture file fitted into the box (twips); an empty path draws nothing.
    void DrawPictureInBox(const QString& path, double left, double top, double width, double height);
    // Boxes drawn next are filled (solid) unless the colour is 0 (transparent).
    void SetBoxFill(qint32 colour);
    // DrawPictureInBox for feature icons, each file read once per page; a file that does
    // not decode is error 481, which ends the flyer run.
    void DrawIconInBox(const QString& path, double left, double top, double width, double height);
    // lineCount x rowHeight when the text is wider than width in that font (size 10
    // measured as 10.5 points), else rowHeight; the page's font is kept.
    qint32 MeasureTextHeight(const QString& text, double width, double rowHeight, const QString& fontName,
                             qint32 fontSize, qint16 lineCount);

    // The page drawn, the company band of the layout ("" before a normal page), and
    // whether a tool of the toolbar is still shown.
    const PageDocument& Document() const { return *m_document; }
    QString BandFile() const { return m_bandFile; }
    bool ToolVisible(const QString& id) const;
    int FrameType() const { return m_frameType; }
    int CategoryType() const { return m_categoryType; }
    const QStringList& Contents() const { return m_contents; }
    const QString& TitleCaption() const { return m_titleCaption; }
    const QString& DeadlineDate() const { return m_deadlineDate; }
    int PrintDate() const { return m_printDate; }

    // ---- company band (fAdvView_band.cpp) ----
    // The band of a layout at the origin of its frame (twips): a rounded box in the
    // colour text, over it the built-in company block when the layout has no band file
    // Draw\DrawADV<2|4|8>.dcf, else the file's items (the first on top). Only the
    // two-frame band carries the expiry line.
    void DrawTwoFrameCompany(double x, double y, const QString& deadline, const QString& colour);
    void DrawFourFrameCompany(double x, double y, const QString& colour);
    void DrawEightFrameCompany(double x, double y, const QString& colour);
    // A band file's text item as a one-cell table at base + its offset; with custom the
    // text may name a [Printer] key of the company settings (PseudoFixedKey).
    void DrawTextStdLocate(float baseX, float baseY, const cDrawItem& item, qint32 code, bool custom);
    // A picture stretched into its box (a logo from the file as it is); an unreadable
    // file draws nothing.
    void DrawImageStdLocate(float baseX, float baseY, const QString& path, float left, float top, float width,
                            float height, bool logo);
    // The placeholder of a missing picture: a white box at least 2 mm larger than the
    // placeholder picture, never left of or above the base point.
    void DrawImageStdNothing(float baseX, float baseY, float left, float top, float width, float height);
    // The column width of a text item: its measured width + 0.06 n^2 + 3.9 n + 149.
    double GetTextStdWidth(const cDrawItem& item, bool custom, qint32 code) const;
    // The value of the [Printer] key a text names ("Tel", "Fax", "URL", "Email" with
    // their caption, letter case ignored); a company key without value gives "", any
    // other text itself.
    static QString PseudoFixedKey(const QString& text, qint32 code);
    // The heading line of the four- and eight-frame pages and their feature legend.
    void DrawFourFrameHeading(const QString& title, const QString& deadline, qint16 printDate);
    void DrawEightFrameHeading(const QString& title, const QString& deadline, qint16 printDate);
    void DrawFourFrameLegend(int kind, double x, double y);
    void DrawEightFrameLegend(int kind, double x, double y);
    static QString BandFilePath(int frames);
    // Icon\<k|z|><number>.ico of a feature; Jpeg\noimage.bmp, the picture of a frame without one.
    static QString FeatureIconPath(int kind, int number);
    static QString NoImagePath();

    // ---- toolbar (fAdvView_tools.cpp) ----
    ToolBar& Tools() { return *m_toolBar; }
    // The chosen tool by ID; IDs that are no command do nothing.
    void ToolbarCommand(const QString& id);
    // The zoom button's menu at a screen position; other tools: nothing.
    void ToolbarMenuRequest(const QString& id, const QPoint& globalPos);
    void SetPreviewZoom(int mode, int percent);
    void CycleZoom();
    int ZoomChoice() const { return m_zoomChoice; }
    PrintPreview& Preview() { return *m_preview; }
    // The normal layout drawn again from the stored arguments into a new document, without
    // Document_Print (what a band edit does).
    void RedrawLayout();
    // Writes the face into every text item of the current band file (when there is one).
    void SetBandFont(const QString& face);

    // ---- export and mail (fAdvView_export.cpp) ----
    void ExportFlyer();
    void MailFlyer();
    // The page shown, at screen resolution (TwipsPerPixel).
    QImage PageImage() const;
    bool SavePageJpeg(const QString& path);
    bool SaveDocumentPdf(const QString& path);
    bool SavePageEmf(const QString& path);
    // The attachment of a mail: this process's work folder + チラシ<１|２|４|８>.jpg.
    QString MailAttachmentPath() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    // A first opening takes the size of its page (landscape or portrait) before it shows.
    void SizeFirstOpeningToThePage();
    void Form_Unload();
    void StartFlyerDocument();
    void EndFlyerDocument();
    void ResetPageDefaults();
    void LoadFlyerFeatures();
    void PrintByTemplate();
    void hideTools(const QStringList& ids);
    void buildToolbar();
    void DrawBandBox(double left, double top, double right, double bottom, double corner, const QString& colour);
    void StartBandTable(double x, double y, const QList<double>& widths, const QList<double>& heights);
    void SetBandLogo(int row, int col);
    void DrawBandItems(const QString& bandFile, double x, double y, int code);
    // Fonts and colours of the toolbar.
    void EditFont(QString& value, const QString& id);
    void EditAllFonts();
    void EditFontList(const QList<QString*>& list);
    void EditFontColor(QString& value);
    void EditFontColorList(const QList<QString*>& list);
    void EditColorRange(const QString& colour, const QList<QString*>& list, int first, int last, bool preset);
    void EditTwoFrameColors(const QString& colour, int first, int last, bool preset);
    void EditFrameColors(const QString& colour, const QList<QString*>& titles, const QList<QString*>& details,
                         QString& company, int first, int last, bool preset);
    void EditCompanyColor();
    bool ChooseFlyerColor(qint32& colour, bool preset);
    void MarkChanged(const QString& stored, const QString& text);
    void Redraw();
    void RedrawAfterColorChange();
    void EditCompanyBand(int frames);
    void PrintAndClose();
    QString AskExportFileName();
    void MailByMailProgram(const QString& subject, const QString& body, const QString& attachment);
    // The origin (twips) of a frame or grid cell of a layout; sets the layout's margins.
    void GetTwoFrameOrigin(int frameIndex, double& x, double& y);
    void GetFourFrameOrigin(int frameIndex, double& x, double& y);
    void GetEightFrameOrigin(int index, double& x, double& y);
    // The property of a contents entry ("number,showName,hideAddress2"): live first, then
    // archived; closed when the entry names none.
    ldb::Recordset FindFlyerProperty(const QString& entry);
    static bool EntryFlag(const QString& entry, int index);
    static QImage LoadFlyerPicture(const QString& path);
    double DefaultRowHeight(const QString& font, double size) const;
    // The picture files of the slots (999: none) of a property row.
    QStringList FlyerPicturePaths(const ldb::Recordset& rs, const QList<int>& pictureSlots);
    void DrawTwoFrameBody(int kind, double x, double y, const ldb::Recordset& rs, bool showName, bool hideAddress2,
                          const QString& itemColour, const QString& priceColour, const QString& backColour,
                          const QString& itemFont, const QString& itemTextColour, const QString& priceFont,
                          const QString& priceTextColour, int picture1Slot, int picture2Slot);
    void DrawFourFrameBody(int kind, double x, double y, const ldb::Recordset& rs, bool showName, bool hideAddress2,
                           const QString& titleColour, const QString& bodyColour, const QString& titleFont,
                           const QString& titleTextColour, int picture1Slot, int picture2Slot);
    // A borderless table of one-line columns (mm widths) at left, top (twips; below 0: as it stands).
    void StartFrameTable(double left, double top, const QList<double>& widths, int rows);
    // The flyer features the property has (特色コード) as 4 mm icons from (left, top), row by row.
    void DrawFeatureIcons(const ldb::Recordset& rs, double left, double top, int columns, int rows, double pitch);
    static QString FlyerPropertyName(const ldb::Recordset& rs);
    // Number caption and number (numberColumn - 1, numberColumn) and the trade form.
    void SetNumberCells(const ldb::Recordset& rs, int row, int numberColumn, int dealingColumn);
    // The heading line: title, creation date (printDate 0) and expiry line, 285 mm wide.
    void SizeHeadingColumns(double& left, double& right, const QString& deadline);
    void DrawHeadingLine(const QString& title, const QString& deadline, qint16 printDate);
    // The flyer features of a kind (number, feature), at most 36, in number order.
    QList<std::pair<int, Feature>> LegendFeatures(int kind) const;
    void DrawEightFrameBody(int kind, double x, double y, const ldb::Recordset& rs, bool showName, bool hideAddress2,
                            const QString& titleColour, const QString& bodyColour, const QString& titleFont,
                            const QString& titleTextColour, int pictureSlot);
    // The layouts of the normal mode, drawn into the started document.
    void PrintTwoFrames(int categoryType, const QStringList& contents, const QString& deadlineDate);
    void PrintFourFrames(int categoryType, const QStringList& contents, const QString& titleCaption,
                         const QString& deadlineDate, int printDate);
    void PrintEightFrames(int categoryType, const QStringList& contents, const QString& titleCaption,
                          const QString& deadlineDate, int printDate);

    QPointer<QWidget> m_printScreen;
    QList<int> m_image2_1, m_image2_2, m_image4_1, m_image4_2, m_image9;
    int m_advMode = 0;
    cAdvTemplate* m_advTemplate = nullptr;
    AdvParameter m_parameter;
    bool m_parameterChanged = false;
    ldb::Database m_db;
    int m_frameType = 0;
    int m_categoryType = 0;
    QStringList m_contents;
    QString m_titleCaption;
    QString m_deadlineDate;
    int m_printDate = 0;
    QString m_bandFile;
    std::array<QList<Feature>, 3> m_features;
    QList<PublishFlag> m_publish;
    QList<qint32> m_member;
    PageDocument* m_document = nullptr;   // VsPreview's page
    PageDocument* m_printer = nullptr;    // the hidden VSPrinter: its font is the default face
    PrintPreview* m_preview = nullptr;
    ToolBar* m_toolBar = nullptr;
    int m_zoomChoice = 0;
    bool m_redrawing = false;      // a colour redraw runs: commands wait
    QString m_lastExportFolder;
    QHash<QString, QImage> m_iconPictures;   // the icons read for the page being drawn (null: undecodable)
    bool m_unloaded = false;
    bool m_firstOpening = false;   // no size of its own stored: the first showing sizes it to its page
};
