/*
 * Runs the application-modal window that edits the website's inquiry-form settings, writes the
 * form's parameter file and starts its upload. The constructor builds the controls, fills them
 * from HpGeneralSetting and places them from design positions kept in m_places; placing runs again
 * when the window is shown. Saving copies the boxes back to HpGeneralSetting, stores it and writes
 * the parameter file. Upload and close first compare the boxes with HpGeneralSetting: unsaved
 * changes stop an upload, while closing asks. The reply has a stored form with line-break markers
 * and a shown form with real line breaks, and code must convert between the two.
 */
#include "webui/settings/fMailFormSetting.h"

#include "ui/Twips.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/SysFile_homepage.h"
#include "core/input/cTabOrder.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/InputText.h"
#include "platform/controls/StoredLength.h"
#include "platform/ini/SettingsReader.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "ui/FormIcon.h"
#include "ui/WindowRegistry.h"
#include "webui/HpWindowRequests.h"
#include "webui/settings/InquiryForm.h"
#include "webui/upload/FtpClientStart.h"

namespace {

// Stands for a line break in the stored reply, so that the text stays on one line.
// MakeDefaultReply also spells it out inside its thanks text; changing it here means changing it
// there.
const QString kMarker = QStringLiteral("|CRLF|");
const unsigned int kBoxColour = VbControl::bgr(255, 255, 192);
const unsigned int kFocusColour = VbControl::bgr(192, 255, 255);
constexpr int kCaptionGap = 4;  // pixels between two captions of one row

QString shown(QString stored) { return stored.replace(kMarker, QStringLiteral("\n")); }
QString stored(QString text) { return text.replace(u'\n', kMarker); }

void errorBox(const std::exception& e, QWidget* parent) { showError(e, {.title = QStringLiteral("エラー情報"), .parent = parent}); }

} // namespace

