#include "building/fTouDelset.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "core/config/WindowPlacement.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/FormIcon.h"
#include "ui/WaitPointer.h"
#include "ui/WindowFrame.h"

namespace {

constexpr int kWindowEntry = 69;
const QString kCaption = QStringLiteral("棟データ削除");
const QString kMarked = QStringLiteral("■");
const QString kUnmarked = QStringLiteral("□");
const QStringList& columnKeys() {
    static const QStringList keys = {u"選択"_qs, u"棟番号"_qs, u"棟物件名"_qs, u"住所1"_qs, u"登録日"_qs, u"更新日時"_qs};
    return keys;
}

} // namespace

void fTouDelset::registerWindow() {
    WindowRegistry::registerFactory<fTouDelsetRequest>([](const FeatureRequest& from, const fTouDelsetRequest&) -> QWidget* {
        auto* w = new fTouDelset;
        w->SubLoad(from.menu);
        return w;
    });
}

fTouDelset::fTouDelset(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(u"fTouDelset"_qs);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    // a smaller window springs back to 842 x 519 pixels, frame included
    WindowFrame::setLeastOuterSize(this, 842, 519);
    // the grid and the close button keep 16 px to the right and bottom edges; the two
    // buttons stand 3 px apart
    auto* box = new QVBoxLayout(this);
    {
        const QMargins m = box->contentsMargins();
        box->setContentsMargins(m.left(), m.top(), 16, 16);
    }
    auto* top = new QHBoxLayout;
    auto* commands = new QHBoxLayout;
    commands->setSpacing(3);
    auto* label = new QLabel(u"種別"_qs, this);
    label->setObjectName(u"lbBukkenClass"_qs);
    top->addWidget(label);
    m_kinds = new VbComboBox(u"cmbSyubetsu"_qs, this, false);
    for (const QString& k : {u"居住用"_qs, u"事業用"_qs, u"駐車場"_qs})
        m_kinds->addItem(k);
    m_kinds->setListIndex(-1);
    top->addWidget(m_kinds);
    m_all = new QToolButton(this);
    m_all->setObjectName(u"srChkGet"_qs);
    m_all->setCheckable(true);
    m_all->setText(u"全選択"_qs);
    top->addWidget(m_all);
    top->addStretch();
    m_delete = new QPushButton(u" 削除"_qs, this);
    m_delete->setObjectName(u"CmdDel"_qs);
    commands->addWidget(m_delete);
    m_close = new QPushButton(u" 閉じる"_qs, this);
    m_close->setObjectName(u"CmdClose"_qs);
    m_close->setToolTip(u"画面を閉じます。"_qs);
    commands->addWidget(m_close);
    top->addLayout(commands);
    box->addLayout(top);
    m_grid = new FlexGrid(u"VSTouDisp"_qs, this);
    box->addWidget(m_grid, 1);

    connect(m_kinds, &VbComboBox::Click, this, [this] {
        if (m_kinds->listIndex() >= 0)
            TouListShow(m_kinds->listIndex());
    });
    connect(m_all, &QToolButton::clicked, this, [this](bool down) { srChkGet_Click(down); });
    connect(m_grid, &FlexGrid::MouseUp, this, [this](int, int, int, int) { VSTouDisp_MouseUp(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { CmdDel_Click(); });
    connect(m_close, &QPushButton::clicked, this, [this] { close(); });
}

fTouDelset::~fTouDelset() {
    if (m_caller)
        m_caller->setEnabled(true);
}

void fTouDelset::SubLoad(QWidget* caller) {
    WindowPlacement& place = WindowStateTable[kWindowEntry];
    place.Left = std::max(place.Left, 0);
    place.Top = std::max(place.Top, 0);
    if (place.State == 1)
        place.State = 0;
    resize(842, 519);
    SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    if (caller != nullptr) {
        m_caller = caller;
        caller->setEnabled(false);
    }
    FormIcon::set(*this);
    show();
    GridInit();
}

void fTouDelset::GridInit() {
    m_grid->setRows(1);
    m_grid->setCols(int(columnKeys().size()) + 1);
    for (int c = 0; c < columnKeys().size(); ++c) {
        m_grid->setColKey(c + 1, columnKeys()[c]);
        m_grid->setTextMatrix(0, c + 1, columnKeys()[c]);
    }
    if (m_kinds->listIndex() == 0)
        TouListShow(0);
    else
        m_kinds->setListIndex(0);
}

void fTouDelset::TouListShow(int kind) {
    WaitPointer wait;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(u"SELECT * FROM 棟マスタ WHERE 種別 = ? ORDER BY 棟番号"_qs,
                                             ldb::RecordsetKind::Snapshot, 0, {kind});
        if (rs.eof()) {
            m_delete->setEnabled(false);
            m_grid->setRows(1);
            m_all->setChecked(false);
            m_all->setText(u"全選択"_qs);
        } else {
            m_delete->setEnabled(true);
            m_grid->setRows(1);
            std::vector<QStringList> rows;
            const auto put = [this, &rows] {
                m_grid->setRows(int(rows.size()) + 1);
                m_grid->setRowTexts(1, rows);
            };
            try {
                for (int n = 1; !rs.eof(); ++n, rs.moveNext()) {
                    QStringList row{QString::number(n), kUnmarked};
                    for (int c = 1; c < columnKeys().size(); ++c) {
                        const QVariant v = rs[columnKeys()[c]].value();
                        row << (v.isNull() ? QString() : v.toString());
                    }
                    rows.push_back(row);
                }
            } catch (...) {
                put();  // the rows read before the failure stay listed
                throw;
            }
            put();
            m_grid->setRow(1);
        }
        rs.close();
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        const ErrorInfo info = errorInfo(e);
        if (mLogData::LogErrModeOn)
            MsgBox::show(u"棟データ表示中にエラーが発生しました\r\n\r\nErrNo："_qs + QString::number(info.number)
                             + u"\r\nErrDescription："_qs + info.description,
                         MsgBox::vbCritical, u"LogData"_qs, this);
    }
}

void fTouDelset::srChkGet_Click(bool down) {
    if (m_grid->Rows() <= 1) {
        m_all->setChecked(false);
        m_all->setText(u"全選択"_qs);
        return;
    }
    m_all->setText(down ? u"全解除"_qs : u"全選択"_qs);
    m_grid->setRedraw(0);
    const int pick = m_grid->ColIndex(u"選択"_qs);
    for (int r = 1; r < m_grid->Rows(); ++r)
        m_grid->setTextMatrix(r, pick, down ? kMarked : kUnmarked);
    m_grid->setRedraw(2);
}

void fTouDelset::VSTouDisp_MouseUp() {
    const int pick = m_grid->ColIndex(u"選択"_qs);
    const int row = m_grid->MouseRow();  // the cell released on: a caption or the corner is none
    if (m_grid->MouseCol() != pick || row < 1 || row >= m_grid->Rows())
        return;
    m_grid->setTextMatrix(row, pick, m_grid->TextMatrix(row, pick) == kMarked ? kUnmarked : kMarked);
}

void fTouDelset::CmdDel_Click() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        MsgBox::show(u"削除する権限がありません。"_qs, MsgBox::vbCritical, kCaption, this);
        return;
    }
    m_delete->setEnabled(false);
    if (MsgBox::show(u"選択されている棟物件の削除を行います。\r\nよろしいですか？"_qs,
                     MsgBox::vbYesNo | MsgBox::vbInformation | MsgBox::vbDefaultButton2, kCaption, this)
        == MsgBox::vbNo) {
        m_delete->setEnabled(true);
        return;
    }
    if (m_grid->Rows() <= 1)
        return;
    // The marked numbers, read before any deletion.
    QList<qint64> marked;
    const int pick = m_grid->ColIndex(u"選択"_qs), noCol = m_grid->ColIndex(u"棟番号"_qs);
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (m_grid->TextMatrix(r, pick) == kMarked)
            marked << m_grid->TextMatrix(r, noCol).toLongLong();
    WaitPointer wait;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // One building at a time, each whole or not at all.
        for (const qint64 no : marked) {
            ldb::Transaction tx(db);
            db.execute(u"DELETE FROM 棟物件 WHERE 棟番号=?"_qs, {no});
            ldb::Recordset rs =
                db.openRecordset(u"SELECT * FROM 棟マスタ WHERE 棟番号=?"_qs, ldb::RecordsetKind::Dynaset, 0, {no});
            if (!rs.eof()) {
                mShellKt::WriteTouDeleteHistory(db, rs);
                rs.deleteCurrent();
            }
            rs.close();
            tx.commit();
        }
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.title = u"エラー情報"_qs, .buttons = MsgBox::vbCritical, .procedure = u"CmdDel_Click"_qs, .parent = this});
    }
    TouListShow(std::max(m_kinds->listIndex(), 0));
    wait.release();
    m_delete->setEnabled(true);
}

void fTouDelset::closeEvent(QCloseEvent* e) {
    if (!m_unloaded) {
        m_unloaded = true;
        SysLib::SaveWindowPos(this, kWindowEntry);  // whatever the corner: the opening puts one off the screen at 0
        if (m_caller) {
            m_caller->setEnabled(true);
            m_caller = nullptr;
        }
    }
    e->accept();
}
