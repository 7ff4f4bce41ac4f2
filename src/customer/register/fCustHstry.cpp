// The service-history editor: list, entry box, buttons and the confirmation line.

#include "customer/register/fCustHstry.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/VbString.h"
#include "platform/vb/Clock.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

std::function<void(fCustHstry&)>& showHook() {
    static std::function<void(fCustHstry&)> hook;
    return hook;
}

// The stored number of a customer-number text: one to nine digits, else -1.
qint64 customerNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch() ? text.toLongLong() : -1;
}

// A stored history as its entries: the whole text without its half-width blanks at
// both ends, split at CR LF, empty parts dropped. An entry keeps its own blanks.
QStringList splitHistory(const QString& text) {
    return VbString::Trim(text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QString joinHistory(const QStringList& entries) {
    if (entries.isEmpty())
        return QStringLiteral("\r\n");
    return entries.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString table() { return ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("顧客マスタ"))); }

} // namespace

fCustHstry::fCustHstry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fCustHstry"));
    setWindowTitle(mShellKt::GetFormCaption(QStringLiteral("接客履歴"), false));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint &
                   ~Qt::WindowMinMaxButtonsHint);
    VbControl::setBackColor(this, 0xFFC0C0);
    auto* v = new QVBoxLayout(this);
    m_list = new FlexGrid(QStringLiteral("VsHistory"), this);
    m_list->setRows(1);
    m_list->setCols(2);
    m_list->setColWidth(0, 345);
    m_list->setColKey(1, QStringLiteral("接客履歴"));
    m_list->setTextMatrix(0, 1, QStringLiteral("接客履歴"));
    m_list->setColWidth(1, 7905);
    m_list->setSelectionMode(FlexGrid::SelByRow);
    m_list->setAllowUserResizing(FlexGrid::ResizeBoth);
    m_list->setExplorerBar(FlexGrid::ExSort);
    // the down arrow over the history's caption; the fixed column's corner keeps the normal pointer
    m_list->setSortPointer(true, QStringLiteral("接客履歴"), true);
    m_list->setBackColorAlternate(0xC2FCF9);
    m_list->setCellBackColor(0, 1, 0x93F791);
    v->addWidget(m_list, 1);
    m_text = new VbTextBox(this);
    m_text->setObjectName(QStringLiteral("txtHistory"));
    VbControl::setBackColor(m_text, 0xC0FFFF);
    v->addWidget(m_text);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("pnlInfo"));
    m_info->hide();
    v->addWidget(m_info);
    auto* h = new QHBoxLayout;
    const std::pair<const char16_t*, const char16_t*> buttons[] = {
        {u"pbAdd", u" 新規"},           {u"pbSave", u" 登録"},           {u"pbDelete", u" 削除"},
        {u"pbUp", u"表示順位を上げる"}, {u"pbDown", u"表示順位を下げる"}, {u"pbClose", u" 閉じる"}};
    for (const auto& [name, caption] : buttons) {
        auto* b = new QPushButton(QString::fromUtf16(caption), this);
        b->setObjectName(QString::fromUtf16(name));
        b->setAutoDefault(false);
        h->addWidget(b);
        if (QStringView(name) == u"pbClose")
            m_close = b;
    }
    v->addLayout(h);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("timer"));
    m_timer->setInterval(1500);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_info->clear();
        m_info->hide();
        m_timer->stop();
        m_close->setEnabled(true);
    });
    connect(findChild<QPushButton*>(QStringLiteral("pbAdd")), &QPushButton::clicked, this, [this] { pbAdd_Click(); });
    connect(findChild<QPushButton*>(QStringLiteral("pbSave")), &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(findChild<QPushButton*>(QStringLiteral("pbDelete")), &QPushButton::clicked, this, [this] { pbDelete_Click(); });
    connect(findChild<QPushButton*>(QStringLiteral("pbUp")), &QPushButton::clicked, this, [this] { MoveHistoryEntry(1); });
    connect(findChild<QPushButton*>(QStringLiteral("pbDown")), &QPushButton::clicked, this, [this] { MoveHistoryEntry(-1); });
    connect(m_close, &QPushButton::clicked, this, [this] { close(); });
    connect(m_list, &FlexGrid::DblClick, this, [this] { VsHistory_DblClick(m_list->MouseRow(), m_list->MouseCol()); });
    connect(m_list, &FlexGrid::AfterSort, this, [this](int col, int) {
        if (col == 1)
            SortHistory();
    });
    setFixedSize(560, 380);  // a fixed border: the user cannot resize the editor
}

void fCustHstry::setShowHook(std::function<void(fCustHstry&)> hook) { showHook() = std::move(hook); }

