#include "schedule/delete/fSchedulDelSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "core/accounts/cPassWord.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/DataSource.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "schedule/delete/ISchedulDeleteCaller.h"
#include "schedule/delete/SchedulDeletion.h"
#include "schedule/delete/fSchedulDelSetRequest.h"
#include "ui/WaitPointer.h"
#include "platform/dialogs/NormalPointer.h"
#include "ui/WindowRegistry.h"

namespace {

const QString kTitle = QStringLiteral("顧客情報削除");
const QString kCrLf = QStringLiteral("\r\n");

QPointer<fSchedulDelSet>& shared() {
    static QPointer<fSchedulDelSet> w;
    return w;
}

} // namespace

// ---- fSchedulDelSet ----

fSchedulDelSet::fSchedulDelSet(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fSchedulDelSet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("スケジュール削除"));

    m_frmUpDate = new QGroupBox(QStringLiteral("削除するスケジュールの状態を選んでください"), this);
    m_frmUpDate->setObjectName(QStringLiteral("frmUpDate"));
    m_opUpDate[0] = new QRadioButton(QStringLiteral("指定日未満のスケジュールデータを削除する"), m_frmUpDate);
    m_opUpDate[1] = new QRadioButton(QStringLiteral("任意の日付のスケジュールデータを削除する"), m_frmUpDate);
    auto* options = new QVBoxLayout(m_frmUpDate);
    for (int i = 0; i < 2; ++i) {
        m_opUpDate[i]->setObjectName(QStringLiteral("OpUpDate(%1)").arg(i));
        options->addWidget(m_opUpDate[i]);
    }
    m_opUpDate[0]->setChecked(true);

    m_chkSchedul = new QCheckBox(QStringLiteral("未対応スケジュールのみを対象とする"), this);
    m_chkSchedul->setObjectName(QStringLiteral("chkSchedul"));
    m_dtpOutput = new FormattedDateEdit(this);
    m_dtpOutput->setObjectName(QStringLiteral("dtpOutput"));
    m_dtpOutput->setMinimumWidth(200);
    m_pbDelete = new QPushButton(QStringLiteral("実行"), this);
    m_pbDelete->setObjectName(QStringLiteral("pbDelete"));
    m_label1 = new QLabel(QStringLiteral("※ 一度削除したスケジュールデータを復活することはできません。　"
                                         "削除を行う際は、くれぐれもご注意ください。"),
                          this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setWordWrap(true);
    m_label1->setStyleSheet(QStringLiteral("color: red;"));

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dtpOutput);
    dateRow->addStretch();
    dateRow->addWidget(m_pbDelete);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_frmUpDate);
    layout->addWidget(m_chkSchedul);
    layout->addLayout(dateRow);
    layout->addWidget(m_label1);
    setMinimumWidth(420);

    connect(m_pbDelete, &QPushButton::clicked, this, &fSchedulDelSet::pbDelete_Click);
}

fSchedulDelSet::~fSchedulDelSet() = default;

fSchedulDelSet* fSchedulDelSet::instance() { return shared(); }

void fSchedulDelSet::registerWindow() {
    WindowRegistry::registerFactory<fSchedulDelSetRequest>(
        [](const FeatureRequest&, const fSchedulDelSetRequest& r) -> QWidget* { return SchdeulDelForm_Show(r.Caller); });
}

fSchedulDelSet* fSchedulDelSet::SchdeulDelForm_Show(QWidget* caller) {
    if (!shared())
        shared() = new fSchedulDelSet;
    fSchedulDelSet* w = shared();
    w->m_caller = caller;
    w->m_dtpOutput->setDate(DeletionPresetDate(Clock::today()));
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void fSchedulDelSet::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    NotifyDeletionReturn(m_caller.data());
}

int fSchedulDelSet::option() const { return m_opUpDate[1]->isChecked() ? 1 : 0; }

bool fSchedulDelSet::MayDeleteDataSet() const {
    const IStoreContext& store = StoreContext();
    const int position = store.SelectNumber().toInt() + 1;  // the base set is position 1
    return store.VPNAccessNoBitGet().mid(position - 1, 1) == u"0";
}

