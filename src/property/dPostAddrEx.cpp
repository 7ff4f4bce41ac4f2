#include "property/dPostAddrEx.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/log/ErrorInfo.h"
#include "core/syslib/SysLib_windows.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DbTypes.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kWindowEntry = 50;
constexpr int kTwipsPerPixel = 15;
const QString kCaption = QStringLiteral("郵便番号　-　住所検索");
const QString kSearchCaption = QStringLiteral("郵便番号 - 住所検索");
const QString kPickMessage = QStringLiteral("一覧から選択してください");
const QString kNoneMessage = QStringLiteral("該当するデータが存在しません");

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(const QString& name, const QString& caption, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

// Colours of a text box: light yellow, light cyan while it has the focus.
void colourOnFocus(VbTextBox* box) {
    constexpr unsigned normal = 0xC0FFFF, focused = 0xFFFFC0;  // BGR
    VbControl::setBackColor(box, normal);
    QObject::connect(box, &VbTextBox::GotFocus, box, [box] { VbControl::setBackColor(box, focused); });
    QObject::connect(box, &VbTextBox::LostFocus, box, [box] { VbControl::setBackColor(box, normal); });
}

class EnterInList : public QObject {
public:
    EnterInList(dPostAddrEx* dialog, QPushButton* choose) : QObject(dialog), m_dialog(dialog), m_choose(choose) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (m_choose->isEnabled())
                    m_dialog->pbSel_Click();
                else
                    m_dialog->pbClose_Click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    dPostAddrEx* m_dialog;
    QPushButton* m_choose;
};

} // namespace

dPostAddrEx::dPostAddrEx(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dPostAddrEx"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildControls();
    setFixedSize(5910 / kTwipsPerPixel, 7770 / kTwipsPerPixel);
}

dPostAddrEx::~dPostAddrEx() {
    m_grid->setDataSource(nullptr);
    m_data.close();
}

