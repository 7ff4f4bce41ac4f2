#include "webui/settings/fMailFormSetting.h"

#include "ui/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/SysFile_homepage.h"
#include "core/input/cTabOrder.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "ui/FormIcon.h"
#include "ui/WindowRegistry.h"
#include "webui/HpWindowRequests.h"
#include "webui/settings/InquiryForm.h"
#include "webui/upload/FtpClientStart.h"

namespace {

const QString kMarker = QStringLiteral("|CRLF|");
const unsigned int kBoxColour = VbControl::bgr(255, 255, 192);
const unsigned int kFocusColour = VbControl::bgr(192, 255, 255);
constexpr int kButtonWidthTwips = 1515;
constexpr int kButtonHeightTwips = 615;

QString shown(QString stored) { return stored.replace(kMarker, QStringLiteral("\n")); }
QString stored(QString text) { return text.replace(u'\n', kMarker); }

void errorBox(const std::exception& e, QWidget* parent) { showError(e, {.title = QStringLiteral("エラー情報"), .parent = parent}); }

} // namespace

void fMailFormSetting::registerWindow() {
    WindowRegistry::registerFactory<fMailFormSettingRequest>([](const FeatureRequest&, const fMailFormSettingRequest&) -> QWidget* {
        auto* w = new fMailFormSetting;
        w->show();
        return w;
    });
}

