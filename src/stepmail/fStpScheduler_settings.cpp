// fStpScheduler: the settings page of the delivery program (SysStep.ini [Property]
// and the delivery binding).

#include "stepmail/fStpScheduler.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "core/config/SettingsPaths.h"
#include "core/input/cAsciiCode.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/os/cShlwVB.h"
#include "platform/controls/StoredLength.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/vb/AppError.h"
#include "stepmail/cStepmailManager.h"

namespace {

const QString kNoUser = QStringLiteral("（配信ユーザーが設定されていません）");
const QString kSkip = QStringLiteral("チェックはスルーして");
const QString kPageTitle = QStringLiteral("ステップメール配信");
const QString kChangedQuestion = QStringLiteral("ステップメール配信設定パラメータが変更されました。保存しますか？");

enum { Schedule = 0, Send = 1, Wrap = 2 };

int toInt(const QString& text, int fallback = 0) {
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : fallback;
}

void logFailure(const char* handler, const AppError& e) {
    Logger().WarnOut(QString::fromLatin1(handler), e.number(), e.description(), e.source());
}

} // namespace

QString fStpScheduler::stepFile() const { return SettingsPaths::systemFile(QStringLiteral("SysStep.ini")); }

QWidget* fStpScheduler::numberRow(NumberBox& n, const QString& name, const QString& caption) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(caption));
    n.box = new VbTextBox(QStringLiteral("txt") + name, row);
    n.box->setMaximumWidth(60);
    n.upDown = new UpDownButtons(QStringLiteral("up") + name, row);
    n.upDown->setFixedSize(18, 22);
    h->addWidget(n.box);
    h->addWidget(n.upDown);
    h->addStretch(1);
    NumberBox* p = &n;
    connect(n.upDown, &UpDownButtons::UpClick, this, [this, p] { setUpDownValue(*p, p->value + 1); });
    connect(n.upDown, &UpDownButtons::DownClick, this, [this, p] { setUpDownValue(*p, p->value - 1); });
    connect(n.box, &VbTextBox::KeyPress, this, [p](int& key) {
        cAsciiCode filter;
        filter.StyleReset();
        filter.setPressChar(QStringLiteral("[0-9]"));
        filter.setText(p->box->text());
        filter.KeyAsciiConv(key, true);
    });
    connect(n.box, &VbTextBox::KeyDown, this, [this, p](int& key, int&) {
        if (key == 13)
            checkNumberBox(*p);
    });
    connect(n.box, &VbTextBox::Validate, this, [this, p](bool& cancel) { cancel = !checkNumberBox(*p); });
    return row;
}

