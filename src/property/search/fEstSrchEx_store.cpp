// fEstSrchEx: the last conditions kept in the search-items file (DBQuery_Store) and
// put back (DBQuery_Restore), and the quick-search grid file.
//
// The quick-search grid file is a small text of our own: the line "Q5TavEstSrchGrid 1",
// then one value per line (UTF-8, at most 30), the rows of the quick-search list.
#include "property/search/fEstSrchEx.h"

#include <QFile>
#include <QRadioButton>
#include <QSaveFile>
#include <QTabWidget>

#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "property/search/cSrchItemRW.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/grid/cVFCheckPluralZone.h"
#include "platform/os/SafeFile.h"

namespace {

// Saves the search conditions to an ini section and puts them back, with the quick-search rows in
// a separate text file. Both directions let cSrchItemRW treat the ordinary controls in bulk and
// handle the ones in kStopList by themselves, so a key written in DBQuery_Store needs its
// counterpart in DBQuery_Restore. Combo positions are stored one lower than they are in the list,
// the publish choice as entry data and the tab counted from 1. The grid file is written and read
// only when the fifth tab is the active one.
const QString kSection = QStringLiteral("Items");
const QByteArray kGridHeader = QByteArrayLiteral("Q5TavEstSrchGrid 1");
// Caps both saving and loading; rows beyond it are dropped.
constexpr int kQuickRows = 30;

// Shared by store and restore so that both pass over the same controls. Several come back under
// keys of their own, cobTrain as "Ensen" for example, and chkShinchiku travels inside the
// txtChikunensu value. The rest, such as txtFindText and chkDeadline, get no key of their own
// here.
const QStringList kStopList{QStringLiteral("rbnDrawView"), QStringLiteral("chkDeadline"), QStringLiteral("RichTextBox1"),
                            QStringLiteral("cobTrain"),    QStringLiteral("cobStation1"), QStringLiteral("cobStation2"),
                            QStringLiteral("txtGyousya"),  QStringLiteral("cobBukkenKokai"), QStringLiteral("cmbSyubetsu"),
                            QStringLiteral("txtFindText"), QStringLiteral("txtChikunensu"), QStringLiteral("chkShinchiku")};

// A list position as stored: position - 1, -1 for the blank entry or none.
QString storedPosition(VbComboBox* c) { return QString::number(c->listIndex() >= 0 ? c->listIndex() - 1 : -1); }

// A whole number written by the store; nothing for any other text.
std::optional<qint64> wholeNumber(const QString& text) {
    // The whole text must be a number apart from outer blanks: " 12 " gives 12, while "12a" and an
    // empty text give nothing.
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

bool hasItems(cVFCheckGrid* list) { return list != nullptr && list->CheckItems() && list->CheckItems()->Count() > 0; }

} // namespace

QString fEstSrchEx::quickGridFile() const { return AppEnv::nativePath(m_searchGridFilePath); }

// Writes the header and then rows 1 to 30 of the quick list; row 0 is the heading.
void fEstSrchEx::saveQuickGrid() {
    FlexGrid* grid = nullptr;
    VbTextBox* box = nullptr;
    GetQuickControls(grid, box);
    QByteArray data = kGridHeader + '\n';
    // A grid with a single column keeps its values in column 0, otherwise they are in column 1.
    const int valueCol = grid->Cols() > 1 ? 1 : 0;
    // Line breaks are removed from a value because each line of the file is one row; a break
    // inside would turn one value into two on loading.
    for (int r = 1; r < grid->Rows() && r <= kQuickRows; ++r)
        data += mShellKt::RemoveNewLines(grid->TextMatrix(r, valueCol), false).toUtf8() + '\n';
    // QSaveFile writes beside the target and replaces it on commit, so a failed open or a short
    // write leaves the former file in place.
    QSaveFile file(quickGridFile());
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
        SafeFile::commit(file);
    else
        file.cancelWriting();
}

// Rebuilds the quick list from the file. A file that cannot be opened or whose first line is not
// the header changes nothing; a valid header with no values empties the list down to its heading.
void fEstSrchEx::loadQuickGrid() {
    FlexGrid* grid = nullptr;
    VbTextBox* box = nullptr;
    GetQuickControls(grid, box);
    QFile file(quickGridFile());
    if (!file.open(QIODevice::ReadOnly))
        return;  // the list stays as the show left it
    // At most 64 KiB are read, which bounds the work on an oversized file.
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != kGridHeader)
        return;
    QStringList values;
    // Asked at this moment, so the quick-search kind must already be chosen when this is called.
    const bool numbers = GetQuickIndex() == 0;
    for (qsizetype i = 1; i < lines.size() && values.size() < kQuickRows; ++i) {
        // Blank and repeated values do not count towards the limit and leave no gap: the lines
        // "A", "", "a" and "B" become two rows, A and B.
        const QString v = QString::fromUtf8(lines[i]).remove(u'\r').trimmed();
        // A property number that is no whole number (an edited file) is skipped.
        if (v.isEmpty() || values.contains(v, Qt::CaseInsensitive) || (numbers && !QuickPropertyNumber(v)))
            continue;
        values << v;
    }
    grid->setCols(2);
    grid->setRows(1 + int(values.size()));
    for (int r = 0; r < values.size(); ++r)
        grid->setTextMatrix(r + 1, 1, values[r]);
}