fMailFormSetting::fMailFormSetting() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("fMailFormSetting"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("お問い合わせフォームの設定"));
    FormIcon::set(*this);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 192, 192));
    setPalette(p);
    auto* layout = new QVBoxLayout(this);

    auto* urlFrame = new QGroupBox(QStringLiteral("お問い合わせフォーム設定"), this);
    auto* urlRows = new QVBoxLayout(urlFrame);
    urlRows->addWidget(new QLabel(QStringLiteral("お問い合わせフォームURL"), urlFrame));
    txtToiawaseURL = new VbTextBox(QStringLiteral("txtToiawaseURL"), urlFrame);
    urlRows->addWidget(txtToiawaseURL);
    layout->addWidget(urlFrame);

    auto* items = new QGroupBox(QStringLiteral("項目設定"), this);
    items->setObjectName(QStringLiteral("frNameChange"));
    auto* rows = new QGridLayout(items);
    rows->addWidget(new QLabel(QStringLiteral("お問い合わせ番号"), items), 0, 0);
    cmbToiawaseNo = new QComboBox(items);
    cmbToiawaseNo->setObjectName(QStringLiteral("cmbToiawaseNo"));
    cmbToiawaseNo->addItems({QStringLiteral("物件番号"), QStringLiteral("物件コード")});
    rows->addWidget(cmbToiawaseNo, 1, 0);
    rows->addWidget(new QLabel(QStringLiteral("メールアドレス"), items), 2, 0);
    auto* note = new QLabel(QStringLiteral("※フォームを設置するサーバーに登録したメールアドレスを使用してください。"), items);
    note->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    note->setWordWrap(true);  // within the window's width
    rows->addWidget(note, 2, 1);
    const QStringList tips{QStringLiteral("環境設定のメールアドレスを設定します。"), QStringLiteral("環境設定の会社名を設定します。"),
                           QStringLiteral("環境設定の電話番号を設定します。")};
    const QStringList captions{QString(), QStringLiteral("会社名"), QStringLiteral("電話番号")};
    const char* names[] = {"txtMailAddress", "txtCompName", "txtTel"};
    VbTextBox** boxes[] = {&txtMailAddress, &txtCompName, &txtTel};
    for (int i = 0; i < 3; ++i) {
        const int row = 3 + 2 * i;
        if (i > 0)
            rows->addWidget(new QLabel(captions[i], items), row - 1, 0);
        *boxes[i] = new VbTextBox(QString::fromLatin1(names[i]), items);
        rows->addWidget(*boxes[i], row, 0, 1, 2);
        auto* clear = new QPushButton(QStringLiteral("元に戻す"), items);
        clear->setObjectName(QStringLiteral("pbClear(%1)").arg(i));
        clear->setToolTip(tips[i]);
        rows->addWidget(clear, row, 2);
        connect(clear, &QPushButton::clicked, this, [this, i] {
            const QString values[] = {ConfigSetting.Email, ConfigSetting.Company, ConfigSetting.Tel};
            VbTextBox* targets[] = {txtMailAddress, txtCompName, txtTel};
            targets[i]->setText(values[i]);
        });
    }
    txtMailAddress->setImeMode(3);
    txtTel->setImeMode(3);
    txtToiawaseURL->setImeMode(3);
    txtCompName->setImeMode(4);
    layout->addWidget(items);

    auto* replyFrame = new QGroupBox(QStringLiteral("自動返信設定"), this);
    replyFrame->setObjectName(QStringLiteral("frmReply"));
    auto* replyRows = new QVBoxLayout(replyFrame);
    replyRows->addWidget(new QLabel(QStringLiteral("自動返信用文言設定"), replyFrame));
    auto* reply = new VbTextArea(QStringLiteral("txtReply"), replyFrame);
    reply->setImeMode(4);
    txtReply = reply;
    txtReply->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    replyRows->addWidget(txtReply);
    layout->addWidget(replyFrame);

    // The four buttons stand at fixed places from the window's left edge (1515 x 615 twips
    // each), so hiding 自動置換 moves none of the others.
    m_buttonStrip = new QWidget(this);
    m_buttonStrip->setObjectName(QStringLiteral("buttonStrip"));
    m_buttonStrip->setFixedHeight(kButtonHeightTwips / TwipsPerPixel);
    m_buttonStrip->installEventFilter(this);
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, m_buttonStrip);
        b->setObjectName(QString::fromLatin1(name));
    };
    button(pbReplaceKey, "pbReplaceKey", QStringLiteral("自動置換"));
    button(pbUpload, "pbUpload", QStringLiteral("更新"));
    button(pbSave, "pbSave", QStringLiteral(" 保存"));
    button(pbClose, "pbClose", QStringLiteral("閉じる"));
    pbReplaceKey->hide();
    placeButtons();
    layout->addWidget(m_buttonStrip);
    connect(pbReplaceKey, &QPushButton::clicked, this, &fMailFormSetting::pbReplaceKey_Click);
    connect(pbUpload, &QPushButton::clicked, this, &fMailFormSetting::pbUpload_Click);
    connect(pbSave, &QPushButton::clicked, this, &fMailFormSetting::pbSave_Click);
    connect(pbClose, &QPushButton::clicked, this, &QWidget::close);

    for (VbTextBox* box : {txtToiawaseURL, txtMailAddress, txtCompName, txtTel}) {
        box->setMaxByteLength(255);
        connect(box, &QLineEdit::textChanged, box, [box] { mShellKt::StripForbiddenChars(box, 0); });
        // Enter moves along the window's order, Shift+Enter back.
        connect(box, &VbTextBox::KeyDown, this, [this, box](int& keyCode, int& shift) {
            if (m_tabOrder)
                m_tabOrder->EnterFocus(box, keyCode, shift);
        });
    }
    // The reply takes at most 1,024 bytes, a line break counting as CR LF.
    connect(txtReply, &QPlainTextEdit::textChanged, txtReply, [this] {
        QString text = txtReply->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
        if (mShellKt::GetByteLength(text) <= 1024)
            return;
        text = mShellKt::LeftByte(text, 1024);
        if (text.endsWith(u'\r'))
            text.chop(1);
        txtReply->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        txtReply->moveCursor(QTextCursor::End);
    });
    for (QWidget* box : std::initializer_list<QWidget*>{txtToiawaseURL, txtMailAddress, txtCompName, txtTel, txtReply}) {
        VbControl::setBackColor(box, kBoxColour);
        box->installEventFilter(this);
    }
    LoadInquirySettings();
    resize(6825 / TwipsPerPixel, 7665 / TwipsPerPixel);  // the client area
}

fMailFormSetting::~fMailFormSetting() { delete m_tabOrder; }

void fMailFormSetting::placeButtons() {
    if (pbClose == nullptr)
        return;
    const int lefts[] = {240, 1860, 3480, 5100};
    QPushButton* buttons[] = {pbReplaceKey, pbUpload, pbSave, pbClose};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setGeometry(lefts[i] / TwipsPerPixel - m_buttonStrip->x(), 0, kButtonWidthTwips / TwipsPerPixel,
                                kButtonHeightTwips / TwipsPerPixel);
}

