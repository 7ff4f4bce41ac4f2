#pragma once
// Start values of the property sheet viewer "dDrawView": the property whose sheet is
// shown and how (ViewDlg's style, type and owner). Styles 3 and 4 show the viewer
// without blocking the caller (4 without printing); every style above 1 leaves out
// save-as and mail. Type 0 is the full sheet, 1 the short one. StayOnTop keeps the
// viewer in front of a caller that is itself on top of all windows.

#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>

struct dDrawViewRequest {
    static constexpr QStringView kWindow = u"dDrawView";
    QString Edition;
    QString DispCode;          // the property code shown in the caption, empty for none
    qint32 Symbol = 0;         // property kind
    qint32 Number = 0;         // 物件番号
    qint32 Class = 0;          // 物件分類
    QString DeadlineDate;      // "YYYY/MM/DD": the advertisement validity date on the sheet
    QString SystemFile;        // the data set's SysCfg<n>.ini
    QString ColorFile;         // SysInf.ini
    QString SearchSettingFile; // the data set's SysDat<n>.ini ([SrchSetting-0] ForceNotDeadline)
    bool PhotoSave = false;
    int Style = 3;
    int Type = 0;
    QPointer<QWidget> Owner;
    bool StayOnTop = false;
};
