// The kind's building settings in the controls and back, the link rows, the pictures,
// the border and the fonts, and the save.
#include "webui/building/fTouPageSetting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

#include "core/config/HpPageSetting.h"
#include "core/config/SysFile_homepage.h"
#include "core/dialogs/cChooseColor.h"
#include "core/dialogs/dFontSet.h"
#include "core/log/ErrorInfo.h"
#include "core/os/mWin32Api.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_input.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "web/Html.h"
#include "web/styles/HtmlStyles.h"
#include "ui/PictureBox.h"

namespace {

using TouPage::Picture;

// The building keys of index i (0 "k_", 1 "z_", 2 "p_") of a record.
struct KindKeys {
    // The members point into the record given to keysOf, so writing through them changes that
    // record, and they are valid only as long as it lives.
    HpLinkSetting* top;
    HpLinkSetting* list;
    QString* detailTarget;
    QString* listTitle;
    QString* title;
    QString* keyword;
    QString* description;
    std::int16_t* heyadome;
    QString* sortItem;
    QString* sortOrder;
};
// The record is not const because the pointers returned allow writing. Index 1 and 2 pick the z_
// and p_ keys and any other index falls to the k_ keys, so callers keep to 0..2.
KindKeys keysOf(HpPageSetting& s, int i) {
    switch (i) {
    case 1:
        return {&s.z_TopTou, &s.z_IchiranTou, &s.z_TouPageTarget, &s.z_ToupageTitle, &s.z_TouTitle, &s.z_ToupageKeyword,
                &s.z_ToupageDescription, &s.z_IncludeHeyadome, &s.z_TouBukkenSortItem, &s.z_TouBukkenSortOrder};
    case 2:
        return {&s.p_TopTou, &s.p_IchiranTou, &s.p_TouPageTarget, &s.p_ToupageTitle, &s.p_TouTitle, &s.p_ToupageKeyword,
                &s.p_ToupageDescription, &s.p_IncludeHeyadome, &s.p_TouBukkenSortItem, &s.p_TouBukkenSortOrder};
    default:
        return {&s.k_TopTou, &s.k_IchiranTou, &s.k_TouPageTarget, &s.k_ToupageTitle, &s.k_TouTitle, &s.k_ToupageKeyword,
                &s.k_ToupageDescription, &s.k_IncludeHeyadome, &s.k_TouBukkenSortItem, &s.k_TouBukkenSortOrder};
    }
}

// Indexed by the Picture value, as m_icons is for each kind, so the order here must follow that
// enum.
const char16_t* const kPictureBoxes[] = {u"PicTouhead", u"PicShoudan", u"picSeiyaku", u"PicHeyadome"};

// The extension keys have no prefix per row: a record holds one extension for each picture. Any
// value besides the first three gives the 部屋止 key.
QString* extensionKey(HpPageSetting& s, Picture p) {
    switch (p) {
    case Picture::Header: return &s.strTouHeadExt;
    case Picture::Shoudan: return &s.TouShoudanExt;
    case Picture::Seiyaku: return &s.TouSeiyakuExt;
    default: return &s.TouHeyadomeExt;
    }
}

// "rrggbb" (red first) as the line's colour number, blue first; other texts give 0.
int colorNumber(const QString& html) {
    bool ok = false;
    // The two outer colour bytes trade places before the hex is read: "ff8000" becomes "0080ff",
    // which is 33023. setLine turns the number round again for display.
    const int n = SysLib::SwapColorHex(html).toInt(&ok, 16);
    return ok ? n : 0;
}

} // namespace

// ---- loading a kind ----

void fTouPageSetting::LoadKindSettings(int kind) {
    // The kind picks the record, and every record holds all three prefixes, so rows 0..2 are key
    // sets within one kind's record and not the three kinds. The copy lets keysOf hand out its
    // pointers while the record itself stays untouched.
    HpPageSetting copy = HpKindRecord(kind);
    for (int r = 0; r < 3; ++r) {
        // Both strings must be in the members before ShowTouSort runs, since it is handed only the
        // row number.
        m_sortItems[std::size_t(r)] = *keysOf(copy, r).sortItem;
        m_sortOrders[std::size_t(r)] = *keysOf(copy, r).sortOrder;
        ShowTouSort(r);
    }
    // A picture file that is missing shows an empty box; the settings are filled all the same.
    for (int p = 0; p < 4; ++p)
        showPicture(Picture(p), TouPage::PictureFile(kind, Picture(p), m_icons[std::size_t(kind)][std::size_t(p)].extension));
    // This fills no picture box. The pictures above are found by the extensions in m_icons, not by
    // the record's extension keys.
    SettingToControls(copy);
}

