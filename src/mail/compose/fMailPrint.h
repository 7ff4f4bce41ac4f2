#pragma once
// The mail print window "メール印刷": one mail laid out on A4 pages (a title cell with a
// bottom rule, the header table, the body flowing over as many pages as it needs, a
// footer "<date time>    i  /  n  ページ" on every page), shown in a preview whose tool
// bar prints it, saves it as a PDF or closes the window. Tests see the built window
// through setShowHook in place of its modal run.

#include <QDialog>
#include <QStringList>

#include <functional>

#include "platform/print/PageDocument.h"

class PrintPreview;
class ToolBar;

class fMailPrint : public QDialog {
    Q_OBJECT
public:
    explicit fMailPrint(QWidget* parent = nullptr);
    ~fMailPrint() override;

    QString User, Send, sendDate, ToList, CcList, BccList, Subject, Property, Body;

    void AddAtteachMents(const QString& fileName) { m_attachFiles << fileName; }
    const QStringList& AttachFiles() const { return m_attachFiles; }

    // Builds the document and shows the preview modally; returns when it is closed.
    void MailPrint_PreView();

    const PageDocument& document() const { return m_doc; }

    // Registers the window's factory (fMailPrintRequest).
    static void registerWindow();

    using ShowHook = std::function<void(fMailPrint&)>;
    static void setShowHook(ShowHook hook);

protected:
    void done(int result) override;

private:
    void ToolClick(const QString& key);
    void PrepareDocument();
    void SetDefaultMargins();
    void PrintMailContents();
    void PrintPageFooters();
    void PrintDocument();
    void SavePdf();

    PageDocument m_doc;
    QStringList m_attachFiles;
    ToolBar* m_tbMenu = nullptr;
    PrintPreview* m_preview = nullptr;
};
