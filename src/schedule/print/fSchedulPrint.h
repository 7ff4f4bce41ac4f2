#pragma once
// The schedule list print (caption "スケジュール印刷"): the schedule window's list of one
// day composed as a page document (SchedulListPage), shown in the preview VSPrinter1
// under the tool bar "Main" with "印刷" (ID_PRINT: the print dialog, then the same
// pages on the chosen printer, straight from memory), "保存" (ID_SAVE: the pages as a
// PDF file the user names) and "閉じる" (ID_CLOSE).
//
// The window is modal and places itself from entry 39 of the window-state table (rule
// A: left and top at least 0, at least 1000 x 700 pixels, a minimised state opens
// normal); closing stores its placement there again. It keeps at least 450 x 400
// pixels. Building the document has no error handling of its own: an error reaches the
// caller (the schedule window's print button, OpenFromSchedular).

#include <QDialog>

#include "platform/print/PageDocument.h"

class ISchedulDayList;
class PrintPreview;
class QToolBar;

class fSchedulPrint : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWindowEntry = 39;

    explicit fSchedulPrint(QWidget* parent = nullptr);

    // Builds the document of the day list and shows the window modally; returns when it
    // was closed. mode is the caller's mode text ("C"), kept without further effect.
    static void DataReport_Open(const QString& mode, const ISchedulDayList& list, QWidget* parent = nullptr);

    // The schedule window's print button: with at least one data row in the day list the
    // print opens (mode "C"); otherwise "印刷するスケジュールが存在しません。" (title
    // "スケジュール印刷件数０"). Any error is shown under "スケジュール印刷失敗".
    static void OpenFromSchedular(const ISchedulDayList& list, QWidget* schedular);

    // Tool clicks by the tool's ID.
    void ToolClick(const QString& id);
    void PrintDocument();
    void SaveDocument();

    const PageDocument& document() const { return m_doc; }
    PrintPreview* preview() const { return m_preview; }
    QString mode() const { return m_mode; }

public slots:
    void done(int result) override;

private:
    PageDocument m_doc;
    PrintPreview* m_preview = nullptr;
    QToolBar* m_toolBar = nullptr;
    QString m_mode;
};
