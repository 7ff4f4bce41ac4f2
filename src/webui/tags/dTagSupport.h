#pragma once
// The floating HTML tag palette "HTMLタグ挿入": a small tool window whose buttons put a
// tag pair around the selection of a text box of another window (cTagSupport). One
// palette exists at a time (ShowDlg makes it); it has no owner, so closing it is the
// target window's job (Unload). Its position is kept in memory for the rest of the run;
// the always-on-top choice is kept per data set as [CustomFixedProperty] WindowTab of
// system\SysDat<n>.ini.

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QFrame;
class QPushButton;

class dTagSupport : public QWidget {
    Q_OBJECT
public:
    // The open palette, nullptr when none.
    static dTagSupport* loaded();
    // Shows the palette for target (text type 0 PC web text, other values mobile).
    static void ShowDlg(int textType, QWidget* target);
    // Closes the open palette.
    static void Unload();

    bool IsFocus(const QWidget* widget) const;
    bool IsSame(const QWidget* target) const { return target != nullptr && target == m_target.data(); }
    bool IsAction() const { return m_action; }
    int textType() const { return m_textType; }
    QPushButton* button(int index) const;
    QCheckBox* alwaysOnTop() const { return m_onTop; }

    void pbAction_Click(int index);
    void chkAlwayZorder0_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    dTagSupport();
    void Form_Load();
    void setTarget(int textType, QWidget* target);
    static QString settingsPath();

    QPointer<QWidget> m_target;
    int m_textType = 0;
    bool m_action = false;
    QList<QPushButton*> m_buttons;
    QFrame* m_inner = nullptr;
    QCheckBox* m_onTop = nullptr;
};
