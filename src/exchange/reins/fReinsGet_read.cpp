// The reading runs of the REINS import window: the file button, Enter in the file-name
// box and a file dropped on the grid, and the steps after reading.
#include "exchange/reins/fReinsGet.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include <algorithm>

#include "core/config/ConfigSetting.h"
#include "core/input/cShadowTextBox.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_input.h"
#include "exchange/reins/ReinsReader.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "ui/grid/SelectAllToggle.h"

namespace {

// The system's filter text ("text|pattern|...") as the dialog's filter.
QString dialogFilter(const QString& filter) {
    // Texts and patterns are taken in pairs, so a last text without a pattern is dropped. For
    // example "CSV (*.csv)|*.csv;*.txt" becomes "CSV (*.csv *.txt)": the semicolon turns into a
    // space, the old bracket is cut off and the patterns take its place.
    const QStringList parts = filter.split(u'|', Qt::SkipEmptyParts);
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        patterns = patterns.simplified();
        // A lone star also matches names that have no dot.
        if (patterns == u"*.*")
            patterns = QStringLiteral("*");
        QString text = parts[i];
        const int open = text.indexOf(u'(');
        if (open > 0)
            text = text.left(open).trimmed();
        out << text + QStringLiteral(" (") + patterns + u')';
    }
    return out.join(QStringLiteral(";;"));
}

// The folder of a native path, ending in '/'.
QString folderOf(const QString& path) {
    // A path without '/' gives an empty folder, and pbFileSel_Click then starts its dialog in the
    // program's own Reins folder.
    const int slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

} // namespace

void fReinsGet::StartRun() {
    // ShowReadResult adds to this count, so it has to be emptied before the read. The text stays
    // empty as long as nothing unreadable was found.
    UnreadableCount.clear();
    m_list->clear();
}

void fReinsGet::pbFileSel_Click() {
    // Ctrl is sampled before the dialog opens, because the user may have let go of it by the time
    // the read starts. ReadAndShow hands the flag to the reader, and both exits of this method
    // clear it again.
    if (SysLib::IsCtrlKeyDown())
        CtrlHeld = true;
    ctl<QWidget>(QStringLiteral("frTorikomi"))->hide();
    StartRun();
    FileBusy = true;
    try {
        FileChooser::OpenRequest request;
        request.folder = LastReinsFolder.isEmpty() ? AppEnv::appPath(QStringLiteral("Reins\\"))
                                                   : AppEnv::nativePath(LastReinsFolder);
        request.filter = dialogFilter(FileFilter(ReinsArea()));
        request.anyFile = true;
        const QString path = FileChooser::openFile(request, this);
        // This stands before the cancel test, so the current folder is set whether or not a file
        // was chosen.
        AppEnv::makeAppFolderCurrent();
        if (path.isEmpty()) {
            // A cancelled dialog ends the run; the grid keeps its rows and columns.
            FileBusy = false;
            CtrlHeld = false;
            return;
        }
        m_shadow->setText(QFileInfo(path).fileName());
        LastReinsFolder = folderOf(path);
        mShellKt::WaitSeconds(0.1f);  // the closed dialog's place repaints before the read
        if (!m_shadow->Text().isEmpty())
            ReadAndShow(path);
    } catch (const AppError&) {
        // An unexpected failure of the run ends it without a message; the grid keeps
        // whatever it holds.
        m_grid->setRedraw(2);
        // ReadAndShow locks the grid and stops its painting before it reads, so an exception from
        // there would otherwise leave the grid dead.
        m_grid->setEnabled(true);
    }
    FileBusy = false;
    ReportUnreadable();
    CtrlHeld = false;
}

void fReinsGet::TxFileNm_KeyPress(int& keyAscii) {
    if (keyAscii != VbKeys::AsciiReturn)
        return;
    // Zeroing the code through the reference swallows Enter, also when the box is empty and
    // nothing is read.
    keyAscii = 0;
    const QString name = m_shadow->Text();
    if (name.isEmpty())
        return;
    // The typed name is always taken from the data folder's Reins\.
    StartRun();
    ReadAndShow(AppFolder() + QStringLiteral("Reins\\") + name);
    ReportUnreadable();
}

void fReinsGet::CheckDroppedFile(const QMimeData* data, Qt::DropAction& effect, bool drop) {
    if (!data || !data->hasUrls())
        return;
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty())
        return;
    // Of several dropped files the first one alone counts. A web address has no local path and a
    // folder is not a file, so both end in IgnoreAction.
    const QUrl& first = urls.constFirst();
    const QString path = first.isLocalFile() ? first.toLocalFile() : QString();
    const QFileInfo info(path);
    const bool accepted = !path.isEmpty() && info.exists() && info.isFile() && info.fileName().contains(QStringLiteral(".csv"));
    if (!accepted) {
        effect = Qt::IgnoreAction;
        return;
    }
    effect = Qt::CopyAction;
    // The same test answers a drag that is still hovering. The file is read when drop is true, so
    // moving over the grid costs no read.
    if (!drop)
        return;
    try {
        ReadDroppedFile(path);
        LastReinsFolder = folderOf(info.absoluteFilePath());
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + u'\n' + QStringLiteral("ErrDescription：")
                         + e.description(),
                     MsgBox::vbCritical, QStringLiteral("添付ファイルドラッグ追加エラー"), this);
    }
}

