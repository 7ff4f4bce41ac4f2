#pragma once
// The mail properties dialog "プロパティ": the texts its caller sets (subject, sender,
// place of the stored file, size, attachment count, importance, received and sent
// times, the raw header), shown read-only. Tests see the filled dialog through
// setShowHook in place of its modal run.

#include <QDialog>

#include <functional>

class fMailProperty : public QDialog {
    Q_OBJECT
public:
    explicit fMailProperty(QWidget* parent = nullptr);

    QString Subject, SendFrom, Attachments, Property, Header, Size, SaveFolder, ReadMailTime, SendMailTime;

    // Fills the controls from the members and shows the dialog modally.
    void ShowProperty();

    using ShowHook = std::function<void(fMailProperty&)>;
    static void setShowHook(ShowHook hook);
};
