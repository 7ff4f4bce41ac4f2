/*
 * Builds a dialog in which the grid is the working store between reading a postal-code file and
 * importing from it. ReadFile decodes, parses and narrows the lines, then fills the grid; the
 * mouse handlers and the all-rows button change the mark column; pbAdd_Click inserts the marked
 * rows into the table named by setTable, which must have been called before. The full path of the
 * chosen file stays in the tag of the file name box, so narrowing by keyword reads the same file
 * again. Long loops run between setBusy(true) and setBusy(false), because window events are
 * processed while they work.
 */
#include "property/dGetPostData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_events.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/VbError.h"
#include "property/dPostAddrEx.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The cell text itself is the mark state: it is compared as a whole, leading blank included, so
// every writer of the mark column has to use these two constants.
const QString kMarked = QStringLiteral(" ■");
const QString kUnmarked = QStringLiteral(" □");
const QString kNoTownArea = QStringLiteral("以下に掲載がない場合");
// The order must match the column table in buildControls. The last two columns are hidden and keep
// the parts from which the address column is put together.
enum Col { ColNo = 0, ColMark = 1, ColCode = 2, ColAddress = 3, ColPrefecture = 4, ColAddress1 = 5, ColCount = 6 };

// The folder of the last chosen file, for the whole run of the program.
QString& lastFolder() {
    // Callers assign through the returned reference. The value is empty until a file has been
    // chosen.
    static QString folder;
    return folder;
}

QString errText(const AppError& e) {
    return errorText(e, {.numberLabel = QStringLiteral("ErrNumber："), .descriptionLabel = QStringLiteral("ErrDescription："),
                         .lineBreak = QStringLiteral("\r\n")});
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default otherwise, and Enter in the keyword box would
    // then press one of them.
    b->setAutoDefault(false);
    return b;
}

QRadioButton* option(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

dGetPostData::dGetPostData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dGetPostData"));
    setWindowTitle(QStringLiteral("郵便番号取得"));
    // Set before the dialog is shown, since changing the flags of a visible window hides it.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    buildControls();
    // In the screen's twips, as the grid measures its columns and rows.
    setFixedSize(9015 / TwipsPerPixel, 8805 / TwipsPerPixel);
}

