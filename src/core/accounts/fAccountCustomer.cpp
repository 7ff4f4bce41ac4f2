#include "core/accounts/fAccountCustomer.h"
#include "platform/controls/ViewButtons.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/accounts/IAccountListOwner.h"
#include "core/accounts/IStoreContext.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/TextConvert.h"

namespace {

const QString kSelected = QStringLiteral("SELECTED");
const QString kUnselect = QStringLiteral("UNSELECT");

// The two pictures of the image list: a green tick (may open) and a grey box (may not).
QIcon stateIcon(bool selected) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (selected) {
        p.setPen(QPen(QColor(0, 140, 0), 2.5));
        p.drawLine(QPointF(3, 8), QPointF(7, 12));
        p.drawLine(QPointF(7, 12), QPointF(13, 4));
    } else {
        p.setPen(QPen(QColor(150, 150, 150), 1.5));
        p.drawRect(QRectF(3, 3, 10, 10));
    }
    return QIcon(pm);
}

// 名称 of the authority level (VPNマスタ kind 1); "権限未設定" without a row, "" on an error.
QString authorityName(qint32 level) {
    ldb::Database db;
    ldb::Recordset rs;
    QString name;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(QStringLiteral("SELECT 名称 FROM VPNマスタ WHERE 区分ID=1 AND 登録NO=?"),
                              ldb::RecordsetKind::Snapshot, 0, {level});
        name = rs.eof() ? QStringLiteral("権限未設定") : rs.field(0).text();
    } catch (const std::exception&) {
        name.clear();
    }
    try {
        mShellKt::CloseObjects(db, rs);
    } catch (const std::exception&) {
    }
    return name;
}

} // namespace

fAccountCustomer::fAccountCustomer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fAccountCustomer"));
    setWindowTitle(QStringLiteral("選択顧客設定"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* outer = new QVBoxLayout(this);
    m_frame = new QGroupBox(QStringLiteral("現在選択可能な顧客データ"), this);
    m_frame->setObjectName(QStringLiteral("SSFrame1"));
    auto* fl = new QVBoxLayout(m_frame);
    m_list = new QTreeWidget(m_frame);
    m_list->setObjectName(QStringLiteral("lvwCust"));
    ViewButtons::setListView(m_list);
    m_list->setColumnCount(2);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setColumnHidden(1, true);
    fl->addWidget(m_list);
    outer->addWidget(m_frame);
    auto* buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("pbOk"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("pbCancel"));
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &fAccountCustomer::pbOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &fAccountCustomer::pbCancel_Click);
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { lvwCust_ItemClick(m_list->indexOfTopLevelItem(item)); });
    resize(320, 280);
}

void fAccountCustomer::ShowDlg() {
    Form_Load();
    exec();
    m_user.reset();
}

void fAccountCustomer::Form_Load() {
    m_closing = false;
    IStoreContext& ctx = StoreContext();
    const QString flags = m_user ? m_user->Value().toString() : QString();
    if (m_user) {
        QString suffix = QStringLiteral(" ＜[") + m_user->UserName() + QStringLiteral("]／[")
                         + authorityName(m_user->attrib()) + QStringLiteral("]");
        const bool numbered = !ctx.SelectNumber().isEmpty() && ctx.DataSetCount() > 0;
        if (numbered)
            suffix += QStringLiteral("／[") + ctx.SelectNumber() + QStringLiteral("]");
        suffix += QStringLiteral("＞");
        if (numbered)
            suffix = TextConvert::toNarrow(suffix);
        setWindowTitle(QStringLiteral("選択顧客設定") + suffix);
    }
    m_list->clear();
    for (int n = 0; n <= ctx.DataSetCount(); ++n) {
        const QString name = ctx.SelectTableName(n == 0 ? QString() : QString::number(n));
        auto* item = new QTreeWidgetItem(m_list, {QString::number(n) + QStringLiteral("： ") + name, name});
        item->setData(0, Qt::UserRole + 1, n < flags.size() ? QString(flags.at(n)) : QString());
        setItemState(n, n < flags.size() && flags.at(n) == u'0');
    }
}

void fAccountCustomer::setItemState(int index, bool selected) {
    QTreeWidgetItem* item = m_list->topLevelItem(index);
    item->setIcon(0, stateIcon(selected));
    item->setData(0, Qt::UserRole, selected ? kSelected : kUnselect);
}

bool fAccountCustomer::isSelected(int index) const {
    const QTreeWidgetItem* item = m_list->topLevelItem(index);
    return item && item->data(0, Qt::UserRole).toString() == kSelected;
}

void fAccountCustomer::lvwCust_ItemClick(int index) {
    QTreeWidgetItem* item = m_list->topLevelItem(index);
    if (!item || !m_user)
        return;
    if (index == 0 && m_user->attrib() == 1 && isSelected(0)) {
        MsgBox::show(QStringLiteral("「管理者」権限のユーザーは「") + item->text(0) + QStringLiteral("」を選択解除できません。"),
                     MsgBox::vbCritical, QStringLiteral("選択解除不可"), this);
        return;
    }
    const bool select = !isSelected(index);
    setItemState(index, select);
    item->setData(0, Qt::UserRole + 1, select ? QStringLiteral("0") : QStringLiteral("1"));
}

QString fAccountCustomer::NewFlags() const {
    const int stored = m_user ? int(m_user->Value().toString().size()) : 0;
    QString flags;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        flags += m_list->topLevelItem(i)->data(0, Qt::UserRole + 1).toString();
    flags += QString(stored, u'0');
    return flags.left(stored);
}

bool fAccountCustomer::IsChanged() const { return m_user && NewFlags() != m_user->Value().toString(); }

void fAccountCustomer::save() {
    m_user->setAction(1);
    m_user->setValue(NewFlags());
    if (auto* owner = dynamic_cast<IAccountListOwner*>(m_owner)) {
        owner->WriteUsers_Environment();
        owner->RefreshUsersList();
    }
}

void fAccountCustomer::pbOk_Click() {
    if (IsChanged())
        save();
    m_closing = true;
    done(QDialog::Accepted);
}

void fAccountCustomer::pbCancel_Click() {
    if (IsChanged()
        && MsgBox::show(QStringLiteral("設定が変更されています。保存しますか？"), MsgBox::vbYesNo | MsgBox::vbQuestion,
                        QStringLiteral("設定保存確認"), this)
               == MsgBox::vbYes)
        save();
    m_closing = true;
    done(QDialog::Rejected);
}

void fAccountCustomer::reject() {
    if (!m_closing)
        pbCancel_Click();
}
