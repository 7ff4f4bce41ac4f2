// The free-edit tab of the appearance editor: the page chooser cmbTypeCT, the template
// of the chosen page, kind and area in Temp\[sort\]DesignTemplate_*.txt (CP932, CR LF),
// the key buttons pbKeySP and the key insertion into the template box.

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QToolButton>
#include <functional>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>

#include <QApplication>
#include <QClipboard>
#include <exception>

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/SysFile_homepage.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_forms.h"
#include "fixedkey/IFixedKeyMast.h"
#include "platform/controls/MouseInput.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "ui/WindowRegistry.h"
#include "web/Html.h"
#include "web/preview/HtmlPreviewDetail.h"
#include "web/preview/HtmlPreviewList.h"
#include "webui/appearance/fHpColor.h"
#include "webui/fPreviewPageCTRequest.h"
#include "ui/WaitPointer.h"

namespace {

QString number(const QString& array, int index) { return array + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'); }

} // namespace

const std::array<fHpColor::TemplateKeyButton, 49>& fHpColor::TemplateKeyButtons() {
    using P = TemplateKeyButton::Panel;
    static const std::array<TemplateKeyButton, 49> buttons{{
        {u"更新日・予定日", u"更新日", P::Always},
        {u"ページ履歴リンク", u"ページ履歴リンク", P::Always},
        {u"トップページリンク", u"トップページリンク", P::Always},
        {u"免許", u"免許", P::Always},
        {u"会員1", u"会員1", P::Always},
        {u"会員2", u"会員2", P::Always},
        {u"会員3", u"会員3", P::Always},
        {u"会員4", u"会員4", P::Always},
        {u"会員5", u"会員5", P::Always},
        {u"物件一覧リンク", u"物件一覧リンク", P::Station},
        {u"カテゴリ別一覧リンク", u"カテゴリ別一覧リンク画像", P::Station},
        {u"間取一覧リンク", u"間取一覧リンク画像", P::Station},
        {u"写真一覧リンク", u"写真一覧リンク画像", P::Station},
        {u"地図一覧リンク", u"地図一覧リンク画像", P::Station},
        {u"地域一覧リンク", u"地域一覧リンク画像", P::Station},
        {u"画像", u"画像", P::Detail},
        {u"関連リンク", u"関連リンク", P::Detail},
        {u"GoogleMap", u"GoogleMap", P::Detail},
        {u"詳細賃料", u"詳細賃料", P::Detail},
        {u"問合せ件名", u"問合せ件名", P::Detail},
        {u"問合せ物件番号", u"問合せ物件番号", P::Detail},
        {u"階／階建", u"階／階建", P::Detail},
        {u"賃料履歴", u"賃料履歴", P::Detail},
        {u"交通", u"交通", P::Detail},
        {u"Description", u"Description", P::Station},
        {u"KeyWords", u"KeyWords", P::Station},
        {u"Title", u"Title", P::Station},
        {u"Description", u"Description", P::Detail},
        {u"KeyWords", u"KeyWords", P::Detail},
        {u"Title", u"Title", P::Detail},
        {u"商談中", u"商談中", P::Detail},
        {u"諸費用(全て)", u"諸費用(全て)", P::Detail},
        {u"諸費用1", u"諸費用1", P::Detail},
        {u"諸費用2", u"諸費用2", P::Detail},
        {u"諸費用3", u"諸費用3", P::Detail},
        {u"諸費用4", u"諸費用4", P::Detail},
        {u"経路", u"経路", P::Detail},
        {u"見出し", u"見出し", P::Station},
        {u"面積㎡(坪)", u"面積㎡(坪)", P::Detail},
        {u"めやす賃料リンク", u"めやす賃料リンク", P::Detail},
        {u"地図一覧リンク", u"地図一覧リンク", P::Detail},
        {u"保証会社詳細", u"保証会社詳細", P::Detail},
        {u"問い合わせ", u"問い合わせ", P::Detail},
        {u"車両制限", u"車両制限", P::Detail},
        {u"希望条件URL", u"希望条件URL", P::Detail},
        {u"学区", u"学区", P::Detail},
        {u"学区(時間)", u"学区(時間)", P::Detail},
        {u"バス停最寄施設", u"バス停最寄施設", P::Detail},
        {u"Youtube", u"Youtube", P::Detail},
    }};
    return buttons;
}

QString fHpColor::TemplateFileName(int index, int count, int kind, int area) {
    const QString kindLetter = kind == 1 ? QStringLiteral("Z") : kind == 2 ? QStringLiteral("P") : QStringLiteral("K");
    const QString areaLetter = area == 1 ? QStringLiteral("S") : QStringLiteral("N");
    const QString head = QStringLiteral("Temp\\DesignTemplate_");
    const QString sorted = QStringLiteral("Temp\\sort\\DesignTemplate_");
    const QString txt = QStringLiteral(".txt");
    switch (index) {
    case 0: return head + QStringLiteral("e_h_") + kindLetter + areaLetter + txt;
    case 1: return head + QStringLiteral("e_f_") + areaLetter + txt;
    case 2: return head + QStringLiteral("c_h_") + kindLetter + areaLetter + txt;
    case 3: return head + QStringLiteral("c_f_") + areaLetter + txt;
    case 4:
        if (count >= 7)
            return sorted + QStringLiteral("c_h_") + kindLetter + areaLetter + txt;
        return head + QStringLiteral("s_") + kindLetter + areaLetter + txt;
    case 5: return sorted + QStringLiteral("c_f_") + areaLetter + txt;
    case 6: return head + QStringLiteral("s_") + kindLetter + areaLetter + txt;
    default: return QString();
    }
}

QString fHpColor::templatePath() const {
    const auto* pages = ctl<QComboBox>(QStringLiteral("cmbTypeCT"));
    const QString name = TemplateFileName(pages->currentIndex(), pages->count(), pressedKind(), pressedArea());
    return name.isEmpty() ? QString() : AppEnv::nativePath(AppFolder() + name);
}

QString fHpColor::ReadDesignTemplate() {
    // A missing or unreadable file shows as an empty template.
    QFile file(templatePath());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    QStringList lines = TextCodec::fromCp932(file.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the ending of the last line
    QString text;
    for (const QString& line : lines) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += line;
    }
    return text;
}

void fHpColor::WriteDesignTemplate() {
    const QString path = templatePath();
    if (path.isEmpty())
        return;
    QString text = ctl<QTextEdit>(QStringLiteral("rtbAddTagCT"))->toPlainText();
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // Written whole: a failed write keeps the old template.
    SafeFile::write(path, TextCodec::toCp932(text + QStringLiteral("\r\n")), QStringLiteral("WriteDesignTemplate"));
    control(QStringLiteral("rtbAddTagCT"))->setProperty("Tag", QString());
}

void fHpColor::cmbTypeCT_Click() {
    auto* pages = ctl<QComboBox>(QStringLiteral("cmbTypeCT"));
    if (SuppressFlags.Template) {
        SuppressFlags.Template = false;
        return;
    }
    const int index = pages->currentIndex();
    if (index < 0)
        return;
    auto* box = ctl<QTextEdit>(QStringLiteral("rtbAddTagCT"));
    if (box->property("Tag").toString() == u"1" && ConfirmTemplateChange() == MsgBox::vbNo) {
        const int remembered = pages->property("Tag").toString().toInt();
        if (remembered != index) {
            SuppressFlags.Template = true;
            pages->setCurrentIndex(remembered);
        }
        return;
    }
    pages->setProperty("Tag", QString::number(index));
    QString text = ReadDesignTemplate();
    box->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box->setProperty("Tag", QString());

    const int count = pages->count();
    const bool detail = index == count - 1;
    const bool stationHeader = index == 2 || (count >= 7 && index == 4);
    const bool stationPage = stationHeader || index == 3 || (count >= 7 && index == 5);
    IFixedKeyMast::SwitchList(detail ? 7 : 8);
    control(QStringLiteral("VSViewPort3"))->setVisible(stationHeader);
    control(QStringLiteral("VSViewPort2"))->setVisible(detail);
    QWidget* categories = control(QStringLiteral("CmbPrevTokusen"));
    categories->setVisible(stationPage);
    categories->setEnabled(stationPage);
}

void fHpColor::pbKeySP_Click(int index) {
    if (index < 0 || index >= int(TemplateKeyButtons().size()))
        return;
    ctl<QAbstractButton>(QStringLiteral("ssBreadcrumb"))->setChecked(false);
    KeyInsertTarget = 1;
    FixedKeySelect(QStringLiteral("[[ %") + QString::fromUtf16(TemplateKeyButtons()[index].key) + QStringLiteral("% ]]"));
}

void fHpColor::pbConstKeyCT_Click() {
    KeyInsertTarget = 1;
    auto* pages = ctl<QComboBox>(QStringLiteral("cmbTypeCT"));
    IFixedKeyMast::SubLoad(this, pages->currentIndex() == pages->count() - 1 ? 7 : 8);
}

void fHpColor::ssBreadcrumb_Click(bool pressed) {
    QWidget* button = control(QStringLiteral("ssBreadcrumb"));
    QWidget* panel = control(QStringLiteral("pnBreadcrumb"));
    if (pressed) {
        // Right edges aligned, just below the button.
        panel->adjustSize();
        panel->move(button->x() + button->width() - panel->width(), button->y() + button->height());
        panel->raise();
    }
    panel->setVisible(pressed);
}

void fHpColor::optBreadcrumb_Click(int index) {
    if (index == 0 || index == 1) {
        const bool text = ctl<QAbstractButton>(QStringLiteral("optBreadcrumb(0)"))->isChecked();
        control(QStringLiteral("txtBreadcrumb(2)"))->setEnabled(text);
        control(QStringLiteral("labBreadcrumb"))->setVisible(text);
    } else if (index == 2 || index == 3) {
        control(QStringLiteral("txtBreadcrumb(3)"))->setEnabled(ctl<QAbstractButton>(QStringLiteral("optBreadcrumb(2)"))->isChecked());
    }
}

void fHpColor::pbBreadcrumb_Click(int index) {
    static const char16_t* const defaults[] = {u"物件一覧", u"エリア別一覧", u"物件情報", u"物件詳細"};
    if (index >= 0 && index < 4)
        ctl<QLineEdit>(number(QStringLiteral("txtBreadcrumb"), index))->setText(QString::fromUtf16(defaults[index]));
}

// ---- page preview ------------------------------------------------------------------------

void fHpColor::btnPagePreview_Click() {
    WaitPointer wait;
    const int kind = pressedKind();
    const int area = pressedArea();
    Html::RunState& run = Html::Run();
    std::exception_ptr failure;
    try {
        // The preview shows the settings as the controls hold them, unsaved ones included;
        // the pictures chosen but not saved are handed over instead of being published.
        ControlsToSetting((kind == 0 ? HpKyojyu : kind == 1 ? HpJigyo : HpChusya)[area], kind, area, true);
        const auto& images = ImageFileTable[kind * 2 + area];
        run.PreviewNewIcon = images[1];
        run.PreviewNewIcon1 = images[3];
        run.PreviewSyodanIcon = images[12];
        run.PreviewReachIcon = images[14];
        run.PreviewClosedIcon = images[16];
        if (!MakePagePreview())
            MsgBox::show(QStringLiteral("プレビュー表示に失敗しました。"), MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("プレビュー表示"),
                         this);
    } catch (...) {
        failure = std::current_exception();
    }
    // In every case the memory goes back to the saved settings.
    try {
        SysFile::LoadHomepage();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    run.PreviewNewIcon.clear();
    run.PreviewNewIcon1.clear();
    run.PreviewSyodanIcon.clear();
    run.PreviewReachIcon.clear();
    run.PreviewClosedIcon.clear();
    wait.release();
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            const ErrorInfo info = errorInfo(e);
            Logger().WarnOut(QStringLiteral("btnPagePreview_Click ") + info.description, info.number, info.description,
                             QStringLiteral("btnPagePreview_Click"));
            showError(e, {.parent = this});
        }
    }
}