void dGetPostData::buildControls() {
    m_pbGetPostData = button(QStringLiteral("pbGetPostData"), QStringLiteral(" 郵便番号データ読込"), this);
    m_txtFileName = new VbTextBox(QStringLiteral("txtFileName"), this);
    m_txtFileName->setReadOnly(true);

    auto* frmKen = new QGroupBox(QStringLiteral("読込ｵﾌﾟｼｮﾝ"), this);
    frmKen->setObjectName(QStringLiteral("frmKen"));
    m_opPost[0] = option(QStringLiteral("OpPost(0)"), QStringLiteral("都道府県名を含める"), frmKen);
    m_opPost[1] = option(QStringLiteral("OpPost(1)"), QStringLiteral("都道府県名を含めない"), frmKen);
    m_opPost[0]->setChecked(true);
    auto* lblSrch = new QLabel(QStringLiteral("キーワードで絞込み"), frmKen);
    lblSrch->setObjectName(QStringLiteral("lblSrch"));
    m_txKeyWord = new VbTextBox(QStringLiteral("txKeyWord"), frmKen);
    m_txKeyWord->setImeMode(4);
    // Radio buttons exclude each other within one parent. The OR/AND pair needs its own box, or
    // choosing one of them would clear the prefecture option.
    auto* frm = new QGroupBox(frmKen);
    frm->setObjectName(QStringLiteral("frm"));
    m_opSelect[0] = option(QStringLiteral("OpSelect(0)"), QStringLiteral("OR"), frm);
    m_opSelect[1] = option(QStringLiteral("OpSelect(1)"), QStringLiteral("AND"), frm);
    m_opSelect[1]->setChecked(true);
    auto* frmLayout = new QHBoxLayout(frm);
    frmLayout->addWidget(m_opSelect[0]);
    frmLayout->addWidget(m_opSelect[1]);
    m_pbYubinSrch = button(QStringLiteral("pbYubinSrch"), QStringLiteral("絞込み"), frmKen);
    auto* kenLayout = new QHBoxLayout(frmKen);
    kenLayout->addWidget(m_opPost[0]);
    kenLayout->addWidget(m_opPost[1]);
    kenLayout->addWidget(lblSrch);
    kenLayout->addWidget(m_txKeyWord, 1);
    kenLayout->addWidget(frm);
    kenLayout->addWidget(m_pbYubinSrch);

    m_grid = new FlexGrid(QStringLiteral("VsPost"), this);
    m_grid->setSortPointer(true);
    m_grid->setCols(ColCount);
    m_grid->setRows(1);
    // One entry per Col value, in the same order; the loop below indexes it up to ColCount, so a
    // new column needs an entry here as well.
    const struct {
        const char16_t* key;
        int width;
        int alignment;
        bool hidden;
    } columns[] = {{u"No", 645, 4, false},     {u"取込", 690, 4, false},    {u"郵便番号", 1005, 4, false},
                   {u"住所", 5850, 1, false},  {u"都道府県", 900, 9, true}, {u"住所1", 900, 9, true}};
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setColKey(c, QString::fromUtf16(columns[c].key));
        // Row 0 is the heading, which is why data rows start at 1 throughout and an empty list has
        // one row.
        m_grid->setTextMatrix(0, c, QString::fromUtf16(columns[c].key));
        m_grid->setColWidth(c, columns[c].width);
        m_grid->setColAlignment(c, columns[c].alignment);
        m_grid->setColHidden(c, columns[c].hidden);
    }
    m_grid->setRowHeightMin(300);
    // Cells are not edited by the user; marks change only through the handlers, so the comparisons
    // with the two mark texts hold.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_grid, &FlexGrid::BeforeMouseDown, this, [this](int, int, int, int, bool&) {
        listMouseDown(m_grid->MouseRow(), m_grid->MouseCol());
    });
    connect(m_grid, &FlexGrid::MouseUp, this, [this](int, int, int, int) {
        listMouseUp(m_grid->MouseRow(), m_grid->MouseCol());
    });

    m_allCheck = button(QStringLiteral("AllCheck"), QStringLiteral("全件取込"), this);
    m_allCheck->setCheckable(true);
    m_lblSrchCnt = new QLabel(QStringLiteral("0件"), this);
    m_lblSrchCnt->setObjectName(QStringLiteral("lblSrchCnt"));
    m_pbAdd = button(QStringLiteral("pbAdd"), QStringLiteral(" 取込"), this);
    m_pbClose = button(QStringLiteral("pbClose"), QStringLiteral("閉じる"), this);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pnlprogless"));
    m_progress->setRange(0, 100);
    m_progress->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(m_pbGetPostData);
    top->addWidget(m_txtFileName, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_allCheck);
    bottom->addWidget(m_lblSrchCnt);
    bottom->addWidget(m_progress, 1);
    bottom->addStretch();
    bottom->addWidget(m_pbAdd);
    bottom->addWidget(m_pbClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frmKen);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    // These connections use clicked, which setChecked does not emit. Code can therefore set the
    // option and toggle buttons without running their handlers.
    connect(m_pbGetPostData, &QPushButton::clicked, this, &dGetPostData::pbGetPostData_Click);
    connect(m_pbYubinSrch, &QPushButton::clicked, this, &dGetPostData::pbYubinSrch_Click);
    connect(m_opPost[0], &QRadioButton::clicked, this, [this] { OpPost_Click(0); });
    connect(m_opPost[1], &QRadioButton::clicked, this, [this] { OpPost_Click(1); });
    connect(m_allCheck, &QPushButton::clicked, this, &dGetPostData::AllCheck_Click);
    connect(m_pbAdd, &QPushButton::clicked, this, &dGetPostData::pbAdd_Click);
    connect(m_pbClose, &QPushButton::clicked, this, &dGetPostData::pbClose_Click);
}

// The pointer is only kept, not owned, and has to stay valid until pbClose_Click uses it. Null
// means that closing repeats no search.
void dGetPostData::setLookup(dPostAddrEx* lookup, const QString& postNo, const QString& address) {
    m_lookup = lookup;
    m_lookupPostNo = postNo;
    m_lookupAddress = address;
}