// The window has no parent and deletes itself on closing, so the pointer the factory returns is
// valid only until then. Opening by request works once this registration has run.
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

    // Every control stands at its design place in twips (inside a frame, from the frame's
    // corner); placeControls fits the places to the screen's font.
    const auto frame = [&](const QString& caption, const char* name, QRect place) {
        auto* f = new QGroupBox(caption, this);
        f->setObjectName(QString::fromLatin1(name));
        // The caption stands on the frame's top line, as the design places the controls
        // below it.
        f->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: %1px; }"
                                        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }")
                             .arg(f->fontMetrics().height() / 2));
        m_places.append({f, place, nullptr});
        return f;
    };
    const auto caption = [&](const QString& text, QWidget* in, QRect place, QWidget* box) {
        auto* l = new QLabel(text, in);
        // A label records the box it belongs to; the other entries have a null box. placeControls
        // places labels last because of this, and of two labels over the same box the left one
        // must be added first.
        m_places.append({l, place, box});
        return l;
    };
    auto* urlFrame = frame(QStringLiteral("お問い合わせフォーム設定"), "", {120, 180, 6525, 1005});
    txtToiawaseURL = new VbTextBox(QStringLiteral("txtToiawaseURL"), urlFrame);
    m_places.append({txtToiawaseURL, {180, 540, 6000, 315}, nullptr});
    caption(QStringLiteral("お問い合わせフォームURL"), urlFrame, {270, 300, 2040, 180}, txtToiawaseURL);

    auto* items = frame(QStringLiteral("項目設定"), "frNameChange", {120, 1500, 6525, 2955});
    cmbToiawaseNo = new QComboBox(items);
    cmbToiawaseNo->setObjectName(QStringLiteral("cmbToiawaseNo"));
    cmbToiawaseNo->addItems({QStringLiteral("物件番号"), QStringLiteral("物件コード")});
    m_places.append({cmbToiawaseNo, {180, 540, 2500, 300}, nullptr});
    caption(QStringLiteral("お問い合わせ番号"), items, {210, 300, 1410, 180}, cmbToiawaseNo);
    // Index 0 is the mail address, 1 the company and 2 the telephone number, in these arrays and
    // in the two inside the click handler. They must keep the same order, or a button would
    // restore the wrong value.
    const QStringList tips{QStringLiteral("環境設定のメールアドレスを設定します。"), QStringLiteral("環境設定の会社名を設定します。"),
                           QStringLiteral("環境設定の電話番号を設定します。")};
    const QString captions[] = {QStringLiteral("メールアドレス"), QStringLiteral("会社名"), QStringLiteral("電話番号")};
    const QRect captionPlaces[] = {{225, 930, 1095, 180}, {210, 1560, 540, 180}, {210, 2220, 720, 180}};
    const int boxTops[] = {1140, 1785, 2460};
    const int clearLefts[] = {5295, 5300, 5300};
    const char* names[] = {"txtMailAddress", "txtCompName", "txtTel"};
    VbTextBox** boxes[] = {&txtMailAddress, &txtCompName, &txtTel};
    for (int i = 0; i < 3; ++i) {
        *boxes[i] = new VbTextBox(QString::fromLatin1(names[i]), items);
        m_places.append({*boxes[i], {180, boxTops[i], 5000, 315}, nullptr});
        caption(captions[i], items, captionPlaces[i], *boxes[i]);
        auto* clear = new QPushButton(QStringLiteral("元に戻す"), items);
        clear->setObjectName(QStringLiteral("pbClear(%1)").arg(i));
        clear->setToolTip(tips[i]);
        m_places.append({clear, {clearLefts[i], boxTops[i], 1095, 315}, nullptr});
        connect(clear, &QPushButton::clicked, this, [this, i] {
            // The values are read at the click, so they follow ConfigSetting as it is then. Only
            // the box changes; storing is left to 保存.
            const QString values[] = {ConfigSetting.Email, ConfigSetting.Company, ConfigSetting.Tel};
            VbTextBox* targets[] = {txtMailAddress, txtCompName, txtTel};
            targets[i]->setText(values[i]);
        });
    }
    // One line beside the mail address's caption.
    QLabel* note = caption(QStringLiteral("※設置サーバーに登録したメールアドレスを使用"), items, {1560, 930, 4815, 195}, txtMailAddress);
    note->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    txtMailAddress->setImeMode(3);
    txtTel->setImeMode(3);
    txtToiawaseURL->setImeMode(3);
    txtCompName->setImeMode(4);

    auto* replyFrame = frame(QStringLiteral("自動返信設定"), "frmReply", {120, 4740, 6525, 2025});
    auto* reply = new VbTextArea(QStringLiteral("txtReply"), replyFrame);
    reply->setImeMode(4);
    txtReply = reply;
    txtReply->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_places.append({txtReply, {180, 540, 6000, 1275}, nullptr});
    caption(QStringLiteral("自動返信用文言設定"), replyFrame, {270, 300, 1620, 180}, txtReply);

    // The four buttons keep their places when 自動置換 is hidden.
    const auto button = [&](QPushButton*& b, const char* name, const QString& text, int left) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        m_places.append({b, {left, 6900, 1515, 615}, nullptr});
    };
    button(pbReplaceKey, "pbReplaceKey", QStringLiteral("自動置換"), 240);
    button(pbUpload, "pbUpload", QStringLiteral("更新"), 1860);
    button(pbSave, "pbSave", QStringLiteral(" 保存"), 3480);
    button(pbClose, "pbClose", QStringLiteral("閉じる"), 5100);
    pbReplaceKey->hide();
    connect(pbReplaceKey, &QPushButton::clicked, this, &fMailFormSetting::pbReplaceKey_Click);
    connect(pbUpload, &QPushButton::clicked, this, &fMailFormSetting::pbUpload_Click);
    connect(pbSave, &QPushButton::clicked, this, &fMailFormSetting::pbSave_Click);
    // Goes through closeEvent, so the button asks about unsaved changes just as the title bar
    // does.
    connect(pbClose, &QPushButton::clicked, this, &QWidget::close);

    // Each box takes no more than its key gives back: the reply as stored, a line break
    // counted as its marker.
    for (VbTextBox* box : {txtToiawaseURL, txtMailAddress, txtCompName, txtTel}) {
        StoredLength::limit(box, SettingsReader::kTextBytes);
        // textChanged also fires on setText, so values put in by LoadInquirySettings and 元に戻す are
        // stripped like typed ones.
        connect(box, &QLineEdit::textChanged, box, [box] { mShellKt::StripForbiddenChars(box, 0); });
        // Enter moves along the window's order, Shift+Enter back.
        connect(box, &VbTextBox::KeyDown, this, [this, box](int& keyCode, int& shift) {
            if (m_tabOrder)
                m_tabOrder->EnterFocus(box, keyCode, shift);
        });
    }
    // The marker has 6 characters, so a reply of three lines spends 12 on its two breaks.
    StoredLength::limit(txtReply, SettingsReader::kLongTextBytes, int(kMarker.size()));
    // GotFocus colours a box, LostFocus clears it: a box's own menu, a message box or another
    // window becoming active leaves it coloured
    for (QWidget* box : std::initializer_list<QWidget*>{txtToiawaseURL, txtMailAddress, txtCompName, txtTel, txtReply}) {
        VbControl::setBackColor(box, kBoxColour);
        InputText::followFocus(box, [box] { VbControl::setBackColor(box, kFocusColour); },
                               [box] { VbControl::setBackColor(box, kBoxColour); });
    }
    // Comes after the controls exist and have names, since the tab order is given by object name.
    LoadInquirySettings();
    placeControls();
    // The client area; the controls do not follow a resize.
    setFixedSize(6825 / TwipsPerPixel, 7665 / TwipsPerPixel);
}

