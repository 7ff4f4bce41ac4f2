// fAgentMastEx: the set-up routines: the Enter order of the agent input fields, the
// rank and contract combos, the grid reset with the agent list's columns, and the
// Input pane's height and size lock from SysDat<n>.ini [Panel-7].

#include <QHeaderView>
#include <QSplitter>
#include <algorithm>
#include <limits>
#include <QToolButton>

#include "agent/fAgentMastEx.h"
#include "core/accounts/IStoreContext.h"
#include "core/config/SettingsFile.h"
#include "platform/vb/AppError.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The agent list's columns 1 to 30: header text and key.
struct ListColumn {
    const char16_t* header;
    // Columns are looked up by this key, so a header may read differently: the column headed
    // Fax作成日 has the key Fax送信日.
    const char16_t* key;
};
// The position in this table is the position in the grid: entry 0 becomes column 1, since column 0
// stays outside the table. GyosyaListKeys returns the keys in the same order, so moving an entry
// changes both.
constexpr ListColumn kListColumns[] = {
    {u"選択", u"選択"},
    {u"業者No", u"業者No"},
    {u"業者名", u"業者名"},
    {u"業者名フリガナ", u"業者名フリガナ"},
    {u"業者Tel", u"業者Tel"},
    {u"業者Fax", u"業者Fax"},
    {u"業者Email", u"業者Email"},
    {u"URL", u"URL"},
    {u"ランク", u"ランク"},
    {u"メモ", u"メモ"},
    {u"業者郵便番号", u"業者郵便番号"},
    {u"住所", u"住所"},
    {u"メール送信日", u"メール送信日"},
    {u"Fax作成日", u"Fax送信日"},
    {u"通常", u"通常"},
    {u"商談中", u"商談中"},
    {u"成約済", u"成約済"},
    {u"部屋止", u"部屋止"},
    {u"業者種別", u"業者種別"},
    {u"携帯電話", u"携帯電話"},
    {u"自宅郵便番号", u"自宅郵便番号"},
    {u"自宅住所", u"自宅住所"},
    {u"自宅携帯電話", u"自宅携帯電話"},
    {u"自宅Tel", u"自宅Tel"},
    {u"自宅Fax", u"自宅Fax"},
    {u"自宅Email", u"自宅Email"},
    {u"家族構成", u"家族構成"},
    {u"備考", u"備考"},
    {u"編集日", u"編集日"},
    {u"契約", u"契約"},
};

constexpr int kCenter = 4; // flexAlignCenterCenter

} // namespace

void fAgentMastEx::SetTabOrder() {
    m_tabOrder.setTargetForm(this);
    m_tabOrder.DisableTabs();
    const QStringList names = {
        u"chkSyubetu(0)"_qs, u"chkSyubetu(1)"_qs, u"chkSyubetu(2)"_qs, u"txtGyosyaNo"_qs, u"txtGyosyaName"_qs,
        u"txtFurigana"_qs,   u"txtEmail(0)"_qs,   u"txtURL"_qs,        u"txtYubin(0)"_qs, u"txtAddress(0)"_qs,
        u"txtTel(0)"_qs,     u"txtFax(0)"_qs,     u"txtKeitai(0)"_qs,  u"cmbRank"_qs,     u"cmbKeiyaku"_qs,
        u"txtMemo"_qs,       u"txtYubin(1)"_qs,   u"txtAddress(1)"_qs, u"txtTel(1)"_qs,   u"txtFax(1)"_qs,
        u"txtKeitai(1)"_qs,  u"txtEmail(1)"_qs,   u"txtKazoku"_qs,     u"txtFree"_qs,
    };
    QList<QWidget*> controls;
    // The order of the names is the order of the fields. A name without a widget is left out and
    // the others close up.
    for (const QString& name : names)
        if (QWidget* w = ctl<QWidget>(name))
            controls << w;
    m_tabOrder.AddTabs(controls);
}

