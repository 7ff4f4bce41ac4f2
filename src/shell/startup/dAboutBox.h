#pragma once
// The message window: a notice with an icon shown while a long step runs; the caller
// removes it with CloseWindow. One window for the whole run.

#include <QWidget>

class QLabel;

class dAboutBox : public QWidget {
    Q_OBJECT
public:
    // Shows (or re-lays out) the one window and returns at once. icon 0 = icon 2.
    static void ShowWindow(const QString& message, const QString& title = {}, int icon = 0);
    static void CloseWindow();
    // The window while it is shown (nullptr otherwise).
    static dAboutBox* current();

    QString message() const;
    int icon() const { return m_icon; }

private:
    explicit dAboutBox(QWidget* parent = nullptr);
    void layOut(const QString& message, const QString& title, int icon);
    QLabel* m_icon_ = nullptr;
    QLabel* m_message = nullptr;
    int m_icon = 2;
};