int dGetPostData::ListedRows() const { return m_grid->Rows() - 1; }

// Splits first and strips quotes afterwards. With fields 3, 7, 8 and 9 being "0600000", "北海道",
// "札幌市中央区" and "以下に掲載がない場合", the entry is 0600000, 北海道 and 札幌市中央区 with nothing appended.
dGetPostData::Entry dGetPostData::ParseLine(const QString& line) {
    QStringList fields = line.split(u',');
    // Index 8 is the highest one used below. An empty line splits into a single field and so
    // raises the error too.
    if (fields.size() < 9)
        throw VbError(9, VbError::describe(9));
    // A quoted seven-digit code has 9 characters; mid(1, 7) leaves the 7 digits.
    for (QString& f : fields)
        if (f.contains(u'"'))
            f = f.mid(1, f.size() - 2);
    // Has to follow the quote stripping, as the comparison is with the bare text.
    const QString town = fields[8] == kNoTownArea ? QString() : fields[8];
    return Entry{fields[2], fields[6], fields[7] + town};
}

// Searches the whole undivided line, so a keyword may match any field, not just the listed ones.
// For "札幌 中央", AND needs both parts somewhere in the line, while OR stops at the first part found.
bool dGetPostData::KeywordMatch(const QString& line, const QString& keywords, bool orMode) {
    const QStringList parts = TextConvert::toNarrow(keywords).split(u' ');
    for (const QString& part : parts) {
        const bool found = line.contains(part, Qt::CaseSensitive);  // an empty part is always found
        if (orMode && found)
            return true;
        if (!orMode && !found)
            return false;
    }
    // Reached when no part decided the result: with OR nothing was found, with AND nothing was
    // missing.
    return !orMode;
}

// Keeps the heading row. The button is reset along with the list because the rows read next start
// unmarked.
void dGetPostData::clearList() {
    m_grid->setRows(1);
    m_allCheck->setChecked(false);
    m_allCheck->setText(QStringLiteral("全件取込"));
}

// Controls inside the option box are disabled through their parent, so direct children are enough.
// The grid also stops repainting, and the progress bar stays enabled. Passing false enables every
// direct child, whatever its state was before.
void dGetPostData::setBusy(bool busy) {
    m_grid->setEnabled(!busy);
    m_grid->setUpdatesEnabled(!busy);
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != m_progress && w != m_grid)
            w->setEnabled(!busy);
    m_progress->setValue(0);
    m_progress->setVisible(busy);
}

void dGetPostData::ReadFile(const QString& path) {
    // Cleared before the file is opened, so a file that can't be opened leaves an empty list.
    // Earlier marks are lost on each read.
    clearList();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const VbError e = VbError::fromFile(file, QStringLiteral("dGetPostData.ReadFile"));
        m_lblSrchCnt->setText(QStringLiteral("0件"));
        MsgBox::show(QStringLiteral("ErrNo：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                         e.description(),
                     MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
        return;
    }
    setBusy(true);
    const QString keywords = m_txKeyWord->text();
    const bool orMode = m_opSelect[0]->isChecked();
    const bool withPrefecture = m_opPost[0]->isChecked();
    const qint64 length = file.size();
    qint64 bytesRead = 0;
    QList<std::pair<QString, Entry>> rows;  // the listed lines, put into the grid at once
    mShellKt::EventPacer pace;
    try {
        while (!file.atEnd()) {
            QByteArray bytes = file.readLine();
            // Counts the line with its line end, hence before the chopping below. The cap keeps
            // the percentage at 100 or less; 250,000 of 1,000,000 bytes gives 25.
            bytesRead = std::min(length, bytesRead + bytes.size());
            // Trimmed before decoding, which can't cut a character: the second byte of a CP932
            // pair is never CR or LF. A CR left behind would become part of the last field.
            while (bytes.endsWith('\n') || bytes.endsWith('\r'))
                bytes.chop(1);
            const QString line = TextCodec::fromCp932(bytes);
            // Parsed before the keyword test, so a line with too few fields ends the reading even
            // if the keywords would have dropped it.
            const Entry entry = ParseLine(line);
            // The panel moves and the window events run at most every 50 ms (the panel shows
            // the share of the file read so far); the dialog is disabled, so no input is taken.
            if (pace.due())
                m_progress->setValue(length > 0 ? int(bytesRead * 100 / length) : 100);
            // Stands before the keyword test so that dropped lines count too and the window keeps
            // responding when few lines match.
            pace.step();
            if (!keywords.isEmpty() && !KeywordMatch(line, keywords, orMode))
                continue;
            rows.append({line, entry});
        }
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("郵便番号データの読込中にエラーが発生しました。\r\n\r\n") + errText(e),
                     MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("読込エラー"), this);
    }
    file.close();
    // Also runs after a read error, so the entries collected up to the faulty line are still
    // listed. Three entries give four grid rows, numbered 1 to 3 below the heading.
    m_grid->setRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const Entry& entry = rows[i].second;
        const int row = i + 1;
        m_grid->setTextMatrix(row, ColNo, QString::number(row));
        m_grid->setTextMatrix(row, ColMark, kUnmarked);
        m_grid->setTextMatrix(row, ColCode, entry.code);
        m_grid->setTextMatrix(row, ColAddress, withPrefecture ? entry.prefecture + entry.city : entry.city);
        // The parts are stored separately so that OpPost_Click can rebuild the address without the
        // file.
        m_grid->setTextMatrix(row, ColPrefecture, entry.prefecture);
        m_grid->setTextMatrix(row, ColAddress1, entry.city);
    }
    setBusy(false);
    m_lblSrchCnt->setText(QString::number(rows.size()) + QStringLiteral("件"));
}

