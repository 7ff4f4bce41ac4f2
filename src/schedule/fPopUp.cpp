/*
 * Builds the notice once in the constructor; ShowNotice then writes the count, so NewMailCount has
 * to be set before that call. The button hands the whole object, with its public fields, to
 * openMail. Closing also deletes the object, so it must be created with new.
 */
#include "schedule/fPopUp.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "core/shellkt/CustList.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

fPopUp::fPopUp(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("fPopUp"));
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    // Keeps the notice out of Qt's count for quitting on the last closed window, so its timed
    // close cannot end a program whose other windows are hidden.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(2625 / TwipsPerPixel, 495 / TwipsPerPixel);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("shpRect"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(0, 0, width(), height());
    frame->setStyleSheet(QStringLiteral("#shpRect { border: 1px solid #4A6FA5; background: #FFFFE8; }"));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(4, 2, 4, 2);
    m_info = new QLabel(frame);
    m_info->setObjectName(QStringLiteral("pnlNewInformation"));
    m_mailConfirm = new QPushButton(QStringLiteral("確認"), frame);
    m_mailConfirm->setObjectName(QStringLiteral("pbMailConfirm"));
    m_mailConfirm->setFocusPolicy(Qt::NoFocus);
    m_mailConfirm->setFixedWidth(44);
    layout->setSpacing(2);
    layout->addWidget(m_info, 1);
    layout->addWidget(m_mailConfirm);
    connect(m_mailConfirm, &QPushButton::clicked, this, [this] {
        // Without openMail a click does nothing; the click itself never closes the notice.
        if (openMail)
            openMail(*this);
    });

    m_autoUnload = new QTimer(this);
    m_autoUnload->setObjectName(QStringLiteral("timAutoUnload"));
    m_autoUnload->setSingleShot(true);
    connect(m_autoUnload, &QTimer::timeout, this, &QWidget::close);
}

QString fPopUp::CustomerQuery() { return CustListQuery.Sql; }

// A 1920 by 1040 work area and a 175 by 33 window give (1745, 1007).
QPoint fPopUp::NoticePlace(const QRect& workArea, const QSize& window) {
    return {workArea.width() - window.width(), workArea.height() - window.height()};
}

void fPopUp::ShowNotice() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    WindowFrame::moveOuter(this, NoticePlace(area, size()));
    m_info->setText(QStringLiteral(" 新着メール ") + QString::number(NewMailCount) + QStringLiteral("件"));
    m_autoUnload->setInterval(10000);
    // Starting a running timer restarts it, so a repeated call gives the notice its full ten
    // seconds again.
    m_autoUnload->start();
    show();
}
