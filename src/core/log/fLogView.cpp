/*
 * Shows one month's log database in a grid, with an optional filter on one column. The year and
 * month boxes name the file, and LoadRecords queries it afresh for the first display, the read
 * button, the filter and the reset. Typing in the filter box runs a second query, whose distinct
 * values fill a floating list to pick from. SuppressItemChange is raised around changes the code
 * itself makes to that box, so that they do not open the list. The first load waits until the
 * window has been shown, started either by showEvent or by the registered factory.
 */
#include "core/log/fLogView.h"

#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_forms.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "core/log/mLogData.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Engine.h"
#include "platform/db/SqlText.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "ui/WindowFrame.h"
#include "ui/grid/GridViews.h"
#include "platform/controls/InputText.h"
#include "platform/controls/OtherKeys.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

template <class T> T* named(T* w, const char* name) {
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

// The leading number of a text; an empty or non-numeric text counts as 0.
int leadingNumber(const QString& text) {
    // Leading spaces are skipped and reading stops at the first character that is not a digit, so
    // " 12a" gives 12.
    int n = 0, i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    // The bound on n keeps the result within nine digits: the largest value that may still grow is
    // 99999999, which becomes at most 999999999 and fits an int.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && n < 100000000; ++i)
        n = n * 10 + (text[i].unicode() - u'0');
    return n;
}

using ldb::sqltext::bracketName;

// Without mLogData::LogErrModeOn the failure is dropped silently, so callers must leave the window
// in a usable state themselves.
void failureBox(const QString& what, const std::exception& e) {
    if (!mLogData::LogErrModeOn)
        return;
    const auto [number, description] = errorInfo(e);
    MsgBox::show(what + QStringLiteral("\n\nErrNo：") + QString::number(number) + QStringLiteral("\nErrDescription：") +
                     description,
                 MsgBox::vbCritical, QStringLiteral("LogData"));
}

ldb::Database openLog(const QString& path) {
    return ldb::Engine::instance().defaultWorkspace().openDatabase(path, false, false, mLogData::connectText());
}

} // namespace

// The names come from the table definition, in its order, and are built once. The same list heads
// the grid, fills the column choice and limits which names may enter the SQL text, so a change to
// the table's fields reaches all three.
const QStringList& fLogView::filterColumns() {
    static const QStringList columns = [] {
        QStringList c;
        for (const ldb::FieldDef& f : mLogData::logDataTable().fields)
            c << f.name;
        return c;
    }();
    return columns;
}

