#pragma once
// The mail properties dialog: the texts its caller sets (subject, sender, place of the
// stored file, size, attachment count, importance "高"/"通常"/"小", received and sent
// times, the raw header), shown read-only on two pages ("　全般　", "　詳細　"). The
// received-time row gives its place to the sent time when only that is known; an unknown
// sent time hides its row. Tests see the filled dialog through setShowHook in place of
// its modal run.

#include <QDialog>

#include <functional>

class QLabel;

class fMailProperty : public QDialog {
    Q_OBJECT
public:
    explicit fMailProperty(QWidget* parent = nullptr);

    QString Subject, SendFrom, Attachments, Property, Header, Size, SaveFolder, ReadMailTime, SendMailTime;

    // Fills the controls from the members and shows the dialog modally.
    void ShowProperty();

    // The header with lines of 100 characters or more cut: the first 100, then pieces
    // of 90 behind ten blanks while 100 or more remain, then ten blanks and the rest.
    // Lines are CR LF separated; empty lines at the very start are dropped.
    static QString WrapHeaderLines(const QString& header);

    // Registers the dialog's factory (fMailPropertyRequest).
    static void registerWindow();

    using ShowHook = std::function<void(fMailProperty&)>;
    static void setShowHook(ShowHook hook);

private:
    QLabel* m_titles[6] = {};
    QLabel* m_values[6] = {};
};
