#include "core/dialogs/dProgressBox.h"

#include "core/syslib/SysLib_windows.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

QPointer<dProgressBox>& shared() {
    static QPointer<dProgressBox> box;
    return box;
}

int& forceZOrder() {
    static int value = 0;
    return value;
}

int px(double twips) { return twipsToPixels(twips); }

const int kFrames[3] = {7, 7, 15};

// One 32 x 32 frame of the matching pictures: 0 a book whose pages turn,
// 1 a stack of cards that grows, 2 a pencil writing lines on a sheet.
QPixmap animationFrame(int strip, int frame) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    switch (strip) {
    case 0: {
        p.setBrush(Qt::white);
        p.drawRect(2, 8, 13, 18);
        p.drawRect(17, 8, 13, 18);
        const int x = 16 + (frame - 3) * 4; // the turning page
        p.drawLine(16, 26, x, 6);
        break;
    }
    case 1:
        p.setBrush(QColor(255, 255, 200));
        for (int i = 0; i <= frame; ++i)
            p.drawRect(6, 26 - i * 3, 20, 4);
        break;
    default: {
        p.setBrush(Qt::white);
        p.drawRect(4, 2, 22, 28);
        const int lines = frame / 3;
        for (int i = 0; i <= lines; ++i) {
            const int len = i < lines ? 16 : 4 + (frame % 3) * 6;
            p.drawLine(7, 6 + i * 5, 7 + len, 6 + i * 5);
        }
        p.setBrush(QColor(230, 180, 40));
        const int tipX = 7 + (4 + (frame % 3) * 6), tipY = 6 + lines * 5;
        p.drawPolygon(QPolygon({QPoint(tipX, tipY), QPoint(tipX + 4, tipY - 2), QPoint(tipX + 2, tipY - 4)}));
        break;
    }
    }
    return pm;
}

bool isMatchingOwner(const QString& name) {
    return name == u"fCustList" || name == u"fEstMatch" || name == u"fCustMatch";
}

} // namespace

dProgressBox& dProgressBox::instance() {
    QPointer<dProgressBox>& box = shared();
    if (!box)
        box = new dProgressBox;
    return *box;
}

bool dProgressBox::isLoaded() { return !shared().isNull(); }

void dProgressBox::setForceZOrder(int value) { forceZOrder() = value; }

bool dProgressBox::forcedToFront() const { return m_topMost || forceZOrder() == 1; }

dProgressBox::dProgressBox() : QDialog(nullptr) {
    setObjectName(QStringLiteral("dProgressBox"));
    setModal(false);
    // The window's font is the message's: ＭＳ Ｐゴシック 27.75 pt, regular (the face is
    // mapped to an installed Japanese one, mWin32Api::InstallFontAliases).
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSizeF(27.75);
    f.setWeight(QFont::Normal);
    setFont(f);

    m_msg = new QLabel(QStringLiteral("Message"), this);
    m_msg->setObjectName(QStringLiteral("lbMsge"));
    m_msg->setTextFormat(Qt::PlainText);
    // The text starts at the label's top, as in a label sized to its text.
    m_msg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_msg->move(px(1920), px(180));

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pgbCount"));
    m_bar->setTextVisible(false);
    m_bar->setGeometry(px(180), px(1020), px(5535), px(315));

    m_cancel = new QPushButton(QStringLiteral("中止"), this);
    m_cancel->setObjectName(QStringLiteral("pbCancel"));
    QFont bf(QStringLiteral("ＭＳ Ｐゴシック"));
    bf.setPointSizeF(9);
    m_cancel->setFont(bf);
    m_cancel->setAutoDefault(false);
    m_cancel->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 128);"));
    m_cancel->setGeometry(px(2340), px(1500), px(1215), px(375));
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_abort = true; });

    for (int i = 0; i < 3; ++i) {
        m_anim[i] = new QLabel(this);
        m_anim[i]->setObjectName(QStringLiteral("ssAnimation(%1)").arg(i));
        m_anim[i]->setAlignment(Qt::AlignCenter);
        m_anim[i]->setGeometry(px(225), px(i == 2 ? 180 : 150), px(795), px(675));
        m_anim[i]->hide();
    }
    m_dmy = new QWidget(this);
    m_dmy->setObjectName(QStringLiteral("dmy"));
    m_dmy->setFocusPolicy(Qt::StrongFocus);
    m_dmy->setGeometry(px(960), px(1560), px(255), px(195));

    m_animTimer = new QTimer(this);
    m_animTimer->setInterval(100);
    connect(m_animTimer, &QTimer::timeout, this, &dProgressBox::nextFrame);
}

