#include "schedule/fMinSchedul.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/os/mWin32Api.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "schedule/IScheduleLinks.h"
#include "schedule/ISchedulReload.h"
#include "schedule/SchedulCustQuery.h"
#include "schedule/mSchedul.h"
#include "ui/PictureKey.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

constexpr int kLockedBack = 0x00E0E0E0;
const QString kDayFormat = QStringLiteral("yyyy/MM/dd");

QString schedTable() { return StoreTables::name(QStringLiteral("スケジュールマスタ")); }

fMinSchedul::PropertyOpener& propertyOpener() {
    static fMinSchedul::PropertyOpener opener;
    return opener;
}

QWidget* openPropertyRegister(qint32 bukkenNo, bool readOnly, QWidget* owner) {
    IScheduleLinks* links = IScheduleLinks::instance();
    return links != nullptr ? links->openProperty(bukkenNo, readOnly, owner) : nullptr;
}

// A whole number typed or stored as text; nullopt for anything else.
std::optional<qint64> numberOf(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

// A stored date in "YYYY/MM/DD"; a text that is no date stays as it is.
QString dayText(const QString& stored) {
    for (const QString& f : {kDayFormat, QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(stored.trimmed(), f);
        if (d.isValid())
            return d.toString(kDayFormat);
    }
    return stored;
}

void lockBox(VbTextBox* box) {
    box->setEnabled(false);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    box->setPalette(p);
    box->setProperty("BackColor", kLockedBack);
}

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

} // namespace

// ---- construction (the window's load) ----

fMinSchedul::fMinSchedul(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fMinSchedul"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("スケジュール登録"));
    buildLayout();
    SetInputLimits();
    SetTabOrder();
    m_dtpDate->setDate(Clock::today());
    FillActionCombo();
    wireHandlers();
}

fMinSchedul::~fMinSchedul() = default;

void fMinSchedul::setPropertyOpener(PropertyOpener opener) { propertyOpener() = std::move(opener); }

void fMinSchedul::buildLayout() {
    auto* root = new QVBoxLayout(this);

    m_frmInput = new QFrame(this);
    m_frmInput->setObjectName(QStringLiteral("frmInput"));
    auto* grid = new QGridLayout(m_frmInput);
    int row = 0;
    m_txSchedulNo = new VbTextBox(QStringLiteral("TxSchedulNo"), m_frmInput);
    m_combRank = new VbComboBox(QStringLiteral("CombRank"), m_frmInput, true);
    grid->addWidget(caption(QStringLiteral("Number"), m_frmInput), row, 0);
    grid->addWidget(m_txSchedulNo, row, 1);
    grid->addWidget(caption(QStringLiteral("ランク"), m_frmInput), row, 2);
    grid->addWidget(m_combRank, row, 3);
    ++row;
    m_txSchedulName = new VbTextBox(QStringLiteral("TxSchedulName"), m_frmInput);
    grid->addWidget(caption(QStringLiteral("名称"), m_frmInput), row, 0);
    grid->addWidget(m_txSchedulName, row, 1, 1, 4);
    ++row;
    m_combCust = new VbComboBox(QStringLiteral("CombCust"), m_frmInput, true);
    m_pbCustDisp = new QToolButton(m_frmInput);
    m_pbCustDisp->setObjectName(QStringLiteral("pbCustDisp"));
    m_pbCustDisp->setText(QStringLiteral("…"));
    m_pbCustDisp->setToolTip(QStringLiteral("クリックすると設定されている顧客情報を確認できます。"));
    grid->addWidget(caption(QStringLiteral("顧客名"), m_frmInput), row, 0);
    grid->addWidget(m_combCust, row, 1, 1, 3);
    grid->addWidget(m_pbCustDisp, row, 4);
    ++row;
    m_combAction = new VbComboBox(QStringLiteral("CombAction"), m_frmInput, true);
    grid->addWidget(caption(QStringLiteral("アクション"), m_frmInput), row, 0);
    grid->addWidget(m_combAction, row, 1, 1, 3);
    ++row;
    m_txSchedulDay = new VbTextBox(QStringLiteral("TxSchedulDay"), m_frmInput);
    m_txSchedulDay->setLocked(true);
    m_dtPick = new QDateEdit(m_frmInput);
    m_dtPick->setObjectName(QStringLiteral("dtPick"));
    m_dtPick->setDisplayFormat(kDayFormat);
    m_dtPick->setCalendarPopup(true);
    m_dtPick->hide();
    grid->addWidget(caption(QStringLiteral("予定日"), m_frmInput), row, 0);
    auto* dayBox = new QHBoxLayout;
    dayBox->addWidget(m_txSchedulDay);
    dayBox->addWidget(m_dtPick);
    grid->addLayout(dayBox, row, 1);
    auto* frmTime = new QFrame(m_frmInput);
    frmTime->setObjectName(QStringLiteral("frmTime"));
    auto* timeBox = new QHBoxLayout(frmTime);
    timeBox->setContentsMargins(0, 0, 0, 0);
    m_combHour = new VbComboBox(QStringLiteral("CombHour"), frmTime);
    m_combMinute = new VbComboBox(QStringLiteral("CombMinute"), frmTime);
    timeBox->addWidget(caption(QStringLiteral("指定時間"), frmTime));
    timeBox->addWidget(m_combHour);
    timeBox->addWidget(caption(QStringLiteral("："), frmTime));
    timeBox->addWidget(m_combMinute);
    grid->addWidget(frmTime, row, 2, 1, 3);
    ++row;
    m_txTanou = new VbTextBox(QStringLiteral("TxTanou"), m_frmInput);
    m_txTanou->setLocked(true);
    grid->addWidget(caption(QStringLiteral("対応日"), m_frmInput), row, 0);
    grid->addWidget(m_txTanou, row, 1);
    ++row;
    m_txCustSay = new VbTextBox(QStringLiteral("TxCustSay"), m_frmInput);
    m_txMeSay = new VbTextBox(QStringLiteral("TxMeSay"), m_frmInput);
    m_txActionPlan = new VbTextBox(QStringLiteral("TxActionPlan"), m_frmInput);
    for (auto [label, box] : {std::pair{QStringLiteral("お客様の言った事"), m_txCustSay},
                              std::pair{QStringLiteral("自分の言った事"), m_txMeSay},
                              std::pair{QStringLiteral("やろうと思った事"), m_txActionPlan}}) {
        grid->addWidget(caption(label, m_frmInput), row, 0);
        grid->addWidget(box, row, 1, 1, 4);
        ++row;
    }
    root->addWidget(m_frmInput);

    m_vsBukken = new FlexGrid(QStringLiteral("VsBukken"), this);
    m_vsBukken->setCols(5);
    m_vsBukken->setRows(1);
    m_vsBukken->setColWidth(0, 405);
    struct Column {
        const char16_t* key;
        int width;
        int alignment;
        bool hidden;
    };
    const Column columns[] = {{u"送信物件番号", 1275, 4, false},
                              {u"物件名", 2700, 1, false},
                              {u"種別", 900, 1, true},
                              {u"物件番号", 900, 1, true}};
    for (int c = 1; c <= 4; ++c) {
        const Column& col = columns[c - 1];
        const QString key = QString::fromUtf16(col.key);
        m_vsBukken->setColKey(c, key);
        m_vsBukken->setTextMatrix(0, c, key);
        m_vsBukken->setColWidth(c, col.width);
        m_vsBukken->setColAlignment(c, col.alignment);
        m_vsBukken->setColHidden(c, col.hidden);
    }
    m_vsBukken->setToolTip(QStringLiteral("ダブルクリックすると送った物件を確認できます。"));
    m_vsBukken->setMinimumHeight(90);
    root->addWidget(m_vsBukken);

    m_frmMemo = new QFrame(this);
    m_frmMemo->setObjectName(QStringLiteral("frmMemo"));
    auto* memoBox = new QVBoxLayout(m_frmMemo);
    memoBox->setContentsMargins(0, 0, 0, 0);
    memoBox->addWidget(caption(QStringLiteral("メモ"), m_frmMemo));
    m_txMessage = new VbTextArea(QStringLiteral("TxMessage"), m_frmMemo);
    memoBox->addWidget(m_txMessage);
    root->addWidget(m_frmMemo);

    auto* buttons = new QHBoxLayout;
    m_ssCope = new QPushButton(QStringLiteral("　対応済にする"), this);
    m_ssCope->setObjectName(QStringLiteral("ssCope"));
    m_dtpDate = new QDateEdit(this);
    m_dtpDate->setObjectName(QStringLiteral("dtpDate"));
    m_dtpDate->setDisplayFormat(kDayFormat);
    m_dtpDate->setCalendarPopup(true);
    m_ssSave = new QPushButton(QStringLiteral("　完了"), this);
    m_ssSave->setObjectName(QStringLiteral("ssSave"));
    m_ssCancel = new QPushButton(QStringLiteral(" 閉じる"), this);
    m_ssCancel->setObjectName(QStringLiteral("ssCancel"));
    for (QPushButton* b : {m_ssCope, m_ssSave, m_ssCancel})
        b->setAutoDefault(false);
    buttons->addWidget(m_ssCope);
    buttons->addWidget(m_dtpDate);
    buttons->addStretch();
    buttons->addWidget(m_ssSave);
    buttons->addWidget(m_ssCancel);
    root->addLayout(buttons);
}

void fMinSchedul::SetInputLimits() {
    const std::pair<VbTextBox*, int> limits[] = {{m_txSchedulNo, 9},   {m_txSchedulName, 100}, {m_txSchedulDay, 50},
                                                 {m_txCustSay, 255},   {m_txMeSay, 255},       {m_txActionPlan, 255}};
    for (VbTextBox* t : findChildren<VbTextBox*>())
        t->setMaxLength(32767);
    for (const auto& [box, bytes] : limits)
        box->setMaxByteLength(bytes);
    m_txMessage->setMaxByteLength(0);
    const std::pair<VbComboBox*, int> combos[] = {
        {m_combRank, 50}, {m_combCust, 0}, {m_combAction, 50}, {m_combHour, 24}, {m_combMinute, 24}};
    for (const auto& [combo, bytes] : combos) {
        combo->setExtendedUI(true);
        mWin32Api::SetComboDropHeight(combo, 16, this);
        if (VbTextBox* text = combo->textBox())
            text->setMaxByteLength(bytes);
    }
    // Chosen from the list only: nothing dragged out of either (no box takes a drop).
    for (VbComboBox* combo : {m_combCust, m_combAction})
        combo->textBox()->setDragEnabled(false);
    // Hours 01 to 24, no 00: an entry's number is its hour, so hour 0 is the empty one.
    m_combHour->addItem(QString());
    for (int h = 1; h <= 24; ++h)
        m_combHour->addItem(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    m_combMinute->addItem(QString());
    for (int m = 0; m <= 59; ++m)
        m_combMinute->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    m_combHour->setCurrentIndex(-1);
    m_combMinute->setCurrentIndex(-1);
}

void fMinSchedul::SetTabOrder() {
    m_tabOrder.setTargetForm(this);
    m_tabOrder.DisableTabs();
    m_tabOrder.AddTabs({m_txSchedulName, m_combCust, m_combAction, m_dtPick, m_combHour, m_combMinute, m_txCustSay,
                        m_txMeSay, m_txActionPlan, m_txMessage, m_ssSave, m_ssCancel});
}

void fMinSchedul::FillActionCombo() {
    m_combAction->clear();
    m_combAction->addItem(QString());
    ldb::Database db;
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT アクション名 FROM ")
                                             + StoreTables::name(QStringLiteral("アクションマスタ")),
                                         ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    for (; !rs.eof(); rs.moveNext())
        m_combAction->addItem(rs[u"アクション名"].text());
    m_combAction->setCurrentIndex(-1);
}

void fMinSchedul::FillCustCombo() {
    m_combCust->clear();
    m_combCust->addItem(QString());
    const QString sql = !SchedulCustQuery.isEmpty()
                            ? SchedulCustQuery
                            : QStringLiteral("SELECT 顧客番号, 氏名 FROM ") + StoreTables::name(QStringLiteral("顧客マスタ"))
                                  + QStringLiteral(" WHERE 顧客種別 = 0 ORDER BY 氏名フリガナ");
    ldb::Database db;
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs[u"氏名"].text();
        if (!name.trimmed().isEmpty())
            m_combCust->addItem(name, int(rs[u"顧客番号"].toLong(0)));
    }
}

void fMinSchedul::wireHandlers() {
    connect(m_ssSave, &QPushButton::clicked, this, &fMinSchedul::ssSave_Click);
    connect(m_ssCancel, &QPushButton::clicked, this, &fMinSchedul::ssCancel_Click);
    connect(m_ssCope, &QPushButton::clicked, this, &fMinSchedul::ssCope_Click);
    connect(m_pbCustDisp, &QToolButton::clicked, this, &fMinSchedul::pbCustDisp_Click);
    connect(m_combCust, &VbComboBox::Click, this, &fMinSchedul::CombCust_Click);
    connect(m_vsBukken, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            VsBukken_DblClick(index.row() + 1, index.column() + 1);
    });

    // Enter moves on along the order.
    auto enter = [this](QWidget* control) {
        return [this, control](int& keyCode, int&) {
            if (keyCode == VbKeys::vbKeyReturn)
                m_tabOrder.NextSetFocus(control);
        };
    };
    for (VbTextBox* t : {m_txSchedulName, m_txSchedulDay, m_txTanou, m_txCustSay, m_txMeSay, m_txActionPlan})
        connect(t, &VbTextBox::KeyDown, this, enter(t));
    for (VbComboBox* c : {m_combCust, m_combAction, m_combHour, m_combMinute})
        connect(c, &VbComboBox::KeyDown, this, enter(c));
    m_dtPick->installEventFilter(this);

    // The down arrow opens a combo's list.
    for (VbComboBox* c : {m_combRank, m_combCust, m_combAction, m_combHour, m_combMinute})
        connect(c, &VbComboBox::KeyDown, this, [c](int& keyCode, int& shift) {
            if (keyCode == VbKeys::vbKeyDown && !(shift & VbKeys::vbAltMask)) {
                keyCode = 0;
                c->showPopup();
            }
        });

    // Forbidden characters vanish however they came in.
    for (VbTextBox* t : {m_txSchedulName, m_txCustSay, m_txMeSay, m_txActionPlan})
        connect(t, &VbTextBox::Change, this, [t] { mShellKt::StripForbiddenChars(t, 0); });
    for (VbComboBox* c : {m_combCust, m_combAction})
        connect(c, &VbComboBox::Change, this, [c] { mShellKt::StripForbiddenChars(c, 0); });
    for (VbTextBox* t : {m_txCustSay, m_txMeSay, m_txActionPlan})
        connect(t, &VbTextBox::KeyPress, this, [](int& k) { k = mShellKt::FilterKeyAscii(k); });
    connect(m_combCust, &VbComboBox::KeyPress, this, [](int& k) {
        if (k != VbKeys::AsciiBack && k != VbKeys::vbKeyTab && k != VbKeys::AsciiReturn)
            k = 0;
    });
    connect(m_combAction, &VbComboBox::KeyPress, this, [](int& k) { k = 0; });

    connect(m_dtpDate, &QDateEdit::dateChanged, this, &fMinSchedul::updateCopeTip);
}