bool fHpColor::MakePagePreview() {
    const int kind = pressedKind();
    const bool member = pressedArea() == 1;
    const QString kindName = kind == 0 ? QStringLiteral("居住用") : kind == 1 ? QStringLiteral("事業用") : QStringLiteral("駐車場");
    const QString areaPart = member ? QStringLiteral("会員 ") : QString();
    auto* pages = ctl<QComboBox>(QStringLiteral("cmbTypeCT"));
    const int index = pages->currentIndex();
    const int count = pages->count();
    const bool sorted = count >= 7 && (index == 4 || index == 5);
    // The template as the box holds it, unsaved edits included, with the file's line ends.
    const QString text = ctl<QTextEdit>(QStringLiteral("rtbAddTagCT"))->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    QString path;
    QString title;
    if (index < 0) {
        return false;
    } else if (index == count - 1) {
        // The detail page renders with kind 0 whatever kind is edited; the title names it.
        path = Html::MakePreviewDat(member, 0, text, 0, QString(), false);
        title = kindName + areaPart + QStringLiteral(" 物件詳細");
    } else if (index == 0 || index == 1) {
        path = Html::MakePreviewList(member, std::int16_t(kind), index == 0 ? text : QString(), index == 1 ? text : QString());
        title = kindName + areaPart + QStringLiteral("物件一覧");
    } else {
        const bool header = index == 2 || (sorted && index == 4);
        auto* categories = ctl<QComboBox>(QStringLiteral("CmbPrevTokusen"));
        path = Html::MakePreviewEnsenList(member, std::int16_t(kind), QString(), 0, categories->currentIndex(), categories->currentText(),
                                          header ? text : QString(), header ? QString() : text, sorted);
        title = kindName + areaPart + QStringLiteral("駅別一覧(") + categories->currentText() + u')';
    }
    if (path.isEmpty())
        return false;
    if (ctl<QAbstractButton>(QStringLiteral("chkBrowserPrev"))->isChecked()) {
        QWidget* preview = nullptr;
        if (mShellKt::FindLoadedForm(QStringLiteral("fPreviewPageCT"), preview))
            preview->close();
        Launcher::instance().openDocument(AppEnv::nativePath(path));
    } else {
        QWidget* preview = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this},
                             fPreviewPageCTRequest{.Path = path, .Caption = title, .Restore = !mShellKt::IsFormLoaded(QStringLiteral("fPreviewPageCT"))},
                             preview);
    }
    return true;
}