void dProgressBox::OpenWindow(QWidget* owner, const QString& message, int maximum, const QString& title,
                              bool showAbortButton, bool topMost) {
    m_owner = owner;
    if (m_owner)
        m_owner->setEnabled(false);
    // Every opening stores its values; the layout runs once, when the window loads. A
    // window reopened after HideWindow keeps its size and caption but counts to the new
    // maximum.
    m_maximum = maximum;
    m_message = message;
    m_title = title;
    m_button = showAbortButton;
    m_topMost = topMost;
    if (!m_laidOut)
        layoutWindow();
    else
        m_bar->setMaximum(std::max(0, m_maximum));
    applyOwnerLook();
    // Owned by the owner's window: the owner given before the first show, as the window
    // manager reads the owner only when a dialog-type window is mapped, so a click on the
    // disabled owner does not raise it over the bar and its 中止.
    QWindow* ownerWindow = m_owner ? m_owner->window()->windowHandle() : nullptr;
    if (ownerWindow) {
        if (!windowHandle())
            createWinId();
        if (windowHandle()->transientParent() != ownerWindow) {
            if (isVisible())
                hide();
            windowHandle()->setTransientParent(ownerWindow);
        }
    }
    show();
    if (m_button)
        m_cancel->setFocus();
    else
        m_dmy->setFocus();
}

void dProgressBox::layoutWindow() {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (m_topMost)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);

    m_msg->setText(m_message);
    m_msg->adjustSize();
    m_msg->resize(m_msg->width(), std::max(m_msg->height(), px(600)));
    const int barTop = m_msg->y() + m_msg->height() + px(180);
    m_bar->move(m_bar->x(), barTop);
    m_bar->setRange(0, std::max(0, m_maximum));
    m_bar->setValue(0);
    const int buttonTop = barTop + m_bar->height() + px(180);
    m_cancel->move(m_cancel->x(), buttonTop);
    m_cancel->setVisible(m_button);
    m_cancel->setEnabled(m_button);

    const int width = std::max(m_msg->width() + px(360), px(6000));
    const int height = (m_button ? buttonTop + m_cancel->height() : barTop + m_bar->height()) + px(540);
    // Width and height are the outer size; the controls centre in the inside (again once
    // the window manager has framed the window). The window is centred once, when it is
    // laid out, and again with its real frame at its first framed fit only: shown again
    // after a hide, it stays where it was, also where the user moved it.
    setWindowTitle(m_title.isEmpty() ? QApplication::applicationDisplayName() : m_title);
    m_centrePending = true;
    // The message keeps the left edge of its laid-out width when a matching owner's smaller
    // font sizes it again.
    const int messageWidth = m_msg->width();
    WindowFrame::setFixedOuterSize(this, width, height, [this, messageWidth] {
        for (QWidget* w : {static_cast<QWidget*>(m_msg), static_cast<QWidget*>(m_bar), static_cast<QWidget*>(m_cancel)})
            w->move((this->width() - (w == m_msg ? messageWidth : w->width())) / 2, w->y());
        if (!m_centrePending)
            return;
        SysLib::CentreOnScreen(this);
        if (WindowFrame::isFramed(this))
            m_centrePending = false;
    });
    m_laidOut = true;
}

void dProgressBox::applyOwnerLook() {
    // The matching windows get a smaller message, sized to its text at its left edge and
    // top 220; the window keeps its size.
    if (!m_owner || !isMatchingOwner(m_owner->objectName()))
        return;
    QFont f = m_msg->font();
    f.setPointSizeF(22);
    m_msg->setFont(f);
    m_msg->setGeometry(m_msg->x(), px(220), m_msg->sizeHint().width(), m_msg->sizeHint().height());
    m_bar->setMaximum(std::max(0, m_maximum));
}

