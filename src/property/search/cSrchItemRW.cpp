/*
 * Turns the state of a window's controls into "key=value" entries and puts stored entries back
 * into the controls. Both directions pick a control's kind by qobject_cast and share splitName for
 * names, so a key written from a control is the key it is read by. Writing runs from
 * WriteSrchItems through GetSrchItemsBuffer and collect to the profile; reading goes control by
 * control through readControl. The stop list steers both ways, and ReadSrchItems extends it while
 * it runs.
 */
#include "property/search/cSrchItemRW.h"

#include <QRadioButton>

#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/vb/AppError.h"

namespace {

const QString kSection = QStringLiteral("Items");

// "txtQuick(2)" -> ("txtQuick", 2); a plain name -> (name, -1).
std::pair<QString, int> splitName(const QString& objectName) {
    // For "txtQuick(2)" the bracket is at 8 and the size is 11, so mid(9, 1) yields "2". Brackets
    // without a number inside leave the whole name as a plain one.
    const qsizetype open = objectName.lastIndexOf(u'(');
    if (open > 0 && objectName.endsWith(u')')) {
        bool ok = false;
        const int index = objectName.mid(open + 1, objectName.size() - open - 2).toInt(&ok);
        if (ok)
            return {objectName.left(open), index};
    }
    return {objectName, -1};
}

// The stop and compel lists are compared with this bare name, so one entry "txtQuick" covers every
// member of that array.
QString baseName(const QWidget* control) { return splitName(control->objectName()).first; }

} // namespace

// Member 0 and a plain control both give the bare name, and "txtQuick(1)" gives "txtQuick2"; a
// plain control named "txtQuick2" would therefore share that key.
QString cSrchItemRW::KeyOf(const QWidget* control) {
    const auto [name, index] = splitName(control->objectName());
    return index >= 1 ? name + QString::number(index + 1) : name;
}

void cSrchItemRW::SetSrchItemsBuffer(QStringList& items, const QString& key, const QString& value) {
    items << key + u'=' + IniFile::storedValue(value);
}

// False means that the control gets no entry, as for an empty text box or a label or grid.
bool cSrchItemRW::collect(const QWidget* control, QString& value) const {
    if (const auto* t = qobject_cast<const VbTextBox*>(control)) {
        if (t->text().isEmpty())
            return false;
        value = t->text();
        return true;
    }
    if (const auto* c = qobject_cast<const VbComboBox*>(control)) {
        // Position 0 is stored as -1 and no selection as -2; readControl adds the 1 back, so -2
        // returns as -1, no selection.
        if (isCompel(baseName(control)))
            value = QString::number(c->listIndex() - 1);
        else if (!c->isEditable())
            value = QString::number(c->listIndex());
        else
            value = c->text();
        return true;
    }
    if (const auto* k = qobject_cast<const VbCheckBox*>(control)) {
        // A check value of 2 is stored as "0", although readControl accepts 2 from a file.
        value = k->value() == 1 ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    }
    if (const auto* o = qobject_cast<const QRadioButton*>(control)) {
        value = o->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    }
    return false;
}

QStringList cSrchItemRW::GetSrchItemsBuffer(const QList<QWidget*>& controls) const {
    QStringList items;
    for (const QWidget* control : controls) {
        if (control == nullptr || isStop(baseName(control)))
            continue;
        QString value;
        if (collect(control, value))
            SetSrchItemsBuffer(items, KeyOf(control), value);
    }
    return items;
}

void cSrchItemRW::WriteSrchItems(const QList<QWidget*>& controls) {
    if (m_fileName.isEmpty()) {
        MsgBox::show(QStringLiteral("書き込みファイル名が設定されていません"), MsgBox::vbOKOnly | MsgBox::vbCritical,
                     QStringLiteral("プロファイル書出"));
        return;
    }
    cStopWatch watch;
    watch.StartNew();
    cPrivateProfile profile;
    profile.setFileName(m_fileName);
    profile.setSectionName(kSection);
    profile.SetSectionValues(GetSrchItemsBuffer(controls));
    watch.Stoped();
    Logger().DebugOut(QStringLiteral("WriteSrchItems: ") + QString::number(watch.ElapsedMilliseconds()) + QStringLiteral("ms"));
}

void cSrchItemRW::readControl(QWidget* control, const QString& key) const {
    const QString name = baseName(control);
    if (isStop(name))
        return;
    cPrivateProfile profile;
    profile.setFileName(m_fileName);
    profile.setSectionName(kSection);
    profile.setKeyName(key);
    if (auto* t = qobject_cast<VbTextBox*>(control)) {
        t->setText(profile.GetString());
    } else if (auto* c = qobject_cast<VbComboBox*>(control)) {
        const bool compel = isCompel(name);
        if (compel || !c->isEditable()) {
            const int position = profile.GetInteger() + (compel ? 1 : 0);
            // Position -1 is let through because it clears the selection.
            if (position >= -1 && position < c->listCount())
                c->setListIndex(position);
        } else {
            c->setText(profile.GetString());
        }
    } else if (auto* k = qobject_cast<VbCheckBox*>(control)) {
        const int v = profile.GetInteger();
        if (v >= 0 && v <= 2)
            k->setValue(v);
    } else if (auto* o = qobject_cast<QRadioButton*>(control)) {
        o->setChecked(profile.GetInteger() != 0);
    }
}

void cSrchItemRW::ReadSrchItems(const QList<QWidget*>& controls) {
    if (m_fileName.isEmpty()) {
        MsgBox::show(QStringLiteral("読み込みファイル名が設定されていません"), MsgBox::vbOKOnly | MsgBox::vbCritical,
                     QStringLiteral("プロファイル読出"));
        return;
    }
    cStopWatch watch;
    watch.StartNew();
    auto guarded = [this](QWidget* control, const QString& key) {
        try {
            readControl(control, key);
        } catch (const AppError&) {
            // One control that cannot take its value keeps its state; reading goes on.
        }
    };
    for (const QString& first : m_firstRead) {
        QWidget* found = nullptr;
        for (QWidget* c : controls)
            if (c != nullptr && c->objectName() == first) {
                found = c;
                break;
            }
        if (found == nullptr)
            break;  // the remaining first-read controls are read in the main pass
        guarded(found, first);
        // The name joins the stop list after its own read, since readControl skips stopped names;
        // from here on the main pass leaves the control alone.
        m_stop << first;
    }
    for (QWidget* control : controls)
        if (control != nullptr)
            guarded(control, KeyOf(control));
    watch.Stoped();
    Logger().DebugOut(QStringLiteral("ReadSrchItems: ") + QString::number(watch.ElapsedMilliseconds()) + QStringLiteral("ms"));
}