void fReinsGet::ReadDroppedFile(const QString& path) {
    StartRun();
    m_shadow->setText(QFileInfo(path).fileName());
    ReadAndShow(path);
    ReportUnreadable();
}

void fReinsGet::ReadAndShow(const QString& path) {
    WaitPointer wait;
    m_grid->setEnabled(false);
    m_grid->setRedraw(0);
    // The columns must stand before rows arrive, and the marking and fitting further down need the
    // rows, so these steps cannot change places.
    SetGridColumns();
    ReinsReadOptions options;
    options.reinsArea = ReinsArea();
    options.RoomStopAsSold = RoomStopAsSold;
    options.CtrlHeld = CtrlHeld;
    options.opAddress = ctl<QRadioButton>(QStringLiteral("opAddress"), 1)->isChecked() ? 1 : 0;
    // The rows go into the grid block by block as the file is read, so a large file is
    // not held twice.
    m_grid->setRows(1);
    options.rowSink = [this](const std::vector<QStringList>& block) { appendGridRows(block); };
    ShowReadResult(ReinsReader::readFile(path, options));
    MarkUnknownKinds();
    AfterRead();
    mShellKt::WaitSeconds(0.5f);  // the fitted columns settle before the grid paints again
    m_grid->setRedraw(2);
    m_grid->setEnabled(true);
}

void fReinsGet::ShowReadResult(const ReinsReadResult& result) {
    auto* all = ctl<QPushButton>(QStringLiteral("ChkGet"));
    all->setChecked(false);
    SelectAllToggle::show(*all, false, QStringLiteral("全件取込"), QStringLiteral("全件解除"));
    // The reader can deliver rows in two ways, through rowSink during the read and in its result.
    // Those in the result are added below the earlier ones, and an empty list changes nothing.
    appendGridRows(result.rows);
    ctl<QLabel>(QStringLiteral("TxReinsCnt"))->setText(QString::number(result.count) + QStringLiteral("件"));
    // An empty text converts to 0, so the first count needs no special case: "" plus 3 gives "3".
    if (result.unreadable > 0)
        UnreadableCount = QString::number(UnreadableCount.toLongLong() + result.unreadable);
    if (result.error)
        MsgBox::show(result.error->boxText(), MsgBox::vbCritical, result.error->title, this);
    if (result.notNewReins) {
        const ReinsReadError box = ReinsReader::notNewReinsBox();
        MsgBox::show(box.boxText(), MsgBox::vbCritical, box.title, this);
    }
}

void fReinsGet::appendGridRows(const std::vector<QStringList>& rows) {
    if (rows.empty())
        return;
    // The old paint state is put back instead of being switched on, so during ReadAndShow painting
    // stays off between blocks.
    const int redraw = m_grid->Redraw();
    m_grid->setRedraw(0);
    // The row count is also the index of the first new row. With just the heading row it is 1, and
    // three new rows then fill 1 to 3.
    const int first = m_grid->Rows();
    m_grid->setRows(first + int(rows.size()));
    m_grid->setRowTexts(first, rows);
    m_grid->setRedraw(redraw);
}

void fReinsGet::MarkUnknownKinds() {
    const int kindCol = m_grid->ColIndex(QStringLiteral("種別"));
    if (kindCol < 0)
        return;
    const int cols = m_grid->Cols();
    for (int r = 1; r < m_grid->Rows(); ++r) {
        if (m_grid->TextMatrix(r, kindCol) != u"不明")
            continue;
        for (int c = 1; c < cols; ++c)
            m_grid->setCellBackColor(r, c, 255);
        // ChkGet_Click looks for this 1 together with the text 不明 and leaves such a row unmarked
        // when all rows are switched on.
        m_grid->setRowData(r, 1);
    }
}

void fReinsGet::AfterRead() {
    mVSFlex::ReadColumnLayout(LayoutSection(), *m_grid, QStringLiteral("RE"), true, false);
    SaveReinsLayout();
    // Column 0 is left out of the fitting. With no other column the range would run from 1 to 0,
    // hence the test.
    if (m_grid->Cols() > 1)
        m_grid->AutoSize(1, m_grid->Cols() - 1);
}

void fReinsGet::ReportUnreadable() {
    if (UnreadableCount.isEmpty())
        return;
    AddResultItem(QStringLiteral("読み込み不可なデータが ") + UnreadableCount + QStringLiteral("件 含まれていました。"));
    m_list->scrollToItem(m_list->item(m_list->count() - 1));
}