void fStpScheduler::buildPage() {
    m_numbers[Schedule] = {nullptr, nullptr, QStringLiteral("ScheduleInterval"), QStringLiteral("スケジュール監視間隔"), 10, 600, 60};
    m_numbers[Send] = {nullptr, nullptr, QStringLiteral("SendInterval"), QStringLiteral("メール送信間隔"), 1, 300, 1};
    m_numbers[Wrap] = {nullptr, nullptr, QStringLiteral("AutoReturn"), QStringLiteral("本文折り返し数"), 30, 125, 75};

    m_pnSetting = new QFrame(centralWidget());
    m_pnSetting->setObjectName(QStringLiteral("pnSetting"));
    m_pnSetting->setFrameShape(QFrame::StyledPanel);
    m_pnSetting->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(m_pnSetting);
    auto* tabs = new QTabWidget(m_pnSetting);
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("配信設定"));
    outer->addWidget(tabs);
    auto* v = new QVBoxLayout(page);

    auto* frSchedule = new QGroupBox(QStringLiteral("監視制御"), page);
    frSchedule->setObjectName(QStringLiteral("frScheduleSet"));
    auto* vs = new QVBoxLayout(frSchedule);
    vs->addWidget(numberRow(m_numbers[Schedule], QStringLiteral("ScheduleInterval"),
                            QStringLiteral("スケジュール監視間隔 (秒)")));
    m_labTimeInterval = new QLabel(frSchedule);
    m_labTimeInterval->setObjectName(QStringLiteral("labTimeInterval"));
    vs->addWidget(m_labTimeInterval);
    v->addWidget(frSchedule);

    auto* frSend = new QGroupBox(QStringLiteral("送信制御"), page);
    frSend->setObjectName(QStringLiteral("frSendSet"));
    auto* vsend = new QVBoxLayout(frSend);
    vsend->addWidget(numberRow(m_numbers[Send], QStringLiteral("SendInterval"), QStringLiteral("メール送信間隔 (秒)")));
    v->addWidget(frSend);

    auto* frOption = new QGroupBox(QStringLiteral("オプション"), page);
    frOption->setObjectName(QStringLiteral("frSendSetOption"));
    auto* vo = new QVBoxLayout(frOption);
    m_chkConstBcc = new VbCheckBox(frOption);
    m_chkConstBcc->setObjectName(QStringLiteral("chkConstBcc"));
    m_chkConstBcc->setText(QStringLiteral("メール送信時に下記アドレスをBccに追加する"));
    vo->addWidget(m_chkConstBcc);
    m_txtBccAddress = new VbTextBox(QStringLiteral("txtBccAddress"), frOption);
    StoredLength::limit(m_txtBccAddress, cPrivateProfile::kStringLimit); // what the page and the delivery read back
    vo->addWidget(m_txtBccAddress);
    vo->addWidget(new QLabel(QStringLiteral("※複数に送る場合は　；（セミコロン）区切り"), frOption));
    vo->addWidget(numberRow(m_numbers[Wrap], QStringLiteral("AutoReturn"), QStringLiteral("自動的に指定文字数で列を折り返す")));
    v->addWidget(frOption);

    m_frDeliverSet = new QGroupBox(page);
    m_frDeliverSet->setObjectName(QStringLiteral("frDeliverSet"));
    auto* vd = new QGridLayout(m_frDeliverSet);
    vd->addWidget(new QLabel(QStringLiteral("現在の設定"), m_frDeliverSet), 0, 0);
    m_labDeliver = new QLabel(m_frDeliverSet);
    m_labDeliver->setObjectName(QStringLiteral("labDeliver"));
    vd->addWidget(m_labDeliver, 0, 1);
    m_pbDeliver = new QPushButton(m_frDeliverSet);
    m_pbDeliver->setObjectName(QStringLiteral("pbDeliver"));
    m_pbCancel = new QPushButton(m_frDeliverSet);
    m_pbCancel->setObjectName(QStringLiteral("pbCancel"));
    vd->addWidget(m_pbDeliver, 1, 0, 1, 2);
    vd->addWidget(m_pbCancel, 2, 0, 1, 2);
    vd->setColumnStretch(1, 1);
    m_labDeliverDescription = new QLabel(m_frDeliverSet);
    m_labDeliverDescription->setObjectName(QStringLiteral("labDeliverDescription"));
    m_labDeliverDescription->setWordWrap(true);
    vd->addWidget(m_labDeliverDescription, 3, 0, 1, 2);
    v->addWidget(m_frDeliverSet);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, page);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    auto* pbSave = button("pbSettingSave", QStringLiteral(" 保存"));
    auto* pbCancelPage = button("pbSettingCancel", QStringLiteral(" ｷｬﾝｾﾙ"));
    auto* pbRefresh = button("pbSettingRefresh", QStringLiteral(" 再表示"));
    v->addLayout(buttons);
    m_pnSetting->hide();

    connect(pbSave, &QPushButton::clicked, this, &fStpScheduler::pbSettingSave_Click);
    connect(pbCancelPage, &QPushButton::clicked, this, &fStpScheduler::pbSettingCancel_Click);
    connect(pbRefresh, &QPushButton::clicked, this, &fStpScheduler::pbSettingRefresh_Click);
    connect(m_pbDeliver, &QPushButton::clicked, this, &fStpScheduler::pbDeliver_Click);
    connect(m_pbCancel, &QPushButton::clicked, this, &fStpScheduler::pbCancel_Click);
    connect(m_chkConstBcc, &VbCheckBox::Click, this, &fStpScheduler::chkConstBcc_Click);
    connect(m_numbers[Schedule].box, &VbTextBox::Change, this, &fStpScheduler::txtScheduleInterval_Change);
}