bool fMailFormSetting::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buttonStrip) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            placeButtons();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        if (auto* w = qobject_cast<QWidget*>(watched))
            VbControl::setBackColor(w, event->type() == QEvent::FocusIn ? kFocusColour : kBoxColour);
    return QWidget::eventFilter(watched, event);
}

void fMailFormSetting::LoadInquirySettings() {
    m_tabOrder = new cTabOrder;
    m_tabOrder->setTargetForm(this);
    m_tabOrder->SetOrderByName({QStringLiteral("txtToiawaseURL"), QStringLiteral("cmbToiawaseNo"), QStringLiteral("txtMailAddress"),
                                QStringLiteral("txtCompName"), QStringLiteral("txtTel"), QStringLiteral("txtReply"),
                                QStringLiteral("pbUpload"), QStringLiteral("pbSave"), QStringLiteral("pbClose")});
    const HpGeneralSettingType& g = HpGeneralSetting;
    txtMailAddress->setText(g.ToiawaseMA);
    txtCompName->setText(g.ToiawaseCN);
    txtTel->setText(g.ToiawaseTel);
    txtToiawaseURL->setText(g.ToiawaseURL);
    txtReply->setPlainText(shown(g.ToiawaseReply.isEmpty() ? MakeDefaultReply() : g.ToiawaseReply));
    if (ConfigSetting.BCodeMode != 0) {
        cmbToiawaseNo->setCurrentIndex(g.ToiawaseNo >= 0 && g.ToiawaseNo < 2 ? g.ToiawaseNo : -1);
    } else {
        cmbToiawaseNo->setCurrentIndex(0);
        cmbToiawaseNo->setEnabled(false);
    }
}

QString fMailFormSetting::MakeDefaultReply() {
    const ConfigSettingType& c = ConfigSetting;
    QString signature;
    const auto line = [&](const QString& prefix, const QString& value) {
        if (!value.isEmpty())
            signature += prefix + value + kMarker;
    };
    line({}, c.Company);
    line({}, c.Address);
    line(QStringLiteral("TEL ： "), c.Tel);
    line(QStringLiteral("FAX ： "), c.Fax);
    line(QStringLiteral("MAIL ： "), c.Email);
    line({}, c.URL);
    const QString thanks = QStringLiteral("お問い合わせ、ありがとうございました。|CRLF|後日、改めてご連絡差し上げます。");
    if (signature.isEmpty())
        return thanks;
    const QString rule(39, u'-');
    return thanks + kMarker + kMarker + rule + kMarker + signature + rule;
}

bool fMailFormSetting::IsInquiryChanged() const {
    const HpGeneralSettingType& g = HpGeneralSetting;
    if (cmbToiawaseNo->currentIndex() != g.ToiawaseNo)
        return true;
    if (txtMailAddress->text() != g.ToiawaseMA || txtCompName->text() != g.ToiawaseCN || txtTel->text() != g.ToiawaseTel
        || txtToiawaseURL->text() != g.ToiawaseURL)
        return true;
    if (g.ToiawaseReply.isEmpty())
        return MakeDefaultReply() != stored(txtReply->toPlainText());
    return txtReply->toPlainText() != shown(g.ToiawaseReply);
}

bool fMailFormSetting::SaveInquirySettings() {
    HpGeneralSettingType& g = HpGeneralSetting;
    const HpGeneralSettingType before = g;
    g.ToiawaseURL = txtToiawaseURL->text();
    g.ToiawaseNo = std::int16_t(std::max(0, cmbToiawaseNo->currentIndex()));
    g.ToiawaseMA = txtMailAddress->text();
    g.ToiawaseCN = txtCompName->text();
    g.ToiawaseTel = txtTel->text();
    g.ToiawaseReply = stored(txtReply->toPlainText());
    try {
        SysFile::SaveInquirySettings();
        return true;
    } catch (const std::exception& e) {
        // Memory keeps what the file holds.
        g = before;
        errorBox(e, this);
        return false;
    }
}

