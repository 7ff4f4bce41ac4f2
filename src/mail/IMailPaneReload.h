#pragma once
// A window with a mail pane of its own (the customer register, the agent register):
// the mail main window asks it to reload the pane after it changed a listed mail's
// flag mark.

#include <QApplication>
#include <QWidget>

class IMailPaneReload {
public:
    virtual ~IMailPaneReload() = default;
    virtual void ReloadMail() = 0;

    // Reloads the pane of every loaded window of the name (the shared register and the
    // ones opened for a customer alike).
    static void reloadAll(QStringView windowName) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (QString::fromLatin1(w->metaObject()->className()) == windowName)
                if (auto* pane = dynamic_cast<IMailPaneReload*>(w))
                    pane->ReloadMail();
    }
};