void fStpScheduler::setUpDownValue(NumberBox& n, int value) {
    n.value = std::clamp(value, n.min, n.max);
    n.box->setText(QString::number(n.value));
}

bool fStpScheduler::checkNumberBox(NumberBox& n) {
    bool ok = false;
    const double number = n.box->text().trimmed().toDouble(&ok);
    if (!ok) {
        MsgBox::show(QStringLiteral("数字を入力してください"), MsgBox::vbExclamation, n.title, this);
        return false;
    }
    if (number == 0) {
        MsgBox::show(QStringLiteral("0は入力できません。"), MsgBox::vbExclamation, n.title, this);
        n.box->setText(QString::number(n.value));
        return false;
    }
    if (number < n.min || number > n.max) {
        MsgBox::show(QStringLiteral("入力した値が入力可能範囲を超えています。\n") + QString::number(n.min)
                         + QStringLiteral(" ～ ") + QString::number(n.max) + QStringLiteral(" の範囲で入力してください。"),
                     MsgBox::vbExclamation, n.title, this);
        return false;
    }
    setUpDownValue(n, int(std::lround(number)));
    return true;
}

void fStpScheduler::txtScheduleInterval_Change() {
    bool ok = false;
    const double seconds = m_numbers[Schedule].box->text().trimmed().toDouble(&ok);
    if (ok && seconds != 0 && seconds < 2147483.0)
        m_labTimeInterval->setText(cShlwVB::VBFromTimeInterval(qint32(seconds * 1000)));
}

void fStpScheduler::chkConstBcc_Click() {
    VbControl::setEnabledWithBack(m_txtBccAddress, m_chkConstBcc->value() == 1);
}

void fStpScheduler::showDeliverState(bool bound, const QString& user) {
    m_labDeliver->setText(bound ? user : kNoUser);
    m_labDeliver->setStyleSheet(bound ? QStringLiteral("color: black;") : QStringLiteral("color: red;"));
}

void fStpScheduler::RefreshSettingPanel() {
    m_frDeliverSet->setTitle(QStringLiteral("ステップメール配信ユーザー設定"));
    m_pbDeliver->setText(QStringLiteral("このユーザーで配信を行う"));
    m_pbDeliver->setToolTip(QStringLiteral("このユーザーがステップメール配信を担当します"));
    m_pbCancel->setText(QStringLiteral("このユーザーでの配信を解除"));
    m_pbCancel->setToolTip(QStringLiteral("このユーザーでのステップメール配信担当を解除します"));
    m_labDeliverDescription->setText(QStringLiteral("*上記設定ユーザーの環境で配信処理が行われます。"
                                                    "配信時は設定したユーザーをログオフしない様にしてください"));
    int result = 0;
    m_deliveryUser.clear();
    try {
        if (m_manager != nullptr) {
            result = m_manager->CheckDeliveryAuth();
            QString code;
            m_manager->GetStepmailAuth(m_deliveryUser, code);
        }
    } catch (const AppError& e) {
        logFailure("RefreshSettingPanel", e);
        result = 0;
    }
    // 5: this user on this PC; 1 or 3: another user is bound; 0 and 4 show no user.
    const bool bound = result == 5 || result == 1 || result == 3;
    showDeliverState(bound, m_deliveryUser);
    if (result == 5) {
        m_pbDeliver->setEnabled(false);
        m_pbCancel->setEnabled(true);
    } else {
        m_pbDeliver->setEnabled(true);
        m_pbCancel->setEnabled(false);
    }
    VbControl::setTag(m_labDeliver, m_labDeliver->text());

    cPrivateProfile ini;
    ini.setFileName(stepFile());
    ini.setSectionName(QStringLiteral("Property"));
    for (NumberBox& n : m_numbers) {
        ini.setKeyName(n.key);
        ini.setDefault(n.def);
        // A value the page cannot hold is brought into its range.
        setUpDownValue(n, ini.GetInteger());
        n.tag = QString::number(n.value);
    }
    ini.setKeyName(QStringLiteral("BccAddress"));
    ini.setDefault(QString());
    const QString bcc = ini.GetString();
    m_chkConstBcc->setValue(bcc.isEmpty() ? 0 : 1);
    m_txtBccAddress->setText(bcc);
    chkConstBcc_Click();
    VbControl::setTag(m_chkConstBcc, QString::number(m_chkConstBcc->value()));
    m_txtBccAddress->setTag(bcc);
}

