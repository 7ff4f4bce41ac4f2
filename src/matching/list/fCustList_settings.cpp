// fCustList: the send-setting panel SSPanel1 of the automatic flyer sending: its
// controls, reading and writing the settings files, the change test and the question
// when the ribbon is released; the account list, the dependent option controls, the
// template and signature choice and the property-order grid.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/controls/VbControl.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/input/cSpinBox.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/ISignChoice.h"
#include "matching/list/fCustList.h"
#include "platform/controls/StoredLength.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "ui/Twips.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "ui/grid/FlexGrid.h"
#include "platform/controls/InputText.h"

namespace {

const QString kTitle = QStringLiteral("自動帯送信");
const QString kCrLf = QStringLiteral("\r\n");
// Put into the ribbon button's Tag to close the panel without the save question.
// rbnSendSetting_Click only tests whether the Tag is empty, so the wording itself has no effect.
const QString kSkipQuestion = QStringLiteral("チェックはスルーして");
// The names offered in the drop-down list of the order grid. SortItem is stored as names joined by
// commas, so a name must not contain a comma itself.
const QString kSortItems = QStringLiteral("登録日,確認日,賃料,西暦築年月,面積㎡,物件番号,物件コード");

QString sysMailFile() { return SettingsPaths::systemFile(WindowsUserName() + QStringLiteral("SysMail.ini")); }
QString setNumber() { return QString::number(qint64(VbConvert::Val(StoreTables::SelectNumber()))); }

// Hands the widget back, so it can be created, named and stored or added to a layout in one
// expression.
template <class T>
T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// The Tag of a control is its value when last read or saved, as text. SendSettingsChanged compares
// the control with it, so code that loads or saves a control must set the Tag too. A control
// without one gives an empty text.
QString tagOf(const QObject* o) { return o->property("Tag").toString(); }
void setTag(QObject* o, const QString& t) { o->setProperty("Tag", t); }
// Used for the file and the Tag alike, so the two can be compared as text.
QString boxText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Enabled inputs show the window background, disabled ones the button face.
void paintEnabled(QWidget* w, bool on) { VbControl::setEnabledWithBack(w, on); }

} // namespace

// Holds pointers only: the widgets belong to their Qt parents, the struct to m_sp. In the arrays
// of two, index 0 is the wish-matching tab and 1 the change-notice tab; senderItem has the wish
// mail at 0 and the four notices at 1 to 4.
struct fCustList::SendPanel {
    QWidget* panel = nullptr;
    QComboBox *account = nullptr, *mailType = nullptr, *requestMax = nullptr, *request = nullptr, *sort = nullptr;
    cSpinBox *sendMax = nullptr, *timeSpan = nullptr, *pcCount = nullptr, *phCount = nullptr, *autoReturn = nullptr;
    VbTextBox* bcc = nullptr;
    QCheckBox *constBcc = nullptr, *openMail = nullptr, *kibou = nullptr;
    std::array<QCheckBox*, 5> senderItem{};
    std::array<QCheckBox*, 2> scheduleRule{}, pcSign{}, phSign{};
    std::array<QPushButton*, 2> pbPcSign{}, pbPhSign{};
    std::array<QRadioButton*, 2> optSort{};
    QPushButton* sortReset = nullptr;
    FlexGrid* vfSort = nullptr;
    QString sortRow;  // the row being edited, as text; empty while the list is closed
    bool sortWarning = false;  // the already-used warning is shown: its box is no LostFocus
};

// Null until buildSendPanel has run, so callers must allow for that.
QWidget* fCustList::sendPanel() const { return m_sp ? m_sp->panel : nullptr; }

// ---------------------------------------------------------------- controls

namespace {

// A number box: text box, up-down buttons and the two repeat timers.
QWidget* spinBox(QWidget* owner, cSpinBox*& box, const QString& name, int min, int max) {
    // Created without a parent; the layout the caller puts it into gives it one. The text box and
    // the buttons get theirs from the inner layout in the same way.
    auto* holder = new QWidget;
    auto* l = new QHBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* t = new VbTextBox(QStringLiteral("txt") + name, nullptr);
    t->setAlignment(Qt::AlignRight);
    t->setFixedWidth(70);
    auto* ud = new UpDownButtons(QStringLiteral("up") + name, nullptr);
    ud->setFixedSize(16, t->sizeHint().height());
    l->addWidget(t);
    l->addWidget(ud);
    // The spin object is not a widget in the layout but the logic behind it, handed out through
    // box. Its parent is owner, so it and its two timers live as long as the form.
    box = new cSpinBox(owner);
    box->setObjectName(QStringLiteral("spn") + name);
    box->setSourceTextBox(t);
    box->setSourceUpDown(ud);
    box->setSourceTimer1(new QTimer(owner));
    box->setSourceTimer2(new QTimer(owner));
    box->setIncrement(1);
    box->setFormatNumeric(QStringLiteral("0"));
    box->setInterval1(200);
    box->setInterval2(20);
    box->setMin(min);
    box->setMax(max);
    // Only a starting value; ReadSendSettings replaces it each time the panel is opened afresh.
    box->setValue(min);
    box->setEnabled(true);
    return holder;
}

// The text as formatted by the box. It goes both into the file and into the Tag, so a saved number
// equals its remembered one.
QString shown(const cSpinBox* box) { return cSpinBox::formatNumber(box->Value(), box->FormatNumeric()); }

} // namespace