bool fSchedulDelSet::ConfirmRun() {
    // The questions are asked under the run's hourglass.
    const MsgBox::PointerOverBoxes keep;
    const bool before = option() == SchedulDeletion::BeforeDate;
    const int buttons = MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2;
    if (m_dtpOutput->date() == Clock::today()) {
        const QString warning = QStringLiteral("本日の日付が指定されています！") + kCrLf + kCrLf
                                + (before ? QStringLiteral("このまま続けると昨日までのデータが消えてしまいますが、続けますか？")
                                          : QStringLiteral("このまま続けると本日のデータが消えてしまいますが、続けますか？"));
        if (MsgBox::show(warning, buttons, kTitle, this) != MsgBox::vbOK)
            return false;
    }
    const QString question = (before ? QStringLiteral("指定された日付未満のスケジュールデータを削除します。")
                                     : QStringLiteral("指定された日付のスケジュールデータを削除します。"))
                             + kCrLf + kCrLf + QStringLiteral("よろしいですか？");
    return MsgBox::show(question, buttons, kTitle, this) == MsgBox::vbOK;
}

void fSchedulDelSet::pbDelete_Click() {
    try {
        if (!MayDeleteDataSet()) {
            MsgBox::show(QStringLiteral("削除する権限がありません。"), MsgBox::vbCritical, kTitle, this);
            return;
        }
        if (!PassWord().ShowInput(cPassWord::General))
            return;
        // The hourglass stands from the questions to the end of the run.
        WaitPointer wait;
        if (!ConfirmRun())
            return;
        setEnabled(false);
        if (BackupDatabase())
            DeleteOldSchedul();
        setEnabled(true);
    } catch (const std::exception& e) {
        setEnabled(true);
        showError(e, {.title = QStringLiteral("エラー情報"), .lineBreak = kCrLf,
                      .procedure = QStringLiteral("fSchedulDelSet.pbDelete_Click"), .parent = this});
    }
}

bool fSchedulDelSet::BackupDatabase() {
    const QString question = QStringLiteral("スケジュールデータ削除前に現在使用しているデータベースのバックアップを行います。") + kCrLf
                             + QStringLiteral("バックアップを作成する場合はOK、作成しない場合はキャンセルを押して処理を続行させてください。");
    if (const MsgBox::PointerOverBoxes keep;
        MsgBox::show(question, MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("データベース保存"), this)
        != MsgBox::vbOK)
        return true;

    const QDate today = Clock::today();
    try {
        WaitPointer wait;
        CloseDataWindows();
        CloseMaintenanceData();
        try {
            // A missing database file is passed over; the log line below is written all the same.
            SchedulDeletion::CopyMainDatabase(today);
        } catch (...) {
            ReconnectMaintenanceData();
            throw;
        }
        ReconnectMaintenanceData();
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("データベース保存"), .lineBreak = kCrLf,
                      .procedure = QStringLiteral("fSchedulDelSet.BackupDatabase"), .parent = this});
        return false;
    }
    mLogData::Write(QStringLiteral("保存"), QStringLiteral("データメンテ"), QStringLiteral("データベース"),
                    AppFolder() + QStringLiteral("db\\") + today.toString(QStringLiteral("yyMMdd")) + u'-');
    return true;
}

void fSchedulDelSet::DeleteOldSchedul() {
    try {
        const SchedulDeletion::Selection selection = SchedulDeletion::Select(
            m_dtpOutput->date(), option(), m_chkSchedul->isChecked(), StoreContext().SelectNumber());
        SchedulDeletion::Result result;
        {
            WaitPointer wait;
            result = SchedulDeletion::Delete(selection, this);
        }
        mLogData::Write(QStringLiteral("一括削除"), QStringLiteral("データメンテ"), QStringLiteral("スケジュール"),
                        QString::number(result.schedules) + QStringLiteral("件"));
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .numberLabel = QStringLiteral("ErrNo："), .lineBreak = kCrLf,
                      .procedure = QStringLiteral("fSchedulDelSet.DeleteOldSchedul"), .parent = this});
    }
}

void fSchedulDelSet::CloseDataWindows() {
    for (const QString& name : {QStringLiteral("fEstSrchEx"), QStringLiteral("fCustSrch"), QStringLiteral("fAgentMastEx"),
                                QStringLiteral("fEstMastEx")}) {
        // Every loaded window of that name (the register may be open more than once).
        for (QWidget* w : QApplication::topLevelWidgets())
            if (QString::fromLatin1(w->metaObject()->className()) == name)
                w->close();
    }
}

void fSchedulDelSet::CloseMaintenanceData() {
    if (auto* caller = dynamic_cast<ISchedulDeleteCaller*>(m_caller.data()))
        if (ldb::DataSource* data = caller->MaintenanceData())
            data->close();
}

void fSchedulDelSet::ReconnectMaintenanceData() {
    auto* caller = dynamic_cast<ISchedulDeleteCaller*>(m_caller.data());
    ldb::DataSource* data = caller ? caller->MaintenanceData() : nullptr;
    if (data == nullptr)
        return;
    mShellKt::ConnectDataControl(*data);
    if (!data->recordSource().isEmpty())
        data->refresh();
}