void fMinSchedul::updateCopeTip() {
    m_ssCope->setToolTip(VbControl::tag(m_ssCope) == u"1"
                             ? QStringLiteral("未対応スケジュールに戻します。")
                             : QStringLiteral("対応日を ") + m_dtpDate->date().toString(kDayFormat)
                                   + QStringLiteral("として対応済処理します。"));
}

bool fMinSchedul::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_dtPick && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_tabOrder.NextSetFocus(m_dtPick);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- SubLoad ----

void fMinSchedul::selectTime(const QString& time) {
    m_storedTime = {time, -1, -1};
    if (time.isEmpty())
        return;
    int hour = 0, minute = 0;
    if (time.size() == 5 && time.at(2) == u':') {
        const std::optional<qint64> h = numberOf(time.left(2));
        const std::optional<qint64> m = numberOf(time.mid(3, 2));
        if (h && m && *h >= 0 && *h <= 24 && *m >= 0 && *m <= 59) {
            hour = int(*h);
            minute = int(*m) + 1;
        }
    }
    m_combHour->setListIndex(hour);
    m_combMinute->setListIndex(minute);
    m_storedTime.hourIndex = hour;
    m_storedTime.minuteIndex = minute;
}

int fMinSchedul::SubLoad(QWidget* caller, cSchedul& entry, bool modal) {
    m_caller = caller;
    const bool done = !entry.RecordDay.isEmpty();
    VbControl::setTag(m_ssCope, done ? QStringLiteral("1") : QStringLiteral("0"));
    m_ssCope->setText(done ? QStringLiteral("　未対応に戻す") : QStringLiteral("　対応済にする"));
    // The picture "SET" or "RE_SET", named and drawn together.
    const QIcon picture = done ? QIcon::fromTheme(QStringLiteral("edit-undo"), style()->standardIcon(QStyle::SP_ArrowBack))
                               : QIcon::fromTheme(QStringLiteral("dialog-ok-apply"),
                                                  style()->standardIcon(QStyle::SP_DialogApplyButton));
    m_ssCope->setProperty("Picture", done ? QStringLiteral("RE_SET") : QStringLiteral("SET"));
    PictureKey::set(m_ssCope, done ? QStringLiteral("RE_SET") : QStringLiteral("SET"), picture.pixmap(16, 16));
    m_frmInput->setEnabled(!done);

    FillCustCombo();
    m_combRank->clear();
    m_combRank->addItem(QString());
    for (char16_t c = u'A'; c <= u'J'; ++c)
        m_combRank->addItem(QString(QChar(c)));

    m_txSchedulDay->setText(dayText(entry.SchedulDay));
    m_txTanou->setText(dayText(entry.RecordDay));
    m_combCust->setEditText(entry.CustName);
    m_combCust->setTag(entry.CustNo);
    m_combRank->setEditText(entry.Rank);
    m_txSchedulNo->setText(entry.SchedulNo);
    m_txSchedulName->setText(entry.SchedulName);
    m_combAction->setEditText(entry.Action);
    m_txMessage->setText(entry.Tips);
    m_txCustSay->setText(entry.CustSay);
    m_txMeSay->setText(entry.MeSay);
    m_txActionPlan->setText(entry.ActionPlan);

    const QDate planned = QDate::fromString(m_txSchedulDay->text(), kDayFormat);
    setWindowTitle((planned.isValid() ? planned.toString(QStringLiteral("MM/dd")) : QString()) + u' '
                   + entry.SchedulName);

    if (m_instanceMode == -1)
        m_pbCustDisp->hide();

    selectTime(entry.Time);

    if (!entry.BukkenNo.isEmpty()) {
        FillSentProperties(entry.BukkenNo);
    } else {
        m_vsBukken->hide();
    }

    m_isNew = entry.SchedulNo.isEmpty();
    // A given customer is locked: shown as it is and in the focus chain, not to be changed.
    if (!m_isNew) {
        m_combCust->setLocked(true);
        if (done) {
            m_txSchedulDay->show();
            m_dtPick->hide();
            m_dtpDate->hide();
        } else if (planned.isValid()) {
            m_txSchedulDay->hide();
            m_dtPick->setDate(planned);
            m_dtPick->show();
            m_dtpDate->show();
        }
    } else {
        if (!entry.CustNo.isEmpty())
            m_combCust->setLocked(true);
        lockBox(m_txTanou);
        const QTime now = Clock::now().time();
        m_combHour->setListIndex(now.hour());
        m_combMinute->setListIndex(now.minute() + 1);
        if (!m_combCust->tag().isEmpty()) {
            try {
                m_txSchedulNo->setText(mSchedul::GetNextSchedulNo(m_combCust->tag()));
            } catch (const std::exception& e) {
                showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fMinSchedul.SubLoad")});
            }
        }
        m_dtpDate->hide();
        m_ssCope->hide();
    }
    lockBox(m_txSchedulNo);
    updateCopeTip();
    adjustSize();

    if (modal) {
        QPointer<fMinSchedul> self(this);
        int result = NoChange;
        const auto keep = connect(this, &QDialog::finished, this, [this, &result] { result = m_editResult; });
        exec();
        if (!self)
            return result;
        disconnect(keep);
        return m_editResult;
    }
    show();
    return m_editResult;
}

