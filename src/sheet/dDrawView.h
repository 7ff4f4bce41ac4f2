#pragma once
// "図面表示": the property sheet view, one shared window. It composes the one-page
// sheet of a property on its page document (the full layout cDrawDocCS or the
// per-tsubo layout cDrawDocCE) and then shows it with its tools (ViewDlg), writes it
// as JPEG or PDF (ConvJPEG) or saves the page document (SaveDoc) without showing
// anything. The layouts call it back as their IDrawDocOwner.
//
// Split: dDrawView.cpp the window, its tools and its close; dDrawView_compose.cpp the
// document set-up and the drawing drive; dDrawView_draw.cpp the drawing call-backs,
// the image area and the file outputs.

#include <QDialog>
#include <QRectF>
#include <QVector>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "sheet/IDrawDoc.h"
#include "sheet/dDrawViewRequest.h"

class PageDocument;
class PrintPreview;
class QLabel;
class QStatusBar;
class QToolBar;
class ToolBar;
class cDrawObject;

class dDrawView : public QDialog, public IDrawDocOwner {
    Q_OBJECT
public:
    static void registerWindow();
    // The shared view, created on first use; loaded() is nullptr when none exists.
    static dDrawView& instance();
    static dDrawView* loaded();

    ~dDrawView() override;

    // ---- entry operations ----
    // Composes and shows the sheet; styles 0 and 2 modal (the relocate choice), the
    // others modeless (ViewResult at once). A property without a row shows nothing.
    int ViewDlg(const dDrawViewRequest& request);
    // Composes without showing and writes page 1 as JPEG (or the document as PDF);
    // the path written or "" (no row, or the writer failed). Closes the view.
    QString ConvJPEG(const dDrawViewRequest& request, int widthPixel, int heightPixel, bool convPdf,
                     bool placement);
    // Composes without showing and saves the page document; the path or "".
    QString SaveDoc(const dDrawViewRequest& request, const QString& fileName);

    // ---- sheet document call-backs (IDrawDocOwner) ----
    void ResetPrinterMargin() override;
    void DrawImageStdLocate(float& baseLeft, float& baseTop, const QString& file, float left, float top,
                            float width, float height, bool logo) override;
    void DrawImageStdNothing(float& baseLeft, float& baseTop, float left, float top, float width,
                             float height) override;
    void DrawTextStdLocate(float& baseLeft, float& baseTop, cDrawItem& item, bool custom) override;
    // A company key of a band text ("Tel", "Company" ...) replaced by the office's
    // [Printer] value; other texts as they are.
    QString PseudoFixedKey(const QString& keyName) const;

    // ---- composition ----
    // The opening and the composition of ConvJPEG and SaveDoc, nothing shown or
    // written; false when the property has no row.
    bool ComposeUnshown(const dDrawViewRequest& request);
    void CreateSheetDocument(int types);
    void ComposeSheet();
    void RecomposeSheet();
    void UpdateDeadlineTools();
    void UpdateFeeOptionTools();
    // The ID_PatternSet list: the kind's user patterns, the default one selected.
    void FillPatternList();

    // ---- outputs ----
    QString SaveJPEGFile(const QString& path, int widthPixel, int heightPixel);
    QString SavePDFFile(const QString& path);
    QString SaveEMFFile(const QString& path, int widthPixel, int heightPixel);