// Display only: what gets saved is the entry in m_icons, which pictureClicked sets. The header is
// drawn unscaled in its fixed area, the other pictures go straight into their labels.
void fTouPageSetting::showPicture(Picture picture, const QString& file) {
    auto* box = ctl<QLabel>(QString::fromUtf16(kPictureBoxes[int(picture)]));
    // A file that cannot be read gives a null pixmap and raises no error.
    const QPixmap pixmap(AppEnv::nativePath(file));
    if (picture == Picture::Header)
        PictureBox::showUnscaled(box, pixmap, QSize(7365 / TwipsPerPixel, 800 / TwipsPerPixel));
    else
        box->setPixmap(pixmap);
}

// Writes only to the controls. ControlsToSetting is the way back, so a key added to one of them
// has to be added to the other.
void fTouPageSetting::SettingToControls(const HpPageSetting& record) {
    HpPageSetting s = record;  // keysOf reads through pointers into its own copy
    for (int i = 0; i < 3; ++i) {
        const KindKeys k = keysOf(s, i);
        SetLinkControls(i, QStringLiteral("Top"), *k.top);
        SetLinkControls(i, QStringLiteral("List"), *k.list);
        ctl<QComboBox>(QStringLiteral("cmbDetailTarget"), i)->setCurrentIndex(Html::GetLinkTargetIndex(*k.detailTarget));
    }
    for (int i = 0; i < 3; ++i) {
        const KindKeys k = keysOf(s, i);
        ctl<QLineEdit>(QStringLiteral("txtTouPageTitle"), i)->setText(*k.listTitle);
        {
            auto* box = ctl<QCheckBox>(QStringLiteral("chkHeyadome"), i);
            // setChecked emits toggled just as a user's click does; the blocker keeps this fill
            // from reaching whatever listens to the box.
            const QSignalBlocker quiet(box);
            box->setChecked(*k.heyadome != 0);
        }
        ctl<QLineEdit>(QStringLiteral("txtPageTitle"), i)->setText(*k.title);
        ctl<QLineEdit>(QStringLiteral("txtPageKeyWord"), i)->setText(*k.keyword);
        ctl<QLineEdit>(QStringLiteral("txtPageDescription"), i)->setText(*k.description);
    }
    ctl<QCheckBox>(QStringLiteral("chkBrowserPrev"))->setChecked(s.PreviewBrowseTou != 0);
    ctl<QLineEdit>(QStringLiteral("TxBorderWidth"))->setText(QString::number(s.TouList.BorderWidth));
    {
        auto* upDown = ctl<QSpinBox>(QStringLiteral("UpDw"));
        const QSignalBlocker quiet(upDown);  // the up-down steps on from the stored width
        // QSpinBox limits the value to its own range, so it may differ from the stored width. That
        // does not alter a save, which takes the width from the line's properties.
        upDown->setValue(s.TouList.BorderWidth);
    }
    // Needed even when the user never touches the border: ControlsToSetting reads colour and width
    // back from the properties set here, and an unset property would read as 0.
    setLine(colorNumber(s.TouList.BorderColor), s.TouList.BorderWidth);
    // Index 0 is the list style and 1 the detail style, in step with the two txtFont boxes and
    // with the same array in ControlsToSetting.
    const HpStyleSetting* fonts[] = {&s.TouList, &s.TouDetail};
    for (int i = 0; i < 2; ++i) {
        auto* box = ctl<QLineEdit>(QStringLiteral("txtFont"), i);
        // A stored face that is not installed is replaced by the box's own family. The substitute
        // then stands in the text, so a later save stores it as the face.
        const QString face = mWin32Api::FontExists(fonts[i]->Font) ? fonts[i]->Font : box->font().family();
        SetFontText(i, face, fonts[i]->FontSize, fonts[i]->FontBold, fonts[i]->FontItalic);
    }
}

