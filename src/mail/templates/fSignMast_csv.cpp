// fSignMast: the CSV export of the listed templates (pbCsvEx). The file is CP932 with
// CR LF, one line per list row from the header down, with the list's タイトル, 件名 and
// 内容 cells in the list's column order; values are written as they are (quotes not
// doubled, a body's line breaks kept), as the file's readers expect.
//
// The file is written whole (SafeFile): a failed export keeps an existing file of that
// name as it was and writes no operation-log record.

#include "mail/templates/fSignMast.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>

#include "core/accounts/IStoreContext.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/text/Cp932Writer.h"
#include "platform/vb/Clock.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

void fSignMast::buildCsvCommand() {
    m_pbCsvEx = new QPushButton(QStringLiteral("CSV出力"), m_frmCommand);
    m_pbCsvEx->setObjectName(QStringLiteral("pbCsvEx"));
    m_pbCsvEx->setAutoDefault(false);
    if (auto* commands = qobject_cast<QHBoxLayout*>(m_frmCommand->layout()))
        commands->addWidget(m_pbCsvEx);
    connect(m_pbCsvEx, &QPushButton::clicked, this, &fSignMast::pbCsvEx_Click);
}

void fSignMast::pbCsvEx_Click() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        MsgBox::show(QStringLiteral("権限がありません。"), MsgBox::vbCritical, QStringLiteral("ＣＳＶファイル出力"), this);
        return;
    }
    ExportCsv(CsvFileName());
}

QString fSignMast::CsvFileName() const {
    return Clock::today().toString(QStringLiteral("yyMMdd")) + u'-' + actionText()
           + (m_phMode == 1 ? QStringLiteral("(携帯)") : QStringLiteral("(ＰＣ)"));
}

void fSignMast::ExportCsv(const QString& defaultName) {
    QString path = FileChooser::saveCsvFile(AppEnv::nativePath(AppFolder() + QStringLiteral("Output\\")), defaultName, this);
    AppEnv::makeAppFolderCurrent();
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    WaitPointer wait;
    try {
        WriteCsvFile(path);
        mLogData::Write(QStringLiteral("ＣＳＶ出力"), QStringLiteral("ひな形/署名設定"), QFileInfo(path).fileName());
    } catch (const std::exception& e) {
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(QStringLiteral("ErrNo：%1\r\nErrDescription：%2").arg(info.number).arg(info.description),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
        return;
    }
    if (dProgressBox::isLoaded())
        dProgressBox::instance().CloseWindow();
}

void fSignMast::WriteCsvFile(const QString& path) {
    const int rows = m_list->Rows();
    dProgressBox::instance().OpenWindow(this, QStringLiteral("CSVデータ作成中・・・"), rows, QStringLiteral("CSVデータ作成"), false,
                                        false);
    const QString title = QStringLiteral("タイトル"), subject = QStringLiteral("件名"), body = QStringLiteral("内容");
    const int lastCol = m_list->Cols() - 1;
    QByteArray bytes;
    for (int i = 0; i < rows; ++i) {
        dProgressBox::instance().ShowWindow(i);
        // The header unquoted; a data line quoted from its first title or subject on.
        QString line, quote;
        for (int c = 0; c <= lastCol; ++c) {
            const QString key = m_list->ColKey(c);
            if (key == body) {
                line += quote + m_list->TextMatrix(i, c) + quote;
                break;
            }
            if (key != title && key != subject)
                continue;
            if (i >= 1)
                quote = QStringLiteral("\"");
            line += quote + m_list->TextMatrix(i, c) + quote + (c == lastCol ? QString() : QStringLiteral(","));
        }
        if (line.isEmpty())
            continue;
        TextCodec::appendCp932(bytes, line);
        bytes.append("\r\n", 2);
    }
    SafeFile::write(path, bytes, QStringLiteral("fSignMast.WriteCsvFile"));
    dProgressBox::instance().CloseWindow();
}