void dPostAddrEx::buildControls() {
    m_grid = new FlexGrid(QStringLiteral("VsPost"), this);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->verticalHeader()->hide();

    auto* frmCommand = new QGroupBox(QStringLiteral("<< 検索条件・編集 >>"), this);
    frmCommand->setObjectName(QStringLiteral("frmCommand"));
    m_txtPostNo = new VbTextBox(QStringLiteral("txtPostNo"), frmCommand);
    m_txtPostNo->setMaxLength(7);
    m_txtPostNo->setImeMode(3);
    m_txtAddress = new VbTextBox(QStringLiteral("txtAddress"), frmCommand);
    m_txtAddress->setImeMode(4);
    colourOnFocus(m_txtPostNo);
    colourOnFocus(m_txtAddress);
    // The code takes digits only from the keyboard; the address never keeps | ' [.
    connect(m_txtPostNo, &VbTextBox::KeyPress, this, [](int& keyAscii) {
        if (keyAscii >= 32 && (keyAscii < '0' || keyAscii > '9'))
            keyAscii = 0;
    });
    connect(m_txtAddress, &VbTextBox::Change, this, [this] { mShellKt::StripForbiddenChars(m_txtAddress, 0); });
    m_pbSearch = button(QStringLiteral("pbSearch"), QStringLiteral("検索"), frmCommand);
    m_pbClr = button(QStringLiteral("pbClr"), QStringLiteral("クリア"), frmCommand);
    auto* commandLayout = new QGridLayout(frmCommand);
    commandLayout->addWidget(label(QStringLiteral("Label1"), QStringLiteral("郵便番号"), frmCommand), 0, 0);
    commandLayout->addWidget(m_txtPostNo, 0, 1);
    commandLayout->addWidget(m_pbSearch, 0, 2);
    commandLayout->addWidget(label(QStringLiteral("Label2"), QStringLiteral("住所"), frmCommand), 1, 0);
    commandLayout->addWidget(m_txtAddress, 1, 1);
    commandLayout->addWidget(m_pbClr, 1, 2);

    m_lbSearchCount = label(QStringLiteral("lbSearchCount"), QStringLiteral("0/0"), this);
    m_lbSearchCount->setAutoFillBackground(true);
    VbControl::setBackColor(m_lbSearchCount, 0xFFFFFF);
    m_lbMessage = label(QStringLiteral("lbMessage"), QString(), this);
    m_lbMessage->setStyleSheet(QStringLiteral("color: navy;"));
    m_pbSel = button(QStringLiteral("pbSel"), QStringLiteral("　確定"), this);
    m_pbClose = button(QStringLiteral("pbClose"), QStringLiteral(" 閉じる"), this);
    m_pbSel->setEnabled(false);
    m_grid->installEventFilter(new EnterInList(this, m_pbSel));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_lbSearchCount);
    buttons->addStretch();
    buttons->addWidget(m_pbSel);
    buttons->addWidget(m_pbClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(frmCommand);
    layout->addLayout(buttons);
    layout->addWidget(m_lbMessage);

    // Focus order: the list, the two boxes, search, choose, close.
    QWidget::setTabOrder(m_grid, m_txtPostNo);
    QWidget::setTabOrder(m_txtPostNo, m_txtAddress);
    QWidget::setTabOrder(m_txtAddress, m_pbSearch);
    QWidget::setTabOrder(m_pbSearch, m_pbSel);
    QWidget::setTabOrder(m_pbSel, m_pbClose);
    m_pbClr->setFocusPolicy(Qt::ClickFocus);

    connect(m_pbSearch, &QPushButton::clicked, this, &dPostAddrEx::pbSearch_Click);
    connect(m_pbClr, &QPushButton::clicked, this, &dPostAddrEx::pbClr_Click);
    connect(m_pbSel, &QPushButton::clicked, this, &dPostAddrEx::pbSel_Click);
    connect(m_pbClose, &QPushButton::clicked, this, &dPostAddrEx::pbClose_Click);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && m_pbSel->isEnabled())
            pbSel_Click();
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { rowChosen(); });
}

QString dPostAddrEx::SearchSql(const QString& postNo, const QString& address, const QString& targetTable) {
    using ldb::sqltext::quoteText;
    const bool both = !postNo.isEmpty() && !address.isEmpty();
    return QStringLiteral("SELECT DISTINCT 郵便番号, 住所 FROM ") + ldb::sqltext::bracketName(targetTable) +
           QStringLiteral(" WHERE 郵便番号 LIKE ") +
           quoteText(postNo + u'*') + (both ? QStringLiteral(" OR ") : QStringLiteral(" AND ")) +
           QStringLiteral("住所 LIKE ") + quoteText(u'*' + address + u'*') + QStringLiteral(" ORDER BY 郵便番号, 住所");
}