void fStpScheduler::SaveSettingPanel() {
    if (m_manager != nullptr) {
        const QString shown = m_labDeliver->text();
        if (shown != kNoUser) {
            if (shown.compare(m_manager->UserName(), Qt::CaseInsensitive) == 0) {
                m_manager->SetStepmailAuth(m_manager->UserName(), m_manager->SerialNumber());
                m_deliveryUser = m_manager->UserName();
                VbControl::setTag(m_labDeliver, m_manager->UserName());
            }
        } else {
            m_manager->SetStepmailAuth(QString(), QString());
            m_deliveryUser.clear();
            VbControl::setTag(m_labDeliver, shown);
        }
    }
    // A key the file refuses ends the save (error 75): the tags keep the stored values, so
    // the page still counts as changed.
    const QString procedure = QStringLiteral("fStpScheduler.SaveSettingPanel");
    cPrivateProfile ini;
    ini.setFileName(stepFile());
    ini.setSectionName(QStringLiteral("Property"));
    ini.setKeyName(QStringLiteral("StepmailDeliver"));
    IniFile::requireWritten(ini.SetString(QString()) != 0, procedure);
    for (NumberBox& n : m_numbers) {
        ini.setKeyName(n.key);
        IniFile::requireWritten(ini.SetString(QString::number(n.value)) != 0, procedure);
        n.tag = QString::number(n.value);
    }
    if (m_chkConstBcc->value() != 1)
        m_txtBccAddress->setText(QString());
    ini.setKeyName(QStringLiteral("BccAddress"));
    IniFile::requireWritten(ini.SetString(m_txtBccAddress->text()) != 0, procedure);
    VbControl::setTag(m_chkConstBcc, QString::number(m_chkConstBcc->value()));
    m_txtBccAddress->setTag(m_txtBccAddress->text());
}

bool fStpScheduler::saveReported() {
    try {
        SaveSettingPanel();
        return true;
    } catch (const AppError& e) {
        showError(e, {.title = kPageTitle, .procedure = QStringLiteral("fStpScheduler.SaveSettingPanel"), .parent = this});
        return false;
    }
}

bool fStpScheduler::IsSettingChanged() const {
    if (m_labDeliver->text().compare(VbControl::tag(m_labDeliver), Qt::CaseInsensitive) != 0)
        return true;
    for (const NumberBox& n : m_numbers)
        if (n.value != toInt(n.tag, -1))
            return true;
    if (m_chkConstBcc->value() != toInt(VbControl::tag(m_chkConstBcc), -1))
        return true;
    return m_txtBccAddress->text() != m_txtBccAddress->tag();
}

bool fStpScheduler::toggleSkip() const { return !VbControl::tag(m_rbnSetting).isEmpty(); }
void fStpScheduler::setToggleTag(const QString& tag) { VbControl::setTag(m_rbnSetting, tag); }

bool fStpScheduler::askToSave(int* answer) {
    *answer = MsgBox::show(kChangedQuestion, MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3,
                           kPageTitle, this);
    return *answer == MsgBox::vbYes;
}

void fStpScheduler::rbnSetting_Click(bool pressed) {
    if (pressed) {
        if (!m_keepEdits)
            RefreshSettingPanel();
        // The page keeps a width that holds its longest texts; wrapped labels set its height.
        const int width = std::max(520, m_pnSetting->sizeHint().width());
        const int height = m_pnSetting->layout()->hasHeightForWidth() ? m_pnSetting->layout()->heightForWidth(width)
                                                                       : m_pnSetting->sizeHint().height();
        m_pnSetting->resize(width, std::max(height, m_pnSetting->sizeHint().height()));
        const QPoint at = m_rbnSetting->mapTo(centralWidget(), QPoint(0, 0));
        m_pnSetting->move(std::max(0, at.x() + m_rbnSetting->width() - m_pnSetting->width()),
                          at.y() + m_rbnSetting->height());
        m_pnSetting->show();
        m_pnSetting->raise();
        m_rbnSetting->raise();
        return;
    }
    if (!toggleSkip() && IsSettingChanged()) {
        int answer = 0;
        if (askToSave(&answer)) {
            if (!saveReported()) {
                // Not stored: the page stays open with the edits, as after Cancel.
                m_keepEdits = true;
                m_rbnSetting->setChecked(true);
                if (m_closing)
                    m_cancelClose = true;
                return;
            }
        } else if (answer == MsgBox::vbCancel) {
            m_keepEdits = true;
            m_rbnSetting->setChecked(true);
            if (m_closing)
                m_cancelClose = true;
            return;
        }
    }
    m_pnSetting->hide();
    setToggleTag(QString());
}

