#pragma once
// The agent list print "業者一覧印刷": the rows of the register's agent data control as
// an A4 landscape document ("元付業者一覧" with twelve columns for the listing side,
// "客付業者一覧" with eight for any other tab), its columns in the order of the
// register's saved agent list layout (section "Gyosya" of the user's "G" layout file),
// title and header row repeated on every page, "i  /  n  ページ  " and the printing time
// at the foot; shown modally in a preview, printed from memory with the print dialog.

#include <QDialog>
#include <QStringList>
#include <functional>

#include "platform/print/PageDocument.h"

class PrintPreview;
class ToolBar;
namespace ldb {
class DataSource;
}

class fAgentPrint : public QDialog {
    Q_OBJECT
public:
    explicit fAgentPrint(QWidget* parent = nullptr);
    ~fAgentPrint() override;

    // Installs the register's entry (IAgentPrint) and registers fAgentPrintRequest.
    static void registerWindow();
    // Tests drive the built window in place of the modal loop; empty restores the loop.
    static void setShowHook(std::function<void(fAgentPrint&)> hook);
    // Builds the document of the data control's rows and shows the window modally.
    static void Document_Print(ldb::DataSource& data, int tabIndex, QWidget* owner = nullptr);

    // The printed columns (names of the column set) in their order.
    static QStringList PrintedColumns(int tabIndex);
    void Build(ldb::DataSource& data, int tabIndex);
    void tbMenu_ButtonClick(const QString& key);

    const PageDocument& document() const { return m_doc; }
    QString title() const { return m_title; }

protected:
    void done(int result) override;

private:
    void PageHeader(const QStringList& columns, int tabIndex);
    void PageFooters();
    void SetMargins();

    PageDocument m_doc;
    ToolBar* m_tbMenu = nullptr;
    PrintPreview* m_preview = nullptr;
    QString m_title;
};
