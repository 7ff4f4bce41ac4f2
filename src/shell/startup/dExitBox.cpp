#include "shell/startup/dExitBox.h"
#include "core/syslib/SysLib_windows.h"

#include <QApplication>
#include <QCloseEvent>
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
    m_cancel->setDefault(true);
    m_cancel->setFocus();
    connect(m_ok, &QPushButton::clicked, this, &dExitBox::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &dExitBox::cmdCancel_Click);
}

void dExitBox::cmdOk_Click() {
    m_result = true;
    m_done = true;
}

void dExitBox::cmdCancel_Click() { m_done = true; }

void dExitBox::closeEvent(QCloseEvent* e) {
    m_done = true;
    e->ignore();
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
    box->show();
    box->m_cancel->setFocus();
    while (box && !box->m_done)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
    const bool result = box && box->m_result;
    if (owner) {
        owner->setEnabled(true);
        if (!result)
            owner->show();
    }
    delete box.data();
    return result;
}