void fCustList::buildSendPanel() {
    // m_sp must be set first: the handlers connected and called at the end of this method all go
    // through it.
    m_sp = std::make_shared<SendPanel>();
    SendPanel& s = *m_sp;
    s.panel = named(new QWidget(this), QStringLiteral("SSPanel1"));
    // The panel lies over the form as a plain child outside any layout. Without a background of
    // its own, what lies beneath would show through.
    s.panel->setAutoFillBackground(true);
    s.panel->hide();
    auto* root = new QVBoxLayout(s.panel);
    auto* tabs = named(new QTabWidget(s.panel), QStringLiteral("SSActiveTabs1"));
    root->addWidget(tabs);

    // 送信設定全般
    auto* general = new QWidget;
    auto* gl = new QVBoxLayout(general);
    auto* control = new QGroupBox(QStringLiteral("送信制御"));
    auto* cl = new QGridLayout(control);
    s.account = named(new QComboBox, QStringLiteral("cobSenderAccount"));
    s.mailType = named(new QComboBox, QStringLiteral("cobMailType"));
    // The index is what MailSendType stores: 0 for TEXT, 1 for HTML. Changing the order would
    // change the meaning of saved files.
    s.mailType->addItems({QStringLiteral("TEXT"), QStringLiteral("HTML")});
    int row = 0;
    // Takes row by reference and moves it on by one per call, so it is set back to 0 before the
    // second group box is filled. The Bcc and confirmation rows below count on with the same
    // variable.
    const auto line = [&](QGridLayout* l, const QString& caption, QWidget* w) {
        l->addWidget(new QLabel(caption), row, 0);
        l->addWidget(w, row++, 1);
    };
    line(cl, QStringLiteral("使用メールアカウント"), s.account);
    // The upper bound 300 appears again where MailMax is read and written; the three places must
    // agree.
    line(cl, QStringLiteral("一括送信最大アドレス数"), spinBox(this, s.sendMax, QStringLiteral("SendMax"), 1, 300));
    line(cl, QStringLiteral("メール送信間隔 (秒)"), spinBox(this, s.timeSpan, QStringLiteral("SendTimeSpan"), 1, 300));
    line(cl, QStringLiteral("PC用帯送信の掲載物件数"), spinBox(this, s.pcCount, QStringLiteral("PcMailCount"), 1, 99999));
    line(cl, QStringLiteral("携帯用帯送信の掲載物件数"), spinBox(this, s.phCount, QStringLiteral("PhMailCount"), 1, 99999));
    line(cl, QStringLiteral("メール形式"), s.mailType);
    gl->addWidget(control);
    auto* option = new QGroupBox(QStringLiteral("オプション"));
    auto* ol = new QGridLayout(option);
    row = 0;
    line(ol, QStringLiteral("自動的に指定文字数で列を折り返す"), spinBox(this, s.autoReturn, QStringLiteral("AutoReturn"), 30, 125));
    s.constBcc = named(new QCheckBox(QStringLiteral("メール送信時に下記アドレスをBccに追加する")), QStringLiteral("chkConstBcc"));
    ol->addWidget(s.constBcc, row++, 0, 1, 2);
    s.bcc = new VbTextBox(QStringLiteral("txtBccAddress"), nullptr);
    // The list is read whole, as the mail program reads it: the box takes no more.
    StoredLength::limit(s.bcc, SettingsReader::kLongTextBytes);
    ol->addWidget(s.bcc, row++, 0, 1, 2);
    ol->addWidget(new QLabel(QStringLiteral("※複数に送る場合は　；（セミコロン）区切り")), row++, 0, 1, 2);
    s.openMail = named(new QCheckBox(QStringLiteral("送信するすべてのメッセージに対して開封確認を要求する")), QStringLiteral("chkOpenMail"));
    ol->addWidget(s.openMail, row++, 0, 1, 2);
    gl->addWidget(option);
    tabs->addTab(general, QStringLiteral("送信設定全般"));

    // The order is fixed by other code: index i is stored as SendCategory followed by i, and 1 to
    // 4 are also the values of 情報 that MakeTemplateDescription looks up.
    const QString itemTexts[5] = {
        QStringLiteral("希望条件マッチングメールを一括で送信する"), QStringLiteral("成約済通知メールを一括で送信する"),
        QStringLiteral("商談中通知メールを一括で送信する"), QStringLiteral("部屋止め通知メールを一括で送信する"),
        QStringLiteral("賃料変更通知メールを一括で送信する")};
    for (int i = 0; i < 5; ++i)
        s.senderItem[std::size_t(i)] = named(new QCheckBox(itemTexts[i]), QStringLiteral("chkSenderItem(%1)").arg(i));
    // Called once for each tab. It fills the four array entries of index i, which the connections
    // further down need, and returns the frame for the caller to place.
    const auto signFrame = [&](int i) {
        auto* box = new QGroupBox(QStringLiteral("使用ひな形・署名"));
        auto* l = new QGridLayout(box);
        s.pcSign[std::size_t(i)] = named(new QCheckBox(QStringLiteral("既定を使用（PC用）")), QStringLiteral("chkPcSign(%1)").arg(i));
        s.phSign[std::size_t(i)] = named(new QCheckBox(QStringLiteral("既定を使用（携帯用）")), QStringLiteral("chkPhSign(%1)").arg(i));
        s.pbPcSign[std::size_t(i)] = named(new QPushButton(QStringLiteral("選択...")), QStringLiteral("pbPcSign(%1)").arg(i));
        s.pbPhSign[std::size_t(i)] = named(new QPushButton(QStringLiteral("選択...")), QStringLiteral("pbPhSign(%1)").arg(i));
        l->addWidget(s.pcSign[std::size_t(i)], 0, 0);
        l->addWidget(s.pbPcSign[std::size_t(i)], 0, 1);
        l->addWidget(s.phSign[std::size_t(i)], 1, 0);
        l->addWidget(s.pbPhSign[std::size_t(i)], 1, 1);
        return box;
    };
    // Both tabs show a box for one and the same setting; chkScheduleRule_Click keeps the two
    // alike.
    const auto scheduleBox = [&](int i) {
        return s.scheduleRule[std::size_t(i)] = named(new QCheckBox(QStringLiteral("該当するスケジュールルールを全て適用する (共通)")),
                                                      QStringLiteral("chkScheduleRule(%1)").arg(i));
    };

    // 希望条件マッチング
    auto* wish = new QWidget;
    // The layout is made directly on a new group box, so its parent is that box. The next
    // statement uses this to put the box into the page's own layout; the change tab is built the
    // same way.
    auto* wl = new QVBoxLayout(new QGroupBox(QStringLiteral("設定"), wish));
    (new QVBoxLayout(wish))->addWidget(static_cast<QWidget*>(wl->parent()));
    wl->addWidget(s.senderItem[0]);
    s.requestMax = named(new QComboBox, QStringLiteral("cobRequestMax"));
    s.request = named(new QComboBox, QStringLiteral("cobRequest"));
    // Entry index 0 is the first wish, while the files count from 1. Reading therefore subtracts 1
    // and writing adds 1.
    for (int i = 1; i <= 10; ++i) {
        s.requestMax->addItem(QStringLiteral("第%1希望まで").arg(i));
        s.request->addItem(QStringLiteral("第%1希望").arg(i));
    }
    auto* rl = new QHBoxLayout;
    rl->addWidget(new QLabel(QStringLiteral("一括帯送信の対象にする希望条件")));
    rl->addWidget(s.requestMax);
    wl->addLayout(rl);
    s.kibou = named(new QCheckBox(QStringLiteral("お客様の希望条件を帯情報に含める")), QStringLiteral("chkKibou"));
    auto* kl = new QHBoxLayout;
    kl->addWidget(s.kibou);
    kl->addWidget(s.request);
    wl->addLayout(kl);
    auto* order = new QGroupBox(QStringLiteral("物件掲載順番"));
    auto* orl = new QHBoxLayout(order);
    s.vfSort = new FlexGrid(QStringLiteral("vfSort"), order);
    s.vfSort->setCols(2);
    // Row 0 is the heading, which leaves five rows for sort items although seven names are on
    // offer.
    s.vfSort->setRows(6);
    // A child of the group box but in no layout: vfSort_Click lays it over the clicked cell, and
    // it is hidden the rest of the time.
    s.sort = named(new QComboBox(order), QStringLiteral("cobSort"));
    s.sort->hide();
    orl->addWidget(s.vfSort);
    auto* dir = new QVBoxLayout;
    s.optSort[0] = named(new QRadioButton(QStringLiteral("昇順")), QStringLiteral("optSort(0)"));
    s.optSort[1] = named(new QRadioButton(QStringLiteral("降順")), QStringLiteral("optSort(1)"));
    s.optSort[0]->setChecked(true);
    s.sortReset = named(new QPushButton(QStringLiteral("リセット")), QStringLiteral("pbSortReset"));
    dir->addWidget(s.optSort[0]);
    dir->addWidget(s.optSort[1]);
    dir->addWidget(s.sortReset);
    dir->addStretch();
    orl->addLayout(dir);
    wl->addWidget(order);
    wl->addWidget(scheduleBox(0));
    wl->addWidget(signFrame(0));
    tabs->addTab(wish, QStringLiteral("希望条件マッチング"));

    // 物件情報変更通知
    auto* change = new QWidget;
    auto* chl = new QVBoxLayout(new QGroupBox(QStringLiteral("設定"), change));
    (new QVBoxLayout(change))->addWidget(static_cast<QWidget*>(chl->parent()));
    for (int i = 1; i < 5; ++i)
        chl->addWidget(s.senderItem[std::size_t(i)]);
    chl->addWidget(scheduleBox(1));
    chl->addWidget(signFrame(1));
    chl->addStretch();
    tabs->addTab(change, QStringLiteral("物件情報変更通知"));

    auto* buttons = new QHBoxLayout;
    auto* save = named(new QPushButton(QStringLiteral(" 保存")), QStringLiteral("pbSendSave"));
    auto* cancel = named(new QPushButton(QStringLiteral(" ｷｬﾝｾﾙ")), QStringLiteral("pbSendCancel"));
    auto* refresh = named(new QPushButton(QStringLiteral(" 再表示")), QStringLiteral("pbSendRefresh"));
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    buttons->addWidget(refresh);
    root->addLayout(buttons);
    s.panel->adjustSize();

    // toggled and not clicked, so that setChecked called from code, as the save, cancel and send
    // buttons do, opens and closes the panel as well.
    connect(m_rbnSendSetting, &QToolButton::toggled, this, [this] { rbnSendSetting_Click(); });
    connect(save, &QPushButton::clicked, this, [this] { pbSendSave_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { pbSendCancel_Click(); });
    connect(refresh, &QPushButton::clicked, this, [this] { pbSendRefresh_Click(); });
    for (int i = 0; i < 5; ++i)
        connect(s.senderItem[std::size_t(i)], &QCheckBox::toggled, this, [this, i] { chkSenderItem_Click(i); });
    connect(s.kibou, &QCheckBox::toggled, this, [this] { chkKibou_Click(); });
    connect(s.constBcc, &QCheckBox::toggled, this, [this] { chkConstBcc_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(s.scheduleRule[std::size_t(i)], &QCheckBox::toggled, this, [this, i] { chkScheduleRule_Click(i); });
        connect(s.pcSign[std::size_t(i)], &QCheckBox::toggled, this, [this, i] { chkSign_Click(1, i); });
        connect(s.phSign[std::size_t(i)], &QCheckBox::toggled, this, [this, i] { chkSign_Click(2, i); });
        connect(s.pbPcSign[std::size_t(i)], &QPushButton::clicked, this, [this, i] { pbSign_Click(1, i); });
        connect(s.pbPhSign[std::size_t(i)], &QPushButton::clicked, this, [this, i] { pbSign_Click(2, i); });
    }
    connect(s.vfSort, &FlexGrid::Click, this, [this] { vfSort_Click(m_sp->vfSort->MouseRow()); });  // a caption, the corner: 0
    // activated comes only from a pick by the user. When vfSort_Click presets the entry with
    // setCurrentIndex, cobSort_Click does not run.
    connect(s.sort, qOverload<int>(&QComboBox::activated), this, [this] { cobSort_Click(); });
    // The combo's own list opening takes the focus into its pop-up: no leaving, or the
    // list would close before the pick reaches cobSort_Click.
    InputText::followFocus(s.sort, {}, [this] {
        if (m_sp && !m_sp->sortWarning)
            cobSort_LostFocus();
    });
    connect(s.sortReset, &QPushButton::clicked, this, [this] { pbSortReset_Click(); });
    LoadSortGrid(QString(), QString());
    // Nothing has been toggled yet, so no signal has run these handlers. Calling them by hand
    // brings the dependent controls into the disabled state that fits the unticked boxes.
    for (int i = 0; i < 5; ++i)
        chkSenderItem_Click(i);
    chkKibou_Click();
    chkConstBcc_Click();
}

// ---------------------------------------------------------------- open, close, buttons

void fCustList::rbnSendSetting_Click() {
    // Runs for both directions of the button. Opening reads the files; closing asks about changes
    // and may turn the button on again.
    SendPanel& s = *m_sp;
    if (m_rbnSendSetting->isChecked()) {
        // Set when the user stopped the closing. Reading the files then would throw away the very
        // edits the user wanted to keep.
        if (!m_settingsReopening)
            ReadSendSettings();
        s.panel->move(m_rbnSendSetting->mapTo(this, QPoint(0, m_rbnSendSetting->height())));
        s.panel->show();
        s.panel->raise();
        m_rbnSendSetting->raise();
        m_settingsReopening = false;
        setTag(m_rbnSendSetting, QString());
        return;
    }
    // The Tag is tested first: when pbSendCancel_Click has marked the button, the question has
    // already been asked there.
    if (tagOf(m_rbnSendSetting).isEmpty() && SendSettingsChanged()) {
        const int answer = MsgBox::show(QStringLiteral("送信設定パラメータが変更されました。保存しますか？"),
                                        MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3, kTitle, this);
        // True means the panel stays open: after Yes when the saving failed, otherwise for each
        // answer but No. So No closes, Cancel stays, and Yes depends on WriteSendSettings.
        if (answer == MsgBox::vbYes ? !WriteSendSettings() : answer != MsgBox::vbNo) {
            m_settingsReopening = true;
            // setChecked comes back into this method at once through the toggled signal and takes
            // the opening branch, so m_settingsReopening has to be set before it.
            m_rbnSendSetting->setChecked(true);
            return;
        }
    }
    // After No the edits are still in the hidden controls, but the next opening reads the files
    // again and replaces them.
    s.panel->hide();
    setTag(m_rbnSendSetting, QString());
}

void fCustList::pbSendSave_Click() {
    if (MsgBox::show(QStringLiteral("送信設定パラメータを保存します。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kTitle, this)
        != MsgBox::vbYes)
        return;
    // WriteSendSettings has shown the error itself; the panel stays open with the values as
    // entered.
    if (!WriteSendSettings())
        return;
    // The save has brought the remembered values up to date, so the closing branch finds no change
    // and does not ask.
    m_rbnSendSetting->setChecked(false);
}

void fCustList::pbSendCancel_Click() {
    if (SendSettingsChanged()) {
        const int answer = MsgBox::show(QStringLiteral("送信設定パラメータが変更されました。保存しますか？"),
                                        MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3, kTitle, this);
        // Same rule as in rbnSendSetting_Click: a failed save or Cancel leaves the panel open.
        if (answer == MsgBox::vbYes ? !WriteSendSettings() : answer != MsgBox::vbNo)
            return;
    }
    // After No the controls still differ from their remembered values, so without this mark the
    // closing would put the same question a second time.
    setTag(m_rbnSendSetting, kSkipQuestion);
    m_rbnSendSetting->setChecked(false);
    // Needed for the case that the button was already off: no toggled signal comes then, and the
    // mark would silence the next real closing.
    setTag(m_rbnSendSetting, QString());
}

void fCustList::pbSendRefresh_Click() {
    // The wording warns of lost edits only when there are some; in both cases nothing is read
    // until the user says Yes.
    const QString first = SendSettingsChanged() ? QStringLiteral("変更した内容を破棄して送信設定パラメータを再度読み込みます。")
                                                : QStringLiteral("送信設定パラメータを再度読み込みます。");
    if (MsgBox::show(first + kCrLf + QStringLiteral("よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kTitle, this)
        == MsgBox::vbYes)
        ReadSendSettings();
}

// ---------------------------------------------------------------- read, write, change test

void fCustList::ReadSendSettings() {
    // Fills the controls from three files, two belonging to the data set and one to the Windows
    // user, and records each value as the baseline for SendSettingsChanged. The account list, the
    // template test and the order grid come last because they use numbers and texts read before.
    SendPanel& s = *m_sp;
    const QString n = StoreTables::SelectNumber();
    const SettingsFile cfg(SettingsPaths::sysCfgFile(n));
    const SettingsFile dat(SettingsPaths::sysDatFile(n));
    const SettingsFile mail(sysMailFile());
    // The Tag is taken from the box after setting, not from the file, so whatever the box makes of
    // the value counts as unchanged.
    const auto spin = [](cSpinBox* box, long long value) {
        box->setValue(double(value));
        setTag(box, shown(box));
    };
    // An index outside the list selects nothing. RequestMax 11 gives index 10 with ten entries and
    // so -1, just as a stored 0 does.
    const auto combo = [](QComboBox* box, int index) {
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
        setTag(box, QString::number(box->currentIndex()));
    };
    const auto check = [](QCheckBox* box, bool on) {
        box->setChecked(on);
        setTag(box, boxText(on));
    };
    int mailMax = cfg.readLong(QStringLiteral("Option"), QStringLiteral("MailMax"), 100);
    // 0 or less falls back to 100 and larger values are cut: -5 gives 100, 450 gives 300, 80
    // stays.
    mailMax = mailMax <= 0 ? 100 : std::min(mailMax, 300);
    spin(s.sendMax, mailMax);

    combo(s.mailType, dat.readInteger(QStringLiteral("MatchingProperty"), QStringLiteral("MailSendType"), 0));
    check(s.kibou, dat.readInteger(QStringLiteral("MatchingProperty"), QStringLiteral("CustHopeIn"), 0) == 1);
    combo(s.request, dat.readInteger(QStringLiteral("MatchingProperty"), QStringLiteral("CustHopeNum"), 1) - 1);
    spin(s.pcCount, dat.readLong(QStringLiteral("PcMail"), QStringLiteral("MailCount"), 5));
    spin(s.phCount, dat.readLong(QStringLiteral("PhMail"), QStringLiteral("MailCount"), 2));

    spin(s.autoReturn, mail.readLong(QStringLiteral("Property"), QStringLiteral("AutoReturn"), 75));
    const QString bcc =
        mail.readText(QStringLiteral("Property"), QStringLiteral("BccAddress"), QString(), SettingsReader::kLongTextBytes + 1);
    s.bcc->setText(bcc);
    // The tick has no key of its own: it is on exactly when the stored list is not empty. That is
    // why saving with the box off clears the list.
    check(s.constBcc, !bcc.isEmpty());
    // Called by hand because setChecked sends no signal when the state does not change, and the
    // text box must match in that case too.
    chkConstBcc_Click();
    setTag(s.bcc, s.bcc->text());
    check(s.openMail, mail.readInteger(QStringLiteral("Property"), QStringLiteral("SendOpenConfirm"), 0) == 1);

    // Only kept for now; FillSenderAccounts must load the list before the number can be selected.
    const int account = mail.readLong(QStringLiteral("Parameter"), QStringLiteral("SenderAccountNo") + n, 0);
    spin(s.timeSpan, mail.readLong(QStringLiteral("Parameter"), QStringLiteral("SendTimeSpan"), 1));
    for (int i = 0; i < 5; ++i)
        check(s.senderItem[std::size_t(i)], mail.readInteger(QStringLiteral("Parameter"), QStringLiteral("SendCategory%1").arg(i), 0) == 1);
    combo(s.requestMax, mail.readInteger(QStringLiteral("Parameter"), QStringLiteral("RequestMax"), 1) - 1);
    // The order grid has no Tag; these two members are its baseline, compared with what
    // GetSortSettings returns.
    m_loadedSortItem = mail.readText(QStringLiteral("Parameter"), QStringLiteral("SortItem"));
    m_loadedSortMode = mail.readText(QStringLiteral("Parameter"), QStringLiteral("SortMode"), QStringLiteral("ASC"));
    m_choices = ReadTemplateChoices();
    const bool rule = mail.readInteger(QStringLiteral("Parameter"), QStringLiteral("ScheduleRule"), 0) == 1;
    s.scheduleRule[0]->setChecked(rule);
    s.scheduleRule[1]->setChecked(rule);
    // Only the first box carries the remembered value. The second follows it, so testing one is
    // enough.
    setTag(s.scheduleRule[0], boxText(rule));

    FillSenderAccounts(account);

    QString missing;
    // All kinds are tested, ticked or not, and chosen numbers without a row become 0 in m_choices.
    // This has to come before syncSignChecks, which records the numbers as the baseline: a reset
    // is then no change by the user, and the file keeps the old number until the next save.
    const bool faulty = ValidateTemplateChoices(m_choices, {}, missing, -1, -1);
    syncSignChecks();
    if (faulty)
        MsgBox::show(QStringLiteral("自動帯送信で使用する以下のひな形・署名データが見つかりません。") + kCrLf +
                         QStringLiteral("使用できないひな形・署名データの選択を既定にしました｡ ") + kCrLf + kCrLf + missing,
                     MsgBox::vbExclamation, kTitle, this);

    LoadSortGrid(m_loadedSortItem, m_loadedSortMode);
    // Emptied first because the panel can be read many times. The blank entry at index 0 is the
    // one that clears a row.
    s.sort->clear();
    s.sort->addItem(QString());
    s.sort->addItems(kSortItems.split(u','));
}

namespace {

// Turns a write that was not taken into an exception, so the sequence of writes stops at that key
// instead of running on.
void writeKey(const SettingsFile& file, const QString& section, const QString& key, const QString& value) {
    IniFile::requireWritten(file.write(section, key, value), QStringLiteral("fCustList.WriteSendSettings"));
}

} // namespace

bool fCustList::WriteSendSettings() {
    // Turns the AppError of a failed write into a box and false, which makes the callers keep the
    // panel open. Other exceptions are not caught here.
    try {
        WriteSendSettingKeys();
        return true;
    } catch (const AppError& e) {
        showError(e, {.title = kTitle, .procedure = QStringLiteral("fCustList.WriteSendSettings"), .parent = this});
        return false;
    }
}

// The first key a file does not take ends the save with error 75; the keys written
// before it are marked saved, the others stay changed.
void fCustList::WriteSendSettingKeys() {
    SendPanel& s = *m_sp;
    const QString n = StoreTables::SelectNumber();
    const SettingsFile cfg(SettingsPaths::sysCfgFile(n));
    const SettingsFile dat(SettingsPaths::sysDatFile(n));
    const SettingsFile mail(sysMailFile());
    // The Tag is set only after writeKey has returned. If it throws, the old Tag stays and the box
    // still counts as changed. The two helpers below work in the same order.
    const auto spin = [](const SettingsFile& f, const QString& section, const QString& key, cSpinBox* box) {
        writeKey(f, section, key, shown(box));
        setTag(box, shown(box));
    };
    // offset turns the index into the stored number, the Tag keeps the bare index: index 2 with
    // offset 1 writes "3" and remembers "2". No selection writes "0", which reads back as no
    // selection.
    const auto combo = [](const SettingsFile& f, const QString& section, const QString& key, QComboBox* box, int offset) {
        writeKey(f, section, key, QString::number(box->currentIndex() + offset));
        setTag(box, QString::number(box->currentIndex()));
    };
    const auto check = [](const SettingsFile& f, const QString& section, const QString& key, QCheckBox* box) {
        writeKey(f, section, key, boxText(box->isChecked()));
        setTag(box, boxText(box->isChecked()));
    };
    // The same limits as on reading, so the stored number is between 1 and 300 whatever the box
    // holds.
    if (s.sendMax->Value() <= 0)
        s.sendMax->setValue(100);
    else if (s.sendMax->Value() > 300)
        s.sendMax->setValue(300);
    spin(cfg, QStringLiteral("Option"), QStringLiteral("MailMax"), s.sendMax);

    combo(dat, QStringLiteral("MatchingProperty"), QStringLiteral("MailSendType"), s.mailType, 0);
    check(dat, QStringLiteral("MatchingProperty"), QStringLiteral("CustHopeIn"), s.kibou);
    combo(dat, QStringLiteral("MatchingProperty"), QStringLiteral("CustHopeNum"), s.request, 1);
    spin(dat, QStringLiteral("PcMail"), QStringLiteral("MailCount"), s.pcCount);
    spin(dat, QStringLiteral("PhMail"), QStringLiteral("MailCount"), s.phCount);

    spin(mail, QStringLiteral("Property"), QStringLiteral("AutoReturn"), s.autoReturn);
    // Clearing the text is how the unticked box gets saved: the empty list differs from a
    // remembered one, is written, and reads back as unticked.
    if (!s.constBcc->isChecked())
        s.bcc->clear();
    // An unchanged list is left as the file holds it (the mail options may have set it since).
    if (s.bcc->text() != tagOf(s.bcc))
        writeKey(mail, QStringLiteral("Property"), QStringLiteral("BccAddress"), s.bcc->text());
    setTag(s.bcc, s.bcc->text());
    setTag(s.constBcc, boxText(s.constBcc->isChecked()));
    check(mail, QStringLiteral("Property"), QStringLiteral("SendOpenConfirm"), s.openMail);

    const QString accountKey = QStringLiteral("SenderAccountNo") + n;
    // 0 stands for no account; CheckSenderAccount then refuses to send and points to this panel.
    if (s.account->count() == 0 || s.account->currentIndex() < 0) {
        writeKey(mail, QStringLiteral("Parameter"), accountKey, QStringLiteral("0"));
        setTag(s.account, QString());
    } else {
        // The account number comes from the entry's data, not its position, since positions shift
        // when accounts are added or removed.
        const QString no = QString::number(s.account->currentData().toInt());
        writeKey(mail, QStringLiteral("Parameter"), accountKey, no);
        setTag(s.account, no);
    }
    spin(mail, QStringLiteral("Parameter"), QStringLiteral("SendTimeSpan"), s.timeSpan);
    for (int i = 0; i < 5; ++i)
        check(mail, QStringLiteral("Parameter"), QStringLiteral("SendCategory%1").arg(i), s.senderItem[std::size_t(i)]);
    combo(mail, QStringLiteral("Parameter"), QStringLiteral("RequestMax"), s.requestMax, 1);
    GetSortSettings(m_loadedSortItem, m_loadedSortMode);
    writeKey(mail, QStringLiteral("Parameter"), QStringLiteral("SortItem"), m_loadedSortItem);
    writeKey(mail, QStringLiteral("Parameter"), QStringLiteral("SortMode"), m_loadedSortMode);
    // Must come before WriteTemplateChoices, so that a ticked default box is stored as 0 and not
    // with a number chosen earlier.
    ApplyDefaultChecks();
    WriteTemplateChoices();
    check(mail, QStringLiteral("Parameter"), QStringLiteral("ScheduleRule"), s.scheduleRule[0]);
}

bool fCustList::SendSettingsChanged() {
    // Compares the controls with their remembered values and stops at the first difference. It is
    // not purely a test: ApplyDefaultChecks may set numbers in m_choices to 0 on the way.
    SendPanel& s = *m_sp;
    // No selection is not taken as a change. With an empty Tag, which counts as 0, picking account
    // 4 compares 4 with 0 and is one.
    if (s.account->currentIndex() >= 0 && s.account->currentData().toInt() != int(VbConvert::Val(tagOf(s.account))))
        return true;
    if (QString::number(s.mailType->currentIndex()) != tagOf(s.mailType))
        return true;
    // Compared as numbers, so a difference in notation alone is no change.
    for (const cSpinBox* box : {s.sendMax, s.timeSpan, s.pcCount, s.phCount, s.autoReturn})
        if (box->Value() != VbConvert::Val(tagOf(box)))
            return true;
    if (boxText(s.constBcc->isChecked()) != tagOf(s.constBcc) || s.bcc->text() != tagOf(s.bcc) ||
        boxText(s.openMail->isChecked()) != tagOf(s.openMail))
        return true;
    for (const QCheckBox* box : s.senderItem)
        if (boxText(box->isChecked()) != tagOf(box))
            return true;
    if (QString::number(s.requestMax->currentIndex()) != tagOf(s.requestMax) || boxText(s.kibou->isChecked()) != tagOf(s.kibou) ||
        QString::number(s.request->currentIndex()) != tagOf(s.request))
        return true;
    // The order counts, not just the set of names: exchanging two rows gives another text and so a
    // change.
    QString item, mode;
    GetSortSettings(item, mode);
    if (item != m_loadedSortItem || mode != m_loadedSortMode)
        return true;
    // Ticked default boxes have to be turned into zeros first, so that they compare as "0,0".
    ApplyDefaultChecks();
    for (int i = 0; i < 2; ++i) {
        const std::size_t k = std::size_t(i);
        // The remembered pair is template and signature in one text: "7,3" against the current 7
        // and 0 is a change.
        if (tagOf(s.pcSign[k]) != QStringLiteral("%1,%2").arg(m_choices.pcTemplate[k]).arg(m_choices.pcSign[k]) ||
            tagOf(s.phSign[k]) != QStringLiteral("%1,%2").arg(m_choices.phTemplate[k]).arg(m_choices.phSign[k]))
            return true;
    }
    return boxText(s.scheduleRule[0]->isChecked()) != tagOf(s.scheduleRule[0]);
}

// ---------------------------------------------------------------- accounts and options

void fCustList::FillSenderAccounts(int savedNo) {
    QComboBox* combo = m_sp->account;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    combo->clear();
    {
        // The block ends the recordset before the database is closed below.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 番号, アカウント名, Email FROM メールアカウントマスタ "
                                                            "WHERE 分割番号=? ORDER BY 番号"),
                                             ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, {setNumber().toLongLong()});
        // The number goes along as the entry's data; saving and searching use it, while the text
        // is only for reading.
        for (; !rs.eof(); rs.moveNext())
            combo->addItem(rs[u"アカウント名"].text() + QStringLiteral(" (") + rs[u"Email"].text() + u')',
                           int(rs[u"番号"].value().toLongLong()));
    }
    mShellKt::CloseObjects(db);
    // A QComboBox selects its first entry by itself when an empty list is filled. Undone here, so
    // that an account is selected only by the rules below.
    combo->setCurrentIndex(-1);
    // A saved number of 0 means that no account was chosen, so nothing is selected even if the
    // list holds just one.
    if (combo->count() == 1 && savedNo > 0) {
        combo->setCurrentIndex(0);
        setTag(combo, QString::number(combo->itemData(0).toInt()));
    } else if (combo->count() > 1 && savedNo > 0 && AccountInList(combo, savedNo)) {
        // FindAccountIndex is called only after AccountInList has confirmed the number, because it
        // cannot report a miss.
        combo->setCurrentIndex(FindAccountIndex(combo, savedNo));
        setTag(combo, QString::number(savedNo));
    }
    combo->setEnabled(true);
}

int fCustList::FindAccountIndex(const QComboBox* combo, int number) {
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toInt() == number)
            return i;
    // An unknown number gives 0, the same as a hit on the first entry; callers have to ask
    // AccountInList first.
    return 0;
}

bool fCustList::AccountInList(const QComboBox* combo, int number) {
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toInt() == number)
            return true;
    return false;
}

void fCustList::chkSenderItem_Click(int index) {
    // The index matters only for 0, the wish-matching box, which rules its whole tab. The second
    // part is worked out anew from all five boxes on each call.
    SendPanel& s = *m_sp;
    if (index == 0) {
        const bool on = s.senderItem[0]->isChecked();
        paintEnabled(s.requestMax, on);
        s.kibou->setEnabled(on);
        // Needs both ticks: the wish mail must be on, and the wishes must be included in it.
        paintEnabled(s.request, on && s.kibou->isChecked());
        paintEnabled(s.vfSort, on);
        for (QWidget* w : std::initializer_list<QWidget*>{s.optSort[0], s.optSort[1], s.sortReset, s.pcSign[0], s.pbPcSign[0],
                                                          s.phSign[0], s.pbPhSign[0]})
            w->setEnabled(on);
    }
    // any covers all five boxes, notice only 1 to 4. With just the wish box ticked, the schedule
    // boxes are enabled while the templates of the change tab stay disabled.
    bool any = false, notice = false;
    for (int i = 0; i < 5; ++i) {
        any |= s.senderItem[std::size_t(i)]->isChecked();
        notice |= i > 0 && s.senderItem[std::size_t(i)]->isChecked();
    }
    s.scheduleRule[0]->setEnabled(any);
    s.scheduleRule[1]->setEnabled(any);
    for (QWidget* w : std::initializer_list<QWidget*>{s.pcSign[1], s.pbPcSign[1], s.phSign[1], s.pbPhSign[1]})
        w->setEnabled(notice);
}

void fCustList::chkKibou_Click() { paintEnabled(m_sp->request, m_sp->kibou->isChecked()); }

// Only the enabled state follows the tick. The addresses stay in the box, so ticking again before
// a save brings them back into use.
void fCustList::chkConstBcc_Click() { paintEnabled(m_sp->bcc, m_sp->constBcc->isChecked()); }

void fCustList::chkScheduleRule_Click(int index) {
    const auto& boxes = m_sp->scheduleRule;
    // 1 - index is the other box. Its own signal comes back here, but then both boxes are equal,
    // setChecked changes nothing and the chain ends.
    boxes[std::size_t(1 - index)]->setChecked(boxes[std::size_t(index)]->isChecked());
}

// ---------------------------------------------------------------- templates and signatures

void fCustList::ApplyDefaultChecks() {
    // A ticked default box sets both numbers of its pair, template and signature, to 0. This
    // touches m_choices only; the file changes with WriteTemplateChoices.
    for (std::size_t i = 0; i < 2; ++i) {
        if (m_sp->pcSign[i]->isChecked())
            m_choices.pcTemplate[i] = m_choices.pcSign[i] = 0;
        if (m_sp->phSign[i]->isChecked())
            m_choices.phTemplate[i] = m_choices.phSign[i] = 0;
    }
}

void fCustList::WriteTemplateChoices() {
    const SettingsFile mail(sysMailFile());
    const QString n = StoreTables::SelectNumber();
    const TemplateChoices& c = m_choices;
    // The data-set number is appended exactly as in ReadTemplateChoices, so a key name changed
    // here must be changed there too.
    const auto put = [&](const char* key, int value) {
        writeKey(mail, QStringLiteral("Parameter"), QString::fromLatin1(key) + n, QString::number(value));
    };
    put("PcNormalTemplateNo", c.pcTemplate[0]);
    put("PcNormalSignatureNo", c.pcSign[0]);
    put("PcChangeTemplateNo", c.pcTemplate[1]);
    put("PcChangeSignatureNo", c.pcSign[1]);
    put("PhNormalTemplateNo", c.phTemplate[0]);
    put("PhNormalSignatureNo", c.phSign[0]);
    put("PhChangeTemplateNo", c.phTemplate[1]);
    put("PhChangeSignatureNo", c.phSign[1]);
    // The remembered pairs are renewed only after all eight keys are written. If one fails, none
    // of the four is renewed and the changes are still noticed.
    for (std::size_t i = 0; i < 2; ++i) {
        setTag(m_sp->pcSign[i], QStringLiteral("%1,%2").arg(c.pcTemplate[i]).arg(c.pcSign[i]));
        setTag(m_sp->phSign[i], QStringLiteral("%1,%2").arg(c.phTemplate[i]).arg(c.phSign[i]));
    }
}

// The use-default boxes from the numbers (ticked when both of a pair are 0), and their
// remembered pairs.
void fCustList::syncSignChecks() {
    // Setting the boxes sends the same signal as a click. Without this flag chkSign_Click would
    // open the choice window or announce a return to the default while the panel is only loading.
    m_signClickOff = true;
    for (std::size_t i = 0; i < 2; ++i) {
        const TemplateChoices& c = m_choices;
        // Both numbers must be 0: the pair 5 and 0 leaves the box unticked, since the template is
        // still the user's own choice.
        m_sp->pcSign[i]->setChecked(c.pcTemplate[i] == 0 && c.pcSign[i] == 0);
        m_sp->phSign[i]->setChecked(c.phTemplate[i] == 0 && c.phSign[i] == 0);
        setTag(m_sp->pcSign[i], QStringLiteral("%1,%2").arg(c.pcTemplate[i]).arg(c.pcSign[i]));
        setTag(m_sp->phSign[i], QStringLiteral("%1,%2").arg(c.phTemplate[i]).arg(c.phSign[i]));
    }
    m_signClickOff = false;
}

// Picking the row marked 規定 by hand is turned into 0, the number for the default. Each number is
// judged by itself: if template 5 is the marked one and signature 8 is not, the result is 0 and 8,
// and the default box stays unticked. With both already 0 the database is not opened.
void fCustList::NormalizeDefaultChoice(int& templateNo, int& signNo, int phMode, int actionNo) {
    if (templateNo == 0 && signNo == 0)
        return;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const QString table = StoreTables::name(QStringLiteral("雛形署名マスタ"));
    if (templateNo > 0 &&
        CountRows(db, table + QStringLiteral(" WHERE 切替フラグ=1 AND 規定<>0 AND 携帯フラグ=%1 AND 動作=%2 AND 番号=%3")
                                  .arg(phMode)
                                  .arg(actionNo)
                                  .arg(templateNo)) > 0)
        templateNo = 0;
    // No 動作 condition here, as a signature is not tied to one kind of mail.
    if (signNo > 0 &&
        CountRows(db, table + QStringLiteral(" WHERE 切替フラグ=2 AND 規定<>0 AND 携帯フラグ=%1 AND 番号=%2").arg(phMode).arg(signNo)) > 0)
        signNo = 0;
    mShellKt::CloseObjects(db);
}

// Reached from the choice button and from chkSign_Click when the default box is unticked. phMode
// is 1 for PC and 2 for mobile; index is 0 for wish matching and 1 for the change notices.
void fCustList::pbSign_Click(int phMode, int index) {
    const std::size_t i = std::size_t(index);
    // References into m_choices, so the chosen numbers and their normalising take effect there
    // directly. Nothing is written to the file before the panel is saved.
    int& templ = phMode == 1 ? m_choices.pcTemplate[i] : m_choices.phTemplate[i];
    int& sign = phMode == 1 ? m_choices.pcSign[i] : m_choices.phSign[i];
    // The same 動作 values by which ValidateTemplateChoices looks for the templates.
    const int actionNo = index == 0 ? 2 : 11;
    // The current numbers go in with the call, and the ones returned replace them. Only the change
    // notices bring a sample text.
    const ISignChoice::Numbers chosen = ISignChoice::chooseNumbers(
        phMode, actionNo, index == 0 ? QString() : MakeTemplateDescription(phMode), {templ, sign});
    templ = chosen.TemplateNo;
    sign = chosen.SignNo;
    // Held while the box is set, otherwise the new state would call chkSign_Click again. If the
    // choice ends at 0 and 0, a box the user has just unticked is ticked again here.
    m_signClickOff = true;
    NormalizeDefaultChoice(templ, sign, phMode, actionNo);
    (phMode == 1 ? m_sp->pcSign : m_sp->phSign)[i]->setChecked(templ == 0 && sign == 0);
    m_signClickOff = false;
}

// Unticking means choosing something else, so it opens the choice. Ticking sets both numbers of
// the pair to 0 and says so. Changes made by code are kept out by m_signClickOff.
void fCustList::chkSign_Click(int phMode, int index) {
    if (m_signClickOff)
        return;
    const std::size_t i = std::size_t(index);
    if (!(phMode == 1 ? m_sp->pcSign : m_sp->phSign)[i]->isChecked()) {
        pbSign_Click(phMode, index);
        return;
    }
    (phMode == 1 ? m_choices.pcTemplate : m_choices.phTemplate)[i] = 0;
    (phMode == 1 ? m_choices.pcSign : m_choices.phSign)[i] = 0;
    MsgBox::show(QStringLiteral("ひな形・署名の選択を既定に戻しました。"), MsgBox::vbInformation, QStringLiteral("ひな形・署名選択"), this);
}

// Builds the sample text for the change-notice template: one section for each ticked kind, in the
// order of 表示順. With no kind ticked the text is empty. After an error the box is shown and the
// sections gathered so far are returned.
QString fCustList::MakeTemplateDescription(int phMode) {
    const QString stars(40, u'*');
    QString text;
    // Declared outside the try so that CloseObjects below is reached with it after success and
    // error alike; the recordset is already gone by then.
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 情報, 表示, 説明 FROM ") +
                                                 StoreTables::name(QStringLiteral("雛形説明マスタ")) +
                                                 QStringLiteral(" WHERE 携帯フラグ=? ORDER BY 表示順"),
                                             ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, {phMode});
        for (; !rs.eof(); rs.moveNext()) {
            const int kind = int(rs[u"情報"].value().toLongLong());
            // The range test must stand before the array access: 情報 is used as an index into
            // senderItem, which ends at 4. Kind 0, the wish mail, is left out on purpose of the
            // range 1 to 4.
            if (kind < 1 || kind > 4 || !m_sp->senderItem[std::size_t(kind)]->isChecked() || !rs[u"表示"].value().toBool())
                continue;
            text += kCrLf + rs[u"説明"].text() + kCrLf + stars + kCrLf + kCrLf +
                    QStringLiteral("　　　～　ここに物件情報が入ります　～") + kCrLf + kCrLf + stars + kCrLf;
        }
    } catch (const std::exception& e) {
        const auto* app = dynamic_cast<const AppError*>(&e);
        MsgBox::show(QString::number(app ? app->number() : 0) + kCrLf + (app ? app->description() : QString::fromUtf8(e.what())),
                     MsgBox::vbOKOnly, QString(), this);
    }
    mShellKt::CloseObjects(db);
    return text;
}