void fMinSchedul::FillSentProperties(const QString& bukkenNo) {
    ldb::Database db;
    OpenIfNone own(db);
    const int colNo = m_vsBukken->ColIndex(QStringLiteral("送信物件番号"));
    const int colName = m_vsBukken->ColIndex(QStringLiteral("物件名"));
    const int colKind = m_vsBukken->ColIndex(QStringLiteral("種別"));
    const int colNumber = m_vsBukken->ColIndex(QStringLiteral("物件番号"));
    for (const QString& part : bukkenNo.split(u',')) {
        const int row = m_vsBukken->Rows();
        m_vsBukken->setRows(row + 1);
        bool found = false;
        // Only a number reaches the look-up; anything else shows as deleted.
        if (const std::optional<qint64> number = numberOf(part)) {
            for (const QString& table : {QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件")}) {
                ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号, 物件コード, 種別, 物件名 FROM ") + table
                                                         + QStringLiteral(" WHERE 物件番号 = ?"),
                                                     ldb::RecordsetKind::Snapshot, 0, {*number});
                RecordsetCloser close(rs);
                if (rs.eof())
                    continue;
                m_vsBukken->setTextMatrix(row, colNo, ConfigSetting.BCodeMode != 0 ? rs[u"物件コード"].text()
                                                                                    : rs[u"物件番号"].text());
                m_vsBukken->setTextMatrix(row, colName, rs[u"物件名"].text());
                m_vsBukken->setTextMatrix(row, colKind, rs[u"種別"].text());
                m_vsBukken->setTextMatrix(row, colNumber, rs[u"物件番号"].text());
                found = true;
                break;
            }
        }
        if (!found) {
            m_vsBukken->setTextMatrix(row, colNo, part);
            m_vsBukken->setTextMatrix(row, colName, QStringLiteral("削除済"));
            m_vsBukken->setCellAlignment(row, colName, 4);
        }
    }
}

