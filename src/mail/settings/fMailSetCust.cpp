#include "mail/settings/fMailSetCust.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"

namespace {
fMailSetCust::ShowHook& showHook() {
    static fMailSetCust::ShowHook hook;
    return hook;
}
enum Column { cNo, cNumber, cKind, cName };
} // namespace

void fMailSetCust::setShowHook(ShowHook hook) { showHook() = std::move(hook); }

fMailSetCust::fMailSetCust(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fMailSetCust"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("lblTitle"));
    layout->addWidget(m_title);
    auto* frame = new QGroupBox(QStringLiteral("簡易検索"));
    frame->setObjectName(QStringLiteral("frmSearch"));
    auto* grid = new QGridLayout(frame);
    m_typeFrame = new QWidget;
    auto* types = new QHBoxLayout(m_typeFrame);
    types->setContentsMargins(0, 0, 0, 0);
    types->addWidget(new QLabel(QStringLiteral("顧客種別")));
    const char16_t* captions[] = {u"全ての顧客", u"未成約顧客", u"成約/客止"};
    for (int i = 0; i < 3; ++i) {
        m_type[i] = new QRadioButton(QString::fromUtf16(captions[i]));
        m_type[i]->setObjectName(QStringLiteral("rbnType%1").arg(i));
        types->addWidget(m_type[i]);
    }
    grid->addWidget(m_typeFrame, 0, 0, 1, 4);
    m_nameLabel = new QLabel;
    m_nameLabel->setObjectName(QStringLiteral("lblName"));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("txtSearch"));
    auto* run = new QPushButton(QStringLiteral(" 検索実行"));
    run->setObjectName(QStringLiteral("pbSearchAction"));
    auto* clear = new QPushButton(QStringLiteral("条件クリア"));
    clear->setObjectName(QStringLiteral("pbClear"));
    grid->addWidget(m_nameLabel, 1, 0);
    grid->addWidget(m_search, 1, 1);
    grid->addWidget(run, 1, 2);
    grid->addWidget(clear, 1, 3);
    layout->addWidget(frame);
    m_counts = new QLabel;
    m_counts->setObjectName(QStringLiteral("txtCounts"));
    layout->addWidget(m_counts);
    m_list = new QTableWidget(0, 4);
    m_list->setObjectName(QStringLiteral("VsCust"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->setSortingEnabled(true);
    layout->addWidget(m_list, 1);
    m_name = new QLabel;
    m_name->setObjectName(QStringLiteral("pnlName"));
    layout->addWidget(m_name);
    auto* buttons = new QHBoxLayout;
    m_set = new QPushButton(QStringLiteral(" 割付"));
    m_set->setObjectName(QStringLiteral("pbSetCust"));
    auto* cancel = new QPushButton(QStringLiteral(" キャンセル"));
    cancel->setObjectName(QStringLiteral("pbCancel"));
    buttons->addStretch();
    buttons->addWidget(m_set);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(420, 480);

    connect(run, &QPushButton::clicked, this, &fMailSetCust::search);
    connect(m_search, &QLineEdit::returnPressed, this, &fMailSetCust::search);
    connect(clear, &QPushButton::clicked, this, [this] {
        m_type[0]->setChecked(true);
        m_search->clear();
    });
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &fMailSetCust::rowChosen);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 0 && m_list->item(row, cNumber))
            ConfirmAssign(m_list->item(row, cNumber)->text());
    });
    connect(m_set, &QPushButton::clicked, this, [this] {
        const int row = m_list->currentRow();
        if (row >= 0 && m_list->item(row, cNumber))
            ConfirmAssign(m_list->item(row, cNumber)->text());
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void fMailSetCust::ShowModal() {
    m_selectCustNo.clear();
    m_type[0]->setChecked(true);
    m_set->setEnabled(false);
    m_name->clear();
    if (m_gyosyaMode) {
        setWindowTitle(QStringLiteral("業者割付"));
        m_nameLabel->setText(QStringLiteral("業者名"));
        m_title->setText(QStringLiteral("選択したメールに対して割付を行う業者を選択してください。"));
        m_typeFrame->hide();
        m_list->setHorizontalHeaderLabels({QString(), QStringLiteral("業者No"), QStringLiteral("顧客種別"),
                                           QStringLiteral("業者名")});
        m_list->setColumnHidden(cKind, true);
        ReadAgentList(QString());
    } else {
        setWindowTitle(QStringLiteral("顧客割付"));
        m_nameLabel->setText(QStringLiteral("氏名"));
        m_title->setText(QStringLiteral("選択したメールに対して割付を行う顧客を選択してください。"));
        m_typeFrame->show();
        m_list->setHorizontalHeaderLabels({QString(), QStringLiteral("顧客No"), QStringLiteral("顧客種別"),
                                           QStringLiteral("氏名")});
        m_list->setColumnHidden(cKind, false);
        ReadCustList(QString(), 0);
    }
    if (showHook())
        showHook()(*this);
    else
        exec();
}

void fMailSetCust::search() {
    const QString name = m_search->text().trimmed();
    if (m_gyosyaMode)
        ReadAgentList(name);
    else
        ReadCustList(name, m_type[1]->isChecked() ? 1 : m_type[2]->isChecked() ? 2 : 0);
}

void fMailSetCust::addRow(const QString& number, int kind, const QString& name) {
    const int row = m_list->rowCount();
    m_list->insertRow(row);
    m_list->setItem(row, cNo, new QTableWidgetItem(QString::number(row)));
    m_list->setItem(row, cNumber, new QTableWidgetItem(number));
    static const char16_t* kinds[] = {u"通常", u"成約済", u"客止め"};
    m_list->setItem(row, cKind, new QTableWidgetItem(kind >= 0 && kind <= 2 ? QString::fromUtf16(kinds[kind]) : QString()));
    m_list->setItem(row, cName, new QTableWidgetItem(name));
}

void fMailSetCust::ReadCustList(const QString& name, int kind) {
    m_list->setSortingEnabled(false);
    m_list->setRowCount(0);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QString sql = QStringLiteral(
        "SELECT 氏名, 顧客番号, 顧客種別 FROM %1 WHERE (氏名 is not NULL and 氏名<>'') and ("
        "(Email is not NULL and Email<>'' and Email送信=True) or (Email2 is not NULL and Email2<>'' and "
        "Email送信2=True) or (Email3 is not NULL and Email3<>'' and Email送信3=True) or (携帯Email is not NULL "
        "and 携帯Email<>'' and 携帯送信=True))")
                      .arg(ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("顧客マスタ"))));
    if (kind == 1)
        sql += QStringLiteral(" AND 顧客種別=0");
    else if (kind == 2)
        sql += QStringLiteral(" AND 顧客種別<>0");
    sql += QStringLiteral(" ORDER BY 氏名フリガナ, 顧客番号");
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const QString n = rs.field(0).text();
        if (name.isEmpty() || n.contains(name))
            addRow(rs.field(1).text(), rs.field(2).isNull() ? -1 : int(rs.field(2).value().toLongLong()), n);
    }
    rs.close();
    db.close();
    m_counts->setText(QString::number(m_list->rowCount()) + QStringLiteral("件"));
    m_list->setSortingEnabled(true);
}