// ---------------------------------------------------------------- property order

void fCustList::LoadSortGrid(const QString& sortItem, const QString& sortMode) {
    // Used for three purposes: the first set-up, loading from the file and the reset. It rewrites
    // headings, widths and row numbers each time, so it does not depend on the grid's earlier
    // state.
    SendPanel& s = *m_sp;
    const QStringList items = sortItem.split(u',');
    // Another text, such as the empty one passed by pbSortReset_Click, leaves the direction as it
    // is.
    if (sortMode == u"ASC")
        s.optSort[0]->setChecked(true);
    else if (sortMode == u"DESC")
        s.optSort[1]->setChecked(true);
    FlexGrid& g = *s.vfSort;
    const int rows = g.Rows();
    // Old items are cleared first; otherwise a shorter list would leave the rest of a longer one
    // below it.
    for (int r = 1; r < rows; ++r)
        g.setTextMatrix(r, 1, QString());
    g.setColWidth(0, 375);
    g.setColWidth(1, 1650);
    g.setRowHeight(-1, 300);
    g.setColAlignment(0, 7);
    g.setColAlignment(1, 1);
    g.setTextMatrix(0, 0, QStringLiteral("順"));
    g.setTextMatrix(0, 1, QStringLiteral("項目"));
    for (int r = 1; r < rows; ++r)
        g.setTextMatrix(r, 0, QString::number(r));
    // Items beyond the last row are dropped: with six rows the sixth name finds no place.
    // Splitting an empty text gives one empty item, so row 1 simply stays blank.
    for (int k = 0; k < items.size() && k + 1 < rows; ++k)
        g.setTextMatrix(k + 1, 1, items[k]);
    // The width 2025 is the sum of the two columns, 375 and 1650. The division rounds up so that
    // no part of a pixel is cut off: with 15 twips to the pixel, 2025 gives 135 and 1815 gives
    // 121. The frame is added on both sides.
    g.setFixedSize((2025 + TwipsPerPixel - 1) / TwipsPerPixel + 2 * g.frameWidth(), (1815 + TwipsPerPixel - 1) / TwipsPerPixel + 2 * g.frameWidth());
}