bool fMailFormSetting::WriteInquiryParamFile() {
    try {
        InquiryForm::writeParamFile();
        return true;
    } catch (const std::exception& e) {
        errorBox(e, this);
        return false;
    }
}

void fMailFormSetting::pbSave_Click() {
    if (txtReply->toPlainText().isEmpty()) {
        if (MsgBox::show(QStringLiteral("返信用文言が空の場合、デフォルト設定に戻ります。\r\nよろしいですか？"),
                         MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("返信用文言設定"), this)
            != MsgBox::vbYes)
            return;
        txtReply->setPlainText(shown(MakeDefaultReply()));
    }
    if (!SaveInquirySettings() || !WriteInquiryParamFile())
        return;
    MsgBox::show(QStringLiteral("保存しました。"), MsgBox::vbOKOnly | MsgBox::vbInformation, QStringLiteral("保存完了"), this);
}

void fMailFormSetting::pbUpload_Click() {
    if (IsInquiryChanged()) {
        MsgBox::show(QStringLiteral("変更が保存されていません。\r\n保存してアップロードしてください"), MsgBox::vbOKOnly | MsgBox::vbInformation,
                     QStringLiteral("保存してください"), this);
        return;
    }
    if (!WriteInquiryParamFile())
        return;
    // No upload way chosen: nothing is uploaded, as with an empty command. A start that
    // fails has its own box; an upload left out is named with its reason, as the website
    // output names it.
    if (ConfigSetting.UseFtpClient != 0 && ConfigSetting.UseFtpClient != 1)
        return;
    const QString title = QStringLiteral("お問い合わせフォーム出力");
    bool failed = false;
    const QString reason = FtpClientStart::start({.hostSetting = ConfigSetting.HostNameInq,
                                                  .command = ConfigSetting.OuterFtpCmdMailForm,
                                                  .boxTitle = title,
                                                  .parent = this,
                                                  .failed = &failed});
    if (!reason.isEmpty() && !failed)
        MsgBox::show(FtpClientStart::notUploadedText({FtpClientStart::notUploadedLine(QStringLiteral("お問い合わせフォーム"), reason)})
                         + QStringLiteral("\n\n設定を確かめてから、もう一度「更新」を押してください。"),
                     MsgBox::vbExclamation, title, this);
}

void fMailFormSetting::pbReplaceKey_Click() {
    const QStringList paths = InquiryForm::templatePaths();
    bool any = false;
    for (const QString& path : paths)
        any = any || InquiryForm::templateHasBlock(path);
    if (!any) {
        MsgBox::show(QStringLiteral("メールフォームの記述がありません！\r\n確認してから実行してください！"), MsgBox::vbOKOnly | MsgBox::vbInformation,
                     QStringLiteral("確認してください"), this);
        return;
    }
    QString report;
    for (int i = 0; i < paths.size(); ++i) {
        bool found = false;
        try {
            found = InquiryForm::insertBlock(paths[i]);
        } catch (const std::exception& e) {
            errorBox(e, this);
        }
        const QString kind = i % 2 == 0 ? QStringLiteral("居住用") : QStringLiteral("事業用");
        report += (found ? QStringLiteral("○") : QStringLiteral("×")) + (i < 2 ? QStringLiteral("[通常]") : QStringLiteral("[会員]")) + kind
                  + (found ? QStringLiteral(" に追加しました") : QStringLiteral(" に追加されませんでした")) + QStringLiteral("\r\n");
    }
    MsgBox::show(QStringLiteral("●●処理結果●●\r\n") + report, MsgBox::vbOKOnly | MsgBox::vbInformation, QStringLiteral("結果確認"), this);
}

void fMailFormSetting::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
    if ((event->modifiers() & both) == both && HpGeneralSetting.Design == 1)
        pbReplaceKey->setVisible(!pbReplaceKey->isVisible());
    QWidget::mouseReleaseEvent(event);
}

void fMailFormSetting::closeEvent(QCloseEvent* event) {
    if (IsInquiryChanged()
        && MsgBox::show(QStringLiteral("変更が保存されていません！\r\n終了しますか？"), MsgBox::vbYesNo | MsgBox::vbInformation,
                        QStringLiteral("変更チェック"), this)
               != MsgBox::vbYes) {
        event->ignore();
        return;
    }
    event->accept();
}
