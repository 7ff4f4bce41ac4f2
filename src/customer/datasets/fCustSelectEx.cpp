/*
 * Shows a modal dialog that lists the numbered customer data sets, displays customer counts for
 * the highlighted one, and lets the user switch to it, rename it or open the management window.
 * The store context holds the number of the set in use; the dialog keeps just the list, whose
 * items carry set number and name. FillDataSetList rebuilds that list and hands one row to
 * lvwTables_Click, which refreshes name box, icons and counts. The buttons then act on the
 * highlighted item. ShowDlg returns false after a switch and true when the set in use was
 * confirmed or the dialog was cancelled.
 */
#include "customer/datasets/fCustSelectEx.h"
#include "platform/controls/ViewButtons.h"


#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/os/FileJournal.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/datasets/fCustDivideRequest.h"
#include "platform/controls/MouseInput.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "ui/ColourDot.h"
#include "ui/LoadingPointer.h"
#include "ui/FormIcon.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"

namespace {

// Points at the dialog only while ShowDlg runs its modal loop. The dialog lives on the stack, so
// the QPointer also turns null by itself if the dialog is destroyed before the explicit clear.
QPointer<fCustSelectEx> g_shown;

QIcon dot(const QColor& colour) { return QIcon(colourDot(colour)); }

// Turns a list tag into the suffix used in table names and store calls. Set 0 has no suffix, so
// "0" and an empty tag both give an empty string, while "3" stays "3".
QString suffixOf(const QString& tag) { return tag == u"0" || tag.isEmpty() ? QString() : tag; }

} // namespace

