#include "stepmail/presend/fStpDateChg.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kSendCaption = QStringLiteral("配信日時変更");
const QString kStartCaption = QStringLiteral("開始日時変更");
const QString kCellFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

std::function<void(fStpDateChg&)>& showHook() {
    static std::function<void(fStpDateChg&)> hook;
    return hook;
}

// The system's short date and short time.
QString shortDate(const QDateTime& t) {
    return t.date().toString(QStringLiteral("yyyy/MM/dd"));
}
QString shortTime(const QDateTime& t) {
    return t.time().toString(QStringLiteral("HH:mm"));
}

QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(220);
    return label;
}

QLabel* caption(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A read that finds the database locked shows no box; a save always does.
void reportError(const AppError& e, const QString& procedure, const QString& title, QWidget* parent) {
    Logger().WarnOut(procedure, e.number(), e.description(), e.source());
    if (e.number() == 3050 && procedure == u"ReadStepData")
        return;
    showError(e, {.title = title, .lineBreak = QStringLiteral("\r\n"), .parent = parent});
}

} // namespace

fStpDateChg::fStpDateChg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fStpDateChg"));
    setWindowTitle(QStringLiteral("日時変更 - ステップメール"));
    setModal(true);
    createControls();
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));
}

fStpDateChg::~fStpDateChg() = default;

void fStpDateChg::setShowHook(std::function<void(fStpDateChg&)> hook) {
    showHook() = std::move(hook);
}

QDateTime fStpDateChg::OpenUpperBound() {
    return QDateTime(QDate(2999, 12, 31), QTime(23, 59, 59));
}
QDateTime fStpDateChg::StartLowerBound() {
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0));
}

void fStpDateChg::createControls() {
    auto* root = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSActiveTabs1"));
    m_tabs->addTab(createSendPage(), QStringLiteral("配信日時"));
    m_tabs->addTab(createStartPage(), QStringLiteral("開始日時"));
    // Only the page of the mode is used: the tab headers are not shown.
    m_tabs->tabBar()->hide();
    root->addWidget(m_tabs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pbOk = new QPushButton(QStringLiteral("OK"), this);
    m_pbOk->setObjectName(QStringLiteral("pbOk"));
    m_pbCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_pbCancel->setObjectName(QStringLiteral("pbCancel"));
    buttons->addWidget(m_pbOk);
    buttons->addWidget(m_pbCancel);
    root->addLayout(buttons);

    m_grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), this);
    m_grid->hide();
    m_grid->setRows(1);

    connect(m_pbOk, &QPushButton::clicked, this, &fStpDateChg::pbOk_Click);
    connect(m_pbCancel, &QPushButton::clicked, this, &fStpDateChg::pbCancel_Click);
    connect(m_chkSendKeep, &QCheckBox::clicked, this, &fStpDateChg::chkSendKeep_Click);
}