// Collects the bulk items first, then sets the specially treated ones in the same buffer, and
// writes the section in one go. The old file is deleted beforehand, so no entry of an earlier
// search remains.
void fEstSrchEx::DBQuery_Store() {
    cStopWatch watch;
    watch.StartNew();
    DeleteSearchItemsFile();
    cSrchItemRW rw;
    rw.setFileName(m_searchFilePath);
    for (const QString& name : kStopList)
        rw.AddStopContorol(name);
    rw.AddCompelDropDownContorol(QStringLiteral("cobKai"));
    QStringList items = rw.GetSrchItemsBuffer(m_controlOrder);
    auto code = [](cVFCheckGrid* list) { return hasItems(list) ? list->CheckCode() : QString(); };
    VbTextBox* agent = txt(QStringLiteral("txtGyousya"));
    VbComboBox* publish = cob(QStringLiteral("cobBukkenKokai"));
    cSrchItemRW::SetSrchItemsBuffer(items, QStringLiteral("Syumoku"), code(m_syumoku.get()));
    cSrchItemRW::SetSrchItemsBuffer(items, QStringLiteral("Tokusen"), code(m_tokusen.get()));
    cSrchItemRW::SetSrchItemsBuffer(items, QStringLiteral("Ensen"), storedPosition(cob(QStringLiteral("cobTrain"))));
    cSrchItemRW::SetSrchItemsBuffer(items, QStringLiteral("Eki1"), storedPosition(cob(QStringLiteral("cobStation1"))));
    cSrchItemRW::SetSrchItemsBuffer(items, QStringLiteral("Eki2"), storedPosition(cob(QStringLiteral("cobStation2"))));
    cSrchItemRW::SetSrchItemsBuffer(items, QStringLiteral("Tokusyoku"), code(m_tokusyoku.get()));
    cSrchItemRW::SetSrchItemsBuffer(items, QStringLiteral("Gazou"), code(m_gazou.get()));
    cSrchItemRW::SetSrchItemsBuffer(items, QStringLiteral("Gyousya"), agent->text());
    cSrchItemRW::SetSrchItemsBuffer(items, QStringLiteral("GyousyaNo"), agent->tag());
    // Stored as entry data, so "ラフ公開" is written as 7 and not as its position 4. With nothing
    // selected the value is 0, the data of "全て".
    cSrchItemRW::SetSrchItemsBuffer(items, QStringLiteral("cobBukkenKokai"),
                                    QString::number(publish->listIndex() >= 0 ? publish->itemData(publish->listIndex()) : 0));
    cSrchItemRW::SetSrchItemsBuffer(items, QStringLiteral("PluralZone"), m_zone ? m_zone->Store() : QString());
    // Counted from 1: the quick-search tab has index 4 and is stored as 5.
    cSrchItemRW::SetSrchItemsBuffer(items, QStringLiteral("SSActiveTabs1"), QString::number(m_tabs->currentIndex() + 1));
    // A ticked chkShinchiku is stored as an age of 0, and the restore turns 0 back into the tick.
    cSrchItemRW::SetSrchItemsBuffer(items, QStringLiteral("txtChikunensu"),
                                    chk(QStringLiteral("chkShinchiku"))->value() == 1 ? QStringLiteral("0")
                                                                                      : txt(QStringLiteral("txtChikunensu"))->text());
    try {
        cPrivateProfile profile;
        profile.setFileName(m_searchFilePath);
        profile.setSectionName(kSection);
        profile.SetSectionValues(items);
    } catch (const AppError& e) {
        // A failed write is only logged, so storing the conditions does not stop the caller and
        // the grid file is still handled.
        Logger().DebugOut(QStringLiteral("fEstSrchEx.DBQuery_Store"), e.number(), e.description(), e.source());
    }
    if (m_tabs->currentIndex() == 4)
        saveQuickGrid();
    watch.Stoped();
    Logger().DebugOut(QStringLiteral("fEstSrchEx.DBQuery_Store: ") + QString::number(watch.ElapsedMilliseconds())
                      + QStringLiteral("ms"));
}