    // ---- state ----
    const dDrawViewRequest& request() const { return m_request; }
    PageDocument& document() { return *m_page; }
    PrintPreview* preview() const { return m_preview; }
    ToolBar* toolBar() const { return m_tools; }
    IDrawDoc* sheetDocument() const { return m_doc.get(); }
    qint32 Syubetu() const { return m_syubetu; }
    qint32 OptionBits() const { return m_optionBits; }
    void setOptionBits(qint32 bits) { m_optionBits = bits; }
    // Whether the sheet prints the advertisement validity date (bit 2 of Extend).
    bool DeadlineShown() const;
    // The image area of the last composition (twips).
    QRectF imageArea() const { return m_imageArea; }
    // The colour, font or display settings were changed: the close asks to save them.
    bool changed() const { return m_changed; }
    void setChanged(bool on) { m_changed = on; }
    // The sheet was deleted from this view: the close writes no layout file.
    void setSheetDeleted(bool on) { m_sheetDeleted = on; }
    int ViewResult() const { return m_viewResult; }
    // ---- settings, dialogs, zoom ----
    // Writes the sheet keys of the document and the image choices into the files the
    // view was handed, removes the band backup and logs "保存".
    void SaveSettings();
    // The colour dialog (custom colours in ColorFile [ChooseColor]); true when cancelled.
    bool ChooseColorDlg(qint32& color, bool preset);
    // The save-as dialog: true when cancelled; else the chosen path (a path of this
    // machine) and its extension without the dot.
    bool SaveAsDlg(QString& path, QString& extension, bool allowAll);
    // Zoom mode 3 whole page, 4 page width, 0 the percentage; text in the fourth panel.
    void SetZoom(int mode, const QString& text, int zoom);
    // The zoom button: the next of the seven steps, its tool checked and applied.
    void NextZoomTool();
    int zoomStep() const { return m_zoomStep; }
    struct ZoomStep {
        QString tool, caption, text;
        int mode, zoom;
    };
    static const QList<ZoomStep>& zoomSteps();
    // ---- commands (dDrawView_commands.cpp) ----
    void ssToolClick(const QString& toolId);
    void SetOptionBit(int state, int bitIndex);
    // The chosen user pattern becomes the kind's default (one transaction; a name that
    // is gone changes nothing).
    void PatternChosen(const QString& name);
    // Writes the font into the text objects of the company band, backed up first.
    void SetCompanyBandFont(const QString& fontName);
    // Closes the view from a command with its ViewDlg result.
    void closeWith(int result);
    // The twips per pixel the JPEG and EMF sizes are converted with.
    static int twipsPerPixel();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void changeEvent(QEvent* event) override;

private:
    dDrawView();
    static dDrawView* s_instance;

    // Opening steps common to the three operations: the layout file and the property
    // row; false when the property has no row.
    bool openSheet(const dDrawViewRequest& request, int types);
    void LoadImagePublishFlags();
    void CheckSheetRecord();
    void CheckImageChoiceTools();
    void showNumberPanel();
    void setupTools();
    void buildTools();
    // The close of the view: settings question, option bits, identifier choice.
    void finishClose();
    void endHidden();

    // dDrawView_draw.cpp
    void DrawObjectsStdLeft();
    void DrawObjectsStdRight();
    void DrawImageEasySelect();
    void drawObjects(const QRectF& frame);
    void DrawFrameStd(const QRectF& area);
    void DrawImageStdEmpty(const QRectF& area);
    void DrawImageFit(const QRectF& area, const QString& file, double left, double top, double width,
                      double height);
    void DrawImageEasyNothing(const QRectF& area);
    double MeasureTextStd(const cDrawItem& item, bool custom) const;
    bool GetSlotUpload(int slot) const;
    qint32 GetSlotMember(int slot) const;
    QImage pageImage(int widthPixel, int heightPixel) const;
    void applyZoomStep(int step);
    void setOptionPicture(const QString& pictureId);
    bool colorCommand(const QString& id);
    bool fontCommand(const QString& id);
    void deleteSheet();
    void drawSettings();
    void mailSheet();
    // The sheet slot no longer holds a file: the owner's presence code follows
    // (IImageOwner; an owner without it gets no call). A database failure is raised.
    void sheetGone(const QString& action);
    // Writes the page as kind "jpg", "pdf" or other (a metafile); a failure shows the
    // error report box, and the writers keep an earlier file of that name whole.
    void saveAsFile(const QString& path, const QString& kind, int widthPixel, int heightPixel);

    dDrawViewRequest m_request;
    int m_viewStyles = 0;
    int m_drawTypes = 0;
    int m_viewResult = 0;
    qint32 m_syubetu = -1;
    qint32 m_optionBits = 0;
    qint32 m_feeExtension = 0;
    bool m_changed = false;
    bool m_sheetDeleted = false;
    bool m_closed = false;
    QVector<bool> m_planUpload, m_photoUpload;
    QVector<qint32> m_planMember, m_photoMember;
    qint32 m_imageChoice1 = 1, m_imageChoice2 = 4;
    QRectF m_imageArea;

    ldb::Database m_db;
    ldb::Recordset m_row;
    std::unique_ptr<cDrawObject> m_layout;
    std::unique_ptr<IDrawDoc> m_doc;
    PageDocument* m_page = nullptr;
    PrintPreview* m_preview = nullptr;
    ToolBar* m_tools = nullptr;
    QStatusBar* m_status = nullptr;
    QToolBar* m_toolBar2 = nullptr;
    QLabel* m_numberPanel = nullptr;
    QLabel* m_drawPanel = nullptr;
    QLabel* m_optionPanel = nullptr;
    QLabel* m_zoomPanel = nullptr;
    int m_zoomStep = 0;
    bool m_settingZoom = false;
    bool m_optionGuard = false;
    bool m_bandBackedUp = false;
};
