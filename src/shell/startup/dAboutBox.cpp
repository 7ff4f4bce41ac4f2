/*
 * Shows a small message window that stays on top, with a picture, while the caller goes on
 * working. One window at most is kept in g_box: ShowWindow makes it on first use and afterwards
 * only lays it out anew, and CloseWindow destroys it. layOut does all the sizing and runs a second
 * time if the real window frame turns out different from the one first assumed.
 */
#include "shell/startup/dAboutBox.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "core/syslib/SysLib_windows.h"
#include "mail/mMail_pictures.h"
#include "ui/FormIcon.h"
#include "ui/WindowFrame.h"
#include "ui/Twips.h"
#include "platform/dialogs/MessageService.h"

namespace {

// Turns null by itself when the window is deleted, which is how ShowWindow knows that it must make
// a new one.
QPointer<dAboutBox> g_box;

// The eight pictures of the window: 1 and 2 the program's own, 3 question, 4 warning,
// 6 error, 8 mail; the others the information symbol.
QPixmap pictureOf(int icon) {
    switch (icon) {
    case 1:
    case 2: return FormIcon::icon().pixmap(32, 32);
    case 3: return MsgBox::iconPicture(MsgBox::IconQuestion);
    case 4: return MsgBox::iconPicture(MsgBox::IconWarning);
    case 6: return MsgBox::iconPicture(MsgBox::IconError);
    case 8: return mMail::MailPictures().picture(QStringLiteral("RCV_MAIL")).scaled(32, 32, Qt::KeepAspectRatio);
    default: return MsgBox::iconPicture(MsgBox::IconInformation);
    }
}

} // namespace

dAboutBox::dAboutBox(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("dAboutBox"));
    setWindowTitle(QStringLiteral("＠"));
    m_icon_ = new QLabel(this);
    m_icon_->setObjectName(QStringLiteral("imgIcon"));
    m_icon_->setGeometry(12, 12, 32, 32);
    m_message = new QLabel(QStringLiteral("Message"), this);
    m_message->setObjectName(QStringLiteral("lbMsge"));
}

QString dAboutBox::message() const { return m_message->text(); }

dAboutBox* dAboutBox::current() { return g_box.data(); }

void dAboutBox::layOut(const QString& message, const QString& title, int icon) {
    // 0 stands for the default picture, the program's own icon.
    m_icon = icon == 0 ? 2 : icon;
    const QPixmap pic = pictureOf(m_icon);
    m_icon_->setPixmap(pic);
    m_message->setText(message);
    // Fits the label to the new text before it is measured; otherwise the size set by an earlier
    // layout would count.
    m_message->adjustSize();
    // At least 1, since the divisions below use it.
    const int tpp = std::max<int>(1, TwipsPerPixel);
    // Sizes in pixels from the window's twips: gap 180, margins 360 / 540, minimums 6000 / 600.
    const int iconRight = m_icon_->geometry().right() + 1;
    const int labelLeft = iconRight + 180 / tpp;
    const int labelTop = m_icon_->y() + 4;
    const int labelHeight = std::max(m_message->height(), 600 / tpp);
    // With 15 twips per pixel and a 200 pixel message: iconRight is 44, labelLeft 56, and 200 + 56
    // + 24 = 280 is raised to the minimum of 400.
    const int width = std::max(m_message->width() + labelLeft + 360 / tpp, 6000 / tpp);
    const int height = labelHeight + labelTop + 540 / tpp;
    // Width and height are the outer window's; the label centres in the inside.
    const QSize frame = SysLib::WindowFrameExtra(this);
    const int inner = std::max(1, width - frame.width());
    resize(inner, std::max(1, height - frame.height()));
    const int free = inner - iconRight;
    // Centred in the space right of the picture: with an inside width of 400, free is 356 and a
    // 200 pixel label starts at 78 + 44 = 122.
    m_message->setGeometry((free - m_message->width()) / 2 + iconRight, labelTop, m_message->width(), labelHeight);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        WindowFrame::moveOuter(this, {(s->geometry().width() - width) / 2, (s->geometry().height() - height) / 2});
    setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    setWindowIcon(QIcon(pic));
    (void)labelLeft;
}

void dAboutBox::ShowWindow(const QString& message, const QString& title, int icon) {
    if (!g_box)
        g_box = new dAboutBox;
    g_box->layOut(message, title, icon);
    const QSize frame = SysLib::WindowFrameExtra(g_box);
    g_box->show();
    g_box->repaint();
    // Lets the window appear although the caller has not returned to the event loop; user input is
    // held back, so no click or key starts another command meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The frame is known once the manager has framed the window: the outer size is laid
    // out again then.
    WindowFrame::whenFramed(g_box, [box = QPointer<dAboutBox>(g_box), frame, message, title, icon] {
        if (box && SysLib::WindowFrameExtra(box) != frame) {
            box->layOut(message, title, icon);
            box->repaint();
        }
    });
}

void dAboutBox::CloseWindow() {
    if (g_box) {
        g_box->hide();
        delete g_box.data();
    }
}
