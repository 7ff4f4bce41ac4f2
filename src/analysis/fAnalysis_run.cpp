// The run of an analysis: rights, the CSV question, period and readiness, titles, the
// computation of the chosen type, the empty-result check, and then the result view or
// the CSV file.
#include "analysis/fAnalysis.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "analysis/AnalysisErrors.h"
#include "analysis/fAnalysisViewRequest.h"
#include "core/accounts/IStoreContext.h"
#include "core/log/mLogData.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "platform/os/SafeFile.h"
#include "ui/WaitPointer.h"

void fAnalysis::pbMenu_Click(int i) {
    if (!StoreContext().CheckFormAccessAuthority()) {
        MsgBox::show(QStringLiteral("権限がありません。"), MsgBox::vbCritical, QStringLiteral("分析出力権限無し"), this);
        return;
    }
    if (i == 1
        && MsgBox::show(QStringLiteral("ＣＳＶファイルに出力します。\r\nよろしいですか？"), MsgBox::vbOKCancel | MsgBox::vbQuestion,
                        QStringLiteral("ＣＳＶファイル出力"), this)
               != MsgBox::vbOK)
        return;
    if (!PrepareRun())
        return;
    BuildTitles();
    try {
        if (AnalysisType >= 1 && AnalysisType <= 3) {
            LayoutCustomerTable();
            CountCustomers();
        } else if (AnalysisType == 4) {
            LayoutPropertyTable();
            if (!AnalyzeProperties())
                return;  // the error was shown; a half-computed table is no result
        }
    } catch (const std::exception& e) {
        showAnalysisError(e, QStringLiteral("fAnalysis.pbMenu_Click"), this);
        return;
    }
    if (m_table->Cols() <= 2 && m_table->Rows() <= 2) {
        MsgBox::show(QStringLiteral("分析データがありません。"), MsgBox::vbExclamation, QStringLiteral("分析データ不備"), this);
        return;
    }
    if (i == 0) {
        fAnalysisViewRequest r;
        r.VSTable = m_table;
        r.FormTitleName = FormTitleName;
        r.ViewTitleName = ViewTitleName;
        r.FileName = FileName;
        r.TableFontSize = TableFontSize;
        r.ItemRowHeight = ItemRowHeight;
        r.DataRowHeight = DataRowHeight;
        r.ItemColWidth = ItemColWidth;
        r.DataColWidth = DataColWidth;
        r.ViewType = ViewType;
        r.Syubetu = Syubetu;
        r.AreaDivision = AreaDivision;
        r.Owner = this;
        r.OwnerWindow = this;
        QWidget* view = nullptr;
        if (WindowRegistry::open(FeatureRequest{.menu = this}, r, view) && view != nullptr)
            hide();
    } else if (i == 1) {
        OutputCsv();
    }
}

void fAnalysis::setTableLayout(std::int16_t fontSize, std::int16_t itemColWidth, std::int16_t dataColWidth,
                               std::int16_t itemRowHeight, std::int16_t dataRowHeight) {
    TableFontSize = fontSize;
    ItemColWidth = itemColWidth;
    DataColWidth = dataColWidth;
    ItemRowHeight = itemRowHeight;
    DataRowHeight = dataRowHeight;
}

void fAnalysis::WriteTableCsv(const FlexGrid& table, const QString& path) {
    QString text;
    for (int r = 0; r < table.Rows(); ++r) {
        const QString mark = r == 0 ? QString() : QStringLiteral("\"");
        for (int c = 0; c < table.Cols(); ++c) {
            text += mark + table.TextMatrix(r, c) + mark;
            if (c < table.Cols() - 1)
                text += u',';
        }
        text += QStringLiteral("\r\n");
    }
    // Written whole: a failed write keeps the old file and leaves no partial one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw VbError(75, file.errorString());
    const QByteArray bytes = TextCodec::toCp932(text);
    if (file.write(bytes) != bytes.size() || !SafeFile::commit(file))
        throw VbError(61, file.errorString());
}

void fAnalysis::OutputCsv() {
    QString path = FileChooser::saveCsvFile(AppEnv::nativePath(AppFolder() + QStringLiteral("Output\\")), FileName, this);
    AppEnv::makeAppFolderCurrent();
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    WaitPointer wait;
    try {
        WriteTableCsv(*m_table, path);
        mLogData::Write(QStringLiteral("ＣＳＶ出力"), QStringLiteral("データ分析"), QFileInfo(path).fileName());
    } catch (const std::exception& e) {
        wait.release();
        showAnalysisError(e, QStringLiteral("fAnalysis.OutputCsv"), this);
        return;
    }
}
