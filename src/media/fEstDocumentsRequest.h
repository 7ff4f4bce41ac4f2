#pragma once
// Start values of the document window "fEstDocuments" (its sub_load), which shows the
// documents of one property, agent or customer modally.

#include <QStringView>
#include <QtGlobal>

struct fEstDocumentsRequest {
    static constexpr QStringView kWindow = u"fEstDocuments";
    qint32 DocumentsNumber = 0;
    int MasterCallType = 0;
    int UseDocMode = 0; // 0 property, 1 agent, 2 customer
    int MailListMode = 0;
};
