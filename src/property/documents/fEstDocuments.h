#pragma once
// The document window of a property, a customer or an agent, in its least form: the
// record's document folder (created when missing) is handed to the desktop's file
// manager through Launcher::openDocument; nothing is mailed from here.
//
//     fEstDocuments docs;
//     docs.DocumentsNumber = no; docs.UseDocMode = 2; docs.MailListMode = 0;
//     const bool mailed = docs.sub_load();

#include <QString>
#include <cstdint>

class fEstDocuments {
public:
    std::int32_t DocumentsNumber = 0;
    std::int16_t MasterCallType = 0;
    // 2: customer documents (CustFileManager\<number>\).
    std::int16_t UseDocMode = 0;
    // 0: the customer's addresses from CurrentCustomer.
    std::int16_t MailListMode = 0;

    // The folder of the number for the mode (a system path ending with '\'); "" for a
    // number below 1 or a mode without a folder here.
    QString DocumentFolder() const;
    // Opens the folder (made when missing); true when documents were mailed.
    bool sub_load();
};