// ---- building pages ----------------------------------------------------------------------

void fHpColor::pbURLCopy_Click() {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(ctl<QLineEdit>(number(QStringLiteral("txtTouPageUrl"), pressedKind()))->text());
}

void fHpColor::connectTemplates() {
    auto* toggle = ctl<QAbstractButton>(QStringLiteral("ssBreadcrumb"));
    connect(toggle, &QAbstractButton::toggled, this, [this](bool on) { ssBreadcrumb_Click(on); });
    auto* release = new ClickHook(this, [toggle](QObject*) { toggle->setChecked(false); });
    ctl<QTextEdit>(QStringLiteral("rtbAddTagCT"))->viewport()->installEventFilter(release);
    control(QStringLiteral("VSViewPort2"))->installEventFilter(release);
    for (int i = 0; i < 4; ++i) {
        connect(ctl<QAbstractButton>(number(QStringLiteral("optBreadcrumb"), i)), &QAbstractButton::toggled, this, [this, i](bool on) {
            if (on)
                optBreadcrumb_Click(i);
        });
        connect(ctl<QAbstractButton>(number(QStringLiteral("pbBreadcrumb"), i)), &QAbstractButton::clicked, this, [this, i] { pbBreadcrumb_Click(i); });
    }
    connect(ctl<QComboBox>(QStringLiteral("cmbTypeCT")), &QComboBox::currentIndexChanged, this, [this] { cmbTypeCT_Click(); });
    for (int i = 0; i < int(TemplateKeyButtons().size()); ++i)
        connect(ctl<QAbstractButton>(number(QStringLiteral("pbKeySP"), i)), &QAbstractButton::clicked, this, [this, i] { pbKeySP_Click(i); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbConstKeyCT")), &QAbstractButton::clicked, this, [this] { pbConstKeyCT_Click(); });
    connect(ctl<QAbstractButton>(QStringLiteral("btnPagePreview")), &QAbstractButton::clicked, this, [this] { btnPagePreview_Click(); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbURLCopy")), &QAbstractButton::clicked, this, [this] { pbURLCopy_Click(); });
}