// ---- handlers ----

void fMinSchedul::CombCust_Click() {
    const int index = m_combCust->listIndex();
    if (index <= 0) {
        m_combCust->setTag(QString());
        m_txSchedulNo->setText(QString());
        return;
    }
    const QString custNo = QString::number(m_combCust->itemData(index));
    QString next;
    try {
        next = mSchedul::GetNextSchedulNo(custNo);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fMinSchedul.CombCust_Click")});
        return;
    }
    if (next == u"-1") {
        MsgBox::show(QStringLiteral("選択顧客が見つかりません。"), MsgBox::vbCritical, QStringLiteral("選択顧客未検出"), this);
        return;
    }
    m_combCust->setTag(custNo);
    m_txSchedulNo->setText(next);
}

QString fMinSchedul::timeText() const {
    // A stored time the lists cannot show (hour 00, or not "HH:MM") stays as it was
    // while the user leaves both lists untouched.
    if (!m_storedTime.text.isEmpty() && m_combHour->listIndex() == m_storedTime.hourIndex
        && m_combMinute->listIndex() == m_storedTime.minuteIndex)
        return m_storedTime.text;
    const QString hour = m_combHour->text();
    const QString minute = m_combMinute->text();
    if (hour.isEmpty() || minute.isEmpty())
        return {};
    return hour + u':' + minute;
}