void fCustList::GetSortSettings(QString& sortItem, QString& sortMode) const {
    // The reverse of LoadSortGrid: the filled rows from top to bottom, joined by commas. 賃料 in row
    // 1 and 登録日 in row 2 give "賃料,登録日"; an empty grid gives an empty text.
    const FlexGrid& g = *m_sp->vfSort;
    QStringList items;
    for (int r = 1; r < g.Rows(); ++r)
        if (!g.TextMatrix(r, 1).isEmpty())
            items << g.TextMatrix(r, 1);
    sortItem = items.join(u',');
    sortMode = m_sp->optSort[0]->isChecked() ? QStringLiteral("ASC") : QStringLiteral("DESC");
}

// Closes the gap left when a row is cleared by moving the rows below up by one. A, blank, C, D
// with row 2 becomes A, C, D. One pass is enough, since each change to the grid can leave just one
// gap. A row that is filled needs nothing.
void fCustList::CompactSortGrid(int row) {
    FlexGrid& g = *m_sp->vfSort;
    if (!g.TextMatrix(row, 1).isEmpty())
        return;
    for (int r = row; r < g.Rows() - 1; ++r)
        if (!g.TextMatrix(r + 1, 1).isEmpty()) {
            g.setTextMatrix(r, 1, g.TextMatrix(r + 1, 1));
            g.setTextMatrix(r + 1, 1, QString());
        }
}