// Collects the controls into the record; on a save the picked pictures of the kind are
// installed after every value was collected. A value that cannot be collected raises its
// error before anything is copied; the caller then keeps its record.
void fTouPageSetting::ControlsToSetting(HpPageSetting& s, int kind, bool preview) {
    // Used by row when the list title is left empty. The other texts are stored empty if the user
    // empties them.
    static const char16_t* const defaultTitles[] = {u"居住用物件一覧", u"事業用物件一覧", u"駐車場物件一覧"};
    for (int i = 0; i < 3; ++i) {
        // The pointers go into the caller's record, so each assignment below takes effect at once.
        // That is why Save and previewClicked pass a copy: an error halfway leaves only the copy
        // half filled.
        const KindKeys k = keysOf(s, i);
        *k.top = GetLinkSetting(i, QStringLiteral("Top"));
        *k.list = GetLinkSetting(i, QStringLiteral("List"));
        *k.detailTarget = Html::GetLinkTargetName(std::int16_t(ctl<QComboBox>(QStringLiteral("cmbDetailTarget"), i)->currentIndex()));
        const QString title = ctl<QLineEdit>(QStringLiteral("txtTouPageTitle"), i)->text();
        *k.listTitle = title.isEmpty() ? QString::fromUtf16(defaultTitles[i]) : title;
        *k.heyadome = ctl<QCheckBox>(QStringLiteral("chkHeyadome"), i)->isChecked() ? 1 : 0;
        *k.title = ctl<QLineEdit>(QStringLiteral("txtPageTitle"), i)->text();
        *k.keyword = ctl<QLineEdit>(QStringLiteral("txtPageKeyWord"), i)->text();
        *k.description = ctl<QLineEdit>(QStringLiteral("txtPageDescription"), i)->text();
    }
    const auto& icons = m_icons[std::size_t(kind)];
    // For a preview the header's extension stays as stored, while the other three take the
    // extension held in m_icons.
    for (int p = 0; p < 4; ++p)
        if (!preview || p != int(Picture::Header))
            *extensionKey(s, Picture(p)) = icons[std::size_t(p)].extension;
    s.PreviewBrowseTou = ctl<QCheckBox>(QStringLiteral("chkBrowserPrev"))->isChecked() ? 1 : 0;
    HpStyleSetting* fonts[] = {&s.TouList, &s.TouDetail};
    for (int i = 0; i < 2; ++i) {
        // An emptied box has no parts at all and keeps every stored key.
        const QString text = ctl<QLineEdit>(QStringLiteral("txtFont"), i)->text();
        // The parts count by position: face, size, bold, italic. Missing ones at the end keep
        // their stored values, so "Arial,12" changes face and size but neither flag. Splitting an
        // empty text would give one empty part, which would wipe the stored face.
        const QStringList parts = text.isEmpty() ? QStringList() : text.split(u',');
        HpStyleSetting& f = *fonts[i];
        if (parts.size() >= 1)
            f.Font = parts[0];
        // The size is the part's numeric value; an empty part keeps the stored size.
        if (const QString size = TouPage::FontSizeOf(ctl<QLineEdit>(QStringLiteral("txtFont"), i)->text()); !size.isEmpty())
            f.FontSize = size;
        if (parts.size() >= 3)
            f.FontBold = VbConvert::CBool(parts[2]);
        if (parts.size() >= 4)
            f.FontItalic = VbConvert::CBool(parts[3]);
        // Only the list style has a border. It comes from the properties setLine left on the
        // preview line, not from TxBorderWidth, so a width typed there without a step is not
        // stored.
        if (i == 0) {
            auto* line = ctl<QFrame>(QStringLiteral("PreViewLine"));
            s.TouList.BorderColor = SysLib::ColorToHtml(line->property("BorderColor").toInt());
            s.TouList.BorderWidth = std::int16_t(line->property("BorderWidth").toInt());
        }
    }
    // A preview ends here, so the picked files stay where they are and no installed picture is
    // replaced.
    if (preview)
        return;
    for (int p = 0; p < 4; ++p) {
        // Without a picked file the installed picture is left alone; an extension by itself only
        // says which file name to look for.
        const IconEntry& e = icons[std::size_t(p)];
        if (!e.extension.isEmpty() && !e.picked.isEmpty())
            TouPage::InstallPicture(e.picked, TouPage::PictureFile(kind, Picture(p), e.extension));
    }
}