void fAgentMastEx::InitInputCombos() {
    // Both lists open with the down arrow and no longer with F4.
    for (const QString& name : {u"cmbRank"_qs, u"cmbKeiyaku"_qs})
        ctl<VbComboBox>(name)->setExtendedUI(true);
    auto* rank = ctl<VbComboBox>(QStringLiteral("cmbRank"));
    rank->clear();
    // Ten ranks, A to J. The list is cleared first, so a second call does not double them, but it
    // does drop the current choice.
    for (QChar c = u'A'; c <= u'J'; c = QChar(c.unicode() + 1))
        rank->addItem(QString(c));
    rank->setListIndex(-1);
    auto* contract = ctl<VbComboBox>(QStringLiteral("cmbKeiyaku"));
    // Filled only while empty, so unlike the rank list a later call keeps the entries and the
    // choice. Index 0 is the blank entry, 1 is 個人 and 2 is 法人; -1 means nothing is chosen.
    if (contract->listCount() == 0) {
        contract->addItem(QString());
        contract->addItem(QStringLiteral("個人"));
        contract->addItem(QStringLiteral("法人"));
        contract->setListIndex(-1);
    }
}

// Part 1 empties the property grid of CurrentKind and part 3 all three; both act only if the
// current grid has a data row. Part 2 rebuilds the agent list from its columns up. The mail list
// goes back to its header row for any part, as long as OpenMode is 0.
void fAgentMastEx::ClearGrids(qint16 part) {
    if (OpenMode == 0)
        ctl<FlexGrid>(QStringLiteral("VsMailList"))->setRows(1);
    if (part == 1 || part == 3) {
        FlexGrid* current = bukkenGrid(CurrentKind);
        if (current == nullptr || current->Rows() <= 1)
            return;
        if (part == 1) {
            EmptyBukkenGrid(CurrentKind);
        } else {
            for (int i = 0; i < 3; ++i)
                EmptyBukkenGrid(i);
        }
        return;
    }
    if (part == 2) {
        FlexGrid* list = m_gyosyaGrid;
        list->setRows(1);
        list->setCols(1);
        // The 30 table entries and column 0 make 31 columns, which must exist before the loop
        // writes to columns 1 to 30.
        list->setCols(int(std::size(kListColumns)) + 1);
        for (int i = 0; i < int(std::size(kListColumns)); ++i) {
            list->setTextMatrix(0, i + 1, QString::fromUtf16(kListColumns[i].header));
            list->setColKey(i + 1, QString::fromUtf16(kListColumns[i].key));
        }
        list->setColAlignment(1, kCenter);
        auto* all = ctl<QToolButton>(QStringLiteral("RbnAllGyousya"));
        if (all->isChecked())
            all->setChecked(false);
    }
}

QStringList fAgentMastEx::GyosyaListKeys() {
    QStringList keys;
    for (const ListColumn& c : kListColumns)
        keys << QString::fromUtf16(c.key);
    return keys;
}

QString fAgentMastEx::sysDatPath() const {
    // The folder and the file name are joined directly, so AppFolder() has to end with a
    // separator. Store number 2 gives system\SysDat2.ini.
    return AppFolder() + QStringLiteral("system\\SysDat") + StoreContext().SelectNumber() + QStringLiteral(".ini");
}

void fAgentMastEx::ReadInputPaneSettings() {
    const SettingsFile dat(sysDatPath());
    // These values stand if reading fails. An error on Height alone keeps the Pin already read and
    // leaves the height at 7480.
    int pin = 0;
    int height = 7480;
    try {
        pin = dat.readInteger(QStringLiteral("Panel-7"), QStringLiteral("Pin"), 0);
        height = dat.readInteger(QStringLiteral("Panel-7"), QStringLiteral("Height"), 7480);
    } catch (const AppError& e) {
        SettingsFile::showError(e, QStringLiteral("業者マスタ"));
    }
    ctl<QToolButton>(QStringLiteral("rbnSizeLock"))->setChecked(pin == 1);
    // The fallback of 15 keeps the divisor above zero. Adding half of it rounds to the nearest
    // pixel: 7480 twips give 7487 / 15 = 499, where plain division would give 498.
    const int tpp = TwipsPerPixel > 0 ? TwipsPerPixel : 15;
    // The stored (or default) height gives way where the window is too low for it and
    // five rows of the agent list; the stored value itself stays.
    setPaneHeight(1, std::min((height + tpp / 2) / tpp, InputRoomBesideList()));
    // The tag keeps the height in twips as read, before rounding and before the limit, so a low
    // window does not alter it.
    VbControl::setTag(ctl<QWidget>(QStringLiteral("pbSizeButton"), 0), QString::number(height));
}