fCustSelectEx::fCustSelectEx(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fCustSelectEx"));
    setWindowTitle(QStringLiteral("顧客データ選択"));
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("顧客データを選択してください"), this);
    auto* grid = new QGridLayout(frame);
    m_tables = new QListWidget(frame);
    m_tables->setObjectName(QStringLiteral("lvwTables"));
    ViewButtons::setListView(m_tables);
    m_selected = new QLabel(frame);
    m_selected->setObjectName(QStringLiteral("lbSelectedTable"));
    m_selected->setWordWrap(true);
    // QLabel has no mouse release signal, so releases on the label reach lbSelectedTable_MouseUp
    // through eventFilter.
    m_selected->installEventFilter(this);
    grid->addWidget(m_tables, 0, 0, 2, 1);
    grid->addWidget(m_selected, 0, 1);

    auto* infoFrame = new QGroupBox(QStringLiteral("顧客データ情報"), frame);
    auto* iv = new QVBoxLayout(infoFrame);
    m_info = new QTreeWidget(infoFrame);
    m_info->setObjectName(QStringLiteral("lvwTableInfo"));
    ViewButtons::setListView(m_info);
    m_info->setColumnCount(2);
    m_info->setHeaderLabels({QStringLiteral("項目"), QStringLiteral("人数")});
    m_info->setRootIsDecorated(false);
    m_info->header()->setSectionsClickable(false);
    iv->addWidget(m_info);
    grid->addWidget(infoFrame, 2, 0);

    auto* side = new QVBoxLayout;
    m_divide = new QPushButton(QStringLiteral("顧客データ管理"), frame);
    m_divide->setObjectName(QStringLiteral("pbDivide"));
    m_account = new QPushButton(QStringLiteral("×"), frame);
    m_account->setObjectName(QStringLiteral("pbAccount"));
    side->addWidget(m_divide);
    side->addWidget(m_account);
    side->addStretch();
    grid->addLayout(side, 1, 1);

    auto* renameFrame = new QGroupBox(QStringLiteral("名称変更"), frame);
    auto* rv = new QHBoxLayout(renameFrame);
    m_name = new VbTextBox(QStringLiteral("txtTableName"), renameFrame);
    m_apply = new QPushButton(QStringLiteral("変更"), renameFrame);
    m_apply->setObjectName(QStringLiteral("pbApply"));
    rv->addWidget(m_name, 1);
    rv->addWidget(m_apply);
    grid->addWidget(renameFrame, 2, 1);
    outer->addWidget(frame, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("選択"), this);
    m_ok->setObjectName(QStringLiteral("pbOk"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("pbCancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);

    // The item handling follows the current item, picked by mouse or by keyboard, so the
    // name box and the counts always belong to the set 変更 and 選択 act on.
    connect(m_tables, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        // The current item is null when the list loses its last item; there is then no row to
        // show.
        if (current != nullptr)
            lvwTables_Click(m_tables->row(current));
    });
    // The first click of a double click has already made the item current, so pbOk_Click finds it
    // through highlightedTag.
    connect(m_tables, &QListWidget::itemDoubleClicked, this, [this] { pbOk_Click(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { pbApply_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { pbOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { pbCancel_Click(); });
    connect(m_divide, &QPushButton::clicked, this, [this] { pbDivide_Click(); });
    connect(m_account, &QPushButton::clicked, this, [this] { pbAccount_Click(); });

    WaitPointer wait;
    FormIcon::set(*this);
    resize(6765 / TwipsPerPixel, 6300 / TwipsPerPixel);  // the client area of the design
    // A failure to fill the list is reported and construction goes on, so the dialog still opens,
    // with selection disabled further down if no counts were shown.
    try {
        FillDataSetList(QString());
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("顧客データ選択"), .procedure = QStringLiteral("fCustSelectEx.Load")});
    }
    // Renaming and management need administrator authority; choosing another set does not.
    const bool admin = StoreContext().CheckAdminOnlyAuthority();
    m_name->setEnabled(admin);
    m_apply->setEnabled(admin);
    m_divide->setEnabled(admin);
    // Stays hidden until the mouse gesture in lbSelectedTable_MouseUp reveals it.
    m_account->setVisible(false);
    m_account->setEnabled(admin);
    // The count rows serve as the sign that a set was loaded: the tree is empty when no set is
    // listed or when counting failed, and then there is nothing to confirm with 選択.
    const bool listed = m_info->topLevelItemCount() > 0;
    m_info->setEnabled(listed);
    m_ok->setEnabled(listed);
}

bool fCustSelectEx::ShowDlg() {
    // Lets pending window events settle before the active window is taken as parent.
    QApplication::processEvents();
    fCustSelectEx dialog(QApplication::activeWindow());
    // Set after construction, so shown() still gives null while the constructor fills the list.
    g_shown = &dialog;
    dialog.exec();
    g_shown.clear();
    return dialog.m_result;
}

fCustSelectEx* fCustSelectEx::shown() { return g_shown.data(); }

// Rebuilds the list from the store and highlights the set given by selection, or the set in use
// when selection is empty. Callers that change names or sets must read the highlighted tag
// beforehand, because clearing the list loses it.
void fCustSelectEx::FillDataSetList(const QString& selection) {
    IStoreContext& store = StoreContext();
    const QString inUse = store.SelectNumber();
    m_selected->setText(QStringLiteral("現在使用している顧客データ　[ ") + QString::number(inUse.toInt())
                        + QStringLiteral("： ") + store.SelectTableName(inUse) + QStringLiteral(" ]"));
    const QString flags = store.VPNAccessNoBitGet();
    QSignalBlocker filling(m_tables);  // the highlighted item is handled once, below
    m_tables->clear();
    // The upper bound is inclusive because set 0 exists besides the numbered ones. A set is listed
    // when its flag character is '0'; sets beyond the end of the flags are left out. With flags
    // "010" and a count of 2, sets 0 and 2 appear and set 1 does not.
    for (int i = 0; i <= store.DataSetCount(); ++i) {
        if (i >= flags.size() || flags.at(i) != u'0')
            continue;
        const QString suffix = i == 0 ? QString() : QString::number(i);
        const QString name = store.SelectTableName(suffix);
        auto* item = new QListWidgetItem(QString::number(i) + QStringLiteral("： ") + name, m_tables);
        item->setData(Qt::UserRole, QString::number(i));      // Tag
        // The bare name is kept apart from the item text, which has the number in front, so that
        // the name box can be filled without it.
        item->setData(Qt::UserRole + 1, name);                // first sub-item
        item->setIcon(dot(QColor(0x99, 0x99, 0x99)));         // DATAEXISTS
    }
    if (m_tables->count() == 0) {
        m_info->clear();
        return;
    }
    // Going through toInt brings both forms of set 0 together: an empty number becomes 0 and then
    // "0", which matches the tag.
    const QString wanted = QString::number((selection.isEmpty() ? inUse : selection).toInt());
    // Row 0 is the fallback when the wanted set is not among those listed.
    int row = 0;
    for (int r = 0; r < m_tables->count(); ++r)
        if (m_tables->item(r)->data(Qt::UserRole).toString() == wanted) {
            row = r;
            break;
        }
    filling.unblock();
    lvwTables_Click(row);
}

// Makes a row current and brings icons, name box and counts in line with it. It is reached from
// the change signal as well as from FillDataSetList, so it must cope with a row that is already
// current.
void fCustSelectEx::lvwTables_Click(int row) {
    if (row < 0 || row >= m_tables->count())
        return;
    {
        const QSignalBlocker moving(m_tables);  // handled here, not again by the change signal
        m_tables->setCurrentRow(row);
    }
    // Green marks the highlighted row and grey the others, so all icons are set again on each
    // change.
    for (int r = 0; r < m_tables->count(); ++r)
        m_tables->item(r)->setIcon(r == row ? dot(QColor(0x00, 0x99, 0x33)) : dot(QColor(0x99, 0x99, 0x99)));
    QListWidgetItem* item = m_tables->item(row);
    m_name->setText(item->data(Qt::UserRole + 1).toString());
    try {
        ShowDataSetCounts(suffixOf(item->data(Qt::UserRole).toString()));
    } catch (const std::exception& e) {
        // Old counts are removed, since they would otherwise seem to belong to the newly
        // highlighted set.
        m_info->clear();
        showError(e, {.title = QStringLiteral("顧客データ選択"), .procedure = QStringLiteral("fCustSelectEx.ShowDataSetCounts"),
                      .parent = this});
    }
}

// Counts the customers of one set by kind. The suffix becomes part of the table name, so it must
// be empty or a set number: "3" reads 顧客マスタ3. An exception leaves the tree as it was; the caller
// clears it.
void fCustSelectEx::ShowDataSetCounts(const QString& suffix) {
    qint64 total = 0;
    qint64 kinds[4] = {0, 0, 0, 0};
    {
        ldb::Database db;
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客種別,COUNT(*) AS サマリ FROM 顧客マスタ") + suffix
                                                 + QStringLiteral(" GROUP BY 顧客種別"),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 n = rs[u"サマリ"].toLong();
            total += n;
            const ldb::Field kind = rs[u"顧客種別"];
            // Customers with a null or unlisted kind count in the total alone. Groups of 10 with
            // kind 0, 4 with kind 1 and 2 with null give a total of 16, but 10 and 4 in the rows
            // below, so the rows need not add up to the total.
            if (!kind.isNull() && kind.toLong() >= 0 && kind.toLong() < 4)
                kinds[kind.toLong()] += n;
        }
    }
    m_info->clear();
    // The display order differs from the numeric order of the kinds, hence the index on each row.
    const std::pair<const char16_t*, qint64> rows[] = {{u"総顧客数", total},
                                                       {u" ( 通常 )", kinds[0]},
                                                       {u" ( 商談中 )", kinds[3]},
                                                       {u" ( 成約済 )", kinds[1]},
                                                       {u" ( 客止め )", kinds[2]}};
    for (const auto& [label, count] : rows)
        new QTreeWidgetItem(m_info, {QString::fromUtf16(label), QString::number(count) + QStringLiteral("人")});
}

// Gives the set number of the current item as text, "0" included. An empty result means that
// nothing is highlighted, so callers must test it before converting with suffixOf, which would
// turn it into set 0.
QString fCustSelectEx::highlightedTag() const {
    QListWidgetItem* item = m_tables->currentItem();
    return item != nullptr ? item->data(Qt::UserRole).toString() : QString();
}

void fCustSelectEx::pbApply_Click() {
    const QString tag = highlightedTag();
    if (tag.isEmpty())
        return;
    // the window first: the button keeps the focus it had for the way back
    setEnabled(false);
    m_apply->setEnabled(false);
    try {
        StoreContext().setSelectTableName(suffixOf(tag), m_name->text());
    } catch (const AppError& e) {
        // Not renamed: the typed name stays for another try.
        setEnabled(true);
        m_apply->setEnabled(true);
        showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fCustSelectEx.pbApply_Click"), .parent = this});
        return;
    }
    // Reads the names back from the store, so the list and the label of the set in use both show
    // the new one, and keeps the renamed set highlighted.
    FillDataSetList(tag);
    setEnabled(true);
    m_apply->setEnabled(true);
}

void fCustSelectEx::pbOk_Click() {
    const QString tag = highlightedTag();
    if (tag.isEmpty())
        return;
    IStoreContext& store = StoreContext();
    // Brought into suffix form before the comparison, since the store's number is compared as text
    // and set 0 is written there as an empty string.
    const QString chosen = suffixOf(QString::number(tag.toInt()));
    if (chosen == store.SelectNumber()) {
        m_result = true;
        accept();
        return;
    }
    const QString question = QStringLiteral("顧客データを [ ") + store.SelectTableName(store.SelectNumber())
                             + QStringLiteral(" ] から [ ") + store.SelectTableName(chosen)
                             + QStringLiteral(" ] に切り替えます。\nよろしいですか？");
    // No is the default button, so pressing Enter at once does not switch sets.
    if (MsgBox::show(question, MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                     QStringLiteral("顧客データ選択"), this)
        != MsgBox::vbYes)
        return;
    // The switch takes effect here. A failure in the mail step below is only logged and does not
    // undo it, and the dialog still closes with the result for a changed set.
    store.setSelectNumber(chosen);
    // File copies a run on another workstation left owed for this set, before its
    // mails are read.
    try {
        ldb::Database mail;
        mShellKt::OpenMainDatabase(mail, true);
        // The journal table is named per set, and a set without one has no copies to finish.
        if (mail.tableExists(FileJournal::kMailTable + chosen))
            FileJournal(mail, FileJournal::kMailTable + chosen).finish();
        mShellKt::CloseObjects(mail);
    } catch (const AppError& e) {
        Logger().ErrorOut(QStringLiteral("fCustSelectEx.pbOk_Click"), e.number(), e.description());
    }
    m_result = false;
    accept();
}

void fCustSelectEx::pbCancel_Click() {
    m_result = true;
    reject();
}

void fCustSelectEx::closeEvent(QCloseEvent* e) {
    m_result = true;
    QDialog::closeEvent(e);
}

// Opens the management window for mode 0 (pbDivide) or mode 1 (pbAccount) with this dialog
// disabled meanwhile. The tag is read first so that a refresh can return to the same row.
void fCustSelectEx::openManagement(int mode, bool refresh) {
    QPushButton* button = mode == 0 ? m_divide : m_account;
    const QString tag = highlightedTag();
    setEnabled(false);
    button->setEnabled(false);
    {
        // The management window loads under the hourglass; once its modal loop runs, the
        // pointer is the user's again until the window has closed.
        const LoadingPointer loading(this);
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this}, fCustDivideRequest{.LoadMode = mode, .Owner = this}, window);
    }
    const WaitPointer wait;
    // Lets the area uncovered by the closed window repaint before the list is read again.
    QApplication::processEvents();
    if (refresh)
        FillDataSetList(tag);
    setEnabled(true);
    // Authority is asked for again instead of simply enabling the button, so the state follows
    // whatever holds after the management window has closed.
    button->setEnabled(StoreContext().CheckAdminOnlyAuthority());
}

void fCustSelectEx::pbDivide_Click() { openManagement(0, true); }

void fCustSelectEx::pbAccount_Click() { openManagement(1, false); }

// A right click with Shift, Ctrl and Alt all held toggles the pbAccount button. Masking lets other
// modifiers, such as the keypad flag, be present too.
void fCustSelectEx::lbSelectedTable_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // isHidden reads the button's own hidden flag, so the toggle does not depend on whether its
    // parents are visible.
    if (button == Qt::RightButton && (modifiers & all) == all)
        m_account->setVisible(m_account->isHidden());
}

bool fCustSelectEx::eventFilter(QObject* watched, QEvent* event) {
    if (MouseInput::refused(watched, event))
        return QDialog::eventFilter(watched, event);
    if (watched == m_selected && event->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(event);
        lbSelectedTable_MouseUp(m->button(), m->modifiers());
    }
    // The release is passed on and not consumed, so the label still receives it.
    return QDialog::eventFilter(watched, event);
}