// ---- link rows ----

void fTouPageSetting::SetLinkControls(int row, const QString& prefix, const HpLinkSetting& link) {
    // The name parts must match the object names set when the controls are built, as ctl finds
    // them by name: "Top" and row 1 give "txtTopPageString(1)". The preview label takes the short
    // prefix instead, "lblTopPreView(1)". Any prefix but "Top" means the list link.
    const QString page = prefix == u"Top" ? QStringLiteral("TopPage") : QStringLiteral("ListPage");
    ctl<QLineEdit>(QStringLiteral("txt") + page + QStringLiteral("String"), row)->setText(link.Text);
    ctl<QLineEdit>(QStringLiteral("txt") + page + QStringLiteral("Link"), row)->setText(link.Address);
    ctl<QComboBox>(QStringLiteral("cmb") + page + QStringLiteral("Target"), row)->setCurrentIndex(Html::GetLinkTargetIndex(link.Target));
    ctl<QLabel>(QStringLiteral("lbl") + prefix + QStringLiteral("PreView"), row)->setText(link.Text);
}

// The reverse of SetLinkControls, using the same names. It only reads the controls; the caller
// decides which record receives the result.
HpLinkSetting fTouPageSetting::GetLinkSetting(int row, const QString& prefix) const {
    const QString page = prefix == u"Top" ? QStringLiteral("TopPage") : QStringLiteral("ListPage");
    HpLinkSetting link;
    link.Text = ctl<QLineEdit>(QStringLiteral("txt") + page + QStringLiteral("String"), row)->text();
    link.Address = ctl<QLineEdit>(QStringLiteral("txt") + page + QStringLiteral("Link"), row)->text();
    link.Target = Html::GetLinkTargetName(std::int16_t(ctl<QComboBox>(QStringLiteral("cmb") + page + QStringLiteral("Target"), row)->currentIndex()));
    return link;
}

// Puts the default link into the controls only. The record keeps its old link until a save or, for
// the time of the page, a preview.
void fTouPageSetting::clearTopLink(int i) {
    ctl<QLineEdit>(QStringLiteral("txtTopPageString"), i)->setText(QStringLiteral("トップページへ"));
    ctl<QLineEdit>(QStringLiteral("txtTopPageLink"), i)->setText(QStringLiteral("../"));
    ctl<QComboBox>(QStringLiteral("cmbTopPageTarget"), i)->setCurrentIndex(0);
}

// The row also serves as the kind number for both name and address, so row 1 gets
// "../../g_bukken1.html".
void fTouPageSetting::clearListLink(int i) {
    ctl<QLineEdit>(QStringLiteral("txtListPageString"), i)->setText(TouPage::KindName(i) + QStringLiteral("物件一覧へ"));
    ctl<QLineEdit>(QStringLiteral("txtListPageLink"), i)->setText(QStringLiteral("../../g_bukken") + QString::number(i) + QStringLiteral(".html"));
    ctl<QComboBox>(QStringLiteral("cmbListPageTarget"), i)->setCurrentIndex(0);
}

// ---- pictures ----

