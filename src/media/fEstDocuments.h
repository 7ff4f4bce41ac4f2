#pragma once
// The document window of a property, an agent or a customer, in its least form: the
// record's document folder (FileManager\<n>\ for a property, Agent\<n>\ for an agent,
// CustFileManager\<n>\ for a customer; made when missing) is handed to the desktop's
// file manager through Launcher::openDocument. Nothing is mailed from here, so sub_load
// never reports a mailing. Opened through the window registry with fEstDocumentsRequest.

#include <QString>
#include <cstdint>

struct fEstDocumentsRequest;

class fEstDocuments {
public:
    std::int32_t DocumentsNumber = 0;
    int MasterCallType = 0;
    int UseDocMode = 0;    // 0 property, 1 agent, 2 customer
    int MailListMode = 0;  // 0: the customer's addresses from CurrentCustomer

    explicit fEstDocuments(const fEstDocumentsRequest& request);

    // The folder of the number for the mode (a system path ending with '\'); "" for a
    // number below 1 or an unknown mode.
    QString DocumentFolder() const;
    // Opens the folder; true when documents were mailed.
    bool sub_load();

    // The factory of fEstDocumentsRequest: opens the folder, leaves no window.
    static void registerWindow();
};
