#include "mail/fSignMast.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/vb/AppError.h"

namespace {

enum Role { SubjectRole = Qt::UserRole + 1, BodyRole };

std::function<void(fSignMast&)>& showHook() {
    static std::function<void(fSignMast&)> hook;
    return hook;
}

} // namespace

fSignMast& fSignMast::instance() {
    static QPointer<fSignMast> s_instance;
    if (!s_instance)
        s_instance = new fSignMast();
    return *s_instance;
}

void fSignMast::setShowHook(std::function<void(fSignMast&)> hook) { showHook() = std::move(hook); }

fSignMast::fSignMast() : QDialog(nullptr) {
    setObjectName(QStringLiteral("fSignMast"));
    setWindowTitle(QStringLiteral("ひな形、署名設定"));
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstSign"));
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pbSelect = new QPushButton(QStringLiteral("選択"), this);
    m_pbSelect->setObjectName(QStringLiteral("pbSelect"));
    m_pbClose = new QPushButton(QStringLiteral("閉じる"), this);
    m_pbClose->setObjectName(QStringLiteral("pbClose"));
    buttons->addWidget(m_pbSelect);
    buttons->addWidget(m_pbClose);
    layout->addLayout(buttons);
    connect(m_pbSelect, &QPushButton::clicked, this, &fSignMast::pbSelect_Click);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &fSignMast::pbSelect_Click);
    connect(m_pbClose, &QPushButton::clicked, this, &fSignMast::reject);
    resize(520, 380);
}

void fSignMast::Form_Load() {
    Body.clear();
    Subject.clear();
    m_list->clear();
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        const QString table = ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("雛形署名マスタ")));
        rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + table
                                  + QStringLiteral(" WHERE 切替フラグ=? ORDER BY 携帯フラグ, 動作, 表示順, ID"),
                              ldb::RecordsetKind::Snapshot, 0, {SignMode == 2 ? 2 : 1});
        for (; !rs.eof(); rs.moveNext()) {
            auto* item = new QListWidgetItem(rs[u"タイトル"].text(), m_list);
            item->setData(SubjectRole, rs[u"件名"].text());
            item->setData(BodyRole, rs[u"本体"].text());
        }
        mShellKt::CloseObjects(db, rs);
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fSignMast.Form_Load")});
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void fSignMast::showModal(QWidget* owner) {
    Form_Load();
    if (showHook()) {
        showHook()(*this);
        return;
    }
    if (owner != parentWidget())
        setParent(owner, windowFlags() | Qt::Dialog);
    exec();
}

int fSignMast::entryCount() const { return m_list->count(); }

void fSignMast::selectEntry(int index) { m_list->setCurrentRow(index); }

void fSignMast::pbSelect_Click() {
    QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    Subject = item->data(SubjectRole).toString();
    Body = item->data(BodyRole).toString();
    accept();
}

void fSignMast::reject() {
    Body.clear();
    QDialog::reject();
}
