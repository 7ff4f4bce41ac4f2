#pragma once
// Start values of the property sheet view "dDrawView" (ViewDlg): the property whose
// sheet is composed and shown, the three settings files, and how it is shown.
//
// Style: 0 full view, modal; 1 full view, modeless; 2 reduced view, modal; 3 reduced
// view, modeless; 4 reduced view without printing, modeless. Type: 0 the full sheet,
// 1 the per-tsubo sheet. Owner: the calling window, called back through its IImageOwner
// (UpdateGazouCode, MailMessage) when it has one (the property register). StayOnTop keeps the view in
// front of a caller that is itself on top of all windows.

#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>
#include <functional>

struct dDrawViewRequest {
    static constexpr QStringView kWindow = u"dDrawView";
    QString Edition;
    QString DispCode;          // 物件コード, shown when the sheet names the property by its code
    qint32 Symbol = -1;        // handed to the sheet document (the search list passes the kind)
    qint32 Number = 0;         // 物件番号
    qint32 Class = 0;          // 物件分類: 0 T_取扱物件, other T_不要物件
    QString DeadlineDate;      // "YYYY/MM/DD": the advertisement validity date on the sheet
    bool ForceNotDeadline = false;   // true prints no validity date whatever DeadlineDate holds
    QString SystemFile;        // the data set's SysCfg<n>.ini
    QString ColorFile;         // SysInf.ini
    QString SearchSettingFile; // the data set's SysDat<n>.ini
    qint32 MailType = 0;       // kept for the mail command
    bool PhotoSave = false;    // handed to the sheet editor
    int Style = 3;
    int Type = 0;
    QPointer<QWidget> Owner;
    bool StayOnTop = false;
    // Modal styles: called with the ViewDlg result once the view has closed (0 closed,
    // -1 the user asked to lay the sheet out again in the editor).
    std::function<void(int)> Done;
};
