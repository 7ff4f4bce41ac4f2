#include "stepmail/scenarios/fStpCategory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/log/cLogger2.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "stepmail/scenarios/ScenarioWindows.h"
#include "ui/WindowRegistry.h"
#include "platform/text/VbString.h"
#include "platform/vb/AppError.h"
#include "stepmail/shared/mStepmailHelper.h"

namespace {

constexpr int kIdRole = Qt::UserRole + 1;     // 区分ID, 0 for a new entry
constexpr int kNameRole = Qt::UserRole + 2;   // 区分名 as read
constexpr int kOrderRole = Qt::UserRole + 3;  // 表示順 as read

std::function<void(fStpCategory&)>& showHook() {
    static std::function<void(fStpCategory&)> hook;
    return hook;
}

void reportError(const AppError& e, const QString& procedure, const QString& caption) {
    Logger().WarnOut(procedure, e.number(), e.description(), e.source());
    if (e.number() != 3050)
        showError(e, {.title = caption, .lineBreak = QStringLiteral("\r\n")});
}

} // namespace

fStpCategory::fStpCategory(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fStpCategory"));
    setWindowTitle(QStringLiteral("ステップメール - 区分設定"));
    auto* layout = new QGridLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstCategory"));
    layout->addWidget(m_list, 0, 0, 6, 1);
    m_txtName = new VbTextBox(QStringLiteral("txtName"), this);
    layout->addWidget(m_txtName, 6, 0);
    auto button = [&](const char* name, const QString& caption, int row, void (fStpCategory::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b, row, 1);
        connect(b, &QPushButton::clicked, this, slot);
    };
    button("pbAppend", QStringLiteral("追加"), 0, &fStpCategory::pbAdd_Click);
    button("pbEdit", QStringLiteral("名称変更"), 1, &fStpCategory::pbRename_Click);
    button("pbDelete", QStringLiteral("削除"), 2, &fStpCategory::pbDelete_Click);
    button("pbUp", QStringLiteral("↑"), 3, &fStpCategory::pbUp_Click);
    button("pbDown", QStringLiteral("↓"), 4, &fStpCategory::pbDown_Click);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("pbOk"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("pbCancel"));
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom, 7, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &fStpCategory::pbOK_Click);
    connect(cancel, &QPushButton::clicked, this, &fStpCategory::pbCancel_Click);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            m_txtName->setText(m_list->item(row)->text());
    });
}

void fStpCategory::registerWindow() {
    WindowRegistry::registerFactory<fStpCategoryRequest>(
        [](const FeatureRequest& from, const fStpCategoryRequest& r) -> QWidget* {
            const bool saved = ShowDlg(r.owner != nullptr ? r.owner : from.menu);
            if (r.saved != nullptr)
                *r.saved = saved;
            return nullptr;
        });
}

void fStpCategory::setShowHook(std::function<void(fStpCategory&)> hook) { showHook() = std::move(hook); }

bool fStpCategory::ShowDlg(QWidget* owner) {
    fStpCategory dlg(owner);
    dlg.Form_Load();
    if (showHook())
        showHook()(dlg);
    else
        dlg.exec();
    return dlg.saved();
}

void fStpCategory::Form_Load() {
    m_list->clear();
    m_removed.clear();
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(QStringLiteral("SELECT * FROM ステップメール区分マスタ WHERE 分割番号=? ORDER BY 表示順, 区分ID"),
                              ldb::RecordsetKind::Snapshot, 0, {mStepmailHelper::StoreNumber()});
        for (; !rs.eof(); rs.moveNext()) {
            auto* item = new QListWidgetItem(rs[u"区分名"].text(), m_list);
            item->setData(kIdRole, int(rs[u"区分ID"].toLong(0)));
            item->setData(kNameRole, item->text());
            item->setData(kOrderRole, int(rs[u"表示順"].toLong(0)));
        }
        mShellKt::CloseObjects(db, rs);
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        reportError(e, QStringLiteral("fStpCategory.Form_Load"), windowTitle());
    }
}

void fStpCategory::pbAdd_Click() {
    const QString name = VbString::Trim(m_txtName->text());
    if (name.isEmpty())
        return;
    auto* item = new QListWidgetItem(name, m_list);
    item->setData(kIdRole, 0);
    m_list->setCurrentItem(item);
}

void fStpCategory::pbRename_Click() {
    const QString name = VbString::Trim(m_txtName->text());
    if (QListWidgetItem* item = m_list->currentItem(); item && !name.isEmpty())
        item->setText(name);
}

void fStpCategory::pbDelete_Click() {
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    QListWidgetItem* item = m_list->takeItem(row);
    if (const int id = item->data(kIdRole).toInt(); id > 0)
        m_removed << id;
    delete item;
}

void fStpCategory::pbUp_Click() {
    const int row = m_list->currentRow();
    if (row <= 0)
        return;
    QListWidgetItem* item = m_list->takeItem(row);
    m_list->insertItem(row - 1, item);
    m_list->setCurrentRow(row - 1);
}

void fStpCategory::pbDown_Click() {
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_list->count() - 1)
        return;
    QListWidgetItem* item = m_list->takeItem(row);
    m_list->insertItem(row + 1, item);
    m_list->setCurrentRow(row + 1);
}

void fStpCategory::pbOK_Click() {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        const std::int32_t store = mStepmailHelper::StoreNumber();
        const QVariant now = Clock::now(), user = WindowsUserName();
        // Written from the list as it stands: a failed save leaves the list and the
        // removals as they were before OK, so OK again writes all of them.
        ldb::Transaction tx(db);
        for (const std::int32_t id : std::as_const(m_removed))
            db.execute(QStringLiteral("DELETE FROM ステップメール区分マスタ WHERE 区分ID=? AND 分割番号=?"), {id, store});
        for (int i = 0; i < m_list->count(); ++i) {
            const QListWidgetItem* item = m_list->item(i);
            const int id = item->data(kIdRole).toInt();
            if (id <= 0)
                db.execute(QStringLiteral("INSERT INTO ステップメール区分マスタ (区分名,表示順,分類,分割番号,更新日時,更新者) "
                                          "VALUES (?,?,0,?,?,?)"),
                           {item->text(), i + 1, store, now, user});
            else if (item->text() != item->data(kNameRole).toString() || item->data(kOrderRole).toInt() != i + 1)
                db.execute(QStringLiteral("UPDATE ステップメール区分マスタ SET 区分名=?,表示順=?,更新日時=?,更新者=? "
                                          "WHERE 区分ID=? AND 分割番号=?"),
                           {item->text(), i + 1, now, user, id, store});
        }
        tx.commit();
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db);
        reportError(e, QStringLiteral("fStpCategory.pbOK_Click"), QStringLiteral("保存失敗"));
        return;
    }
    m_saved = true;
    accept();
}

void fStpCategory::pbCancel_Click() {
    m_saved = false;
    reject();
}

void fStpCategory::selectEntry(int index) { m_list->setCurrentRow(index); }

void fStpCategory::setNameText(const QString& text) { m_txtName->setText(text); }

QStringList fStpCategory::names() const {
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}
