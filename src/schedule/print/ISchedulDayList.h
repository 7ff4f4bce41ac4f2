#pragma once
// What the schedule list print reads of the schedule window (fSchedular): its list of
// the selected day VsToday (data rows 1 to Rows() - 1 in the order shown, cells by
// column key: 顧客名, 対応日, ランク, スケジュール名, 指定時間, アクション (the action's
// number), メモ), the month shown (caption of lbSearchYMD, "YYYY/MM"), the selected day
// of that month (tag of lblToday, a number without leading zero) and the list filter
// (pbSelect: button 0 all schedules, button 1 the history, otherwise the planned ones).

#include <QString>

class FlexGrid;

class ISchedulDayList {
public:
    enum Filter { AllSchedules = 0, History = 1, Planned = 2 };

    virtual ~ISchedulDayList() = default;
    virtual const FlexGrid& VsToday() const = 0;
    virtual QString SearchMonth() const = 0;
    virtual QString SelectedDay() const = 0;
    virtual int SelectedFilter() const = 0;
};