void fMailSetCust::ReadAgentList(const QString& name) {
    m_list->setSortingEnabled(false);
    m_list->setRowCount(0);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QString sql = QStringLiteral("SELECT 業者名, 業者No FROM 業者マスタ WHERE ((業者名 is not NULL and 業者名<>'') and "
                                 "(業者Email is not NULL and 業者Email<>''))");
    if (!m_ownerVisible)
        sql += QStringLiteral(" AND (業者種別>=1 AND 業者種別<=3)");
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const QString n = rs.field(0).text();
        if (name.isEmpty() || n.contains(name))
            addRow(rs.field(1).text(), -1, n);
    }
    rs.close();
    db.close();
    m_counts->setText(QString::number(m_list->rowCount()) + QStringLiteral("件"));
    m_list->setSortingEnabled(true);
}

int fMailSetCust::rowOf(const QString& number) const {
    for (int r = 0; r < m_list->rowCount(); ++r)
        if (m_list->item(r, cNumber) && m_list->item(r, cNumber)->text() == number)
            return r;
    return -1;
}

void fMailSetCust::rowChosen() {
    const int row = m_list->currentRow();
    const bool chosen = row >= 0 && m_list->item(row, cName) != nullptr;
    m_set->setEnabled(chosen);
    if (chosen)
        m_name->setText(m_list->item(row, cName)->text() + QStringLiteral("様"));
}

void fMailSetCust::ConfirmAssign(const QString& number) {
    const QString crlf = QStringLiteral("\r\n");
    const QString prompt = QStringLiteral("選択した ") + QString::number(m_selectItemsCount) +
                           QStringLiteral(" 件のメールを") + crlf +
                           (m_gyosyaMode ? QStringLiteral("業者番号： ") : QStringLiteral("顧客番号： ")) + number +
                           (m_gyosyaMode ? QStringLiteral("  業者名： ") : QStringLiteral("  氏名： ")) +
                           m_name->text() + crlf + QStringLiteral("に割付してもよろしいですか？");
    if (MsgBox::show(prompt, MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                     QStringLiteral("割付確認"), this) != MsgBox::vbOK)
        return;
    m_selectCustNo = number;
    accept();
}
