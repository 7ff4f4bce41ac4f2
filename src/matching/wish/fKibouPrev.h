#pragma once
// The wish preview: a small window that shows the description text of one wish.
// The matching window shares one instance (shared()), writes the description into
// txtKibou, sets the caption to "第<n>希望条件表示" and shows it without making it
// modal; it unloads the instance (unloadShared()) when it is unloaded itself.
// Closing the window (SSCommand1 "閉じる") unloads it; the next shared() makes a new one.

#include <QDialog>
#include <QPointer>
#include <QString>

class QTextEdit;
class QPushButton;

class fKibouPrev : public QDialog {
    Q_OBJECT
public:
    explicit fKibouPrev(QWidget* parent = nullptr);

    // The text the window shows (written into txtKibou).
    void setKibouTxt(const QString& text);

    // The description box (read-only; nothing reads it back).
    QTextEdit* txtKibou() const { return m_txtKibou; }

    // The one instance the matching window uses, made when there is none.
    static fKibouPrev* shared();
    // Unloads the shared instance when there is one.
    static void unloadShared();

private:
    QTextEdit* m_txtKibou = nullptr;
    QPushButton* m_close = nullptr;
    static inline QPointer<fKibouPrev> s_shared;
};
