#pragma once
// What the duplicate confirmation window asks of the REINS import window that opened
// it: the column keys of its read-row grid (the fields a REINS duplicate rule may name),
// when the window closes on a stored property, that property's class, and that a
// duplicate rule was saved.

#include <QStringList>

class IReinsRepeatHost {
public:
    virtual ~IReinsRepeatHost() = default;
    // The keys of the read-row grid's columns after the first, in column order.
    virtual QStringList RepeatColumnKeys() const = 0;
    // BukkenBunrui: the class (物件分類 0-3) of the stored property chosen last.
    virtual void setRepeatBukkenBunrui(int bunrui) = 0;
    // A REINS duplicate rule was written to 重複処理マスタ: a run going on searches the
    // rows after the current one with the saved rules.
    virtual void repeatRuleSaved() = 0;
};
