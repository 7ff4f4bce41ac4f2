#pragma once
// The program's application object. Every event of the program passes its notify():
// an AppError or other std::exception a slot or event handler lets escape is caught
// there, written to the text log and shown in one error box under the name of the
// window it happened in, and the program goes on. The windows' own catch blocks come
// first; this is only the last guard, so that no single failed command ends the
// program.

#include <QApplication>
#include <functional>

class QTranslator;

class KtApplication : public QApplication {
public:
    KtApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The guard itself: runs deliver (the delivery of one event to receiver) and
    // returns its result; an error it throws is logged and shown as above and the
    // event counts as not handled.
    static bool deliverGuarded(QObject* receiver, const std::function<bool()>& deliver);

    // The name an error box of the guard carries: the title of the window receiver
    // belongs to, else its object name, else its class name.
    static QString windowName(QObject* receiver);

    // Qt's own texts (standard buttons, the print and file dialogs, context menus) in
    // Japanese: installs qtbase_ja from Qt's translations folder (Debian's
    // qt6-translations-l10n) on the running application and returns it, owned by the
    // application; nullptr when the file is missing (the texts stay English).
    static QTranslator* installQtTranslations();
};
