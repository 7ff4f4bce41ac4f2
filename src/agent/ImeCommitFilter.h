#pragma once
// A name box's committed input-method conversions: the box takes each as it always
// does, then afterCommit runs (the conversion's reading is known by then). While the
// box takes it, *forwarding is true, so the box's key handlers can tell a conversion
// from typed keys.

#include <QObject>
#include <functional>

class VbTextBox;

class ImeCommitFilter : public QObject {
public:
    ImeCommitFilter(QObject* parent, VbTextBox* name, std::function<void()> afterCommit, bool* forwarding);
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    VbTextBox* m_name;
    std::function<void()> m_afterCommit;
    bool* m_forwarding;
};