// Opens the drop-down list over the item cell of the clicked row, whichever column was hit.
// cobSort_Click or cobSort_LostFocus takes it away again.
void fCustList::vfSort_Click(int row) {
    SendPanel& s = *m_sp;
    FlexGrid& g = *s.vfSort;
    if (row < 1 || row >= g.Rows())
        return;
    if (g.Col() != 1)
        g.setCol(1);
    // Rows are filled from the top without gaps; a row under an empty one cannot be opened.
    // CompactSortGrid counts on this.
    if (row > 1 && g.TextMatrix(row - 1, 1).isEmpty())
        return;
    // A name that is not on offer, for instance one found only in the settings file, shows the
    // blank entry.
    const int found = s.sort->findText(g.TextMatrix(row, 1));
    s.sort->setCurrentIndex(found >= 0 ? found : 0);
    // The grid's model has no heading row or number column, so grid row 3, column 1 is model row
    // 2, column 0.
    const QRect cell = g.visualRect(g.model()->index(row - 1, 0));
    // The list's parent is the group box and not the grid, so the cell position has to be
    // converted from the grid's viewport.
    const QPoint at = g.viewport()->mapTo(s.sort->parentWidget(), cell.topLeft());
    s.sort->setGeometry(at.x(), at.y(), cell.width(), s.sort->sizeHint().height());
    s.sort->show();
    s.sort->raise();
    s.sort->setFocus();
    // A filled sortRow marks the list as open for this row; both closing handlers do nothing to
    // the grid without it.
    s.sortRow = QString::number(row);
}