void fStpScheduler::pbSettingSave_Click() {
    if (MsgBox::show(QStringLiteral("ステップメール配信設定パラメータを保存します。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kPageTitle, this)
        != MsgBox::vbYes)
        return;
    // Nothing stored, nothing to refresh: the page stays open for another try.
    if (!saveReported())
        return;
    try {
        if (m_manager != nullptr)
            m_manager->SendModuleRequest(QStringLiteral("mod refresh param request."));
        if (auto* owner = dynamic_cast<IStepmailOwner*>(m_owner.data()))
            owner->StepmailStartup();
    } catch (const AppError& e) {
        logFailure("pbSettingSave_Click", e);
    }
    tmrStepmailLock_Timer();
    setToggleTag(kSkip);
    releaseToggle();
}

void fStpScheduler::pbSettingCancel_Click() {
    if (IsSettingChanged()) {
        int answer = 0;
        if (askToSave(&answer)) {
            if (!saveReported())
                return;
        } else if (answer == MsgBox::vbCancel) {
            return;
        }
    }
    setToggleTag(kSkip);
    releaseToggle();
}

void fStpScheduler::pbSettingRefresh_Click() {
    const QString first = IsSettingChanged()
                              ? QStringLiteral("変更した内容を破棄してステップメール配信設定パラメータを再度読み込みます。")
                              : QStringLiteral("ステップメール配信設定パラメータを再度読み込みます。");
    if (MsgBox::show(first + QStringLiteral("\nよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kPageTitle, this)
        == MsgBox::vbYes)
        RefreshSettingPanel();
}

void fStpScheduler::pbDeliver_Click() {
    if (m_manager == nullptr)
        return;
    const QString title = QStringLiteral("配信実行ユーザー変更");
    const QString me = m_manager->UserName();
    const QString question = !m_deliveryUser.isEmpty()
                                 ? QStringLiteral("配信するユーザーを ") + m_deliveryUser + QStringLiteral(" から ") + me
                                       + QStringLiteral(" へ変更しますか？")
                                 : QStringLiteral("配信するユーザーを ") + me + QStringLiteral(" に設定します。よろしいですか？");
    if (MsgBox::show(question, MsgBox::vbYesNo | MsgBox::vbQuestion, title, this) != MsgBox::vbYes)
        return;
    if (MsgBox::show(QStringLiteral("本当によろしいですか？"), MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                     title, this)
        != MsgBox::vbYes)
        return;
    m_labDeliver->setText(me);
    m_labDeliver->setStyleSheet(QStringLiteral("color: black;"));
    MsgBox::show(QStringLiteral("配信するユーザーを ") + me + QStringLiteral(" に設定しました。設定を保存すると確定します。"),
                 MsgBox::vbInformation, title, this);
    m_pbDeliver->setEnabled(false);
    m_pbCancel->setEnabled(true);
}

void fStpScheduler::pbCancel_Click() {
    const QString title = QStringLiteral("配信実行ユーザー解除");
    if (MsgBox::show(QStringLiteral("配信するユーザーを解除します。よろしいですか？\n\n"
                                    "※　解除すると再設定するまでステップメール配信は行われません。"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion, title, this)
        != MsgBox::vbYes)
        return;
    m_labDeliver->setText(kNoUser);
    m_labDeliver->setStyleSheet(QStringLiteral("color: red;"));
    MsgBox::show(QStringLiteral("配信するユーザーを解除しました。設定を保存すると確定します。"), MsgBox::vbInformation, title,
                 this);
    m_pbDeliver->setEnabled(true);
    m_pbCancel->setEnabled(false);
}
