// The customer search dialog in its least form.

#include "customer/search/fCustSrch.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "core/shellkt/CustList.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/StoreTables.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/SqlText.h"
#include "matching/list/fCustListRequest.h"
#include "ui/WindowRegistry.h"

namespace {

// The combo's entries and their stored 顧客種別 (-1: every kind).
constexpr int kKinds[] = {-1, 0, 3, 1, 2};

} // namespace

fCustSrch::fCustSrch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fCustSrch"));
    setWindowTitle(QStringLiteral("顧客検索"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("氏名・フリガナ"), this), 0, 0);
    m_name = new VbTextBox(QStringLiteral("txtName"), this);
    g->addWidget(m_name, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("種別"), this), 1, 0);
    m_kind = new VbComboBox(QStringLiteral("cmbKind"), this, false);
    for (const char16_t* k : {u"全て", u"通常", u"商談中", u"成約済", u"客止め"})
        m_kind->addItem(QString::fromUtf16(k));
    m_kind->setCurrentIndex(0);
    g->addWidget(m_kind, 1, 1);
    auto* search = new QPushButton(QStringLiteral(" 検索"), this);
    search->setObjectName(QStringLiteral("pbSearch"));
    auto* close = new QPushButton(QStringLiteral(" 閉じる"), this);
    close->setObjectName(QStringLiteral("pbClose"));
    auto* list = new QPushButton(QStringLiteral(" リスト作成"), this);
    list->setObjectName(QStringLiteral("pbListMake"));
    g->addWidget(search, 2, 0);
    g->addWidget(list, 3, 0);
    g->addWidget(close, 2, 1, Qt::AlignRight);
    connect(search, &QPushButton::clicked, this, &fCustSrch::pbSearch_Click);
    connect(list, &QPushButton::clicked, this, &fCustSrch::pbListMake_Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void fCustSrch::registerWindow() {
    WindowRegistry::registerFactory<fCustSrchRequest>([](const FeatureRequest& from, const fCustSrchRequest& r) -> QWidget* {
        auto* dialog = new fCustSrch(from.menu);
        const QPointer<QWidget> owner = r.Owner;
        connect(dialog, &fCustSrch::Closed, dialog, [dialog, owner](bool searched) {
            if (auto* back = dynamic_cast<ICustSrchOwner*>(owner.data()); searched && back != nullptr)
                back->CustSrchReturn(dialog);
        });
        dialog->SubLoad(r.Owner != nullptr ? r.Owner : from.menu, r.ConditionMode, r.ContractMode);
        return dialog;
    });
}

void fCustSrch::SubLoad(QWidget* owner, bool blnChangeSQL, bool blnSeiyakuMode) {
    Q_UNUSED(owner);
    Q_UNUSED(blnSeiyakuMode);
    m_changeSql = blnChangeSQL;
    setModal(false);
    show();
    raise();
    activateWindow();
}

QString fCustSrch::BuildSql() const {
    QStringList where;
    const QString name = m_name->text().trimmed();
    if (!name.isEmpty()) {
        const QString pattern = ldb::sqltext::quoteText(u'*' + ldb::sqltext::escapeLike(name) + u'*');
        where << QStringLiteral("(氏名 LIKE ") + pattern + QStringLiteral(" OR 氏名フリガナ LIKE ") + pattern + u')';
    }
    const int i = m_kind->currentIndex();
    if (i > 0 && i < int(std::size(kKinds)))
        where << QStringLiteral("顧客種別=") + QString::number(kKinds[i]);
    QString sql = QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ"));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return sql;
}

void fCustSrch::pbSearch_Click() {
    if (!m_changeSql)
        CustListQuery.Sql = BuildSql();
    m_searched = true;
    close();
}

void fCustSrch::pbListMake_Click() {
    CustListQuery.Sql = BuildSql();
    setCursor(Qt::WaitCursor);
    setEnabled(false);
    QWidget* list = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, fCustListRequest{.FromSearch = true}, list);
    setEnabled(true);
    unsetCursor();
    close();
}

void fCustSrch::closeEvent(QCloseEvent* e) {
    e->accept();
    emit Closed(m_searched);
}
