// fEstSrchEx: kind, class, line and station conditions; the check-list column count
// and the enlarged check window; the control events.
#include "property/search/fEstSrchEx.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTabWidget>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/dialogs/dColumnsSet.h"
#include "core/dialogs/dVFCheckWin2.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/AppError.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/grid/cVFCheckPluralZone.h"
#include "ui/WaitPointer.h"

// Connects the form's named buttons, tabs and combos to their handlers, and implements the choices
// that reshape the condition panel. A new kind goes from cmbSyubetsu_Click into m_syubetu and then
// through SetupSearchPanel, which hides rows and calls ClearHiddenConditions to empty what was
// hidden. A chosen line fills both station combos from ConfigSetting and shuts the zone tab, so
// the two ways of giving a place exclude each other. The check-list helpers share one settings
// section, in which each list and kind has its own key. The controls are found by name, so they
// have to exist before the connections are made.
void fEstSrchEx::connectHandlers() {
    for (int i = 0; i < 3; ++i) {
        connect(button(QStringLiteral("pbMove(%1)").arg(i)), &QAbstractButton::clicked, this, [this, i] { pbMove_Click(i); });
        // Both button families end in one handler: true works on the m_tokusen list, false on
        // m_tokusyoku. The loop index is captured by value, so each button keeps its own number.
        connect(button(QStringLiteral("pbTokusen(%1)").arg(i)), &QAbstractButton::clicked, this,
                [this, i] { pbTokusen_Click(i, true); });
        connect(button(QStringLiteral("pbTokusyoku(%1)").arg(i)), &QAbstractButton::clicked, this,
                [this, i] { pbTokusen_Click(i, false); });
    }
    for (int i = 0; i < 4; ++i)
        connect(button(QStringLiteral("pbDate(%1)").arg(i)), &QAbstractButton::clicked, this, [this, i] { pbDate_Click(i); });
    connect(button(QStringLiteral("pbSearch")), &QAbstractButton::clicked, this, [this] { pbSearch_Click(); });
    connect(button(QStringLiteral("pbClose")), &QAbstractButton::clicked, this, [this] { pbClose_Click(); });
    connect(button(QStringLiteral("pbReset")), &QAbstractButton::clicked, this, [this] { pbReset_Click(); });
    connect(button(QStringLiteral("pbSort")), &QAbstractButton::clicked, this, [this] { pbSort_Click(); });
    connect(button(QStringLiteral("pbAdd")), &QAbstractButton::clicked, this, [this] { pbAdd_Click(); });
    connect(button(QStringLiteral("RbnAllSel")), &QAbstractButton::clicked, this, [this] { RbnAllSel_Click(); });
    connect(button(QStringLiteral("pbQuickSave")), &QAbstractButton::clicked, this, [this] { pbQuickSave_Click(); });
    connect(button(QStringLiteral("pbQuickOpen")), &QAbstractButton::clicked, this, [this] { pbQuickOpen_Click(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { EnableConditionTab(); });

    VbComboBox* kind = cob(QStringLiteral("cmbSyubetsu"));
    connect(kind, &VbComboBox::Click, this, [this] { cmbSyubetsu_Click(); });
    connect(cob(QStringLiteral("cobClass")), &VbComboBox::Click, this, [this] { cobClass_Click(); });
    VbComboBox* train = cob(QStringLiteral("cobTrain"));
    connect(train, &VbComboBox::Click, this, [this] { cobTrain_Click(); });
    // A pick from the list raises Click, while edited text raises Change; cobTrain_Change passes
    // an emptied box on to cobTrain_Click so that both routes lock the stations.
    connect(train, &VbComboBox::Change, this, [this] { cobTrain_Change(); });
    connect(cob(QStringLiteral("cobStation1")), &VbComboBox::Click, this, [this] { cobStation1_Click(); });
    for (const QString& name : {QStringLiteral("cobStation1"), QStringLiteral("cobStation2")}) {
        VbComboBox* c = cob(name);
        connect(c, &VbComboBox::Change, this, [c] { mShellKt::StripForbiddenChars(c, 3); });
    }
    // Lines and stations are chosen from their lists: typed characters are refused.
    for (const QString& name : {QStringLiteral("cobTrain"), QStringLiteral("cobStation1"), QStringLiteral("cobStation2")})
        connect(cob(name), &VbComboBox::KeyPress, this, [](int& key) {
            // Backspace (8), Ctrl+C (3), Ctrl+V (22) and Ctrl+X (24) arrive as control characters
            // and stay allowed. Since pasted text gets past this filter, the Change handlers still
            // strip forbidden characters.
            if (key != 8 && key != 3 && key != 22 && key != 24)
                key = 0;
        });
    connect(chk(QStringLiteral("chkComment")), &VbCheckBox::Click, this, [this] { chkComment_Click(); });
}

// ---------------------------------------------------------------- kind

void fEstSrchEx::cmbSyubetsu_Click() {
    // Selections made while the form is not visible are ignored, so set-up code can fill the combo
    // without a prompt or a rebuild; m_syubetu then has to be set by that code itself.
    if (!isVisible())
        return;
    VbComboBox* combo = cob(QStringLiteral("cmbSyubetsu"));
    const int chosen = combo->listIndex();
    if (chosen < 0)
        return;
    // The question is asked only when the kind really differs, conditions were edited and no
    // earlier change was agreed to. Once SyubetuChanged is set, further changes of kind go through
    // without asking.
    if (chosen != m_syubetu && ControlChanged) {
        if (!SyubetuChanged) {
            if (MsgBox::show(MessagePrompt, MsgBox::vbYesNo | MsgBox::vbInformation, QStringLiteral("変更チェック"), this)
                != MsgBox::vbNo) {
                SyubetuChanged = true;
            } else {
                // m_syubetu still holds the old kind here, so it serves to put the combo back.
                // Signals are blocked because the restore would otherwise come in here again as a
                // new choice.
                const QSignalBlocker quiet(combo);
                combo->setCurrentIndex(m_syubetu);
                return;
            }
        }
    } else if (chosen != m_syubetu) {
        // With no edited conditions there is nothing to lose: the change is recorded without a
        // question.
        SyubetuChanged = true;
    }
    // The new kind must be stored before SetupSearchPanel, which reads m_syubetu to choose rows,
    // lists and settings keys. Choosing the same kind again also gets this far and rebuilds the
    // panel.
    m_syubetu = chosen;
    SetupSearchPanel(true);
    pbMove_Click(chosen);
}

void fEstSrchEx::ClearHiddenConditions() {
    // These combos keep their selection even while hidden; add a name here when a hidden combo's
    // value must survive a change of kind.
    static const QStringList kept{QStringLiteral("cobClass"),    QStringLiteral("cobHpUp"),     QStringLiteral("cobBukkenKokai"),
                                  QStringLiteral("cobGoogleMap"), QStringLiteral("cobGazoKokai"), QStringLiteral("cobAdPermit"),
                                  QStringLiteral("cobGazou"),    QStringLiteral("cobConnect"),  QStringLiteral("cobConnect1"),
                                  QStringLiteral("cobConnect2"), QStringLiteral("cobConnect3"), QStringLiteral("cobChgQuery")};
    for (QWidget* w : m_controlOrder) {
        // isHidden is true only for a control that was itself hidden. One that is merely out of
        // sight on another tab page reports false and keeps its value, which isVisible could not
        // tell apart.
        if (!w->isHidden())
            continue;
        if (auto* t = qobject_cast<VbTextBox*>(w)) {
            t->setText(QString());
        } else if (auto* c = qobject_cast<VbComboBox*>(w); c != nullptr && !kept.contains(c->objectName())) {
            // An editable combo can hold typed text that matches no entry, so dropping the
            // selection is not enough and the text is emptied as well.
            if (c->isEditable()) {
                c->setListIndex(-1);
                c->setText(QString());
            }
            else
                c->setListIndex(-1);
        }
    }
}

void fEstSrchEx::cobClass_Click() {
    static const struct {
        const char* fore;
        const char* back;
    } colours[] = {{"#0000FF", "#00FF00"}, {"#0000FF", "#FFFF00"}, {"#FFFF00", "#0000FF"}, {"#FFFFFF", "#FF0000"}};
    VbComboBox* c = cob(QStringLiteral("cobClass"));
    const int i = c->listIndex();
    // Only indexes 0 to 3 have a colour pair; no selection (-1) or a later entry falls back to
    // black on white. Index 2, for example, gives #FFFF00 text on #0000FF.
    const auto& k = i >= 0 && i < 4 ? colours[i] : decltype(colours[0]){"#000000", "#FFFFFF"};
    QPalette p = c->palette();
    // Both pairs of palette roles are set, because a combo may paint itself as a button or as a
    // text field depending on its style and on whether it is editable.
    p.setColor(QPalette::ButtonText, QColor(QLatin1String(k.fore)));
    p.setColor(QPalette::Text, QColor(QLatin1String(k.fore)));
    p.setColor(QPalette::Button, QColor(QLatin1String(k.back)));
    p.setColor(QPalette::Base, QColor(QLatin1String(k.back)));
    c->setPalette(p);
    c->setProperty("ClassForeColor", QLatin1String(k.fore));
    c->setProperty("ClassBackColor", QLatin1String(k.back));
}

// ---------------------------------------------------------------- line and stations

void fEstSrchEx::cobTrain_Click() {
    VbComboBox* train = cob(QStringLiteral("cobTrain"));
    VbComboBox* from = cob(QStringLiteral("cobStation1"));
    VbComboBox* to = cob(QStringLiteral("cobStation2"));
    bool zoneEnabled = true;
    if (!train->text().isEmpty()) {
        // Entry 0 of the line list is not a line, so k is negative both for it and for text
        // without a selection. In that case the station lists stay as they are, but the zone
        // search is still shut off below.
        const int k = train->listIndex() - 1;
        if (k >= 0) {
            for (VbComboBox* s : {from, to}) {
                s->clear();
                // The blank first entry means "no station" and makes list index 1 the first named
                // station.
                s->addItem(QString());
                s->setEnabled(true);
            }
            // The entry carries its line's cache position plus one; a station entry its
            // station's position plus one (unnamed places are skipped, not renumbered).
            const QList<EnsenItem>& lines = ConfigSetting.Ensen;
            // An entry with data 5 means lines[4]. Data 0 becomes -1 and is rejected by the range
            // check, leaving only the blank station entry.
            const int line = train->itemData(train->listIndex()) - 1;
            if (line >= 0 && line < lines.size()) {
                const QList<EkiItem>& stations = lines[line].Stations;
                for (int t = 0; t < stations.size(); ++t)
                    if (!stations[t].Name.isEmpty()) {
                        // With stations A, an unnamed place and C, C becomes list entry 2 but
                        // carries data 3, so the data and not the list index leads back to the
                        // cache.
                        from->addItem(stations[t].Name, t + 1);
                        to->addItem(stations[t].Name, t + 1);
                    }
            }
            if (from->isEnabled() && from->listCount() > 1)
                from->setListIndex(1);
            // The second station is set last, so it ends on the blank entry even if
            // cobStation1_Click has just copied the first station's index into it.
            if (to->isEnabled() && to->listCount() > 1)
                to->setListIndex(0);
        }
        // Text in the line box rules out the zone search, whose tab, list and buttons are switched
        // together below.
        zoneEnabled = false;
    } else {
        // Without a line the stations lose text and selection and are disabled. Their old entries
        // remain until the next line is picked, when the lists are cleared and enabled again.
        for (VbComboBox* s : {from, to}) {
            s->setText(QString());
            s->setListIndex(-1);
            s->setEnabled(false);
        }
    }
    m_tabs->setTabEnabled(3, zoneEnabled);
    if (m_zone)
        m_zone->setEnabled(zoneEnabled);
    control(QStringLiteral("pbFindText"))->setEnabled(zoneEnabled);
    control(QStringLiteral("pbZoneClear"))->setEnabled(zoneEnabled);
}

void fEstSrchEx::cobTrain_Change() {
    VbComboBox* train = cob(QStringLiteral("cobTrain"));
    mShellKt::StripForbiddenChars(train, 3);
    if (train->text().isEmpty())
        cobTrain_Click();
}

void fEstSrchEx::cobStation1_Click() {
    VbComboBox* to = cob(QStringLiteral("cobStation2"));
    // The first station is copied only into an empty second box, so a station already chosen there
    // is kept. The index can be copied as it is because cobTrain_Click fills both lists in step.
    if (to->text().isEmpty())
        to->setListIndex(cob(QStringLiteral("cobStation1"))->listIndex());
}

// ---------------------------------------------------------------- check lists

void fEstSrchEx::SetCheckColumns(cVFCheckGrid* list, const QString& key) {
    if (list == nullptr)
        return;
    int count = list->ColumnCount();
    // A non-zero result leaves both the list and the settings file untouched.
    if (dColumnsSet::instance().OpenDlg(count) != 0)
        return;
    WaitPointer wait;
    list->setColumnCount(count);
    list->Refresh();
    // The list wraps at the new count at once; a file that refuses it for the next opening is told.
    try {
        // SetupSearchPanel reads the same section and key when it sets the column counts. The key
        // ends in the kind number, as in Tokusen0, so each kind remembers its own count.
        IniFile::requireWritten(SettingsFile(m_systemFilePath).write(QStringLiteral("CheckCols-0"), key, QString::number(count)),
                                QStringLiteral("fEstSrchEx.SetCheckColumns"));
    } catch (const AppError& e) {
        showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fEstSrchEx.SetCheckColumns"), .parent = this});
    }
}

void fEstSrchEx::ShowCheckWindow(cVFCheckGrid* list, const QString& title, const QString& key, QWidget* owner,
                                 VbTextBox* sync) {
    setEnabled(false);
    dVFCheckWin2& w = dVFCheckWin2::instance();
    // The window is a shared instance, so every property is set on each call; one left out would
    // keep the value of the list shown before. A null sync box is accepted from pbTokusen_Click.
    w.setSourceCheckGrid(list);
    w.setSyncTextBox(sync);
    w.setBasehWnd(owner);
    w.setBackgroundColor(int(VbControl::backColor(owner)));  // the colour of the frame it enlarges
    w.setTitle(title);
    w.setSystemDataFile(m_systemFilePath);
    w.setSectionName(QStringLiteral("CheckCols-0"));
    w.setBaseKeyName(key);
    // The form is disabled from before the window is configured until ShowDlg returns, so its
    // lists and kind cannot be changed by the user in between.
    w.ShowDlg(this);
    setEnabled(true);
}

void fEstSrchEx::CloseCheckWindow() {
    if (mShellKt::IsFormLoaded(QStringLiteral("dVFCheckWin2")))
        dVFCheckWin2::unload();
}