void dGetPostData::pbGetPostData_Click() {
    const QString folder = lastFolder().isEmpty() ? AppFolder() + QStringLiteral("Temp/") : lastFolder();
    const QString path = FileChooser::openFile(
        {.title = QString(), .folder = folder, .filter = QStringLiteral("ＣＳＶファイル (*.csv)"), .defaultSuffix = QStringLiteral("csv")},
        this);
    // Cancelling leaves the list, the file name and the remembered folder as they were.
    if (path.isEmpty())
        return;
    // The file dialog may leave the process in the chosen folder.
    AppEnv::makeAppFolderCurrent();
    mShellKt::WaitSeconds(0.2f);
    const QFileInfo info(path);
    m_txtFileName->setText(info.fileName());
    // The box shows just the file name; pbYubinSrch_Click takes the path from this tag and does
    // nothing while it is empty.
    VbControl::setTag(m_txtFileName, info.absoluteFilePath());
    lastFolder() = info.absolutePath() + u'/';
    WaitPointer wait;
    ReadFile(info.absoluteFilePath());
    mShellKt::WaitSeconds(0.5f);
}

void dGetPostData::pbYubinSrch_Click() {
    const QString path = VbControl::tag(m_txtFileName);
    if (path.isEmpty())
        return;
    WaitPointer wait;
    ReadFile(path);
}

// Rebuilds the address column from the hidden columns, so marks survive the switch. Index 0 puts
// the prefecture in front, index 1 leaves it out. As pbAdd_Click stores the address column, this
// choice also decides what is imported.
void dGetPostData::OpPost_Click(int index) {
    m_opPost[index]->setChecked(true);
    const WaitPointer wait;
    const bool withPrefecture = index == 0;
    for (int row = 1; row < m_grid->Rows(); ++row)
        m_grid->setTextMatrix(row, ColAddress,
                              withPrefecture ? m_grid->TextMatrix(row, ColPrefecture) + m_grid->TextMatrix(row, ColAddress1)
                                             : m_grid->TextMatrix(row, ColAddress1));
}

void dGetPostData::AllCheck_Click() {
    // The click has already toggled the button, so this is the new state: down marks every row, up
    // clears them.
    const bool down = m_allCheck->isChecked();
    m_allCheck->setText(down ? QStringLiteral("全件解除") : QStringLiteral("全件取込"));
    if (m_grid->Rows() < 2)
        return;
    const WaitPointer wait;
    for (int row = 1; row < m_grid->Rows(); ++row)
        m_grid->setTextMatrix(row, ColMark, down ? kMarked : kUnmarked);
}