// Reads the bulk items first and then the special ones, so the later steps have the last word.
// Most values that are missing or malformed leave their control as it is.
void fEstSrchEx::DBQuery_Restore() {
    cStopWatch watch;
    watch.StartNew();
    // Drawing frozen and the lookups quiet until the end, also when a step throws.
    struct Frozen {
        fEstSrchEx* w;
        explicit Frozen(fEstSrchEx* window) : w(window) {
            w->setUpdatesEnabled(false);
            w->setLookupSuppressed(true);
        }
        // Lookups come back before drawing does, the reverse of the order in which they were
        // stopped.
        ~Frozen() {
            w->setLookupSuppressed(false);
            w->setUpdatesEnabled(true);
        }
    } frozen(this);
    cSrchItemRW rw;
    rw.setFileName(m_searchFilePath);
    // cobRange before cobWalk: its Click refills the walking list.
    for (const QString& name : {QStringLiteral("CobTikuY1"), QStringLiteral("CobTikuM1"), QStringLiteral("cobHeyasuu1"),
                                QStringLiteral("cobMadori1"), QStringLiteral("cobRange")})
        rw.FirstReadControl(name);
    for (const QString& name : kStopList)
        rw.AddStopContorol(name);
    // cobKai is written as a position and set back from it below, never as a text.
    rw.AddStopContorol(QStringLiteral("cobKai"));
    rw.ReadSrchItems(m_controlOrder);
    // The kind combo is on the stop list, so it is set from the window's current kind and not from
    // the file.
    if (m_kindChangeMode == 1)
        cob(QStringLiteral("cmbSyubetsu"))->setListIndex(m_syubetu);

    const QString path = AppEnv::nativePath(m_searchFilePath);
    auto read = [&](const QString& key, const QString& missing) {
        return IniFile::value(path, kSection, key).value_or(missing);
    };
    // A stored position + 1 into a combo; a value that is no number or beyond the list
    // leaves the combo as it is.
    auto position = [&](const QString& key, VbComboBox* c) {
        const std::optional<qint64> v = wholeNumber(read(key, QStringLiteral("-1")));
        // A stored 2 selects position 3, and -1, also the default for a missing key, selects the
        // blank entry at 0. The upper bound is the list's length at the moment of the call, so a
        // list must have its final entries before its position is set.
        if (v && *v + 1 >= -1 && *v + 1 < c->listCount())
            c->setListIndex(int(*v + 1));
    };
    auto codeInto = [&](const QString& key, cVFCheckGrid* list) {
        // A list without items has nothing to tick, so its stored codes are not applied.
        if (hasItems(list))
            list->setCheckCode(mShellKt::LeftByte(read(key, QString()), cPrivateProfile::kStringLimit));
    };
    codeInto(QStringLiteral("Syumoku"), m_syumoku.get());
    codeInto(QStringLiteral("Tokusen"), m_tokusen.get());
    position(QStringLiteral("Ensen"), cob(QStringLiteral("cobTrain")));
    position(QStringLiteral("Eki1"), cob(QStringLiteral("cobStation1")));
    position(QStringLiteral("Eki2"), cob(QStringLiteral("cobStation2")));
    codeInto(QStringLiteral("Tokusyoku"), m_tokusyoku.get());
    codeInto(QStringLiteral("Gazou"), m_gazou.get());
    VbTextBox* agent = txt(QStringLiteral("txtGyousya"));
    agent->setText(mShellKt::LeftByte(read(QStringLiteral("Gyousya"), QString()), cPrivateProfile::kStringLimit));
    {
        // An empty number clears the tag, a whole number is written in plain form, so "0012"
        // becomes 12, and any other text leaves the tag alone.
        const QString no = read(QStringLiteral("GyousyaNo"), QString()).trimmed();
        if (no.isEmpty())
            agent->setTag(QString());
        else if (const std::optional<qint64> v = wholeNumber(no))
            agent->setTag(QString::number(*v));
    }
    position(QStringLiteral("cobKai"), cob(QStringLiteral("cobKai")));

    if (const QString age = read(QStringLiteral("txtChikunensu"), QString()); !age.isEmpty()) {
        const double years = VbConvert::Val(age);
        // An empty value touches neither control, 0 ticks the check box, a positive age goes into
        // the text box and a negative one is ignored.
        if (years == 0)
            chk(QStringLiteral("chkShinchiku"))->setValue(1);
        else if (years > 0)
            txt(QStringLiteral("txtChikunensu"))->setText(QString::number(years, 'g', 15));
    }
    if (const std::optional<qint64> v = wholeNumber(read(QStringLiteral("cobBukkenKokai"), QStringLiteral("0")))) {
        VbComboBox* publish = cob(QStringLiteral("cobBukkenKokai"));
        // Searched by data because that is what was stored. A value that no entry carries leaves
        // the choice unchanged.
        for (int i = 0; i < publish->listCount(); ++i)
            if (publish->itemData(i) == *v) {
                publish->setListIndex(i);
                break;
            }
    }
    if (m_zone)
        m_zone->Restore(mShellKt::LeftByte(read(QStringLiteral("PluralZone"), QString()), 2047));
    // Values from 1 to the number of tabs are accepted; 0 or a tab that does not exist leaves the
    // current tab.
    if (const std::optional<qint64> tab = wholeNumber(read(QStringLiteral("SSActiveTabs1"), QStringLiteral("1")));
        tab && *tab >= 1 && *tab <= m_tabs->count()) {
        m_tabs->setCurrentIndex(int(*tab) - 1);
        EnableConditionTab();
        // Matches the store, which saves the grid file for index 4 alone.
        if (*tab == 5)
            loadQuickGrid();
    }
    // Each option group must end with one button on; if the stored items left a group with none,
    // its first option is chosen.
    for (const auto& [group, members] : {std::pair{QStringLiteral("optUnit"), 2}, std::pair{QStringLiteral("opKakunin"), 3},
                                         std::pair{QStringLiteral("opYoutube"), 3}}) {
        bool any = false;
        for (int i = 0; i < members; ++i)
            any = any || qobject_cast<QRadioButton*>(control(group + QStringLiteral("(%1)").arg(i)))->isChecked();
        if (!any)
            qobject_cast<QRadioButton*>(control(group + QStringLiteral("(0)")))->setChecked(true);
    }
    watch.Stoped();
    Logger().DebugOut(QStringLiteral("fEstSrchEx.DBQuery_Restore: ") + QString::number(watch.ElapsedMilliseconds())
                      + QStringLiteral("ms"));
}
