#pragma once
// What the duplicate confirmation window asks of the REINS import window that opened
// it: the column keys of its read-row grid (the fields a REINS duplicate rule may name)
// and, when the window closes on a stored property, that property's class.

#include <QStringList>

class IReinsRepeatHost {
public:
    virtual ~IReinsRepeatHost() = default;
    // The keys of the read-row grid's columns after the first, in column order.
    virtual QStringList RepeatColumnKeys() const = 0;
    // BukkenBunrui: the class (物件分類 0-3) of the stored property chosen last.
    virtual void setRepeatBukkenBunrui(int bunrui) = 0;
};
