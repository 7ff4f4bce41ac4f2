#include "customer/register/cCustMailHistory.h"

#include "mail/mMail_history.h"
#include "mail/mMail_list.h"
#include "mail/mMail_pictures.h"
#include "ui/grid/FlexGrid.h"

QString cCustMailHistory::MakeMailHistoryList(const QString& custNo, FlexGrid& list) {
    if (list.ColIndex(QStringLiteral("GOID")) < 0) {
        mMail::SetupMailHistoryGrid(list, mMail::MailPictures());
        mMail::LoadGridColumnLayout(QStringLiteral("Cust-Mail"), list, QStringLiteral("ML"));
    }
    return mMail::MakeMailHistoryList(custNo, list, mMail::MailPictures(), {}, QStringLiteral("OR"),
                                      QStringLiteral("全て"), QStringLiteral("受信日時"), QStringLiteral("DESC"), 0);
}

QString cCustMailHistory::GetMailHistoryCount(const QString& custNo) {
    return mMail::GetMailHistoryCount(custNo, {}, QStringLiteral("OR"), 0, 0);
}

void cCustMailHistory::install() {
    // One installed already (a test's double) stays.
    static cCustMailHistory instance;
    if (fCustMast::mailHistory() == nullptr)
        fCustMast::setMailHistory(&instance);
}
