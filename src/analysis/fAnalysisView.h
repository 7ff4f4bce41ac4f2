#pragma once
// The analysis result view: the result table as landscape print pages (AnalysisPages)
// in a preview, a settings pane (font size, column widths, row heights, "再描画") and
// a toolbar (印刷, 保存 as PDF, 表示設定, 閉じる). Closing hands the layout values back to
// the owner (IAnalysisLayout) and shows the owner window again. The placement of the
// last view is remembered for the program run.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "analysis/fAnalysisViewRequest.h"

class PageDocument;
class PrintPreview;
class QFrame;
class QSplitter;
class VbComboBox;
class cAsciiCode;

class fAnalysisView : public QWidget {
    Q_OBJECT
public:
    explicit fAnalysisView(QWidget* parent = nullptr);
    ~fAnalysisView() override;

    static void registerWindow();

    // Takes the values and shows the view (settings pane hidden, pages built).
    void ShowAnalysis(const fAnalysisViewRequest& values);

    // The steps of the controls (tests call them).
    void btnRefresh_Click();
    void btnClose_Click();
    void ToolClick(const QString& id);
    void PrintDocument();
    void SavePdf();
    void ClampCombo(VbComboBox* combo);

    const PageDocument& document() const { return *m_doc; }
    bool settingsPaneShown() const { return m_settingsShown; }
    const fAnalysisViewRequest& values() const { return m_values; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUi();
    void DrawDocument();
    void FillSettingCombos();
    void setSettingsPane(bool shown);
    void unload();

    fAnalysisViewRequest m_values;
    std::unique_ptr<PageDocument> m_doc;
    std::unique_ptr<cAsciiCode> m_ascii;
    PrintPreview* m_preview = nullptr;
    QSplitter* m_splitter = nullptr;
    QFrame* m_settings = nullptr;
    bool m_settingsShown = false;
    bool m_unloaded = false;
};
