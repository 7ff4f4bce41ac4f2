#pragma once
// The new-mail notice: a small frameless window in the lower right corner of the work
// area, shown without taking the focus, with the number of new mails and a button that
// opens the mail client. It closes itself ten seconds after it was shown.

#include <QString>
#include <QWidget>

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

    // The shared customer query handed to the mail client.
    static QString CustomerQuery();

private:
    QLabel* m_info = nullptr;
    QPushButton* m_mailConfirm = nullptr;
    QTimer* m_autoUnload = nullptr;
};
