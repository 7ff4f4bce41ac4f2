/*
 * Asks an OK/Cancel question in a small window and turns the answer into a bool. ShowBox() shows
 * the box and spins a local event loop; the button slots and closeEvent() all end in done(), which
 * sets m_done and emits answered() to stop that loop. Only cmdOk_Click() sets m_result, so every
 * other ending counts as Cancel.
 */
#include "shell/startup/dExitBox.h"
#include "core/syslib/SysLib_windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHideEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/NormalPointer.h"
#include "ui/FormIcon.h"

dExitBox::dExitBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("dExitBox"));
    auto* grid = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setPixmap(FormIcon::icon().pixmap(32, 32));  // the program's own picture
    auto* msg0 = new QLabel(QStringLiteral("プログラムを終了します"), this);
    msg0->setObjectName(QStringLiteral("Msg1(0)"));
    auto* msg1 = new QLabel(QStringLiteral("よろしいですか？"), this);
    msg1->setObjectName(QStringLiteral("Msg1(1)"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    grid->addWidget(icon, 0, 0, 2, 1);
    grid->addWidget(msg0, 0, 1, 1, 2);
    grid->addWidget(msg1, 1, 1, 1, 2);
    grid->addWidget(m_ok, 2, 1);
    grid->addWidget(m_cancel, 2, 2);
    setTabOrder(m_cancel, m_ok);
    m_cancel->setFocus();
    connect(m_ok, &QPushButton::clicked, this, &dExitBox::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &dExitBox::cmdCancel_Click);
}

void dExitBox::cmdOk_Click() {
    // Set before accept(), which runs done() and emits answered(), so a listener already sees the
    // right result().
    m_result = true;
    accept();
}

void dExitBox::cmdCancel_Click() { reject(); }

void dExitBox::closeEvent(QCloseEvent* e) {
    // The close itself is refused and reject() hides the box instead, so the title bar ends in
    // done() like the buttons.
    e->ignore();
    reject();
}

// The buttons and the title bar all end here; a hide from elsewhere ends the wait too.
void dExitBox::done(int r) {
    m_done = true;
    QDialog::done(r);
    emit answered();
}

void dExitBox::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    // done() hides the box too, but has set m_done by then, so answered() is not emitted twice.
    // Spontaneous hides come from the window system and leave the question open.
    if (!e->spontaneous() && !m_done) {
        m_done = true;
        emit answered();
    }
}

bool dExitBox::ShowBox(QWidget* owner, const QString& caption) {
    // Scripted answers (tests) go through the message service like every box.
    MsgBox::Request req{QStringLiteral("プログラムを終了します\nよろしいですか？"), MsgBox::vbOKCancel | MsgBox::vbQuestion,
                        caption};
    int answer = 0;
    if (MsgBox::scripted(req, answer))
        return answer == MsgBox::vbOK;
    MsgBox::NormalPointer pointer;
    if (owner)
        owner->setEnabled(false);
    QPointer<dExitBox> box = new dExitBox;
    box->setWindowTitle(caption);
    box->adjustSize();
    SysLib::CentreOnScreen(box);
    // Waits, letting window events run, until the box is answered or gone.
    QEventLoop loop;
    connect(box, &dExitBox::answered, &loop, &QEventLoop::quit);
    connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
    box->show();
    box->m_cancel->setFocus();
    // A quit() that comes before exec() has no effect, so a box already answered must not enter
    // the loop.
    if (box && !box->m_done)
        loop.exec();
    // box is null when something else deleted it during the wait; that counts as Cancel.
    const bool result = box && box->m_result;
    if (owner) {
        owner->setEnabled(true);
        if (!result) {
            owner->show();
            owner->activateWindow();
        }
    }
    delete box.data();
    return result;
}
