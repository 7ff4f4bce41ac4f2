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
// Split: fAdvView.cpp (window, load, unload, registration), fAdvView_print.cpp
// (Document_Print, document set-up, feature lists, template mode).

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>

#include "core/config/cImageObject.h"
#include "flyer/AdvParameter.h"
#include "platform/db/Database.h"

class PageDocument;
class PrintPreview;
class QAction;
class QToolBar;
class cAdvTemplate;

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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void Form_Unload();
    void StartFlyerDocument();
    void EndFlyerDocument();
    void ResetPageDefaults();
    void LoadFlyerFeatures();
    void PrintByTemplate();
    void hideTools(const QStringList& ids);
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
    QToolBar* m_tools = nullptr;
    bool m_unloaded = false;
};
