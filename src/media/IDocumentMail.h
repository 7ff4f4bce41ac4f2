#pragma once
// What the document window asks of the folders above it: the mail of marked files
// (template choice, then the compose window or the desktop hand-over), the schedule
// rules anchored on a customer's last mail date, the start-up password, and the
// folder-creation dialog over a record folder. The program installs its one instance
// at start (shell/mainmenu/FeatureLinks.cpp); tests install a double. Without an
// instance nothing is mailed, no rule is offered, the password is refused and no
// folder dialog opens.

#include <QString>
#include <QStringList>

class QWidget;

class IDocumentMail {
public:
    virtual ~IDocumentMail() = default;

    struct Mail {
        int OutlookMode = 0;      // 2 the compose window, any other value the hand-over
        QString To;               // "" for property documents
        QString ToListMode;       // "0", "1" or "2" beside To; "" without a recipient
        QString DisplayName;      // the hand-over's recipient name
        QString Subject;
        QString Body;
        QStringList Attachments;  // full paths, one entry each (names may hold ';')
    };
    // The template and signature chooser for "メール送信" (customer placeholders only
    // for customer documents); false when nothing was chosen.
    virtual bool chooseTemplate(QWidget* owner, bool customerPlaceholders, QString& subject, QString& body) = 0;
    // True when the compose window sent or saved the mail, or the hand-over took it.
    virtual bool send(QWidget* owner, const Mail& mail) = 0;
    // Offers the customer's rules anchored on 最終メール送信日.
    virtual void applyMailRules(QWidget* owner, qint32 custNo, const QString& custName) = 0;
    // The start-up password: true when it was given right or none is set.
    virtual bool startupPassword(QWidget* owner) = 0;
    // The folder-creation dialog over a record folder (CallFormMode 1): the folder
    // number text, the starting folder (native) and the document mode. True when a
    // folder was made.
    virtual bool makeDocumentFolder(QWidget* owner, const QString& folderNumber, const QString& startFolder,
                                    int useDocMode) = 0;

    static IDocumentMail* instance();
    static void setInstance(IDocumentMail* links);
};