fLogView::fLogView(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fLogView"));
    setWindowTitle(QStringLiteral("ログデータ表示画面"));
    // A window narrower or lower than 600 pixels (frame included) is brought back to 600.
    WindowFrame::setLeastOuterSize(this, 600, 600);
    resize(1000, 700);

    // Month choice.
    m_frmDate = named(new QGroupBox(this), "frmDate");
    m_txYear = named(new VbTextBox(m_frmDate), "TxYear");
    m_upDnYear = named(new QSpinBox(m_frmDate), "UpDnYear");
    m_txMonth = named(new VbTextBox(m_frmDate), "TxMonth");
    m_upDnMonth = named(new QSpinBox(m_frmDate), "UpDnMonth");
    m_cmdGet = named(new QPushButton(QStringLiteral("データ読込"), m_frmDate), "CmdGetLogData");
    m_upDnYear->setRange(2005, 2015);
    m_upDnMonth->setRange(1, 12);
    for (QSpinBox* s : {m_upDnYear, m_upDnMonth}) {
        s->setFixedWidth(18);
        s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    }
    // Each up-down stands beside its box: a click on it gives the box the focus.
    OtherKeys::setUpDownBox(*m_upDnYear, *m_txYear);
    OtherKeys::setUpDownBox(*m_upDnMonth, *m_txMonth);
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    m_txYear->setValidator(digits);
    m_txMonth->setValidator(digits);
    // Typed keys: the digits, Backspace, Tab and Enter; any other (Ctrl+Z, Ctrl+X, Ctrl+V) is dropped.
    for (VbTextBox* box : {m_txYear, m_txMonth})
        connect(box, &VbTextBox::KeyPress, this, [](int& key) { VbKeys::keepDigits(key, true); });
    m_txYear->setFixedWidth(50);
    m_txMonth->setFixedWidth(30);
    auto* dateRow = new QHBoxLayout(m_frmDate);
    dateRow->addWidget(m_txYear);
    dateRow->addWidget(m_upDnYear);
    dateRow->addWidget(named(new QLabel(QStringLiteral("年"), m_frmDate), "LabYear"));
    dateRow->addWidget(m_txMonth);
    dateRow->addWidget(m_upDnMonth);
    dateRow->addWidget(named(new QLabel(QStringLiteral("月"), m_frmDate), "Label1"));
    dateRow->addWidget(m_cmdGet);

    // Filter.
    m_frmSrch = named(new QGroupBox(this), "frmSrch");
    m_cmbSelect = named(new QComboBox(m_frmSrch), "CmbSelect");
    m_cmbSelect->addItem(QString());
    m_cmbSelect->addItems(filterColumns());
    m_txItem = named(new QLineEdit(m_frmSrch), "TxItem");
    m_txItem->setMinimumWidth(160);
    m_cmdSrch = named(new QPushButton(QStringLiteral("絞込み"), m_frmSrch), "CmdSrch");
    m_cmdReset = named(new QPushButton(QStringLiteral("リセット"), m_frmSrch), "CmdReset");
    auto* srchRow = new QHBoxLayout(m_frmSrch);
    srchRow->addWidget(m_cmbSelect);
    srchRow->addWidget(m_txItem);
    srchRow->addWidget(m_cmdSrch);
    srchRow->addWidget(m_cmdReset);

    // Count.
    m_frmCount = named(new QGroupBox(this), "frmCount");
    m_labCount = named(new QLabel(QStringLiteral("0件"), m_frmCount), "LabCount");
    (new QHBoxLayout(m_frmCount))->addWidget(m_labCount);

    // Records.
    m_grid = named(new GridTable(0, 14, this), "VSLogDisp");
    // Column 0 holds the running number, so field c of filterColumns stands in grid column c + 1;
    // LoadRecords relies on this shift.
    QStringList headers{QStringLiteral("No")};
    headers << filterColumns();
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(300 / std::max<int>(1, TwipsPerPixel));  // rows: 300 twips
    m_grid->horizontalHeader()->setFixedHeight(300 / std::max<int>(1, TwipsPerPixel));  // the header row: 300 twips
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    const int widths[] = {750, 1950, 1950, 2250};
    // The first four columns have their own widths and the rest take 2250 twips. At 15 twips per
    // pixel, 750 becomes 50 pixels and 2250 becomes 150; the max with 1 prevents a division by
    // zero.
    for (int c = 0; c < 14; ++c)
        m_grid->setColumnWidth(c, (c < 4 ? widths[c] : 2250) / std::max<int>(1, TwipsPerPixel));
    // The notice is a child of the grid, so it lies over the empty rows and moves with the grid;
    // LoadRecords shows it when the month has no file.
    m_frmMessage = named(new QFrame(m_grid), "frmMessage");
    (new QHBoxLayout(m_frmMessage))
        ->addWidget(named(new QLabel(QStringLiteral("ログデータがありません！！"), m_frmMessage), "Label2"));
    m_frmMessage->setGeometry(40, 40, 300, 60);
    m_frmMessage->hide();

    m_progress = named(new QProgressBar(this), "SSProgress");
    m_progress->setFormat(QStringLiteral("取り込み中・・・・・・・・・・ %p%"));
    m_progress->setRange(0, 100);
    m_progress->hide();
    m_cmdClose = named(new QPushButton(QStringLiteral("閉じる"), this), "CmdClose");

    auto* top = new QHBoxLayout;
    top->addWidget(m_frmDate);
    top->addWidget(m_frmSrch);
    top->addWidget(m_frmCount);
    top->addStretch();
    top->addWidget(m_cmdClose);
    auto* main = new QVBoxLayout(this);
    // The bar and the grid end 16 pixels before the right and bottom inner edges.
    const QMargins m = main->contentsMargins();
    main->setContentsMargins(m.left(), m.top(), 16, 16);
    main->addLayout(top);
    main->addWidget(m_progress);
    main->addWidget(m_grid, 1);

    // The drop-down list belongs to the window and floats over it.
    m_lvwItem = named(new QListWidget(this), "lvwItem");
    m_lvwItem->hide();

    // A spin button steps from the number its box shows (typed or set at opening).
    for (const auto& pair : {std::pair{m_txYear, m_upDnYear}, std::pair{m_txMonth, m_upDnMonth}}) {
        QSpinBox* spin = pair.second;
        connect(pair.first, &QLineEdit::textChanged, spin, [spin](const QString& text) {
            // Signals are blocked because setValue clamps to the spin box's range and valueChanged
            // writes back to the text box. Otherwise typing "20" as the start of a year would be
            // turned into 2005 at once.
            const QSignalBlocker quiet(spin);
            spin->setValue(leadingNumber(text));
        });
    }
    // Set after the connections above, so that the spin boxes take over the opening month as well.
    const QDate today = Clock::today();
    m_txYear->setText(QString::number(today.year()).rightJustified(4, QLatin1Char('0')));
    m_txMonth->setText(QString::number(today.month()));

    connect(m_cmdGet, &QPushButton::clicked, this, &fLogView::LoadRecords);
    connect(m_cmdSrch, &QPushButton::clicked, this, [this] {
        // A filter needs both a column and a text; with either missing the button leaves the grid
        // as it is.
        if (chosenColumn().isEmpty() || m_txItem->text().isEmpty())
            return;
        LoadRecords();
        m_cmbSelect->setFocus();
    });
    connect(m_cmdReset, &QPushButton::clicked, this, [this] {
        m_cmbSelect->setCurrentIndex(0);
        // Clearing the box emits textChanged, which would query the file and could open the list;
        // the flag makes onItemChanged return at once.
        SuppressItemChange = true;
        m_txItem->clear();
        SuppressItemChange = false;
        LoadRecords();
        m_cmbSelect->setFocus();
    });
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_txYear, &QLineEdit::returnPressed, m_txMonth, qOverload<>(&QWidget::setFocus));
    connect(m_txMonth, &QLineEdit::returnPressed, m_cmdGet, qOverload<>(&QWidget::setFocus));
    connect(m_upDnYear, &QSpinBox::valueChanged, this, [this](int v) { m_txYear->setText(QString::number(v)); });
    connect(m_upDnMonth, &QSpinBox::valueChanged, this, [this](int v) { m_txMonth->setText(QString::number(v)); });
    // A text typed for the former column is dropped when the user picks a column. The activated
    // signal comes from user choices only, so the reset button's setCurrentIndex does not run
    // this.
    connect(m_cmbSelect, &QComboBox::activated, this, [this] {
        if (!m_txItem->text().isEmpty()) {
            SuppressItemChange = true;
            m_txItem->clear();
            SuppressItemChange = false;
        }
    });
    connect(m_txItem, &QLineEdit::textChanged, this, &fLogView::onItemChanged);
    connect(m_txItem, &QLineEdit::returnPressed, m_cmdSrch, qOverload<>(&QWidget::setFocus));
    connect(m_lvwItem, &QListWidget::itemDoubleClicked, this, &fLogView::takeListItem);
    for (QWidget* w : {static_cast<QWidget*>(m_txItem), static_cast<QWidget*>(m_lvwItem),
                       static_cast<QWidget*>(m_cmbSelect)})
        w->installEventFilter(this);
    // The list must stay open when the focus has gone to it, as it does after the Down key; with
    // the focus anywhere else it is hidden.
    InputText::followFocus(m_txItem, {}, [this] {
        if (QApplication::focusWidget() != m_lvwItem)
            m_lvwItem->hide();
    });
    InputText::followFocus(m_lvwItem, {}, [this] { m_lvwItem->hide(); });
}

