#include "schedule/print/fSchedulPrint.h"
#include "ui/WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/log/ErrorInfo.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/Clock.h"
#include "schedule/print/ISchedulDayList.h"
#include "schedule/print/SchedulListPage.h"
#include "platform/dialogs/NormalPointer.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kMinWidthPx = 1000;
constexpr int kMinHeightPx = 700;
const QString kCaption = QStringLiteral("スケジュール印刷");

} // namespace

fSchedulPrint::fSchedulPrint(QWidget* parent) : QDialog(parent), m_doc(this) {
    setObjectName(QStringLiteral("fSchedulPrint"));
    setWindowTitle(kCaption);
    setModal(true);
    // The least size is the outer window's, frame included.
    WindowFrame::setLeastOuterSize(this, 450, 400);

    m_toolBar = new QToolBar(QStringLiteral("Main"), this);
    m_toolBar->setObjectName(QStringLiteral("ssatb"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const struct {
        const char* id;
        const char16_t* caption;
    } tools[] = {{"ID_PRINT", u"印刷"}, {"ID_SAVE", u"保存"}, {"ID_CLOSE", u"閉じる"}};
    for (const auto& t : tools) {
        if (!m_toolBar->actions().isEmpty())
            m_toolBar->addSeparator();
        QAction* a = m_toolBar->addAction(QString::fromUtf16(t.caption));
        const QString id = QString::fromLatin1(t.id);
        a->setObjectName(id);
        connect(a, &QAction::triggered, this, [this, id] { ToolClick(id); });
    }

    m_preview = new PrintPreview(this);
    m_preview->setObjectName(QStringLiteral("VSPrinter1"));
    m_preview->setZoom(100);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_preview, 1);
}

void fSchedulPrint::DataReport_Open(const QString& mode, const ISchedulDayList& list, QWidget* parent) {
    fSchedulPrint window(parent);
    window.m_mode = mode;
    SysLib::RestoreWindowPos(&window, kWindowEntry, kMinWidthPx, kMinHeightPx);
    {
        WaitPointer wait;
        SchedulListPage::Source source = SchedulListPage::Read(list);
        source.printedAt = Clock::now();
        SchedulListPage::Build(window.m_doc, source);
        window.m_preview->setDocument(&window.m_doc);
    }
    // The default pointer while the user works in the window, whatever hourglass the opener holds.
    const MsgBox::NormalPointer normal;
    window.setWindowTitle(kCaption);
    window.exec();
}

void fSchedulPrint::OpenFromSchedular(const ISchedulDayList& list, QWidget* schedular) {
    try {
        if (list.VsToday().Rows() - 1 < 1) {
            MsgBox::show(QStringLiteral("印刷するスケジュールが存在しません。"), MsgBox::vbCritical,
                         QStringLiteral("スケジュール印刷件数０"));
            return;
        }
        DataReport_Open(QStringLiteral("C"), list, schedular);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("スケジュール印刷失敗"), .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fSchedular.pbIcon_Click"), .parent = schedular});
    }
}

void fSchedulPrint::ToolClick(const QString& id) {
    if (id == u"ID_PRINT")
        PrintDocument();
    else if (id == u"ID_SAVE")
        SaveDocument();
    else if (id == u"ID_CLOSE")
        reject();
}

void fSchedulPrint::PrintDocument() {
    QString error;
    PrintJob::Result result;
    {
        WaitPointer wait;
        result = PrintJob::printWithDialog(m_doc, this, &error);
    }
    if (result == PrintJob::Result::Failed)
        MsgBox::show(QStringLiteral("印刷できませんでした。") + QStringLiteral("\r\n") + error, MsgBox::vbCritical,
                     kCaption);
}

void fSchedulPrint::SaveDocument() {
    FileChooser::SaveRequest request;
    request.title = QStringLiteral("PDFファイルの保存");
    request.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.fileName = QStringLiteral("スケジュール") + Clock::today().toString(QStringLiteral("yyyyMMdd"))
                       + QStringLiteral(".pdf");
    request.filter = QStringLiteral("PDFファイル (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    const QString path = FileChooser::saveFile(request, this);
    if (path.isEmpty())
        return;
    QString error;
    bool saved = false;
    {
        WaitPointer wait;
        saved = m_doc.savePdf(path, &error);
    }
    if (!saved)
        MsgBox::show(QStringLiteral("PDFファイルを保存できませんでした。") + QStringLiteral("\r\n")
                         + QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + error,
                     MsgBox::vbCritical, kCaption);
}

void fSchedulPrint::done(int result) {
    SysLib::SaveWindowPos(this, kWindowEntry);
    QDialog::done(result);
}
