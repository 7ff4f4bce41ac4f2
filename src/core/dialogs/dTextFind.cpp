/*
 * Keeps one search going over a grid that the window only borrows. ShowDlg and ShowDlgEx both go
 * through showFor, which loads the controls if needed, takes the grid and fills the field lists;
 * the button and the Enter key then lead to findNext. m_lastRow carries the position from one
 * search to the next, and m_chosenField tells whether the field lists may be refilled. unload ends
 * the session by dropping the grid and this state, but the window object itself stays for the next
 * opening.
 */
#include "core/dialogs/dTextFind.h"
#include "core/syslib/SysLib_windows.h"

#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/VbString.h"
#include "ui/WaitPointer.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int vbKeyReturn = 13, vbKeyDown = 40;

} // namespace

dTextFind& dTextFind::instance() {
    // While open, the window may be the child of an owner that deletes it on its own end. The
    // QPointer notices this, and the next call creates a new window.
    static QPointer<dTextFind> s_instance;
    if (!s_instance)
        s_instance = new dTextFind();
    return *s_instance;
}

dTextFind::dTextFind() : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("dTextFind"));
    setWindowTitle(QStringLiteral("文字列検索"));
    setModal(false);

    auto* label1 = new QLabel(QStringLiteral("検索する文字列"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_keyword = new VbTextBox(QStringLiteral("txtKeyword"), this);
    auto* label2 = new QLabel(QStringLiteral("探す場所"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    m_fields = new VbComboBox(QStringLiteral("cmbFields"), this);
    m_keys = new VbComboBox(QStringLiteral("cmbKey"), this);
    m_keys->hide();
    auto* label3 = new QLabel(QStringLiteral("検索する条件"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    m_condition = new VbComboBox(QStringLiteral("cmbCondition"), this);
    m_fields->setExtendedUI(true);
    m_condition->setExtendedUI(true);
    m_next = new QPushButton(QStringLiteral("次を検索"), this);
    m_next->setObjectName(QStringLiteral("pbNext"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("pbCancel"));
    // Enter is handled by the key handlers below; a default button would answer the same key as
    // well.
    for (QPushButton* b : {m_next, m_cancel})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(label1, 0, 0);
    grid->addWidget(m_keyword, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(m_fields, 1, 1);
    grid->addWidget(label3, 2, 0);
    grid->addWidget(m_condition, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_next);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    resize(420, 130);

    // Another text starts again from row 0, since findNext searches from m_lastRow + 1. Picking
    // another field or condition does not reset the position.
    connect(m_keyword, &VbTextBox::Change, this, [this] {
        m_lastRow = -1;
        m_next->setEnabled(!m_keyword->text().isEmpty());
    });
    connect(m_keyword, &VbTextBox::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii == vbKeyReturn) {
            findNext();
            keyAscii = 0;
        }
    });
    // The user's pick only; selecting entry 0 when the lists are filled is no choice.
    connect(m_fields, &QComboBox::activated, this, [this](int index) { m_chosenField = index; });
    for (VbComboBox* combo : {m_fields, m_condition}) {
        connect(combo, &VbComboBox::KeyDown, this, [this, combo](int& keyCode, int& shift) {
            if (keyCode == vbKeyReturn) {
                keyCode = 0;
                findNext();
            } else if (keyCode == vbKeyDown && shift == 0) { // the down arrow opens the list
                keyCode = 0;
                combo->showPopup();
            }
        });
    }
    connect(m_next, &QPushButton::clicked, this, [this] { findNext(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { unload(); });
}

// For a grid that is a QObject, a null m_gridObject means it has been destroyed, and m_grid must
// no longer be used. Other targets cannot be watched: they have to outlive their use here, until
// unload or the next opening.
TextFindTarget* dTextFind::grid() const {
    if (m_gridIsObject && !m_gridObject)
        return nullptr;
    return m_grid;
}

// Does nothing while the window is loaded, so a repeated opening keeps the keyword, the condition
// and the last row. The button and m_lastRow are set last because clearing the keyword can run the
// Change handler, which sets them too.
void dTextFind::load() {
    if (m_loaded)
        return;
    m_loaded = true;
    m_keyword->clear();
    m_fields->clear();
    m_keys->clear();
    m_condition->clear();
    m_condition->addItem(QStringLiteral("前方一致"));
    m_condition->addItem(QStringLiteral("完全一致"));
    m_condition->setListIndex(0);
    m_next->setEnabled(false);
    m_lastRow = -1;
}

// Clearing m_loaded makes the next opening start afresh, and keeps findNext from showing the
// window again if it was unloaded behind the message.
void dTextFind::unload() {
    hide();
    m_grid = nullptr;
    m_gridObject = nullptr;
    m_gridIsObject = false;
    m_chosenField = -1;
    m_loaded = false;
    if (parentWidget()) // an owner that ends must not take the shared window with it
        setParent(nullptr, windowFlags());
}

void dTextFind::closeEvent(QCloseEvent* event) {
    unload();
    event->accept();
}

// Escape arrives here. The base version would only hide the dialog and leave the grid held.
void dTextFind::reject() { unload(); }

// Caption and key go to the same index of the two lists; findNext relies on this to get from the
// chosen caption to the column. m_grid must not be null.
void dTextFind::addField(int col) {
    m_fields->addItem(m_grid->Cell(0, col));
    m_keys->addItem(m_grid->ColKey(col));
}

// With a list, its flagged columns are taken in list order, hidden ones included. Without one, the
// visible columns from 1 on are taken. Boolean columns are left out either way.
void dTextFind::fillFields(const QList<TextFindColumn>* columns) {
    m_fields->clear();
    m_keys->clear();
    if (columns) {
        for (const TextFindColumn& c : *columns)
            if (c.Flags && m_grid->ColDataType(c.Number) != TextFindTarget::flexDTBoolean)
                addField(c.Number);
    } else {
        for (int col = 1; col < m_grid->Cols(); ++col)
            if (!m_grid->ColHidden(col) && m_grid->ColDataType(col) != TextFindTarget::flexDTBoolean)
                addField(col);
    }
    if (m_fields->listCount() > 0) {
        m_fields->setListIndex(0);
        m_keys->setListIndex(0);
    }
}

void dTextFind::showFor(TextFindTarget* grid, QWidget* owner, const QList<TextFindColumn>* columns) {
    load();
    m_grid = grid;
    // The cast gives null for a null grid or a target that is no QObject; m_gridIsObject keeps
    // that case apart from a QObject destroyed later.
    m_gridObject = dynamic_cast<QObject*>(grid);
    m_gridIsObject = m_gridObject != nullptr;
    // The flags are passed on because setParent without them would make the dialog a plain child
    // inside the owner. Changing the parent also hides the window, so show() has to follow.
    if (owner != parentWidget())
        setParent(owner, windowFlags());
    // After a pick by the user the lists stay even if another grid is passed in. findNext looks
    // the key up in the new grid and does nothing if it has no such column.
    if (m_chosenField == -1) {
        if (m_grid)
            fillFields(columns);
        SysLib::CentreOnScreen(this);
    }
    show();
    raise();
    activateWindow();
    m_keyword->setFocus();
}

void dTextFind::ShowDlg(TextFindTarget* grid, QWidget* owner) { showFor(grid, owner, nullptr); }

void dTextFind::ShowDlgEx(TextFindTarget* grid, const QList<TextFindColumn>& columns, QWidget* owner) {
    showFor(grid, owner, &columns);
}

void dTextFind::findNext() {
    TextFindTarget* target = grid();
    if (!target || m_fields->listIndex() < 0)
        return;
    int row = -1;
    int col = -1;
    {
        // The block ends the wait pointer before the message box below opens.
        WaitPointer wait;
        const QString text = VbString::Trim(m_keyword->text());
        m_keys->setListIndex(m_fields->listIndex());
        col = target->ColIndex(m_keys->text());
        if (col < 0)
            return;
        const bool fullMatch = m_condition->listIndex() == 1;
        // After a hit in row 4 the next search starts at row 5. A miss stores -1, so the search
        // after it starts at row 0 again.
        row = target->FindRow(text, m_lastRow + 1, col, false, fullMatch);
        m_lastRow = row;
        if (row != -1) {
            target->ShowCell(row, col);
            target->Select(row, col);
            return;
        }
    }
    // Only hidden, not unloaded: grid, field and keyword are still there when the window returns
    // after the message.
    hide();
    MsgBox::show(QStringLiteral("該当データはありません"), MsgBox::vbInformation, QStringLiteral("検索終了"));
    if (m_loaded) {
        show();
        raise();
        activateWindow();
    }
}