QString fMinSchedul::plannedDay() const {
    if (m_txSchedulDay->isVisibleTo(this))
        return m_txSchedulDay->text();
    return m_dtPick->date().toString(kDayFormat);
}

void fMinSchedul::ssSave_Click() {
    if (m_combCust->text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("顧客が選択されていません。"), MsgBox::vbCritical, QStringLiteral("顧客未選択"), this);
        return;
    }
    std::optional<qint64> customer;
    if (!m_combCust->tag().isEmpty())
        customer = numberOf(m_combCust->tag());
    else if (m_combCust->listIndex() > 0)
        customer = m_combCust->itemData(m_combCust->listIndex());
    if (!customer) {
        MsgBox::show(QStringLiteral("選択顧客が見つかりません。"), MsgBox::vbCritical, QStringLiteral("顧客未検出"), this);
        return;
    }

    const std::optional<qint64> openedNo = numberOf(m_txSchedulNo->text());
    bool exists = false;
    try {
        if (!m_isNew && openedNo) {
            ldb::Database db;
            OpenIfNone own(db);
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT スケジュールNo FROM ") + schedTable()
                                                     + QStringLiteral(" WHERE スケジュールNo = ? AND 顧客番号 = ?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {*openedNo, *customer});
            RecordsetCloser close(rs);
            exists = !rs.eof();
        }
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("スケジュール更新エラー"), .procedure = QStringLiteral("fMinSchedul.ssSave")});
        return;
    }

    // An hour without its minute is no time the lists or the reminders can read: the
    // save stops rather than drop the chosen hour.
    if (timeText().isEmpty() && !m_combHour->text().isEmpty() && m_combMinute->text().isEmpty()) {
        MsgBox::show(QStringLiteral("指定時間の分が選択されていません。\n時間を指定する場合は分も選択してください。"),
                     MsgBox::vbExclamation, QStringLiteral("指定時間未選択"), this);
        m_combMinute->setFocus();
        return;
    }

    // The questions, before anything is locked.
    if (!exists) {
        if (timeText().isEmpty()
            && MsgBox::show(QStringLiteral("時間指定をしないとお知らせすることができません。\n時間指定せずに登録しても宜しいですか？"),
                            MsgBox::vbOKCancel | MsgBox::vbInformation, QStringLiteral("時間指定無し確認"), this)
                   != MsgBox::vbOK)
            return;
    } else if (MsgBox::show(QStringLiteral("スケジュールを変更してもよろしいですか？"),
                            MsgBox::vbOKCancel | MsgBox::vbInformation, QStringLiteral("スケジュール変更確認"), this)
               != MsgBox::vbOK) {
        return;
    }

    const QString action = m_combAction->text().trimmed();
    qint64 number = openedNo.value_or(0);
    bool added = !exists;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        const qint64 actionNo = action.isEmpty() ? -1 : mSchedul::GetActionNo(action);
        const QVariantList values = {m_txSchedulName->text(), m_combRank->text(), plannedDay(), timeText(),
                                     actionNo, m_txMessage->text(), m_txCustSay->text(), m_txMeSay->text(),
                                     m_txActionPlan->text()};
        if (exists) {
            QVariantList params = values;
            params << number << *customer;
            // Deleted since the question: kept as a new entry below.
            added = db.execute(QStringLiteral("UPDATE ") + schedTable()
                                   + QStringLiteral(" SET スケジュール名 = ?, スケジュールランク = ?, 予定日 = ?, 指定時間 = ?, "
                                                    "アクションNo = ?, メモ = ?, 要求事項 = ?, 発言内容 = ?, 対応予定 = ? "
                                                    "WHERE スケジュールNo = ? AND 顧客番号 = ?"),
                               params)
                    == 0;
        }
        if (added) {
            {
                ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Max(スケジュールNo) AS 最大 FROM ") + schedTable()
                                                         + QStringLiteral(" WHERE 顧客番号 = ?"),
                                                     ldb::RecordsetKind::Snapshot, 0, {*customer});
                RecordsetCloser close(rs);
                number = (rs.eof() ? 0 : rs[u"最大"].toLong(0)) + 1;
            }
            QVariantList params = {*customer, number};
            params << values;
            db.execute(QStringLiteral("INSERT INTO ") + schedTable()
                           + QStringLiteral(" (顧客番号, スケジュールNo, スケジュール名, スケジュールランク, 予定日, 指定時間, "
                                            "アクションNo, メモ, 要求事項, 発言内容, 対応予定) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       params);
        }
        tx.commit();
    } catch (const std::exception& e) {
        MsgBox::show(QStringLiteral("スケジュール更新中にエラーが発生しました。\n") + errorText(e),
                     MsgBox::vbCritical, QStringLiteral("スケジュール更新エラー"), this);
        return;
    }
    m_txSchedulNo->setText(QString::number(number));
    m_editResult = added ? Added : Changed;
    mLogData::Write(QStringLiteral("完了"), QStringLiteral("スケジュール"), QStringLiteral("No-") + QString::number(number),
                    m_combCust->text(), m_txSchedulName->text());
    RefreshSchedulViews();
    closeWindow();
}