// Takes over the picked entry. A name already used in another row is refused with a box, and the
// list stays open; the blank entry skips that test and clears the row.
void fCustList::cobSort_Click() {
    SendPanel& s = *m_sp;
    if (s.sortRow.isEmpty())
        return;
    FlexGrid& g = *s.vfSort;
    const int row = s.sortRow.toInt();
    const QString text = s.sort->currentText();
    if (!text.isEmpty())
        for (int r = 1; r < g.Rows(); ++r)
            if (r != row && g.TextMatrix(r, 1) == text) {
                // nothing else happens: the list stays over its cell for another pick
                s.sortWarning = true;
                MsgBox::show(QStringLiteral("その項目は既に指定されています。別の項目を指定してください。"), MsgBox::vbExclamation,
                             windowTitle(), this);
                s.sortWarning = false;
                // The box has taken the focus away. It goes back only if the list is still there
                // to receive it.
                if (s.sort->isVisible())
                    s.sort->setFocus();
                return;
            }
    // Cleared before hiding: hiding takes the focus from the list and runs cobSort_LostFocus,
    // which would otherwise handle the same row a second time.
    s.sortRow.clear();
    s.sort->hide();
    g.setTextMatrix(row, 1, text);
    // Only does something after the blank entry was picked, when the row is now a gap.
    CompactSortGrid(row);
}

// Leaving the list counts as accepting the entry it shows. Unlike cobSort_Click it drops a name
// already in use without a box, as the user has moved on to something else.
void fCustList::cobSort_LostFocus() {
    SendPanel& s = *m_sp;
    s.sort->hide();
    if (s.sortRow.isEmpty())
        return;
    FlexGrid& g = *s.vfSort;
    const int row = s.sortRow.toInt();
    s.sortRow.clear();
    const QString text = s.sort->currentText();
    // The edited row is not left out of this search: finding the name there means that nothing was
    // changed, so returning is right for both cases.
    if (!text.isEmpty())
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 1) == text)
                return;
    g.setTextMatrix(row, 1, text);
    CompactSortGrid(row);
}

// Empties the item rows and keeps the direction. The file is not touched: the emptied order is an
// ordinary change, noticed by SendSettingsChanged and stored with the next save.
void fCustList::pbSortReset_Click() {
    if (MsgBox::show(QStringLiteral("ソート条件をリセットしますか？"), MsgBox::vbYesNo | MsgBox::vbQuestion, windowTitle(), this) ==
        MsgBox::vbYes)
        LoadSortGrid(QString(), QString());
}
