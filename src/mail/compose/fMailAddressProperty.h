#pragma once
// The address properties dialog "メールアドレスプロパティ": the display name and the
// address of one recipient, read-only; "戻る" closes it. Tests see the filled dialog
// through setShowHook in place of its modal run.

#include <QDialog>

#include <functional>

class fMailAddressProperty : public QDialog {
    Q_OBJECT
public:
    explicit fMailAddressProperty(QWidget* parent = nullptr);

    QString AppeaName;
    QString Address;

    // Fills the boxes from the members and shows the dialog modally.
    void ShowAddress();

    // Registers the dialog's factory (fMailAddressPropertyRequest).
    static void registerWindow();

    using ShowHook = std::function<void(fMailAddressProperty&)>;
    static void setShowHook(ShowHook hook);
};