void fCustHstry::registerWindow() {
    WindowRegistry::registerFactory<fCustHstryRequest>([](const FeatureRequest&, const fCustHstryRequest& r) -> QWidget* {
        fCustHstry editor(r.Owner);
        editor.CustNo = r.CustNo;
        editor.Show();
        return nullptr;
    });
}

void fCustHstry::Show() {
    LoadHistoryList();
    m_info->hide();
    m_text->setText(newEntryPrefix());
    setRemembered(0);
    if (showHook()) {
        showHook()(*this);
        finish();
        return;
    }
    exec();
}

QString fCustHstry::newEntryPrefix() const {
    return Clock::now().toString(QStringLiteral("yy/MM/dd HH:mm")) + u' ';
}

void fCustHstry::LoadHistoryList() {
    m_entries.clear();
    m_loadedText.clear();
    const qint64 no = customerNumber(CustNo);
    ldb::Database db;
    ldb::Recordset rs;
    if (no >= 0) {
        try {
            mShellKt::OpenMainDatabase(db);
            rs = db.openRecordset(QStringLiteral("SELECT 接客履歴 FROM ") + table() + QStringLiteral(" WHERE 顧客番号=?"),
                                  ldb::RecordsetKind::Snapshot, 0, {no});
            if (!rs.eof()) {
                m_loadedText = rs[u"接客履歴"].text();
                m_entries = splitHistory(m_loadedText);
            }
        } catch (const std::exception& e) {
            showError(e, {.title = QStringLiteral("接客履歴リスト作成エラー"), .lineBreak = QString(),
                          .procedure = QStringLiteral("fCustHstry.LoadHistoryList")});
        }
    }
    mShellKt::CloseObjects(db, rs);
    showEntries();
}

void fCustHstry::showEntries() {
    m_list->setRows(1 + int(m_entries.size()));
    for (int i = 0; i < m_entries.size(); ++i) {
        m_list->setTextMatrix(i + 1, 0, QString());
        m_list->setTextMatrix(i + 1, 1, m_entries[i]);
    }
}

void fCustHstry::selectRow(int row) {
    if (row < 1 || row >= m_list->Rows())
        return;
    m_list->setRow(row);
    m_list->setCol(1);
    m_list->ShowCell(row, 1);
}

int fCustHstry::rememberedRow() const {
    bool ok = false;
    const int row = m_text->tag().toInt(&ok);
    return ok && row >= 1 && row <= m_entries.size() ? row : 0;
}

void fCustHstry::setRemembered(int row) { m_text->setTag(row >= 1 ? QString::number(row) : QString()); }

void fCustHstry::pbAdd_Click() {
    m_text->setText(newEntryPrefix());
    setRemembered(0);
    m_text->setFocus();
    m_text->setCursorPosition(int(m_text->text().size()));
    m_list->setTopRow(1);
    if (!m_entries.isEmpty())
        selectRow(1);
    m_info->clear();
}

void fCustHstry::VsHistory_DblClick(int row, int col) {
    if (col <= 0 || row <= 0 || row > m_entries.size())
        return;
    setRemembered(row);
    m_text->setText(m_entries[row - 1]);
    ShowInfo(QStringLiteral("接客履歴を選択しました。"), 500);
}

void fCustHstry::pbSave_Click() {
    const QString text = mShellKt::RemoveNewLines(m_text->text(), true);
    if (text.isEmpty()) {
        MsgBox::show(QStringLiteral("履歴を入力してください。"), MsgBox::vbCritical, QStringLiteral("接客履歴追加"), this);
        return;
    }
    m_text->setText(text);
    QString message, action;
    if (const int row = rememberedRow(); row > 0) {
        m_entries[row - 1] = text;
        message = QStringLiteral("接客履歴を編集しました。");
        action = QStringLiteral("履歴編集");
    } else {
        m_entries.prepend(text);
        setRemembered(1);
        message = QStringLiteral("接客履歴を追加しました。");
        action = QStringLiteral("履歴追加");
    }
    showEntries();
    StampEditDate();
    writeLog(action);
    ShowInfo(message, 1500);
}

void fCustHstry::pbDelete_Click() {
    const int row = rememberedRow();
    if (row <= 0) {
        MsgBox::show(QStringLiteral("履歴を選択してください。"), MsgBox::vbCritical, QStringLiteral("接客履歴削除"), this);
        return;
    }
    if (MsgBox::show(QStringLiteral("選択履歴を削除します。\r\n\r\nよろしいですか？"), MsgBox::vbOKCancel | MsgBox::vbInformation,
                     QStringLiteral("削除確認"), this) != MsgBox::vbOK)
        return;
    m_entries.removeAt(row - 1);
    showEntries();
    setRemembered(0);
    m_text->setText(newEntryPrefix());
    StampEditDate();
    writeLog(QStringLiteral("履歴削除"));
    ShowInfo(QStringLiteral("接客履歴を削除しました。"), 1500);
}