fMailFormSetting::~fMailFormSetting() { delete m_tabOrder; }

// Two passes, because a caption is moved against the final place of the controls around it.
// Positions are worked out afresh from the design each time, so repeated calls do not add up.
void fMailFormSetting::placeControls() {
    // A control keeps its design left, top and width, and grows down where its text needs
    // more height than its design gives. A caption grows to the size of its text and moves
    // up where it would reach into a control below it.
    const auto pixels = [](const QRect& twips) {
        return QRect(twips.x() / TwipsPerPixel, twips.y() / TwipsPerPixel, twips.width() / TwipsPerPixel,
                     twips.height() / TwipsPerPixel);
    };
    for (const Place& p : std::as_const(m_places)) {
        if (p.box != nullptr)
            continue;
        QRect r = pixels(p.design);
        if (!qobject_cast<QGroupBox*>(p.control))
            r.setHeight(qMax(r.height(), p.control->minimumSizeHint().height()));
        p.control->setGeometry(r);
    }
    // Captions over one box stand side by side: one that a wider caption before it
    // reaches starts after it and keeps its right edge.
    QHash<QWidget*, int> captionRight;
    for (const Place& p : std::as_const(m_places)) {
        if (p.box == nullptr)
            continue;
        QRect r = pixels(p.design);
        r.setSize(r.size().expandedTo(p.control->sizeHint()));
        // Say the caption before ends at pixel 110 and this one starts at 104. As 104 <= 114, its
        // left edge becomes 115, leaving pixels 111 to 114 free. setLeft keeps the right edge, so
        // the caption gets narrower instead of moving.
        if (const auto before = captionRight.constFind(p.box); before != captionRight.cend() && r.left() <= *before + kCaptionGap)
            r.setLeft(*before + kCaptionGap + 1);
        captionRight[p.box] = r.right();
        const int designTop = r.top();
        for (const Place& q : std::as_const(m_places)) {
            const QRect below = q.control->geometry();
            // A control counts when it shares the caption's parent, starts no higher than the
            // caption's design top and overlaps it sideways. A caption at 20 that is 18 high over
            // a box at 36 moves up to 18; one 12 high would get 24, and qMin leaves it at 20.
            if (q.box == nullptr && q.control->parentWidget() == p.control->parentWidget() && below.top() >= designTop
                && below.left() <= r.right() && below.right() >= r.left())
                r.moveTop(qMin(r.top(), below.top() - r.height()));
        }
        p.control->setGeometry(r);
    }
}

void fMailFormSetting::showEvent(QShowEvent* event) {
    placeControls();  // with the fonts of the polished controls
    QWidget::showEvent(event);
}

