#pragma once
// The hand-backs of the duplicate confirmation window to the CSV and placement import
// windows that opened it (the REINS import has IReinsRepeatHost). An owner that
// implements none of them is told nothing.

class ICsvImportHost {
public:
    virtual ~ICsvImportHost() = default;
    // BukkenNo: the number of the stored record the chosen handling applies to.
    virtual void setRepeatBukkenNo(long long number) = 0;
    // BukkenBunrui: the class (物件分類) of the stored property shown last.
    virtual void setRepeatBukkenBunrui(int bunrui) = 0;
    // BunruiSwitch: 1 once the comparison window handed a class back.
    virtual void setRepeatBunruiSwitch(int value) = 0;
};

class IPlacementImportHost {
public:
    virtual ~IPlacementImportHost() = default;
    // BukkenNo: the number of the stored property the chosen handling applies to.
    virtual void setRepeatBukkenNo(long long number) = 0;
};