void fCustHstry::MoveHistoryEntry(int direction) {
    const int row = m_list->Row();
    if (row <= 0 || row > m_entries.size())
        return;
    if ((direction < 0 && row >= m_entries.size()) || (direction > 0 && row <= 1)) {
        MsgBox::show(direction > 0 ? QStringLiteral("最上位です。") : QStringLiteral("最下位です。"), MsgBox::vbExclamation,
                     QStringLiteral("表示順位変更"), this);
        return;
    }
    const int other = row - direction;
    m_entries.swapItemsAt(row - 1, other - 1);
    const int remembered = rememberedRow();
    if (remembered == row)
        setRemembered(other);
    else if (remembered == other)
        setRemembered(row);
    showEntries();
    selectRow(other);
}

void fCustHstry::SortHistory() {
    m_sortAscending = !m_sortAscending;
    const int remembered = rememberedRow();
    QList<std::pair<QString, bool>> rows;
    for (int i = 0; i < m_entries.size(); ++i)
        rows.append({m_entries[i], i + 1 == remembered});
    std::stable_sort(rows.begin(), rows.end(), [this](const auto& a, const auto& b) {
        return m_sortAscending ? a.first < b.first : b.first < a.first;
    });
    m_entries.clear();
    setRemembered(0);
    for (int i = 0; i < rows.size(); ++i) {
        m_entries << rows[i].first;
        if (rows[i].second)
            setRemembered(i + 1);
    }
    showEntries();
}

void fCustHstry::ShowInfo(const QString& text, int milliseconds) {
    m_info->setText(text);
    m_info->show();
    m_timer->setInterval(milliseconds);
    m_timer->start();
    m_close->setEnabled(false);
}

void fCustHstry::StampEditDate() {
    const qint64 no = customerNumber(CustNo);
    if (no < 0)
        return;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Transaction tx(db);
    db.execute(QStringLiteral("UPDATE ") + table() + QStringLiteral(" SET 編集日=? WHERE 顧客番号=?"),
               {Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")), no});
    tx.commit();
    mShellKt::CloseObjects(db);
}

void fCustHstry::writeLog(const QString& action) {
    const QString no = QString::number(customerNumber(CustNo));
    mLogData::Write(action, QStringLiteral("顧客カルテ"), QStringLiteral("接客履歴"), QStringLiteral("顧客No-") + no, no);
}

bool fCustHstry::SaveHistoryText() {
    const qint64 no = customerNumber(CustNo);
    if (no < 0)
        return false;
    ldb::Database db;
    ldb::Recordset rs;
    mShellKt::OpenMainDatabase(db);
    bool written = false;
    {
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        rs = db.openRecordset(QStringLiteral("SELECT 接客履歴 FROM ") + table() + QStringLiteral(" WHERE 顧客番号=?"),
                              ldb::RecordsetKind::Snapshot, 0, {no});
        if (!rs.eof()) {
            // Lines put in front of the loaded text meanwhile stay in front.
            const QString stored = rs[u"接客履歴"].text();
            QStringList front;
            if (stored != m_loadedText && stored.endsWith(m_loadedText))
                front = splitHistory(stored.left(stored.size() - m_loadedText.size()));
            rs.close();
            const QString text = joinHistory(front + m_entries);
            db.execute(QStringLiteral("UPDATE ") + table() + QStringLiteral(" SET 接客履歴=? WHERE 顧客番号=?"), {text, no});
            tx.commit();
            m_loadedText = text;
            m_entries = front + m_entries;
            written = true;
        }
    }
    mShellKt::CloseObjects(db, rs);
    return written;
}

bool fCustHstry::finish() {
    if (m_finished)
        return true;
    try {
        SaveHistoryText();
        m_finished = true;
        return true;
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("接客履歴"), .procedure = QStringLiteral("fCustHstry.SaveHistoryText"),
                      .parent = this});
    }
    // The edited list lives only here: the editor stays open for the next try, unless
    // the user chooses to lose the changes (a database that stays unwritable must not
    // hold the user in the editor).
    if (MsgBox::show(QStringLiteral("接客履歴を保存できませんでした。\r\n変更した内容は失われますが、閉じてもよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("接客履歴"),
                     this) != MsgBox::vbYes)
        return false;
    m_finished = true;
    return true;
}

void fCustHstry::closeEvent(QCloseEvent* e) {
    // The close button and the title bar's close box both write the list back.
    if (!m_close->isEnabled()) {
        e->ignore();
        return;
    }
    if (!finish()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
    if (e->isAccepted()) {
        hide();
        mShellKt::WaitSeconds(0.05f);   // the register repaints where the editor stood
    }
}

void fCustHstry::reject() {
    if (!finish())
        return;
    QDialog::reject();
}