void fTouPageSetting::pictureClicked(Picture picture) {
    // Both are references, so the assignments below go straight into the members. The entry
    // belongs to the current kind, but the folder is shared by all kinds, and 商談中 and 成約 share one
    // as well.
    IconEntry& entry = m_icons[std::size_t(m_kind)][std::size_t(picture)];
    QString& folder = m_pictureFolders[picture == Picture::Header ? 0 : picture == Picture::Heyadome ? 2 : 1];
    try {
        // Only the first use has to find a folder: that of the picture already picked, else the
        // option folder. Later calls start where the last accepted picture was.
        if (folder.isEmpty())
            folder = entry.picked.isEmpty() ? AppFolder() + QStringLiteral("Html\\option\\") : QFileInfo(entry.picked).absolutePath() + u'/';
        const QString file = FileChooser::openFile({.title = QStringLiteral("画像ファイルを開く"),
                                                    .folder = AppEnv::nativePath(folder),
                                                    .filter = QStringLiteral("画像ファイル (*.gif *.jpg *.jpeg *.png *.bmp)")},
                                                   this);
        // A file dialog can move the process's current folder. This comes before the test for an
        // empty name so that a cancelled dialog is put right too.
        AppEnv::makeAppFolderCurrent();
        mShellKt::WaitSeconds(0.2F);
        if (file.isEmpty())
            return;
        WaitPointer wait;
        // Only a picture's own extension is taken: a name such as "x.php" installs nothing.
        const std::optional<QString> ext = TouPage::PictureExtension(file);
        // Thrown before the entry changes, so a refused file leaves the earlier picture, its
        // extension and the folder as they were. The catch below shows the message.
        if (!ext)
            throw VbError(380, QStringLiteral("画像ファイル（gif, jpg, jpeg, png, bmp）を指定してください。"), file);
        // The choice lives only in m_icons for now; a save copies the file to its place. The box
        // is therefore filled from the picked file itself.
        entry.extension = *ext;
        entry.picked = file;
        showPicture(picture, file);
        folder = QFileInfo(file).absolutePath() + u'/';
    } catch (const std::exception& e) {
        // Error 32755 ends the method without a box. chooseBorderColor and changeFont make the
        // same exception.
        if (errorInfo(e).number != 32755)
            showError(e, {.title = QStringLiteral("エラー情報"), .numberLabel = QStringLiteral("ErrNo："), .parent = this});
    }
}

// ---- border and fonts ----

void fTouPageSetting::setLine(int color, int width) {
    // The two properties are the real values that a save collects; the style sheet only draws
    // them. A negative width is drawn as 0 but kept as given.
    auto* line = ctl<QFrame>(QStringLiteral("PreViewLine"));
    line->setProperty("BorderColor", color);
    line->setProperty("BorderWidth", width);
    // Swaps the blue-first number to the red-first form style sheets use: 0x0080FF becomes
    // 0xFF8000, "#ff8000". Padding to six digits matters for colours with little red, as pure blue
    // would otherwise come out as "#ff".
    const int rgb = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
    line->setStyleSheet(QStringLiteral("QFrame#PreViewLine { border-top: %1px solid #%2; }")
                            .arg(std::max(width, 0))
                            .arg(rgb, 6, 16, QLatin1Char('0')));
}

void fTouPageSetting::chooseBorderColor() {
    try {
        auto* line = ctl<QFrame>(QStringLiteral("PreViewLine"));
        cChooseColor dialog;
        dialog.setFileName(AppFolder() + QStringLiteral("system\\SysInf.ini"));
        dialog.setColor(line->property("BorderColor").toInt());
        dialog.setFlags(3);
        // The width is read back and passed on because setLine always sets both values. If
        // ShowColor gives false, the line stays as it is.
        if (dialog.ShowColor(this, false))
            setLine(dialog.Color(), line->property("BorderWidth").toInt());
    } catch (const std::exception& e) {
        if (errorInfo(e).number != 32755)
            showError(e, {.title = QStringLiteral("エラー情報"), .numberLabel = QStringLiteral("ErrNo："), .parent = this});
    }
}

// Each step of the up-down writes its number into the box and widens the line; typing
// into the box alone does not.
void fTouPageSetting::borderWidthStepped(int value) {
    // The up-down and the box are separate controls, so the number is carried over here. setLine
    // then stores it as the width to save and keeps the colour.
    auto* box = ctl<QLineEdit>(QStringLiteral("TxBorderWidth"));
    box->setText(QString::number(value));
    setLine(ctl<QFrame>(QStringLiteral("PreViewLine"))->property("BorderColor").toInt(), box->text().toInt());
}

