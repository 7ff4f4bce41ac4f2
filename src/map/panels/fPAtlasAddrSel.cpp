/*
 * Lets the user pick one of several address hits while the map follows the selection. The caller
 * first fills Address, Latitude and Longitude, where equal indexes belong together, and then calls
 * ShowDlg. ShowDlg borrows the panel for the length of the call; the list, the check box and the
 * timer reach it through m_panel and do nothing while that is null.
 */
#include "map/panels/fPAtlasAddrSel.h"

#include "map/panels/IPAtlasPanel.h"
#include "platform/dialogs/NormalPointer.h"
#include "ui/WindowFrame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
std::function<void(fPAtlasAddrSel&)>& showHook() {
    static std::function<void(fPAtlasAddrSel&)> hook;
    return hook;
}
} // namespace

void fPAtlasAddrSel::setShowHook(std::function<void(fPAtlasAddrSel&)> hook) { showHook() = std::move(hook); }

fPAtlasAddrSel& fPAtlasAddrSel::shared() {
    // Allocated once and not deleted here, so no widget destructor runs after QApplication has
    // ended.
    static fPAtlasAddrSel* instance = new fPAtlasAddrSel;
    return *instance;
}

fPAtlasAddrSel::fPAtlasAddrSel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fPAtlasAddrSel"));
    setWindowTitle(QStringLiteral("住所候補選択"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("複数の候補が存在します。選択してください。"), this);
    hint->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(hint);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    layout->addWidget(m_list);
    auto* row = new QHBoxLayout;
    m_center = new QCheckBox(QStringLiteral("センターマーク表示"), this);
    m_center->setObjectName(QStringLiteral("Check1"));
    m_close = new QPushButton(QStringLiteral("閉じる"), this);
    m_close->setObjectName(QStringLiteral("pbClose"));
    row->addWidget(m_center);
    row->addStretch();
    row->addWidget(m_close);
    layout->addLayout(row);
    resize(420, 300);

    // Every change of the selected line, by the user or by the loading, moves the map.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { moveToSelected(); });
    // clicked comes from the user; setChecked in ShowDlg does not emit it, which is why ShowDlg
    // passes Centermark to the panel itself.
    connect(m_center, &QCheckBox::clicked, this, [this](bool on) {
        if (m_panel)
            m_panel->setCentermark(on);
    });
    // Once the dialog is on screen the map shows the selected candidate again.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(100);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { moveToSelected(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

void fPAtlasAddrSel::moveToSelected() {
    const int i = m_list->currentRow();
    if (!m_panel || i < 0)
        return;
    // value(i) gives an empty string instead of failing when a coordinate list is shorter than
    // Address.
    m_panel->EncryptedMoveTo(Latitude.value(i), Longitude.value(i), false, false);
}

std::int32_t fPAtlasAddrSel::ShowDlg(IPAtlasPanel* panel) {
    // Must precede the filling of the list, because selecting row 0 below already moves the map
    // through m_panel.
    m_panel = panel;
    QWidget* owner = panel ? panel->Handle() : nullptr;
    setParent(owner, windowFlags() | Qt::Dialog);
    if (owner)
        WindowFrame::moveOuter(this, owner->mapToGlobal(QPoint(0, 0)));
    m_list->clear();
    m_list->addItems(Address);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_center->setVisible(CentermarkVisible);
    m_center->setChecked(Centermark);
    if (Centermark && m_panel)
        m_panel->setCentermark(true);
    m_timer->start();
    {
        // The choice waits for the user: the hourglass of a run (the first positioning of
        // the map window) is put away meanwhile.
        const MsgBox::NormalPointer normal;
        if (showHook())
            showHook()(*this);
        else
            exec();
    }
    // A dialog closed within 100 ms would otherwise leave a shot pending after the call.
    m_timer->stop();
    const std::int32_t selected = m_list->currentRow();
    m_panel = nullptr;
    // Detached from the panel window, since Qt deletes children with their parent and the shared
    // instance must outlive it.
    setParent(nullptr, windowFlags() | Qt::Dialog);
    return selected < 0 ? -1 : selected;
}
