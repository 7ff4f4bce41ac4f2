#pragma once
// "ひな形・署名選択": turns the templates and signatures of 雛形署名マスタ<n> into the
// subject and body of one mail. A caller sets the members, calls SubLoad (one mail) or
// SubLoadAllSendMailer (bulk mail) once and gets "subject||||body" with the fixed keys
// replaced, or "" when the user declined. The window shows itself only when there is
// something to choose (AutoMode: always; RegulationOnly: never); it is modal and reads
// the database only.
//
//     fSignChoice choice;
//     choice.ActionNo = 1;
//     choice.PhMode = 1;
//     const QString text = choice.SubLoad(false);
//
// SubLoad empties the shared customer values of CurrentRecipient unless CustMode (and
// the agent's unless AgentMode); SubLoadAllSendMailer only the customer's name. They
// stay empty afterwards.
//
// Tests stand in for the whole choice with setChooser, or drive the shown window with
// setShowHook (controls by name: VsTemplate, VsSign, rtbSubject, rtbPreview, pbSet,
// pbCancel).

#include <QString>
#include <functional>

class QDialog;

class fSignChoice {
public:
    int ActionNo = 0;          // 動作 of the templates offered
    int PhMode = 0;            // 携帯フラグ of both lists: 1 PC, 2 mobile
    int TemplateNo = -1;       // before: the preset 番号 (below 0: the default); after: the chosen one
    int SignNo = -1;           // the same for the signature
    QString AddContents;       // placed between the template body and the signature
    QString Header;            // kept, not part of the text
    bool CustMode = false;     // the mail is addressed to a customer
    bool AgentMode = false;    // the mail is addressed to an agent
    bool RegulationOnly = false;  // the preset or default without the window (AutoMode overrides)
    bool AutoMode = false;     // always show the window (numbers a caller stores)

    // oneByOne: the text goes to several recipients one by one, whose customer, staff
    // and agent keys stay in it.
    QString SubLoad(bool oneByOne);
    QString SubLoadAllSendMailer();

    // Replaces the whole choice: (choice, oneByOne or bulk, bulk) -> the result; the
    // chooser may set TemplateNo and SignNo. An empty chooser brings the window back.
    using Chooser = std::function<QString(fSignChoice&, bool bulkReplace, bool allSend)>;
    static void setChooser(Chooser chooser);
    // Called in place of the modal run of the window (which is loaded and filled).
    static void setShowHook(std::function<void(QDialog&)> hook);

private:
    class Window;
    QString run();

    bool m_bulk = false;      // SubLoadAllSendMailer
    bool m_oneByOne = false;  // SubLoad(true); kept for the instance's life
};