void dPostAddrEx::PostQuery_Search(const QString& postNo, const QString& address, const QString& targetTable) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_txtPostNo->setEnabled(false);
    m_txtAddress->setEnabled(false);
    m_grid->setUpdatesEnabled(false);
    m_pbSel->setEnabled(false);
    m_rowsFound = 0;
    QString failure;
    try {
        if (m_data.databaseName().isEmpty())
            mShellKt::ConnectDataControl(m_data);
        if (m_grid->dataSource() != &m_data)
            m_grid->setDataSource(&m_data);
        m_data.setRecordSource(SearchSql(postNo, address, targetTable));
        m_data.refresh();
        ldb::Recordset rs = m_data.recordset();
        if (rs.recordCount() != 0) {
            rs.moveLast();
            rs.moveFirst();
        }
        m_rowsFound = int(rs.recordCount());
        const int codeCol = m_grid->ColIndex(QStringLiteral("郵便番号"));
        const int addressCol = m_grid->ColIndex(QStringLiteral("住所"));
        if (codeCol > 0)
            m_grid->setColWidth(codeCol, 60 * kTwipsPerPixel);
        if (addressCol > 0)
            m_grid->setColWidth(addressCol, 305 * kTwipsPerPixel);
    } catch (const AppError& e) {
        // Shown once the window is usable again.
        failure = errorText(e, {.numberLabel = QStringLiteral("ｴﾗｰ番号 : "), .descriptionLabel = QStringLiteral("説明 : "),
                                .lineBreak = QStringLiteral("\r\n")});
    }
    m_grid->setUpdatesEnabled(true);
    m_grid->clearSelection();
    m_grid->setCurrentIndex(QModelIndex());
    m_lbSearchCount->setText(QStringLiteral("0/") + QString::number(m_rowsFound));
    m_lbSearchCount->setProperty("Tag", QString::number(m_rowsFound));
    m_txtPostNo->setEnabled(true);
    m_txtAddress->setEnabled(true);
    QApplication::restoreOverrideCursor();
    m_lbMessage->setText(m_rowsFound == 0 ? kNoneMessage : kPickMessage);
    if (!failure.isEmpty())
        MsgBox::show(failure, MsgBox::vbExclamation, kSearchCaption, this);
}

int dPostAddrEx::RowCount() const { return m_rowsFound; }

int dPostAddrEx::currentDataRow() const {
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() && current.row() < m_rowsFound ? current.row() + 1 : 0;
}

void dPostAddrEx::rowChosen() {
    const int row = currentDataRow();
    if (row == 0)
        return;
    m_pbSel->setEnabled(true);
    m_txtPostNo->setText(m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("郵便番号"))));
    m_txtAddress->setText(m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("住所"))));
    refreshSelection();
}

void dPostAddrEx::refreshSelection() {
    const int row = currentDataRow();
    m_lbSearchCount->setText(QString::number(row) + u'/' + m_lbSearchCount->property("Tag").toString());
    if (m_pbSel->isEnabled() && row > 0)
        m_lbMessage->setText(QStringLiteral("郵便番号[ ") + m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("郵便番号"))) +
                             QStringLiteral(" ]を選択しています"));
}

void dPostAddrEx::pbSearch_Click() {
    m_lastPostNo = m_txtPostNo->text();
    m_lastAddress = m_txtAddress->text();
    PostQuery_Search(m_lastPostNo, m_lastAddress, m_targetTable);
}

void dPostAddrEx::pbClr_Click() {
    m_txtPostNo->clear();
    m_txtAddress->clear();
}

void dPostAddrEx::pbSel_Click() {
    const int row = currentDataRow();
    if (m_pbSel->isEnabled() && row > 0) {
        m_selectedPostNo = m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("郵便番号")));
        m_selectedAddress = m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("住所")));
    }
    m_resultCode = 0;
    done(QDialog::Accepted);
}

void dPostAddrEx::pbClose_Click() {
    m_resultCode = 1;
    done(QDialog::Rejected);
}

void dPostAddrEx::reject() { pbClose_Click(); }

std::int32_t dPostAddrEx::PostSearch(QString& postNo, QString& address, const QString& targetTable, std::int32_t,
                                     std::int32_t, std::int32_t callType, std::int32_t) {
    dPostAddrEx dialog(QApplication::activeWindow());
    dialog.m_targetTable = targetTable;
    dialog.m_callType = callType;
    dialog.setProperty("Tag", targetTable);
    dialog.m_lastPostNo = postNo;
    dialog.m_lastAddress = address;
    dialog.PostQuery_Search(postNo, address, targetTable);
    SysLib::RestoreWindowPlacement(&dialog, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::Position);
    dialog.exec();
    SysLib::SaveWindowPlacement(&dialog, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::Position);
    if (!dialog.m_selectedPostNo.isEmpty() && dialog.m_resultCode == 0) {
        postNo = dialog.m_selectedPostNo;
        address = dialog.m_selectedAddress;
    }
    return dialog.m_resultCode;
}