QString fLogView::chosenColumn() const { return m_cmbSelect->currentText(); }

// The path is worked out from the boxes at each call. After the month is changed, the filter, the
// reset and the item list therefore read the new month's file even if the read button was not
// pressed.
QString fLogView::ViewLogFilePath() const {
    return mLogData::monthFilePath(leadingNumber(m_txYear->text()), leadingNumber(m_txMonth->text()));
}

// The filter is a "contains" match: the text "abc" is searched as the pattern *abc*. With no
// column or no text the WHERE part is left out and the whole month is returned, newest first.
QString fLogView::recordQuery() const {
    QString sql = QStringLiteral("SELECT * FROM LogData");
    const QString column = chosenColumn();
    // The column comes only from the fixed list; the text is quoted, its wildcards stay live.
    if (filterColumns().contains(column) && !m_txItem->text().isEmpty())
        sql += QStringLiteral(" WHERE ") + bracketName(column) + QStringLiteral(" LIKE ") +
               ldb::sqltext::quoteText(QLatin1Char('*') + m_txItem->text() + QLatin1Char('*'));
    return sql + QStringLiteral(" ORDER BY [Date] DESC");
}

void fLogView::LoadRecords() {
    m_frmMessage->hide();
    m_progress->setValue(0);
    m_grid->setRowCount(0);
    const QString path = AppEnv::nativePath(ViewLogFilePath());
    // A month without a file is an ordinary case, so it is tested before opening and ends in the
    // notice and a zero count, not in an error box.
    if (!QFileInfo::exists(path)) {
        m_frmMessage->show();
        m_labCount->setText(QStringLiteral("0件"));
        return;
    }
    WaitPointer wait;
    try {
        ldb::Database db = openLog(path);
        ldb::Recordset rs = db.openRecordset(recordQuery(), ldb::RecordsetKind::Snapshot);
        long count = 0;
        if (!rs.eof()) {
            // The count is read with the cursor on the last record, and moveFirst then brings it
            // back for the loop below. An empty result has no last record to move to, so it skips
            // this and keeps 0.
            rs.moveLast();
            count = rs.recordCount();
            rs.moveFirst();
        }
        m_labCount->setText(QString::number(count) + QStringLiteral("件"));
        // The filter row gives way to the progress bar during the load. The repaint draws this
        // change now, because the loop below does not return to the event loop.
        m_frmSrch->hide();
        m_progress->show();
        repaint();
        const int fields = int(filterColumns().size());
        for (long i = 1; !rs.eof(); ++i) {
            m_grid->setRowCount(int(i));
            // Numbers run downwards because the newest record comes first: with 3 records the rows
            // show 3, 2, 1, and the oldest is number 1.
            auto* no = new QTableWidgetItem(QString::number(count - i + 1));
            no->setTextAlignment(Qt::AlignCenter);
            m_grid->setItem(int(i - 1), 0, no);
            for (int c = 0; c < fields; ++c) {
                auto* item = new QTableWidgetItem(rs.field(filterColumns()[c]).text());
                if (c < 2)
                    item->setTextAlignment(Qt::AlignCenter);
                m_grid->setItem(int(i - 1), c + 1, item);
            }
            rs.moveNext();
            // The loop body runs only when there is a record, so count is not 0 here. Integer
            // division rounds down: record 3 of 8 shows 37.
            m_progress->setValue(int(i * 100 / count));
        }
        rs.close();
        db.close();
    } catch (const std::exception& e) {
        failureBox(QStringLiteral("ログデータ読込中にエラーが発生しました"), e);
    }
    // These two lines stand after the catch so that a failed load also removes the bar and brings
    // the filter row back. Rows read before the failure stay in the grid.
    m_progress->hide();
    m_frmSrch->show();
}

