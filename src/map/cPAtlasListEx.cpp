/*
 * Rebuilds the product list and keeps exactly one row checked. Refresh and a user's pick both end
 * in apply, which moves the check mark, stores the row's code and copies that product's data paths
 * into the members behind the getters. Only picked emits MapItemSelected, so a Refresh stays
 * silent. m_filling separates the program's own check changes from the user's and must be true
 * around code that alters check states. Without a list from setSourceListView, Refresh does
 * nothing.
 */
#include "map/cPAtlasListEx.h"

#include "map/cMappleRegister.h"
#include "map/cPAtlasMapsRegister.h"
#include "platform/os/AppEnv.h"
#include "ui/ChoiceView.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

constexpr int kCodeRole = Qt::UserRole + 1;

} // namespace

cPAtlasListEx::cPAtlasListEx(QObject* parent)
    : QObject(parent), m_register(std::make_unique<cPAtlasMapsRegister>()) {
    m_cashPath = AppFolder();
    // Takes off every trailing separator, so "C:\Kt\" is kept as "C:\Kt".
    while (m_cashPath.endsWith(QLatin1Char('/')) || m_cashPath.endsWith(QLatin1Char('\\')))
        m_cashPath.chop(1);
}

cPAtlasListEx::~cPAtlasListEx() = default;

// A null row and the "（使用しない）" row both give an empty string.
QString cPAtlasListEx::codeOf(const QTreeWidgetItem* row) {
    return row ? row->data(0, kCodeRole).toString().toUpper() : QString();
}

void cPAtlasListEx::setSourceListView(ChoiceTree* list) {
    // Cuts the old list's signals so that it can no longer reach picked.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    if (!list)
        return;
    list->clear();
    list->setColumnCount(1);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFrameShape(QFrame::NoFrame);
    // Unchecking the chosen row also arrives here; apply checks it again, so the choice cannot
    // become empty by a click.
    connect(list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int) {
        if (!m_filling)
            picked(row);
    });
    connect(list, &ChoiceTree::nodeChosen, this, [this](QTreeWidgetItem* row) { picked(row); });
}

void cPAtlasListEx::addRow(const QString& text, const QString& code) {
    auto* row = new QTreeWidgetItem(m_list, QStringList{text});
    // The row already belongs to the tree, so these changes raise itemChanged; Refresh holds
    // m_filling meanwhile.
    row->setData(0, kCodeRole, code);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    row->setCheckState(0, Qt::Unchecked);
}

void cPAtlasListEx::Refresh() {
    if (!m_list)
        return;
    m_filling = true;
    m_list->clear();
    addRow(QStringLiteral("（使用しない）"), QString());
    if (cMappleRegister::CheckMappleInstall())
        addRow(QStringLiteral("スーパーマップルデジタル"), QStringLiteral("MAPPLE"));
    for (const auto& item : *m_register)
        if (cPAtlasMapsRegister::IsInstall(item->Code()))
            addRow(item->Title(), item->Code().toUpper());

    QTreeWidgetItem* chosen = nullptr;
    // An empty MapCode matches the first row. A product no longer installed matches none, so
    // MapCode is cleared and the first row is taken.
    const QString want = m_mapCode.toUpper();
    for (int i = 0; i < m_list->topLevelItemCount() && !chosen; ++i)
        if (codeOf(m_list->topLevelItem(i)) == want)
            chosen = m_list->topLevelItem(i);
    if (!chosen) {
        m_mapCode.clear();
        chosen = m_list->topLevelItem(0);
    }
    apply(chosen);
    m_list->scrollToItem(chosen);
    m_filling = false;
}

void cPAtlasListEx::apply(QTreeWidgetItem* row) {
    // Restores the former value instead of false, because Refresh calls this with the flag already
    // set.
    const bool wasFilling = m_filling;
    m_filling = true;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    m_list->setCurrentItem(row);
    row->setSelected(true);
    row->setCheckState(0, Qt::Checked);
    m_filling = wasFilling;

    m_mapCode = codeOf(row);
    // MAPPLE and the empty code have no entry in m_register, so Item must not be asked for them.
    if (!m_mapCode.isEmpty() && m_mapCode != QLatin1String("MAPPLE") && cPAtlasMapsRegister::IsInstall(m_mapCode)) {
        const auto item = m_register->Item(m_mapCode);
        m_package = item->Package();
        m_address = item->Address();
        m_pinPoint = item->PinPoint();
        m_normalize = item->Normalize();
    } else {
        m_package.clear();
        m_address.clear();
        m_pinPoint.clear();
        m_normalize.clear();
    }
}

void cPAtlasListEx::picked(QTreeWidgetItem* row) {
    if (!row || !m_list)
        return;
    apply(row);
    emit MapItemSelected(codeOf(row));
}