void fMinSchedul::ssCope_Click() {
    const bool toDone = VbControl::tag(m_ssCope) == u"0";
    const std::optional<qint64> number = numberOf(m_txSchedulNo->text());
    const std::optional<qint64> customer = numberOf(m_combCust->tag());
    try {
        bool found = false;
        if (number && customer) {
            ldb::Database db;
            OpenIfNone own(db);
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT スケジュールNo FROM ") + schedTable()
                                                     + QStringLiteral(" WHERE スケジュールNo = ? AND 顧客番号 = ?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {*number, *customer});
            RecordsetCloser close(rs);
            found = !rs.eof();
        }
        if (found) {
            if (MsgBox::show(toDone ? QStringLiteral("選択スケジュールを対応済にしてもよろしいですか？")
                                    : QStringLiteral("選択スケジュールを未対応にしてもよろしいですか？"),
                             MsgBox::vbOKCancel | MsgBox::vbInformation, QStringLiteral("スケジュール対応済変更確認"), this)
                != MsgBox::vbOK)
                return;
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            ldb::Transaction tx(db);
            const int changed = db.execute(QStringLiteral("UPDATE ") + schedTable()
                                               + QStringLiteral(" SET 対応日 = ?, アクティブ = 0 WHERE スケジュールNo = ? AND 顧客番号 = ?"),
                                           {toDone ? m_dtpDate->date().toString(kDayFormat) : QString(), *number, *customer});
            tx.commit();
            if (changed > 0) {
                mLogData::Write(QStringLiteral("対応済"), QStringLiteral("スケジュール"),
                                QStringLiteral("No-") + QString::number(*number), m_combCust->text(), m_txSchedulName->text());
                RefreshSchedulViews();
            }
        }
    } catch (const std::exception& e) {
        MsgBox::show(QStringLiteral("スケジュール更新中にエラーが発生しました。\n") + errorText(e),
                     MsgBox::vbCritical, QStringLiteral("スケジュール更新エラー"), this);
        m_editResult = ToggleFailed;
        closeWindow();
        return;
    }
    m_editResult = Changed;
    closeWindow();
}

void fMinSchedul::ssCancel_Click() {
    m_editResult = NoChange;
    closeWindow();
}

void fMinSchedul::pbCustDisp_Click() {
    if (mShellKt::FindComboIndex(m_combCust, m_combCust->text(), true) <= 0) {
        MsgBox::show(QStringLiteral("顧客を選択してください。"), MsgBox::vbCritical, QStringLiteral("顧客未選択"), this);
        return;
    }
    if (IScheduleLinks* links = IScheduleLinks::instance())
        links->openCustomer(m_combCust->tag(), m_combCust->text() + QStringLiteral("様 情報表示"));
}

void fMinSchedul::VsBukken_DblClick(int row, int col) {
    if (row <= 0 || col <= 0 || row >= m_vsBukken->Rows())
        return;
    if (m_vsBukken->TextMatrix(row, m_vsBukken->ColIndex(QStringLiteral("物件名"))) == u"削除済") {
        MsgBox::show(QStringLiteral("選択物件は既に削除されています。"), MsgBox::vbCritical, QStringLiteral("削除済み"), this);
        return;
    }
    const QString kind = m_vsBukken->TextMatrix(row, m_vsBukken->ColIndex(QStringLiteral("種別")));
    if (kind != u"0" && kind != u"1") {
        MsgBox::show(QStringLiteral("選択データが不正なデータで表示することができません。"), MsgBox::vbCritical,
                     QStringLiteral("不正データ検出"), this);
        return;
    }
    const std::optional<qint64> number = numberOf(m_vsBukken->TextMatrix(row, m_vsBukken->ColIndex(QStringLiteral("物件番号"))));
    if (!number)
        return;
    WaitPointer wait;
    m_estWindow = nullptr;
    setEnabled(false);
    QPointer<fMinSchedul> self(this);
    const PropertyOpener& opener = propertyOpener();
    QWidget* opened = opener ? opener(qint32(*number), true, this) : openPropertyRegister(qint32(*number), true, this);
    if (self) {
        m_estWindow = opened;
        setEnabled(true);
    }
}

void fMinSchedul::RefreshSchedulViews() {
    QWidget* schedular = nullptr;
    if (mShellKt::FindLoadedForm(QStringLiteral("fSchedular"), schedular)) {
        SchedulReload::Call(schedular);
        return;
    }
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QPointer<QWidget> w : windows)
        if (w && qstrcmp(w->metaObject()->className(), "fCustMast") == 0 && w->isVisible())
            SchedulReload::Call(w);
}

// ---- closing ----

void fMinSchedul::closeWindow() { close(); }

void fMinSchedul::CloseSubWindows() {
    WaitPointer wait;
    m_estWindow = nullptr;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QPointer<QWidget> w : windows)
        if (w && QString::fromLatin1(w->metaObject()->className()).compare(u"fAgentMastEx", Qt::CaseInsensitive) == 0)
            w->close();
}

void fMinSchedul::unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    CloseSubWindows();
    if (m_editResult == Changed && m_caller)
        SchedulReload::Call(m_caller);
}

void fMinSchedul::closeEvent(QCloseEvent* e) {
    unload();
    QDialog::closeEvent(e);
}

void fMinSchedul::done(int r) {
    unload();
    QDialog::done(r);
    // A reject by code ends the dialog without a close event: the window still goes.
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}
