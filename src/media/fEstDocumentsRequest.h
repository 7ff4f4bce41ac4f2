#pragma once
// Start values of the document window "fEstDocuments" (its sub_load), which shows the
// documents of one property, agent or customer modally. MasterCallType 2 or ReadOnly
// opens it read-only; *Mailed (when given) receives whether documents were mailed.

#include <QStringView>
#include <QtGlobal>

struct fEstDocumentsRequest {
    static constexpr QStringView kWindow = u"fEstDocuments";
    qint32 DocumentsNumber = 0;
    int MasterCallType = 0;
    int UseDocMode = 0; // 0 property, 1 agent, 2 customer
    int MailListMode = 0;
    bool ReadOnly = false;
    bool* Mailed = nullptr;
};
