#pragma once
// The new-mail notice: a small frameless window in the lower right corner of the work
// area, shown without taking the focus, with the number of new mails and a button that
// opens the mail client. It closes itself ten seconds after it was shown.

#include <QString>
#include <QWidget>

#include <QPoint>
#include <QRect>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

class fPopUp : public QWidget {
    Q_OBJECT
public:
    explicit fPopUp(QWidget* parent = nullptr);

    QString SysFolder, SysMail, CustSQL, MailFolder, HelpFile;
    qint16 HelpPage = 0;
    qint32 NewMailCount = 0;
    // Opens the mail main window with the fields above (set by the task window).
    std::function<void(const fPopUp&)> openMail;

    // Places, fills and shows the notice (Form_Load).
    void ShowNotice();
    // Where the notice goes: the work area's width less the window's width across, its height
    // less the window's height down, counted from the screen's top left. That is the work
    // area's lower right corner when the area starts at the top left (taskbar at the bottom
    // or the right); a taskbar at the top or the left moves the notice up or left by its size.
    static QPoint NoticePlace(const QRect& workArea, const QSize& window);

    // The shared customer query handed to the mail client.
    static QString CustomerQuery();

private:
    QLabel* m_info = nullptr;
    QPushButton* m_mailConfirm = nullptr;
    QTimer* m_autoUnload = nullptr;
};
