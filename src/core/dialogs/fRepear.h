#pragma once
// The rename dialog "表示項目名称変更": shows the current name and an editable new
// name and refuses names holding a tab or a forbidden symbol (CheckMode 0 the
// strict set, 1 the reduced set, other values only tabs). One shared window,
// modal; FormCaption and CheckMode stay set for the next use, FormWidth (twips)
// is cleared when the window closes.
//
//   fRepear& dlg = fRepear::instance();
//   dlg.setCheckMode(1);
//   const QString name = dlg.SubLoad(current, proposed);   // current when backed out

#include <QDialog>
#include <QPointer>

#include "core/input/cTabOrder.h"

class QFrame;
class QLabel;
class QPushButton;
class VbTextBox;

class fRepear : public QDialog {
    Q_OBJECT
public:
    static fRepear& instance();

    // The forbidden symbols of a mode, in their listed order; empty for modes
    // other than 0 and 1.
    static QString forbiddenSymbols(int checkMode);

    void setFormCaption(const QString& caption) { m_formCaption = caption; }
    QString FormCaption() const { return m_formCaption; }
    void setFormWidth(const QString& twips) { m_formWidth = twips; }
    QString FormWidth() const { return m_formWidth; }
    void setCheckMode(int mode) { m_checkMode = mode; }
    int CheckMode() const { return m_checkMode; }

    // Shows the dialog and returns the new name, or the current name when the
    // user backs out.
    QString SubLoad(const QString& currentName, const QString& proposedName);

    // pbSet / Enter in TxRepear: accepts a valid name (true) or shows the refusal.
    bool confirmName();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    fRepear();
    void applyWidth();
    void fitToWidth(int windowWidth);  // boxes and buttons end 20 px inside windowWidth
    static constexpr int kDesignWidth = 420;  // the inside, as designed
    void backOut();

    VbTextBox* m_moto = nullptr;
    VbTextBox* m_repear = nullptr;
    QLabel* m_symbol = nullptr;
    QFrame* m_buttons = nullptr;
    QPushButton* m_set = nullptr;
    QPushButton* m_back = nullptr;
    cTabOrder m_tabs;

    QString m_formCaption;
    QString m_formWidth = QStringLiteral("0");
    int m_checkMode = 0;
    QString m_result;
};