void fTouPageSetting::changeFont(int i) {
    try {
        const QString text = ctl<QLineEdit>(QStringLiteral("txtFont"), i)->text();
        const QStringList parts = text.isEmpty() ? QStringList() : text.split(u',');
        // Starts from the font last set in the dialog, which both boxes share, and lays the box's
        // parts over it. Parts the text lacks thus come from that last font, not from the record.
        QFont font = m_fontDialogFont;
        if (parts.size() >= 1)
            font.setFamily(parts[0]);
        if (parts.size() >= 2) {
            // The dialog needs a real point size, so an empty, non-numeric or non-positive part
            // raises error 13 before it opens. ControlsToSetting is milder with an empty size part
            // and keeps the stored size.
            bool ok = false;
            const double size = parts[1].trimmed().toDouble(&ok);
            if (!ok || size <= 0)
                throw VbError(13, VbError::describe(13), QStringLiteral("fTouPageSetting.pbChangeFont"));
            font.setPointSizeF(size);
        }
        if (parts.size() >= 3)
            font.setBold(VbConvert::CBool(parts[2]));
        if (parts.size() >= 4)
            font.setItalic(VbConvert::CBool(parts[3]));
        // The font goes in as the starting choice and is read back afterwards. If the call throws,
        // neither the remembered font nor the box changes.
        dFontSet::instance().OpenDlg(font, QStringLiteral("フォントの設定"));
        m_fontDialogFont = font;
        SetFontText(i, font.family(), QString::number(font.pointSizeF()), font.bold(), font.italic());
    } catch (const std::exception& e) {
        if (errorInfo(e).number != 32755)
            showError(e, {.title = QStringLiteral("エラー情報"), .numberLabel = QStringLiteral("ErrNo："), .parent = this});
    }
}

// Loading and the font dialog both write the box through here, which keeps the text in the comma
// form that changeFont and ControlsToSetting split.
void fTouPageSetting::SetFontText(int i, const QString& face, const QString& size, bool bold, bool italic) {
    ctl<QLineEdit>(QStringLiteral("txtFont"), i)->setText(TouPage::FontText(face, size, bold, italic));
}

// ---- save ----

void fTouPageSetting::Save() {
    if (MsgBox::show(QStringLiteral("設定を保存します。\r\nよろしいですか？"), MsgBox::vbYesNo | MsgBox::vbQuestion,
                     QStringLiteral("設定保存"), this)
        != MsgBox::vbYes)
        return;
    // A font size the style sheets cannot take stops the save before anything is written.
    for (int i = 0; i < 2; ++i) {
        // An empty size passes, because ControlsToSetting then keeps the stored one. Both boxes
        // are tested before the window is disabled, so the return leaves it usable with the focus
        // on the wrong value.
        auto* box = ctl<QLineEdit>(QStringLiteral("txtFont"), i);
        const QString size = TouPage::TypedFontSize(box->text());
        if (!size.isEmpty() && !TouPage::IsSavableFontSize(size)) {
            MsgBox::show(QStringLiteral("フォントサイズが正しくありません。\r\n0より大きい数値を半角の数字と小数点だけで指定してください。"),
                         MsgBox::vbExclamation | MsgBox::vbOKOnly, QStringLiteral("設定保存"), this);
            box->setFocus();
            return;
        }
    }
    // Keeps the user from editing or saving again while files are written. The window is enabled
    // again only after the try block, so no return may be added inside it.
    setEnabled(false);
    WaitPointer wait;
    try {
        // With no node chosen there is no template to write. The text goes first: if writing it
        // throws, the record and the settings file stay as they were. m_loadedText is then brought
        // level with what was written.
        if (!m_nodeKey.isEmpty()) {
            TouPage::WriteTemplateText(GetTemplatePath(m_nodeKey), rtbText->toPlainText());
            m_loadedText = rtbText->toPlainText();
        }
        // Collected into a copy: the record changes only when every value was taken.
        HpPageSetting& record = HpKindRecord(m_kind);
        HpPageSetting copy = record;
        ControlsToSetting(copy, m_kind, false);
        record = copy;
        // ControlsToSetting does not touch the sort keys, so the copy still carries the old ones.
        // The sort rows are taken after the assignment, since it would overwrite anything put into
        // the record earlier.
        for (int r = 0; r < 3; ++r)
            GetTouSort(r);
        // The style sheets come last, so an error while saving the settings leaves them as they
        // were.
        SysFile::SaveHomepage();
        mHpHelper::MakeCSS(0);
    } catch (const std::exception& e) {
        // The controls keep the user's input after an error, so the save can be tried again.
        showError(e, {.title = QStringLiteral("棟ページ設定保存エラー"), .parent = this});
    }
    setEnabled(true);
}
