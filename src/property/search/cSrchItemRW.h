#pragma once
// Keeps the condition controls of a search window in a search-items file (section
// "Items", one "key=value" line per control, CP932) and puts them back. It knows no
// particular window: the caller names the file, the controls in their collection
// order and three name lists (controls to skip, controls to restore first, combo
// boxes kept as a list position shifted by one), and adds entries of its own.
//
//     cSrchItemRW rw;
//     rw.setFileName(path);
//     rw.AddStopContorol(QStringLiteral("txtFindText"));
//     QStringList items = rw.GetSrchItemsBuffer(controls);
//     cSrchItemRW::SetSrchItemsBuffer(items, QStringLiteral("Ensen"), QStringLiteral("3"));
//     ... cPrivateProfile: section Items, SetSectionValues(items)
//
// Keys: a control's name; a member k >= 1 of an array ("txtQuick(1)") the array's
// name followed by k + 1 ("txtQuick2"); member 0 the bare name. Values by kind:
// text box its text (only when not empty), drop-down list its ListIndex, forced
// combo ListIndex - 1, editable combo its text (also empty), check box and option
// button "1" when set, else "0". Reading a missing key gives "", 0 or 0 (a forced
// combo: position 1); a number that does not fit its control (a position beyond the
// list, a check value other than 0 to 2) leaves that control as it was.
// A new object serves each store or restore: reading adds the first-read names to
// the stop list.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

class cSrchItemRW {
public:
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    void FirstReadControl(const QString& name) { m_firstRead << name; }
    void AddStopContorol(const QString& name) { m_stop << name; }
    void AddCompelDropDownContorol(const QString& name) { m_compel << name; }

    // The key of a control: its name, or the array name with the member's suffix.
    static QString KeyOf(const QWidget* control);

    // Collects the entries of the controls (collection order) and writes them as the
    // whole section Items of FileName; an empty FileName is told in a message box.
    void WriteSrchItems(const QList<QWidget*>& controls);
    // The entries without writing them.
    QStringList GetSrchItemsBuffer(const QList<QWidget*>& controls) const;
    static void SetSrchItemsBuffer(QStringList& items, const QString& key, const QString& value);
    // Reads section Items of FileName into the controls: first-read names, then the
    // rest in collection order. An empty FileName is told in a message box.
    void ReadSrchItems(const QList<QWidget*>& controls);

private:
    bool isStop(const QString& name) const { return m_stop.contains(name); }
    bool isCompel(const QString& name) const { return m_compel.contains(name); }
    bool collect(const QWidget* control, QString& value) const;
    void readControl(QWidget* control, const QString& key) const;

    QString m_fileName;
    QStringList m_firstRead;
    QStringList m_stop;
    QStringList m_compel;
};
