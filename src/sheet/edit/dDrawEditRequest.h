#pragma once
// Start values of the sheet editor "dDrawEdit" (EditDlg): the mode (0 the sheet of one
// property, 1 the company band of the sheet, 2 / 3 / 4 the bands of the 2-, 4- and
// 8-up flyers), the property, the settings files and the two flags handed in and out.
//
// KeepAspect points to the run-wide keep-proportions flag: read at the opening and
// written back at the close. Relocate: the layout exists and is placed anew from its
// file. SaveReturn receives EditDlg's result (false after a save).

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>

struct dDrawEditRequest {
    static constexpr QStringView kWindow = u"dDrawEdit";
    int EditMode = 0;
    bool PhotoSave = false;
    QString DispCode;
    QString Edition;
    qint32 Symbol = -1;
    qint32 Number = 0;
    qint32 Class = 0;
    QList<qint16> ImgUpload;    // by image slot; non-zero (the register's -1) is published
    QList<qint32> ImgMember;    // by image slot; non-zero counts as on
    QString SystemFile;         // SysCfg<n>.ini (company texts)
    QString ColorFile;          // SysInf.ini (grid and text settings, fee option)
    QPointer<QWidget> Owner;
    bool* KeepAspect = nullptr;
    bool Relocate = false;
    bool* SaveReturn = nullptr;
};

// The run-wide keep-proportions flag the callers hand to the editor (on at start).
inline bool DrawEditKeepAspect = true;