// Creates the tab order as well as filling the boxes, so it is made for one call per window, from
// the constructor.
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
    // An empty stored reply is shown as the default text; IsInquiryChanged must treat that case
    // alike, or an untouched window would count as changed.
    txtReply->setPlainText(shown(g.ToiawaseReply.isEmpty() ? MakeDefaultReply() : g.ToiawaseReply));
    // With BCodeMode 0 the choice is fixed to the first entry. Otherwise 0 and 1 select their
    // entry and another stored number selects none.
    if (ConfigSetting.BCodeMode != 0) {
        cmbToiawaseNo->setCurrentIndex(g.ToiawaseNo >= 0 && g.ToiawaseNo < 2 ? g.ToiawaseNo : -1);
    } else {
        cmbToiawaseNo->setCurrentIndex(0);
        cmbToiawaseNo->setEnabled(false);
    }
}

// Returns the stored form, so callers pass it through shown() for the box. Empty settings leave no
// line; with company A and telephone 1 alone, the reply is the thanks text, a blank line, a rule,
// A, the TEL line and a closing rule. With no settings at all the rules go too.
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
    // With no stored reply the box was filled with the default, so an untouched default is no
    // change. Both sides are compared in stored form here, in shown form below.
    if (g.ToiawaseReply.isEmpty())
        return MakeDefaultReply() != stored(txtReply->toPlainText());
    return txtReply->toPlainText() != shown(g.ToiawaseReply);
}

// SysFile::SaveInquirySettings takes no argument, so the new values go into HpGeneralSetting
// first; the copy in before undoes that when storing throws. False means the error has already
// been shown.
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
    // Answering yes puts the default into the box, and it is then saved as ordinary text: later
    // changes to the company settings no longer reach it. Another answer leaves without saving.
    if (txtReply->toPlainText().isEmpty()) {
        if (MsgBox::show(QStringLiteral("返信用文言が空の場合、デフォルト設定に戻ります。\r\nよろしいですか？"),
                         MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("返信用文言設定"), this)
            != MsgBox::vbYes)
            return;
        txtReply->setPlainText(shown(MakeDefaultReply()));
    }
    // The order matters: a failed save skips the parameter file. If only the file fails, the
    // settings stay saved but the completion message is not shown.
    if (!SaveInquirySettings() || !WriteInquiryParamFile())
        return;
    MsgBox::show(QStringLiteral("保存しました。"), MsgBox::vbOKOnly | MsgBox::vbInformation, QStringLiteral("保存完了"), this);
}

// Works from saved settings: unsaved edits end it with a message, and the parameter file is
// written again before the upload starts, so it is renewed even when no upload way is chosen.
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
    // An empty reason means there is nothing to report. With failed set, start has shown its own
    // box, so a second one is avoided.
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
        // Each template is handled by itself: an exception is shown, found stays false, and the
        // loop goes on, so one failure ends as × in the report without stopping the rest.
        try {
            found = InquiryForm::insertBlock(paths[i]);
        } catch (const std::exception& e) {
            errorBox(e, this);
        }
        // The labels depend on the order of templatePaths(): even positions are 居住用, odd ones 事業用,
        // the first two [通常], later ones [会員]. Index 2 is reported as [会員]居住用.
        const QString kind = i % 2 == 0 ? QStringLiteral("居住用") : QStringLiteral("事業用");
        report += (found ? QStringLiteral("○") : QStringLiteral("×")) + (i < 2 ? QStringLiteral("[通常]") : QStringLiteral("[会員]")) + kind
                  + (found ? QStringLiteral(" に追加しました") : QStringLiteral(" に追加されませんでした")) + QStringLiteral("\r\n");
    }
    MsgBox::show(QStringLiteral("●●処理結果●●\r\n") + report, MsgBox::vbOKOnly | MsgBox::vbInformation, QStringLiteral("結果確認"), this);
}

// Toggles the hidden 自動置換 button: Shift and Ctrl held, Design 1, and the release over bare window.
// The same gesture hides it again.
void fMailFormSetting::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
    // on the window's own surface only, not a release passed up by a frame or a caption
    if ((event->modifiers() & both) == both && HpGeneralSetting.Design == 1 && childAt(event->position().toPoint()) == nullptr)
        pbReplaceKey->setVisible(!pbReplaceKey->isVisible());
    QWidget::mouseReleaseEvent(event);
}

// Asks only when something changed. Ignoring the event keeps the window and its edits; accepting
// it deletes the window, because of WA_DeleteOnClose.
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