// Returns true when there is nothing to offer: no valid column, no file, no matching row, or an
// error. showItemList hides the list on true, so keep this sense when adding a return.
bool fLogView::FillItemList() {
    const QString column = chosenColumn();
    const QString path = AppEnv::nativePath(ViewLogFilePath());
    if (!filterColumns().contains(column) || !QFileInfo::exists(path))
        return true;
    try {
        ldb::Database db = openLog(path);
        QString sql = QStringLiteral("SELECT DISTINCT ") + bracketName(column) + QStringLiteral(" FROM LogData");
        if (!m_txItem->text().isEmpty())
            sql += QStringLiteral(" WHERE ") + bracketName(column) + QStringLiteral(" LIKE ") +
                   ldb::sqltext::quoteText(QLatin1Char('*') + m_txItem->text() + QLatin1Char('*'));
        sql += QStringLiteral(" ORDER BY ") + bracketName(column);
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        m_lvwItem->clear();
        // The blank first entry lets the user pick an empty filter text. Empty values from the
        // table are skipped below, so they do not add further blank lines.
        m_lvwItem->addItem(QString());
        // Noted before the loop, since the loop always leaves the recordset at its end.
        const bool empty = rs.eof();
        for (; !rs.eof(); rs.moveNext()) {
            const QString value = rs.field(0).text();
            if (!value.isEmpty())
                m_lvwItem->addItem(value);
        }
        rs.close();
        db.close();
        return empty;
    } catch (const std::exception& e) {
        failureBox(QStringLiteral("ログデータのアイテム取得中にエラーが発生しました"), e);
        return true;
    }
}