void dGetPostData::listMouseDown(int row, int col) {
    if (row < 1 || row >= m_grid->Rows() || col < 1)
        return;
    // Rows start at 1, so 0 stands for no pressed row; pressing in another data column cancels the
    // range.
    m_pressedRow = col == ColMark ? row : 0;
}

void dGetPostData::listMouseUp(int row, int col) {
    // Pressed on 取込 (the current column): released over any data cell.
    if (row < 1 || row >= m_grid->Rows() || col < 1 || m_pressedRow < 1)
        return;
    // Dragging may go upwards: pressed on row 5 and released on row 2 covers rows 2 to 5. Each row
    // is inverted by itself, so a mixed range stays mixed, and a plain click toggles one row.
    const int from = std::min(row, m_pressedRow), to = std::max(row, m_pressedRow);
    for (int r = from; r <= to; ++r)
        m_grid->setTextMatrix(r, ColMark, m_grid->TextMatrix(r, ColMark) == kUnmarked ? kMarked : kUnmarked);
}

void dGetPostData::pbAdd_Click() {
    int n = 0;
    for (int row = 1; row < m_grid->Rows(); ++row)
        if (m_grid->TextMatrix(row, ColMark) == kMarked)
            ++n;
    // Beyond this point n is at least 1, which the percentage below divides by.
    if (n == 0)
        return;
    if (MsgBox::show(QString::number(n) + QStringLiteral("件の郵便番号データを取り込みます。\r\n\r\nよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("郵便番号取込"), this) != MsgBox::vbOK)
        return;
    WaitPointer wait;
    setBusy(true);
    QString failure;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // A table name can't be a bound parameter, so it is bracketed into the text, while the
        // values of each row are bound.
        const QString insert = QStringLiteral("INSERT INTO ") + ldb::sqltext::bracketName(m_table) +
                               QStringLiteral(" (郵便番号, 住所) VALUES (?, ?)");
        // The whole import is one transaction: a failure stores none of the marked rows,
        // and the marks stay, so importing again stores each pair once (nothing tells a
        // stored pair from a new one, so a retry after rows kept by themselves would
        // double them). One commit also spares a disk sync per row.
        mShellKt::EventPacer pace;
        // Declared after the database object and so destroyed before it when an exception leaves
        // the block.
        ldb::Transaction tx(db);
        int k = 0;
        for (int row = 1; row < m_grid->Rows(); ++row) {
            // At most every 50 ms, marked rows or not, the panel shows the rows written so
            // far and the events run; no input reaches the dialog.
            if (pace.due())
                m_progress->setValue(int(k * 100.0 / n));
            pace.step();
            if (m_grid->TextMatrix(row, ColMark) != kMarked)
                continue;
            // Counts marked rows only, matching n: 25 written of 200 shows 12, the fraction being
            // cut off.
            ++k;
            db.execute(insert, {m_grid->TextMatrix(row, ColCode), m_grid->TextMatrix(row, ColAddress)});
        }
        tx.commit();
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        // Only stored here and shown after the dialog is enabled again and the wait pointer
        // released, so the message doesn't appear over a busy window.
        failure = QStringLiteral("データ取込中に予期せぬエラーが発生しました。\r\n") + errText(e) + QStringLiteral("\r\n");
    }
    setBusy(false);
    wait.release();
    if (!failure.isEmpty()) {
        MsgBox::show(failure, MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("データ取込エラー"), this);
        return;
    }
    // Reached only after the commit, so the log holds completed imports.
    mLogData::Write(QStringLiteral("取込"), QStringLiteral("郵便番号"), QString::number(n) + QStringLiteral("件"));
    MsgBox::show(QString::number(n) + QStringLiteral("件の郵便番号データ取得が正常に終了しました。"),
                 MsgBox::vbOKOnly | MsgBox::vbInformation, QStringLiteral("郵便番号取得完了"), this);
}

void dGetPostData::pbClose_Click() {
    // Runs whether or not anything was imported, and searches the table this dialog writes to. The
    // title bar's close button does not come through here, so it repeats no search.
    if (m_lookup)
        m_lookup->PostQuery_Search(m_lookupPostNo, m_lookupAddress, m_table);
    accept();
}
