// The matching window in its least form: the hand-over from its caller and the
// call-backs at its close.

#include "matching/window/fCustMatch.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/shellkt/CurrentCustomer.h"
#include "matching/wish/mMatchingHelper.h"

namespace {

std::function<fCustMatch*()>& factory() {
    static std::function<fCustMatch*()> f;
    return f;
}

} // namespace

fCustMatch::fCustMatch(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fCustMatch"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("顧客マッチング"));
    auto* v = new QVBoxLayout(this);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("lblCustInfo"));
    m_info->setTextFormat(Qt::PlainText);
    v->addWidget(m_info, 1);
    auto* close = new QPushButton(QStringLiteral(" 閉じる"), this);
    close->setObjectName(QStringLiteral("pbClose"));
    v->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

fCustMatch::~fCustMatch() = default;

fCustMatch* fCustMatch::create() {
    if (factory())
        return factory()();
    return new fCustMatch;
}

void fCustMatch::setFactory(std::function<fCustMatch*()> f) { factory() = std::move(f); }

void fCustMatch::SubLoad(QWidget* owner, WishArray& wishes) {
    m_owner = owner;
    m_wishes = &wishes;
    m_info->setText(infoText());
    show();
    raise();
    activateWindow();
}

QString fCustMatch::infoText() const {
    const CurrentCustomerRecord& c = CurrentCustomer;
    QStringList lines = {QStringLiteral("顧客番号：") + QString::number(c.CustNo), QStringLiteral("氏名：") + c.CustName,
                         QStringLiteral("担当者：") + c.Tanto,                     QStringLiteral("ランク：") + c.Rank,
                         QStringLiteral("TEL：") + CustTel,                        QStringLiteral("FAX：") + CustFax,
                         QStringLiteral("会社・学校名：") + CustOffice,            QStringLiteral("部署名：") + CustSection,
                         QStringLiteral("メモ：") + c.Memo};
    QStringList chosen;
    for (int i = 0; i < 10; ++i)
        if (Matching[std::size_t(i)] == 1 && m_wishes != nullptr &&
            mMatchingHelper::HasMatchingCondition((*m_wishes)[std::size_t(i)], mMatchingHelper::KindCounts))
            chosen << QStringLiteral("第%1希望").arg(i + 1);
    lines << QStringLiteral("マッチング希望：") + (chosen.isEmpty() ? QStringLiteral("なし") : chosen.join(u'、'));
    return lines.join(u'\n');
}

void fCustMatch::closeEvent(QCloseEvent* e) {
    if (!m_calledBack) {
        m_calledBack = true;
        QPointer<QWidget> owner = m_owner;
        if (CustListLoad == 0 && owner) {
            if (auto* o = dynamic_cast<ICustMatchOwner*>(owner.data())) {
                if (MailsCreated)
                    o->ReloadMail();
                if (SchedulesCreated)
                    o->ReloadSchedul(false);
                o->RcpHtyLstSet();
            }
        }
        if (owner)
            owner->show();
        m_wishes = nullptr;
    }
    e->accept();
}