QWidget* fStpDateChg::createSendPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("SSActiveTabPanel1"));
    auto* grid = new QGridLayout(page);
    m_labStepNo = valueLabel(QStringLiteral("labStepNo"), page);
    m_labSendDate = valueLabel(QStringLiteral("labSendDate"), page);
    m_dtpSendDate = new QDateEdit(page);
    m_dtpSendDate->setObjectName(QStringLiteral("dtpSendDate"));
    m_dtpSendDate->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    m_dtpSendDate->setCalendarPopup(true);
    m_dtpTime = new QDateTimeEdit(page);
    m_dtpTime->setObjectName(QStringLiteral("dtpTime"));
    m_dtpTime->setDisplayFormat(QStringLiteral("HH"));
    m_labCanSendDate = valueLabel(QStringLiteral("labCanSendDate"), page);
    m_chkSendKeep = new QCheckBox(QStringLiteral("指定ステップ以降の配信間隔は維持する"), page);
    m_chkSendKeep->setObjectName(QStringLiteral("chkSendKeep"));
    m_chkSendKeep->setChecked(true);

    grid->addWidget(caption(QStringLiteral("Label1"), QStringLiteral("ステップNo"), page), 0, 0);
    grid->addWidget(m_labStepNo, 0, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Label3"), QStringLiteral("変更前の配信日時"), page), 1, 0);
    grid->addWidget(m_labSendDate, 1, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Label2"), QStringLiteral("配信日時を変更してください"), page), 2,
                    0, 1, 4);
    grid->addWidget(m_dtpSendDate, 3, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Label5"), QStringLiteral("配信時間"), page), 4, 0);
    grid->addWidget(m_dtpTime, 4, 1);
    grid->addWidget(caption(QStringLiteral("Label8"), QStringLiteral("時頃"), page), 4, 2);
    grid->addWidget(caption(QStringLiteral("Label4"), QStringLiteral("変更可能な期間"), page), 5, 0);
    grid->addWidget(m_labCanSendDate, 5, 1, 1, 3);
    grid->addWidget(m_chkSendKeep, 6, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget* fStpDateChg::createStartPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("SSActiveTabPanel2"));
    auto* grid = new QGridLayout(page);
    m_labStartDate = valueLabel(QStringLiteral("labStartDate"), page);
    m_dtpStartDate = new QDateEdit(page);
    m_dtpStartDate->setObjectName(QStringLiteral("dtpStartDate"));
    m_dtpStartDate->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    m_dtpStartDate->setCalendarPopup(true);
    m_labCanStartDate = valueLabel(QStringLiteral("labCanStartDate"), page);
    m_chkStartKeep = new QCheckBox(QStringLiteral("各ステップの配信間隔は維持する"), page);
    m_chkStartKeep->setObjectName(QStringLiteral("chkStartKeep"));
    m_chkStartKeep->setChecked(true);
    m_chkStartKeep->hide();

    grid->addWidget(caption(QStringLiteral("Label11"), QStringLiteral("変更前の開始日時"), page), 0, 0);
    grid->addWidget(m_labStartDate, 0, 1);
    grid->addWidget(caption(QStringLiteral("Label9"), QStringLiteral("開始日時を変更してください"), page), 1,
                    0, 1, 2);
    grid->addWidget(m_dtpStartDate, 2, 1);
    grid->addWidget(caption(QStringLiteral("Label7"), QStringLiteral("変更可能な期間"), page), 3, 0);
    grid->addWidget(m_labCanStartDate, 3, 1);
    grid->addWidget(m_chkStartKeep, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    return page;
}

// ---- opening

bool fStpDateChg::ShowDlg(std::int32_t custListId, std::int32_t serialNo) {
    m_custListId = custListId;
    m_serialNo = serialNo;
    m_result = false;
    setWindowTitle((m_changeMode == 1 ? kStartCaption : kSendCaption) + QStringLiteral(" - ステップメール"));
    m_tabs->setCurrentIndex(m_changeMode == 1 ? 1 : 0);
    if (!ReadStepData(custListId, serialNo))
        return false;
    if (m_changeMode == 1)
        SetStartDateRange();
    else
        SetSendDateRange();
    if (showHook())
        showHook()(*this);
    else
        exec();
    return m_result;
}

QString fStpDateChg::StepDataSql(std::int32_t custListId) {
    const QString id = QString::number(custListId);
    auto half = [&](const QString& q) {
        QStringList cols;
        for (const char* c :
             {"顧客リストID", "顧客番号", "シナリオID", "開始日時", "分割番号", "顧客配信フラグ",
              "顧客削除フラグ", "リストID", "シリアルNo", "ステップNo", "送信日時", "送信済フラグ"})
            cols << q + u'.' + QString::fromUtf8(c);
        return QStringLiteral("SELECT ") + cols.join(u',') + QStringLiteral(" FROM ") + q +
               QStringLiteral(" WHERE ") + q + QStringLiteral(".顧客リストID=") + id +
               QStringLiteral(" ORDER BY 送信日時");
    };
    // The ORDER BY before UNION is dropped by the translator; the last one sorts the whole.
    return half(QStringLiteral("Q_配信顧客予定")) + QStringLiteral(" UNION ") +
           half(QStringLiteral("Q_配信顧客履歴"));
}

bool fStpDateChg::ReadStepData(std::int32_t custListId, std::int32_t serialNo) {
    ldb::Database db;
    ldb::Recordset rs;
    bool found = false;
    try {
        mShellKt::OpenMainDatabase(db);
        QString sql = StepDataSql(custListId);
        sql.replace(QStringLiteral("%num%"), StoreTables::SelectNumber());
        rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        mStepmailHelper::FillGridFromRecordset(*m_grid, rs, false);
        rs.close();
        const int row = findSerial(serialNo, 1);
        found = row > 0 && hasDates(row);
        mShellKt::CloseObjects(db, rs);
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        m_grid->setRows(1);
        reportError(e, QStringLiteral("ReadStepData"), QStringLiteral("読み取り失敗"), this);
        return false;
    }
    if (!found)
        notFound();
    return found;
}

void fStpDateChg::notFound() {
    MsgBox::show(QStringLiteral("配信データが見つかりません。"), MsgBox::vbExclamation | MsgBox::vbOKOnly,
                 kSendCaption, this);
}

bool fStpDateChg::hasDates(int row) const {
    if (!cellDate(row, QStringLiteral("送信日時")).isValid())
        return false;
    return m_changeMode != 1 || cellDate(row, QStringLiteral("開始日時")).isValid();
}

int fStpDateChg::findSerial(std::int32_t serial, int fromRow) const {
    const int col = m_grid->ColIndex(QStringLiteral("シリアルNo"));
    if (col < 0)
        return -1;
    for (int r = std::max(fromRow, 1); r < m_grid->Rows(); ++r)
        if (VbConvert::Val(m_grid->TextMatrix(r, col)) == serial)
            return r;
    return -1;
}

QString fStpDateChg::cell(int row, const QString& key) const {
    const int col = m_grid->ColIndex(key);
    if (col < 0 || row < 1 || row >= m_grid->Rows())
        return {};
    return m_grid->TextMatrix(row, col);
}

QDateTime fStpDateChg::cellDate(int row, const QString& key) const {
    const QString text = cell(row, key);
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, kCellFormat);
}

// ---- periods

void fStpDateChg::SetSendDateRange() {
    const int r = findSerial(m_serialNo, 1);
    if (r < 0)
        return;
    m_stepNo = std::int32_t(VbConvert::Val(cell(r, QStringLiteral("ステップNo"))));
    m_startDate = cellDate(r, QStringLiteral("開始日時"));
    m_currentSend = cellDate(r, QStringLiteral("送信日時"));
    // Without a start date the earliest start date is the limit.
    const QDateTime start = m_startDate.isValid() ? m_startDate : StartLowerBound();

    m_lower = start;
    if (r != 1) {
        const int previous = findSerial(m_serialNo - 1, 1);
        const QDateTime t = previous > 0 ? cellDate(previous, QStringLiteral("送信日時")) : QDateTime();
        if (t.isValid())
            m_lower = t.addDays(1);
    }
    m_upper = OpenUpperBound();
    if (r != m_grid->Rows() - 1 && !m_chkSendKeep->isChecked()) {
        const int next = findSerial(m_serialNo + 1, 1);
        const QDateTime t = next > 0 ? cellDate(next, QStringLiteral("送信日時")) : QDateTime();
        if (t.isValid())
            m_upper = t.addDays(-1);
    }

    m_labStepNo->setText(QString::number(m_stepNo));
    m_labSendDate->setText(shortDate(m_currentSend) + u' ' + shortTime(m_currentSend));
    // The period limits the day; a current value outside it shows clamped.
    m_dtpSendDate->setDateRange(m_lower.date(), m_upper.date());
    m_dtpSendDate->setDate(m_currentSend.date());
    m_dtpTime->setDateTimeRange(QDateTime(m_lower.date(), QTime(0, 0)),
                                QDateTime(m_upper.date(), QTime(23, 59, 59)));
    m_dtpTime->setDateTime(QDateTime(m_dtpSendDate->date(), QTime(m_currentSend.time().hour(), 0)));
    m_labCanSendDate->setText(shortDate(m_lower) + QStringLiteral("～") + shortDate(m_upper));
}

void fStpDateChg::SetStartDateRange() {
    const int r = findSerial(m_serialNo, 1);
    if (r < 0)
        return;
    m_startDate = cellDate(r, QStringLiteral("開始日時"));
    m_lower = StartLowerBound();
    m_upper = OpenUpperBound();
    m_labStartDate->setText(shortDate(m_startDate));
    m_dtpStartDate->setDateRange(m_lower.date(), m_upper.date());
    m_dtpStartDate->setDate(m_startDate.date());
    m_labCanStartDate->setText(shortDate(m_lower) + QStringLiteral("～") + shortDate(m_upper));
}

void fStpDateChg::chkSendKeep_Click() {
    SetSendDateRange();
}

// ---- buttons

void fStpDateChg::pbOk_Click() {
    const int buttons = MsgBox::vbYesNo | MsgBox::vbDefaultButton2 | MsgBox::vbQuestion;
    if (m_changeMode == 1) {
        const QDateTime newStart(m_dtpStartDate->date(), QTime(0, 0));
        if (newStart.date() == m_startDate.date()) {
            m_result = true;
            accept();
            return;
        }
        const QString prompt = QStringLiteral("開始日時を ") + shortDate(m_startDate) +
                               QStringLiteral(" から ") + shortDate(newStart) +
                               QStringLiteral(" に変更します。\r\nよろしいですか？") +
                               QStringLiteral("\r\n（各ステップの配信間隔は維持されます。）");
        if (MsgBox::show(prompt, buttons, kStartCaption, this) != MsgBox::vbYes)
            return;
        if (StartDateChange(m_custListId, m_startDate, newStart)) {
            m_result = true;
            accept();
        }
        return;
    }
    const QDateTime newTime(m_dtpSendDate->date(), m_dtpTime->time());
    if (newTime == m_currentSend) {
        m_result = true;
        accept();
        return;
    }
    QString prompt = QStringLiteral("ステップNo ") + QString::number(m_stepNo) +
                     QStringLiteral(" の配信日時を ") + shortDate(m_currentSend) + QStringLiteral(" から ") +
                     shortDate(newTime) + QStringLiteral(" に変更します。\r\nよろしいですか？");
    if (m_chkSendKeep->isChecked())
        prompt += QStringLiteral("\r\n（指定ステップ以降の配信間隔は維持されます。）");
    if (MsgBox::show(prompt, buttons, kSendCaption, this) != MsgBox::vbYes)
        return;
    if (SendDateChange(m_custListId, m_serialNo, m_currentSend, newTime)) {
        m_result = true;
        accept();
    }
}

void fStpDateChg::pbCancel_Click() {
    reject();
}

// ---- writing

void fStpDateChg::updateSend(ldb::Database& db, std::int32_t custListId, std::int32_t serial,
                             const QDateTime& when, const QDateTime& stamp) {
    db.execute(QStringLiteral("UPDATE 配信予定リスト SET 送信日時=") + ldb::sqltext::dateLiteral(when) +
                   QStringLiteral(",更新日時=") + ldb::sqltext::dateLiteral(stamp) +
                   QStringLiteral(",更新者=? WHERE 顧客リストID=") + QString::number(custListId) +
                   QStringLiteral(" AND シリアルNo=") + QString::number(serial),
               {WindowsUserName()});
}

void fStpDateChg::shiftSends(ldb::Database& db, std::int32_t custListId, std::int32_t firstSerial, qint64 days,
                             const QDateTime& stamp) {
    int from = 1;
    for (std::int32_t n = firstSerial;; ++n) {
        const int row = findSerial(n, from);
        if (row < 0)
            break;
        from = row;
        const QDateTime loaded = cellDate(row, QStringLiteral("送信日時"));
        if (loaded.isValid())
            updateSend(db, custListId, n, loaded.addDays(days), stamp);
    }
}

bool fStpDateChg::SendDateChange(std::int32_t custListId, std::int32_t serialNo, const QDateTime& currentTime,
                                 const QDateTime& newTime) {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        const QDateTime stamp(Clock::today(), QTime(0, 0));
        {
            ldb::Transaction tx(db);
            updateSend(db, custListId, serialNo, newTime, stamp);
            if (m_chkSendKeep->isChecked()) {
                // Calendar days: a change of the hour alone moves nothing.
                shiftSends(db, custListId, serialNo + 1, VbDate::DateDiff(u"d", currentTime, newTime), stamp);
            }
            tx.commit();
        }
        mShellKt::CloseObjects(db);
        return true;
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db);
        reportError(e, QStringLiteral("SendDateChange"), QStringLiteral("保存失敗"), this);
        return false;
    }
}

bool fStpDateChg::StartDateChange(std::int32_t custListId, const QDateTime& currentStart,
                                  const QDateTime& newStart) {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        const QDateTime stamp(Clock::today(), QTime(0, 0));
        {
            ldb::Transaction tx(db);
            db.execute(QStringLiteral("UPDATE 配信顧客リスト SET 開始日時=") +
                           ldb::sqltext::dateLiteral(QDateTime(newStart.date(), QTime(0, 0))) +
                           QStringLiteral(",更新日時=") + ldb::sqltext::dateLiteral(stamp) +
                           QStringLiteral(",更新者=? WHERE 顧客リストID=") + QString::number(custListId),
                       {WindowsUserName()});
            shiftSends(db, custListId, 1, VbDate::DateDiff(u"d", currentStart, newStart), stamp);
            tx.commit();
        }
        mShellKt::CloseObjects(db);
        return true;
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db);
        reportError(e, QStringLiteral("StartDateChange"), QStringLiteral("保存失敗"), this);
        return false;
    }
}