void dProgressBox::showPicture() {
    const QString name = m_owner ? m_owner->objectName() : QString();
    const int strip = name == u"fCustList" ? 2 : (name == u"fEstMatch" || name == u"fCustMatch") ? 0 : -1;
    for (int i = 0; i < 3; ++i)
        m_anim[i]->setVisible(i == strip);
    if (strip < 0) {
        m_animTimer->stop();
        return;
    }
    if (!m_animTimer->isActive()) {
        m_anim[strip]->setPixmap(animationFrame(strip, m_frame % kFrames[strip]));
        m_animTimer->start();
    }
}

void dProgressBox::nextFrame() {
    for (int i = 0; i < 3; ++i)
        if (m_anim[i]->isVisible()) {
            m_frame = (m_frame + 1) % kFrames[i];
            m_anim[i]->setPixmap(animationFrame(i, m_frame));
        }
}

void dProgressBox::HoldUserInput() {
    m_holdInput = true;
    if (!isVisible())
        setWindowModality(Qt::ApplicationModal);
}

void dProgressBox::ShowWindow(int position) {
    if (position >= 0 && position <= m_maximum)
        m_bar->setValue(position);
    if (m_owner)
        m_owner->setEnabled(false);
    showPicture();
    if (forcedToFront()) {
        show();
        raise();
    }
    QCoreApplication::processEvents(m_holdInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    // Events may have closed this window: touch nothing of it then.
    if (shared() != this)
        return;
    if (forcedToFront() && m_button)
        m_cancel->setFocus();
}

void dProgressBox::MoveTo(int position) {
    if (position >= 0 && position <= m_maximum && position != m_bar->value()) {
        // The bar repaints at once whenever its drawn length changes: held off here, it
        // paints with the next events instead (turning updates back on schedules that).
        m_bar->setUpdatesEnabled(false);
        m_bar->setValue(position);
        m_bar->setUpdatesEnabled(true);
    }
    if (m_owner && m_owner->isEnabled())
        m_owner->setEnabled(false);
    if (forcedToFront() && !isVisible()) {
        show();
        raise();
        if (m_button)
            m_cancel->setFocus();
    }
}

void dProgressBox::enableOwner() {
    if (m_owner)
        m_owner->setEnabled(true);
}

void dProgressBox::HideWindow() {
    enableOwner();
    m_animTimer->stop();
    hide();
}

void dProgressBox::CloseWindow() {
    discard();
    // Hidden here: the dialog's close would only ask reject(), which this window
    // refuses, and the deletion waits for the event loop the run was started from,
    // which a modal window opened next (a preview) does not return to.
    hide();
}

void dProgressBox::closeEvent(QCloseEvent* event) {
    // The close box or Alt+F4 during a run asks the run to stop, as 中止 does: the
    // window and the disabled owner stay until the run's own CloseWindow, so no run
    // ever holds a window that its events deleted, and the owner takes no command
    // meanwhile. The program's end closes it as any window.
    if (shared() == this && isVisible() && !QCoreApplication::closingDown()) {
        m_abort = true;
        event->ignore();
        return;
    }
    discard();
    QDialog::closeEvent(event);
}

void dProgressBox::discard() {
    // Closing discards the shared instance: the next use starts afresh.
    enableOwner();
    m_animTimer->stop();
    if (shared() == this) {
        shared() = nullptr;
        deleteLater();
    }
}

int ProgressDivisor(qint64 count) {
    int divisor = 1;
    while (count / divisor > 32767)
        ++divisor;
    return divisor;
}

ScopedProgress::ScopedProgress(QWidget* owner, const QString& message, int maximum, const QString& title, bool holdInput,
                               bool showAbortButton) {
    dProgressBox& box = dProgressBox::instance();
    if (holdInput)
        box.HoldUserInput();
    box.OpenWindow(owner, message, maximum, title, showAbortButton);
    m_open = true;
}

ScopedProgress::~ScopedProgress() {
    if (m_open && dProgressBox::isLoaded())
        dProgressBox::instance().CloseWindow();
}

void ScopedProgress::step(int position) {
    if (m_open)
        dProgressBox::instance().ShowWindow(position);
}