void fLogView::onItemChanged() {
    if (SuppressItemChange)
        return;
    // setText emits textChanged again, and that nested call, now without the apostrophe, fills the
    // list. The cursor is limited to the shorter text: "a'b" with the cursor at 3 becomes "ab"
    // with the cursor at 2.
    if (m_txItem->text().contains(QLatin1Char('\''))) { // pasted text
        const int pos = m_txItem->cursorPosition();
        m_txItem->setText(m_txItem->text().remove(QLatin1Char('\'')));
        m_txItem->setCursorPosition(std::min(pos, int(m_txItem->text().size())));
        return; // the change above fills the list
    }
    showItemList(false);
}

// While typing, focusList is false and the keys keep going to the text box; the Down key passes
// true, which selects the first entry and moves the focus to the list.
void fLogView::showItemList(bool focusList) {
    if (FillItemList()) {
        m_lvwItem->hide();
        return;
    }
    // The list is a child of the window while the text box sits inside a group box, so the
    // position is converted to window coordinates.
    const QPoint below = m_txItem->mapTo(this, QPoint(0, m_txItem->height()));
    m_lvwItem->setGeometry(below.x(), below.y(), m_txItem->width() + 20, 120);
    m_lvwItem->show();
    m_lvwItem->raise();
    if (focusList) {
        m_lvwItem->setCurrentRow(0);
        m_lvwItem->setFocus();
    }
}

// Ends a choice made by double click or Enter. The flag covers the text change, so the list is not
// filled again. Without a current item, or with the blank entry, the filter text becomes empty.
void fLogView::takeListItem() {
    QListWidgetItem* item = m_lvwItem->currentItem();
    SuppressItemChange = true;
    m_txItem->setText(item ? item->text() : QString());
    m_txItem->setCursorPosition(int(m_txItem->text().size()));
    m_txItem->setFocus();
    SuppressItemChange = false;
}

// Returning true swallows the key before the watched control sees it; keys not handled here go on
// to the base class.
bool fLogView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_txItem) {
            // Stops typed characters only; an apostrophe that arrives by pasting is removed in
            // onItemChanged.
            if (key->text() == u"|" || key->text() == u"'")
                return true;
            if (key->key() == Qt::Key_Down) {
                showItemList(true);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                m_lvwItem->hide();
                return true;
            }
        } else if (watched == m_lvwItem) {
            // Up leaves the list only from the first row, or when no row is current (-1); on lower
            // rows it moves the selection as usual.
            if (key->key() == Qt::Key_Escape || (key->key() == Qt::Key_Up && m_lvwItem->currentRow() <= 0)) {
                m_lvwItem->hide();
                m_txItem->setFocus();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                takeListItem();
                return true;
            }
        } else if (watched == m_cmbSelect) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_txItem->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// m_loadedOnce is set before the wait and the load, so a further show event cannot start a second
// first load.
void fLogView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_loadedOnce) {
        m_loadedOnce = true;
        // The window paints first, then the records load.
        mShellKt::WaitSeconds(0.1f);
        LoadRecords();
    }
}

void fLogView::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

void fLogView::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The wait pointer lives until the end of the method and so covers the work done in
    // m_onClosed.
    WaitPointer wait;
    if (m_onClosed)
        m_onClosed();
}

void fLogView::registerWindow() {
    WindowRegistry::registerFactory(QStringLiteral("fLogView"), [](const FeatureRequest&) -> QWidget* {
        auto* window = new fLogView;
        window->setAttribute(Qt::WA_DeleteOnClose);
        // The window paints before the month's records are read.
        window->m_loadedOnce = true;
        window->show();
        // The window deletes itself on close, which may happen during the wait or the load. The
        // QPointer then turns null, the load is skipped if it has not begun, and the caller gets
        // null instead of a dangling pointer. Setting m_loadedOnce before show keeps showEvent
        // from loading, so the only first load is the guarded one here.
        const QPointer<fLogView> shown(window);
        mShellKt::WaitSeconds(0.1f);
        if (shown)
            shown->LoadRecords();
        return shown.data();
    });
}
